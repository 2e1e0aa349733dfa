/*
 * Writes the producer supply file for the current application and marks it as sent. Esegui gives
 * CorniceScarico two lambdas: a writer, which stores the supply number in sValore and calls
 * ScriviRecord, and an update. ScriviRecord first checks the first certificate with
 * ctrl_Quadratura. It then writes the header, each certificate record followed by its producer
 * records, and the trailer. TRACCIATO_1 must run before the TRACCIATO_2 calls under it, because it
 * leaves sDomanda and sTracciato1 for them. The trailer reads the counts lConta and lContaProd
 * kept by ScriviRecord, and the final update matches the application by sDomanda.
 */
#include "exchange/ScaricoConferimenti.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "exchange/CampiTracciato.h"
#include "exchange/FileTracciati.h"
#include "rules/Date.h"
#include "rules/Formattazione.h"
#include "rules/Numeri.h"

using namespace CampiTracciato;
using Md_FunzioniGenerali::Format;
using Md_FunzioniGenerali::ImportoSenzaVirgola;

namespace {

// An amount with `decimali` implied decimals, never rounded; empty or zero gives all zeros.
QString Importo(const QString& valore, int decimali, int larghezza)
{
    return DestraZeri(ImportoSenzaVirgola(valore, decimali), larghezza);
}

QString Quantita(const QString& valore, int larghezza)
{
    // Four implied decimals: a quantity of 12.5 becomes the digits 125000 before padding to the
    // width.
    return Importo(valore, 4, larghezza);
}

QString Euro(const QString& valore, int larghezza)
{
    // Two implied decimals, for euro amounts: 1234.5 becomes the digits 123450.
    return Importo(valore, 2, larghezza);
}

// A sum of the queries: no producer counts as 0.
NumeroDecimale Somma(const Istruzione& riga, int colonna)
{
    // A SUM over no rows gives NULL rather than a number, so the NULL check comes before any
    // conversion to double.
    return riga.nullo(colonna) ? NumeroDecimale() : NumeroDecimale::daDouble(riga.valore(colonna).toDouble());
}

// A stored quantity at four decimals; an empty one counts as 0.
QString QuattroDecimali(const QString& valore)
{
    // The test trims the value, but the untrimmed value is what gets formatted. A blank becomes
    // "0", so it is written as 0.0000 rather than as whatever Format makes of blank text.
    return Format(valore.trimmed().isEmpty() ? QStringLiteral("0") : valore, QStringLiteral("##0.0000"));
}

// The advance received; an empty one, like a text that is no number, stops the export.
NumeroDecimale Anticipo(const QString& valore)
{
    const auto numero = NumeroDecimale::daTesto(valore);
    if (!numero) throw Errore(NumeriErrore::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"));
    return *numero;
}

QString SommaSql(const char* colonna, const char* alias)
{
    // Blank or NULL columns become 0 inside the SUM, so CDBL never sees empty text. %1 appears
    // twice, once in the test and once as the summed value.
    return QStringLiteral("SUM(CDBL(CASE WHEN TRIM(IFNULL(PRODUTTORI.%1, '')) = '' THEN 0 ELSE PRODUTTORI.%1 END)) AS %2")
        .arg(QLatin1String(colonna), QLatin1String(alias));
}

}  // namespace

// Handed to CorniceScarico together with the supply type for conferimenti.
const QString ScaricoConferimenti::Etichetta = QStringLiteral("frmProduttori_Scarico Form_Activate");

const QString ScaricoConferimenti::TestoQuadratura = QStringLiteral(
    "Le quantità di vino risultante dei certificati Utf non corispondono con le quantità inserite per i singoli produttori.");

// The question puts TestoQuadratura between CRLF line breaks, after the warning and before the
// request to go on.
const QString ScaricoConferimenti::DomandaQuadratura =
    QStringLiteral("ATTENZIONE ... \r\n") + TestoQuadratura + QStringLiteral("\r\nContinuare lo scarico ?");

ScaricoConferimenti::ScaricoConferimenti(Contesto& contesto)
    : m_contesto(contesto), m_cornice(contesto, md_Globali::TIPO_FORNITURA_CONFERIMENTI, Etichetta)
{
}

bool ScaricoConferimenti::Quadra(Database& db, qint32 iD_UTF)
{
    // The sums query is an aggregate, so it yields one row even for a certificate without
    // producers, with NULL in both columns.
    Istruzione somme = db.prepara(QuerySommeProduttori());
    somme.lega({iD_UTF});
    somme.avanza();
    // Bound to the same certificate id as the sums.
    Istruzione certificato = db.prepara(QStringLiteral("SELECT * FROM TAB_UTF WHERE iD_UTF = ?1"));
    certificato.lega({iD_UTF});
    certificato.avanza();

    const QString quattro = QStringLiteral("##0.0000");
    // Each side becomes a four-decimal text, and the texts are compared rather than doubles.
    // Producers with 12.5 and 7.25 hectolitre-degrees give 19.7500, which squares with a
    // certificate total stored as 19.75. Both pairs must match: column 1 goes with the
    // hectolitre-degrees total and column 0 with the wine processed.
    return Format(Somma(somme, 1), quattro) == QuattroDecimali(certificato.testo(QStringLiteral("QTA_TOT_ETTOGRADI_VINO_LAVORATO")))
           && Format(Somma(somme, 0), quattro) == QuattroDecimali(certificato.testo(QStringLiteral("QTA_TOT_VINO_LAVORATO")));
}

bool ScaricoConferimenti::ctrl_Quadratura(qint32 iD_UTF)
{
    const bool quadra = Quadra(m_contesto.db(), iD_UTF);
    // The flag is set before any message is shown, so it records the result even when the user
    // then stops the export.
    m_contesto.stato.UtfCorrente.QUADRATURA = quadra ? QStringLiteral("0") : QStringLiteral("1");
    if (quadra) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, md_Globali::TITOLO_DOMANDA,
                                      QStringLiteral("I dati hanno passato il controllo di Quadratura.")});
        return true;
    }
    // Only a Yes answer lets the export go on despite the mismatch; No returns false.
    return m_contesto.messaggi().mostra({Icona::Esclamazione, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
                                         DomandaQuadratura})
        == Risposta::Si;
}

