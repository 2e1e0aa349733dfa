#pragma once

#include "cli/RigaDiComando.h"

// stampa fatture|bolle --domanda N --progressivo NN --pdf FILE, stampa bolle-campagna --pdf FILE,
// stampa domanda-produttore --domanda N --pdf FILE and stampa utf --domanda N --certificato C
// --pdf FILE: the printouts of the selection windows and of the main menu, rendered straight into
// a PDF file.
namespace ComandoStampa {
// `esito` receives 0 when the PDF was written, 1 otherwise.
void aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito);
}
