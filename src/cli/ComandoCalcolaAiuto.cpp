/*
 * Registers the calcola-aiuto verb, which runs the given figures through CalcoloAiuto::Calcolo the
 * way the producer window's button does and prints the boxes it fills. CLI11 parses the options as
 * strings into a shared Opzioni, so they still exist when the verb's callback runs after aggiungi
 * has returned. Each figure passes through casella twice: once in the NUMERO check and once before
 * it goes into the calculation. The callback reports through `esito`: it sets 1 first and sets 0
 * only after the boxes are printed and no figure was reported too big.
 */
#include "cli/ComandoCalcolaAiuto.h"

#include "producer/CalcoloAiuto.h"
#include "rules/NumeroDecimale.h"

#include <QString>

#include <iostream>
#include <memory>
#include <string>

namespace {

// A figure with a decimal comma or point, as the window's box would hold it.
QString casella(const std::string& valore)
{
    // Every point becomes a comma, so "12.5" becomes "12,5". A value that already has a comma
    // keeps it, so "1.234,5" becomes "1,234,5".
    return QString::fromLocal8Bit(valore).replace(u'.', u',');
}

// An empty value stands for an empty box; anything else must be a number.
const CLI::Validator NUMERO(
    [](std::string& valore) -> std::string {
        // The check judges the same comma form that the calculation gets later. A value made only
        // of blanks counts as an empty box.
        const QString testo = casella(valore);
        if (testo.trimmed().isEmpty() || NumeroDecimale::daTesto(testo)) return {};
        // To a CLI11 validator, an empty return means the value passes; any other string is the
        // failure message shown to the user.
        return "non è un numero: " + valore;
    },
    "", "NUMERO");

}  // namespace

void ComandoCalcolaAiuto::aggiungi(CLI::App& app, int& esito)
{
    // Raw texts as typed; an optional option that was not given stays an empty string.
    struct Opzioni {
        std::string articolo, vino, titolo, ettogradi, detraibile;
        std::string certEttogradi, certGrezzo, certNeutro, certAcquavite;
    };
    // The callback captures this shared pointer, which keeps the strings alive after aggiungi
    // returns.
    auto o = std::make_shared<Opzioni>();
    CLI::App* comando = app.add_subcommand(
        "calcola-aiuto",
        "Esegue il calcolo automatico delle quantità ottenute e degli aiuti della finestra del produttore sui valori dati "
        "(numeri con la virgola o il punto decimale) e stampa le otto caselle che riempie, una per riga: "
        "etichetta, una tabulazione e il testo della casella. Esce con 0 se il calcolo è completo; con 1, "
        "e il messaggio della finestra sullo standard error, se il calcolo è rifiutato o una quantità è troppo "
        "grande.");
    comando->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // The lambda captures `comando` by reference, so it may be used only inside aggiungi. Every
    // figure option it adds gets the NUMERO check.
    const auto opzione = [&](const char* nome, std::string& valore, const char* descrizione) {
        return comando->add_option(nome, valore, descrizione)->check(NUMERO)->type_name("NUMERO");
    };
    // The article is text, so it gets no NUMERO check.
    comando->add_option("--articolo", o->articolo, "Articolo della domanda")->required()->type_name("ART");
    opzione("--vino", o->vino, "Q.tà vino effettivamente distillata")->required();
    opzione("--titolo", o->titolo, "Titolo alcolometrico fatturato")->required();
    opzione("--ettogradi", o->ettogradi, "Ettogradi già scritti (vuoto o assente: calcolati)");
    opzione("--detraibile", o->detraibile, "Importo detraibile per arricchimento");
    opzione("--ettogradi-certificato", o->certEttogradi, "Totale ettogradi del vino lavorato del certificato")->required();
    opzione("--grezzo-certificato", o->certGrezzo, "Totale alcole grezzo ottenuto del certificato")->required();
    opzione("--neutro-certificato", o->certNeutro, "Totale alcole neutro ottenuto del certificato")->required();
    opzione("--acquavite-certificato", o->certAcquavite, "Totale acquavite ottenuto del certificato")->required();

    // `esito` is captured by reference, so the caller's int must outlive the parse.
    comando->callback([o, &esito] {
        bool troppoGrande = false;
        // The third argument is called with passato false when a figure does not fit. It prints
        // the message and records the fact, but it does not stop the calculation.
        CalcoloAiuto::Calcolo calcolo(
            QString::fromLocal8Bit(o->articolo),
            {casella(o->certEttogradi), casella(o->certGrezzo), casella(o->certNeutro), casella(o->certAcquavite)},
            [&troppoGrande](bool passato) {
                if (passato) return;
                troppoGrande = true;
                std::cerr << CalcoloAiuto::TROPPO_GRANDE.toStdString() << '\n';
            });
        CaselleAiuto caselle;
        caselle.vino = casella(o->vino);
        caselle.titolo = casella(o->titolo);
        // Hectolitre-degrees typed are shown with their four decimals, as the window's box holds them.
        caselle.ettogradi = casella(o->ettogradi);
        // A typed value takes box 17's format. A blank one stays blank, so the calculation fills
        // it in itself.
        if (!caselle.ettogradi.trimmed().isEmpty())
            caselle.ettogradi = CalcoloAiuto::formattaAutomatico(17, caselle.ettogradi);
        caselle.detraibile = casella(o->detraibile);
        const CalcoloAiuto::Esito fatto = calcolo.Pulsante(caselle);
        // Setting 1 before anything else makes every early return below end with failure.
        esito = 1;
        // A stopped calculation prints nothing more here. Any other outcome that is not Calcolato
        // gets its window message on standard error.
        if (fatto == CalcoloAiuto::Esito::Fermato) return;
        if (fatto != CalcoloAiuto::Esito::Calcolato) {
            std::cerr << CalcoloAiuto::MessaggioEsito(fatto).toStdString() << '\n';
            return;
        }
        // The eight boxes written by the calculation, with box 24 left out. Each line holds the
        // box name, a tab and the box text.
        for (const int indice : {17, 18, 19, 20, 21, 22, 23, 25})
            std::cout << CalcoloAiuto::NomeCasella(indice).toStdString() << '\t'
                      << caselle.casella(indice).toStdString() << '\n';
        // Figures that were too big still print their boxes, but the exit code stays 1.
        if (!troppoGrande) esito = 0;
    });
}
