/*
 * Tests CaricoFatture::BATTONCARICA, which imports supply files from the case folder into the
 * database. Each test queues the expected boxes, runs the import and compares the tables,
 * flattened by righe(), with expected lines or with a snapshot taken before. The cases are a full
 * load and its repetition, record order, wrong layouts and types, bad numbers, a list of rejects,
 * applications already archived, rollback on a failing write, and the file search with its
 * retries. Concurrency is covered by two imports at once, a lock held by another program and a
 * stray working copy.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"

#include "core/LogErrori.h"
#include "core/Costanti.h"
#include "data/BloccoDatabase.h"
#include "data/SchemaDatabase.h"
#include "data/Windows1252.h"
#include "exchange/CaricoFatture.h"

#include <QDir>
#include <QFile>

namespace {

// The macro supplies the folder of the case files at build time.
const QString Casi = QStringLiteral(TORMAVELLINO_CASI_CARICO);
const QString Titolo = QStringLiteral(" Carico della Domanda ");
const QString TestoCaricato = QStringLiteral("Carico fornitura correttamente eseguito");
const QString TestoNonRiuscito = QStringLiteral("Carico fornitura non riuscito.");
const QString DomandaScarti = QStringLiteral("Tracciato fornitura anomala.\r\nVisualizzare le domande non caricate?");
const QString DomandaSpazzata =
    QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\r\nVisualizzare la lista?");

// Returns empty bytes if the file cannot be opened, so tests can compare against an empty
// QByteArray.
QByteArray contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TestCaricoFatture : public AmbienteProva {
protected:
    TestCaricoFatture()
    {
        stato.sTitolo = Titolo;
        // Every test starts with the database open, because righe() and fatturaSenzaData use
        // stato.dbDati directly.
        apriDatabase();
    }

    // A new CaricoFatture is built for every load. Afterwards all queued boxes must have appeared,
    // no working copy may remain, and the wait pointer must be reset.
    CaricoFatture::Esito carica(const QString& nome)
    {
        CaricoFatture carico(contesto);
        const CaricoFatture::Esito esito = carico.BATTONCARICA(Casi + u'/' + nome);
        messaggi.verificaCompletato();
        EXPECT_EQ(copieDiLavoro(), QStringList());
        EXPECT_FALSE(applicazione.attesa);
        return esito;
    }
    void aspetta(Icona icona, const QString& testo, Risposta risposta = Risposta::Ok)
    {
        // An Ok answer expects an Ok box; any other answer, such as Si or No, expects a Yes/No
        // box.
        messaggi.aspetta({icona, risposta == Risposta::Ok ? Pulsanti::Ok : Pulsanti::SiNo, 0, Titolo, testo}, risposta);
    }
    void aspettaSpazzata(Risposta risposta)
    {
        messaggi.aspetta({Icona::Nessuna, Pulsanti::SiNo, 0, QStringLiteral("Elenco delle fatture scartate"), DomandaSpazzata},
                         risposta);
    }
    void aspettaLog(qint32 numero, const QString& descrizione, const QString& etichetta)
    {
        // The expected text comes from LogErrori::TestoGestioneErrori, with the module name
        // "tormavellino" and the given label.
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(numero, descrizione, QStringLiteral("tormavellino"), etichetta)});
    }
    // The rows of the three tables and of the supplies, one line each, without ids.
    QStringList righe()
    {
        QStringList tutte;
        // The LEFT JOINs keep applications without invoices and invoices without delivery notes.
        // There is one line per note, so an invoice with two notes gives two lines. Ordering by
        // ids keeps the lines stable without selecting the ids, so loads into fresh tables compare
        // equal.
        Istruzione domande = stato.dbDati->prepara(QStringLiteral(
            "SELECT D.DOMANDA, D.PROGRESSIVO, D.TIPO_ARTICOLO, V.CODI_PROD, D.STAM, D.SCAR, D.DATA_CAMP, "
            "F.NUME_FATT, F.CODI_FISC, F.DENOMINAZIONE, F.DATA_FATT, F.QTA_PROD, F.GRAD, F.PREZ_MINI, F.IMPO, F.IVA, "
            "F.IMPO_TOTA, F.DATA_PAGA, F.DATA_COMP, F.QTA_LAVO, L.CODI_LAVO, B.NUMERO_BOLLA, B.DATA_CONSEGNA, "
            "B.QUANTITA_PRODOTTO, B.GRADO, B.DATA_PAGA FROM DOMANDE D LEFT JOIN VARIETA V ON V.ID_VARIETA = D.ID_VARIETA "
            "LEFT JOIN FATTURE F ON F.ID_DOMANDA = D.ID_DOMANDA LEFT JOIN LAVORAZIONI L ON L.ID_LAVORAZIONE = F.ID_LAVORAZIONE "
            "LEFT JOIN BOLLE B ON B.FK_ID_FATTURA = F.ID_FATTURA ORDER BY D.ID_DOMANDA, F.ID_FATTURA, B.ID_BOLLA"));
        while (domande.avanza()) {
            QStringList campi;
            for (int i = 0; i < domande.numeroColonne(); ++i) campi << domande.testo(i);
            tutte << campi.join(u'|');
        }
        Istruzione forniture = stato.dbDati->prepara(QStringLiteral(
            "SELECT CAMPAGNA, NUMERO_DOMANDE, NUMERO_FATTURE, NUMERO_BOLLE, DATA_FORNITURE, PROGRESSIVO_FORNITURA "
            "FROM TAB_Fornitura ORDER BY ID"));
        while (forniture.avanza()) {
            QStringList campi;
            for (int i = 0; i < forniture.numeroColonne(); ++i) campi << forniture.testo(i);
            tutte << QStringLiteral("fornitura ") + campi.join(u'|');
        }
        return tutte;
    }
    // An invoice entered by hand, without its DATA_COMP.
    void fatturaSenzaData()
    {
        // The DATA_COMP of two blanks counts as a missing date: this invoice is later swept into
        // scartati.txt, leaving application 900 with empty invoice fields.
        stato.dbDati->eseguiScript(QStringLiteral(
            "INSERT INTO DOMANDE (ID_DOMANDA, DOMANDA, PROGRESSIVO, TIPO_ARTICOLO, STAM, SCAR, DATA_CAMP) "
            "VALUES (900, '00000000900', '01', '30', 'S', 'S', '2004');"
            "INSERT INTO FATTURE (ID_FATTURA, ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_COMP) "
            "VALUES (900, 900, 'BNCGNN70B02F205X', 'A MANO', '31', '  ');"
            "INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA) VALUES (900, 'M-1');"));
    }
};

QString Spazi(const QString& testo, int larghezza)
{
    // Pads to the fixed width with spaces. leftJustified does not truncate by default, so longer
    // text stays whole.
    return testo.leftJustified(larghezza, u' ');
}

}  // namespace

TEST_F(TestCaricoFatture, CaricaLaFornituraEPoiLaRifiutaUnaSecondaVolta)
{
    fatturaSenzaData();
    // The hand-entered invoice triggers the sweep question. Answering Si has the list file shown.
    aspettaSpazzata(Risposta::Si);
    aspetta(Icona::Informazione, TestoCaricato);
    ASSERT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::Caricata);

    // The expected fields are padded as stored: names to 50 characters, invoice numbers to 15, the
    // VAT number to 16.
    const QString rossa = Spazi(QStringLiteral("CANTINA DI CÀ ROSSA"), 50);
    const QString uno = Spazi(QStringLiteral("1"), 15), settantasette = Spazi(QStringLiteral("77"), 15);
    const QString rss = QStringLiteral("RSSMRA80A01H501U"), iva = Spazi(QStringLiteral("00743110157"), 16);
    const QString domandaA = QStringLiteral("00000012345|01|30|ACQ|N|N|2005|");
    const QString fattura1 = uno + u'|' + rss + u'|';
    const QString resto1 = QStringLiteral("|12/03/2006|1234,5000|0,5000|2,2810|");
    const QString importi1 = QStringLiteral("|24,69|148,14|20/03/2006|05/03/2006|1234,5000|VBT|");
    const QString bolla1 = QStringLiteral("B-1") + QString(17, u' ') + QStringLiteral("|05/03/2006|246,9000|11,5000|20/03/2006");
    const QString bolla2 = QStringLiteral("B-2") + QString(17, u' ') + QStringLiteral("|06/03/2006|246,9000|11,5000|20/03/2006");
    const QString seconda = Spazi(QStringLiteral("CANTINA DI CÀ ROSSA SECONDA"), 50);
    // Each of the two invoices of 00000012345 joins both notes B-1 and B-2, giving four lines.
    // Adding the one note of 00000067890 gives the 2 + 2 + 1 = 5 rows counted in BOLLE.
    EXPECT_EQ(righe(), (QStringList{
                           QStringLiteral("00000000900|01|30||S|S|2004|||||||||||||||||||"),
                           domandaA + fattura1 + rossa + resto1 + QStringLiteral("123,45") + importi1 + bolla1,
                           domandaA + fattura1 + rossa + resto1 + QStringLiteral("123,45") + importi1 + bolla2,
                           domandaA + fattura1 + seconda + resto1 + QStringLiteral("0,45") + importi1 + bolla1,
                           domandaA + fattura1 + seconda + resto1 + QStringLiteral("0,45") + importi1 + bolla2,
                           QStringLiteral("00000067890|02|30|DIS|N|N|2005|") + settantasette + u'|' + iva + u'|' +
                               Spazi(QStringLiteral("CANTINA SOCIALE"), 50) + resto1 + QStringLiteral("123,45") +
                               QStringLiteral("|24,69|148,14|20/03/2006|07/03/2006|1234,5000|VRT|B-3") + QString(17, u' ') +
                               QStringLiteral("|07/03/2006|246,9000|11,5000|20/03/2006"),
                           QStringLiteral("fornitura 2005|000002|000004|000003|15/03/2006|001"),
                       }));
    EXPECT_EQ(conta(QStringLiteral("BOLLE")), 5);

    const QString scartati = cartellaProgramma() + QStringLiteral("/scartati.txt");
    EXPECT_EQ(visualizzatore.fileMostrati, QStringList{scartati});
    // Each swept invoice is one CRLF line "tax code - name - number": the hand-entered one and one
    // from the supply.
    EXPECT_EQ(contenuto(scartati), QByteArray("BNCGNN70B02F205X - A MANO - 31\r\n") + iva.toLatin1() + " - " +
                                       Spazi(QStringLiteral("OLEIFICIO SENZA BOLLE"), 50).toLatin1() + " - " +
                                       Spazi(QStringLiteral("2"), 15).toLatin1() + "\r\n");

    const QStringList caricate = righe();
    // Loading the same file again is refused as already loaded, and the tables stay exactly as
    // after the first load.
    aspetta(Icona::Informazione, QStringLiteral("Fornitura già caricata."));
    EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::GiaCaricata);
    EXPECT_EQ(righe(), caricate);
}

TEST_F(TestCaricoFatture, BolleDopoOgniFatturaODopoTutteCaricanoLoStesso)
{
    aspetta(Icona::Informazione, TestoCaricato);
    ASSERT_EQ(carica(QStringLiteral("ordine-23-23.txt")), CaricoFatture::Esito::Caricata);
    const QStringList dopoOgni = righe();
    ASSERT_EQ(dopoOgni.size(), 3);
    // The tables, including TAB_Fornitura, are emptied so the second file loads into the same
    // starting point.
    stato.dbDati->eseguiScript(QStringLiteral("DELETE FROM BOLLE; DELETE FROM FATTURE; DELETE FROM DOMANDE; DELETE FROM TAB_Fornitura"));

    aspetta(Icona::Informazione, TestoCaricato);
    ASSERT_EQ(carica(QStringLiteral("ordine-22-33.txt")), CaricoFatture::Esito::Caricata);
    EXPECT_EQ(righe(), dopoOgni);
}

TEST_F(TestCaricoFatture, FornitureCheNonCaricanoNulla)
{
    const struct {
        const char* file;
        CaricoFatture::Esito esito;
        QStringList messaggi;
    } casi[] = {
        {"riga-259.txt", CaricoFatture::Esito::LunghezzaErrata,
         {QStringLiteral("Il tracciato a una lunghezza di tipo record errata.\r\nIL caricamento sarà terminato.")}},
        {"prodotto-sconosciuto.txt", CaricoFatture::Esito::NonRiuscita,
         {QStringLiteral("Identificativo delle varietà non esistente"), TestoNonRiuscito}},
        {"lavorazione-sconosciuta.txt", CaricoFatture::Esito::NonRiuscita,
         {QStringLiteral("Identificativo lavorazione non esistente"), TestoNonRiuscito}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.file);
        for (const QString& testo : caso.messaggi) {
            // The "non riuscito" text and the layout error are critical boxes; the other texts are
            // informational.
            aspetta(testo == TestoNonRiuscito || testo.startsWith(QStringLiteral("Il tracciato")) ? Icona::Critico
                                                                                                  : Icona::Informazione,
                    testo);
        }
        EXPECT_EQ(carica(QString::fromLatin1(caso.file)), caso.esito);
        // None of these files may leave a row in any table.
        EXPECT_EQ(righe(), QStringList());
    }
}

TEST_F(TestCaricoFatture, RecordSenzaTipoOFatturaSenzaDomandaSonoUnErrore)
{
    const struct {
        QByteArray righe;
        qint32 numero;
        QString descrizione;
    } casi[] = {
        {QByteArray("0") + QByteArray(259, '0') + "\r\nX" + QByteArray(259, ' ') + "\r\n",
         NumeriErrore::TipoNonCorrispondente,
         QStringLiteral("Tipo non corrispondente - riga 2, campo \"tipo record\" (posizione 1): \"X\"")},
        {QByteArray("0") + QByteArray(259, '0') + "\r\n" + QByteArray(1, '\x01') + QByteArray(259, ' ') + "\r\n",
         NumeriErrore::TipoNonCorrispondente,
         QStringLiteral("Tipo non corrispondente - riga 2, campo \"tipo record\" (posizione 1): \"\\x01\"")},
        {QByteArray("2") + QByteArray(259, ' ') + "\n", 9,
         QStringLiteral("Fattura prima di ogni domanda - riga 1, campo \"tipo record\" (posizione 1): \"2\"")},
        {QByteArray("0") + QByteArray(259, '0') + "\n3" + QByteArray(259, ' ') + "\n", 9,
         QStringLiteral("Bolla prima di ogni domanda - riga 2, campo \"tipo record\" (posizione 1): \"3\"")},
    };
    const QString file = cartellaProgramma() + QStringLiteral("/fornitura.txt");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.descrizione.toStdString());
        QFile scrittura(file);
        ASSERT_TRUE(scrittura.open(QIODevice::WriteOnly | QIODevice::Truncate));
        scrittura.write(caso.righe);
        scrittura.close();
        aspettaLog(caso.numero, caso.descrizione, QStringLiteral(" frmCarico.battoncarica"));
        CaricoFatture carico(contesto);
        // BATTONCARICA is called directly rather than through carica, so the working-copy and
        // pointer checks are skipped here.
        EXPECT_EQ(carico.BATTONCARICA(file), CaricoFatture::Esito::NonRiuscita);
        messaggi.verificaCompletato();
        EXPECT_EQ(righe(), QStringList());
    }
}

// A number field holds digits and blanks only: anything else, an exponent above all, refuses the
// supply as a record of the wrong layout, and the database stays as it was, byte for byte.
TEST_F(TestCaricoFatture, NumeriConAltriCaratteriRifiutanoLaFornitura)
{
    const QByteArray fornitura = contenuto(Casi + QStringLiteral("/ART30FAT2005.txt"));
    const struct {
        int riga, posizione;
        QByteArray valore;
    } casi[] = {
        {2, 131, "00001E99999999"},  // taxable amount
        {2, 106, "-0000012345"},     // quantity of product
        {2, 123, "0002.281"},        // minimum price
        {3, 183, "0001234500\t"},    // quantity processed
        {5, 97, "11+500"},           // grade of a delivery note
    };
    // The database is closed and its bytes captured. Each round reopens it for the import and
    // closes it again before the byte comparison.
    stato.dbDati.reset();
    const QByteArray prima = contenuto(fileDatabase());
    const QString file = cartellaProgramma() + QStringLiteral("/ART30FAT2005.txt");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.valore.toStdString());
        QByteArray modificata = fornitura;
        // Lines are counted from 0, and each takes 262 bytes, that is 260 characters plus CRLF.
        // The first case writes at 2 * 262 + 131 - 1 = 654.
        modificata.replace(caso.riga * 262 + caso.posizione - 1, caso.valore.size(), caso.valore);
        QFile scrittura(file);
        ASSERT_TRUE(scrittura.open(QIODevice::WriteOnly | QIODevice::Truncate));
        scrittura.write(modificata);
        scrittura.close();
        aspetta(Icona::Critico, QStringLiteral("Il tracciato a una lunghezza di tipo record errata.\r\nIL caricamento sarà terminato."));
        apriDatabase();
        CaricoFatture carico(contesto);
        EXPECT_EQ(carico.BATTONCARICA(file), CaricoFatture::Esito::LunghezzaErrata);
        messaggi.verificaCompletato();
        stato.dbDati.reset();
        EXPECT_EQ(contenuto(fileDatabase()), prima);
    }
}

// Two imports into two databases from one program folder, the second run while the first has
// just made its working copy: each loads its own supply.
TEST_F(TestCaricoFatture, DueCarichiInsiemeOgnunoLaSuaFornitura)
{
    const QString altroDatabase = cartellaProgramma() + QStringLiteral("/altro.mdb");
    // A second database in the same program folder, with its own state but the shared services, so
    // both imports use one folder for their working copies.
    SchemaDatabase::creaDatabase(altroDatabase, md_Globali::PASSWORD_DB);
    StatoCondiviso altroStato;
    altroStato.sTitolo = Titolo;
    altroStato.dbDati = Database::apri(altroDatabase, md_Globali::PASSWORD_DB);
    Contesto altro{altroStato, contesto.servizi};

    CaricoFatture primo(contesto);
    // This hook runs the second import after the first import has made its working copy, so both
    // are in progress at once.
    primo.cornice().dopoLaCopia = [&] {
        CaricoFatture secondo(altro);
        EXPECT_EQ(secondo.BATTONCARICA(Casi + QStringLiteral("/ordine-23-23.txt")), CaricoFatture::Esito::Caricata);
    };
    // The boxes are queued in the order they appear. The nested import's success comes first, then
    // the outer import's sweep question and success.
    aspetta(Icona::Informazione, TestoCaricato);
    aspettaSpazzata(Risposta::No);
    aspetta(Icona::Informazione, TestoCaricato);
    EXPECT_EQ(primo.BATTONCARICA(Casi + QStringLiteral("/ART30FAT2005.txt")), CaricoFatture::Esito::Caricata);
    messaggi.verificaCompletato();

    const auto fornitura = [](Database& db) {
        Istruzione query = db.prepara(QStringLiteral("SELECT NUMERO_DOMANDE || NUMERO_FATTURE || NUMERO_BOLLE FROM TAB_Fornitura"));
        return query.avanza() ? query.testo(0) : QString();
    };
    // The counts are zero-padded text concatenated: 2 applications, 4 invoices and 3 notes here,
    // against 1, 2 and 2 in the other database.
    EXPECT_EQ(fornitura(*stato.dbDati), QStringLiteral("000002000004000003"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(DOMANDA) FROM DOMANDE")), QStringLiteral("00000012345,00000067890"));
    EXPECT_EQ(fornitura(*altroStato.dbDati), QStringLiteral("000001000002000002"));
    EXPECT_EQ(copieDiLavoro(), QStringList());
}

TEST_F(TestCaricoFatture, OgniScartoNellElencoEnienteCaricato)
{
    // The note B-8 belongs to invoice 8, itself rejected as another application's: no line of its own.
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::Si);
    EXPECT_EQ(carica(QStringLiteral("scarti.txt")), CaricoFatture::Esito::Scartata);
    const QString note = cartellaProgramma() + QStringLiteral("/Domande_Scartate.txt");
    EXPECT_EQ(visualizzatore.fileMostrati, QStringList{note});
    // The list must match the expected file scarti.attesi byte for byte.
    EXPECT_EQ(contenuto(note), contenuto(Casi + QStringLiteral("/scarti.attesi")));
    EXPECT_EQ(righe(), QStringList());

    QFile::remove(note);
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::No);
    EXPECT_EQ(carica(QStringLiteral("scarti.txt")), CaricoFatture::Esito::Scartata);
    EXPECT_FALSE(QFile::exists(note));
}

TEST_F(TestCaricoFatture, DomandaGiaInArchivioRifiutaTuttaLaFornitura)
{
    // An application with the same number and progressive already in the archive rejects the whole
    // supply, not just that application.
    stato.dbDati->esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, STAM) VALUES ('00000012345', '01', 'S')"));
    const QStringList prima = righe();
    aspetta(Icona::Nessuna, DomandaScarti, Risposta::Si);
    EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::Scartata);
    // The reject file is encoded in Windows-1252. Each line is "number - progressive - blank field
    // - reason", with the reason padded to 70, and is followed by an empty line.
    EXPECT_EQ(contenuto(cartellaProgramma() + QStringLiteral("/Domande_Scartate.txt")),
              Windows1252::codifica(QStringLiteral("00000012345 - 01 -                 - ") +
                                    Spazi(QStringLiteral("Num. Domanda e Progressivo sono già caricati in archivio."), 70) +
                                    QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(righe(), prima);
}

// A failure while writing, at the last delivery note or at the supply's own row, undoes the
// whole load, the sweep of the invoices entered by hand included; the same file loads afterwards.
TEST_F(TestCaricoFatture, GuastoDuranteIlCaricoLasciaIlDatabaseComEra)
{
    fatturaSenzaData();
    const QStringList prima = righe();
    const QString tabelle[] = {QStringLiteral("BOLLE"), QStringLiteral("TAB_Fornitura")};
    for (const QString& tabella : tabelle) {
        SCOPED_TRACE(tabella.toStdString());
        // The trigger aborts any insert into the table once BOLLE already holds four rows. It
        // therefore hits either a late delivery note or the supply's own row.
        stato.dbDati->esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM BOLLE) >= 4 "
                                            "BEGIN SELECT RAISE(ABORT, 'guasto simulato'); END")
                                 .arg(tabella));
        // The raised text is logged with the label " frmCarico.AllineaDB" before the failure box
        // appears.
        aspettaLog(3019, QStringLiteral("guasto simulato"), QStringLiteral(" frmCarico.AllineaDB"));
        aspetta(Icona::Critico, TestoNonRiuscito);
        EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::NonRiuscita);
        // The tables equal the snapshot, including the hand-entered invoice that the sweep would
        // otherwise have removed.
        EXPECT_EQ(righe(), prima);
        // The trigger is dropped so the next round, and the final load, start without it.
        stato.dbDati->esegui(QStringLiteral("DROP TRIGGER guasto"));
    }
    // With no trigger left, the same file loads. Answering No to the sweep shows no file, and
    // exactly one supply row exists.
    aspettaSpazzata(Risposta::No);
    aspetta(Icona::Informazione, TestoCaricato);
    EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::Caricata);
    EXPECT_EQ(conta(QStringLiteral("TAB_Fornitura")), 1);
    EXPECT_TRUE(visualizzatore.fileMostrati.isEmpty());
}

TEST_F(TestCaricoFatture, CercaFileFornitura)
{
    CaricoFatture carico(contesto);
    CorniceCarico& cornice = carico.cornice();
    // The file name is built from the campaign given.
    const QString nome = cornice.NomeFile(QStringLiteral("2005"));
    EXPECT_EQ(nome, QStringLiteral("ART30FAT2005.txt"));
    const QString prompt = QStringLiteral("Selezionare il Percorso del file ART30FAT2005.txt di Carico.");
    const QString vuota = cartellaProgramma() + QStringLiteral("/vuota");
    QDir().mkpath(vuota);
    const auto nonCorretto = [&](Risposta risposta) {
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::RiprovaAnnulla, 0, Titolo,
                          QStringLiteral("Il percorso indicato non è corretto")},
                         risposta);
    };

    // The empty folder fails and is retried. The second answer, the case folder with a trailing
    // slash, gives the path without a doubled slash.
    cartelle.risposte = {vuota, Casi + u'/'};
    nonCorretto(Risposta::Riprova);
    EXPECT_EQ(cornice.CercaFileFornitura(nome, prompt), Casi + QStringLiteral("/ART30FAT2005.txt"));
    EXPECT_EQ(cartelle.titoliChiesti, (QStringList{prompt, prompt}));

    cartelle.risposte = {vuota};
    nonCorretto(Risposta::Annulla);
    EXPECT_EQ(cornice.CercaFileFornitura(nome, prompt), QString());

    // An empty answer, as from a cancelled chooser, returns empty without any box.
    cartelle.risposte = {QString()};
    EXPECT_EQ(cornice.CercaFileFornitura(nome, prompt), QString());

    // Drive A: maps to the empty folder with a not-ready error, so choosing that folder first
    // shows the floppy box. Retry clears the error through dopoRisposta. The folder still lacks
    // the file, so "non corretto" follows, and Annulla returns empty.
    unita.unita[QStringLiteral("A:")] = {vuota, NumeriErrore::DiscoNonPronto};
    cartelle.risposte = {vuota};
    messaggi.aspetta({Icona::Nessuna, Pulsanti::RiprovaAnnulla, 0, Titolo,
                      QStringLiteral("Attenzione, nessun floppy disk inserito.")},
                     Risposta::Riprova);
    messaggi.dopoRisposta = [&](const Messaggio&) { unita.unita[QStringLiteral("A:")].erroreLettura = 0; };
    nonCorretto(Risposta::Annulla);
    EXPECT_EQ(cornice.CercaFileFornitura(nome, prompt), QString());
    messaggi.verificaCompletato();
}

TEST_F(TestCaricoFatture, AltroProgrammaCheSalvaORipristina)
{
    const auto attesa = BloccoDatabase::attesa();
    BloccoDatabase::impostaAttesa(std::chrono::milliseconds(200));
    {
        // While the lock is held the import stops with an in-use box and loads no application.
        BloccoDatabase ripristino(fileDatabase());
        aspetta(Icona::Informazione, QStringLiteral("Database in uso da un altro programma."));
        EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::NonRiuscita);
        EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 0);
    }
    BloccoDatabase::impostaAttesa(attesa);
    // A working copy that another run left is neither read nor touched.
    QFile copia(cartellaProgramma() + QStringLiteral("/COPI1.666"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write("mezza copia");
    copia.close();
    aspettaSpazzata(Risposta::No);
    aspetta(Icona::Informazione, TestoCaricato);
    EXPECT_EQ(carica(QStringLiteral("ART30FAT2005.txt")), CaricoFatture::Esito::Caricata);
    EXPECT_EQ(contenuto(copia.fileName()), QByteArray("mezza copia"));
}
