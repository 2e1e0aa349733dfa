/*
 * Lists applications under a filter of number, second number, two ticks and campaign, and acts on
 * the chosen row according to the mode read once from `stato.vModoOperativo`. Mode 0 manages
 * applications, 1 leads to invoices, 3 to changing an application, 4 to unloading and 5 to
 * printing. Only the button frame of the current mode is shown, and every button ends in
 * `CmdDATI_Click`, which first writes this window's mode and title back into the shared state.
 * Actions copy the chosen row into `stato.DomandaCorrente` (`SEL_RECORD`) before opening a child
 * window through `ChiamaFORM`, which searches again afterwards. The invoices and unloading windows
 * come from callbacks in `AzioniSelezione`.
 */
#include "distiller/FrmSelezione.h"

#include "widgets/CaricaCmb.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"
#include "widgets/GrigliaLista.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "distiller/FrmDomanda.h"
#include "distiller/frmCambioDomanda.h"
#include "help/Help.h"
#include "reports/StampeDistillatore.h"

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

// Each number is a slot in `m_cmddati` and a case in `CmdDATI_Click`. The frame order must match
// `cornice()` and `HELP_DELLA_CORNICE`. Slot 0 is the "Cerca ..." button, made separately.
const QList<CornicePulsanti> CORNICI{
    {"Fradomande", {{1, "Nuovo"}, {2, "Modifica"}, {6, "Cancella"}, {3, "Esci"}, {13, "Help"}}},
    {"Frafatture", {{4, "Seleziona"}, {5, "Esci"}, {11, "Help"}}},
    {"FraScarico", {{10, "Scarico"}, {9, "Esci"}, {14, "Help"}}},
    {"FrasTAMPA", {{8, "Fatture"}, {15, "Bolle"}, {7, "Esci"}, {12, "Help"}}},
};

// Modes 1 and 3 share the second frame. For example, mode 3 gives frame 1, so F1 presses button
// 11. Any mode not listed returns -1: no frame is shown and F1 does nothing.
int cornice(int modo)
{
    switch (modo) {
    case 0: return 0;
    case 1:
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    }
    return -1;
}

// The "Help" button of each frame.
constexpr std::array<int, 4> HELP_DELLA_CORNICE{13, 11, 14, 12};

}  // namespace

