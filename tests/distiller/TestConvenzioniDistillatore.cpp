/*
 * Checks the keyboard conventions shared by the distiller windows: where focus opens, the Tab
 * cycle, Esc closing or going back, Alt access keys, and text boxes wide enough for their columns.
 * The fixture stores one application with an invoice and a note, and copies the same values into
 * stato.DomandaCorrente so windows that show the current application agree with the database.
 * casi() gives each window a factory that first sets the operating mode and operation in stato,
 * because the windows read them when they are built. frmBolleConsegne needs an invoice window by
 * reference, so m_frmFattura holds that window for the case and is reset afterwards.
 */
#include "AmbienteDistillatore.h"
#include "LarghezzeCaselle.h"
#include "StampaQString.h"

#include "distiller/FrmDomanda.h"
#include "distiller/FrmFattura.h"
#include "distiller/FrmSelezionaFatture.h"
#include "distiller/FrmSelezione.h"
#include "distiller/frmBolleConsegne.h"
#include "distiller/frmCambioDomanda.h"
#include "distiller/frmCarico.h"
#include "distiller/frmInizializza.h"
#include "help/FrmHelp.h"

#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// The keyboard habits every distiller window shares, window by window.
class TestConvenzioniDistillatore : public AmbienteDistillatore {
protected:
    TestConvenzioniDistillatore()
    {
        // Windows read stato when they are built, so these fields are filled before any factory in
        // casi() runs.
        stato.sTitolo = QStringLiteral(" Prova ");
        const qint32 id = domanda(QStringLiteral("00000000123"), QStringLiteral("01"), QStringLiteral("2005"));
        // ID_DOMANDA points at the row just stored, and the fields below repeat that row's values.
        stato.DomandaCorrente.ID_DOMANDA = id;
        stato.DomandaCorrente.DOMANDA = QStringLiteral("00000000123");
        stato.DomandaCorrente.PROGRESSIVO = QStringLiteral("01");
        stato.DomandaCorrente.TIPO_ARTICOLO = QStringLiteral("30");
        stato.DomandaCorrente.PRODOTTO = QStringLiteral("ACQ ACQUAVITE DI VINO");
        stato.DomandaCorrente.CAMPAGNA = QStringLiteral("2005");
        // m_fattura is the invoice the notes window opens on; its single note of 10,0000 gives the
        // notes grid one row.
        m_fattura = fattura(id, QStringLiteral("F1"));
        bolla(m_fattura, QStringLiteral("10,0000"));
    }

