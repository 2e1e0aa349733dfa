#include "data/Database.h"

#include "data/FunzioniSql.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <utility>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include <algorithm>

namespace {

QString messaggioMotore(sqlite3* db, int codice)
{
    // A failed open may leave no handle, so the generic text for the code is used then.
    if (db) return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(codice));
}

bool eRifiutoDiVincolo(int codiceEsteso)
{
    // The low byte of an extended code is its primary code; for example a unique-key violation,
    // 2067, gives 19, SQLITE_CONSTRAINT.
    return (codiceEsteso & 0xff) == SQLITE_CONSTRAINT;
}

}  // namespace

// ---- Istruzione ----------------------------------------------------------------------------

Istruzione::Istruzione(Database& db, sqlite3_stmt* stmt, bool tenuta) : m_db(&db), m_stmt(stmt), m_tenuta(tenuta) {}

Istruzione::Istruzione(Istruzione&& altra) noexcept
    : m_db(altra.m_db), m_stmt(altra.m_stmt), m_tenuta(altra.m_tenuta), m_testi(std::move(altra.m_testi))
{
    // The source keeps its mode but loses the statement, so its destructor finalizes or resets
    // nothing.
    altra.m_stmt = nullptr;
}

Istruzione& Istruzione::operator=(Istruzione&& altra) noexcept
{
    if (this != &altra) {
        libera();
        m_db = altra.m_db;
        m_stmt = altra.m_stmt;
        m_tenuta = altra.m_tenuta;
        m_testi = std::move(altra.m_testi);
        altra.m_stmt = nullptr;
    }
    return *this;
}

Istruzione::~Istruzione()
{
    libera();
}

void Istruzione::libera()
{
    // A held statement still belongs to the Database's cache, so it is only reset and unbound for
    // its next use; an owned one is finalized.
    if (!m_tenuta) {
        sqlite3_finalize(m_stmt);
    } else if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

void Istruzione::fallisci() const
{
    m_db->fallisci(sqlite3_extended_errcode(m_db->handle()));
}

Istruzione& Istruzione::lega(const QVariantList& valori)
{
    // The texts are encoded into the statement's own buffer, which the engine reads without a
    // copy until the statement is reset or bound again. A UTF-16 unit takes at most 3 bytes.
    qsizetype spazio = 0;
    // Example: two texts of 5 and 10 UTF-16 units reserve 45 bytes; the buffer only grows, so
    // later calls with shorter texts reuse it.
    for (const QVariant& v : valori)
        if (v.typeId() == QMetaType::QString) spazio += static_cast<const QString*>(v.constData())->size() * 3;
    if (m_testi.size() < spazio) {
        // No value may be left pointing into the buffer given up.
        sqlite3_clear_bindings(m_stmt);
        m_testi.resize(spazio);
    }
    char* libero = m_testi.data();
    QStringEncoder codificatore(QStringEncoder::Utf8);
    for (int i = 0; i < valori.size(); ++i) {
        const QVariant& v = valori.at(i);
        const int posizione = i + 1;
        int esito = SQLITE_OK;
        if (v.isNull()) {
            esito = sqlite3_bind_null(m_stmt, posizione);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            // Integers and booleans are bound as 64-bit integers, with true as 1.
            case QMetaType::Bool:
                esito = sqlite3_bind_int64(m_stmt, posizione, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                esito = sqlite3_bind_double(m_stmt, posizione, v.toDouble());
                break;
            case QMetaType::QString: {
                char* const inizio = libero;
                libero = codificatore.appendToBuffer(inizio, *static_cast<const QString*>(v.constData()));
                esito = sqlite3_bind_text(m_stmt, posizione, inizio, static_cast<int>(libero - inizio), SQLITE_STATIC);
                break;
            }
            default: {
                // Other types are bound as their text; SQLITE_TRANSIENT makes the engine copy it,
                // since `utf8` is gone after this branch.
                const QByteArray utf8 = v.toString().toUtf8();
                esito = sqlite3_bind_text(m_stmt, posizione, utf8.constData(), utf8.size(),
                                          SQLITE_TRANSIENT);
            }
            }
        }
        if (esito != SQLITE_OK) fallisci();
    }
    return *this;
}

// Returns true with a row ready and false once the statement has finished. The function error
// number is cleared first so one recorded by an earlier step is not reported for this one. On
// error the statement is reset so it can run again, and fallisci, which always throws, reports the
// failure.
bool Istruzione::avanza()
{
    m_db->azzeraErroreFunzione();
    const int esito = sqlite3_step(m_stmt);
    if (esito == SQLITE_ROW) return true;
    if (esito == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    fallisci();
}

// Steps past any rows to the end and returns sqlite3_changes, the rows changed by the connection's
// latest INSERT, UPDATE or DELETE.
int Istruzione::esegui()
{
    while (avanza()) {
    }
    return sqlite3_changes(m_db->handle());
}

void Istruzione::azzera()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Istruzione::numeroColonne() const
{
    return sqlite3_column_count(m_stmt);
}

QString Istruzione::nomeColonna(int indice) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, indice));
}

