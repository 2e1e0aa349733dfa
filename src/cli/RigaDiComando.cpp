/*
 * Sets up the top-level CLI11 application with Italian texts and turns a parse into an exit code.
 * analizza regroups the verbs registered when it runs, so it must come after every verb has been
 * added. fileDatabase resolves the database file from the common options.
 */
#include "cli/RigaDiComando.h"

#include "core/CartelleProgramma.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"

#include <iostream>
#include <map>

namespace {

std::string messaggioErrore(const CLI::App*, const CLI::Error& errore)
{
    // Errors are matched by CLI11's error name; any name missing from this map gets the generic
    // reason.
    static const std::map<std::string, std::string> motivi{
        {"RequiredError", "manca il comando o un suo argomento obbligatorio"},
        {"ExtrasError", "argomenti non previsti"},
        {"ValidationError", "valore non ammesso"},
        {"ConversionError", "valore non ammesso"},
        {"ArgumentMismatch", "numero di argomenti errato"},
        {"OptionNotFound", "opzione sconosciuta"},
    };
    const auto motivo = motivi.find(errore.get_name());
    // For example, a RequiredError produces "Uso non corretto: manca il comando o un suo argomento
    // obbligatorio." followed by the --help hint.
    return "Uso non corretto: " + (motivo == motivi.end() ? std::string("riga di comando non valida") : motivo->second)
           + ".\nUsare --help per l'aiuto.\n";
}

// Every verb, and every verb of a verb, is listed under one Italian heading.
void raggruppaComandi(CLI::App& app)
{
    // An empty filter returns every verb. The recursion reaches nested verbs such as stampa
    // fatture.
    for (CLI::App* comando : app.get_subcommands({})) {
        comando->group("Comandi");
        raggruppaComandi(*comando);
    }
}

}  // namespace

void RigaDiComando::prepara(CLI::App& app, OpzioniComuni& opzioni)
{
    app.description("Comandi della distilleria sui dati del programma.");
    // Options added after this call are listed under "Opzioni".
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    app.set_version_flag(
        "--version",
        [] {
            // The literals and the version macro are joined at compile time; only the data folder
            // is added at run time.
            return "tormavellino-cli " TORMAVELLINO_VERSIONE "\nCartella dei dati: " +
                   CartelleProgramma::DelProcesso().lavoro.toStdString();
        },
        "Mostra la versione e la cartella dei dati ed esce");
    // Running the program with no verb is a usage error.
    app.require_subcommand(1);
    app.failure_message(messaggioErrore);
    auto formato = app.get_formatter();
    for (const auto& [chiave, testo] : std::map<std::string, std::string>{
             {"Usage", "Uso"}, {"OPTIONS", "OPZIONI"}, {"SUBCOMMAND", "COMANDO"}, {"SUBCOMMANDS", "COMANDI"},
             {"Positionals", "Argomenti"}, {"REQUIRED", "OBBLIGATORIO"}})
        formato->label(chiave, testo);
    app.add_option("--database", opzioni.database,
                   "File del database su cui lavorano i comandi (predefinito: database/art30.mdb nella cartella dei dati, "
                   "vedere --version)")
        ->type_name("FILE");
}

int RigaDiComando::analizza(CLI::App& app, int argc, char** argv)
{
    raggruppaComandi(app);
    try {
        app.parse(argc, argv);
        // -1 means no early exit: the chosen verb's callback ran during the parse and has set its
        // own esito.
        return -1;
    } catch (const CLI::Success& e) {
        // Help and version requests print their text and return app.exit's code.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message comes from messaggioErrore, and the code returned is always EsitoUsoErrato.
        app.exit(e);
        return EsitoUsoErrato;
    }
}

QString RigaDiComando::fileDatabase(const OpzioniComuni& opzioni)
{
    // An explicit --database wins. Otherwise the file is NOME_DB inside the database folder of the
    // process's working directory.
    if (!opzioni.database.empty()) return QString::fromStdString(opzioni.database);
    return Gestione_DataBase::CartellaDatabase(CartelleProgramma::DelProcesso().lavoro) + md_Globali::NOME_DB;
}
