#pragma once

#include <QList>
#include <QString>

class ModelloLista;
class QLabel;
class QTableView;

// A column shown by a list window: the query column, its caption and its width in pixels.
struct ColonnaGriglia {
    QString nome;
    QString titolo;
    int larghezza;
};

// A list of a window: its caption, the grid and the rows it shows.
struct ListaGriglia {
    QLabel* didascalia;
    QTableView* griglia;
    ModelloLista* modello;
};

namespace GrigliaLista {
// Read-only rows, several selectable at once, with a current row.
void PreparaGriglia(QTableView* griglia, ModelloLista* modello);
// Shows the given columns in the given order with their captions and widths, widened where the
// caption or a value needs more; hides the others.
void ImpostaColonne(QTableView* griglia, ModelloLista* modello, const QList<ColonnaGriglia>& colonne);
// How many rows are marked.
int RigheSelezionate(const QTableView* griglia);
// The current row when it is marked, else the first marked one; -1 when none is.
int RigaScelta(const QTableView* griglia);
// Marks the first row, when there is one, makes it the current row and gives the list the focus.
void ScegliPrimaRiga(QTableView* griglia);
}  // namespace GrigliaLista
