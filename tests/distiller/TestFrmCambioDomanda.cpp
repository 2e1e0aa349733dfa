/*
 * Tests the window that renumbers the current application. The new number is typed in TxtDati(2),
 * padded with zeros to 11 digits, and refused when it is empty, incorrect or already in use. A
 * successful change resets the printed and discharged flags and keeps the application's invoices.
 * The fixture stores application 00000000001 with both flags 'S' and one invoice and makes it
 * current. apri builds and activates the window, scrivi types into the new-number box, and salva
 * clicks button 0 with the mouse.
 */
#include "AmbienteDistillatore.h"
#include "StampaQString.h"

#include "widgets/CampoTesto.h"
#include "distiller/frmCambioDomanda.h"
#include "help/FrmHelp.h"

#include <QPushButton>

#include <memory>

namespace {

const QString TITOLO = QStringLiteral(" Cambio Num. Domande ");

class TestFrmCambioDomanda : public AmbienteDistillatore {
protected:
    TestFrmCambioDomanda()
    {
        stato.sTitolo = TITOLO;
        m_id = domanda("00000000001", "01", "2005", "S", "S", "30");
        fattura(m_id, "1");
        // Brace order follows RecordDomanda's fields; the values repeat the row just stored.
        stato.DomandaCorrente = {m_id, "00000000001", "S", "S", "1", "30", "01", "ACQ ACQUAVITE DI VINO", 2, "2005"};
    }
    frmCambioDomanda& apri()
    {
        m_finestra = std::make_unique<frmCambioDomanda>(contesto);
        attiva(*m_finestra);
        return *m_finestra;
    }
    frmCambioDomanda& finestra() { return *m_finestra; }
    // Clears and types with real key events, keeping focus in the box so the way the save is
    // pressed decides whether the box is left.
    void scrivi(const QString& testo)
    {
        CampoTesto* casella = finestra().TxtDati(2);
        casella->setFocus();
        casella->clear();
        QTest::keyClicks(casella, testo);
    }
    // A mouse click moves focus to the button, so the box is left before the save runs.
    // RifiutiNellOrdine uses click() when it wants focus to stay in the box.
    void salva() { QTest::mouseClick(finestra().Cmddati(0), Qt::LeftButton); }

    qint32 m_id = 0;
    std::unique_ptr<frmCambioDomanda> m_finestra;
};

}  // namespace

TEST_F(TestFrmCambioDomanda, NuovoNumeroRiempitoDiZeriESalvato)
{
    apri();
    EXPECT_EQ(finestra().windowTitle(), "Cambio");
    EXPECT_EQ(finestra().TxtDati(1)->text(), "00000000001");
    EXPECT_TRUE(finestra().TxtDati(1)->isReadOnly());
    EXPECT_EQ(finestra().TxtDati(2)->toolTip(), "Numero U.T.F.");
    // Same number with type 29: the check below shows that an application of another article type
    // does not block the change.
    domanda("00000000123", "01", "2005", "N", "N", "29");

    scrivi("123");
    messaggi.aspetta(avviso(TITOLO, "Operazione correttamente eseguita."));
    salva();
    EXPECT_EQ(finestra().TxtDati(2)->text(), "00000000123");
    // Typing "123" stores 00000000123, and both flags drop from 'S' to 'N'.
    EXPECT_EQ(riga(m_id), "00000000123|01|N|N") << "another type of article may bear the number";
    EXPECT_EQ(leggi("SELECT count(*) FROM FATTURE WHERE ID_DOMANDA = ?1", {m_id}), "1");
    EXPECT_FALSE(finestra().isVisible());
}

TEST_F(TestFrmCambioDomanda, RifiutiNellOrdine)
{
    // The stored 00000000005 makes "5" a duplicate once it is padded.
    domanda("00000000005", "07", "2004", "N", "N", "30");
    struct Caso {
        QString digitato;
        bool lasciaLaCasella;
        QString testo;
    };
    // "0" pads to all zeros and counts as empty. "1" is the application's own number. "123" is
    // sent with click(), so focus never leaves the box and the save refuses the unpadded number as
    // incorrect.
    const QList<Caso> casi = {
        {"", true, "Inserire il nuovo numero domanda. "},
        {"0", true, "Inserire il nuovo numero domanda. "},
        {"123", false, "Il nuovo numero domanda non è corretto. "},
        {"1", true, "Il nuovo numero domanda è già esistente. "},
        {"5", true, "Il nuovo numero domanda è già esistente. "},
    };
    apri();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.digitato.toStdString());
        scrivi(caso.digitato);
        messaggi.aspetta(avviso(TITOLO, caso.testo));
        if (caso.lasciaLaCasella)
            salva();
        else
            finestra().Cmddati(0)->click();
        // Fails unless every awaited message was shown.
        messaggi.verificaCompletato();
        EXPECT_TRUE(finestra().isVisible());
        // After every refusal the row keeps its number and its 'S' flags.
        EXPECT_EQ(riga(m_id), "00000000001|01|S|S");
    }
}

TEST_F(TestFrmCambioDomanda, DomandaSparitaNonEseguitoELaFinestraResta)
{
    apri();
    // The current application disappears under the open window, so the update has nothing to
    // change.
    stato.dbDati->esegui("DELETE FROM FATTURE");
    stato.dbDati->esegui("DELETE FROM DOMANDE");
    scrivi("9");
    messaggi.aspetta(avviso(TITOLO, "Operazione non eseguita."));
    salva();
    EXPECT_TRUE(finestra().isVisible());
}

TEST_F(TestFrmCambioDomanda, HelpDalPulsanteEDaF1)
{
    QStringList chiavi;
    // The script runs when a help window opens and records the form key it was opened for.
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    apri();
    QTest::mouseClick(finestra().Cmddati(2), Qt::LeftButton);
    // Activates the window again so the F1 keystroke reaches it after the first help request.
    attiva(finestra());
    QTest::keyClick(finestra().TxtDati(2), Qt::Key_F1);
    EXPECT_EQ(chiavi, QStringList({"frmCambioDomanda", "frmCambioDomanda"}));
}
