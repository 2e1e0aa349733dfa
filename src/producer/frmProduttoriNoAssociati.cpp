#include "producer/frmProduttoriNoAssociati.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "producer/Associazione.h"
#include "producer/Produttore.h"
#include "producer/SelezioneProduttori.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString CHIAVE = QStringLiteral("9");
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
    m_txtDenominazione->setMaxLength(50);
    m_txtDenominazione->impostaFiltri({Keypress_Upper, Keypress_Testo});
    m_txtCodiceFiscale->setObjectName(QStringLiteral("TxtCodiceFiscale"));
    m_txtCodiceFiscale->setMaxLength(16);
    m_txtCodiceFiscale->impostaFiltri({Keypress_Upper, Keypress_Testo});
    auto* ricerca = new QGridLayout;
    auto* nome = new QLabel(QStringLiteral("Denominazione"), this);
    nome->setBuddy(m_txtDenominazione);
    auto* codice = new QLabel(QStringLiteral("Codice fiscale"), this);
    codice->setBuddy(m_txtCodiceFiscale);
    ricerca->addWidget(nome, 0, 0);
    ricerca->addWidget(m_txtDenominazione, 0, 1);
    ricerca->addWidget(codice, 1, 0);
    ricerca->addWidget(m_txtCodiceFiscale, 1, 1);
    ricerca->setColumnStretch(1, 1);

    m_lista.didascalia->setObjectName(QStringLiteral("didascalia_lista"));
    m_lista.griglia->setObjectName(QStringLiteral("TDBG_Produttori"));
    GrigliaLista::PreparaGriglia(m_lista.griglia, m_lista.modello);
    m_lista.didascalia->setBuddy(m_lista.griglia);

    auto* pulsanti = RigaPulsanti(*this, {{0, "Cerca ..."}, {1, "Associa"}, {2, "Esci"}}, m_cmddati, [this](int indice) {
        Trappola(m_contesto, QStringLiteral("frmProduttoriNoAssociati CmdDATI_Click"), [this, indice] {
            switch (indice) {
            case 0: Cerca(); break;
            case 1: Associa(); break;
            case 2: close(); break;
            }
        });
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ricerca);
    layout->addWidget(m_lista.didascalia);
    layout->addWidget(m_lista.griglia, 1);
    layout->addLayout(pulsanti);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 70, fontMetrics().height() * 28);
    Trappola(m_contesto, QStringLiteral("frmProduttoriNoAssociati Form_Load"), [this] { Cerca(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo)
        .conInvio({m_txtDenominazione, m_txtCodiceFiscale}, m_cmddati[0]);
}

void frmProduttoriNoAssociati::Cerca()
{
    SelezioneProduttori::CaricaGriglia(
        m_contesto, m_lista, CHIAVE, false,
        Associazione::CondizioneNonAssociati(m_txtDenominazione->text(), m_txtCodiceFiscale->text()));
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_lista, CHIAVE);
    m_lista.didascalia->setText(QStringLiteral("Produttori non Associati a nessuna UTF"));
}

void frmProduttoriNoAssociati::Associa()
{
    if (GrigliaLista::RigheSelezionate(m_lista.griglia) != 1) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                      QStringLiteral("Selezionare un solo produttore!")});
        return;
    }
    // The producer tied is the one marked.
    const qint32 produttore =
        m_lista.modello->intero(GrigliaLista::RigaScelta(m_lista.griglia), QStringLiteral("iD_PRODUTTORI"));
    if (Md_FunzioniGenerali::rfAssociaDeAssociaProduttore(m_contesto, produttore, m_contesto.stato.UtfCorrente.ID_UTF,
                                                           Produttore::Associa))
        Cerca();
}
