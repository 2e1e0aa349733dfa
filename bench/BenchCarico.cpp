/*
 * Benchmarks the two supply-file imports, invoices for distillers and certificates for producers,
 * against plain inserts of the same rows. Each benchmark writes its fixed-width supply file once.
 * Misura then runs the program's loader on one fresh database and the matching ArchivioGrande
 * insert on another, timing both by wall clock and by CPU. The reported iteration time is the
 * import alone; the raw inserts and the ratios appear as counters. Messages go to Silenziosi,
 * which answers without waiting and keeps the last text for the error report.
 */
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "cli/ServiziRigaDiComando.h"
#include "data/SchemaDatabase.h"
#include "exchange/CaricoFatture.h"
#include "exchange/CaricoProduttori.h"
#include "producer/RegistroProduttori.h"

#include "ArchivioGrande.h"
#include "SecondiCpu.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

namespace {

using namespace ArchivioGrande;

// Yes/no questions get No and any other message gets Ok; the text of the latest message is kept in
// ultimo.
class Silenziosi : public ServizioMessaggi {
public:
    Risposta mostra(const Messaggio& messaggio) override
    {
        ultimo = messaggio.testo;
        return messaggio.pulsanti == Pulsanti::SiNo ? Risposta::No : Risposta::Ok;
    }
    QString ultimo;
};

// Pads with spaces to the field width and cuts longer values, so each field keeps its columns:
// Campo("AB", 4) gives "AB  ".
QByteArray Campo(const QByteArray& valore, int larghezza)
{
    return valore.leftJustified(larghezza, ' ', true);
}

// Each distiller record is padded or cut to 260 characters and then ends with CRLF.
QByteArray Record(QByteArray record)
{
    return record.leftJustified(260, ' ', true) + "\r\n";
}

void scriviFornitura(const QString& file)
{
    QFile uscita(file);
    uscita.open(QIODevice::WriteOnly);
    // The header is "02005" followed by the three totals in six digits, here 020000, 100000 and
    // 300000, then a fixed tail.
    uscita.write(Record("02005" + QByteArray::number(Domande).rightJustified(6, '0') +
                        QByteArray::number(Domande * FatturePerDomanda).rightJustified(6, '0') +
                        QByteArray::number(Domande * FatturePerDomanda * BollePerFattura).rightJustified(6, '0') +
                        "15/03/2006001"));
    // For each application the file holds its type-1 record, then all its invoice records, then
    // the notes of all those invoices. Each note repeats the application, the invoice number and
    // the fiscal code of its invoice.
    for (int d = 1; d <= Domande; ++d) {
        uscita.write(Record("1" + Domanda(d) + "0130ACQ"));
        for (int f = 1; f <= FatturePerDomanda; ++f) {
            uscita.write(Record("2" + Domanda(d) + "01" + Campo(NumeroFattura(f), 15) + Campo("RSSMRA80A01H501U", 16) +
                                Campo("CANTINA SOCIALE DI C\xC0 FOSCARI " + QByteArray::number(d), 50) + "12/03/2006" +
                                "00012345000" + "115000" + "00022810" + "00000000012345" + "00000000002469" +
                                "00000000014814" + "20/03/2006" + "00012345000" + "VBT"));
        }
        for (int f = 1; f <= FatturePerDomanda; ++f) {
            for (int b = 1; b <= BollePerFattura; ++b) {
                uscita.write(Record("3" + Domanda(d) + "01" + Campo(NumeroFattura(f), 15) + Campo("RSSMRA80A01H501U", 16) +
                                    Campo("B-" + QByteArray::number(f) + "-" + QByteArray::number(b), 20) + "05/03/2006" +
                                    "00004115000" + "20/03/2006" + "115000"));
            }
        }
    }
    uscita.write(Record("9"));
}

// Each iteration times the import into a fresh database and, in the same run, the plain inserts
// of the same rows into another fresh one.
void Misura(benchmark::State& stato, const QString& nomeFile, const std::function<void(const QString&)>& scrivi,
            const std::function<bool(Contesto&, const QString&)>& carica, const std::function<void(Database&)>& grezzo)
{
    // The supply file is written once, outside the timed loop, and every iteration reads it.
    QTemporaryDir cartella;
    const QString fornitura = cartella.filePath(nomeFile);
    scrivi(fornitura);
    double caricoTotale = 0, grezzoTotale = 0, caricoCpu = 0, grezzoCpu = 0;

    for (auto _ : stato) {
        QTemporaryDir lavoro;
        const QString perCarico = lavoro.filePath(QStringLiteral("carico.mdb"));
        const QString perGrezzo = lavoro.filePath(QStringLiteral("grezzo.mdb"));
        // Both databases are created before the clocks start, so creating the schema counts in
        // neither figure.
        SchemaDatabase::creaDatabase(perCarico, md_Globali::PASSWORD_DB);
        SchemaDatabase::creaDatabase(perGrezzo, md_Globali::PASSWORD_DB);

        ServiziRigaDiComando servizi;
        Silenziosi messaggi;
        StatoCondiviso condiviso;
        Servizi base = servizi.servizi();
        // Holds the command-line services, with the message service swapped for Silenziosi.
        Contesto contesto{condiviso, {messaggi, base.cartelle, base.unita, base.visualizzatore, base.applicazione,
                                      base.finestre, base.report}};
        // Only the import's database becomes dbDati; the raw inserts open their own handle further
        // down.
        condiviso.dbDati = Database::apri(perCarico, md_Globali::PASSWORD_DB);

        QElapsedTimer orologio;
        orologio.start();
        double cpu = SecondiCpu();
        const bool caricata = carica(contesto, fornitura);
        const double secondiCarico = orologio.nsecsElapsed() / 1e9;
        caricoCpu += SecondiCpu() - cpu;
        // A failed import marks the run as errored with the last message shown. The raw insert of
        // this iteration still runs and is timed.
        if (!caricata) stato.SkipWithError(messaggi.ultimo.toStdString().c_str());

        const auto db = Database::apri(perGrezzo, md_Globali::PASSWORD_DB);
        orologio.restart();
        cpu = SecondiCpu();
        grezzo(*db);
        const double secondiGrezzo = orologio.nsecsElapsed() / 1e9;
        grezzoCpu += SecondiCpu() - cpu;

        // Under UseManualTime this makes the reported time the import's wall time only.
        stato.SetIterationTime(secondiCarico);
        caricoTotale += secondiCarico;
        grezzoTotale += secondiGrezzo;
    }
    const double iterazioni = static_cast<double>(stato.iterations());
    stato.counters["carico_s"] = caricoTotale / iterazioni;
    stato.counters["grezzo_s"] = grezzoTotale / iterazioni;
    // The ratio is taken over the totals, not as a mean of ratios: 6 s of import against 2 s of
    // raw inserts over all iterations gives 3.
    stato.counters["rapporto"] = caricoTotale / grezzoTotale;
    stato.counters["carico_cpu_s"] = caricoCpu / iterazioni;
    stato.counters["grezzo_cpu_s"] = grezzoCpu / iterazioni;
    stato.counters["rapporto_cpu"] = caricoCpu / grezzoCpu;
}

void BM_CaricoFornitura(benchmark::State& stato)
{
    Misura(stato, QStringLiteral("ART30FAT2005.txt"), scriviFornitura,
           [](Contesto& contesto, const QString& file) {
               CaricoFatture carico(contesto);
               return carico.BATTONCARICA(file) == CaricoFatture::Esito::Caricata;
           },
           inserisciGrezzo);
}
BENCHMARK(BM_CaricoFornitura)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Each producer record is padded or cut to 300 characters and then ends with CRLF.
QByteArray Record300(const QByteArray& record)
{
    return record.leftJustified(300, ' ', true) + "\r\n";
}

QByteArray NomeProduttore(int p)
{
    return "AZIENDA AGRICOLA C\xC0 DEL BOSCO " + QByteArray::number(p);
}

void scriviFornituraProduttori(const QString& file)
{
    QFile uscita(file);
    uscita.open(QIODevice::WriteOnly);
    // The header record is type 0, then 30 blanks, then fixed fields, with the distillery name
    // padded to 70 characters and its code padded to 16.
    uscita.write(Record300("0" + QByteArray(30, ' ') + "2005/2006" + "0001" + "20060315" +
                           Campo("DISTILLERIA C\xC0 VERDE", 70) + Campo("01234567890", 16) + "01" + "30" + "0"));
    // p numbers producers across the whole file, as in inserisciGrezzoProduttori, so the codes and
    // names match the raw rows.
    int p = 0;
    for (int d = 1; d <= DomandeProduttori; ++d) {
        uscita.write(Record300("1" + Domanda(d) + "30" + "00000000123456"));
        for (int c = 1; c <= CertificatiPerDomanda; ++c) {
            uscita.write(Record300("2" + Domanda(d) + Certificato(d, c) + "AV" + "20051231" + "00012345678" + "00000000000" +
                                   "00001000000" + "00000000000" + "000123456789"));
            for (int i = 0; i < ProduttoriPerCertificato; ++i) {
                ++p;
                uscita.write(Record300("3" + QByteArray(30, ' ') + Campo(CodiceFiscale(p), 16) + Campo(NomeProduttore(p), 70) +
                                       "CT000000001" + "00000123456" + "115000" + "000012345678" + "00000000000" +
                                       "00000012500" + "00000000000" + "00000000000000" + "00000000000045" +
                                       "00000000000000" + "00000000000100" + "RO" + "000000000004500" + "S" + "015"));
            }
        }
    }
    uscita.write(Record300("9"));
}

void BM_CaricoFornituraProduttori(benchmark::State& stato)
{
    Misura(stato, QStringLiteral("ART30CONF2005.txt"), scriviFornituraProduttori,
           [](Contesto& contesto, const QString& file) {
               // A fresh RegistroProduttori is built for each import, inside the timed call.
               RegistroProduttori registro;
               CaricoProduttori carico(contesto, registro);
               return carico.BATTONCARICA(file) == CaricoProduttori::Esito::Caricata;
           },
           inserisciGrezzoProduttori);
}
BENCHMARK(BM_CaricoFornituraProduttori)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
