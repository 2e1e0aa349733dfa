/*
 * Tests the export of producer contributions done by ScaricoConferimenti. A parameterised suite
 * runs the whole export on each case folder and compares the written file byte for byte with the
 * expected one. The Conferimenti fixture seeds one application with one certificate and checks the
 * balance check, single record fields, trailer totals and the error paths. Tests that reach the
 * balance check first queue the expected message boxes on `messaggi`, with the answer the fake
 * dialog gives, then run the export. Afterwards they check the application's flags, PROG and
 * stato.UtfCorrente.QUADRATURA.
 */
#include "ProvaScarico.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "exchange/ScaricoConferimenti.h"

#include <QDir>

namespace {

// Root folder of the file cases, from a build-defined macro; CartelleDeiCasi turns each of its
// subfolders into one test parameter.
const QString Casi = QStringLiteral(TORMAVELLINO_CASI_CONFERIMENTI);

// Information box with only Ok, expected when the certificate totals match the sum of its
// producers.
Messaggio quadrata()
{
    return {Icona::Informazione, Pulsanti::Ok, 0, md_Globali::TITOLO_DOMANDA,
            QStringLiteral("I dati hanno passato il controllo di Quadratura.")};
}

// Exclamation box with Yes/No, expected when the totals differ: Yes lets the export go on and No
// stops it, as QuadraturaAQuattroDecimali shows.
Messaggio nonQuadrata()
{
    return {Icona::Esclamazione, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
            QStringLiteral("ATTENZIONE ... \r\nLe quantità di vino risultante dei certificati Utf non corispondono con le "
                           "quantità inserite per i singoli produttori.\r\nContinuare lo scarico ?")};
}

}  // namespace

// Each case folder holds the data (dati.sql, one producer application) and the file the export must write.
class CasoConferimenti : public ProvaScarico, public ::testing::WithParamInterface<std::string> {};

// The case data balance, so only the information box is queued, and QUADRATURA must end as "0".
TEST_P(CasoConferimenti, FileIdenticoAlloAtteso)
{
    const QDir cartella(Casi + u'/' + QString::fromStdString(GetParam()));
    caricaFile(cartella.filePath(QStringLiteral("dati.sql")));
    // dati.sql is expected to hold a single application, so this query identifies it.
    selezionaDomandaProduttore(leggi(QStringLiteral("SELECT ID_DOMANDA_PRODUTTORE FROM DOMANDE_PRODUTTORI")).toInt());
    // ASSERT stops the case before exporting when the folder has zero or several Kalvor* files,
    // since attesi.front() is used below.
    const QStringList attesi = cartella.entryList({QStringLiteral("Kalvor*")}, QDir::Files);
    ASSERT_EQ(attesi.size(), 1);
    messaggi.aspetta(quadrata());

    ScaricoConferimenti scarico(contesto);
    const EsitoScarico esito = scarico.Esegui(destinazione.path());

    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Eseguito);
    // Comparing the full listing also fails when the export leaves any extra file beside the
    // expected one.
    EXPECT_EQ(QDir(destinazione.path()).entryList(QDir::Files), attesi);
    EXPECT_EQ(contenuto(esito.file), contenuto(cartella.filePath(attesi.front())));
    EXPECT_EQ(stato.UtfCorrente.QUADRATURA, QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Casi, CasoConferimenti, ::testing::ValuesIn(CartelleDeiCasi(Casi)), NomeDelCaso);

// Application 00000054321 with one certificate of 10 hl and 120 hectolitre-degrees; PROG at 41.
class Conferimenti : public ProvaScarico {
protected:
    // PROG starts at 41 so the next export is numbered 42, and the certificate holds 10,0000 of
    // wine and 120,0000 hectolitre-degrees for the balance cases.
    void SetUp() override
    {
        eseguiSql(QStringLiteral(
            "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
            "UPDATE PROG_DSK SET PROG = 41;"
            "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (1, '30', '00000054321', 'S', 'N', '1', '100,00', 0, '2005');"
            "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF, SIGLA_UFFICIO_UTF_PROVINCIA, "
            "DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO) "
            "VALUES (1, 1, '123', 'TP', '15/02/2006', '10,0000', '120,0000');"));
        // Makes application 1 the one ScaricoConferimenti works on.
        selezionaDomandaProduttore(1);
    }