    // nome labels the failure trace; crea returns a new window that the test takes into a
    // unique_ptr.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> crea;
        // The controls Tab visits from the one that has the focus at opening, back to it.
        QStringList ordine;
    };

    QList<Caso> casi()
    {
        // Sets the operating mode and the operation just before a window is built; the operation
        // defaults to "I" (insert).
        const auto modo = [this](int m, const char* operazione = "I") {
            stato.vModoOperativo = m;
            stato.sOperazione = QString::fromLatin1(operazione);
        };
        // The three buttons that end several of the Tab orders below.
        const QStringList pulsantiDomanda = {"Cmddati_0", "Cmddati_1", "Cmddati_2"};
        // Each factory captures this and modo by copy and runs later, one at a time, inside the
        // test loop, so each window sees only the mode set for it.
        return {
            {"FrmDomanda nuova",
             [=, this] {
                 modo(0);
                 return new FrmDomanda(contesto);
             },
             QStringList{"cboDomanda_0", "TxtDati_1", "TxtDati_2", "cboDomanda_3", "cboDomanda_4"} + pulsantiDomanda},
            {"FrmDomanda modifica",
             [=, this] {
                 // In modification the order skips TxtDati_1, the application number, which the
                 // edit form makes read-only.
                 modo(0, "M");
                 return new FrmDomanda(contesto);
             },
             QStringList{"cboDomanda_0", "TxtDati_2", "cboDomanda_3", "cboDomanda_4"} + pulsantiDomanda},
            {"frmCambioDomanda", [=, this] { return new frmCambioDomanda(contesto); },
             QStringList{"TxtDati_2"} + pulsantiDomanda},
            {"FrmSelezione domande",
             [=, this] {
                 modo(0);
                 return new FrmSelezione(contesto, {});
             },
             {"TxtSEL_NumDom_0", "TxtSEL_NumDom_1", "CmbDomAnnualita", "Check1_0", "Check1_1", "Cmddati_0", "TDBG_DISTILLA",
              "Cmddati_1", "Cmddati_2", "Cmddati_6", "Cmddati_3", "Cmddati_13"}},
            {"FrmSelezione stampe",
             [=, this] {
                 // Mode 5 shows a different set of buttons after the grid (8, 15, 7, 12) from mode
                 // 0.
                 modo(5);
                 return new FrmSelezione(contesto, {});
             },
             {"TxtSEL_NumDom_0", "TxtSEL_NumDom_1", "CmbDomAnnualita", "Check1_0", "Check1_1", "Cmddati_0", "TDBG_DISTILLA",
              "Cmddati_8", "Cmddati_15", "Cmddati_7", "Cmddati_12"}},
            {"FrmSelezionaFatture", [=, this] { return new FrmSelezionaFatture(contesto); },
             {"TDBG_Selfatt", "Cmddati_1", "Cmddati_2", "Cmddati_4", "Cmddati_3", "Cmddati_0"}},
            {"FrmFattura",
             [=, this] {
                 modo(1);
                 return new FrmFattura(contesto);
             },
             {"TxtDati_4", "CmdTrovadenominazione", "TxtDati_5", "TxtDati_6", "TxtDati_7", "TxtDati_8", "TxtDati_9",
              "cboProdotto_10", "TxtDati_11", "TxtDati_12", "TxtDati_13", "TxtDati_14", "TxtDati_15", "TxtDati_16",
              "TxtDati_17", "Cmddati_0", "Cmddati_1", "Cmddati_2", "Cmddati_3"}},
            {"frmBolleConsegne",
             [=, this] {
                 modo(1, "M");
                 // The notes window keeps a reference to an invoice window, so that window is
                 // stored in m_frmFattura rather than built as a temporary.
                 m_frmFattura = std::make_unique<FrmFattura>(contesto);
                 return new frmBolleConsegne(contesto, *m_frmFattura, m_fattura);
             },
             {"tdbgBolle", "Cmddati_0", "Cmddati_1", "Cmddati_3", "Cmddati_2"}},
            {"frmInizializza", [=, this] { return new frmInizializza(contesto); },
             QStringList{"TxtDISTDati_1", "TxtDISTDati_2", "TxtDISTDati_3"} + pulsantiDomanda},
            {"FrmHelp", [=, this] { return new FrmHelp(contesto, QStringLiteral("FRMDOMANDA_INS")); }, {"TxtHElp", "CmdHelp"}},
            {"frmCarico", [=, this] { return new frmCarico(contesto); }, {"CmbDomAnnualita", "soloProva", "Cmddati0", "Cmddati1"}},
        };
    }

    // Id of the invoice stored by the constructor, passed to every frmBolleConsegne built here.
    qint32 m_fattura = 0;
    // Invoice window backing a frmBolleConsegne; empty outside those cases.
    std::unique_ptr<FrmFattura> m_frmFattura;
};

// Returns "(nessuno)" when nothing has focus, so a lost focus shows as an entry in the compared
// list instead of a crash.
QString nomeFuoco()
{
    // The focus widget is read twice; between the two calls nothing runs, so both calls return the
    // same widget.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(nessuno)");
}

}  // namespace

