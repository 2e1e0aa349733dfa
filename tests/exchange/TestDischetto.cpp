/*
 * Calls the three diskette checks of Dischetto directly against drive A: of the fake units, each
 * with the signature bool(Contesto&, bool& annullata). A table test queues the dialogs each check
 * is expected to show, with the answers to give, and sets read and write errors on A:. It then
 * checks the return value, the annullata out-flag and whether ART30.BKP is still on the diskette.
 * A second test shows that a hidden file alone leaves the diskette seen as empty.
 */
#include "ProvaScarico.h"
#include "StampaQString.h"

#include "exchange/Dischetto.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

// Title used by the backup check on its dialogs; the volume and presente checks show an empty
// title.
const QString Floppy = QStringLiteral("Controllo floppy ");
const QString Inserire = QStringLiteral("Inserire il dischetto nel drive.");
const QString Togliere = QStringLiteral("Togliere la protezione in scrittura dal dischetto");
const QString Terminare = QStringLiteral("ATTENZIONE ,vuoi terminare il rilascio.");
// Offered with Yes, No and Cancel. Cancel keeps the files and sets annullata, Yes deletes them,
// and No leads to the insert question.
const QString Vuoto = QStringLiteral("Il dischetto deve essere vuoto. Vuoi cancellare il contenuto nel disco?");

using Controllo = bool (*)(Contesto&, bool&);

}  // namespace

class ControlliBackup : public ProvaScarico {};

TEST_F(ControlliBackup, Esiti)
{
    const Controllo backup = Dischetto::ControllaDischettoBackup;
    const Controllo volume = Dischetto::ControllaDischettoVolume;
    const Controllo presente = Dischetto::ControllaDischettoPresente;
    const Messaggio inserireSiNo{Icona::Critico, Pulsanti::SiNo, 0, Floppy, Inserire};
    const Messaggio terminare{Icona::Informazione, Pulsanti::SiNo, 0, Floppy, Terminare};
    // Ok/Cancel form of the insert prompt used by volume and presente. Cancel returns true with
    // annullata set; Ok returns false.
    const Messaggio inserireOk{Icona::Informazione, Pulsanti::OkAnnulla, 0, QString(), Inserire};
    const Messaggio nonDeveContenere{Icona::Informazione, Pulsanti::Ok, 0, QString(), QStringLiteral("Il dischetto non deve contenere files.")};
    const Messaggio vuoiCancellare{Icona::Domanda, Pulsanti::SiNo, 0, QString(), QStringLiteral("Vuoi cancellare i files contenuti nel disco?")};
    const struct {
        const char* nome;
        Controllo controllo;
        bool conFile;
        qint32 erroreLettura, erroreScrittura;
        std::vector<std::pair<Messaggio, Risposta>> dialogo;
        // esito is the expected return value, annullata the expected out-flag, and fileRestano
        // whether ART30.BKP must still exist afterwards.
        bool esito, annullata, fileRestano;
    } casi[] = {
        {"backup, vuoto", backup, false, 0, 0, {}, true, false, false},
        {"backup, cancella", backup, true, 0, 0, {{{Icona::Domanda, Pulsanti::SiNoAnnulla, 0, Floppy, Vuoto}, Risposta::Si}}, false, false, false},
        {"backup, annulla", backup, true, 0, 0, {{{Icona::Domanda, Pulsanti::SiNoAnnulla, 0, Floppy, Vuoto}, Risposta::Annulla}}, true, true, true},
        {"backup, no e termina", backup, true, 0, 0,
         {{{Icona::Domanda, Pulsanti::SiNoAnnulla, 0, Floppy, Vuoto}, Risposta::No}, {inserireSiNo, Risposta::No}, {terminare, Risposta::Si}},
         true, true, true},
        {"backup, no e riprova", backup, true, 0, 0,
         {{{Icona::Domanda, Pulsanti::SiNoAnnulla, 0, Floppy, Vuoto}, Risposta::No}, {inserireSiNo, Risposta::Si}}, false, false, true},
        {"backup, non pronto", backup, false, 71, 0, {{inserireSiNo, Risposta::No}, {terminare, Risposta::No}}, false, false, false},
        {"backup, protetto", backup, true, 0, 75,
         {{{Icona::Domanda, Pulsanti::SiNoAnnulla, 0, Floppy, Vuoto}, Risposta::Si}, {{Icona::Critico, Pulsanti::Ok, 0, Floppy, Togliere}, Risposta::Ok}},
         false, false, true},
        {"volume, cancella", volume, true, 0, 0, {{nonDeveContenere, Risposta::Ok}, {vuoiCancellare, Risposta::Si}}, true, false, false},
        {"volume, non cancella", volume, true, 0, 0, {{nonDeveContenere, Risposta::Ok}, {vuoiCancellare, Risposta::No}}, true, true, true},
        {"volume, non pronto e annulla", volume, false, 71, 0, {{inserireOk, Risposta::Annulla}}, true, true, false},
        {"volume, non pronto e riprova", volume, false, 71, 0, {{inserireOk, Risposta::Ok}}, false, false, false},
        {"volume, protetto", volume, true, 0, 75,
         {{nonDeveContenere, Risposta::Ok}, {vuoiCancellare, Risposta::Si}, {{Icona::Critico, Pulsanti::Ok, 0, QString(), Togliere}, Risposta::Ok}},
         false, false, true},
        {"presente, con file", presente, true, 0, 0, {}, true, false, true},
        {"presente, non pronto e annulla", presente, false, 71, 0, {{inserireOk, Risposta::Annulla}}, true, true, false},
        {"presente, protetto", presente, false, 75, 0, {{{Icona::Critico, Pulsanti::Ok, 0, QString(), Togliere}, Risposta::Ok}}, false, false, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from the same diskette. The file is removed, then recreated empty only
        // when conFile is set, and closed when the QFile leaves scope.
        QFile::remove(dischettoA.filePath(QStringLiteral("ART30.BKP")));
        if (caso.conFile) {
            QFile file(dischettoA.filePath(QStringLiteral("ART30.BKP")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Both errors are written for every case, so no case inherits the previous case's error.
        unita.unita[QStringLiteral("A:")].erroreLettura = caso.erroreLettura;
        unita.unita[QStringLiteral("A:")].erroreScrittura = caso.erroreScrittura;
        for (const auto& [messaggio, risposta] : caso.dialogo) messaggi.aspetta(messaggio, risposta);
        // Starts false, so a check that never writes it is seen as not cancelled.
        bool annullata = false;

        EXPECT_EQ(caso.controllo(contesto, annullata), caso.esito);

        EXPECT_EQ(annullata, caso.annullata);
        EXPECT_EQ(QFile::exists(dischettoA.filePath(QStringLiteral("ART30.BKP"))), caso.fileRestano);
        // Fails if any queued dialog was not shown during this case.
        messaggi.verificaCompletato();
    }
}

TEST_F(ControlliBackup, FileNascostiNonContano)
{
    QFile nascosto(dischettoA.filePath(QStringLiteral(".NASCOSTO")));
    ASSERT_TRUE(nascosto.open(QIODevice::WriteOnly));
    nascosto.close();
    // Each check sees the diskette as empty. It returns true with no dialog queued, does not
    // cancel, and leaves the hidden file in place.
    for (const Controllo controllo :
         {Dischetto::ControllaDischettoBackup, Dischetto::ControllaDischettoVolume, Dischetto::ControllaDischettoPresente}) {
        bool annullata = false;
        EXPECT_TRUE(controllo(contesto, annullata));
        EXPECT_FALSE(annullata);
        EXPECT_TRUE(nascosto.exists());
    }
}
