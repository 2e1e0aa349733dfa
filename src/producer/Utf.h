#pragma once

#include "rules/NumeroDomanda.h"

#include <QString>

class Database;
struct Contesto;
struct RecordUtf;

// An excise-office certificate of a producer application as its entry window edits it, its
// storing and its number change.
namespace Utf {
// The fields as the window holds them; the province as its list shows it, "NAME SG".
struct Campi {
    QString numero;
    QString provincia;
    QString data;
    QString ettogradi;
    QString vino;
    QString grezzo;
    QString neutro;
    QString acquavite;
};

// A quantity as "##0.0000"; empty is 0,0000.
QString QuantitaNormale(const QString& quantita);
void NormalizzaQuantita(Campi& campi);

// 0 when the fields can be stored; otherwise the first failed check: 3 number, 4 province,
// 5 issue date, 6 hectolitre-degrees, 7 wine, 8 none of the three products obtained.
int ControllaCampi(const Campi& campi);

struct Provincia {
    QString codice;
    QString nome;
    QString sigla;
};
// The list entry of the office stored in a certificate; "" when neither its code nor its name is.
QString VoceProvincia(const RecordUtf& utf);
// The province of a list entry, by its name (the entry without its last three characters) and its
// abbreviation (the last two); one that TAB_PROVINCIE does not hold is raised.
Provincia CercaProvincia(Database& db, const QString& voce);

// The reconciliation flag a certificate keeps when it is stored from the window: a new one has
// never been reconciled (""); a changed one keeps its flag while its wine and hectolitre-degrees
// stay as they were, and loses it ("") when either changes.
QString QuadraturaDaRegistrare(Database& db, qint32 idUtf, const QString& vino, const QString& ettogradi);

enum Metodo { Inserimento = 0, Aggiornamento = 1, Cancellazione = 2 };
// 0 inserts the certificate for application `idDomanda`, 1 writes it over the certificate `idUtf`,
// 2 deletes that one. False when there is no certificate to update; a failing statement, or no
// certificate to delete, is raised. Callers that run their own transaction use this with
// AzzeraFlagDomanda.
bool Registra(Database& db, int sMEDOTO, const RecordUtf& utf, qint32 idDomanda, qint32 idUtf);
// The application is marked neither printed nor exported; answers the rows changed.
int AzzeraFlagDomanda(Database& db, qint32 idDomanda);
// UtfCorrente stored for DomandaProduttoreCorrente, and that application marked neither printed
// nor exported, all or nothing. A failure is logged and answers false; an update without
// certificate says "Nessuna fattura da aggiornare" and changes nothing.
bool MetodiUtf(Contesto& contesto, int sMEDOTO, qint32 idUtf);

using EsitoCambio = NumeroDomanda::EsitoCambio;
// Gives certificate `idUtf` a new number unless it is missing or borne by any other certificate;
// its application `idDomanda` is marked neither printed nor exported. Both or nothing.
EsitoCambio CambiaNumero(Database& db, const QString& nuovo, qint32 idUtf, qint32 idDomanda);
}  // namespace Utf
