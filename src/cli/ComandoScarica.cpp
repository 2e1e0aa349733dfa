/*
 * Registers scarica-domanda and scarica-domanda-produttore, which export one printed application
 * into a folder through ScaricoFatture or ScaricoConferimenti. Each callback opens a session and
 * runs the selection and export windows' checks inside Trappola. The export runs only when all of
 * them pass, and Concludi then prints the written file's path. Both verbs share Opzioni and
 * ComandoDiScarico. Only the producer verb swaps in MessaggiScaricoProduttore, so --continua
 * answers the squaring question.
 */
#include "cli/ComandoScarica.h"

#include "core/CaricaDistilleria.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "cli/SessioneRigaDiComando.h"
#include "exchange/CongruenzaQuantita.h"
#include "exchange/ScaricoConferimenti.h"
#include "exchange/ScaricoFatture.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

// The selection options fill scelta; only the producer verb sets continua.
struct Opzioni {
    SceltaDomanda scelta;
    std::string cartella;
    bool continua = false;
};

bool NonStampata()
{
    // Returns whatever rifiuta returns, so a check can end with `return NonStampata();`.
    return RigaDiComando::rifiuta(QStringLiteral("La domanda non risulta stampata: stamparla prima dello scarico."));
}

// A folder that the verb can write to without asking anybody.
bool CartellaUsabile(SessioneRigaDiComando& sessione, const QString& percorso)
{
    // The path checked here is the one PercorsoScelto produced, which is the same path the export
    // uses.
    if (percorso.isEmpty()) return RigaDiComando::rifiuta(QStringLiteral("Indicare la cartella di scarico."));
    // A path that maps to a non-empty unit is treated as a diskette and refused.
    if (!sessione.servizi.unita.unitaDelPercorso(percorso).isEmpty()) {
        return RigaDiComando::rifiuta(QStringLiteral("Lo scarico su dischetto chiede conferme: usare la finestra del programma."));
    }
    return true;
}

bool DistilleriaCaricata(Contesto& contesto)
{
    // The || short-circuits, so rifiuta is called only when the distillery fails to load.
    return Md_FunzioniGenerali::CaricaDistilleria(contesto) || RigaDiComando::rifiuta(QStringLiteral("Distilleria non inserita."));
}

int Concludi(const EsitoScarico& esito)
{
    // Any state other than Eseguito prints no path and exits with 1.
    if (esito.stato != EsitoScarico::Stato::Eseguito) return 1;
    std::cout << esito.file.toLocal8Bit().constData() << '\n';
    return 0;
}

// The boxes as lines; the question on the squaring of the certificate is answered by --continua.
class MessaggiScaricoProduttore : public MessaggiRigaDiComando {
public:
    explicit MessaggiScaricoProduttore(bool continua) : m_continua(continua) {}

    Risposta mostra(const Messaggio& messaggio) override
    {
        // Only the exact squaring-question text is intercepted; every other message goes to the
        // base class unchanged.
        if (messaggio.testo != ScaricoConferimenti::DomandaQuadratura) return MessaggiRigaDiComando::mostra(messaggio);
        // The question is still shown before it is answered.
        MessaggiRigaDiComando::mostra(messaggio);
        if (m_continua) return Risposta::Si;
        // Without --continua the refusal explains why, and the question is answered No.
        RigaDiComando::rifiuta(QStringLiteral(
            "Scarico non eseguito: le quantità dei produttori non quadrano con il primo certificato Utf. "
            "Indicare --continua per scaricare comunque."));
        return Risposta::No;
    }

private:
    bool m_continua;
};

int scarica(const OpzioniComuni& comuni, const Opzioni& opzioni)
{
    SessioneRigaDiComando sessione;
    if (!sessione.apri(comuni, QStringLiteral(" Scarico della Domanda "))) return 1;
    Contesto& contesto = sessione.contesto;
    StatoCondiviso& stato = sessione.stato;
    using RigaDiComando::rifiuta;

    // The path is worked out once, before the checks, so the folder that was checked is the folder
    // written to.
    const QString percorso = CorniceScarico::PercorsoScelto(QString::fromStdString(opzioni.cartella));
    // What the selection window and the export window refuse, and the diskette, which needs a person.
    const auto verifica = [&] {
        if (!DistilleriaCaricata(contesto)) return false;
        if (!sessione.selezionaDomanda(opzioni.scelta)) return false;
        // Only "S" exactly counts as printed.
        if (stato.DomandaCorrente.STAM != QStringLiteral("S")) return NonStampata();
        // Any incongruence text refuses the export, using that text as the message.
        const QString incongruenze = CongruenzaQuantita::TestoIncongruenze(*stato.dbDati, stato.DomandaCorrente.ID_DOMANDA);
        if (!incongruenze.isEmpty()) return rifiuta(incongruenze);
        return CartellaUsabile(sessione, percorso);
    };
    bool pronta = false;
    // pronta starts false, so if the checks do not run to completion inside Trappola, nothing is
    // exported.
    Trappola(contesto, QStringLiteral("scarica-domanda"), [&] { pronta = verifica(); });
    if (!pronta) return 1;

    // The distiller export uses the session's own context and messages.
    ScaricoFatture scarico(contesto);
    return Concludi(scarico.Esegui(percorso));
}

