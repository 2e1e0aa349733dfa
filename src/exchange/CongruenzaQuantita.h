#pragma once

#include <QString>

#include <vector>

class Database;

// Before an export: the processed quantity of each invoice must equal the sum of its delivery notes.
namespace CongruenzaQuantita {
// The head of the message, before the list of invoices.
extern const QString Intestazione;

struct FatturaIncongruente {
    QString DENOMINAZIONE, NUME_FATT;
};

// The invoices of the application whose quantities differ (both read as single-precision numbers
// and rounded to 4 decimals), in the order of their ids.
std::vector<FatturaIncongruente> FattureIncongruenti(Database& db, qint32 idDomanda);
// The message listing them; "" when they all agree.
QString TestoIncongruenze(Database& db, qint32 idDomanda);
}  // namespace CongruenzaQuantita
