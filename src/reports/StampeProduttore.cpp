/*
 * Prints the producer-side reports by first rebuilding a database view that the report file reads,
 * then running the report service on the same database file. Each printout first checks that
 * exactly one list row is marked. It then rebuilds its view from that row's values, stops with a
 * message when the view has no rows, and otherwise opens the report in preview with the campaign
 * label as formula 0. The view builders run under their own Trappola, so a failed rebuild is
 * logged there and comes back as false, on which the printout stops without a message. Only the
 * application printout writes to the database afterwards.
 */
#include "reports/StampeProduttore.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "reports/StampeDistillatore.h"

namespace {

// The sector name under which every Trappola in this file logs.
const QString Settore = QStringLiteral("FrmProduttori_Selezione");
const QString FileDomanda = QStringLiteral("/Report/DomandaProduttoriUTF_PAGUnica.rpt");
const QString FileUtf = QStringLiteral("/Report/utf.rpt");

// A text as an SQL literal: a view holds no bound values.
QString letterale(const QString& testo)
{
    // testo is const and replace works in place, hence the copy. For example a'b becomes 'a''b'.
    QString doppio = testo;
    return QLatin1Char('\'') + doppio.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The view is never missing: dropped and made again in one transaction.
void sostituisciVista(Contesto& contesto, const QString& nome, const QString& sql)
{
    Database& db = contesto.db();
    // The query is stored in the shared state before any statement runs, so it is there even when
    // creating the view fails.
    contesto.stato.sSQL = sql;
    Transazione transazione(db);
    db.eseguiScript(QStringLiteral("DROP VIEW IF EXISTS ") + nome);
    db.eseguiScript(QStringLiteral("CREATE VIEW ") + nome + QStringLiteral(" AS ") + sql);
    // The commit is reached only if both scripts ran without raising.
    transazione.commit();
}

bool haRighe(Contesto& contesto, const QString& vista)
{
    // LIMIT 1 stops at the first row, so this only tests whether the view is empty.
    return contesto.db().haRighe(QStringLiteral("SELECT 1 FROM ") + vista + QStringLiteral(" LIMIT 1"));
}

void comunica(Contesto& contesto, const QString& titolo, const QString& testo)
{
    contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, titolo, testo});
}

// One row, and one only, marked in the list.
bool unaRigaSegnata(Contesto& contesto, const StampeProduttore::RigaStampa& riga)
{
    if (riga.righeSegnate == 0) {
        comunica(contesto, riga.didascalia, QStringLiteral("Selezionare una delle domande."));
        return false;
    }
    if (riga.righeSegnate > 1) {
        comunica(contesto, riga.didascalia, QStringLiteral("Selezionare una domanda alla volta."));
        return false;
    }
    return true;
}

ImpostazioniReport impostazioni(Contesto& contesto, const QString& file, const QString& etichetta,
                                const StampeProduttore::RigaStampa& riga)
{
    ImpostazioniReport r;
    r.fileDati = contesto.db().file();
    // Here the semicolon comes before the password key, unlike the distillery printouts.
    r.connessione = QStringLiteral(";PWD=") + md_Globali::PASSWORD_DB;
    r.fileReport = contesto.applicazione().cartellaRisorse() + file;
    // These reports take the campaign as formula 0, not 1. An empty label gives CAMPAGNA = ''.
    r.formule[0] = QStringLiteral("CAMPAGNA = '") + etichetta + QLatin1Char('\'');
    r.destinazione = DestinazioneReport::Anteprima;
    r.titoloAnteprima = riga.didascalia;
    return r;
}

}  // namespace

