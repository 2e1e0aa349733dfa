#pragma once

#include "rules/NumeroDecimale.h"

#include <QString>

// Numbers of a printout: a stored text in a column's format, and sums of columns. Plain texts
// ("-1234,5678", "000000001234,56") take a fast road in millionths; any other number text goes
// through NumeroDecimale, with the same result.
namespace NumeriReport {

// The text with `decimali` decimals, decimal comma, no leading zeros, halves away from zero;
// blank stays "", a text that is not a number comes back trimmed.
QString nelFormato(const QString& testo, int decimali);

class Somma {
public:
    // False when the text is neither blank nor a number.
    bool aggiungi(const QString& testo);
    // "" when no value was added.
    QString nelFormato(int decimali) const;

private:
    qint64 m_milionesimi = 0;
    NumeroDecimale m_resto;
    bool m_letta = false;
};

}  // namespace NumeriReport
