/*
 * Registers controlla, which opens a session and runs ControlloArchivio::Controlla on the data
 * database, printing one line per finding. The campaign is optional; when it is absent, an empty
 * string is passed on.
 */
#include "cli/ComandoControlla.h"

#include "cli/SessioneRigaDiComando.h"
#include "controllo/ControlloArchivio.h"

#include <iostream>
#include <memory>
#include <string>

void ComandoControlla::aggiungi(CLI::App& app, const OpzioniComuni& comuni, int& esito)
{
    // Shared so that the callback still has the campaign string after aggiungi returns.
    auto campagna = std::make_shared<std::string>();
    CLI::App* comando = app.add_subcommand(
        "controlla",
        "Controlla tutte le domande dei due lati, o quelle di una campagna, con i controlli del programma (quantità "
        "delle fatture e delle bolle, codici fiscali e partite IVA, date, certificati UTF e produttori, quadratura, "
        "calcoli automatici, anticipo, numeri ripetuti) senza scrivere nulla. Stampa un rilievo per riga: campagna, "
        "lato, numero della domanda, oggetto e messaggio, separati da tabulazioni. Esce con 0 se non c'è nulla da "
        "rilevare, con 1 altrimenti.");
    comando->group("Comandi");
    comando->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
    comando->add_option("--campagna", *campagna, "Solo le domande di questa campagna")->type_name("ANNO");
    comando->callback([campagna, &comuni, &esito] {
        // Starting at 1 means a session that fails to open, or an Errore, ends with failure.
        esito = 1;
        SessioneRigaDiComando sessione;
        if (!sessione.apri(comuni, QStringLiteral("Controllo archivio"))) return;
        try {
            const auto rilievi =
                ControlloArchivio::Controlla(*sessione.stato.dbDati, QString::fromStdString(*campagna).trimmed());
            // Findings are printed in the order the audit returns them.
            for (const Rilievo& rilievo : rilievi) std::cout << rilievo.riga().toLocal8Bit().constData() << '\n';
            esito = rilievi.empty() ? 0 : 1;
        } catch (const Errore& e) {
            // The error is printed as its number, " - " and its description.
            RigaDiComando::rifiuta(QString::number(e.numero()) + QStringLiteral(" - ") + e.descrizione());
        }
    });
}
