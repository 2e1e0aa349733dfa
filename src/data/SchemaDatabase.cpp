/*
 * Builds the program's schema from scripts in the resources and checks whether a database holds
 * exactly that schema. The check compares the catalog of the database, one line per object, with a
 * reference built once in an in-memory database by the same scripts, after dropping the objects
 * the program adds while it works.
 */
#include "data/SchemaDatabase.h"

#include "data/Database.h"
#include "data/Md_Crea_Taballa.h"

#include <QFile>
#include <QStringList>

namespace {

QString leggiScript(const QString& nome)
{
    // A missing script raises FileNonTrovato.
    QFile file(QStringLiteral(":/sql/") + nome);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Errore(NumeriErrore::FileNonTrovato, QStringLiteral("Script non trovato: %1").arg(nome));
    }
    return QString::fromUtf8(file.readAll());
}

void creaSchema(Database& db)
{
    db.eseguiScript(leggiScript(QStringLiteral("schema.sql")));
    Md_Crea_Taballa::CreaTabSetup(db);
    Md_Crea_Taballa::CreaTabFornitura(db);
}

// Each object of the schema as its kind, name, table and statement, in one order.
QStringList oggetti(Database& db)
{
    QStringList elenco;
    // Sorting makes the lists comparable as wholes; joining the statement text into each line
    // makes any change to a table's definition count as a difference.
    Istruzione query = db.prepara(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (query.avanza()) {
        elenco << QStringList{query.testo(0), query.testo(1), query.testo(2), query.testo(3)}.join(u'\n');
    }
    return elenco;
}

// What the scripts make, and on its own the shape of the invoice window's copy of the delivery notes.
struct Riferimento {
    QStringList schema;
    QString copiaBolle;
};

Riferimento riferimento()
{
    auto db = Database::inMemoria();
    creaSchema(*db);
    Riferimento r{oggetti(*db), QString()};
    // The copy is made as the invoice window makes it, so its catalog entry matches; the one
    // object not in the schema afterwards is that copy.
    db->eseguiScript(QStringLiteral("CREATE TABLE APPO_BOLLE AS SELECT * FROM BOLLE"));
    for (const QString& oggetto : oggetti(*db)) {
        if (!r.schema.contains(oggetto)) r.copiaBolle = oggetto;
    }
    return r;
}

bool vistaDelleStampe(const QString& oggetto)
{
    const QStringList parti = oggetto.split(u'\n');
    return parti.at(0) == QLatin1String("view") &&
           (parti.at(1) == SchemaDatabase::VistaReportDomanda || parti.at(1) == SchemaDatabase::VistaReportUtf);
}

}  // namespace

void SchemaDatabase::caricaSchemaEDati(Database& db)
{
    Transazione transazione(db);
    creaSchema(db);
    db.eseguiScript(leggiScript(QStringLiteral("dati.sql")));
    db.eseguiScript(leggiScript(QStringLiteral("help.sql")));
    transazione.commit();
}

void SchemaDatabase::creaDatabase(const QString& file, const QString& chiave)
{
    auto db = Database::crea(file, chiave);
    caricaSchemaEDati(*db);
}

bool SchemaDatabase::SchemaDelProgramma(Database& db)
{
    // Built on the first call, then shared by every later one.
    static const Riferimento atteso = riferimento();
    QStringList presenti = oggetti(db);
    presenti.removeIf([](const QString& oggetto) { return oggetto == atteso.copiaBolle || vistaDelleStampe(oggetto); });
    return presenti == atteso.schema;
}
