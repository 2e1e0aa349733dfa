/*
 * Tests the archive-check window opened from "Funzioni di sistema" > "Controllo archivio" in the
 * menu, worked from the keyboard alone. The fixture stores a compliant archive with
 * ArchivioInRegola and then breaks two things in it: a delivery date that cannot exist and an
 * advance that is not set. The test expects those two findings, saved to a file, and each one
 * opening its side's selection window on the matching application.
 */
#include "AmbienteProva.h"
#include "ArchivioInRegola.h"
#include "StampaQString.h"

#include "app/FrmControlloArchivio.h"
#include "app/FrmMenu.h"
#include "data/ModelloLista.h"
#include "distiller/FrmSelezione.h"
#include "producer/FrmProduttori_Selezione.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

class TestFrmControlloArchivio : public AmbienteProva {
protected:
    TestFrmControlloArchivio()
    {
        Database& db = apriDatabase();
        db.esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
        ArchivioInRegola(db);
        // 30/02/2006 is not a date, which gives the delivery-note finding; a NULL advance gives
        // the producer finding.
        db.eseguiScript(QStringLiteral("UPDATE BOLLE SET DATA_CONSEGNA = '30/02/2006';"
                                       "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = NULL;"));
        stato.dbDati.reset();
        // Both selection windows are given a script that shows them, so they become visible when
        // they are opened.
        finestre.copioni[QStringLiteral("FrmSelezione")] = [](QWidget* finestra) { finestra->show(); };
        finestre.copioni[QStringLiteral("FrmProduttori_Selezione")] = [](QWidget* finestra) { finestra->show(); };
        m_menu = std::make_unique<FrmMenu>(contesto);
        m_menu->show();
    }

    // The window from its menu entry.
    FrmControlloArchivio* apri()
    {
        // Menu and entry texts are compared with the access-key marker stripped.
        for (QAction* gruppo : m_menu->menuBar()->actions()) {
            if (ConvenzioniFinestra::SenzaTastoAccesso(gruppo->text()) != QStringLiteral("Funzioni di sistema")) continue;
            for (QAction* voce : gruppo->menu()->actions())
                if (ConvenzioniFinestra::SenzaTastoAccesso(voce->text()) == QStringLiteral("Controllo archivio")) voce->trigger();
        }
        // Returns null when no window has been opened, or when the last one is not a
        // FrmControlloArchivio.
        return finestre.aperteNelMenu.isEmpty() ? nullptr : qobject_cast<FrmControlloArchivio*>(finestre.aperteNelMenu.last());
    }

    // An access key, pressed where the focus is; the button shows itself pressed for a moment, then acts.
    static void alt(Qt::Key tasto)
    {
        QTest::keyClick(QApplication::focusWidget(), tasto, Qt::AltModifier);
        QTest::qWait(300);
    }

    static QStringList righe(const QTableWidget* griglia)
    {
        QStringList elenco;
        for (int riga = 0; riga < griglia->rowCount(); ++riga) {
            QStringList celle;
            // Every cell of the grid is expected to hold an item.
            for (int colonna = 0; colonna < griglia->columnCount(); ++colonna) celle << griglia->item(riga, colonna)->text();
            elenco << celle.join(u'\t');
        }
        return elenco;
    }

    std::unique_ptr<FrmMenu> m_menu;
};

// Columns separated by tabs: campaign, side, application number, a further value (empty for the
// advance), description.
const QString RigaBolla = QStringLiteral("2005\tdistillatore\t12345678901\t7\tBolla n° B1 - Data consegna: Data non valida");
const QString RigaAnticipo = QStringLiteral("2005\tproduttori\t00000000555\t\tImporto ricevuto campo obbligatorio.");

}  // namespace

