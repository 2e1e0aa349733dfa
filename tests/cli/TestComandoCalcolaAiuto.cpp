/*
 * Runs the calcola-aiuto verb over the same table of cases the window uses, CASI_CALCOLO_AIUTO,
 * and checks its exit code, standard output and standard error. A case with figures must print one
 * tab-separated line per label in ETICHETTE, in that order, each paired with the figure the case
 * expects. A case without figures must exit 1 and print only its message. Three more tests cover
 * the ettogradi echoed to four decimals, the printout when the total is too large, and exit code 2
 * for malformed invocations.
 */
#include "AmbienteCli.h"
#include "CasiCalcoloAiuto.h"

#include <gtest/gtest.h>

namespace {

// Labels in print order. The loop below reads caselle[i] for every index of this list, so any case
// with figures needs at least eight of them, one per label.
const QStringList ETICHETTE = {"Ettogradi",           "Quantità alcole grezzo", "Quantità alcole neutro",
                               "Quantità acquavite",  "Aiuto alcole grezzo",    "Aiuto alcole neutro",
                               "Aiuto acquavite",     "Totale aiuto"};

// The figures written with a decimal point, as a script would.
QString conPunto(const QString& valore)
{
    // The argument is const, so it is copied before the replace. For example "12,5" becomes
    // "12.5". Only the titolo and the grezzo certificate go through here; the other figures reach
    // the verb exactly as the case writes them.
    return QString(valore).replace(u',', u'.');
}

}  // namespace

class CalcolaAiuto : public AmbienteCli {};

TEST_F(CalcolaAiuto, StessiCasiDellaFinestra)
{
    for (const CasoCalcoloAiuto& caso : CASI_CALCOLO_AIUTO) {
        SCOPED_TRACE(caso.nome);
        QStringList argomenti{"calcola-aiuto",
                              "--articolo", caso.articolo,
                              "--vino", caso.vino,
                              "--titolo", conPunto(caso.titolo),
                              "--ettogradi-certificato", caso.certEttogradi,
                              "--grezzo-certificato", conPunto(caso.certGrezzo),
                              "--neutro-certificato", caso.certNeutro,
                              "--acquavite-certificato", caso.certAcquavite};
        // Optional inputs are appended only when the case fills them, so an empty field leaves the
        // option out altogether rather than passing an empty value.
        if (!caso.ettogradi.isEmpty()) argomenti << "--ettogradi" << caso.ettogradi;
        if (!caso.detraibile.isEmpty()) argomenti << "--detraibile" << caso.detraibile;
        const int esito = esegui(argomenti);
        // An empty caselle marks a case the verb must refuse: exit 1, nothing on standard output,
        // and the case's message plus a newline on standard error.
        if (caso.caselle.isEmpty()) {
            EXPECT_EQ(esito, 1);
            EXPECT_EQ(uscita, "");
            EXPECT_EQ(errori, caso.messaggio + "\n");
            continue;
        }
        EXPECT_EQ(esito, 0) << errori.toStdString();
        QString atteso;
        // Each label is followed by a tab, the case's figure and a line feed, so the whole output
        // is compared in one go.
        for (qsizetype i = 0; i < ETICHETTE.size(); ++i) atteso += ETICHETTE[i] + u'\t' + caso.caselle[i] + u'\n';
        EXPECT_EQ(uscita, atteso);
        EXPECT_EQ(errori, "");
    }
}

TEST_F(CalcolaAiuto, EttogradiScrittiConQuattroDecimali)
{
    const std::pair<QString, QString> casi[] = {
        {"900", "900,0000"}, {"900,5", "900,5000"}, {"900,00005", "900,0001"}, {",5", "0,5000"}};
    for (const auto& [scritti, mostrati] : casi) {
        EXPECT_EQ(esegui({"calcola-aiuto", "--articolo", "30", "--vino", "90", "--titolo", "10", "--ettogradi", scritti,
                          "--ettogradi-certificato", "900", "--grezzo-certificato", "1", "--neutro-certificato", "0",
                          "--acquavite-certificato", "0"}),
                  0)
            << errori.toStdString();
        // Only the first line is checked; the other figures depend on the certificate inputs,
        // which stay fixed here.
        EXPECT_TRUE(uscita.startsWith("Ettogradi\t" + mostrati + "\n")) << uscita.toStdString();
    }
}

TEST_F(CalcolaAiuto, TotaleTroppoGrandeStampatoAZeroEdEsceCon1)
{
    // --ettogradi is passed explicitly empty, and the detraibile has fifteen digits so that the
    // total cannot be shown.
    const int esito = esegui({"calcola-aiuto", "--articolo", "30", "--vino", "1", "--titolo", "1",
                              "--ettogradi-certificato", "1", "--grezzo-certificato", "1",
                              "--neutro-certificato", "0", "--acquavite-certificato", "0",
                              "--ettogradi", "", "--detraibile", "123456789012345"});
    EXPECT_EQ(esito, 1);
    // The figures are still printed, with the total shown as 0,00, while the refusal text goes to
    // standard error and the exit code is 1.
    EXPECT_TRUE(uscita.endsWith("Totale aiuto\t0,00\n")) << uscita.toStdString();
    EXPECT_EQ(errori, TROPPO_GRANDE_ATTESO + "\n");
}

TEST_F(CalcolaAiuto, UsoErrato)
{
    const QStringList completi{"calcola-aiuto", "--articolo", "30", "--vino", "1", "--titolo", "1",
                               "--ettogradi-certificato", "1", "--grezzo-certificato", "1",
                               "--neutro-certificato", "1", "--acquavite-certificato", "1"};
    // Three malformed invocations: the last option dropped together with its value, a non-numeric
    // detraibile, and an ettogradi holding two commas. Each must exit 2 with a usage message and
    // print nothing on standard output.
    const QStringList casi[] = {
        completi.mid(0, completi.size() - 2),
        QStringList(completi) << "--detraibile" << "dieci",
        QStringList(completi) << "--ettogradi" << "1,2,3",
    };
    for (const QStringList& argomenti : casi) {
        EXPECT_EQ(esegui(argomenti), 2) << argomenti.join(u' ').toStdString();
        EXPECT_TRUE(errori.startsWith("Uso non corretto")) << errori.toStdString();
        EXPECT_EQ(uscita, "");
    }
}
