/*
 * Builds and drives the producer entry window. The CAMPI table creates one CampoTesto per box,
 * places it in one of four frames, and wires its key filters and its validation on leaving. Box
 * values move between the window and ProduttoreCorrente/ColoreCorrente through
 * Produttore_CaricaScarica_type, and to and from CalcoloAiuto through caselle() and mostra().
 * Saving checks the fields, normalises boxes 10 to 26, offers to replace figures that differ from
 * the calculation, and only then writes the producer and closes. Whether the window inserts or
 * modifies, and whether it came from the menu, is read from the shared state at each use.
 */
#include "producer/FrmProduttore.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "help/Help.h"
#include "rules/Formattazione.h"
#include "rules/LarghezzeCampi.h"
#include "rules/Numeri.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/CaricaCmb.h"
#include "widgets/ControlloUscita.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

using namespace Md_FunzioniGenerali;

// Riferimento boxes are read-only and take no focus. The two Inattivo kinds get filters and
// validation but are disabled. The other kinds are edited, each with its own key filters.
enum class Tipo { Riferimento, Testo, Intero, Inattivo, InattivoDecimali, QuattroDecimali, DueDecimali };
enum class Cornice { Domanda, Produttore, Quantita, Aiuto };

// One row of the screen: the box number used to index m_txtDati, the record field set as tag, the
// label, a fallback tooltip, the maximum length, the kind and the frame.
struct Campo {
    int indice;
    const char* tag;
    const char* etichetta;
    const char* suggerimento;
    int lunghezza;
    Tipo tipo;
    Cornice cornice;
};

// The boxes in the order of the screen; the tooltips name them in the messages.
const Campo CAMPI[] = {
    {1, "", "Num. Domanda", "", 11, Tipo::Riferimento, Cornice::Domanda},
    {2, "", "Articolo", "", 4, Tipo::Riferimento, Cornice::Domanda},
    {4, "", "Numero del certificato UTF", "", LarghezzeCampi::NumeroCertificato, Tipo::Riferimento, Cornice::Domanda},
    {5, "", "Ufficio UTF di ", "", 24, Tipo::Riferimento, Cornice::Domanda},
    {3, "", "emesso il ", "", LarghezzeCampi::Data, Tipo::Riferimento, Cornice::Domanda},
    {6, "CODI_FISC", "Codice fiscale", "Codice fiscale o partita iva", LarghezzeCampi::CodiceFiscale, Tipo::Testo, Cornice::Produttore},
    {7, "DENOMINAZIONE", "Denominazione", "Denominazione", LarghezzeCampi::Denominazione, Tipo::Testo, Cornice::Produttore},
    {8, "CODICE_CONTRATTO_DISTILLAZIONE", "Codice contratto dist.", "Codice a barre contratto Dist.", LarghezzeCampi::CodiceContratto, Tipo::Testo,
     Cornice::Produttore},
    {9, "CAMPAGNA_PRESCELTA", "Campagna ", "", 4, Tipo::Inattivo, Cornice::Produttore},
    {10, "QTA_MAX_DISTILLABILE", "Q.tà massima dist.", "", 12, Tipo::InattivoDecimali, Cornice::Produttore},
    {11, "COMUNICAZIONE_CONTRATTO", "Comunicazione contratto mese", "", 2, Tipo::Inattivo, Cornice::Produttore},
    {12, "COMUNICAZIONE_CONTRATTO", "quindicina", "", 1, Tipo::Inattivo, Cornice::Produttore},
    {13, "QTA_VINO_EFFETIVAMENTE_DISTILLATA", "Q.tà vino effettivamente dist.", "Vino effettivamente distillato", 12,
     Tipo::QuattroDecimali, Cornice::Produttore},
    {14, "QTA_VINO_DISTILLATA_AIUTO", "Q.tà vino distillata beneficiaria dell'aiuto", "", 12, Tipo::InattivoDecimali,
     Cornice::Produttore},
    {16, "TITOLO_ALCOLOMETRICO_FATTURATO", "Titolo alcolometro fatturato ", "Titolo alcolometro fatturato ", 7,
     Tipo::QuattroDecimali, Cornice::Produttore},
    {17, "ETTOGRADI", "Ettogradi", "", 13, Tipo::QuattroDecimali, Cornice::Produttore},
    {26, "PERC_APPROVAZIONE_ANTICIPATA", "Percentuale                 %", "Percentuale di approvazione anticipata", 2,
     Tipo::Intero, Cornice::Produttore},
    {18, "QTA_ALCOLE_GREZZO", "Alcole grezzo", "", 13, Tipo::QuattroDecimali, Cornice::Quantita},
    {19, "QTA_ALCOLE_NEUTRO", "Alcole neutro", "", 13, Tipo::QuattroDecimali, Cornice::Quantita},
    {20, "QTA_ACQUAVITE", "Acquavite", "", 13, Tipo::QuattroDecimali, Cornice::Quantita},
    {21, "AIUTO_ALCOLE_GREZZO", "Alcole grezzo", "", 16, Tipo::DueDecimali, Cornice::Aiuto},
    {22, "AIUTO_ALCOLE_NEUTRO", "Alcole neutro", "", 16, Tipo::DueDecimali, Cornice::Aiuto},
    {23, "AIUTO_ACQUAVITE", "Acquavite", "", 16, Tipo::DueDecimali, Cornice::Aiuto},
    {24, "IMPORTO_DETRAIBILE", "Importo detraibile per arricchimento", "", 16, Tipo::DueDecimali, Cornice::Aiuto},
    {25, "TOTALE_AIUTO", "Totale aiuto", "", 16, Tipo::DueDecimali, Cornice::Aiuto},
};

