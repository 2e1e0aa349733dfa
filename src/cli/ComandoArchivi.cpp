/*
 * Adds the "backup" and "restore" subcommands, each needing --cartella. The archive is always the
 * file named NOME_BACKUP in that folder. The callback prepares the program's folders, resolves the
 * database file and runs esegui, storing its result in esito. esegui configures the archiver for
 * the chosen direction and runs the verified save or extraction against the program's own version.
 * Any failure prints a refusal and gives 1; success prints the outcome and the path.
 */
#include "cli/ComandoArchivi.h"

#include "core/Costanti.h"
#include "data/Archiviatore.h"
#include "data/RipristinoDatabase.h"
#include "cli/ServiziRigaDiComando.h"
#include "cli/SessioneRigaDiComando.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <iostream>
#include <memory>

namespace {

const char* const MessaggioRiuscito = "Trasferimento dei dati effettuato correttamente";
const char* const MessaggioFallito = "Operazione non andata a buon fine.";

QString archivioNellaCartella(const std::string& cartella)
{
    return QDir(QString::fromStdString(cartella)).filePath(md_Globali::NOME_BACKUP);
}

// The program's own version: both accept only a database of the same schema.
const QString Versione = QStringLiteral(TORMAVELLINO_VERSIONE);

int esegui(bool salva, const QString& database, const std::string& cartella)
{
    const QString archivio = archivioNellaCartella(cartella);
    Archiviatore zip;
    QString conservato;
    try {
        int risultato = 0;
        if (salva) {
            // Backup copies from the database to the archive. Restore reads the NOME_BACKUP entry
            // from the archive.
            zip.impostaPerArchivi(0, database, archivio, false);
            risultato = RipristinoDatabase::SalvaVerificato(zip, database, md_Globali::PASSWORD_DB, Versione, md_Globali::NOME_DB);
        } else {
            zip.impostaPerArchivi(1, archivio, md_Globali::NOME_BACKUP, false);
            // conservato is filled only by the extraction. When it is non-empty, a notice about it
            // is printed after success.
            risultato = RipristinoDatabase::EstraiVerificato(zip, database, md_Globali::PASSWORD_DB, Versione,
                                                             md_Globali::NOME_DB, QDateTime::currentDateTime(), conservato);
        }
        if (risultato != Archiviatore::Riuscito) {
            // A database in use gets its own text; every other failure gets the generic message.
            RigaDiComando::rifiuta(risultato == RipristinoDatabase::DatabaseInUso ? TestoDatabaseInUso
                                                                                 : QString::fromUtf8(MessaggioFallito));
            return 1;
        }
    } catch (const Errore& e) {
        // The message names the operation and the database, then the error number and its
        // description.
        RigaDiComando::rifiuta(QStringLiteral("Si è verificato un errore durante il %1 dell'archivio:\r\n- %2\r\n%3")
                                   .arg(salva ? QStringLiteral("BackUp") : QStringLiteral("Restore"), database,
                                        QString::number(e.numero()) + QStringLiteral(" - ") + e.descrizione()));
        return 1;
    }
    // On success, the path printed is the archive for backup and the database for restore.
    std::cout << MessaggioRiuscito << '\n' << (salva ? archivio : database).toStdString() << '\n';
    if (!conservato.isEmpty()) {
        std::cout << RigaDiComando::perTerminale(RipristinoDatabase::AvvisoDanneggiato(conservato)).toStdString() << '\n';
    }
    return 0;
}

}  // namespace

void ComandoArchivi::aggiungi(CLI::App& app, const OpzioniComuni& opzioni, int& esito)
{
    for (const bool salva : {true, false}) {
        // Each subcommand gets its own string, held by a shared_ptr: the option writes into it,
        // and the callback's copy keeps it alive after this loop ends.
        auto cartella = std::make_shared<std::string>();
        CLI::App* verbo = app.add_subcommand(salva ? "backup" : "restore",
                                             salva ? "Salva il database in CARTELLA/art30.bkp"
                                                   : "Ripristina il database da CARTELLA/art30.bkp, dopo averne "
                                                     "verificato il contenuto");
        verbo->set_help_flag("-h,--help", "Mostra l'aiuto ed esce");
        verbo->add_option("--cartella", *cartella, "Cartella dell'archivio")->required()->type_name("CARTELLA");
        // opzioni and esito are captured by reference, so they must outlive parsing and the
        // callback.
        verbo->callback([&opzioni, &esito, cartella, salva] {
            // If the program's folders cannot be prepared, the command fails with 1 before
            // touching any archive.
            if (!RigaDiComando::preparaCartelle()) {
                esito = 1;
                return;
            }
            const QString database = RigaDiComando::fileDatabase(opzioni);
            esito = esegui(salva, database, *cartella);
        });
    }
}
