#include "core/UnitaQt.h"

#include "data/CopiaFile.h"
#include "data/Errore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

UnitaQt::UnitaQt(QString radiceA, QString radiceB) : m_radiceA(std::move(radiceA)), m_radiceB(std::move(radiceB)) {}

QString UnitaQt::unitaDelPercorso(const QString& percorso) const
{
    const QString pulito = QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
    for (const auto& [unita, radice] : {std::pair{QStringLiteral("A:"), m_radiceA}, std::pair{QStringLiteral("B:"), m_radiceB}}) {
        const QString r = QDir::cleanPath(radice);
        if (pulito == r || pulito.startsWith(r + QLatin1Char('/'))) return unita;
    }
    return QString();
}

QString UnitaQt::radice(const QString& unita) const
{
    return unita.compare(QStringLiteral("B:"), Qt::CaseInsensitive) == 0 ? m_radiceB : m_radiceA;
}

QString UnitaQt::radicePronta(const QString& unita) const
{
    const QString r = radice(unita);
    if (!QFileInfo(r).isDir()) {
        throw Errore(NumeriErrore::UnitaNonDisponibile, QStringLiteral("Periferica non disponibile"));
    }
    const QStorageInfo volume(r);
    if (!volume.isValid() || !volume.isReady() || QDir::cleanPath(volume.rootPath()) != QDir::cleanPath(r)) {
        throw Errore(NumeriErrore::DiscoNonPronto, QStringLiteral("Disco non pronto"));
    }
    return r;
}

QStringList UnitaQt::fileDellaRadice(const QString& unita)
{
    return QDir(radicePronta(unita)).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void UnitaQt::cancellaFile(const QString& unita, const QString& nomeFile)
{
    const QString r = radicePronta(unita);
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
    if (!unita.isEmpty() && QStorageInfo(radicePronta(unita)).isReadOnly()) {
        throw Errore(NumeriErrore::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    }
    CopiaFile(sorgente, destinazione);
}