// Mode and title are copied at construction, so later changes to the shared state by other windows
// do not affect this one.
FrmSelezione::FrmSelezione(Contesto& contesto, AzioniSelezione azioni, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_azioni(std::move(azioni)),
      m_modo(contesto.stato.vModoOperativo),
      m_titolo(contesto.stato.sTitolo),
      m_cmbDomAnnualita(new QComboBox(this)),
      m_lista{new QLabel(this), new QTableView(this), new ModelloLista(this)}
{
    setObjectName(QStringLiteral("FrmSelezione"));

    auto* filtro = new QGroupBox(this);
    filtro->setObjectName(QStringLiteral("Fra_Selezuione"));
    auto* domande = new QGroupBox(QStringLiteral("Domande"), filtro);
    domande->setObjectName(QStringLiteral("AFraSelezione"));
    auto* griglia = new QGridLayout(domande);
    for (size_t i = 0; i < m_lblSelezione.size(); ++i) {
        m_lblSelezione[i] = new QLabel(domande);
        m_lblSelezione[i]->setObjectName(QStringLiteral("LblSelezione_%1").arg(i));
    }
    m_lblSelezione[0]->setText(QStringLiteral("Numero domanda : "));
    m_lblSelezione[2]->setText(QStringLiteral("Campagna : "));
    // Both boxes accept only integer keystrokes. Label 2 is later re-attached to the campaign
    // combo.
    for (size_t i = 0; i < m_txtSEL_NumDom.size(); ++i) {
        m_txtSEL_NumDom[i] = new CampoTesto(contesto.applicazione(), domande);
        m_txtSEL_NumDom[i]->setObjectName(QStringLiteral("TxtSEL_NumDom_%1").arg(i));
        m_txtSEL_NumDom[i]->impostaFiltri({Md_FunzioniGenerali::Keypress_Integer});
        m_lblSelezione[i]->setBuddy(m_txtSEL_NumDom[i]);
    }
    // The second box's length is set by mode in `Form_Load`.
    m_txtSEL_NumDom[0]->setMaxLength(11);
    m_cmbDomAnnualita->setObjectName(QStringLiteral("CmbDomAnnualita"));
    // The combo was created in the initialiser list with the window as parent, so it is moved into
    // the frame here.
    m_cmbDomAnnualita->setParent(domande);
    m_lblSelezione[2]->setBuddy(m_cmbDomAnnualita);
    const std::array<const char*, 2> spunte{"Stampate", "Scaricate"};
    for (size_t i = 0; i < m_check1.size(); ++i) {
        m_check1[i] = new QCheckBox(QLatin1String(spunte[i]), domande);
        m_check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    }
    // Slot 0 is filled before `RigaCornici` gets the array, which fills the slots named in
    // `CORNICI`.
    m_cmddati[0] = new QPushButton(QStringLiteral("Cerca ..."), domande);
    for (int riga = 0; riga < 3; ++riga) griglia->addWidget(m_lblSelezione[static_cast<size_t>(riga)], riga, 0);
    griglia->addWidget(m_txtSEL_NumDom[0], 0, 1);
    griglia->addWidget(m_txtSEL_NumDom[1], 1, 1);
    griglia->addWidget(m_cmbDomAnnualita, 2, 1);
    griglia->addWidget(m_check1[0], 0, 2);
    griglia->addWidget(m_check1[1], 1, 2);
    griglia->addWidget(m_cmddati[0], 2, 2);
    auto* layoutFiltro = new QVBoxLayout(filtro);
    layoutFiltro->addWidget(domande);

    m_lista.didascalia->setObjectName(QStringLiteral("didascalia_TDBG_DISTILLA"));
    m_lista.griglia->setObjectName(QStringLiteral("TDBG_DISTILLA"));
    m_lista.modello->setObjectName(QStringLiteral("Data_DISTILLA"));
    GrigliaLista::PreparaGriglia(m_lista.griglia, m_lista.modello);

    QHBoxLayout* pulsanti = Md_FunzioniGenerali::RigaCornici(*this, CORNICI, m_cornici, m_cmddati,
                                                             [this](int indice) { CmdDATI_Click(indice); });
    m_cmddati[0]->setObjectName(QStringLiteral("Cmddati_0"));
    // Connected here because slot 0 is not in any frame.
    connect(m_cmddati[0], &QPushButton::clicked, this, [this] { CmdDATI_Click(0); });
    // "Seleziona" is disabled only in mode 1 without an `elencoFatture` callback; in mode 3 it
    // opens `frmCambioDomanda` without one. "Scarico" needs the `scarico` callback.
    m_cmddati[4]->setEnabled(m_modo != 1 || static_cast<bool>(m_azioni.elencoFatture));
    m_cmddati[10]->setEnabled(static_cast<bool>(m_azioni.scarico));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(m_lista.didascalia);
    layout->addWidget(m_lista.griglia, 1);
    layout->addLayout(pulsanti);
    resize(640, 520);

    // Reacts only to a user choice in the combo, inside `Trappola`.
    connect(m_cmbDomAnnualita, &QComboBox::activated, this, [this] {
        Trappola(m_contesto, QStringLiteral("FrmSelezione CmbDomAnnualita_Click"), [this] { CmbDomAnnualita_Click(); });
    });
    // A header click reruns the search; it does not sort.
    connect(m_lista.griglia->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { CmdDATI_Click(0); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // Presses the help button of the visible frame, which `CmdDATI_Click` sends to `chiaveHelp`.
    connect(f1, &QShortcut::activated, this, [this] {
        const int c = cornice(m_modo);
        if (c >= 0) CmdDATI_Click(HELP_DELLA_CORNICE[static_cast<size_t>(c)]);
    });

    Trappola(m_contesto, QStringLiteral("FrmSelezione Form_Load"), [this] { Form_Load(); });

    // The filter boxes down their column, then the ticks and "Cerca ...", the list and the buttons.
    QList<QWidget*> ordine = {m_txtSEL_NumDom[0], m_txtSEL_NumDom[1], m_cmbDomAnnualita, m_check1[0], m_check1[1],
                              m_cmddati[0], m_lista.griglia};
    for (const CornicePulsanti& c : CORNICI) {
        for (const Pulsante& pulsante : c.pulsanti) ordine << m_cmddati[static_cast<size_t>(pulsante.indice)];
    }
    // Enter in either number box presses "Cerca ...".
    ConvenzioniFinestra::Applica(*this).conOrdineTab(ordine).conInvio({m_txtSEL_NumDom[0], m_txtSEL_NumDom[1]}, m_cmddati[0]);
}

void FrmSelezione::Form_Load()
{
    setWindowTitle(QStringLiteral("Elenco ") + m_titolo);

    for (QCheckBox* spunta : m_check1) spunta->setEnabled(true);
    // All frames are hidden first, so at most the one for the mode is shown.
    for (QGroupBox* c : m_cornici) c->setVisible(false);
    const bool fatture = m_modo == 1;
    m_lblSelezione[1]->setText(fatture ? QStringLiteral("N° Fattura ") : QStringLiteral("N° Progressivo "));
    // Mode 1 takes an invoice number of up to 15 characters; all other modes take a two-character
    // second number.
    m_txtSEL_NumDom[1]->setMaxLength(fatture ? 15 : 2);
    if (const int c = cornice(m_modo); c >= 0) m_cornici[static_cast<size_t>(c)]->setVisible(true);
    // Mode 4 ticks the first box and locks both ticks, so the user cannot change those two
    // criteria.
    if (m_modo == 4) {
        m_check1[0]->setChecked(true);
        for (QCheckBox* spunta : m_check1) spunta->setEnabled(false);
    }

    // Searches once with the campaign filter already in the shared state. If
    // `CaricaCampagneSelezione` returns true, `CmbDomAnnualita_Click` stores the combo's campaign
    // and searches again.
    Cerca();

    const bool campagnaPreimpostata = m_modo == 4 || m_modo == 5;
    if (Md_FunzioniGenerali::CaricaCampagneSelezione(m_contesto, m_cmbDomAnnualita, campagnaPreimpostata)) {
        CmbDomAnnualita_Click();
    }
}

void FrmSelezione::Cerca()
{
    // The campaign comes from `stato.sCampagnaFiltro`, not from the combo, so a combo choice
    // applies only once `CmbDomAnnualita_Click` copies it there.
    const CriteriSelezione criteri{m_modo,
                                   m_txtSEL_NumDom[0]->text(),
                                   m_txtSEL_NumDom[1]->text(),
                                   m_check1[0]->isChecked(),
                                   m_check1[1]->isChecked(),
                                   m_contesto.stato.sCampagnaFiltro};
    const QString chiave = SelezioneDistillatore::chiaveModo(m_modo);
    SelezioneDistillatore::CaricaGrigliaDistillatore(m_contesto, m_lista, chiave, false,
                                                     SelezioneDistillatore::ImpostaFiltro(criteri));
    SelezioneDistillatore::ImpostaColonneDistillatore(m_contesto, m_lista, chiave);
}

void FrmSelezione::MostraDomanda(const QString& numero, const QString& progressivo, const QString& campagna)
{
    m_txtSEL_NumDom[0]->setText(numero);
    m_txtSEL_NumDom[1]->setText(progressivo);
    // A campaign missing from the list gives index -1, which leaves the combo with no current
    // item.
    m_cmbDomAnnualita->setCurrentIndex(m_cmbDomAnnualita->findText(campagna));
    CmbDomAnnualita_Click();
    // Runs after the new search, so the first row of the refreshed list is chosen.
    GrigliaLista::ScegliPrimaRiga(m_lista.griglia);
}

void FrmSelezione::CmbDomAnnualita_Click()
{
    // Restores this window's mode and title before searching, since the search and later actions
    // read them from the shared state.
    m_contesto.stato.vModoOperativo = m_modo;
    m_contesto.stato.sTitolo = m_titolo;
    m_contesto.stato.sCampagnaFiltro = m_cmbDomAnnualita->currentText();
    Cerca();
}

void FrmSelezione::CmdDATI_Click(int indice)
{
    StatoCondiviso& stato = m_contesto.stato;
    // Another window may have changed the mode and title since this one opened.
    stato.vModoOperativo = m_modo;
    stato.sTitolo = m_titolo;
    Trappola(m_contesto, QStringLiteral(" FrmSeleziona CmdDATI_Click"), [this, indice, &stato] {
        switch (indice) {
        case 0: Cerca(); break;
        case 1:
            stato.sOperazione = QStringLiteral("I");
            ChiamaFORM(0);
            break;
        case 2:
            // The `return` leaves only the lambda; the wait cursor is still reset below.
            if (righeSelezionate() < 1) {
                m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                                              QStringLiteral("Selezionare almeno una domanda.")});
                return;
            }
            stato.sOperazione = QStringLiteral("M");
            SEL_RECORD();
            ChiamaFORM(m_modo);
            break;
        case 6: Cancella(); break;
        case 4:
        case 8:
        // One handler serves all three: `Conferma` chooses what to do from the mode.
        case 10: Conferma(); break;
        case 15: Bolle(); break;
        case 3:
        case 5:
        case 7:
        case 9: close(); break;
        case 11:
        case 12:
        case 13:
        case 14: Help::MostraHelp(m_contesto, chiaveHelp()); break;
        }
    });
    // Runs after every button, whatever the case.
    m_contesto.applicazione().cursoreAttesa(false);
}

QString FrmSelezione::chiaveHelp() const
{
    // Mode 2 and any unlisted mode give an empty key.
    switch (m_modo) {
    case 0: return QStringLiteral("FRMSELEZIONE_DOMA");
    case 1: return QStringLiteral("FRMSELEZIONE_FATTU");
    case 3: return QStringLiteral("FRMSELEZIONE_CAMBIO");
    case 4: return QStringLiteral("frmScarico");
    case 5: return QStringLiteral("FRMSELEZIONE_STAMPA");
    }
    return QString();
}

void FrmSelezione::Cancella()
{
    StatoCondiviso& stato = m_contesto.stato;
    ServizioMessaggi& messaggi = m_contesto.messaggi();
    // At least one row must be selected, but only the row from `rigaScelta` is read and deleted.
    if (righeSelezionate() < 1) {
        messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Selezionare almeno una domanda.")});
        return;
    }
    SEL_RECORD();
    const Risposta risposta =
        messaggi.mostra({Icona::Informazione, Pulsanti::SiNo, 1, stato.sTitolo,
                         QStringLiteral("Confermi la cancellazione della domanda : ") + stato.DomandaCorrente.DOMANDA});
    if (risposta != Risposta::Si) return;
    stato.sSQL = QStringLiteral("delete from domande where id_domanda = ?1");
    // Zero rows deleted brings the warning that the application may still have invoices.
    if (m_contesto.db().eseguiSenzaErrori(stato.sSQL, {stato.DomandaCorrente.ID_DOMANDA}) > 0) {
        messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, QStringLiteral("Operazione correttamente eseguita.")});
    } else {
        messaggi.mostra({Icona::Esclamazione, Pulsanti::Ok, 0, stato.sTitolo,
                         QStringLiteral("Operazione non eseguita, verificare eventuale presenza di fatture.")});
    }
    Cerca();
}

