/*
 * Drives FrmProduttore against the fixture's database: the automatic calculation from the
 * certificate's totals, the save checks, the question raised when typed aids differ from the
 * calculated ones, and the exact row written to PRODUTTORI with its link in TAB_ID_UTF_PRODUTTORE.
 * The fixture makes an application and a certificate current in its constructor. apri sets the
 * operation and builds a fresh form, and compila fills the fields the calculation needs. Dialogs
 * are queued in messaggi before the click that raises them and checked with verificaCompletato
 * after it. A last test covers Produttore's static conversions of campaign and percentage.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "core/Costanti.h"
#include "producer/FrmProduttore.h"
#include "widgets/CampoTesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

const QString TITOLO = QStringLiteral(" Certificato UTF ");
const QString PARTITA_IVA = QStringLiteral("12345678903");
const QString ROSSO = QStringLiteral("ROSSO RO");

class TestFrmProduttore : public AmbienteProduttore {
protected:
    TestFrmProduttore()
    {
        stato.sTitolo = TITOLO;
        // m_domanda keys the flag(...) checks: in these tests the pair reads S|S when no save
        // succeeds and N|N after one does.
        m_domanda = domandaCorrente(QStringLiteral("00000012345"));
        // 1000 hectolitre-degrees gave 50 hl of raw and 20 of neutral alcohol, no brandy.
        m_utf = certificatoCorrente(QStringLiteral("UTF-7"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                            QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    }

    FrmProduttore& apri(const QString& operazione)
    {
        // Set before construction, so the form is built in this mode.
        stato.sOperazione = operazione;
        // Replacing m_finestra destroys the previous form, so tests that call apri in a loop start
        // each pass with a new one.
        m_finestra = std::make_unique<FrmProduttore>(contesto);
        attiva(*m_finestra);
        return *m_finestra;
    }

    // A producer's identity and wine: 100 hl at 1 % vol.
    static void compila(FrmProduttore& f)
    {
        f.TxtDati(6)->setText(PARTITA_IVA);
        f.TxtDati(7)->setText(QStringLiteral("CANTINA ROSSI"));
        f.TxtDati(8)->setText(QStringLiteral("C99"));
        // 100 hl at 1 % vol give 100 × 1 = 100 hectolitre-degrees, the figure box 17 shows after
        // the calculation.
        f.TxtDati(13)->setText(QStringLiteral("100"));
        f.cboProdotto()->setCurrentIndex(f.cboProdotto()->findText(ROSSO));
        f.TxtDati(16)->setText(QStringLiteral("1"));
    }

    // Boxes 17 to 25 are the calculated ones: hectolitre-degrees, raw, neutral and brandy alcohol,
    // their three aids, the deductible amount and the total, in the order the first test checks
    // them.
    static QStringList caselle(FrmProduttore& f)
    {
        QStringList testi;
        for (int i = 17; i <= 25; ++i) testi << f.TxtDati(i)->text();
        return testi;
    }

    QString rigaProduttore(const QString& colonne)
    {
        // Newest id first, so the row just written is the first one the query yields.
        return leggi(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM PRODUTTORI ORDER BY iD_PRODUTTORI DESC"));
    }

    qint32 m_domanda = 0;
    qint32 m_utf = 0;
    std::unique_ptr<FrmProduttore> m_finestra;
};

}  // namespace

TEST_F(TestFrmProduttore, NuovoProduttoreCalcolatoSalvatoELegatoAlCertificato)
{
    FrmProduttore& f = apri(QStringLiteral("I"));
    EXPECT_EQ(f.windowTitle(), "Produttori");
    // Box 1 carries the application number and box 4 the certificate number the fixture made
    // current.
    EXPECT_EQ(f.TxtDati(1)->text(), "00000012345");
    EXPECT_EQ(f.TxtDati(2)->text(), "30");
    EXPECT_EQ(f.TxtDati(4)->text(), "UTF-7");
    EXPECT_EQ(f.TxtDati(5)->text(), "VERONA");
    EXPECT_EQ(f.TxtDati(3)->text(), "01/02/2006");
    for (int inattivo : {9, 10, 11, 12, 14}) EXPECT_FALSE(f.TxtDati(inattivo)->isEnabled()) << inattivo;
    EXPECT_EQ(f.cboProdotto()->itemText(0), "BIANCO BI");
    // No colour is preselected, so compila must choose one, and a save without a colour is refused
    // (last case of the save-check test).
    EXPECT_EQ(f.cboProdotto()->currentIndex(), -1);
    EXPECT_EQ(f.TxtDati(18)->toolTip(), "Quantità alcole grezzo");
    EXPECT_EQ(f.TxtDati(26)->toolTip(), "Percentuale di approvazione anticipata");

    compila(f);
    clic(f.Cmdcalcolo());
    // The certificate's 1000 hectolitre-degrees yielded 50 hl raw and 20 neutral; the producer's
    // 100 is a tenth of that, so 5,0000 and 2,0000. Both aids come to 228,10 per hl (5 × 228,10 =
    // 1140,50, 2 × 228,10 = 456,20), and the total is 1140,50 + 456,20 = 1596,70.
    EXPECT_EQ(caselle(f), (QStringList{"100,0000", "5,0000", "2,0000", "0,0000", "1140,50", "456,20", "0,00", "0,00",
                                       "1596,70"}));
    // Without brandy in the certificate its quantity and aid are not required.
    f.TxtDati(20)->clear();
    f.TxtDati(23)->clear();
    clic(f.Cmddati(0));
    messaggi.verificaCompletato();
    EXPECT_FALSE(f.isVisible());

    // ROSSO is stored as colour 3, and every quantity, including the typed 100 and 1, goes in with
    // four decimals.
    EXPECT_EQ(rigaProduttore("CODI_FISC || '|' || DENOMINAZIONE || '|' || CODICE_CONTRATTO_DISTILLAZIONE || '|' || ID_COLORE "
                             "|| '|' || QTA_VINO_EFFETIVAMENTE_DISTILLATA || '|' || TITOLO_ALCOLOMETRICO_FATTURATO || '|' || "
                             "ETTOGRADI || '|' || QTA_ALCOLE_GREZZO || '|' || QTA_ALCOLE_NEUTRO || '|' || QTA_ACQUAVITE"),
              "12345678903|CANTINA ROSSI|C99|3|100,0000|1,0000|100,0000|5,0000|2,0000|0,0000");
    // With the checkbox off, the approval flag is empty and the percentage is written as 000;
    // campaign, maximum and aid wine quantity stay empty on insert.
    EXPECT_EQ(rigaProduttore("AIUTO_ALCOLE_GREZZO || '|' || AIUTO_ALCOLE_NEUTRO || '|' || AIUTO_ACQUAVITE || '|' || "
                             "IMPORTO_DETRAIBILE || '|' || TOTALE_AIUTO || '|' || APPROVAZIONE_ANTICIPATA || '|' || "
                             "PERC_APPROVAZIONE_ANTICIPATA || '|' || CAMPAGNA_PRESCELTA || '|' || QTA_MAX_DISTILLABILE || "
                             "'|' || QTA_VINO_DISTILLATA_AIUTO"),
              "1140,50|456,20|0,00|0,00|1596,70||000|||");
    const QString id = rigaProduttore("iD_PRODUTTORI");
    // The save puts the new id back into stato.ProduttoreCorrente.
    EXPECT_EQ(stato.ProduttoreCorrente.ID_PRODUTTORI, id.toInt());
    // group_concat yields exactly this id only when the producer has a single link, to the current
    // certificate.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(iD_UTF) FROM TAB_ID_UTF_PRODUTTORE WHERE iD_PRODUTTORE=?1"), {id}),
              QString::number(m_utf));
    EXPECT_EQ(flag(m_domanda), "N|N");
}

TEST_F(TestFrmProduttore, ControlliDelSalvataggioNellOrdine)
{
    // Each case starts from a valid, calculated form, breaks one thing and expects one warning,
    // the form still open and focus on the faulty control; the last case breaks two fields at once
    // to show which check wins.
    const QString obbligatorio = QStringLiteral(" campo obbligatorio. ");
    const struct {
        const char* nome;
        std::function<void(FrmProduttore&)> cambia;
        QString messaggio;
        std::function<QWidget*(FrmProduttore&)> fuoco;
    } casi[] = {
        {"codice vuoto", [](FrmProduttore& f) { f.TxtDati(6)->clear(); },
         "Codice fiscale o partita iva" + obbligatorio, [](FrmProduttore& f) { return f.TxtDati(6); }},
        {"partita iva errata", [](FrmProduttore& f) { f.TxtDati(6)->setText("12345678901"); },
         "Codice fiscale o partita iva errato. ", [](FrmProduttore& f) { return f.TxtDati(6); }},
        {"denominazione", [](FrmProduttore& f) { f.TxtDati(7)->clear(); }, "Denominazione" + obbligatorio,
         [](FrmProduttore& f) { return f.TxtDati(7); }},
        {"contratto", [](FrmProduttore& f) { f.TxtDati(8)->clear(); }, "Codice a barre contratto Dist." + obbligatorio,
         [](FrmProduttore& f) { return f.TxtDati(8); }},
        {"vino a zero", [](FrmProduttore& f) { f.TxtDati(13)->setText("0"); },
         "Vino effettivamente distillato" + obbligatorio, [](FrmProduttore& f) { return f.TxtDati(13); }},
        {"titolo a zero", [](FrmProduttore& f) { f.TxtDati(16)->setText("0,0000"); },
         "Titolo alcolometro fatturato " + obbligatorio, [](FrmProduttore& f) { return f.TxtDati(16); }},
        {"ettogradi", [](FrmProduttore& f) { f.TxtDati(17)->setText("0,0000"); }, "Ettogradi" + obbligatorio,
         [](FrmProduttore& f) { return f.TxtDati(17); }},
        {"alcole grezzo del certificato", [](FrmProduttore& f) { f.TxtDati(18)->clear(); },
         "Quantità alcole grezzo" + obbligatorio, [](FrmProduttore& f) { return f.TxtDati(18); }},
        {"aiuto neutro", [](FrmProduttore& f) { f.TxtDati(22)->setText("0,00"); }, "Aiuto alcole neutro" + obbligatorio,
         [](FrmProduttore& f) { return f.TxtDati(22); }},
        {"totale", [](FrmProduttore& f) { f.TxtDati(25)->clear(); }, "Totale aiuto" + obbligatorio,
         [](FrmProduttore& f) { return f.TxtDati(25); }},
        {"percentuale con approvazione",
         [](FrmProduttore& f) {
             // The percentage is required only while early approval is ticked.
             f.chkApprovazioneAnticipata()->setChecked(true);
             f.TxtDati(26)->clear();
         },
         "Percentuale di approvazione anticipata" + obbligatorio, [](FrmProduttore& f) { return f.TxtDati(26); }},
        {"colore mancante prevale",
         [](FrmProduttore& f) {
             // Both code and colour are missing; the colour warning and focus on the combo show
             // that the colour is checked first.
             f.TxtDati(6)->clear();
             f.cboProdotto()->setCurrentIndex(-1);
         },
         "Colore del vino " + obbligatorio, [](FrmProduttore& f) { return f.cboProdotto(); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FrmProduttore& f = apri(QStringLiteral("I"));
        compila(f);
        // Calculated first, so every derived box is valid and only the broken field can fail.
        clic(f.Cmdcalcolo());
        caso.cambia(f);
        // Queued before the click, because the warning is shown while the click is being handled.
        messaggi.aspetta(avviso(QStringLiteral("Salvataggio "), caso.messaggio));
        clic(f.Cmddati(0));
        messaggi.verificaCompletato();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), caso.fuoco(f));
    }
    // No pass saves, so the table stays empty and the flags stay S|S.
    EXPECT_EQ(conta(QStringLiteral("PRODUTTORI")), 0);
    EXPECT_EQ(flag(m_domanda), "S|S");
}

TEST_F(TestFrmProduttore, DifferenzeDeiCalcoliAllaDomanda)
{
    // Only the raw-alcohol aid and the total differ from the calculation, so only they are listed;
    // the neutral aid 456,20 was left as calculated.
    const QString domanda = QStringLiteral(
        "Sostituire con i valori calcolati ?\r\nSi sono rilevate delle differenze nei calcoli Automatici : "
        "\r\nIl valore calcolato degli Aiuto alcole grezzo é 1140,50\r\nIl valore calcolato degli Totale aiuto é 1596,70");
    const struct {
        Risposta risposta;
        QString salvati;
    } casi[] = {{Risposta::Si, "1140,50|1596,70"}, {Risposta::No, "1000,00|1000,00"}};
    // Si stores the recalculated figures; No keeps the typed 1000, written as 1000,00.
    for (const auto& caso : casi) {
        FrmProduttore& f = apri(QStringLiteral("I"));
        compila(f);
        clic(f.Cmdcalcolo());
        f.TxtDati(21)->setText(QStringLiteral("1000"));
        f.TxtDati(25)->setText(QStringLiteral("1000"));
        // No icon, Si/No buttons with default 0, and the shared question title.
        messaggi.aspetta({Icona::Nessuna, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA, domanda}, caso.risposta);
        clic(f.Cmddati(0));
        messaggi.verificaCompletato();
        EXPECT_EQ(rigaProduttore("AIUTO_ALCOLE_GREZZO || '|' || TOTALE_AIUTO"), caso.salvati);
    }
}

TEST_F(TestFrmProduttore, ModificaTieneICampiInattiviERiazzeraLaDomanda)
{
    // An existing producer linked to the current certificate; in modify mode the form reads its
    // values from stato.ProduttoreCorrente, filled below.
    const qint32 id = produttore(QStringLiteral("12345678903"), QStringLiteral("CANTINA BIANCHI"), m_utf);
    RecordProduttore& p = stato.ProduttoreCorrente;
    p.ID_PRODUTTORI = id;
    p.CODI_FISC = QStringLiteral("12345678903");
    // Trailing space: the form shows the name trimmed.
    p.DENOMINAZIONE = QStringLiteral("CANTINA BIANCHI ");
    p.CODICE_CONTRATTO_DISTILLAZIONE = QStringLiteral("C1");
    p.QTA_VINO_EFFETIVAMENTE_DISTILLATA = QStringLiteral("10,0000");
    p.TITOLO_ALCOLOMETRICO_FATTURATO = QStringLiteral("10,0000");
    p.ETTOGRADI = QStringLiteral("100,0000");
    p.QTA_ALCOLE_GREZZO = QStringLiteral("5,0000");
    p.QTA_ALCOLE_NEUTRO = QStringLiteral("2,0000");
    p.QTA_ACQUAVITE = QStringLiteral("0,0000");
    p.AIUTO_ALCOLE_GREZZO = QStringLiteral("1140,50");
    p.AIUTO_ALCOLE_NEUTRO = QStringLiteral("456,20");
    p.AIUTO_ACQUAVITE = QStringLiteral("0,00");
    p.IMPORTO_DETRAIBILE = QStringLiteral("0,00");
    p.TOTALE_AIUTO = QStringLiteral("1596,70");
    p.APPROVAZIONE_ANTICIPATA = QStringLiteral("S");
    // Stored with three digits and shown as 15.
    p.PERC_APPROVAZIONE_ANTICIPATA = QStringLiteral("015");
    // Colour 3 is ROSSO, as the combo then shows.
    stato.ColoreCorrente = {3, QStringLiteral("RO"), QStringLiteral("ROSSO")};

    FrmProduttore& f = apri(QStringLiteral("M"));
    EXPECT_EQ(f.TxtDati(7)->text(), "CANTINA BIANCHI");
    EXPECT_TRUE(f.chkApprovazioneAnticipata()->isChecked());
    EXPECT_EQ(f.TxtDati(26)->text(), "15");
    EXPECT_EQ(f.cboProdotto()->currentText(), ROSSO);
    // Box 9 accepts 9 characters, the certificate length.
    EXPECT_EQ(f.TxtDati(9)->maxLength(), 9);

    f.TxtDati(7)->setText(QStringLiteral("CANTINA VERDI"));
    // Switching to BIANCO stores colour 1.
    f.cboProdotto()->setCurrentIndex(f.cboProdotto()->findText(QStringLiteral("BIANCO BI")));
    clic(f.Cmddati(0));
    messaggi.verificaCompletato();
    EXPECT_FALSE(f.isVisible());
    // Modify writes the campaign and the two quantities that stay empty on insert, and writes the
    // percentage back as 015 after showing it as 15.
    EXPECT_EQ(rigaProduttore("DENOMINAZIONE || '|' || ID_COLORE || '|' || CAMPAGNA_PRESCELTA || '|' || "
                             "QTA_MAX_DISTILLABILE || '|' || QTA_VINO_DISTILLATA_AIUTO || '|' || PERC_APPROVAZIONE_ANTICIPATA"),
              "CANTINA VERDI|1|2005/2006|50,0000|9,0000|015");
    // The row is updated in place: still one producer and one link.
    EXPECT_EQ(conta(QStringLiteral("TAB_ID_UTF_PRODUTTORE")), 1);
    EXPECT_EQ(conta(QStringLiteral("PRODUTTORI")), 1);
    EXPECT_EQ(flag(m_domanda), "N|N");
}

TEST_F(TestFrmProduttore, CalcoloRifiutatoSenzaDatiOSenzaTotaleDelCertificato)
{
    // With nothing typed, the calculation is refused on the wine quantity and focus goes to box
    // 13.
    FrmProduttore& f = apri(QStringLiteral("I"));
    messaggi.aspetta(avviso(QStringLiteral("Salvataggio "),
                            "Vino effettivamente distillato campo obbligatorio per effettuare i calcoli automatici. "));
    clic(f.Cmdcalcolo());
    messaggi.verificaCompletato();
    EXPECT_EQ(QApplication::focusWidget(), f.TxtDati(13));

    // A certificate without hectolitre-degrees gives no share to work out: nothing is divided by zero.
    for (const QString& totale : {QString(), QStringLiteral("0,0000")}) {
        // An empty and a zero total are both refused with the same warning, and none of the nine
        // calculated boxes is filled.
        stato.UtfCorrente.QTA_TOT_ETTOGRADI_VINO_LAVORATO = totale;
        FrmProduttore& g = apri(QStringLiteral("I"));
        compila(g);
        messaggi.aspetta(avviso(QStringLiteral("Produttore"),
                                "Il certificato UTF non riporta il totale degli ettogradi del vino lavorato: "
                                "impossibile effettuare i calcoli automatici."));
        clic(g.Cmdcalcolo());
        messaggi.verificaCompletato();
        EXPECT_EQ(caselle(g), QStringList(9, QString()));
    }
}

TEST_F(TestFrmProduttore, QuantitaTroppoGrandeFermaSalva)
{
    FrmProduttore& f = apri(QStringLiteral("I"));
    // Typing stops at eight integer digits; a stored figure can be longer.
    const auto esci = [&f](const QString& testo) {
        // setText skips the typing limit in the comment above, so a nine-digit figure reaches the
        // check made on leaving the box.
        f.TxtDati(18)->setFocus();
        f.TxtDati(18)->setText(testo);
        QTest::keyClick(f.TxtDati(18), Qt::Key_Tab);
        // Lets queued events from the Tab run before the expectations.
        QCoreApplication::processEvents();
    };
    messaggi.aspetta(avviso(QStringLiteral("Produttore"), "La quantità ottenuta di calcolo è troppo grande"));
    // 123456789 has nine integer digits: a warning, Save disabled and focus kept in box 18.
    esci(QStringLiteral("123456789"));
    messaggi.verificaCompletato();
    EXPECT_FALSE(f.Cmddati(0)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.TxtDati(18));
    // 1234567,5 fits, so Save comes back and Tab moves on to box 19.
    esci(QStringLiteral("1234567,5"));
    EXPECT_TRUE(f.Cmddati(0)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.TxtDati(19));
}

TEST_F(TestFrmProduttore, PercentualeDiApprovazione)
{
    FrmProduttore& f = apri(QStringLiteral("I"));
    f.chkApprovazioneAnticipata()->setChecked(true);
    // While the box is ticked, 21, 0 and empty all keep focus in box 26; 20 below is accepted.
    for (const char* rifiutata : {"21", "0", ""}) {
        scriviEdEsci(f.TxtDati(26), QString::fromLatin1(rifiutata));
        EXPECT_EQ(QApplication::focusWidget(), f.TxtDati(26)) << rifiutata;
    }
    scriviEdEsci(f.TxtDati(26), QStringLiteral("20"));
    EXPECT_NE(QApplication::focusWidget(), f.TxtDati(26));
    // Unticked, the same 21 no longer holds focus.
    f.chkApprovazioneAnticipata()->setChecked(false);
    scriviEdEsci(f.TxtDati(26), QStringLiteral("21"));
    EXPECT_NE(QApplication::focusWidget(), f.TxtDati(26));
}

TEST(Produttore, CampagnaInUscitaEPercentuale)
{
    const struct {
        QString testo;
        std::optional<QString> atteso;
    } casi[] = {
        {"2005", QStringLiteral("2005/2006")}, {"2005/2006", QStringLiteral("2005/2006")}, {"20", std::nullopt},
        {"2005/", std::nullopt},               {"", QStringLiteral("")},                    {"0", QStringLiteral("0")},
    };
    // A four-digit year becomes year/next year and a full pair is kept; other partial forms give
    // no value, while empty and 0 pass through unchanged.
    for (const auto& caso : casi) EXPECT_EQ(Produttore::CampagnaInUscita(caso.testo), caso.atteso) << caso.testo.toStdString();
    // Percentages are saved as three digits with leading zeros (empty becomes 000) and shown
    // without them.
    EXPECT_EQ(Produttore::PercentualeDaSalvare("15"), "015");
    EXPECT_EQ(Produttore::PercentualeDaSalvare(""), "000");
    EXPECT_EQ(Produttore::PercentualeDaMostrare("015"), "15");
}

// A producer as the import stores it, with a name of 70 characters and a contract code of 11:
// opened and saved unchanged, its row is written back as it was.
TEST_F(TestFrmProduttore, SalvataggioSenzaModificheRiscriveLaStessaRiga)
{
    const QString nome = QStringLiteral("AZIENDA AGRICOLA DEI COLLI IRPINI DI SAN MICHELE E SANTA LUCIA S.R.L.S");
    // Stops the test unless the name has exactly 70 characters, the width the row must keep.
    ASSERT_EQ(nome.size(), 70);
    stato.dbDati->esegui(
        QStringLiteral("INSERT INTO PRODUTTORI (ID_COLORE, CODI_FISC, DENOMINAZIONE, CAMPAGNA_PRESCELTA, "
                       "CODICE_CONTRATTO_DISTILLAZIONE, ETTOGRADI, TITOLO_ALCOLOMETRICO_FATTURATO, QTA_VINO_DISTILLATA_AIUTO, "
                       "QTA_ALCOLE_GREZZO, QTA_ALCOLE_NEUTRO, QTA_ACQUAVITE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, "
                       "QTA_MAX_DISTILLABILE, AIUTO_ALCOLE_GREZZO, AIUTO_ALCOLE_NEUTRO, AIUTO_ACQUAVITE, IMPORTO_DETRAIBILE, "
                       "TOTALE_AIUTO, APPROVAZIONE_ANTICIPATA, PERC_APPROVAZIONE_ANTICIPATA) VALUES (3, '12345678903', ?1, "
                       "'2005/2006', '12345678901', '100,0000', '10,0000', '9,0000', '5,0000', '2,0000', '0,0000', "
                       "'10,0000', '50,0000', '1140,50', '456,20', '0,00', '0,00', '1596,70', 'S', '015')"),
        {nome});
    const qint32 id = ultimoId();
    stato.dbDati->esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (?1, ?2)"), {m_utf, id});

    // The whole row, every column in order.
    const auto riga = [this, id] {
        Istruzione query = stato.dbDati->prepara(QStringLiteral("SELECT * FROM PRODUTTORI WHERE iD_PRODUTTORI = ?1"));
        query.lega({id});
        EXPECT_TRUE(query.avanza());
        QStringList valori;
        for (int c = 0; c < query.numeroColonne(); ++c) valori << query.nomeColonna(c) + u'=' + query.testo(c);
        return valori;
    };
    const QStringList prima = riga();

    RecordProduttore& p = stato.ProduttoreCorrente;
    Istruzione letta = stato.dbDati->prepara(QStringLiteral("SELECT * FROM PRODUTTORI WHERE iD_PRODUTTORI = ?1"));
    letta.lega({id});
    ASSERT_TRUE(letta.avanza());
    p.ID_PRODUTTORI = id;
    // Fills the record the form reads in modify mode straight from the stored row, column by
    // column.
    for (auto [campo, colonna] : std::initializer_list<std::pair<QString*, const char*>>{
             {&p.CODI_FISC, "CODI_FISC"},
             {&p.DENOMINAZIONE, "DENOMINAZIONE"},
             {&p.CAMPAGNA_PRESCELTA, "CAMPAGNA_PRESCELTA"},
             {&p.CODICE_CONTRATTO_DISTILLAZIONE, "CODICE_CONTRATTO_DISTILLAZIONE"},
             {&p.ETTOGRADI, "ETTOGRADI"},
             {&p.TITOLO_ALCOLOMETRICO_FATTURATO, "TITOLO_ALCOLOMETRICO_FATTURATO"},
             {&p.QTA_VINO_DISTILLATA_AIUTO, "QTA_VINO_DISTILLATA_AIUTO"},
             {&p.QTA_ALCOLE_GREZZO, "QTA_ALCOLE_GREZZO"},
             {&p.QTA_ALCOLE_NEUTRO, "QTA_ALCOLE_NEUTRO"},
             {&p.QTA_ACQUAVITE, "QTA_ACQUAVITE"},
             {&p.QTA_VINO_EFFETIVAMENTE_DISTILLATA, "QTA_VINO_EFFETIVAMENTE_DISTILLATA"},
             {&p.QTA_MAX_DISTILLABILE, "QTA_MAX_DISTILLABILE"},
             {&p.AIUTO_ALCOLE_GREZZO, "AIUTO_ALCOLE_GREZZO"},
             {&p.AIUTO_ALCOLE_NEUTRO, "AIUTO_ALCOLE_NEUTRO"},
             {&p.AIUTO_ACQUAVITE, "AIUTO_ACQUAVITE"},
             {&p.IMPORTO_DETRAIBILE, "IMPORTO_DETRAIBILE"},
             {&p.TOTALE_AIUTO, "TOTALE_AIUTO"},
             {&p.APPROVAZIONE_ANTICIPATA, "APPROVAZIONE_ANTICIPATA"},
             {&p.PERC_APPROVAZIONE_ANTICIPATA, "PERC_APPROVAZIONE_ANTICIPATA"}})
        *campo = letta.testo(QString::fromLatin1(colonna));
    stato.ColoreCorrente = {3, QStringLiteral("RO"), QStringLiteral("ROSSO")};

    FrmProduttore& f = apri(QStringLiteral("M"));
    EXPECT_EQ(f.TxtDati(7)->text(), nome);
    clic(f.Cmddati(0));
    messaggi.verificaCompletato();
    EXPECT_FALSE(f.isVisible());
    // Column names and values must all match the row as first inserted.
    EXPECT_EQ(riga(), prima);
    // Even a save with no change moves the flags to N|N.
    EXPECT_EQ(flag(m_domanda), "N|N");
}
