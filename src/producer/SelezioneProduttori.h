#pragma once

#include "core/StatoCondiviso.h"
#include "data/TestoSql.h"
#include "widgets/GrigliaLista.h"

#include <QList>
#include <QString>

class Database;
class ModelloLista;
struct Contesto;

// What the filter frame of the producer selection window asks for.
struct CriteriSelezioneProduttori {
    QString numeroDomanda;
    bool stampate = false;
    bool scaricate = false;
    // "" for every campaign.
    QString campagna;
    // A column the list is sorted by before the usual order; "" for the usual order only.
    QString ordinaPer;
};

// What the certificate look-up of a deletion found.
enum class CertificatiDomanda { DomandaAssente, Presenti, Nessuno };

// The lists of the producer side: applications, applications with their certificates, producers.
namespace SelezioneProduttori {
// The key of a mode: its code in decimal ("7", "11" ...). "711", "168" and "1611" are keys of their own.
QString chiaveModo(int modo);

// The base query of a key, followed by one blank; an unknown key gives the blank alone.
QString QuerySelezioneProduttori(const QString& vTipo);
// The condition that ties a list to the current certificate or application; "" for other keys.
QString WhereSelezioneProduttori(const StatoCondiviso& stato, const QString& vTipo);

// Number, flags and campaign, then the order by number and campaign; values are bound.
TestoSql ImpostaFiltro(const CriteriSelezioneProduttori& criteri);
// The flags alone, ordered by number: what ticking or clearing a box shows.
TestoSql FiltroSpunte(bool stampate, bool scaricate);

// Unless bNoReload, runs the base query of the key followed by the filter (kept in sSQL) and
// shows its rows; in every case the grid is redrawn.
void CaricaGriglia(Contesto& contesto, const ListaGriglia& lista, const QString& vTipo, bool bNoReload,
                   const TestoSql& sFiltro);
// The caption of the key's list, and its columns with their captions and widths; the others hidden.
QString DidascaliaGriglia(const StatoCondiviso& stato, const QString& vTipo);
QList<ColonnaGriglia> ColonneGriglia(const QString& vTipo);
void ImpostaColonneGriglia(Contesto& contesto, const ListaGriglia& lista, const QString& vTipo);

// The application and the certificate of a list row into a record: the fields every list of them gives.
void CopiaDomanda(RecordDomandaProduttore& domanda, const ModelloLista& modello, int riga);
void CopiaUtf(RecordUtf& utf, const ModelloLista& modello, int riga);

// Copies the application of the row, and in modes 11 and 13 its certificate, into the shared
// records; a row without an application number copies nothing and answers false.
bool SEL_RECORD(StatoCondiviso& stato, const ModelloLista& modello, int riga, int modo);

// Whether the application has certificates, read through the list of key "711".
CertificatiDomanda CertificatiDellaDomanda(Database& db, qint32 idDomanda);
}  // namespace SelezioneProduttori