bool StampeProduttore::rsCreaQueryStampaProduttore(Contesto& contesto, const QString& sCriterio, qint32 idDomanda)
{
    return Trappola(contesto, Settore, QStringLiteral("rsCreaQueryStampaProduttore"), [&] {
        // DISTILLERIA has no join condition, so every application row is paired with each
        // distillery row. The producers are ordered by fiscal code, then by contract.
        sostituisciVista(
            contesto, md_Globali::QUERY_REPORT_DOMANDA,
            QStringLiteral(
                "SELECT DOMANDE_PRODUTTORI.DOMANDA, DOMANDE_PRODUTTORI.ANTICIPO_RICEVUTO, DISTILLERIA.RAGI_SOCI, "
                "DISTILLERIA.CODI_FISC AS DISTILLERIA_CODI_FISC, DOMANDE_PRODUTTORI.TIPO_ARTICOLO, "
                "TAB_UTF.NUMERO_CERTIFICATO_UTF, TAB_UTF.DATA_EMISSIONE_CERTIFICATO, TAB_UTF.SIGLA_UFFICIO_UTF_PROVINCIA, "
                "TAB_UTF.DESCR_UFFICIO_UTF_PROVINCIA, TAB_UTF.QTA_TOT_VINO_LAVORATO, TAB_UTF.QTA_TOT_ETTOGRADI_VINO_LAVORATO, "
                "TAB_UTF.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, TAB_UTF.QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
                "TAB_UTF.QTA_TOT_ACQUAVITE_OTTENUTO, PRODUTTORI.COMUNICAZIONE_CONTRATTO, PRODUTTORI.DENOMINAZIONE, "
                "PRODUTTORI.CODI_FISC, PRODUTTORI.CODICE_CONTRATTO_DISTILLAZIONE, PRODUTTORI.QTA_MAX_DISTILLABILE, "
                "PRODUTTORI.QTA_ALCOLE_NEUTRO, PRODUTTORI.QTA_ALCOLE_GREZZO, PRODUTTORI.QTA_ACQUAVITE, "
                "PRODUTTORI.QTA_VINO_EFFETIVAMENTE_DISTILLATA, PRODUTTORI.QTA_VINO_DISTILLATA_AIUTO, "
                "PRODUTTORI.TITOLO_ALCOLOMETRICO_FATTURATO, PRODUTTORI.ETTOGRADI, PRODUTTORI.AIUTO_ALCOLE_NEUTRO, "
                "PRODUTTORI.AIUTO_ALCOLE_GREZZO, PRODUTTORI.AIUTO_ACQUAVITE, PRODUTTORI.IMPORTO_DETRAIBILE, "
                "PRODUTTORI.TOTALE_AIUTO, PRODUTTORI.APPROVAZIONE_ANTICIPATA, PRODUTTORI.PERC_APPROVAZIONE_ANTICIPATA, "
                "DOMANDE_PRODUTTORI.PROG_VERS "
                "FROM DISTILLERIA, DOMANDE_PRODUTTORI "
                "INNER JOIN TAB_UTF ON DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = TAB_UTF.iD_DOMANDA "
                "INNER JOIN TAB_ID_UTF_PRODUTTORE ON TAB_UTF.iD_UTF = TAB_ID_UTF_PRODUTTORE.iD_UTF "
                "INNER JOIN PRODUTTORI ON PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE "
                "WHERE DOMANDE_PRODUTTORI.DOMANDA = %1 AND DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = %2 "
                "ORDER BY PRODUTTORI.CODI_FISC, PRODUTTORI.CODICE_CONTRATTO_DISTILLAZIONE")
                .arg(letterale(sCriterio), QString::number(idDomanda)));
    });
}

bool StampeProduttore::rsCreaQueryStampaUTF(Contesto& contesto, const QString& sNumUTF, const QString& sNumDoma)
{
    return Trappola(contesto, Settore, QStringLiteral("rsCreaQueryStampaUTF"), [&] {
        // Filters on one certificate number and one application, both quoted as texts.
        sostituisciVista(
            contesto, md_Globali::QUERY_REPORT_UTF,
            QStringLiteral(
                "SELECT TAB_UTF.NUMERO_CERTIFICATO_UTF, TAB_UTF.DATA_EMISSIONE_CERTIFICATO, DOMANDE_PRODUTTORI.DOMANDA, "
                "DISTILLERIA.RAGI_SOCI, DISTILLERIA.CODI_FISC, TAB_UTF.DESCR_UFFICIO_UTF_PROVINCIA, "
                "TAB_UTF.SIGLA_UFFICIO_UTF_PROVINCIA, TAB_UTF.QTA_TOT_VINO_LAVORATO, TAB_UTF.QTA_TOT_ETTOGRADI_VINO_LAVORATO, "
                "TAB_UTF.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, TAB_UTF.QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
                "TAB_UTF.QTA_TOT_ACQUAVITE_OTTENUTO, PRODUTTORI.QTA_VINO_EFFETIVAMENTE_DISTILLATA, PRODUTTORI.ETTOGRADI, "
                "PRODUTTORI.QTA_ALCOLE_NEUTRO, PRODUTTORI.QTA_ALCOLE_GREZZO, PRODUTTORI.QTA_ACQUAVITE "
                "FROM DISTILLERIA, DOMANDE_PRODUTTORI "
                "INNER JOIN TAB_UTF ON DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = TAB_UTF.iD_DOMANDA "
                "INNER JOIN TAB_ID_UTF_PRODUTTORE ON TAB_UTF.iD_UTF = TAB_ID_UTF_PRODUTTORE.iD_UTF "
                "INNER JOIN PRODUTTORI ON PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE "
                "WHERE (TAB_UTF.NUMERO_CERTIFICATO_UTF = %1) AND (DOMANDE_PRODUTTORI.DOMANDA = %2)")
                .arg(letterale(sNumUTF), letterale(sNumDoma)));
    });
}

