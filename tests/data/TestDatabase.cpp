/*
 * Exercises the encrypted database layer against the scratch database that the AmbienteProva
 * fixture provides. Each test opens that database with apriDatabase, writes rows with esegui, and
 * then checks one of three things: the raw file bytes, the number carried by an Errore, or the
 * values read back through Istruzione. Refusals are compared by number alone, through
 * numeroErrore, so each test pins which refusal happened rather than its wording. The last test
 * checks the Windows1252 helper on its own, with no database.
 */
#include "AmbienteProva.h"

#include "core/Costanti.h"
#include "data/Database.h"
#include "data/Windows1252.h"

#include <QFile>

namespace {

// Empty subclass so that TEST_F can give this suite the setup and helpers of AmbienteProva.
class TestDatabase : public AmbienteProva {};

// Runs azione and returns the number of the Errore it throws, or 0 if it returns normally; an
// exception of any other type is not caught and reaches the test.
qint32 numeroErrore(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const Errore& e) {
        return e.numero();
    }
    return 0;
}

}  // namespace

TEST_F(TestDatabase, FileCifratoNonMostraNomiNeValori)
{
    Database& db = apriDatabase();
    db.esegui(QStringLiteral("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567890', 'CANTINA SEGRETA')"));
    // Releases the fixture's connection before the file is read, so the bytes inspected are those
    // on disk and not held by a live connection.
    stato.dbDati.reset();
    QFile file(fileDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contenuto = file.readAll();
    // Table names, a stored value, schema text and the plain SQLite header must all be absent,
    // which holds only if the header and every page are encrypted.
    for (const char* parola : {"DISTILLERIA", "CANTINA SEGRETA", "CREATE TABLE", "TAB_PROVINCIE", "SQLite format"}) {
        EXPECT_FALSE(contenuto.contains(parola)) << parola;
    }
}

TEST_F(TestDatabase, AperturaRifiutaChiaveErrataFileMancanteEFileEstraneo)
{
    // A wrong key gives 3026, the same number as a file that is not a database, checked below.
    EXPECT_EQ(numeroErrore([&] { Database::apri(fileDatabase(), QStringLiteral("XX99")); }), 3026);

    const QString mancante = cartellaProgramma() + QStringLiteral("/database/nessuno.mdb");
    // A missing file is refused with 3014, and the next check makes sure the attempt did not
    // create it.
    EXPECT_EQ(numeroErrore([&] { Database::apri(mancante, md_Globali::PASSWORD_DB); }), 3014);
    EXPECT_FALSE(QFile::exists(mancante)) << "l'apertura non deve creare un database vuoto";

    const QString estraneo = cartellaProgramma() + QStringLiteral("/testo.mdb");
    QFile f(estraneo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Any content without a database header; 4096 bytes of 'x' make a file that exists and is not
    // empty.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(numeroErrore([&] { Database::apri(estraneo, md_Globali::PASSWORD_DB); }), 3026);
}

TEST_F(TestDatabase, AperturaEsclusivaTieneFuoriGliAltri)
{
    // Two ordinary openings of the same file coexist; both are released so that the exclusive one
    // below is the only handle.
    auto condivisa = Database::apri(fileDatabase(), md_Globali::PASSWORD_DB);
    auto altra = Database::apri(fileDatabase(), md_Globali::PASSWORD_DB);
    condivisa.reset();
    altra.reset();

    auto esclusiva = Database::apri(fileDatabase(), md_Globali::PASSWORD_DB, Database::Apertura::Esclusiva);
    // While esclusiva lives, even an ordinary opening is refused, with 3005.
    EXPECT_EQ(numeroErrore([&] { Database::apri(fileDatabase(), md_Globali::PASSWORD_DB); }), 3005);
}

TEST_F(TestDatabase, CancellazioneDiDomandaConFattureNonToglieNulla)
{
    Database& db = apriDatabase();
    db.esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO) VALUES ('00000000001', '01')"));
    db.esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO) VALUES ('00000000002', '01')"));
    // The invoice points at domanda 1, so domanda 1 has a dependent row and domanda 2 has none.
    db.esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, NUME_FATT) VALUES (1, '7')"));

    // eseguiSenzaErrori returns the number of rows changed; the delete refused by the dependent
    // invoice gives 0 without throwing, and both tables keep every row.
    EXPECT_EQ(db.eseguiSenzaErrori(QStringLiteral("DELETE FROM DOMANDE WHERE ID_DOMANDA = ?1"), {1}), 0);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 2);
    EXPECT_EQ(conta(QStringLiteral("FATTURE")), 1);
    // The same delete through esegui throws instead, with 3019, and still removes nothing.
    EXPECT_EQ(numeroErrore([&] { db.esegui(QStringLiteral("DELETE FROM DOMANDE WHERE ID_DOMANDA = 1")); }), 3019);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 2);

    // Domanda 2 has no invoices, so it is deleted and 1 is returned.
    EXPECT_EQ(db.eseguiSenzaErrori(QStringLiteral("DELETE FROM DOMANDE WHERE ID_DOMANDA = ?1"), {2}), 1);
    // Without fail-on-error only refusals of the data are silent: a wrong statement still fails.
    EXPECT_NE(numeroErrore([&] { db.eseguiSenzaErrori(QStringLiteral("DELETE FROM NESSUNA")); }), 0);
}

