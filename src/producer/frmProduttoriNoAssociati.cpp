/*
 * Lists the producers tied to no certificate, filtered by name and fiscal code, and ties the one
 * selected to the current certificate. Cerca fills the grid when the window opens and again after
 * each successful tie, so a tied producer drops out of the list. Every button and F1 go through
 * one clic dispatcher that runs its action under Trappola.
 */
#include "producer/frmProduttoriNoAssociati.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "help/Help.h"
#include "producer/Associazione.h"
#include "producer/Produttore.h"
#include "producer/SelezioneProduttori.h"
#include "rules/LarghezzeCampi.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The same key is passed both to the grid load and to the column setup.
const QString CHIAVE = QStringLiteral("9");
const QString HELP = QStringLiteral("frmProduttoriNoAssociati");
}

frmProduttoriNoAssociati::frmProduttoriNoAssociati(Contesto& contesto, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_txtDenominazione(new CampoTesto(contesto.applicazione(), this)),
      m_txtCodiceFiscale(new CampoTesto(contesto.applicazione(), this)),
      m_lista{new QLabel(this), new QTableView(this), new ModelloLista(this)}
{
    setObjectName(QStringLiteral("frmProduttoriNoAssociati"));
    setWindowTitle(QStringLiteral("Elenco Produttori non Associati"));

    using namespace Md_FunzioniGenerali;
    m_txtDenominazione->setObjectName(QStringLiteral("TxtDenominazione"));
    m_txtDenominazione->setMaxLength(LarghezzeCampi::Denominazione);
    m_txtDenominazione->impostaFiltri({Keypress_Upper, Keypress_Testo});
    // The fiscal code is searched as typed, without a key filter.
    m_txtCodiceFiscale->setObjectName(QStringLiteral("TxtCodiceFiscale"));
    m_txtCodiceFiscale->setMaxLength(LarghezzeCampi::CodiceFiscale);

    // Shared by both button rows and by F1: 0 searches, 1 ties, 2 closes, 3 shows help.
    const auto clic = [this](int indice) {
        Trappola(m_contesto, QStringLiteral("frmProduttoriNoAssociati CmdDATI_Click"), [this, indice] {
            switch (indice) {
            case 0: Cerca(); break;
            case 1: Associa(); break;
            case 2: close(); break;
            case 3: Help::MostraHelp(m_contesto, HELP); break;
            }
        });
    };

    auto* selezione = new QGroupBox(this);
    selezione->setObjectName(QStringLiteral("Fra_Sele"));
    auto* ricerca = new QGridLayout(selezione);
    auto* nome = new QLabel(QStringLiteral("Denominazione : "), selezione);
    nome->setBuddy(m_txtDenominazione);
    auto* codice = new QLabel(QStringLiteral("Codice Fiscale : "), selezione);
    codice->setBuddy(m_txtCodiceFiscale);
    ricerca->addWidget(nome, 0, 0);
    ricerca->addWidget(m_txtDenominazione, 0, 1);
    ricerca->addWidget(codice, 1, 0);
    ricerca->addWidget(m_txtCodiceFiscale, 1, 1);
    // The search button takes slot 0 of the same m_cmddati array the lower row fills.
    ricerca->addLayout(RigaPulsanti(*this, {{0, "Cerca ..."}}, m_cmddati, clic), 1, 2);
    ricerca->setColumnStretch(1, 1);

    m_lista.didascalia->setObjectName(QStringLiteral("didascalia_lista"));
    m_lista.griglia->setObjectName(QStringLiteral("TDBG_Produttori"));
    GrigliaLista::PreparaGriglia(m_lista.griglia, m_lista.modello);
    m_lista.didascalia->setBuddy(m_lista.griglia);

    auto* operazioni = new QGroupBox(this);
    operazioni->setObjectName(QStringLiteral("Fra_Nuovo_Mod_Canc_Esci"));
    operazioni->setLayout(RigaPulsanti(*this, {{1, "Associa"}, {2, "Esci"}, {3, "Help"}}, m_cmddati, clic));
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // clic is captured by copy, so the shortcut keeps its own dispatcher.
    connect(f1, &QShortcut::activated, this, [clic] { clic(3); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selezione);
    layout->addWidget(m_lista.didascalia);
    layout->addWidget(m_lista.griglia, 1);
    layout->addWidget(operazioni);
    // Sized to 70 widths of "W" by 28 line heights of the current font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 70, fontMetrics().height() * 28);
    // The first search runs with both fields empty.
    Trappola(m_contesto, QStringLiteral("frmProduttoriNoAssociati Form_Load"), [this] { Cerca(); });
    // The two search fields and the search button are handed to conInvio.
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo)
        .conInvio({m_txtDenominazione, m_txtCodiceFiscale}, m_cmddati[0]);
}

void frmProduttoriNoAssociati::Cerca()
{
    // The filter is built from the text of both fields as they are at the click.
    SelezioneProduttori::CaricaGriglia(
        m_contesto, m_lista, CHIAVE, false,
        Associazione::CondizioneNonAssociati(m_txtDenominazione->text(), m_txtCodiceFiscale->text()));
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_lista, CHIAVE);
    m_lista.didascalia->setText(QStringLiteral("Produttori non Associati a nessuna UTF"));
}

void frmProduttoriNoAssociati::Associa()
{
    // Anything other than exactly one selected row only shows a message.
    if (GrigliaLista::RigheSelezionate(m_lista.griglia) != 1) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                      QStringLiteral("Selezionare un solo produttore!")});
        return;
    }
    // The producer tied is the one marked.
    const qint32 produttore =
        m_lista.modello->intero(GrigliaLista::RigaScelta(m_lista.griglia), QStringLiteral("iD_PRODUTTORI"));
    // The producer id comes from the iD_PRODUTTORI column of the chosen row and is tied to
    // UtfCorrente.ID_UTF; the list reloads only when the tie succeeds.
    if (Md_FunzioniGenerali::rfAssociaDeAssociaProduttore(m_contesto, produttore, m_contesto.stato.UtfCorrente.ID_UTF,
                                                           Produttore::Associa))
        Cerca();
}