// Every editable kind uppercases first. Integer kinds accept digits only, four-decimal kinds use
// Keypress_Decimali with 4 places, and two-decimal kinds use Keypress_Decimale. Riferimento gets
// no filter.
std::vector<FiltroTasto> filtri(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Testo: return {Keypress_Upper, Keypress_Testo};
    case Tipo::Intero:
    case Tipo::Inattivo: return {Keypress_Upper, Keypress_Integer};
    case Tipo::InattivoDecimali:
    case Tipo::QuattroDecimali:
        return {Keypress_Upper, [](const StatoCampo& campo, int tasto) { return Keypress_Decimali(campo, tasto, 4); }};
    case Tipo::DueDecimali: return {Keypress_Upper, Keypress_Decimale};
    case Tipo::Riferimento: break;
    }
    return {};
}

// Boxes that the calculation names take that name, so a tooltip matches the name in the
// calculation's messages. Other boxes use the table's text, which can be empty.
QString suggerimento(const Campo& campo)
{
    const QString nome = CalcoloAiuto::NomeCasella(campo.indice);
    return nome.isEmpty() ? QString::fromUtf8(campo.suggerimento) : nome;
}

// Passed to PulisciCampi both when the window loads and after a successful save.
const QString TAG_TENUTI = QStringLiteral("*TIPO_ARTICOLO*");
const QString TITOLO_PRODUTTORE = QStringLiteral("Produttore");

}  // namespace

