#pragma once

#include <QString>

struct Contesto;

namespace Help {
// Shows the help window for the key and waits for it to close. A failure while reading the
// topics reaches the caller.
void MostraHelp(Contesto& contesto, const QString& vNomeForm);
}  // namespace Help
