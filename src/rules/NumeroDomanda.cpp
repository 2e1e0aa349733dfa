/*
 * Tests application-number text. VuotoOZero trims before the blank test and otherwise relies on
 * Val reading zero. ControllaNuovo then compares the untrimmed size, so blanks around eleven
 * digits make it NumeroNonCorretto.
 */
#include "rules/NumeroDomanda.h"

#include "rules/Numeri.h"

bool NumeroDomanda::VuotoOZero(const QString& testo)
{
    return testo.trimmed().isEmpty() || Md_FunzioniGenerali::Val(testo).zero();
}

std::optional<NumeroDomanda::EsitoCambio> NumeroDomanda::ControllaNuovo(const QString& nuovo)
{
    if (VuotoOZero(nuovo)) return EsitoCambio::NumeroMancante;
    if (nuovo.size() != Lunghezza) return EsitoCambio::NumeroNonCorretto;
    return std::nullopt;
}
