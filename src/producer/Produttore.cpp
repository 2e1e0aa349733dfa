/*
 * Stores the current producer of a certificate and its ties to certificates, checks the entry
 * window's boxes before a store, and converts campaign and percentage texts between what the
 * window shows and what is stored. Writes go through Database::esegui with numbered placeholders.
 * ValoriProduttore supplies the seventeen column values that both the insert in Inserisci and the
 * update in MetodiProduttore use; the update adds the producer id as the eighteenth.
 * MetodiProduttore reads the context's shared ProduttoreCorrente, ColoreCorrente and UtfCorrente
 * records and runs inside one transaction, while Inserisci leaves the transaction to its caller.
 */
#include "producer/Produttore.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "rules/Date.h"
#include "rules/Formattazione.h"
#include "rules/Numeri.h"
#include "widgets/CampiFinestra.h"

using CalcoloAiuto::VuotoOZero;

namespace {

// Adds or removes one row of the tie table; a tipo other than Associa or DeAssocia leaves the
// table as it is.
void cambiaLegame(Database& db, qint32 idProduttore, qint32 idUtf, int tipo)
{
    if (tipo == Produttore::Associa)
        db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE(id_utf,id_produttore) values(?1,?2)"),
                  {idUtf, idProduttore});
    else if (tipo == Produttore::DeAssocia)
        db.esegui(QStringLiteral("DELETE FROM TAB_ID_UTF_PRODUTTORE WHERE id_utf =?1 AND id_produttore=?2"),
                  {idUtf, idProduttore});
}

// The columns a producer's entry sets, in the order of the statements below.
QVariantList ValoriProduttore(const RecordProduttore& p, qint32 idColore)
{
    // Order matters: element k binds placeholder ?k+1, so ID_COLORE is ?1 and the stored
    // percentage is ?17 in both the insert and the update.
    return {idColore, p.CODI_FISC, p.DENOMINAZIONE, p.CODICE_CONTRATTO_DISTILLAZIONE, p.ETTOGRADI,
            p.TITOLO_ALCOLOMETRICO_FATTURATO, p.QTA_ALCOLE_GREZZO, p.QTA_ALCOLE_NEUTRO, p.QTA_ACQUAVITE,
            p.QTA_VINO_EFFETIVAMENTE_DISTILLATA, p.AIUTO_ALCOLE_GREZZO, p.AIUTO_ALCOLE_NEUTRO, p.AIUTO_ACQUAVITE,
            p.IMPORTO_DETRAIBILE, p.TOTALE_AIUTO, p.APPROVAZIONE_ANTICIPATA,
            Produttore::PercentualeDaSalvare(p.PERC_APPROVAZIONE_ANTICIPATA)};
}

}  // namespace

qint32 Produttore::Inserisci(Database& db, const RecordProduttore& p, qint32 idColore, qint32 idUtf)
{
    // The last three columns are written as literal empty texts, not bound values.
    db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (ID_COLORE, CODI_FISC, DENOMINAZIONE, "
                             "CODICE_CONTRATTO_DISTILLAZIONE, ETTOGRADI, TITOLO_ALCOLOMETRICO_FATTURATO, "
                             "QTA_ALCOLE_GREZZO, QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, "
                             "QTA_VINO_EFFETIVAMENTE_DISTILLATA, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, "
                             "AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, "
                             "PERC_APPROVAZIONE_ANTICIPATA, CAMPAGNA_PRESCELTA, QTA_MAX_DISTILLABILE, "
                             "QTA_VINO_DISTILLATA_AIUTO) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
                             "'', '', '')"),
              ValoriProduttore(p, idColore));
    // Read straight after the insert, before the tie insert, which would otherwise become the last
    // inserted row.
    const auto idProduttore = static_cast<qint32>(db.ultimoIdInserito());
    // An idUtf of 0 leaves the new producer untied.
    if (idUtf != 0) cambiaLegame(db, idProduttore, idUtf, Associa);
    return idProduttore;
}

