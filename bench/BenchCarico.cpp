#include "core/Contesto.h"
#include "core/Costanti.h"
#include "cli/ServiziRigaDiComando.h"
#include "data/SchemaDatabase.h"
#include "exchange/CaricoFatture.h"
#include "exchange/CaricoProduttori.h"
#include "producer/RegistroProduttori.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

constexpr int Domande = 20000;
constexpr int FatturePerDomanda = 5;
constexpr int BollePerFattura = 3;

class Silenziosi : public ServizioMessaggi {
public:
    Risposta mostra(const Messaggio& messaggio) override
    {
        ultimo = messaggio.testo;
        return messaggio.pulsanti == Pulsanti::SiNo ? Risposta::No : Risposta::Ok;
    }
    QString ultimo;
};

QByteArray Campo(const QByteArray& valore, int larghezza)
{
    return valore.leftJustified(larghezza, ' ', true);
}

QByteArray Record(QByteArray record)
{
    return record.leftJustified(260, ' ', true) + "\r\n";
}

QByteArray Domanda(int d)
{
    return QByteArray::number(d).rightJustified(11, '0');
}

QByteArray NumeroFattura(int f)
{
    return QByteArray::number(f);
}

void scriviFornitura(const QString& file)
{
    QFile uscita(file);
    uscita.open(QIODevice::WriteOnly);
    uscita.write(Record("02005" + QByteArray::number(Domande).rightJustified(6, '0') +
                        QByteArray::number(Domande * FatturePerDomanda).rightJustified(6, '0') +
                        QByteArray::number(Domande * FatturePerDomanda * BollePerFattura).rightJustified(6, '0') +
                        "15/03/2006001"));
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

// The same rows, already in memory, straight into the tables with prepared statements.
void inserisciGrezzo(Database& db)
{
    Transazione transazione(db);
    Istruzione domanda = db.prepara(QStringLiteral(
        "INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, TIPO_ARTICOLO, ID_VARIETA, STAM, SCAR, DATA_CAMP) "
        "VALUES (?1, '01', '30', 1, 'N', 'N', '2005')"));
    Istruzione fattura = db.prepara(QStringLiteral(
        "INSERT INTO FATTURE (ID_DOMANDA, ID_LAVORAZIONE, NUME_FATT, CODI_FISC, DENOMINAZIONE, DATA_FATT, QTA_PROD, "
        "GRAD, PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, DATA_COMP, QTA_LAVO) "
        "VALUES (?1, 1, ?2, 'RSSMRA80A01H501U', ?3, '12/03/2006', '1234,5000', '11,5000', '2,2810', '123,45', "
        "'24,69', '148,14', '20/03/2006', '05/03/2006', '1234,5000')"));
    Istruzione bolla = db.prepara(QStringLiteral(
        "INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, QUANTITA_PRODOTTO, GRADO, DATA_PAGA) "
        "VALUES (?1, ?2, '05/03/2006', '411,5000', '11,5000', '20/03/2006')"));
    for (int d = 1; d <= Domande; ++d) {
        domanda.azzera();
        domanda.lega({QString::fromLatin1(Domanda(d))});
        domanda.esegui();
        const qint64 idDomanda = db.ultimoIdInserito();
        for (int f = 1; f <= FatturePerDomanda; ++f) {
            fattura.azzera();
            fattura.lega({idDomanda, QString::number(f).leftJustified(15),
                          QStringLiteral("CANTINA SOCIALE DI CÀ FOSCARI %1").arg(d).leftJustified(50)});
            fattura.esegui();
            const qint64 idFattura = db.ultimoIdInserito();
            for (int b = 1; b <= BollePerFattura; ++b) {
                bolla.azzera();
                bolla.lega({idFattura, QStringLiteral("B-%1-%2").arg(f).arg(b).leftJustified(20)});
                bolla.esegui();
            }
        }
    }
    transazione.commit();
}

// CPU seconds of this thread: what the work costs, whatever else the machine runs.
double SecondiCpu()
{
    timespec adesso{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &adesso);
    return static_cast<double>(adesso.tv_sec) + static_cast<double>(adesso.tv_nsec) / 1e9;
}

// Each iteration times the import into a fresh database and, in the same run, the plain inserts
// of the same rows into another fresh one.
void Misura(benchmark::State& stato, const QString& nomeFile, const std::function<void(const QString&)>& scrivi,
            const std::function<bool(Contesto&, const QString&)>& carica, const std::function<void(Database&)>& grezzo)
{
    QTemporaryDir cartella;
    const QString fornitura = cartella.filePath(nomeFile);
    scrivi(fornitura);
    double caricoTotale = 0, grezzoTotale = 0, caricoCpu = 0, grezzoCpu = 0;

    for (auto _ : stato) {
        QTemporaryDir lavoro;
        const QString perCarico = lavoro.filePath(QStringLiteral("carico.mdb"));
        const QString perGrezzo = lavoro.filePath(QStringLiteral("grezzo.mdb"));
        SchemaDatabase::creaDatabase(perCarico, md_Globali::PASSWORD_DB);
        SchemaDatabase::creaDatabase(perGrezzo, md_Globali::PASSWORD_DB);

        ServiziRigaDiComando servizi;
        Silenziosi messaggi;
        StatoCondiviso condiviso;
        Servizi base = servizi.servizi();
        Contesto contesto{condiviso, {messaggi, base.cartelle, base.unita, base.visualizzatore, base.applicazione,
                                      base.finestre, base.report}};
        condiviso.dbDati = Database::apri(perCarico, md_Globali::PASSWORD_DB);

        QElapsedTimer orologio;
        orologio.start();
        double cpu = SecondiCpu();
        const bool caricata = carica(contesto, fornitura);
        const double secondiCarico = orologio.nsecsElapsed() / 1e9;
        caricoCpu += SecondiCpu() - cpu;
        if (!caricata) stato.SkipWithError(messaggi.ultimo.toStdString().c_str());

        const auto db = Database::apri(perGrezzo, md_Globali::PASSWORD_DB);
        orologio.restart();
        cpu = SecondiCpu();
        grezzo(*db);
        const double secondiGrezzo = orologio.nsecsElapsed() / 1e9;
        grezzoCpu += SecondiCpu() - cpu;

        stato.SetIterationTime(secondiCarico);
        caricoTotale += secondiCarico;
        grezzoTotale += secondiGrezzo;
    }
    const double iterazioni = static_cast<double>(stato.iterations());
    stato.counters["carico_s"] = caricoTotale / iterazioni;
    stato.counters["grezzo_s"] = grezzoTotale / iterazioni;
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

// 5,000 producer applications, 20,000 certificates, 200,000 producers.
constexpr int DomandeProduttori = 5000;
constexpr int CertificatiPerDomanda = 4;
constexpr int ProduttoriPerCertificato = 10;

QByteArray Record300(const QByteArray& record)
{
    return record.leftJustified(300, ' ', true) + "\r\n";
}

QByteArray Certificato(int d, int c)
{
    return "U" + QByteArray::number(d * CertificatiPerDomanda + c).rightJustified(8, '0');
}

QByteArray CodiceFiscale(int p)
{
    return QByteArray::number(p).rightJustified(11, '0');
}

QByteArray NomeProduttore(int p)
{
    return "AZIENDA AGRICOLA C\xC0 DEL BOSCO " + QByteArray::number(p);
}

void scriviFornituraProduttori(const QString& file)
{
    QFile uscita(file);
    uscita.open(QIODevice::WriteOnly);
    uscita.write(Record300("0" + QByteArray(30, ' ') + "2005/2006" + "0001" + "20060315" +
                           Campo("DISTILLERIA C\xC0 VERDE", 70) + Campo("01234567890", 16) + "01" + "30" + "0"));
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

// The same rows, already in memory, straight into the tables with prepared statements.
void inserisciGrezzoProduttori(Database& db)
{
    Transazione transazione(db);
    Istruzione domanda = db.prepara(QStringLiteral(
        "INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, ANTICIPO_RICEVUTO, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, DATA_CAMP) "
        "VALUES (?1, '000000001234,56', '30', 'N', 'N', '1', '2005')"));
    Istruzione utf = db.prepara(QStringLiteral(
        "INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, SIGLA_UFFICIO_UTF_PROVINCIA, "
        "ISTAT_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, QTA_TOT_ETTOGRADI_VINO_LAVORATO, QTA_TOT_VINO_LAVORATO, "
        "QTA_TOT_ALCOLE_GREZZO_OTTENUTO, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, QTA_TOT_ACQUAVITE_OTTENUTO, QUADRATURA) "
        "VALUES (?1, ?2, 'AVELLINO', 'AV', '064', '31/12/2005', '00012345,6789', '0001234,5678', '0000100,0000', "
        "'0000000,0000', '0000000,0000', '0')"));
    Istruzione produttore = db.prepara(QStringLiteral(
        "INSERT INTO PRODUTTORI (ID_COLORE, CODI_FISC, DENOMINAZIONE, CODICE_CONTRATTO_DISTILLAZIONE, ETTOGRADI, "
        "TITOLO_ALCOLOMETRICO_FATTURATO, QTA_ALCOLE_GREZZO, QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, "
        "QTA_VINO_EFFETIVAMENTE_DISTILLATA, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, "
        "TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, PERC_APPROVAZIONE_ANTICIPATA, CAMPAGNA_PRESCELTA, QTA_MAX_DISTILLABILE, "
        "QTA_VINO_DISTILLATA_AIUTO) VALUES (3, ?1, ?2, 'CT000000001', '1234,5678', '11,5000', '1,2500', '0,0000', "
        "'0,0000', '12,3456', '0,45', '0,00', '0,00', '1,00', '45,00', 'S', '015', '', '', '')"));
    Istruzione legame = db.prepara(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"));
    int p = 0;
    for (int d = 1; d <= DomandeProduttori; ++d) {
        domanda.azzera();
        domanda.lega({QString::fromLatin1(Domanda(d))});
        domanda.esegui();
        const qint64 idDomanda = db.ultimoIdInserito();
        for (int c = 1; c <= CertificatiPerDomanda; ++c) {
            utf.azzera();
            utf.lega({idDomanda, QString::fromLatin1(Certificato(d, c))});
            utf.esegui();
            const qint64 idUtf = db.ultimoIdInserito();
            for (int i = 0; i < ProduttoriPerCertificato; ++i) {
                ++p;
                produttore.azzera();
                produttore.lega({QString::fromLatin1(CodiceFiscale(p)).leftJustified(16),
                                 QStringLiteral("AZIENDA AGRICOLA CÀ DEL BOSCO %1").arg(p).leftJustified(70)});
                produttore.esegui();
                legame.azzera();
                legame.lega({idUtf, db.ultimoIdInserito()});
                legame.esegui();
            }
        }
    }
    transazione.commit();
}

void BM_CaricoFornituraProduttori(benchmark::State& stato)
{
    Misura(stato, QStringLiteral("ART30CONF2005.txt"), scriviFornituraProduttori,
           [](Contesto& contesto, const QString& file) {
               RegistroProduttori registro;
               CaricoProduttori carico(contesto, registro);
               return carico.BATTONCARICA(file) == CaricoProduttori::Esito::Caricata;
           },
           inserisciGrezzoProduttori);
}
BENCHMARK(BM_CaricoFornituraProduttori)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
