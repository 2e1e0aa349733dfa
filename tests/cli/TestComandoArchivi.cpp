/*
 * Tests the command-line program's backup, restore and carica-fornitura verbs, each run as a
 * separate process on the test's database. The fixture's esegui() captures the standard output,
 * standard error and exit code; the database is then read back with leggi() to see what each run
 * left in it. The cases cover a restore into a database cut in half, a file that is not this
 * program's database, and an import that starts while another handle holds the database.
 */
#include "AmbienteCli.h"

#include "data/Archiviatore.h"
#include "data/BloccoDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <memory>

namespace {

class TestComandoArchivi : public AmbienteCli {
protected:
    static QByteArray contenuto(const QString& percorso)
    {
        QFile file(percorso);
        // An unreadable or missing file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(TestComandoArchivi, BackupERestoreDaUnaCartella)
{
    // The doubled quote stores D'ALBA, a name with an apostrophe that has to survive the round
    // trip.
    apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567897', 'D''ALBA')"));
    stato.dbDati.reset();
    const QString cartella = cartellaProgramma() + QStringLiteral("/notte/");
    QDir().mkpath(cartella);

    ASSERT_EQ(esegui({QStringLiteral("backup"), QStringLiteral("--cartella"), cartella}), 0) << errori.toStdString();
    EXPECT_EQ(uscita, QStringLiteral("Trasferimento dei dati effettuato correttamente\n") + cartella + QStringLiteral("art30.bkp\n"));
    EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("art30.bkp")));

    apriDatabase().esegui(QStringLiteral("DELETE FROM DISTILLERIA"));
    stato.dbDati.reset();
    ASSERT_EQ(esegui({QStringLiteral("restore"), QStringLiteral("--cartella"), cartella}), 0) << errori.toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("D'ALBA"));
    stato.dbDati.reset();

