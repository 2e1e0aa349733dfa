/*
 * Tests backup and restore of the program's database through RipristinoDatabase. Archives are made
 * either by hand with Archiviatore, in archivia, or through SalvaVerificato, in salva; they are
 * restored with EstraiVerificato, in ripristina. Other programs on the same file are simulated in
 * three ways: AltroProgramma (a second connection holding a write transaction open), a forked
 * child killed mid-write, and BloccoDatabase. AttesaBreve shortens the engine's wait so that
 * refusals come quickly. Most tests compare a SHA-256 of the working file before and after to show
 * that a refused restore left it untouched, and soloIlDatabase checks that no work files remain in
 * the database folder.
 */
#include "AmbienteProva.h"

#include "core/Costanti.h"
#include "data/RipristinoDatabase.h"

#include "data/BloccoDatabase.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class TestRipristinoDatabase : public AmbienteProva {
protected:
    // SHA-256 of the whole file, so that two files can be compared byte for byte by their hashes;
    // a failed open is recorded as a test failure.
    QByteArray impronta(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Archives `file` as art30.mdb into the program folder's art30.bkp.
    QString archivia(const QString& file)
    {
        // The source is first copied under the name art30.mdb, and UsePaths is false, so the
        // archive member is called art30.mdb whatever the source file was called.
        const QString copia = cartellaProgramma() + QStringLiteral("/copia/art30.mdb");
        QDir().mkpath(cartellaProgramma() + QStringLiteral("/copia"));
        // Removes a copy left by an earlier call, because QFile::copy does not overwrite an
        // existing file.
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(file, copia));
        Archiviatore zip;
        zip.UsePaths = false;
        zip.FilesToProcess = copia;
        zip.ZipFileName = cartellaProgramma() + QStringLiteral("/art30.bkp");
        EXPECT_EQ(zip.Add(QStringLiteral("0")), Archiviatore::Riuscito);
        return zip.ZipFileName;
    }
    int ripristina(const QString& archivio)
    {
        Archiviatore zip;
        // Extracts every member of the archive into the working database through EstraiVerificato.
        // The result is either an Archiviatore code or a RipristinoDatabase code; the path of any
        // damaged file kept aside is written into conservato.
        zip.Overwrite = 2;
        zip.UsePaths = false;
        zip.FilesToProcess = QStringLiteral("*.*");
        zip.ZipFileName = archivio;
        // Adesso is passed as the moment of the restore, so the name of a kept damaged file is
        // known in advance.
        return RipristinoDatabase::EstraiVerificato(zip, fileDatabase(), md_Globali::PASSWORD_DB, Versione,
                                                    md_Globali::NOME_DB, Adesso, conservato);
    }
    // A backup through the engine into the program folder's salvataggio/art30.bkp.
    QString salva()
    {
        // Releases the fixture's connection so that only connections opened by the test itself are
        // on the file during the backup.
        stato.dbDati.reset();
        QDir().mkpath(cartellaProgramma() + QStringLiteral("/salvataggio"));
        const QString archivio = cartellaProgramma() + QStringLiteral("/salvataggio/art30.bkp");
        Archiviatore zip;
        zip.impostaPerArchivi(0, fileDatabase(), archivio, false);
        EXPECT_EQ(RipristinoDatabase::SalvaVerificato(zip, fileDatabase(), md_Globali::PASSWORD_DB, Versione,
                                                      md_Globali::NOME_DB),
                  Archiviatore::Riuscito);
        return archivio;
    }
    // The database an archive holds, extracted into a folder of its own.
    std::unique_ptr<Database> contenuto(const QString& archivio)
    {
        // The folder is emptied on every call, so an earlier extraction can never be read in place
        // of this one.
        const QString cartella = cartellaProgramma() + QStringLiteral("/estratto");
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
        Archiviatore zip;
        zip.impostaPerArchivi(1, archivio, md_Globali::NOME_BACKUP, false);
        zip.ExtractDirectory = cartella;
        EXPECT_EQ(zip.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
        // The extracted copy must be recognised by DatabaseDelProgramma, with the password and
        // Versione, before it is opened and returned.
        EXPECT_TRUE(RipristinoDatabase::DatabaseDelProgramma(cartella + QStringLiteral("/art30.mdb"),
                                                             md_Globali::PASSWORD_DB, Versione));
        return Database::apri(cartella + QStringLiteral("/art30.mdb"), md_Globali::PASSWORD_DB);
    }
    static QString valore(Database& db, const QString& sql)
    {
        Istruzione query = db.prepara(sql);
        // Returns an empty QString when the query yields no row.
        return query.avanza() ? query.testo(0) : QString();
    }
    // Nothing but the database is left in its folder.
    void soloIlDatabase()
    {
        // Hidden entries are listed too, so a leftover file whose name starts with a dot also
        // counts as a residue.
        EXPECT_EQ(QDir(cartellaProgramma() + QStringLiteral("/database")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("art30.mdb")});
    }
    void distilleria(const char* nome)
    {
        // Leaves exactly one DISTILLERIA row, named nome under a fixed fiscal code, then releases
        // the fixture's connection so the next step finds no connection open from the fixture.
        apriDatabase().esegui(QStringLiteral("DELETE FROM DISTILLERIA"));
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567897', ?1)"),
                              {QString::fromLatin1(nome)});
        stato.dbDati.reset();
    }

    const QString Versione = QStringLiteral("1.0.0");
    // Fixed clock for every restore; the suffix of a kept damaged file is built from it.
    const QDateTime Adesso{QDate(2026, 12, 13), QTime(2, 30, 5)};
    // Cleared to an empty string by a restore that kept nothing.
    QString conservato;  // the damaged file the last restore kept aside
};