void FrmSelezione::Conferma()
{
    StatoCondiviso& stato = m_contesto.stato;
    ServizioMessaggi& messaggi = m_contesto.messaggi();
    // `sOperazione` is set to "I" even when the count check below fails.
    stato.sOperazione = QStringLiteral("I");
    const int selezionate = righeSelezionate();
    // Exactly one row is required. For example, 0 selected shows the first message and 2 selected
    // shows the second.
    if (selezionate != 1) {
        messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                         selezionate == 0 ? QStringLiteral("Selezionare almeno una domanda.")
                                          : QStringLiteral("Selezionare una domanda alla volta.")});
        return;
    }
    SEL_RECORD();
    switch (m_modo) {
    case 1:
    case 3: ChiamaFORM(m_modo); break;
    case 4:
        // Mode 4 opens the unloading window only if the quantity check passes and the
        // application's `STAM` is "S".
        if (SelezioneDistillatore::VerificaCongruenzaQuantitaProdotto(m_contesto, stato.DomandaCorrente.ID_DOMANDA,
                                                                      windowTitle()) &&
            stato.DomandaCorrente.STAM == QLatin1String("S")) {
            ChiamaFORM(4);
        }
        break;
    case 5:
        if (StampeDistillatore::STAMPA(m_contesto, stato.DomandaCorrente.CAMPAGNA)) {
            stato.sSQL = QStringLiteral("UPDATE DOMANDE SET stam = 'S' where id_domanda = ?1");
            // If printing succeeded but the flag update touched no row, the user is told to print
            // again.
            if (m_contesto.db().eseguiSenzaErrori(stato.sSQL, {stato.DomandaCorrente.ID_DOMANDA}) == 0) {
                messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                                 QStringLiteral("Flag di stampa non aggiornato , rifare la stampa.")});
            }
        }
        break;
    }
    const QString chiave = SelezioneDistillatore::chiaveModo(m_modo);
    // Reloads with `true` and an empty filter, unlike `Cerca`, which uses `ImpostaFiltro` on the
    // filter fields. Mode 0 and other modes only reach this reload.
    SelezioneDistillatore::CaricaGrigliaDistillatore(m_contesto, m_lista, chiave, true, {});
    SelezioneDistillatore::ImpostaColonneDistillatore(m_contesto, m_lista, chiave);
}

