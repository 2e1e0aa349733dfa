/*
 * Shows the invoices of the application held in `m_contesto.stato.DomandaCorrente` in a grid, with
 * that application's data in a top frame and the current invoice's figures in a detail frame.
 * Moving the current row copies that row into `stato.FatturaCorrente` (`SelRiga_SelFatture`) and
 * then fills the detail boxes and the quantity total from it (`PassaCampi_SelFatt`), so reading
 * must come before filling. The buttons and F1 all go through `CmdDATI_Click`. New and change open
 * `FrmFattura` modally and reload the list afterwards; delete asks first and reloads too.
 */
#include "distiller/FrmSelezionaFatture.h"

#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"
#include "widgets/GrigliaLista.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "distiller/Fattura.h"
#include "distiller/FrmFattura.h"
#include "help/Help.h"
#include "rules/Numeri.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Ties a box's slot in `m_txtDati` to the text of its label.
struct Campo {
    int indice;
    const char* etichetta;
};

// Slot 15 puts the campaign in the application frame. Slot 14 is filled separately with the total,
// and slot 13 is never filled.
constexpr std::array<Campo, 5> CAMPI_DOMANDA{{
    {0, "Num. Domanda"}, {1, "Progressivo"}, {2, "N.Articolo"}, {3, "Prodotto ottenuto"}, {15, "Campagna"}}};
// The order here must match the `valori` array in `PassaCampi_SelFatt`, which pairs the two by
// position.
constexpr std::array<Campo, 9> CAMPI_DETTAGLIO{{
    {4, "Prodotto Ql/Hl"}, {5, "Grado"}, {6, "Prezzo Unitario"}, {7, "Imponibile"}, {8, "Iva"}, {9, "Importo"},
    {10, "Data pagamento"}, {11, "Data di introduzione"}, {12, "Quantità lavorata"}}};

// Names the list both to `CaricaGrigliaDistillatore` and to `ImpostaColonneDistillatore`, so rows
// and column setup come from the same key.
const QString CHIAVE = QStringLiteral("FATTURE2");
// One error label serves the header sort and every button action.
const QString ETICHETTA_PULSANTI = QStringLiteral(" FrmSelezionaFatture CmdDATI_Click");

}  // namespace

