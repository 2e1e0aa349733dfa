/*
 * Drives the producer load window from choosing a campaign through a successful load of the
 * fixture cases folder. It then checks that a cancelled folder prompt keeps the window open, and
 * that Esci closes it and clears the shared campaign filter.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "producer/FrmProduttore_carico.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TestFrmProduttore_carico : public AmbienteProduttore {
protected:
    // The title is set before any window is built, because both the window title and the success
    // message title are expected to equal it.
    TestFrmProduttore_carico() { stato.sTitolo = QStringLiteral(" Carico ") + md_Globali::TITOLO_DOMANDA; }
};

TEST_F(TestFrmProduttore_carico, CaricaLaFornituraDellaCampagnaERestaAperta)
{
    FrmProduttore_carico finestra(contesto);
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), stato.sTitolo);
    EXPECT_EQ(ConvenzioniFinestra::SenzaTastoAccesso(finestra.Cmddati(0)->text()), QStringLiteral("Selezione"));
    EXPECT_EQ(ConvenzioniFinestra::SenzaTastoAccesso(finestra.Cmddati(1)->text()), QStringLiteral("Esci"));
    // Picking a campaign rewrites the path label with that year and sets the shared campaign
    // filter.
    finestra.CmbDomAnnualita()->setCurrentText(QStringLiteral("2005"));
    EXPECT_EQ(finestra.percorso()->text(), QStringLiteral("Seleziona percorso file ART30CONF2005.txt"));
    EXPECT_EQ(stato.sCampagnaFiltro, QStringLiteral("2005"));

    cartelle.risposte = {QStringLiteral(TORMAVELLINO_CASI_CARICO_PRODUTTORI)};
    // The message is queued before the click so the message stub can match it when it appears.
    messaggi.aspetta({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Carico fornitura correttamente eseguito")});
    QTest::mouseClick(finestra.Cmddati(0), Qt::LeftButton);
    messaggi.verificaCompletato();
    EXPECT_EQ(cartelle.titoliChiesti, QStringList{QStringLiteral("Selezionare il Percorso del file ART30CONF2005.txt di Carico.")});
    EXPECT_EQ(finestra.esito(), CaricoProduttori::Esito::Caricata);
    // The fixture folder is expected to add exactly 2 applications.
    EXPECT_EQ(conta(QStringLiteral("DOMANDE_PRODUTTORI")), 2);
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_FALSE(finestra.carica()->isVisible());

    // An empty answer is a cancelled folder prompt: no message is queued, and the window must stay
    // open.
    cartelle.risposte = {QString()};
    QTest::mouseClick(finestra.Cmddati(0), Qt::LeftButton);
    EXPECT_TRUE(finestra.isVisible());
    QTest::mouseClick(finestra.Cmddati(1), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
    // Closing through Esci empties the shared campaign filter.
    EXPECT_EQ(stato.sCampagnaFiltro, QString());
}
