/*
 * Checks the two printouts of a distiller's application. The report engine runs for real on a
 * fresh database. One printout is the whole application with its certificate subreport, and the
 * other is a single certificate. The fixture builds one distillery, an application with two
 * certificates and three producers, and two decoy applications. Each test calls StampeProduttore
 * with a RigaStampa built by riga, then checks what the scripted report service recorded
 * (settings, rows read, PDF text), the STAM flag and the error log. Every message the code under
 * test shows must first be queued with messaggi.aspetta, in the order it will appear.
 */
#include "AmbienteProva.h"
#include "TestoPdf.h"

#include "core/LogErrori.h"
#include "reports/StampeProduttore.h"

#include <QFile>

using StampeProduttore::RigaStampa;

namespace {

// Stored as the shared title. Only the flag warning in FlagNonAggiornato carries it; the list
// warnings carry Didascalia.
const QString Titolo = QStringLiteral("Stampa Domanda del distillatore");
const QString Didascalia = QStringLiteral("Elenco Stampa Domanda del distillatore");
// The application under test and the article 31 decoy share this number, so the decoy shows
// whether a printout picks its rows by number alone.
const QString Numero = QStringLiteral("00000000012");

class TestStampeProduttore : public AmbienteProva {
protected:
    // Certificate A'1 gets C2 (10 wine, 100,00 aid) and C0 (5,5 and 50,50), and B2 gets C1 (20 and
    // 200,00). So the tests expect certificate totals of 15,5000 and 150,50 and application totals
    // of 35,5000 and 350,50. One fiscal code sits on both certificates, so rows can't be told
    // apart by fiscal code alone.
    TestStampeProduttore()
    {
        // The title must be in the shared state before any print, because the flag warning reads
        // it.
        stato.sTitolo = Titolo;
        Database& db = apriDatabase();
        // The doubled quote is the SQL escape, so the stored name is "Distilleria dell'Irpinia" as
        // the PDF checks expect.
        db.esegui(QStringLiteral("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567890', 'Distilleria dell''Irpinia')"));
        m_domanda = domanda(Numero, QStringLiteral("30"));
        // A'1 holds an apostrophe, so a query that pasted the certificate number into SQL text
        // unescaped would fail here.
        const qint32 primo = certificato(m_domanda, QStringLiteral("A'1"), QStringLiteral("AVELLINO"), QStringLiteral("AV"));
        const qint32 secondo = certificato(m_domanda, QStringLiteral("B2"), QStringLiteral("BENEVENTO"), QStringLiteral("BN"));
        produttore(primo, QStringLiteral("RSSMRA70A01H501U"), QStringLiteral("C2"), QStringLiteral("10,0000"), QStringLiteral("100,00"));
        produttore(secondo, QStringLiteral("BNCLCU60B02F839X"), QStringLiteral("C1"), QStringLiteral("20,0000"), QStringLiteral("200,00"));
        produttore(primo, QStringLiteral("BNCLCU60B02F839X"), QStringLiteral("C0"), QStringLiteral("5,5000"), QStringLiteral("50,50"));
        // Another application, and one with the same number of another kind: never in the printout.
        produttore(certificato(domanda(QStringLiteral("00000000013"), QStringLiteral("30")), QStringLiteral("Z9"),
                               QStringLiteral("NAPOLI"), QStringLiteral("NA")),
                   QStringLiteral("ZZZZZZ99Z99Z999Z"), QStringLiteral("X1"), QStringLiteral("1,0000"), QStringLiteral("1,00"));
        produttore(certificato(domanda(Numero, QStringLiteral("31")), QStringLiteral("Y8"), QStringLiteral("SALERNO"),
                               QStringLiteral("SA")),
                   QStringLiteral("YYYYYY99Y99Y999Y"), QStringLiteral("X2"), QStringLiteral("2,0000"), QStringLiteral("2,00"));
    }

