#pragma once

#include "cli/RigaDiComando.h"

// controlla: the audit of the whole archive, or of one campaign, as the window "Controllo archivio" runs it.
namespace ComandoControlla {
// `esito` receives 0 when nothing was found, 1 when there are findings or the audit could not run.
void aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito);
}