// Returns the first column whose name matches regardless of case, or -1 when none does.
int Istruzione::indiceColonna(const QString& nome) const
{
    const int n = numeroColonne();
    for (int i = 0; i < n; ++i) {
        // Column names are read on every field: ASCII names are compared where they stand.
        const char* colonna = sqlite3_column_name(m_stmt, i);
        // A name with any byte above 127 is decoded as UTF-8 before comparing.
        const bool ascii = std::all_of(colonna, colonna + std::strlen(colonna), [](char c) { return (c & 0x80) == 0; });
        const int confronto = ascii ? nome.compare(QLatin1StringView(colonna), Qt::CaseInsensitive)
                                    : nome.compare(QString::fromUtf8(colonna), Qt::CaseInsensitive);
        if (confronto == 0) return i;
    }
    return -1;
}

// Like indiceColonna, but a missing column raises Errore naming it.
int Istruzione::colonnaObbligatoria(const QString& nome) const
{
    const int i = indiceColonna(nome);
    if (i < 0) {
        throw Errore(NumeriErrore::BaseDatabase + 265,
                     QStringLiteral("Elemento non trovato nell'insieme: %1").arg(nome));
    }
    return i;
}

bool Istruzione::nullo(int indice) const
{
    return sqlite3_column_type(m_stmt, indice) == SQLITE_NULL;
}

QVariant Istruzione::valore(int indice) const
{
    // Integers come back as qlonglong and reals as double; text and any other storage class, BLOB
    // included, are read as text.
    switch (sqlite3_column_type(m_stmt, indice)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, indice)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, indice));
    default:
        return QVariant(testo(indice));
    }
}

QString Istruzione::testo(int indice) const
{
    // A NULL value gives a null QString. The byte count is read after the text, so it measures the
    // UTF-8 form just returned.
    const auto* dati = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, indice));
    if (!dati) return QString();
    return QString::fromUtf8(dati, sqlite3_column_bytes(m_stmt, indice));
}

QString Istruzione::testo(const QString& nome) const
{
    return testo(colonnaObbligatoria(nome));
}

qint32 Istruzione::intero(const QString& nome) const
{
    return static_cast<qint32>(sqlite3_column_int64(m_stmt, colonnaObbligatoria(nome)));
}

// ---- Database ------------------------------------------------------------------------------

Database::Database(sqlite3* db, QString file) : m_db(db), m_file(std::move(file)) {}

Database::~Database()
{
    // Cached statements are finalized before the connection is closed.
    liberaTenute();
    sqlite3_close_v2(m_db);
}

void Database::liberaTenute()
{
    for (sqlite3_stmt* stmt : std::as_const(m_tenute)) sqlite3_finalize(stmt);
    m_tenute.clear();
}

// Always throws. Without a recorded function number the error is BaseDatabase plus the primary
// code, so SQLITE_BUSY (5) gives BaseDatabase + 5.
void Database::fallisci(int codice) const
{
    if (m_numeroErroreFunzione != 0) {
        throw Errore(m_numeroErroreFunzione, messaggioMotore(m_db, codice));
    }
    throw Errore(NumeriErrore::BaseDatabase + (codice & 0xff), messaggioMotore(m_db, codice));
}

