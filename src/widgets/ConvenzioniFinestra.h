#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QApplication;
class QComboBox;
class QKeyEvent;
class QTabWidget;
class QWidget;

// The keyboard and screen habits every window of the program shares, set up by one call in the
// window's constructor:
// - the window opens a third of the free width and a quarter of the free height over the main
//   window or over the screen, never larger than the screen, with the program's icon;
// - the tab order follows the screen (the order of the layouts, row by row); display-only fields
//   take the focus on a click but not on Tab; Tab leaves a list instead of moving among its cells;
// - the focus starts on the first field that takes typing, else on the first control;
// - Esc presses the window's "Esci", or only closes the drop-down list that is open;
// - buttons, check boxes and tabs get an access key (Alt+letter) when their caption has none;
// - a key presses a button as a click does: an access key first moves the focus to the button, so
//   the field just left runs its leave rules, and the button acts only when the focus arrived;
//   Enter presses the focused button;
// - entering a list by Tab makes its first row current and marked (a window opening on it only
//   shows the current row); Space marks the current row or takes its mark away, Ctrl+Up and
//   Ctrl+Down move without marking; Enter in a list presses the window's first action, the first
//   button after the list;
// - Ctrl+Tab and Ctrl+Shift+Tab turn the tabs and put the focus on the page's first control.
class ConvenzioniFinestra : public QObject {
    Q_OBJECT

public:
    enum class Posizione { FinestraPrincipale, Schermo };

    // Call at the end of the window's constructor; the rest happens when the window first shows.
    static ConvenzioniFinestra& Applica(QWidget& finestra, Posizione posizione = Posizione::FinestraPrincipale);

    // Where the focus starts; by default the first field that takes typing.
    ConvenzioniFinestra& conPrimoCampo(QWidget* campo);
    // What Esc presses; by default the visible button captioned "Esci".
    ConvenzioniFinestra& conEsci(QAbstractButton* pulsante);
    // The tab order, when the layouts' order is not the screen's.
    ConvenzioniFinestra& conOrdineTab(QList<QWidget*> ordine);
    // What Enter in these fields presses, as its access key would: the focus moves to the button
    // first, and it acts only when a leave rule did not keep the focus (a one-field window's
    // "Salva", a filter's "Cerca ...").
    ConvenzioniFinestra& conInvio(const QList<QWidget*>& campi, QAbstractButton* pulsante);

    // Access keys for the captions that have none: the first letter when free, else the first
    // letter of another word, else any letter. Captions alike share their letter; `riservate`
    // are letters taken elsewhere in the same window (lower case).
    static void AssegnaTastiAccesso(const QList<QAbstractButton*>& pulsanti, QString riservate = {});
    static void AssegnaTastiAccesso(const QList<QAction*>& voci);

    // The caption as the user reads it: without the access-key marker.
    static QString SenzaTastoAccesso(const QString& didascalia);

    // A window larger than the available screen, its frame counted, shrinks to it.
    static void EntroLoSchermo(QWidget& finestra);

    static QIcon IconaProgramma();

    // Qt's own texts (standard buttons, file and print dialogs, the fields' context menu) in Italian,
    // and the Italian locale, whatever the machine's.
    static void ImpostaItaliano(QApplication& applicazione);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    ConvenzioniFinestra(QWidget& finestra, Posizione posizione);
    void PrimaApertura();
    void ImpostaOrdineTab();
    void AdattaAlleListe();
    void Posiziona();
    void Esci();
    static void EntraNellaLista(QAbstractItemView& lista, bool segna);
    static bool SegnaNellaLista(QAbstractItemView& lista, const QKeyEvent& tasto);
    QAbstractButton* PrimaAzioneDopo(const QWidget* lista) const;
    void GiraScheda(int passo);
    void AlPrimoDellaScheda();

    QWidget& m_finestra;
    Posizione m_posizione;
    QWidget* m_primoCampo = nullptr;
    QAbstractButton* m_esci = nullptr;
    QList<QWidget*> m_ordineTab;
    QHash<const QWidget*, QAbstractButton*> m_invio;
    // The lists of the drop-down lists, with their drop-down list.
    QHash<const QAbstractItemView*, QComboBox*> m_tendine;
    QTabWidget* m_schede = nullptr;
    bool m_aperta = false;
};
