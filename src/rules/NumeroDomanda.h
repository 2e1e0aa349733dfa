#pragma once

#include <QString>

#include <optional>

// Application numbers: eleven digits, filled with "0" on the left.
namespace NumeroDomanda {
inline constexpr int Lunghezza = 11;

// A number field counts as missing when it is blank or reads as 0.
bool VuotoOZero(const QString& testo);

// How a change of number ends.
enum class EsitoCambio { NumeroMancante, NumeroNonCorretto, NumeroEsistente, NonEseguito, Eseguito };

// The first checks of a new application number: missing (empty or 0), then not of 11 characters.
std::optional<EsitoCambio> ControllaNuovo(const QString& nuovo);
}  // namespace NumeroDomanda
