#pragma once

#include "data/TestoSql.h"

#include <QString>

#include <utility>

class Database;
class ModelloLista;
struct Contesto;
struct StatoCondiviso;

// The ties between the producers and the certificates of an application, as the association
// windows show and change them.
namespace Associazione {
// The application and certificate of a row of the certificate list into DomandaProduttoreCorrente
// and UtfCorrente; an application without certificates gives an empty certificate.
void CopiaCertificato(StatoCondiviso& stato, const ModelloLista& modello, int riga);
// The producer of a row of the producer list, with its colour, into ProduttoreCorrente and ColoreCorrente.
void CopiaProduttore(StatoCondiviso& stato, const ModelloLista& modello, int riga);

// The wine actually distilled and the hectolitre-degrees summed over the producers of the
// certificate, "##0.0000"; both "" when it has none.
std::pair<QString, QString> TotaliDelCertificato(Database& db, qint32 idUtf);

// Whether UtfCorrente has producers, read through the producer list of the certificate.
bool CertificatoConProduttori(Contesto& contesto);

// The producers without a tie whose name and fiscal code begin with the texts typed, in any case;
// the texts are taken as typed, "%", "_" and quotes included.
TestoSql CondizioneNonAssociati(const QString& denominazione, const QString& codiceFiscale);
}  // namespace Associazione
