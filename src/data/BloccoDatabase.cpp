/*
 * Implements the cross-program lock of a database file with a QLockFile beside it. Once the lock
 * is held, it deletes backup or restore folders left by an earlier run. All constructions share
 * one wait, g_attesa, which is ten seconds unless impostaAttesa changes it.
 */
#include "data/BloccoDatabase.h"

#include "data/Errore.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::chrono::milliseconds g_attesa{10000};

const QString SuffissoBackup = QStringLiteral(".backup-");
const QString SuffissoRipristino = QStringLiteral(".ripristino-");

QString modello(const QString& fileDatabase, const QString& suffisso)
{
    // The path is absolute, so the folder is made beside the database whatever the current folder;
    // rimuoviResidui finds it by the database name plus the suffix.
    return QFileInfo(fileDatabase).absoluteFilePath() + suffisso + QStringLiteral("XXXXXX");
}

}  // namespace

BloccoDatabase::BloccoDatabase(const QString& fileDatabase)
    : m_blocco(QFileInfo(fileDatabase).absoluteFilePath() + QStringLiteral(".lock"))
{
    // Only a lock whose program is gone is stale, however long the work takes.
    m_blocco.setStaleLockTime(0);
    if (!m_blocco.tryLock(static_cast<int>(g_attesa.count()))) {
        // LockFailedError means another program still held the lock after the wait; any other
        // error means the lock file could not be made.
        if (m_blocco.error() == QLockFile::LockFailedError) throw Errore(NumeriErrore::DatabaseInUso, TestoDatabaseInUso);
        throw Errore(NumeriErrore::PermessoNegato,
                     QStringLiteral("Impossibile scrivere nella cartella del database: %1").arg(fileDatabase));
    }
    rimuoviResidui(fileDatabase);
}

std::chrono::milliseconds BloccoDatabase::attesa()
{
    return g_attesa;
}

void BloccoDatabase::impostaAttesa(std::chrono::milliseconds attesa)
{
    g_attesa = attesa;
}

QString BloccoDatabase::ModelloCartellaBackup(const QString& fileDatabase)
{
    return modello(fileDatabase, SuffissoBackup);
}

QString BloccoDatabase::ModelloCartellaRipristino(const QString& fileDatabase)
{
    return modello(fileDatabase, SuffissoRipristino);
}

void BloccoDatabase::rimuoviResidui(const QString& fileDatabase)
{
    const QFileInfo database(fileDatabase);
    QDir cartella = database.absoluteDir();
    const QStringList residui = cartella.entryList(
        {database.fileName() + SuffissoBackup + u'*', database.fileName() + SuffissoRipristino + u'*'},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& nome : residui) QDir(cartella.filePath(nome)).removeRecursively();
}