FrmProduttore::FrmProduttore(Contesto& contesto, QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_uscita(new ControlloUscita(this))
{
    setObjectName(QStringLiteral("FrmProduttore"));
    setWindowTitle(QStringLiteral("Produttori"));

    auto* domanda = new QGroupBox(QStringLiteral("Informazioni relative alla domanda del produttore"), this);
    auto* produttore = new QGroupBox(QStringLiteral("Informazioni relative al Produttore"), this);
    auto* quantita = new QGroupBox(QStringLiteral(" Quantità ottenuta "), this);
    auto* aiuto = new QGroupBox(QStringLiteral(" Aiuto in Euro (€)"), this);
    // colonne is the number of label-and-box pairs per row in each frame: 3 for the application, 2
    // for the producer, 1 each for quantities and aid. Each pair takes two grid columns.
    const std::array<QGroupBox*, 4> cornici{domanda, produttore, quantita, aiuto};
    std::array<QGridLayout*, 4> griglie{};
    std::array<int, 4> posizioni{};
    std::array<int, 4> colonne{3, 2, 1, 1};
    for (size_t i = 0; i < cornici.size(); ++i) griglie[i] = new QGridLayout(cornici[i]);
    // A box with its label in the next free cell of its frame; a wide one takes a row of its own.
    const auto metti = [&](Cornice cornice, const QString& testo, QWidget* campo, QWidget* accanto = nullptr,
                           bool largo = false) {
        const auto c = static_cast<size_t>(cornice);
        // A wide box first moves to the start of the next row. With 2 pairs per row and position
        // 5, it skips to 6, which is row 3, column 0.
        if (largo && posizioni[c] % colonne[c] != 0) posizioni[c] += colonne[c] - posizioni[c] % colonne[c];
        const int riga = posizioni[c] / colonne[c];
        const int colonna = (posizioni[c] % colonne[c]) * 2;
        auto* etichetta = new QLabel(testo, cornici[c]);
        etichetta->setBuddy(campo);
        griglie[c]->addWidget(etichetta, riga, colonna);
        // A wide box spans colonne × 2 − 1 grid columns after its label: 3 in the producer frame.
        const int larghezza = largo ? colonne[c] * 2 - 1 : 1;
        if (accanto) {
            auto* insieme = new QHBoxLayout;
            insieme->addWidget(campo, 1);
            insieme->addWidget(accanto);
            griglie[c]->addLayout(insieme, riga, colonna + 1, 1, larghezza);
        } else {
            griglie[c]->addWidget(campo, riga, colonna + 1, 1, larghezza);
        }
        posizioni[c] += largo ? colonne[c] : 1;
    };

    for (const Campo& campo : CAMPI) {
        QGroupBox* cornice = cornici[static_cast<size_t>(campo.cornice)];
        auto* testo = new CampoTesto(contesto.applicazione(), cornice);
        testo->setObjectName(QStringLiteral("TxtDati_%1").arg(campo.indice));
        testo->setTag(QString::fromLatin1(campo.tag));
        testo->setMaxLength(campo.lunghezza);
        // The array is indexed by box number, not by table position, so TxtDati(n) finds box n
        // directly.
        m_txtDati[static_cast<size_t>(campo.indice)] = testo;
        if (campo.tipo == Tipo::Riferimento) {
            testo->setReadOnly(true);
            testo->setFocusPolicy(Qt::NoFocus);
        } else {
            testo->setToolTip(suggerimento(campo));
            testo->impostaFiltri(filtri(campo.tipo));
            testo->impostaIgnoraCanc(true);
            testo->setEnabled(campo.tipo != Tipo::Inattivo && campo.tipo != Tipo::InattivoDecimali);
            // Leaving an editable box runs TxtDati_Validate. If that raises an error, Trappola
            // reports it and lasciare stays true, so the focus may leave.
            m_uscita->sorveglia(testo, [this, indice = campo.indice] {
                bool lasciare = true;
                Trappola(m_contesto, QStringLiteral("FrmProduttore TxtDati_Validate"),
                         [&] { lasciare = TxtDati_Validate(indice); });
                return lasciare;
            });
        }
        if (campo.indice == 6) {
            m_cmdTrovadenominazione = new QPushButton(QStringLiteral("Cerca denominazione "), cornice);
            m_cmdTrovadenominazione->setObjectName(QStringLiteral("CmdTrovadenominazione"));
            connect(m_cmdTrovadenominazione, &QPushButton::clicked, this, [this] {
                if (m_uscita->consumaRifiuto()) return;
                Trappola(m_contesto, QStringLiteral("FrmProduttore CmdTrovadenominazione_Click"), [this] {
                    TrovaDenominazione(m_contesto, *TxtDati(6), *TxtDati(7), *TxtDati(8));
                });
            });
            metti(campo.cornice, QString::fromUtf8(campo.etichetta), testo, m_cmdTrovadenominazione);
        } else if (campo.indice == 26) {
            m_chkApprovazione = new QCheckBox(QStringLiteral("Approvazione anticipata"), cornice);
            m_chkApprovazione->setObjectName(QStringLiteral("chkApprovazioneAnticipata"));
            // The checkbox takes one label-and-box slot of the producer frame, reckoned with its 2
            // pairs per row, just before the percentage box.
            griglie[1]->addWidget(m_chkApprovazione, posizioni[1] / 2, (posizioni[1] % 2) * 2, 1, 2);
            ++posizioni[1];
            metti(campo.cornice, QString::fromUtf8(campo.etichetta), testo);
        } else {
            // Only Denominazione, box 7, is placed as a wide box.
            metti(campo.cornice, QString::fromUtf8(campo.etichetta), testo, nullptr, campo.indice == 7);
        }
        // The colour combo follows box 14 and stands for box 15, which has no CampoTesto.
        if (campo.indice == 14) {
            m_cboProdotto = new QComboBox(cornice);
            m_cboProdotto->setObjectName(QStringLiteral("cboProdotto_15"));
            m_cboProdotto->setProperty("tag", QStringLiteral("ID_COLORE"));
            m_cboProdotto->setToolTip(QStringLiteral("Colore del vino "));
            m_cboProdotto->setMinimumContentsLength(12);
            metti(Cornice::Produttore, QStringLiteral("Colore del vino "), m_cboProdotto);
        }
    }

    m_cmdcalcolo = new QPushButton(QStringLiteral("Calcolo automatico Q.ta' ottenute e aiuti"), this);
    m_cmdcalcolo->setObjectName(QStringLiteral("Cmdcalcolo"));
    connect(m_cmdcalcolo, &QPushButton::clicked, this, [this] {
        if (m_uscita->consumaRifiuto()) return;
        Trappola(m_contesto, QStringLiteral("FrmProduttore Cmdcalcolo_Click"), [this] { Cmdcalcolo_Click(); });
    });
    // The indices 0, 1 and 2 are those CmdDATI_Click dispatches on: save, close, help.
    auto* pulsanti = RigaPulsanti(*this, {{0, "Salva"}, {1, "Esci"}, {2, "Help"}}, m_cmddati, [this](int indice) {
        if (!m_uscita->consumaRifiuto()) CmdDATI_Click(indice);
    });
    // The calculation button is inserted at the front of the button row.
    pulsanti->insertWidget(0, m_cmdcalcolo);

    auto* prodotti = new QHBoxLayout;
    prodotti->addWidget(quantita);
    prodotti->addWidget(aiuto);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(domanda);
    layout->addWidget(produttore);
    layout->addLayout(prodotti);
    layout->addLayout(pulsanti);

    // F1 opens the help the same way as the Help button, and it answers while any child of the
    // window has focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(2); });

    // Form_Load runs last, once every box and the combo exist, and its errors are trapped.
    Trappola(m_contesto, QStringLiteral("FrmProduttore Form_Load"), [this] { Form_Load(); });
    // The tab order lists only the editable boxes and the buttons; read-only and disabled boxes
    // are left out.
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo)
        .conOrdineTab({TxtDati(6), m_cmdTrovadenominazione, TxtDati(7), TxtDati(8), TxtDati(13), m_cboProdotto,
                       TxtDati(16), TxtDati(17), m_chkApprovazione, TxtDati(26), TxtDati(18), TxtDati(19), TxtDati(20),
                       TxtDati(21), TxtDati(22), TxtDati(23), TxtDati(24), TxtDati(25), m_cmdcalcolo, m_cmddati[0],
                       m_cmddati[1], m_cmddati[2]});
}

