/*
 * Tests the distiller print routines and the campaign label helper. STAMPA prints the invoice list
 * of the current application, StampaBolle prints the delivery notes of one application, and
 * StampaBolleCampagna prints every note. The fixture seeds one distillery and three applications:
 * the main one with two invoices and three notes, a 2006 one with one invoice and no notes, and
 * another with one invoice and one note. It then makes the main application current in stato.
 * Tests queue expected message boxes and inspect the settings passed to the report fixture, the
 * selected rows, the rendered PDF, the STAM flag and LOGERR.
 */
#include "AmbienteProva.h"
#include "TestoPdf.h"

#include "core/LogErrori.h"
#include "reports/StampeDistillatore.h"

#include <QFile>

using StampeDistillatore::EtichettaCampagna;
using StampeDistillatore::RigaDomanda;

namespace {

// The trailing space is kept. The same text is the application title and the expected message box
// title, so titles are compared verbatim.
const QString Titolo = QStringLiteral("Stampa Domanda ");

class TestStampeDistillatore : public AmbienteProva {
protected:
    TestStampeDistillatore()
    {
        stato.sTitolo = Titolo;
        stato.sUltimaCampagna = QStringLiteral("2005");
        Database& db = apriDatabase();
        distilleria(QStringLiteral("Cantina dell'Etna"));
        m_domanda = domanda(QStringLiteral("12345678901"), QStringLiteral("01"), QStringLiteral("2005"));
        // Quantities and amounts use a comma as decimal separator. The two invoices total 10,5 +
        // 2,25 = 12,75 in quantity and 100,00 + 200,50 = 300,50 in amount.
        const qint32 f1 = fattura(m_domanda, QStringLiteral("101"), QStringLiteral("10,5"), QStringLiteral("100,00"));
        const qint32 f2 = fattura(m_domanda, QStringLiteral("102"), QStringLiteral("2,25"), QStringLiteral("200,50"));
        // The notes on the first invoice add up to 6,5 + 4 = 10,5, and with B3 the notes total
        // 12,75, matching the invoice quantity.
        bolla(f1, QStringLiteral("B1"), QStringLiteral("6,5"));
        bolla(f1, QStringLiteral("B2"), QStringLiteral("4"));
        bolla(f2, QStringLiteral("B3"), QStringLiteral("2,25"));
        // This application belongs to the 2006 campaign and has one invoice of 7 and no notes. It
        // covers the empty label and the zero note total.
        m_senzaBolle = domanda(QStringLiteral("99999999999"), QStringLiteral("02"), QStringLiteral("2006"));
        fattura(m_senzaBolle, QStringLiteral("900"), QStringLiteral("7"), QStringLiteral("70,00"));
        // Its only note, B9, should appear solely in the campaign-wide note print.
        const qint32 altra = domanda(QStringLiteral("55555555555"), QStringLiteral("01"), QStringLiteral("2005"));
        bolla(fattura(altra, QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("1,00")), QStringLiteral("B9"),
              QStringLiteral("1"));
        db.esegui(QStringLiteral("UPDATE DOMANDE SET STAM = 'N'"));

        // STAMPA reads the application to print from stato, not from its arguments.
        stato.DomandaCorrente.ID_DOMANDA = m_domanda;
        stato.DomandaCorrente.DOMANDA = QStringLiteral("12345678901");
        stato.DomandaCorrente.PROGRESSIVO = QStringLiteral("01");
    }

    void distilleria(const QString& nome)
    {
        // The table is emptied first so it holds one distillery. The fiscal code is stored with
        // surrounding spaces, while the expected formulas carry it trimmed.
        apriDatabase().esegui(QStringLiteral("DELETE FROM DISTILLERIA"));
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES (' 01234567890 ', ?1)"),
                              {nome});
    }

