/*
 * An about window showing the icon, title, version and version date, description and data folder.
 * Its OK button closes the window, and a second button tries to open a system information program.
 * F1 opens this window's help, run through Trappola with its label. StartSysInfo tries the listed
 * programs in order and shows a message when none starts.
 */
#include "help/frmAbout.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "help/Help.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {
// The system information programs of the Linux desktops, in order of preference.
const QStringList PROGRAMMI_INFORMAZIONI_SISTEMA = {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                                    QStringLiteral("kinfocenter")};
}  // namespace

frmAbout::frmAbout(Contesto& contesto, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_picIcon(new QLabel(this)),
      m_lblTitle(new QLabel(this)),
      m_lblVersion(new QLabel(this)),
      m_lblDescription(new QLabel(this)),
      m_lblCartellaDati(new QLabel(this)),
      m_cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      m_cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    ServizioApplicazione& applicazione = contesto.applicazione();
    // The window title uses the executable's name.
    setWindowTitle(QStringLiteral("Informazioni su ") + applicazione.nomeEseguibile());

    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setPixmap(ConvenzioniFinestra::IconaProgramma().pixmap(48, 48));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setText(md_Globali::MARCHI_PROGRAMMA + QLatin1Char('\n') + QStringLiteral("Per sistemi Windows a 32 bit"));
    m_lblTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The version comes from the application service and its date from the shared state.
    m_lblVersion->setText(QStringLiteral("  Versione ") + applicazione.versione() + QStringLiteral(" del ") +
                          contesto.stato.sDataVersione);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_lblDescription->setText(md_Globali::DESCRIZIONE_PROGRAMMA);
    m_lblDescription->setWordWrap(true);
    m_lblCartellaDati->setObjectName(QStringLiteral("lblCartellaDati"));
    // Shows the program folder, selectable with the mouse so it can be copied.
    m_lblCartellaDati->setText(QStringLiteral("  Cartella dei dati: ") + applicazione.cartellaProgramma());
    m_lblCartellaDati->setWordWrap(true);
    m_lblCartellaDati->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 in column 0, and the text rows span columns 1 and 2. Row 4
    // stretches to push the buttons to the bottom right, and column 1 takes the spare width.
    layout->addWidget(m_picIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(m_lblTitle, 0, 1, 1, 2);
    layout->addWidget(m_lblVersion, 1, 1, 1, 2);
    layout->addWidget(m_lblDescription, 2, 1, 1, 2);
    layout->addWidget(m_lblCartellaDati, 3, 1, 1, 2);
    layout->setRowStretch(4, 1);
    layout->addWidget(m_cmdOK, 5, 2);
    layout->addWidget(m_cmdSysInfo, 6, 2);
    layout->setColumnStretch(1, 1);
    resize(480, 260);

    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    // WidgetWithChildrenShortcut makes F1 work while focus is on the window or any of its
    // children.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        Trappola(m_contesto, QStringLiteral("frmAbout Form_KeyDown"),
                 [this] { Help::MostraHelp(m_contesto, QStringLiteral("frmAbout")); });
    });
    ConvenzioniFinestra::Applica(*this).conEsci(m_cmdOK);
}

void frmAbout::StartSysInfo()
{
    ServizioApplicazione& applicazione = m_contesto.applicazione();
    // Programs are tried in list order and the first one found is started. If that start fails,
    // the loop stops rather than trying the next program.
    for (const QString& nome : PROGRAMMI_INFORMAZIONI_SISTEMA) {
        const QString percorso = applicazione.cercaProgramma(nome);
        if (percorso.isEmpty()) continue;
        if (applicazione.avviaProgramma(percorso)) return;
        break;
    }
    // Reached when no listed program is found or the one found does not start.
    m_contesto.messaggi().mostra({Icona::Nessuna, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                  QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili.")});
}
