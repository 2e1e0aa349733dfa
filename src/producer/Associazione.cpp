/*
 * Copies rows of the certificate and producer lists into the shared state, and runs the queries
 * the association windows need. CopiaCertificato fills DomandaProduttoreCorrente and UtfCorrente
 * from one row with the SelezioneProduttori copy helpers, then adds the province fields of the UTF
 * office. CopiaProduttore fills ProduttoreCorrente and ColoreCorrente field by field.
 * TotaliDelCertificato sums over the producers of one certificate, CertificatoConProduttori only
 * asks whether the selection query yields a row, and CondizioneNonAssociati builds a filter with
 * bound parameters whose LIKE patterns come from iniziaCon.
 */
#include "producer/Associazione.h"

#include "core/Contesto.h"
#include "data/ModelloLista.h"
#include "exchange/ScaricoConferimenti.h"
#include "producer/SelezioneProduttori.h"
#include "rules/Numeri.h"

namespace {

// A LIKE pattern matching the texts that begin with `testo`, every character of it taken literally.
QString iniziaCon(const QString& testo)
{
    // The backslash is doubled before % and _ are escaped; in the other order the backslashes
    // those replacements add would be doubled too. Example: "A_1%" becomes "A\_1\%", and the
    // trailing "%" makes it "A\_1\%%". An empty text gives "%", which matches every value.
    QString modello = testo;
    modello.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return modello + u'%';
}

}  // namespace

void Associazione::CopiaCertificato(StatoCondiviso& stato, const ModelloLista& modello, int riga)
{
    SelezioneProduttori::CopiaDomanda(stato.DomandaProduttoreCorrente, modello, riga);
    RecordUtf& utf = stato.UtfCorrente;
    SelezioneProduttori::CopiaUtf(utf, modello, riga);
    // The three province fields of the UTF office are read straight from the row, after CopiaUtf
    // has filled the rest of the certificate.
    utf.DESCR_UFFICIO_UTF_PROVINCIA = modello.testo(riga, QStringLiteral("DESCR_UFFICIO_UTF_PROVINCIA"));
    utf.SIGLA_UFFICIO_UTF_PROVINCIA = modello.testo(riga, QStringLiteral("SIGLA_UFFICIO_UTF_PROVINCIA"));
    utf.ISTAT_UFFICIO_UTF_PROVINCIA = modello.testo(riga, QStringLiteral("ISTAT_UFFICIO_UTF_PROVINCIA"));
}

void Associazione::CopiaProduttore(StatoCondiviso& stato, const ModelloLista& modello, int riga)
{
    const auto testo = [&](const char* nome) { return modello.testo(riga, QLatin1String(nome)); };
    RecordProduttore& p = stato.ProduttoreCorrente;
    p.AIUTO_ACQUAVITE = testo("AIUTO_ACQUAVITE");
    p.AIUTO_ALCOLE_GREZZO = testo("AIUTO_ALCOLE_GREZZO");
    p.AIUTO_ALCOLE_NEUTRO = testo("AIUTO_ALCOLE_NEUTRO");
    p.CAMPAGNA_PRESCELTA = testo("CAMPAGNA_PRESCELTA");
    p.CODICE_CONTRATTO_DISTILLAZIONE = testo("CODICE_CONTRATTO_DISTILLAZIONE");
    p.DENOMINAZIONE = testo("DENOMINAZIONE");
    p.CODI_FISC = testo("CODI_FISC");
    p.ETTOGRADI = testo("ETTOGRADI");
    // The colour identifier is stored twice: as text in the producer record here, and as an
    // integer in ColoreCorrente further down.
    p.ID_COLORE = QString::number(modello.intero(riga, QStringLiteral("ID_COLORE")));
    p.ID_PRODUTTORI = modello.intero(riga, QStringLiteral("iD_PRODUTTORI"));
    p.IMPORTO_DETRAIBILE = testo("IMPORTO_DETRAIBILE");
    p.QTA_ACQUAVITE = testo("QTA_ACQUAVITE");
    p.QTA_ALCOLE_NEUTRO = testo("QTA_ALCOLE_NEUTRO");
    p.QTA_ALCOLE_GREZZO = testo("QTA_ALCOLE_GREZZO");
    p.QTA_MAX_DISTILLABILE = testo("QTA_MAX_DISTILLABILE");
    p.QTA_VINO_DISTILLATA_AIUTO = testo("QTA_VINO_DISTILLATA_AIUTO");
    p.QTA_VINO_EFFETIVAMENTE_DISTILLATA = testo("QTA_VINO_EFFETIVAMENTE_DISTILLATA");
    p.TITOLO_ALCOLOMETRICO_FATTURATO = testo("TITOLO_ALCOLOMETRICO_FATTURATO");
    p.TOTALE_AIUTO = testo("TOTALE_AIUTO");
    p.APPROVAZIONE_ANTICIPATA = testo("APPROVAZIONE_ANTICIPATA");
    p.PERC_APPROVAZIONE_ANTICIPATA = testo("PERC_APPROVAZIONE_ANTICIPATA");
    stato.ColoreCorrente.ID_COLORE = modello.intero(riga, QStringLiteral("ID_COLORE"));
    stato.ColoreCorrente.CODI_COLORE = testo("CODI_COLORE");
    stato.ColoreCorrente.DESC_COLORE = testo("DESC_COLORE");
}

std::pair<QString, QString> Associazione::TotaliDelCertificato(Database& db, qint32 idUtf)
{
    Istruzione query = db.prepara(ScaricoConferimenti::QuerySommeProduttori());
    query.lega({idUtf});
    // A query that yields no row gives two empty strings. A NULL sum gives an empty string for
    // that column only.
    if (!query.avanza()) return {};
    // Each non-NULL sum goes through a double into NumeroDecimale and is then formatted with four
    // decimals.
    const auto somma = [&query](int colonna) {
        return query.nullo(colonna) ? QString()
                                    : Md_FunzioniGenerali::Format(NumeroDecimale::daDouble(query.valore(colonna).toDouble()),
                                                                  QStringLiteral("##0.0000"));
    };
    return {somma(0), somma(1)};
}

bool Associazione::CertificatoConProduttori(Contesto& contesto)
{
    const QString chiave = QStringLiteral("10");
    Istruzione query = contesto.db().prepara(SelezioneProduttori::QuerySelezioneProduttori(chiave) +
                                             SelezioneProduttori::WhereSelezioneProduttori(contesto.stato, chiave));
    // True as soon as the selection built from the shared state yields a first row; the rows
    // themselves are never read.
    return query.avanza();
}

TestoSql Associazione::CondizioneNonAssociati(const QString& denominazione, const QString& codiceFiscale)
{
    // Both patterns are bound as ?1 and ?2, so quotes typed by the user never become part of the
    // SQL text. The escape clause makes the backslashes added by iniziaCon take % and _ literally.
    return {QStringLiteral("and denominazione like ?1 escape '\\' and codi_fisc like ?2 escape '\\'"),
            {iniziaCon(denominazione), iniziaCon(codiceFiscale)}};
}