    // One producer tied to the certificate; the values are the wine, the hectolitre-degrees, the
    // neutral alcohol aid and the deductible amount.
    void produttore(const QString& vino, const QString& ettogradi, const QString& aiuto = QString(),
                    const QString& detraibile = QString(), qint32 certificato = 1)
    {
        // The link row must use the id of the producer just inserted, so no other insert may run
        // between these two statements.
        Database& db = apriDatabase();
        db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, "
                                 "ETTOGRADI, AIUTO_ALCOLE_NEUTRO, IMPORTO_DETRAIBILE) VALUES ('00743110157', 'CANTINA', ?1, ?2, ?3, ?4)"),
                  {vino, ettogradi, aiuto, detraibile});
        db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"),
                  {certificato, db.ultimoIdInserito()});
    }

    // Clears producers and their links together, so each loop case starts from the certificate
    // alone.
    void togliProduttori() { eseguiSql(QStringLiteral("DELETE FROM PRODUTTORI; DELETE FROM TAB_ID_UTF_PRODUTTORE;")); }

    // Returns SCAR and PROG_INVIO joined by a space, "N 0" for the seeded application before any
    // export.
    QString flagProduttore() { return leggi(QStringLiteral("SELECT SCAR || ' ' || PROG_INVIO FROM DOMANDE_PRODUTTORI")); }

    // The text is built by LogErrori::TestoGestioneErrori with the export's Etichetta, so it must
    // match exactly what the export logs.
    void aspettaLog(qint32 numero, const QString& descrizione)
    {
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(numero, descrizione, QStringLiteral("tormavellino"),
                                                         ScaricoConferimenti::Etichetta)});
    }
};

// Totals are compared at four decimals: 5,00002 + 5,00002 = 10,00004 counts as 10,0000 and
// balances, while 10,0001 differs in the fourth decimal and does not. Matching wine is not enough:
// 119,9999 + 0,00004 hectolitre-degrees stays short of 120,0000.
TEST_F(Conferimenti, QuadraturaAQuattroDecimali)
{
    const struct {
        const char* caso;
        std::vector<std::pair<QString, QString>> produttori;  // wine, hectolitre-degrees
        QString vinoCertificato, ettogradiCertificato;
        // Decides which box is expected and the QUADRATURA value written.
        bool quadra;
        // The button the fake dialog presses on that box.
        Risposta risposta;
        // The expected return of ctrl_Quadratura, true when the export may go on.
        bool avanti;
    } casi[] = {
        {"10,00004 a quattro decimali", {{"5,00002", "60"}, {"5,00002", "60,0000"}}, "10,0000", "120,0000", true, Risposta::Ok, true},
        {"10,0001 non quadra, Sì", {{"10,0001", "120"}}, "10,0000", "120,0000", false, Risposta::Si, true},
        {"10,0001 non quadra, No", {{"10,0001", "120"}}, "10,0000", "120,0000", false, Risposta::No, false},
        {"ettogradi diversi", {{"10", "119,9999"}, {"0", "0,00004"}}, "10,0000", "120,0000", false, Risposta::No, false},
        {"senza produttori, certificato vuoto", {}, "", "0,0000", true, Risposta::Ok, true},
        {"senza produttori, certificato con vino", {}, "10,0000", "120,0000", false, Risposta::No, false},
    };
    for (const auto& caso : casi) {
        togliProduttori();
        for (const auto& [vino, ettogradi] : caso.produttori) produttore(vino, ettogradi);
        apriDatabase().esegui(QStringLiteral("UPDATE TAB_UTF SET QTA_TOT_VINO_LAVORATO = ?1, QTA_TOT_ETTOGRADI_VINO_LAVORATO = ?2"),
                              {caso.vinoCertificato, caso.ettogradiCertificato});
        messaggi.aspetta(caso.quadra ? quadrata() : nonQuadrata(), caso.risposta);

        ScaricoConferimenti scarico(contesto);
        // A balanced check and a Yes on an unbalanced one both return true; only No returns false.
        EXPECT_EQ(scarico.ctrl_Quadratura(1), caso.avanti) << caso.caso;
        // QUADRATURA follows the balance alone: "1" stays even when the user answers Yes.
        EXPECT_EQ(stato.UtfCorrente.QUADRATURA, caso.quadra ? QStringLiteral("0") : QStringLiteral("1")) << caso.caso;
        // Checked on each iteration so a box left unshown is reported against this case.
        messaggi.verificaCompletato();
    }
}

