/*
 * Tests the report engine: parsing formula assignments and selection filters, preparing a report
 * from a test database, rendering it to PDF, rejecting bad settings or report files with specific
 * error numbers, repeating page headers and footers, and cancelling. The fixture seeds two
 * applications with four invoices, three on the first and one on the second. It writes a report
 * description into the test folder and builds settings that point at it. Each test adjusts those
 * settings, then calls MotoreReport::prepara to inspect rows or stampaPdf to check the PDF text or
 * the thrown error number.
 */
#include "AmbienteProva.h"
#include "TestoPdf.h"

#include "core/Costanti.h"
#include "data/SchemaDatabase.h"
#include "reports/ErroriReport.h"
#include "reports/FormuleReport.h"
#include "reports/MotoreReport.h"

#include <QFile>
#include <QFileInfo>

namespace {

using FormuleReport::leggiFormula;
using FormuleReport::leggiSelezione;

// Runs the action and returns the number carried by a thrown Errore, or 0 when nothing is thrown.
// Other exception types pass through. A table case that expects a non-zero code therefore fails if
// the action succeeds.
qint32 numeroErrore(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const Errore& e) {
        return e.numero();
    }
    return 0;
}

class TestMotoreReport : public AmbienteProva {
protected:
    TestMotoreReport()
    {
        Database& db = apriDatabase();
        // The two applications share a number and differ by progressive, 01 and 02. The invoice
        // rows below use ID_DOMANDA 1 and 2 as the IDs of these two rows.
        for (const auto& [domanda, progressivo] : {std::pair{"12345678901", "01"}, std::pair{"12345678901", "02"}}) {
            db.esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, "
                                     "DATA_CAMP) VALUES (?1, ?2, 1, '30', 'N', 'N', '2005')"),
                      {QString::fromLatin1(domanda), QString::fromLatin1(progressivo)});
        }
        // F1..F3 belong to application 1 and ALTRA to application 2. A selection on 12345678901/01
        // should yield three invoices, and no selection should yield four.
        for (int i = 1; i <= 3; ++i) aggiungiFattura(1, QStringLiteral("F%1").arg(i));
        aggiungiFattura(2, QStringLiteral("ALTRA"));
    }

    void aggiungiFattura(int domanda, const QString& numero)
    {
        // RIGO is the current FATTURE count plus one. With three invoices present, the next one
        // gets "4", so rows are numbered in insertion order.
        apriDatabase().esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, NUME_FATT, DENOMINAZIONE, FOGL, RIGO) "
                                             "VALUES (?1, ?2, 'Cantina Rossi', '1', ?3)"),
                              {domanda, numero, QString::number(conta(QStringLiteral("FATTURE")) + 1)});
    }

    QString scriviReport(const QString& corpo)
    {
        // The path is the same on every call and Truncate replaces the previous content. The
        // rejected-file loop relies on this to reuse one settings object.
        const QString file = m_cartella.filePath(QStringLiteral("Report/prova.rpt"));
        QFile uscita(file);
        EXPECT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Truncate));
        uscita.write(corpo.toUtf8());
        return file;
    }

    QString reportFatture()
    {
        // The main source is Queryreport, ordered and limited to one NUME_FATT column, and it
        // declares the formulas DISTILLERIA and NOTA. The Lavorazioni subreport wraps CODI_LAVO in
        // brackets, which is what the "[VBT]" and "[ZZZ]" checks look for. The page footer prints
        // the title and "Pagina n di N" on each page.
        return scriviReport(QStringLiteral(
            "[report]\ntitolo = Prova\nsorgente = Queryreport\nordine = N_RIGO\nformule = DISTILLERIA, NOTA\n"
            "[colonne]\nIntestazione colonna | NUME_FATT | 1 | sinistra | testo\n"
            "[sottoreport]\nnome = Lavorazioni\nsorgente = LAVORAZIONI\nordine = CODI_LAVO\n"
            "[colonne]\nLavorazione | [{{CODI_LAVO}}] | 1 | sinistra | testo\n"
            "[intestazione report]\ntesto = {{DISTILLERIA}}|nota {{NOTA}}\nsottoreport = Lavorazioni\n"
            "[piede pagina]\ncoppia = {{titolo}} | Pagina {{pagina}} di {{pagine}}\n"));
    }

    ImpostazioniReport impostazioni()
    {
        ImpostazioniReport i;
        i.fileReport = reportFatture();
        // Built in the "PWD=...;" shape that passwordConnessione parses, using the same password
        // the test database is opened with.
        i.connessione = QStringLiteral("PWD=") + md_Globali::PASSWORD_DB + QStringLiteral(";");
        i.fileDati = fileDatabase();
        i.destinazione = DestinazioneReport::FilePdf;
        i.filePdf = m_cartella.filePath(QStringLiteral("prova.pdf"));
        return i;
    }

    QStringList numeriFattura(const ReportImpaginato& report)
    {
        QStringList numeri;
        // Looks up the column position by name in the prepared data, then collects that cell from
        // every row in report order.
        const qsizetype colonna = report.dati().colonne.indexOf(QStringLiteral("NUME_FATT"));
        for (const QStringList& riga : report.dati().righe) numeri << riga.at(colonna);
        return numeri;
    }
};

}  // namespace

