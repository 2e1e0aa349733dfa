/*
 * Edits the delivery notes of one invoice (m_fattura) that belongs to an open FrmFattura.
 * ImpostaVistaBolle switches between the grid of notes and a detail frame of five fields, and
 * button 0 is Modifica in the grid and Salva in the frame. Nuova and Modifica set m_modo,
 * m_idBolla and m_sommaAltre, the total of the other notes. Salva uses these to store the note and
 * TxtDati_Validate uses them to limit the quantity. The grid reloads each time the window is
 * shown, and after each save or delete. Closing writes the earliest delivery date into field 8 of
 * the invoice window.
 */
#include "distiller/frmBolleConsegne.h"

#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ControlloUscita.h"
#include "widgets/ConvenzioniFinestra.h"
#include "widgets/GrigliaLista.h"
#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "distiller/FrmFattura.h"
#include "rules/Date.h"
#include "rules/LarghezzeCampi.h"
#include "rules/Numeri.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

using namespace Md_FunzioniGenerali;

// One detail field: its index in m_txtDati and in BolleConsegne::Campi, its column name in the
// model, its label (also used as tooltip) and its maximum length.
struct Campo {
    int indice;
    const char* tag;
    const char* etichetta;
    int lunghezza;
};

// The indices are 1, 2, 3, 4 and 7, not contiguous. TxtDati, the saved fields and the index that
// ControllaCampi reports all use these numbers.
constexpr std::array<Campo, 5> CAMPI{{
    {1, "NUMERO_BOLLA", "Numero bolla", LarghezzeCampi::NumeroBolla},
    {2, "DATA_CONSEGNA", "Data consegna", 10},
    {3, "QUANTITA_PRODOTTO", "Quantità di prodotto consegnata", 12},
    {4, "DATA_PAGA", "Data pagamento", 10},
    {7, "GRADO", "Grado alcolometrico", 7},
}};

// Grid columns. Here the grade comes before the payment date, unlike in the detail frame.
const QList<ColonnaGriglia> COLONNE = {
    {QStringLiteral("NUMERO_BOLLA"), QStringLiteral("NUMERO BOLLA"), 140},
    {QStringLiteral("DATA_CONSEGNA"), QStringLiteral("DATA CONSEGNA"), 110},
    {QStringLiteral("QUANTITA_PRODOTTO"), QStringLiteral("QUANTITA' PRODOTTO"), 140},
    {QStringLiteral("GRADO"), QStringLiteral("GRADO ALCOLOMETRICO"), 150},
    {QStringLiteral("DATA_PAGA"), QStringLiteral("DATA PAGAMENTO"), 120},
};

const QString ETICHETTA_PULSANTI = QStringLiteral("FrmBolleConsegne CmdDati_click");

}  // namespace