// After a No the export is Annullato and leaves no file on the diskette, no working copies, PROG
// at 41 and flags "N 0".
TEST_F(Conferimenti, UnNoAllaQuadraturaNonLasciaFileNeNumero)
{
    produttore("9,0000", "108,0000");
    messaggi.aspetta(nonQuadrata(), Risposta::No);

    ScaricoConferimenti scarico(contesto);
    // The same object is reused for the second run below.
    const EsitoScarico esito = scarico.Esegui(dischettoA.path());

    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Annullato);
    EXPECT_TRUE(QDir(dischettoA.path()).isEmpty());
    EXPECT_EQ(copieDiLavoro(), QStringList());
    EXPECT_EQ(prog(), "41");
    EXPECT_EQ(flagProduttore(), "N 0");

    // A Yes writes the file, on the diskette too, and marks the application by its number.
    eseguiSql(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, SCAR, PROG_INVIO) VALUES ('00000054321', 'N', 3);"));
    messaggi.aspetta(nonQuadrata(), Risposta::Si);
    const EsitoScarico secondo = scarico.Esegui(dischettoA.path());
    EXPECT_EQ(secondo.stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(secondo.file, dischettoA.filePath(QStringLiteral("KalvorCONF.042")));
    // The file holds four records of 302 bytes, two more than the 300 bytes TRACCIATO_1,
    // TRACCIATO_2 and TRACCIATO_9 return.
    EXPECT_EQ(contenuto(secondo.file).size(), 4 * 302);
    EXPECT_EQ(prog(), "42");
    // Each matching row gets SCAR 'S' and PROG_INVIO plus one: 0 becomes 1 and 3 becomes 4.
    EXPECT_EQ(leggi(QStringLiteral("SELECT GROUP_CONCAT(SCAR || PROG_INVIO) FROM DOMANDE_PRODUTTORI")), QStringLiteral("S1,S4"));
}

