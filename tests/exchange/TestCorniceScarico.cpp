/*
 * Runs the invoice export (ScaricoFatture) end to end against a fixture that fakes the drives, the
 * dialogs, the folder picker and the application. Each test checks the returned EsitoScarico, the
 * written file, the progressive number read by prog(), the domanda flag read by flag(1) and any
 * working copies left in the program folder. Expected dialogs are queued with messaggi.aspetta
 * before the run, together with the answer to give. The dopoRisposta hooks change the fake drive
 * state between answers, so one run can walk through several retries. Failures appear as a logged
 * error dialog (aspettaLog) and as LOGERR rows.
 */
#include "ProvaScarico.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "core/UnitaQt.h"
#include "exchange/CaricoFatture.h"
#include "exchange/CorniceScarico.h"
#include "exchange/ScaricoFatture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// Source label passed to LogErrori::TestoGestioneErrori, so the expected log dialog carries the
// same text the export builds for its errors.
const QString Etichetta = QStringLiteral("frmScarico Form_Activate");

Messaggio informazione(const QString& titolo, const QString& testo)
{
    return {Icona::Informazione, Pulsanti::Ok, 0, titolo, testo};
}

}  // namespace

class Cornice : public ProvaScarico {
protected:
    // Every test starts from the same single domanda. Before any run prog() reads 41, and a
    // successful first run writes the file ending in .042.
    void SetUp() override { caricaDomandaSemplice(); }

    // Builds a fresh ScaricoFatture on the shared contesto for each call. Two calls in one test
    // are therefore two separate runs that share only the database and the fake devices.
    EsitoScarico scarica(const QString& percorso)
    {
        ScaricoFatture scarico(contesto);
        return scarico.Esegui(percorso);
    }

    // Queues the dialog the export shows when it logs a failure: exclamation icon, Ok only, a
    // fixed title, and a body built from the error number and description.
    void aspettaLog(qint32 numero, const QString& descrizione)
    {
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                          LogErrori::TestoGestioneErrori(numero, descrizione, QStringLiteral("tormavellino"), Etichetta)});
    }

    Messaggio avvisoCancellazione() const
    {
        // Queued only when the destination holds visible files; a destination without them is
        // emptied with no warning.
        return informazione(md_Globali::TITOLO_PROGRAMMA, QStringLiteral("Attenzione il contenuto del floppy verra cancellato"));
    }
    Messaggio inserire() const
    {
        // Yes/No question shown while the drive reports a read error. Answering No leads to
        // terminare().
        return {Icona::Critico, Pulsanti::SiNo, 0, stato.sTitolo, QStringLiteral("Inserire il dischetto nel drive.")};
    }
    Messaggio terminare() const
    {
        // Yes ends the program, and the run returns ProgrammaTerminato; No goes back to checking
        // the drive.
        return {Icona::Informazione, Pulsanti::SiNo, 0, stato.sTitolo, QStringLiteral("ATTENZIONE ,vuoi terminare il rilascio.")};
    }
    // Lists plain files only, without QDir::Hidden or System, so hidden entries, directories and
    // dangling links are not counted.
    static QStringList file(const QString& cartella) { return QDir(cartella).entryList(QDir::Files); }
};

TEST_F(Cornice, PercorsoScelto)
{
    const struct {
        QString scelta, percorso;
    } casi[] = {{"", ""}, {"   ", ""}, {"/media/floppy0/", "/media/floppy0"}, {"A:\\", "A:"}, {"/tmp/scarico", "/tmp/scarico"}};
    for (const auto& caso : casi) EXPECT_EQ(CorniceScarico::PercorsoScelto(caso.scelta), caso.percorso) << caso.scelta.toStdString();

    // The fake picker answers with a trailing slash, which ScegliPercorso strips the same way. The
    // picker is asked exactly once, with the title checked below.
    cartelle.risposte = {destinazione.path() + u'/'};
    ScaricoFatture scarico(contesto);
    EXPECT_EQ(scarico.ScegliPercorso(), destinazione.path());
    EXPECT_EQ(cartelle.titoliChiesti, QStringList{QStringLiteral("Selezionare il Percorso di scarico.")});
}

