/*
 * Backup and restore of the working database. EseguiVoceArchivi releases the database, runs
 * EseguiBackupRestore, reports a failure and reopens the database. EseguiBackupRestore gets the
 * archive folder from ScegliCartellaArchivio, which loops over ScegliCartellaConFile and
 * VerificaCartella. EseguiZip then checks diskettes and drives RipristinoDatabase through the
 * Archiviatore. Shared state carries the folder in sPercorsoArchivio, the cancel flag
 * bOperazioneAnnullata, the damaged-database notice, and the operation in iOperazioneArchivio,
 * which RichiestaDisco reads when the archiver asks for another diskette.
 */
#include "exchange/BackupRestore.h"

#include "core/CaricaDistilleria.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"
#include "core/LogErrori.h"
#include "data/Archiviatore.h"
#include "data/RipristinoDatabase.h"
#include "exchange/CorniceScarico.h"
#include "exchange/Dischetto.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

const QString TitoloBackupRestore = QStringLiteral("Backup/Restore");
const QString TitoloPercorsoFile = QStringLiteral(" Percorso file ");
const QString TestoAnnullata = QStringLiteral("Operazione annullata.");
const QString TestoTrasferimento = QStringLiteral("Trasferimento dei dati effettuato correttamente");

// Every message of this file goes through here with a 0 in the third slot.
Risposta mostra(Contesto& contesto, Icona icona, Pulsanti pulsanti, const QString& titolo, const QString& testo)
{
    return contesto.messaggi().mostra({icona, pulsanti, 0, titolo, testo});
}

// Both '/' and '\\' count, so "D:\\copie\\" and "D:/copie/" are both treated as ending in a
// separator.
bool finisceConSeparatore(const QString& percorso)
{
    return percorso.endsWith(u'/') || percorso.endsWith(u'\\');
}

QString conSeparatore(const QString& cartella)
{
    return finisceConSeparatore(cartella) ? cartella : cartella + u'/';
}

QString senzaSeparatoreFinale(const QString& cartella)
{
    return finisceConSeparatore(cartella) ? cartella.chopped(1) : cartella;
}

// Archives on drive A: or B: are spanned over diskettes.
bool suDischetto(Contesto& contesto, const QString& percorso)
{
    const QString unita = contesto.servizi.unita.unitaDelPercorso(percorso);
    return unita == QLatin1String("A:") || unita == QLatin1String("B:");
}

// On a diskette drive the medium is tried first, so that a missing diskette raises its failure.
bool esisteFile(Contesto& contesto, const QString& file)
{
    const QString unita = contesto.servizi.unita.unitaDelPercorso(file);
    if (!unita.isEmpty()) contesto.servizi.unita.fileDellaRadice(unita);
    return QFileInfo::exists(file);
}

}  // namespace

void BackupRestore::EseguiVoceArchivi(Contesto& contesto, Archiviatore& zip, int operazione, const QString& didascalia)
{
    StatoCondiviso& stato = contesto.stato;
    contesto.applicazione().cursoreAttesa(true);
    // The database is released first so the archive can read its file, or rewrite it on restore.
    stato.dbDati.reset();

    const QString fileDatabase = stato.sPercorsoDB + md_Globali::NOME_DB;
    // Backup archives the file, for example sPercorsoDB + NOME_DB. Restore extracts into the
    // database folder.
    const QString sorgente = operazione == 0 ? fileDatabase : stato.sPercorsoDB;
    if (!EseguiBackupRestore(contesto, operazione, zip, md_Globali::NOME_BACKUP, sorgente)) {
        // A cancel gets a short notice; any other false result names the database file.
        if (stato.bOperazioneAnnullata) {
            mostra(contesto, Icona::Informazione, Pulsanti::Ok, didascalia, TestoAnnullata);
        } else {
            const QString fase = operazione == 0 ? QStringLiteral("BackUp") : QStringLiteral("Restore");
            mostra(contesto, Icona::Informazione, Pulsanti::Ok, md_Globali::TITOLO_MESSAGGI,
                   QStringLiteral("Si è verificato un errore durante il ") + fase + QStringLiteral(" dell'archivio:\r\n- ") +
                       fileDatabase);
        }
    }

    // The distillery is reloaded only when the database has opened again.
    if (!Gestione_DataBase::ApriDatabase(contesto, false)) return;
    Trappola(contesto, operazione == 0 ? QStringLiteral("FrmMenu mnuBackup_Click") : QStringLiteral("FrmMenu mnuRestore_Click"),
             [&contesto] { Md_FunzioniGenerali::CaricaDistilleria(contesto); });
    contesto.applicazione().cursoreAttesa(false);
}

