/*
 * The start-up window stores the database folder in the shared state as soon as it is built. On
 * its first show it centres itself, takes focus and queues the start-up checks. m_pronto records
 * whether those checks passed. Until then, clicks on the labels and the Enter, Space and Esc keys
 * do not close it. Closing it after a successful check opens the main window, once. Closing it by
 * other means before the checks pass opens nothing.
 */
#include "app/frmSpalsh.h"

#include "app/FrmMenu.h"
#include "core/Avvio.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

frmSpalsh::frmSpalsh(Contesto& contesto, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen), m_contesto(contesto)
{
    setObjectName(QStringLiteral("frmSpalsh"));
    setWindowTitle(md_Globali::TITOLO_PROGRAMMA);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* titolo = new QLabel(md_Globali::TITOLO_PROGRAMMA, this);
    titolo->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #6b1d2a;"));
    auto* sottotitolo = new QLabel(md_Globali::TITOLO_DOMANDA, this);
    sottotitolo->setWordWrap(true);
    layout->addWidget(titolo, 0, 0, 1, 2);
    layout->addWidget(sottotitolo, 1, 0, 1, 2);

    for (size_t i = 0; i < m_lblEtichette.size(); ++i) {
        m_lblEtichette[i] = new QLabel(this);
        m_lblEtichette[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // The filter lets a click on any of the four labels close the window.
        m_lblEtichette[i]->installEventFilter(this);
    }
    m_lblEtichette[0]->setText(QStringLiteral("Per sistemi Microsoft Windows"));
    m_lblEtichette[1]->setText(QStringLiteral("Versione ") + contesto.applicazione().versione());
    m_lblEtichette[2]->setText(QStringLiteral("Prosegui"));
    m_lblEtichette[2]->setStyleSheet(QStringLiteral("font-weight: bold; text-decoration: underline;"));
    m_lblEtichette[2]->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_lblEtichette[0], 2, 0);
    layout->addWidget(m_lblEtichette[1], 3, 0);
    // Labels 2 and 3 lie at the same place.
    layout->addWidget(m_lblEtichette[2], 3, 1, Qt::AlignRight);
    // Label 3 gets no text here and shares its cell with "Prosegui".
    layout->addWidget(m_lblEtichette[3], 3, 1, Qt::AlignRight);
    setStyleSheet(QStringLiteral("frmSpalsh { background: #f4efe6; border: 2px solid #6b1d2a; }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(520, 260);
    setFocusPolicy(Qt::StrongFocus);

    // The database folder is stored before the checks run, which happens only after the window is
    // first shown.
    m_contesto.stato.sPercorsoDB = Gestione_DataBase::CartellaDatabase(contesto.applicazione().cartellaProgramma());
}

void frmSpalsh::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent runs on every show, but the checks and centring happen only the first time.
    if (m_controlliAvviati) return;
    m_controlliAvviati = true;
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    QRect posto = frameGeometry();
    posto.moveCenter(schermo->availableGeometry().center());
    move(posto.topLeft());
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    // A zero-delay timer runs the checks only after control returns to the event loop, so the
    // window can appear first.
    QTimer::singleShot(0, this, &frmSpalsh::eseguiControlli);
}

void frmSpalsh::eseguiControlli()
{
    m_pronto = Avvio::ControlliAvvio(m_contesto);
}

bool frmSpalsh::eventFilter(QObject* oggetto, QEvent* event)
{
    // Clicks do nothing until the checks have passed, and only clicks on the four labels count.
    if (event->type() == QEvent::MouseButtonPress && m_pronto) {
        for (QLabel* etichetta : m_lblEtichette) {
            if (oggetto == etichetta) {
                close();
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, event);
}

void frmSpalsh::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        if (m_pronto) close();
        // These four keys are consumed even before the checks pass; they just do nothing then.
        return event->accept();
    default: QWidget::keyPressEvent(event);
    }
}

void frmSpalsh::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Clearing m_pronto ensures a second close event cannot open another main window.
    if (!m_pronto) return;
    m_pronto = false;
    m_contesto.servizi.finestre.apri(new FrmMenu(m_contesto), ModoFinestra::Principale);
}