QString ScaricoConferimenti::QuerySommeProduttori()
{
    // Sums the raw columns through CDBL, without the blank-to-zero guard that SommaSql adds for
    // the trailer.
    return QStringLiteral(
        "SELECT SUM(CDBL(PRODUTTORI.QTA_VINO_EFFETIVAMENTE_DISTILLATA)) AS sommaEffe_dist, "
        "SUM(CDBL(PRODUTTORI.ETTOGRADI)) AS sommaEttogradi FROM PRODUTTORI "
        // Each producer once, however often tied; looked up by its key, not by reading them all.
        "WHERE PRODUTTORI.iD_PRODUTTORI IN (SELECT TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE FROM TAB_ID_UTF_PRODUTTORE "
        "WHERE TAB_ID_UTF_PRODUTTORE.iD_UTF = ?1)");
}

QByteArray ScaricoConferimenti::TRACCIATO_0() const
{
    const RecordDistilleria& distilleria = m_contesto.stato.DistilleriaCorrente;
    // Header: type 0, thirty zeros, the campaign, the supply number from sValore in four, today's
    // date as yyyyMMdd, the distillery's name in 70 and its tax code in 16, then fixed codes and
    // blank filler.
    QString record = QStringLiteral("0");
    record += QString(30, u'0');
    record += md_Globali::CAMPAGNA_IN_CORSO;
    record += DestraZeri(sValore, 4);
    record += m_contesto.applicazione().adesso().date().toString(QStringLiteral("yyyyMMdd"));
    record += SinistraSpazi(distilleria.RAGI_SOCI, 70);
    record += SinistraSpazi(distilleria.CODI_FISC, 16);
    record += QStringLiteral("10");
    record += md_Globali::ARTICOLO;
    record += QString(158, u' ');
    return Record(record);
}