bool FrmProduttore::modifica() const
{
    // Modify mode is "M" after trimming and uppercasing; anything else counts as insert.
    return m_contesto.stato.sOperazione.trimmed().toUpper() == QLatin1String("M");
}

bool FrmProduttore::dalMenu() const
{
    // The title is uppercased but not trimmed, so it must keep its surrounding spaces to match.
    return m_contesto.stato.sTitolo.toUpper() == QLatin1String(" PRODUTTORE ");
}

void FrmProduttore::Form_Load()
{
    PulisciCampi(*this, TAG_TENUTI);
    // The combo shows "description code", the same text Produttore_CaricaScarica_type later looks
    // for with findText.
    CaricaCmb(m_contesto, m_cboProdotto, QStringLiteral("tab_colore"), QStringLiteral("desc_colore || ' ' || codi_colore"),
              QString(), false, QStringLiteral(" ORDER BY desc_colore "), false, true);
    StatoCondiviso& stato = m_contesto.stato;
    // Opened from the menu, the window starts empty and sets the shared operation to insert,
    // showing no application or certificate.
    if (dalMenu()) {
        stato.sOperazione = QStringLiteral("I");
        return;
    }
    TxtDati(1)->setText(stato.DomandaProduttoreCorrente.DOMANDA);
    TxtDati(2)->setText(stato.DomandaProduttoreCorrente.TIPO_ARTICOLO);
    TxtDati(4)->setText(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF);
    TxtDati(5)->setText(stato.UtfCorrente.DESCR_UFFICIO_UTF_PROVINCIA);
    TxtDati(3)->setText(stato.UtfCorrente.DATA_EMISSIONE_CERTIFICATO);
    if (modifica()) Produttore_CaricaScarica_type(3);
}