// From the keyboard alone: check, save, and open each side's application in its selection window.
TEST_F(TestFrmControlloArchivio, ControllaSalvaEApreLaDomanda)
{
    FrmControlloArchivio* finestra = apri();
    ASSERT_NE(finestra, nullptr);
    EXPECT_EQ(finestre.aperture.last().classe, QStringLiteral("FrmControlloArchivio"));
    attiva(*finestra);
    EXPECT_EQ(QApplication::focusWidget(), finestra->CmbDomAnnualita());
    EXPECT_EQ(finestra->CmbDomAnnualita()->currentText(), QString());
    // Button 1 stays disabled until a check has run.
    EXPECT_FALSE(finestra->Cmddati(1)->isEnabled());

    alt(Qt::Key_C);
    // The two findings come out in this order, the distiller's before the producer's, and the
    // focus then moves to the grid.
    EXPECT_EQ(righe(finestra->rilievi()), (QStringList{RigaBolla, RigaAnticipo}));
    EXPECT_EQ(finestra->esito()->text(), QStringLiteral("Rilievi: 2"));
    EXPECT_EQ(QApplication::focusWidget(), finestra->rilievi());

    // The queued answer to the folder question is the program folder, where the file then appears
    // under a fixed name.
    cartelle.risposte = {cartellaProgramma()};
    const QString file = cartellaProgramma() + QStringLiteral("/Controllo_archivio.txt");
    messaggi.aspetta(avviso(QStringLiteral("Controllo archivio"), QStringLiteral("Rilievi salvati nel file ") + file));
    alt(Qt::Key_S);
    messaggi.verificaCompletato();
    QFile salvato(file);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    // The file holds one finding per line, each ending in CRLF, encoded in Latin-1, so "n°" is one
    // byte.
    EXPECT_EQ(salvato.readAll(), (RigaBolla + QStringLiteral("\r\n") + RigaAnticipo + QStringLiteral("\r\n")).toLatin1());

    // Enter on the first row: the distiller selection of "Domande" on that application.
    finestra->rilievi()->setFocus();
    QTest::keyClick(finestra->rilievi(), Qt::Key_Return);
    // Enter acts after the key event, so the test waits until a FrmSelezione is the last window
    // opened.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<FrmSelezione*>(finestre.aperteNelMenu.last()) != nullptr; }));
    auto* distillatore = qobject_cast<FrmSelezione*>(finestre.aperteNelMenu.last());
    ASSERT_NE(distillatore, nullptr);
    EXPECT_EQ(distillatore->modo(), 0);
    // The application number of the finding fills the number filter, and the list shows and
    // selects that single application.
    EXPECT_EQ(distillatore->TxtSEL_NumDom(0)->text(), QStringLiteral("12345678901"));
    ASSERT_EQ(distillatore->Data_DISTILLA()->rowCount(), 1);
    EXPECT_EQ(distillatore->TDBG_DISTILLA()->selectionModel()->selectedRows().size(), 1);

    // The second row through "Apri domanda": the producer selection.
    attiva(*finestra);
    finestra->rilievi()->selectRow(1);
    alt(Qt::Key_A);
    auto* produttori = qobject_cast<FrmProduttori_Selezione*>(finestre.aperteNelMenu.last());
    ASSERT_NE(produttori, nullptr);
    EXPECT_EQ(produttori->modo(), 7);
    // The producer window opens in mode 7, on the finding's campaign, with the one application
    // selected.
    EXPECT_EQ(produttori->CmbDomAnnualita()->currentText(), QStringLiteral("2005"));
    ASSERT_EQ(produttori->Data_produttore()->rowCount(), 1);
    EXPECT_EQ(produttori->TDBG_SelProd()->selectionModel()->selectedRows().size(), 1);

    // One campaign: a clean one says so.
    attiva(*finestra);
    finestra->CmbDomAnnualita()->setCurrentText(QStringLiteral("2004"));
    alt(Qt::Key_C);
    EXPECT_EQ(finestra->rilievi()->rowCount(), 0);
    EXPECT_EQ(finestra->esito()->text(), QStringLiteral("Nessun rilievo: l'archivio è in regola."));
    // With no findings for the chosen campaign, the grid is empty and button 2 is disabled.
    EXPECT_FALSE(finestra->Cmddati(2)->isEnabled());
}
