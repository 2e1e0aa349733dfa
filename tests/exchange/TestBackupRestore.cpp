/*
 * Tests BackupRestore::EseguiVoceArchivi against the data of caricaDomandaSemplice: operation 0
 * writes art30.bkp into a chosen folder, and operation 1 restores from it. Each test scripts the
 * folder chooser through cartelle.risposte and queues the expected boxes with messaggi.aspetta,
 * with verificaCompletato checking that all of them appeared. The assertions then cover the
 * prompts, the files on disk, the table rows and the reopened state. The cases are a round trip, a
 * damaged database, retry and cancel of the chooser, a missing folder, floppy checks, broken
 * archives and a lock held by another program.
 */
#include "ProvaScarico.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "data/Archiviatore.h"
#include "data/BloccoDatabase.h"
#include "exchange/BackupRestore.h"

#include <QDir>
#include <QFile>

namespace {

// Passed as the caption of every call, and expected again as the title of the Annullata box.
const QString Didascalia = QStringLiteral("Finestra principale");
const QString PromptBackup = QStringLiteral("Selezionare il percorso dove destinare il file: ");
const QString PromptRestore = QStringLiteral("Selezionare il percorso dove recuperare il file: ");
// Appended to a prompt when the chooser also checks for the archive. The second scenario of
// SceltaDellaCartellaDelRestore shows the bare prompt without it.
const QString ConFile = QStringLiteral("'' art30.bkp''.");

// The boxes the operation is expected to show, each with its icon, buttons, title and text.
const Messaggio Riuscito{Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Gestione dati "),
                         QStringLiteral("Trasferimento dei dati effettuato correttamente")};
const Messaggio NonRiuscito{Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Backup/Restore"),
                            QStringLiteral("Operazione non andata a buon fine.")};
const Messaggio NonCorretto{Icona::Esclamazione, Pulsanti::RiprovaAnnulla, 0, QStringLiteral(" Percorso file "),
                            QStringLiteral("Il percorso indicato non è corretto")};
const Messaggio Annullare{Icona::Informazione, Pulsanti::SiNo, 0, QStringLiteral("Gestione Dati"),
                          QStringLiteral("Annullare operazione ?")};
const Messaggio Annullata{Icona::Informazione, Pulsanti::Ok, 0, Didascalia, QStringLiteral("Operazione annullata.")};

class TestBackupRestore : public ProvaScarico {
protected:
    // Every test starts from one application with one invoice, and uses the fixture's temporary
    // destinazione as its backup folder.
    TestBackupRestore()
    {
        caricaDomandaSemplice();
        cartella = destinazione.path();
    }

    void esegui(int operazione) { BackupRestore::EseguiVoceArchivi(contesto, zip, operazione, Didascalia); }

    // Every row of the tables the user fills, as text.
    QStringList righe()
    {
        QStringList tutte;
        // A fixed table list and ORDER BY 1 make two snapshots comparable across a backup and a
        // restore. Each row becomes "TABLE|value|value…".
        for (const char* tabella : {"DISTILLERIA", "DOMANDE", "FATTURE", "PROG_DSK"}) {
            Istruzione query = apriDatabase().prepara(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabella)));
            while (query.avanza()) {
                QStringList valori{QLatin1String(tabella)};
                for (int i = 0; i < query.numeroColonne(); ++i) valori << query.testo(i);
                tutte << valori.join(u'|');
            }
        }
        return tutte;
    }

    // The database as the menu leaves it: open, distillery loaded, pointer normal.
    void verificaRiaperto()
    {
        // A non-null dbDati shows the database was reopened. A false attesa shows the wait pointer
        // was reset, and terminato shows the application was not closed.
        EXPECT_TRUE(stato.dbDati);
        EXPECT_FALSE(applicazione.attesa);
        EXPECT_FALSE(applicazione.terminato());
    }

    // A successful backup used as setup: after it, only the archive in cartella and a copy in the
    // program folder remain as traces.
    void salva()
    {
        cartelle.risposte = {cartella};
        messaggi.aspetta(Riuscito);
        esegui(0);
        messaggi.verificaCompletato();
        cartelle.titoliChiesti.clear();
        contenutoArchivio = cartellaProgramma() + QStringLiteral("/salvato.bkp");
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(contenutoArchivio);
        // The copy lets AltroProgrammaSulDatabase put a valid archive back after deleting the one
        // in cartella.
        QFile::copy(QDir(cartella).filePath(md_Globali::NOME_BACKUP), contenutoArchivio);
    }

    Archiviatore zip;
    QString cartella;
    QString contenutoArchivio;  // a copy of the archive salva() wrote
};

}  // namespace

