/*
 * A form for entering or correcting the distillery's tax code, company name and registered
 * address. The constructor builds one labelled, upper-case text field per entry of CAMPI and a
 * Salva/Esci/Help button row. It then runs Form_Load under Trappola, which fills the fields from
 * the current distillery in shared state. Salva checks the three values through
 * Distilleria::ControllaCampi, stores them, reloads the distillery and shows it again. Closing the
 * window while no distillery is stored ends the program.
 */
#include "distiller/frmInizializza.h"

#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"
#include "core/CaricaDistilleria.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "distiller/Distilleria.h"
#include "help/Help.h"
#include "rules/LarghezzeCampi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// One field of the form: its tag, its label, its tooltip and its maximum length. The tooltip also
// names the field in the "campo obbligatorio" message.
struct Campo {
    const char* tag;
    const char* etichetta;
    const char* suggerimento;
    int lunghezza;
};
// This order fixes TxtDISTDati(1) to (3), the order of the values given to ControllaCampi and
// Salva, and the meaning of check codes 1 to 3.
constexpr std::array<Campo, 3> CAMPI{{
    {"CODI_FISC", "C.F. / Partitra IVA", "Partita IVA o Codice fiscale", LarghezzeCampi::CodiceFiscale},
    {"RAGI_SOCI", "Ragione sociale ", "Ragione sociale", LarghezzeCampi::RagioneSociale},
    {"INDI_DIST", "Indirizzo sede legale ", "Indirizzo sede legale", LarghezzeCampi::Indirizzo},
}};
}  // namespace

frmInizializza::frmInizializza(Contesto& contesto, QWidget* parent) : QWidget(parent), m_contesto(contesto)
{
    setObjectName(QStringLiteral("frmInizializza"));
    auto* cornice = new QGroupBox(QStringLiteral("Informazioni relative alla distilleria"), this);
    auto* griglia = new QGridLayout(cornice);
    for (size_t i = 0; i < CAMPI.size(); ++i) {
        const Campo& campo = CAMPI[i];
        m_lbldati[i] = new QLabel(QString::fromUtf8(campo.etichetta), cornice);
        // Names count from 1, so the first entry is Lbldati_1 and its field TxtDISTDati_1.
        m_lbldati[i]->setObjectName(QStringLiteral("Lbldati_%1").arg(i + 1));
        auto* testo = new CampoTesto(contesto.applicazione(), cornice);
        testo->setObjectName(QStringLiteral("TxtDISTDati_%1").arg(i + 1));
        testo->setTag(QString::fromLatin1(campo.tag));
        testo->impostaFiltri({Md_FunzioniGenerali::Keypress_Upper, Md_FunzioniGenerali::Keypress_Testo});
        testo->setToolTip(QString::fromUtf8(campo.suggerimento));
        testo->setMaxLength(campo.lunghezza);
        // The label's mnemonic moves focus to its field.
        m_lbldati[i]->setBuddy(testo);
        m_txtDISTDati[i] = testo;
        griglia->addWidget(m_lbldati[i], static_cast<int>(i), 0);
        griglia->addWidget(testo, static_cast<int>(i), 1);
    }
    // Only the text column takes extra width when the window grows.
    griglia->setColumnStretch(1, 1);

    // Button indices 0, 1 and 2 are the ones CmdDATI_Click switches on.
    auto* pulsanti = Md_FunzioniGenerali::RigaPulsanti(*this, {{0, "Salva"}, {1, "Esci"}, {2, "Help"}}, m_cmddati,
                                                       [this](int indice) { CmdDATI_Click(indice); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cornice);
    layout->addLayout(pulsanti);

    // F1 works as the Help button while focus is anywhere inside the window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(2); });

    Trappola(m_contesto, QStringLiteral("frmInizializza Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void frmInizializza::Form_Load()
{
    setWindowTitle(m_contesto.stato.sTitolo);
    mostraDistilleria();
}

void frmInizializza::mostraDistilleria()
{
    const RecordDistilleria& distilleria = m_contesto.stato.DistilleriaCorrente;
    TxtDISTDati(1)->setText(distilleria.CODI_FISC);
    TxtDISTDati(2)->setText(distilleria.RAGI_SOCI);
    TxtDISTDati(3)->setText(distilleria.INDI_DIST);
}

int frmInizializza::ControllaCampi()
{
    return Distilleria::ControllaCampi(m_contesto, {TxtDISTDati(1)->text(), TxtDISTDati(2)->text(), TxtDISTDati(3)->text()});
}

void frmInizializza::CmdDATI_Click(int indice)
{
    // An index outside 0 to 2 does nothing.
    Trappola(m_contesto, QStringLiteral("frmInizializza CmdDATI_Click"), [this, indice] {
        switch (indice) {
        case 0: Salva(); break;
        case 1: close(); break;
        case 2: Help::MostraHelp(m_contesto, QStringLiteral("frmInizializza")); break;
        }
    });
}

void frmInizializza::Salva()
{
    StatoCondiviso& stato = m_contesto.stato;
    ServizioMessaggi& messaggi = m_contesto.messaggi();
    // The code is kept in shared state as well as read here.
    stato.iEsitoControllo = ControllaCampi();
    switch (stato.iEsitoControllo) {
    // Codes 1 to 3 name the empty mandatory field by its position. For example, code 2 gives
    // "Ragione sociale campo obbligatorio." and moves focus to the company-name field.
    case 1:
    case 2:
    case 3: {
        CampoTesto* campo = TxtDISTDati(stato.iEsitoControllo);
        messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Salvataggio "),
                         campo->toolTip() + QStringLiteral(" campo obbligatorio. ")});
        campo->setFocus();
        return;
    }
    // Both a bad tax code (4) and a bad VAT number (5) concern field 1, which gets the focus.
    case 4:
    case 5:
        messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                         stato.iEsitoControllo == 4 ? QStringLiteral("Codice fiscale non corretto. ")
                                                    : QStringLiteral("P. IVA non corretta. ")});
        TxtDISTDati(1)->setFocus();
        return;
    }

    // Any other code, 0 included, goes on to save. The result is the number of rows written.
    const int righe = Distilleria::Salva(m_contesto, {TxtDISTDati(1)->text(), TxtDISTDati(2)->text(), TxtDISTDati(3)->text()});
    QString esito;
    if (righe == 0) {
        esito = QStringLiteral("Operazione non eseguita.");
    } else if (Md_FunzioniGenerali::CaricaDistilleria(m_contesto)) {
        mostraDistilleria();
        esito = QStringLiteral("Operazione correttamente eseguita.");
    } else {
        esito = QStringLiteral("Distilleria non inserita.");
    }
    messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo, esito});
}

void frmInizializza::closeEvent(QCloseEvent* event)
{
    // Without a stored distillery there is nothing to work on: leaving the window ends the program.
    if (m_contesto.stato.bDistilleriaMancante) m_contesto.applicazione().termina(0);
    QWidget::closeEvent(event);
}
