/*
 * Helpers that list windows use on a QTableView over a ModelloLista: they set up read-only row
 * selection, show a chosen set of columns by name and in order, and read or set the selection.
 * They keep no state of their own and work through the view's model, header and selection model.
 */
#include "widgets/GrigliaLista.h"

#include "data/ModelloLista.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

void GrigliaLista::PreparaGriglia(QTableView* griglia, ModelloLista* modello)
{
    griglia->setModel(modello);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setAlternatingRowColors(true);
    griglia->verticalHeader()->setDefaultSectionSize(griglia->fontMetrics().height() + 6);
    griglia->horizontalHeader()->setSectionsClickable(true);
    griglia->horizontalHeader()->setHighlightSections(false);
}

void GrigliaLista::ImpostaColonne(QTableView* griglia, ModelloLista* modello, const QList<ColonnaGriglia>& colonne)
{
    QHeaderView* intestazione = griglia->horizontalHeader();
    // Hides every column first, so those left out of the list stay hidden.
    for (int c = 0; c < modello->columnCount(); ++c) griglia->setColumnHidden(c, true);
    int posizione = 0;
    for (const ColonnaGriglia& colonna : colonne) {
        const int c = modello->colonna(colonna.nome);
        // Names the model lacks are skipped and take no position.
        if (c < 0) continue;
        modello->impostaTitolo(colonna.nome, colonna.titolo);
        griglia->setColumnHidden(c, false);
        // Never narrower than its heading or the values it holds.
        const QAbstractItemView* vista = griglia;
        griglia->setColumnWidth(c, std::max({colonna.larghezza, intestazione->sectionSizeHint(c), vista->sizeHintForColumn(c)}));
        // Moves the column to the next visual slot; example: the second listed column that exists
        // ends up at visual index 1.
        intestazione->moveSection(intestazione->visualIndex(c), posizione++);
    }
}

int GrigliaLista::RigheSelezionate(const QTableView* griglia)
{
    // With whole-row selection each marked row counts once.
    return static_cast<int>(griglia->selectionModel()->selectedRows().size());
}

int GrigliaLista::RigaScelta(const QTableView* griglia)
{
    const QItemSelectionModel* selezione = griglia->selectionModel();
    const int corrente = griglia->currentIndex().row();
    // The current row wins only while it is marked.
    if (corrente >= 0 && selezione->isRowSelected(corrente, QModelIndex())) return corrente;
    int prima = -1;
    // Otherwise the lowest marked row number, whatever order the rows were marked in.
    for (const QModelIndex& indice : selezione->selectedRows()) {
        if (prima < 0 || indice.row() < prima) prima = indice.row();
    }
    return prima;
}

void GrigliaLista::ScegliPrimaRiga(QTableView* griglia)
{
    griglia->setFocus();
    // With an empty model only the focus changes.
    if (griglia->model()->rowCount() > 0) griglia->selectRow(0);
}