void FrmSelezione::Bolle()
{
    const int selezionate = righeSelezionate();
    if (selezionate != 1) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                      selezionate == 0 ? QStringLiteral("Selezionare una domanda.")
                                                       : QStringLiteral("Selezionare una sola domanda.")});
        return;
    }
    // Reads the row locally; `stato.DomandaCorrente` is left unchanged.
    const RecordDomanda riga = SelezioneDistillatore::SEL_RECORD(*m_lista.modello, rigaScelta());
    StampeDistillatore::StampaBolle(m_contesto, {riga.ID_DOMANDA, riga.DOMANDA, riga.PROGRESSIVO, riga.CAMPAGNA});
}

void FrmSelezione::ChiamaFORM(int vTipo)
{
    QWidget* finestra = nullptr;
    // A missing callback for type 1 or 4, or an unlisted type, opens nothing, but the list is
    // still searched again.
    switch (vTipo) {
    case 0: finestra = new FrmDomanda(m_contesto); break;
    case 1:
        if (m_azioni.elencoFatture) finestra = m_azioni.elencoFatture(m_contesto);
        break;
    case 3: finestra = new frmCambioDomanda(m_contesto); break;
    case 4:
        if (m_azioni.scarico) finestra = m_azioni.scarico(m_contesto);
        break;
    }
    if (finestra) m_contesto.servizi.finestre.apri(finestra, ModoFinestra::Modale);
    Cerca();
}

void FrmSelezione::SEL_RECORD()
{
    m_contesto.stato.DomandaCorrente = SelezioneDistillatore::SEL_RECORD(*m_lista.modello, rigaScelta());
}

int FrmSelezione::righeSelezionate() const
{
    return GrigliaLista::RigheSelezionate(m_lista.griglia);
}

int FrmSelezione::rigaScelta() const
{
    return GrigliaLista::RigaScelta(m_lista.griglia);
}

void FrmSelezione::closeEvent(QCloseEvent* event)
{
    // Clears the campaign filter so the next window does not start from this one's campaign.
    m_contesto.stato.sCampagnaFiltro.clear();
    QWidget::closeEvent(event);
}
