/*
 * Supports the certificate window: it normalises quantity text, checks required fields, converts
 * between the stored office fields and the province list entries, writes TAB_UTF rows and changes
 * a certificate number. MetodiUtf runs Registra and then AzzeraFlagDomanda inside one Transazione
 * under Trappola, and it commits only when both have run. CambiaNumero checks for a duplicate
 * number before it opens its own transaction, then commits only when the certificate update and
 * the application reset each changed a row.
 */
#include "producer/Utf.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/Errore.h"
#include "rules/Numeri.h"

namespace {

// Compared as text, so only this exact normalised form counts as zero; a raw "0" would not match,
// which is why Salva normalises the quantities before ControllaCampi runs.
const QString ZERO = QStringLiteral("0,0000");

// True for blank or whitespace-only text, or for text that equals ZERO once trimmed.
bool vuotoOZero(const QString& quantita)
{
    return quantita.trimmed().isEmpty() || quantita.trimmed() == ZERO;
}

}  // namespace

namespace Utf {

QString QuantitaNormale(const QString& quantita)
{
    // The leading "0" gives empty text something to format, and it leaves values unchanged, e.g.
    // ",5" becomes "0,5" before formatting.
    return Md_FunzioniGenerali::Format(QStringLiteral("0") + quantita, QStringLiteral("##0.0000"));
}

void NormalizzaQuantita(Campi& campi)
{
    // Only the five quantities are rewritten in place; number, province and date keep their text.
    for (QString* quantita : {&campi.ettogradi, &campi.vino, &campi.grezzo, &campi.neutro, &campi.acquavite})
        *quantita = QuantitaNormale(*quantita);
}

// Checks run in this order and the first failure wins. The codes match the window's field indices
// (3, 5, 6, 7, with 4 for the province combo), so the caller can focus the failing field directly.
// Code 8 fires only when all three products are empty or zero, so any one non-zero product passes.
int ControllaCampi(const Campi& campi)
{
    if (campi.numero.trimmed().isEmpty()) return 3;
    if (campi.provincia.trimmed().isEmpty()) return 4;
    if (campi.data.trimmed().isEmpty()) return 5;
    if (vuotoOZero(campi.ettogradi)) return 6;
    if (vuotoOZero(campi.vino)) return 7;
    if (vuotoOZero(campi.grezzo) && vuotoOZero(campi.neutro) && vuotoOZero(campi.acquavite)) return 8;
    return 0;
}

QString VoceProvincia(const RecordUtf& utf)
{
    // Empty only when both the code and the name are blank; a blank abbreviation alone still
    // yields the name followed by a space.
    if (utf.ISTAT_UFFICIO_UTF_PROVINCIA.trimmed().isEmpty() && utf.DESCR_UFFICIO_UTF_PROVINCIA.trimmed().isEmpty())
        return {};
    // Builds the same "NAME SG" form the combo lists, e.g. "ROMA" and "RM" give "ROMA RM", so
    // findText can match it.
    return utf.DESCR_UFFICIO_UTF_PROVINCIA.trimmed() + u' ' + utf.SIGLA_UFFICIO_UTF_PROVINCIA.trimmed();
}

Provincia CercaProvincia(Database& db, const QString& voce)
{
    Istruzione query = db.prepara(
        QStringLiteral("select tabprocod, tabprodes, tabprosig From tab_provincie where tabprodes = ?1 and tabprosig = ?2"));
    // "ROMA RM" splits into "ROMA" (three characters chopped: the space and the abbreviation) and
    // "RM". The min keeps chopped in range for entries shorter than three characters.
    query.lega({voce.chopped(std::min<qsizetype>(3, voce.size())), voce.right(2)});
    // An entry the table does not hold raises here, before the caller has copied anything into the
    // certificate.
    if (!query.avanza()) throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
    return {query.testo(0), query.testo(1), query.testo(2)};
}

QString QuadraturaDaRegistrare(Database& db, qint32 idUtf, const QString& vino, const QString& ettogradi)
{
    // Text comparison against the stored quantities: the stored flag comes back only when both
    // wine and hectolitre-degrees match. A caller inserting passes id 0.
    Istruzione query = db.prepara(QStringLiteral(
        "SELECT QUADRATURA FROM TAB_UTF WHERE iD_UTF = ?1 AND QTA_TOT_VINO_LAVORATO = ?2 AND QTA_TOT_ETTOGRADI_VINO_LAVORATO = ?3"));
    query.lega({idUtf, vino, ettogradi});
    return query.avanza() ? query.testo(0) : QString();
}

bool Registra(Database& db, int sMEDOTO, const RecordUtf& utf, qint32 idDomanda, qint32 idUtf)
{
    // The values are in placeholder order ?1 to ?12; the update appends idUtf as ?13.
    const QVariantList valori = {idDomanda,
                                 utf.NUMERO_CERTIFICATO_UTF,
                                 utf.DESCR_UFFICIO_UTF_PROVINCIA,
                                 utf.SIGLA_UFFICIO_UTF_PROVINCIA,
                                 utf.ISTAT_UFFICIO_UTF_PROVINCIA,
                                 utf.DATA_EMISSIONE_CERTIFICATO,
                                 utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO,
                                 utf.QTA_TOT_VINO_LAVORATO,
                                 utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO,
                                 utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO,
                                 utf.QTA_TOT_ACQUAVITE_OTTENUTO,
                                 utf.QUADRATURA};
    switch (sMEDOTO) {
    case Inserimento:
        db.esegui(QStringLiteral(
                      "INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                      "SIGLA_UFFICIO_UTF_PROVINCIA, ISTAT_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, "
                      "QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_VINO_LAVORATO, QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
                      "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO, QUADRATURA) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"),
                  valori);
        // The insert's row count is not checked.
        return true;
    case Aggiornamento:
        // True only when a row with this iD_UTF was changed; false makes MetodiUtf show its
        // message and skip the commit.
        return db.esegui(QStringLiteral(
                             "UPDATE TAB_UTF SET iD_DOMANDA = ?1, NUMERO_CERTIFICATO_UTF = ?2, DESCR_UFFICIO_UTF_PROVINCIA = ?3, "
                             "SIGLA_UFFICIO_UTF_PROVINCIA = ?4, ISTAT_UFFICIO_UTF_PROVINCIA = ?5, "
                             "DATA_EMISSIONE_CERTIFICATO = ?6, QTA_TOT_ETTOGRADI_VINO_LAVORATO = ?7, "
                             "QTA_TOT_VINO_LAVORATO = ?8, QTA_TOT_ALCOLE_GREZZO_OTTENUTO = ?9, "
                             "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = ?10, QTA_TOT_ACQUAVITE_OTTENUTO = ?11, QUADRATURA = ?12 "
                             "WHERE iD_UTF = ?13"),
                         valori + QVariantList{idUtf}) > 0;
    case Cancellazione:
        // Deleting nothing raises instead of answering false.
        if (db.esegui(QStringLiteral("DELETE FROM TAB_UTF WHERE iD_UTF = ?1"), {idUtf}) == 0)
            throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
        return true;
    }
    // Any sMEDOTO other than the three Metodo values ends here.
    throw Errore(NumeriErrore::ChiamataNonValida, QStringLiteral("Chiamata di routine o argomento non validi"));
}

int AzzeraFlagDomanda(Database& db, qint32 idDomanda)
{
    return db.esegui(QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET STAM = 'N', SCAR = 'N' WHERE ID_DOMANDA_PRODUTTORE = ?1"),
              {idDomanda});
}

bool MetodiUtf(Contesto& contesto, int sMEDOTO, qint32 idUtf)
{
    // Stays false if the lambda raises before Registra answers.
    bool registrato = false;
    const bool riuscito = Trappola(contesto, QStringLiteral("frmProduttore_Utf motedoUtf"), [&] {
        Database& db = contesto.db();
        const qint32 idDomanda = contesto.stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE;
        Transazione transazione(db);
        registrato = Registra(db, sMEDOTO, contesto.stato.UtfCorrente, idDomanda, idUtf);
        // Leaving before commit means an update that matched no row writes nothing, and the
        // application flags are not reset.
        if (!registrato) return;
        // The reset's row count is ignored here, unlike in CambiaNumero, where zero means
        // NonEseguito.
        AzzeraFlagDomanda(db, idDomanda);
        transazione.commit();
    });
    if (!riuscito) return false;
    // Reached only when the statements ran but the update matched no certificate.
    if (!registrato)
        contesto.messaggi().mostra({Icona::Esclamazione, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                    QStringLiteral("Nessuna fattura da aggiornare")});
    return registrato;
}

EsitoCambio CambiaNumero(Database& db, const QString& nuovo, qint32 idUtf, qint32 idDomanda)
{
    // A blank number is rejected before any query runs.
    if (nuovo.trimmed().isEmpty()) return EsitoCambio::NumeroMancante;
    {
        // The block ends the lookup statement before the transaction starts.
        Istruzione altro =
            db.prepara(QStringLiteral("SELECT iD_UTF FROM TAB_UTF WHERE NUMERO_CERTIFICATO_UTF = ?1 AND iD_UTF <> ?2"));
        altro.lega({nuovo, idUtf});
        if (altro.avanza()) return EsitoCambio::NumeroEsistente;
    }
    Transazione transazione(db);
    // Either zero count returns before commit, so the number change and the flag reset happen
    // together or not at all.
    if (db.esegui(QStringLiteral("UPDATE TAB_UTF SET NUMERO_CERTIFICATO_UTF = ?1 WHERE iD_UTF = ?2"), {nuovo, idUtf}) == 0)
        return EsitoCambio::NonEseguito;
    if (AzzeraFlagDomanda(db, idDomanda) == 0) return EsitoCambio::NonEseguito;
    transazione.commit();
    return EsitoCambio::Eseguito;
}

}  // namespace Utf
