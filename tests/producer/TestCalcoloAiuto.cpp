/*
 * Checks the aid calculation. A Calcolo is built from an article code, the certificate's four
 * totals and a callback that is told the outcome of each check, and its methods fill or verify a
 * CaselleAiuto of typed and computed boxes. The shared cases from CasiCalcoloAiuto drive the
 * button test. The other tests pin the size limit of a number's text, the total rebuilt from the
 * aids present, and the report of differences between typed and recomputed boxes. They also pin
 * overflow, certificates that cannot divide, and the format chosen by a box's index.
 */
#include "CasiCalcoloAiuto.h"
#include "StampaQString.h"
#include "data/Errore.h"
#include "producer/CalcoloAiuto.h"

#include <gtest/gtest.h>

using namespace CalcoloAiuto;

namespace {

// The boxes filled by the calculation, in the order the command line prints them.
QStringList riempite(const CaselleAiuto& c)
{
    // Hectolitre-degrees are typed in and still listed, so each case states the form the
    // calculation leaves them in.
    return {c.ettogradi, c.qtaGrezzo, c.qtaNeutro, c.qtaAcquavite, c.aiutoGrezzo, c.aiutoNeutro, c.aiutoAcquavite, c.totale};
}

// Collects what the check callback receives, in the order the checks ran.
struct Controlli {
    QList<bool> esiti;
    Calcolo::EsitoControllo registra()
    {
        // The lambda keeps a pointer to this collector, so a Controlli must outlive any Calcolo
        // holding its callback; each test declares it before the Calcolo, so it is destroyed after
        // it.
        return [this](bool passato) { esiti << passato; };
    }
};

// Positional braces: the arguments must follow the field order of TotaliCertificato, that is
// ettogradi, grezzo, neutro, acquavite.
TotaliCertificato certificato(const QString& ettogradi, const QString& grezzo, const QString& neutro,
                              const QString& acquavite)
{
    return {ettogradi, grezzo, neutro, acquavite};
}

}  // namespace

TEST(CalcoloAiuto, PulsanteDiCalcolo)
{
    for (const CasoCalcoloAiuto& caso : CASI_CALCOLO_AIUTO) {
        SCOPED_TRACE(caso.nome);
        Controlli controlli;
        Calcolo calcolo(caso.articolo,
                        certificato(caso.certEttogradi, caso.certGrezzo, caso.certNeutro, caso.certAcquavite),
                        controlli.registra());
        CaselleAiuto caselle;
        caselle.vino = caso.vino;
        caselle.titolo = caso.titolo;
        caselle.ettogradi = caso.ettogradi;
        caselle.detraibile = caso.detraibile;
        const Esito esito = calcolo.Pulsante(caselle);
        EXPECT_EQ(MessaggioEsito(esito), caso.messaggio);
        // A case with expected boxes must fill them exactly and no check may have failed. A case
        // without boxes that stops must have recorded a failing check as its last outcome.
        if (!caso.caselle.isEmpty()) {
            EXPECT_EQ(riempite(caselle), caso.caselle);
            EXPECT_FALSE(controlli.esiti.contains(false));
        } else if (esito == Esito::Fermato) {
            // ASSERT ends the case here, since last() on an empty list is not allowed.
            ASSERT_FALSE(controlli.esiti.isEmpty());
            EXPECT_FALSE(controlli.esiti.last());
        }
    }
}