std::unique_ptr<Database> Database::apriFile(const QString& file, const QString& chiave, int flags,
                                             Apertura modo)
{
    sqlite3* handle = nullptr;
    const int esito = sqlite3_open_v2(QFileInfo(file).absoluteFilePath().toUtf8().constData(), &handle,
                                      flags, nullptr);
    // The Database is made even when the open failed, so its destructor closes whatever handle the
    // engine returned while fallisci throws.
    std::unique_ptr<Database> db(new Database(handle, file));
    if (esito != SQLITE_OK) db->fallisci(esito);

    const QByteArray k = chiave.toUtf8();
    if (sqlite3_key(handle, k.constData(), k.size()) != SQLITE_OK) db->fallisci(sqlite3_errcode(handle));
    sqlite3_busy_timeout(handle, static_cast<int>(AttesaOccupato.count()));
    sqlite3_extended_result_codes(handle, 1);
    // The first read tells a wrong key or a file that is no database.
    db->prepara(QStringLiteral("SELECT count(*) FROM sqlite_master")).esegui();
    db->esegui(QStringLiteral("PRAGMA foreign_keys = ON"));
    // In EXCLUSIVE locking mode the engine keeps the locks it takes. The empty exclusive
    // transaction takes the write lock at once, so no other connection can use the file while this
    // one is open.
    if (modo == Apertura::Esclusiva) {
        db->esegui(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        db->esegui(QStringLiteral("BEGIN EXCLUSIVE"));
        db->esegui(QStringLiteral("COMMIT"));
    }
    // SQL functions are registered only after the checks, on a connection known to be usable.
    FunzioniSql::registra(*db);
    return db;
}

std::unique_ptr<Database> Database::apri(const QString& file, const QString& chiave, Apertura modo)
{
    return apriFile(file, chiave, SQLITE_OPEN_READWRITE, modo);
}

std::unique_ptr<Database> Database::crea(const QString& file, const QString& chiave)
{
    // Refuses an existing file, so creating never opens or alters one.
    if (QFileInfo::exists(file)) {
        throw Errore(NumeriErrore::BaseDatabase + SQLITE_CANTOPEN,
                     QStringLiteral("Il file esiste già: %1").arg(file));
    }
    return apriFile(file, chiave, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Apertura::Condivisa);
}

std::unique_ptr<Database> Database::inMemoria()
{
    sqlite3* handle = nullptr;
    const int esito = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<Database> db(new Database(handle, QStringLiteral(":memory:")));
    if (esito != SQLITE_OK) db->fallisci(esito);
    sqlite3_extended_result_codes(handle, 1);
    return db;
}

Istruzione Database::prepara(const QString& sql)
{
    azzeraErroreFunzione();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &stmt, nullptr) != SQLITE_OK) {
        fallisci(sqlite3_extended_errcode(m_db));
    }
    return Istruzione(*this, stmt);
}

bool Database::haRighe(const QString& sql, const QVariantList& valori)
{
    // True when the query yields at least one row; the temporary statement is finalized at the end
    // of the expression.
    return prepara(sql).lega(valori).avanza();
}

int Database::esegui(const QString& sql, const QVariantList& valori)
{
    // Texts built with their values would fill the list: it starts again past a limit.
    constexpr qsizetype MassimoTenute = 64;
    sqlite3_stmt* stmt = m_tenute.value(sql);
    if (!stmt) {
        Istruzione nuova = prepara(sql);
        // The cache is emptied only after the new statement is prepared, so a failed prepare
        // leaves it as it was.
        if (m_tenute.size() >= MassimoTenute) liberaTenute();
        // The statement is taken out of `nuova` so its destructor does not finalize the cached
        // one.
        stmt = std::exchange(nuova.m_stmt, nullptr);
        m_tenute.insert(sql, stmt);
    }
    // Held: when `istruzione` goes out of scope, even through an exception, the cached statement
    // is reset and unbound, not finalized.
    Istruzione istruzione(*this, stmt, true);
    return istruzione.lega(valori).esegui();
}

