/*
 * Builds reports from a text definition and checks the text of every page of the resulting PDF,
 * along with the number formatting behind it. `scrivi` writes the definition to a temporary .rpt
 * file. `FileReport::leggi` parses it, and `ReportImpaginato` combines it with the formula NOTA =
 * "n. 1" and rows made by `dati`. `pagine` prints the PDF and pulls out each page's text with
 * `testoPdf`. The checks are that a row is never split across pages, that continuation pages
 * repeat the headings, that no group heading closes a page, that totals and values follow the
 * column formats, that "Pagina N di M" is correct, and that the no-data band appears when there
 * are no rows. The last test compares the fast formatting in `NumeriReport` with
 * `Md_FunzioniGenerali::Format`.
 */
#include "TestoPdf.h"

#include "data/Errore.h"
#include "reports/NumeriReport.h"
#include "reports/ReportImpaginato.h"
#include "rules/Numeri.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Groups of rows with names long enough to wrap, on a page whose heading and foot are known.
const char* const Report = R"([report]
titolo = Prova
sorgente = S
gruppo = GRUPPO
formule = NOTA
pagina = A4 verticale
carattere = 9
[colonne]
N. | numero | 2 | destra | intero
Nome della riga | NOME | 6 | sinistra | testo
Quantita | QTA | 3 | destra | quantita | somma
Importo | IMPO | 3 | destra | importo | somma
[intestazione pagina]
coppia = Prova {{NOTA}} | intestazione
linea
[piede pagina]
linea
coppia = {{titolo}} | Pagina {{pagina}} di {{pagine}}
[intestazione report]
testo 14 grassetto centro = TITOLO DELLA PROVA
[intestazione gruppo]
spazio = 6
testo 11 grassetto = Gruppo {{GRUPPO}} ({{numero_righe}})
[piede gruppo]
totali = Totali del gruppo {{GRUPPO}}
[totali report]
spazio = 6
testo 11 grassetto = Totali generali
totali = Totali di {{numero_righe}} righe
)";

class TestImpaginazione : public ::testing::Test {
protected:
    QString scrivi(const QString& testo)
    {
        // Every call overwrites the same file, so each report reads only its own definition.
        const QString file = m_cartella.filePath(QStringLiteral("prova.rpt"));
        QFile uscita(file);
        EXPECT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Truncate));
        uscita.write(testo.toUtf8());
        return file;
    }

    // `righe[g]` rows in group g; the name of row n of group g reads "INIZIOg-n ... FINEg-n".
    static DatiSorgente dati(const QList<int>& righe, int parole)
    {
        DatiSorgente d;
        d.colonne = QStringList{QStringLiteral("GRUPPO"), QStringLiteral("NOME"), QStringLiteral("QTA"), QStringLiteral("IMPO")};
        for (int g = 0; g < righe.size(); ++g) {
            for (int n = 1; n <= righe.at(g); ++n) {
                const QString codice = QStringLiteral("%1-%2").arg(QChar(u'A' + g)).arg(n);
                QStringList nome{QStringLiteral("INIZIO") + codice};
                for (int p = 0; p < parole; ++p) nome << QStringLiteral("parola");
                nome << QStringLiteral("FINE") + codice;
                d.righe << QStringList{QString(QChar(u'A' + g)), nome.join(QLatin1Char(' ')), QStringLiteral("1,5"),
                                       QStringLiteral("000000000010,25")};
            }
        }
        return d;
    }

    std::unique_ptr<ReportImpaginato> impagina(DatiSorgente righe, const QString& testo = QString::fromUtf8(Report))
    {
        // "n. 1" is what the page heading "Prova {{NOTA}}" prints as "Prova n. 1".
        return std::make_unique<ReportImpaginato>(FileReport::leggi(scrivi(testo)), QMap<QString, QString>{{"NOTA", "n. 1"}},
                                                  std::move(righe), QList<DatiSorgente>{});
    }

    QStringList pagine(const ReportImpaginato& report)
    {
        const QString pdf = m_cartella.filePath(QStringLiteral("prova.pdf"));
        report.stampaPdf(pdf);
        QStringList testi;
        // The page count comes from the report itself, and each page's text is read separately
        // from the one PDF.
        for (int p = 1; p <= report.pagine(); ++p) testi << testoPdf(pdf, p);
        return testi;
    }

    QTemporaryDir m_cartella;
};

}  // namespace