TEST(CalcoloAiuto, FermatoSvuotaLaCasellaTroppoGrande)
{
    // Certificate 1 hectolitre-degree, grain 1, neutral 1234567,5, with wine 1 at strength 1. The
    // grain box gets 1 × 1 / 1 = 1,0000 and aid 228,10. The neutral quantity, 1 × 1234567,5 / 1,
    // is too large for its box, so that box stays empty, the spirit box is untouched and the
    // result is Fermato.
    Calcolo calcolo(QStringLiteral("30"), certificato("1", "1", "1234567,5", "0"), {});
    CaselleAiuto caselle{"1", "1", "", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(calcolo.Pulsante(caselle), Esito::Fermato);
    EXPECT_EQ(caselle.qtaGrezzo, "1,0000");
    EXPECT_EQ(caselle.aiutoGrezzo, "228,10");
    EXPECT_EQ(caselle.qtaNeutro, "");
    EXPECT_EQ(caselle.qtaAcquavite, "");
}

TEST(CalcoloAiuto, ControlloDimensione)
{
    const struct {
        QString testo;
        int limite;
        bool entro;
    } casi[] = {
        {"1234567", 7, true},   {"12345678", 7, false}, {"123456,789", 7, true}, {"1234567,5", 7, false},
        {"1234567,5", 8, true}, {"12345678,5", 8, false}, {"-123456,5", 8, true}, {"", 7, true},          {"1234567,", 8, true},
    };
    // The limit applies to the text up to and including the comma, and digits after it are free.
    // So "123456,789" fits 7, "1234567,5" needs 8, and "1234567," just fits 8. Empty text fits.
    for (const auto& caso : casi) {
        EXPECT_EQ(EntroLimite(caso.testo, caso.limite), caso.entro) << caso.testo.toStdString();
    }
    // Every check reports its outcome, so "Salva" follows the last one.
    Controlli controlli;
    Calcolo calcolo(QStringLiteral("30"), certificato("1", "1", "1", "1"), controlli.registra());
    EXPECT_FALSE(calcolo.CtrlQuantita(QStringLiteral("12345678"), 7));
    EXPECT_TRUE(calcolo.CtrlQuantita(QStringLiteral("1234567"), 7));
    // Both the failed and the passed check reach the callback in call order, and CtrlQuantita
    // returns the verdict it reports.
    EXPECT_EQ(controlli.esiti, (QList<bool>{false, true}));
}

TEST(CalcoloAiuto, TotaleDagliAiutiPresenti)
{
    Calcolo calcolo(QStringLiteral("30"), certificato("228,1", "10,004", "10,004", "10,004"), {});
    // A typed aid only says whether its product counts; its value is recomputed.
    CaselleAiuto caselle;
    caselle.ettogradi = QStringLiteral("1");
    caselle.aiutoGrezzo = QStringLiteral("99,99");
    caselle.aiutoNeutro = QStringLiteral(" ");
    caselle.aiutoAcquavite = QStringLiteral("1");
    // With hectolitre-degrees 1 against a certificate of 228,1, grain and spirit each add their
    // recomputed aid to make 20,01; the blank neutral box counts for nothing.
    EXPECT_EQ(calcolo.fun_Totale(caselle), "20,01");
    // The blank aid box and the empty deductible are both rewritten as 0,00.
    EXPECT_EQ(caselle.aiutoNeutro, "0,00");
    EXPECT_EQ(caselle.detraibile, "0,00");
    caselle.detraibile = QStringLiteral("0,01");
    // The deductible is subtracted: 20,01 − 0,01 = 20,00.
    EXPECT_EQ(calcolo.fun_Totale(caselle), "20,00");

    // A total too big for its box counts as nothing.
    Calcolo grande(QStringLiteral("30"), certificato("1", "99999999999", "0", "0"), {});
    CaselleAiuto enorme;
    enorme.ettogradi = QStringLiteral("1");
    enorme.aiutoGrezzo = QStringLiteral("1");
    EXPECT_EQ(grande.fun_Totale(enorme), "0,00");
}

TEST(CalcoloAiuto, DifferenzeNeiCalcoli)
{
    // Wine 100 at strength 1 gives 100 hectolitre-degrees, a tenth of the certificate's 1000. So
    // grain 50 and neutral 20 give 5 and 2, and at 228,10 a unit they give aids 1140,50 and
    // 456,20, total 1596,70. With a typed 90 the reported total is 4,5 and 1,8 at that rate,
    // 1437,03. A 10,00 deductible takes 1596,70 to 1586,70.
    const TotaliCertificato totali = certificato("1000", "50", "20", "0");
    const QString inizio = QStringLiteral("Si sono rilevate delle differenze nei calcoli Automatici : ");
    const struct {
        const char* nome;
        CaselleAiuto caselle;
        QString rapporto;
        QString totaleDopo;
    } casi[] = {
        {"tutto torna: il totale riscritto",
         {"100", "1", "100,0000", "5,0000", "2,0000", "0,0000", "1140,50", "456,20", "0,00", "0,00", "1596,70"},
         "",
         "1596,70"},
        {"totale vuoto: riempito", {"100", "1", "100,0000", "5,0000", "2,0000", "0,0000", "1140,50", "456,20", "0,00", "", ""},
         "",
         "1596,70"},
        {"ettogradi diversi: il resto non si guarda",
         {"100", "1", "90,0000", "9,0000", "9,0000", "0,0000", "1,00", "1,00", "0,00", "0,00", "1596,70"},
         inizio + "\r\nIl valore calcolato degli Ettogradi é 100,0000\r\n\r\nIl valore calcolato degli Totale aiuto é 1437,03",
         "1596,70"},
        {"quantità e aiuti diversi",
         {"100", "1", "100,0000", "5,0001", "2,0000", "0,0000", "1140,50", "456,21", "0,00", "0,00", "1596,70"},
         inizio + "\r\nIl valore calcolato degli Quantità alcole grezzo é 5,0000"
                  "\r\nIl valore calcolato degli Aiuto alcole neutro é 456,20",
         "1596,70"},
        {"totale diverso", {"100", "1", "100,0000", "5,0000", "2,0000", "0,0000", "1140,50", "456,20", "0,00", "10,00", "1596,69"},
         inizio + "\r\nIl valore calcolato degli Totale aiuto é 1586,70",
         "1596,69"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Calcolo calcolo(QStringLiteral("30"), totali, {});
        CaselleAiuto caselle = caso.caselle;
        // Only fields that differ are listed; a typed total that differs is reported but kept,
        // while an empty total is filled in.
        EXPECT_EQ(calcolo.CTRL_calcoliAutomatici(caselle), caso.rapporto);
        EXPECT_EQ(caselle.totale, caso.totaleDopo);
    }
}

TEST(CalcoloAiuto, DifferenzeNonCalcolabili)
{
    // Certificate grain 12345678 for 1 hectolitre-degree makes the recomputed grain quantity
    // overflow. The report is then one OVERFLOW line for that field rather than a comparison, and
    // the typed total stays as it was.
    Calcolo calcolo(QStringLiteral("30"), certificato("1", "12345678", "0", "0"), {});
    CaselleAiuto caselle{"1", "1", "1,0000", "1,0000", "0,0000", "0,0000", "228,10", "0,00", "0,00", "0,00", "228,10"};
    EXPECT_EQ(calcolo.CTRL_calcoliAutomatici(caselle),
              "OVERFLOW - Il campo Quantità alcole grezzo non puo' essere calcolato \r\n");
    EXPECT_EQ(caselle.totale, "228,10");

    Calcolo ettogradi(QStringLiteral("30"), certificato("1", "1", "0", "0"), {});
    CaselleAiuto grandi{"123456789", "1", "1", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(ettogradi.CTRL_calcoliAutomatici(grandi),
              "OVERFLOW - Il campo Ettogradi non puo' essere calcolato \r\n");
}

TEST(CalcoloAiuto, CertificatoSenzaEttogradiNonDivide)
{
    Calcolo calcolo(QStringLiteral("30"), certificato("", "1", "1", "1"), {});
    // An empty hectolitre-degrees total cannot divide, so the check throws Errore number 11
    // instead of returning a report.
    EXPECT_FALSE(calcolo.certificatoCalcolabile());
    CaselleAiuto caselle{"1", "1", "1,0000", "1", "1", "1", "1", "1", "1", "", "1"};
    try {
        calcolo.CTRL_calcoliAutomatici(caselle);
        FAIL() << "nessun errore";
    } catch (const Errore& errore) {
        EXPECT_EQ(errore.numero(), 11);
    }
}

TEST(CalcoloAiuto, FormattaAutomatico)
{
    const struct {
        int indice;
        QString testo;
        QString atteso;
    } casi[] = {
        {10, "", "0,0000"},  {13, "12,5", "12,5000"}, {17, ",5", "0,5000"}, {14, "1,23456", "1,2346"},
        {21, "", "0,00"},    {24, "3,456", "3,46"},   {25, ",5", "0,50"},   {11, "5", "05"},
        {26, "15", "15"},    {26, "", ""},            {12, "1", "1"},       {15, "ROSSO RS", "ROSSO RS"},
    };
    // The index picks the format. Indexes 10, 13, 14 and 17 take four decimals, turning empty into
    // 0,0000 and rounding 1,23456 to 1,2346. Indexes 21, 24 and 25 take two decimals, and 11 pads
    // to two digits. Indexes 12, 15 and 26 keep the text as typed, even when empty.
    for (const auto& caso : casi) {
        EXPECT_EQ(formattaAutomatico(caso.indice, caso.testo), caso.atteso) << caso.indice;
    }
}