    qint32 domanda(const QString& numero, const QString& progressivo, const QString& campagna)
    {
        apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, "
                                             "SCAR, DATA_CAMP) VALUES (?1, ?2, 1, '30', 'N', 'N', ?3)"),
                              {numero, progressivo, campagna});
        // Returns the new row's ID as the largest ID_DOMANDA, which assumes IDs grow with each
        // insert.
        return leggi(QStringLiteral("SELECT max(ID_DOMANDA) FROM DOMANDE")).toInt();
    }

    // IVA is zero on every invoice.
    qint32 fattura(qint32 domanda, const QString& numero, const QString& quantita, const QString& importo)
    {
        // QTA_PROD and QTA_LAVO both take the quantity, and IMPO and IMPO_TOTA both take the
        // amount. Each pair of sums therefore comes out equal. RIGO reuses the invoice number.
        apriDatabase().esegui(
            QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, NUME_FATT, DENOMINAZIONE, QTA_PROD, QTA_LAVO, IMPO, IVA, IMPO_TOTA, "
                           "FOGL, RIGO, ID_LAVORAZIONE) VALUES (?1, ?2, 'Vigne Rosse', ?3, ?3, ?4, '0,00', ?4, '1', ?2, 1)"),
            {domanda, numero, quantita, importo});
        return leggi(QStringLiteral("SELECT max(ID_FATTURA) FROM FATTURE")).toInt();
    }

    void bolla(qint32 fattura, const QString& numero, const QString& quantita)
    {
        apriDatabase().esegui(QStringLiteral("INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, QUANTITA_PRODOTTO) "
                                             "VALUES (?1, ?2, ?3)"),
                              {fattura, numero, quantita});
    }

    // Returns one column, by name, from the rows the report fixture selected on its given run. Run
    // 0 is the first print.
    QStringList colonna(int esecuzione, const QString& nome)
    {
        const DatiSorgente& dati = report.righeSelezionate.at(esecuzione);
        const qsizetype i = dati.colonne.indexOf(nome);
        QStringList valori;
        for (const QStringList& riga : dati.righe) valori << riga.at(i);
        return valori;
    }

    // Queues an information box with a single OK button, default 0 and the application title. The
    // print must then show exactly that text.
    void aspettaMessaggio(const QString& testo)
    {
        messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, Titolo, testo});
    }

    qint32 m_domanda = 0;
    qint32 m_senzaBolle = 0;
};

}  // namespace

// Years 2001 to 2005 give "year/next year", with spaces around the input ignored. Other inputs
// give an empty label: 2006, 2000, an empty string and a two-digit year.
TEST(EtichettaCampagna, AnniDellaStampa)
{
    const std::pair<const char*, const char*> casi[] = {
        {"2001", "2001/2002"}, {"2002", "2002/2003"}, {"2003", "2003/2004"}, {"2004", "2004/2005"},
        {"2005", "2005/2006"}, {" 2005 ", "2005/2006"}, {"2006", ""}, {"2000", ""}, {"", ""}, {"05", ""},
    };
    for (const auto& [anno, etichetta] : casi) EXPECT_EQ(EtichettaCampagna(QString::fromLatin1(anno)).toStdString(), etichetta) << anno;
}

TEST_F(TestStampeDistillatore, StampaFattureConApostrofoTraVirgoletteETotaleIvaVuoto)
{
    aspettaMessaggio(QStringLiteral("Stampa effettuata con successo."));
    // A successful print returns true and leaves the application out of its waiting state.
    EXPECT_TRUE(StampeDistillatore::STAMPA(contesto, QStringLiteral("2005")));
    EXPECT_FALSE(applicazione.attesa);
    ASSERT_EQ(report.eseguiti.size(), 1);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.fileReport, cartellaProgramma() + QStringLiteral("/Report/Rpt_distillerie_ElenchiFatture.rpt"));
    EXPECT_EQ(r.fileDati, fileDatabase());
    // The connection string is passed as a fixed literal.
    EXPECT_EQ(r.connessione, QStringLiteral("PWD=QZ47;")) << "il login del controllo com'è progettato";
    EXPECT_EQ(r.destinazione, DestinazioneReport::Anteprima);
    // The exact spacing, with two spaces after '=' and AND and a trailing space, is compared
    // character for character.
    EXPECT_EQ(r.formulaSelezione,
              QStringLiteral("{Queryreport.DOMANDA} =  '12345678901' AND  {Queryreport.PROGRESSIVO} =  '01' "));
    // The name contains an apostrophe, so it goes in double quotes. The IVA total is empty even
    // though each invoice has IVA '0,00'. Amounts sum to 300,50, and quantities sum to 12,7500
    // with four decimals.
    const QMap<int, QString> formule{{1, "CAMPAGNA = '2005/2006'"},       {2, "DISTI_CF_PIVA = '01234567890'"},
                                     {3, "DISTILLERIA = \"Cantina dell'Etna\""}, {4, "SOMMA_IVAS = ''"},
                                     {5, "SOMMA_IMPO = '300,50'"},          {6, "SOMMA_IMPOTOTA = '300,50'"},
                                     {7, "SOMMA_QTALAV = '12,7500'"},       {8, "SOMMA_QTAPROD = '12,7500'"}};
    EXPECT_EQ(r.formule, formule);
    EXPECT_EQ(colonna(0, QStringLiteral("NUME_FATT")), (QStringList{"101", "102"}));

    const QString testo = testoPdf(report.pdf.first());
    for (const char* atteso : {"ELENCO DELLE FATTURE", "Cantina dell'Etna", "01234567890", "2005/2006", "12345678901",
                               "Progressivo: 01", "Vigne Rosse", "300,50", "12,7500", "Pagina 1 di 1"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    }
    // "900" is the other application's invoice number, and it must not leak into this print.
    EXPECT_FALSE(testo.contains(QStringLiteral("900"))) << "solo le fatture della domanda";
}

TEST_F(TestStampeDistillatore, StampaFattureNomeSenzaApostrofoECampagnaFuoriElenco)
{
    // The name is stored with padding and the application number is given with spaces. The
    // expected formula has the name trimmed in single quotes, and invoice 900 is still selected.
    // Campaign 2006 gives an empty label, and the quantity sum is 7,0000.
    distilleria(QStringLiteral("  Distillerie Riunite  "));
    stato.DomandaCorrente.ID_DOMANDA = m_senzaBolle;
    stato.DomandaCorrente.DOMANDA = QStringLiteral(" 99999999999 ");
    stato.DomandaCorrente.PROGRESSIVO = QStringLiteral("02");
    aspettaMessaggio(QStringLiteral("Stampa effettuata con successo."));
    EXPECT_TRUE(StampeDistillatore::STAMPA(contesto, QStringLiteral("2006")));
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.formule.value(1), QStringLiteral("CAMPAGNA = ''"));
    EXPECT_EQ(r.formule.value(3), QStringLiteral("DISTILLERIA = 'Distillerie Riunite'"));
    EXPECT_EQ(r.formule.value(8), QStringLiteral("SOMMA_QTAPROD = '7,0000'"));
    EXPECT_EQ(colonna(0, QStringLiteral("NUME_FATT")), QStringList{"900"});
}

TEST_F(TestStampeDistillatore, StampaFattureAnnullataLasciaIlFlag)
{
    // When the report fixture cancels, STAMPA returns false and shows the cancellation box. It
    // leaves STAM at 'N' and writes nothing to LOGERR.
    report.annulla = true;
    aspettaMessaggio(QStringLiteral("Stampa annullata dall'utente."));
    EXPECT_FALSE(StampeDistillatore::STAMPA(contesto, QStringLiteral("2005")));
    EXPECT_FALSE(applicazione.attesa);
    EXPECT_EQ(leggi(QStringLiteral("SELECT STAM FROM DOMANDE WHERE ID_DOMANDA = ?1"), {m_domanda}), QStringLiteral("N"));
    EXPECT_EQ(conta(QStringLiteral("LOGERR")), 0);
}

TEST_F(TestStampeDistillatore, GuastiRegistratiConLEtichettaDellaRoutine)
{
    // With both report files gone, each routine fails to open its report with error 20504. Each
    // must show a "Gestione Errori" box built by TestoGestioneErrori and log one row carrying its
    // own routine label and an empty SETTORE.
    QFile::remove(cartellaProgramma() + QStringLiteral("/Report/Rpt_distillerie_ElenchiFatture.rpt"));
    QFile::remove(cartellaProgramma() + QStringLiteral("/Report/Rpt_Bolle.rpt"));
    const RigaDomanda riga{m_domanda, QStringLiteral("12345678901"), QStringLiteral("01"), QStringLiteral("2005")};
    const struct {
        const char* etichetta;
        const char* file;
        std::function<void()> stampa;
    } casi[] = {
        {"FrmSelezioneLOAD Stampa", "Rpt_distillerie_ElenchiFatture.rpt",
         [&] { EXPECT_FALSE(StampeDistillatore::STAMPA(contesto, QStringLiteral("2005"))); }},
        {"FrmMenu Stampa Bolle", "Rpt_Bolle.rpt", [&] { StampeDistillatore::StampaBolle(contesto, riga); }},
        {"FrmMenu Stampa Bolle", "Rpt_Bolle.rpt", [&] { StampeDistillatore::StampaBolleCampagna(contesto); }},
    };
    for (const auto& caso : casi) {
        const QString etichetta = QString::fromLatin1(caso.etichetta);
        const QString descrizione = QStringLiteral("Impossibile aprire il report: ") + cartellaProgramma() +
                                    QStringLiteral("/Report/") + QString::fromLatin1(caso.file);
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(20504, descrizione, QStringLiteral("tormavellino"), etichetta)});
        // The log is emptied before each case, so the single-value read below sees only this
        // case's row.
        apriDatabase().esegui(QStringLiteral("DELETE FROM LOGERR"));
        caso.stampa();
        // Checks that the queued error box was actually shown.
        messaggi.verificaCompletato();
        EXPECT_EQ(leggi(QStringLiteral("SELECT DESC_APPL || '|' || CODI_ERRO || '|' || SETTORE FROM LOGERR")),
                  etichetta + QStringLiteral("|20504|"));
        EXPECT_FALSE(applicazione.attesa) << caso.etichetta;
    }
}

