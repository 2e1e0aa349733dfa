/*
 * Builds the window that lists producer applications for the operating mode found in the shared
 * state when it opens: a filter box (number, campaign, the printed and exported ticks), a table
 * loaded through SelezioneProduttori, and button frames of which at most the one for the mode is
 * shown. Every search goes through Cerca, which rebuilds the filter from the widgets and reloads
 * the grid. Buttons that open another window first copy the chosen row into the shared state
 * through SEL_RECORD, open that window modal, then search again. The mode and title are written
 * back to the shared state before each button runs, and closing clears the campaign filter.
 */
#include "producer/FrmProduttori_Selezione.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "help/Help.h"
#include "producer/DomandaProduttore.h"
#include "producer/SelezioneProduttori.h"
#include "reports/StampeProduttore.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/CaricaCmb.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each frame lists the button indexes it owns; they run 1 to 14 and share m_cmddati with index 0,
// the "Cerca ..." button built separately, which is why the array holds 15.
const QList<CornicePulsanti> CORNICI{
    {"Fra_Nuovo_Mod_Canc_Esci", {{1, "Nuovo"}, {2, "Modifica"}, {3, "Cancella"}, {4, "Esci"}, {5, "Help"}}},
    {"FraSeleziona_Esci", {{6, "Seleziona"}, {7, "Esci"}, {8, "Help"}}},
    {"FraStampa_Esci", {{9, "Stampa"}, {10, "Esci"}, {11, "Help"}}},
    {"FraScarico_Esci", {{12, "Scarico"}, {13, "Esci"}, {14, "Help"}}},
};

// Maps the mode to the frame to show: 7 gives the new/modify/delete frame, 11 to 13 the selection
// frame, 18 and 19 the print frame, 16 the export frame; any other mode gives -1 and Form_Load
// then leaves every frame hidden.
int cornice(int modo)
{
    switch (modo) {
    case 7: return 0;
    case 11:
    case 12:
    case 13: return 1;
    case 18:
    case 19: return 2;
    case 16: return 3;
    }
    return -1;
}

// One label for every button action run through Trappola.
const QString ETICHETTA_PULSANTI = QStringLiteral(" FrmProduttori_Selezione CmdDATI_Click");

}  // namespace