TEST_F(TestImpaginazione, UnaRigaNonSiSpezzaTraDuePagine)
{
    // Names of three or four lines, in the column's width, over many pages.
    const auto report = impagina(dati({60, 45, 70}, 14));
    const QStringList testi = pagine(*report);
    ASSERT_GE(testi.size(), 4);
    int spostate = 0;
    for (int p = 0; p < testi.size(); ++p) {
        static const QRegularExpression inizio(QStringLiteral("INIZIO([A-C]-\\d+)"));
        for (auto it = inizio.globalMatch(testi.at(p)); it.hasNext();) {
            const QString codice = it.next().captured(1);
            // The start and the end of each name must be on the same page.
            EXPECT_TRUE(testi.at(p).contains(QStringLiteral("FINE") + codice)) << "riga " << codice.toStdString() << ", pagina " << p + 1;
        }
        // The first row of a continuation page is the one the previous page had no room for.
        if (p > 0 && !testi.at(p).contains(QStringLiteral("INIZIOA-1 "))) ++spostate;
    }
    EXPECT_GT(spostate, 0);
}

TEST_F(TestImpaginazione, LaPaginaCheContinuaRipeteIntestazioniEGruppo)
{
    // Group B's 120 rows are the ones that run over several pages.
    const auto report = impagina(dati({5, 120, 3}, 2));
    const QStringList testi = pagine(*report);
    ASSERT_GE(testi.size(), 3);
    int continuazioni = 0;
    for (int p = 0; p < testi.size(); ++p) {
        const QString& t = testi.at(p);
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(t.contains(QStringLiteral("Prova n. 1"))) << "intestazione di pagina";
        if (!t.contains(QStringLiteral("INIZIO"))) continue;
        EXPECT_TRUE(t.contains(QStringLiteral("Nome della riga"))) << "intestazioni di colonna";
        // A page whose first row belongs to a group begun before says which group, with "(segue)".
        static const QRegularExpression primaRiga(QStringLiteral("INIZIO([A-C])-(\\d+)"));
        const QRegularExpressionMatch m = primaRiga.match(t);
        // The first row found on the page decides whether the page continues a group.
        if (m.captured(2) != QLatin1String("1")) {
            ++continuazioni;
            // Only group B is expected to continue, and its heading repeats the full row count,
            // "(120)".
            EXPECT_TRUE(t.contains(QStringLiteral("Gruppo %1 (%2) (segue)").arg(m.captured(1), QStringLiteral("120"))))
                << t.toStdString();
            // The repeated group heading comes before the column headings.
            EXPECT_LT(t.indexOf(QStringLiteral("(segue)")), t.indexOf(QStringLiteral("Nome della riga")));
        } else {
            EXPECT_FALSE(t.contains(QStringLiteral("(segue)")));
        }
    }
    EXPECT_GE(continuazioni, 2);
}

TEST_F(TestImpaginazione, UnTitoloNonChiudeMaiUnaPagina)
{
    // Groups of many sizes: sooner or later a heading would fall at the foot of a page.
    QList<int> righe;
    // Sizes run from 3 to 13: g = 0 gives 3, g = 1 gives 10, g = 2 gives 6.
    for (int g = 0; g < 26; ++g) righe << 3 + (g * 7) % 11;
    const auto report = impagina(dati(righe, 0));
    const QStringList testi = pagine(*report);
    ASSERT_GE(testi.size(), 3);
    for (int p = 0; p < testi.size(); ++p) {
        // The lookahead skips repeated "(segue)" headings, so only a group's opening heading must
        // be followed on the same page by its first row.
        static const QRegularExpression titolo(QStringLiteral("Gruppo ([A-Z]) \\(\\d+\\)(?! \\(segue\\))"));
        for (auto it = titolo.globalMatch(testi.at(p)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            EXPECT_GE(testi.at(p).indexOf(QStringLiteral("INIZIO%1-1 ").arg(m.captured(1)), m.capturedEnd()), 0)
                << "gruppo " << m.captured(1).toStdString() << " senza righe a pagina " << p + 1;
        }
        // The "Totali generali" heading must not be left on a page without the report totals.
        const qsizetype totali = testi.at(p).indexOf(QStringLiteral("Totali generali"));
        if (totali >= 0) {
            EXPECT_GE(testi.at(p).indexOf(QStringLiteral("Totali di"), totali), 0) << "pagina " << p + 1;
        }
    }
}

TEST_F(TestImpaginazione, TotaliEValoriNelFormatoDellaColonna)
{
    DatiSorgente righe = dati({3, 1}, 0);
    // Row index 1 is A-2, so "0007" is printed as "7,0000".
    righe.righe[1][2] = QStringLiteral("0007");          // quantity without decimals
    righe.righe[1][3] = QString();                       // empty stays empty
    // Row index 3 is B-1; the spaces are dropped and the value is printed as "1851,8400".
    righe.righe[3][2] = QStringLiteral(" 1851,84 ");
    const auto report = impagina(righe);
    const QStringList testi = pagine(*report);
    ASSERT_EQ(testi.size(), 1);
    const QString t = testi.first().simplified();
    // Group A sums 1,5 + 7 + 1,5 = 10,0000, and 10,25 + 10,25 = 20,50 since the empty amount is
    // skipped; the report totals are 10 + 1851,84 = 1861,8400 and 30,75.
    for (const char* atteso : {"INIZIOA-1 FINEA-1 1,5000 10,25", "INIZIOA-2 FINEA-2 7,0000 3 INIZIOA-3",
                               "Totali del gruppo A 10,0000 20,50", "INIZIOB-1 FINEB-1 1851,8400 10,25",
                               "Totali del gruppo B 1851,8400 10,25", "Totali di 4 righe 1861,8400 30,75", "Pagina 1 di 1"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("000000"))) << "nessuno zero in testa";
}

TEST_F(TestImpaginazione, PaginaNDiMGiustaFinoallUltima)
{
    const auto report = impagina(dati({40, 40, 40}, 6));
    const QStringList testi = pagine(*report);
    const int m = report->pagine();
    ASSERT_GE(m, 3);
    for (int p = 1; p <= m; ++p) {
        EXPECT_TRUE(testi.at(p - 1).contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(m))) << "pagina " << p;
    }
    EXPECT_TRUE(testi.last().contains(QStringLiteral("Totali di 120 righe")));
    // The whole-document text is expected to hold one form feed per page.
    EXPECT_EQ(testoPdf(m_cartella.filePath(QStringLiteral("prova.pdf"))).count(QLatin1Char('\f')), m)
        << "il PDF ha tante pagine quante ne dice";
}

