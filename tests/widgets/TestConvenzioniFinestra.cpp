/*
 * Tests the window conventions applied by ConvenzioniFinestra. These include access keys on button
 * and tab captions, the first focus, Tab leaving a list, Esc pressing the visible "Esci", Enter
 * pressing the first visible button after a field or list, window placement and icon, and Qt's
 * texts in Italian. Most tests build a small window, call Applica, make it active with attiva,
 * then send keys and check the focus and which button ran. CampoConRegola gives a field a leave
 * rule, to show that a key press waits on that rule just as a click does.
 */
#include "StampaQString.h"

#include "widgets/ConvenzioniFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The buttons live on a throwaway window only while AssegnaTastiAccesso runs, and their captions
// come back in the same order. riservate holds letters already taken elsewhere.
QStringList conTasti(const QStringList& didascalie, const QString& riservate = {})
{
    QWidget finestra;
    QList<QAbstractButton*> pulsanti;
    for (const QString& d : didascalie) pulsanti << new QPushButton(d, &finestra);
    ConvenzioniFinestra::AssegnaTastiAccesso(pulsanti, riservate);
    QStringList risultato;
    for (const QAbstractButton* p : pulsanti) risultato << p->text();
    return risultato;
}

// On failure ASSERT_TRUE returns only from this helper; the calling test goes on.
void attiva(QWidget& finestra)
{
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
}

}  // namespace

TEST(ConvenzioniFinestra, TastiDiAccesso)
{
    // Tracing the second case: S goes to "Stampe", so "Stampe Bolle" takes B and "Scarico Domande"
    // takes D. "Cerca" takes C, so "Carico" falls back to its next free letter, a. In the fourth
    // case, h is reserved and e is taken by "Esci", so "Help" gets l.
    const struct {
        QStringList didascalie;
        QString riservate;
        QStringList attese;
    } casi[] = {
        {{"Nuovo", "Modifica", "Cancella", "Esci", "Help"}, {}, {"&Nuovo", "&Modifica", "&Cancella", "&Esci", "&Help"}},
        // Taken first letters: another word's first letter, else any letter.
        {{"Stampe", "Stampe Bolle", "Scarico Domande", "Cerca ...", "Carico"}, {},
         {"&Stampe", "Stampe &Bolle", "Scarico &Domande", "&Cerca ...", "C&arico"}},
        // A caption with its own letter keeps it, and the letter is taken.
        {{"Esci", "&Selezione", "Salva"}, {}, {"&Esci", "&Selezione", "S&alva"}},
        // Captions alike share one letter; letters taken elsewhere are skipped.
        {{"Esci", "Help", "Esci"}, "h", {"&Esci", "He&lp", "&Esci"}},
        {{"", "OK"}, {}, {"", "&OK"}},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(conTasti(caso.didascalie, caso.riservate), caso.attese) << caso.didascalie.join(u'|').toStdString();
        // Taking the marker out of each result gives the same text as taking it out of the
        // original caption, so only the ampersand is ever added.
        for (qsizetype i = 0; i < caso.attese.size(); ++i)
            EXPECT_EQ(ConvenzioniFinestra::SenzaTastoAccesso(caso.attese[i]),
                      ConvenzioniFinestra::SenzaTastoAccesso(caso.didascalie[i]));
    }
}

// A small window: a field, a list with rows, a hidden group with its own "Esci" and the visible buttons.
class FinestraProva : public ::testing::Test {
protected:
    // The hidden group's own "Esci" lets the tests show that Esc presses only the visible one,
    // which closes the window.
    FinestraProva()
    {
        campo->setObjectName(QStringLiteral("campo"));
        lista->setObjectName(QStringLiteral("lista"));
        lista->setModel(&modello);
        modello.setColumnCount(3);
        // Three empty rows give the list a first row to make current and room for Ctrl+Down to
        // move.
        for (int r = 0; r < 3; ++r) modello.appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
        auto* nascosto = new QGroupBox(&finestra);
        auto* esciNascosto = new QPushButton(QStringLiteral("Esci"), nascosto);
        (new QHBoxLayout(nascosto))->addWidget(esciNascosto);
        nascosto->hide();
        QObject::connect(esciNascosto, &QPushButton::clicked, [this] { esciNascostoPremuto = true; });
        auto* pulsanti = new QHBoxLayout;
        for (QPushButton* p : {salva, esci}) pulsanti->addWidget(p);
        auto* layout = new QVBoxLayout(&finestra);
        layout->addWidget(lista);
        layout->addWidget(campo);
        layout->addWidget(nascosto);
        layout->addLayout(pulsanti);
        QObject::connect(esci, &QPushButton::clicked, &finestra, &QWidget::close);
    }

