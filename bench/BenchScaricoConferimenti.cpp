/*
 * Times ScaricoConferimenti exporting one producer application with 200 certificates of 100
 * producers each. The application, its certificates, the producers and their links are built once
 * in an AmbienteScarico database; then the distillery is loaded and the application is set as
 * current. Each iteration runs a new exporter into the same destination folder.
 */
#include "AmbienteScarico.h"

#include "core/CaricaDistilleria.h"
#include "exchange/ScaricoConferimenti.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Certificati = 200;
constexpr int ProduttoriPerCertificato = 100;

// One application with its certificates, each squaring with its producers.
void creaDomanda(Database& db)
{
    Transazione transazione(db);
    db.eseguiScript(QStringLiteral(
        "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO S.P.A.', 'VIA DEI TINI 4');"
        "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
        "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (1, '30', '00000054321', 'S', 'N', '1', '150000,00', 0, '2005');"));
    Istruzione certificato = db.prepara(QStringLiteral(
        "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF, SIGLA_UFFICIO_UTF_PROVINCIA, "
        "DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, "
        "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO) VALUES (?1, 1, ?2, 'TP', '15/02/2006', ?3, ?4, ?5)"));
    Istruzione produttore = db.prepara(QStringLiteral(
        "INSERT INTO PRODUTTORI (iD_PRODUTTORI, CODI_FISC, DENOMINAZIONE, CODICE_CONTRATTO_DISTILLAZIONE, ID_COLORE, "
        "QTA_VINO_EFFETIVAMENTE_DISTILLATA, TITOLO_ALCOLOMETRICO_FATTURATO, ETTOGRADI, QTA_ALCOLE_NEUTRO, "
        "AIUTO_ALCOLE_NEUTRO, IMPORTO_DETRAIBILE, APPROVAZIONE_ANTICIPATA, PERC_APPROVAZIONE_ANTICIPATA) "
        "VALUES (?1, 'RSSMRA80A01H501U', ?2, ?1, 1, '12,5000', '11,5000', '143,7500', '1,4375', '327,89', '1,25', 'S', '15')"));
    Istruzione legame = db.prepara(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"));
    // The certificate totals are derived from the producer count: 100 × 12,5 = 1250 of wine and
    // 100 × 143,75 = 14375 hectodegrees. Both integer divisions are exact only when the count is a
    // multiple of 4. The fixed "143,7500" of neutral alcohol matches only 100 producers of
    // "1,4375".
    const QString vino = QStringLiteral("%1,0000").arg(ProduttoriPerCertificato * 125 / 10);
    const QString ettogradi = QStringLiteral("%1,0000").arg(ProduttoriPerCertificato * 14375 / 100);
    for (int c = 1; c <= Certificati; ++c) {
        certificato.azzera();
        // Certificate ids are set by hand to c, and certificate numbers run from 100001 upward.
        certificato.lega({c, QString::number(100000 + c), vino, ettogradi, QStringLiteral("143,7500")});
        certificato.esegui();
        for (int p = 1; p <= ProduttoriPerCertificato; ++p) {
            // Producer ids run on across certificates, so c = 2, p = 1 gives 101; the same id is
            // also bound, through ?1, as the contract code.
            const int id = (c - 1) * ProduttoriPerCertificato + p;
            produttore.azzera();
            produttore.lega({id, QStringLiteral("AZIENDA AGRICOLA NUMERO %1 DI CÀ FOSCARI").arg(id)});
            produttore.esegui();
            legame.azzera();
            legame.lega({c, id});
            legame.esegui();
        }
    }
    transazione.commit();
}

void BM_ScaricoConferimenti(benchmark::State& stato)
{
    AmbienteScarico ambiente;
    StatoCondiviso& condiviso = ambiente.stato;
    Contesto& contesto = ambiente.contesto;
    creaDomanda(*condiviso.dbDati);
    Md_FunzioniGenerali::CaricaDistilleria(contesto);
    condiviso.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = 1;
    condiviso.DomandaProduttoreCorrente.DOMANDA = QStringLiteral("00000054321");

    for (auto _ : stato) {
        ScaricoConferimenti scarico(contesto);
        const EsitoScarico esito = scarico.Esegui(ambiente.destinazione.path());
        if (esito.stato != EsitoScarico::Stato::Eseguito) stato.SkipWithError("scarico non eseguito");
    }
    // One export holds 200 × (1 + 100) + 2 = 20,202 records, reported as records per second.
    stato.counters["record"] = benchmark::Counter(Certificati * (1 + ProduttoriPerCertificato) + 2,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScaricoConferimenti)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
