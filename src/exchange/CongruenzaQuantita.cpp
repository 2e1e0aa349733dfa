/*
 * Checks, for one application, each invoice's processed quantity against the sum of its delivery
 * notes. FattureIncongruenti does the reading and comparing, and TestoIncongruenze only lists its
 * result under Intestazione.
 */
#include "exchange/CongruenzaQuantita.h"

#include "data/Database.h"
#include "rules/Numeri.h"

namespace {

NumeroDecimale Singola(double valore)
{
    return Md_FunzioniGenerali::Round(NumeroDecimale::daDouble(static_cast<float>(valore)), 4);
}

}  // namespace

const QString CongruenzaQuantita::Intestazione = QStringLiteral(
    "La domanda presenta incogruenze tra la somma\r\n"
    "del prodotto distillato delle fatture e la somma del prodotto delle bolle di consegna.");

std::vector<CongruenzaQuantita::FatturaIncongruente> CongruenzaQuantita::FattureIncongruenti(Database& db, qint32 idDomanda)
{
    // Prefixing '0' makes a null QTA_LAVO reach CSNG as the text "0" rather than as null.
    Istruzione fatture = db.prepara(QStringLiteral(
        "select ID_FATTURA, DENOMINAZIONE, NUME_FATT, CSNG('0' || IFNULL(QTA_LAVO, '')) AS QTA from fatture "
        "where ID_DOMANDA = ?1 ORDER BY ID_FATTURA"));
    fatture.lega({idDomanda});
    Istruzione bolle = db.prepara(
        QStringLiteral("select sum(csng(QUANTITA_PRODOTTO)) as somma from bolle where FK_ID_FATTURA = ?1"));
    std::vector<FatturaIncongruente> elenco;
    while (fatture.avanza()) {
        // One notes statement serves every invoice, so it is reset before the next invoice id is
        // bound.
        bolle.azzera();
        bolle.lega({fatture.intero(QStringLiteral("ID_FATTURA"))});
        // An invoice without notes gives a null sum, which is taken as 0.
        const double somma = bolle.avanza() && !bolle.nullo(0) ? bolle.valore(0).toDouble() : 0.0;
        if (Singola(fatture.valore(3).toDouble()) != Singola(somma))
            elenco.push_back({fatture.testo(QStringLiteral("DENOMINAZIONE")), fatture.testo(QStringLiteral("NUME_FATT"))});
    }
    return elenco;
}

QString CongruenzaQuantita::TestoIncongruenze(Database& db, qint32 idDomanda)
{
    QString elenco;
    for (const FatturaIncongruente& fattura : FattureIncongruenti(db, idDomanda))
        elenco += QStringLiteral("\r\n - ") + fattura.DENOMINAZIONE + QStringLiteral(" fattura n° ") + fattura.NUME_FATT;
    if (elenco.trimmed().isEmpty()) return QString();
    return Intestazione + elenco;
}
