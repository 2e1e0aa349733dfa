/*
 * Builds a two-field window for changing a number. It makes a grid of labelled CampoTesto fields
 * set up from the Campo table, shows the current number in the first, read-only field, and adds
 * Salva, Esci and Help buttons; their clicks and F1 go through CmdDATI_Click. ConvenzioniFinestra
 * adds the shared conventions and makes Enter in the second field press Salva. riempiInUscita
 * optionally rewrites fields when they are left, and Concludi turns the outcome of a change into a
 * message, closing the window only on success.
 */
#include "widgets/FinestraCambioNumero.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "rules/Formattazione.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

FinestraCambioNumero::FinestraCambioNumero(Contesto& contesto, const Aspetto& aspetto, const std::array<Campo, 2>& campi,
                                           const QString& numeroAttuale, QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_etichettaTrappola(QString::fromUtf8(aspetto.etichettaTrappola))
{
    setObjectName(QLatin1String(aspetto.nome));
    setWindowTitle(QString::fromUtf8(aspetto.titolo));
    auto* cornice = new QGroupBox(QString::fromUtf8(aspetto.cornice), this);
    auto* griglia = new QGridLayout(cornice);
    for (size_t i = 0; i < campi.size(); ++i) {
        auto* campo = new CampoTesto(contesto.applicazione(), cornice);
        // The names count from 1: TxtDati_1 and TxtDati_2, on grid rows 0 and 1.
        campo->setObjectName(QStringLiteral("TxtDati_%1").arg(i + 1));
        campo->setTag(QLatin1String(campi[i].tag));
        campo->setToolTip(QString::fromUtf8(campi[i].suggerimento));
        campo->setMaxLength(campi[i].lunghezza);
        campo->impostaFiltri(campi[i].filtri);
        auto* etichetta = new QLabel(QString::fromUtf8(campi[i].etichetta), cornice);
        // With the field as buddy, an access key in the label's caption moves the focus to the
        // field.
        etichetta->setBuddy(campo);
        griglia->addWidget(etichetta, static_cast<int>(i), 0);
        griglia->addWidget(campo, static_cast<int>(i), 1);
        m_txtDati[i] = campo;
    }
    TxtDati(1)->setReadOnly(true);
    TxtDati(1)->setText(numeroAttuale);

    // The indexes given with the captions are the ones CmdDATI_Click switches on: 0 saves, 1
    // closes, 2 shows help.
    auto* pulsanti = Md_FunzioniGenerali::RigaPulsanti(*this, {{0, "Salva"}, {1, "Esci"}, {2, "Help"}}, m_cmddati,
                                                       [this](int indice) { CmdDATI_Click(indice); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cornice);
    layout->addLayout(pulsanti);

    // F1 runs index 2, as the Help button does; Applica is called after every control exists, so
    // its first-show work sees them all.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(2); });
    // Enter in the new number saves it.
    ConvenzioniFinestra::Applica(*this).conInvio({TxtDati(2)}, Cmddati(0));
}

void FinestraCambioNumero::riempiInUscita(int larghezza)
{
    for (CampoTesto* campo : m_txtDati) {
        // Each field's own uscito signal rewrites that field's text at the given width; the field
        // is the context object, so the connection ends with the field.
        connect(campo, &CampoTesto::uscito, campo, [campo, larghezza] {
            campo->setText(Md_FunzioniGenerali::RiempiSinistra(campo->text(), larghezza, QLatin1Char('0')));
        });
    }
}

void FinestraCambioNumero::Concludi(NumeroDomanda::EsitoCambio esito, const QString& numeroMancante,
                                    const QString& numeroEsistente)
{
    using NumeroDomanda::EsitoCambio;
    QString testo;
    switch (esito) {
    // The two caller-given texts let each kind of change word the missing and existing cases its
    // own way.
    case EsitoCambio::NumeroMancante: testo = numeroMancante; break;
    case EsitoCambio::NumeroNonCorretto: testo = QStringLiteral("Il nuovo numero domanda non è corretto. "); break;
    case EsitoCambio::NumeroEsistente: testo = numeroEsistente; break;
    case EsitoCambio::NonEseguito: testo = QStringLiteral("Operazione non eseguita."); break;
    case EsitoCambio::Eseguito: testo = QStringLiteral("Operazione correttamente eseguita."); break;
    }
    // The message is shown for every outcome, but the window closes only on Eseguito, so the user
    // can correct the number otherwise.
    m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo, testo});
    if (esito == EsitoCambio::Eseguito) close();
}

void FinestraCambioNumero::ConcludiCambioDomanda(NumeroDomanda::EsitoCambio esito)
{
    Concludi(esito, QStringLiteral("Inserire il nuovo numero domanda. "),
             QStringLiteral("Il nuovo numero domanda è già esistente. "));
}

void FinestraCambioNumero::CmdDATI_Click(int indice)
{
    // Every button action runs inside Trappola with the window's label.
    Trappola(m_contesto, m_etichettaTrappola, [this, indice] {
        switch (indice) {
        case 0: Salva(); break;
        case 1: close(); break;
        case 2: Aiuto(); break;
        }
    });
}