    QWidget finestra;
    QStandardItemModel modello;
    QTableView* lista = new QTableView(&finestra);
    QLineEdit* campo = new QLineEdit(&finestra);
    QPushButton* salva = new QPushButton(QStringLiteral("Salva"), &finestra);
    QPushButton* esci = new QPushButton(QStringLiteral("Esci"), &finestra);
    bool esciNascostoPremuto = false;
};

TEST_F(FinestraProva, FuocoIniziale_TabFuoriDallaLista_EscPremeEsci)
{
    ConvenzioniFinestra::Applica(finestra);
    attiva(finestra);
    EXPECT_EQ(QApplication::focusWidget(), campo) << "the first field that takes typing, not the list";
    EXPECT_EQ(salva->text(), QStringLiteral("&Salva"));

    // Both plain Tab and Ctrl+Tab must leave the list for the field. Backtab from the list wraps
    // back to the last button.
    for (const Qt::KeyboardModifiers modificatori : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        lista->setFocus();
        lista->setCurrentIndex(modello.index(0, 0));
        QTest::keyClick(lista, Qt::Key_Tab, modificatori);
        EXPECT_EQ(QApplication::focusWidget(), campo) << "modifiers " << modificatori;
        QTest::keyClick(campo, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(lista, Qt::Key_Backtab, modificatori);
        EXPECT_EQ(QApplication::focusWidget(), esci) << "from the list back to the last button";
    }

    // Esc clicks the visible "Esci", closing the window, and leaves the hidden one untouched.
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(esciNascostoPremuto);
    EXPECT_FALSE(finestra.isVisible());
}

// A third of the free width and a quarter of the free height, over the owner or over the screen.
TEST(ConvenzioniFinestra, PostoEIcona)
{
    QWidget principale;
    principale.setGeometry(100, 80, 900, 700);
    // The owner is shown so that its frame geometry is the real one the placement uses.
    principale.show();
    for (const auto posizione : {ConvenzioniFinestra::Posizione::FinestraPrincipale, ConvenzioniFinestra::Posizione::Schermo}) {
        auto* finestra = new QWidget(&principale, Qt::Dialog);
        finestra->resize(300, 200);
        ConvenzioniFinestra::Applica(*finestra, posizione);
        finestra->show();
        const QRect riferimento = posizione == ConvenzioniFinestra::Posizione::Schermo ? finestra->screen()->geometry()
                                                                                       : principale.frameGeometry();
        const QSize dimensione = finestra->frameGeometry().size();
        // The same third-and-quarter rule as in CentraForm, computed from the window's frame size
        // rather than its client size.
        EXPECT_EQ(finestra->pos(), QPoint(riferimento.left() + (riferimento.width() - dimensione.width()) / 3,
                                          riferimento.top() + (riferimento.height() - dimensione.height()) / 4));
        EXPECT_EQ(finestra->windowIcon().pixmap(32).toImage(), ConvenzioniFinestra::IconaProgramma().pixmap(32).toImage());
    }
    EXPECT_FALSE(ConvenzioniFinestra::IconaProgramma().pixmap(32).isNull());

    // Never larger than the screen.
    auto* grande = new QWidget(&principale, Qt::Dialog);
    // A window bigger than any screen must be shrunk to fit inside the available area.
    grande->resize(5000, 5000);
    ConvenzioniFinestra::Applica(*grande, ConvenzioniFinestra::Posizione::Schermo);
    grande->show();
    EXPECT_TRUE(grande->screen()->availableGeometry().contains(grande->frameGeometry()));
}

TEST(ConvenzioniFinestra, TestiDiQtInItaliano)
{
    // This installs translators on the application and sets Italian as the default locale. The
    // last lines undo both, so later tests see Qt's default texts.
    ConvenzioniFinestra::ImpostaItaliano(*qApp);
    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    const QDialogButtonBox* pulsanti = dialogo.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(pulsanti);
    EXPECT_EQ(pulsanti->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    // The print dialog's texts that Qt's catalogue lacks, and one it has.
    const QList<std::pair<const char*, QString>> stampa = {
        {"Pages", "Pagine"}, {"Double Sided Printing", "Stampa fronte/retro"}, {"Off", "Disattivata"},
        {"Long side binding", "Rilegatura sul lato lungo"}, {"Short side binding", "Rilegatura sul lato corto"},
        {"Collate", "Fascicola"}};
    for (const auto& [inglese, italiano] : stampa)
        EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", inglese), italiano) << inglese;
    // The same English word in another context stays untranslated, because the added translations
    // cover only the QPrintSettingsOutput context.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Off"), QStringLiteral("Off")) << "only the print settings' texts";
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    for (QTranslator* traduzione : qApp->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(traduzione);
    QLocale::setDefault(QLocale::c());
}

namespace {

// A field with a leave rule: it fills with zeros to five digits, and keeps the focus on "no".
class CampoConRegola : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Losing the focus to another window or to a popup does not count as leaving the field.
    // Otherwise "no" takes the focus back, and any other text is padded with zeros: "12" becomes
    // "00012".
    void focusOutEvent(QFocusEvent* evento) override
    {
        QLineEdit::focusOutEvent(evento);
        if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason) return;
        if (text() == QStringLiteral("no")) setFocus();
        else setText(text().rightJustified(5, u'0'));
    }
};

}  // namespace

// A key presses a button as a click does: the field's leave rule runs first, and a rule that keeps
// the focus keeps the button from acting.
TEST_F(FinestraProva, IlTastoFaCioCheFaIlClic)
{
    auto* regola = new CampoConRegola(&finestra);
    static_cast<QVBoxLayout*>(finestra.layout())->insertWidget(2, regola);
    QStringList salvati;
    QObject::connect(salva, &QPushButton::clicked, [&] { salvati << regola->text(); });
    // conPrimoCampo chooses the first focus, and conInvio makes Enter in the listed fields press
    // salva.
    ConvenzioniFinestra::Applica(finestra).conPrimoCampo(regola).conInvio({regola}, salva);
    attiva(finestra);

    const struct {
        const char* nome;
        std::function<void()> premi;
    } tasti[] = {
        {"Alt+S", [&] { QTest::keyClick(regola, Qt::Key_S, Qt::AltModifier); }},
        {"Invio nel campo", [&] { QTest::keyClick(regola, Qt::Key_Return); }},
    };
    for (const auto& tasto : tasti) {
        SCOPED_TRACE(tasto.nome);
        for (const QString& digitato : {QStringLiteral("12"), QStringLiteral("no")}) {
            salvati.clear();
            regola->setFocus();
            regola->setText(digitato);
            tasto.premi();
            QTest::qWait(250);  // the button shows itself pressed for a moment
            // With "no" the leave rule keeps the focus, so clicked never fires. With "12" the
            // handler already reads the padded "00012", and the focus ends on the button, as it
            // would after a click.
            if (digitato == QStringLiteral("no")) {
                EXPECT_TRUE(salvati.isEmpty());
                EXPECT_EQ(QApplication::focusWidget(), regola);
            } else {
                EXPECT_EQ(salvati, QStringList{QStringLiteral("00012")});
                EXPECT_EQ(QApplication::focusWidget(), salva);
            }
        }
    }

    // Enter on the focused button presses it; Space too.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        salvati.clear();
        salva->setFocus();
        // Each key must fire exactly one click on the focused button.
        QTest::keyClick(salva, tasto);
        QTest::qWait(250);
        EXPECT_EQ(salvati.size(), 1) << tasto;
    }
}

