/*
 * A preview window that owns a laid-out report: the inner Foglio draws one page inside a scroll
 * area through the report's disegnaPagina, at the zoom the window gives it. m_zoom at 0 means the
 * page width fits the window and is recomputed whenever the viewport resizes, while
 * "&Ingrandisci", "&Riduci" and "P&agina intera" set a fixed zoom. Every page change goes through
 * vaiAPagina, which clamps the number, resets the label and scrolls to the top. Printing and PDF
 * export go to the report, with any Errore shown in a warning box.
 */
#include "widgets/FrmAnteprimaReport.h"

#include "widgets/ConvenzioniFinestra.h"

#include "data/Errore.h"
#include "reports/ReportImpaginato.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr double Bordo = 12;  // pixels around the page
}

// The page on screen, drawn by the engine at the zoom of the window.
class FrmAnteprimaReport::Foglio : public QWidget {
public:
    Foglio(const ReportImpaginato& report, QWidget* parent) : QWidget(parent), m_report(report)
    {
        // The full page in points, margins included; the zoom is pixels per point.
        m_punti = report.layoutPagina().fullRect(QPageLayout::Point).size();
    }

    void imposta(int pagina, double zoom)
    {
        m_pagina = pagina;
        m_zoom = zoom;
        // Example: a 595 × 842 point page at zoom 1 gives a 619 × 866 pixel widget, the page plus
        // 12 pixels on each side.
        resize(qCeil(m_punti.width() * zoom + 2 * Bordo), qCeil(m_punti.height() * zoom + 2 * Bordo));
        update();
    }

    QSizeF punti() const { return m_punti; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF foglio(Bordo, Bordo, m_punti.width() * m_zoom, m_punti.height() * m_zoom);
        // A dark copy shifted 3 pixels right and down serves as the page's shadow.
        painter.fillRect(foglio.translated(3, 3), Qt::darkGray);
        painter.fillRect(foglio, Qt::white);
        // The engine draws from the page's corner and applies the zoom itself.
        painter.translate(Bordo, Bordo);
        m_report.disegnaPagina(painter, m_pagina, m_zoom);
    }

private:
    const ReportImpaginato& m_report;
    QSizeF m_punti;
    int m_pagina = 0;
    double m_zoom = 1;
};

FrmAnteprimaReport::FrmAnteprimaReport(std::unique_ptr<ReportImpaginato> report, const QString& titolo,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report)), m_stampante(QPrinter::HighResolution)
{
    // The window deletes itself on close, and with it the report it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titolo);
    // Full page, so the printer's coordinates cover the whole sheet as the report's layout does.
    m_stampante.setFullPage(true);
    m_stampante.setPageLayout(m_report->layoutPagina());
    m_stampante.setDocName(titolo);

    m_scorrimento = new QScrollArea(this);
    m_scorrimento->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scorrimento->setBackgroundRole(QPalette::Dark);
    m_scorrimento->setFocusPolicy(Qt::StrongFocus);
    // The scroll area's keys and the viewport's resizes both pass through eventFilter.
    m_scorrimento->installEventFilter(this);
    m_scorrimento->viewport()->installEventFilter(this);
    // Foglio keeps a reference to the report owned by this window.
    m_foglio = new Foglio(*m_report, m_scorrimento);
    m_scorrimento->setWidget(m_foglio);

    auto* pulsanti = new QHBoxLayout;
    const auto pulsante = [&](const QString& testo, auto azione) {
        auto* p = new QPushButton(testo, this);
        p->setAutoDefault(false);
        connect(p, &QPushButton::clicked, this, azione);
        pulsanti->addWidget(p);
        return p;
    };
    pulsante(QStringLiteral("&Stampa..."), [this] { stampa(); });
    pulsante(QStringLiteral("Salva in P&DF..."), [this] { salvaPdf(); });
    // Going past the first or last page is left to the clamp in vaiAPagina.
    pulsante(QStringLiteral("&Precedente"), [this] { vaiAPagina(m_pagina - 1); });
    pulsante(QStringLiteral("S&uccessiva"), [this] { vaiAPagina(m_pagina + 1); });
    pulsante(QStringLiteral("&Ingrandisci"), [this] { ingrandisci(1.25); });
    // 1 / 1.25 = 0.8, the inverse of one "&Ingrandisci" step.
    pulsante(QStringLiteral("&Riduci"), [this] { ingrandisci(1 / 1.25); });
    pulsante(QStringLiteral("P&agina intera"), [this] { adattaPagina(true); });
    pulsanti->addStretch();
    m_numero = new QLabel(this);
    pulsanti->addWidget(m_numero);
    QPushButton* chiudi = pulsante(QStringLiteral("&Chiudi"), [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pulsanti);
    layout->addWidget(m_scorrimento);
    resize(900, 1000);
    // Opens on the first page with m_zoom 0, so the width fits the window.
    vaiAPagina(0);
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo).conEsci(chiudi).conPrimoCampo(m_scorrimento);
}

