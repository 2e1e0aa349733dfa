/*
 * Shows, for the current producer application, its certificates in a first tab and the producers
 * of the chosen certificate in a second tab, with read-only detail and totals fields. Picking a
 * row copies the record into the shared m_contesto.stato through Associazione. The windows opened
 * from the buttons (frmProduttore_Utf, FrmProduttore, frmProduttoriNoAssociati) run with that
 * state and with sOperazione set to "I" or "M". The affected list is reloaded after each window or
 * deletion. The producer tab opens only when a certificate with a non-blank number is chosen;
 * otherwise the window goes back to the first tab.
 */
#include "producer/FrmProduttore_SelezionaProd.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "help/Help.h"
#include "producer/Associazione.h"
#include "producer/FrmProduttore.h"
#include "producer/Produttore.h"
#include "producer/SelezioneProduttori.h"
#include "producer/Utf.h"
#include "producer/frmProduttoriNoAssociati.h"
#include "producer/frmProduttore_Utf.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using namespace Md_FunzioniGenerali;

// List codes passed to SelezioneProduttori for the certificate list and the producer list; both
// the loading and the column setup of a list use the same code.
const QString CERTIFICATI = QStringLiteral("711");
const QString PRODUTTORI = QStringLiteral("10");
const QString HELP = QStringLiteral("FRMSELEZIONE_SELFAT");
// Error label passed to Trappola for every button click and tab change; the leading space is part
// of the label.
const QString ETICHETTA_PULSANTI = QStringLiteral(" FrmProduttore_SelezionaProd CmdDATI_Click");

// One labelled read-only field: its slot in m_txtDati, its UTF-8 label text and its maximum
// length.
struct Casella {
    int indice;
    const char* etichetta;
    int lunghezza;
};

}  // namespace