// Entering a list makes its first row current and marked; Enter presses the first button after it.
TEST_F(FinestraProva, InvioNellaListaEPrimaRigaCorrente)
{
    int salvato = 0;
    QObject::connect(salva, &QPushButton::clicked, [&] { ++salvato; });
    ConvenzioniFinestra::Applica(finestra);
    attiva(finestra);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    // Backtab from the field enters the list, which makes row 0 current and selected.
    QTest::keyClick(campo, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    EXPECT_EQ(lista->currentIndex().row(), 0);
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(lista->selectionModel()->isRowSelected(0, {}));

    // Ctrl+Down moves without marking, Space marks and takes the mark away; coming back keeps the marks.
    QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moves the current row without changing the selection. On row 2 the two Spaces
    // select the row and then deselect it, so the count stays at two.
    EXPECT_EQ(lista->currentIndex().row(), 1);
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), 2);
    QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(lista, Qt::Key_Space);
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), 2);
    QTest::keyClick(lista, Qt::Key_Tab);
    QTest::keyClick(campo, Qt::Key_Backtab);
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), 2);

    // Return in the list clicks salva, the first visible button after it in the layout. The focus
    // stays on the list, and the window stays open.
    QTest::keyClick(lista, Qt::Key_Return);
    QTest::qWait(250);
    EXPECT_EQ(salvato, 1) << "the first button on view after the list, not the hidden group's";
    EXPECT_EQ(QApplication::focusWidget(), lista);
    EXPECT_TRUE(finestra.isVisible());
}