void FrmProduttore::Produttore_CaricaScarica_type(int sTM)
{
    RecordProduttore& p = m_contesto.stato.ProduttoreCorrente;
    const std::array<std::pair<int, QString*>, 14> valori{{
        {6, &p.CODI_FISC}, {7, &p.DENOMINAZIONE}, {8, &p.CODICE_CONTRATTO_DISTILLAZIONE},
        {13, &p.QTA_VINO_EFFETIVAMENTE_DISTILLATA}, {16, &p.TITOLO_ALCOLOMETRICO_FATTURATO}, {17, &p.ETTOGRADI},
        {18, &p.QTA_ALCOLE_GREZZO}, {19, &p.QTA_ALCOLE_NEUTRO}, {20, &p.QTA_ACQUAVITE}, {21, &p.AIUTO_ALCOLE_GREZZO},
        {22, &p.AIUTO_ALCOLE_NEUTRO}, {23, &p.AIUTO_ACQUAVITE}, {24, &p.IMPORTO_DETRAIBILE}, {25, &p.TOTALE_AIUTO},
    }};
    RecordColore& colore = m_contesto.stato.ColoreCorrente;
    // sTM 3 copies the record into the window; any other value reads the window back into the
    // record, as Salva does with 4.
    if (sTM == 3) {
        for (const auto& [indice, valore] : valori) TxtDati(indice)->setText(valore->trimmed());
        // Box 9 is allowed 9 characters, as after a 4-character campaign passes validation, so
        // that the longer text it is rewritten to fits.
        TxtDati(9)->setMaxLength(9);
        const bool anticipata = p.APPROVAZIONE_ANTICIPATA == QLatin1String("S");
        m_chkApprovazione->setChecked(anticipata);
        // The percentage is shown only when the early approval is "S"; otherwise the box is
        // emptied.
        TxtDati(26)->setText(anticipata ? Produttore::PercentualeDaMostrare(p.PERC_APPROVAZIONE_ANTICIPATA) : QString());
        const bool senzaColore = colore.DESC_COLORE.trimmed().isEmpty() && colore.CODI_COLORE.trimmed().isEmpty();
        // Without a colour nothing is selected. Otherwise findText looks for "description code",
        // and it also gives −1 when the combo lacks that text.
        m_cboProdotto->setCurrentIndex(
            senzaColore ? -1 : m_cboProdotto->findText(colore.DESC_COLORE.trimmed() + u' ' + colore.CODI_COLORE.trimmed()));
        return;
    }
    // The texts are read back untrimmed; Salva has already normalised them before this call.
    for (const auto& [indice, valore] : valori) *valore = TxtDati(indice)->text();
    const bool anticipata = m_chkApprovazione->isChecked();
    p.APPROVAZIONE_ANTICIPATA = anticipata ? QStringLiteral("S") : QString();
    p.PERC_APPROVAZIONE_ANTICIPATA = anticipata ? TxtDati(26)->text() : QString();
    // The colour is looked up again by the combo's text, and its numeric identifier is copied into
    // the producer as text.
    colore = Produttore::CercaColore(m_contesto, m_cboProdotto->currentText());
    p.ID_COLORE = QString::number(colore.ID_COLORE);
}

Produttore::Campi FrmProduttore::campi() const
{
    Produttore::Campi campi;
    // Slots below 6 stay default, slot 15 takes the combo's text, and every other slot reads its
    // own box.
    for (size_t i = 6; i < campi.size(); ++i) campi[i] = i == 15 ? m_cboProdotto->currentText() : m_txtDati[i]->text();
    return campi;
}

