/*
 * Builds the export window, whose single label shows the application number and is filled in
 * Form_Load inside a trap. The first showEvent schedules Form_Activate, which asks the subclass
 * for a folder, runs its Esegui and closes the window, keeping the result in m_esito for the
 * caller; an empty folder instead sets m_bAnnulla. Closing clears the shared campaign filter.
 */
#include "widgets/FinestraScarico.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

FinestraScarico::FinestraScarico(Contesto& contesto, const QString& nome, const QString& titolo,
                                 const QString& domanda, QWidget* parent)
    : QWidget(parent), m_contesto(contesto)
{
    setObjectName(nome);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    // Wide enough for about 30 "W" characters, so the label is not cut.
    setMinimumWidth(m_label1->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 30);
    Trappola(m_contesto, nome + QStringLiteral(" Form_Load"), [&] { Form_Load(titolo, domanda); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void FinestraScarico::Form_Load(const QString& titolo, const QString& domanda)
{
    setWindowTitle(titolo);
    m_label1->setText(QStringLiteral("Scarico in corso della Domanda n. ") + domanda);
}

void FinestraScarico::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows do not start the export again.
    if (m_attivata) return;
    m_attivata = true;
    // Once the window is on screen, so that its label shows during the work.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void FinestraScarico::Form_Activate()
{
    const QString percorso = ScegliPercorso();
    if (percorso.isEmpty()) {
        m_bAnnulla = true;
        close();
        return;
    }
    // Draws the label now, since Esegui blocks this thread until it is done.
    repaint();
    m_esito = Esegui(percorso);
    // When the result is ProgrammaTerminato the window is left open.
    if (m_esito.stato == EsitoScarico::Stato::ProgrammaTerminato) return;
    close();
}

void FinestraScarico::closeEvent(QCloseEvent* event)
{
    m_contesto.stato.sCampagnaFiltro.clear();
    QWidget::closeEvent(event);
}
