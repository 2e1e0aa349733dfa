/*
 * Times opening FrmProduttori_Selezione on a large producer archive, once for each operating mode
 * passed as the argument. The archive is built a single time, in a function-local static, so its
 * setup stays outside the timed loops and every mode reads the same data. Each iteration sets the
 * mode and the title in the shared state, opens the window, forces a paint of its grid and closes
 * it.
 */
#include "AmbienteProva.h"

#include "data/ModelloLista.h"
#include "producer/FrmProduttori_Selezione.h"

#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// A program folder whose database holds 100,000 producer applications with two certificates each.
class Archivio : public AmbienteProva {
public:
    Archivio(int domande, int certificatiPerDomanda)
    {
        Database& db = apriDatabase();
        Transazione transazione(db);
        Istruzione domanda = db.prepara(QStringLiteral(
            "INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, ANTICIPO_RICEVUTO, "
            "PROG_INVIO, DATA_CAMP) VALUES ('30', ?1, ?2, 'N', '1', '0,00', 0, ?3)"));
        Istruzione certificato = db.prepara(QStringLiteral(
            "INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
            "DATA_EMISSIONE_CERTIFICATO) VALUES (?1, ?2, 'AVELLINO', '01/02/2006')"));
        for (int i = 0; i < domande; ++i) {
            domanda.azzera();
            // Application numbers count down from the total, so the first row inserted gets
            // "00000100000" and the last gets "00000000001". STAM alternates N and S, and
            // DATA_CAMP cycles from 2001 to 2005.
            domanda.lega({QString::number(domande - i).rightJustified(11, QLatin1Char('0')),
                          i % 2 ? QStringLiteral("S") : QStringLiteral("N"), QString::number(2001 + i % 5)});
            domanda.esegui();
            const qint64 id = db.ultimoIdInserito();
            for (int c = 0; c < certificatiPerDomanda; ++c) {
                certificato.azzera();
                // Certificate numbers are "i-c", so the fifth application's second certificate is
                // "4-1".
                certificato.lega({id, QStringLiteral("%1-%2").arg(i).arg(c)});
                certificato.esegui();
            }
        }
        transazione.commit();
        stato.sUltimaCampagna = QStringLiteral("2005");
    }
    void TestBody() override {}
    Contesto& ctx() { return contesto; }
    int domande() { return conta(QStringLiteral("DOMANDE_PRODUTTORI")); }
    int certificati() { return conta(QStringLiteral("TAB_UTF")); }
};

Archivio& archivio()
{
    static Archivio a(100000, 2);
    return a;
}

// The window opens, runs its queries and paints its first rows.
void AperturaSelezioneProduttori(benchmark::State& state)
{
    Archivio& a = archivio();
    const int modo = static_cast<int>(state.range(0));
    int righe = 0;
    for (auto _ : state) {
        a.ctx().stato.vModoOperativo = modo;
        a.ctx().stato.sTitolo = QStringLiteral(" Certificato UTF ");
        FrmProduttori_Selezione finestra(a.ctx(), {});
        finestra.show();
        // repaint paints at once instead of queueing the paint, so the first rows are drawn inside
        // the timed iteration.
        finestra.TDBG_SelProd()->repaint();
        righe = finestra.Data_produttore()->rowCount();
        finestra.close();
    }
    // The rows read so far: the list reads the rest as it is scrolled.
    state.counters["righe"] = righe;
    state.counters["domande"] = a.domande();
    state.counters["certificati"] = a.certificati();
}
BENCHMARK(AperturaSelezioneProduttori)->Arg(7)->Arg(11)->Arg(16)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace
