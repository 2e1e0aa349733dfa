/*
 * Prints the distillery's invoice summary and its delivery-note reports through the report
 * service. Each routine fills an ImpostazioniReport with the report file under the resource
 * folder, the database file, the logon text, in most cases a selection formula naming one
 * application and its progressive, and numbered formulas carrying values into the report. All
 * three routines run their steps through esegui, which turns on the wait cursor, reloads the
 * distillery into the shared state and runs the steps under Trappola. The caller then turns the
 * outcome into a message and turns the wait cursor off itself, which each routine here does on
 * every outcome.
 */
#include "reports/StampeDistillatore.h"

#include "core/CaricaDistilleria.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/Apici.h"
#include "reports/ErroriReport.h"
#include "rules/Numeri.h"

namespace {

// Paths relative to the resource folder; fileReport appends them as they stand, so they carry
// their own leading slash.
const QString FileFatture = QStringLiteral("/Report/Rpt_distillerie_ElenchiFatture.rpt");
const QString FileBolle = QStringLiteral("/Report/Rpt_Bolle.rpt");

QString connessione()
{
    // The logon text handed to the report engine: only the password key, ended by a semicolon.
    // StampeProduttore builds its own with the semicolon in front.
    return QStringLiteral("PWD=") + md_Globali::PASSWORD_DB + QStringLiteral(";");
}

// The report control of the selection window and of the main window, as designed: it opens the
// preview and carries the database logon, which the invoice printout does not set itself.
ImpostazioniReport controlloReport()
{
    ImpostazioniReport impostazioni;
    impostazioni.connessione = connessione();
    impostazioni.destinazione = DestinazioneReport::Anteprima;
    return impostazioni;
}

// The folder as the system gives it: this file system tells capitals from small letters.
QString fileReport(Contesto& contesto, const QString& relativo)
{
    return contesto.applicazione().cartellaRisorse() + relativo;
}

// A total of the totals query: "" when null, blank or zero, otherwise as the query gave it.
QString valoreTotale(const Istruzione& totali, const QString& campo)
{
    // A blank text gives "" before any parsing. If the text is not a number, daTesto gives nothing
    // and the text is kept. For example "0.00" gives "" and "12.50" stays "12.50".
    const QString testo = totali.testo(campo);
    if (testo.trimmed().isEmpty()) return QString();
    const auto numero = NumeroDecimale::daTesto(testo);
    return numero && numero->zero() ? QString() : testo;
}

double totale(Database& db, const QString& sql, qint32 idDomanda)
{
    // The query's only parameter is the application id, and only the first column of the first row
    // is read.
    Istruzione query = db.prepara(sql);
    query.lega({idDomanda});
    // No row or a null sum gives 0. A negative sum is raised to 0 too, so a sum of -3.5 returns 0.
    if (!query.avanza() || query.nullo(0)) return 0;
    const double valore = query.valore(0).toDouble();
    return valore > 0 ? valore : 0;
}

QString formula(const QString& nome, const QString& valore)
{
    // The value is quoted as it is, with no escaping: formula("CAMPAGNA", "2003/2004") gives
    // CAMPAGNA = '2003/2004'. Callers that may pass a quote handle it before calling.
    return nome + QStringLiteral(" = '") + valore + QStringLiteral("'");
}

QString selezione(const QString& sorgente, const QString& domanda, const QString& progressivo)
{
    // Both values are trimmed and compared as texts. For example "Queryreport", " 12 ", "3" gives
    // {Queryreport.DOMANDA} =  '12' AND  {Queryreport.PROGRESSIVO} =  '3' .
    return QStringLiteral("{") + sorgente + QStringLiteral(".DOMANDA} =  '") + domanda.trimmed() + QStringLiteral("' AND  {") +
           sorgente + QStringLiteral(".PROGRESSIVO} =  '") + progressivo.trimmed() + QStringLiteral("' ");
}

enum class Esito { Riuscita, Annullata, Fallita };

// The common frame: hourglass, the distillery reloaded, the routine's own steps under one trap,
// the user's cancellation told apart from the failures, which are logged under `etichetta`.
Esito esegui(Contesto& contesto, const QString& etichetta, const std::function<void()>& passi)
{
    contesto.applicazione().cursoreAttesa(true);
    bool annullata = false;
    // Trappola returns whether the steps finished without an escaping error.
    const bool riuscita = Trappola(contesto, etichetta, [&] {
        try {
            Md_FunzioniGenerali::CaricaDistilleria(contesto);
            passi();
        } catch (const Errore& e) {
            // Only the cancellation is caught here. Any other Errore is rethrown, so Trappola logs
            // it and reports failure.
            if (e.numero() != ErroriReport::AnnullataDallUtente) throw;
            annullata = true;
        }
    });
    // A cancellation is caught inside the steps, so Trappola sees success. That is why annullata
    // is checked first.
    return annullata ? Esito::Annullata : riuscita ? Esito::Riuscita : Esito::Fallita;
}

void comunica(Contesto& contesto, const QString& testo)
{
    contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, contesto.stato.sTitolo, testo});
}

