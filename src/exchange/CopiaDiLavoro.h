#pragma once

#include <QString>

// The working copy "COPI1.666" of one import or export, private to the run: its name is `base`
// followed by a dot and six characters of its own, made when the run starts, so that two runs
// from one program folder never read or send each other's file. It goes when the run ends.
class CopiaDiLavoro {
public:
    // Raises Errore 75 when the file cannot be made.
    explicit CopiaDiLavoro(const QString& base);
    ~CopiaDiLavoro();
    CopiaDiLavoro(const CopiaDiLavoro&) = delete;
    CopiaDiLavoro& operator=(const CopiaDiLavoro&) = delete;

    const QString& percorso() const { return m_percorso; }
    // The copy stays where it is, as when the program ends at once.
    void tieni() { m_tenuta = true; }

private:
    QString m_percorso;
    bool m_tenuta = false;
};
