/*
 * Builds the entry window for one producer application: number, campaign, article and advance,
 * with Salva, Esci and Help. The shared operation code decides the mode: "M" makes the number
 * read-only and fills the fields from the shared current application, anything else leaves them
 * empty for an insert. Salva normalises number and advance, runs the checks in DomandaProduttore
 * and, on a failed check, shows its message and stops; otherwise it writes the fields back to the
 * shared record, updates or inserts it, and closes.
 */
#include "producer/Frmproduttore_Domanda.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "help/Help.h"
#include "producer/DomandaProduttore.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"
#include "widgets/CaricaCmb.h"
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

// The entry, or none when the text is not in the list.
void imposta(QComboBox* lista, const QString& testo)
{
    lista->setCurrentIndex(lista->findText(testo));
}

QComboBox* nuovaLista(const char* nome, const char* tag, const char* suggerimento, QWidget* genitore)
{
    auto* lista = new QComboBox(genitore);
    lista->setObjectName(QLatin1String(nome));
    // The tag holds the name of the record field the list shows.
    lista->setProperty("tag", QLatin1String(tag));
    lista->setToolTip(QLatin1String(suggerimento));
    return lista;
}

// The tooltip set here doubles as the field's name in Salva's messages.
CampoTesto* nuovoCampo(ServizioApplicazione& applicazione, const char* nome, const char* tag, const char* suggerimento,
                       std::vector<FiltroTasto> filtri, QWidget* genitore)
{
    auto* campo = new CampoTesto(applicazione, genitore);
    campo->setObjectName(QLatin1String(nome));
    campo->setTag(QLatin1String(tag));
    campo->setToolTip(QLatin1String(suggerimento));
    campo->impostaFiltri(std::move(filtri));
    campo->impostaIgnoraCanc(true);
    return campo;
}

}  // namespace

