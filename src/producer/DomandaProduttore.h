#pragma once

#include "rules/NumeroDomanda.h"

#include <QString>
#include <QStringList>

class Database;
struct Contesto;
struct RecordDomandaProduttore;

// A producer application as its entry window edits it, its storing and its number change.
namespace DomandaProduttore {
// The fields as the window holds them.
struct Campi {
    QString numero;
    QString campagna;
    QString articolo;
    QString anticipo;
};

inline constexpr int LunghezzaNumero = NumeroDomanda::Lunghezza;
// The number box takes a longer number, typed or pasted, so that leaving it keeps the last 11 digits.
inline constexpr int LunghezzaBattuta = 20;

// The number filled with zeros on the left to 11 characters, a longer one cut to its last 11.
QString NumeroNormale(const QString& numero);
// The advance as "##0.00"; empty is 0,00.
QString AnticipoNormale(const QString& anticipo);

// The campaign whose applications are all of article "30", and the one that refuses article "29".
inline const QString CampagnaSoloArticolo30 = QStringLiteral("2005");
inline const QString CampagnaSenzaArticolo29 = QStringLiteral("2004");
// The article shown once a campaign is chosen, given the one shown before.
QString ArticoloDopoLaCampagna(const QString& campagna, const QString& articoloPrecedente);

// 0 when the fields can be stored; otherwise the first failed check: 4 campaign, 1 number,
// 3 article, 11 article "29" in campaign 2004, 5 number already used by a producer application
// (inserting only), 10 the distiller applications with this number are all of another article.
int ControllaCampi(Database& db, const Campi& campi, bool inserimento);

enum Metodo { Inserimento = 0, Aggiornamento = 1, Cancellazione = 2 };
// 0 inserts the application, 1 writes it over the one with identifier `idDomanda`, 2 deletes that
// one. What is written is marked neither printed nor exported, at version 1. False when there is no
// application to update; a failing statement, or no application to delete, is raised.
bool Registra(Database& db, int sMEDOTO, const RecordDomandaProduttore& domanda, qint32 idDomanda);
// The same on DomandaProduttoreCorrente, for the windows: a failure is logged and answers false,
// an update without application says "Nessun record da aggiornare".
bool MetodiDOMANDA_produttori(Contesto& contesto, int sMEDOTO, qint32 idDomanda);

using EsitoCambio = NumeroDomanda::EsitoCambio;
// Gives the application a new number, unless the number is missing, not of 11 characters or borne
// by another application of the same article; the flags go back to "N".
EsitoCambio CambiaNumero(Database& db, const QString& nuovo, qint32 idDomanda, const QString& articolo);
}  // namespace DomandaProduttore
