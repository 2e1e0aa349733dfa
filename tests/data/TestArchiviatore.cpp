/*
 * Tests Archiviatore, whose public fields configure a zip backup (Add) and restore (Extract), and
 * reads the archives with libzip to check their format. The cases cover a single entry stored
 * without folders, deflate versus store by extension, an archive split over diskettes through the
 * spazioLibero and richiestaDisco callbacks, interruption, damaged and missing archives, and a
 * size limit on extraction. The two builders set the fields used for a backup of the database file
 * and for a restore into the database folder.
 */
#include "data/Archiviatore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array.
QByteArray leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dati);
}

// Bytes that do not compress, so that the archive needs several diskettes.
QByteArray datiCasuali(qsizetype quanti)
{
    // The fixed seed makes the bytes, and so the number of diskettes, the same on every run.
    QByteArray dati(quanti, Qt::Uninitialized);
    QRandomGenerator generatore(42);
    for (char& c : dati) c = static_cast<char>(generatore.bounded(256));
    return dati;
}

class TestArchiviatore : public ::testing::Test {
protected:
    TestArchiviatore()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("database"));
        QDir(m_dir.path()).mkpath(QStringLiteral("archivio"));
        QDir(m_dir.path()).mkpath(QStringLiteral("floppy"));
    }
    QString percorso(const QString& relativo) const { return m_dir.filePath(relativo); }
    // UsePaths false stores the entry by file name alone, as the entry check in the first test
    // shows.
    Archiviatore archiviatorePerBackup(const QString& archivio) const
    {
        Archiviatore zip;
        zip.Overwrite = 2;
        zip.StoredExtensions = QStringLiteral(".ZIP;.LZH;.ARC;.ARJ;.ZOO;.bkp;");
        zip.UsePaths = false;
        zip.FilesToProcess = percorso(QStringLiteral("database/art30.mdb"));
        zip.ZipFileName = archivio;
        return zip;
    }
    // With Overwrite at 2, extraction replaces an existing file without asking. The first test
    // shows that 0 keeps the existing file.
    Archiviatore archiviatorePerRestore(const QString& archivio) const
    {
        Archiviatore zip;
        zip.Overwrite = 2;
        zip.UsePaths = false;
        zip.FilesToProcess = QStringLiteral("*.*");
        zip.ZipFileName = archivio;
        zip.ExtractDirectory = percorso(QStringLiteral("database"));
        return zip;
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(TestArchiviatore, ZipStandardConIlSoloFileSenzaCartelle)
{
    const QByteArray originale = QByteArray("contenuto del database ").repeated(2000);
    scrivi(percorso(QStringLiteral("database/art30.mdb")), originale);
    Archiviatore backup = archiviatorePerBackup(percorso(QStringLiteral("archivio/art30.bkp")));
    ASSERT_EQ(backup.Add(QStringLiteral("0")), Archiviatore::Riuscito);

    int errore = 0;
    // ZIP_CHECKCONS makes libzip also check that the archive is consistent, so passing means a
    // standard zip.
    zip_t* zip = zip_open(QFile::encodeName(percorso(QStringLiteral("archivio/art30.bkp"))).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zip_get_num_entries(zip, 0), 1);
    EXPECT_STREQ(zip_get_name(zip, 0, 0), "art30.mdb");
    zip_stat_t info;
    zip_stat_index(zip, 0, 0, &info);
    EXPECT_EQ(info.comp_method, ZIP_CM_DEFLATE);
    // Repeated text compresses, so deflate must have made the entry smaller.
    EXPECT_LT(info.comp_size, info.size);
    zip_discard(zip);

    scrivi(percorso(QStringLiteral("database/art30.mdb")), "cambiato");
    Archiviatore restore = archiviatorePerRestore(percorso(QStringLiteral("archivio/art30.bkp")));
    ASSERT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_EQ(leggi(percorso(QStringLiteral("database/art30.mdb"))), originale) << "sovrascrive senza chiedere";

    scrivi(percorso(QStringLiteral("database/art30.mdb")), "tenuto");
    restore.Overwrite = 0;
    // Keeping the existing file still counts as Riuscito.
    ASSERT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_EQ(leggi(percorso(QStringLiteral("database/art30.mdb"))), QByteArray("tenuto"));
}

TEST_F(TestArchiviatore, EstensioniMemorizzateSenzaCompressione)
{
    scrivi(percorso(QStringLiteral("database/art30.mdb")), QByteArray(50000, 'a'));
    Archiviatore backup = archiviatorePerBackup(percorso(QStringLiteral("archivio/art30.bkp")));
    // ".MDB" matches art30.mdb whatever the case, so the entry is stored uncompressed.
    backup.StoredExtensions = QStringLiteral(".ZIP;.MDB;");
    ASSERT_EQ(backup.Add(QStringLiteral("0")), Archiviatore::Riuscito);
    int errore = 0;
    zip_t* zip = zip_open(QFile::encodeName(percorso(QStringLiteral("archivio/art30.bkp"))).constData(), ZIP_RDONLY, &errore);
    ASSERT_NE(zip, nullptr);
    zip_stat_t info;
    zip_stat_index(zip, 0, 0, &info);
    EXPECT_EQ(info.comp_method, ZIP_CM_STORE);
    zip_discard(zip);
}

TEST_F(TestArchiviatore, ArchivioSuTreDischettiERitorno)
{
    // 250000 random bytes with 100000 free per diskette need three diskettes.
    const QByteArray originale = datiCasuali(250000);
    scrivi(percorso(QStringLiteral("database/art30.mdb")), originale);
    const QString nelDrive = percorso(QStringLiteral("floppy/art30.bkp"));
    QList<QByteArray> dischetti;
    QList<int> richieste;

    Archiviatore backup = archiviatorePerBackup(nelDrive);
    backup.MultidiskMode = true;
    backup.spazioLibero = [] { return qint64(100000); };
    // Called before diskettes 2 and 3. It saves what is in the drive and removes the file, which
    // stands for putting in an empty diskette.
    backup.richiestaDisco = [&](int numero) {
        richieste << numero;
        dischetti << leggi(nelDrive);
        QFile::remove(nelDrive);
    };
    ASSERT_EQ(backup.Add(QStringLiteral("0")), Archiviatore::Riuscito);
    // The last diskette is still in the drive when Add returns.
    dischetti << leggi(nelDrive);
    EXPECT_EQ(richieste, (QList<int>{2, 3}));
    ASSERT_EQ(dischetti.size(), 3);
    for (const QByteArray& d : dischetti) EXPECT_LE(d.size(), 100000);

    // The restore starts with the first diskette in the drive, then gets the last and the second.
    richieste.clear();
    scrivi(nelDrive, dischetti.at(0));
    scrivi(percorso(QStringLiteral("database/art30.mdb")), "vecchio");
    Archiviatore restore = archiviatorePerRestore(nelDrive);
    restore.MultidiskMode = true;
    // Request 0 gets the last diskette (index 2), and request n gets diskette n. The expected {0,
    // 2} means the last diskette is read first, then the second.
    restore.richiestaDisco = [&](int numero) {
        richieste << numero;
        scrivi(nelDrive, dischetti.at(numero == 0 ? 2 : numero - 1));
    };
    ASSERT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_EQ(richieste, (QList<int>{0, 2}));
    EXPECT_EQ(leggi(percorso(QStringLiteral("database/art30.mdb"))), originale);
}

TEST_F(TestArchiviatore, InterruzioneEArchivioDanneggiato)
{
    scrivi(percorso(QStringLiteral("database/art30.mdb")), datiCasuali(250000));
    const QString nelDrive = percorso(QStringLiteral("floppy/art30.bkp"));
    Archiviatore backup = archiviatorePerBackup(nelDrive);
    backup.MultidiskMode = true;
    backup.spazioLibero = [] { return qint64(100000); };
    // Interrupting from inside the callback makes Add return Interrotto.
    backup.richiestaDisco = [&](int) { backup.Interrompi(); };
    EXPECT_EQ(backup.Add(QStringLiteral("0")), Archiviatore::Interrotto);

    const QString cartella = percorso(QStringLiteral("archivio/art30.bkp"));
    Archiviatore intero = archiviatorePerBackup(cartella);
    ASSERT_EQ(intero.Add(QStringLiteral("0")), Archiviatore::Riuscito);
    const QByteArray completo = leggi(cartella);
    // A backup cut in half must give ArchivioDanneggiato and leave the database file untouched.
    scrivi(cartella, completo.left(completo.size() / 2));
    scrivi(percorso(QStringLiteral("database/art30.mdb")), "intatto");
    Archiviatore restore = archiviatorePerRestore(cartella);
    EXPECT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::ArchivioDanneggiato);
    EXPECT_EQ(leggi(percorso(QStringLiteral("database/art30.mdb"))), QByteArray("intatto"));

    restore.ZipFileName = percorso(QStringLiteral("archivio/manca.bkp"));
    // A missing archive gives FileNonTrovato.
    EXPECT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::FileNonTrovato);
}