frmBolleConsegne::frmBolleConsegne(Contesto& contesto, FrmFattura& frmFattura, qint32 fattura, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_frmFattura(frmFattura),
      m_fattura(fattura),
      m_tdbgBolle(new QTableView(this)),
      m_datBolle(new ModelloLista(this)),
      m_fraDettaglio(new QGroupBox(QStringLiteral("Dettaglio Bolla di consegna"), this)),
      m_uscita(new ControlloUscita(this))
{
    setObjectName(QStringLiteral("frmBolleConsegne"));
    setWindowTitle(QStringLiteral("Bolle consegne"));
    m_tdbgBolle->setObjectName(QStringLiteral("tdbgBolle"));
    GrigliaLista::PreparaGriglia(m_tdbgBolle, m_datBolle);

    auto* griglia = new QGridLayout(m_fraDettaglio);
    int riga = 0;
    for (const Campo& campo : CAMPI) {
        auto* testo = new CampoTesto(contesto.applicazione(), m_fraDettaglio);
        testo->setObjectName(QStringLiteral("TxtDati_%1").arg(campo.indice));
        testo->setTag(QString::fromLatin1(campo.tag));
        testo->setToolTip(QString::fromUtf8(campo.etichetta));
        testo->setMaxLength(campo.lunghezza);
        testo->impostaIgnoraCanc(true);
        // Field 1 takes text, fields 2 and 4 take dates, and the other fields (3 and 7) take
        // decimals with up to four digits.
        switch (campo.indice) {
        case 1: testo->impostaFiltri({Keypress_Upper, Keypress_Testo}); break;
        case 2:
        case 4: testo->impostaFiltri({Keypress_Upper, Keypress_Data}); break;
        default:
            testo->impostaFiltri(
                {Keypress_Upper, [](const StatoCampo& stato, int tasto) { return Keypress_Decimali(stato, tasto, 4); }});
        }
        // Every field except the note number gets an exit check. The check answers whether focus
        // may leave, and it stays true if TxtDati_Validate does not complete.
        if (campo.indice != 1) {
            m_uscita->sorveglia(testo, [this, indice = campo.indice] {
                bool lasciare = true;
                Trappola(m_contesto, QStringLiteral("FrmBolleConsegne TxtDati_Validate"),
                         [&] { lasciare = TxtDati_Validate(indice); });
                return lasciare;
            });
        }
        auto* etichetta = new QLabel(QString::fromUtf8(campo.etichetta), m_fraDettaglio);
        etichetta->setBuddy(testo);
        griglia->addWidget(etichetta, riga, 0);
        griglia->addWidget(testo, riga++, 1);
        m_txtDati[static_cast<size_t>(campo.indice)] = testo;
    }

    // The indices are the ones CmdDati_Click switches on, so Esci is 2 even though it is placed
    // last.
    auto* pulsanti = Md_FunzioniGenerali::RigaPulsanti(*this, {{0, "Modifica"}, {1, "Nuova"}, {3, "Cancella"}, {2, "Esci"}},
                                                       m_cmddati, [this](int indice) {
                                                           // When m_uscita reports a refused exit check, the
                                                           // click runs no action.
                                                           if (!m_uscita->consumaRifiuto()) CmdDati_Click(indice);
                                                       });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tdbgBolle);
    layout->addWidget(m_fraDettaglio);
    layout->addLayout(pulsanti);
    resize(720, 360);
    // Starts in grid view, with button 0 as Modifica.
    ImpostaVistaBolle(true);
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void frmBolleConsegne::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Trappola(m_contesto, QStringLiteral("FrmBolleConsegne Form_Activate"), [this] { Form_Activate(); });
}

void frmBolleConsegne::Form_Activate()
{
    // The invoice id is bound as the query's only value.
    m_datBolle->carica(m_contesto.db(), BolleConsegne::QUERY_BOLLE, {m_fattura});
    GrigliaLista::ImpostaColonne(m_tdbgBolle, m_datBolle, COLONNE);
}

void frmBolleConsegne::ImpostaVistaBolle(bool bElenco)
{
    m_elenco = bElenco;
    // Clears every field on each switch, so Modifica must fill the fields only after calling this.
    for (const Campo& campo : CAMPI) TxtDati(campo.indice)->clear();
    m_tdbgBolle->setVisible(bElenco);
    m_fraDettaglio->setVisible(!bElenco);
    // In the detail view, Nuova and Cancella are hidden and button 0 saves.
    Cmddati(0)->setText(bElenco ? QStringLiteral("&Modifica") : QStringLiteral("&Salva"));
    Cmddati(1)->setVisible(bElenco);
    Cmddati(3)->setVisible(bElenco);
    if (!bElenco) TxtDati(1)->setFocus();
}

QList<int> frmBolleConsegne::righeScelte() const
{
    std::set<int> righe;
    // selectedIndexes gives one index per selected cell. The set keeps each row once, in ascending
    // order.
    for (const QModelIndex& indice : m_tdbgBolle->selectionModel()->selectedIndexes()) righe.insert(indice.row());
    return QList<int>(righe.begin(), righe.end());
}

void frmBolleConsegne::CmdDati_Click(int indice)
{
    Trappola(m_contesto, ETICHETTA_PULSANTI, [this, indice] {
        switch (indice) {
        case 0: m_elenco ? Modifica() : Salva(); break;
        case 1: Nuova(); break;
        case 2:
            // In the detail view, Esci goes back to the grid without saving.
            if (m_elenco)
                close();
            else
                ImpostaVistaBolle(true);
            break;
        case 3: Cancella(); break;
        }
    });
}

void frmBolleConsegne::Nuova()
{
    ImpostaVistaBolle(false);
    m_modo = QStringLiteral("I");
    m_idBolla = 0;
    // With id 0, every existing note of the invoice counts toward the total of the other notes.
    m_sommaAltre = BolleConsegne::SommaAltreBolle(m_contesto, m_fattura, 0);
}