// Each case overrides one column, builds both records and reads the field at its 1-based position.
// Quantities become 11 digits with four decimals: 12,34567 gives 00000123456, with the fifth
// decimal dropped. Amounts become 14 digits in cents, with the minus sign kept inside the zeros:
// -12,5 gives 000000000-1250. An invalid date such as 30/02/2006 is written as blanks. Longer
// texts are cut: the contract code keeps its last 11 digits and the name is cut to 70 bytes, with
// À written as the single Latin-1 byte 0xC0.
TEST_F(Conferimenti, CampiDeiRecord)
{
    const std::map<QString, QString> certificato{
        {"DOMANDA", "00000054321"}, {"NUMERO_CERTIFICATO_UTF", "123"}, {"SIGLA_UFFICIO_UTF_PROVINCIA", "TP"},
        {"DATA_EMISSIONE_CERTIFICATO", "15/02/2006"}, {"QTA_TOT_VINO_LAVORATO", "10,0000"},
        {"QTA_TOT_ALCOLE_NEUTRO_OTTENUTO", "1,2"}, {"QTA_TOT_ALCOLE_GREZZO_OTTENUTO", ""},
        {"QTA_TOT_ACQUAVITE_OTTENUTO", ""}, {"QTA_TOT_ETTOGRADI_VINO_LAVORATO", "120"}};
    const std::map<QString, QString> produttore{
        {"CODI_FISC", "00743110157"}, {"DENOMINAZIONE", "CANTINA"}, {"CODICE_CONTRATTO_DISTILLAZIONE", "1"},
        {"QTA_VINO_EFFETIVAMENTE_DISTILLATA", "10"}, {"TITOLO_ALCOLOMETRICO_FATTURATO", "12"}, {"ETTOGRADI", "120"},
        {"QTA_ALCOLE_NEUTRO", "1,2"}, {"QTA_ALCOLE_GREZZO", ""}, {"QTA_ACQUAVITE", ""},
        {"AIUTO_ALCOLE_NEUTRO", "1,00"}, {"AIUTO_ALCOLE_GREZZO", ""}, {"AIUTO_ACQUAVITE", ""},
        {"IMPORTO_DETRAIBILE", ""}, {"ID_COLORE", "1"}, {"APPROVAZIONE_ANTICIPATA", ""},
        {"PERC_APPROVAZIONE_ANTICIPATA", ""}};
    const struct {
        // DOMANDA appears left-aligned in type 1 and right-aligned in type 2.
        int tipo;  // 1 the certificate, 2 the producer
        QString colonna, valore;
        int posizione, larghezza;
        QByteArray atteso;
    } casi[] = {
        {1, "DOMANDA", "12345", 2, 11, "12345      "},
        {2, "DOMANDA", "12345", 2, 11, "      12345"},
        {1, "QTA_TOT_VINO_LAVORATO", "12,34567", 32, 11, "00000123456"},
        {1, "QTA_TOT_VINO_LAVORATO", "12,5", 32, 11, "00000125000"},
        {1, "QTA_TOT_VINO_LAVORATO", "7", 32, 11, "00000070000"},
        {1, "QTA_TOT_VINO_LAVORATO", "0,0000", 32, 11, "00000000000"},
        {1, "DATA_EMISSIONE_CERTIFICATO", "", 24, 8, "        "},
        {1, "DATA_EMISSIONE_CERTIFICATO", "30/02/2006", 24, 8, "        "},
        {1, "NUMERO_CERTIFICATO_UTF", "1234567890", 13, 19, "123456789TP20060215"},
        {2, "NUMERO_CERTIFICATO_UTF", "1234567890", 13, 19, "123456789TP20060215"},
        {2, "AIUTO_ALCOLE_NEUTRO", "0,45", 191, 14, "00000000000045"},
        {2, "AIUTO_ALCOLE_NEUTRO", "0,00", 191, 14, "00000000000000"},
        {2, "AIUTO_ALCOLE_NEUTRO", "", 191, 14, "00000000000000"},
        {2, "IMPORTO_DETRAIBILE", "-12,5", 233, 14, "000000000-1250"},
        {2, "DENOMINAZIONE", "CÀ " + QString(80, u'X'), 48, 70, "C\xC0 " + QByteArray(67, 'X')},
        {2, "CODICE_CONTRATTO_DISTILLAZIONE", "123456789012", 118, 11, "23456789012"},
        {2, "ID_COLORE", "3", 247, 6, "03 000"},
        {2, "APPROVAZIONE_ANTICIPATA", "S", 247, 6, "01S000"},
        {2, "PERC_APPROVAZIONE_ANTICIPATA", "15", 247, 6, "01 015"},
    };
    for (const auto& caso : casi) {
        // The case's value goes into the row that has its column; the producer follows the certificate.
        const auto con = [&caso](const std::map<QString, QString>& base) {
            // The override goes only into the map that has the column; the other row keeps its
            // defaults. DOMANDA and NUMERO_CERTIFICATO_UTF exist only in the certificate, yet they
            // show in type 2.
            return base.count(caso.colonna) ? std::map<QString, QString>{{caso.colonna, caso.valore}}
                                            : std::map<QString, QString>{};
        };
        ScaricoConferimenti scarico(contesto);
        // TRACCIATO_1 must run before TRACCIATO_2, because the producer record repeats certificate
        // data: number cut to 9, province TP and date 15/02/2006 as 20060215.
        const QByteArray tipo1 = scarico.TRACCIATO_1(riga(con(certificato), certificato));
        const QByteArray tipo2 = scarico.TRACCIATO_2(riga(con(produttore), produttore));
        // Positions 247-252 pack colour (2 digits), early approval (1 char) and its percentage (3
        // digits), so the defaults give "01 000".
        const QByteArray& record = caso.tipo == 1 ? tipo1 : tipo2;
        EXPECT_EQ(record.size(), 300) << caso.colonna.toStdString() << " " << caso.valore.toStdString();
        EXPECT_EQ(record.mid(caso.posizione - 1, caso.larghezza), caso.atteso)
            << caso.tipo << " " << caso.colonna.toStdString() << " " << caso.valore.toStdString();
    }
}