TEST_F(TestDatabase, ColonneLettePerNomeSenzaBadareAlleMaiuscoleENullComeVuoto)
{
    Database& db = apriDatabase();
    // The column name is written in mixed case, and the value holds both kinds of quote; binding
    // it as ?2 avoids any escaping.
    db.esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF) VALUES (?1, ?2)"),
              {5, QStringLiteral("L'UTF \"7\"")});
    Istruzione query = db.prepara(QStringLiteral("SELECT * FROM TAB_UTF"));
    ASSERT_TRUE(query.avanza());
    // Lookups by column name ignore case in both directions: upper case here, lower case on the
    // next line.
    EXPECT_EQ(query.intero(QStringLiteral("ID_DOMANDA")), 5);
    EXPECT_EQ(query.testo(QStringLiteral("numero_certificato_utf")), QStringLiteral("L'UTF \"7\""));
    // QUADRATURA was never set; its NULL reads as an empty QString through testo, while nullo
    // still tells it apart from real empty text.
    EXPECT_EQ(query.testo(QStringLiteral("QUADRATURA")), QString());
    EXPECT_TRUE(query.nullo(query.indiceColonna(QStringLiteral("QUADRATURA"))));
    // An unknown column name throws 3265 rather than returning an empty value.
    EXPECT_EQ(numeroErrore([&] { query.testo(QStringLiteral("NON_ESISTE")); }), 3265);
}

TEST_F(TestDatabase, FunzioniDelMotorePrecedente)
{
    Database& db = apriDatabase();
    const struct {
        const char* sql;
        const char* atteso;
    } casi[] = {
        {"SELECT IIF(1 = 1, 'si', 'no')", "si"},
        {"SELECT IIF(NULL, 'si', 'no')", "no"},
        {"SELECT IIF(0, 'si', 'no')", "no"},
        {"SELECT MID('KalvorFAT.001', 7, 3)", "FAT"},
        {"SELECT MID('KalvorFAT.001', 11)", "001"},
        {"SELECT MID('abc', 5, 2)", ""},
    };
    // MID counts from 1. In 'KalvorFAT.001', position 7 is F, so 3 characters give FAT, and from
    // 11 to the end gives 001; a start past the end gives an empty string. IIF treats NULL like 0.
    for (const auto& caso : casi) {
        Istruzione query = db.prepara(QString::fromUtf8(caso.sql));
        ASSERT_TRUE(query.avanza()) << caso.sql;
        EXPECT_EQ(query.testo(0), QString::fromUtf8(caso.atteso)) << caso.sql;
    }
    // A start of 0 is refused with number 5 rather than being read as 1.
    EXPECT_EQ(numeroErrore([&] { db.prepara(QStringLiteral("SELECT MID('abc', 0, 1)")).esegui(); }), 5);
}