// Formulas 1 to 3 for both delivery-note printouts. The fiscal code and the company name go
// through ApiceReport before formula quotes them.
void formuleBolle(ImpostazioniReport& impostazioni, const StatoCondiviso& stato, const QString& campagna)
{
    impostazioni.formule[1] = formula(QStringLiteral("CAMPAGNA"), StampeDistillatore::EtichettaCampagna(campagna));
    impostazioni.formule[2] = formula(QStringLiteral("DISTI_CF_PIVA"),
                                      Md_FunzioniGenerali::ApiceReport(stato.DistilleriaCorrente.CODI_FISC.trimmed()));
    impostazioni.formule[3] = formula(QStringLiteral("DISTILLERIA"),
                                      Md_FunzioniGenerali::ApiceReport(stato.DistilleriaCorrente.RAGI_SOCI.trimmed()));
}

}  // namespace

QString StampeDistillatore::EtichettaCampagna(const QString& anno)
{
    const QString a = anno.trimmed();
    // Only the years in this list give a label. For example " 2003 " trims to "2003" and gives
    // "2003/2004", while any other year gives "".
    for (const char* valido : {"2001", "2002", "2003", "2004", "2005"}) {
        if (a == QLatin1String(valido)) return a + QLatin1Char('/') + QString::number(a.toInt() + 1);
    }
    return QString();
}

bool StampeDistillatore::STAMPA(Contesto& contesto, const QString& campagna)
{
    StatoCondiviso& stato = contesto.stato;
    const Esito esito = esegui(contesto, QStringLiteral("FrmSelezioneLOAD Stampa"), [&] {
        // One application id is grouped by DOMANDA, so the query gives at most one row. The sums
        // come back as formatted texts: four decimals for the quantities, two for the amounts.
        stato.sSQL = QStringLiteral(
            "SELECT DOMANDE.DOMANDA, FORMAT(SUM(CDBL(FATTURE.QTA_PROD)*10000)/10000,'#0.0000') AS Somma_QTAPROD, "
            " FORMAT(SUM(CDBL(FATTURE.IMPO)),'#0.00') AS Somma_IMPO, FORMAT(SUM(CDBL(FATTURE.IVA)),'#0.00') AS Somma_IVA,"
            " FORMAT(SUM(CDBL(FATTURE.IMPO_TOTA)),'#0.00') AS Somma_IMPOTOTA, "
            "FORMAT(SUM(CDBL(FATTURE.QTA_LAVO)*10000)/10000,'#0.0000') AS Somma_QTALAVO "
            "FROM DOMANDE, FATTURE "
            "WHERE DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA AND  DOMANDE.id_DOMANDA = ?1 GROUP BY DOMANDE.DOMANDA");
        Istruzione rsDati = contesto.db().prepara(stato.sSQL);
        rsDati.lega({stato.DomandaCorrente.ID_DOMANDA});
        // Without invoices there is nothing to print: a failure, so the application is not marked printed.
        if (!rsDati.avanza()) throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));

        const QString ragioneSociale = stato.DistilleriaCorrente.RAGI_SOCI.trimmed();
        ImpostazioniReport impostazioni = controlloReport();
        impostazioni.fileDati = contesto.db().file();
        impostazioni.fileReport = fileReport(contesto, FileFatture);
        impostazioni.formulaSelezione =
            selezione(QStringLiteral("Queryreport"), stato.DomandaCorrente.DOMANDA, stato.DomandaCorrente.PROGRESSIVO);
        impostazioni.formule[1] = formula(QStringLiteral("CAMPAGNA"), EtichettaCampagna(campagna));
        impostazioni.formule[2] = formula(QStringLiteral("DISTI_CF_PIVA"), stato.DistilleriaCorrente.CODI_FISC.trimmed());
        // An apostrophe in the name would close a single-quoted value, so such a name goes in
        // double quotes instead. For example Cantina d'Oro gives DISTILLERIA = "Cantina d'Oro".
        impostazioni.formule[3] = ragioneSociale.contains(QLatin1Char('\''))
                                      ? QStringLiteral("DISTILLERIA = \"") + ragioneSociale + QLatin1Char('"')
                                      : formula(QStringLiteral("DISTILLERIA"), ragioneSociale);
        // Formulas 4 to 8 read the totals row that avanza already moved to. A zero or blank total
        // becomes an empty value.
        impostazioni.formule[4] = formula(QStringLiteral("SOMMA_IVAS"), valoreTotale(rsDati, QStringLiteral("Somma_IVA")));
        impostazioni.formule[5] = formula(QStringLiteral("SOMMA_IMPO"), valoreTotale(rsDati, QStringLiteral("Somma_IMPO")));
        impostazioni.formule[6] =
            formula(QStringLiteral("SOMMA_IMPOTOTA"), valoreTotale(rsDati, QStringLiteral("Somma_IMPOTOTA")));
        impostazioni.formule[7] = formula(QStringLiteral("SOMMA_QTALAV"), valoreTotale(rsDati, QStringLiteral("Somma_QTALAVO")));
        impostazioni.formule[8] =
            formula(QStringLiteral("SOMMA_QTAPROD"), valoreTotale(rsDati, QStringLiteral("Somma_QTAPROD")));
        contesto.servizi.report.esegui(impostazioni);
    });
    // There is no message on failure here, because Trappola has logged it. The wait cursor is
    // turned off after any message, on every outcome.
    if (esito == Esito::Riuscita) comunica(contesto, QStringLiteral("Stampa effettuata con successo."));
    if (esito == Esito::Annullata) comunica(contesto, QStringLiteral("Stampa annullata dall'utente."));
    contesto.applicazione().cursoreAttesa(false);
    return esito == Esito::Riuscita;
}

