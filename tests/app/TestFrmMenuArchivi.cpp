/*
 * Tests the Backup and Restore entries of the "Funzioni di sistema > Archivi" group against drive
 * A:, which points at a temporary folder and whose free space the test sets. A diskette is the
 * backup file in that folder: togli() moves it out as a numbered volume into a second folder, and
 * inserisci() copies a volume back in. After each answered message, the hook set in the
 * constructor runs the action stored in dopo under that message's text, so disks change exactly
 * when the program asks for them. Expected messages are queued before scegli() triggers the entry,
 * then checked to have all appeared.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"

#include "app/FrmMenu.h"
#include "core/Costanti.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <memory>

namespace {

// Drive A: is a folder of the test; three more folders are the diskettes taken out of it.
class TestFrmMenuArchivi : public AmbienteProva {
protected:
    TestFrmMenuArchivi()
    {
        // Only the folder is given for A:; the free space is set later by treDischetti() when a
        // test needs it.
        unita.unita[QStringLiteral("A:")] = {dischetto.path()};
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
        stato.dbDati.reset();
        menu = std::make_unique<FrmMenu>(contesto);
        // Runs after every answered message box; messages with no entry in dopo cause nothing.
        messaggi.dopoRisposta = [this](const Messaggio& messaggio) {
            const auto azione = dopo.find(messaggio.testo);
            if (azione != dopo.end()) azione->second();
        };
    }

    void scegli(const QString& voce)
    {
        for (QAction* gruppo : menu->menuBar()->actions()) {
            if (ConvenzioniFinestra::SenzaTastoAccesso(gruppo->text()) != QStringLiteral("Funzioni di sistema")) continue;
            for (QAction* sottogruppo : gruppo->menu()->actions()) {
                if (ConvenzioniFinestra::SenzaTastoAccesso(sottogruppo->text()) != QStringLiteral("Archivi")) continue;
                for (QAction* azione : sottogruppo->menu()->actions()) {
                    // Stops at the first entry with that caption; the return only leaves the
                    // function, since trigger() returns nothing.
                    if (ConvenzioniFinestra::SenzaTastoAccesso(azione->text()) == voce) return azione->trigger();
                }
            }
        }
        // Reached only when no entry with that caption exists under "Funzioni di sistema >
        // Archivi".
        FAIL() << "voce assente: " << voce.toStdString();
    }

    QString nelDrive() const { return dischetto.filePath(md_Globali::NOME_BACKUP); }
    QString volume(int numero) const { return tolti.filePath(QString::number(numero)); }
    // The diskette in the drive is taken out and kept as diskette `numero`.
    void togli(int numero) { ASSERT_TRUE(QFile::rename(nelDrive(), volume(numero))); }
    void inserisci(int numero)
    {
        // QFile::copy does not overwrite an existing file, so whatever disk is in the drive is
        // removed first.
        QFile::remove(nelDrive());
        ASSERT_TRUE(QFile::copy(volume(numero), nelDrive()));
    }

    Messaggio richiesta(const QString& testo) const
    {
        // The request to change disk: information icon, OK/Cancel buttons and the menu window's
        // title.
        return {Icona::Informazione, Pulsanti::OkAnnulla, 0, menu->windowTitle(), testo};
    }

    // Free space on a diskette such that the backup spans three of them.
    void treDischetti()
    {
        // A trial archive of the database measures the size the backup will have.
        const QString prova = m_cartella.filePath(QStringLiteral("prova.bkp"));
        Archiviatore zip;
        zip.impostaPerArchivi(0, fileDatabase(), prova, false);
        ASSERT_EQ(zip.Add(QStringLiteral("0")), Archiviatore::Riuscito);
        // For example, a trial archive of 30000 bytes gives 10000 + 1 + 4096 + 16 = 14113 bytes of
        // free space per diskette.
        unita.unita[QStringLiteral("A:")].spazio = QFileInfo(prova).size() / 3 + 1 + 4096 + 16;
    }

    QTemporaryDir dischetto;
    QTemporaryDir tolti;
    std::unique_ptr<FrmMenu> menu;
    std::map<QString, std::function<void()>> dopo;
};

const Messaggio Riuscito{Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Gestione dati "),
                         QStringLiteral("Trasferimento dei dati effettuato correttamente")};

}  // namespace

TEST_F(TestFrmMenuArchivi, BackupSuTreDischettiERestore)
{
    treDischetti();
    // Each request is answered OK, then the full disk is taken out as the previous volume: the
    // prompt for disk 2 stores volume 1, the one for disk 3 volume 2.
    dopo = {{QStringLiteral("Inserire il disco N° 2 "), [this] { togli(1); }},
            {QStringLiteral("Inserire il disco N° 3 "), [this] { togli(2); }}};
    cartelle.risposte = {dischetto.path()};
    messaggi.aspetta(richiesta(QStringLiteral("Inserire il disco N° 2 ")));
    messaggi.aspetta(richiesta(QStringLiteral("Inserire il disco N° 3 ")));
    messaggi.aspetta(Riuscito);
    scegli(QStringLiteral("Backup"));
    messaggi.verificaCompletato();
    // The last disk is still in the drive once the backup ends, so it is taken out here as volume
    // 3.
    togli(3);
    for (int numero : {1, 2, 3}) {
        SCOPED_TRACE(numero);
        QFile file(volume(numero));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each of the three volumes begins with the same 8-byte header.
        EXPECT_TRUE(file.read(8) == "TMVVOL1\n");
    }
    ASSERT_TRUE(stato.dbDati);

    // A change made after the backup, so the restore must bring the old name back.
    contesto.db().esegui(QStringLiteral("UPDATE DISTILLERIA SET RAGI_SOCI = 'ALTRA'"));
    // The user puts the first diskette in: the last one is asked for, then the one still missing.
    inserisci(1);
    dopo = {{QStringLiteral("Inserire l'ultimo disco della serie nel drive."), [this] { inserisci(3); }},
            {QStringLiteral("Inserire il disco N° 2 "), [this] { inserisci(2); }}};
    cartelle.risposte = {dischetto.path()};
    messaggi.aspetta(richiesta(QStringLiteral("Inserire l'ultimo disco della serie nel drive.")));
    messaggi.aspetta(richiesta(QStringLiteral("Inserire il disco N° 2 ")));
    messaggi.aspetta(Riuscito);
    scegli(QStringLiteral("Restore"));
    messaggi.verificaCompletato();

    EXPECT_EQ(stato.DistilleriaCorrente.RAGI_SOCI, QStringLiteral("CANTINA"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT RAGI_SOCI FROM DISTILLERIA")), QStringLiteral("CANTINA"));
    // The waiting state is off again once the restore ends.
    EXPECT_FALSE(applicazione.attesa);
}

TEST_F(TestFrmMenuArchivi, AnnullataAllaRichiestaDiUnDischetto)
{
    treDischetti();
    cartelle.risposte = {dischetto.path()};
    // Cancelling the request for disk 2 ends the backup with the "Operazione annullata." notice
    // and raises bOperazioneAnnullata, with the database left open and the distillery unchanged.
    messaggi.aspetta(richiesta(QStringLiteral("Inserire il disco N° 2 ")), Risposta::Annulla);
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, menu->windowTitle(), QStringLiteral("Operazione annullata.")});
    scegli(QStringLiteral("Backup"));
    messaggi.verificaCompletato();
    EXPECT_TRUE(stato.bOperazioneAnnullata);
    EXPECT_TRUE(stato.dbDati);
    EXPECT_EQ(stato.DistilleriaCorrente.RAGI_SOCI, QStringLiteral("CANTINA"));
}
