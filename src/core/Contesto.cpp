/*
 * Gives the open data database, raising error 91 when no connection is open.
 */
#include "core/Contesto.h"

Database& Contesto::db() const
{
    if (!stato.dbDati) {
        throw Errore(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    }
    return *stato.dbDati;
}
