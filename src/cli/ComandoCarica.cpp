/*
 * Registers carica-fornitura, which loads a supply file inside a command-line session. The file's
 * name picks the loader: CaricoProduttori or CaricoFatture. Two services stand in for the windows:
 * MessaggiCarico turns message boxes into terminal lines and answers questions itself, and
 * ElencoSuUscita prints any file that would be shown. All the other services come from the
 * session. With --prova the loader is put in test mode, and its counts are printed after the
 * attempt whatever the outcome.
 */
#include "cli/ComandoCarica.h"

#include "core/Contesto.h"
#include "cli/SessioneRigaDiComando.h"
#include "data/Windows1252.h"
#include "core/Costanti.h"
#include "exchange/CaricoFatture.h"
#include "exchange/CaricoProduttori.h"
#include "producer/RegistroProduttori.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <memory>
#include <string>

namespace {

// CLI11 fills these during parsing; the verb's callback reads them.
struct Opzioni {
    std::string file;
    bool mostraScartate = false;
    bool prova = false;
};

void stampa(const QString& testo)
{
    // A newline is added only when the converted text lacks one, so each message ends exactly one
    // line.
    const QString righe = RigaDiComando::perTerminale(testo);
    std::cout << righe.toLocal8Bit().constData();
    if (!righe.endsWith(u'\n')) std::cout << '\n';
}

// Boxes become lines: the failures of the error log on standard error, the rest on standard
// output. A question prints what it states, without its last line, and is answered: the
// rejected applications are always listed, the removed invoices on request.
class MessaggiCarico : public ServizioMessaggi {
public:
    explicit MessaggiCarico(bool mostraScartate) : m_mostraScartate(mostraScartate) {}

    Risposta mostra(const Messaggio& messaggio) override
    {
        // Boxes that are not questions always answer Ok. An exclamation icon goes through rifiuta,
        // and anything else goes to standard output.
        if (messaggio.pulsanti != Pulsanti::SiNo) {
            if (messaggio.icona == Icona::Esclamazione) {
                RigaDiComando::rifiuta(messaggio.testo);
            } else {
                stampa(messaggio.testo);
            }
            return Risposta::Ok;
        }
        // Keeps every CRLF-separated line except the last, so "A\r\nB\r\nContinuare?" prints
        // "A\r\nB".
        stampa(messaggio.testo.section(QStringLiteral("\r\n"), 0, -2));
        // Only the discarded-invoice question depends on --mostra-scartate; every other question
        // is answered Si.
        if (messaggio.titolo == QStringLiteral("Elenco delle fatture scartate")) return m_mostraScartate ? Risposta::Si : Risposta::No;
        return Risposta::Si;
    }

private:
    bool m_mostraScartate;
};

class ElencoSuUscita : public ServizioVisualizzatore {
public:
    void mostraFile(const QString& percorso) override
    {
        QFile file(percorso);
        // A file that cannot be opened raises an Errore with FileNonTrovato instead of printing
        // nothing.
        if (!file.open(QIODevice::ReadOnly)) throw Errore(NumeriErrore::FileNonTrovato, QStringLiteral("File non trovato: ") + percorso);
        // The file's bytes are read as Windows-1252 text.
        stampa(Windows1252::decodifica(file.readAll()));
    }
};

// A producer supply by its name, as the producer import window expects it; any other a distiller supply.
bool FornituraProduttori(const QString& file)
{
    // Only the file name is compared, ignoring case, so the folder it sits in never affects the
    // choice.
    const QString prefisso = QStringLiteral("ART") + md_Globali::ARTICOLO + md_Globali::TIPO_FORNITURA_CONFERIMENTI;
    return QFileInfo(file).fileName().startsWith(prefisso, Qt::CaseInsensitive);
}

int carica(const OpzioniComuni& comuni, const Opzioni& opzioni)
{
    const QString file = QString::fromStdString(opzioni.file);
    const bool produttori = FornituraProduttori(file);
    SessioneRigaDiComando sessione;
    const QString titolo = produttori ? QStringLiteral(" Carico ") + md_Globali::TITOLO_DOMANDA : QStringLiteral(" Carico della Domanda ");
    // If the session does not open, nothing is loaded and the exit code is 1.
    if (!sessione.apri(comuni, titolo)) return 1;
    MessaggiCarico messaggi(opzioni.mostraScartate);
    ElencoSuUscita elenco;
    Servizi servizi = sessione.servizi.servizi();
    // The context holds the local messaggi and elenco. Both are declared before carico, so they
    // are destroyed after it.
    Contesto contesto{sessione.stato, {messaggi, servizi.cartelle, servizi.unita, elenco, servizi.applicazione,
                                       servizi.finestre, servizi.report}};
    // Only the producer loader uses the register. It is declared before carico so that it outlives
    // the loader.
    RegistroProduttori registro;
    std::unique_ptr<CaricoFornitura> carico;
    if (produttori)
        carico = std::make_unique<CaricoProduttori>(contesto, registro);
    else
        carico = std::make_unique<CaricoFatture>(contesto);
    carico->impostaProva(opzioni.prova);
    // Only the Caricata outcome counts as success.
    const bool caricata = carico->BATTONCARICA(file) == CaricoFornitura::Esito::Caricata;
    // In test mode the counts are printed even when the load would fail.
    if (opzioni.prova) stampa(carico->TestoConteggi());
    return caricata ? 0 : 1;
}

}  // namespace

void ComandoCarica::aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito)
{
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* comando = app.add_subcommand(
        "carica-fornitura",
        "Carica un file di fornitura come la finestra di carico: un file il cui nome comincia con ART30CONF "
        "porta domande dei produttori, certificati UTF e produttori; ogni altro domande del distillatore, fatture e "
        "bolle. Stampa l'esito e, se la fornitura è rifiutata, l'elenco delle domande scartate. Esce con 0 se la "
        "fornitura è caricata, con 1 altrimenti.");
    comando->group("Comandi");
    comando->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // ExistingFile rejects a missing path while parsing, before any session is opened.
    comando->add_option("FILE", opzioni->file, "File di fornitura da caricare")->required()->check(CLI::ExistingFile);
    comando->add_flag("--prova", opzioni->prova,
                      "Solo prova: legge e controlla la fornitura come un carico e ne stampa l'esito, poi le righe che "
                      "il carico scriverebbe (\"Domande\", \"Fatture\", \"Bolle\" o \"Domande\", \"Certificati UTF\", "
                      "\"Produttori\", con una tabulazione), senza scrivere nulla; esce con 0 se il carico riuscirebbe");
    comando->add_flag("--mostra-scartate", opzioni->mostraScartate,
                      "Scrive e stampa l'elenco delle fatture tolte perché senza data di introduzione (scartati.txt)");
    // The callback keeps references to comuni and esito, so both must outlive the parse.
    comando->callback([opzioni, &comuni, &esito] { esito = carica(comuni, *opzioni); });
}