TEST_F(TestStampeDistillatore, StampaBolleConApiceInversoETotali)
{
    // The padded number and progressive are trimmed in the selection on Queryreport_bolle. Here
    // the apostrophe in the name becomes a backtick inside single quotes, unlike the double quotes
    // STAMPA uses. Both totals are 12,7500.
    const RigaDomanda riga{m_domanda, QStringLiteral(" 12345678901 "), QStringLiteral("01 "), QStringLiteral("2005")};
    aspettaMessaggio(QStringLiteral("Stampa effettuata con successo."));
    StampeDistillatore::StampaBolle(contesto, riga);
    ASSERT_EQ(report.eseguiti.size(), 1);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.fileReport, cartellaProgramma() + QStringLiteral("/Report/Rpt_Bolle.rpt"));
    EXPECT_EQ(r.connessione, QStringLiteral("PWD=QZ47;"));
    EXPECT_EQ(r.fileDati, fileDatabase());
    EXPECT_EQ(r.formulaSelezione,
              QStringLiteral("{Queryreport_bolle.DOMANDA} =  '12345678901' AND  {Queryreport_bolle.PROGRESSIVO} =  '01' "));
    const QMap<int, QString> formule{{1, "CAMPAGNA = '2005/2006'"},
                                     {2, "DISTI_CF_PIVA = '01234567890'"},
                                     {3, "DISTILLERIA = 'Cantina dell`Etna'"},
                                     {4, "TOT_DISTILLATO_FATTURE = '12,7500'"},
                                     {5, "TOT_DISTILLATO_BOLLE = '12,7500'"}};
    EXPECT_EQ(r.formule, formule);
    EXPECT_EQ(colonna(0, QStringLiteral("NUMERO_BOLLA")), (QStringList{"B1", "B2", "B3"}));
    const QString testo = testoPdf(report.pdf.first());
    for (const char* atteso : {"ELENCO DELLE BOLLE DI CONSEGNA", "Cantina dell`Etna", "Domanda n. 12345678901", "B3",
                               "12,7500", "Pagina 1 di 1"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    }
}

TEST_F(TestStampeDistillatore, StampaBolleDiDomandaSenzaBolle)
{
    // An application without notes still prints. The note total is 0,0000, no rows are selected,
    // and the PDF shows its empty-list text.
    const RigaDomanda riga{m_senzaBolle, QStringLiteral("99999999999"), QStringLiteral("02"), QStringLiteral("2006")};
    aspettaMessaggio(QStringLiteral("Stampa effettuata con successo."));
    StampeDistillatore::StampaBolle(contesto, riga);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.formule.value(1), QStringLiteral("CAMPAGNA = ''"));
    EXPECT_EQ(r.formule.value(4), QStringLiteral("TOT_DISTILLATO_FATTURE = '7,0000'"));
    EXPECT_EQ(r.formule.value(5), QStringLiteral("TOT_DISTILLATO_BOLLE = '0,0000'"));
    EXPECT_TRUE(report.righeSelezionate.first().righe.isEmpty());
    EXPECT_TRUE(testoPdf(report.pdf.first()).contains(QStringLiteral("Nessuna bolla di consegna.")));
}

TEST_F(TestStampeDistillatore, StampaBolleCampagnaSenzaSelezione)
{
    // No message is queued for this successful call. The campaign print passes no selection and
    // only three formulas, so B9 from the third application is listed and no totals are printed.
    StampeDistillatore::StampaBolleCampagna(contesto);
    ASSERT_EQ(report.eseguiti.size(), 1);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.fileReport, cartellaProgramma() + QStringLiteral("/Report/Rpt_Bolle.rpt"));
    EXPECT_EQ(r.connessione, QStringLiteral("PWD=QZ47;"));
    EXPECT_TRUE(r.formulaSelezione.isEmpty());
    const QMap<int, QString> formule{{1, "CAMPAGNA = '2005/2006'"},
                                     {2, "DISTI_CF_PIVA = '01234567890'"},
                                     {3, "DISTILLERIA = 'Cantina dell`Etna'"}};
    EXPECT_EQ(r.formule, formule);
    EXPECT_EQ(colonna(0, QStringLiteral("NUMERO_BOLLA")), (QStringList{"B1", "B2", "B3", "B9"}));
    const QString testo = testoPdf(report.pdf.first());
    EXPECT_TRUE(testo.contains(QStringLiteral("Domanda n. 12345678901")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Domanda n. 55555555555")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Totale prodotto"))) << "totali non passati, non stampati";

    // Unlike the successful run above, a cancelled run must show the cancellation box.
    report.annulla = true;
    aspettaMessaggio(QStringLiteral("Stampa annullata dall'utente."));
    StampeDistillatore::StampaBolleCampagna(contesto);
}
