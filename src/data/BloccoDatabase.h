#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// Import, backup and restore of one database file exclude each other, also between two programs
// (the window and a command-line run, or two command-line runs). The lock is a file beside the
// database, removed when the work ends; one left by a program that died is taken over.
class BloccoDatabase {
public:
    // Waits up to attesa() for the other program to finish; raises Errore DatabaseInUso when it
    // does not.
    explicit BloccoDatabase(const QString& fileDatabase);
    BloccoDatabase(const BloccoDatabase&) = delete;
    BloccoDatabase& operator=(const BloccoDatabase&) = delete;

    static std::chrono::milliseconds attesa();
    static void impostaAttesa(std::chrono::milliseconds attesa);

    // The temporary folders of a backup and of a restore of `fileDatabase`, made beside it: one
    // whose work was cut short is removed by the next operation that holds the lock.
    static QString ModelloCartellaBackup(const QString& fileDatabase);
    static QString ModelloCartellaRipristino(const QString& fileDatabase);

private:
    void rimuoviResidui(const QString& fileDatabase);

    QLockFile m_blocco;
};