Frmproduttore_Domanda::Frmproduttore_Domanda(Contesto& contesto, QWidget* parent)
    : QWidget(parent),
      m_contesto(contesto),
      m_txtNumero(nuovoCampo(contesto.applicazione(), "TxtDati_1", "DOMANDA", "Domanda Produttore", {Keypress_Integer}, this)),
      m_cboCampagna(nuovaLista("cboDomanda_0", "DATA_CAMP", "Campagna", this)),
      m_cboArticolo(nuovaLista("cboDomanda_3", "TIPO_ARTICOLO", "Tipo Articolo", this)),
      m_txtAnticipo(nuovoCampo(contesto.applicazione(), "TxtDati_2", "ANTICIPO_RICEVUTO", "Importo ricevuto",
                               {Keypress_Integer, Keypress_Decimale}, this))
{
    setObjectName(QStringLiteral("Frmproduttore_Domanda"));
    setWindowTitle(QStringLiteral("Domanda del distillatore"));
    m_txtNumero->setMaxLength(DomandaProduttore::LunghezzaBattuta);
    // The advance goes to the supply file in 14 digits, two of them decimals.
    m_txtAnticipo->setMaxLength(15);
    // Leaving a field normalises its text at once; Salva normalises both again before checking.
    connect(m_txtNumero, &CampoTesto::uscito, this,
            [this] { m_txtNumero->setText(DomandaProduttore::NumeroNormale(m_txtNumero->text())); });
    connect(m_txtAnticipo, &CampoTesto::uscito, this,
            [this] { m_txtAnticipo->setText(DomandaProduttore::AnticipoNormale(m_txtAnticipo->text())); });

    auto* cornice = new QGroupBox(QStringLiteral("Informazioni relative alla domanda del distillatore"), this);
    auto* griglia = new QGridLayout(cornice);
    const QList<std::pair<QString, QWidget*>> righe = {
        {QStringLiteral("Num. Domanda"), m_txtNumero},
        {QStringLiteral("Campagna"), m_cboCampagna},
        {QStringLiteral("Articolo"), m_cboArticolo},
        {QStringLiteral("Importo dell'aiuto in fase di anticipo"), m_txtAnticipo},
    };
    // One row per entry in this order, label in column 0 and field in column 1; the buddy lets the
    // label's mnemonic focus its field.
    for (int i = 0; i < righe.size(); ++i) {
        auto* etichetta = new QLabel(righe[i].first, cornice);
        etichetta->setBuddy(righe[i].second);
        griglia->addWidget(etichetta, i, 0);
        griglia->addWidget(righe[i].second, i, 1);
    }
    griglia->setColumnStretch(1, 1);

    // Buttons 0 Salva, 1 Esci and 2 Help, each calling CmdDATI_Click with its index.
    auto* pulsanti = RigaPulsanti(*this, {{0, "Salva"}, {1, "Esci"}, {2, "Help"}}, m_cmddati,
                                  [this](int indice) { CmdDATI_Click(indice); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cornice);
    layout->addLayout(pulsanti);

    // activated fires only on a user's choice, so loading a record calls cboCampagna_Click itself.
    connect(m_cboCampagna, &QComboBox::activated, this, [this] {
        Trappola(m_contesto, QStringLiteral("Frmproduttore_Domanda cboDomanda_Click"), [this] { cboCampagna_Click(); });
    });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // F1 goes through CmdDATI_Click so it picks the same topic as the Help button.
    connect(f1, &QShortcut::activated, this, [this] { CmdDATI_Click(2); });

    Trappola(m_contesto, QStringLiteral("Frmproduttore_Domanda Form_Load"), [this] { Form_Load(); });
    ConvenzioniFinestra::Applica(*this);
}

bool Frmproduttore_Domanda::modifica() const
{
    // Spaces and case are ignored, so " m " also counts as a change.
    return m_contesto.stato.sOperazione.trimmed().toUpper() == QLatin1String("M");
}

void Frmproduttore_Domanda::Form_Load()
{
    // Articles are loaded first so a record loaded below can select its article.
    caricaArticoli();
    CaricaCmb(m_contesto, m_cboCampagna, QStringLiteral("CAMPAGNA"), QStringLiteral("ANNUALITA"), QString(), false,
              QStringLiteral(" ORDER BY ANNUALITA"), false, true);
    // The last entry CaricaCmb added is removed; an empty list is left as it is.
    if (m_cboCampagna->count() > 0) m_cboCampagna->removeItem(m_cboCampagna->count() - 1);
    // The number of an existing application cannot be edited.
    m_txtNumero->setReadOnly(modifica());
    if (modifica()) DomandaProduttore_CaricaScarica_type(3);
}

void Frmproduttore_Domanda::caricaArticoli()
{
    CaricaCmb(m_contesto, m_cboArticolo, QStringLiteral("TIPO_ARTICOLO_DOMANDA"), QStringLiteral("TIPO_ARTICOLO"), QString(),
              false, QStringLiteral(" ORDER BY TIPO_ARTICOLO"), false, true);
}

// Campaign 2005 takes article "30" only; any other campaign offers every article again and keeps
// the one shown.
void Frmproduttore_Domanda::cboCampagna_Click()
{
    const QString campagna = m_cboCampagna->currentText();
    // The article to show is worked out before the list is cleared, while the combo still holds
    // the old choice.
    const QString articolo = DomandaProduttore::ArticoloDopoLaCampagna(campagna, m_cboArticolo->currentText());
    if (campagna == DomandaProduttore::CampagnaSoloArticolo30) {
        m_cboArticolo->clear();
        m_cboArticolo->addItem(articolo);
    } else {
        caricaArticoli();
    }
    // After the list is rebuilt the worked-out article is selected again; if the new list lacks
    // it, none is shown.
    imposta(m_cboArticolo, articolo);
}

// 3 fills the fields from the shared record; any other value, 4 in Salva, writes the fields back
// to it.
void Frmproduttore_Domanda::DomandaProduttore_CaricaScarica_type(int sTM)
{
    RecordDomandaProduttore& corrente = m_contesto.stato.DomandaProduttoreCorrente;
    if (sTM == 3) {
        m_txtNumero->setText(corrente.DOMANDA.trimmed());
        m_txtAnticipo->setText(corrente.ANTICIPO_RICEVUTO.trimmed());
        imposta(m_cboArticolo, corrente.TIPO_ARTICOLO.trimmed());
        // The campaign is applied only when the record has one, and then its article rule runs on
        // the article set just before, which may narrow the article list.
        if (!corrente.CAMPAGNA.trimmed().isEmpty()) {
            imposta(m_cboCampagna, corrente.CAMPAGNA.trimmed());
            cboCampagna_Click();
        }
    } else {
        // Values are stored as the widgets hold them, not trimmed.
        corrente.DOMANDA = m_txtNumero->text();
        corrente.ANTICIPO_RICEVUTO = m_txtAnticipo->text();
        corrente.TIPO_ARTICOLO = m_cboArticolo->currentText();
        corrente.CAMPAGNA = m_cboCampagna->currentText();
    }
}

int Frmproduttore_Domanda::ControllaCampi()
{
    // Returns the code Salva switches on; the last argument is true for a new application.
    return DomandaProduttore::ControllaCampi(
        m_contesto.db(),
        {m_txtNumero->text(), m_cboCampagna->currentText(), m_cboArticolo->currentText(), m_txtAnticipo->text()},
        !modifica());
}

void Frmproduttore_Domanda::CmdDATI_Click(int indice)
{
    Trappola(m_contesto, QStringLiteral("Frmproduttore_Domanda CmdDATI_Click"), [this, indice] {
        switch (indice) {
        case 0: Salva(); break;
        case 1: close(); break;
        case 2:
            // The help topic follows the mode: FRMDOMANDA_MOD for a change, FRMDOMANDA_INS for an
            // insert.
            Help::MostraHelp(m_contesto, modifica() ? QStringLiteral("FRMDOMANDA_MOD") : QStringLiteral("FRMDOMANDA_INS"));
            break;
        }
    });
    // The wait cursor is reset after every button, whatever it did.
    m_contesto.applicazione().cursoreAttesa(false);
}

void Frmproduttore_Domanda::Salva()
{
    // The check sees the same text the leave handlers would produce, even for a field that was
    // never left.
    m_txtAnticipo->setText(DomandaProduttore::AnticipoNormale(m_txtAnticipo->text()));
    m_txtNumero->setText(DomandaProduttore::NumeroNormale(m_txtNumero->text()));

    StatoCondiviso& stato = m_contesto.stato;
    // The check code is also kept in the shared state.
    stato.iEsitoControllo = ControllaCampi();
    const QString salvataggio = QStringLiteral("Salvataggio ");
    const QString conTitolo = salvataggio + stato.sTitolo;
    // Shows the message and puts the focus on the field to correct; each case returns through it,
    // so nothing is saved.
    const auto rifiuta = [&](const QString& titolo, const QString& testo, QWidget* campo) {
        m_contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, titolo, testo});
        campo->setFocus();
    };
    const QString obbligatorio = QStringLiteral(" campo obbligatorio.");
    // Code 0, and any code with no case here, goes on to the save.
    switch (stato.iEsitoControllo) {
    case 0: break;
    case 4: return rifiuta(conTitolo, m_cboCampagna->toolTip() + obbligatorio + u' ', m_cboCampagna);
    case 1: return rifiuta(salvataggio, m_txtNumero->toolTip() + obbligatorio, m_txtNumero);
    // A changed application is told too: a save that does nothing without a word looks like one that worked.
    case 3: return rifiuta(conTitolo, m_cboArticolo->toolTip() + obbligatorio + u' ', m_cboArticolo);
    case 11:
        return rifiuta(conTitolo, QStringLiteral(" Non è possibile effettuare una domanda del 2004 con l'articolo '29'. "),
                       m_cboArticolo);
    case 5: return rifiuta(conTitolo, m_txtNumero->toolTip() + QStringLiteral(" già esistente."), m_txtNumero);
    case 10: return rifiuta(conTitolo, QStringLiteral("La domanda appartiene a un altro articolo."), m_cboArticolo);
    }
    // Fields go to the shared record first; a change passes the id of the record loaded, an insert
    // passes 0.
    DomandaProduttore_CaricaScarica_type(4);
    if (modifica())
        DomandaProduttore::MetodiDOMANDA_produttori(m_contesto, DomandaProduttore::Aggiornamento,
                                                     stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE);
    else
        DomandaProduttore::MetodiDOMANDA_produttori(m_contesto, DomandaProduttore::Inserimento, 0);
    // The window closes whatever the save call returned.
    close();
}
