#pragma once

#include "core/StatoCondiviso.h"
#include "data/TestoSql.h"
#include "widgets/GrigliaLista.h"

#include <QString>
#include <QVariantList>

#include <functional>

class ModelloLista;
class QWidget;
struct Contesto;

// What the filter frame of the selection window asks for.
struct CriteriSelezione {
    int modo = 0;
    QString numeroDomanda;
    // The progressive, or the invoice number in mode 1.
    QString secondoNumero;
    bool stampate = false;
    bool scaricate = false;
    // "" for every campaign.
    QString campagna;
};

// The windows the selection window hands the chosen application to, built by other libraries.
// A button whose window is not connected stays disabled.
struct AzioniSelezione {
    // The invoice list of DomandaCorrente, shown modal.
    std::function<QWidget*(Contesto&)> elencoFatture;
    // The export window of DomandaCorrente, shown modal.
    std::function<QWidget*(Contesto&)> scarico;
};

namespace SelezioneDistillatore {
// The key of a mode: its code in decimal ("0", "1" ...).
QString chiaveModo(int modo);

// The base query of a mode key or of "FATTURE2" (the invoices of DomandaCorrente); any other key
// gives a single blank. Each base query ends with its WHERE clause, so a filter goes straight after
// it. The export keeps its own two queries (ScaricoFatture::QueryFatture and QueryBolle).
QString QuerySelezioneDistillatore(const StatoCondiviso& stato, const QString& chiave);

// The filter that follows the base query: number, flags and campaign, then the order by number,
// progressive and campaign. The typed values are bound, never written into the SQL.
TestoSql ImpostaFiltro(const CriteriSelezione& criteri);

// Unless bNoReload, runs the base query of the key followed by the filter (kept in sSQL) and
// shows its rows; in every case the grid is redrawn.
void CaricaGrigliaDistillatore(Contesto& contesto, const ListaGriglia& lista, const QString& chiave,
                               bool bNoReload, const TestoSql& sFiltro);
// The caption becomes sTitolo; the columns of the key are shown with their captions, the others hidden.
void ImpostaColonneDistillatore(Contesto& contesto, const ListaGriglia& lista, const QString& chiave);

// The application of one row of a list of query A, B or C.
RecordDomanda SEL_RECORD(const ModelloLista& modello, int riga);

// True when every invoice agrees with its notes; otherwise shows the invoices that do not, with
// `titolo` as caption, and answers false.
bool VerificaCongruenzaQuantitaProdotto(Contesto& contesto, qint32 idDomanda, const QString& titolo);
}  // namespace SelezioneDistillatore
