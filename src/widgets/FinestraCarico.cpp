/*
 * Builds the import window: a campaign combo filled from the database, a label with the expected
 * file name, the "Solo prova" box, the "&Selezione" and "&Esci" buttons, and a hidden label and
 * progress bar for the work in progress. Changing the campaign recomputes the expected name
 * through the CorniceCarico and copies the campaign into the shared state's sCampagnaFiltro, which
 * closing the window clears. "&Selezione" asks the frame for the file and hands it to the
 * subclass's Carica, for which Esegui and the two indicator methods are provided. Every user
 * action and the initial load run inside Trappola under the window's name.
 */
#include "widgets/FinestraCarico.h"

#include "widgets/CaricaCmb.h"
#include "widgets/ConvenzioniFinestra.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <climits>

FinestraCarico::FinestraCarico(Contesto& contesto, const QString& nome, const QString& tipoFornitura, int lunghezzaRecord,
                               QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_cornice(contesto, tipoFornitura, lunghezzaRecord)
{
    setObjectName(nome);
    m_cmbDomAnnualita = new QComboBox(this);
    m_cmbDomAnnualita->setObjectName(QStringLiteral("CmbDomAnnualita"));
    auto* etichetta = new QLabel(QStringLiteral("Annualità"), this);
    etichetta->setBuddy(m_cmbDomAnnualita);
    m_percorso = new QLabel(this);
    m_percorso->setObjectName(QStringLiteral("percorso"));
    m_soloProva = new QCheckBox(QStringLiteral("Solo &prova"), this);
    m_soloProva->setObjectName(QStringLiteral("soloProva"));
    m_soloProva->setToolTip(QStringLiteral("Controlla la fornitura e mostra cosa verrebbe caricato, senza scrivere nulla"));
    m_selezione = new QPushButton(QStringLiteral("&Selezione"), this);
    m_selezione->setObjectName(QStringLiteral("Cmddati0"));
    m_esci = new QPushButton(QStringLiteral("&Esci"), this);
    m_esci->setObjectName(QStringLiteral("Cmddati1"));
    m_carica = new QLabel(QStringLiteral("Carico in corso . . ."), this);
    m_carica->setObjectName(QStringLiteral("carica"));
    // Hidden until mostraLavoro(true).
    m_carica->hide();
    m_avanzamento = new QProgressBar(this);
    m_avanzamento->setObjectName(QStringLiteral("avanzamento"));
    // "%v" shows the number of records read instead of a percentage.
    m_avanzamento->setFormat(QStringLiteral("%v"));
    m_avanzamento->hide();
    // The working indicator has its room from the start: nothing is squashed when it shows.
    for (QWidget* lavoro : {static_cast<QWidget*>(m_carica), static_cast<QWidget*>(m_avanzamento)}) {
        QSizePolicy politica = lavoro->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        lavoro->setSizePolicy(politica);
    }

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(etichetta, 0, 0);
    griglia->addWidget(m_cmbDomAnnualita, 0, 1);
    griglia->addWidget(m_percorso, 1, 0, 1, 2);
    griglia->addWidget(m_soloProva, 2, 0, 1, 2);
    griglia->addWidget(m_carica, 3, 0, 1, 2);
    griglia->addWidget(m_avanzamento, 4, 0, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_selezione);
    pulsanti->addWidget(m_esci);
    griglia->addLayout(pulsanti, 5, 0, 1, 2);

    // Connected before Form_Load, so filling the combo there can already fire this handler; the
    // window name is captured by value to label the trap.
    connect(m_cmbDomAnnualita, &QComboBox::currentIndexChanged, this, [this, nome] {
        Trappola(m_contesto, nome + QStringLiteral(" CmbDomAnnualita_Click"), [this] { CmbDomAnnualita_Click(); });
    });
    connect(m_selezione, &QPushButton::clicked, this, [this] {
        Trappola(m_contesto, objectName() + QStringLiteral(" Cmddati_Click"), [this] { Selezione(); });
        // Runs after the trap returns, however Selezione ended, and clears every override cursor
        // still set.
        m_contesto.applicazione().cursoreAttesa(false);
    });
    connect(m_esci, &QPushButton::clicked, this, [this] {
        // Hides the indicator first, so it is not left showing.
        mostraLavoro(false);
        close();
    });
    // The initial load runs in the constructor, so the combo and label are filled before the
    // window is shown.
    Trappola(m_contesto, nome + QStringLiteral(" Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void FinestraCarico::Form_Load()
{
    // The caption comes from the shared state, not from the `nome` given to the constructor.
    setWindowTitle(m_contesto.stato.sTitolo);
    // Fills the combo from CAMPAGNA's ANNUALITA values, sorted by ANNUALITA.
    Md_FunzioniGenerali::CaricaCmb(m_contesto, m_cmbDomAnnualita, QStringLiteral("CAMPAGNA"), QStringLiteral("ANNUALITA"),
                                   QString(), false, QStringLiteral(" ORDER BY ANNUALITA"), false, false);
    // Called directly as well, so the label is set even when the combo stays empty and emits no
    // signal.
    CmbDomAnnualita_Click();
}

QString FinestraCarico::NomeFile() const
{
    // The expected name follows the selected campaign text, which is passed on even when empty.
    return m_cornice.NomeFile(m_cmbDomAnnualita->currentText());
}

void FinestraCarico::CmbDomAnnualita_Click()
{
    m_percorso->setText(QStringLiteral("Seleziona percorso file ") + NomeFile());
    // An empty selection leaves the previous campaign filter untouched.
    if (!m_cmbDomAnnualita->currentText().isEmpty()) m_contesto.stato.sCampagnaFiltro = m_cmbDomAnnualita->currentText();
}

void FinestraCarico::Selezione()
{
    const QString nome = NomeFile();
    // The chooser's title repeats the expected file name.
    const QString file =
        m_cornice.CercaFileFornitura(nome, QStringLiteral("Selezionare il Percorso del file ") + nome + QStringLiteral(" di Carico."));
    if (file.isEmpty()) {
        // Giving up on the first choice closes the window; once a file has been processed, giving
        // up just leaves it open for another choice.
        if (!m_fileElaborato) close();
        return;
    }
    // Set before Carica, so a later cancel keeps the window open even if this load fails.
    m_fileElaborato = true;
    Carica(file);
}

CaricoFornitura::Esito FinestraCarico::Esegui(CaricoFornitura& carico, const QString& file)
{
    const bool prova = m_soloProva->isChecked();
    // The box is read on each run, so it can be changed between one file and the next.
    carico.impostaProva(prova);
    const CaricoFornitura::Esito esito = carico.BATTONCARICA(file);
    // Only a dry run ends with the counts box; the engine's result is returned in both cases.
    if (prova)
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                      QStringLiteral("Solo prova: nessun dato è stato scritto.\r\n") + carico.TestoConteggi()});
    return esito;
}

void FinestraCarico::mostraAvanzamento(qint64 record, qint64 letti, qint64 totale)
{
    // The bar counts records; its end is estimated from the bytes still to read.
    const qint64 stima = letti > 0 ? record * totale / letti : record;
    // QProgressBar takes int, so both values are capped at INT_MAX.
    m_avanzamento->setRange(0, static_cast<int>(qMin<qint64>(stima, INT_MAX)));
    m_avanzamento->setValue(static_cast<int>(qMin<qint64>(record, INT_MAX)));
    // Lets the bar repaint while the load runs on this thread, without letting clicks or keys
    // through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FinestraCarico::mostraLavoro(bool inCorso)
{
    m_carica->setVisible(inCorso);
    m_avanzamento->setVisible(inCorso);
    // A 0–0 range shows a busy bar until the first mostraAvanzamento sets a real range.
    if (inCorso) m_avanzamento->setRange(0, 0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FinestraCarico::closeEvent(QCloseEvent* event)
{
    // Drops the campaign filter set by the combo, whichever way the window is closed.
    m_contesto.stato.sCampagnaFiltro.clear();
    QWidget::closeEvent(event);
}
