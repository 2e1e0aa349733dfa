/*
 * Writes the invoice supply file for the current application (DomandaCorrente) and marks it as
 * sent. ScriviRecord writes a header, then one record 1 per invoice from QueryFatture, then one
 * record 2 per delivery note from QueryBolle, and finally a trailer. lConta and lConta2 carry the
 * counts from those two loops into TRACCIATO_9. Esegui gives CorniceScarico a writer, which stores
 * the supply number in sValore before the header uses it, and an update that sets SCAR and raises
 * PROG_INVIO.
 */
#include "exchange/ScaricoFatture.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "exchange/CampiTracciato.h"
#include "exchange/FileTracciati.h"
#include "rules/Date.h"

using namespace CampiTracciato;

namespace {

// The stored amount without its commas, its decimals implied.
QString Importo(QString valore, int larghezza)
{
    // Only commas are removed, so a stored 12,50 becomes 1250; any other separator stays in the
    // text.
    return DestraZeri(valore.remove(u','), larghezza);
}

// A stored date rewritten by the pattern; "" when it is empty or no date.
QString Data(const QString& valore, const QString& formato)
{
    const auto data = Md_FunzioniGenerali::LeggiData(valore);
    return data ? data->toString(formato) : QString();
}

const QString AAAAMMGG = QStringLiteral("yyyyMMdd");
const QString GG_MM_AAAA = QStringLiteral("dd/MM/yyyy");

}  // namespace

const QString ScaricoFatture::Etichetta = QStringLiteral("frmScarico Form_Activate");

ScaricoFatture::ScaricoFatture(Contesto& contesto)
    : m_contesto(contesto), m_cornice(contesto, md_Globali::TIPO_FORNITURA_FATTURE, Etichetta)
{
}

QByteArray ScaricoFatture::TRACCIATO_0() const
{
    const StatoCondiviso& stato = m_contesto.stato;
    QString record = QStringLiteral("0");
    record += QString(16, u'0');
    record += md_Globali::CAMPAGNA_IN_CORSO;
    // Header: type 0, sixteen zeros, the campaign, the supply number in four, today as yyyyMMdd,
    // the distillery's name in 50 and its address in 30, the application's PROG_VERS in two, then
    // the article and filler.
    record += DestraZeri(sValore, 4);
    record += m_contesto.applicazione().adesso().date().toString(AAAAMMGG);
    record += SinistraSpazi(stato.DistilleriaCorrente.RAGI_SOCI, 50);
    record += SinistraSpazi(stato.DistilleriaCorrente.INDI_DIST, 30);
    record += DestraZeri(stato.DomandaCorrente.PROG_VERS, 2);
    record += md_Globali::ARTICOLO;
    record += QString(138, u' ');
    return Record(record);
}

QByteArray ScaricoFatture::TRACCIATO_1(const Istruzione& rsGen) const
{
    const auto campo = [&rsGen](const char* nome) { return rsGen.testo(QString::fromLatin1(nome)); };
    QString record = QStringLiteral("1");
    // Each record 1 starts with the application number and the distillery's tax code. The
    // producer's fields follow the one-letter marker and the processing and product codes.
    record += SinistraZeri(campo("DOMANDA"), 11);
    record += SinistraSpazi(m_contesto.stato.DistilleriaCorrente.CODI_FISC, 16);
    record += u'O';
    record += Byte(campo("CODI_LAVO"));
    record += Byte(campo("PRODOTTO"));
    record += SinistraSpazi(campo("CODI_FISC"), 16);
    record += SinistraSpazi(campo("NUME_FATT"), 15);
    // A missing invoice date is written as the missing payment date is.
    record += SinistraZeri(Data(campo("DATA_FATT"), AAAAMMGG), 8);
    record += Importo(campo("QTA_PROD"), 11);
    record += Importo(campo("GRAD"), 6);
    record += Importo(campo("PREZ_MINI"), 8);
    record += Importo(campo("IMPO"), 14);
    record += Importo(campo("IVA"), 14);
    record += Importo(campo("IMPO_TOTA"), 14);
    record += SinistraZeri(Data(campo("DATA_PAGA"), AAAAMMGG), 8);
    record += Importo(campo("QTA_LAVO"), 11);
    record += SinistraSpazi(campo("DENOMINAZIONE"), 70);
    record += QString(30, u' ');
    return Record(record);
}

QByteArray ScaricoFatture::TRACCIATO_2(const Istruzione& rsGen) const
{
    const auto campo = [&rsGen](const char* nome) { return rsGen.testo(QString::fromLatin1(nome)); };
    QString record = QStringLiteral("2");
    record += SinistraZeri(campo("DOMANDA"), 11);
    record += SinistraSpazi(campo("NUME_FATT"), 15);
    record += SinistraSpazi(campo("CODI_FISC"), 16);
    record += SinistraSpazi(campo("NUMERO_BOLLA"), 20);
    // A missing delivery date is written as the missing payment date is.
    record += SinistraSpazi(Data(campo("DATA_CONSEGNA"), GG_MM_AAAA), 10);
    record += Importo(campo("QUANTITA_PRODOTTO"), 11);
    record += SinistraSpazi(Data(campo("DATA_PAGA"), GG_MM_AAAA), 10);
    // The prefixed 0 turns an empty grade into the text 0. A grade of 9,5 becomes 09,5 and then
    // 095 once the comma is removed.
    record += Importo(u'0' + campo("GRADO"), 6);
    record += QString(160, u' ');
    return Record(record);
}

