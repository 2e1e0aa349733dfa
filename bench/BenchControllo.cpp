/*
 * Benchmarks ControlloArchivio::Controlla over the whole large archive against exporting every
 * application of that archive. The distillery and both ArchivioGrande sides are loaded once into
 * the AmbienteScarico database, outside the loop. Each iteration then runs the audit and
 * ScaricaTutte back to back on the same data. The reported time is the audit's wall time; the
 * export times, the CPU times, the ratios and the number of findings are counters.
 */
#include "AmbienteScarico.h"
#include "ArchivioGrande.h"
#include "SecondiCpu.h"

#include "controllo/ControlloArchivio.h"
#include "core/CaricaDistilleria.h"
#include "exchange/ScaricoConferimenti.h"
#include "exchange/ScaricoFatture.h"

#include <QElapsedTimer>


#include <benchmark/benchmark.h>

namespace {

// Every question is answered yes: the producer exports go on when a certificate does not square.
class SempreSi : public ServizioMessaggi {
public:
    Risposta mostra(const Messaggio& messaggio) override
    {
        return messaggio.pulsanti == Pulsanti::SiNo ? Risposta::Si : Risposta::Ok;
    }
};

// Every application of both sides exported, one after the other, as the selection windows do it.
void ScaricaTutte(AmbienteScarico& ambiente, Contesto& contesto)
{
    StatoCondiviso& stato = ambiente.stato;
    Database& db = *stato.dbDati;
    // Applications are read in ID order. Each one is written into DomandaCorrente in the shared
    // state, and then a new ScaricoFatture is built and run for it.
    Istruzione domande = db.prepara(QStringLiteral("SELECT ID_DOMANDA, DOMANDA, PROG_VERS FROM DOMANDE ORDER BY ID_DOMANDA"));
    while (domande.avanza()) {
        stato.DomandaCorrente.ID_DOMANDA = static_cast<qint32>(domande.valore(0).toLongLong());
        stato.DomandaCorrente.DOMANDA = domande.testo(1);
        stato.DomandaCorrente.PROG_VERS = domande.testo(2);
        ScaricoFatture scarico(contesto);
        // Any outcome other than Eseguito throws an Errore, which stops the loop over the
        // remaining applications.
        if (scarico.Esegui(ambiente.destinazione.path()).stato != EsitoScarico::Stato::Eseguito)
            throw Errore(0, QStringLiteral("scarico non eseguito"));
    }
    Istruzione produttori =
        db.prepara(QStringLiteral("SELECT ID_DOMANDA_PRODUTTORE, DOMANDA FROM DOMANDE_PRODUTTORI ORDER BY ID_DOMANDA_PRODUTTORE"));
    // The producer side works the same way, through DomandaProduttoreCorrente, setting only its ID
    // and DOMANDA.
    while (produttori.avanza()) {
        stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = static_cast<qint32>(produttori.valore(0).toLongLong());
        stato.DomandaProduttoreCorrente.DOMANDA = produttori.testo(1);
        ScaricoConferimenti scarico(contesto);
        if (scarico.Esegui(ambiente.destinazione.path()).stato != EsitoScarico::Stato::Eseguito)
            throw Errore(0, QStringLiteral("scarico non eseguito"));
    }
}

// The audit of the whole archive against the export of every application, in the same run, on
// the same data: wall and CPU time of each, and their ratios.
void BM_ControlloArchivio(benchmark::State& stato)
{
    AmbienteScarico ambiente;
    Database& db = *ambiente.stato.dbDati;
    db.esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO S.P.A.', 'VIA DEI TINI 4')"));
    ArchivioGrande::inserisciGrezzo(db);
    ArchivioGrande::inserisciGrezzoProduttori(db);
    SempreSi messaggi;
    Servizi base = ambiente.servizi.servizi();
    Contesto contesto{ambiente.stato, {messaggi, base.cartelle, base.unita, base.visualizzatore, base.applicazione,
                                       base.finestre, base.report}};
    // Runs only after the distillery row and both archive sides are in the database.
    Md_FunzioniGenerali::CaricaDistilleria(contesto);

    double controllo = 0, scarico = 0, controlloCpu = 0, scaricoCpu = 0;
    size_t rilievi = 0;
    for (auto _ : stato) {
        QElapsedTimer orologio;
        orologio.start();
        double cpu = SecondiCpu();
        // Only the number of findings is kept, so the counter reports the count from the last
        // iteration.
        rilievi = ControlloArchivio::Controlla(db).size();
        const double secondiControllo = orologio.nsecsElapsed() / 1e9;
        controlloCpu += SecondiCpu() - cpu;

        orologio.restart();
        cpu = SecondiCpu();
        // Every export of every iteration writes into the same destination folder.
        ScaricaTutte(ambiente, contesto);
        scarico += orologio.nsecsElapsed() / 1e9;
        scaricoCpu += SecondiCpu() - cpu;

        stato.SetIterationTime(secondiControllo);
        controllo += secondiControllo;
    }
    const double iterazioni = static_cast<double>(stato.iterations());
    stato.counters["controllo_s"] = controllo / iterazioni;
    stato.counters["scarico_s"] = scarico / iterazioni;
    stato.counters["rapporto"] = controllo / scarico;
    stato.counters["controllo_cpu_s"] = controlloCpu / iterazioni;
    stato.counters["scarico_cpu_s"] = scaricoCpu / iterazioni;
    stato.counters["rapporto_cpu"] = controlloCpu / scaricoCpu;
    stato.counters["rilievi"] = static_cast<double>(rilievi);
}
BENCHMARK(BM_ControlloArchivio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