QByteArray ScaricoConferimenti::TRACCIATO_1(const Istruzione& rsGen)
{
    const auto campo = [&rsGen](const char* nome) { return rsGen.testo(QString::fromLatin1(nome)); };
    // Kept for the producer records under this certificate and for the update that Esegui runs.
    sDomanda = campo("DOMANDA");
    QString record = QStringLiteral("1");
    record += SinistraSpazi(sDomanda, 11);
    record += SinistraSpazi(campo("NUMERO_CERTIFICATO_UTF"), 9);
    record += SinistraSpazi(campo("SIGLA_UFFICIO_UTF_PROVINCIA"), 2);
    record += Md_FunzioniGenerali::FormattazioneData(campo("DATA_EMISSIONE_CERTIFICATO"), QStringLiteral("GG/MM/AAAA"),
                                                     QStringLiteral("AAAAMMGG"), md_Globali::TIPO_DT);
    // Totals at four implied decimals. With the fields before them and the filler, this record is
    // 1+11+9+2+8+55+213 = 300 characters.
    record += Quantita(campo("QTA_TOT_VINO_LAVORATO"), 11);
    record += Quantita(campo("QTA_TOT_ALCOLE_NEUTRO_OTTENUTO"), 11);
    record += Quantita(campo("QTA_TOT_ALCOLE_GREZZO_OTTENUTO"), 11);
    record += Quantita(campo("QTA_TOT_ACQUAVITE_OTTENUTO"), 11);
    record += Quantita(campo("QTA_TOT_ETTOGRADI_VINO_LAVORATO"), 12);
    record += QString(213, u' ');
    // Kept whole so that TRACCIATO_2 can copy the certificate fields out of it.
    sTracciato1 = record;
    return Record(record);
}

QByteArray ScaricoConferimenti::TRACCIATO_2(const Istruzione& rsGen) const
{
    const auto campo = [&rsGen](const char* nome) { return rsGen.testo(QString::fromLatin1(nome)); };
    QString record = QStringLiteral("2");
    // In record 1, offsets 12 to 30 hold the certificate number (9), the office (2) and the date
    // (8), which the next line copies. Changing those widths in TRACCIATO_1 shifts what lands
    // here.
    record += DestraSpazi(sDomanda, 11);
    // Certificate number, office and date as the certificate record has them.
    record += sTracciato1.mid(12, 19);
    record += SinistraSpazi(campo("CODI_FISC"), 16);
    record += SinistraSpazi(campo("DENOMINAZIONE"), 70);
    record += DestraZeri(campo("CODICE_CONTRATTO_DISTILLAZIONE"), 11);
    // Quantities at four implied decimals, including the alcoholic strength in its six places.
    record += Quantita(campo("QTA_VINO_EFFETIVAMENTE_DISTILLATA"), 11);
    record += Quantita(campo("TITOLO_ALCOLOMETRICO_FATTURATO"), 6);
    record += Quantita(campo("ETTOGRADI"), 12);
    record += Quantita(campo("QTA_ALCOLE_NEUTRO"), 11);
    record += Quantita(campo("QTA_ALCOLE_GREZZO"), 11);
    record += Quantita(campo("QTA_ACQUAVITE"), 11);
    // The aids and the deductible at two implied decimals, 14 places each. The widths in this
    // record sum to 300 characters.
    record += Euro(campo("AIUTO_ALCOLE_NEUTRO"), 14);
    record += Euro(campo("AIUTO_ALCOLE_GREZZO"), 14);
    record += Euro(campo("AIUTO_ACQUAVITE"), 14);
    record += Euro(campo("IMPORTO_DETRAIBILE"), 14);
    record += DestraZeri(campo("ID_COLORE"), 2);
    record += DestraSpazi(campo("APPROVAZIONE_ANTICIPATA"), 1);
    record += DestraZeri(campo("PERC_APPROVAZIONE_ANTICIPATA"), 3);
    record += QString(48, u' ');
    return Record(record);
}

