#include "data/RipristinoDatabase.h"

#include "data/BloccoDatabase.h"
#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

const char* const TabelleDelProgramma[] = {
    "CAMPAGNA", "TIPO_ARTICOLO_DOMANDA", "VARIETA", "LAVORAZIONI", "TAB_COLORE", "TAB_PROVINCIE", "DISTILLERIA",
    "DOMANDE", "FATTURE", "BOLLE", "DOMANDE_PRODUTTORI", "TAB_UTF", "PRODUTTORI", "TAB_ID_UTF_PRODUTTORE",
    "tab_setup", "LOGERR", "HELP", "PROG_DSK"};

// Room left on the disk for the journal and the growth of the working file.
constexpr qint64 MargineDisco = 16 * 1024 * 1024;

qint64 limiteEstrazione(const QString& cartella)
{
    const qint64 libero = QStorageInfo(cartella).bytesAvailable();
    if (libero < 0) return RipristinoDatabase::LimiteDatabase;
    return std::clamp(libero - MargineDisco, qint64(0), RipristinoDatabase::LimiteDatabase);
}

// A working file that is no database of ours cannot take the pages; the checked file replaces it
// whole, once the journal that belonged to the old file is gone.
void sostituisci(const QString& verificato, const QString& fileDatabase)
{
    QFile::remove(fileDatabase + QStringLiteral("-journal"));
    QFile::remove(fileDatabase);
    if (!QFile::rename(verificato, fileDatabase)) {
        throw Errore(NumeriErrore::PermessoNegato, QStringLiteral("Permesso negato: %1").arg(fileDatabase));
    }
}

void scriviNelDatabase(const QString& verificato, const QString& fileDatabase, const QString& chiave)
{
    std::unique_ptr<Database> lavoro;
    try {
        lavoro = Database::apri(fileDatabase, chiave);
    } catch (const Errore& e) {
        const bool estraneo = e.numero() == NumeriErrore::BaseDatabase + SQLITE_NOTADB || !QFileInfo::exists(fileDatabase);
        if (!estraneo) throw;
    }
    if (!lavoro) return sostituisci(verificato, fileDatabase);
    auto origine = Database::apri(verificato, chiave);
    lavoro->copiaDa(*origine, BloccoDatabase::attesa());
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
        for (const char* tabella : TabelleDelProgramma) {
            if (!db->esisteTabella(QString::fromLatin1(tabella))) return false;
        }
        Istruzione query = db->prepara(QStringLiteral("SELECT VERSIONE FROM tab_setup"));
        return query.avanza() && query.testo(0) == versione;
    } catch (const Errore&) {
        return false;
    }
}

int RipristinoDatabase::EstraiVerificato(Archiviatore& zip, const QString& fileDatabase, const QString& chiave,
                                         const QString& versione, const QString& nomeVoce)
{
    return conBlocco(fileDatabase, BloccoDatabase::ModelloCartellaRipristino(fileDatabase), [&](const QString& appoggio) {
        zip.ExtractDirectory = appoggio;
        zip.CartellaLavoro = appoggio;
        zip.LimiteEstrazione = limiteEstrazione(appoggio);
        const int esito = zip.Extract(QStringLiteral("0"));
        if (esito != Archiviatore::Riuscito) return esito;

        const QString estratto = QDir(appoggio).filePath(nomeVoce);
        if (!DatabaseDelProgramma(estratto, chiave, versione)) return DatabaseNonValido;
        scriviNelDatabase(estratto, fileDatabase, chiave);
        return static_cast<int>(Archiviatore::Riuscito);
    });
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