FrmProduttore_SelezionaProd::FrmProduttore_SelezionaProd(Contesto& contesto, QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_tab(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FrmProduttore_SelezionaProd"));
    setWindowTitle(QStringLiteral("Seleziona Produttori"));
    // Width of 'W' used as the character unit, so the window starts 75 characters wide.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    // Every field built here is read-only and never takes focus. It is stored at its own slot so
    // that TxtDati(indice) finds it; a second field with the same index would replace the pointer.
    const auto casella = [&](QWidget* genitore, int indice, int lunghezza) {
        auto* testo = new CampoTesto(contesto.applicazione(), genitore);
        testo->setObjectName(QStringLiteral("TxtDati_%1").arg(indice));
        testo->setReadOnly(true);
        testo->setFocusPolicy(Qt::NoFocus);
        testo->setMaxLength(lunghezza);
        m_txtDati[static_cast<size_t>(indice)] = testo;
        return testo;
    };
    // Lays label/field pairs out row by row, each pair taking two grid columns. With colonne 3,
    // position 2 goes to row 0, columns 4 and 5, and position 3 goes to row 1, columns 0 and 1.
    const auto righe = [&](QGroupBox* cornice, std::initializer_list<Casella> caselle, int colonne) {
        auto* griglia = new QGridLayout(cornice);
        int posizione = 0;
        for (const Casella& c : caselle) {
            auto* etichetta = new QLabel(QString::fromUtf8(c.etichetta), cornice);
            griglia->addWidget(etichetta, posizione / colonne, (posizione % colonne) * 2);
            griglia->addWidget(casella(cornice, c.indice, c.lunghezza), posizione / colonne, (posizione % colonne) * 2 + 1);
            ++posizione;
        }
        return griglia;
    };

    auto* frame1 = new QGroupBox(QStringLiteral("Informazioni relative alla domanda del produttore"), this);
    righe(frame1, {{1, "Num. Domanda", 11}, {2, "Articolo", 4}, {20, "Campagna", 9}}, 3);

    // Builds the caption, table and model of one list and stores them at m_liste[indice]. The
    // lambda's return value is a copy holding the same pointers.
    const auto lista = [&](QWidget* genitore, int indice, const char* nomeDati) {
        ListaGriglia l{new QLabel(genitore), new QTableView(genitore), new ModelloLista(genitore)};
        l.griglia->setObjectName(QStringLiteral("TDBG_SelProd_%1").arg(indice));
        l.modello->setObjectName(QString::fromLatin1(nomeDati));
        GrigliaLista::PreparaGriglia(l.griglia, l.modello);
        l.didascalia->setBuddy(l.griglia);
        m_liste[static_cast<size_t>(indice)] = l;
        // A new current row on list 0 copies that certificate into the shared state. On list 1 it
        // refreshes the producer detail panel.
        connect(l.griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, indice] {
            if (indice == 0)
                SelRiga_SelFatture(0);
            else
                mostraDettaglio();
        });
        return l;
    };
    // All buttons on both tabs share m_cmddati and this handler: 0 to 5 on the certificate tab, 6
    // to 10 on the producer tab.
    const auto clic = [this](int indice) { CmdDATI_Click(indice); };

    auto* certificati = new QWidget(m_tab);
    const ListaGriglia& l0 = lista(certificati, 0, "Data_SelProd_utf_0");
    auto* strato0 = new QVBoxLayout(certificati);
    strato0->addWidget(l0.didascalia);
    strato0->addWidget(l0.griglia, 1);
    strato0->addLayout(RigaPulsanti(*certificati,
                                    {{0, "Nuovo"}, {1, "Modifica"}, {2, "Cancella"}, {3, "Assegna"}, {4, "Esci"}, {5, "Help"}},
                                    m_cmddati, clic));

    auto* produttori = new QWidget(m_tab);
    const ListaGriglia& l1 = lista(produttori, 1, "Data_SelProd_utf_1");
    auto* frame2 = new QGroupBox(QStringLiteral("Dettaglio Produttore "), produttori);
    auto* dettaglio = new QGridLayout(frame2);
    // Puts the label at colonna and the field at colonna + 1. An empty text adds no label, which
    // the aid column uses.
    const auto metti = [&](QGridLayout* griglia, const QString& testo, int riga, int colonna, QWidget* campo) {
        if (!testo.isEmpty()) griglia->addWidget(new QLabel(testo, campo->parentWidget()), riga, colonna);
        griglia->addWidget(campo, riga, colonna + 1);
    };
    metti(dettaglio, QStringLiteral("Numero del certificato UTF"), 0, 0, casella(frame2, 4, 20));
    metti(dettaglio, QStringLiteral("Ufficio UTF di "), 0, 2, casella(frame2, 5, 24));
    dettaglio->addWidget(new QLabel(QStringLiteral(" Quantità "), frame2), 1, 1);
    dettaglio->addWidget(new QLabel(QStringLiteral(" Aiuto "), frame2), 1, 3);
    // Rows 2 to 4 hold quantity fields 9 to 11 in column 1 and aid fields 6 to 8 in column 3,
    // under the headers on row 1. For i = 1, "Alcole neutro" puts field 10 at (3, 1) and field 7
    // at (3, 3).
    const char* prodotti[] = {"Alcole grezzo", "Alcole neutro", "Acquavite"};
    for (int i = 0; i < 3; ++i) {
        metti(dettaglio, QString::fromUtf8(prodotti[i]), 2 + i, 0, casella(frame2, 9 + i, 13));
        metti(dettaglio, QString(), 2 + i, 2, casella(frame2, 6 + i, 16));
    }
    metti(dettaglio, QStringLiteral("Ettogradi"), 5, 0, casella(frame2, 12, 13));
    metti(dettaglio, QStringLiteral("Vino effettivamenti distillato"), 5, 2, casella(frame2, 13, 13));
    metti(dettaglio, QStringLiteral("Imp. detraibile per arricchimanto"), 6, 0, casella(frame2, 14, 16));
    auto* totali = new QGroupBox(QStringLiteral("Totali"), produttori);
    righe(totali, {{15, "Vino effettivamente dist.", 16}, {16, "Ettogradi ", 16}}, 2);
    // The totals under the detail: side by side they would not fit a 1024-pixel screen.
    auto* sotto = new QVBoxLayout;
    sotto->addWidget(frame2);
    sotto->addWidget(totali);
    auto* strato1 = new QVBoxLayout(produttori);
    strato1->addWidget(l1.didascalia);
    strato1->addWidget(l1.griglia, 1);
    strato1->addLayout(sotto);
    strato1->addLayout(RigaPulsanti(*produttori, {{6, "Nuovo"}, {7, "Modifica"}, {8, "Cancella"}, {9, "Esci"}, {10, "Help"}},
                                    m_cmddati, clic));

    m_tab->setObjectName(QStringLiteral("SSTabutf_prod"));
    m_tab->addTab(certificati, QStringLiteral("Certificato UTF"));
    m_tab->addTab(produttori, QStringLiteral("Produttore"));
    // Any tab change, including one made by the user, runs SSTabutf_prod_Click inside Trappola.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int tab) {
        Trappola(m_contesto, ETICHETTA_PULSANTI, [this, tab] { SSTabutf_prod_Click(tab); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(m_tab, 1);

    // F1 acts like button 5 (Help) while focus is anywhere in this window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(5); });

    resize(carattere * 75, fontMetrics().height() * 40);
    Trappola(m_contesto, QStringLiteral("FrmProduttore_SelezionaProd Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

// Both lists are loaded before the header fields 1, 2 and 20 are filled from the current
// application.
void FrmProduttore_SelezionaProd::Form_Load()
{
    caricaCertificati();
    caricaProduttori();
    // The signal block keeps setting tab 0 from running SSTabutf_prod_Click, which would load the
    // certificates a second time.
    const QSignalBlocker blocco(m_tab);
    m_tab->setCurrentIndex(0);
    const RecordDomandaProduttore& domanda = m_contesto.stato.DomandaProduttoreCorrente;
    TxtDati(1)->setText(domanda.DOMANDA);
    TxtDati(2)->setText(domanda.TIPO_ARTICOLO);
    TxtDati(20)->setText(domanda.CAMPAGNA);
}

void FrmProduttore_SelezionaProd::caricaCertificati()
{
    SelezioneProduttori::CaricaGriglia(m_contesto, m_liste[0], CERTIFICATI, false,
                                       {SelezioneProduttori::WhereSelezioneProduttori(m_contesto.stato, CERTIFICATI), {}});
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_liste[0], CERTIFICATI);
}

void FrmProduttore_SelezionaProd::caricaProduttori()
{
    SelezioneProduttori::CaricaGriglia(m_contesto, m_liste[1], PRODUTTORI, false,
                                       {SelezioneProduttori::WhereSelezioneProduttori(m_contesto.stato, PRODUTTORI), {}});
    SelezioneProduttori::ImpostaColonneGriglia(m_contesto, m_liste[1], PRODUTTORI);
    // As a bound list does, the reloaded list stands on its first row; the detail panel follows it.
    const ListaGriglia& l = m_liste[1];
    // Moving the current index without selecting emits currentRowChanged, which refreshes the
    // detail. The direct mostraDettaglio call still matters for an empty list, where no row
    // changes and the panel must be cleared.
    if (l.modello->rowCount() > 0)
        l.griglia->selectionModel()->setCurrentIndex(l.modello->index(0, 0), QItemSelectionModel::NoUpdate);
    mostraDettaglio();
}

// Works from the current row, not from the selection. With a row it copies the producer into the
// state and fills every field. Without one it fills only the header fields, blanks fields 6 to 14
// and shows the certificate totals.
void FrmProduttore_SelezionaProd::mostraDettaglio()
{
    const ListaGriglia& l = m_liste[1];
    const int riga = l.griglia->currentIndex().row();
    if (riga >= 0) {
        Trappola(m_contesto, QStringLiteral(" FrmProduttore_SelezionaProd.SelRiga_SelFatture"),
                 [&] { Associazione::CopiaProduttore(m_contesto.stato, *l.modello, riga); });
        PassaCampi_SelProd(1);
        return;
    }
    PassaCampi_SelProd(0);
    for (int indice = 6; indice <= 14; ++indice) TxtDati(indice)->clear();
    mostraTotali();
}

void FrmProduttore_SelezionaProd::mostraTotali()
{
    // Totals of all producers of the current certificate, found by its ID_UTF, come back as two
    // texts: wine actually distilled and hectolitre-degrees.
    const auto [vino, ettogradi] = Associazione::TotaliDelCertificato(m_contesto.db(), m_contesto.stato.UtfCorrente.ID_UTF);
    TxtDati(15)->setText(vino);
    TxtDati(16)->setText(ettogradi);
}

// With avviso true the message shows an exclamation icon, otherwise an information icon. The title
// is always stato.sTitolo.
void FrmProduttore_SelezionaProd::messaggio(const QString& testo, bool avviso)
{
    m_contesto.messaggi().mostra(
        {avviso ? Icona::Esclamazione : Icona::Informazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo, testo});
}

void FrmProduttore_SelezionaProd::SSTabutf_prod_Click(int tab)
{
    // Tab 0 only reloads the certificates. The checks below apply when the producer tab is
    // entered.
    if (tab == 0) {
        caricaCertificati();
        return;
    }
    // Returns to the certificate tab with signals blocked, so this handler does not run again and
    // reload the certificates.
    const auto torna = [this] {
        const QSignalBlocker blocco(m_tab);
        m_tab->setCurrentIndex(0);
    };
    if (GrigliaLista::RigheSelezionate(m_liste[0].griglia) == 0) {
        messaggio(QStringLiteral("Selezionare almeno un certificato UTF."));
        torna();
        return;
    }
    SelRiga_SelFatture(0);
    // Reads the certificate copied into the state by SelRiga_SelFatture just above, so a chosen
    // row with a blank number still blocks the producer tab.
    if (m_contesto.stato.UtfCorrente.NUMERO_CERTIFICATO_UTF.trimmed().isEmpty()) {
        messaggio(QStringLiteral("Per inserire un produttore bisogna inserire almeno un certificato UTF."));
        torna();
        return;
    }
    caricaProduttori();
}

// Prefers RigaScelta and falls back to the current row. If both are negative nothing is copied,
// and the state keeps whatever record it held before.
void FrmProduttore_SelezionaProd::SelRiga_SelFatture(int lista)
{
    const ListaGriglia& l = m_liste.at(static_cast<size_t>(lista));
    const int riga = GrigliaLista::RigaScelta(l.griglia) >= 0 ? GrigliaLista::RigaScelta(l.griglia)
                                                               : l.griglia->currentIndex().row();
    if (riga < 0) return;
    Trappola(m_contesto, QStringLiteral(" FrmProduttore_SelezionaProd.SelRiga_SelFatture"), [&] {
        if (lista == 0)
            Associazione::CopiaCertificato(m_contesto.stato, *l.modello, riga);
        else
            Associazione::CopiaProduttore(m_contesto.stato, *l.modello, riga);
    });
}

// sTabIndice 0 fills only fields 1, 2, 4 and 5. Any other value also fills fields 6 to 14 from the
// current producer and refreshes the totals.
void FrmProduttore_SelezionaProd::PassaCampi_SelProd(int sTabIndice)
{
    Trappola(m_contesto, QStringLiteral(" FrmProduttore_SelezionaProd PassaCampi_SelProd"), [&] {
        const StatoCondiviso& stato = m_contesto.stato;
        TxtDati(1)->setText(stato.DomandaProduttoreCorrente.DOMANDA);
        TxtDati(2)->setText(stato.DomandaProduttoreCorrente.TIPO_ARTICOLO);
        TxtDati(4)->setText(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF);
        TxtDati(5)->setText(stato.UtfCorrente.DESCR_UFFICIO_UTF_PROVINCIA);
        if (sTabIndice == 0) return;
        const RecordProduttore& p = stato.ProduttoreCorrente;
        // Pairs each detail field index with the producer value it shows. The aid values go to
        // fields 6 to 8 and the quantities to fields 9 to 11, as laid out in the constructor.
        const std::pair<int, const QString*> valori[] = {
            {6, &p.AIUTO_ALCOLE_GREZZO}, {7, &p.AIUTO_ALCOLE_NEUTRO}, {8, &p.AIUTO_ACQUAVITE},
            {9, &p.QTA_ALCOLE_GREZZO},   {10, &p.QTA_ALCOLE_NEUTRO},  {11, &p.QTA_ACQUAVITE},
            {12, &p.ETTOGRADI},          {13, &p.QTA_VINO_EFFETIVAMENTE_DISTILLATA}, {14, &p.IMPORTO_DETRAIBILE}};
        for (const auto& [indice, valore] : valori) TxtDati(indice)->setText(*valore);
        mostraTotali();
    });
}

// Passes only when at least one certificate row is selected and the chosen row has a non-blank
// NUMERO_CERTIFICATO_UTF. nessunaRiga is the message shown when no row is selected.
bool FrmProduttore_SelezionaProd::certificatoScelto(const QString& nessunaRiga)
{
    const QTableView* griglia = m_liste[0].griglia;
    if (GrigliaLista::RigheSelezionate(griglia) == 0) {
        messaggio(nessunaRiga);
        return false;
    }
    const int riga = GrigliaLista::RigaScelta(griglia);
    if (m_liste[0].modello->testo(riga, QStringLiteral("NUMERO_CERTIFICATO_UTF")).trimmed().isEmpty()) {
        messaggio(QStringLiteral("Non sono presenti certificato UTF."));
        return false;
    }
    return true;
}

void FrmProduttore_SelezionaProd::CmdDATI_Click(int indice)
{
    Trappola(m_contesto, ETICHETTA_PULSANTI, [this, indice] {
        StatoCondiviso& stato = m_contesto.stato;
        ServizioFinestre& finestre = m_contesto.servizi.finestre;
        switch (indice) {
        // "Modifica" needs a valid certificate, then falls through to the "Nuovo" path with
        // sOperazione "M" instead of "I".
        case 1:
            if (!certificatoScelto(QStringLiteral("Selezionare almeno un certificato UTF ."))) return;
            [[fallthrough]];
        case 0:
            stato.sOperazione = indice == 0 ? QStringLiteral("I") : QStringLiteral("M");
            // The chosen certificate is copied even for a new one, so the opened window finds the
            // current selection in the state.
            SelRiga_SelFatture(0);
            finestre.apri(new frmProduttore_Utf(m_contesto), ModoFinestra::Modale);
            caricaCertificati();
            break;
        case 2:
            if (certificatoScelto(QStringLiteral("Selezionare almeno una domanda."))) CancellaCertificato();
            break;
        case 3:
            // "Assegna" copies the chosen certificate before opening the list of producers not yet
            // associated with it.
            if (!certificatoScelto(QStringLiteral("Selezionare almeno un certificato UTF ."))) return;
            SelRiga_SelFatture(0);
            finestre.apri(new frmProduttoriNoAssociati(m_contesto), ModoFinestra::Modale);
            break;
        // Both "Esci" buttons close the whole window, not only the tab.
        case 4:
        case 9: close(); break;
        case 5:
        case 10: Help::MostraHelp(m_contesto, HELP); break;
        // "Modifica" copies the chosen producer, then falls through with sOperazione "M". "Nuovo"
        // (6) copies nothing and leaves the previous producer in the state.
        case 7:
            if (GrigliaLista::RigheSelezionate(m_liste[1].griglia) == 0) {
                m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("PRODUTTORE"),
                                              QStringLiteral("Selezionare almeno un Produttore.")});
                return;
            }
            SelRiga_SelFatture(1);
            [[fallthrough]];
        case 6:
            stato.sOperazione = indice == 6 ? QStringLiteral("I") : QStringLiteral("M");
            finestre.apri(new FrmProduttore(m_contesto), ModoFinestra::Modale);
            // The producer list is reloaded, which also refreshes the detail and totals.
            caricaProduttori();
            break;
        case 8:
            if (GrigliaLista::RigheSelezionate(m_liste[1].griglia) == 0) {
                messaggio(QStringLiteral("Selezionare almeno una domanda."));
                return;
            }
            RimuoviProduttore();
            break;
        }
    });
}

// Asks for confirmation with the certificate number, then refuses the deletion while producers are
// still tied to the certificate. A false result from Utf::MetodiUtf is reported as possibly caused
// by invoices. After any confirmed attempt the certificate list is reloaded.
void FrmProduttore_SelezionaProd::CancellaCertificato()
{
    StatoCondiviso& stato = m_contesto.stato;
    SelRiga_SelFatture(0);
    if (m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::SiNo, 1, stato.sTitolo,
                                      QStringLiteral("Confermi la cancellazione del certificato UTF n. ") +
                                          stato.UtfCorrente.NUMERO_CERTIFICATO_UTF}) != Risposta::Si)
        return;
    if (Associazione::CertificatoConProduttori(m_contesto)) {
        messaggio(QStringLiteral("Operazione non eseguita.\r\nVerificare eventuale presenza di Produttori per il "
                                 "certificato UTF selezionato."),
                  true);
    } else if (Utf::MetodiUtf(m_contesto, Utf::Cancellazione, stato.UtfCorrente.ID_UTF)) {
        messaggio(QStringLiteral("Operazione correttamente eseguita."));
    } else {
        messaggio(QStringLiteral("Operazione non eseguita, verificare eventuale presenza di fatture."), true);
    }
    caricaCertificati();
}

// After confirmation, calls rfAssociaDeAssociaProduttore with DeAssocia on the chosen producer's
// ID_PRODUTTORI and the current certificate's ID_UTF. A false result is reported as possibly
// caused by invoices, and the producer list is reloaded either way.
void FrmProduttore_SelezionaProd::RimuoviProduttore()
{
    StatoCondiviso& stato = m_contesto.stato;
    SelRiga_SelFatture(1);
    const RecordProduttore& p = stato.ProduttoreCorrente;
    if (m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::SiNo, 0, QStringLiteral("Cancella Produttore"),
                                      QStringLiteral("Confermi la cancellazione del produttore ") + p.DENOMINAZIONE +
                                          QStringLiteral(" - ") + p.CODI_FISC}) != Risposta::Si)
        return;
    if (rfAssociaDeAssociaProduttore(m_contesto, p.ID_PRODUTTORI, stato.UtfCorrente.ID_UTF, Produttore::DeAssocia))
        messaggio(QStringLiteral("Operazione correttamente eseguita."));
    else
        messaggio(QStringLiteral("Operazione non eseguita, verificare eventuale presenza di fatture."), true);
    caricaProduttori();
}