// Another program on the same database: its own connection, used from one thread at a time.
class AltroProgramma {
public:
    explicit AltroProgramma(const QString& file) : db(Database::apri(file, md_Globali::PASSWORD_DB)) {}
    // Joins a pending commitFra thread before db is destroyed, since that thread still uses the
    // connection.
    ~AltroProgramma()
    {
        if (m_commit.joinable()) m_commit.join();
    }
    // A write transaction left open; with `riversa` it writes so much that its pages reach the file.
    void scrive(bool riversa)
    {
        // With a cache of only 2 pages, the changed pages cannot all stay in memory and are
        // spilled into the database file before the commit.
        if (riversa) db->esegui(QStringLiteral("PRAGMA cache_size = 2"));
        // BEGIN IMMEDIATE takes the write lock at once and holds it until COMMIT or ROLLBACK, even
        // before anything is written.
        db->esegui(QStringLiteral("BEGIN IMMEDIATE"));
        db->esegui(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'IN CORSO'"));
        // With riversa, 1500 rows of 200 characters, about 300 KB, fill far more pages than the
        // cache holds. Without it, one row keeps the change inside the cache.
        for (int i = 0; i < (riversa ? 1500 : 1); ++i) {
            db->esegui(QStringLiteral("INSERT INTO LOGERR (DESC_APPL) VALUES (?1)"), {QString(200, u'x')});
        }
    }
    void commitFra(std::chrono::milliseconds ritardo)
    {
        // The commit runs on its own thread after ritardo, so the test can meanwhile start a
        // backup or restore that must wait for it.
        m_commit = std::thread([this, ritardo] {
            std::this_thread::sleep_for(ritardo);
            db->esegui(QStringLiteral("COMMIT"));
        });
    }
    // Public so that a test can commit or roll back by hand; the destructor ends no transaction.
    std::unique_ptr<Database> db;

private:
    std::thread m_commit;
};

// The engine's wait for another program, short for the tests that are refused.
class AttesaBreve {
public:
    // Saves the current wait and sets the shorter one; the destructor restores the saved value, so
    // later tests get the usual wait even when an assertion fails here.
    explicit AttesaBreve(std::chrono::milliseconds attesa) : m_prima(BloccoDatabase::attesa())
    {
        BloccoDatabase::impostaAttesa(attesa);
    }
    ~AttesaBreve() { BloccoDatabase::impostaAttesa(m_prima); }

private:
    std::chrono::milliseconds m_prima;
};

quint32 crc32(const QByteArray& dati)
{
    // Bitwise CRC-32 as carried in ZIP headers: start from all ones, fold in each byte lowest bit
    // first, and invert at the end.
    quint32 crc = 0xffffffffu;
    for (const char c : dati) {
        crc ^= static_cast<quint8>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A ZIP archive written by hand whose one stored member declares `dichiarata` bytes (ZIP64
// fields), whatever it holds.
QByteArray archivioCheMente(const QByteArray& dati, quint64 dichiarata)
{
    // Builds a single-member stored archive: a local header, the name, a ZIP64 extra block and the
    // data, then one central-directory entry and the end record that points to it.
    const QByteArray nome("art30.mdb");
    // Appends each argument in little-endian order, as ZIP requires, through a fold over the
    // parameter pack.
    auto scrivi = [](QByteArray& b, auto... valori) {
        QDataStream s(&b, QIODevice::Append);
        s.setByteOrder(QDataStream::LittleEndian);
        (s << ... << valori);
    };
    QByteArray le;  // the ZIP64 sizes
    // ZIP64 extra block: tag 1 and 16 bytes of payload, then the declared uncompressed size and
    // the compressed size actually stored. The 32-bit size fields in both headers are all ones, so
    // a reader has to take the sizes from this block.
    scrivi(le, quint16(0x0001), quint16(16), dichiarata, quint64(dati.size()));
    QByteArray zip;
    scrivi(zip, quint32(0x04034b50), quint16(45), quint16(0), quint16(0), quint16(0), quint16(0x21), crc32(dati),
           quint32(0xffffffff), quint32(0xffffffff), quint16(nome.size()), quint16(le.size()));
    zip += nome + le + dati;
    // Offset of the central directory; the end record stores it together with the directory's
    // length.
    const quint32 inizioCentrale = static_cast<quint32>(zip.size());
    scrivi(zip, quint32(0x02014b50), quint16(45), quint16(45), quint16(0), quint16(0), quint16(0), quint16(0x21),
           crc32(dati), quint32(0xffffffff), quint32(0xffffffff), quint16(nome.size()), quint16(le.size()), quint16(0),
           quint16(0), quint16(0), quint32(0), quint32(0));
    zip += nome + le;
    const quint32 lunghezzaCentrale = static_cast<quint32>(zip.size()) - inizioCentrale;
    // End record: one entry on this disk and one in total, then the directory's length and offset,
    // and no comment.
    scrivi(zip, quint32(0x06054b50), quint16(0), quint16(0), quint16(1), quint16(1), lunghezzaCentrale, inizioCentrale,
           quint16(0));
    return zip;
}

}  // namespace

TEST_F(TestRipristinoDatabase, RipristinoDiUnaCopiaValida)
{
    // With what the program itself leaves in the database: the producer printouts' views and the
    // copy of the notes kept by an invoice window still open.
    apriDatabase().eseguiScript(QStringLiteral(
        "INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567897', 'SALVATA');"
        "CREATE VIEW sqlReportUTF AS SELECT * FROM TAB_UTF WHERE ID_DOMANDA = 7;"
        "CREATE VIEW sqlReportDomandaPeroduttore AS SELECT * FROM DOMANDE_PRODUTTORI WHERE DOMANDA = '00000000007';"
        "CREATE TABLE APPO_BOLLE AS SELECT * FROM BOLLE WHERE FK_ID_FATTURA=7"));
    // Released so that archivia copies the file with no connection open on it.
    stato.dbDati.reset();
    const QString archivio = archivia(fileDatabase());
    // Changed after archiving, so only a successful restore can bring back SALVATA.
    apriDatabase().esegui(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'CAMBIATA'"));
    stato.dbDati.reset();

    // The restore must succeed even with the views and APPO_BOLLE table added above, unlike the
    // foreign table refused in ArchivioOstileRifiutatoSenzaToccareIlDatabase.
    EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
    stato.dbDati.reset();
    EXPECT_EQ(QDir(cartellaProgramma() + QStringLiteral("/database")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("art30.mdb")})
        << "nessun file di appoggio resta nella cartella";
}

// A working file that the engine cannot write into is kept beside itself and the archive takes
// its place, byte for byte.
TEST_F(TestRipristinoDatabase, DatabaseDanneggiatoConservatoERipristinato)
{
    distilleria("SALVATA");
    const QString archivio = salva();
    // Extracting the archive once gives the archived database's bytes, which the restored file
    // must match.
    contenuto(archivio).reset();
    const QByteArray salvato = impronta(cartellaProgramma() + QStringLiteral("/estratto/art30.mdb"));
    // The working database must have more than 40 pages, so that overwriting pages 10 to 19 stays
    // inside the file.
    const qint64 pagina = leggi(QStringLiteral("PRAGMA page_size")).toLongLong();
    ASSERT_GT(leggi(QStringLiteral("PRAGMA page_count")).toLongLong(), 40);
    stato.dbDati.reset();

    const struct {
        const char* nome;
        std::function<void(QFile&)> guasta;
    } casi[] = {
        {"pagine 10-19 sovrascritte",
         [&](QFile& f) {
             // Pages count from 1, so 9 * pagina is the start of page 10. With 4096-byte pages,
             // for example, writing starts at offset 36864 and covers 40960 bytes.
             f.seek(9 * pagina);
             f.write(QByteArray(10 * pagina, 'X'));
         }},
        {"troncato a metà", [](QFile& f) { f.resize(f.size() / 2); }},
    };
    // The database name plus a suffix formed from Adesso's date and time, which is why the restore
    // is given a fixed clock.
    const QString danneggiato = fileDatabase() + QStringLiteral(".danneggiato-20261213-023005");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from a sound file holding CAMBIATA, so the restore must both replace
        // the data and deal with the damage.
        distilleria("CAMBIATA");
        QFile file(fileDatabase());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        caso.guasta(file);
        file.close();
        const QByteArray guasto = impronta(fileDatabase());

        EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
        EXPECT_EQ(conservato, danneggiato);
        // The kept copy is byte for byte the damaged file, and the working file is byte for byte
        // the archived one.
        EXPECT_EQ(impronta(danneggiato), guasto);
        EXPECT_EQ(impronta(fileDatabase()), salvato);
        EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
        stato.dbDati.reset();
        EXPECT_EQ(QDir(cartellaProgramma() + QStringLiteral("/database")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("art30.mdb"), QFileInfo(danneggiato).fileName()}));
        // Removes the kept file so that the next case, and the final check, start with the
        // database alone.
        ASSERT_TRUE(QFile::remove(danneggiato));
    }

    // A sound working file takes the archive's pages and nothing is kept.
    EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
    // A sound working file yields an empty conservato: nothing was kept aside.
    EXPECT_EQ(conservato, QString());
    soloIlDatabase();
}

TEST_F(TestRipristinoDatabase, ArchivioEstraneoODanneggiatoLasciaIlDatabaseIntatto)
{
    const QByteArray prima = impronta(fileDatabase());

    const QString estraneo = cartellaProgramma() + QStringLiteral("/estraneo.mdb");
    // A database created with another password and only an unrelated DOMANDE table.
    Database::crea(estraneo, QStringLiteral("ALTRA"))->esegui(QStringLiteral("CREATE TABLE DOMANDE (A)"));
    EXPECT_EQ(ripristina(archivia(estraneo)), RipristinoDatabase::DatabaseNonValido);
    EXPECT_EQ(impronta(fileDatabase()), prima);

    const QString vecchio = cartellaProgramma() + QStringLiteral("/vecchio.mdb");
    QFile::copy(fileDatabase(), vecchio);
    // Same schema and password, but an older VERSIONE in tab_setup, which is refused too.
    Database::apri(vecchio, md_Globali::PASSWORD_DB)->esegui(QStringLiteral("UPDATE tab_setup SET VERSIONE = '0.9.0'"));
    EXPECT_EQ(ripristina(archivia(vecchio)), RipristinoDatabase::DatabaseNonValido);
    EXPECT_EQ(impronta(fileDatabase()), prima);

    const QString archivio = archivia(fileDatabase());
    QFile file(archivio);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half of the archive is cut away, so it cannot be read and is reported as
    // ArchivioDanneggiato.
    file.resize(file.size() / 2);
    file.close();
    EXPECT_EQ(ripristina(archivio), Archiviatore::ArchivioDanneggiato);
    EXPECT_EQ(impronta(fileDatabase()), prima);
}

TEST_F(TestRipristinoDatabase, GiornaleDiUnaScritturaInterrottaNonSiRiversaSulRipristino)
{
    distilleria("SALVATA");
    // Row count before the killed program's 1500 inserts, to prove that none of them survive.
    const int righePrima = conta(QStringLiteral("LOGERR"));
    stato.dbDati.reset();
    const QString archivio = salva();
    distilleria("CAMBIATA");

    // A program killed while it writes leaves its journal, whose pages belong to the old file.
    const pid_t figlio = fork();
    // The child writes with riversa, so its changed pages reach the file while the original pages
    // sit in the journal; SIGKILL then stops it before any rollback or cleanup.
    if (figlio == 0) {
        AltroProgramma altro(fileDatabase());
        altro.scrive(true);
        kill(getpid(), SIGKILL);
    }
    int uscita = 0;
    ASSERT_EQ(waitpid(figlio, &uscita, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(uscita));
    // A non-empty -journal beside the database proves the interrupted write left a journal behind.
    ASSERT_GT(QFileInfo(fileDatabase() + QStringLiteral("-journal")).size(), 0);

    // The journal belongs to the old file and must not be played back over the restored one. If it
    // were, the integrity check, the SALVATA name or the LOGERR count below would show it.
    EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
    auto db = Database::apri(fileDatabase(), md_Globali::PASSWORD_DB);
    EXPECT_EQ(db->controlloIntegrita(), QStringLiteral("ok"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT count(*) FROM LOGERR")).toInt(), righePrima);
    db.reset();
    // The journal has been removed along with any other work file.
    soloIlDatabase();
}

TEST_F(TestRipristinoDatabase, BackupMentreUnAltroProgrammaScriveECoerente)
{
    distilleria("SALVATA");
    const int righePrima = conta(QStringLiteral("LOGERR"));
    stato.dbDati.reset();
    {
        // Its write is open but its pages are still its own: the backup takes the committed state.
        AltroProgramma altro(fileDatabase());
        altro.scrive(false);
        // salva runs while altro's transaction is still open and its pages are still only its own.
        auto db = contenuto(salva());
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT count(*) FROM LOGERR")).toInt(), righePrima);
    }
    {
        // Its pages reach the file: the backup waits for its commit and holds all of it.
        AltroProgramma altro(fileDatabase());
        altro.scrive(true);
        // Commits 300 ms later from another thread, while salva waits.
        altro.commitFra(std::chrono::milliseconds(300));
        auto db = contenuto(salva());
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("IN CORSO"));
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT count(*) FROM LOGERR")).toInt(), righePrima + 1500);
    }
    {
        // It does not commit in time: no archive, and the message says why.
        AttesaBreve attesa(std::chrono::milliseconds(200));
        AltroProgramma altro(fileDatabase());
        altro.scrive(true);
        const QString archivio = cartellaProgramma() + QStringLiteral("/salvataggio/altro.bkp");
        Archiviatore zip;
        zip.impostaPerArchivi(0, fileDatabase(), archivio, false);
        EXPECT_EQ(RipristinoDatabase::SalvaVerificato(zip, fileDatabase(), md_Globali::PASSWORD_DB, Versione,
                                                      md_Globali::NOME_DB),
                  RipristinoDatabase::DatabaseInUso);
        // A refused backup leaves no partial archive behind.
        EXPECT_FALSE(QFile::exists(archivio));
        // Rolled back by hand, since ~AltroProgramma only joins the commit thread.
        altro.db->esegui(QStringLiteral("ROLLBACK"));
    }
    soloIlDatabase();
}

TEST_F(TestRipristinoDatabase, RipristinoConUnAltroProgrammaSulDatabase)
{
    distilleria("SALVATA");
    const QString archivio = salva();
    distilleria("CAMBIATA");
    {
        // While it writes, the restore gives up and its rows stay once committed.
        AttesaBreve attesa(std::chrono::milliseconds(200));
        const QByteArray prima = impronta(fileDatabase());
        AltroProgramma altro(fileDatabase());
        altro.scrive(false);
        // Refused within the short wait, with the working file's hash unchanged.
        EXPECT_EQ(ripristina(archivio), RipristinoDatabase::DatabaseInUso);
        EXPECT_EQ(impronta(fileDatabase()), prima);
        // After the commit, the other program's change remains, showing the refused restore undid
        // nothing.
        altro.db->esegui(QStringLiteral("COMMIT"));
        EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("IN CORSO"));
        stato.dbDati.reset();
    }
    {
        // An import of another program holds the database: the restore gives up and changes nothing.
        AttesaBreve attesa(std::chrono::milliseconds(200));
        const QByteArray prima = impronta(fileDatabase());
        // Holding a BloccoDatabase on the file is enough for the restore to refuse, even with no
        // transaction open.
        BloccoDatabase carico(fileDatabase());
        EXPECT_EQ(ripristina(archivio), RipristinoDatabase::DatabaseInUso);
        EXPECT_EQ(impronta(fileDatabase()), prima);
    }
    {
        // Made to wait, it restores once the other program has committed.
        AltroProgramma altro(fileDatabase());
        altro.scrive(true);
        altro.commitFra(std::chrono::milliseconds(300));
        // With the default wait, the restore succeeds after the commit that comes 300 ms later.
        EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
        EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
        stato.dbDati.reset();
    }
    {
        // A program that kept the database open writes into the restored data, not into a lost file.
        AltroProgramma altro(fileDatabase());
        // altro opens before the change and the restore, and inserts after them. Its row showing
        // up in the restored data proves its connection now writes to the file that holds the
        // archive.
        distilleria("CAMBIATA");
        EXPECT_EQ(ripristina(archivio), Archiviatore::Riuscito);
        altro.db->esegui(QStringLiteral("INSERT INTO LOGERR (DESC_APPL) VALUES ('DOPO')"));
        EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("SALVATA"));
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM LOGERR WHERE DESC_APPL = 'DOPO'")), QStringLiteral("1"));
        EXPECT_EQ(apriDatabase().controlloIntegrita(), QStringLiteral("ok"));
        stato.dbDati.reset();
    }
    soloIlDatabase();
}

TEST_F(TestRipristinoDatabase, ArchivioOstileRifiutatoSenzaToccareIlDatabase)
{
    // A copy whose FATTURE page was overwritten still opens and has its tables and version.
    const QString danneggiato = cartellaProgramma() + QStringLiteral("/danneggiato.mdb");
    QFile::copy(fileDatabase(), danneggiato);
    qint64 pagina = 0, dimensione = 0;
    {
        auto db = Database::apri(danneggiato, md_Globali::PASSWORD_DB);
        // rootpage counts from 1, hence the pagina - 1 below.
        pagina = valore(*db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'FATTURE'")).toLongLong();
        dimensione = valore(*db, QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QFile file(danneggiato);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 64 bytes are overwritten, 64 bytes into FATTURE's root page. With root page 5 and 4096-byte
    // pages, for example, the page starts at 16384, so bytes 16448 to 16511 become 'X'. The file
    // header is untouched, so the copy still opens.
    file.seek((pagina - 1) * dimensione + 64);
    file.write(QByteArray(64, 'X'));
    file.close();

    // A copy of the database with schema objects of its own.
    const auto conSchema = [&](const char* sql) {
        // Every call overwrites the same schema.mdb copy before archiving it, so only the script
        // differs between cases.
        const QString copia = cartellaProgramma() + QStringLiteral("/schema.mdb");
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(fileDatabase(), copia));
        Database::apri(copia, md_Globali::PASSWORD_DB)->eseguiScript(QString::fromLatin1(sql));
        return archivia(copia);
    };
    const QString ostile = cartellaProgramma() + QStringLiteral("/ostile.bkp");
    const struct {
        const char* nome;
        std::function<QString()> archivio;
        int atteso;
    } casi[] = {
        {"pagina sovrascritta", [&] { return archivia(danneggiato); }, RipristinoDatabase::DatabaseNonValido},
        {"trigger in più",
         [&] { return conSchema("CREATE TRIGGER svuota AFTER INSERT ON TAB_Fornitura BEGIN DELETE FROM DOMANDE; END"); },
         RipristinoDatabase::DatabaseNonValido},
        {"indice di altra forma",
         [&] { return conSchema("DROP INDEX BOLLE_FATTURA; CREATE INDEX BOLLE_FATTURA ON BOLLE (NUMERO_BOLLA)"); },
         RipristinoDatabase::DatabaseNonValido},
        {"vista di altra forma",
         [&] { return conSchema("DROP VIEW Queryreport_bolle; CREATE VIEW Queryreport_bolle AS SELECT * FROM BOLLE"); },
         RipristinoDatabase::DatabaseNonValido},
        {"tabella in più", [&] { return conSchema("CREATE TABLE ALTRA (A)"); }, RipristinoDatabase::DatabaseNonValido},
        {"dichiara 1 TiB in pochi byte",
         [&] {
             QFile f(ostile);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             // 40 bytes stored but 1 TiB declared: refused as TroppoGrande.
             f.write(archivioCheMente(QByteArray(40, 'a'), quint64(1) << 40));
             return ostile;
         },
         Archiviatore::TroppoGrande},
        {"contiene più di quanto dichiara",
         [&] {
             QFile f(ostile);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             // 300000 bytes stored under a declared size of 1000: the surplus makes the archive
             // ArchivioDanneggiato.
             f.write(archivioCheMente(QByteArray(300000, 'a'), 1000));
             return ostile;
         },
         Archiviatore::ArchivioDanneggiato},
    };
    const QByteArray prima = impronta(fileDatabase());
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case is refused with its own code, the working file's hash is unchanged, and no
        // work file is left in the folder.
        EXPECT_EQ(ripristina(caso.archivio()), caso.atteso);
        EXPECT_EQ(impronta(fileDatabase()), prima);
        soloIlDatabase();
    }
}

TEST_F(TestRipristinoDatabase, ResiduiDiUnLavoroInterrottoTolti)
{
    // What a killed backup and restore leave: their folders and the lock of a program that is gone.
    const QString cartella = cartellaProgramma() + QStringLiteral("/database/");
    // Folders named like the work folders of a backup and of a restore, each holding a
    // half-written art30.mdb.
    for (const char* residuo : {"art30.mdb.backup-AbC123", "art30.mdb.ripristino-XyZ789"}) {
        QDir().mkpath(cartella + QLatin1String(residuo));
        QFile f(cartella + QLatin1String(residuo) + QStringLiteral("/art30.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mezzo");
    }
    const pid_t figlio = fork();
    // A child that exits at once gives a process id known to have ended, for the lock file below.
    if (figlio == 0) _exit(0);
    waitpid(figlio, nullptr, 0);
    QFile blocco(fileDatabase() + QStringLiteral(".lock"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    // The lock names that ended process and this host, so its owner is no longer running here.
    blocco.write(QByteArray::number(figlio) + "\ntormavellino-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    blocco.close();

    // A bounded wait keeps the test short, and the restore must still succeed and leave the
    // database alone in its folder.
    AttesaBreve attesa(std::chrono::milliseconds(2000));
    EXPECT_EQ(ripristina(salva()), Archiviatore::Riuscito);
    soloIlDatabase();
}