    // Inserts an application with STAM 'N', so a completed print can be seen to turn it into 'S'.
    // Returns the new row id.
    qint32 domanda(const QString& numero, const QString& articolo)
    {
        apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
                                             "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) "
                                             "VALUES (?1, ?2, 'N', 'N', '1', '0,00', 0, '2005')"),
                              {articolo, numero});
        // last_insert_rowid is per connection, so it works because leggi uses the same dbDati that
        // ran the insert.
        return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }

    // Every certificate gets the same figures, 777,0000 of wine and 8547,0000 ettogradi, which the
    // printouts are expected to show.
    qint32 certificato(qint32 domanda, const QString& numero, const QString& ufficio, const QString& sigla)
    {
        apriDatabase().esegui(
            QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                           "SIGLA_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, "
                           "QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
                           "QTA_TOT_ACQUAVITE_OTTENUTO) VALUES (?1, ?2, ?3, ?4, '15/01/2006', '777,0000', '8547,0000', "
                           "'6,0000', '0,0000', '0,0000')"),
            {domanda, numero, ufficio, sigla});
        return leggi(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }

    // The name is "Cantina " plus the contract, hence "Cantina C0" in the PDF. The wine fills both
    // the effective and the aid quantity, and ettogradi are fixed at 110,0000, so two producers on
    // one certificate total 220,0000.
    void produttore(qint32 utf, const QString& codice, const QString& contratto, const QString& vino, const QString& aiuto)
    {
        Database& db = apriDatabase();
        db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, CODICE_CONTRATTO_DISTILLAZIONE, "
                                 "QTA_VINO_EFFETIVAMENTE_DISTILLATA, QTA_VINO_DISTILLATA_AIUTO, TITOLO_ALCOLOMETRICO_FATTURATO, "
                                 "ETTOGRADI, QTA_ALCOLE_NEUTRO, QTA_ALCOLE_GREZZO, QTA_ACQUAVITE, AIUTO_ALCOLE_NEUTRO, "
                                 "AIUTO_ALCOLE_GREZZO, AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, TOTALE_AIUTO) VALUES "
                                 "(?1, 'Cantina ' || ?2, ?2, ?3, ?3, '11,0000', '110,0000', '1,0000', '', '0,0000', ?4, '', "
                                 "'0,00', '0,00', ?4)"),
                  {codice, contratto, vino, aiuto});
        // The link takes the producer's id from last_insert_rowid, so it must run right after the
        // PRODUTTORI insert with nothing inserted in between.
        db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, last_insert_rowid())"),
                  {utf});
    }

    // The list's current row: a certificate of the application.
    RigaStampa riga(const QString& certificato, const QString& campagna = QStringLiteral("2005 "), int segnate = 1)
    {
        // The order is marked rows, campaign, application id, number, certificate, caption. The
        // default campaign "2005 " has a trailing space, which the tests expect to still resolve
        // to 2005/2006.
        return {segnate, campagna, m_domanda, Numero, certificato, Didascalia};
    }

    // The producers the engine read, "fiscal code/contract" (or wine for the certificate printout).
    QStringList righeLette(int esecuzione, const QString& campo = QStringLiteral("CONTRATTO"))
    {
        // esecuzione is the index of the engine run in this test, 0 for the first print.
        const DatiSorgente& dati = report.righeSelezionate.at(esecuzione);
        QStringList righe;
        for (const QStringList& r : dati.righe) {
            righe << (campo == QLatin1String("CONTRATTO")
                          ? r.at(dati.colonne.indexOf(QStringLiteral("CODI_FISC"))) + QLatin1Char('/') +
                                r.at(dati.colonne.indexOf(QStringLiteral("CODICE_CONTRATTO_DISTILLAZIONE")))
                          : r.at(dati.colonne.indexOf(campo)));
        }
        return righe;
    }

    // The text of the PDF with the ligatures of the font spelt out.
    static QString testoStampa(const QString& file)
    {
        // Without this, "Certificato" read from the PDF would hold the single U+FB01 character
        // instead of "fi" and fail contains().
        return testoPdf(file).replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB03), QStringLiteral("ffi"));
    }

    // Returns "" if the application row is gone, because leggi reads no row as empty.
    QString stampata() { return leggi(QStringLiteral("SELECT STAM FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"), {m_domanda}); }

    void aspettaErrore(qint32 numero, const QString& descrizione, const QString& etichetta)
    {
        // Queues the error box the program's error handler is expected to show: an exclamation
        // icon, OK only, default button 0.
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(numero, descrizione, QStringLiteral("tormavellino"), etichetta)});
    }

    // Set once in the constructor; every riga and stampata call uses this application.
    qint32 m_domanda = 0;
};

}  // namespace

