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
#include <QTableView>
#include <QTextEdit>
#include <QTranslator>

#include <algorithm>

namespace {

const QString ESCI = QStringLiteral("Esci");

// The position of the access-key letter in the caption, or -1.
qsizetype posizioneTasto(const QString& didascalia)
{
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
    const auto libera = [&](qsizetype i) { return didascalia[i].isLetter() && !usate.contains(didascalia[i].toLower()); };
    QList<qsizetype> candidate;
    for (qsizetype i = 0; i < didascalia.size(); ++i) {
        if (i == 0 || didascalia[i - 1] == u' ') candidate << i;
    }
    for (qsizetype i = 0; i < didascalia.size(); ++i) candidate << i;
    for (const qsizetype i : candidate) {
        if (libera(i)) return i;
    }
    return -1;
}

// The captions with their access keys; captions alike share one.
QStringList conTasti(const QStringList& didascalie, QString usate)
{
    for (const QString& d : didascalie) {
        if (const qsizetype p = posizioneTasto(d); p >= 0) usate += d[p].toLower();
    }
    QHash<QString, QString> scelte;
    QStringList risultato;
    for (const QString& d : didascalie) {
        if (d.trimmed().isEmpty() || posizioneTasto(d) >= 0) {
            risultato << d;
            continue;
        }
        if (!scelte.contains(d)) {
            const qsizetype p = sceltaTasto(d, usate);
            QString con = d;
            if (p >= 0) {
                con.insert(p, u'&');
                usate += d[p].toLower();
            }
            scelte.insert(d, con);
        }
        risultato << scelte.value(d);
    }
    return risultato;
}

bool prendeTesto(const QWidget* w)
{
    if (const auto* campo = qobject_cast<const QLineEdit*>(w)) return !campo->isReadOnly();
    if (const auto* testo = qobject_cast<const QPlainTextEdit*>(w)) return !testo->isReadOnly();
    if (const auto* testo = qobject_cast<const QTextEdit*>(w)) return !testo->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

void raccogli(const QLayout* layout, QList<QWidget*>& ordine);

void raccogli(QWidget* w, QList<QWidget*>& ordine)
{
    if (w->isWindow()) return;
    if (w->focusPolicy() & Qt::TabFocus) ordine << w;
    if (w->layout()) raccogli(w->layout(), ordine);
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
        std::stable_sort(elementi.begin(), elementi.end(), [&](int a, int b) { return posizione(a) < posizione(b); });
    }
    for (const int i : elementi) {
        QLayoutItem* elemento = layout->itemAt(i);
        if (elemento->widget()) raccogli(elemento->widget(), ordine);
        else if (elemento->layout()) raccogli(elemento->layout(), ordine);
    }
}

// The main window the window belongs to: the end of its chain of owners.
const QWidget* finestraPrincipale(const QWidget& finestra)
{
    const QWidget* w = finestra.parentWidget();
    while (w && w->parentWidget()) w = w->parentWidget();
    return w;
}

}  // namespace

ConvenzioniFinestra& ConvenzioniFinestra::Applica(QWidget& finestra, Posizione posizione)
{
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

ConvenzioniFinestra::ConvenzioniFinestra(QWidget& finestra, Posizione posizione)
    : QObject(&finestra), m_finestra(finestra), m_posizione(posizione)
{
    setObjectName(QStringLiteral("ConvenzioniFinestra"));
    finestra.setWindowIcon(IconaProgramma());
    finestra.installEventFilter(this);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &finestra, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &ConvenzioniFinestra::Esci);
}

bool ConvenzioniFinestra::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == &m_finestra && evento->type() == QEvent::Show && !m_aperta) {
        // The window's own opening first (lists loaded on showing), then the conventions.
        m_aperta = true;
        static_cast<QObject&>(m_finestra).event(evento);
        PrimaApertura();
        return true;
    }
    // Ctrl+Tab leaves a list as Tab does.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QAbstractItemView*>(oggetto)) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if ((tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab) && (tasto->modifiers() & Qt::ControlModifier)) {
            QKeyEvent senzaCtrl(QEvent::KeyPress, tasto->key(), tasto->modifiers() & ~Qt::ControlModifier);
            QCoreApplication::sendEvent(oggetto, &senzaCtrl);
            return true;
        }
    }
    return false;
}

