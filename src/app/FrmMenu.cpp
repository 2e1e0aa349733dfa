/*
 * The main window hosts every other window as a subwindow of its MDI area. Each open window is
 * tracked by a QPointer, so a destroyed window reads as null and is created afresh on the next
 * request. Menu entries built by voce first store their mode and title in the shared state, and
 * only then run their own handler. apriSelezione depends on this order: it reuses the selection
 * window only when its mode matches the one just stored, and otherwise closes it and opens a new
 * one. apriDomanda re-triggers the "Domande" entries so that audit findings open exactly as a menu
 * click would. Closing the window asks for confirmation and then terminates the application.
 */
#include "app/FrmMenu.h"

#include "app/FrmControlloArchivio.h"
#include "core/CaricaDistilleria.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"
#include "core/LogErrori.h"
#include "distiller/FrmSelezionaFatture.h"
#include "distiller/FrmSelezione.h"
#include "distiller/frmInizializza.h"
#include "distiller/frmCarico.h"
#include "distiller/frmScarico.h"
#include "exchange/BackupRestore.h"
#include "help/Help.h"
#include "help/frmAbout.h"
#include "producer/FrmProduttore_SelezionaProd.h"
#include "producer/FrmProduttore_carico.h"
#include "producer/Frmproduttore_Domanda.h"
#include "producer/frmProduttori_CambioDomanda.h"
#include "producer/frmProduttori_CambioUtf.h"
#include "producer/frmProduttori_Scarico.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

FrmMenu::FrmMenu(Contesto& contesto, QWidget* parent)
    : QMainWindow(parent), m_contesto(contesto), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmMenu"));
    // Sets the background colour of the empty MDI area.
    m_area->setBackground(QColor(0xe9, 0xe4, 0xdc));
    setCentralWidget(m_area);
    setWindowIcon(ConvenzioniFinestra::IconaProgramma());
    resize(1024, 720);
    // Registers the area so the window service opens subwindows inside it. The destructor
    // unregisters it.
    m_contesto.servizi.finestre.impostaArea(m_area);
    // These factories are handed to the selection windows so they can open the related windows.
    m_azioniSelezione.elencoFatture = [](Contesto& contesto) { return new FrmSelezionaFatture(contesto); };
    m_azioniSelezione.scarico = [](Contesto& contesto) { return new frmScarico(contesto); };
    m_azioniProduttori.domanda = [](Contesto& contesto) { return new Frmproduttore_Domanda(contesto); };
    m_azioniProduttori.associazione = [](Contesto& contesto) { return new FrmProduttore_SelezionaProd(contesto); };
    m_azioniProduttori.cambioDomanda = [](Contesto& contesto) { return new frmProduttori_CambioDomanda(contesto); };
    m_azioniProduttori.cambioUtf = [](Contesto& contesto) { return new frmProduttori_CambioUtf(contesto); };
    m_azioniProduttori.scarico = [](Contesto& contesto) { return new frmProduttori_Scarico(contesto); };
    // When the archiver needs another disk, it asks through BackupRestore, using this window's
    // title.
    m_xZipDataBase.richiestaDisco = [this](int numeroDisco) {
        BackupRestore::RichiestaDisco(m_contesto, m_xZipDataBase, windowTitle(), numeroDisco);
    };
    creaMenu();

    // If the database does not open, construction stops here. The menus already exist, but the
    // title stays unset and the distillery is not loaded.
    if (!Gestione_DataBase::ApriDatabase(m_contesto, false)) return;
    setWindowTitle(md_Globali::TITOLO_DOMANDA + QStringLiteral(" - Campagna ") + md_Globali::CAMPAGNA_IN_CORSO);
    Trappola(m_contesto, QStringLiteral("FrmMenu Form_Load"), [this] {
        // When no distillery can be loaded, the initialisation window is opened so one can be set
        // up.
        if (!Md_FunzioniGenerali::CaricaDistilleria(m_contesto)) apriDistilleria();
    });
}

FrmMenu::~FrmMenu()
{
    // Unregisters the area so the window service holds no pointer to it once this window is gone.
    m_contesto.servizi.finestre.impostaArea(nullptr);
}

QAction* FrmMenu::voce(QMenu* gruppo, const QString& didascalia, std::optional<int> modo, const QString& titolo)
{
    QAction* azione = gruppo->addAction(didascalia);
    // This slot is connected before any caller's, so Qt runs it first on each trigger: mode and
    // title are stored before the entry's own handler reads them. An entry without a mode keeps
    // the previous mode but still sets its title.
    connect(azione, &QAction::triggered, this, [this, modo, titolo] {
        if (modo) m_contesto.stato.vModoOperativo = *modo;
        m_contesto.stato.sTitolo = titolo;
    });
    return azione;
}

