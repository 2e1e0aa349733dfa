// Build step: creates the shipped database when it is missing; an existing file is never touched.
#include "core/Costanti.h"
#include "data/Errore.h"
#include "data/SchemaDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    // Exactly one argument, the file to create, is accepted. Anything else prints usage and exits
    // with 2.
    if (argomenti.size() != 2) {
        std::fprintf(stderr, "uso: %s FILE\n", argv[0]);
        return 2;
    }
    const QString file = argomenti.at(1);
    // An existing file counts as success and is left untouched.
    if (QFileInfo::exists(file)) return 0;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The database is built under a temporary name, so a failed creation never leaves a file at
    // the final name.
    const QString temporaneo = file + QStringLiteral(".nuovo");
    QFile::remove(temporaneo);
    try {
        SchemaDatabase::creaDatabase(temporaneo, md_Globali::PASSWORD_DB);
    } catch (const Errore& e) {
        QFile::remove(temporaneo);
        std::fprintf(stderr, "%d %s\n", e.numero(), e.what());
        return 1;
    }
    // Only a completed database is moved into place. A failed rename exits with 1.
    return QFile::rename(temporaneo, file) ? 0 : 1;
}