void ConvenzioniFinestra::PrimaApertura()
{
    for (QAbstractItemView* lista : m_finestra.findChildren<QAbstractItemView*>()) {
        lista->setTabKeyNavigation(false);
        lista->installEventFilter(this);
    }
    for (QPlainTextEdit* testo : m_finestra.findChildren<QPlainTextEdit*>()) testo->setTabChangesFocus(true);
    for (QTextEdit* testo : m_finestra.findChildren<QTextEdit*>()) testo->setTabChangesFocus(true);
    // What only shows a value is reached by a click, not on the way through the window.
    for (QLineEdit* campo : m_finestra.findChildren<QLineEdit*>()) {
        if (campo->isReadOnly() && (campo->focusPolicy() & Qt::TabFocus)) campo->setFocusPolicy(Qt::ClickFocus);
    }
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
    const auto rango = [this](const QAbstractButton* p) {
        return (p->isVisibleTo(&m_finestra) ? 0 : 2) + (qobject_cast<const QPushButton*>(p) ? 0 : 1);
    };
    std::stable_sort(pulsanti.begin(), pulsanti.end(), [&](auto* a, auto* b) { return rango(a) < rango(b); });
    // Inside the main window the letters of its menu are taken.
    QString riservate;
    if (!m_finestra.isWindow()) {
        for (const QMenuBar* barra : m_finestra.window()->findChildren<QMenuBar*>()) {
            for (const QAction* voce : barra->actions()) {
                if (const qsizetype p = posizioneTasto(voce->text()); p >= 0) riservate += voce->text()[p].toLower();
            }
        }
    }
    AssegnaTastiAccesso(pulsanti, riservate);

    AdattaAlleListe();
    Posiziona();

    QWidget* primo = m_primoCampo;
    for (QWidget* w : m_ordineTab) {
        if (primo) break;
        if (w->isVisibleTo(&m_finestra) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && prendeTesto(w)) primo = w;
    }
    for (QWidget* w : m_ordineTab) {
        if (primo) break;
        if (w->isVisibleTo(&m_finestra) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) primo = w;
    }
    if (primo) primo->setFocus(Qt::OtherFocusReason);
}

void ConvenzioniFinestra::ImpostaOrdineTab()
{
    QList<QWidget*>& ordine = m_ordineTab;
    if (ordine.isEmpty() && m_finestra.layout()) raccogli(m_finestra.layout(), ordine);
    ordine.removeIf([](const QWidget* w) { return !(w->focusPolicy() & Qt::TabFocus); });
    for (qsizetype i = 1; i < ordine.size(); ++i) QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

// A window with lists opens wide enough for their columns, within the screen.
void ConvenzioniFinestra::AdattaAlleListe()
{
    int mancante = 0;
    for (const QTableView* lista : m_finestra.findChildren<QTableView*>()) {
        if (!lista->isVisibleTo(&m_finestra)) continue;
        const int necessaria = lista->horizontalHeader()->length() + lista->verticalHeader()->sizeHint().width() +
                               lista->verticalScrollBar()->sizeHint().width() + 2 * lista->frameWidth();
        mancante = std::max(mancante, necessaria - lista->width());
    }
    if (mancante <= 0) return;
    QWidget* cornice = m_finestra.isWindow() ? &m_finestra : m_finestra.parentWidget();
    const QScreen* schermo = m_finestra.screen() ? m_finestra.screen() : QGuiApplication::primaryScreen();
    int massima = schermo->availableGeometry().width();
    if (!cornice->isWindow() && cornice->parentWidget()) massima = cornice->parentWidget()->width();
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
    const QWidget* principale = finestraPrincipale(m_finestra);
    Md_FunzioniGenerali::CentraForm(m_finestra, schermo || !principale, principale);
}

void ConvenzioniFinestra::Esci()
{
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
    if (esci && esci->isEnabled()) esci->click();
}

void ConvenzioniFinestra::AssegnaTastiAccesso(const QList<QAbstractButton*>& pulsanti, QString riservate)
{
    QStringList didascalie;
    for (const QAbstractButton* pulsante : pulsanti) didascalie << pulsante->text();
    const QStringList con = conTasti(didascalie, std::move(riservate));
    for (qsizetype i = 0; i < pulsanti.size(); ++i) {
        if (con[i] != didascalie[i]) pulsanti[i]->setText(con[i]);
    }
}

void ConvenzioniFinestra::AssegnaTastiAccesso(const QList<QAction*>& voci)
{
    QList<QAction*> conTesto;
    QStringList didascalie;
    for (QAction* voce : voci) {
        if (voce->isSeparator()) continue;
        conTesto << voce;
        didascalie << voce->text();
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
        if (didascalia[i] == u'&' && i + 1 < didascalia.size()) ++i;
        testo += didascalia[i];
    }
    return testo;
}

QIcon ConvenzioniFinestra::IconaProgramma()
{
    return QIcon(QStringLiteral(":/icone/tormavellino.svg"));
}

void ConvenzioniFinestra::ImpostaItaliano(QApplication& applicazione)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* traduzione = new QTranslator(&applicazione);
    if (traduzione->load(QStringLiteral("qt_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduzione);
}
