/*
 * Registers verifica, which checks each value given with CodiceFiscaleOPartitaIva and prints one
 * line per value. The values and the omocodia answer live in a shared Opzioni, which the callback
 * reads after parsing.
 */
#include "cli/ComandoVerifica.h"

#include "rules/ControlliFiscali.h"

#include <QString>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

void ComandoVerifica::aggiungi(CLI::App& app, int& esito)
{
    struct Opzioni {
        std::vector<std::string> codici;
        // The default is "no". IsMember allows only "si" or "no", so any other answer is a parse
        // error.
        std::string omocodia = "no";
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* verifica = app.add_subcommand(
        "verifica",
        "Verifica codici fiscali e partite IVA come le finestre di inserimento: un valore numerico è una "
        "partita IVA, ogni altro un codice fiscale. Stampa per ogni valore il valore, una tabulazione e "
        "\"valido\" o \"non valido\"; esce con 0 se tutti sono validi, 1 altrimenti.");
    verifica->group("Comandi");
    verifica->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    // At least one value is required; CLI11 collects every positional into the vector.
    verifica->add_option("CODICE", opzioni->codici, "Codici fiscali o partite IVA da verificare")
        ->required()
        ->type_name("");
    verifica->add_option("--omocodia", opzioni->omocodia,
                         "Risposta alla domanda \"Si tratta di un caso di Omocodia ?\" (predefinito: no)")
        ->check(CLI::IsMember({"si", "no"}).description(""))
        ->type_name("si|no");
    verifica->callback([opzioni, &esito] {
        // Reset to 0 and raised to 1 by any invalid value. Every value is still checked and
        // printed.
        esito = 0;
        const bool omocodia = opzioni->omocodia == "si";
        for (const std::string& codice : opzioni->codici) {
            // The omocodia question, if asked, always gets the fixed answer from --omocodia.
            const bool valido = Md_FunzioniGenerali::CodiceFiscaleOPartitaIva(QString::fromLocal8Bit(codice),
                                                                             [omocodia] { return omocodia; });
            // The value is printed exactly as typed.
            std::cout << codice << '\t' << (valido ? "valido" : "non valido") << '\n';
            if (!valido) esito = 1;
        }
    });
}
