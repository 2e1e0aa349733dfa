/*
 * Drives the download window for one application through two runs. With a destination folder, it
 * writes a single file, marks the application downloaded and closes itself. With no folder, it
 * closes as cancelled and leaves the database and working copies as they were. SetUp seeds the
 * distillery and application id 4, loads the distillery into the shared context and fills the
 * current application in stato, all before a test builds the window, whose title and label come
 * from that state.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"

#include "core/CaricaDistilleria.h"
#include "distiller/frmScarico.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

class FinestraScaricoFatture : public AmbienteProva {
protected:
    void SetUp() override
    {
        // SCAR starts as 'N' and PROG_INVIO as 0, so reading back 'S1' after a download proves
        // that both changed.
        apriDatabase().eseguiScript(QStringLiteral(
            "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
            "INSERT INTO DOMANDE (ID_DOMANDA, DOMANDA, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, PROG_INVIO) "
            "VALUES (4, '00000012345', 1, '30', 'S', 'N', '1', 0);"));
        Md_FunzioniGenerali::CaricaDistilleria(contesto);
        stato.sTitolo = QStringLiteral(" Scarico della Domanda ");
        stato.sCampagnaFiltro = QStringLiteral("2005");
        stato.DomandaCorrente.ID_DOMANDA = 4;
        stato.DomandaCorrente.DOMANDA = QStringLiteral("00000012345");
        stato.DomandaCorrente.PROG_VERS = QStringLiteral("1");
    }

    // Shows the window as the selection window does and waits for it to close by itself.
    void apriEAttendi(frmScarico& finestra)
    {
        finestra.show();
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls, so the window can do its work
        // after show; the check fails if the window is still visible after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!finestra.isVisible(), 5000);
    }

    QTemporaryDir destinazione;
};

TEST_F(FinestraScaricoFatture, ScaricaAllaPrimaAttivazioneESiChiude)
{
    // The folder prompt answers with the temporary directory; the second test leaves this unset,
    // and the window ends as cancelled after asking the prompt title once.
    cartelle.risposte = {destinazione.path()};
    frmScarico finestra(contesto);
    EXPECT_EQ(finestra.windowTitle(), stato.sTitolo);
    EXPECT_EQ(finestra.Label1()->text(), QStringLiteral("Scarico in corso della Domanda n. 00000012345"));

    apriEAttendi(finestra);

    EXPECT_EQ(finestra.esito().stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(QDir(destinazione.path()).entryList(QDir::Files), QStringList{QStringLiteral("KalvorFAT.001")});
    EXPECT_EQ(leggi(QStringLiteral("SELECT SCAR || PROG_INVIO FROM DOMANDE")), QStringLiteral("S1"));
    EXPECT_FALSE(finestra.bAnnulla());
    EXPECT_TRUE(stato.sCampagnaFiltro.isEmpty());
}

TEST_F(FinestraScaricoFatture, SceltaAnnullataNonCambiaNulla)
{
    frmScarico finestra(contesto);
    apriEAttendi(finestra);

    EXPECT_TRUE(finestra.bAnnulla());
    EXPECT_EQ(leggi(QStringLiteral("SELECT PROG FROM PROG_DSK")), QStringLiteral("0"));
    EXPECT_EQ(copieDiLavoro(), QStringList());
    EXPECT_EQ(cartelle.titoliChiesti, QStringList{QStringLiteral("Selezionare il Percorso di scarico.")});
}