void FrmMenu::creaMenu()
{
    using md_Globali::TITOLO_DOMANDA;
    QMenu* gestione = menuBar()->addMenu(QStringLiteral("Gestione"));

    QMenu* fatturazione = gestione->addMenu(QStringLiteral("Fatturazione"));
    // The entry is kept so apriDomanda can trigger it as if it had been clicked.
    m_voceDomande = voce(fatturazione, QStringLiteral("Domande"), 0, QStringLiteral(" Domande "));
    // All distiller entries share this handler. The mode stored for the chosen entry (0, 1, 3, 5
    // or 4) decides whether the open selection window is reused or replaced.
    connect(m_voceDomande, &QAction::triggered, this, [this] { apriSelezione(m_frmSelezione, m_azioniSelezione); });
    connect(voce(fatturazione, QStringLiteral("Fatture"), 1, QStringLiteral(" Fatture ")), &QAction::triggered, this,
            [this] { apriSelezione(m_frmSelezione, m_azioniSelezione); });
    fatturazione->addSeparator();
    connect(voce(fatturazione, QStringLiteral("Cambio N° Domanda"), 3, QStringLiteral(" Cambio Num. Domande ")), &QAction::triggered, this,
            [this] { apriSelezione(m_frmSelezione, m_azioniSelezione); });
    fatturazione->addSeparator();
    connect(voce(fatturazione, QStringLiteral("Stampe"), 5, QStringLiteral("Stampa Domanda ")), &QAction::triggered, this,
            [this] { apriSelezione(m_frmSelezione, m_azioniSelezione); });
    // This entry stores nothing useful: it is disabled and has no handler of its own.
    voce(fatturazione, QStringLiteral("Stampe Bolle"), std::nullopt, QStringLiteral("Stampa Bolle "))->setEnabled(false);
    fatturazione->addSeparator();
    connect(voce(fatturazione, QStringLiteral("Scarico Domande"), 4, QStringLiteral(" Scarico della Domanda ")), &QAction::triggered, this,
            [this] { apriSelezione(m_frmSelezione, m_azioniSelezione); });
    fatturazione->addSeparator();
    // The load window has its own pointer and is not tied to a mode. Mode 6 is still stored when
    // it opens.
    connect(voce(fatturazione, QStringLiteral("Carico fornitura"), 6, QStringLiteral(" Carico della Domanda ")),
            &QAction::triggered, this, [this] { mostraNelMenu(m_frmCarico, [this] { return new frmCarico(m_contesto); }); });

    gestione->addSeparator();
    QMenu* conferimenti = gestione->addMenu(QStringLiteral("Conferimenti"));
    // Connects a producer-side entry to the producer selection window, which follows the same mode
    // rule as the distiller one.
    const auto produttori = [this](QAction* azione) {
        connect(azione, &QAction::triggered, this, [this] { apriSelezione(m_frmProduttoriSelezione, m_azioniProduttori); });
    };
    m_voceDomandeProduttori = voce(conferimenti, QStringLiteral("Domande"), 7, QStringLiteral(" Domande del distillatore "));
    produttori(m_voceDomandeProduttori);
    QAction* produttore = voce(conferimenti, QStringLiteral("Produttore"), 8, QStringLiteral(" Produttore "));
    // The entry is built but stays hidden and disabled.
    produttore->setVisible(false);
    produttore->setEnabled(false);
    produttori(voce(conferimenti, QStringLiteral("Certificati UTF"), 11, QStringLiteral(" Certificato UTF ")));
    conferimenti->addSeparator();
    QMenu* cambio = conferimenti->addMenu(QStringLiteral("Cambio N° "));
    produttori(voce(cambio, QStringLiteral("Domanda"), 12, QStringLiteral(" Cambio Num. Domande del Produttore")));
    produttori(voce(cambio, QStringLiteral("Certificato UTF"), 13, QStringLiteral(" Cambio Num. Certificato Utf")));
    conferimenti->addSeparator();
    QMenu* stampe = conferimenti->addMenu(QStringLiteral("Stampe riepilogative"));
    produttori(voce(stampe, QStringLiteral("Domanda"), 18, QStringLiteral("Stampa Domanda del distillatore")));
    QAction* prospetto = stampe->addAction(QStringLiteral("Prospetto a saldo"));
    prospetto->setVisible(false);
    prospetto->setEnabled(false);
    produttori(voce(stampe, QStringLiteral("UTF"), 19, QStringLiteral("Stampa UTF ")));
    conferimenti->addSeparator();
    produttori(voce(conferimenti, QStringLiteral("Scarica Domanda"), 16, QStringLiteral(" Scarico delle Domande distillatore ")));
    conferimenti->addSeparator();
    connect(voce(conferimenti, QStringLiteral("Carico fornitura"), 14, QStringLiteral(" Carico ") + TITOLO_DOMANDA),
            &QAction::triggered, this,
            [this] { mostraNelMenu(m_frmProduttoreCarico, [this] { return new FrmProduttore_carico(m_contesto); }); });

    gestione->addSeparator();
    connect(gestione->addAction(QStringLiteral("Esci")), &QAction::triggered, this, &QWidget::close);

    QMenu* sistema = menuBar()->addMenu(QStringLiteral("Funzioni di sistema"));
    connect(voce(sistema, QStringLiteral("Inizializza Distilleria"), std::nullopt,
                 QStringLiteral(" Inizializza Distilleria ")),
            &QAction::triggered, this, &FrmMenu::apriDistilleria);
    // Added without voce, so opening the audit window leaves the mode and title unchanged.
    connect(sistema->addAction(QStringLiteral("Controllo archivio")), &QAction::triggered, this, [this] {
        mostraNelMenu(m_frmControlloArchivio, [this] {
            return new FrmControlloArchivio(m_contesto, [this](const Rilievo& rilievo) { apriDomanda(rilievo); });
        });
    });
    QMenu* archivi = sistema->addMenu(QStringLiteral("Archivi"));
    // Operation 0 is Backup and 1 is Restore. The value is passed unchanged to BackupRestore.
    for (const int operazione : {0, 1}) {
        connect(archivi->addAction(operazione == 0 ? QStringLiteral("Backup") : QStringLiteral("Restore")),
                &QAction::triggered, this, [this, operazione] {
                    BackupRestore::EseguiVoceArchivi(m_contesto, m_xZipDataBase, operazione, windowTitle());
                });
    }

    connect(menuBar()->addAction(QStringLiteral("Versione")), &QAction::triggered, this,
            [this] { mostraNelMenu(m_frmAbout, [this] { return new frmAbout(m_contesto); }); });
    connect(menuBar()->addAction(QStringLiteral("Help")), &QAction::triggered, this, [this] {
        Trappola(m_contesto, QStringLiteral("FrmMenu mnuHelp_Click"), [this] { Help::MostraHelp(m_contesto, QString()); });
    });
    // Access keys are assigned only after every top-level menu and action exists.
    ConvenzioniFinestra::AssegnaTastiAccesso(menuBar()->actions());
}