TEST_F(TestStampeProduttore, DomandaIntera)
{
    // The row names certificate B2, yet the whole application prints, both certificates included.
    EXPECT_TRUE(StampeProduttore::StampaDomandaProduttore(contesto, riga(QStringLiteral("B2"))));
    ASSERT_EQ(report.eseguiti.size(), 1);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.fileReport, cartellaProgramma() + QStringLiteral("/Report/DomandaProduttoriUTF_PAGUnica.rpt"));
    EXPECT_EQ(r.fileDati, fileDatabase());
    EXPECT_EQ(r.connessione, QStringLiteral(";PWD=QZ47"));
    // The campaign "2005 " of the row becomes the range 2005/2006 inside the formula.
    EXPECT_EQ(r.formule, (QMap<int, QString>{{0, "CAMPAGNA = '2005/2006'"}}));
    EXPECT_TRUE(r.formulaSelezione.isEmpty());
    EXPECT_EQ(r.sottoreport, QStringLiteral("RiepilogoCertificati"));
    EXPECT_EQ(r.fileDatiSottoreport, fileDatabase());
    EXPECT_EQ(r.connessioneSottoreport, QStringLiteral(";PWD=QZ47"));
    EXPECT_EQ(r.destinazione, DestinazioneReport::Anteprima);
    EXPECT_EQ(r.titoloAnteprima, Didascalia);
    // A completed application print marks the application as printed.
    EXPECT_EQ(stampata(), QStringLiteral("S"));

    // The view sorts by fiscal code and contract; the printout groups them by certificate.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(CODI_FISC || '/' || CODICE_CONTRATTO_DISTILLAZIONE) "
                                   "FROM sqlReportDomandaPeroduttore")),
              QStringLiteral("BNCLCU60B02F839X/C0,BNCLCU60B02F839X/C1,RSSMRA70A01H501U/C2"));
    // The engine reads rows grouped by certificate, A'1 first (C0 then C2) and then B2 (C1),
    // unlike the view's plain order.
    EXPECT_EQ(righeLette(0), (QStringList{"BNCLCU60B02F839X/C0", "RSSMRA70A01H501U/C2", "BNCLCU60B02F839X/C1"}));

    const QString testo = testoStampa(report.pdf.first());
    // 15,5000 and 150,50 are the A'1 totals (10 + 5,5 and 100,00 + 50,50); 35,5000 and 350,50 add
    // B2's 20 and 200,00.
    for (const char* atteso :
         {"RIEPILOGO DELLA DOMANDA DEI PRODUTTORI", "Distilleria dell'Irpinia", "01234567890", "2005/2006", "00000000012",
          "Certificato UTF n. A'1", "AVELLINO (AV)", "15/01/2006", "8547,0000", "Cantina C0", "Totali del certificato n. A'1",
          "15,5000", "150,50", "Totali della domanda", "35,5000", "350,50", "Pagina 1 di 1"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    }
    // Producers of the other application and of the same number under article 31 must not leak
    // into the printout.
    for (const char* escluso : {"ZZZZZZ99Z99Z999Z", "YYYYYY99Y99Y999Y"}) EXPECT_FALSE(testo.contains(QString::fromLatin1(escluso)));
}