// Mode and title are copied here, so later changes to the shared state by other windows do not
// change what this window lists or opens.
FrmProduttori_Selezione::FrmProduttori_Selezione(Contesto& contesto, AzioniProduttori azioni, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_azioni(std::move(azioni)),
      m_modo(contesto.stato.vModoOperativo),
      m_titolo(contesto.stato.sTitolo),
      m_txtSEL_NumDom(new CampoTesto(contesto.applicazione(), this)),
      m_cmbDomAnnualita(new QComboBox(this)),
      m_lista{new QLabel(this), new QTableView(this), new ModelloLista(this)}
{
    setObjectName(QStringLiteral("FrmProduttori_Selezione"));

    auto* filtro = new QGroupBox(this);
    filtro->setObjectName(QStringLiteral("Fra_Selezione"));
    auto* numero = new QLabel(QStringLiteral("Numero domanda : "), filtro);
    m_txtSEL_NumDom->setObjectName(QStringLiteral("TxtSEL_NumDom_0"));
    // Only integer keys reach the number, at most 11 characters.
    m_txtSEL_NumDom->impostaFiltri({Md_FunzioniGenerali::Keypress_Integer});
    m_txtSEL_NumDom->setMaxLength(11);
    numero->setBuddy(m_txtSEL_NumDom);
    auto* campagna = new QLabel(QStringLiteral("Campagna : "), filtro);
    m_cmbDomAnnualita->setObjectName(QStringLiteral("CmbDomAnnualita"));
    campagna->setBuddy(m_cmbDomAnnualita);
    auto* stampate = new QGroupBox(QStringLiteral("Seleziona tutte le  domande  "), filtro);
    stampate->setObjectName(QStringLiteral("Frastampate"));
    auto* spunte = new QHBoxLayout(stampate);
    const std::array<const char*, 2> didascalie{"Stampate", "Scaricate"};
    // m_check1 has two entries, giving Check1_0 "Stampate" and Check1_1 "Scaricate"; a click on
    // either reloads through Check1_Click.
    for (size_t i = 0; i < m_check1.size(); ++i) {
        m_check1[i] = new QCheckBox(QLatin1String(didascalie[i]), stampate);
        m_check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        spunte->addWidget(m_check1[i]);
        connect(m_check1[i], &QCheckBox::clicked, this, [this] {
            Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione Check1_Click"), [this] { Check1_Click(); });
        });
    }
    m_cmddati[0] = new QPushButton(QStringLiteral("Cerca ..."), filtro);
    m_cmddati[0]->setObjectName(QStringLiteral("Cmddati_0"));
    connect(m_cmddati[0], &QPushButton::clicked, this, [this] { CmdDATI_Click(0); });
    auto* griglia = new QGridLayout(filtro);
    griglia->addWidget(numero, 0, 0);
    griglia->addWidget(m_txtSEL_NumDom, 0, 1);
    griglia->addWidget(campagna, 1, 0);
    griglia->addWidget(m_cmbDomAnnualita, 1, 1);
    // The tick group spans both rows in column 2; the empty column 4 takes the spare width so the
    // fields stay packed to the left.
    griglia->addWidget(stampate, 0, 2, 2, 1);
    griglia->addWidget(m_cmddati[0], 1, 3, Qt::AlignBottom);
    griglia->setColumnStretch(4, 1);

    m_lista.didascalia->setObjectName(QStringLiteral("didascalia_TDBG_SelProd"));
    m_lista.griglia->setObjectName(QStringLiteral("TDBG_SelProd"));
    m_lista.modello->setObjectName(QStringLiteral("Data_produttore"));
    GrigliaLista::PreparaGriglia(m_lista.griglia, m_lista.modello);
    m_lista.didascalia->setBuddy(m_lista.griglia);

    // RigaCornici is given m_cornici and m_cmddati together with CORNICI; Form_Load and the tab
    // order below both rely on those slots being filled here, each button calling CmdDATI_Click
    // with its CORNICI index.
    QHBoxLayout* pulsanti = Md_FunzioniGenerali::RigaCornici(*this, CORNICI, m_cornici, m_cmddati,
                                                             [this](int indice) { CmdDATI_Click(indice); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(m_lista.didascalia);
    layout->addWidget(m_lista.griglia, 1);
    layout->addLayout(pulsanti);
    resize(790, 520);

    // activated fires only on a user's choice, not on setCurrentIndex, so code that sets the
    // campaign calls CmbDomAnnualita_Click itself.
    connect(m_cmbDomAnnualita, &QComboBox::activated, this, [this] {
        Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione CmbDomAnnualita_Click"),
                 [this] { CmbDomAnnualita_Click(); });
    });
    // Clicking a column header searches again, ordered by that column's name in the model.
    connect(m_lista.griglia->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione TDBG_SelProd_HeadClick"),
                 [this, colonna] { Cerca(m_lista.modello->nomeColonna(colonna)); });
    });
    // Moving the current row copies it into the shared state at once, so the shared current
    // application follows the cursor, including moves caused by a reload.
    connect(m_lista.griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& corrente) { SEL_RECORD(corrente.row()); });
    // WidgetWithChildrenShortcut lets F1 work while the focus is on any widget inside this window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione Form_KeyDown"),
                 [this] { Help::MostraHelp(m_contesto, QStringLiteral("FRMSELEZIONE_DOMA")); });
    });

    // Form_Load runs only after every widget and connection exists, so its first load can already
    // update the current row through the selection connection.
    Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione Form_Load"), [this] { Form_Load(); });

    // The filter boxes, the ticks and "Cerca ...", the list and the buttons.
    QList<QWidget*> ordine = {m_txtSEL_NumDom, m_cmbDomAnnualita, m_check1[0], m_check1[1], m_cmddati[0], m_lista.griglia};
    // Buttons follow in CORNICI order, those of hidden frames included.
    for (const CornicePulsanti& c : CORNICI) {
        for (const Pulsante& pulsante : c.pulsanti) ordine << m_cmddati[static_cast<size_t>(pulsante.indice)];
    }
    // conInvio is given the number field and the "Cerca ..." button.
    ConvenzioniFinestra::Applica(*this).conOrdineTab(ordine).conInvio({m_txtSEL_NumDom}, m_cmddati[0]);
}

