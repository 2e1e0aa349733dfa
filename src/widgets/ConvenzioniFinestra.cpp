/*
 * Applies the shared window conventions to a QWidget. Applica creates an object owned by the
 * window that filters the window's events. The first Show runs PrimaApertura, which filters lists,
 * drop-down views, buttons and focusable controls, fixes the tab order, assigns access keys, sizes
 * and places the window, and sets the first focus. From then on eventFilter sends key, shortcut
 * and focus events to the list, tab and button helpers, using what PrimaApertura stored in
 * m_ordineTab, m_tendine and m_schede. conPrimoCampo and conOrdineTab take effect only when called
 * before the first show, because PrimaApertura reads them then.
 */
#include "widgets/ConvenzioniFinestra.h"

#include "widgets/CampiFinestra.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTranslator>

#include <algorithm>

namespace {

// Compared with a button's caption after the access-key marker and surrounding spaces are removed,
// to find the default button for Esc.
const QString ESCI = QStringLiteral("Esci");
// The title bar's icon and buttons beside the caption.
constexpr int SpazioBarraTitolo = 140;

// The position of the access-key letter in the caption, or -1.
qsizetype posizioneTasto(const QString& didascalia)
{
    // A "&&" pair is a literal ampersand and is skipped as a whole; a trailing '&' has no letter
    // after it, so the loop stops one short. Example: "A&&B &Salva" skips indexes 1-2 and returns
    // 6.
    for (qsizetype i = 0; i + 1 < didascalia.size(); ++i) {
        if (didascalia[i] != u'&') continue;
        if (didascalia[i + 1] != u'&') return i + 1;
        ++i;
    }
    return -1;
}

// The letter to underline: the first one when free, else the first of another word, else any.
qsizetype sceltaTasto(const QString& didascalia, const QString& usate)
{
    // Letters are compared in lower case, so 'S' and 's' are one key.
    const auto libera = [&](qsizetype i) { return didascalia[i].isLetter() && !usate.contains(didascalia[i].toLower()); };
    QList<qsizetype> candidate;
    for (qsizetype i = 0; i < didascalia.size(); ++i) {
        // Word starts (index 0 and any index after a space) come first, then every index in order.
        // Example: "Nuovo Salva" with "n" used rejects 0 and returns 6.
        if (i == 0 || didascalia[i - 1] == u' ') candidate << i;
    }
    for (qsizetype i = 0; i < didascalia.size(); ++i) candidate << i;
    for (const qsizetype i : candidate) {
        if (libera(i)) return i;
    }
    // -1 when every letter is taken or there is none, and the caption is left without a key.
    return -1;
}

// The captions with their access keys; captions alike share one.
QStringList conTasti(const QStringList& didascalie, QString usate)
{
    // Keys already written into any of the captions, later ones included, are reserved before
    // choosing, so no caption takes a letter that another caption already marks.
    for (const QString& d : didascalie) {
        if (const qsizetype p = posizioneTasto(d); p >= 0) usate += d[p].toLower();
    }
    QHash<QString, QString> scelte;
    QStringList risultato;
    for (const QString& d : didascalie) {
        // Blank captions and captions that already carry a key pass through unchanged.
        if (d.trimmed().isEmpty() || posizioneTasto(d) >= 0) {
            risultato << d;
            continue;
        }
        // Only the first occurrence of a caption chooses a letter; identical captions after it
        // reuse the stored result and reserve no second letter.
        if (!scelte.contains(d)) {
            const qsizetype p = sceltaTasto(d, usate);
            QString con = d;
            if (p >= 0) {
                // The marker goes before the chosen letter: "Salva" with p = 0 becomes "&Salva".
                con.insert(p, u'&');
                usate += d[p].toLower();
            }
            scelte.insert(d, con);
        }
        risultato << scelte.value(d);
    }
    return risultato;
}

// Editable line and text edits, and any combo box, count as fields that take typing; read-only
// edits do not.
bool prendeTesto(const QWidget* w)
{
    if (const auto* campo = qobject_cast<const QLineEdit*>(w)) return !campo->isReadOnly();
    if (const auto* testo = qobject_cast<const QPlainTextEdit*>(w)) return !testo->isReadOnly();
    if (const auto* testo = qobject_cast<const QTextEdit*>(w)) return !testo->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// Declared ahead because the widget and layout overloads call each other.
void raccogli(const QLayout* layout, QList<QWidget*>& ordine);

void raccogli(QWidget* w, QList<QWidget*>& ordine)
{
    // A widget that is a window of its own is skipped together with its children.
    if (w->isWindow()) return;
    // The widget is listed before the controls of its own layout, so a focusable container comes
    // before its contents.
    if (w->focusPolicy() & Qt::TabFocus) ordine << w;
    if (w->layout()) raccogli(w->layout(), ordine);
    // The pages of a tab widget are visited through it, in page order.
    if (const auto* schede = qobject_cast<const QTabWidget*>(w)) {
        for (int i = 0; i < schede->count(); ++i) raccogli(schede->widget(i), ordine);
    }
}

// The controls of a layout as the screen reads them: a grid row by row, a box in its order.
void raccogli(const QLayout* layout, QList<QWidget*>& ordine)
{
    QList<int> elementi;
    for (int i = 0; i < layout->count(); ++i) elementi << i;
    if (const auto* griglia = qobject_cast<const QGridLayout*>(layout)) {
        const auto posizione = [griglia](int i) {
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(i, &riga, &colonna, &righe, &colonne);
            return std::pair(riga, colonna);
        };
        // Sorted by (row, column), so a grid is read row by row. Example: items at (1,0), (0,1),
        // (0,0) come out as 2, 1, 0. Box layouts keep their index order.
        std::stable_sort(elementi.begin(), elementi.end(), [&](int a, int b) { return posizione(a) < posizione(b); });
    }
    for (const int i : elementi) {
        QLayoutItem* elemento = layout->itemAt(i);
        // Spacers have neither a widget nor a layout and are skipped.
        if (elemento->widget()) raccogli(elemento->widget(), ordine);
        else if (elemento->layout()) raccogli(elemento->layout(), ordine);
    }
}

bool tastoInvio(const QKeyEvent& tasto)
{
    // KeypadModifier is masked because keypad Enter carries it; any other modifier held means this
    // is not Enter.
    return (tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter) &&
           (tasto.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The focus moves to the button, as a click moves it; false when it did not arrive there.
bool portaIlFuoco(QAbstractButton& pulsante)
{
    // A button that takes no focus, or already has it, counts as reached; otherwise the result is
    // whether setFocus took effect.
    if (pulsante.focusPolicy() == Qt::NoFocus || pulsante.hasFocus()) return true;
    pulsante.setFocus(Qt::ShortcutFocusReason);
    return pulsante.hasFocus();
}

// A key presses the button as a click does: the focus first, then the button when it got it.
void premi(QAbstractButton& pulsante)
{
    // animateClick shows the press and clicks after a short delay, as a mouse click looks.
    if (pulsante.isEnabled() && portaIlFuoco(pulsante)) pulsante.animateClick();
}

// Qt's print dialog texts that Qt's own Italian catalogue lacks.
class TraduzioniStampa : public QTranslator {
public:
    using QTranslator::QTranslator;

    // This translator loads no catalogue, so without this override it would report itself as
    // empty.
    bool isEmpty() const override { return false; }

    QString translate(const char* contesto, const char* testo, const char* = nullptr, int = -1) const override
    {
        static const QHash<QString, QString> testi = {
            {QStringLiteral("Pages"), QStringLiteral("Pagine")},
            {QStringLiteral("Double Sided Printing"), QStringLiteral("Stampa fronte/retro")},
            {QStringLiteral("Off"), QStringLiteral("Disattivata")},
            {QStringLiteral("Long side binding"), QStringLiteral("Rilegatura sul lato lungo")},
            {QStringLiteral("Short side binding"), QStringLiteral("Rilegatura sul lato corto")},
        };
        // Only the print settings context is answered; an empty result, for any other context or
        // an unknown text, leaves the text to the next translator.
        if (qstrcmp(contesto, "QPrintSettingsOutput") != 0) return {};
        return testi.value(QString::fromUtf8(testo));
    }
};

// The main window the window belongs to: the end of its chain of owners.
const QWidget* finestraPrincipale(const QWidget& finestra)
{
    // Starts from the parent, so a window with no parent gives nullptr; otherwise it climbs to the
    // topmost ancestor.
    const QWidget* w = finestra.parentWidget();
    while (w && w->parentWidget()) w = w->parentWidget();
    return w;
}

}  // namespace

ConvenzioniFinestra& ConvenzioniFinestra::Applica(QWidget& finestra, Posizione posizione)
{
    // The object has the window as its QObject parent, so the reference stays valid while the
    // window lives and the object is deleted with it.
    return *new ConvenzioniFinestra(finestra, posizione);
}

ConvenzioniFinestra& ConvenzioniFinestra::conPrimoCampo(QWidget* campo)
{
    m_primoCampo = campo;
    return *this;
}

ConvenzioniFinestra& ConvenzioniFinestra::conEsci(QAbstractButton* pulsante)
{
    m_esci = pulsante;
    return *this;
}

ConvenzioniFinestra& ConvenzioniFinestra::conOrdineTab(QList<QWidget*> ordine)
{
    m_ordineTab = std::move(ordine);
    return *this;
}

ConvenzioniFinestra& ConvenzioniFinestra::conInvio(const QList<QWidget*>& campi, QAbstractButton* pulsante)
{
    for (QWidget* campo : campi) {
        // Each field is filtered at once, so this also works after the first show; a field listed
        // again keeps the last button given.
        m_invio.insert(campo, pulsante);
        campo->installEventFilter(this);
    }
    return *this;
}

ConvenzioniFinestra::ConvenzioniFinestra(QWidget& finestra, Posizione posizione)
    : QObject(&finestra), m_finestra(finestra), m_posizione(posizione)
{
    setObjectName(QStringLiteral("ConvenzioniFinestra"));
    finestra.setWindowIcon(IconaProgramma());
    finestra.installEventFilter(this);
    // WidgetWithChildrenShortcut makes Esc fire wherever the focus is inside the window.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &finestra, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &ConvenzioniFinestra::Esci);
}

bool ConvenzioniFinestra::eventFilter(QObject* oggetto, QEvent* evento)
{
    // m_aperta lets only the first Show through here; returning true keeps the window from
    // receiving the same event a second time.
    if (oggetto == &m_finestra && evento->type() == QEvent::Show && !m_aperta) {
        // The window's own opening first (lists loaded on showing), then the conventions.
        m_aperta = true;
        // Called through QObject because QWidget::event is protected while QObject::event is
        // public; the virtual call still reaches the window's own override.
        static_cast<QObject&>(m_finestra).event(evento);
        PrimaApertura();
        return true;
    }
    auto* lista = qobject_cast<QAbstractItemView*>(oggetto);
    // Only combo views are keys in m_tendine, so a null lista or any other object finds no combo.
    if (QComboBox* combo = m_tendine.value(lista)) {
        // Esc in an open drop-down list closes the list, and nothing more.
        const bool tasto = evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress;
        // The ShortcutOverride is accepted too, so the window's Esc shortcut does not fire while
        // the list is open; the list closes on the KeyPress.
        if (!tasto || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape) return false;
        if (evento->type() == QEvent::KeyPress) combo->hidePopup();
        evento->accept();
        return true;
    }
    switch (evento->type()) {
    case QEvent::Shortcut:
        if (m_schede && oggetto == m_schede->tabBar()) {
            // The access key of a tab: the page, and the focus on its first control.
            static_cast<QObject*>(m_schede->tabBar())->event(evento);
            AlPrimoDellaScheda();
            return true;
        }
        // The access key of a button acts as a click: the focus first.
        if (auto* pulsante = qobject_cast<QAbstractButton*>(oggetto); pulsante && !static_cast<QShortcutEvent*>(evento)->isAmbiguous())
            return !portaIlFuoco(*pulsante);
        return false;
    case QEvent::FocusIn:
        if (lista) {
            // The user's own way in marks the row; the focus a window opens with only shows it.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Mouse entries are left to the view's own click handling; other reasons, such as the
            // first focus PrimaApertura sets, only make a row current.
            if (motivo != Qt::MouseFocusReason)
                EntraNellaLista(*lista, motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                                            motivo == Qt::ShortcutFocusReason);
        }
        return false;
    case QEvent::KeyPress: break;
    default: return false;
    }

    const auto* tasto = static_cast<QKeyEvent*>(evento);
    if ((tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab) && (tasto->modifiers() & Qt::ControlModifier)) {
        if (m_schede) {
            // Backtab, or Tab with Shift held, turns backward; plain Ctrl+Tab turns forward.
            GiraScheda(tasto->key() == Qt::Key_Tab && !(tasto->modifiers() & Qt::ShiftModifier) ? 1 : -1);
            return true;
        }
        // Ctrl+Tab leaves a list as Tab does.
        if (lista) {
            // A copy without Ctrl is sent to the list, which then treats it as plain Tab and moves
            // the focus on, since its tab key navigation is off.
            QKeyEvent senzaCtrl(QEvent::KeyPress, tasto->key(), tasto->modifiers() & ~Qt::ControlModifier);
            QCoreApplication::sendEvent(oggetto, &senzaCtrl);
            return true;
        }
        return false;
    }
    // Space and Ctrl+arrows in a list are handled before Enter is checked.
    if (lista && SegnaNellaLista(*lista, *tasto)) return true;
    if (!tastoInvio(*tasto)) return false;
    // qobject_cast gives nullptr for a non-widget, and the lookup then finds no button.
    if (QAbstractButton* pulsante = m_invio.value(qobject_cast<QWidget*>(oggetto))) {
        premi(*pulsante);
        return true;
    }
    if (lista) {
        if (QAbstractButton* azione = PrimaAzioneDopo(lista)) azione->animateClick();
        // Enter in a list is consumed even when no button follows it.
        return true;
    }
    // Only push buttons act on Enter here; check boxes and other buttons fall through.
    if (auto* pulsante = qobject_cast<QPushButton*>(oggetto)) {
        pulsante->animateClick();
        return true;
    }
    return false;
}

void ConvenzioniFinestra::PrimaApertura()
{
    for (QComboBox* combo : m_finestra.findChildren<QComboBox*>()) {
        // Combo views are registered before the next loop so that it skips them and leaves their
        // own navigation alone.
        m_tendine.insert(combo->view(), combo);
        combo->view()->installEventFilter(this);
    }
    for (QAbstractItemView* lista : m_finestra.findChildren<QAbstractItemView*>()) {
        if (m_tendine.contains(lista)) continue;
        // Without tab key navigation, Tab leaves the list instead of moving from cell to cell.
        lista->setTabKeyNavigation(false);
        lista->installEventFilter(this);
    }
    // Every button is filtered so that its access key passes through the focus check in
    // eventFilter.
    for (QAbstractButton* pulsante : m_finestra.findChildren<QAbstractButton*>()) pulsante->installEventFilter(this);
    m_schede = m_finestra.findChild<QTabWidget*>();
    if (m_schede) {
        // Ctrl+Tab turns the tabs from wherever the focus is.
        for (QWidget* w : m_finestra.findChildren<QWidget*>()) {
            // Filters are installed only here, at the first show, so widgets created later are not
            // covered.
            if (w->focusPolicy() & Qt::TabFocus) w->installEventFilter(this);
        }
        m_schede->tabBar()->installEventFilter(this);
    }
    // Tab moves the focus instead of inserting a tab character.
    for (QPlainTextEdit* testo : m_finestra.findChildren<QPlainTextEdit*>()) testo->setTabChangesFocus(true);
    for (QTextEdit* testo : m_finestra.findChildren<QTextEdit*>()) testo->setTabChangesFocus(true);
    // What only shows a value is reached by a click, not on the way through the window.
    for (QLineEdit* campo : m_finestra.findChildren<QLineEdit*>()) {
        if (campo->isReadOnly() && (campo->focusPolicy() & Qt::TabFocus)) campo->setFocusPolicy(Qt::ClickFocus);
    }
    // Runs after read-only fields were set to ClickFocus, so ImpostaOrdineTab drops them from the
    // order.
    ImpostaOrdineTab();

    // The letters go first to the buttons on view, in tab order, then to the check boxes, then to
    // what is hidden now.
    QList<QAbstractButton*> pulsanti;
    for (QWidget* w : m_ordineTab) {
        if (auto* pulsante = qobject_cast<QAbstractButton*>(w)) pulsanti << pulsante;
    }
    for (QAbstractButton* pulsante : m_finestra.findChildren<QAbstractButton*>()) {
        if (!pulsanti.contains(pulsante)) pulsanti << pulsante;
    }
    // Rank 0 is visible push buttons, 1 other visible buttons, 2 hidden push buttons, 3 other
    // hidden buttons; stable_sort keeps the tab order within a rank.
    const auto rango = [this](const QAbstractButton* p) {
        return (p->isVisibleTo(&m_finestra) ? 0 : 2) + (qobject_cast<const QPushButton*>(p) ? 0 : 1);
    };
    std::stable_sort(pulsanti.begin(), pulsanti.end(), [&](auto* a, auto* b) { return rango(a) < rango(b); });
    // Inside the main window the letters of its menu are taken.
    QString riservate;
    // A window that is not top-level is embedded; window() reaches the top-level window, whose
    // menu bars are scanned.
    if (!m_finestra.isWindow()) {
        for (const QMenuBar* barra : m_finestra.window()->findChildren<QMenuBar*>()) {
            for (const QAction* voce : barra->actions()) {
                if (const qsizetype p = posizioneTasto(voce->text()); p >= 0) riservate += voce->text()[p].toLower();
            }
        }
    }
    if (m_schede) {
        // The tabs first, then the buttons.
        QStringList schede;
        for (int i = 0; i < m_schede->count(); ++i) schede << m_schede->tabText(i);
        // Each letter the tabs get is added to riservate, so the buttons cannot take it.
        const QStringList con = conTasti(schede, riservate);
        for (int i = 0; i < m_schede->count(); ++i) {
            m_schede->setTabText(i, con[i]);
            if (const qsizetype p = posizioneTasto(con[i]); p >= 0) riservate += con[i][p].toLower();
        }
    }
    AssegnaTastiAccesso(pulsanti, riservate);

    // Sizing comes before placing, so Posiziona works with the final size.
    AdattaAlleListe();
    Posiziona();

    // m_primoCampo wins; otherwise the first visible, enabled, Tab-focusable field that takes
    // typing; otherwise the first such control of any kind. Both loops stop once one is found.
    QWidget* primo = m_primoCampo;
    for (QWidget* w : m_ordineTab) {
        if (primo) break;
        if (w->isVisibleTo(&m_finestra) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && prendeTesto(w)) primo = w;
    }
    for (QWidget* w : m_ordineTab) {
        if (primo) break;
        if (w->isVisibleTo(&m_finestra) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) primo = w;
    }
    // OtherFocusReason means a list that gets the first focus only shows its current row and marks
    // nothing.
    if (primo) primo->setFocus(Qt::OtherFocusReason);
}

void ConvenzioniFinestra::ImpostaOrdineTab()
{
    QList<QWidget*>& ordine = m_ordineTab;
    // An order given through conOrdineTab is used as it stands; only an empty one is built from
    // the layouts. Either way, controls without TabFocus are then removed.
    if (ordine.isEmpty() && m_finestra.layout()) raccogli(m_finestra.layout(), ordine);
    ordine.removeIf([](const QWidget* w) { return !(w->focusPolicy() & Qt::TabFocus); });
    // Chains consecutive pairs: a→b, b→c, and so on.
    for (qsizetype i = 1; i < ordine.size(); ++i) QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

// A window with lists opens wide enough for their columns, within the screen.
void ConvenzioniFinestra::AdattaAlleListe()
{
    int mancante = 0;
    for (const QTableView* lista : m_finestra.findChildren<QTableView*>()) {
        if (!lista->isVisibleTo(&m_finestra)) continue;
        // The width a visible table needs: the column headers, the row header, the vertical scroll
        // bar and both frame edges. mancante keeps the largest shortfall among all tables.
        const int necessaria = lista->horizontalHeader()->length() + lista->verticalHeader()->sizeHint().width() +
                               lista->verticalScrollBar()->sizeHint().width() + 2 * lista->frameWidth();
        mancante = std::max(mancante, necessaria - lista->width());
    }
    if (mancante <= 0) return;
    // An embedded window makes its parent frame grow instead. The limit is the screen width, or
    // the width of the frame's parent when the frame is embedded.
    QWidget* cornice = m_finestra.isWindow() ? &m_finestra : m_finestra.parentWidget();
    const QScreen* schermo = m_finestra.screen() ? m_finestra.screen() : QGuiApplication::primaryScreen();
    int massima = schermo->availableGeometry().width();
    if (!cornice->isWindow() && cornice->parentWidget()) massima = cornice->parentWidget()->width();
    // Example: a frame 600 wide with mancante 150 and massima 700 becomes 700 wide.
    cornice->resize(std::min(cornice->width() + mancante, massima), cornice->height());
}

void ConvenzioniFinestra::Posiziona()
{
    const bool schermo = m_posizione == Posizione::Schermo;
    if (!m_finestra.isWindow()) {
        // Inside the main window's area: over the area.
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(m_finestra.parentWidget()); cornice && cornice->parentWidget())
            Md_FunzioniGenerali::CentraForm(*cornice, false, cornice->parentWidget());
        return;
    }
    // Wide enough for its caption, never larger than the screen.
    QFont titolo = m_finestra.font();
    titolo.setBold(true);
    // Example: a caption 300 px wide in bold gives 440, so a window 400 wide grows to 440.
    const int perTitolo = QFontMetrics(titolo).horizontalAdvance(m_finestra.windowTitle()) + SpazioBarraTitolo;
    if (m_finestra.width() < perTitolo) m_finestra.resize(perTitolo, m_finestra.height());
    // Shrinks to the screen after any widening.
    EntroLoSchermo(m_finestra);
    const QWidget* principale = finestraPrincipale(m_finestra);
    // The flag is true when Posizione::Schermo was asked for or no main window exists; the main
    // window is passed either way.
    Md_FunzioniGenerali::CentraForm(m_finestra, schermo || !principale, principale);
}

void ConvenzioniFinestra::Esci()
{
    // An open pop-up (a field's menu) takes Esc for itself.
    if (QWidget* tendina = QApplication::activePopupWidget()) {
        tendina->close();
        return;
    }
    // Without conEsci, the first visible, enabled button whose readable caption is "Esci" is used,
    // in findChildren order.
    QAbstractButton* esci = m_esci;
    if (!esci) {
        for (QAbstractButton* pulsante : m_finestra.findChildren<QAbstractButton*>()) {
            if (pulsante->isVisibleTo(&m_finestra) && pulsante->isEnabled() &&
                SenzaTastoAccesso(pulsante->text()).trimmed() == ESCI) {
                esci = pulsante;
                break;
            }
        }
    }
    // click() acts at once, unlike animateClick; without a button, Esc does nothing.
    if (esci && esci->isEnabled()) esci->click();
}

// The first row current, and marked when `segna`, when no row is marked yet.
void ConvenzioniFinestra::EntraNellaLista(QAbstractItemView& lista, bool segna)
{
    const QAbstractItemModel* modello = lista.model();
    QItemSelectionModel* selezione = lista.selectionModel();
    // Returns when the model is empty or rows are already marked, so coming back into a list keeps
    // the user's marks.
    if (!modello || !selezione || modello->rowCount() == 0 || selezione->hasSelection()) return;
    QModelIndex corrente = lista.currentIndex();
    if (!corrente.isValid()) {
        // For a table, the first column shown in visual order, so a hidden column 0 is never made
        // current.
        int colonna = 0;
        if (const auto* tabella = qobject_cast<const QTableView*>(&lista)) {
            const QHeaderView* intestazione = tabella->horizontalHeader();
            for (int v = 0; v < intestazione->count(); ++v) {
                if (!intestazione->isSectionHidden(intestazione->logicalIndex(v))) {
                    colonna = intestazione->logicalIndex(v);
                    break;
                }
            }
        }
        corrente = modello->index(0, colonna);
    }
    // NoUpdate only moves the current index; ClearAndSelect with Rows marks the whole row alone.
    selezione->setCurrentIndex(corrente, segna ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                               : QItemSelectionModel::NoUpdate);
}

// Space marks the current row or takes its mark away; Ctrl+Up and Ctrl+Down move the current row
// and leave the marks as they are.
bool ConvenzioniFinestra::SegnaNellaLista(QAbstractItemView& lista, const QKeyEvent& tasto)
{
    QItemSelectionModel* selezione = lista.selectionModel();
    const QModelIndex corrente = lista.currentIndex();
    // Only lists with ExtendedSelection and a current index are handled; any other list keeps Qt's
    // own keys.
    if (!selezione || !corrente.isValid() || lista.selectionMode() != QAbstractItemView::ExtendedSelection) return false;
    const Qt::KeyboardModifiers modificatori = tasto.modifiers() & ~Qt::KeypadModifier;
    if (tasto.key() == Qt::Key_Space && (modificatori == Qt::NoModifier || modificatori == Qt::ControlModifier)) {
        // Toggle with Rows marks or unmarks the whole current row.
        selezione->select(corrente, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return true;
    }
    if ((tasto.key() == Qt::Key_Up || tasto.key() == Qt::Key_Down) && modificatori == Qt::ControlModifier) {
        // On the first or last row the neighbour is invalid, so nothing moves, but the key is
        // still consumed.
        const QModelIndex vicina = corrente.siblingAtRow(corrente.row() + (tasto.key() == Qt::Key_Down ? 1 : -1));
        if (vicina.isValid()) {
            selezione->setCurrentIndex(vicina, QItemSelectionModel::NoUpdate);
            lista.scrollTo(vicina);
        }
        return true;
    }
    return false;
}

// The first button on view after the list, in tab order.
QAbstractButton* ConvenzioniFinestra::PrimaAzioneDopo(const QWidget* lista) const
{
    // indexOf gives -1 for a list missing from the order, so i starts at 0, the i > 0 test fails
    // at once, and no button is found.
    for (qsizetype i = m_ordineTab.indexOf(lista) + 1; i > 0 && i < m_ordineTab.size(); ++i) {
        auto* pulsante = qobject_cast<QPushButton*>(m_ordineTab[i]);
        // isVisible checks that the button is actually shown, not only visible relative to the
        // window.
        if (pulsante && pulsante->isVisible() && pulsante->isEnabled()) return pulsante;
    }
    return nullptr;
}

void ConvenzioniFinestra::GiraScheda(int passo)
{
    const int schede = m_schede->count();
    int i = m_schede->currentIndex();
    for (int k = 0; k < schede; ++k) {
        // Wraps around: with 4 tabs at index 0 and passo -1, (0 - 1 + 4) % 4 = 3. Disabled tabs
        // are skipped, and with none enabled, count steps bring i back to the start.
        i = (i + passo + schede) % schede;
        if (m_schede->isTabEnabled(i)) break;
    }
    m_schede->setCurrentIndex(i);
    AlPrimoDellaScheda();
}

void ConvenzioniFinestra::AlPrimoDellaScheda()
{
    QWidget* pagina = m_schede->currentWidget();
    if (!pagina) return;
    // Walks the focus chain from the page until it comes back to it; isAncestorOf keeps only the
    // page's own controls.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ConvenzioniFinestra::AssegnaTastiAccesso(const QList<QAbstractButton*>& pulsanti, QString riservate)
{
    QStringList didascalie;
    for (const QAbstractButton* pulsante : pulsanti) didascalie << pulsante->text();
    const QStringList con = conTasti(didascalie, std::move(riservate));
    for (qsizetype i = 0; i < pulsanti.size(); ++i) {
        // Only captions that changed are set again.
        if (con[i] != didascalie[i]) pulsanti[i]->setText(con[i]);
    }
}

void ConvenzioniFinestra::AssegnaTastiAccesso(const QList<QAction*>& voci)
{
    QList<QAction*> conTesto;
    QStringList didascalie;
    for (QAction* voce : voci) {
        // Separators are left out so that captions and actions keep the same indexes.
        if (voce->isSeparator()) continue;
        conTesto << voce;
        didascalie << voce->text();
        // Each submenu chooses its letters on its own, with nothing reserved from the menu above.
        if (voce->menu()) AssegnaTastiAccesso(voce->menu()->actions());
    }
    const QStringList con = conTasti(didascalie, {});
    for (qsizetype i = 0; i < conTesto.size(); ++i) {
        if (con[i] != didascalie[i]) conTesto[i]->setText(con[i]);
    }
}

QString ConvenzioniFinestra::SenzaTastoAccesso(const QString& didascalia)
{
    QString testo;
    for (qsizetype i = 0; i < didascalia.size(); ++i) {
        // A '&' is dropped and the character after it kept, so "&&" gives one '&' and a trailing
        // '&' stays. Example: "Salva &e chiudi" gives "Salva e chiudi".
        if (didascalia[i] == u'&' && i + 1 < didascalia.size()) ++i;
        testo += didascalia[i];
    }
    return testo;
}

void ConvenzioniFinestra::EntroLoSchermo(QWidget& finestra)
{
    const QScreen* video = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen();
    // The free size is the available screen area minus the frame's thickness, found as
    // frameGeometry minus the client size.
    const QSize libero = video->availableGeometry().size() - (finestra.frameGeometry().size() - finestra.size());
    if (finestra.width() > libero.width() || finestra.height() > libero.height())
        finestra.resize(finestra.size().boundedTo(libero).expandedTo(finestra.minimumSize()));
}

QIcon ConvenzioniFinestra::IconaProgramma()
{
    return QIcon(QStringLiteral(":/icone/tormavellino.svg"));
}

void ConvenzioniFinestra::ImpostaItaliano(QApplication& applicazione)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* traduzione = new QTranslator(&applicazione);
    // Qt's catalogue is installed only when it loads; the print texts are installed either way.
    if (traduzione->load(QStringLiteral("qt_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduzione);
    // Installed after Qt's, so asked first.
    QApplication::installTranslator(new TraduzioniStampa(&applicazione));
}
