/*
 * Edits one certificate of the current producer application. The constructor builds four frames
 * from the Campo tables, giving each editable field its key filters and a leave check through
 * ControlloUscita. Form_Load fills the province combo and the read-only application fields, and in
 * "M" mode copies UtfCorrente onto the screen. Salva runs every leave check, normalises and writes
 * back the quantities, and validates with Utf::ControllaCampi. It then copies the screen into
 * UtfCorrente, stores it through MetodiUtf and closes the window. All data passes through
 * contesto.stato.
 */
#include "producer/frmProduttore_Utf.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "help/Help.h"
#include "rules/LarghezzeCampi.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/CaricaCmb.h"
#include "widgets/ControlloUscita.h"
#include "widgets/ConvenzioniFinestra.h"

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

// Tipo chooses the key filters and whether the field is read-only.
enum class Tipo { Domanda, Testo, Data, Quantita };

// indice is both the slot in m_txtDati and the object-name suffix; lunghezza is the maximum
// length.
struct Campo {
    int indice;
    const char* etichetta;
    const char* suggerimento;
    int lunghezza;
    Tipo tipo;
};

// By frame, in the order of the screen.
const std::array<Campo, 3> CAMPI_DOMANDA{{
    {1, "Num. Domanda", "", 11, Tipo::Domanda},
    {2, "Articolo", "", 2, Tipo::Domanda},
    {20, "Campagna", "", 4, Tipo::Domanda},
}};
// The certificate number goes to the supply file in nine characters.
const std::array<Campo, 2> CAMPI_CERTIFICATO{{
    {3, "Numero del certificato ", "Numero del certificato ", LarghezzeCampi::NumeroCertificato, Tipo::Testo},
    {5, "emesso il ", "Data emissione certificato Utf", LarghezzeCampi::Data, Tipo::Data},
}};
// Wine comes before hectolitre-degrees on screen although their indices are 7 and 6.
const std::array<Campo, 2> CAMPI_LAVORATI{{
    {7, "Vino ", "Totale quantità di vino lavorate", LarghezzeCampi::Numero(7, 4), Tipo::Quantita},
    {6, "Ettogradi ", "Totale quantità in ettogradi del vino lavorato", LarghezzeCampi::Numero(8, 4), Tipo::Quantita},
}};
const std::array<Campo, 3> CAMPI_OTTENUTI{{
    {8, "Alcole grezzo", "Totale alcole grezzo ottenuto", LarghezzeCampi::Numero(7, 4), Tipo::Quantita},
    {9, "Alcole neutro", "Totale alcole neutro ottenuto", LarghezzeCampi::Numero(7, 4), Tipo::Quantita},
    {10, "Acquavite", "Totale acquavite ottenuto", LarghezzeCampi::Numero(7, 4), Tipo::Quantita},
}};

// Application fields get no filters because they are read-only.
std::vector<FiltroTasto> filtri(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Testo: return {Keypress_Upper, Keypress_Testo};
    case Tipo::Data: return {Keypress_Upper, Keypress_Data};
    case Tipo::Quantita:
        // Quantities accept up to four decimals, matching the "##0.0000" normalisation.
        return {Keypress_Upper, [](const StatoCampo& campo, int tasto) { return Keypress_Decimali(campo, tasto, 4); }};
    case Tipo::Domanda: break;
    }
    return {};
}

}  // namespace

