/*
 * Business rules of an invoice: field checks with plausibility questions on the amounts, storing
 * into FATTURE with its processing and application, numbering invoices onto sheets, and the
 * delivery notes in BOLLE. Notes entered before a new invoice exists carry FK_ID_FATTURA 0 and are
 * attached when it is saved. The notes of an invoice being changed are copied into APPO_BOLLE so
 * that leaving can restore them. Writes that belong together run in one Transazione, committed
 * only at the end.
 */
#include "distiller/Fattura.h"

#include "widgets/CampiFinestra.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "rules/Numeri.h"

namespace {

// These are zero as normalised text, with four and with two decimals; a field equal to one of them
// after trimming counts as empty.
const QString ZERO_QUATTRO = QStringLiteral("0,0000");
const QString ZERO_DUE = QStringLiteral("0,00");

// Amounts are compared after rounding to cents, so binary noise such as 0.1 + 0.2 does not decide
// a check.
NumeroDecimale aDueDecimali(double valore)
{
    return Md_FunzioniGenerali::Round(NumeroDecimale::daDouble(valore), 2);
}

bool vuotoOZero(const QString& testo, const QString& zero)
{
    const QString t = testo.trimmed();
    return t.isEmpty() || t == zero;
}

bool confermato(Contesto& contesto, const QString& testo)
{
    return contesto.messaggi().mostra({Icona::Esclamazione, Pulsanti::SiNo, 0, md_Globali::TITOLO_PROGRAMMA,
                                       testo + QStringLiteral("\rProseguo ?")}) == Risposta::Si;
}

// A payment date on any note of the current invoice, or on a pending note with FK_ID_FATTURA 0,
// lets the invoice's own date stay empty.
bool dataPagamentoNelleBolle(Contesto& contesto)
{
    Istruzione query = contesto.db().prepara(QStringLiteral(
        "select 1 from bolle where (FK_ID_FATTURA=?1 and (trim(DATA_PAGA) <> '' )) "
        "or (FK_ID_FATTURA= 0 and (trim(DATA_PAGA) <> '' ))"));
    query.lega({contesto.stato.FatturaCorrente.ID_FATTURA});
    return query.avanza();
}

qint32 idLavorazione(Contesto& contesto, const QString& prodotto)
{
    Istruzione query =
        contesto.db().prepara(QStringLiteral("select ID_LAVORAZIONE From lavorazioni where CODI_LAVO = ?1"));
    // Only the first three characters are used as CODI_LAVO, so "123 Name" looks up "123"; no
    // match throws.
    query.lega({prodotto.left(3)});
    if (!query.avanza()) throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
    return static_cast<qint32>(Md_FunzioniGenerali::Val(query.testo(0)).troncato().toDouble());
}

}  // namespace

