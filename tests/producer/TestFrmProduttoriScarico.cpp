/*
 * Runs the producer export window against a database holding one printed, not yet exported 2005
 * application whose certificate totals equal those of its single linked producer. Showing the
 * window starts the export by itself, and the window then hides, so each test shows it and waits
 * up to five seconds. One test checks that a full export writes one file and marks the application
 * exported with send number 1. The other checks that a cancelled folder prompt, or a refused
 * balance question, leaves files, counters and flags as they were.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"

#include "core/CaricaDistilleria.h"
#include "core/Costanti.h"
#include "producer/frmProduttori_Scarico.h"

#include <QDir>
#include <QLabel>
#include <QTest>

// A printed producer application whose certificate squares with its producer unless a test changes it.
class FinestraScaricoProduttori : public AmbienteProva {
protected:
    void SetUp() override
    {
        // The certificate and the producer linked through TAB_ID_UTF_PRODUTTORE both hold 10,0000
        // and 120,0000, so the balance check passes; the second test lowers ETTOGRADI by 0,0001 to
        // make it fail.
        apriDatabase().eseguiScript(QStringLiteral(
            "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
            "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (4, '30', '00000054321', 'S', 'N', '1', '0,00', 0, '2005');"
            "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF, QTA_TOT_VINO_LAVORATO, "
            "QTA_TOT_ETTOGRADI_VINO_LAVORATO) VALUES (1, 4, '123', '10,0000', '120,0000');"
            "INSERT INTO PRODUTTORI (iD_PRODUTTORI, CODI_FISC, DENOMINAZIONE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, "
            "ETTOGRADI) VALUES (1, '00743110157', 'CANTINA', '10,0000', '120,0000');"
            "INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (1, 1);"));
        // This runs after the INSERT, so the distillery row exists when it is read.
        Md_FunzioniGenerali::CaricaDistilleria(contesto);
        stato.sTitolo = QStringLiteral(" Scarico delle Domande distillatore ");
        stato.sCampagnaFiltro = QStringLiteral("2005");
        // The current application copies row 4 as inserted; its number is expected in Label1 as
        // soon as the window is built.
        stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = 4;
        stato.DomandaProduttoreCorrente.DOMANDA = QStringLiteral("00000054321");
        stato.DomandaProduttoreCorrente.STAM = QStringLiteral("S");
    }

    // Shows the window as the selection window does and waits for it to close by itself.
    void apriEAttendi(frmProduttori_Scarico& finestra)
    {
        finestra.show();
        QTRY_VERIFY_WITH_TIMEOUT(!finestra.isVisible(), 5000);
    }

    // Matching totals give an Ok information box; a mismatch gives a Yes/No exclamation whose text
    // is ScaricoConferimenti::DomandaQuadratura.
    Messaggio quadratura(bool quadra) const
    {
        return quadra ? Messaggio{Icona::Informazione, Pulsanti::Ok, 0, md_Globali::TITOLO_DOMANDA,
                                  QStringLiteral("I dati hanno passato il controllo di Quadratura.")}
                      : Messaggio{Icona::Esclamazione, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
                                  ScaricoConferimenti::DomandaQuadratura};
    }

    // Answered to the folder prompt; the directory is removed when the fixture ends.
    QTemporaryDir destinazione;
};

TEST_F(FinestraScaricoProduttori, ScaricaAllaPrimaAttivazioneESiChiude)
{
    // The answer and the message are queued before the window exists, because the export runs as
    // soon as the window is shown.
    cartelle.risposte = {destinazione.path()};
    messaggi.aspetta(quadratura(true));
    frmProduttori_Scarico finestra(contesto);
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Scarico domande delle distillerie"));
    EXPECT_EQ(finestra.Label1()->text(), QStringLiteral("Scarico in corso della Domanda n. 00000054321"));

    apriEAttendi(finestra);

    EXPECT_EQ(finestra.esito().stato, EsitoScarico::Stato::Eseguito);
    EXPECT_EQ(QDir(destinazione.path()).entryList(QDir::Files), QStringList{QStringLiteral("KalvorCONF.001")});
    // SCAR || PROG_INVIO concatenates the two fields: "S1" means SCAR went from 'N' to 'S' and
    // PROG_INVIO from 0 to 1.
    EXPECT_EQ(leggi(QStringLiteral("SELECT SCAR || PROG_INVIO FROM DOMANDE_PRODUTTORI")), QStringLiteral("S1"));
    // QUADRATURA is "0" when the totals match and "1" when they do not, as the second test shows.
    EXPECT_EQ(stato.UtfCorrente.QUADRATURA, QStringLiteral("0"));
    EXPECT_FALSE(finestra.bAnnulla());
    EXPECT_TRUE(stato.sCampagnaFiltro.isEmpty());
}

TEST_F(FinestraScaricoProduttori, CartellaAnnullataOQuadraturaRifiutataNonCambianoNulla)
{
    {
        // No folder answer is queued here, so the prompt returns nothing and the window reports
        // bAnnulla.
        frmProduttori_Scarico finestra(contesto);
        apriEAttendi(finestra);
        EXPECT_TRUE(finestra.bAnnulla());
        EXPECT_EQ(cartelle.titoliChiesti, QStringList{QStringLiteral("Selezionare il Percorso di scarico.")});
    }

    // 119,9999 against the certificate's 120,0000 makes the totals differ.
    apriDatabase().esegui(QStringLiteral("UPDATE PRODUTTORI SET ETTOGRADI = '119,9999'"));
    cartelle.risposte = {destinazione.path()};
    messaggi.aspetta(quadratura(false), Risposta::No);
    frmProduttori_Scarico finestra(contesto);
    apriEAttendi(finestra);

    // Refusing the balance question is not reported through bAnnulla; it shows up as the Annullato
    // result instead.
    EXPECT_FALSE(finestra.bAnnulla());
    EXPECT_EQ(finestra.esito().stato, EsitoScarico::Stato::Annullato);
    EXPECT_EQ(stato.UtfCorrente.QUADRATURA, QStringLiteral("1"));
    EXPECT_TRUE(QDir(destinazione.path()).isEmpty());
    // Nothing is left behind: no working copies, PROG_DSK still 0, and the flags still "N0".
    EXPECT_EQ(copieDiLavoro(), QStringList());
    EXPECT_EQ(leggi(QStringLiteral("SELECT PROG FROM PROG_DSK")), QStringLiteral("0"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT SCAR || PROG_INVIO FROM DOMANDE_PRODUTTORI")), QStringLiteral("N0"));
}
