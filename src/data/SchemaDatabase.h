#pragma once

#include <QString>

class Database;

namespace SchemaDatabase {
// The views that the producer printouts make anew, with their selection, before each printout.
inline const QString VistaReportDomanda = QStringLiteral("sqlReportDomandaPeroduttore");
inline const QString VistaReportUtf = QStringLiteral("sqlReportUTF");

// Creates a new working database at `file`, with every table and the shipped reference data.
void creaDatabase(const QString& file, const QString& chiave);
// Runs the shipped scripts on an open, empty database.
void caricaSchemaEDati(Database& db);
// True when `db` holds the program's own schema and nothing else: the tables, indexes and views
// of the shipped scripts exactly as they make them, and besides them only the copy of the delivery
// notes that the invoice window keeps while it works and the two views of the producer printouts.
// A trigger, a table, an index or a view of another shape or name makes it false.
bool SchemaDelProgramma(Database& db);
}  // namespace SchemaDatabase