CaselleAiuto FrmProduttore::caselle() const
{
    CaselleAiuto caselle;
    // All eleven calculation boxes are read, but mostra writes back only 17 to 25, so the wine and
    // strength boxes are never overwritten.
    for (int indice : {13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) caselle.casella(indice) = TxtDati(indice)->text();
    return caselle;
}

void FrmProduttore::mostra(const CaselleAiuto& caselle)
{
    for (int indice : {17, 18, 19, 20, 21, 22, 23, 24, 25}) TxtDati(indice)->setText(caselle.casella(indice));
}

CalcoloAiuto::Calcolo FrmProduttore::calcolo()
{
    // Each call builds a new Calcolo, so the rates follow the article currently in box 2 and the
    // totals of the current certificate.
    return CalcoloAiuto::Calcolo(TxtDati(2)->text(), Produttore::TotaliDi(m_contesto.stato.UtfCorrente),
                                 [this](bool passato) { esitoControllo(passato); });
}

void FrmProduttore::esitoControllo(bool passato)
{
    // Each size check enables or disables Salva, and each failure shows the too-big message.
    Cmddati(0)->setEnabled(passato);
    if (!passato)
        m_contesto.messaggi().mostra(
            {Icona::Informazione, Pulsanti::Ok, 0, TITOLO_PRODUTTORE, CalcoloAiuto::TROPPO_GRANDE});
}

bool FrmProduttore::TxtDati_Validate(int indice)
{
    const QString testo = TxtDati(indice)->text();
    switch (indice) {
    case 9:
        if (const auto campagna = Produttore::CampagnaInUscita(testo)) {
            // The 9-character limit is set only when the typed campaign had exactly 4 characters.
            if (testo.size() == 4) TxtDati(9)->setMaxLength(9);
            TxtDati(9)->setText(*campagna);
            return true;
        }
        m_contesto.messaggi().mostra(
            {Icona::Esclamazione, Pulsanti::Ok, 0, m_contesto.stato.sTitolo, QStringLiteral("Campagna non valida")});
        return false;
    case 11:
    case 12: {
        // A blank month or fortnight is accepted. Otherwise the month must be 1 to 12 and the
        // fortnight 1 to 2; "13" is refused with no message.
        if (testo.trimmed().isEmpty()) return true;
        const double valore = Val(testo).toDouble();
        return valore >= 1 && valore <= (indice == 11 ? 12 : 2);
    }
    case 26: {
        if (!m_chkApprovazione->isChecked()) return true;
        // The "0" prefix makes a blank box read 0, which is refused while the checkbox is ticked;
        // values above 0 and below 21 pass.
        const double valore = Val(QStringLiteral("0") + testo).toDouble();
        return valore > 0 && valore < 21;
    }
    }
    // Boxes 17 to 20 are limited to 8 characters and 21 to 25 to 13; boxes 13 and 16 get no size
    // check on leaving.
    if (indice >= 17 && indice <= 25) {
        CalcoloAiuto::Calcolo c = calcolo();
        return c.CtrlQuantita(testo, indice <= 20 ? 8 : 13);
    }
    return true;
}

void FrmProduttore::CmdDATI_Click(int indice)
{
    Trappola(m_contesto, QStringLiteral("FrmProduttore.CMDDATI_CLICK"), [this, indice] {
        switch (indice) {
        case 0: Salva(); break;
        case 1: close(); break;
        case 2:
            // The help topic depends only on the mode, modify or insert.
            Help::MostraHelp(m_contesto, modifica() ? QStringLiteral("FRMFATTURA_MOD") : QStringLiteral("FRMFATTURA_INS"));
            break;
        }
    });
}

void FrmProduttore::Cmdcalcolo_Click()
{
    CaselleAiuto c = caselle();
    CalcoloAiuto::Calcolo calcoloAiuto = calcolo();
    const CalcoloAiuto::Esito esito = calcoloAiuto.Pulsante(c);
    // The boxes are shown whatever the outcome. On Fermato, the box that failed is already empty
    // and the callback has already shown its message.
    mostra(c);
    switch (esito) {
    case CalcoloAiuto::Esito::VinoMancante:
    case CalcoloAiuto::Esito::TitoloMancante: {
        // The focus goes to the box that was missing, wine or strength.
        const int indice = esito == CalcoloAiuto::Esito::VinoMancante ? 13 : 16;
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Salvataggio "),
                                      CalcoloAiuto::MessaggioEsito(esito)});
        TxtDati(indice)->setFocus();
        break;
    }
    case CalcoloAiuto::Esito::CertificatoSenzaEttogradi:
        m_contesto.messaggi().mostra(
            {Icona::Informazione, Pulsanti::Ok, 0, TITOLO_PRODUTTORE, CalcoloAiuto::MessaggioEsito(esito)});
        break;
    case CalcoloAiuto::Esito::Calcolato:
    case CalcoloAiuto::Esito::Fermato: break;
    }
}