bool Md_FunzioniGenerali::rfAssociaDeAssociaProduttore(Contesto& contesto, qint32 idProduttore, qint32 idUtf, int tipo)
{
    // Both the project's Errore and any std::exception are caught, so a failed tie change never
    // propagates; Errore keeps its own number, any other exception is logged as ChiamataNonValida.
    try {
        cambiaLegame(contesto.db(), idProduttore, idUtf, tipo);
        return true;
    } catch (const Errore& errore) {
        ScriviLogErrore(contesto, QStringLiteral("Md_FunzioniGenerali"), QStringLiteral("rfAssociaDeAssociaProduttore"),
                        errore.numero(), errore.descrizione());
    } catch (const std::exception& errore) {
        ScriviLogErrore(contesto, QStringLiteral("Md_FunzioniGenerali"), QStringLiteral("rfAssociaDeAssociaProduttore"),
                        NumeriErrore::ChiamataNonValida, QString::fromLocal8Bit(errore.what()));
    }
    return false;
}

int Produttore::ControllaCampi(Contesto& contesto, const Campi& campi, bool approvazioneAnticipata,
                               const TotaliCertificato& totali)
{
    // Returns a copy of the box text; indices below 6 are never read.
    const auto campo = [&campi](int indice) { return campi[static_cast<size_t>(indice)]; };
    // Computed first because a missing colour overrides whatever the ordered checks below find.
    const bool coloreMancante = campo(15).trimmed().isEmpty();
    // The checks run in the window's box order and stop at the first failure.
    const auto primo = [&]() -> int {
        if (campo(6).trimmed().isEmpty()) return 6;
        if (!Md_FunzioniGenerali::CodiceFiscaleOPartitaIva(contesto, campo(6).trimmed())) return 106;
        if (campo(7).trimmed().isEmpty()) return 7;
        if (campo(8).trimmed().isEmpty()) return 8;
        if (VuotoOZero(campo(13))) return 13;
        if (coloreMancante) return 15;
        if (VuotoOZero(campo(16))) return 16;
        if (VuotoOZero(campo(17))) return 117;
        // A product the certificate did not yield needs neither quantity nor aid.
        const QString prodotti[] = {totali.grezzo, totali.neutro, totali.acquavite};
        // Product i of the certificate pairs with quantity box 18+i and aid box 21+i: grezzo,
        // neutro, acquavite in that order.
        for (int i = 0; i < 3; ++i)
            if (VuotoOZero(campo(18 + i)) && !VuotoOZero(prodotti[i])) return 18 + i;
        for (int i = 0; i < 3; ++i)
            if (VuotoOZero(campo(21 + i)) && !VuotoOZero(prodotti[i])) return 21 + i;
        if (VuotoOZero(campo(25))) return 25;
        if (approvazioneAnticipata && campo(26).trimmed().isEmpty()) return 26;
        return 0;
    }();
    // Example: an empty fiscal code and no colour give 15, not 6.
    return coloreMancante ? 15 : primo;
}

TotaliCertificato Produttore::TotaliDi(const RecordUtf& utf)
{
    return {utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO, utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO, utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO,
            utf.QTA_TOT_ACQUAVITE_OTTENUTO};
}

RecordColore Produttore::CercaColore(Contesto& contesto, const QString& testoLista)
{
    Istruzione query = contesto.db().prepara(
        QStringLiteral("select * From tab_colore where desc_colore = ?1 and codi_colore = ?2"));
    // The list text is split by position: for "ROSSO RS" (size 8) the description is left(5)
    // "ROSSO" and the code right(2) "RS", skipping the blank between them.
    query.lega({testoLista.left(testoLista.size() - 3), testoLista.right(2)});
    // No matching colour raises an Errore instead of returning an empty record.
    if (!query.avanza()) throw Errore(NumeriErrore::BaseDatabase + 21, QStringLiteral("Nessun record corrente."));
    RecordColore colore;
    colore.ID_COLORE = query.intero(QStringLiteral("ID_COLORE"));
    colore.CODI_COLORE = query.testo(QStringLiteral("CODI_COLORE"));
    colore.DESC_COLORE = query.testo(QStringLiteral("DESC_COLORE"));
    return colore;
}

