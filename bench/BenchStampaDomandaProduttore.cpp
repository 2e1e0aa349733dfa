// The printout of a producer application with 200 certificates of 100 producers each, from the
// database to the PDF file, as the selection window runs it; beside it, in the same run, the
// baseline: the same 20,000 rows of 16 cells drawn straight with QPainter onto a PDF (no data,
// no layout).
#include "AmbienteScarico.h"

#include "reports/StampeProduttore.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ProduttoriPerCertificato = 100;

// A name of the supply file's full 70 characters.
QString nome(int id)
{
    // The name is padded with 'X': id 1 gives 67 characters plus "XXX", and ids 1000 to 9999 give
    // exactly 70.
    return QStringLiteral("AZIENDA AGRICOLA NUMERO %1 DEI VIGNETI DI CÀ FOSCARI E DELLE COLLINE").arg(id).leftJustified(70, u'X');
}

void creaDomanda(Database& db, int certificati)
{
    // The application and certificate ids are fixed by hand, so the producers and links refer to
    // them without reading ids back.
    Transazione transazione(db);
    db.eseguiScript(QStringLiteral(
        "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO S.P.A.', 'VIA DEI TINI 4');"
        "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
        "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (1, '30', '00000054321', 'N', 'N', '1', '150000,00', 0, '2005');"));
    // Each certificate holds the totals of 100 producers: 100 × 12,5 = 1250, 100 × 143,75 = 14375
    // and 100 × 1,4375 = 143,75.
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
            // The fiscal code takes id % 1000 in three digits: id 1234 gives "RSSMRA80A01H234U",
            // so the codes repeat every 1000 producers.
            produttore.lega({id, QStringLiteral("RSSMRA80A01H%1U").arg(id % 1000, 3, 10, QLatin1Char('0')),
                             nome(id)});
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
    // TORMAVELLINO_PROGRAMMA must be defined at compile time for this line to build.
    QString cartellaProgramma() const override { return QStringLiteral(TORMAVELLINO_PROGRAMMA); }
};

void BM_StampaDomandaProduttore(benchmark::State& stato)
{
    AmbienteScarico ambiente;
    // The argument is the number of certificates, 20 or 200, and each argument gets its own
    // freshly built database.
    const auto certificati = static_cast<int>(stato.range(0));
    creaDomanda(*ambiente.stato.dbDati, certificati);
    ApplicazioneBench applicazione;
    Servizi servizi = ambiente.servizi.servizi();
    // Holds the command-line services, with the application service swapped for ApplicazioneBench.
    Contesto contesto{ambiente.stato, {servizi.messaggi, servizi.cartelle, servizi.unita, servizi.visualizzatore, applicazione,
                                       servizi.finestre, servizi.report}};
    // The report service is pointed at a PDF file in the destination folder.
    ambiente.servizi.report.filePdf = ambiente.destinazione.filePath(QStringLiteral("domanda.pdf"));
    const StampeProduttore::RigaStampa riga{1, QStringLiteral("2005"), 1, QStringLiteral("00000054321"),
                                            QStringLiteral("100001"), QStringLiteral("Elenco Stampa Domanda del distillatore")};
    for (auto _ : stato) {
        // A false return marks the run as errored.
        if (!StampeProduttore::StampaDomandaProduttore(contesto, riga)) stato.SkipWithError("stampa non eseguita");
    }
    // 20 or 200 certificates give 2,000 or 20,000 producers.
    stato.counters["produttori"] = certificati * ProduttoriPerCertificato;
}
// 200 certificates: the figure that counts; the smaller ones show how the time grows.
BENCHMARK(BM_StampaDomandaProduttore)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(20)->Arg(200);

// The baseline: 20,000 rows of 16 cells, landscape A4, 6 points, drawn where they go.
void BM_BaseQPainter(benchmark::State& stato)
{
    QTemporaryDir cartella;
    // The same row count as the 200-certificate printout: 20,000 rows, which fill 400 pages of 50
    // rows.
    constexpr int Righe = 200 * ProduttoriPerCertificato;
    constexpr int RighePerPagina = 50;
    // Sixteen fixed cells; the empty third one is replaced by the row's name from nome.
    const QStringList celle = {QStringLiteral("100"), QStringLiteral("RSSMRA80A01H123U"), QString(), QStringLiteral("12345"),
                               QStringLiteral("12,5000"), QStringLiteral("11,5000"), QStringLiteral("143,7500"),
                               QStringLiteral("1,4375"), QStringLiteral("0,0000"), QStringLiteral("0,0000"),
                               QStringLiteral("327,89"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("1,25"),
                               QStringLiteral("S 50"), QStringLiteral("326,64")};
    for (auto _ : stato) {
        // A new writer each iteration writes base.pdf again in the same folder.
        QPdfWriter pdf(cartella.filePath(QStringLiteral("base.pdf")));
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&pdf);
        QFont carattere(QStringLiteral("DejaVu Sans"));
        carattere.setPointSizeF(6);
        painter.setFont(carattere);
        // Gives device units per point, so the layout below is in points; at the resolution of 600
        // this is about 8.33.
        const double scala = pdf.logicalDpiX() / 72.0;
        for (int r = 0; r < Righe; ++r) {
            // A new page starts before rows 50, 100 and so on. Rows sit 10 points apart from 60,
            // so row 49 of a page lands at 550 points, inside the 595-point height of landscape
            // A4.
            if (r > 0 && r % RighePerPagina == 0) pdf.newPage();
            const double y = (60 + (r % RighePerPagina) * 10) * scala;
            for (int c = 0; c < celle.size(); ++c) {
                // Cells are 48 points apart from 36, so the sixteenth starts at 756 points, within
                // the page's 842-point width.
                painter.drawText(QPointF((36 + c * 48) * scala, y), c == 2 ? nome(r + 1) : celle.at(c));
            }
        }
    }
    stato.counters["righe"] = Righe;
}
BENCHMARK(BM_BaseQPainter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
