/*
 * Normalises the fields of a producer application, checks them against the database and writes
 * them. ControllaCampi returns the code of the first failed check. Registra runs the insert,
 * update or delete chosen by sMEDOTO. MetodiDOMANDA_produttori wraps Registra for the windows with
 * Trappola and an informational message. CambiaNumero changes only the number, after its own
 * checks, and sets STAM and SCAR back to 'N'.
 */
#include "producer/DomandaProduttore.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/Errore.h"
#include "rules/Formattazione.h"
#include "rules/Numeri.h"

namespace DomandaProduttore {

QString NumeroNormale(const QString& numero)
{
    return Md_FunzioniGenerali::RiempiSinistra(numero, LunghezzaNumero, QLatin1Char('0'));
}

QString AnticipoNormale(const QString& anticipo)
{
    // The "0" prefix gives an empty text, or one that begins with the comma, an integer part
    // before formatting.
    return Md_FunzioniGenerali::Format(QStringLiteral("0") + anticipo, QStringLiteral("##0.00"));
}

QString ArticoloDopoLaCampagna(const QString& campagna, const QString& articoloPrecedente)
{
    // Campaign CampagnaSoloArticolo30 imposes md_Globali::ARTICOLO; any other campaign keeps the
    // article shown before.
    return campagna == CampagnaSoloArticolo30 ? md_Globali::ARTICOLO : articoloPrecedente;
}

int ControllaCampi(Database& db, const Campi& campi, bool inserimento)
{
    const QString articolo = campi.articolo.trimmed();
    // The campaign is checked first, so a form with every field empty answers 4.
    if (campi.campagna.trimmed().isEmpty()) return 4;
    if (NumeroDomanda::VuotoOZero(campi.numero)) return 1;
    if (articolo.isEmpty()) return 3;
    if (campi.campagna.trimmed() == CampagnaSenzaArticolo29 && articolo == QLatin1String("29")) return 11;
    // The duplicate search runs only when inserting, so an update never meets its own number.
    if (inserimento && db.haRighe(QStringLiteral("select * from domande_produttori where domanda = ?1"), {campi.numero}))
        return 5;
    // The distiller applications with this number tie the producer application to their article:
    // one of them under another article is enough to refuse it.
    Istruzione distillatore = db.prepara(QStringLiteral("select TIPO_ARTICOLO from domande where domanda = ?1"));
    distillatore.lega({campi.numero});
    // A number with no distiller application passes. Otherwise the first row under another article
    // answers 10: with rows of article "30" and "29" and "30" typed, the "29" row refuses it.
    while (distillatore.avanza())
        if (distillatore.testo(0).trimmed() != articolo) return 10;
    return 0;
}

bool Registra(Database& db, int sMEDOTO, const RecordDomandaProduttore& domanda, qint32 idDomanda)
{
    // The four values fill ?1 to ?4 for both the insert and the update; the update adds idDomanda
    // as ?5.
    const QVariantList valori = {domanda.DOMANDA, domanda.ANTICIPO_RICEVUTO, domanda.TIPO_ARTICOLO, domanda.CAMPAGNA};
    switch (sMEDOTO) {
    case Inserimento:
        db.esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, ANTICIPO_RICEVUTO, TIPO_ARTICOLO, STAM, SCAR, "
                                 "PROG_VERS, DATA_CAMP) VALUES (?1, ?2, ?3, 'N', 'N', '1', ?4)"),
                  valori);
        // The insert's row count is not checked, so it answers true once esegui returns.
        return true;
    case Aggiornamento:
        // False when no row has that identifier, which MetodiDOMANDA_produttori turns into a
        // message.
        return db.esegui(QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET DOMANDA = ?1, ANTICIPO_RICEVUTO = ?2, "
                                        "TIPO_ARTICOLO = ?3, STAM = 'N', SCAR = 'N', PROG_VERS = '1', DATA_CAMP = ?4 "
                                        "WHERE ID_DOMANDA_PRODUTTORE = ?5"),
                         valori + QVariantList{idDomanda}) > 0;
    case Cancellazione:
        if (db.esegui(QStringLiteral("DELETE FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"), {idDomanda}) == 0)
            throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
        return true;
    }
    // Any sMEDOTO other than 0, 1 or 2 is raised as an invalid call.
    throw Errore(NumeriErrore::ChiamataNonValida, QStringLiteral("Chiamata di routine o argomento non validi"));
}

bool MetodiDOMANDA_produttori(Contesto& contesto, int sMEDOTO, qint32 idDomanda)
{
    bool registrata = false;
    const bool riuscita = Trappola(contesto, QStringLiteral("Frmproduttore_Domanda.MetodiDOMANDA_produttori "), [&] {
        registrata = Registra(contesto.db(), sMEDOTO, contesto.stato.DomandaProduttoreCorrente, idDomanda);
    });
    // A raised error was already handled by Trappola and answers false without the message; the
    // message covers only an update that matched no row.
    if (!riuscita) return false;
    if (!registrata)
        contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                    QStringLiteral("Nessun record da aggiornare")});
    return registrata;
}

EsitoCambio CambiaNumero(Database& db, const QString& nuovo, qint32 idDomanda, const QString& articolo)
{
    if (const auto rifiuto = NumeroDomanda::ControllaNuovo(nuovo)) return *rifiuto;
    // Another application with the same number and article blocks the change; the application
    // itself is left out of the search by its identifier.
    if (db.haRighe(QStringLiteral("SELECT ID_DOMANDA_PRODUTTORE FROM DOMANDE_PRODUTTORI WHERE DOMANDA = ?1 "
                                  "AND TIPO_ARTICOLO = ?2 AND ID_DOMANDA_PRODUTTORE <> ?3"),
                   {nuovo, articolo, idDomanda}))
        return EsitoCambio::NumeroEsistente;
    // Only DOMANDA and the two flags change; PROG_VERS, DATA_CAMP and the other columns keep their
    // values.
    const int righe = db.esegui(
        QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET DOMANDA = ?1, STAM = 'N', SCAR = 'N' WHERE ID_DOMANDA_PRODUTTORE = ?2"),
        {nuovo, idDomanda});
    return righe > 0 ? EsitoCambio::Eseguito : EsitoCambio::NonEseguito;
}

}  // namespace DomandaProduttore
