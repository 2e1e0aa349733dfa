#pragma once

#include <CLI/CLI.hpp>

// calcola-aiuto: the producer window's calculation button on the given figures, the eight boxes it
// fills printed one a line.
namespace ComandoCalcolaAiuto {
// `esito` receives 0 when the calculation ran through, 1 when it was refused or a figure was too big.
void aggiungi(CLI::App& app, int& esito);
}
