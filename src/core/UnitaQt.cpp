/*
 * Serves the diskette-drive interface on Linux by mapping "A:" and "B:" onto two mount folders.
 * Every drive operation first passes through radicePronta, which requires the folder to be the
 * root of a mounted, ready volume, then lists, deletes, measures or copies. Problems become Errore
 * values with the numbers the windows test. Listings drop files that carry the FAT hidden or
 * system mark.
 */
#include "core/UnitaQt.h"

#include "data/CopiaFile.h"
#include "data/Errore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The hidden or system mark of a file on a FAT medium; other file systems have none.
bool nascostoODiSistema(const QString& percorso)
{
    // O_NONBLOCK keeps the open from waiting on a special file. A file that cannot be opened
    // counts as visible.
    const int descrittore = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descrittore < 0) return false;
    __u32 attributi = 0;
    // The ioctl fails on file systems other than FAT, so files there are never treated as hidden.
    const bool letti = ::ioctl(descrittore, FAT_IOCTL_GET_ATTRIBUTES, &attributi) == 0;
    ::close(descrittore);
    return letti && (attributi & (ATTR_HIDDEN | ATTR_SYS)) != 0;
}

}  // namespace

UnitaQt::UnitaQt(QString radiceA, QString radiceB) : m_radiceA(std::move(radiceA)), m_radiceB(std::move(radiceB)) {}

QString UnitaQt::unitaDelPercorso(const QString& percorso) const
{
    const QString pulito = QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
    // A is checked before B.
    for (const auto& [unita, radice] : {std::pair{QStringLiteral("A:"), m_radiceA}, std::pair{QStringLiteral("B:"), m_radiceB}}) {
        const QString r = QDir::cleanPath(radice);
        // The separator is added so that a root "/m/a" does not match "/m/ab".
        if (pulito == r || pulito.startsWith(r + QLatin1Char('/'))) return unita;
    }
    return QString();
}

QString UnitaQt::radice(const QString& unita) const
{
    // Anything but "B:" in any case, including "", selects drive A.
    return unita.compare(QStringLiteral("B:"), Qt::CaseInsensitive) == 0 ? m_radiceB : m_radiceA;
}

QString UnitaQt::radicePronta(const QString& unita) const
{
    const QString r = radice(unita);
    if (!QFileInfo(r).isDir()) {
        throw Errore(NumeriErrore::UnitaNonDisponibile, QStringLiteral("Periferica non disponibile"));
    }
    const QStorageInfo volume(r);
    // The volume must be rooted exactly at the drive folder. An empty mount point that merely lies
    // on its parent's file system counts as a disk that is not ready.
    if (!volume.isValid() || !volume.isReady() || QDir::cleanPath(volume.rootPath()) != QDir::cleanPath(r)) {
        throw Errore(NumeriErrore::DiscoNonPronto, QStringLiteral("Disco non pronto"));
    }
    return r;
}

QStringList UnitaQt::fileDellaRadice(const QString& unita)
{
    return fileVisibili(radicePronta(unita));
}

QStringList UnitaQt::fileVisibili(const QString& cartella)
{
    const QDir radice(cartella);
    QStringList visibili = radice.entryList(QDir::Files);
    visibili.removeIf([&radice](const QString& nome) { return nascostoODiSistema(radice.filePath(nome)); });
    return visibili;
}

void UnitaQt::cancellaFile(const QString& unita, const QString& nomeFile)
{
    const QString r = radicePronta(unita);
    // A read-only volume gives the access error before any removal is tried. A removal that then
    // fails is reported as permission denied.
    if (QStorageInfo(r).isReadOnly()) {
        throw Errore(NumeriErrore::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    }
    if (!QFile::remove(QDir(r).filePath(nomeFile))) {
        throw Errore(NumeriErrore::PermessoNegato, QStringLiteral("Permesso negato"));
    }
}

qint64 UnitaQt::spazioLibero(const QString& unita)
{
    return QStorageInfo(radicePronta(unita)).bytesAvailable();
}

void UnitaQt::copiaFile(const QString& sorgente, const QString& destinazione)
{
    const QString unita = unitaDelPercorso(destinazione);
    // Only destinations on a drive are checked for readiness and write protection. Any other path
    // goes straight to CopiaFile.
    if (!unita.isEmpty() && QStorageInfo(radicePronta(unita)).isReadOnly()) {
        throw Errore(NumeriErrore::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    }
    CopiaFile(sorgente, destinazione);
}