// The key under which both the grid load and the column setup look up this mode.
QString FrmProduttori_Selezione::chiave() const
{
    return SelezioneProduttori::chiaveModo(m_modo);
}

void FrmProduttori_Selezione::Form_Load()
{
    setWindowTitle(QStringLiteral("Elenco ") + m_titolo);
    // Ticks are enabled first because mode 16 below locks the first one.
    for (QCheckBox* spunta : m_check1) spunta->setEnabled(true);
    for (QGroupBox* c : m_cornici) c->setVisible(false);
    // At most one frame becomes visible, the one cornice picks for the mode.
    if (const int c = cornice(m_modo); c >= 0) m_cornici[static_cast<size_t>(c)]->setVisible(true);
    if (m_modo == 16) {
        // The export lists printed applications only.
        m_check1[0]->setChecked(true);
        m_check1[1]->setChecked(false);
        m_check1[0]->setEnabled(false);
    }

    // This first search runs before the campaigns are loaded, so it uses whatever campaign filter
    // the shared state holds; closeEvent leaves that empty.
    Cerca();

    const bool preimpostata = m_modo == 16 || m_modo == 18 || m_modo == 19;
    // When the campaign list loads, a second search runs with the campaign it shows.
    if (Md_FunzioniGenerali::CaricaCampagneSelezione(m_contesto, m_cmbDomAnnualita, preimpostata)) {
        CmbDomAnnualita_Click();
    }
}

void FrmProduttori_Selezione::Cerca(const QString& ordinaPer)
{
    // The campaign is taken from the shared state, not from the combo, so a campaign counts only
    // after CmbDomAnnualita_Click has stored it.
    const CriteriSelezioneProduttori criteri{m_txtSEL_NumDom->text(), m_check1[0]->isChecked(),
                                             m_check1[1]->isChecked(), m_contesto.stato.sCampagnaFiltro, ordinaPer};
    SelezioneProduttori::CaricaGriglia(m_contesto, m_lista, chiave(), false, SelezioneProduttori::ImpostaFiltro(criteri));
    // Columns are set again after every load, since the grid has been refilled.
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_lista, chiave());
}

void FrmProduttori_Selezione::MostraDomanda(const QString& numero, const QString& campagna)
{
    m_txtSEL_NumDom->setText(numero);
    // findText gives -1 for an unknown campaign, which leaves the combo with no entry; the handler
    // is then called by hand because setCurrentIndex does not emit activated.
    m_cmbDomAnnualita->setCurrentIndex(m_cmbDomAnnualita->findText(campagna));
    CmbDomAnnualita_Click();
    GrigliaLista::ScegliPrimaRiga(m_lista.griglia);
}

void FrmProduttori_Selezione::CmbDomAnnualita_Click()
{
    // Kept in the shared state so Cerca reads it; closeEvent clears it.
    m_contesto.stato.sCampagnaFiltro = m_cmbDomAnnualita->currentText();
    Cerca();
}

void FrmProduttori_Selezione::Check1_Click()
{
    // Number and campaign are left out until the next search.
    m_txtSEL_NumDom->clear();
    // FiltroSpunte builds the filter from the two ticks alone, unlike Cerca's ImpostaFiltro.
    SelezioneProduttori::CaricaGriglia(m_contesto, m_lista, chiave(), false,
                                       SelezioneProduttori::FiltroSpunte(m_check1[0]->isChecked(), m_check1[1]->isChecked()));
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_lista, chiave());
}