void FrmProduttore::Salva()
{
    StatoCondiviso& stato = m_contesto.stato;
    // Setting −1 first means that an error raised by the check stops the save here.
    stato.iEsitoControllo = -1;
    Trappola(m_contesto, QStringLiteral("FrmProduttore CONTROLLACAMPI"), [&] {
        stato.iEsitoControllo = Produttore::ControllaCampi(m_contesto, campi(), m_chkApprovazione->isChecked(),
                                                           Produttore::TotaliDi(stato.UtfCorrente));
    });
    const int esito = stato.iEsitoControllo;
    if (esito < 0) return;
    if (esito > 0) {
        // Code 15 points at the colour combo. Other codes are taken modulo 100, so 106 points at
        // box 6 and its message says "errato" instead of "campo obbligatorio".
        QWidget* campo = esito == 15 ? static_cast<QWidget*>(m_cboProdotto) : TxtDati(esito % 100);
        const QString testo = campo->toolTip() + (esito == 106 ? QStringLiteral(" errato. ") : QStringLiteral(" campo obbligatorio. "));
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Salvataggio "), testo});
        campo->setFocus();
        return;
    }

    // Boxes 10 to 26, except the combo's 15, are normalised before the comparison, so the
    // calculation compares the figures in the form they will be saved.
    for (int indice = 10; indice <= 26; ++indice)
        if (indice != 15) TxtDati(indice)->setText(CalcoloAiuto::formattaAutomatico(indice, TxtDati(indice)->text()));
    if (!sostituzioneConfermata()) return;

    // The record is read only after any confirmed replacement, so it takes the figures finally
    // shown.
    Produttore_CaricaScarica_type(4);
    bool salvato = false;
    Trappola(m_contesto, QStringLiteral("FrmProduttore MetodiProduttore"), [&] {
        // Modify updates the producer by its numeric identifier, while insert passes no condition.
        salvato = modifica() ? Produttore::MetodiProduttore(m_contesto, 1,
                                                            QStringLiteral("where  id_PRODUTTORI =") +
                                                                QString::number(stato.ProduttoreCorrente.ID_PRODUTTORI))
                             : Produttore::MetodiProduttore(m_contesto, 0, QString());
    });
    if (!salvato) return;
    PulisciCampi(*this, TAG_TENUTI);
    close();
}

bool FrmProduttore::sostituzioneConfermata()
{
    CalcoloAiuto::Calcolo calcoloAiuto = calcolo();
    CaselleAiuto c = caselle();
    // The comparison can rewrite empty aid and deduction boxes and the total, and these are shown
    // before any question.
    const QString differenze = calcoloAiuto.CTRL_calcoliAutomatici(c);
    mostra(c);
    if (differenze.isEmpty()) return true;
    // With an overflow, Ok saves the figures as typed and Annulla stops the save.
    if (differenze.contains(QLatin1String("OVERFLOW - ")))
        return m_contesto.messaggi().mostra({Icona::Nessuna, Pulsanti::OkAnnulla, 0, md_Globali::TITOLO_DOMANDA,
                                             QStringLiteral("I dati saranno salvati senza calcoli automatici\r\n") +
                                                 differenze}) == Risposta::Ok;
    // Answering No still saves the typed figures; only Yes recomputes them.
    if (m_contesto.messaggi().mostra({Icona::Nessuna, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
                                      QStringLiteral("Sostituire con i valori calcolati ?\r\n") + differenze}) !=
        Risposta::Si)
        return true;
    // The boxes are read again from the window, which mostra has just updated.
    c = caselle();
    // Figures the calculation cannot hold are not stored.
    const bool calcolato = calcoloAiuto.calcoliAutomatici(c, true);
    mostra(c);
    return calcolato;
}