TEST_F(TestStampeProduttore, CertificatoConApostrofo)
{
    StampeProduttore::StampaUTF(contesto, riga(QStringLiteral("A'1")));
    ASSERT_EQ(report.eseguiti.size(), 1);
    const ImpostazioniReport& r = report.eseguiti.first();
    EXPECT_EQ(r.fileReport, cartellaProgramma() + QStringLiteral("/Report/utf.rpt"));
    EXPECT_EQ(r.connessione, QStringLiteral(";PWD=QZ47"));
    // The certificate report gets the campaign with a "Campagna " prefix, and it has no subreport.
    EXPECT_EQ(r.formule, (QMap<int, QString>{{0, "CAMPAGNA = 'Campagna 2005/2006'"}}));
    EXPECT_TRUE(r.sottoreport.isEmpty());
    // Only the two producers linked to A'1 are read, counted by their wine column.
    EXPECT_EQ(righeLette(0, QStringLiteral("QTA_VINO_EFFETIVAMENTE_DISTILLATA")).size(), 2);
    EXPECT_EQ(stampata(), QStringLiteral("N")) << "la stampa del certificato non segna la domanda";

    const QString testo = testoStampa(report.pdf.first());
    // 220,0000 is the two A'1 producers at 110,0000 ettogradi each.
    for (const char* atteso : {"RIEPILOGO DEL CERTIFICATO UTF", "Campagna 2005/2006", "Certificato UTF n.: A'1", "Ufficio UTF", "AVELLINO (AV)",
                               "Distilleria dell'Irpinia", "777,0000", "Totali", "15,5000", "220,0000", "Pagina 1 di 1"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    }
}

TEST_F(TestStampeProduttore, CampagnaFuoriElenco)
{
    // Campaign "2006" yields an empty range, yet the application print still reports success.
    EXPECT_TRUE(StampeProduttore::StampaDomandaProduttore(contesto, riga(QStringLiteral("A'1"), QStringLiteral("2006"))));
    StampeProduttore::StampaUTF(contesto, riga(QStringLiteral("A'1"), QStringLiteral("2006")));
    ASSERT_EQ(report.eseguiti.size(), 2);
    // Both printouts fall back to an empty CAMPAGNA value rather than refusing.
    EXPECT_EQ(report.eseguiti[0].formule.value(0), QStringLiteral("CAMPAGNA = ''"));
    EXPECT_EQ(report.eseguiti[1].formule.value(0), QStringLiteral("CAMPAGNA = ''"));
}

TEST_F(TestStampeProduttore, RigheSegnateENienteDaStampare)
{
    // The cases run in one fixture, so each deletion stays in place for the later cases:
    // "distilleria mancante" also has no certificates and no links.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        int segnate;
        const char* domanda;
        const char* certificato;
    } casi[] = {
        {"nessuna riga segnata", [] {}, 0, "Selezionare una delle domande.", "Selezionare una delle domande."},
        {"due righe segnate", [] {}, 2, "Selezionare una domanda alla volta.", "Selezionare una domanda alla volta."},
        {"certificati senza produttori", [this] { apriDatabase().esegui(QStringLiteral("DELETE FROM TAB_ID_UTF_PRODUTTORE")); }, 1,
         "Non ci sono record da stampare.", "Non ci sono record da stampare. "},
        {"nessun certificato", [this] { apriDatabase().esegui(QStringLiteral("DELETE FROM TAB_UTF")); }, 1,
         "Non ci sono record da stampare.", "Non ci sono record da stampare. "},
        {"distilleria mancante", [this] { apriDatabase().esegui(QStringLiteral("DELETE FROM DISTILLERIA")); }, 1,
         "Non ci sono record da stampare.", "Non ci sono record da stampare. "},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        caso.prepara();
        // Both calls are queued up front. The certificate printout's "nothing to print" text ends
        // with a space, while the application's does not.
        messaggi.aspetta(avviso(Didascalia, QString::fromUtf8(caso.domanda)));
        messaggi.aspetta(avviso(Didascalia, QString::fromUtf8(caso.certificato)));
        // The same warning arrives whether the row count is wrong or the data are empty, and the
        // application print returns false.
        EXPECT_FALSE(StampeProduttore::StampaDomandaProduttore(contesto, riga(QStringLiteral("A'1"), QStringLiteral("2005"), caso.segnate)));
        StampeProduttore::StampaUTF(contesto, riga(QStringLiteral("A'1"), QStringLiteral("2005"), caso.segnate));
        // Checked per case, so a missing or extra message fails under that case's trace.
        messaggi.verificaCompletato();
    }
    // None of the cases may reach the engine, set the flag or log an error.
    EXPECT_TRUE(report.eseguiti.isEmpty());
    EXPECT_EQ(stampata(), QStringLiteral("N"));
    EXPECT_EQ(conta(QStringLiteral("LOGERR")), 0);
}