bool Produttore::MetodiProduttore(Contesto& contesto, int sMEDOTO, const QString& SWHERE)
{
    StatoCondiviso& stato = contesto.stato;
    RecordProduttore& p = stato.ProduttoreCorrente;
    Database& db = contesto.db();
    // Every write below is committed together at the end; a return before commit leaves the
    // function without committing.
    Transazione transazione(db);

    // SWHERE is appended as it stands, so it must begin with "where" or be empty.
    stato.sSQL = QStringLiteral("Select iD_PRODUTTORI from PRODUTTORI ") + SWHERE;
    QList<qint32> trovati;
    {
        Istruzione query = db.prepara(stato.sSQL);
        while (query.avanza()) trovati << static_cast<qint32>(query.valore(0).toLongLong());
    }

    // The ids are collected in a block that closes the read query before any write to the same
    // table.
    switch (sMEDOTO) {
    case 2:
        for (const qint32 id : trovati) {
            // Ties go first, then the producer row, so no tie row keeps pointing at a deleted
            // producer.
            db.esegui(QStringLiteral("DELETE FROM TAB_ID_UTF_PRODUTTORE WHERE iD_PRODUTTORE=?1"), {id});
            db.esegui(QStringLiteral("DELETE FROM PRODUTTORI WHERE iD_PRODUTTORI=?1"), {id});
        }
        break;
    // Only the first selected producer is updated, and the shared record takes its id.
    case 1:
        if (trovati.isEmpty()) {
            contesto.messaggi().mostra({Icona::Esclamazione, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                        QStringLiteral("Nessuna fattura da aggiornare")});
            return false;
        }
        // Campaign, highest quantity and wine qualifying for the aid come only from the supply files.
        db.esegui(QStringLiteral("UPDATE PRODUTTORI SET ID_COLORE=?1, CODI_FISC=?2, DENOMINAZIONE=?3, "
                                 "CODICE_CONTRATTO_DISTILLAZIONE=?4, ETTOGRADI=?5, TITOLO_ALCOLOMETRICO_FATTURATO=?6, "
                                 "QTA_ALCOLE_GREZZO=?7, QTA_ALCOLE_NEUTRO=?8, QTA_ACQUAVITE=?9, "
                                 "QTA_VINO_EFFETIVAMENTE_DISTILLATA=?10, AIUTO_ALCOLE_GREZZO=?11, "
                                 "AIUTO_ALCOLE_NEUTRO=?12, AIUTO_ACQUAVITE=?13, IMPORTO_DETRAIBILE=?14, "
                                 "TOTALE_AIUTO=?15, APPROVAZIONE_ANTICIPATA=?16, PERC_APPROVAZIONE_ANTICIPATA=?17 "
                                 "WHERE iD_PRODUTTORI=?18"),
                  ValoriProduttore(p, stato.ColoreCorrente.ID_COLORE) + QVariantList{trovati.first()});
        p.ID_PRODUTTORI = trovati.first();
        break;
    // Also any sMEDOTO other than 0, 1 or 2 falls past the switch and still resets the flags.
    case 0:
        // Opened without a certificate, the producer stays untied until it is assigned to one.
        p.ID_PRODUTTORI = Inserisci(db, p, stato.ColoreCorrente.ID_COLORE, stato.UtfCorrente.ID_UTF);
        // Cleared so the shared record matches the empty texts Inserisci stored for these columns.
        p.CAMPAGNA_PRESCELTA.clear();
        p.QTA_MAX_DISTILLABILE.clear();
        p.QTA_VINO_DISTILLATA_AIUTO.clear();
        break;
    }
    // The application of the current certificate goes back to neither printed nor exported after
    // any store or delete.
    db.esegui(QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET STAM='N',SCAR='N' WHERE ID_DOMANDA_PRODUTTORE=?1"),
              {stato.UtfCorrente.ID_DOMANDA});
    transazione.commit();
    return true;
}

std::optional<QString> Produttore::CampagnaInUscita(const QString& testo)
{
    // A text Val reads as zero, such as an empty box, is returned unchanged.
    if (Md_FunzioniGenerali::Val(testo).zero()) return testo;
    const QString anno = testo.left(4);
    // Example: "2005" (size 4) and "2005/2006" (size 9) pass; "20051" (size 5) or a year that
    // makes no valid 1 January gives nothing.
    if (!Md_FunzioniGenerali::IsDate(QStringLiteral("01/01/") + anno) || (testo.size() != 4 && testo.size() != 9))
        return std::nullopt;
    const auto numero = anno.toInt();
    // The second year is always the first plus one, whatever followed the slash.
    return anno + u'/' + QString::number(numero + 1);
}

QString Produttore::PercentualeDaSalvare(const QString& testo)
{
    // Example: "15" is stored as "015".
    return Md_FunzioniGenerali::RiempiSinistra(testo, 3, u'0');
}

QString Produttore::PercentualeDaMostrare(const QString& salvata)
{
    // Example: "015" stays "015" after padding to three, and mid(1, 2) shows "15".
    return Md_FunzioniGenerali::RiempiDestra(salvata, 3, u'0').mid(1, 2);
}