TEST(FormuleReport, FormuleLette)
{
    // Values may be in single or double quotes. Inside single quotes a doubled apostrophe stands
    // for one apostrophe. In double quotes, inner double quotes are kept and the final quote
    // closes the value. Spaces outside the quotes are dropped and spaces inside are kept.
    const struct {
        const char* testo;
        const char* nome;
        const char* valore;
    } casi[] = {
        {"CAMPAGNA = '2005/2006'", "CAMPAGNA", "2005/2006"},
        {"SOMMA_IVAS = ''", "SOMMA_IVAS", ""},
        {"DISTILLERIA = \"Cantina dell'Etna\"", "DISTILLERIA", "Cantina dell'Etna"},
        {"DISTILLERIA = \"Cantina \"La Rocca\" dell'Etna\"", "DISTILLERIA", "Cantina \"La Rocca\" dell'Etna"},
        {"DISTILLERIA = 'Doppio '' apice'", "DISTILLERIA", "Doppio ' apice"},
        {"  X=' spazi '  ", "X", " spazi "},
    };
    for (const auto& caso : casi) {
        const FormuleReport::Formula f = leggiFormula(QString::fromUtf8(caso.testo));
        EXPECT_EQ(f.nome.toStdString(), caso.nome) << caso.testo;
        EXPECT_EQ(f.valore.toStdString(), caso.valore) << caso.testo;
    }
    // Rejected in turn: an unquoted value, an unclosed quote, a missing '=', a name starting with
    // a digit, and mismatched quote kinds. Each must throw ErroreNellaFormula.
    for (const char* errata : {"CAMPAGNA = 2005", "CAMPAGNA = '2005", "CAMPAGNA '2005'", "1X = 'a'", "X = 'a\""}) {
        EXPECT_EQ(numeroErrore([&] { leggiFormula(QString::fromUtf8(errata)); }), ErroriReport::ErroreNellaFormula) << errata;
    }
}