FrmSelezionaFatture::FrmSelezionaFatture(Contesto& contesto, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_lista{new QLabel(this), new QTableView(this), new ModelloLista(this)}
{
    setObjectName(QStringLiteral("FrmSelezionaFatture"));
    setWindowTitle(QStringLiteral("Seleziona Fatture"));
    m_lista.griglia->setObjectName(QStringLiteral("TDBG_Selfatt"));
    // Comes before the connections below, which use the grid's selection model and header.
    GrigliaLista::PreparaGriglia(m_lista.griglia, m_lista.modello);
    connect(m_lista.griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FrmSelezionaFatture::rigaCorrenteCambiata);
    connect(m_lista.griglia->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmSelezionaFatture::intestazioneCliccata);

    // Lays the fields out row by row, `perRiga` pairs to a row, with the label in column 2k and
    // the box in 2k+1. With `perRiga` 3, the fifth detail field (`posizione` 4) lands on row 1,
    // label in column 2, box in column 3. Each box is stored under its `indice`, not its position.
    const auto cornice = [this](const QString& titolo, const auto& campi, int perRiga) {
        auto* gruppo = new QGroupBox(titolo, this);
        auto* griglia = new QGridLayout(gruppo);
        int posizione = 0;
        for (const Campo& campo : campi) {
            auto* testo = new CampoTesto(m_contesto.applicazione(), gruppo);
            testo->setObjectName(QStringLiteral("TxtDati_%1").arg(campo.indice));
            testo->setReadOnly(true);
            auto* etichetta = new QLabel(QString::fromUtf8(campo.etichetta), gruppo);
            etichetta->setBuddy(testo);
            griglia->addWidget(etichetta, posizione / perRiga, (posizione % perRiga) * 2);
            griglia->addWidget(testo, posizione / perRiga, (posizione % perRiga) * 2 + 1);
            ++posizione;
            m_txtDati[static_cast<size_t>(campo.indice)] = testo;
        }
        return gruppo;
    };
    // Five per row puts all five application fields on one line; the nine detail fields make three
    // rows of three.
    QGroupBox* domanda = cornice(QStringLiteral("Informazioni relative alla domanda "), CAMPI_DOMANDA, 5);
    QGroupBox* dettaglio = cornice(QStringLiteral("Dettaglio Fattura in Euro (€)"), CAMPI_DETTAGLIO, 3);

    auto* totale = new CampoTesto(contesto.applicazione(), this);
    totale->setObjectName(QStringLiteral("TxtDati_14"));
    totale->setReadOnly(true);
    m_txtDati[14] = totale;
    auto* rigaTotale = new QHBoxLayout;
    rigaTotale->addStretch();
    rigaTotale->addWidget(new QLabel(QStringLiteral("Totale Quintali delle fatture"), this));
    rigaTotale->addWidget(totale);

    // The on-screen order differs from the numbers: each number is the button's slot in
    // `m_cmddati` and the value `CmdDATI_Click` receives.
    auto* pulsanti = Md_FunzioniGenerali::RigaPulsanti(
        *this, {{1, "Nuovo"}, {2, "Modifica"}, {4, "Cancella"}, {3, "Esci"}, {0, "Help"}}, m_cmddati,
        [this](int indice) { CmdDATI_Click(indice); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(domanda);
    layout->addWidget(m_lista.didascalia);
    layout->addWidget(m_lista.griglia, 1);
    layout->addWidget(dettaglio);
    layout->addLayout(rigaTotale);
    layout->addLayout(pulsanti);

    // Same action as the Help button, active anywhere inside this window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(0); });

    resize(820, 600);
    // Runs after the layout exists, since `Form_Load` writes into the boxes.
    Trappola(m_contesto, QStringLiteral(" FrmSelezionaFatture Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

void FrmSelezionaFatture::Form_Load()
{
    // Reloading the list may make row 0 current, which fills the detail frame before the
    // application fields are set.
    CaricaElenco({});
    const RecordDomanda& domanda = m_contesto.stato.DomandaCorrente;
    TxtDati(0)->setText(domanda.DOMANDA);
    TxtDati(1)->setText(domanda.PROGRESSIVO);
    TxtDati(2)->setText(domanda.TIPO_ARTICOLO);
    TxtDati(3)->setText(domanda.PRODOTTO);
    TxtDati(15)->setText(domanda.CAMPAGNA);
}

void FrmSelezionaFatture::CaricaElenco(const TestoSql& ordine)
{
    SelezioneDistillatore::CaricaGrigliaDistillatore(m_contesto, m_lista, CHIAVE, false, ordine);
    SelezioneDistillatore::ImpostaColonneDistillatore(m_contesto, m_lista, CHIAVE);
    // With no rows no row change fires, so the detail and total would otherwise keep the previous
    // invoice's values.
    if (m_lista.modello->rowCount() == 0) {
        for (const Campo& campo : CAMPI_DETTAGLIO) TxtDati(campo.indice)->clear();
        TxtDati(14)->clear();
        return;
    }
    // The first invoice is the current one, none is selected yet.
    m_lista.griglia->selectionModel()->setCurrentIndex(m_lista.modello->index(0, 0), QItemSelectionModel::NoUpdate);
}

// Skips an invalid current index, such as after the model is emptied. The detail is filled only
// when reading the row did not make `Trappola` return false.
void FrmSelezionaFatture::rigaCorrenteCambiata()
{
    if (!m_lista.griglia->selectionModel()->currentIndex().isValid()) return;
    if (!Trappola(m_contesto, QStringLiteral(" FrmSelezionaFatture.SelRiga_SelFatture"), [this] { SelRiga_SelFatture(); }))
        return;
    Trappola(m_contesto, QStringLiteral(" FrmSelezionaFatture PassaCampi_SelFatt"), [this] { PassaCampi_SelFatt(); });
}

void FrmSelezionaFatture::SelRiga_SelFatture()
{
    // Uses the current row, which can differ from the selected rows.
    const int riga = m_lista.griglia->selectionModel()->currentIndex().row();
    const ModelloLista& modello = *m_lista.modello;
    const auto testo = [&](const char* colonna) { return modello.testo(riga, QLatin1String(colonna)); };
    // Only the two ids are converted: the text goes through `Val` and `troncato`, then is cast to
    // `qint32`. All other fields are copied as text, including `ID_LAVORAZIONE`.
    const auto intero = [&](const char* colonna) {
        return static_cast<qint32>(Md_FunzioniGenerali::Val(testo(colonna)).troncato().toDouble());
    };
    RecordFattura& fattura = m_contesto.stato.FatturaCorrente;
    fattura.ID_FATTURA = intero("id_fattura");
    fattura.ID_DOMANDA = intero("ID_DOMANDA");
    fattura.CODI_FISC = testo("CODI_FISC");
    fattura.DENOMINAZIONE = testo("DENOMINAZIONE");
    fattura.NUME_FATT = testo("NUME_FATT");
    fattura.DATA_FATT = testo("DATA_FATT");
    fattura.QTA_PROD = testo("QTA_PROD");
    fattura.GRAD = testo("GRAD");
    fattura.PREZ_MINI = testo("PREZ_MINI");
    fattura.IMPO = testo("IMPO");
    fattura.IVA = testo("IVA");
    fattura.IMPO_TOTA = testo("IMPO_TOTA");
    fattura.DATA_PAGA = testo("DATA_PAGA");
    fattura.DATA_COMP = testo("DATA_COMP");
    fattura.QTA_LAVO = testo("QTA_LAVO");
    fattura.ID_LAVORAZIONE = testo("ID_LAVORAZIONE");
}

void FrmSelezionaFatture::PassaCampi_SelFatt()
{
    StatoCondiviso& stato = m_contesto.stato;
    const RecordFattura& fattura = stato.FatturaCorrente;
    const std::array<const QString*, 9> valori{&fattura.QTA_PROD, &fattura.GRAD,      &fattura.PREZ_MINI,
                                               &fattura.IMPO,     &fattura.IVA,       &fattura.IMPO_TOTA,
                                               &fattura.DATA_PAGA, &fattura.DATA_COMP, &fattura.QTA_LAVO};
    // Entry i of `valori` goes to the box of `CAMPI_DETTAGLIO[i]`; for example, `QTA_PROD` goes to
    // slot 4 and `QTA_LAVO` to slot 12.
    for (size_t i = 0; i < valori.size(); ++i) TxtDati(CAMPI_DETTAGLIO[i].indice)->setText(*valori[i]);

    // Sums `QTA_PROD` over every invoice of the current application, keyed by
    // `DomandaCorrente.ID_DOMANDA` rather than by the invoice's own `ID_DOMANDA`. The text is also
    // left in `stato.sSQL`.
    stato.sSQL = QStringLiteral("SELECT DOMANDE.DOMANDA, Sum(CDBL(FATTURE.QTA_PROD)) AS Somma_QTAPROD"
                                " FROM DOMANDE, FATTURE "
                                "WHERE DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA AND "
                                " DOMANDE.id_DOMANDA = ?1 GROUP BY DOMANDE.DOMANDA");
    Istruzione somma = m_contesto.db().prepara(stato.sSQL);
    somma.lega({stato.DomandaCorrente.ID_DOMANDA});
    // No matching row, as when the application has no invoices, leaves the total empty.
    if (!somma.avanza()) {
        TxtDati(14)->clear();
        return;
    }
    // Column 1 is `Somma_QTAPROD`. A NULL sum shows as 0.0000.
    const double valore = somma.nullo(1) ? 0.0 : somma.valore(1).toDouble();
    TxtDati(14)->setText(Md_FunzioniGenerali::Format(NumeroDecimale::daDouble(valore), QStringLiteral("##0.0000")));
}

void FrmSelezionaFatture::intestazioneCliccata(int colonna)
{
    const QString nome = m_lista.modello->nomeColonna(colonna).toUpper();
    // The name is upper-cased, so these three columns match in any case. Clicks on any other
    // header do nothing.
    if (nome != QLatin1String("CODI_FISC") && nome != QLatin1String("DENOMINAZIONE") && nome != QLatin1String("NUME_FATT"))
        return;
    Trappola(m_contesto, ETICHETTA_PULSANTI,
             [this, nome] { CaricaElenco({QStringLiteral(" ORDER BY FATTURE.") + nome, {}}); });
}

void FrmSelezionaFatture::CmdDATI_Click(int indice)
{
    StatoCondiviso& stato = m_contesto.stato;
    Trappola(m_contesto, ETICHETTA_PULSANTI, [&] {
        switch (indice) {
        case 0: Help::MostraHelp(m_contesto, QStringLiteral("FRMSELEZIONE_SELFAT")); break;
        case 1:
            stato.sOperazione = QStringLiteral("I");
            // Zeroing the id before `FrmFattura` opens marks an insert rather than an existing
            // invoice.
            stato.FatturaCorrente.ID_FATTURA = 0;
            ApriFattura();
            break;
        case 2:
            stato.sOperazione = QStringLiteral("M");
            // `sOperazione` is already "M" even when nothing is selected. The `return` leaves only
            // the lambda.
            if (nessunaScelta()) return;
            // The copy is of the notes of the invoice the row holds, read first.
            SelRiga_SelFatture();
            Fattura::CopiaBolle(m_contesto, stato.FatturaCorrente.ID_FATTURA);
            // Refreshes the detail from the freshly read row before the edit window opens.
            PassaCampi_SelFatt();
            ApriFattura();
            break;
        case 3: close(); break;
        case 4: Cancella(); break;
        }
    });
}

bool FrmSelezionaFatture::nessunaScelta()
{
    // Tests the selection, not the current row, so the row `CaricaElenco` makes current does not
    // count until the user selects it.
    if (m_lista.griglia->selectionModel()->hasSelection()) return false;
    m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo,
                                  QStringLiteral("Selezionare almeno una fattura.")});
    return true;
}

void FrmSelezionaFatture::ApriFattura()
{
    m_contesto.servizi.finestre.apri(new FrmFattura(m_contesto), ModoFinestra::Modale);
    // Reloads in the default order, so a header sort is lost after the window closes.
    CaricaElenco({});
}

void FrmSelezionaFatture::Cancella()
{
    StatoCondiviso& stato = m_contesto.stato;
    ServizioMessaggi& messaggi = m_contesto.messaggi();
    if (nessunaScelta()) return;
    // Reads the row first so the prompt shows its `NUME_FATT` and the delete uses its id.
    SelRiga_SelFatture();
    if (messaggi.mostra({Icona::Informazione, Pulsanti::SiNo, 1, stato.sTitolo,
                         QStringLiteral("Confermi la cancellazione della fattura: ") + stato.FatturaCorrente.NUME_FATT}) !=
        Risposta::Si)
        return;
    // Success means at least one row was reported deleted.
    const bool eseguita = Fattura::Cancella(m_contesto, stato.FatturaCorrente.ID_FATTURA) > 0;
    messaggi.mostra({Icona::Informazione, Pulsanti::Ok, 0, stato.sTitolo,
                     eseguita ? QStringLiteral("Operazione correttamente eseguita.") : QStringLiteral("Operazione non eseguita.")});
    CaricaElenco({});
}
