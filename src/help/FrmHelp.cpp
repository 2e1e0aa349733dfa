/*
 * A help window that shows, read-only, the topics the database holds for the given form key. Its
 * Esci button closes it.
 */
#include "help/FrmHelp.h"

#include "widgets/ConvenzioniFinestra.h"
#include "core/Contesto.h"
#include "core/ArgomentiHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmHelp::FrmHelp(Contesto& contesto, const QString& vNomeForm, QWidget* parent)
    : QWidget(parent),
      m_vNomeForm(vNomeForm),
      m_txtHElp(new QPlainTextEdit(this)),
      m_cmdHelp(new QPushButton(QStringLiteral("Esci"), this))
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral(" Help"));
    m_txtHElp->setObjectName(QStringLiteral("TxtHElp"));
    m_txtHElp->setReadOnly(true);
    m_txtHElp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    // The button only closes the window; Help::MostraHelp is what opens it modally.
    connect(m_cmdHelp, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtHElp);
    layout->addWidget(m_cmdHelp, 0, Qt::AlignRight);
    resize(560, 420);
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);

    // The text is read last, after the layout is built, so a failure while reading comes out of
    // the constructor.
    m_txtHElp->setPlainText(Help::TestoArgomenti(contesto.db(), m_vNomeForm));
}
