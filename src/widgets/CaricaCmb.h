#pragma once

#include <QString>
#include <QVariantList>

class QComboBox;
struct Contesto;

namespace Md_FunzioniGenerali {
// Fills a drop-down list from "SELECT colonne FROM tabella [WHERE condizione] ordine".
// `colonne`, `condizione` and `ordine` are SQL of the program; user values go in `valori`.
// Failures are logged and the list keeps the entries added before them.
void CaricaCmb(Contesto& contesto, QComboBox* lista, const QString& tabella, const QString& colonne,
               const QString& condizione, bool datiVoce, const QString& ordine, bool righeIntere, bool voceVuota,
               const QVariantList& valori = {});

// The campaign box of a selection window, in ascending order: with an empty entry at the end and
// nothing chosen, or, when `preimpostata`, without it and the latest campaign chosen. True when
// the latest campaign was chosen, so that the list is searched for it.
bool CaricaCampagneSelezione(Contesto& contesto, QComboBox* lista, bool preimpostata);
}  // namespace Md_FunzioniGenerali