int scaricaProduttore(const OpzioniComuni& comuni, const Opzioni& opzioni)
{
    SessioneRigaDiComando sessione;
    if (!sessione.apri(comuni, QStringLiteral(" Scarico delle Domande distillatore "))) return 1;
    Contesto& contesto = sessione.contesto;

    const QString percorso = CorniceScarico::PercorsoScelto(QString::fromStdString(opzioni.cartella));
    const auto verifica = [&] {
        if (!DistilleriaCaricata(contesto)) return false;
        // This path has no quantity-congruence check; the squaring question comes up during the
        // export instead.
        if (!sessione.selezionaDomandaProduttore(opzioni.scelta)) return false;
        if (sessione.stato.DomandaProduttoreCorrente.STAM != QStringLiteral("S")) return NonStampata();
        return CartellaUsabile(sessione, percorso);
    };
    bool pronta = false;
    Trappola(contesto, QStringLiteral("scarica-domanda-produttore"), [&] { pronta = verifica(); });
    if (!pronta) return 1;

    // messaggi is declared before contestoScarico and scarico, so it outlives both.
    MessaggiScaricoProduttore messaggi(opzioni.continua);
    Servizi servizi = sessione.servizi.servizi();
    // Same services as the session, with only the message service replaced.
    Contesto contestoScarico{sessione.stato, {messaggi, servizi.cartelle, servizi.unita, servizi.visualizzatore,
                                              servizi.applicazione, servizi.finestre, servizi.report}};
    ScaricoConferimenti scarico(contestoScarico);
    return Concludi(scarico.Esegui(percorso));
}

// The verb with its help and the destination folder.
CLI::App* ComandoDiScarico(CLI::App& app, const char* nome, const char* descrizione, Opzioni& opzioni)
{
    CLI::App* comando = app.add_subcommand(nome, descrizione);
    comando->group("Comandi");
    comando->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // Both verbs require --cartella.
    comando->add_option("--cartella", opzioni.cartella, "Cartella in cui scrivere il file")->required()->type_name("DIR");
    return comando;
}

}  // namespace

void ComandoScarica::aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito)
{
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* comando = ComandoDiScarico(
        app, "scarica-domanda",
        "Scarica una domanda stampata nel file di fornitura \"KalvorFAT.\" e numero, nella cartella indicata, come "
        "la finestra di scarico: prende il numero di scarico successivo e segna la domanda come scaricata. Stampa il "
        "percorso del file scritto; esce con 1, spiegando il motivo, se la domanda non è stampata, se le quantità "
        "delle fatture non corrispondono alle bolle o se la cartella è su un dischetto.",
        *opzioni);
    // The distiller application selection options.
    RigaDiComando::aggiungiSceltaDomanda(comando, opzioni->scelta);
    comando->callback([opzioni, &comuni, &esito] { esito = scarica(comuni, *opzioni); });
}

void ComandoScarica::aggiungiProduttore(CLI::App& app, const OpzioniComuni& comuni, int& esito)
{
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* comando = ComandoDiScarico(
        app, "scarica-domanda-produttore",
        "Scarica una domanda dei produttori stampata nel file di fornitura \"KalvorCONF.\" e numero, nella cartella "
        "indicata, come la finestra di scarico: controlla la quadratura del primo certificato Utf, prende il numero di "
        "scarico successivo e segna la domanda come scaricata. Stampa il percorso del file scritto; esce con 1, "
        "spiegando il motivo, se la domanda non è stampata, se il certificato non quadra e manca --continua o se la "
        "cartella è su un dischetto.",
        *opzioni);
    RigaDiComando::aggiungiSceltaDomandaProduttore(comando, opzioni->scelta);
    // Only the producer verb has this flag.
    comando->add_flag("--continua", opzioni->continua,
                      "Scarica anche se le quantità dei produttori non quadrano con il certificato Utf");
    comando->callback([opzioni, &comuni, &esito] { esito = scaricaProduttore(comuni, *opzioni); });
}