void FrmProduttori_Selezione::CmdDATI_Click(int indice)
{
    StatoCondiviso& stato = m_contesto.stato;
    // Another window may have changed the mode and title since this one opened.
    stato.vModoOperativo = m_modo;
    stato.sTitolo = m_titolo;
    Trappola(m_contesto, ETICHETTA_PULSANTI, [this, indice, &stato] {
        // Each frame has its own Esci (4, 7, 10, 13) and Help (5, 8, 11, 14); Help 8 passes an
        // empty topic.
        switch (indice) {
        case 0: Cerca(); break;
        case 1:
            // Without a connected entry window Nuovo does nothing, leaving the shared operation as
            // it was.
            if (!m_azioni.domanda) return;
            // "I" asks the entry window for an insert; Modifica sets "M", which the entry window
            // reads as a change.
            stato.sOperazione = QStringLiteral("I");
            ChiamaFORM(m_azioni.domanda);
            break;
        case 2: Modifica(); break;
        case 3: Cancella(); break;
        case 6: Seleziona(); break;
        case 9: Stampa(); break;
        case 12: Scarico(); break;
        case 4:
        case 7:
        case 10:
        case 13: close(); break;
        case 5: Help::MostraHelp(m_contesto, QStringLiteral("Frmproduttore_Domanda")); break;
        case 8: Help::MostraHelp(m_contesto, QString()); break;
        case 11: Help::MostraHelp(m_contesto, QStringLiteral("FRMSELEZIONE_STAMPA")); break;
        case 14: Help::MostraHelp(m_contesto, QStringLiteral("frmProduttori_Scarico")); break;
        }
    });
    // The wait cursor is reset after every button, whatever the action did.
    m_contesto.applicazione().cursoreAttesa(false);
}

// Returns true, after telling the user, when no row is marked; every caller stops on true.
bool FrmProduttori_Selezione::nessunaRigaSelezionata()
{
    if (GrigliaLista::RigheSelezionate(m_lista.griglia) > 0) return false;
    m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                  QStringLiteral("Selezionare almeno una domanda.")});
    return true;
}

void FrmProduttori_Selezione::Modifica()
{
    if (!m_azioni.domanda || nessunaRigaSelezionata()) return;
    m_contesto.stato.sOperazione = QStringLiteral("M");
    // The chosen row is copied into the shared state before the window opens, so the entry window
    // finds the application it must load.
    SEL_RECORD(GrigliaLista::RigaScelta(m_lista.griglia));
    ChiamaFORM(m_azioni.domanda);
}

void FrmProduttori_Selezione::Seleziona()
{
    // Mode 11 opens the association window, 12 the application-number change, and any other mode
    // the cambioUtf window.
    const std::function<QWidget*(Contesto&)>& finestra =
        m_modo == 11 ? m_azioni.associazione : (m_modo == 12 ? m_azioni.cambioDomanda : m_azioni.cambioUtf);
    if (!finestra || nessunaRigaSelezionata()) return;
    SEL_RECORD(GrigliaLista::RigaScelta(m_lista.griglia));
    ChiamaFORM(finestra);
}

void FrmProduttori_Selezione::Stampa()
{
    // The marked rows and the current one, as the list shows them.
    StampeProduttore::RigaStampa riga;
    riga.righeSegnate = GrigliaLista::RigheSelezionate(m_lista.griglia);
    riga.didascalia = windowTitle();
    // With no current row the record fields keep their defaults, and only the marked count and the
    // title reach the printout.
    if (const int corrente = m_lista.griglia->currentIndex().row(); corrente >= 0) {
        const ModelloLista& lista = *m_lista.modello;
        riga.DATA_CAMP = lista.testo(corrente, QStringLiteral("DATA_CAMP")).trimmed();
        riga.ID_DOMANDA_PRODUTTORE = lista.intero(corrente, QStringLiteral("ID_DOMANDA_PRODUTTORE"));
        riga.DOMANDA = lista.testo(corrente, QStringLiteral("DOMANDA"));
        riga.NUMERO_CERTIFICATO_UTF = lista.testo(corrente, QStringLiteral("NUMERO_CERTIFICATO_UTF"));
    }
    // Mode 19 prints the certificate; other modes print the application and reload the list only
    // when that call returns true.
    if (m_modo == 19) {
        StampeProduttore::StampaUTF(m_contesto, riga);
    } else if (StampeProduttore::StampaDomandaProduttore(m_contesto, riga)) {
        Cerca();
    }
}

