/*
 * Builds the help text for one form, or for every form when the name is blank, from the help
 * table. Each entry is its upper-cased title on one line followed by its description, with a blank
 * line between entries.
 */
#include "core/ArgomentiHelp.h"

#include "data/Database.h"

QString Help::TestoArgomenti(Database& db, const QString& vNomeForm)
{
    const bool tutti = vNomeForm.trimmed().isEmpty();
    Istruzione rsHelp = db.prepara(QStringLiteral("Select Descrizione,TITOLO from help ") +
                                   (tutti ? QString() : QStringLiteral(" where nome= ?1")));
    if (!tutti) rsHelp.lega({vNomeForm});
    QString testo;
    while (rsHelp.avanza()) {
        if (!testo.trimmed().isEmpty()) testo += QStringLiteral("\n\n");
        testo += rsHelp.testo(QStringLiteral("TITOLO")).toUpper() + QLatin1Char('\n') +
                 rsHelp.testo(QStringLiteral("Descrizione"));
    }
    return testo;
}
