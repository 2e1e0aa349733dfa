#pragma once

#include "producer/CalcoloAiuto.h"

#include <QString>

#include <array>
#include <optional>

class Database;
struct Contesto;
struct RecordColore;
struct RecordProduttore;
struct RecordUtf;

// A producer of the current certificate as its entry window edits it, and the ties between
// producers and certificates.
namespace Produttore {
// The texts of the window's boxes by index: 6 to 26, 15 the colour list.
using Campi = std::array<QString, 27>;

// 0 when the producer can be stored; otherwise the index of the first box that fails, 106 for a
// fiscal code or VAT number that is wrong, 117 for missing hectolitre-degrees. A colour not chosen
// gives 15 whatever failed before.
int ControllaCampi(Contesto& contesto, const Campi& campi, bool approvazioneAnticipata, const TotaliCertificato& totali);

// The certificate totals of the current certificate.
TotaliCertificato TotaliDi(const RecordUtf& utf);

// The colour shown by the list as "DESC_COLORE CODI_COLORE"; a text that names no colour is raised.
RecordColore CercaColore(Contesto& contesto, const QString& testoLista);

// Inserts producer `p` with colour `idColore` and, unless `idUtf` is 0, ties it to that
// certificate; the new producer's identifier. Campaign, highest quantity and wine qualifying for
// the aid are stored empty. Callers run their own transaction.
qint32 Inserisci(Database& db, const RecordProduttore& p, qint32 idColore, qint32 idUtf);

// Stores ProduttoreCorrente with the colour of ColoreCorrente: 0 inserts it and ties it to the
// current certificate, 1 writes it over the producer that `SWHERE` ("where  id_PRODUTTORI =N")
// selects, 2 deletes those producers with their ties. Every change marks the certificate's
// application neither printed nor exported. All or nothing; false when there was nothing to update.
bool MetodiProduttore(Contesto& contesto, int sMEDOTO, const QString& SWHERE);

// The campaign box on leaving: "2005" and "2005/..." become "2005/2006"; nothing, when the text is
// no campaign.
std::optional<QString> CampagnaInUscita(const QString& testo);

// The early-approval percentage stored: three digits with leading zeros, "000" when empty.
QString PercentualeDaSalvare(const QString& testo);
// The percentage shown from the stored value ("015" shows "15").
QString PercentualeDaMostrare(const QString& salvata);

// Kinds of change of a tie.
inline constexpr int Associa = 0;
inline constexpr int DeAssocia = 2;
}  // namespace Produttore

namespace Md_FunzioniGenerali {
// Adds (0) or removes (2) the tie between a producer and a certificate; any other kind does nothing.
// A failure is logged and answered false.
bool rfAssociaDeAssociaProduttore(Contesto& contesto, qint32 idProduttore, qint32 idUtf, int tipo);
}  // namespace Md_FunzioniGenerali
