/*
 * Exercises loading a fixed-width supply file of producer applications.
 * CaricoProduttori::BATTONCARICA writes applications, UTF certificates, producers, their ties and
 * a supply row, and returns an Esito alongside the boxes it shows. Each test queues the expected
 * boxes and loads either a reference file or a copy changed by variante; righe then flattens the
 * tables without ids for comparison. carica checks after every load that each queued box was
 * shown, no working copy is left and the wait state is off. Cases cover a full load and its
 * repeat, the header flag, malformed numbers, wrong lengths, misplaced records, rejects, a
 * rolled-back failure and a held database.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/BloccoDatabase.h"
#include "data/Windows1252.h"
#include "producer/RegistroProduttori.h"

#include <QFile>

namespace {

// Folder of the reference files, fixed at build time by a macro.
const QString Casi = QStringLiteral(TORMAVELLINO_CASI_CARICO_PRODUTTORI);
const QString Titolo = QStringLiteral(" Carico ") + md_Globali::TITOLO_DOMANDA;
const QString TestoCaricato = QStringLiteral("Carico fornitura correttamente eseguito");
const QString TestoNonRiuscito = QStringLiteral("Carico fornitura non riuscito.");
const QString DomandaScarti = QStringLiteral("Tracciato fornitura anomala.\r\nVisualizzare le domande non caricate?");

QByteArray contenuto(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Spazi(const QString& testo, int larghezza)
{
    // Pads names to the 70 characters they are stored with: "ROSSI MARIO" plus 59 blanks.
    return testo.leftJustified(larghezza, u' ');
}

class TestCaricoProduttori : public AmbienteProduttore {
protected:
    // Every box the load shows carries this title, so it is set before any load.
    TestCaricoProduttori() { stato.sTitolo = Titolo; }

    CaricoProduttori::Esito carica(const QString& file)
    {
        // A new loader for each call, sharing the fixture's registro.
        CaricoProduttori carico(contesto, registro);
        const CaricoProduttori::Esito esito = carico.BATTONCARICA(file);
        // Fails if a queued box was not shown; the next two checks catch a load that leaves
        // working copies or the busy state behind.
        messaggi.verificaCompletato();
        EXPECT_EQ(copieDiLavoro(), QStringList());
        EXPECT_FALSE(applicazione.attesa);
        return esito;
    }
    CaricoProduttori::Esito caricaCaso(const QString& nome) { return carica(Casi + u'/' + nome); }
    void aspetta(Icona icona, const QString& testo, Risposta risposta = Risposta::Ok)
    {
        // An Ok answer expects an Ok-only box; any other answer expects a Yes/No box.
        messaggi.aspetta({icona, risposta == Risposta::Ok ? Pulsanti::Ok : Pulsanti::SiNo, 0, Titolo, testo}, risposta);
    }
    // The fixture with one change, written to the program folder.
    QString variante(const std::function<void(QList<QByteArray>&)>& cambia)
    {
        // Splitting on LF leaves an empty piece after the last newline. Removing it lets each line
        // be written back with its LF, so an unchanged copy equals the reference; each line keeps
        // its CR.
        QList<QByteArray> righe = contenuto(Casi + QStringLiteral("/ART30CONF2005.txt")).split('\n');
        righe.removeLast();
        cambia(righe);
        // Same name as the reference, in the program folder, overwriting the previous call's copy.
        const QString file = cartellaProgramma() + QStringLiteral("/ART30CONF2005.txt");
        QFile scrittura(file);
        EXPECT_TRUE(scrittura.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& riga : righe) scrittura.write(riga + '\n');
        return file;
    }
    // Applications, certificates, producers with their colour, and the supplies: one line each, without ids.
    QStringList righe()
    {
        QStringList tutte;
        const auto leggiTutto = [&tutte](Istruzione query, const QString& prefisso) {
            while (query.avanza()) {
                QStringList campi;
                for (int i = 0; i < query.numeroColonne(); ++i) campi << query.testo(i);
                tutte << prefisso + campi.join(u'|');
            }
        };
        // Applications left-joined to their certificates, so an application without one still
        // yields a row with empty certificate fields; ordered by ids.
        leggiTutto(stato.dbDati->prepara(QStringLiteral(
                       "SELECT D.DOMANDA, D.TIPO_ARTICOLO, D.ANTICIPO_RICEVUTO, D.STAM, D.SCAR, D.PROG_VERS, D.DATA_CAMP, "
                       "U.NUMERO_CERTIFICATO_UTF, U.DESCR_UFFICIO_UTF_PROVINCIA, U.SIGLA_UFFICIO_UTF_PROVINCIA, "
                       "U.ISTAT_UFFICIO_UTF_PROVINCIA, U.DATA_EMISSIONE_CERTIFICATO, U.QTA_TOT_VINO_LAVORATO, "
                       "U.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, U.QTA_TOT_ALCOLE_GREZZO_OTTENUTO, U.QTA_TOT_ACQUAVITE_OTTENUTO, "
                       "U.QTA_TOT_ETTOGRADI_VINO_LAVORATO, U.QUADRATURA FROM DOMANDE_PRODUTTORI D "
                       "LEFT JOIN TAB_UTF U ON U.iD_DOMANDA = D.ID_DOMANDA_PRODUTTORE ORDER BY D.ID_DOMANDA_PRODUTTORE, U.iD_UTF")),
                   QString());
        // Producers with the number of the certificate they are tied to and their colour code, in
        // id order.
        leggiTutto(stato.dbDati->prepara(QStringLiteral(
                       "SELECT U.NUMERO_CERTIFICATO_UTF, P.CODI_FISC, P.DENOMINAZIONE, P.CODICE_CONTRATTO_DISTILLAZIONE, "
                       "P.QTA_VINO_EFFETIVAMENTE_DISTILLATA, P.TITOLO_ALCOLOMETRICO_FATTURATO, P.ETTOGRADI, "
                       "P.QTA_ALCOLE_NEUTRO, P.QTA_ALCOLE_GREZZO, P.QTA_ACQUAVITE, P.AIUTO_ALCOLE_NEUTRO, "
                       "P.AIUTO_ALCOLE_GREZZO, P.AIUTO_ACQUAVITE, P.IMPORTO_DETRAIBILE, C.CODI_COLORE, P.TOTALE_AIUTO, "
                       "P.APPROVAZIONE_ANTICIPATA, P.PERC_APPROVAZIONE_ANTICIPATA, P.CAMPAGNA_PRESCELTA, "
                       "P.QTA_MAX_DISTILLABILE, P.QTA_VINO_DISTILLATA_AIUTO FROM PRODUTTORI P "
                       "LEFT JOIN TAB_ID_UTF_PRODUTTORE T ON T.iD_PRODUTTORE = P.iD_PRODUTTORI "
                       "LEFT JOIN TAB_UTF U ON U.iD_UTF = T.iD_UTF LEFT JOIN TAB_COLORE C ON C.ID_COLORE = P.ID_COLORE "
                       "ORDER BY P.iD_PRODUTTORI")),
                   QStringLiteral("produttore "));
        leggiTutto(stato.dbDati->prepara(QStringLiteral(
                       "SELECT Campagnafornitura, Numero_versione, Distilleria_CODI_FISC, Distilleria_RAGI_SOCI, "
                       "Data_forniture, ARTICOLO, PROGRESSIVO_fornitura FROM TAB_Fornitura_utf")),
                   QStringLiteral("fornitura "));
        return tutte;
    }

    // Shared by every load in one test.
    RegistroProduttori registro;
};

// The last three producer columns, which the reference load leaves empty.
const QString Vuote = QStringLiteral("|||");

}  // namespace

// Records 0, 1, 2, 3, 3, 2, 3, 1, 2, 3, 9: two applications, the first with two certificates of two
// and one producers. Numbers as read or rebuilt, dates converted, unknown province left empty.
TEST_F(TestCaricoProduttori, CaricaLaFornituraEPoiLaRifiutaUnaSecondaVolta)
{
    aspetta(Icona::Informazione, TestoCaricato);
    ASSERT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::Caricata);

    // Fields of the first application, repeated on the row of each of its two certificates.
    const QString domanda1 = QStringLiteral("00000012345|30|000000001234,56|N|N|1|2005|");
    // Certificate totals shared by all three certificates: neutral, grain, spirit,
    // hectolitre-degrees, then reconciliation flag 0.
    const QString quantita = QStringLiteral("|0000000,0000|0000100,0000|0000000,0000|00012345,6789|0");
    // Producer columns from contract to deductible, the same for all four producers.
    const QString produttore = QStringLiteral("|CT000000001|12,3456|11,5000|1234,5678|0,0000|1,2500|0,0000|0,00|0,45|0,00|1,00|");
    EXPECT_EQ(righe(),
              (QStringList{
                  domanda1 + QStringLiteral("UTF000001|AVELLINO|AV|064|31/12/2005|0001234,5678") + quantita,
                  domanda1 + QStringLiteral("UTF000002|NAPOLI|NA|063||0000100,0000") + quantita,
                  QStringLiteral("00000067890|30|000000000000,00|N|N|1|2005|UTF000003||ZZ|||0001234,5678") + quantita,
                  QStringLiteral("produttore UTF000001|RSSMRA80A01H501U|") + Spazi(QStringLiteral("ROSSI MARIO"), 70) +
                      produttore + QStringLiteral("RO|45,00||015") + Vuote,
                  QStringLiteral("produttore UTF000001|BNCGNN70B02F205X|") + Spazi(QStringLiteral("BIANCHI GIOVANNI"), 70) +
                      produttore + QStringLiteral("BI|45,00|S|020") + Vuote,
                  QStringLiteral("produttore UTF000002|VRDLGU75C03A509Z|") + Spazi(QStringLiteral("VERDI LUIGI"), 70) +
                      produttore + QStringLiteral("RS|45,00||   ") + Vuote,
                  QStringLiteral("produttore UTF000003|00743110157     |") + Spazi(QStringLiteral("CANTINA DI CÀ ROSSA"), 70) +
                      produttore + QStringLiteral("RO|45,00||015") + Vuote,
                  QStringLiteral("fornitura 2005/2006|01|01234567890     |") + Spazi(QStringLiteral("DISTILLERIA CÀ VERDE"), 70) +
                      QStringLiteral("|20060315|30|0001"),
              }));
    // The certificate read last becomes the current one.
    EXPECT_EQ(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, QStringLiteral("UTF000003"));

    const QStringList caricate = righe();
    // The supply row written by the first load makes the same file refused, with every table
    // unchanged.
    aspetta(Icona::Informazione, QStringLiteral("Fornitura già caricata."));
    EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::GiaCaricata);
    EXPECT_EQ(righe(), caricate);
}

// Each certificate takes the flag of the header read before it.
TEST_F(TestCaricoProduttori, LaQuadraturaDellaTestataVaInOgniCertificato)
{
    const struct {
        const char* nome;
        std::function<void(QList<QByteArray>&)> cambia;
        QString attesa;
    } casi[] = {
        {"vuota", [](QList<QByteArray>& r) { r[0][142] = ' '; }, QStringLiteral("0,0,0")},
        {"1", [](QList<QByteArray>& r) { r[0][142] = '1'; }, QStringLiteral("1,1,1")},
        {"una seconda testata prima della seconda domanda",
         [](QList<QByteArray>& r) {
             // The first header keeps a blank flag and a copy with '1' goes in at index 7, right
             // before the second application, so only the third certificate takes 1.
             r[0][142] = ' ';
             QByteArray seconda = r[0];
             seconda[142] = '1';
             r.insert(7, seconda);
         },
         QStringLiteral("0,0,1")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Tables emptied between cases, ties first. The supply row must go too, or the next load
        // would be refused as already loaded.
        stato.dbDati->eseguiScript(QStringLiteral("DELETE FROM TAB_ID_UTF_PRODUTTORE; DELETE FROM PRODUTTORI; "
                                                  "DELETE FROM TAB_UTF; DELETE FROM DOMANDE_PRODUTTORI; DELETE FROM TAB_Fornitura_utf"));
        aspetta(Icona::Informazione, TestoCaricato);
        ASSERT_EQ(carica(variante(caso.cambia)), CaricoProduttori::Esito::Caricata);
        // group_concat over the certificates in id order gives one flag per certificate.
        EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(QUADRATURA) FROM (SELECT QUADRATURA FROM TAB_UTF ORDER BY iD_UTF)")),
                  caso.attesa);
    }
}

// A number field holds digits and blanks only: anything else, an exponent above all, refuses the
// supply as a record of the wrong layout, and the database stays as it was, byte for byte.
TEST_F(TestCaricoProduttori, NumeriConAltriCaratteriRifiutanoLaFornitura)
{
    const struct {
        int riga, posizione;
        QByteArray valore;
    } casi[] = {
        {1, 15, "00001E99999999"},    // advance received
        {2, 32, "0001234,567"},       // wine processed
        {3, 146, "-00000012345"},     // hectolitre-degrees
        {6, 249, "000000001E99999"},  // total aid
        {9, 191, "00000000000.45"},   // aid for neutral alcohol
    };
    // Closing the database lets its file be read byte for byte; each case reopens it only for the
    // load and closes it again before comparing.
    stato.dbDati.reset();
    const QByteArray prima = contenuto(fileDatabase());
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.valore.toStdString());
        const QString file =
            variante([&](QList<QByteArray>& r) { r[caso.riga].replace(caso.posizione - 1, caso.valore.size(), caso.valore); });
        aspetta(Icona::Critico, QStringLiteral("Il tracciato a una lunghezza di tipo record errata.\r\nIL caricamento sarà terminato."));
        apriDatabase();
        EXPECT_EQ(carica(file), CaricoProduttori::Esito::LunghezzaErrata);
        stato.dbDati.reset();
        EXPECT_EQ(contenuto(fileDatabase()), prima);
    }
}

TEST_F(TestCaricoProduttori, FornitureCheNonCaricanoNulla)
{
    const QString lunghezza = QStringLiteral("Il tracciato a una lunghezza di tipo record errata.\r\nIL caricamento sarà terminato.");
    const QString senzaCertificati = QStringLiteral("Nell'archivio le domande da caricare sono già presenti. ");
    const struct {
        const char* nome;
        std::function<void(QList<QByteArray>&)> cambia;
        CaricoProduttori::Esito esito;
        Icona icona;
        QString messaggio;
    } casi[] = {
        {"riga di 299", [](QList<QByteArray>& r) { r[3].remove(298, 1); }, CaricoProduttori::Esito::LunghezzaErrata,
         Icona::Critico, lunghezza},
        {"riga di 299 con LF", [](QList<QByteArray>& r) { r[5].chop(2); }, CaricoProduttori::Esito::LunghezzaErrata,
         Icona::Critico, lunghezza},
        {"ultima domanda senza certificati",
         [](QList<QByteArray>& r) { r.insert(r.size() - 1, QByteArray("100000099999").leftJustified(300, ' ') + '\r'); },
         CaricoProduttori::Esito::NienteDaCaricare, Icona::Informazione, senzaCertificati},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        aspetta(caso.icona, caso.messaggio);
        EXPECT_EQ(carica(variante(caso.cambia)), caso.esito);
        // Whatever the reason, nothing of the supply reaches the tables.
        EXPECT_EQ(righe(), QStringList());
    }
}

TEST_F(TestCaricoProduttori, RecordFuoriPostoSonoUnErrore)
{
    const struct {
        std::function<void(QList<QByteArray>&)> cambia;
        qint32 numero;
        QString descrizione;
    } casi[] = {
        {[](QList<QByteArray>& r) { r[4][0] = 'X'; }, NumeriErrore::TipoNonCorrispondente,
         QStringLiteral("Tipo non corrispondente - riga 5, campo \"tipo record\" (posizione 1): \"X\"")},
        {[](QList<QByteArray>& r) { r.removeAt(1); }, 9,
         QStringLiteral("Certificato prima di ogni domanda - riga 2, campo \"tipo record\" (posizione 1): \"2\"")},
        {[](QList<QByteArray>& r) { r.removeAt(8); }, 9,
         QStringLiteral("Produttore prima di ogni certificato - riga 9, campo \"tipo record\" (posizione 1): \"3\"")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.descrizione.toStdString());
        // Misplaced records end in the general error box, built by LogErrori from the error
        // number, the description and the loader's method name.
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(caso.numero, caso.descrizione, QStringLiteral("tormavellino"),
                                                         QStringLiteral(" FrmProduttore_carico.battoncarica"))});
        EXPECT_EQ(carica(variante(caso.cambia)), CaricoProduttori::Esito::NonRiuscita);
        EXPECT_EQ(righe(), QStringList());
    }
}

// Equal applications, a certificate twice in one application and an unknown colour: every one
// listed, nothing loaded.
TEST_F(TestCaricoProduttori, OgniScartoNellElencoENienteCaricato)
{
    // Answering Yes shows the notes file of rejected applications, whose content must match the
    // expected file byte for byte.
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::Si);
    EXPECT_EQ(caricaCaso(QStringLiteral("scarti.txt")), CaricoProduttori::Esito::Scartata);
    const QString note = cartellaProgramma() + QStringLiteral("/Domande_Scartate.txt");
    EXPECT_EQ(visualizzatore.fileMostrati, QStringList{note});
    EXPECT_EQ(contenuto(note), contenuto(Casi + QStringLiteral("/scarti.attesi")));
    EXPECT_EQ(righe(), QStringList());

    // The first run's notes are removed, so the second run shows that a No leaves no notes file
    // behind.
    QFile::remove(note);
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::No);
    EXPECT_EQ(caricaCaso(QStringLiteral("scarti.txt")), CaricoProduttori::Esito::Scartata);
    EXPECT_FALSE(QFile::exists(note));
}

TEST_F(TestCaricoProduttori, DomandaGiaInArchivioRifiutaTuttaLaFornitura)
{
    // Application 00000067890 of 2005 is already stored, so the whole supply is refused, not only
    // that application.
    domandaProduttore(QStringLiteral("00000067890"), QStringLiteral("2005"));
    const QStringList prima = righe();
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::Si);
    EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::Scartata);
    // The notes are in Windows-1252: the number, blank separators, the reason padded to 70
    // characters, and a blank line.
    EXPECT_EQ(contenuto(cartellaProgramma() + QStringLiteral("/Domande_Scartate.txt")),
              Windows1252::codifica(QStringLiteral("00000067890 -    -                 - ") +
                                    Spazi(QStringLiteral("Fornitura con domande gia presenti nell'archivio."), 70) +
                                    QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(righe(), prima);
}

// A failure at the third producer, or at the supply's own row, leaves no application, certificate,
// producer or tie behind and the supply unmarked; the same file loads afterwards.
TEST_F(TestCaricoProduttori, GuastoDuranteIlCaricoLasciaIlDatabaseComEra)
{
    // A stored application without producers, which must survive the failed loads unchanged.
    domandaProduttore(QStringLiteral("00000000001"), QStringLiteral("2005"));
    const QStringList prima = righe();
    const QString tabelle[] = {QStringLiteral("PRODUTTORI"), QStringLiteral("TAB_Fornitura_utf")};
    for (const QString& tabella : tabelle) {
        SCOPED_TRACE(tabella.toStdString());
        // The trigger aborts an insert once two producers are stored. On PRODUTTORI that is the
        // third producer; on TAB_Fornitura_utf it is the supply row, after all four producers.
        stato.dbDati->esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM PRODUTTORI) >= 2 "
                                            "BEGIN SELECT RAISE(ABORT, 'guasto simulato'); END")
                                 .arg(tabella));
        // The abort appears as error 3019 with the trigger's text in the general error box from
        // AllineaDB, followed by the load's own failure box.
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(3019, QStringLiteral("guasto simulato"), QStringLiteral("tormavellino"),
                                                         QStringLiteral(" FrmProduttore_carico.AllineaDB"))});
        aspetta(Icona::Critico, TestoNonRiuscito);
        EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::NonRiuscita);
        EXPECT_EQ(righe(), prima);
        // Ties are counted apart, because righe reaches them only through producers and would not
        // show a tie left on its own.
        EXPECT_EQ(conta(QStringLiteral("TAB_ID_UTF_PRODUTTORE")), 0);
        // Dropped each round, since a second trigger with the same name could not be created and
        // the final load must run without one.
        stato.dbDati->esegui(QStringLiteral("DROP TRIGGER guasto"));
    }
    aspetta(Icona::Informazione, TestoCaricato);
    EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::Caricata);
    // After both failures the same file loads in full: four producers.
    EXPECT_EQ(conta(QStringLiteral("PRODUTTORI")), 4);
}

// While another program backs up or restores the database the supply is not read, and loads afterwards.
TEST_F(TestCaricoProduttori, AltroProgrammaCheSalvaORipristina)
{
    // The current wait is saved and shortened to 200 ms so the refused load returns quickly; it is
    // restored before the second load.
    const auto attesa = BloccoDatabase::attesa();
    BloccoDatabase::impostaAttesa(std::chrono::milliseconds(200));
    {
        // While this object lives, the database counts as held by another program.
        BloccoDatabase ripristino(fileDatabase());
        aspetta(Icona::Informazione, QStringLiteral("Database in uso da un altro programma."));
        EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::NonRiuscita);
        // The file was not read: no application stored.
        EXPECT_EQ(conta(QStringLiteral("DOMANDE_PRODUTTORI")), 0);
    }
    BloccoDatabase::impostaAttesa(attesa);
    // The lock is released at the end of the block, so the same file now loads.
    aspetta(Icona::Informazione, TestoCaricato);
    EXPECT_EQ(caricaCaso(QStringLiteral("ART30CONF2005.txt")), CaricoProduttori::Esito::Caricata);
}
