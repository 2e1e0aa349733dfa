/*
 * Exercises the application list window in each operating mode: 0 applications, 1 invoices, 3
 * number change, 4 download and 5 printing. apri sets the mode and title in stato before building
 * and showing a fresh window. The helpers read its grid through ModelloLista and select rows, type
 * filters and pick a campaign the way a user would. Tests seed applications, invoices and notes
 * through the shared environment. They then check listed rows, enabled buttons, expected messages,
 * windows opened through finestre and reports run through report.
 */
#include "AmbienteDistillatore.h"
#include "StampaQString.h"

#include "widgets/CampoTesto.h"
#include "widgets/GrigliaLista.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "distiller/FrmSelezione.h"
#include "distiller/frmCambioDomanda.h"
#include "help/FrmHelp.h"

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

// Title per mode, passed in stato.sTitolo; the window shows it as 'Elenco ' plus the title, so
// mode 4 reads 'Elenco  Scarico della Domanda ' with two spaces.
const QMap<int, QString> TITOLI = {{0, " Domande "},
                                   {1, " Fatture "},
                                   {3, " Cambio Num. Domande "},
                                   {4, " Scarico della Domanda "},
                                   {5, "Stampa Domanda "}};

class TestFrmSelezione : public AmbienteDistillatore {
protected:
    // sUltimaCampagna is the campaign that the download and print modes start filtered on.
    TestFrmSelezione() { stato.sUltimaCampagna = QStringLiteral("2005"); }