void FrmProduttori_Selezione::Scarico()
{
    if (!m_azioni.scarico) return;
    // The application exported is the one of the current row, never one left from another list.
    const int riga = m_lista.griglia->currentIndex().row();
    // The export window opens only when the current row was copied into the shared state and its
    // STAM flag is "S"; the list is reloaded either way.
    if (riga >= 0 && SelezioneProduttori::SEL_RECORD(m_contesto.stato, *m_lista.modello, riga, m_modo) &&
        m_contesto.stato.DomandaProduttoreCorrente.STAM == QLatin1String("S")) {
        m_contesto.servizi.finestre.apri(m_azioni.scarico(m_contesto), ModoFinestra::Modale);
    }
    Cerca();
}

void FrmProduttori_Selezione::Cancella()
{
    StatoCondiviso& stato = m_contesto.stato;
    ServizioMessaggi& messaggi = m_contesto.messaggi();
    if (nessunaRigaSelezionata()) return;
    SEL_RECORD(GrigliaLista::RigaScelta(m_lista.griglia));
    // A copy of the chosen row's record; the question and the delete both use it.
    const RecordDomandaProduttore domanda = stato.DomandaProduttoreCorrente;
    const Risposta risposta =
        messaggi.mostra({Icona::Informazione, Pulsanti::SiNo, 1, stato.sTitolo,
                         QStringLiteral("Confermi la cancellazione della domanda : ") + domanda.DOMANDA});
    if (risposta != Risposta::Si) return;
    // A missing application gives no message; one with certificates is refused; only one with none
    // is deleted, and a failed delete points the user to invoices.
    switch (SelezioneProduttori::CertificatiDellaDomanda(m_contesto.db(), domanda.ID_DOMANDA_PRODUTTORE)) {
    case CertificatiDomanda::DomandaAssente: break;
    case CertificatiDomanda::Presenti:
        messaggi.mostra({Icona::Esclamazione, Pulsanti::Ok, 0, stato.sTitolo,
                         QStringLiteral("Operazione non eseguita.\r\nVerificare eventuale presenza di certificati UTF.")});
        break;
    case CertificatiDomanda::Nessuno:
        if (DomandaProduttore::MetodiDOMANDA_produttori(m_contesto, DomandaProduttore::Cancellazione,
                                                         domanda.ID_DOMANDA_PRODUTTORE)) {
            messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                             QStringLiteral("Operazione correttamente eseguita.")});
        } else {
            messaggi.mostra({Icona::Esclamazione, Pulsanti::Ok, 0, stato.sTitolo,
                             QStringLiteral("Operazione non eseguita, verificare eventuale presenza di fatture.")});
        }
        break;
    }
    // Reloaded whatever the outcome, so a deleted row leaves the list.
    Cerca();
}

void FrmProduttori_Selezione::ChiamaFORM(const std::function<QWidget*(Contesto&)>& finestra)
{
    m_contesto.servizi.finestre.apri(finestra(m_contesto), ModoFinestra::Modale);
    Cerca();
}

void FrmProduttori_Selezione::SEL_RECORD(int riga)
{
    // Row -1 comes from an empty list or an invalid current index and is ignored.
    if (riga < 0) return;
    Trappola(m_contesto, QStringLiteral("FrmProduttori_Selezione.SEL_RECORD"), [this, riga] {
        SelezioneProduttori::SEL_RECORD(m_contesto.stato, *m_lista.modello, riga, m_modo);
    });
}

void FrmProduttori_Selezione::closeEvent(QCloseEvent* event)
{
    // Clearing the campaign makes the next selection window start its first search without one.
    m_contesto.stato.sCampagnaFiltro.clear();
    QWidget::closeEvent(event);
}