double Fattura::LeggiNumero(const QString& testo)
{
    // The leading "0" makes an empty text read as 0 rather than fail.
    const auto valore = NumeroDecimale::daTesto(QStringLiteral("0") + testo);
    if (!valore) throw Errore(NumeriErrore::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"));
    return valore->toDouble();
}

void Fattura::NormalizzaNumeri(Campi& campi)
{
    for (size_t i = 11; i <= 17; ++i) {
        const QString valore = campi[i].trimmed().isEmpty() ? QStringLiteral("0") : campi[i];
        campi[i] = Md_FunzioniGenerali::Format(valore, i <= 14 ? QStringLiteral("##0.0000") : QStringLiteral("##0.00"));
    }
}

int Fattura::ControllaCampi(Contesto& contesto, const Campi& campi)
{
    bool prodottoMancante = false;
    // Field 14 has no case, so the distilled quantity may be empty or zero. A missing product (10)
    // is only remembered, so any later failing field is answered first.
    for (int i = 4; i <= 17; ++i) {
        const QString& campo = campi[static_cast<size_t>(i)];
        switch (i) {
        case 4:
            if (campo.trimmed().isEmpty() || !Md_FunzioniGenerali::CodiceFiscaleOPartitaIva(contesto, campo)) return i;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            if (campo.trimmed().isEmpty()) return i;
            break;
        case 9:
            if (campo.trimmed().isEmpty() && !dataPagamentoNelleBolle(contesto)) return i;
            break;
        case 10:
            if (campo.trimmed().isEmpty()) prodottoMancante = true;
            break;
        case 11:
        case 12:
        case 13:
            if (vuotoOZero(campo, ZERO_QUATTRO)) return i;
            break;
        case 15: {
            if (vuotoOZero(campo, ZERO_DUE)) return i;
            // The expected taxable amount is price × grade × quantity: 0.5 × 10 × 100 = 500.00. An
            // entry from 499.40 to 500.60 passes silently, while 501.00 (lower bound 500.40) asks
            // the user, and a refusal gives 115.
            const double previsto = LeggiNumero(campi[13]) * LeggiNumero(campi[12]) * LeggiNumero(campi[11]);
            const double imponibile = LeggiNumero(campo);
            const NumeroDecimale p = aDueDecimali(previsto);
            if ((p > aDueDecimali(imponibile + 0.60) || p < aDueDecimali(imponibile - 0.60)) &&
                !confermato(contesto, QStringLiteral("Imponibile immesso non corretto")))
                return ImponibileRifiutato;
            break;
        }
        case 16:
            // The VAT is normalised to "0,00" before the check, so a VAT of 0 passes.
            if (vuotoOZero(campo, ZERO_QUATTRO)) return i;
            break;
        case 17:
            if (vuotoOZero(campo, ZERO_DUE)) return i;
            // The total must equal VAT plus taxable amount to the cent, e.g. 22.00 + 100.00 =
            // 122.00. Anything else asks the user, and a refusal gives 117.
            if (aDueDecimali(LeggiNumero(campo)) != aDueDecimali(LeggiNumero(campi[16]) + LeggiNumero(campi[15])) &&
                !confermato(contesto, QStringLiteral("Totale immesso non corretto")))
                return TotaleRifiutato;
            break;
        }
    }
    return prodottoMancante ? 10 : 0;
}

qint32 Fattura::MetodiFatture(Contesto& contesto, int sMEDOTO, const QString& SWHERE, const Campi& campi)
{
    StatoCondiviso& stato = contesto.stato;
    Database& db = contesto.db();
    // SWHERE is appended as it stands; in mode 0 it is empty and the select is never run.
    stato.sSQL = QStringLiteral("Select * from fatture ") + SWHERE;
    qint32 idFattura = 0;
    if (sMEDOTO == 1) {
        Istruzione trovata = db.prepara(stato.sSQL);
        if (!trovata.avanza()) {
            contesto.messaggi().mostra({Icona::Esclamazione, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                        QStringLiteral("Nessuna fattura da aggiornare")});
            return 0;
        }
        // In mode 1 only the first matching row gives the identifier.
        idFattura = trovata.intero(QStringLiteral("ID_FATTURA"));
    }
    const auto t = [&campi](int i) { return QVariant(campi[static_cast<size_t>(i)].trimmed()); };
    // The list follows the placeholders: ?1 the application, ?2–?7 fields 4–9, ?8–?10 fields
    // 15–17, ?11–?13 fields 12–14, ?14 field 11, ?15 the processing. The processing lookup runs
    // before any write, so an unknown product leaves the tables untouched.
    const QVariantList valori = {stato.DomandaCorrente.ID_DOMANDA, t(4), t(5), t(6), t(7), t(8), t(9), t(15), t(16),
                                 t(17), t(12), t(13), t(14), t(11), idLavorazione(contesto, campi[10])};
    if (sMEDOTO == 1) {
        db.esegui(QStringLiteral("UPDATE FATTURE SET ID_DOMANDA=?1, CODI_FISC=?2, DENOMINAZIONE=?3, NUME_FATT=?4, "
                                 "DATA_FATT=?5, DATA_COMP=?6, DATA_PAGA=?7, IMPO=?8, IVA=?9, IMPO_TOTA=?10, GRAD=?11, "
                                 "QTA_PROD=?12, QTA_LAVO=?13, PREZ_MINI=?14, ID_LAVORAZIONE=?15, FOGL=0, RIGO=0 "
                                 "WHERE ID_FATTURA=?16"),
                  valori + QVariantList{idFattura});
    } else {
        db.esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, "
                                 "DATA_COMP, DATA_PAGA, IMPO, IVA, IMPO_TOTA, GRAD, QTA_PROD, QTA_LAVO, PREZ_MINI, "
                                 "ID_LAVORAZIONE, FOGL, RIGO) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 0, 0)"),
                  valori);
        // SQLite's last_insert_rowid gives the row just inserted on this connection, which is
        // taken as the new invoice's identifier.
        Istruzione nuova = db.prepara(QStringLiteral("SELECT last_insert_rowid()"));
        nuova.avanza();
        idFattura = static_cast<qint32>(nuova.valore(0).toLongLong());
    }
    // Both modes reset the application's STAM and SCAR flags.
    db.esegui(QStringLiteral("UPDATE DOMANDE SET STAM='N',SCAR='N' WHERE ID_DOMANDA=?1"), {stato.DomandaCorrente.ID_DOMANDA});
    return idFattura;
}

qint32 Fattura::SalvaNuova(Contesto& contesto, const Campi& campi)
{
    Database& db = contesto.db();
    Transazione transazione(db);
    const qint32 idFattura = MetodiFatture(contesto, 0, QString(), campi);
    // Pending notes (FK_ID_FATTURA 0) are attached to the new invoice in the same transaction as
    // the insert.
    db.esegui(QStringLiteral("update bolle set FK_ID_FATTURA=?1 where FK_ID_FATTURA = 0"), {idFattura});
    transazione.commit();
    return idFattura;
}

qint32 Fattura::SalvaModifica(Contesto& contesto, qint32 idFattura, const Campi& campi)
{
    Transazione transazione(contesto.db());
    const qint32 salvata =
        MetodiFatture(contesto, 1, QStringLiteral("where  id_fattura =") + QString::number(idFattura), campi);
    transazione.commit();
    return salvata;
}

