#pragma once

#include <QString>

#include <vector>

class Database;

// One thing in the archive that would stop an export or that the entry rules refuse.
struct Rilievo {
    QString campagna;
    QString lato;       // LatoDistillatore or LatoProduttori
    QString domanda;    // the application number
    QString oggetto;    // invoice or certificate number, producer's fiscal code, or ""
    QString messaggio;
    // The application, for the selection window: its id and, on the distiller side, its progressive.
    qint64 idDomanda = 0;
    QString progressivo;

    // The five fields separated by tabs.
    QString riga() const;
};

// The audit of the whole archive, both sides, with the program's own checks: it writes nothing.
namespace ControlloArchivio {
inline const QString LatoDistillatore = QStringLiteral("distillatore");
inline const QString LatoProduttori = QStringLiteral("produttori");

inline const QString DomandaSenzaCertificati = QStringLiteral("Domanda senza certificati UTF.");
inline const QString CertificatoSenzaProduttori = QStringLiteral("Certificato UTF senza produttori.");
inline const QString DataNonValida = QStringLiteral("Data non valida");

// Every finding of the applications of `campagna` (every campaign when empty), sorted by
// campaign, side and application; within an application in the order the checks run.
std::vector<Rilievo> Controlla(Database& db, const QString& campagna = QString());

// Writes the lines of the findings to a Windows-1252 text file, each ended by CR LF; a failed
// write raises Errore.
void Salva(const std::vector<Rilievo>& rilievi, const QString& percorso);
}  // namespace ControlloArchivio