void frmBolleConsegne::Modifica()
{
    const QList<int> righe = righeScelte();
    // Exactly one row must be selected; the message says whether none or too many were.
    if (righe.size() != 1) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, windowTitle(),
                                      righe.isEmpty() ? QStringLiteral("Selezionare una bolla di consegna da modificare.")
                                                      : QStringLiteral("Selezionare una sola bolla di consegna da modificare.")});
        return;
    }
    const int riga = righe.first();
    ImpostaVistaBolle(false);
    for (const Campo& campo : CAMPI) TxtDati(campo.indice)->setText(m_datBolle->testo(riga, QString::fromLatin1(campo.tag)));
    m_modo = QStringLiteral("M");
    m_idBolla = m_datBolle->testo(riga, QStringLiteral("ID_BOLLA")).toInt();
    // The quantity limit counts the other notes and leaves out the one being edited.
    m_sommaAltre = BolleConsegne::SommaAltreBolle(m_contesto, m_fattura, m_idBolla);
}

void frmBolleConsegne::Salva()
{
    // Runs every field's exit check first, and stops if any of them refuses.
    if (!m_uscita->controllaTutti()) return;
    BolleConsegne::Campi campi;
    for (const Campo& campo : CAMPI) campi[static_cast<size_t>(campo.indice)] = TxtDati(campo.indice)->text();
    // A nonzero result is the index of the missing field. It picks the field whose tooltip names
    // it in the message and that then gets the focus.
    if (const int esito = BolleConsegne::ControllaCampi(campi); esito != 0) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Salvataggio "),
                                      TxtDati(esito)->toolTip() + QStringLiteral(" campo obbligatorio. ")});
        TxtDati(esito)->setFocus();
        return;
    }
    // An insert passes id 0. A result of 0 means nothing was saved, and the detail view stays
    // open.
    if (BolleConsegne::Salva(m_contesto, m_fattura, m_modo == QStringLiteral("M") ? m_idBolla : 0, campi) == 0) {
        m_contesto.messaggi().mostra({Icona::Critico, Pulsanti::Ok, 0, QStringLiteral("Errore Tecnico"),
                                      QStringLiteral("Errore imprevisto dell'applicazione! Contattare il servizio tecnico!")});
        return;
    }
    ImpostaVistaBolle(true);
    // Back in the grid, the notes are reloaded so the saved change appears.
    Form_Activate();
}

void frmBolleConsegne::Cancella()
{
    const QList<int> righe = righeScelte();
    if (righe.size() != 1) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, windowTitle(),
                                      righe.isEmpty() ? QStringLiteral("Nessuna bolla selezionata.")
                                                      : QStringLiteral("E' possibile eliminare una bolla di consegna alla volta.")});
        return;
    }
    const int riga = righe.first();
    const Risposta risposta = m_contesto.messaggi().mostra(
        {Icona::Nessuna, Pulsanti::SiNo, 1, windowTitle(),
         QStringLiteral("Sicuro di voler eliminare la bolla n° ") + m_datBolle->testo(riga, QStringLiteral("NUMERO_BOLLA")) +
             QLatin1Char('?')});
    if (risposta != Risposta::Si) return;
    // Deletes by ID_BOLLA, not by row, then reloads the grid.
    BolleConsegne::Cancella(m_contesto, m_datBolle->testo(riga, QStringLiteral("ID_BOLLA")).toInt());
    Form_Activate();
}

bool frmBolleConsegne::TxtDati_Validate(int indice)
{
    CampoTesto* campo = TxtDati(indice);
    // The two date fields go through the shared date check.
    if (indice == 2 || indice == 4) return Md_FunzioniGenerali::ControllaDataInUscita(m_contesto, *campo);
    // A "0" is put in front of the text before formatting with four decimals, so an empty field
    // still gives a number.
    campo->setText(Format(QStringLiteral("0") + campo->text(), QStringLiteral("##0.0000")));
    if (indice != 3) return true;
    // Only the quantity is limited. It is checked against the total of the other notes and the
    // invoice window's field 14. A message means the focus stays in the field.
    const auto rifiuto = BolleConsegne::ControllaQuantita(campo->text(), m_sommaAltre, m_frmFattura.TxtDati(14)->text());
    if (!rifiuto) return true;
    m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, windowTitle(), *rifiuto});
    return false;
}

void frmBolleConsegne::closeEvent(QCloseEvent* evento)
{
    // The invoice's introduction date is the earliest delivery of its notes.
    Trappola(m_contesto, ETICHETTA_PULSANTI, [this] {
        m_frmFattura.TxtDati(8)->setText(BolleConsegne::DataConsegnaMinima(m_contesto, m_fattura));
    });
    QWidget::closeEvent(evento);
}