TEST_F(Cornice, DueScarichiConsecutiviSostituendoIlFileEsistente)
{
    // A file with the name the first run will write is already there, so the run must replace it
    // rather than fail.
    QFile vecchio(destinazione.filePath(QStringLiteral("KalvorFAT.042")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio contenuto");
    vecchio.close();

    const EsitoScarico primo = scarica(destinazione.path());
    EXPECT_EQ(primo.stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(primo.file, destinazione.filePath(QStringLiteral("KalvorFAT.042")));
    // Three records of 262 bytes for the simple domanda; the first record starts with 17 zeros
    // followed by the text checked on the next line.
    EXPECT_EQ(QFileInfo(primo.file).size(), 3 * 262);
    EXPECT_TRUE(contenuto(primo.file).startsWith(QByteArray(17, '0') + "2005/20060042"));
    // A successful run raises the number from 41 to 42 and sets the flag to S 1; the second run
    // gives 43 and S 2.
    EXPECT_EQ(prog(), "42");
    EXPECT_EQ(flag(1), "S 1");
    // No working copy remains in the program folder once the copy has completed.
    EXPECT_EQ(copieDiLavoro(), QStringList());

    const EsitoScarico secondo = scarica(destinazione.path());
    EXPECT_EQ(secondo.file, destinazione.filePath(QStringLiteral("KalvorFAT.043")));
    EXPECT_EQ(prog(), "43");
    EXPECT_EQ(flag(1), "S 2");
    // applicazione.attesa is cleared again at the end of each run.
    EXPECT_FALSE(applicazione.attesa);
}

// An import that runs while the export copies its file to the destination neither takes nor
// removes the export's working copy: each run sends or loads its own file.
TEST_F(Cornice, CaricoMentreLoScaricoCopiaIlSuoFile)
{
    eseguiSql(QStringLiteral("UPDATE FATTURE SET DATA_COMP = '01/02/2006'"));
    // The hook fires after the export has built its working copy and before copying it, so the
    // import runs in the middle of the export.
    unita.primaDellaCopia = [this] {
        CaricoFatture carico(contesto);
        EXPECT_EQ(carico.BATTONCARICA(QStringLiteral(TORMAVELLINO_CASI_CARICO "/ordine-23-23.txt")),
                  CaricoFatture::Esito::Caricata);
    };
    // The import's success notice is the only dialog expected during the run; verificaCompletato
    // below checks that it was shown.
    messaggi.aspetta(informazione(stato.sTitolo, QStringLiteral("Carico fornitura correttamente eseguito")));

    const EsitoScarico esito = scarica(destinazione.path());

    messaggi.verificaCompletato();
    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Eseguito);
    // The import leaves the exported file alone: same size and header as a plain run.
    EXPECT_EQ(QFileInfo(esito.file).size(), 3 * 262);
    EXPECT_TRUE(contenuto(esito.file).startsWith(QByteArray(17, '0') + "2005/20060042"));
    EXPECT_EQ(flag(1), "S 1");
    // The import added its own domanda row and exactly one TAB_Fornitura row.
    EXPECT_EQ(leggi(QStringLiteral("SELECT DOMANDA FROM DOMANDE WHERE ID_DOMANDA > 1")), QStringLiteral("00000055555"));
    EXPECT_EQ(conta(QStringLiteral("TAB_Fornitura")), 1);
    EXPECT_EQ(copieDiLavoro(), QStringList());
}

TEST_F(Cornice, DischettoInBSvuotatoTenendoLeCartelle)
{
    QDir(dischettoB.path()).mkdir(QStringLiteral("CARTELLA"));
    QFile vecchio(dischettoB.filePath(QStringLiteral("VECCHIO.TXT")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    messaggi.aspetta(avvisoCancellazione());

    // The path is given with a trailing slash. The visible VECCHIO.TXT brings the warning and is
    // deleted, while the subdirectory stays.
    const EsitoScarico esito = scarica(dischettoB.path() + QStringLiteral("/"));

    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(file(dischettoB.path()), QStringList{QStringLiteral("KalvorFAT.042")});
    EXPECT_TRUE(QFileInfo(dischettoB.filePath(QStringLiteral("CARTELLA"))).isDir());
    EXPECT_EQ(flag(1), "S 1");
}

TEST_F(Cornice, FileNascostiEVociDiSistemaNonSiVedonoENonSiCancellano)
{
    const QDir b(dischettoB.path());
    b.mkdir(QStringLiteral("CARTELLA"));
    QFile nascosto(b.filePath(QStringLiteral(".NASCOSTO")));
    ASSERT_TRUE(nascosto.open(QIODevice::WriteOnly));
    nascosto.close();
    // NESSUNO does not exist, so ROTTO is a dangling link, which QDir lists only when System is
    // requested.
    ASSERT_TRUE(QFile::link(b.filePath(QStringLiteral("NESSUNO")), b.filePath(QStringLiteral("ROTTO"))));
    const QStringList voci = {QStringLiteral(".NASCOSTO"), QStringLiteral("CARTELLA"), QStringLiteral("ROTTO")};
    // Everything on the diskette, sorted; and what it held at first with one more file.
    const auto tutte = [&b] {
        QStringList voci = b.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        voci.sort();
        return voci;
    };
    const auto con = [&voci](const char* file) {
        QStringList attese = voci + QStringList{QString::fromLatin1(file)};
        attese.sort();
        return attese;
    };
    ASSERT_EQ(tutte(), voci);
    // None of the three entries counts as a visible file.
    EXPECT_EQ(UnitaQt::fileVisibili(b.path()), QStringList());

    // Seen as empty: no warning, and what it holds stays.
    EXPECT_EQ(scarica(b.path()).stato, EsitoScarico::Stato::Eseguito);
    // tutte() shows the old entries untouched, with only the new file added.
    EXPECT_EQ(tutte(), con("KalvorFAT.042"));

    // A visible file brings the warning, and only that file goes.
    messaggi.aspetta(avvisoCancellazione());
    EXPECT_EQ(scarica(b.path()).stato, EsitoScarico::Stato::Eseguito);
    // The .042 file from the first run is the visible file that goes; con() expects .043 in its
    // place next to the hidden entries.
    EXPECT_EQ(tutte(), con("KalvorFAT.043"));
}

TEST_F(Cornice, DischettoNonProntoOProtettoFinoAlDischettoBuono)
{
    // No medium: "No" and then "No" again to the question of ending, the medium goes in.
    unita.unita[QStringLiteral("A:")].erroreLettura = NumeriErrore::DiscoNonPronto;
    messaggi.aspetta(inserire(), Risposta::No);
    messaggi.aspetta(terminare(), Risposta::No);
    // Then a write-protected diskette holding a file, unprotected after the message.
    messaggi.aspetta(avvisoCancellazione());
    messaggi.aspetta({Icona::Critico, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Togliere la protezione in scrittura dal dischetto")});
    messaggi.aspetta(avvisoCancellazione());
    QFile vecchio(dischettoA.filePath(QStringLiteral("VECCHIO.TXT")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    // Runs after each answered dialog. After the second No (terminare, which starts with
    // ATTENZIONE) the drive becomes readable but fails on write. After the Togliere notice,
    // writing works again, so the warning is shown once more before the copy succeeds.
    messaggi.dopoRisposta = [this](const Messaggio& m) {
        UnitaFinte::Unita& a = unita.unita[QStringLiteral("A:")];
        // The check is case-sensitive, so the warning, which starts with Attenzione, does not
        // match it.
        if (m.testo.startsWith(QStringLiteral("ATTENZIONE"))) {
            a.erroreLettura = 0;
            a.erroreScrittura = NumeriErrore::ErroreAccessoPercorso;
        }
        if (m.testo.startsWith(QStringLiteral("Togliere"))) a.erroreScrittura = 0;
    };

    const EsitoScarico esito = scarica(dischettoA.path());

    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(file(dischettoA.path()), QStringList{QStringLiteral("KalvorFAT.042")});
}

TEST_F(Cornice, NoPoiSiTerminaIlProgrammaSenzaCambiareNulla)
{
    unita.unita[QStringLiteral("A:")].erroreLettura = NumeriErrore::DiscoNonPronto;
    messaggi.aspetta(inserire(), Risposta::No);
    messaggi.aspetta(terminare(), Risposta::Si);

    const EsitoScarico esito = scarica(dischettoA.path());

    // Yes to terminare ends the run. The application is asked to terminate once with code 0, the
    // number stays 41, the flag stays N 0 and the diskette stays empty.
    EXPECT_EQ(esito.stato, EsitoScarico::Stato::ProgrammaTerminato);
    EXPECT_EQ(applicazione.terminazioni, QList<int>{0});
    EXPECT_EQ(prog(), "41");
    EXPECT_EQ(flag(1), "N 0");
    EXPECT_TRUE(file(dischettoA.path()).isEmpty());
    // The program would end at once: its working copy stays.
    const QStringList copie = copieDiLavoro();
    ASSERT_EQ(copie.size(), 1);
    // The working copy is complete, three records long, even though it was never copied.
    EXPECT_EQ(QFileInfo(cartellaProgramma() + u'/' + copie.first()).size(), 3 * 262);
}

TEST_F(Cornice, CopiaFallitaDopoIlNumero)
{
    const QString mancante = destinazione.filePath(QStringLiteral("mancante"));
    const struct {
        QString percorso;
        qint64 spazio;
        qint32 numero;
        QString descrizione;
    } casi[] = {
        {dischettoB.path(), 100, NumeriErrore::DiscoPieno, QStringLiteral("Disco pieno")},
        {mancante, 1457664, NumeriErrore::PercorsoNonTrovato,
         QStringLiteral("Impossibile trovare il percorso: ") + mancante + QStringLiteral("/KalvorFAT.043")},
    };
    // Each failing case still takes a number: 42 for the full diskette and 43 for the missing
    // folder. That is why the second description names KalvorFAT.043.
    int numero = 42;
    for (const auto& caso : casi) {
        // The space is set on every iteration, so the second case does not keep the first case's
        // 100 bytes.
        unita.unita[QStringLiteral("B:")].spazio = caso.spazio;
        aspettaLog(caso.numero, caso.descrizione);

        const EsitoScarico esito = scarica(caso.percorso);

        EXPECT_EQ(esito.stato, EsitoScarico::Stato::Interrotto);
        EXPECT_EQ(prog(), QString::number(numero++)) << caso.percorso.toStdString();
        EXPECT_EQ(flag(1), "N 0");
        // After a failed copy the working copy is removed, nothing reaches B: and the domanda
        // stays unflagged.
        EXPECT_EQ(copieDiLavoro(), QStringList());
        EXPECT_TRUE(file(dischettoB.path()).isEmpty());
    }
    // One LOGERR row for each failed case.
    EXPECT_EQ(conta(QStringLiteral("LOGERR")), 2);
}

TEST_F(Cornice, FileTemporaneoNonScrivibile)
{
    // The program folder does not exist, so creating the working copy fails.
    applicazione.cartella = destinazione.filePath(QStringLiteral("mancante"));
    const QString base = applicazione.cartella + QStringLiteral("/COPI1.666");
    // A QTemporaryFile with the same template in the same missing folder produces the exact error
    // text the export logs, so the expected dialog can match it.
    QTemporaryFile prova(base + QStringLiteral(".XXXXXX"));
    ASSERT_FALSE(prova.open());
    aspettaLog(NumeriErrore::ErroreAccessoPercorso, prova.errorString() + QStringLiteral(": ") + base);

    EXPECT_EQ(scarica(destinazione.path()).stato, EsitoScarico::Stato::Interrotto);
    // The failure comes before numbering: prog() stays 41 and no file reaches the destination.
    EXPECT_EQ(prog(), "41");
    EXPECT_EQ(flag(1), "N 0");
    EXPECT_TRUE(file(destinazione.path()).isEmpty());
}

TEST_F(Cornice, NumeroNonAggiornatoNienteCopiaMaDomandaSegnata)
{
    QFile vecchio(dischettoA.filePath(QStringLiteral("VECCHIO.TXT")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    messaggi.aspetta(avvisoCancellazione());
    messaggi.aspetta(informazione(stato.sTitolo, QStringLiteral("Flag di stampa non aggiornato , rifare la stampa.")));
    // Emptying PROG_DSK after the warning makes the number update fail after the domanda has been
    // flagged. The flag reads S 1, but no file is copied and the working copy is removed.
    messaggi.dopoRisposta = [this](const Messaggio& m) {
        if (m.testo.startsWith(QStringLiteral("Attenzione"))) eseguiSql(QStringLiteral("DELETE FROM PROG_DSK"));
    };

    EXPECT_EQ(scarica(dischettoA.path()).stato, EsitoScarico::Stato::Interrotto);
    EXPECT_TRUE(file(dischettoA.path()).isEmpty());
    EXPECT_EQ(copieDiLavoro(), QStringList());
    EXPECT_EQ(flag(1), "S 1");
}

TEST_F(Cornice, DomandaNonSegnataIlFileResta)
{
    // With an ID that is not the loaded domanda, marking fails after numbering and copying. The
    // file stays, with two records instead of three, prog() is 42, and the run still reports
    // Interrotto.
    stato.DomandaCorrente.ID_DOMANDA = 99;
    messaggi.aspetta(informazione(stato.sTitolo, QStringLiteral("Flag di scarico non aggiornato, lo scarico sarà terminato.")));

    const EsitoScarico esito = scarica(destinazione.path());

    EXPECT_EQ(esito.stato, EsitoScarico::Stato::Interrotto);
    EXPECT_EQ(QFileInfo(esito.file).size(), 2 * 262);
    EXPECT_EQ(prog(), "42");
    EXPECT_EQ(copieDiLavoro(), QStringList());
}

TEST_F(Cornice, SenzaTipoDiDomandaNeFattureNeBolle)
{
    eseguiSql(QStringLiteral("UPDATE DOMANDE SET TIPO_ARTICOLO = '99';"
                             "INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA) VALUES (1, 'B1', '30/01/2006');"));

    // With TIPO_ARTICOLO set to '99' and a bolla added, only two records are written. The second
    // record opens with seventeen nines, twelve zeros and a space.
    const QByteArray scritto = contenuto(scarica(destinazione.path()).file);

    EXPECT_EQ(scritto.size(), 2 * 262);
    EXPECT_EQ(scritto.mid(262, 30), "9" + QByteArray(16, '9') + "000000000000" + QByteArray(1, ' '));
}