// A rejected constraint, such as a duplicate key, counts as no change and returns 0; any other
// error propagates. A fresh statement is used, so the cache is untouched.
int Database::eseguiSenzaErrori(const QString& sql, const QVariantList& valori)
{
    Istruzione istruzione = prepara(sql);
    istruzione.lega(valori);
    try {
        return istruzione.esegui();
    } catch (const Errore&) {
        if (eRifiutoDiVincolo(sqlite3_extended_errcode(m_db))) return 0;
        throw;
    }
}

void Database::eseguiScript(const QString& sql)
{
    char* messaggio = nullptr;
    // Runs several ';'-separated statements with no values bound; the engine's message, freed
    // here, becomes the Errore text.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &messaggio) != SQLITE_OK) {
        const QString testo = QString::fromUtf8(messaggio);
        sqlite3_free(messaggio);
        throw Errore(NumeriErrore::BaseDatabase + (sqlite3_extended_errcode(m_db) & 0xff), testo);
    }
}

QStringList Database::tabelle()
{
    QStringList nomi;
    Istruzione elenco =
        prepara(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (elenco.avanza()) nomi << elenco.testo(0);
    return nomi;
}

bool Database::esisteTabella(const QString& nome)
{
    // Table names are compared regardless of case, as SQLite itself treats them.
    Istruzione cerca = prepara(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    cerca.lega({nome});
    return cerca.avanza();
}

QString Database::controlloIntegrita()
{
    Istruzione controllo = prepara(QStringLiteral("PRAGMA integrity_check"));
    // Only the first row is returned: "ok" for a sound file, otherwise the first problem found,
    // and empty when no row comes back.
    return controllo.avanza() ? controllo.testo(0) : QString();
}

// Copies all of `origine` over this database through the online backup API. Each step asks for
// every page (-1); while a file is busy or locked it retries every 50 ms until `attesa` has
// passed, then raises DatabaseInUso. The finish call always runs, and the usual busy timeout is
// restored before any error is raised.
void Database::copiaDa(Database& origine, std::chrono::milliseconds attesa)
{
    using Orologio = std::chrono::steady_clock;
    sqlite3_backup* copia = sqlite3_backup_init(m_db, "main", origine.m_db, "main");
    if (!copia) fallisci(sqlite3_extended_errcode(m_db));
    const auto scadenza = Orologio::now() + attesa;
    int esito = SQLITE_BUSY;
    for (;;) {
        // The wait for this file's own locks never outlasts the caller's.
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now());
        sqlite3_busy_timeout(m_db, static_cast<int>(std::max<qint64>(resto.count(), 0)));
        esito = sqlite3_backup_step(copia, -1);
        if ((esito != SQLITE_BUSY && esito != SQLITE_LOCKED) || Orologio::now() >= scadenza) break;
        sqlite3_sleep(50);
    }
    const int fine = sqlite3_backup_finish(copia);
    sqlite3_busy_timeout(m_db, static_cast<int>(AttesaOccupato.count()));
    if (esito == SQLITE_BUSY || esito == SQLITE_LOCKED) throw Errore(NumeriErrore::DatabaseInUso, TestoDatabaseInUso);
    if (esito != SQLITE_DONE) fallisci(esito);
    if (fine != SQLITE_OK) fallisci(fine);
}

void Database::segnalaErroreFunzione(qint32 numero)
{
    m_numeroErroreFunzione = numero;
}

void Database::azzeraErroreFunzione()
{
    m_numeroErroreFunzione = 0;
}

// ---- Transazione ---------------------------------------------------------------------------

Transazione::Transazione(Database& db) : m_db(db), m_aperta(true)
{
    m_db.esegui(QStringLiteral("BEGIN"));
}

Transazione::~Transazione()
{
    // Rolls back directly through the engine and ignores the result, so a destructor reached
    // during unwinding never throws.
    if (m_aperta) sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transazione::commit()
{
    // The transaction is marked closed only after COMMIT succeeds; if COMMIT throws, the
    // destructor rolls back.
    m_db.esegui(QStringLiteral("COMMIT"));
    m_aperta = false;
}

qint64 Database::ultimoIdInserito() const
{
    // Rowid of the latest successful INSERT on this connection, or 0 if there was none.
    return sqlite3_last_insert_rowid(m_db);
}