// The selection window of the finding's side, as its menu entry "Domande" opens it, on the application.
void FrmMenu::apriDomanda(const Rilievo& rilievo)
{
    // Triggering the entry sets mode 0 or 7 and opens or reuses the selection window for that
    // side. The application is shown only if that window exists afterwards. Only the distiller
    // side passes the progressive.
    if (rilievo.lato == ControlloArchivio::LatoDistillatore) {
        m_voceDomande->trigger();
        if (m_frmSelezione) m_frmSelezione->MostraDomanda(rilievo.domanda, rilievo.progressivo, rilievo.campagna);
    } else {
        m_voceDomandeProduttori->trigger();
        if (m_frmProduttoriSelezione) m_frmProduttoriSelezione->MostraDomanda(rilievo.domanda, rilievo.campagna);
    }
}

void FrmMenu::apriDistilleria()
{
    mostraNelMenu(m_frmInizializza, [this] { return new frmInizializza(m_contesto); });
}

template <class Finestra, class Azioni>
void FrmMenu::apriSelezione(QPointer<Finestra>& aperta, const Azioni& azioni)
{
    // A window open for a different mode is replaced. The pointer is cleared before close(), so a
    // new window is created even if closing does not destroy the old one.
    if (aperta && aperta->modo() != m_contesto.stato.vModoOperativo) {
        Finestra* altra = aperta;
        aperta = nullptr;
        altra->close();
    }
    // mostraNelMenu works on QPointer<QWidget>, so the window goes through one and is cast back
    // afterwards. azioni is captured by reference; callers pass members of this object.
    QPointer<QWidget> finestra = aperta.data();
    mostraNelMenu(finestra, [this, &azioni] { return new Finestra(m_contesto, azioni); });
    aperta = qobject_cast<Finestra*>(finestra.data());
}

void FrmMenu::mostraNelMenu(QPointer<QWidget>& finestra, const std::function<QWidget*()>& crea)
{
    // An open window is brought forward: its MDI frame, if it has one, is made active, and then
    // the window itself.
    if (finestra) {
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) m_area->setActiveSubWindow(cornice);
        finestra->activateWindow();
        return;
    }
    finestra = crea();
    // A new window is handed to the window service to open inside this main window.
    m_contesto.servizi.finestre.apri(finestra, ModoFinestra::NelMenu);
}

void FrmMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once shown, the window is kept within the screen.
    ConvenzioniFinestra::EntroLoSchermo(*this);
}

void FrmMenu::closeEvent(QCloseEvent* event)
{
    // Any answer other than Si ignores the close, so the session goes on. Si accepts the close and
    // ends the application with code 0.
    const Risposta risposta = m_contesto.messaggi().mostra({Icona::Domanda, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
                                                            QStringLiteral("Abbandonare la sessione di lavoro ?")});
    if (risposta != Risposta::Si) {
        event->ignore();
        return;
    }
    event->accept();
    m_contesto.applicazione().termina(0);
}
