#pragma once

#include "cli/RigaDiComando.h"

// carica-fornitura: the import of a supply file, distiller or producer by its name, as the import windows run it.
namespace ComandoCarica {
// `esito` receives 0 when the supply was loaded, 1 otherwise.
void aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito);
}
