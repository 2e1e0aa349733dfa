/*
 * Decides where the program's files live and readies the working folder. Decidi picks build-tree
 * or installed folders from the executable's location and the environment. DelProcesso keeps that
 * choice for the whole process. Prepara then creates the working and database folders, seeds the
 * database from the shipped copy and checks write access. Every failure becomes a message for the
 * user rather than an exception.
 */
#include "core/CartelleProgramma.h"

#include "core/Costanti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

const QString NomeCartella = QStringLiteral("tormavellino");
const QString CartellaDatabase = QStringLiteral("database");

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute; "" without a home.
QString cartellaDatiUtente(const QProcessEnvironment& ambiente)
{
    const QString xdg = ambiente.value(QStringLiteral("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is ignored and the HOME fallback is used instead.
    if (QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    const QString casa = ambiente.value(QStringLiteral("HOME"));
    if (QDir::isAbsolutePath(casa)) return QDir::cleanPath(casa + QStringLiteral("/.local/share"));
    return QString();
}

bool scrivibile(const QString& cartella)
{
    // Writability is tested by actually creating a file. The temporary file is removed again when
    // it goes out of scope.
    QTemporaryFile prova(cartella + QStringLiteral("/.prova-XXXXXX"));
    return prova.open();
}

// Copies the shipped database in through a temporary name: a failed copy leaves nothing, and a
// database that appeared meanwhile is not replaced.
bool copiaDatabase(const QString& spedito, const QString& file)
{
    const QString temporaneo = file + QStringLiteral(".nuovo");
    // Clears a leftover from an earlier interrupted copy so the copy below can create the name.
    QFile::remove(temporaneo);
    if (!QFile::copy(spedito, temporaneo)) {
        QFile::remove(temporaneo);
        return false;
    }
    // Only the owner may read and write the new database.
    QFile::setPermissions(temporaneo, QFile::ReadOwner | QFile::WriteOwner);
    // QFile::rename does not overwrite an existing file. If the rename fails, the outcome depends
    // on whether a database now stands at the final name.
    if (QFile::rename(temporaneo, file)) return true;
    QFile::remove(temporaneo);
    return QFileInfo(file).isFile();
}

bool leggibileEScrivibile(const QString& file)
{
    if (!QFileInfo(file).isFile()) return false;
    QFile prova(file);
    // Opening read-write checks the permissions that the program will need on the database.
    return prova.open(QIODevice::ReadWrite);
}

}  // namespace

CartelleProgramma CartelleProgramma::Decidi(const QString& cartellaEseguibile, const QProcessEnvironment& ambiente)
{
    const QString installate =
        QDir::cleanPath(QDir(cartellaEseguibile).filePath(QStringLiteral(TORMAVELLINO_RISORSE_INSTALLATE)));
    // With no installed resource folder the program runs from a build tree, so both folders are
    // the executable's own.
    if (!QFileInfo(installate).isDir()) return {cartellaEseguibile, cartellaEseguibile, false};
    const QString dati = cartellaDatiUtente(ambiente);
    // Without any usable home folder lavoro stays empty, and Prepara turns that into its refusal
    // message.
    return {dati.isEmpty() ? QString() : QDir(dati).filePath(NomeCartella), installate, true};
}

const CartelleProgramma& CartelleProgramma::DelProcesso()
{
    // A function-local static, so the decision is made once, on first use.
    static const CartelleProgramma cartelle =
        Decidi(QCoreApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment());
    return cartelle;
}

QString CartelleProgramma::Prepara() const
{
    if (!installato) return QString();
    const auto rifiuto = [this](const QString& motivo) {
        return QStringLiteral("La cartella dei dati non è utilizzabile:\r\n") +
               (lavoro.isEmpty() ? QStringLiteral("(non determinata)") : lavoro) + QStringLiteral("\r\n\r\n") + motivo +
               QStringLiteral("\r\n\r\nIl programma termina.");
    };
    if (lavoro.isEmpty()) return rifiuto(QStringLiteral("Le variabili XDG_DATA_HOME e HOME non sono impostate."));

    const QString database = lavoro + u'/' + CartellaDatabase;
    // The working folder is created and tested before its database subfolder.
    for (const QString& cartella : {lavoro, database}) {
        if (!QDir().mkpath(cartella)) return rifiuto(QStringLiteral("Impossibile creare la cartella ") + cartella + u'.');
        if (!scrivibile(cartella)) return rifiuto(QStringLiteral("Impossibile scrivere nella cartella ") + cartella + u'.');
    }

    const QString file = database + u'/' + md_Globali::NOME_DB;
    // An existing database file is never copied over; it only has to pass the access check below.
    if (!QFileInfo::exists(file)) {
        const QString spedito = risorse + u'/' + CartellaDatabase + u'/' + md_Globali::NOME_DB;
        if (!QFileInfo(spedito).isFile()) return rifiuto(QStringLiteral("Manca il database di partenza ") + spedito + u'.');
        if (!copiaDatabase(spedito, file)) {
            return rifiuto(QStringLiteral("Impossibile copiare il database di partenza in ") + file + u'.');
        }
    }
    if (!leggibileEScrivibile(file)) {
        return rifiuto(QStringLiteral("Impossibile leggere e scrivere il database ") + file + u'.');
    }
    return QString();
}
