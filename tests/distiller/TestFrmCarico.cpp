/*
 * Tests the window that loads a supply file for a chosen campaign. Choosing the year sets
 * stato.sCampagnaFiltro and the label naming the expected file. Button 0 asks for a folder through
 * the cartelle stub and loads the file, and button 1 closes the window and clears the filter.
 * Messages are queued in the order they must appear with messaggi.aspetta before the click that
 * raises them, and verificaCompletato checks that all were shown.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"

#include "distiller/frmCarico.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class FinestraCarico_ : public AmbienteProva {
protected:
    // The database is opened in SetUp, so each test starts on a fresh load.
    void SetUp() override
    {
        apriDatabase();
        stato.sTitolo = QStringLiteral(" Carico della Domanda ");
    }
};

TEST_F(FinestraCarico_, CaricaERestaAperta)
{
    frmCarico finestra(contesto);
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), stato.sTitolo);
    // Five campaigns; ASSERT stops the test before setCurrentText if the list is different.
    ASSERT_EQ(finestra.CmbDomAnnualita()->count(), 5);
    finestra.CmbDomAnnualita()->setCurrentText(QStringLiteral("2005"));
    // The file name follows the year: choosing 2005 gives ART30FAT2005.txt.
    EXPECT_EQ(finestra.percorso()->text(), QStringLiteral("Seleziona percorso file ART30FAT2005.txt"));
    EXPECT_EQ(stato.sCampagnaFiltro, QStringLiteral("2005"));

    // Each entry in cartelle.risposte answers one folder dialog, in order.
    cartelle.risposte = {QStringLiteral(TORMAVELLINO_CASI_CARICO)};
    // The file has invoices without an introduction date: the first question offers their list
    // (answered No), then the success message follows.
    messaggi.aspetta({Icona::Nessuna, Pulsanti::SiNo, 0, QStringLiteral("Elenco delle fatture scartate"),
                      QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\r\n"
                                     "Visualizzare la lista?")},
                     Risposta::No);
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Carico fornitura correttamente eseguito")});
    QTest::mouseClick(finestra.Cmddati(0), Qt::LeftButton);
    messaggi.verificaCompletato();
    EXPECT_EQ(cartelle.titoliChiesti, QStringList{QStringLiteral("Selezionare il Percorso del file ART30FAT2005.txt di Carico.")});
    EXPECT_EQ(finestra.esito(), CaricoFatture::Esito::Caricata);
    // The test file gives two applications.
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 2);
    EXPECT_TRUE(finestra.isVisible());
    // After a load the carica() control is hidden, while the window stays open.
    EXPECT_FALSE(finestra.carica()->isVisible());

    // Once a file has been processed, giving up the folder choice leaves the window open.
    cartelle.risposte = {QString()};
    QTest::mouseClick(finestra.Cmddati(0), Qt::LeftButton);
    EXPECT_TRUE(finestra.isVisible());

    QTest::mouseClick(finestra.Cmddati(1), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
    // Closing clears the campaign filter set by the year choice.
    EXPECT_EQ(stato.sCampagnaFiltro, QString());
}

TEST_F(FinestraCarico_, SenzaCartellaSiChiude)
{
    frmCarico finestra(contesto);
    finestra.show();
    // A null answer stands for a cancelled folder dialog; on the first load that closes the
    // window.
    cartelle.risposte = {QString()};
    QTest::mouseClick(finestra.Cmddati(0), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
}

// "Solo prova", ticked from the keyboard: the load's boxes, then what it would store; nothing stored.
TEST_F(FinestraCarico_, SoloProvaNonScriveNulla)
{
    frmCarico finestra(contesto);
    attiva(finestra);
    finestra.CmbDomAnnualita()->setCurrentText(QStringLiteral("2005"));
    // A key acts as a click: the control shows itself pressed for a moment, then acts.
    const auto alt = [](Qt::Key tasto) {
        QTest::keyClick(QApplication::focusWidget(), tasto, Qt::AltModifier);
        // The 300 ms wait lets the pressed look pass and the action run before the next check.
        QTest::qWait(300);
    };
    // Alt+P ticks the "Solo prova" box.
    alt(Qt::Key_P);
    EXPECT_TRUE(finestra.soloProva()->isChecked());

    cartelle.risposte = {QStringLiteral(TORMAVELLINO_CASI_CARICO)};
    messaggi.aspetta({Icona::Nessuna, Pulsanti::SiNo, 0, QStringLiteral("Elenco delle fatture scartate"),
                      QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\r\n"
                                     "Visualizzare la lista?")},
                     Risposta::Si);
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Carico fornitura correttamente eseguito")});
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                      QStringLiteral("Solo prova: nessun dato è stato scritto.\r\nDomande\t2\r\nFatture\t3\r\nBolle\t5")});
    alt(Qt::Key_S);
    messaggi.verificaCompletato();
    EXPECT_EQ(finestra.esito(), CaricoFatture::Esito::Caricata);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 0);
    // TAB_Fornitura stays empty too, so the dry run writes nothing to either table.
    EXPECT_EQ(conta(QStringLiteral("TAB_Fornitura")), 0);
    // The list of removed invoices was shown, and is gone with the dry run.
    ASSERT_EQ(visualizzatore.fileMostrati.size(), 1);
    EXPECT_TRUE(visualizzatore.fileMostrati[0].endsWith(QStringLiteral("/scartati.txt")));
    // The file shown is deleted, and no copy is left in the program folder.
    EXPECT_FALSE(QFile::exists(visualizzatore.fileMostrati[0]));
    EXPECT_FALSE(QFile::exists(cartellaProgramma() + QStringLiteral("/scartati.txt")));
}