    // The program folder holds no art30.bkp, so the restore fails with exit code 1 and leaves the
    // data as it was.
    EXPECT_EQ(esegui({QStringLiteral("restore"), QStringLiteral("--cartella"), cartellaProgramma()}), 1);
    EXPECT_EQ(errori, QStringLiteral("Operazione non andata a buon fine.\n"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("D'ALBA"));
    stato.dbDati.reset();

    // A working file cut to half is kept aside, and the output says where.
    QFile file(fileDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Halving the file damages it; the restore still succeeds, keeping the damaged copy aside
    // under a name beginning with ".danneggiato-".
    file.resize(file.size() / 2);
    file.close();
    ASSERT_EQ(esegui({QStringLiteral("restore"), QStringLiteral("--cartella"), cartella}), 0) << errori.toStdString();
    const QStringList righe = uscita.split(u'\n');
    // Splitting on '\n' leaves an empty last element after the final newline, so five elements are
    // four printed lines.
    ASSERT_EQ(righe.size(), 5) << uscita.toStdString();
    EXPECT_EQ(righe.at(2), QStringLiteral("Il database danneggiato è stato conservato in:"));
    EXPECT_TRUE(righe.at(3).startsWith(QStringLiteral("- ") + fileDatabase() + QStringLiteral(".danneggiato-")));
    // mid(2) drops the leading "- " and leaves the path of the kept file.
    EXPECT_TRUE(QFile::exists(righe.at(3).mid(2)));
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("D'ALBA"));
}

TEST_F(TestComandoArchivi, LaVoceESempreArt30EUnFileEstraneoNonSiSalva)
{
    // A copy under another name is archived as art30.mdb and restored into itself.
    const QString copia = cartellaProgramma() + QStringLiteral("/database/copia.mdb");
    ASSERT_TRUE(QFile::copy(fileDatabase(), copia));
    const QString cartella = cartellaProgramma() + QStringLiteral("/notte/");
    QDir().mkpath(cartella);
    // Needed because esegui() always passes fileDatabase(); this one names the copy instead and
    // keeps only the error output.
    const auto suCopia = [&](const QString& verbo) {
        QProcess processo;
        processo.start(cartellaProgramma() + QStringLiteral("/tormavellino-cli"),
                       {QStringLiteral("--database"), copia, verbo, QStringLiteral("--cartella"), cartella});
        EXPECT_TRUE(processo.waitForFinished(60000));
        errori = QString::fromUtf8(processo.readAllStandardError());
        return processo.exitCode();
    };
    ASSERT_EQ(suCopia(QStringLiteral("backup")), 0) << errori.toStdString();
    Archiviatore zip;
    zip.impostaPerArchivi(1, cartella + QStringLiteral("art30.bkp"), QStringLiteral("art30.bkp"), false);
    zip.ExtractDirectory = cartellaProgramma();
    // Extracting the archive into the program folder shows the name it stores: art30.mdb, not
    // copia.mdb.
    ASSERT_EQ(zip.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_TRUE(QFile::exists(cartellaProgramma() + QStringLiteral("/art30.mdb")));
    EXPECT_FALSE(QFile::exists(cartellaProgramma() + QStringLiteral("/copia.mdb")));
    EXPECT_EQ(suCopia(QStringLiteral("restore")), 0) << errori.toStdString();

    // A file that is not our database is refused, and no archive is written.
    const QString estraneo = cartellaProgramma() + QStringLiteral("/estraneo.mdb");
    Database::crea(estraneo, QStringLiteral("ALTRA"))->esegui(QStringLiteral("CREATE TABLE DOMANDE (A)"));
    // Three contents that are not this program's database: a database created with the key ALTRA,
    // a repeated SQLite header and an empty file.
    const struct {
        const char* nome;
        QByteArray contenuto;
    } casi[] = {
        {"altra chiave", contenuto(estraneo)},
        {"byte a caso", QByteArray("SQLite format 3").repeated(300)},
        {"vuoto", QByteArray()},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The archive left by an earlier case is removed, so the check at the end of each case
        // sees only what this run wrote.
        QFile::remove(cartella + QStringLiteral("art30.bkp"));
        QFile file(fileDatabase());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(caso.contenuto);
        file.close();
        EXPECT_EQ(esegui({QStringLiteral("backup"), QStringLiteral("--cartella"), cartella}), 1);
        EXPECT_TRUE(uscita.isEmpty());
        // The error names the refused file on the line after the heading.
        EXPECT_TRUE(errori.startsWith(QStringLiteral("Si è verificato un errore durante il BackUp dell'archivio:\n- ") +
                                      fileDatabase() + u'\n'))
            << errori.toStdString();
        EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("art30.bkp")));
    }
}

TEST_F(TestComandoArchivi, CaricoCheAttendeUnAltroProgramma)
{
    // Another program holds the database for a moment: the import waits, then loads.
    auto blocco = std::make_unique<BloccoDatabase>(fileDatabase());
    // The lock is released one second after the import starts; the timer fires only while this
    // test's event loop runs.
    QTimer::singleShot(1000, [&] { blocco.reset(); });
    QProcess processo;
    processo.start(cartellaProgramma() + QStringLiteral("/tormavellino-cli"),
                   {QStringLiteral("--database"), fileDatabase(), QStringLiteral("carica-fornitura"),
                    QStringLiteral(TORMAVELLINO_CASI_CARICO) + QStringLiteral("/ordine-23-23.txt")});
    QElapsedTimer tempo;
    tempo.start();
    // Processing events while waiting lets the timer release the lock; waiting on the process
    // alone would keep the lock forever and the run would end only at the 60-second limit.
    while (processo.state() != QProcess::NotRunning && tempo.elapsed() < 60000) {
        QCoreApplication::processEvents();
        processo.waitForFinished(50);
    }
    // The lock must already be released when the import ends, showing that it waited instead of
    // failing.
    EXPECT_FALSE(blocco);
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(processo.readAllStandardOutput()), QStringLiteral("Carico fornitura correttamente eseguito\n"));
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 1);
}
