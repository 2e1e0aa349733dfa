/*
 * Shows the findings of the archive audit in a five-column read-only grid, for the campaign chosen
 * in the combo box or for all of them when its text is empty. Controlla fills both m_rilievi and
 * the grid from the same list, so row i of the grid always corresponds to finding i. Salva and
 * "Apri domanda" stay disabled until a check returns findings. Salva writes that list to a fixed
 * file name in a folder the user picks. "Apri domanda" hands the selected finding to the callback
 * supplied by the creator. Button presses and grid activation all run inside Trappola under the
 * same label.
 */
#include "app/FrmControlloArchivio.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "widgets/CaricaCmb.h"
#include "widgets/CampiFinestra.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This label is shared by every button and by grid activation when they run inside Trappola.
const QString ETICHETTA = QStringLiteral("FrmControlloArchivio CmdDATI_Click");
const QString TITOLO = QStringLiteral("Controllo archivio");

}  // namespace

// The grid starts with no rows and five columns, one for each field shown per finding.
FrmControlloArchivio::FrmControlloArchivio(Contesto& contesto, std::function<void(const Rilievo&)> apriDomanda,
                                           QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_apriDomanda(std::move(apriDomanda)),
      m_cmbDomAnnualita(new QComboBox(this)),
      m_griglia(new QTableWidget(0, 5, this)),
      m_esito(new QLabel(this))
{
    setObjectName(QStringLiteral("FrmControlloArchivio"));
    setWindowTitle(TITOLO);

    m_cmbDomAnnualita->setObjectName(QStringLiteral("CmbDomAnnualita"));
    m_cmbDomAnnualita->setToolTip(QStringLiteral("Campagna da controllare; vuota: tutte"));
    auto* campagna = new QLabel(QStringLiteral("Ann&ualità"), this);
    campagna->setBuddy(m_cmbDomAnnualita);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(campagna);
    scelta->addWidget(m_cmbDomAnnualita);
    scelta->addStretch();

    m_griglia->setObjectName(QStringLiteral("TDBG_Rilievi"));
    m_griglia->setHorizontalHeaderLabels(
        {QStringLiteral("Campagna"), QStringLiteral("Lato"), QStringLiteral("Domanda"), QStringLiteral("Oggetto"),
         QStringLiteral("Messaggio")});
    // The grid is read-only, selects whole rows one at a time, and does not trap Tab, so Tab moves
    // on to the buttons.
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setTabKeyNavigation(false);
    m_griglia->verticalHeader()->hide();
    // Each row is six pixels taller than a line of text in the grid's font.
    m_griglia->verticalHeader()->setDefaultSectionSize(m_griglia->fontMetrics().height() + 6);
    // Room for the long messages: the window opens as wide as a 1024x768 screen allows.
    m_griglia->setMinimumSize(860, 380);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->setWordWrap(false);
    m_esito->setObjectName(QStringLiteral("esito"));
    auto* elenco = new QLabel(QStringLiteral("&Rilievi"), this);
    elenco->setBuddy(m_griglia);

    // The buttons are stored in m_cmddati by index: 0 Controlla, 1 Salva, 2 Apri domanda, 3 Esci.
    // The enabling further down relies on those indexes.
    auto* pulsanti = Md_FunzioniGenerali::RigaPulsanti(
        *this, {{0, "&Controlla"}, {1, "&Salva..."}, {2, "&Apri domanda"}, {3, "&Esci"}}, m_cmddati, [this](int indice) {
            Trappola(m_contesto, ETICHETTA, [this, indice] {
                switch (indice) {
                case 0: Controlla(); break;
                case 1: Salva(); break;
                case 2: ApriDomanda(); break;
                case 3: close(); break;
                }
            });
        });
    // Activating a row (double click, or Enter as configured below) does the same as the "Apri
    // domanda" button.
    connect(m_griglia, &QTableWidget::activated, this,
            [this] { Trappola(m_contesto, ETICHETTA, [this] { ApriDomanda(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scelta);
    layout->addWidget(elenco);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_esito);
    layout->addLayout(pulsanti);

    // Loads the campaigns, then selects the entry with empty text so the first check covers every
    // campaign. When no such entry exists, findText returns -1 and the combo box is left with no
    // current item.
    Trappola(m_contesto, QStringLiteral("FrmControlloArchivio Form_Load"), [this] {
        Md_FunzioniGenerali::CaricaCampagneSelezione(m_contesto, m_cmbDomAnnualita, false);
        m_cmbDomAnnualita->setCurrentIndex(m_cmbDomAnnualita->findText(QString()));
    });
    // Saving and opening make sense only after a check has found something.
    m_cmddati[1]->setEnabled(false);
    m_cmddati[2]->setEnabled(false);
    // Enter on a row opens its application, as a double click does.
    ConvenzioniFinestra::Applica(*this).conPrimoCampo(m_cmbDomAnnualita).conInvio({m_griglia}, m_cmddati[2]);
}

void FrmControlloArchivio::Controlla()
{
    // A wait cursor is shown while the audit runs on the database.
    m_contesto.applicazione().cursoreAttesa(true);
    m_rilievi = ControlloArchivio::Controlla(m_contesto.db(), m_cmbDomAnnualita->currentText().trimmed());
    m_contesto.applicazione().cursoreAttesa(false);
    // Clearing to zero first drops every item from the previous check before the grid is resized
    // for the new list.
    m_griglia->setRowCount(0);
    m_griglia->setRowCount(static_cast<int>(m_rilievi.size()));
    for (int riga = 0; riga < m_griglia->rowCount(); ++riga) {
        const Rilievo& r = m_rilievi[static_cast<size_t>(riga)];
        // The cell order matches the column headers.
        const QString celle[] = {r.campagna, r.lato, r.domanda, r.oggetto, r.messaggio};
        for (int colonna = 0; colonna < 5; ++colonna) {
            auto* cella = new QTableWidgetItem(celle[colonna]);
            // Word wrap is off, so the tooltip shows the whole text of a cell that its column cuts
            // short.
            cella->setToolTip(celle[colonna]);
            m_griglia->setItem(riga, colonna, cella);
        }
    }
    m_griglia->resizeColumnsToContents();
    const bool trovati = !m_rilievi.empty();
    // For example, three findings show "Rilievi: 3".
    m_esito->setText(trovati ? QStringLiteral("Rilievi: %1").arg(m_rilievi.size())
                             : QStringLiteral("Nessun rilievo: l'archivio è in regola."));
    m_cmddati[1]->setEnabled(trovati);
    m_cmddati[2]->setEnabled(trovati);
    // Selecting the first row and focusing the grid lets Enter open that finding straight away.
    if (trovati) {
        m_griglia->selectRow(0);
        m_griglia->setFocus();
    }
}

void FrmControlloArchivio::Salva()
{
    // If the user cancels the folder choice, an empty string comes back and nothing is saved.
    QString cartella = m_contesto.servizi.cartelle.scegliCartella(
        QStringLiteral("Selezionare la cartella in cui salvare il file ") + NomeFile + u'.');
    if (cartella.isEmpty()) return;
    // A trailing slash is added when missing. For example, "C:/dati" becomes
    // "C:/dati/Controllo_archivio.txt".
    if (!cartella.endsWith(u'/')) cartella += u'/';
    const QString percorso = cartella + NomeFile;
    ControlloArchivio::Salva(m_rilievi, percorso);
    m_contesto.messaggi().mostra(
        {Icona::Informazione, Pulsanti::Ok, 0, TITOLO, QStringLiteral("Rilievi salvati nel file ") + percorso});
}

void FrmControlloArchivio::ApriDomanda()
{
    // currentRow is -1 when no row is current. The check also bounds the row by m_rilievi, whose
    // size matches the grid row count after Controlla.
    const int riga = m_griglia->currentRow();
    if (riga < 0 || riga >= static_cast<int>(m_rilievi.size())) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, TITOLO, QStringLiteral("Selezionare un rilievo.")});
        return;
    }
    // When the window was given no callback, the selection is ignored.
    if (m_apriDomanda) m_apriDomanda(m_rilievi[static_cast<size_t>(riga)]);
}