QByteArray ScaricoConferimenti::TRACCIATO_9()
{
    QString record = QStringLiteral("9");
    record += QString(30, u'9');
    // Certificate and producer records as counted by ScriviRecord, six places each. Only lConta is
    // reset here; ScriviRecord resets both counts before writing.
    record += DestraZeri(QString::number(lConta), 6);
    record += DestraZeri(QString::number(lContaProd), 6);
    lConta = 0;

    // Every producer tied to a certificate of the application, once per tie. The application is the
    // one being exported, by its identifier: after a change of number another application may have
    // the same number under another article.
    Istruzione totali = m_contesto.db().prepara(
        QStringLiteral("SELECT ") + SommaSql("AIUTO_ALCOLE_NEUTRO", "T_aIUTO_NEUTRO") + QStringLiteral(", ")
        + SommaSql("AIUTO_ALCOLE_GREZZO", "t_AIUTO_GREZZO") + QStringLiteral(", ")
        + SommaSql("AIUTO_ACQUAVITE", "T_AIUTO_ACQUAVITE") + QStringLiteral(", ")
        + SommaSql("IMPORTO_DETRAIBILE", "t_DETRA") + QStringLiteral(
            ", MIN(DOMANDE_PRODUTTORI.ANTICIPO_RICEVUTO) AS ANTICIPO_RICEVUTO "
            "FROM DOMANDE_PRODUTTORI "
            "JOIN TAB_UTF ON DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = TAB_UTF.iD_DOMANDA "
            "JOIN TAB_ID_UTF_PRODUTTORE ON TAB_UTF.iD_UTF = TAB_ID_UTF_PRODUTTORE.iD_UTF "
            "JOIN PRODUTTORI ON PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE "
            "WHERE DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = ?1 GROUP BY DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE"));
    // Bound to the application's id, so the GROUP BY yields at most one row.
    totali.lega({m_contesto.stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE});
    // Without producers the trailer ends with the counts.
    if (!totali.avanza()) return Record(record);

    const QString dueDecimali = QStringLiteral("##0.00");
    const NumeroDecimale neutro = Somma(totali, 0);
    const NumeroDecimale grezzo = Somma(totali, 1);
    const NumeroDecimale acquavite = Somma(totali, 2);
    const NumeroDecimale detraibile = Somma(totali, 3);
    // Every joined row repeats the same application row, so MIN simply picks its advance. The
    // advance stays as text, to be written as stored and parsed by Anticipo.
    const QString anticipo = totali.testo(4);
    // Net is the three aids less the deductible, and the balance is net less the advance. For
    // example, 100 + 50 + 20 − 30 = 140, and an advance of 40 leaves 100.
    const NumeroDecimale netto = neutro + grezzo + acquavite - detraibile;
    const NumeroDecimale saldo = netto - Anticipo(anticipo);

    // The sums are formatted to two decimals before Euro drops the separator; netto and saldo go
    // through testo() instead. The trailer's widths are 1+30+6+6+60+15+14+15+153 = 300.
    record += Euro(Format(neutro, dueDecimali), 15);
    record += Euro(Format(grezzo, dueDecimali), 15);
    record += Euro(Format(acquavite, dueDecimali), 15);
    record += Euro(Format(detraibile, dueDecimali), 15);
    record += Euro(netto.testo(), 15);
    // Written from the stored text, not from the parsed number.
    record += Euro(anticipo, 14);
    record += Euro(saldo.testo(), 15);
    record += QString(153, u' ');
    return Record(record);
}