bool BackupRestore::EseguiBackupRestore(Contesto& contesto, int operazione, Archiviatore& zip,
                                        const QString& nomeArchivio, const QString& sorgente)
{
    StatoCondiviso& stato = contesto.stato;
    // Per-run state is reset before the folder choice, so nothing from an earlier run leaks into
    // the checks below.
    stato.bOperazioneAnnullata = false;
    stato.iOperazioneArchivio = operazione;
    stato.sDatabaseDanneggiato.clear();
    try {
        if (ScegliCartellaArchivio(contesto, operazione, nomeArchivio) == SceltaAnnullata) return false;

        bool riuscito = false;
        if (operazione == 0) {
            // The archive path is built from the chosen folder before sPercorsoArchivio is
            // replaced by the database file. For example, folder "D:/copie" and name N give
            // "D:/copie/N".
            const QString archivio = conSeparatore(stato.sPercorsoArchivio) + nomeArchivio;
            stato.sPercorsoArchivio = sorgente;
            riuscito = EseguiZip(contesto, 0, zip, stato.sPercorsoArchivio, archivio, QStringLiteral("0"), QString());
        } else {
            // On restore, sPercorsoArchivio becomes the full archive path, and extraction goes to
            // `sorgente`.
            stato.sPercorsoArchivio = conSeparatore(stato.sPercorsoArchivio) + nomeArchivio;
            riuscito = EseguiZip(contesto, 1, zip, stato.sPercorsoArchivio, nomeArchivio, QStringLiteral("0"), sorgente);
        }

        // If the diskette handling cancelled the operation, it has already shown its own notice,
        // so nothing more is said here.
        if (!stato.bOperazioneAnnullata) {
            if (riuscito) {
                const QString avviso = RipristinoDatabase::AvvisoDanneggiato(stato.sDatabaseDanneggiato);
                mostra(contesto, Icona::Informazione, Pulsanti::Ok, QStringLiteral("Gestione dati "),
                       avviso.isEmpty() ? TestoTrasferimento : TestoTrasferimento + QStringLiteral("\r\n") + avviso);
                contesto.applicazione().cursoreAttesa(false);
            } else {
                mostra(contesto, Icona::Informazione, Pulsanti::Ok, TitoloBackupRestore,
                       QStringLiteral("Operazione non andata a buon fine."));
            }
        }
        // Every outcome after the folder choice returns true, failed ones included, because each
        // has shown its message.
        return true;
    } catch (const Errore& e) {
        // Only DatabaseInUso, raised by EseguiZip, is shown here. Any other error returns false,
        // and EseguiVoceArchivi then reports a generic failure.
        if (e.numero() != NumeriErrore::DatabaseInUso) return false;
        mostra(contesto, Icona::Informazione, Pulsanti::Ok, TitoloBackupRestore, e.descrizione());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int BackupRestore::ScegliCartellaArchivio(Contesto& contesto, int operazione, const QString& nomeArchivio)
{
    StatoCondiviso& stato = contesto.stato;
    // Cleared so that only a completed choice leaves a folder behind.
    stato.sPercorsoArchivio.clear();
    const QString prompt = operazione == 0 ? QStringLiteral("Selezionare il percorso dove destinare il file: ")
                                           : QStringLiteral("Selezionare il percorso dove recuperare il file: ");
    // Restore needs a folder that already holds the archive; backup accepts any folder.
    const QString fileAtteso = operazione == 0 ? QString() : nomeArchivio;
    try {
        QString cartella = ScegliCartellaConFile(contesto, fileAtteso,
                                                 prompt + QStringLiteral("'' ") + nomeArchivio + QStringLiteral("''."));
        // A folder where nothing can be written turns into "" and so counts as no choice.
        if (!cartella.trimmed().isEmpty()) cartella = VerificaCartella(contesto, cartella);
        // Each blank choice asks whether to cancel. On No, the plain chooser opens again, without
        // the check for the archive file.
        while (cartella.trimmed().isEmpty()) {
            if (mostra(contesto, Icona::Informazione, Pulsanti::SiNo, QStringLiteral("Gestione Dati"),
                       QStringLiteral("Annullare operazione ?")) == Risposta::Si) {
                stato.bOperazioneAnnullata = true;
                return SceltaAnnullata;
            }
            cartella = CorniceScarico::ScegliPercorso(contesto, prompt);
            if (!cartella.trimmed().isEmpty()) cartella = VerificaCartella(contesto, cartella);
        }
        // For example, "D:/copie/" is stored as "D:/copie".
        stato.sPercorsoArchivio = senzaSeparatoreFinale(cartella);
        return 0;
    } catch (const std::exception&) {
        // No cancel flag is set here, so EseguiBackupRestore returns false and the caller shows
        // the error message rather than the cancel notice.
        return SceltaAnnullata;
    }
}

QString BackupRestore::ScegliCartellaConFile(Contesto& contesto, const QString& fileAtteso, const QString& prompt)
{
    while (true) {
        const QString cartella = CorniceScarico::ScegliPercorso(contesto, prompt);
        // A chooser closed without a choice gives up the whole call.
        if (cartella.isEmpty()) return QString();
        if (fileAtteso.trimmed().isEmpty()) return cartella;

        bool esiste = false;
        // Repeats the existence check for as long as a drive error is answered with Retry.
        for (bool cercato = false; !cercato;) {
            try {
                esiste = esisteFile(contesto, conSeparatore(cartella) + fileAtteso);
                cercato = true;
            } catch (const Errore& e) {
                // A missing diskette gets its own wording. Other errors show their number and
                // description.
                const bool senzaDischetto = e.numero() == NumeriErrore::DiscoNonPronto;
                const Risposta risposta =
                    senzaDischetto
                        ? mostra(contesto, Icona::Nessuna, Pulsanti::RiprovaAnnulla, TitoloPercorsoFile,
                                 QStringLiteral("Attenzione, nessun floppy disk inserito."))
                        : mostra(contesto, Icona::Esclamazione, Pulsanti::RiprovaAnnulla, TitoloPercorsoFile,
                                 QString::number(e.numero()) + QStringLiteral(" - ") + e.descrizione());
                if (risposta != Risposta::Riprova) return QString();
            }
        }
        if (esiste) return cartella;
        // A folder without the file lets the user pick again or give up.
        if (mostra(contesto, Icona::Esclamazione, Pulsanti::RiprovaAnnulla, TitoloPercorsoFile,
                   QStringLiteral("Il percorso indicato non è corretto")) != Risposta::Riprova) {
            return QString();
        }
    }
}

QString BackupRestore::VerificaCartella(Contesto& contesto, const QString& cartella)
{
    // A folder on A: comes back as given, possibly with its final separator, which
    // ScegliCartellaArchivio strips.
    if (contesto.servizi.unita.unitaDelPercorso(cartella) == QLatin1String("A:")) return cartella;
    const QString senzaSeparatore = senzaSeparatoreFinale(cartella);
    // A name of its own, so that a file the user keeps in the folder is never overwritten.
    QTemporaryFile prova(conSeparatore(senzaSeparatore) + QStringLiteral("CHECK-XXXXXX"));
    // If the probe file cannot be created, "" is returned so the caller asks again. QTemporaryFile
    // removes the probe when it goes out of scope.
    if (!prova.open()) return QString();
    return senzaSeparatore;
}

bool BackupRestore::EseguiZip(Contesto& contesto, int operazione, Archiviatore& zip, const QString& primo,
                              const QString& secondo, [[maybe_unused]] const QString& opzione,
                              const QString& cartellaEstrazione)
{
    // The archiver's option is always "0": the backup and restore engines pass it themselves.
    const QString archivio = operazione == 0 ? secondo : primo;
    const bool multidisco = suDischetto(contesto, archivio);
    if (operazione == 0 && multidisco) {
        bool& annullata = contesto.stato.bOperazioneAnnullata;
        annullata = false;
        // Repeats until the diskette check succeeds. That check also sets `annullata` when the
        // user gives up.
        while (!Dischetto::ControllaDischettoBackup(contesto, annullata)) {
        }
        if (annullata) {
            mostra(contesto, Icona::Informazione, Pulsanti::Ok, TitoloBackupRestore, TestoAnnullata);
            // True after a cancel, so EseguiBackupRestore sees the flag and adds no failure
            // message.
            return true;
        }
    }

    zip.impostaPerArchivi(operazione, primo, secondo, multidisco);
    // Cleared first so a callback left from an earlier spanned run is not used on a disk folder.
    zip.spazioLibero = {};
    if (multidisco) {
        const QString unita = contesto.servizi.unita.unitaDelPercorso(archivio);
        // The drive is captured by value and the context by reference, so the context must outlive
        // the archiver's use of this callback.
        zip.spazioLibero = [&contesto, unita] { return contesto.servizi.unita.spazioLibero(unita); };
    }
    const QString versione = contesto.applicazione().versione();
    const int esito =
        operazione == 0
            ? RipristinoDatabase::SalvaVerificato(zip, primo, md_Globali::PASSWORD_DB, versione, md_Globali::NOME_DB)
            : RipristinoDatabase::EstraiVerificato(zip, conSeparatore(cartellaEstrazione) + md_Globali::NOME_DB,
                                                   md_Globali::PASSWORD_DB, versione, md_Globali::NOME_DB,
                                                   contesto.applicazione().adesso(), contesto.stato.sDatabaseDanneggiato);
    // Caught in EseguiBackupRestore, which shows the description.
    if (esito == RipristinoDatabase::DatabaseInUso) throw Errore(NumeriErrore::DatabaseInUso, TestoDatabaseInUso);
    // Every other result counts as success only when it equals Archiviatore::Riuscito.
    return esito == Archiviatore::Riuscito;
}

void BackupRestore::RichiestaDisco(Contesto& contesto, Archiviatore& zip, const QString& didascalia, int numeroDisco)
{
    // For example, 2 gives "Inserire il disco N° 2 ", and 0 asks for the last diskette of the set.
    const QString testo = numeroDisco != 0
                              ? QStringLiteral("Inserire il disco N° ") + QString::number(numeroDisco) + u' '
                              : QStringLiteral("Inserire l'ultimo disco della serie nel drive.");
    bool& annullata = contesto.stato.bOperazioneAnnullata;
    // Cancel shows the notice, sets the shared flag and stops the archiver.
    if (mostra(contesto, Icona::Informazione, Pulsanti::OkAnnulla, didascalia, testo) == Risposta::Annulla) {
        mostra(contesto, Icona::Informazione, Pulsanti::Ok, didascalia, TestoAnnullata);
        annullata = true;
        zip.Interrompi();
        return;
    }
    annullata = false;
    // iOperazioneArchivio, set in EseguiBackupRestore, picks the check: a volume check for backup,
    // a presence check for restore.
    const bool backup = contesto.stato.iOperazioneArchivio == 0;
    while (!(backup ? Dischetto::ControllaDischettoVolume(contesto, annullata)
                    : Dischetto::ControllaDischettoPresente(contesto, annullata))) {
    }
    // The check itself may have recorded a cancel, which is reported the same way.
    if (annullata) {
        mostra(contesto, Icona::Informazione, Pulsanti::Ok, didascalia, TestoAnnullata);
        zip.Interrompi();
    }
}