TEST_F(TestDatabase, FunzioniNumeriche)
{
    Database& db = apriDatabase();
    // CDBL and CSNG take a comma as the decimal separator and trim spaces, and VAL reads a dot and
    // stops at the first character it cannot use. So VAL('12,5') stops at the comma and gives 12,
    // and ' 0 4 ' gives 4, since spaces between digits are skipped.
    const struct {
        const char* sql;
        QVariant atteso;
    } casi[] = {
        {"SELECT CDBL('12,5')", 12.5},
        {"SELECT CDBL(' 1E3 ')", 1000.0},
        {"SELECT CDBL(7)", 7.0},
        {"SELECT CSNG('0,1')", static_cast<double>(0.1f)},
        {"SELECT SUM(CDBL(v)) FROM (SELECT '1,25' AS v UNION ALL SELECT '2,5')", 3.75},
        {"SELECT VAL('12.5abc')", 12.5},
        {"SELECT VAL('12,5')", 12.0},
        {"SELECT VAL(' 0 4 ')", 4.0},
        {"SELECT VAL(2.5)", 2.5},
        {"SELECT FORMAT('0' || '12,34567', '##0.0000')", QStringLiteral("12,3457")},
        {"SELECT FORMAT(1.005, '##0.00')", QStringLiteral("1,01")},
        {"SELECT FORMAT(CDBL('2,5') * 3, '#0.0000')", QStringLiteral("7,5000")},
        {"SELECT FORMAT(7, '000')", QStringLiteral("007")},
        {"SELECT FORMAT('abc', '00')", QStringLiteral("abc")},
        {"SELECT FORMAT(NULL, '00')", QVariant()},
    };
    // CSNG's result is compared against 0.1 rounded to float and widened to double, so it must
    // carry single precision. FORMAT writes a comma for the decimal point: it rounds 1.005 to
    // 1,01, pads 7 to 007 with '000', returns non-numeric text unchanged and passes NULL through
    // as NULL.
    for (const auto& caso : casi) {
        Istruzione query = db.prepara(QString::fromUtf8(caso.sql));
        ASSERT_TRUE(query.avanza()) << caso.sql;
        EXPECT_EQ(query.valore(0), caso.atteso) << caso.sql;
    }
    // A NULL argument to the conversion functions gives 94. Text that is not a number in comma
    // form, such as '12.5' or '', gives 13. A thousands separator in a FORMAT pattern is refused
    // with 5.
    const struct {
        const char* sql;
        qint32 numero;
    } errori[] = {
        {"SELECT CDBL(NULL)", 94},
        {"SELECT CSNG(NULL)", 94},
        {"SELECT VAL(NULL)", 94},
        {"SELECT CDBL('12.5')", 13},
        {"SELECT CDBL('')", 13},
        {"SELECT CSNG('abc')", 13},
        {"SELECT FORMAT(1, '#,##0.00')", 5},
    };
    for (const auto& caso : errori)
        EXPECT_EQ(numeroErrore([&] { db.prepara(QString::fromUtf8(caso.sql)).esegui(); }), caso.numero) << caso.sql;
}

TEST_F(TestDatabase, TransazioneAnnullataSenzaCommit)
{
    // CAMPAGNA starts with 5 rows. A Transazione that leaves scope without commit rolls its insert
    // back, so the count stays 5; the committed one keeps its row, giving 6.
    Database& db = apriDatabase();
    {
        Transazione t(db);
        db.esegui(QStringLiteral("INSERT INTO CAMPAGNA (ANNUALITA) VALUES ('2006')"));
    }
    EXPECT_EQ(conta(QStringLiteral("CAMPAGNA")), 5);
    {
        Transazione t(db);
        db.esegui(QStringLiteral("INSERT INTO CAMPAGNA (ANNUALITA) VALUES ('2006')"));
        t.commit();
    }
    EXPECT_EQ(conta(QStringLiteral("CAMPAGNA")), 6);
}

TEST(Windows1252, AccentiInUnByteECaratteriMancantiComePuntoInterrogativo)
{
    // Each character of the text, accents and euro sign included, becomes a single byte and
    // decodes back unchanged. A character that has no byte becomes '?', so only that direction
    // loses information.
    const QString testo = QStringLiteral("Forlì € ok");
    const QByteArray byte = Windows1252::codifica(testo);
    EXPECT_EQ(byte, QByteArray("Forl\xEC \x80 ok"));
    EXPECT_EQ(Windows1252::decodifica(byte), testo);
    EXPECT_EQ(Windows1252::codifica(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}