TEST_F(TestStampeProduttore, FlagNonAggiornato)
{
    // RAISE(IGNORE) makes SQLite skip the update without an error, so marking the application
    // printed changes no row.
    apriDatabase().esegui(QStringLiteral("CREATE TRIGGER NESSUNA_MODIFICA BEFORE UPDATE ON DOMANDE_PRODUTTORI "
                                         "BEGIN SELECT RAISE(IGNORE); END"));
    messaggi.aspetta(avviso(Titolo, QStringLiteral("Flag di stampa non aggiornato , ripetere la stampa.")));
    // The report still runs, but the print returns false and warns under Titolo, asking to repeat
    // it.
    EXPECT_FALSE(StampeProduttore::StampaDomandaProduttore(contesto, riga(QStringLiteral("A'1"))));
    EXPECT_EQ(report.eseguiti.size(), 1);
}

TEST_F(TestStampeProduttore, GuastiEAnnullamentoRegistrati)
{
    // Each case holds the error number, and one label/description pair per printout for the
    // expected error box and log row.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        qint32 numero;
        const char* domanda[2];  // label, description
        const char* certificato[2];
    } casi[] = {
        {"annullata dall'utente", [this] { report.annulla = true; }, 20545,
         {"StampaDomandaProduttore", "Richiesta annullata dall'utente"}, {"StampaUTF", "Richiesta annullata dall'utente"}},
        {"una tabella col nome della vista",
         [this] {
             // annulla is left true by the previous case in this same fixture and must be cleared,
             // or this case would be cancelled instead.
             report.annulla = false;
             Database& db = apriDatabase();
             // Replacing both views with tables makes the printouts' view rebuild fail with
             // SQLite's DROP TABLE complaint.
             db.eseguiScript(QStringLiteral("DROP VIEW IF EXISTS sqlReportDomandaPeroduttore; DROP VIEW IF EXISTS sqlReportUTF; "
                                            "CREATE TABLE sqlReportDomandaPeroduttore (X); CREATE TABLE sqlReportUTF (X)"));
         },
         3001, {"rsCreaQueryStampaProduttore", "use DROP TABLE to delete table sqlReportDomandaPeroduttore"},
         {"rsCreaQueryStampaUTF", "use DROP TABLE to delete table sqlReportUTF"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        // The log is emptied per case so the group_concat below sees only this case's two rows.
        apriDatabase().esegui(QStringLiteral("DELETE FROM LOGERR"));
        caso.prepara();
        // The application box is queued first because StampaDomandaProduttore runs before
        // StampaUTF.
        for (const char* const* errore : {caso.domanda, caso.certificato}) {
            aspettaErrore(caso.numero, QString::fromUtf8(errore[1]), QString::fromUtf8(errore[0]));
        }
        EXPECT_FALSE(StampeProduttore::StampaDomandaProduttore(contesto, riga(QStringLiteral("A'1"))));
        StampeProduttore::StampaUTF(contesto, riga(QStringLiteral("A'1")));
        messaggi.verificaCompletato();
        // Each failure adds one LOGERR row with sector FrmProduttori_Selezione and the failing
        // routine as its description, in call order.
        EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(SETTORE || '|' || DESC_APPL, ',') FROM LOGERR")),
                  QStringLiteral("FrmProduttori_Selezione|%1,FrmProduttori_Selezione|%2")
                      .arg(QLatin1String(caso.domanda[0]), QLatin1String(caso.certificato[0])));
        // A cancelled or failed print never marks the application.
        EXPECT_EQ(stampata(), QStringLiteral("N"));
    }
}