// The focus opens on the first control of the screen that takes typing, Tab follows the screen and
// leaves the lists, and Esc acts as the window's "Esci".
TEST_F(TestConvenzioniDistillatore, FuocoOrdineTabEdEsc)
{
    for (const Caso& caso : casi()) {
        SCOPED_TRACE(caso.nome);
        // The test owns each window and destroys it at the end of the iteration.
        std::unique_ptr<QWidget> finestra(caso.crea());
        attiva(*finestra);
        QStringList visitati;
        // Runs size() + 1 times: the first name is the opening focus and the last is where focus
        // lands after one full lap. With 5 controls, 6 names are recorded and the sixth must equal
        // the first, which proves the cycle closes.
        for (qsizetype i = 0; i <= caso.ordine.size(); ++i) {
            visitati << nomeFuoco();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(visitati, caso.ordine + QStringList{caso.ordine.first()});

        // After the lap the focus is back on the first control, so this Esc is tested from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(finestra->isVisible());
        // Drops the invoice window made for frmBolleConsegne; for the other windows it is already
        // empty.
        m_frmFattura.reset();
    }
}

// Esc in the detail of a delivery note does what "Esci" does there: back to the list.
TEST_F(TestConvenzioniDistillatore, EscNelDettaglioDellaBollaTornaAllElenco)
{
    // Operation "M", as when the notes of an existing invoice are edited.
    stato.sOperazione = QStringLiteral("M");
    FrmFattura frmFattura(contesto);
    frmBolleConsegne bolle(contesto, frmFattura, m_fattura);
    attiva(bolle);
    // Button 1 switches to the detail of a note; the assertion checks that its TxtDati_1 box is
    // showing before Esc is pressed.
    QTest::mouseClick(bolle.Cmddati(1), Qt::LeftButton);
    ASSERT_TRUE(bolle.findChild<QWidget*>(QStringLiteral("TxtDati_1"))->isVisible());
    // Esc goes to whichever control the detail left focused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(bolle.isVisible());
    EXPECT_TRUE(bolle.findChild<QWidget*>(QStringLiteral("tdbgBolle"))->isVisible());
}

// Alt and the underlined letter press a button.
TEST_F(TestConvenzioniDistillatore, AltEdIlTastoDiAccesso)
{
    stato.sOperazione = QStringLiteral("I");
    FrmDomanda finestra(contesto);
    attiva(finestra);
    // The '&' makes H the access key of button 2, so Alt+H must press it.
    EXPECT_EQ(finestra.Cmddati(2)->text(), QStringLiteral("&Help"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    // The button shows itself pressed for a moment, then acts.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !finestre.aperture.isEmpty(); }));
    EXPECT_EQ(finestre.aperture[0].classe, QStringLiteral("FrmHelp"));
}

// No box holds fewer characters than its column can receive from a supply file or another window:
// fiscal code 16, name 70 (the supply files carry the seller's and the distillery's name in 70),
// invoice 15, delivery note 20, address 30, dates 10, numbers with their supply digits, the comma
// and the decimals (quantities 7 + 4, strength 2 + 4, unit price 4 + 4, amounts 12 + 2).
TEST_F(TestConvenzioniDistillatore, OgniCasellaTieneQuantoLaSuaColonnaRiceve)
{
    // Mode 1 with operation "M" opens the invoice windows on an existing invoice.
    stato.vModoOperativo = 1;
    stato.sOperazione = QStringLiteral("M");
    // The application fields that the invoice window shows too; fattura starts from them and adds
    // the invoice's own boxes.
    const QMap<QString, int> domanda = {{"TxtDati_0", 11}, {"TxtDati_1", 2}, {"TxtDati_2", 2}, {"TxtDati_3", 30},
                                        {"TxtDati_20", 4}};
    QMap<QString, int> fattura = domanda;
    // Widths are digits plus one for the comma: unit price 4 + 4 + 1 = 9, strength 2 + 4 + 1 = 7,
    // quantities 7 + 4 + 1 = 12, amounts 12 + 2 + 1 = 15.
    fattura.insert({{"TxtDati_4", 16}, {"TxtDati_5", 70}, {"TxtDati_6", 15}, {"TxtDati_7", 10}, {"TxtDati_8", 10},
                    {"TxtDati_9", 10}, {"TxtDati_11", 9}, {"TxtDati_12", 7}, {"TxtDati_13", 12}, {"TxtDati_14", 12},
                    {"TxtDati_15", 15}, {"TxtDati_16", 15}, {"TxtDati_17", 15}});
    // Each case gives a window factory and the minimum width expected for each named box.
    const struct {
        const char* nome;
        std::function<QWidget*()> crea;
        QMap<QString, int> attese;
    } casi[] = {
        {"FrmFattura", [this] { return new FrmFattura(contesto); }, fattura},
        {"frmBolleConsegne",
         [this] {
             // Same need as in casi(): the notes window is given an invoice window, held in
             // m_frmFattura.
             m_frmFattura = std::make_unique<FrmFattura>(contesto);
             return new frmBolleConsegne(contesto, *m_frmFattura, m_fattura);
         },
         {{"TxtDati_1", 20}, {"TxtDati_2", 10}, {"TxtDati_3", 12}, {"TxtDati_4", 10}, {"TxtDati_7", 7}}},
        {"frmInizializza", [this] { return new frmInizializza(contesto); },
         {{"TxtDISTDati_1", 16}, {"TxtDISTDati_2", 70}, {"TxtDISTDati_3", 30}}},
        {"FrmDomanda", [this] { return new FrmDomanda(contesto); }, {{"TxtDati_1", 11}, {"TxtDati_2", 2}}},
        {"frmCambioDomanda", [this] { return new frmCambioDomanda(contesto); }, {{"TxtDati_1", 11}, {"TxtDati_2", 11}}},
        {"FrmSelezione", [this] { return new FrmSelezione(contesto, {}); },
         {{"TxtSEL_NumDom_0", 11}, {"TxtSEL_NumDom_1", 15}}},
    };
    // The windows are only built, never shown; box widths are set at construction.
    for (const auto& caso : casi) {
        std::unique_ptr<QWidget> finestra(caso.crea());
        // An empty list means none of the listed boxes failed the width check; the window name
        // tags any failure.
        EXPECT_EQ(CaselleStrette(*finestra, caso.attese), QStringList()) << caso.nome;
    }
}