void StampeDistillatore::StampaBolle(Contesto& contesto, const RigaDomanda& riga)
{
    StatoCondiviso& stato = contesto.stato;
    const Esito esito = esegui(contesto, QStringLiteral("FrmMenu Stampa Bolle"), [&] {
        Database& db = contesto.db();
        // Totals the produced quantity on the delivery notes of every invoice of the application,
        // then the worked quantity on its invoices. Either total is 0 when nothing is found.
        const double bolle = totale(db, QStringLiteral("select sum(cdbl(QUANTITA_PRODOTTO)) as TotB from BOLLE where FK_ID_FATTURA "
                                                       "in(select ID_FATTURA from fatture where id_domanda = ?1)"),
                                    riga.ID_DOMANDA);
        const double fatture =
            totale(db, QStringLiteral("select sum(cdbl(QTA_LAVO)) as TotF from FATTURE where ID_DOMANDA = ?1"), riga.ID_DOMANDA);

        ImpostazioniReport impostazioni = controlloReport();
        impostazioni.fileReport = fileReport(contesto, FileBolle);
        impostazioni.connessione = connessione();
        impostazioni.fileDati = db.file();
        impostazioni.formulaSelezione = selezione(QStringLiteral("Queryreport_bolle"), riga.DOMANDA, riga.PROGRESSIVO);
        // The campaign label comes from the row's DATA_CAMP, so a year outside EtichettaCampagna's
        // list gives an empty label.
        formuleBolle(impostazioni, stato, riga.DATA_CAMP);
        const QString modello = QStringLiteral("#0.0000");
        // Both totals pass through NumeroDecimale and are formatted with the four-decimal pattern
        // before being quoted.
        impostazioni.formule[4] = formula(QStringLiteral("TOT_DISTILLATO_FATTURE"),
                                          Md_FunzioniGenerali::Format(NumeroDecimale::daDouble(fatture), modello));
        impostazioni.formule[5] = formula(QStringLiteral("TOT_DISTILLATO_BOLLE"),
                                          Md_FunzioniGenerali::Format(NumeroDecimale::daDouble(bolle), modello));
        contesto.servizi.report.esegui(impostazioni);
    });
    if (esito == Esito::Riuscita) comunica(contesto, QStringLiteral("Stampa effettuata con successo."));
    if (esito == Esito::Annullata) comunica(contesto, QStringLiteral("Stampa annullata dall'utente."));
    contesto.applicazione().cursoreAttesa(false);
}

void StampeDistillatore::StampaBolleCampagna(Contesto& contesto)
{
    StatoCondiviso& stato = contesto.stato;
    const Esito esito = esegui(contesto, QStringLiteral("FrmMenu Stampa Bolle"), [&] {
        // No selection formula is set, so the report is not narrowed to one application. The
        // campaign is the last one in the shared state.
        ImpostazioniReport impostazioni = controlloReport();
        impostazioni.fileReport = fileReport(contesto, FileBolle);
        impostazioni.connessione = connessione();
        impostazioni.fileDati = contesto.db().file();
        formuleBolle(impostazioni, stato, stato.sUltimaCampagna.trimmed());
        contesto.servizi.report.esegui(impostazioni);
    });
    // Unlike StampaBolle, success shows no message; only a cancellation is told.
    if (esito == Esito::Annullata) comunica(contesto, QStringLiteral("Stampa annullata dall'utente."));
    contesto.applicazione().cursoreAttesa(false);
}
