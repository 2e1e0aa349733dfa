/*
 * Exports the current application. The window shows which application is being exported, and on
 * its first showing it asks for a destination and runs ScaricoFatture there. It then closes itself
 * unless the export reports that the program has ended. Every close clears the campaign filter in
 * shared state.
 */
#include "distiller/frmScarico.h"

#include "widgets/ConvenzioniFinestra.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmScarico::frmScarico(Contesto& contesto, QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_scarico(contesto)
{
    setObjectName(QStringLiteral("frmScarico"));
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    // Wide enough for about thirty 'W' characters, so the label with the application number fits.
    setMinimumWidth(m_label1->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 30);
    Trappola(m_contesto, QStringLiteral("frmScarico Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void frmScarico::Form_Load()
{
    setWindowTitle(m_contesto.stato.sTitolo);
    m_label1->setText(QStringLiteral("Scarico in corso della Domanda n. ") + m_contesto.stato.DomandaCorrente.DOMANDA);
}

void frmScarico::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later showings, such as after a restore from minimised, do not start another export.
    if (m_attivata) return;
    m_attivata = true;
    // Once the window is on screen, so that its label shows during the work.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmScarico::Form_Activate()
{
    const QString percorso = m_scarico.ScegliPercorso();
    if (percorso.isEmpty()) {
        // An empty path means the choice was given up. The flag records that, and nothing is
        // exported.
        m_bAnnulla = true;
        close();
        return;
    }
    // Paints the label now, because the export below blocks the event loop until it ends.
    repaint();
    m_esito = m_scarico.Esegui(percorso);
    // Once the program is ending, the window is not closed here.
    if (m_esito.stato == EsitoScarico::Stato::ProgrammaTerminato) return;
    close();
}

void frmScarico::closeEvent(QCloseEvent* event)
{
    m_contesto.stato.sCampagnaFiltro.clear();
    QWidget::closeEvent(event);
}
