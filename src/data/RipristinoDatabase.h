#pragma once

#include "data/Archiviatore.h"

#include <QDateTime>
#include <QString>

// Backup and restore that never hand over a torn, damaged or foreign database. Both hold the
// database's lock (BloccoDatabase) for the whole work and keep their temporary files in a folder
// beside the working file, removed however the work ends.
//
// The backup copies the last committed state of the working database through the engine's online
// backup into a temporary database named as the archive member, checks it and archives it. The
// restore extracts the archive with a size bound, checks the extracted database and writes it into
// the working one through the same online backup, in one transaction: every connection sees the
// new data, no journal of an earlier write can be replayed over it, and a refusal leaves the
// working file as it was. A working file damaged in any way (it does not open with the key, or
// fails the engine's integrity check) cannot take the pages: it is kept beside itself under a name
// that says so, with its journal, and the checked database takes its place.
namespace RipristinoDatabase {
// The extracted file is not the program's database.
inline constexpr int DatabaseNonValido = 10;
// Another program works on the database and did not finish in time.
inline constexpr int DatabaseInUso = 11;
// The largest database a restore accepts, whatever the free space.
inline constexpr qint64 LimiteDatabase = qint64(4) << 30;

// `zip` has its archive, overwrite and path settings; its extraction folder and limits are set here.
// Answers Archiviatore::Riuscito, an archiver failure, DatabaseNonValido or DatabaseInUso; raises
// Errore on a failure of the working file. A damaged working file kept aside is left in
// `conservato`, named after `fileDatabase`, ".danneggiato-" and `adesso`; "" when there was none.
int EstraiVerificato(Archiviatore& zip, const QString& fileDatabase, const QString& chiave, const QString& versione,
                     const QString& nomeVoce, const QDateTime& adesso, QString& conservato);

// The lines that follow the success message of a restore to name the damaged file kept aside; ""
// when there was none.
QString AvvisoDanneggiato(const QString& conservato);

// `zip` has its archive settings; the file to archive is set here, a copy named `nomeVoce`.
// Answers Archiviatore::Riuscito, an archiver failure or DatabaseInUso; raises Errore when
// `fileDatabase` is not the program's database or cannot be read.
int SalvaVerificato(Archiviatore& zip, const QString& fileDatabase, const QString& chiave, const QString& versione,
                    const QString& nomeVoce);

// True when `file` opens with `chiave`, passes the engine's integrity check, holds the program's
// schema and nothing else (SchemaDatabase::SchemaDelProgramma) and its tab_setup version is `versione`.
bool DatabaseDelProgramma(const QString& file, const QString& chiave, const QString& versione);
}  // namespace RipristinoDatabase