TEST_F(TestImpaginazione, SenzaRigheLaBandaNessunDato)
{
    // With no rows, the appended [nessun dato] band and the report foot (printed because NOTA is
    // set) appear, no group heading does, and the report totals still show 0 rows.
    const auto report = impagina(DatiSorgente{{"GRUPPO", "NOME", "QTA", "IMPO"}, {}},
                                 QString::fromUtf8(Report) + QStringLiteral("[nessun dato]\ntesto = Nessuna riga.\n[piede report]\n"
                                                                            "se = NOTA\ntesto = Nota: {{NOTA}}\n"));
    const QString t = pagine(*report).join(QString()).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("Nessuna riga."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nota: n. 1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Gruppo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totali di 0 righe")));
}

TEST(NumeriReport, ComeFormat)
{
    // The fast road gives what Format gives.
    for (const char* testo : {"000000001234,56", "1234,565", "-0,00004", "-0,00005", "7", " 12,5 ", "0", "+3,99995",
                              "999999999999,99999", "1,5E3", "2,5D-3", "-12,345678", "0,0000005"}) {
        const QString t = QString::fromUtf8(testo);
        for (int d : {0, 2, 4}) {
            // d = 2 gives the pattern "#0.00", and d = 0 gives "#0" with no decimals.
            const QString modello = d ? QStringLiteral("#0.") + QString(d, QLatin1Char('0')) : QStringLiteral("#0");
            EXPECT_EQ(NumeriReport::nelFormato(t, d), Md_FunzioniGenerali::Format(*NumeroDecimale::daTesto(t), modello))
                << testo << " " << d;
        }
    }
    // A blank value gives an empty string, and text that is not a number comes back trimmed.
    EXPECT_EQ(NumeriReport::nelFormato(QStringLiteral("  "), 2), QString());
    EXPECT_EQ(NumeriReport::nelFormato(QStringLiteral(" n.d. "), 2), QStringLiteral("n.d."));

    NumeriReport::Somma somma;
    EXPECT_EQ(somma.nelFormato(2), QString()) << "nessun valore: vuota";
    // An empty value is still accepted.
    for (const char* v : {"0,1", "", "0,2", "1E2"}) EXPECT_TRUE(somma.aggiungi(QString::fromUtf8(v))) << v;
    // 11 × 900000000000 plus 0,1 + 0,2 + 100 gives 9900000000100,3.
    for (int i = 0; i < 11; ++i) somma.aggiungi(QStringLiteral("900000000000"));
    EXPECT_EQ(somma.nelFormato(4), QStringLiteral("9900000000100,3000")) << "oltre i 64 bit e con l'esponente";
    // A value that cannot be read makes `aggiungi` return false.
    EXPECT_FALSE(somma.aggiungi(QStringLiteral("12a")));
}
