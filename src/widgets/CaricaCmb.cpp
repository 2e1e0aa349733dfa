/*
 * Fills drop-down lists from a database query, running under the context's error trap. CaricaCmb
 * builds the statement text, binds the caller's values and adds one or two entries per row. It
 * then leaves the list with no choice or with the latest campaign chosen. CaricaCampagneSelezione
 * is that call fixed to the ANNUALITA column of CAMPAGNA.
 */
#include "widgets/CaricaCmb.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "rules/Numeri.h"

#include <QComboBox>

namespace {

QString rigaIntera(const Istruzione& query)
{
    QString testo;
    // Each column is trimmed and preceded by two blanks, so the text starts with two blanks.
    for (int c = 0; c < query.numeroColonne(); ++c) testo += QStringLiteral("  ") + query.testo(c).trimmed();
    return testo;
}

// Shows `testo` as the list's text: the matching entry, or the edit text of an editable list.
void impostaTesto(QComboBox* lista, const QString& testo)
{
    const int indice = lista->findText(testo);
    if (indice >= 0) {
        lista->setCurrentIndex(indice);
    } else if (lista->isEditable()) {
        lista->setEditText(testo);
    }
}

}  // namespace

void Md_FunzioniGenerali::CaricaCmb(Contesto& contesto, QComboBox* lista, const QString& tabella,
                                    const QString& colonne, const QString& condizione, bool datiVoce,
                                    const QString& ordine, bool righeIntere, bool voceVuota, const QVariantList& valori)
{
    Trappola(contesto, QStringLiteral("Md_FunzioniGenerali CaricaCmb"), [&] {
        // `ordine` is appended as given, so it must carry its own leading blank, as " ORDER BY
        // ANNUALITA" does.
        const QString parteCondizione =
            condizione.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione;
        Istruzione query = contesto.db().prepara(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") +
                                                 tabella + parteCondizione + ordine);
        query.lega(valori);
        lista->clear();
        while (query.avanza()) {
            lista->addItem(query.testo(0).trimmed());
            // With `righeIntere` each row adds two entries.
            if (righeIntere) lista->addItem(rigaIntera(query));
            // The item data goes on the last entry added, which is the full row when `righeIntere`
            // is set. Column 1 is truncated: "12,7" gives 12.
            if (datiVoce) lista->setItemData(lista->count() - 1, static_cast<int>(Val(query.testo(1)).troncato().toDouble()));
        }
        if (voceVuota) lista->addItem(QString());
        // Nothing is chosen until the user picks an entry, unless the latest campaign is shown.
        lista->setCurrentIndex(-1);
        // This applies to any list loaded without an empty entry, not only campaign lists. With no
        // match, a non-editable list stays at -1.
        if (!voceVuota && !contesto.stato.sUltimaCampagna.isEmpty()) impostaTesto(lista, contesto.stato.sUltimaCampagna);
    });
}

bool Md_FunzioniGenerali::CaricaCampagneSelezione(Contesto& contesto, QComboBox* lista, bool preimpostata)
{
    CaricaCmb(contesto, lista, QStringLiteral("CAMPAGNA"), QStringLiteral("ANNUALITA"), QString(), false,
              QStringLiteral(" ORDER BY ANNUALITA"), false, !preimpostata);
    // True whenever a latest campaign is known, even if no entry matched it.
    return preimpostata && !contesto.stato.sUltimaCampagna.isEmpty();
}
