#include "data/RipristinoDatabase.h"

#include "data/BloccoDatabase.h"
#include "data/Database.h"
#include "data/SchemaDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

// Room left on the disk for the journal and the growth of the working file.
constexpr qint64 MargineDisco = 16 * 1024 * 1024;

const QString SuffissoGiornale = QStringLiteral("-journal");

qint64 limiteEstrazione(const QString& cartella)
{
    const qint64 libero = QStorageInfo(cartella).bytesAvailable();
    if (libero < 0) return RipristinoDatabase::LimiteDatabase;
    return std::clamp(libero - MargineDisco, qint64(0), RipristinoDatabase::LimiteDatabase);
}

// A working file that opens with the key and passes the integrity check; false for one that is
// damaged in any way. One that another program keeps busy is no damaged file: that failure goes on.
bool integro(const QString& fileDatabase, const QString& chiave)
{
    try {
        return Database::apri(fileDatabase, chiave)->controlloIntegrita() == QLatin1String("ok");
    } catch (const Errore& e) {
        if (e.numero() == NumeriErrore::DatabaseInUso) throw;
        return false;
    }
}

// The name a damaged working file is kept under, beside it: never one that exists.
QString nomeDanneggiato(const QString& fileDatabase, const QDateTime& adesso)
{
    const QString base = fileDatabase + QStringLiteral(".danneggiato-") + adesso.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nome = base;
    for (int n = 2; QFileInfo::exists(nome) || QFileInfo::exists(nome + SuffissoGiornale); ++n) {
        nome = base + u'-' + QString::number(n);
    }
    return nome;
}

void rinomina(const QString& da, const QString& a)
{
    if (!QFile::rename(da, a)) {
        throw Errore(NumeriErrore::PermessoNegato, QStringLiteral("Permesso negato: %1").arg(da));
    }
}

// The damaged file goes aside with its journal, whose pages belong to it, and the checked file
// takes its place; when that cannot be done the damaged file is put back.
void sostituisci(const QString& verificato, const QString& fileDatabase, const QString& conservato)
{
    const QString giornale = fileDatabase + SuffissoGiornale;
    if (QFileInfo::exists(fileDatabase)) rinomina(fileDatabase, conservato);
    if (QFileInfo::exists(giornale)) rinomina(giornale, conservato + SuffissoGiornale);
    if (!QFile::rename(verificato, fileDatabase)) {
        QFile::rename(conservato, fileDatabase);
        QFile::rename(conservato + SuffissoGiornale, giornale);
        throw Errore(NumeriErrore::PermessoNegato, QStringLiteral("Permesso negato: %1").arg(fileDatabase));
    }
}

// Answers the name the damaged working file was kept under, or "".
QString scriviNelDatabase(const QString& verificato, const QString& fileDatabase, const QString& chiave,
                          const QDateTime& adesso)
{
    if (!QFileInfo::exists(fileDatabase)) {
        QFile::remove(fileDatabase + SuffissoGiornale);
        rinomina(verificato, fileDatabase);
        return QString();
    }
    if (!integro(fileDatabase, chiave)) {
        const QString conservato = nomeDanneggiato(fileDatabase, adesso);
        sostituisci(verificato, fileDatabase, conservato);
        return conservato;
    }
    auto lavoro = Database::apri(fileDatabase, chiave);
    auto origine = Database::apri(verificato, chiave);
    lavoro->copiaDa(*origine, BloccoDatabase::attesa());
    return QString();
}

// Runs `lavoro` holding the database's lock, in a temporary folder beside the database that goes
// however the work ends; DatabaseInUso when another program keeps the lock or the pages.
int conBlocco(const QString& fileDatabase, const QString& modello, const std::function<int(const QString&)>& lavoro)
{
    try {
        BloccoDatabase blocco(fileDatabase);
        QTemporaryDir appoggio(modello);
        if (!appoggio.isValid()) return Archiviatore::ErroreScrittura;
        return lavoro(appoggio.path());
    } catch (const Errore& e) {
        if (e.numero() == NumeriErrore::DatabaseInUso) return RipristinoDatabase::DatabaseInUso;
        throw;
    }
}

}  // namespace

bool RipristinoDatabase::DatabaseDelProgramma(const QString& file, const QString& chiave, const QString& versione)
{
    try {
        auto db = Database::apri(file, chiave);
        if (db->controlloIntegrita() != QLatin1String("ok")) return false;
        if (!SchemaDatabase::SchemaDelProgramma(*db)) return false;
        Istruzione query = db->prepara(QStringLiteral("SELECT VERSIONE FROM tab_setup"));
        return query.avanza() && query.testo(0) == versione;
    } catch (const Errore&) {
        return false;
    }
}

int RipristinoDatabase::EstraiVerificato(Archiviatore& zip, const QString& fileDatabase, const QString& chiave,
                                         const QString& versione, const QString& nomeVoce, const QDateTime& adesso,
                                         QString& conservato)
{
    conservato.clear();
    return conBlocco(fileDatabase, BloccoDatabase::ModelloCartellaRipristino(fileDatabase), [&](const QString& appoggio) {
        zip.ExtractDirectory = appoggio;
        zip.CartellaLavoro = appoggio;
        zip.LimiteEstrazione = limiteEstrazione(appoggio);
        const int esito = zip.Extract(QStringLiteral("0"));
        if (esito != Archiviatore::Riuscito) return esito;

        const QString estratto = QDir(appoggio).filePath(nomeVoce);
        if (!DatabaseDelProgramma(estratto, chiave, versione)) return DatabaseNonValido;
        conservato = scriviNelDatabase(estratto, fileDatabase, chiave, adesso);
        return static_cast<int>(Archiviatore::Riuscito);
    });
}

QString RipristinoDatabase::AvvisoDanneggiato(const QString& conservato)
{
    if (conservato.isEmpty()) return QString();
    return QStringLiteral("Il database danneggiato è stato conservato in:\r\n- ") + conservato;
}

int RipristinoDatabase::SalvaVerificato(Archiviatore& zip, const QString& fileDatabase, const QString& chiave,
                                        const QString& versione, const QString& nomeVoce)
{
    return conBlocco(fileDatabase, BloccoDatabase::ModelloCartellaBackup(fileDatabase), [&](const QString& appoggio) {
        const QString copia = QDir(appoggio).filePath(nomeVoce);
        {
            auto origine = Database::apri(fileDatabase, chiave);
            Database::crea(copia, chiave)->copiaDa(*origine, BloccoDatabase::attesa());
        }
        if (!DatabaseDelProgramma(copia, chiave, versione)) {
            throw Errore(NumeriErrore::BaseDatabase + SQLITE_NOTADB,
                         QStringLiteral("Il file non è un database valido del programma: %1").arg(fileDatabase));
        }
        zip.FilesToProcess = copia;
        zip.CartellaLavoro = appoggio;
        return zip.Add(QStringLiteral("0"));
    });
}