TEST_F(TestBackupRestore, BackupInUnaCartellaERestoreDelloStessoDatabase)
{
    // A file of the user's named like the writability probe survives it.
    QFile mio(QDir(cartella).filePath(QStringLiteral("CHECK")));
    ASSERT_TRUE(mio.open(QIODevice::WriteOnly));
    mio.write("mio");
    mio.close();
    const QStringList salvate = righe();

    // A trailing slash on the answer is accepted, and the prompt still carries ConFile.
    cartelle.risposte = {cartella + u'/'};
    messaggi.aspetta(Riuscito);
    esegui(0);
    messaggi.verificaCompletato();
    EXPECT_EQ(cartelle.titoliChiesti, QStringList{PromptBackup + ConFile});
    // QDir::Hidden is included, so any leftover hidden probe or temporary file would also fail
    // this check.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("CHECK"), QStringLiteral("art30.bkp")}));
    EXPECT_EQ(contenuto(mio.fileName()), QByteArray("mio"));
    verificaRiaperto();

    // The data is changed and the current distillery cleared, so only a real restore and reload
    // can bring back the saved values.
    eseguiSql(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'; DELETE FROM FATTURE; DELETE FROM DOMANDE;"));
    stato.DistilleriaCorrente = {};
    cartelle.titoliChiesti.clear();
    cartelle.risposte = {cartella};
    messaggi.aspetta(Riuscito);
    esegui(1);
    messaggi.verificaCompletato();

    EXPECT_EQ(cartelle.titoliChiesti, QStringList{PromptRestore + ConFile});
    verificaRiaperto();
    EXPECT_EQ(stato.DistilleriaCorrente.RAGI_SOCI, QStringLiteral("DISTILLERIA SAN VITO"));
    EXPECT_EQ(stato.DistilleriaCorrente.CODI_FISC, QStringLiteral("01234567890"));
    EXPECT_EQ(righe(), salvate);
    // After the restore only the database file is left in its folder, with no temporary or
    // extracted leftovers beside it.
    EXPECT_EQ(QDir(stato.sPercorsoDB).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{md_Globali::NOME_DB});
}

TEST_F(TestBackupRestore, RestoreSuUnDatabaseDanneggiatoCheResta)
{
    salva();
    const QStringList salvate = righe();
    // The database is closed first so its file can be truncated.
    stato.dbDati.reset();
    QFile file(fileDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Halving the file damages it. Its size is kept so the preserved copy can be checked to be
    // this same file.
    file.resize(file.size() / 2);
    const qint64 dimensione = file.size();
    file.close();
    // A fixed clock makes the suffix of the preserved file, built from date and time digits,
    // predictable for the expected message.
    applicazione.orologio = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0));
    const QString conservato = fileDatabase() + QStringLiteral(".danneggiato-20261213-090500");

    cartelle.risposte = {cartella};
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Gestione dati "),
                      QStringLiteral("Trasferimento dei dati effettuato correttamente\r\n"
                                     "Il database danneggiato è stato conservato in:\r\n- ") +
                          conservato});
    esegui(1);
    messaggi.verificaCompletato();

    verificaRiaperto();
    EXPECT_EQ(righe(), salvate);
    EXPECT_EQ(QFileInfo(conservato).size(), dimensione);
}