// Esc on an open drop-down list closes the list only; the next Esc is "Esci".
TEST_F(FinestraProva, EscSullaTendinaAperta)
{
    auto* tendina = new QComboBox(&finestra);
    tendina->addItems({QStringLiteral("2004"), QStringLiteral("2005")});
    finestra.layout()->addWidget(tendina);
    ConvenzioniFinestra::Applica(finestra);
    attiva(finestra);
    tendina->setFocus();
    tendina->showPopup();
    // The popup appears asynchronously, so the test waits for it before sending Esc to whatever
    // has the focus.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(finestra.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(finestra.isVisible());
}

// The tabs get access keys; Ctrl+Tab turns them from anywhere, and the focus lands on the page's list.
TEST(ConvenzioniFinestra, SchedeConTastiECtrlTab)
{
    QWidget finestra;
    QStandardItemModel modello(2, 1);
    auto* schede = new QTabWidget(&finestra);
    QList<QTableView*> liste;
    // Each page holds a list followed by a "Nuovo" button, so the tests can check that the focus
    // lands on the list and not the button.
    for (const char* titolo : {"Certificato UTF", "Produttore"}) {
        auto* pagina = new QWidget;
        auto* lista = new QTableView(pagina);
        lista->setModel(&modello);
        auto* strato = new QVBoxLayout(pagina);
        strato->addWidget(lista);
        strato->addWidget(new QPushButton(QStringLiteral("Nuovo"), pagina));
        schede->addTab(pagina, QString::fromUtf8(titolo));
        liste << lista;
    }
    auto* esci = new QPushButton(QStringLiteral("Esci"), &finestra);
    auto* layout = new QVBoxLayout(&finestra);
    layout->addWidget(schede);
    layout->addWidget(esci);
    ConvenzioniFinestra::Applica(finestra);
    attiva(finestra);
    // Tab captions get access keys from the same assignment as buttons; the first letters C, P and
    // E do not clash.
    EXPECT_EQ(schede->tabText(0), QStringLiteral("&Certificato UTF"));
    EXPECT_EQ(schede->tabText(1), QStringLiteral("&Produttore"));
    EXPECT_EQ(esci->text(), QStringLiteral("&Esci"));

    esci->setFocus();
    // Ctrl+Tab works even from a button outside the tabs. It wraps from the last tab to the first,
    // and Ctrl+Shift+Backtab goes the other way.
    QTest::keyClick(esci, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(schede->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), liste[1]);
    QTest::keyClick(liste[1], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), liste[0]);
    QTest::keyClick(liste[0], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(schede->currentIndex(), 1);

    esci->setFocus();
    // Alt+C picks the first tab by its access key, and the focus moves to that page's list.
    QTest::keyClick(esci, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), liste[0]);
}