TEST_F(TestArchiviatore, EstrazioneLimitataSenzaLeggereTuttoInMemoria)
{
    // Zeros shrink a thousandfold: a small archive that would fill the disk.
    const QString grande = percorso(QStringLiteral("archivio/art30.mdb"));
    {
        QFile file(grande);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize grows the empty file to 64 MiB of zero bytes.
        ASSERT_TRUE(file.resize(qint64(64) << 20));
    }
    Archiviatore backup = archiviatorePerBackup(percorso(QStringLiteral("archivio/art30.bkp")));
    backup.FilesToProcess = grande;
    // The temporary archive is built in this folder. The entry check below shows it is removed
    // once Add succeeds.
    backup.CartellaLavoro = percorso(QStringLiteral("archivio"));
    ASSERT_EQ(backup.Add(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_LT(QFileInfo(percorso(QStringLiteral("archivio/art30.bkp"))).size(), qint64(1) << 20);
    EXPECT_EQ(QDir(percorso(QStringLiteral("archivio"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("art30.bkp"), QStringLiteral("art30.mdb")}))
        << "the temporary archive is gone";

    scrivi(percorso(QStringLiteral("database/art30.mdb")), "intatto");
    Archiviatore restore = archiviatorePerRestore(percorso(QStringLiteral("archivio/art30.bkp")));
    // A limit of 1 MiB, and one just one byte under 64 MiB, both give TroppoGrande and leave the
    // database untouched.
    for (const qint64 limite : {qint64(1) << 20, (qint64(64) << 20) - 1}) {
        restore.LimiteEstrazione = limite;
        EXPECT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::TroppoGrande) << limite;
        EXPECT_EQ(leggi(percorso(QStringLiteral("database/art30.mdb"))), QByteArray("intatto"));
    }
    // A limit equal to the extracted size is allowed, so the file is restored at its full 64 MiB.
    restore.LimiteEstrazione = qint64(64) << 20;
    ASSERT_EQ(restore.Extract(QStringLiteral("0")), Archiviatore::Riuscito);
    EXPECT_EQ(QFileInfo(percorso(QStringLiteral("database/art30.mdb"))).size(), qint64(64) << 20);
}