TEST_F(TestBackupRestore, SceltaDellaCartellaDelRestore)
{
    salva();
    // The program folder holds salvato.bkp but no art30.bkp, so choosing it fails the archive
    // check.
    const QString senzaArchivio = cartellaProgramma();
    eseguiSql(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'"));
    stato.dbDati.reset();

    // Retry at the first choice shows the chooser again, still checking for the archive.
    cartelle.risposte = {senzaArchivio, cartella};
    // Retry reopens the chooser, whose second answer is cartella, and the restore then succeeds.
    messaggi.aspetta(NonCorretto, Risposta::Riprova);
    messaggi.aspetta(Riuscito);
    esegui(1);
    messaggi.verificaCompletato();
    EXPECT_EQ(cartelle.titoliChiesti, (QStringList{PromptRestore + ConFile, PromptRestore + ConFile}));
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("DISTILLERIA SAN VITO"));

    // After Cancel and No the bare prompt comes, without the check: the archiver then finds nothing.
    eseguiSql(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'"));
    cartelle.titoliChiesti.clear();
    // Cancel, then No to "Annullare?", brings the bare prompt. Answering the archive-less folder
    // again ends in NonRiuscito, and the data keeps 'ALTRA'.
    cartelle.risposte = {senzaArchivio, senzaArchivio};
    messaggi.aspetta(NonCorretto, Risposta::Annulla);
    messaggi.aspetta(Annullare, Risposta::No);
    messaggi.aspetta(NonRiuscito);
    esegui(1);
    messaggi.verificaCompletato();
    EXPECT_EQ(cartelle.titoliChiesti, (QStringList{PromptRestore + ConFile, PromptRestore}));
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("ALTRA"));
    verificaRiaperto();
}

TEST_F(TestBackupRestore, CartellaDoveNonSiPuoScrivere)
{
    // A path that does not exist, so the first choice cannot be written to.
    const QString mancante = cartella + QStringLiteral("/non/esiste");
    const struct {
        const char* nome;
        Risposta risposta;
        bool archivioScritto;
    } casi[] = {
        {"si: annullata", Risposta::Si, false},
        {"no: nuova scelta", Risposta::No, true},
    };
    // Answering Si to the cancel question ends with Annullata and no archive. Answering No reopens
    // the chooser, whose answer cartella lets the backup succeed. bOperazioneAnnullata must match
    // in each case.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The archive is removed every round, so the exists check reflects only this round.
        QFile::remove(QDir(cartella).filePath(md_Globali::NOME_BACKUP));
        cartelle.titoliChiesti.clear();
        cartelle.risposte = {mancante, cartella};
        messaggi.aspetta(Annullare, caso.risposta);
        messaggi.aspetta(caso.risposta == Risposta::Si ? Annullata : Riuscito);
        esegui(0);
        messaggi.verificaCompletato();
        EXPECT_EQ(QFile::exists(QDir(cartella).filePath(md_Globali::NOME_BACKUP)), caso.archivioScritto);
        EXPECT_EQ(stato.bOperazioneAnnullata, !caso.archivioScritto);
        EXPECT_EQ(stato.DistilleriaCorrente.RAGI_SOCI, QStringLiteral("DISTILLERIA SAN VITO"));
        verificaRiaperto();
    }
}

