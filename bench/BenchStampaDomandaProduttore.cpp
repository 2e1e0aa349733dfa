// The printout of a producer application with 200 certificates of 100 producers each, from the
// database to the PDF file, as the selection window runs it.
#include "AmbienteScarico.h"

#include "reports/StampeProduttore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ProduttoriPerCertificato = 100;

void creaDomanda(Database& db, int certificati)
{
    Transazione transazione(db);
    db.eseguiScript(QStringLiteral(
        "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO S.P.A.', 'VIA DEI TINI 4');"
        "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
        "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (1, '30', '00000054321', 'N', 'N', '1', '150000,00', 0, '2005');"));
    Istruzione certificato = db.prepara(QStringLiteral(
        "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
        "SIGLA_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, "
        "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ALCOLE_GREZZO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO) "
        "VALUES (?1, 1, ?2, 'TRAPANI', 'TP', '15/02/2006', '1250,0000', '14375,0000', '143,7500', '0,0000', '0,0000')"));
    Istruzione produttore = db.prepara(QStringLiteral(
        "INSERT INTO PRODUTTORI (iD_PRODUTTORI, CODI_FISC, DENOMINAZIONE, CODICE_CONTRATTO_DISTILLAZIONE, ID_COLORE, "
        "QTA_VINO_EFFETIVAMENTE_DISTILLATA, QTA_VINO_DISTILLATA_AIUTO, TITOLO_ALCOLOMETRICO_FATTURATO, ETTOGRADI, "
        "QTA_ALCOLE_NEUTRO, QTA_ALCOLE_GREZZO, QTA_ACQUAVITE, AIUTO_ALCOLE_NEUTRO, AIUTO_ALCOLE_GREZZO, AIUTO_ACQUAVITE, "
        "IMPORTO_DETRAIBILE, TOTALE_AIUTO) VALUES (?1, ?2, ?3, ?1, 1, '12,5000', '12,5000', '11,5000', '143,7500', "
        "'1,4375', '0,0000', '0,0000', '327,89', '0,00', '0,00', '1,25', '326,64')"));
    Istruzione legame = db.prepara(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"));
    for (int c = 1; c <= certificati; ++c) {
        certificato.azzera();
        certificato.lega({c, QString::number(100000 + c)});
        certificato.esegui();
        for (int p = 1; p <= ProduttoriPerCertificato; ++p) {
            const int id = (c - 1) * ProduttoriPerCertificato + p;
            produttore.azzera();
            produttore.lega({id, QStringLiteral("RSSMRA80A01H%1U").arg(id % 1000, 3, 10, QLatin1Char('0')),
                             QStringLiteral("AZIENDA AGRICOLA NUMERO %1 DI CÀ FOSCARI").arg(id)});
            produttore.esegui();
            legame.azzera();
            legame.lega({c, id});
            legame.esegui();
        }
    }
    transazione.commit();
}

// The program folder of the build, with its Report/.
class ApplicazioneBench : public ApplicazioneRigaDiComando {
public:
    QString cartellaProgramma() const override { return QStringLiteral(TORMAVELLINO_PROGRAMMA); }
};

void BM_StampaDomandaProduttore(benchmark::State& stato)
{
    AmbienteScarico ambiente;
    const auto certificati = static_cast<int>(stato.range(0));
    creaDomanda(*ambiente.stato.dbDati, certificati);
    ApplicazioneBench applicazione;
    Servizi servizi = ambiente.servizi.servizi();
    Contesto contesto{ambiente.stato, {servizi.messaggi, servizi.cartelle, servizi.unita, servizi.visualizzatore, applicazione,
                                       servizi.finestre, servizi.report}};
    ambiente.servizi.report.filePdf = ambiente.destinazione.filePath(QStringLiteral("domanda.pdf"));
    const StampeProduttore::RigaStampa riga{1, QStringLiteral("2005"), 1, QStringLiteral("00000054321"),
                                            QStringLiteral("100001"), QStringLiteral("Elenco Stampa Domanda del distillatore")};
    for (auto _ : stato) {
        if (!StampeProduttore::StampaDomandaProduttore(contesto, riga)) stato.SkipWithError("stampa non eseguita");
    }
    stato.counters["produttori"] = certificati * ProduttoriPerCertificato;
}
// 200 certificates: the figure that counts; the smaller ones show how the time grows.
BENCHMARK(BM_StampaDomandaProduttore)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(10)->Arg(20)->Arg(40)->Arg(200);

}  // namespace
