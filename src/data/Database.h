#pragma once

#include "data/Errore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class Database;

// A prepared statement. Values are bound, never spliced into the SQL text.
class Istruzione {
public:
    Istruzione(Istruzione&& altra) noexcept;
    Istruzione& operator=(Istruzione&& altra) noexcept;
    Istruzione(const Istruzione&) = delete;
    Istruzione& operator=(const Istruzione&) = delete;
    ~Istruzione();

    // Binds the values in order to ?1, ?2 ...; a null QVariant binds NULL.
    Istruzione& lega(const QVariantList& valori);
    // Steps to the next row; false after the last one.
    bool avanza();
    // Runs to completion and answers the rows changed.
    int esegui();
    void azzera();

    int numeroColonne() const;
    QString nomeColonna(int indice) const;
    int indiceColonna(const QString& nome) const;  // case-insensitive, -1 when absent
    bool nullo(int indice) const;
    QVariant valore(int indice) const;
    // Column read as text: null reads as "".
    QString testo(int indice) const;
    QString testo(const QString& nome) const;
    qint32 intero(const QString& nome) const;

private:
    friend class Database;
    // A kept statement is reset when this one ends, not finalised: the connection owns it.
    Istruzione(Database& db, sqlite3_stmt* stmt, bool tenuta = false);
    void libera();
    int colonnaObbligatoria(const QString& nome) const;
    [[noreturn]] void fallisci() const;

    Database* m_db;
    sqlite3_stmt* m_stmt;
    bool m_tenuta = false;
    QByteArray m_testi;  // the bound texts, read by the engine in place
};

class Database {
public:
    enum class Apertura { Condivisa, Esclusiva };
    // How long a statement waits for a lock held by another connection before it fails.
    static constexpr std::chrono::milliseconds AttesaOccupato{5000};

    // Opens an existing file with its key and checks that the key reads it.
    static std::unique_ptr<Database> apri(const QString& file, const QString& chiave,
                                          Apertura modo = Apertura::Condivisa);
    // Creates a new, empty encrypted file; fails when the file exists.
    static std::unique_ptr<Database> crea(const QString& file, const QString& chiave);
    // A new, empty database that lives in memory, without a key.
    static std::unique_ptr<Database> inMemoria();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Istruzione prepara(const QString& sql);
    // The query yields at least one row.
    bool haRighe(const QString& sql, const QVariantList& valori = {});
    // Runs a statement with the fail-on-error option: any failure is raised. The statement is
    // prepared once and kept for the next run of the same text.
    int esegui(const QString& sql, const QVariantList& valori = {});
    // Runs a statement without the fail-on-error option: a change that the constraints
    // refuse leaves the rows as they were and counts as 0 rows affected.
    int eseguiSenzaErrori(const QString& sql, const QVariantList& valori = {});
    // Runs several statements separated by semicolons, without values.
    void eseguiScript(const QString& sql);

    // The id of the last row inserted through this connection.
    qint64 ultimoIdInserito() const;

    QStringList tabelle();
    bool esisteTabella(const QString& nome);
    // The first answer of PRAGMA integrity_check: "ok" for a sound file.
    QString controlloIntegrita();
    // Copies every page of `origine` into this database through the engine's online backup, in one
    // write transaction: the copy is the last committed state of `origine`, and other connections
    // to this file see the new content at their next read. While another connection holds a lock
    // that stops it, it tries again for up to `attesa`, then raises DatabaseInUso and leaves this
    // file as it was.
    void copiaDa(Database& origine, std::chrono::milliseconds attesa);
    const QString& file() const { return m_file; }
    sqlite3* handle() const { return m_db; }

    [[noreturn]] void fallisci(int codice) const;
    // Our SQL functions raise the numbers of the engine they stand in for (13, 94).
    void segnalaErroreFunzione(qint32 numero);
    void azzeraErroreFunzione();

private:
    Database(sqlite3* db, QString file);
    static std::unique_ptr<Database> apriFile(const QString& file, const QString& chiave, int flags,
                                              Apertura modo);

    void liberaTenute();

    sqlite3* m_db;
    QString m_file;
    QHash<QString, sqlite3_stmt*> m_tenute;
    qint32 m_numeroErroreFunzione = 0;
};

// Commits in commit(), rolls back in the destructor otherwise.
class Transazione {
public:
    explicit Transazione(Database& db);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_aperta;
};