TEST(FormuleReport, SelezioneLetta)
{
    // Each condition has the form {source.field} = quoted value, and conditions are joined by AND.
    // Extra spaces around '=' and AND and a trailing space are accepted.
    const auto condizioni =
        leggiSelezione(QStringLiteral("{Queryreport.DOMANDA} =  '123' AND  {Queryreport.PROGRESSIVO} =  \"0'1\" "));
    ASSERT_EQ(condizioni.size(), 2);
    EXPECT_EQ(condizioni.at(0).sorgente, QStringLiteral("Queryreport"));
    EXPECT_EQ(condizioni.at(0).campo, QStringLiteral("DOMANDA"));
    EXPECT_EQ(condizioni.at(0).valore, QStringLiteral("123"));
    EXPECT_EQ(condizioni.at(1).campo, QStringLiteral("PROGRESSIVO"));
    EXPECT_EQ(condizioni.at(1).valore, QStringLiteral("0'1"));
    // Blank text gives no conditions. A lowercase "and" is accepted, and 'it''s' becomes it's.
    EXPECT_TRUE(leggiSelezione(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(leggiSelezione(QStringLiteral("{A.B} = 'x' and {A.C} = 'it''s'")).at(1).valore, QStringLiteral("it's"));
    // Rejected in turn: OR, an unquoted value, an unclosed quote, a missing brace, two conditions
    // without AND, and text after a closed value.
    for (const char* errata : {"{A.B} = 'x' OR {A.C} = 'y'", "{A.B} = x", "{A.B} = 'x", "A.B = 'x'",
                               "{A.B} = 'x' {A.C} = 'y'", "{A.B} = 'x'; DROP TABLE FATTURE"}) {
        EXPECT_EQ(numeroErrore([&] { leggiSelezione(QString::fromUtf8(errata)); }), ErroriReport::ErroreNellaFormula)
            << errata;
    }
    // Takes the text after PWD= up to ';' or the end, wherever it sits in the string. Without PWD
    // the result is a null QString.
    EXPECT_EQ(FormuleReport::passwordConnessione(QStringLiteral("PWD=QZ47;")), QStringLiteral("QZ47"));
    EXPECT_EQ(FormuleReport::passwordConnessione(QStringLiteral(";PWD=QZ47")), QStringLiteral("QZ47"));
    EXPECT_EQ(FormuleReport::passwordConnessione(QStringLiteral("UID=x")), QString());
}

TEST_F(TestMotoreReport, SelezioneConValoriLegatiEFormule)
{
    ImpostazioniReport i = impostazioni();
    i.formulaSelezione = QStringLiteral("{Queryreport.DOMANDA} =  '12345678901' AND  {Queryreport.PROGRESSIVO} =  '01' ");
    // Formula slots are keyed by number. "nota" matches the declared NOTA, since the header later
    // prints "nota prima".
    i.formule[1] = QStringLiteral("DISTILLERIA = \"Cantina dell'Etna & C.\"");
    i.formule[2] = QStringLiteral("nota = 'prima'");
    const auto report = MotoreReport::prepara(i);
    EXPECT_EQ(numeriFattura(*report), (QStringList{"F1", "F2", "F3"}));

    report->stampaPdf(i.filePdf);
    const QString testo = testoPdf(i.filePdf);
    // The & and the quoted apostrophe must appear literally in the extracted text, so formula
    // values are laid out as text, not read as HTML.
    EXPECT_TRUE(testo.contains(QStringLiteral("Cantina dell'Etna & C.|nota prima"))) << "testo, non HTML\n" << testo.toStdString();
    // The bracketed code comes from the LAVORAZIONI rows of the test database and shows that the
    // subreport ran against its own source.
    EXPECT_TRUE(testo.contains(QStringLiteral("[VBT]"))) << "il sottoreport legge la sua sorgente";

    // After un-doubling, the progressive value is the literal text 01' OR '1'='1. It matches no
    // row, so the result is empty instead of every invoice.
    i.formulaSelezione = QStringLiteral("{Queryreport.DOMANDA} = '12345678901' AND {Queryreport.PROGRESSIVO} = '01'' OR ''1''=''1'");
    EXPECT_TRUE(numeriFattura(*MotoreReport::prepara(i)).isEmpty()) << "il valore è legato, non incollato nell'SQL";
    i.formulaSelezione.clear();
    // Without a selection all four invoices are returned, ALTRA included.
    EXPECT_EQ(numeriFattura(*MotoreReport::prepara(i)).size(), 4) << "senza selezione, ogni record";
}

TEST_F(TestMotoreReport, ImpostazioniRifiutate)
{
    // Each case modifies fresh settings and must fail with its own error number before any PDF is
    // left on disk. Examples: an undeclared formula name gives NomeFormulaNonValido, a bad
    // password or an empty connection gives AccessoNonRiuscito, and a field or source outside
    // Queryreport in the selection gives ErroreNellaFormula.
    const struct {
        const char* caso;
        std::function<void(ImpostazioniReport&)> modifica;
        qint32 numero;
    } casi[] = {
        {"formula non dichiarata", [](ImpostazioniReport& i) { i.formule[1] = QStringLiteral("CAMPAGNA = '2005/2006'"); },
         ErroriReport::NomeFormulaNonValido},
        {"formula malformata", [](ImpostazioniReport& i) { i.formule[1] = QStringLiteral("DISTILLERIA = Rossi"); },
         ErroriReport::ErroreNellaFormula},
        {"chiave errata", [](ImpostazioniReport& i) { i.connessione = QStringLiteral("PWD=sbagliata;"); },
         ErroriReport::AccessoNonRiuscito},
        {"nessuna chiave", [](ImpostazioniReport& i) { i.connessione.clear(); }, ErroriReport::AccessoNonRiuscito},
        {"file di dati mancante", [](ImpostazioniReport& i) { i.fileDati += QStringLiteral(".manca"); },
         ErroriReport::FileDatiNonApribile},
        {"file del report mancante", [](ImpostazioniReport& i) { i.fileReport += QStringLiteral(".manca"); },
         ErroriReport::FileReportNonApribile},
        {"campo sconosciuto", [](ImpostazioniReport& i) { i.formulaSelezione = QStringLiteral("{Queryreport.NESSUNO} = '1'"); },
         ErroriReport::ErroreNellaFormula},
        {"altra sorgente", [](ImpostazioniReport& i) { i.formulaSelezione = QStringLiteral("{FATTURE.NUME_FATT} = 'F1'"); },
         ErroriReport::ErroreNellaFormula},
        {"sottoreport sconosciuto", [](ImpostazioniReport& i) { i.sottoreport = QStringLiteral("Produttori"); },
         ErroriReport::SottoreportNonValido},
        {"sottoreport con chiave errata",
         [](ImpostazioniReport& i) {
             // The subreport gets an explicit data file, the same database, with a wrong password.
             // This shows its connection is opened and checked separately from the main one.
             i.sottoreport = QStringLiteral("Lavorazioni");
             i.fileDatiSottoreport = i.fileDati;
             i.connessioneSottoreport = QStringLiteral("PWD=sbagliata;");
         },
         ErroriReport::AccessoNonRiuscito},
    };
    for (const auto& caso : casi) {
        // Calling impostazioni() again also rewrites prova.rpt, so one case's change cannot leak
        // into the next.
        ImpostazioniReport i = impostazioni();
        caso.modifica(i);
        EXPECT_EQ(numeroErrore([&] { MotoreReport::stampaPdf(i); }), caso.numero) << caso.caso;
        EXPECT_FALSE(QFileInfo::exists(i.filePdf)) << caso.caso;
    }

    // Broken report descriptions are written over prova.rpt while all other settings stay valid.
    // Syntax and schema faults map to ReportNonValido. A missing source, or a sum over non-numeric
    // values, surfaces as ErroreDatabase.
    ImpostazioniReport i = impostazioni();
    const struct {
        const char* caso;
        const char* file;
        qint32 numero;
    } rifiutati[] = {
        {"didascalia non chiusa", "[report]\nsorgente = Queryreport\n[intestazione report]\ntesto = {{#prima}}\n",
         ErroriReport::ReportNonValido},
        {"sorgente mancante", "[report]\nsorgente = Nessuna\n", ErroriReport::ErroreDatabase},
        {"colonna sconosciuta", "[report]\nsorgente = Queryreport\n[colonne]\nX | NESSUNA | 1 | sinistra | testo\n",
         ErroriReport::ReportNonValido},
        {"somma di un testo", "[report]\nsorgente = Queryreport\n[colonne]\nX | NUME_FATT | 1 | destra | testo | somma\n",
         ErroriReport::ReportNonValido},
        {"somma di un valore non numerico",
         "[report]\nsorgente = Queryreport\n[colonne]\nX | DENOMINAZIONE | 1 | destra | importo | somma\n",
         ErroriReport::ErroreDatabase},
        {"formato sconosciuto", "[report]\nsorgente = Queryreport\n[colonne]\nX | NUME_FATT | 1 | destra | euro\n",
         ErroriReport::ReportNonValido},
        {"sottoreport non dichiarato", "[report]\nsorgente = Queryreport\n[intestazione report]\nsottoreport = Altro\n",
         ErroriReport::ReportNonValido},
        {"elemento sconosciuto", "[report]\nsorgente = Queryreport\n[piede pagina]\ntabella = x\n",
         ErroriReport::ReportNonValido},
    };
    for (const auto& caso : rifiutati) {
        i.fileReport = scriviReport(QString::fromUtf8(caso.file));
        EXPECT_EQ(numeroErrore([&] { MotoreReport::stampaPdf(i); }), caso.numero) << caso.caso;
    }
}

TEST_F(TestMotoreReport, SottoreportConIlSuoFileDati)
{
    const QString altro = m_cartella.filePath(QStringLiteral("altro.mdb"));
    // The second argument is the password that the later Database::apri call and the ";PWD=ALTRA"
    // connection use.
    SchemaDatabase::creaDatabase(altro, QStringLiteral("ALTRA"));
    Database::apri(altro, QStringLiteral("ALTRA"))->esegui(QStringLiteral("INSERT INTO LAVORAZIONI (CODI_LAVO) VALUES ('ZZZ')"));

    ImpostazioniReport i = impostazioni();
    // The report declares a single subreport, so index 0 names it and index 1 gives an empty
    // string.
    EXPECT_EQ(MotoreReport::nomeSottoreport(i.fileReport, 0), QStringLiteral("Lavorazioni"));
    EXPECT_EQ(MotoreReport::nomeSottoreport(i.fileReport, 1), QString());
    i.sottoreport = MotoreReport::nomeSottoreport(i.fileReport, 0);
    i.fileDatiSottoreport = altro;
    i.connessioneSottoreport = QStringLiteral(";PWD=ALTRA");
    MotoreReport::stampaPdf(i);
    // "[ZZZ]" exists only in the second file, which proves the subreport read its own data file
    // and password.
    EXPECT_TRUE(testoPdf(i.filePdf).contains(QStringLiteral("[ZZZ]")));
}

TEST_F(TestMotoreReport, IntestazioniDiColonnaENumeriDiPaginaSuOgniPagina)
{
    // With 150 more invoices on application 1 there are 153 rows, enough for at least three pages.
    for (int i = 0; i < 150; ++i) aggiungiFattura(1, QStringLiteral("N%1").arg(i));
    ImpostazioniReport i = impostazioni();
    const auto report = MotoreReport::prepara(i);
    ASSERT_GE(report->pagine(), 3);
    report->stampaPdf(i.filePdf);
    for (int pagina = 1; pagina <= report->pagine(); ++pagina) {
        // Reads the text of one page only, so each page is checked on its own for the column
        // header and its "Pagina n di N" footer.
        const QString testo = testoPdf(i.filePdf, pagina);
        EXPECT_TRUE(testo.contains(QStringLiteral("Intestazione colonna"))) << "pagina " << pagina;
        EXPECT_TRUE(testo.contains(QStringLiteral("Pagina %1 di %2").arg(pagina).arg(report->pagine()))) << "pagina " << pagina;
    }
}

TEST_F(TestMotoreReport, AnnullamentoDellUtente)
{
    ImpostazioniReport i = impostazioni();
    // The callback returns true to continue while the percentage is below quando. Thus 0 cancels
    // at the first report and 100 cancels once 100 is reached. Every case must end with
    // AnnullataDallUtente and no PDF on disk.
    for (int quando : {0, 60, 100}) {
        const AvanzamentoReport passo = [quando](int percentuale) { return percentuale < quando; };
        EXPECT_EQ(numeroErrore([&] { MotoreReport::stampaPdf(i, passo); }), ErroriReport::AnnullataDallUtente) << quando;
        EXPECT_FALSE(QFileInfo::exists(i.filePdf)) << "un PDF annullato non resta a metà";
    }
}