QByteArray ScaricoFatture::TRACCIATO_9()
{
    QString record = QStringLiteral("9");
    record += QString(16, u'9');
    record += DestraZeri(QString::number(lConta), 6);
    // The invoice and delivery-note counts from ScriviRecord. Only lConta is reset here; lConta2
    // is reset at the next ScriviRecord.
    record += DestraZeri(QString::number(lConta2), 6);
    record += QString(231, u' ');
    lConta = 0;
    return Record(record);
}

QString ScaricoFatture::QueryFatture()
{
    // The EXISTS clause drops every row when the application's article type is not listed in
    // TIPO_ARTICOLO_DOMANDA, which leaves a file with only the header and trailer. Invoices are
    // ordered by the numeric value of their number, so 9 comes before 10, with the id breaking
    // ties.
    return QStringLiteral(
        "SELECT DOMANDE.DOMANDA, FATTURE.CODI_FISC, FATTURE.DENOMINAZIONE, FATTURE.NUME_FATT, FATTURE.DATA_FATT, "
        "FATTURE.QTA_PROD, FATTURE.GRAD, FATTURE.PREZ_MINI, FATTURE.IMPO, FATTURE.IVA, FATTURE.IMPO_TOTA, "
        "FATTURE.DATA_PAGA, FATTURE.QTA_LAVO, VARIETA.CODI_PROD AS PRODOTTO, LAVORAZIONI.CODI_LAVO "
        "FROM DOMANDE "
        "JOIN FATTURE ON DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA "
        "JOIN VARIETA ON DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA "
        "JOIN LAVORAZIONI ON FATTURE.ID_LAVORAZIONE = LAVORAZIONI.ID_LAVORAZIONE "
        "WHERE DOMANDE.ID_DOMANDA = ?1 "
        "AND EXISTS (SELECT 1 FROM TIPO_ARTICOLO_DOMANDA WHERE TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO = DOMANDE.TIPO_ARTICOLO) "
        "ORDER BY VAL(FATTURE.NUME_FATT), FATTURE.ID_FATTURA");
}

QString ScaricoFatture::QueryBolle()
{
    // Uses the same joins and filter as QueryFatture, so only notes of invoices exported there
    // appear. The notes are grouped by invoice id, not by invoice number.
    return QStringLiteral(
        "SELECT DOMANDE.DOMANDA, FATTURE.NUME_FATT, FATTURE.CODI_FISC, BOLLE.NUMERO_BOLLA, BOLLE.DATA_CONSEGNA, "
        "BOLLE.QUANTITA_PRODOTTO, BOLLE.DATA_PAGA, BOLLE.GRADO "
        "FROM DOMANDE "
        "JOIN FATTURE ON DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA "
        "JOIN VARIETA ON DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA "
        "JOIN LAVORAZIONI ON FATTURE.ID_LAVORAZIONE = LAVORAZIONI.ID_LAVORAZIONE "
        "JOIN BOLLE ON FATTURE.ID_FATTURA = BOLLE.FK_ID_FATTURA "
        "WHERE DOMANDE.ID_DOMANDA = ?1 "
        "AND EXISTS (SELECT 1 FROM TIPO_ARTICOLO_DOMANDA WHERE TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO = DOMANDE.TIPO_ARTICOLO) "
        "ORDER BY BOLLE.FK_ID_FATTURA, BOLLE.ID_BOLLA");
}

void ScaricoFatture::ScriviRecord(FileTracciati& file)
{
    const qint32 idDomanda = m_contesto.stato.DomandaCorrente.ID_DOMANDA;
    file.scrivi(TRACCIATO_0());

    Istruzione rsDati = m_contesto.db().prepara(QueryFatture());
    rsDati.lega({idDomanda});
    lConta = 0;
    // Every invoice record is written before any delivery-note record, so a note does not sit next
    // to its invoice.
    while (rsDati.avanza()) {
        ++lConta;
        file.scrivi(TRACCIATO_1(rsDati));
    }

    // A second pass over the same application for the delivery notes, counted separately in
    // lConta2.
    Istruzione rsBolle = m_contesto.db().prepara(QueryBolle());
    rsBolle.lega({idDomanda});
    lConta2 = 0;
    while (rsBolle.avanza()) {
        ++lConta2;
        file.scrivi(TRACCIATO_2(rsBolle));
    }

    file.scrivi(TRACCIATO_9());
}

EsitoScarico ScaricoFatture::Esegui(const QString& percorso)
{
    return m_cornice.Esegui(
        percorso,
        [this](FileTracciati& file, const QString& numero) {
            sValore = numero;
            ScriviRecord(file);
            // ScriviRecord returns nothing, so this writer always reports success.
            return true;
        },
        [this] {
            // Marks the application by its id and counts one more sending in PROG_INVIO.
            return m_contesto.db().eseguiSenzaErrori(
                QStringLiteral("UPDATE DOMANDE SET SCAR = 'S', PROG_INVIO = PROG_INVIO + 1 WHERE ID_DOMANDA = ?1"),
                {m_contesto.stato.DomandaCorrente.ID_DOMANDA});
        });
}