void Fattura::iMPO_RIGAFOGLIO(Contesto& contesto)
{
    StatoCondiviso& stato = contesto.stato;
    Database& db = contesto.db();
    stato.sSQL = QStringLiteral(
        "SELECT FATTURE.ID_FATTURA "
        "FROM VARIETA INNER JOIN (LAVORAZIONI INNER JOIN (DOMANDE INNER JOIN FATTURE "
        "ON DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA) ON LAVORAZIONI.ID_LAVORAZIONE = FATTURE.ID_LAVORAZIONE) "
        "ON VARIETA.ID_VARIETA = DOMANDE.ID_VARIETA where DOMANDE.DOMANDA = ?1 AND domande.PROGRESSIVO = ?2 "
        "ORDER BY FATTURE.ID_FATTURA");
    QList<qint32> fatture;
    {
        Istruzione query = db.prepara(stato.sSQL);
        query.lega({stato.DomandaCorrente.DOMANDA, stato.DomandaCorrente.PROGRESSIVO});
        while (query.avanza()) fatture << static_cast<qint32>(query.valore(0).toLongLong());
    }
    Transazione transazione(db);
    stato.iFoglio = 1;
    stato.iRigo = 0;
    // Four rows make a sheet: invoices 1–4 get sheet 1 rows 1–4, and the fifth gets sheet 2 row 1.
    // Only invoices joined to a variety and a processing are numbered. The match is on number and
    // progressive, not on ID_DOMANDA.
    for (const qint32 idFattura : fatture) {
        if (stato.iRigo == 4) {
            ++stato.iFoglio;
            stato.iRigo = 0;
        }
        ++stato.iRigo;
        db.esegui(QStringLiteral("UPDATE FATTURE SET FOGL=?1, RIGO=?2 WHERE ID_FATTURA=?3"),
                  {stato.iFoglio, stato.iRigo, idFattura});
    }
    transazione.commit();
}

std::optional<QString> Fattura::CercaDenominazione(Contesto& contesto, const QString& codice)
{
    // Producers are searched before past invoices, and the first row found wins; nullopt means
    // neither table has the code.
    for (const QString& tabella : {QStringLiteral("produttori"), QStringLiteral("fatture")}) {
        Istruzione query = contesto.db().prepara(QStringLiteral("select denominazione  from ") + tabella +
                                                 QStringLiteral(" where codi_fisc = ?1"));
        query.lega({codice});
        if (query.avanza()) return query.testo(0);
    }
    return std::nullopt;
}

void Fattura::CopiaBolle(Contesto& contesto, qint32 idFattura)
{
    // Any previous copy is dropped first, since CREATE TABLE fails on a table that already exists.
    EliminaCopiaBolle(contesto);
    contesto.db().esegui(QStringLiteral("CREATE TABLE APPO_BOLLE AS SELECT * FROM BOLLE WHERE FK_ID_FATTURA=") +
                         QString::number(idFattura));
}

void Fattura::RipristinaBolle(Contesto& contesto, qint32 idFattura)
{
    Database& db = contesto.db();
    {
        // Without the copy the notes stay as they are rather than vanish.
        Transazione transazione(db);
        // Delete and reinsert are committed together, only after both statements have run.
        db.esegui(QStringLiteral("delete from BOLLE where FK_ID_FATTURA=?1"), {idFattura});
        db.esegui(QStringLiteral("insert into BOLLE select * from APPO_BOLLE where FK_ID_FATTURA=?1"), {idFattura});
        transazione.commit();
    }
    EliminaCopiaBolle(contesto);
}

void Fattura::EliminaCopiaBolle(Contesto& contesto)
{
    try {
        // Only Errore is swallowed; other exceptions reach the caller.
        contesto.db().esegui(QStringLiteral("drop table APPO_BOLLE"));
    } catch (const Errore&) {
    }
}

void Fattura::ScartaBolleInSospeso(Contesto& contesto)
{
    contesto.db().esegui(QStringLiteral("delete from BOLLE where FK_ID_FATTURA=0"));
}

int Fattura::Cancella(Contesto& contesto, qint32 idFattura)
{
    Database& db = contesto.db();
    Transazione transazione(db);
    // Flags and notes are touched only when a row was deleted. The flags reset belong to the
    // current application, not to one read from the invoice.
    const int righe = db.eseguiSenzaErrori(QStringLiteral("delete from fatture where id_fattura=  ?1"), {idFattura});
    if (righe > 0) {
        db.esegui(QStringLiteral("UPDATE DOMANDE SET STAM='N',SCAR='N' WHERE ID_DOMANDA=?1"),
                  {contesto.stato.DomandaCorrente.ID_DOMANDA});
        db.esegui(QStringLiteral("delete from BOLLE where FK_ID_FATTURA=?1"), {idFattura});
    }
    transazione.commit();
    return righe;
}