QString ScaricoConferimenti::QueryCertificati()
{
    return QStringLiteral(
        "SELECT DOMANDE_PRODUTTORI.DOMANDA, TAB_UTF.iD_UTF, TAB_UTF.NUMERO_CERTIFICATO_UTF, "
        "TAB_UTF.SIGLA_UFFICIO_UTF_PROVINCIA, TAB_UTF.DATA_EMISSIONE_CERTIFICATO, TAB_UTF.QTA_TOT_VINO_LAVORATO, "
        "TAB_UTF.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, TAB_UTF.QTA_TOT_ALCOLE_GREZZO_OTTENUTO, "
        "TAB_UTF.QTA_TOT_ACQUAVITE_OTTENUTO, TAB_UTF.QTA_TOT_ETTOGRADI_VINO_LAVORATO "
        "FROM DOMANDE_PRODUTTORI LEFT JOIN TAB_UTF ON DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = TAB_UTF.iD_DOMANDA "
        "WHERE DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = ?1 ORDER BY TAB_UTF.iD_UTF");
}

QString ScaricoConferimenti::QueryProduttori()
{
    return QStringLiteral(
        "SELECT TAB_ID_UTF_PRODUTTORE.iD_TAB_ID_UP, PRODUTTORI.* "
        "FROM TAB_ID_UTF_PRODUTTORE JOIN PRODUTTORI ON PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE "
        "WHERE TAB_ID_UTF_PRODUTTORE.iD_UTF = ?1 ORDER BY TAB_ID_UTF_PRODUTTORE.iD_TAB_ID_UP");
}

bool ScaricoConferimenti::ScriviRecord(FileTracciati& file)
{
    Database& db = m_contesto.db();
    Istruzione rsCertificati = db.prepara(QueryCertificati());
    rsCertificati.lega({m_contesto.stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE});
    // The index is looked up once and reused for the NULL test and for binding each certificate's
    // producers.
    const int colonnaUtf = rsCertificati.indiceColonna(QStringLiteral("iD_UTF"));
    // Because of the LEFT JOIN, an application without certificates still yields one row, with a
    // NULL certificate id. That case, like no row at all, throws before anything is written.
    if (!rsCertificati.avanza() || rsCertificati.nullo(colonnaUtf)) {
        throw Errore(NumeriErrore::UsoNonValidoDiNull,
                     QStringLiteral("Uso non valido di Null: la domanda non ha certificati Utf da scaricare."));
    }
    // Only the first certificate in id order is checked. A refusal returns false before the header
    // is written.
    if (!ctrl_Quadratura(rsCertificati.intero(QStringLiteral("iD_UTF")))) return false;

    file.scrivi(TRACCIATO_0());
    lConta = 0;
    lContaProd = 0;
    // Prepared once, then reset and rebound for each certificate.
    Istruzione rsProduttori = db.prepara(QueryProduttori());
    // A do-while loop, because the first certificate row was already read for the check above.
    do {
        ++lConta;
        file.scrivi(TRACCIATO_1(rsCertificati));
        rsProduttori.azzera();
        rsProduttori.lega({rsCertificati.valore(colonnaUtf)});
        while (rsProduttori.avanza()) {
            ++lContaProd;
            file.scrivi(TRACCIATO_2(rsProduttori));
        }
    } while (rsCertificati.avanza());
    // Written last, once both counts are complete.
    file.scrivi(TRACCIATO_9());
    return true;
}

EsitoScarico ScaricoConferimenti::Esegui(const QString& percorso)
{
    // The first lambda gets the open file and a number, which is kept in sValore for the header.
    // The second lambda marks the application as sent.
    return m_cornice.Esegui(
        percorso,
        [this](FileTracciati& file, const QString& numero) {
            sValore = numero;
            return ScriviRecord(file);
        },
        [this] {
            // Matches the application by the number that TRACCIATO_1 stored, not by id; PROG_INVIO
            // grows by one on each run.
            return m_contesto.db().eseguiSenzaErrori(
                QStringLiteral("UPDATE DOMANDE_PRODUTTORI SET SCAR = 'S', PROG_INVIO = PROG_INVIO + 1 WHERE DOMANDA = ?1"),
                {sDomanda});
        });
}