FrmAnteprimaReport::~FrmAnteprimaReport() = default;

void FrmAnteprimaReport::vaiAPagina(int pagina)
{
    // With no pages the clamp range is 0 to max(−1, 0) = 0, so the page is 0 and the label reads
    // "Pagina 1 di 0".
    m_pagina = std::clamp(pagina, 0, std::max(m_report->pagine() - 1, 0));
    m_numero->setText(QStringLiteral("Pagina %1 di %2").arg(m_pagina + 1).arg(m_report->pagine()));
    // In fit mode the zoom is recomputed for the current viewport.
    if (m_zoom <= 0) adattaPagina(false);
    else m_foglio->imposta(m_pagina, m_zoom);
    // Every page change starts at the top of the page.
    m_scorrimento->verticalScrollBar()->setValue(0);
}

void FrmAnteprimaReport::ingrandisci(double fattore)
{
    if (m_zoom <= 0) adattaPagina(false);
    // Kept between 0.2 and 8 pixels per point; the result is always above 0, so the window leaves
    // fit mode.
    m_zoom = std::clamp(m_zoom * fattore, 0.2, 8.0);
    m_foglio->imposta(m_pagina, m_zoom);
}

// The page's width fits the window; `intera`: the whole page does.
void FrmAnteprimaReport::adattaPagina(bool intera)
{
    // The viewport less the borders and 4 pixels of slack; example: 800 pixels wide leaves 772,
    // which for a 595 point page gives a zoom of about 1.30.
    const QSizeF spazio = QSizeF(m_scorrimento->viewport()->size()) - QSizeF(2 * Bordo + 4, 2 * Bordo + 4);
    double zoom = spazio.width() / m_foglio->punti().width();
    // For the whole page the smaller of the width and height ratios wins.
    if (intera) zoom = std::min(zoom, spazio.height() / m_foglio->punti().height());
    m_foglio->imposta(m_pagina, std::max(zoom, 0.2));
    // Only the whole-page choice stores its zoom; width fit leaves m_zoom at 0, so later resizes
    // keep refitting.
    if (intera) m_zoom = std::max(zoom, 0.2);
}

bool FrmAnteprimaReport::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Resizes refit only in fit mode and are never consumed.
    if (evento->type() == QEvent::Resize && oggetto == m_scorrimento->viewport() && m_zoom <= 0) adattaPagina(false);
    // PageDown, PageUp, Home and End turn pages; any other key returns false, so the scroll area
    // still handles it.
    if (evento->type() == QEvent::KeyPress && oggetto == m_scorrimento) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_PageDown) vaiAPagina(m_pagina + 1);
        else if (tasto == Qt::Key_PageUp) vaiAPagina(m_pagina - 1);
        else if (tasto == Qt::Key_Home) vaiAPagina(0);
        else if (tasto == Qt::Key_End) vaiAPagina(m_report->pagine() - 1);
        else return false;
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FrmAnteprimaReport::stampa()
{
    QPrintDialog scelta(&m_stampante, this);
    if (scelta.exec() != QDialog::Accepted) return;
    // Set again after the dialog, so the engine still draws on the whole sheet.
    m_stampante.setFullPage(true);
    try {
        m_report->stampa(m_stampante);
    } catch (const Errore& e) {
        // Only an Errore is caught here; other exceptions go on to the caller.
        QMessageBox::warning(this, windowTitle(), e.descrizione());
    }
}

void FrmAnteprimaReport::salvaPdf()
{
    // Proposes the trimmed window title plus ".pdf" in the home folder.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salva in PDF"),
                                                      QDir::home().filePath(windowTitle().trimmed() + QStringLiteral(".pdf")),
                                                      QStringLiteral("Documenti PDF (*.pdf)"));
    if (file.isEmpty()) return;
    try {
        m_report->stampaPdf(file);
    } catch (const Errore& e) {
        QMessageBox::warning(this, windowTitle(), e.descrizione());
    }
}