TEST_F(TestBackupRestore, DischettoDaSvuotareAnnullato)
{
    // A file already on drive A: triggers the "must be empty" question. Annulla must leave that
    // file in place.
    QFile vecchio(QDir(dischettoA.path()).filePath(QStringLiteral("VECCHIO.TXT")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    cartelle.risposte = {dischettoA.path()};
    messaggi.aspetta({Icona::Domanda, Pulsanti::SiNoAnnulla, 0, QStringLiteral("Controllo floppy "),
                      QStringLiteral("Il dischetto deve essere vuoto. Vuoi cancellare il contenuto nel disco?")},
                     Risposta::Annulla);
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Backup/Restore"), QStringLiteral("Operazione annullata.")});
    esegui(0);
    messaggi.verificaCompletato();
    EXPECT_EQ(QDir(dischettoA.path()).entryList(QDir::Files), QStringList{QStringLiteral("VECCHIO.TXT")});
    verificaRiaperto();
}

TEST_F(TestBackupRestore, DischettoMancanteAllaPrimaScelta)
{
    salva();
    // The archive is put on the floppy so the restore finds it once the drive reads.
    QFile::copy(QDir(cartella).filePath(md_Globali::NOME_BACKUP), QDir(dischettoA.path()).filePath(md_Globali::NOME_BACKUP));
    // Drive A: reports not ready until the first answer, when dopoRisposta clears the error. The
    // Retry therefore succeeds.
    unita.unita[QStringLiteral("A:")].erroreLettura = NumeriErrore::DiscoNonPronto;
    messaggi.dopoRisposta = [this](const Messaggio&) { unita.unita[QStringLiteral("A:")].erroreLettura = 0; };
    cartelle.risposte = {dischettoA.path()};
    messaggi.aspetta({Icona::Nessuna, Pulsanti::RiprovaAnnulla, 0, QStringLiteral(" Percorso file "),
                      QStringLiteral("Attenzione, nessun floppy disk inserito.")},
                     Risposta::Riprova);
    messaggi.aspetta(Riuscito);
    esegui(1);
    messaggi.verificaCompletato();
    verificaRiaperto();
}

TEST_F(TestBackupRestore, ArchivioNonValidoLasciaIlDatabaseIntatto)
{
    salva();
    const QString archivio = QDir(cartella).filePath(md_Globali::NOME_BACKUP);
    const QByteArray completo = contenuto(archivio);
    // An archive of the right shape whose database is not the program's.
    const QString estraneo = QDir(cartellaProgramma()).filePath(md_Globali::NOME_DB);
    {
        QFile file(estraneo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("non un database");
    }
    const QString archivioEstraneo = cartellaProgramma() + QStringLiteral("/estraneo.bkp");
    Archiviatore altro;
    altro.impostaPerArchivi(0, estraneo, archivioEstraneo, false);
    ASSERT_EQ(altro.Add(QStringLiteral("0")), Archiviatore::Riuscito);

    const struct {
        const char* nome;
        QByteArray archivio;
    } casi[] = {
        {"troncato", completo.left(completo.size() / 2)},
        {"estraneo", contenuto(archivioEstraneo)},
        {"vuoto", QByteArray()},
    };
    // The 'ALTRA' marker shows any restore that overwrote the database despite failing.
    eseguiSql(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'"));
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        {
            QFile file(archivio);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(caso.archivio);
        }
        // The database is closed before its bytes are captured, so the comparison after the
        // restore reads the file itself.
        stato.dbDati.reset();
        const QByteArray prima = contenuto(fileDatabase());
        cartelle.risposte = {cartella};
        messaggi.aspetta(NonRiuscito);
        esegui(1);
        messaggi.verificaCompletato();
        stato.dbDati.reset();
        EXPECT_EQ(contenuto(fileDatabase()), prima);
        // A failed restore must also leave no extracted or temporary files beside the database.
        EXPECT_EQ(QDir(stato.sPercorsoDB).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{md_Globali::NOME_DB});
        EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("ALTRA"));
        EXPECT_EQ(stato.DistilleriaCorrente.RAGI_SOCI, QStringLiteral("ALTRA"));
    }
}

TEST_F(TestBackupRestore, AltroProgrammaSulDatabase)
{
    salva();
    eseguiSql(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'"));
    stato.dbDati.reset();
    const QByteArray prima = contenuto(fileDatabase());
    // The lock wait is saved and shortened so each blocked attempt gives up after 200 ms. The
    // original is set back at the end.
    const auto attesa = BloccoDatabase::attesa();
    BloccoDatabase::impostaAttesa(std::chrono::milliseconds(200));
    {
        // An import of another program holds the database: both stop with a message of their own.
        BloccoDatabase carico(fileDatabase());
        const Messaggio inUso{Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Backup/Restore"),
                              QStringLiteral("Database in uso da un altro programma.")};
        for (const int operazione : {0, 1}) {
            SCOPED_TRACE(operazione);
            QFile::remove(QDir(cartella).filePath(md_Globali::NOME_BACKUP));
            // A restore needs an archive to try, so the saved copy is put back. A backup round
            // starts with none.
            if (operazione == 1) {
                ASSERT_TRUE(QFile::copy(contenutoArchivio, QDir(cartella).filePath(md_Globali::NOME_BACKUP)));
            }
            cartelle.risposte = {cartella};
            messaggi.aspetta(inUso);
            esegui(operazione);
            messaggi.verificaCompletato();
            verificaRiaperto();
            stato.dbDati.reset();
            EXPECT_EQ(contenuto(fileDatabase()), prima);
        }
    }
    BloccoDatabase::impostaAttesa(attesa);
}
