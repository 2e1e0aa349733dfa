#pragma once

// How many characters a text column can receive, from a supply file read or written or from
// another window. A box that shows or takes the column never holds fewer, so opening a record and
// saving it unchanged writes back what was read.
namespace LarghezzeCampi {
inline constexpr int CodiceFiscale = 16;
// Producers and sellers: the supply files carry 70 characters.
inline constexpr int Denominazione = 70;
// The distillery's name goes into the producer supply file in 70 characters.
inline constexpr int RagioneSociale = 70;
inline constexpr int Indirizzo = 30;
inline constexpr int CodiceContratto = 11;
inline constexpr int NumeroCertificato = 9;
inline constexpr int NumeroFattura = 15;
inline constexpr int NumeroBolla = 20;
inline constexpr int Data = 10;

// A number of `interi` whole digits and `decimali` decimals, written with its comma.
constexpr int Numero(int interi, int decimali)
{
    return interi + 1 + decimali;
}
}  // namespace LarghezzeCampi
