#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QApplication;
class QWidget;

// The keyboard and screen habits every window of the program shares, set up by one call in the
// window's constructor:
// - the window opens a third of the free width and a quarter of the free height over the main
//   window or over the screen, with the program's icon;
// - the tab order follows the screen (the order of the layouts, row by row); display-only fields
//   take the focus on a click but not on Tab; Tab leaves a list instead of moving among its cells;
// - the focus starts on the first field that takes typing, else on the first control;
// - Esc presses the window's "Esci";
// - buttons and check boxes get an access key (Alt+letter) when their caption has none.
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

    // Access keys for the captions that have none: the first letter when free, else the first
    // letter of another word, else any letter. Captions alike share their letter; `riservate`
    // are letters taken elsewhere in the same window (lower case).
    static void AssegnaTastiAccesso(const QList<QAbstractButton*>& pulsanti, QString riservate = {});
    static void AssegnaTastiAccesso(const QList<QAction*>& voci);

    // The caption as the user reads it: without the access-key marker.
    static QString SenzaTastoAccesso(const QString& didascalia);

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

    QWidget& m_finestra;
    Posizione m_posizione;
    QWidget* m_primoCampo = nullptr;
    QAbstractButton* m_esci = nullptr;
    QList<QWidget*> m_ordineTab;
    bool m_aperta = false;
};