    FrmSelezione& apri(int modo)
    {
        // Mode and title are set before the window is built, since the checks read the title right
        // after apri; each call replaces and destroys the previous window.
        stato.vModoOperativo = modo;
        stato.sTitolo = TITOLI.value(modo);
        m_finestra = std::make_unique<FrmSelezione>(contesto, azioni);
        m_finestra->show();
        return *m_finestra;
    }
    FrmSelezione& finestra() { return *m_finestra; }
    // Every row of the list: number, progressive, campaign, and the invoice number in mode 1.
    QStringList righe()
    {
        ModelloLista* modello = finestra().Data_DISTILLA();
        // All rows are loaded first, so rowCount covers the full result.
        modello->caricaTutto();
        QStringList elenco;
        for (int r = 0; r < modello->rowCount(); ++r) {
            QString riga = modello->testo(r, "DOMANDA") + '|' + modello->testo(r, "PROGRESSIVO") + '|' +
                           modello->testo(r, "DATA_CAMP");
            // In mode 1 the list has one row per invoice, so the invoice number tells otherwise
            // equal rows apart.
            if (finestra().modo() == 1) riga += '|' + modello->testo(r, "NUME_FATT");
            elenco << riga;
        }
        return elenco;
    }
    void seleziona(const QList<int>& righe, int corrente = -1)
    {
        QTableView* griglia = finestra().TDBG_DISTILLA();
        QItemSelectionModel* selezione = griglia->selectionModel();
        selezione->clearSelection();
        const int colonna = finestra().Data_DISTILLA()->colonna("DOMANDA");
        for (int r : righe) {
            // Rows are selected whole through the DOMANDA column, as a user click selects them.
            selezione->select(griglia->model()->index(r, colonna), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The current index defaults to the first selected row and is set with NoUpdate so it
        // never changes the selection; passing a different row tests that the window goes by the
        // selection, not the current index.
        const int suCui = corrente >= 0 ? corrente : (righe.isEmpty() ? -1 : righe.first());
        if (suCui >= 0) selezione->setCurrentIndex(griglia->model()->index(suCui, colonna), QItemSelectionModel::NoUpdate);
    }
    void premi(int indice) { QTest::mouseClick(finestra().Cmddati(indice), Qt::LeftButton); }
    void filtra(const QString& numero, const QString& secondo, bool stampate = false, bool scaricate = false)
    {
        // Boxes 0 and 1 take the application number and the second key (progressive, or invoice
        // number in mode 1). Checks 0 and 1 restrict the list to printed and downloaded
        // applications, and Cmddati(0) runs the search.
        finestra().TxtSEL_NumDom(0)->setText(numero);
        finestra().TxtSEL_NumDom(1)->setText(secondo);
        finestra().Check1(0)->setChecked(stampate);
        finestra().Check1(1)->setChecked(scaricate);
        premi(0);
    }
    void scegliCampagna(const QString& campagna)
    {
        QComboBox* lista = finestra().CmbDomAnnualita();
        lista->setCurrentIndex(lista->findText(campagna));
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
        // signal is emitted by hand to run the window's campaign handler.
        Q_EMIT lista->activated(lista->currentIndex());
    }
    Messaggio avvisoModo(const QString& testo, Icona icona = Icona::Informazione)
    {
        // Mode messages carry the bare stato.sTitolo, unlike the download warning, which uses the
        // window title.
        return avviso(stato.sTitolo, testo, icona);
    }

    AzioniSelezione azioni;
    std::unique_ptr<FrmSelezione> m_finestra;
};

QStringList voci(QComboBox* lista)
{
    QStringList elenco;
    for (int i = 0; i < lista->count(); ++i) elenco << lista->itemText(i);
    return elenco;
}

}  // namespace

TEST_F(TestFrmSelezione, AperturaPerModo)
{
    // Factories for the linked invoice and download windows; without them those buttons stay
    // disabled, as the next test checks.
    azioni.elencoFatture = [](Contesto&) { return new QLabel; };
    azioni.scarico = [](Contesto&) { return new QLabel; };
    QStringList chiavi;
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    struct Caso {
        int modo;
        QString etichetta;
        int lunghezza;
        int cornice;
        int help;
        QString chiave;
        bool spuntaBloccata;
        QString campagna;
    };
    const QStringList campagne = {"2001", "2002", "2003", "2004", "2005"};
    // Per mode, each case gives the label and max length of the second filter box and which of the
    // four button frames shows. It also gives the help button and its key, whether the printed and
    // downloaded checks are forced, and the preset campaign. Modes 4 and 5 preset 2005 and list no
    // empty entry in the combo.
    const QList<Caso> casi = {
        {0, "N° Progressivo ", 2, 0, 13, "FRMSELEZIONE_DOMA", false, ""},
        {1, "N° Fattura ", 15, 1, 11, "FRMSELEZIONE_FATTU", false, ""},
        {3, "N° Progressivo ", 2, 1, 11, "FRMSELEZIONE_CAMBIO", false, ""},
        {4, "N° Progressivo ", 2, 2, 14, "frmScarico", true, "2005"},
        {5, "N° Progressivo ", 2, 3, 12, "FRMSELEZIONE_STAMPA", false, "2005"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.modo);
        apri(caso.modo);
        EXPECT_EQ(finestra().windowTitle(), "Elenco " + TITOLI.value(caso.modo));
        EXPECT_EQ(finestra().didascaliaLista()->text(), TITOLI.value(caso.modo));
        EXPECT_EQ(finestra().LblSelezione(1)->text(), caso.etichetta);
        EXPECT_EQ(finestra().TxtSEL_NumDom(0)->maxLength(), 11);
        EXPECT_EQ(finestra().TxtSEL_NumDom(1)->maxLength(), caso.lunghezza);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(finestra().cornicePulsanti(c)->isVisible(), c == caso.cornice) << c;
        EXPECT_EQ(finestra().Check1(0)->isChecked(), caso.spuntaBloccata);
        EXPECT_FALSE(finestra().Check1(1)->isChecked());
        // In mode 4 the printed check is ticked and both checks are disabled, so only printed
        // applications can be listed.
        EXPECT_EQ(finestra().Check1(0)->isEnabled(), !caso.spuntaBloccata);
        EXPECT_EQ(finestra().Check1(1)->isEnabled(), !caso.spuntaBloccata);
        const bool preimpostata = !caso.campagna.isEmpty();
        EXPECT_EQ(voci(finestra().CmbDomAnnualita()), preimpostata ? campagne : campagne + QStringList{""});
        EXPECT_EQ(finestra().CmbDomAnnualita()->currentText(), caso.campagna);
        EXPECT_EQ(stato.sCampagnaFiltro, caso.campagna);

        chiavi.clear();
        // The help button and F1 in the number box must both open help with the mode's key.
        premi(caso.help);
        attiva(finestra());
        QTest::keyClick(finestra().TxtSEL_NumDom(0), Qt::Key_F1);
        EXPECT_EQ(chiavi, QStringList({caso.chiave, caso.chiave}));
        // Closing the window clears the campaign filter in stato, so the next mode starts from its
        // own preset.
        finestra().close();
        EXPECT_EQ(stato.sCampagnaFiltro, QString());
    }
}

TEST_F(TestFrmSelezione, PulsantiSenzaFinestraCollegataRestanoDisabilitati)
{
    // Mode 1's button 4 and mode 4's button 10 need the linked windows, which this fixture leaves
    // unset; mode 3's button 4 does not.
    EXPECT_FALSE(apri(1).Cmddati(4)->isEnabled());
    EXPECT_TRUE(apri(3).Cmddati(4)->isEnabled());
    EXPECT_FALSE(apri(4).Cmddati(10)->isEnabled());
}

TEST_F(TestFrmSelezione, FiltriDaSoliECombinati)
{
    // Flags are STAM then SCAR; the fifth call takes the defaults, which the other tests read back
    // as 'N'.
    domanda("00000000002", "01", "2005", "S", "S");
    domanda("00000000001", "02", "2004", "S", "N");
    domanda("00000000001", "01", "2005", "N", "S");
    domanda("00000000001", "01", "2004", "S", "S");
    domanda("00000000003", "02", "2005");
    apri(0);
    struct Caso {
        QString numero, secondo;
        bool stampate, scaricate;
        QString campagna;
        QStringList attese;
    };
    // Rows come back ordered by number, progressive and campaign. The printed-only case keeps the
    // three rows with STAM 'S': 00000000001 01 2004, 00000000001 02 2004 and 00000000002 01 2005.
    // Adding the number and the downloaded filter leaves only 00000000001 01 2004, the one with
    // both flags.
    const QList<Caso> casi = {
        {"", "", false, false, "",
         {"00000000001|01|2004", "00000000001|01|2005", "00000000001|02|2004", "00000000002|01|2005",
          "00000000003|02|2005"}},
        {"00000000001", "", false, false, "", {"00000000001|01|2004", "00000000001|01|2005", "00000000001|02|2004"}},
        {"", "02", false, false, "", {"00000000001|02|2004", "00000000003|02|2005"}},
        {"00000000001", "01", false, false, "", {"00000000001|01|2004", "00000000001|01|2005"}},
        {"", "", true, false, "", {"00000000001|01|2004", "00000000001|02|2004", "00000000002|01|2005"}},
        {"", "", false, true, "", {"00000000001|01|2004", "00000000001|01|2005", "00000000002|01|2005"}},
        {"00000000001", "", true, true, "", {"00000000001|01|2004"}},
        {"", "", false, false, "2005", {"00000000001|01|2005", "00000000002|01|2005", "00000000003|02|2005"}},
        {"00000000001", "01", true, false, "2004", {"00000000001|01|2004"}},
        {"00000000009", "", false, false, "", {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE((caso.numero + '/' + caso.secondo + '/' + caso.campagna).toStdString() +
                     (caso.stampate ? " stampate" : "") + (caso.scaricate ? " scaricate" : ""));
        // The campaign filter comes from stato.sCampagnaFiltro, set directly here instead of
        // through the combo.
        stato.sCampagnaFiltro = caso.campagna;
        filtra(caso.numero, caso.secondo, caso.stampate, caso.scaricate);
        EXPECT_EQ(righe(), caso.attese);
    }

    filtra("00000000001", "01");
    // Picking a campaign searches again with the typed number and progressive still applied;
    // clearing it brings back both 00000000001 01 rows.
    scegliCampagna("2004");
    EXPECT_EQ(stato.sCampagnaFiltro, "2004");
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2004"})) << "the campaign is searched with the typed filter";
    scegliCampagna("");
    EXPECT_EQ(stato.sCampagnaFiltro, "");
    EXPECT_EQ(righe().size(), 2);
}

TEST_F(TestFrmSelezione, FattureUnaRigaPerFatturaEFiltroSulNumeroFattura)
{
    const qint32 conFatture = domanda("00000000001", "01", "2005");
    domanda("00000000002", "01", "2005");
    fattura(conFatture, "7");
    fattura(conFatture, "8");
    fattura(conFatture, "9");
    apri(1);
    // Sorted here because the order of these rows is not checked; the application without invoices
    // shows once, with an empty invoice number.
    QStringList attese = righe();
    attese.sort();
    EXPECT_EQ(attese, QStringList({"00000000001|01|2005|7", "00000000001|01|2005|8", "00000000001|01|2005|9",
                                   "00000000002|01|2005|"}));
    const QTableView* griglia = finestra().TDBG_DISTILLA();
    const ModelloLista* modello = finestra().Data_DISTILLA();
    QStringList visibili;
    for (int v = 0; v < modello->columnCount(); ++v) {
        const int c = griglia->horizontalHeader()->logicalIndex(v);
        if (!griglia->isColumnHidden(c)) visibili << modello->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(visibili, QStringList({"Numero Domanda", "Progressivo", "Stampata ", "Scaricata", "Campagna",
                                     "Num. Fattura", "Data Fattura"}));

    // In mode 1 the second box filters on the invoice number rather than the progressive.
    filtra("", "8");
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005|8"}));
    filtra("00000000002", "");
    EXPECT_EQ(righe(), QStringList({"00000000002|01|2005|"}));
}

TEST_F(TestFrmSelezione, StampeSoloDomandeConFattureDellaCampagnaPiuRecente)
{
    const qint32 stampabile = domanda("00000000001", "01", "2005");
    fattura(stampabile, "1");
    domanda("00000000002", "01", "2005");
    fattura(domanda("00000000003", "01", "2004"), "1");
    apri(5);
    // Mode 5 lists only applications with invoices in the preset campaign 2005, so 00000000002
    // with no invoice is skipped; choosing 2004 shows the 2004 one instead.
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005"}));
    scegliCampagna("2004");
    EXPECT_EQ(righe(), QStringList({"00000000003|01|2004"}));
}

TEST_F(TestFrmSelezione, QuanteRigheSelezionate)
{
    for (int i = 1; i <= 3; ++i) fattura(domanda(QStringLiteral("0000000000%1").arg(i), "01", "2005"), "1");
    struct Caso {
        int modo, pulsante;
        QList<int> righe;
        QString testo;
    };
    // Each case checks how many selected rows a button accepts in modes 0, 3 and 5: with no row
    // selected every button warns, and buttons 4, 8 and 15 also refuse more than one.
    const QList<Caso> casi = {
        {0, 2, {}, "Selezionare almeno una domanda."},
        {0, 6, {}, "Selezionare almeno una domanda."},
        {3, 4, {}, "Selezionare almeno una domanda."},
        {3, 4, {0, 2}, "Selezionare una domanda alla volta."},
        {5, 8, {}, "Selezionare almeno una domanda."},
        {5, 8, {1, 2}, "Selezionare una domanda alla volta."},
        {5, 15, {}, "Selezionare una domanda."},
        {5, 15, {0, 1}, "Selezionare una sola domanda."},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(QStringLiteral("modo %1 pulsante %2").arg(caso.modo).arg(caso.pulsante).toStdString());
        apri(caso.modo);
        seleziona(caso.righe);
        messaggi.aspetta(avvisoModo(caso.testo));
        premi(caso.pulsante);
        // Each case must consume its expected message before the next window is opened.
        messaggi.verificaCompletato();
    }
    // No warning case opens a window or runs a report.
    EXPECT_TRUE(finestre.aperture.isEmpty());
    EXPECT_TRUE(report.eseguiti.isEmpty());
}

TEST_F(TestFrmSelezione, CancellaConConferma)
{
    const qint32 conFatture = domanda("00000000001", "01", "2005");
    fattura(conFatture, "1");
    const qint32 senza = domanda("00000000002", "01", "2005");
    apri(0);
    const Messaggio conferma = {Icona::Informazione, Pulsanti::SiNo, 1, " Domande ",
                                "Confermi la cancellazione della domanda : 00000000001"};

    seleziona({0});
    messaggi.aspetta(conferma, Risposta::Si);
    // An application with invoices is not deleted even after Yes; an exclamation notice follows,
    // and both the application and its invoice stay.
    messaggi.aspetta(avvisoModo("Operazione non eseguita, verificare eventuale presenza di fatture.", Icona::Esclamazione));
    premi(6);
    EXPECT_EQ(conta("DOMANDE"), 2);
    EXPECT_EQ(conta("FATTURE"), 1);

    seleziona({1});
    Messaggio secondaConferma = conferma;
    secondaConferma.testo = "Confermi la cancellazione della domanda : 00000000002";
    messaggi.aspetta(secondaConferma, Risposta::No);
    premi(6);
    // After No, the row still reads number, progressive, STAM and SCAR unchanged; after Yes it is
    // gone, and the list reloads to the remaining application.
    EXPECT_EQ(riga(senza), "00000000002|01|N|N");

    messaggi.aspetta(secondaConferma, Risposta::Si);
    messaggi.aspetta(avvisoModo("Operazione correttamente eseguita."));
    premi(6);
    EXPECT_EQ(riga(senza), "");
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005"}));
}

TEST_F(TestFrmSelezione, SelezionaCopiaLaDomandaEApreIlCambioNumero)
{
    domanda("00000000001", "01", "2005");
    // Seeded with non-default flags and article type, so each copied field can be told apart.
    const qint32 id = domanda("00000000002", "03", "2004", "S", "N", "29", 3);
    apri(3);
    RecordDomanda copiata;
    // The script runs while the modal window is open: it captures DomandaCorrente and renumbers
    // the application, so the final row check shows that the list reloads after the window closes.
    finestre.copioni["frmCambioDomanda"] = [&](QWidget*) {
        copiata = stato.DomandaCorrente;
        stato.dbDati->esegui("UPDATE DOMANDE SET DOMANDA = '00000000005' WHERE ID_DOMANDA = ?1", {id});
    };
    seleziona({1});
    premi(4);
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_EQ(finestre.aperture[0].modo, ModoFinestra::Modale);
    EXPECT_EQ(finestre.aperture[0].sOperazione, "I");
    EXPECT_EQ(copiata.ID_DOMANDA, id);
    EXPECT_EQ(copiata.DOMANDA, "00000000002");
    EXPECT_EQ(copiata.PROGRESSIVO, "03");
    EXPECT_EQ(copiata.STAM + copiata.SCAR, "SN");
    EXPECT_EQ(copiata.PROG_VERS, "1");
    EXPECT_EQ(copiata.TIPO_ARTICOLO, "29");
    EXPECT_EQ(copiata.PRODOTTO, "ALN ALCOLE NEUTRO");
    EXPECT_EQ(copiata.PROG_INVIO, 2);
    EXPECT_EQ(copiata.CAMPAGNA, "2004");
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005", "00000000005|03|2004"})) << "reloaded after the window closed";
}

TEST_F(TestFrmSelezione, LaRigaCorrenteNonSelezionataNonVieneUsata)
{
    domanda("00000000001", "01", "2005");
    domanda("00000000002", "01", "2005");
    apri(3);
    QString numero;
    finestre.copioni["frmCambioDomanda"] = [&](QWidget*) { numero = stato.DomandaCorrente.DOMANDA; };
    // Row 0 is selected while row 1 is current; the window must use the selected row.
    seleziona({0}, 1);
    premi(4);
    EXPECT_EQ(numero, "00000000001");
}

TEST_F(TestFrmSelezione, ScaricoControllaLeQuantitaDelleBolle)
{
    azioni.scarico = [](Contesto&) {
        auto* finestra = new QLabel;
        finestra->setObjectName("scarico");
        return finestra;
    };
    const qint32 buona = domanda("00000000001", "01", "2005", "S");
    // Invoice 1 has 12,5 against a note of 12,50004, and invoice 2 has no quantity against a note
    // of 0; neither is reported, so application 1 opens the download window.
    bolla(fattura(buona, "1", "CANTINA", "12,5"), "12,50004");
    bolla(fattura(buona, "2", "CANTINA", ""), "0");
    const qint32 cattiva = domanda("00000000002", "01", "2005", "S");
    const qint32 f = fattura(cattiva, "5", "L'UVA", "12,5");
    // Invoice 5 has 12,5 but its notes sum to 6,2 + 6,2 = 12,4, and invoice 6 has 1 with no notes;
    // both are named in the warning, and no second window opens.
    bolla(f, "6,2");
    bolla(f, "6,2");
    fattura(cattiva, "6", "VIGNA", "1");
    // Not printed, so mode 4 leaves it out.
    domanda("00000000003", "01", "2005", "N");
    apri(4);
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005", "00000000002|01|2005"})) << "printed applications only";

    seleziona({0});
    premi(10);
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_EQ(finestre.aperture[0].classe, "QLabel");
    EXPECT_EQ(finestre.aperture[0].modo, ModoFinestra::Modale);

    seleziona({1});
    // The title here is the window title, 'Elenco ' plus the mode title, hence the double space.
    messaggi.aspetta(avviso("Elenco  Scarico della Domanda ",
                            "La domanda presenta incogruenze tra la somma\r\n"
                            "del prodotto distillato delle fatture e la somma del prodotto delle bolle di consegna.\r\n"
                            " - L'UVA fattura n° 5\r\n - VIGNA fattura n° 6"));
    premi(10);
    EXPECT_EQ(finestre.aperture.size(), 1);
}

TEST_F(TestFrmSelezione, StampaImpostaIlFlagDiStampata)
{
    const qint32 id = domanda("00000000001", "01", "2005");
    fattura(id, "1");
    apri(5);
    seleziona({0});
    // A cancelled report gives its own notice and leaves STAM at 'N'; a completed one sets it to
    // 'S' and uses the invoice list report file.
    report.annulla = true;
    messaggi.aspetta(avvisoModo("Stampa annullata dall'utente."));
    premi(8);
    EXPECT_EQ(riga(id), "00000000001|01|N|N") << "a printout that did not run leaves the flag";

    report.annulla = false;
    messaggi.aspetta(avvisoModo("Stampa effettuata con successo."));
    premi(8);
    EXPECT_EQ(riga(id), "00000000001|01|S|N");
    ASSERT_EQ(report.eseguiti.size(), 2);
    EXPECT_TRUE(report.eseguiti.last().fileReport.endsWith("Rpt_distillerie_ElenchiFatture.rpt"));

    // RAISE(IGNORE) in a BEFORE UPDATE trigger silently skips every update of DOMANDE, including
    // the reset on the next line, so after a successful print the window's flag update has no
    // effect and a second warning is expected.
    stato.dbDati->esegui("CREATE TRIGGER NESSUN_CAMBIO BEFORE UPDATE ON DOMANDE BEGIN SELECT RAISE(IGNORE); END");
    stato.dbDati->esegui("UPDATE DOMANDE SET STAM = 'N'");
    messaggi.aspetta(avvisoModo("Stampa effettuata con successo."));
    messaggi.aspetta(avvisoModo("Flag di stampa non aggiornato , rifare la stampa."));
    premi(8);
}

TEST_F(TestFrmSelezione, DomandaRimastaSenzaFattureNonSiStampa)
{
    // Listed with its invoice, which goes (from another window) before "Fatture" is pressed.
    const qint32 id = domanda("00000000001", "01", "2005");
    fattura(id, "1");
    apri(5);
    seleziona({0});
    // The invoice is deleted after selection; the test expects the error notice formatted from
    // number 3021 and its text, no report run and the flag still 'N'.
    stato.dbDati->esegui("DELETE FROM FATTURE");
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                      LogErrori::TestoGestioneErrori(3021, QStringLiteral("Nessun record corrente."), QStringLiteral("tormavellino"),
                                                     QStringLiteral("FrmSelezioneLOAD Stampa"))});
    premi(8);
    messaggi.verificaCompletato();
    EXPECT_TRUE(report.eseguiti.isEmpty());
    EXPECT_EQ(riga(id), "00000000001|01|N|N");
}

TEST_F(TestFrmSelezione, BolleStampaLaRigaCorrente)
{
    fattura(domanda("00000000001", "01", "2005"), "1");
    fattura(domanda("00000000002", "04", "2005"), "1");
    apri(5);
    seleziona({1});
    messaggi.aspetta(avvisoModo("Stampa effettuata con successo."));
    // Button 15 prints the notes report for the selected application, quoting its number and
    // progressive in the selection formula.
    premi(15);
    ASSERT_EQ(report.eseguiti.size(), 1);
    EXPECT_TRUE(report.eseguiti[0].fileReport.endsWith("Rpt_Bolle.rpt"));
    EXPECT_TRUE(report.eseguiti[0].formulaSelezione.contains("'00000000002'")) << report.eseguiti[0].formulaSelezione.toStdString();
    EXPECT_TRUE(report.eseguiti[0].formulaSelezione.contains("'04'"));
}

TEST_F(TestFrmSelezione, ApostrofoInOgniCasellaDelFiltro)
{
    // An apostrophe in each of campaign, number, progressive and invoice number must not break the
    // filters; each search returns just the matching row, and the table still holds three
    // applications.
    stato.dbDati->esegui("INSERT INTO CAMPAGNA (ANNUALITA) VALUES ('20''6')");
    const qint32 id = domanda("12'4", "0'", "20'6");
    fattura(id, "F'1");
    domanda("12'4", "01", "2005");
    domanda("124", "0'", "20'6");
    apri(0);
    scegliCampagna("20'6");
    filtra("12'4", "0'");
    EXPECT_EQ(righe(), QStringList({"12'4|0'|20'6"}));

    apri(1);
    scegliCampagna("20'6");
    filtra("12'4", "F'1");
    EXPECT_EQ(righe(), QStringList({"12'4|0'|20'6|F'1"}));
    EXPECT_EQ(conta("DOMANDE"), 3);
}

TEST_F(TestFrmSelezione, ClicSullIntestazioneRiesegueLaRicerca)
{
    domanda("00000000003", "01", "2005");
    apri(0);
    // Two more applications are added after filtering; the header click must search again with
    // filter '01' still applied, picking up 00000000001 but not 00000000002 with progressive 02.
    filtra("", "01");
    domanda("00000000001", "01", "2005");
    domanda("00000000002", "02", "2005");
    QTest::mouseClick(finestra().TDBG_DISTILLA()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(righe(), QStringList({"00000000001|01|2005", "00000000003|01|2005"}));
}

TEST_F(TestFrmSelezione, ColonneDelleFattureDiUnaDomanda)
{
    const qint32 id = domanda("00000000001", "01", "2005");
    fattura(id, "10");
    fattura(id, "9");
    fattura(domanda("00000000002", "01", "2005"), "1");
    stato.DomandaCorrente.ID_DOMANDA = id;
    stato.sTitolo = " Fatture ";
    QLabel didascalia;
    QTableView griglia;
    ModelloLista modello;
    // Calls the shared grid helpers directly with a standalone label, view and model instead of a
    // window; FATTURE2 loads only the invoices of stato's current application, 2 of the 3.
    GrigliaLista::PreparaGriglia(&griglia, &modello);
    const ListaDistillatore lista{&didascalia, &griglia, &modello};
    SelezioneDistillatore::CaricaGrigliaDistillatore(contesto, lista, "FATTURE2", false, {});
    SelezioneDistillatore::ImpostaColonneDistillatore(contesto, lista, "FATTURE2");
    EXPECT_EQ(didascalia.text(), " Fatture ");
    ASSERT_EQ(modello.rowCount(), 2) << "only the invoices of the current application";
    QStringList visibili;
    for (int c = 0; c < modello.columnCount(); ++c) {
        if (!griglia.isColumnHidden(c)) visibili << modello.headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(visibili.size(), 4);
    EXPECT_TRUE(visibili.contains(" Fattura N° ") && visibili.contains(" Codice fiscale "));
    // The selection query helper is expected to return a single space for argument '2'.
    EXPECT_EQ(SelezioneDistillatore::QuerySelezioneDistillatore(stato, "2"), " ");
}