frmProduttore_Utf::frmProduttore_Utf(Contesto& contesto, QWidget* parent)
    : QWidget(parent), m_contesto(contesto), m_uscita(new ControlloUscita(this))
{
    setObjectName(QStringLiteral("frmProduttore_Utf"));
    setWindowTitle(QStringLiteral("Certificati UTF"));

    auto* layout = new QVBoxLayout(this);
    // One group box per table; riga is shared with metti so that each label and field pair takes
    // the next grid row.
    const auto cornice = [&](const QString& titolo, const auto& campi) {
        auto* gruppo = new QGroupBox(titolo, this);
        auto* griglia = new QGridLayout(gruppo);
        int riga = 0;
        const auto metti = [&](const QString& etichetta, QWidget* campo) {
            auto* testo = new QLabel(etichetta, gruppo);
            // The buddy lets the label's mnemonic move focus to the field.
            testo->setBuddy(campo);
            griglia->addWidget(testo, riga, 0);
            griglia->addWidget(campo, riga, 1);
            ++riga;
        };
        for (const Campo& campo : campi) {
            auto* testo = new CampoTesto(contesto.applicazione(), gruppo);
            testo->setObjectName(QStringLiteral("TxtDati_%1").arg(campo.indice));
            testo->setMaxLength(campo.lunghezza);
            // Indices run up to 20, hence 21 slots; unused slots stay null.
            m_txtDati[static_cast<size_t>(campo.indice)] = testo;
            if (campo.tipo == Tipo::Domanda) {
                testo->setReadOnly(true);
            } else {
                testo->setToolTip(QString::fromUtf8(campo.suggerimento));
                testo->impostaFiltri(filtri(campo.tipo));
                testo->impostaIgnoraCanc(true);
                // If TxtDati_Validate raises, Trappola catches it and lasciare stays true, so
                // focus may still leave the field.
                m_uscita->sorveglia(testo, [this, indice = campo.indice] {
                    bool lasciare = true;
                    Trappola(m_contesto, QStringLiteral("frmProduttore_Utf TxtDati_Validate"),
                             [&] { lasciare = TxtDati_Validate(indice); });
                    return lasciare;
                });
            }
            metti(QString::fromUtf8(campo.etichetta), testo);
            // The combo goes right after the number field, so the province sits between number and
            // date. It is not in m_txtDati, which is why ControllaCampi's code 4 is handled
            // separately in Salva.
            if (campo.indice == 3) {
                m_cboProvincia = new QComboBox(gruppo);
                m_cboProvincia->setObjectName(QStringLiteral("cboProvincia_4"));
                m_cboProvincia->setToolTip(QStringLiteral("Ufficio di rilascio certificato Utf "));
                metti(QStringLiteral("dell'ufficio di "), m_cboProvincia);
            }
        }
        griglia->setColumnStretch(1, 1);
        layout->addWidget(gruppo);
    };
    cornice(QStringLiteral("Informazioni relative alla domanda del produttore"), CAMPI_DOMANDA);
    cornice(QStringLiteral("Informazioni relative il certificato UTF"), CAMPI_CERTIFICATO);
    cornice(QStringLiteral(" Totale delle quantità lavorate"), CAMPI_LAVORATI);
    cornice(QStringLiteral(" Totale dei prodotti ottenuti"), CAMPI_OTTENUTI);

    // A click is dropped when m_uscita->consumaRifiuto() answers true; otherwise the button's
    // index goes to CmdDATI_Click.
    auto* pulsanti = RigaPulsanti(*this, {{0, "Salva"}, {1, "Esci"}, {2, "Help"}}, m_cmddati, [this](int indice) {
        if (!m_uscita->consumaRifiuto()) CmdDATI_Click(indice);
    });
    layout->addLayout(pulsanti);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // F1 acts like the Help button, index 2.
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(2); });

    // Runs after every widget exists, because Form_Load writes into the fields and the combo.
    Trappola(m_contesto, QStringLiteral("frmProduttore_Utf Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this, ConvenzioniFinestra::Posizione::Schermo);
}

bool frmProduttore_Utf::modifica() const
{
    // Only "M", ignoring case and spaces, means modify; any other value is handled as insertion.
    return m_contesto.stato.sOperazione.trimmed().toUpper() == QLatin1String("M");
}

void frmProduttore_Utf::Form_Load()
{
    // Entries read "NAME SG", ordered by name: the same form VoceProvincia builds.
    CaricaCmb(m_contesto, m_cboProvincia, QStringLiteral("TAB_PROVINCIE"), QStringLiteral("TABPRODES || ' ' || TABPROSIG "),
              QString(), false, QStringLiteral(" ORDER BY TABPRODES"), false, true);
    const RecordDomandaProduttore& domanda = m_contesto.stato.DomandaProduttoreCorrente;
    TxtDati(1)->setText(domanda.DOMANDA);
    TxtDati(2)->setText(domanda.TIPO_ARTICOLO);
    TxtDati(20)->setText(domanda.CAMPAGNA);
    // Mode 3 loads the stored certificate onto the screen; a new one starts blank.
    if (modifica()) UTF_CaricaScarica_type(3);
}

Utf::Campi frmProduttore_Utf::campi() const
{
    // The order follows Campi's members, so hectolitre-degrees (6) comes before wine (7).
    return {TxtDati(3)->text(), m_cboProvincia->currentText(), TxtDati(5)->text(), TxtDati(6)->text(),
            TxtDati(7)->text(),  TxtDati(8)->text(),              TxtDati(9)->text(), TxtDati(10)->text()};
}

void frmProduttore_Utf::UTF_CaricaScarica_type(int sTM)
{
    RecordUtf& utf = m_contesto.stato.UtfCorrente;
    if (sTM == 3) {
        TxtDati(3)->setText(utf.NUMERO_CERTIFICATO_UTF.trimmed());
        // With no matching entry findText gives -1, which leaves the combo with no current item.
        m_cboProvincia->setCurrentIndex(m_cboProvincia->findText(Utf::VoceProvincia(utf)));
        TxtDati(5)->setText(utf.DATA_EMISSIONE_CERTIFICATO.trimmed());
        TxtDati(6)->setText(utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO.trimmed());
        TxtDati(7)->setText(utf.QTA_TOT_VINO_LAVORATO.trimmed());
        TxtDati(8)->setText(utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO.trimmed());
        TxtDati(9)->setText(utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO.trimmed());
        TxtDati(10)->setText(utf.QTA_TOT_ACQUAVITE_OTTENUTO.trimmed());
        return;
    }
    // Any mode other than 3 copies the screen into UtfCorrente.
    const Utf::Campi valori = campi();
    // Looked up first, so a province the table lacks raises before UtfCorrente is touched and
    // Salva stops before storing.
    const Utf::Provincia provincia = Utf::CercaProvincia(m_contesto.db(), valori.provincia);
    utf.NUMERO_CERTIFICATO_UTF = valori.numero;
    utf.ISTAT_UFFICIO_UTF_PROVINCIA = provincia.codice;
    utf.DESCR_UFFICIO_UTF_PROVINCIA = provincia.nome;
    utf.SIGLA_UFFICIO_UTF_PROVINCIA = provincia.sigla;
    utf.DATA_EMISSIONE_CERTIFICATO = valori.data;
    utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO = valori.ettogradi;
    utf.QTA_TOT_VINO_LAVORATO = valori.vino;
    utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO = valori.grezzo;
    utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = valori.neutro;
    utf.QTA_TOT_ACQUAVITE_OTTENUTO = valori.acquavite;
    // A new certificate passes 0 and loses any flag. A changed one keeps its flag only while the
    // wine and hectolitre-degrees text equals the stored text.
    utf.QUADRATURA = Utf::QuadraturaDaRegistrare(m_contesto.db(), modifica() ? utf.ID_UTF : 0, valori.vino, valori.ettogradi);
}

bool frmProduttore_Utf::TxtDati_Validate(int indice)
{
    CampoTesto* campo = TxtDati(indice);
    // The date field's answer from ControllaDataInUscita decides whether focus may leave.
    if (indice == 5) return ControllaDataInUscita(m_contesto, *campo);
    // Indices 6 to 10 are quantities, normalised on leaving; field 3 always lets focus go.
    if (indice >= 6) campo->setText(Utf::QuantitaNormale(campo->text()));
    return true;
}

void frmProduttore_Utf::CmdDATI_Click(int indice)
{
    Trappola(m_contesto, QStringLiteral("frmProduttore_Utf.CMDDATI_CLICK"), [this, indice] {
        switch (indice) {
        case 0: Salva(); break;
        case 1: close(); break;
        case 2:
            // The help topic follows the mode.
            Help::MostraHelp(m_contesto, modifica() ? QStringLiteral("frmProduttore_Utf_MOD")
                                                    : QStringLiteral("frmProduttore_Utf_INS"));
            break;
        }
    });
}

void frmProduttore_Utf::Salva()
{
    // Any field refusing to be left stops the save.
    if (!m_uscita->controllaTutti()) return;
    Utf::Campi valori = campi();
    // Normalised values are written back so the screen shows exactly what is checked and stored.
    Utf::NormalizzaQuantita(valori);
    TxtDati(6)->setText(valori.ettogradi);
    TxtDati(7)->setText(valori.vino);
    TxtDati(8)->setText(valori.grezzo);
    TxtDati(9)->setText(valori.neutro);
    TxtDati(10)->setText(valori.acquavite);

    StatoCondiviso& stato = m_contesto.stato;
    stato.iEsitoControllo = Utf::ControllaCampi(valori);
    if (stato.iEsitoControllo != 0) {
        // Code 4 focuses the combo; every other code is a text-field index, so code 8 focuses the
        // raw-alcohol field.
        QWidget* campo = stato.iEsitoControllo == 4 ? static_cast<QWidget*>(m_cboProvincia) : TxtDati(stato.iEsitoControllo);
        // The message reuses the field's tooltip as the field name.
        const QString testo = stato.iEsitoControllo == 8 ? QStringLiteral("Inserire almeno uno dei prodotti ottenuti. ")
                                                         : campo->toolTip() + QStringLiteral(" campo obbligatorio. ");
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, QStringLiteral("Salvataggio "), testo});
        campo->setFocus();
        return;
    }
    // Mode 4 copies the screen into UtfCorrente, including the recomputed reconciliation flag.
    UTF_CaricaScarica_type(4);
    // The window closes whatever MetodiUtf answers; only an exception from the earlier steps keeps
    // it open.
    if (modifica())
        Utf::MetodiUtf(m_contesto, Utf::Aggiornamento, stato.UtfCorrente.ID_UTF);
    else
        Utf::MetodiUtf(m_contesto, Utf::Inserimento, 0);
    close();
}
