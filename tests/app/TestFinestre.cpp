/*
 * Tests the entry and list windows of both sides on the records that the TestFinestre fixture
 * stores. TastoComeClic runs every Inserimento twice, once clicking "Salva" and once pressing
 * Alt+S inside the field that still has the focus. It then reads the stored value back by SQL, so
 * a leave rule that reformats or refuses the field must act in both ways alike. Other tests check
 * that each window fits a 1024 x 768 screen together with its minimum size, and that Enter saves a
 * one-field window and opens the first action from a list row.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "app/FrmMenu.h"
#include "core/CaricaDistilleria.h"
#include "distiller/FrmDomanda.h"
#include "distiller/FrmFattura.h"
#include "distiller/FrmSelezionaFatture.h"
#include "distiller/FrmSelezione.h"
#include "distiller/frmBolleConsegne.h"
#include "distiller/frmCambioDomanda.h"
#include "distiller/frmCarico.h"
#include "distiller/frmInizializza.h"
#include "help/FrmHelp.h"
#include "help/frmAbout.h"
#include "producer/FrmProduttore.h"
#include "producer/FrmProduttore_SelezionaProd.h"
#include "producer/FrmProduttore_carico.h"
#include "producer/FrmProduttori_Selezione.h"
#include "producer/Frmproduttore_Domanda.h"
#include "producer/frmProduttore_Utf.h"
#include "producer/frmProduttoriNoAssociati.h"
#include "producer/frmProduttori_CambioDomanda.h"
#include "producer/frmProduttori_CambioUtf.h"
#include "widgets/CampoTesto.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

// Both sides' records: a distiller application with an invoice, a producer application with a
// certificate; all made current.
class TestFinestre : public AmbienteProduttore {
protected:
    TestFinestre()
    {
        // The title has spaces around it; the expected messages build on stato.sTitolo, so they
        // follow it as it stands.
        stato.sTitolo = QStringLiteral(" Prova ");
        Database& db = *stato.dbDati;
        db.esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
        db.esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, "
                                 "PROG_VERS, DATA_CAMP, PROG_INVIO) VALUES ('00000000123', '01', 1, '30', 'S', 'S', '1', "
                                 "'2005', 0)"));
        // ultimoId gives the id of the row just inserted; stato.DomandaCorrente is then filled
        // with that id and the same values.
        m_domanda = ultimoId();
        stato.DomandaCorrente = {m_domanda, "00000000123", "S", "S", "1", "30", "01", "ACQ ACQUAVITE DI VINO", 0, "2005"};
        // The amounts are stored as text with a comma as decimal separator and four or two
        // decimals, the form the windows read and write.
        db.esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, "
                                 "QTA_PROD, GRAD, PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, DATA_COMP, QTA_LAVO, "
                                 "ID_LAVORAZIONE, FOGL, RIGO) VALUES (?1, '12345678903', 'CANTINA', 'F1', '01/02/2006', "
                                 "'100,0000', '10,0000', '0,5000', '500,00', '100,00', '600,00', '01/03/2006', "
                                 "'02/02/2006', '100,0000', 2, '1', '1')"),
                  {m_domanda});
        m_fattura = ultimoId();
        stato.FatturaCorrente.ID_FATTURA = m_fattura;
        m_domandaProduttore = domandaCorrente(QStringLiteral("00000012345"));
        certificatoCorrente(QStringLiteral("UTF-7"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                            QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    }

    void operazione(const char* sigla, int modo = 0)
    {
        // The tests pair the letter with a mode: "I" with mode 0 for applications, 1 for invoices,
        // 5 for the print selection and 7 for producers, and "M" with mode 1 for an invoice's
        // delivery notes.
        stato.sOperazione = QString::fromLatin1(sigla);
        stato.vModoOperativo = modo;
    }
    static void scegli(QComboBox* cbo, const QString& voce)
    {
        // If the text is not in the list, findText gives -1, and the combo is left with no item
        // chosen.
        cbo->setCurrentIndex(cbo->findText(voce));
        // setCurrentIndex alone does not emit activated, which Qt sends only on a user's choice,
        // so it is emitted here to run the window's reaction.
        Q_EMIT cbo->activated(cbo->currentIndex());
    }
    // Types into a field as the user does and stays in it.
    static void scrivi(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus();
        campo->selectAll();
        // Backspace on the selected text empties the field through the keyboard, so the typed text
        // replaces the old content instead of adding to it.
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
    }
    // The information message that a completed save shows, titled with the window title.
    Messaggio eseguita() const { return avviso(stato.sTitolo, QStringLiteral("Operazione correttamente eseguita.")); }

    qint32 m_domanda = 0;
    qint32 m_fattura = 0;
    qint32 m_domandaProduttore = 0;
    // Owns the window under test; reset on the next apri, which closes the previous window.
    std::unique_ptr<QWidget> m_finestra;
    // Kept in the fixture so that it lives as long as the delivery-note window built on it.
    std::unique_ptr<FrmFattura> m_frmFattura;
};

// An entry window with what the user typed, the focus still in a field that has a leave rule.
struct Inserimento {
    const char* nome;
    // Opens and fills the window; answers its "Salva".
    std::function<QPushButton*(TestFinestre&)> compila;
    // What is stored, read back; empty when nothing may be stored.
    const char* lettura;
    const char* atteso;
};

enum class Via { Clic, TastoDiAccesso };

// The parameter pairs an index into casi() with the way "Salva" is reached.
class TastoComeClic : public TestFinestre, public ::testing::WithParamInterface<std::tuple<int, Via>> {
public:
    static const QList<Inserimento>& casi();

    template <class Finestra>
    Finestra& apri(Finestra* finestra)
    {
        // The old window is deleted before the new one becomes current.
        m_finestra.reset(finestra);
        attiva(*finestra);
        return *finestra;
    }

    // A new application of 2005 with its product chosen.
    FrmDomanda& domandaNuova()
    {
        operazione("I");
        auto& f = apri(new FrmDomanda(contesto));
        // Combo 0 takes the campaign and combo 4 the product; each choice goes through scegli so
        // the window reacts as it would to the user.
        scegli(f.cboDomanda(0), QStringLiteral("2005"));
        scegli(f.cboDomanda(4), QStringLiteral("DIS DISTILLATO DI VINO"));
        return f;
    }

    // A number-change window with the new number typed; the change is made.
    template <class Finestra>
    QPushButton* cambioNumero(const QString& nuovo)
    {
        auto& f = apri(new Finestra(contesto));
        scrivi(f.TxtDati(2), nuovo);
        // The expected message is queued before returning, because it only appears once "Salva" is
        // pressed.
        messaggi.aspetta(eseguita());
        return f.Cmddati(0);
    }

    // A new producer with 100 hl at 1 % vol, computed, early approval ticked.
    FrmProduttore& produttoreCalcolato()
    {
        operazione("I", 7);
        auto& f = apri(new FrmProduttore(contesto));
        f.TxtDati(6)->setText(QStringLiteral("12345678903"));
        f.TxtDati(7)->setText(QStringLiteral("CANTINA ROSSI"));
        f.TxtDati(8)->setText(QStringLiteral("C99"));
        f.TxtDati(13)->setText(QStringLiteral("100"));
        // Set without activated, because the test presses the calculation button right after.
        f.cboProdotto()->setCurrentIndex(f.cboProdotto()->findText(QStringLiteral("ROSSO RO")));
        f.TxtDati(16)->setText(QStringLiteral("1"));
        clic(f.Cmdcalcolo());
        // Without brandy in the certificate its quantity and aid are not required.
        f.TxtDati(20)->clear();
        f.TxtDati(23)->clear();
        // The early approval box is ticked here, while its percentage is left to each case to
        // type.
        f.chkApprovazioneAnticipata()->setChecked(true);
        return f;
    }
};

const QList<Inserimento>& TastoComeClic::casi()
{
    // Built once on first use; the index range of INSTANTIATE_TEST_SUITE_P also reads its size.
    static const QList<Inserimento> elenco = {
        {"distilleria",
         [](TestFinestre& t) {
             // compila is always called on a TastoComeClic, so the downcast holds.
             auto& p = static_cast<TastoComeClic&>(t);
             // The distillery is loaded before the window opens, so frmInizializza starts from the
             // stored record.
             Md_FunzioniGenerali::CaricaDistilleria(p.contesto);
             auto& f = p.apri(new frmInizializza(p.contesto));
             // The values are typed in lower case; the expected read shows them stored in upper
             // case.
             scrivi(f.TxtDISTDati(1), QStringLiteral("RSSMRA80A01H501U"));
             scrivi(f.TxtDISTDati(2), QStringLiteral("alambicco"));
             scrivi(f.TxtDISTDati(3), QStringLiteral("via po 2"));
             p.messaggi.aspetta(p.eseguita());
             return f.Cmddati(0);
         },
         "SELECT CODI_FISC || '|' || RAGI_SOCI || '|' || INDI_DIST FROM DISTILLERIA", "RSSMRA80A01H501U|ALAMBICCO|VIA PO 2"},
        {"domanda, nel numero",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             FrmDomanda& f = p.domandaNuova();
             // The number is typed last, so the focus stays in it. "222" must be stored
             // zero-filled to "00000000222", and the earlier "1" as "01".
             scrivi(f.TxtDati(2), QStringLiteral("1"));
             scrivi(f.TxtDati(1), QStringLiteral("222"));
             return f.Cmddati(0);
         },
         "SELECT DOMANDA || '|' || PROGRESSIVO FROM DOMANDE ORDER BY ID_DOMANDA DESC LIMIT 1", "00000000222|01"},
        {"domanda, numero già esistente",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             FrmDomanda& f = p.domandaNuova();
             // Number 123 already belongs to the fixture's application, so the save must show
             // "Domanda già esistente." and leave one row.
             scrivi(f.TxtDati(1), QStringLiteral("123"));
             scrivi(f.TxtDati(2), QStringLiteral("1"));
             p.messaggi.aspetta(avviso(QStringLiteral("Salvataggio ") + p.stato.sTitolo, QStringLiteral("Domanda già esistente.")));
             return f.Cmddati(0);
         },
         "SELECT count(*) FROM DOMANDE", "1"},
        {"cambio numero domanda",
         [](TestFinestre& t) { return static_cast<TastoComeClic&>(t).cambioNumero<frmCambioDomanda>(QStringLiteral("777")); },
         "SELECT DOMANDA FROM DOMANDE", "00000000777"},
        {"fattura, nella data di pagamento",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             p.operazione("I", 1);
             // An id of 0 makes the window insert a new invoice instead of editing the fixture's
             // invoice.
             p.stato.FatturaCorrente.ID_FATTURA = 0;
             auto& f = p.apri(new FrmFattura(p.contesto));
             const QList<std::pair<int, const char*>> campi = {
                 {4, "12345678903"}, {5, "CANTINA"}, {6, "15"},   {7, "01/02/2006"}, {8, "02/02/2006"},
                 {11, "0,5"},        {12, "10"},     {13, "100"}, {14, "100"},       {15, "500"},
                 {16, "100"},        {17, "600"}};
             // setText runs no leave rule; only the payment date is typed last, and it must be
             // turned from "010306" into "01/03/2006".
             for (const auto& [indice, testo] : campi) f.TxtDati(indice)->setText(QString::fromLatin1(testo));
             f.cboProdotto()->setCurrentIndex(f.cboProdotto()->findText(QStringLiteral("VRT VINO ROSSO DA TAVOLA")));
             scrivi(f.TxtDati(9), QStringLiteral("010306"));
             return f.Cmddati(0);
         },
         "SELECT DATA_PAGA FROM FATTURE WHERE NUME_FATT = '15'", "01/03/2006"},
        {"bolla, nella quantità",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             p.operazione("M", 1);
             p.m_frmFattura = std::make_unique<FrmFattura>(p.contesto);
             p.m_frmFattura->TxtDati(14)->setText(QStringLiteral("100,0000"));
             auto& f = p.apri(new frmBolleConsegne(p.contesto, *p.m_frmFattura, p.m_fattura));
             // Button 1 is pressed before any field is filled, and only then are the fields set.
             clic(f.Cmddati(1));
             f.TxtDati(1)->setText(QStringLiteral("B1"));
             f.TxtDati(2)->setText(QStringLiteral("01/02/2006"));
             f.TxtDati(7)->setText(QStringLiteral("11,0000"));
             // The quantity "5" must be stored with four decimals, as "5,0000".
             scrivi(f.TxtDati(3), QStringLiteral("5"));
             return f.Cmddati(0);
         },
         "SELECT NUMERO_BOLLA || '|' || QUANTITA_PRODOTTO FROM BOLLE", "B1|5,0000"},
        {"domanda del produttore, nel numero",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             p.operazione("I", 7);
             auto& f = p.apri(new Frmproduttore_Domanda(p.contesto));
             scegli(f.cboDomanda(0), QStringLiteral("2005"));
             // The advance "1234,5" must be stored as "1234,50", and the number "99", typed last,
             // as "00000000099".
             scrivi(f.TxtDati(2), QStringLiteral("1234,5"));
             scrivi(f.TxtDati(1), QStringLiteral("99"));
             return f.Cmddati(0);
         },
         "SELECT DOMANDA || '|' || ANTICIPO_RICEVUTO FROM DOMANDE_PRODUTTORI ORDER BY ID_DOMANDA_PRODUTTORE DESC LIMIT 1",
         "00000000099|1234,50"},
        {"certificato, nella data",
         [](TestFinestre& t) {
             auto& p = static_cast<TastoComeClic&>(t);
             p.operazione("I", 7);
             auto& f = p.apri(new frmProduttore_Utf(p.contesto));
             scrivi(f.TxtDati(3), QStringLiteral("C9"));
             f.cboProvincia()->setCurrentIndex(f.cboProvincia()->findText(QStringLiteral("L'AQUILA AQ")));
             scrivi(f.TxtDati(7), QStringLiteral("100"));
             scrivi(f.TxtDati(6), QStringLiteral("1100"));
             scrivi(f.TxtDati(9), QStringLiteral("12,5"));
             // The date, typed last, must be turned from "150106" into "15/01/2006".
             scrivi(f.TxtDati(5), QStringLiteral("150106"));
             return f.Cmddati(0);
         },
         "SELECT NUMERO_CERTIFICATO_UTF || '|' || DATA_EMISSIONE_CERTIFICATO FROM TAB_UTF ORDER BY iD_UTF DESC LIMIT 1",
         "C9|15/01/2006"},
        {"produttore, nella percentuale",
         [](TestFinestre& t) {
             FrmProduttore& f = static_cast<TastoComeClic&>(t).produttoreCalcolato();
             // "15" must be stored as "015", next to the ticked "S".
             scrivi(f.TxtDati(26), QStringLiteral("15"));
             return f.Cmddati(0);
         },
         "SELECT APPROVAZIONE_ANTICIPATA || '|' || PERC_APPROVAZIONE_ANTICIPATA FROM PRODUTTORI", "S|015"},
        {"produttore, 21 %",
         [](TestFinestre& t) {
             FrmProduttore& f = static_cast<TastoComeClic&>(t).produttoreCalcolato();
             // 21 is refused by the percentage field's rule: no producer row is stored, and the
             // test body checks that the focus stays in the field.
             scrivi(f.TxtDati(26), QStringLiteral("21"));
             return f.Cmddati(0);
         },
         "SELECT count(*) FROM PRODUTTORI", "0"},
        {"cambio numero domanda del produttore",
         [](TestFinestre& t) { return static_cast<TastoComeClic&>(t).cambioNumero<frmProduttori_CambioDomanda>(QStringLiteral("777")); },
         "SELECT DOMANDA FROM DOMANDE_PRODUTTORI", "00000000777"},
        {"cambio numero del certificato",
         [](TestFinestre& t) { return static_cast<TastoComeClic&>(t).cambioNumero<frmProduttori_CambioUtf>(QStringLiteral("utf-8")); },
         "SELECT NUMERO_CERTIFICATO_UTF FROM TAB_UTF", "UTF-8"},
    };
    return elenco;
}

}  // namespace

// The access key of "Salva" pressed from inside a field stores what a click stores: the field's
// leave rules run first, and a rule that refuses keeps the focus and stores nothing.
TEST_P(TastoComeClic, SalvaComeIlClic)
{
    const auto [indice, via] = GetParam();
    const Inserimento& caso = casi().at(indice);
    SCOPED_TRACE(caso.nome);
    // compila leaves the focus in the field whose leave rule has not run yet.
    QPushButton* salva = caso.compila(*this);
    QWidget* campo = QApplication::focusWidget();
    // If the focus were already on the button, the field would have been left before the save, and
    // the case would test nothing.
    ASSERT_NE(campo, salva);
    // SenzaTastoAccesso strips the access-key marker, so the caption compares as plain "Salva".
    ASSERT_EQ(ConvenzioniFinestra::SenzaTastoAccesso(salva->text()), QStringLiteral("Salva"));
    if (via == Via::Clic) {
        clic(salva);
    } else {
        // Alt+S is sent to the field itself, as the user's key would be.
        QTest::keyClick(campo, Qt::Key_S, Qt::AltModifier);
        QTest::qWait(250);  // the button shows itself pressed for a moment, then acts
    }
    // Flushes the events queued by the save before the stored value is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(leggi(QString::fromUtf8(caso.lettura)), QString::fromUtf8(caso.atteso));
    messaggi.verificaCompletato();
    // Only the "produttore, 21 %" case has "21" in its name, and it is the one whose field
    // refuses.
    if (QString::fromUtf8(caso.nome).contains(QStringLiteral("21"))) {
        EXPECT_EQ(QApplication::focusWidget(), campo) << "the refused field keeps the focus";
    }
}

// Every case runs with both ways. Each test is named from the index and "clic" or "tasto", for
// example "3_tasto", since Google Test names allow only letters, digits and underscores, and the
// case names contain spaces and accents.
INSTANTIATE_TEST_SUITE_P(Finestre, TastoComeClic,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(TastoComeClic::casi().size())),
                                            ::testing::Values(Via::Clic, Via::TastoDiAccesso)),
                         [](const auto& info) {
                             return QStringLiteral("%1_%2")
                                 .arg(std::get<0>(info.param))
                                 .arg(std::get<1>(info.param) == Via::Clic ? QStringLiteral("clic")
                                                                           : QStringLiteral("tasto"))
                                 .toStdString();
                         });

// Every window opens within a 1024 x 768 screen, with room for its whole layout.
TEST_F(TestFinestre, OgniFinestraStaInUnoSchermo1024x768)
{
    // The sizes checked below only mean something on a 1024 x 768 primary screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    // Sets the operation before a window is built, with "I" when no letter is given.
    const auto modo = [this](int m, const char* sigla = "I") { operazione(sigla, m); };
    // Each factory sets the state its window reads while it is built, and then builds it.
    const QList<std::pair<const char*, std::function<QWidget*()>>> finestre = {
        {"FrmMenu", [this] { return new FrmMenu(contesto); }},
        {"frmInizializza", [this] { return new frmInizializza(contesto); }},
        {"FrmSelezione domande", [=, this] { modo(0); return new FrmSelezione(contesto, {}); }},
        {"FrmSelezione stampe", [=, this] { modo(5); return new FrmSelezione(contesto, {}); }},
        {"FrmDomanda", [=, this] { modo(0); return new FrmDomanda(contesto); }},
        {"frmCambioDomanda", [this] { return new frmCambioDomanda(contesto); }},
        {"FrmSelezionaFatture", [=, this] { modo(1); return new FrmSelezionaFatture(contesto); }},
        {"FrmFattura", [=, this] { modo(1, "M"); return new FrmFattura(contesto); }},
        {"frmBolleConsegne",
         [=, this] {
             modo(1, "M");
             // The invoice window that the delivery-note window needs; it is released at the end
             // of each round.
             m_frmFattura = std::make_unique<FrmFattura>(contesto);
             return new frmBolleConsegne(contesto, *m_frmFattura, m_fattura);
         }},
        {"frmCarico", [this] { return new frmCarico(contesto); }},
        {"FrmProduttori_Selezione", [=, this] { modo(7); return new FrmProduttori_Selezione(contesto, {}); }},
        {"Frmproduttore_Domanda", [=, this] { modo(7); return new Frmproduttore_Domanda(contesto); }},
        {"frmProduttore_Utf", [=, this] { modo(7); return new frmProduttore_Utf(contesto); }},
        {"FrmProduttore", [=, this] { modo(7); return new FrmProduttore(contesto); }},
        {"FrmProduttore_SelezionaProd", [this] { return new FrmProduttore_SelezionaProd(contesto); }},
        {"frmProduttoriNoAssociati", [this] { return new frmProduttoriNoAssociati(contesto); }},
        {"frmProduttori_CambioDomanda", [this] { return new frmProduttori_CambioDomanda(contesto); }},
        {"frmProduttori_CambioUtf", [this] { return new frmProduttori_CambioUtf(contesto); }},
        {"FrmProduttore_carico", [this] { return new FrmProduttore_carico(contesto); }},
        {"FrmHelp", [this] { return new FrmHelp(contesto, QStringLiteral("FRMDOMANDA_INS")); }},
        {"frmAbout", [this] { return new frmAbout(contesto); }},
    };
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& [nome, crea] : finestre) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> finestra(crea());
        finestra->show();
        QCoreApplication::processEvents();
        // The whole frame, title bar included, must lie inside the screen area left free by the
        // desktop.
        EXPECT_TRUE(schermo.contains(finestra->frameGeometry()))
            << finestra->frameGeometry().width() << "x" << finestra->frameGeometry().height();
        const QSize minima = finestra->minimumSizeHint();
        // The window must be at least as large as its layout's minimum, so no control is squeezed
        // or cut off.
        EXPECT_TRUE(minima.width() <= finestra->width() && minima.height() <= finestra->height())
            << "minimum " << minima.width() << "x" << minima.height() << ", window " << finestra->width() << "x"
            << finestra->height();
        m_frmFattura.reset();
    }
}

// Enter saves a one-field window, as its "Salva" would, zero fill first; Enter on a row of a list
// acts as the window's first action.
TEST_F(TestFinestre, InvioInUnaFinestraAUnCampoENellaLista)
{
    {
        // The block closes the window before the list test begins.
        frmCambioDomanda cambio(contesto);
        attiva(cambio);
        QTest::keyClicks(cambio.TxtDati(2), QStringLiteral("777"));
        messaggi.aspetta(eseguita());
        // Enter must zero-fill "777" to "00000000777" and save, as "Salva" would.
        QTest::keyClick(cambio.TxtDati(2), Qt::Key_Return);
        QTest::qWait(250);
        messaggi.verificaCompletato();
        EXPECT_EQ(leggi(QStringLiteral("SELECT DOMANDA FROM DOMANDE")), QStringLiteral("00000000777"));
    }

    operazione("I", 1);
    AzioniSelezione azioni;
    // Only the invoice-list action is set, and Enter on a row must open it as the window's first
    // action.
    azioni.elencoFatture = [](Contesto& c) { return new FrmSelezionaFatture(c); };
    FrmSelezione selezione(contesto, azioni);
    attiva(selezione);
    QWidget* w = QApplication::focusWidget();
    while (w != static_cast<QWidget*>(selezione.TDBG_DISTILLA())) {
        QTest::keyClick(w, Qt::Key_Tab);
        // The guard stops the loop when Tab no longer moves the focus, instead of looping without
        // end.
        ASSERT_NE(QApplication::focusWidget(), w);
        w = QApplication::focusWidget();
    }
    EXPECT_EQ(selezione.TDBG_DISTILLA()->currentIndex().row(), 0) << "entering the list makes its first row current";
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !finestre.aperture.isEmpty(); }));
    EXPECT_EQ(finestre.aperture[0].classe, QStringLiteral("FrmSelezionaFatture"));
    // The row opened is the fixture's application, now renumbered "00000000777" by the first part,
    // which becomes the current application.
    EXPECT_EQ(stato.DomandaCorrente.DOMANDA, QStringLiteral("00000000777"));
}