// Offsets here are 0-based. At 103 the net (aid minus deductible) is in cents over 15 chars; at
// 118 the advance is over 14; at 132 the balance, net minus advance, is over 15. In the last case,
// 0,30 − 0,0099 = 0,2901 is cut to 29, and 29 − 10 = 19.
TEST_F(Conferimenti, TotaliESaldoDellaCoda)
{
    const struct {
        const char* caso;
        std::vector<std::pair<QString, QString>> produttori;  // neutral alcohol aid, deductible
        QString anticipo;
        QByteArray netto, anticipoScritto, saldo;
    } casi[] = {
        {"saldo negativo", {{"87,50", ""}}, "100,00", "000000000008750", "00000000010000", "0000000000-1250"},
        {"0,45", {{"0,45", ""}}, "0", "000000000000045", "00000000000000", "000000000000045"},
        {"decimali tagliati", {{"0,1", "0,005"}, {"0,2", "0,0049"}}, "0,1", "000000000000029", "00000000000010", "000000000000019"},
    };
    for (const auto& caso : casi) {
        togliProduttori();
        for (const auto& [aiuto, detraibile] : caso.produttori) produttore("10", "120", aiuto, detraibile);
        apriDatabase().esegui(QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = ?1"), {caso.anticipo});

        ScaricoConferimenti scarico(contesto);
        // Set by hand because the trailer is built here without Esegui.
        scarico.sDomanda = QStringLiteral("00000054321");
        const QByteArray coda = scarico.TRACCIATO_9();
        EXPECT_EQ(coda.size(), 300) << caso.caso;
        EXPECT_EQ(coda.mid(103, 15), caso.netto) << caso.caso;
        EXPECT_EQ(coda.mid(118, 14), caso.anticipoScritto) << caso.caso;
        EXPECT_EQ(coda.mid(132, 15), caso.saldo) << caso.caso;
    }
}

// After a change of number two applications may share it under different articles: the trailer
// sums the producers and takes the advance of the exported one only.
TEST_F(Conferimenti, CodaDellaSolaDomandaScaricata)
{
    produttore("10", "120", "5,00");
    eseguiSql(QStringLiteral(
        "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
        "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (2, '29', '00000054321', 'S', 'N', '1', '1,00', 0, '2005');"
        "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF) VALUES (2, 2, '456');"));
    produttore("20", "240", "70,00", "", 2);

    ScaricoConferimenti scarico(contesto);
    scarico.sDomanda = QStringLiteral("00000054321");
    const QByteArray coda = scarico.TRACCIATO_9();
    EXPECT_EQ(coda.mid(43, 15), "000000000000500");
    EXPECT_EQ(coda.mid(103, 15), "000000000000500");
    EXPECT_EQ(coda.mid(118, 14), "00000000010000");
}

// Each case rebuilds the seed, adds one producer with 5,00 aid and spoils a single value. The
// export must end Interrotto with the logged error box and leave no file, PROG at 41 and flags "N
// 0". An empty or NULL advance is a type mismatch like 'cento', not a zero. Aid and advance fail
// only after the first certificate's balance check has shown its box.
TEST_F(Conferimenti, DatiNonScaricabiliFinisconoNelLogSenzaFile)
{
    const struct {
        const char* caso;
        QString sql;
        bool quadrata;  // the check of the first certificate ran
        qint32 numero;
        QString descrizione;
    } casi[] = {
        {"senza certificati", "DELETE FROM TAB_UTF", false, NumeriErrore::UsoNonValidoDiNull,
         "Uso non valido di Null: la domanda non ha certificati Utf da scaricare."},
        {"vino non numerico", "UPDATE PRODUTTORI SET QTA_VINO_EFFETIVAMENTE_DISTILLATA = 'dieci'", false,
         NumeriErrore::TipoNonCorrispondente, "Tipo non corrispondente"},
        {"aiuto non numerico", "UPDATE PRODUTTORI SET AIUTO_ACQUAVITE = '1.000,00'", true,
         NumeriErrore::TipoNonCorrispondente, "Tipo non corrispondente"},
        {"anticipo non numerico", "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = 'cento'", true,
         NumeriErrore::TipoNonCorrispondente, "Tipo non corrispondente"},
        {"anticipo vuoto", "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = ''", true,
         NumeriErrore::TipoNonCorrispondente, "Tipo non corrispondente"},
        {"anticipo mancante", "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = NULL", true,
         NumeriErrore::TipoNonCorrispondente, "Tipo non corrispondente"},
    };
    for (const auto& caso : casi) {
        // SetUp inserts these rows again, so they are emptied first; PROG is reset to 41 by SetUp.
        eseguiSql(QStringLiteral("DELETE FROM DOMANDE_PRODUTTORI; DELETE FROM TAB_UTF; DELETE FROM DISTILLERIA;"));
        SetUp();
        togliProduttori();
        produttore("10", "120", "5,00");
        eseguiSql(caso.sql);
        if (caso.quadrata) messaggi.aspetta(quadrata());
        aspettaLog(caso.numero, caso.descrizione);

        ScaricoConferimenti scarico(contesto);
        EXPECT_EQ(scarico.Esegui(destinazione.path()).stato, EsitoScarico::Stato::Interrotto) << caso.caso;
        messaggi.verificaCompletato();
        EXPECT_TRUE(QDir(destinazione.path()).isEmpty()) << caso.caso;
        EXPECT_EQ(prog(), "41") << caso.caso;
        EXPECT_EQ(flagProduttore(), "N 0") << caso.caso;
    }
}
