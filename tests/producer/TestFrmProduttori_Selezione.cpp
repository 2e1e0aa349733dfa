/*
 * Tests the producer application selection window in each operating mode. It covers the visible
 * button frame, the columns, campaign choices and rows, and how the number filter, the printed and
 * exported boxes and the campaign filter combine. It also covers how a selected row is copied into
 * the shared current application and certificate, deletion and its messages, the buttons that open
 * a child window through AzioniProduttori, header sorting and printing, plus the
 * SelezioneProduttori helpers called directly. The fixture rebuilds the window through apri, which
 * sets the mode and title first. It reads the list back through righe and intestazioni so results
 * compare as plain strings.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"
#include "VociLista.h"

#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "help/FrmHelp.h"
#include "producer/FrmProduttori_Selezione.h"
#include "producer/SelezioneProduttori.h"
#include "widgets/CampoTesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// Title put in stato.sTitolo for each mode number the tests open; the window title is expected to
// be "Elenco " followed by it.
const QMap<int, QString> TITOLI = {{7, " Domande del distillatore "},
                                   {11, " Certificato UTF "},
                                   {12, " Cambio Num. Domande del Produttore"},
                                   {13, " Cambio Num. Certificato Utf"},
                                   {16, " Scarico delle Domande distillatore "},
                                   {18, "Stampa Domanda del distillatore"},
                                   {19, "Stampa UTF "}};

// A window that only records the shared records it was opened with.
QWidget* finestraFinta(const QString& nome)
{
    auto* finestra = new QLabel;
    finestra->setObjectName(nome);
    return finestra;
}

class TestFrmProduttori_Selezione : public AmbienteProduttore {
protected:
    // Modes that preselect a campaign are expected to pick 2005, the value set here.
    TestFrmProduttori_Selezione() { stato.sUltimaCampagna = QStringLiteral("2005"); }

    // Sets the mode and title before construction, because the window reads them when built; the
    // old window is destroyed first, so only one exists at a time.
    FrmProduttori_Selezione& apri(int modo)
    {
        stato.vModoOperativo = modo;
        stato.sTitolo = TITOLI.value(modo);
        m_finestra.reset();
        m_finestra = std::make_unique<FrmProduttori_Selezione>(contesto, azioni);
        m_finestra->show();
        return *m_finestra;
    }
    FrmProduttori_Selezione& finestra() { return *m_finestra; }
    // Every row of the list: number, campaign, and the certificate number in the certificate modes.
    QStringList righe()
    {
        ModelloLista* modello = finestra().Data_produttore();
        modello->caricaTutto();
        // colonna returns a negative index when the query has no such column, so the certificate
        // field is appended only in the certificate modes, e.g. "00000000002|2005|C1".
        const bool certificati = modello->colonna("NUMERO_CERTIFICATO_UTF") >= 0;
        QStringList elenco;
        for (int r = 0; r < modello->rowCount(); ++r) {
            QString riga = modello->testo(r, "DOMANDA") + '|' + modello->testo(r, "DATA_CAMP");
            if (certificati) riga += '|' + modello->testo(r, "NUMERO_CERTIFICATO_UTF");
            elenco << riga;
        }
        return elenco;
    }
    // The captions of the shown columns, left to right.
    QStringList intestazioni()
    {
        const QTableView* griglia = finestra().TDBG_SelProd();
        const ModelloLista* modello = finestra().Data_produttore();
        QStringList visibili;
        for (int v = 0; v < modello->columnCount(); ++v) {
            // logicalIndex maps a visual position to a model column, so captions follow the
            // on-screen order; hidden columns are left out.
            const int c = griglia->horizontalHeader()->logicalIndex(v);
            if (!griglia->isColumnHidden(c)) visibili << modello->headerData(c, Qt::Horizontal).toString();
        }
        return visibili;
    }
    void seleziona(int riga)
    {
        QTableView* griglia = finestra().TDBG_SelProd();
        const QModelIndex indice = griglia->model()->index(riga, finestra().Data_produttore()->colonna("DOMANDA"));
        // Changing the current index, rather than only the selection, is what the window is
        // expected to react to by copying the row into shared state.
        griglia->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void premi(int indice) { QTest::mouseClick(finestra().Cmddati(indice), Qt::LeftButton); }
    // Uses setChecked, not a click: a clicked box empties the number field, while here number,
    // boxes and campaign must all reach the search started by button 0.
    void filtra(const QString& numero, bool stampate = false, bool scaricate = false)
    {
        finestra().TxtSEL_NumDom()->setText(numero);
        finestra().Check1(0)->setChecked(stampate);
        finestra().Check1(1)->setChecked(scaricate);
        premi(0);
    }
    void scegliCampagna(const QString& campagna)
    {
        QComboBox* lista = finestra().CmbDomAnnualita();
        lista->setCurrentIndex(lista->findText(campagna));
        // setCurrentIndex alone never emits activated in Qt, so the signal is emitted by hand as a
        // user pick would emit it.
        Q_EMIT lista->activated(lista->currentIndex());
    }
    Messaggio avvisoModo(const QString& testo, Icona icona = Icona::Informazione)
    {
        return avviso(stato.sTitolo, testo, icona);
    }
    // Each action returns a QLabel named after itself, so a test can tell which child window
    // opened; without this call the actions stay empty and the buttons open nothing.
    void collegaTutto()
    {
        azioni.domanda = [](Contesto&) { return finestraFinta("domanda"); };
        azioni.associazione = [](Contesto&) { return finestraFinta("associazione"); };
        azioni.cambioDomanda = [](Contesto&) { return finestraFinta("cambioDomanda"); };
        azioni.cambioUtf = [](Contesto&) { return finestraFinta("cambioUtf"); };
        azioni.scarico = [](Contesto&) { return finestraFinta("scarico"); };
    }

    // Handed to the window at construction, so collegaTutto must run before apri.
    AzioniProduttori azioni;
    std::unique_ptr<FrmProduttori_Selezione> m_finestra;
};

}  // namespace

TEST_F(TestFrmProduttori_Selezione, AperturaPerModo)
{
    // A 2004 printed application, a 2005 printed one with certificate C1, and a 2005 unprinted
    // one.
    domandaProduttore("00000000001", "2004", "30", "S");
    certificato(domandaProduttore("00000000002", "2005", "30", "S"), "C1");
    domandaProduttore("00000000003", "2005", "30", "N");
    QStringList chiavi;
    // Records the vNomeForm of every help window opened, so both help paths can be compared.
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    const QStringList campagne = {"2001", "2002", "2003", "2004", "2005"};
    const QStringList colonneDomanda = {"Articolo rif.", "Numero Domanda", "Stampata", "Scaricata", "Campagna"};
    const QStringList colonneCertificato = {"Articolo rif.",        "Numero Domanda",         "Campagna",
                                            "Num. Certificato UTF", "Emesso dalla Provincia", "In data "};
    const QStringList colonneStampa = {"Articolo rif.",      "Numero Domanda", "Stampata", "Scaricata",
                                       "Campagna",           "N° Certificato UTF", "Provincia", "Data"};
    struct Caso {
        int modo;
        QString didascalia;
        int cornice;
        int help;
        QString chiave;
        bool stampateBloccata;
        QString campagna;
        QStringList colonne;
        QStringList righe;
    };
    // For each mode: the one frame out of four that is visible, the index of its help button, the
    // help key expected, whether the printed box is forced on, and the campaign preselected. Mode
    // 16, for example, forces printed applications and 2005, leaving only 00000000002.
    const QList<Caso> casi = {
        {7, "Domande del distillatore", 0, 5, "Frmproduttore_Domanda", false, "", colonneDomanda,
         {"00000000001|2004", "00000000002|2005", "00000000003|2005"}},
        {11, " Certificato UTF ", 1, 8, "", false, "", colonneCertificato,
         {"00000000001|2004|", "00000000002|2005|C1", "00000000003|2005|"}},
        {12, " Cambio Num. Domande del Produttore", 1, 8, "", false, "", colonneDomanda,
         {"00000000001|2004", "00000000002|2005", "00000000003|2005"}},
        {13, " Cambio Num. Certificato Utf", 1, 8, "", false, "", colonneCertificato,
         {"00000000001|2004|", "00000000002|2005|C1", "00000000003|2005|"}},
        {16, " Scarico delle Domande distillatore ", 3, 14, "frmProduttori_Scarico", true, "2005", colonneDomanda,
         {"00000000002|2005"}},
        {18, "Domande del distillatore da stampare", 2, 11, "FRMSELEZIONE_STAMPA", false, "2005", colonneStampa,
         {"00000000002|2005|C1", "00000000003|2005|"}},
        {19, "Stampa UTF ", 2, 11, "FRMSELEZIONE_STAMPA", false, "2005", colonneStampa,
         {"00000000002|2005|C1", "00000000003|2005|"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.modo);
        apri(caso.modo);
        EXPECT_EQ(finestra().windowTitle(), "Elenco " + TITOLI.value(caso.modo));
        EXPECT_EQ(finestra().didascaliaLista()->text(), caso.didascalia);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(finestra().cornicePulsanti(c)->isVisible(), c == caso.cornice) << c;
        EXPECT_EQ(finestra().Check1(0)->isChecked(), caso.stampateBloccata);
        EXPECT_EQ(finestra().Check1(0)->isEnabled(), !caso.stampateBloccata);
        EXPECT_FALSE(finestra().Check1(1)->isChecked());
        EXPECT_TRUE(finestra().Check1(1)->isEnabled());
        const bool preimpostata = !caso.campagna.isEmpty();
        // With a campaign preselected the combo lists 2001 to 2005 only; otherwise an empty entry
        // follows, which stands for no campaign.
        EXPECT_EQ(voci(finestra().CmbDomAnnualita()), preimpostata ? campagne : campagne + QStringList{""});
        EXPECT_EQ(finestra().CmbDomAnnualita()->currentText(), caso.campagna);
        EXPECT_EQ(stato.sCampagnaFiltro, caso.campagna);
        EXPECT_EQ(intestazioni(), caso.colonne);
        EXPECT_EQ(righe(), caso.righe);

        chiavi.clear();
        premi(caso.help);
        // The window is activated first so the F1 key press reaches the number field.
        attiva(finestra());
        QTest::keyClick(finestra().TxtSEL_NumDom(), Qt::Key_F1);
        // The mode's help button gives its own key, or "" for modes 11 to 13; F1 gives
        // FRMSELEZIONE_DOMA in every mode.
        EXPECT_EQ(chiavi, QStringList({caso.chiave, "FRMSELEZIONE_DOMA"}));
        finestra().close();
        // Closing the window empties the campaign filter, whatever the mode preset.
        EXPECT_EQ(stato.sCampagnaFiltro, QString());
    }
}

TEST_F(TestFrmProduttori_Selezione, FiltriDaSoliECombinati)
{
    // Several rows share the number "12" in different campaigns and flags, "00000000012" differs
    // only by leading zeros, and "1'2" holds a quote.
    domandaProduttore("12", "2005");
    domandaProduttore("12", "2004", "30", "S", "S");
    domandaProduttore("00000000012", "2005", "30", "S");
    domandaProduttore("13", "2005", "30", "S", "S");
    domandaProduttore("1'2", "2005", "30", "N", "S");
    certificato(domandaProduttore("12", "2005"), "C9");
    struct Caso {
        int modo;
        QString numero;
        bool stampate, scaricate;
        QString campagna;
        QStringList attese;
    };
    // " 12 " finds only "12|2004": the spaces are trimmed, "00000000012" does not count as a
    // match, and only that row is printed. A quote in the number is matched literally.
    const QList<Caso> casi = {
        {7, "", false, false, "", {"00000000012|2005", "1'2|2005", "12|2004", "12|2005", "12|2005", "13|2005"}},
        {7, "12", false, false, "2005", {"12|2005", "12|2005"}},
        {11, "12", false, false, "2005", {"12|2005|", "12|2005|C9"}},
        {7, " 12 ", true, false, "", {"12|2004"}},
        {7, "", true, true, "2005", {"13|2005"}},
        {7, "", false, true, "", {"1'2|2005", "12|2004", "13|2005"}},
        {7, "1'2", false, false, "", {"1'2|2005"}},
        {13, "99", false, false, "", {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE((QString::number(caso.modo) + ' ' + caso.numero + '/' + caso.campagna).toStdString() +
                     (caso.stampate ? " stampate" : "") + (caso.scaricate ? " scaricate" : ""));
        // The window is reopened only when the mode changes, so consecutive cases search the same
        // window.
        if (!m_finestra || finestra().modo() != caso.modo) apri(caso.modo);
        // The search reads the campaign from shared state, so it is set directly instead of
        // through the combo.
        stato.sCampagnaFiltro = caso.campagna;
        filtra(caso.numero, caso.stampate, caso.scaricate);
        QStringList trovate = righe();
        // Mode 7 is compared in the order returned (number, then campaign); other modes are
        // sorted, since their order is not what is checked.
        if (caso.modo != 7) trovate.sort();
        EXPECT_EQ(trovate, caso.attese);
    }

    apri(7);
    filtra("12");
    scegliCampagna("2004");
    EXPECT_EQ(stato.sCampagnaFiltro, "2004");
    // A campaign picked from the combo searches at once and keeps the typed number.
    EXPECT_EQ(righe(), QStringList({"12|2004"})) << "the campaign is searched with the typed number";
    scegliCampagna("");
    EXPECT_EQ(stato.sCampagnaFiltro, "");
    // "12" without a campaign gives three rows: 2004, 2005, and the 2005 one holding C9.
    EXPECT_EQ(righe().size(), 3) << "the empty entry removes the campaign filter";
}

TEST_F(TestFrmProduttori_Selezione, SpuntareUnaCasellaSvuotaIlNumeroEIgnoraLaCampagna)
{
    domandaProduttore("12", "2005", "30", "S");
    domandaProduttore("12", "2004", "30", "S");
    domandaProduttore("14", "2005", "30", "S", "S");
    domandaProduttore("15", "2005");
    apri(7);
    scegliCampagna("2005");
    finestra().TxtSEL_NumDom()->setText("12");
    premi(0);
    EXPECT_EQ(righe(), QStringList({"12|2005"}));

    // Clicking the printed box empties the number and drops the chosen 2005 campaign, so printed
    // applications of every campaign appear.
    QTest::mouseClick(finestra().Check1(0), Qt::LeftButton);
    EXPECT_EQ(finestra().TxtSEL_NumDom()->text(), "");
    QStringList stampate = righe();
    stampate.sort();
    EXPECT_EQ(stampate, QStringList({"12|2004", "12|2005", "14|2005"})) << "every campaign, printed only";
    QTest::mouseClick(finestra().Check1(1), Qt::LeftButton);
    EXPECT_EQ(righe(), QStringList({"14|2005"}));
    QTest::mouseClick(finestra().Check1(0), Qt::LeftButton);
    QTest::mouseClick(finestra().Check1(1), Qt::LeftButton);
    EXPECT_EQ(righe().size(), 4) << "no box ticked: every application";

    finestra().TxtSEL_NumDom()->setText("12");
    // The click empties the number again, so it is typed once more before searching; the combo
    // still holds 2005, which the search applies.
    QTest::mouseClick(finestra().Check1(0), Qt::LeftButton);
    finestra().TxtSEL_NumDom()->setText("12");
    premi(0);
    EXPECT_EQ(righe(), QStringList({"12|2005"})) << "the search applies number, boxes and campaign together";
}

TEST_F(TestFrmProduttori_Selezione, ScaricoSoloDomandeStampate)
{
    domandaProduttore("00000000001", "2005", "30", "S");
    domandaProduttore("00000000002", "2005", "30", "N");
    domandaProduttore("00000000003", "2005", "30", "S", "S");
    domandaProduttore("00000000004", "2004", "30", "S");
    apri(16);
    // Mode 16 starts with printed applications of 2005 only: 00000000001 and 00000000003.
    EXPECT_EQ(righe(), QStringList({"00000000001|2005", "00000000003|2005"}));
    QTest::mouseClick(finestra().Check1(0), Qt::LeftButton);
    EXPECT_TRUE(finestra().Check1(0)->isChecked()) << "the box cannot be cleared";
    QTest::mouseClick(finestra().Check1(1), Qt::LeftButton);
    EXPECT_EQ(righe(), QStringList({"00000000003|2005"}));
    QTest::mouseClick(finestra().Check1(1), Qt::LeftButton);
    // Clearing the exported box searches all campaigns, so the printed 2004 application
    // 00000000004 joins the list.
    EXPECT_EQ(righe(), QStringList({"00000000001|2005", "00000000003|2005", "00000000004|2004"}));
}

TEST_F(TestFrmProduttori_Selezione, DueCertificatiDueRigheNessunCertificatoUnaRiga)
{
    // One application with two certificates, and one with none.
    const qint32 due = domandaProduttore("00000000001", "2005", "29", "S", "N");
    const qint32 primo = certificato(due, "C1");
    certificato(due, "C2");
    domandaProduttore("00000000002", "2005");
    for (const int modo : {11, 13}) {
        SCOPED_TRACE(modo);
        apri(modo);
        QStringList trovate = righe();
        trovate.sort();
        // The certificate modes give one row per certificate, plus one row with empty certificate
        // fields for an application without any.
        EXPECT_EQ(trovate, QStringList({"00000000001|2005|C1", "00000000001|2005|C2", "00000000002|2005|"}));

        const int senza = righe().indexOf("00000000002|2005|");
        const ModelloLista* modello = finestra().Data_produttore();
        for (const char* colonna : {"NUMERO_CERTIFICATO_UTF", "DESCR_UFFICIO_UTF_PROVINCIA", "DATA_EMISSIONE_CERTIFICATO"}) {
            EXPECT_EQ(modello->testo(senza, colonna), "") << colonna;
        }
        // Cleared so that the checks below prove the selection filled it.
        stato.UtfCorrente = {};
        seleziona(righe().indexOf("00000000001|2005|C1"));
        EXPECT_EQ(stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE, due);
        EXPECT_EQ(stato.DomandaProduttoreCorrente.DOMANDA, "00000000001");
        EXPECT_EQ(stato.DomandaProduttoreCorrente.STAM + stato.DomandaProduttoreCorrente.SCAR, "SN");
        EXPECT_EQ(stato.DomandaProduttoreCorrente.TIPO_ARTICOLO, "29");
        // The expected values are those the domandaProduttore and certificato helpers give their
        // rows.
        EXPECT_EQ(stato.DomandaProduttoreCorrente.PROG_VERS, "2");
        EXPECT_EQ(stato.DomandaProduttoreCorrente.ANTICIPO_RICEVUTO, "10,00");
        EXPECT_EQ(stato.DomandaProduttoreCorrente.PROG_INVIO, 3);
        EXPECT_EQ(stato.DomandaProduttoreCorrente.CAMPAGNA, "2005");
        EXPECT_EQ(stato.UtfCorrente.ID_UTF, primo);
        EXPECT_EQ(stato.UtfCorrente.ID_DOMANDA, due);
        EXPECT_EQ(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, "C1");
        EXPECT_EQ(stato.UtfCorrente.DATA_EMISSIONE_CERTIFICATO, "15/01/2006");
        EXPECT_EQ(stato.UtfCorrente.QTA_TOT_VINO_LAVORATO + ' ' + stato.UtfCorrente.QTA_TOT_ETTOGRADI_VINO_LAVORATO + ' ' +
                      stato.UtfCorrente.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO + ' ' +
                      stato.UtfCorrente.QTA_TOT_ALCOLE_GREZZO_OTTENUTO + ' ' + stato.UtfCorrente.QTA_TOT_ACQUAVITE_OTTENUTO,
                  "100,0000 1100,0000 8,0000 0,0000 0,0000");

        // Selecting the row without a certificate resets UtfCorrente to id 0 and an empty number.
        seleziona(senza);
        EXPECT_EQ(stato.DomandaProduttoreCorrente.DOMANDA, "00000000002");
        EXPECT_EQ(stato.UtfCorrente.ID_UTF, 0);
        EXPECT_EQ(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, "");
    }

    apri(7);
    // A marker value that selection in mode 7 is expected to leave untouched.
    stato.UtfCorrente.NUMERO_CERTIFICATO_UTF = "INVARIATO";
    seleziona(0);
    EXPECT_EQ(stato.DomandaProduttoreCorrente.DOMANDA, "00000000001");
    EXPECT_EQ(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, "INVARIATO") << "the applications list copies no certificate";
}

TEST_F(TestFrmProduttori_Selezione, CancellaRifiutaLaDomandaConCertificati)
{
    certificato(domandaProduttore("00000000001", "2005"), "C1");
    const qint32 senza = domandaProduttore("00000000002", "2005");
    apri(7);
    // Button 3 with no row selected only warns.
    messaggi.aspetta(avvisoModo("Selezionare almeno una domanda."));
    premi(3);

    const Messaggio conferma = {Icona::Informazione, Pulsanti::SiNo, 1, " Domande del distillatore ",
                                "Confermi la cancellazione della domanda : 00000000001"};
    seleziona(0);
    // Confirming removal of an application that has a certificate shows the failure message, and
    // both tables keep their rows.
    messaggi.aspetta(conferma, Risposta::Si);
    messaggi.aspetta(avvisoModo("Operazione non eseguita.\r\nVerificare eventuale presenza di certificati UTF.",
                                Icona::Esclamazione));
    premi(3);
    EXPECT_EQ(conta("DOMANDE_PRODUTTORI"), 2);
    EXPECT_EQ(conta("TAB_UTF"), 1);

    Messaggio seconda = conferma;
    seconda.testo = "Confermi la cancellazione della domanda : 00000000002";
    seleziona(1);
    messaggi.aspetta(seconda, Risposta::No);
    premi(3);
    EXPECT_EQ(conta("DOMANDE_PRODUTTORI"), 2);

    // RAISE(IGNORE) makes the DELETE remove nothing without failing. The window then shows the
    // error box built by LogErrori::TestoGestioneErrori, writes a LOGERR row and shows the
    // invoices warning.
    stato.dbDati->esegui("CREATE TRIGGER NESSUNA_CANCELLAZIONE BEFORE DELETE ON DOMANDE_PRODUTTORI BEGIN SELECT RAISE(IGNORE); END");
    const QString etichetta = "Frmproduttore_Domanda.MetodiDOMANDA_produttori ";
    messaggi.aspetta(seconda, Risposta::Si);
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, "Gestione Errori",
                      LogErrori::TestoGestioneErrori(3021, "Nessun record corrente.", "tormavellino", etichetta)});
    messaggi.aspetta(avvisoModo("Operazione non eseguita, verificare eventuale presenza di fatture.", Icona::Esclamazione));
    premi(3);
    EXPECT_EQ(leggi("SELECT DESC_APPL FROM LOGERR"), etichetta) << "a delete that removes nothing is logged";
    // Dropped so the next delete actually removes the row.
    stato.dbDati->esegui("DROP TRIGGER NESSUNA_CANCELLAZIONE");

    seleziona(1);
    messaggi.aspetta(seconda, Risposta::Si);
    messaggi.aspetta(avvisoModo("Operazione correttamente eseguita."));
    premi(3);
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1", {senza}), "0");
    // After a delete the list is searched again, leaving only the application with a certificate.
    EXPECT_EQ(righe(), QStringList({"00000000001|2005"}));
    messaggi.verificaCompletato();
}

TEST_F(TestFrmProduttori_Selezione, PulsantiCopianoLaRigaEApronoLaFinestraDelModo)
{
    collegaTutto();
    const qint32 id = domandaProduttore("00000000001", "2005", "30", "S");
    const qint32 utf = certificato(id, "C1");
    domandaProduttore("00000000002", "2005", "30", "N");
    struct Caso {
        int modo, pulsante, riga;
        QString finestra, operazione;
    };
    const QList<Caso> casi = {
        {7, 1, -1, "domanda", "I"},    {7, 2, 0, "domanda", "M"},       {11, 6, 0, "associazione", ""},
        {12, 6, 0, "cambioDomanda", ""}, {13, 6, 0, "cambioUtf", ""},     {16, 12, 0, "scarico", ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.finestra.toStdString());
        apri(caso.modo);
        stato.sOperazione.clear();
        stato.DomandaProduttoreCorrente = {};
        stato.UtfCorrente = {};
        finestre.aperture.clear();
        if (caso.riga >= 0) {
            seleziona(caso.riga);
            // Emptied after selecting, so the check below shows the button copies the current row
            // again when pressed.
            stato.DomandaProduttoreCorrente = {};
        }
        // Added before pressing, and expected in the list after the modal child returns, which
        // proves the list is read again.
        domandaProduttore("00000000009", "2005", "30", "S");
        premi(caso.pulsante);
        ASSERT_EQ(finestre.aperture.size(), 1);
        EXPECT_EQ(finestre.aperture[0].modo, ModoFinestra::Modale);
        EXPECT_EQ(finestre.aperture[0].vModoOperativo, caso.modo);
        EXPECT_EQ(finestre.aperture[0].sTitolo, TITOLI.value(caso.modo));
        EXPECT_EQ(finestre.aperture[0].sOperazione, caso.operazione);
        EXPECT_EQ(stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE, caso.riga >= 0 ? id : 0);
        // Only the certificate modes 11 and 13 are expected to copy the row's certificate as well.
        EXPECT_EQ(stato.UtfCorrente.ID_UTF, caso.modo == 11 || caso.modo == 13 ? utf : 0);
        EXPECT_TRUE(righe().contains(QStringLiteral("00000000009|2005")) ||
                    righe().contains(QStringLiteral("00000000009|2005|")))
            << "the list is read again when the window closes";
        // Removed so each case starts from the same two applications.
        stato.dbDati->esegui("DELETE FROM DOMANDE_PRODUTTORI WHERE DOMANDA = '00000000009'");
    }

    finestre.aperture.clear();
    apri(16);
    stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = id;
    stato.DomandaProduttoreCorrente.STAM = "S";
    // Stale shared state with no current index: mode 16 is expected to open nothing.
    finestra().TDBG_SelProd()->setCurrentIndex({});
    premi(12);
    EXPECT_TRUE(finestre.aperture.isEmpty()) << "without a current row no application left from before is exported";
}

TEST_F(TestFrmProduttori_Selezione, PulsantiSenzaFinestraNonFannoNulla)
{
    domandaProduttore("00000000001", "2005", "30", "S");
    const QList<std::pair<int, int>> casi = {{7, 1}, {7, 2}, {11, 6}, {12, 6}, {13, 6}, {16, 12}};
    for (const auto& [modo, pulsante] : casi) {
        SCOPED_TRACE(modo);
        apri(modo);
        // Pressed once without a row and once with one; with empty actions, neither press opens a
        // window, shows a message or logs anything.
        premi(pulsante);
        seleziona(0);
        premi(pulsante);
    }
    EXPECT_TRUE(finestre.aperture.isEmpty());
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
    EXPECT_EQ(conta("LOGERR"), 0);
}

TEST_F(TestFrmProduttori_Selezione, SenzaRigaSelezionataNessunaFinestra)
{
    collegaTutto();
    domandaProduttore("00000000001", "2005");
    // The same buttons warn about a missing row once the actions are set, so the warning only
    // appears when an action exists.
    for (const auto& [modo, pulsante] : QList<std::pair<int, int>>{{7, 2}, {11, 6}, {12, 6}, {13, 6}}) {
        SCOPED_TRACE(modo);
        apri(modo);
        messaggi.aspetta(avvisoModo("Selezionare almeno una domanda."));
        premi(pulsante);
        messaggi.verificaCompletato();
    }
    EXPECT_TRUE(finestre.aperture.isEmpty());
}

TEST_F(TestFrmProduttori_Selezione, ClicSullIntestazioneOrdinaPerLaColonna)
{
    certificato(domandaProduttore("00000000001", "2005"), "B");
    certificato(domandaProduttore("00000000002", "2004"), "A");
    certificato(domandaProduttore("00000000003", "2005"), "C");
    apri(11);
    EXPECT_EQ(righe(), QStringList({"00000000001|2005|B", "00000000002|2004|A", "00000000003|2005|C"}));
    QHeaderView* intestazione = finestra().TDBG_SelProd()->horizontalHeader();
    const auto clic = [&](const char* colonna) {
        const int c = finestra().Data_produttore()->colonna(colonna);
        // Clicks 5 pixels into the section so the click lands on that column's header.
        QTest::mouseClick(intestazione->viewport(), Qt::LeftButton, {},
                          QPoint(intestazione->sectionViewportPosition(c) + 5, 5));
    };
    clic("NUMERO_CERTIFICATO_UTF");
    EXPECT_EQ(righe(), QStringList({"00000000002|2004|A", "00000000001|2005|B", "00000000003|2005|C"}));
    clic("DATA_CAMP");
    // Sorting by DATA_CAMP puts 2004 first and keeps B before C within 2005.
    EXPECT_EQ(righe(), QStringList({"00000000002|2004|A", "00000000001|2005|B", "00000000003|2005|C"}));
    scegliCampagna("2005");
    EXPECT_EQ(righe(), QStringList({"00000000001|2005|B", "00000000003|2005|C"})) << "a search goes back to the usual order";
}

TEST_F(TestFrmProduttori_Selezione, ListeDeiProduttoriEDellaDomandaCorrente)
{
    const qint32 id = domandaProduttore("00000000001", "2005");
    const qint32 utf = certificato(id, "C1");
    certificato(domandaProduttore("00000000002", "2005"), "C2");
    // LEGATO, as the first producer row, is expected to get iD_PRODUTTORE 1, which the next insert
    // links to C1; LIBERO stays unlinked.
    stato.dbDati->esegui("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, ID_COLORE) VALUES ('A', 'LEGATO', 1), "
                         "('B', 'LIBERO', 1)");
    stato.dbDati->esegui("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, 1)", {utf});
    stato.UtfCorrente.ID_UTF = utf;
    stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = id;
    stato.sTitolo = " Certificato UTF ";
    struct Caso {
        QString chiave, colonna;
        QStringList valori;
        QString didascalia;
        QStringList intestazioni;
    };
    // Each key is passed to the helpers as given; an empty header list means every column the
    // query returns must stay visible.
    const QList<Caso> casi = {
        {"8", "DENOMINAZIONE", {"LEGATO"}, " Certificato UTF ", {}},
        {"168", "DENOMINAZIONE", {"LEGATO"}, " Certificato UTF ", {}},
        {"9", "DENOMINAZIONE", {"LIBERO"}, "",
         {"Codice fiscale", "Denominazione", "Cod. barre Contratto", "Q.tà Vino effettivamente distillata",
          "Q.tà vino distillata beneficiaria dell'aiuto", "Titolo alcolometrico fatturato"}},
        {"10", "DENOMINAZIONE", {"LEGATO"}, "",
         {"Codice fiscale", "Denominazione", "Cod. barre Contratto", "Q.tà Vino effettivamente distillata",
          "Q.tà vino distillata beneficiaria dell'aiuto", "Titolo alcolometrico fatturato", "Colore del vino "}},
        {"711", "NUMERO_CERTIFICATO_UTF", {"C1"}, " Certificato UTF ",
         {"Num. Certificato UTF", "Emesso dalla Provincia", "In data "}},
        {"1611", "NUMERO_CERTIFICATO_UTF", {"C1"}, " Certificato UTF ", {}},
    };
    QLabel didascalia;
    QTableView griglia;
    ModelloLista modello;
    // Connects the standalone view and model before the helpers load and lay them out.
    GrigliaLista::PreparaGriglia(&griglia, &modello);
    const ListaGriglia lista{&didascalia, &griglia, &modello};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.chiave.toStdString());
        TestoSql condizione{SelezioneProduttori::WhereSelezioneProduttori(stato, caso.chiave), {}};
        // Key "168" replaces the computed condition with a filter on C1's iD_UTF.
        if (caso.chiave == "168") condizione.sql = "WHERE TAB_UTF.iD_UTF = " + QString::number(utf);
        SelezioneProduttori::CaricaGriglia(contesto, lista, caso.chiave, false, condizione);
        SelezioneProduttori::ImpostaColonneGriglia(contesto, lista, caso.chiave);
        QStringList valori;
        for (int r = 0; r < modello.rowCount(); ++r) valori << modello.testo(r, caso.colonna);
        EXPECT_EQ(valori, caso.valori);
        EXPECT_EQ(didascalia.text(), caso.didascalia);
        QStringList visibili;
        for (int v = 0; v < modello.columnCount(); ++v) {
            const int c = griglia.horizontalHeader()->logicalIndex(v);
            if (!griglia.isColumnHidden(c)) visibili << modello.headerData(c, Qt::Horizontal).toString();
        }
        if (caso.intestazioni.isEmpty()) {
            EXPECT_EQ(visibili.size(), modello.columnCount()) << "every column as the query gives it";
        } else {
            EXPECT_EQ(visibili, caso.intestazioni);
        }
    }
    // Key "17" gives a query of a single space, and key "7" gives an empty condition.
    EXPECT_EQ(SelezioneProduttori::QuerySelezioneProduttori("17"), " ");
    EXPECT_EQ(SelezioneProduttori::WhereSelezioneProduttori(stato, "7"), "");
}

TEST_F(TestFrmProduttori_Selezione, StampaDellaDomandaEDelCertificato)
{
    stato.dbDati->esegui("INSERT INTO DISTILLERIA (CODI_FISC, RAGI_SOCI) VALUES ('01234567890', 'DISTILLERIA SAN VITO')");
    const qint32 id = domandaProduttore("00000000002", "2005", "30", "N");
    certificato(id, "C1");
    const qint32 c2 = certificato(id, "C2");
    stato.dbDati->esegui("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE) VALUES ('RSSMRA70A01H501U', 'VIGNA LUNA')");
    // last_insert_rowid is VIGNA LUNA's id, so only C2 has a producer linked.
    stato.dbDati->esegui("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, last_insert_rowid())", {c2});
    // Row index of the given certificate number, or -1 if it is not listed.
    const auto rigaDel = [this](const QString& numero) {
        ModelloLista* modello = finestra().Data_produttore();
        for (int r = 0; r < modello->rowCount(); ++r) {
            if (modello->testo(r, "NUMERO_CERTIFICATO_UTF") == numero) return r;
        }
        return -1;
    };

    apri(18);
    const QString didascalia = finestra().windowTitle();
    messaggi.aspetta(avviso(didascalia, "Selezionare una delle domande."));
    // Print button 9 without a row only warns.
    premi(9);
    seleziona(rigaDel("C1"));
    premi(9);
    // C1 has no producers, so mode 18 prints the whole application with one single-page report.
    ASSERT_EQ(report.eseguiti.size(), 1) << "the certificate row without producers prints the whole application";
    EXPECT_TRUE(report.eseguiti[0].fileReport.endsWith("/Report/DomandaProduttoriUTF_PAGUnica.rpt"));
    EXPECT_EQ(report.eseguiti[0].titoloAnteprima, didascalia);
    EXPECT_EQ(report.righeSelezionate[0].righe.size(), 1);
    // STAM goes from N to S after printing, while SCAR stays N.
    EXPECT_EQ(flag(id), "S|N");
    EXPECT_EQ(finestra().Data_produttore()->testo(0, "STAM"), "S") << "the list is searched again";

    apri(19);
    seleziona(rigaDel("C1"));
    // In mode 19, C1 has no linked producers, so nothing is printed and a warning is shown.
    messaggi.aspetta(avviso(finestra().windowTitle(), "Non ci sono record da stampare. "));
    premi(9);
    seleziona(rigaDel("C2"));
    premi(9);
    ASSERT_EQ(report.eseguiti.size(), 2);
    EXPECT_TRUE(report.eseguiti[1].fileReport.endsWith("/Report/utf.rpt"));
    // Campaign 2005 becomes the "Campagna 2005/2006" formula passed to the report.
    EXPECT_EQ(report.eseguiti[1].formule.value(0), "CAMPAGNA = 'Campagna 2005/2006'");
    messaggi.verificaCompletato();
    EXPECT_EQ(conta("LOGERR"), 0);
}