bool StampeProduttore::StampaDomandaProduttore(Contesto& contesto, const RigaStampa& riga)
{
    bool segnata = false;
    // Trappola's result is not used. The outcome is whatever segnata holds when the steps stop.
    Trappola(contesto, Settore, QStringLiteral("StampaDomandaProduttore"), [&] {
        // Each return below leaves only the steps, and segnata stays false.
        if (!unaRigaSegnata(contesto, riga)) return;
        const QString etichetta = StampeDistillatore::EtichettaCampagna(riga.DATA_CAMP);
        // A failed rebuild was already logged by the view builder's own Trappola, so the printout
        // stops here silently.
        if (!rsCreaQueryStampaProduttore(contesto, riga.DOMANDA, riga.ID_DOMANDA_PRODUTTORE)) return;
        if (!haRighe(contesto, md_Globali::QUERY_REPORT_DOMANDA)) {
            comunica(contesto, riga.didascalia, QStringLiteral("Non ci sono record da stampare."));
            return;
        }

        ImpostazioniReport r = impostazioni(contesto, FileDomanda, etichetta, riga);
        // The first subreport named in the report file reads the same database file with the same
        // logon as the main report.
        r.sottoreport = contesto.servizi.report.nomeSottoreport(r.fileReport, 0);
        r.fileDatiSottoreport = r.fileDati;
        r.connessioneSottoreport = r.connessione;
        contesto.servizi.report.esegui(r);

        // esegui returns the number of changed rows. Zero means no application has that id, so
        // nothing was marked and false is returned.
        segnata = contesto.db().esegui(QStringLiteral("UPDATE DOMANDE_produttori SET stam =  'S' where ID_DOMANDA_PRODUTTORE = ?1"),
                                       {riga.ID_DOMANDA_PRODUTTORE}) > 0;
        if (!segnata) {
            comunica(contesto, contesto.stato.sTitolo, QStringLiteral("Flag di stampa non aggiornato , ripetere la stampa."));
        }
    });
    return segnata;
}

bool StampeProduttore::StampaUTF(Contesto& contesto, const RigaStampa& riga)
{
    bool stampata = false;
    Trappola(contesto, Settore, QStringLiteral("StampaUTF"), [&] {
        if (!unaRigaSegnata(contesto, riga)) return;
        const QString anno = StampeDistillatore::EtichettaCampagna(riga.DATA_CAMP);
        // A recognised year gives, for example, "Campagna 2003/2004"; any other year leaves the
        // label empty.
        const QString etichetta = anno.isEmpty() ? QString() : QStringLiteral("Campagna ") + anno;
        if (!rsCreaQueryStampaUTF(contesto, riga.NUMERO_CERTIFICATO_UTF, riga.DOMANDA)) return;
        if (!haRighe(contesto, md_Globali::QUERY_REPORT_UTF)) {
            comunica(contesto, riga.didascalia, QStringLiteral("Non ci sono record da stampare. "));
            return;
        }
        contesto.servizi.report.esegui(impostazioni(contesto, FileUtf, etichetta, riga));
        // Reached only when esegui returned without raising. A raised error leaves stampata false,
        // and Trappola logs it.
        stampata = true;
    });
    return stampata;
}
