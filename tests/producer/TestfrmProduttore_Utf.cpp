/*
 * Drives the UTF certificate form and `Utf::MetodiUtf` the way a user would, then checks TAB_UTF
 * and the owning producer question. The fixture creates question "00000000012" (campaign 2005,
 * article 30, both flags 'S'), makes it the current question, and puts the state in insert mode.
 * `scrivi` types and leaves each field with Tab so the form's exit handlers run, and `compila`
 * fills everything except the products obtained. A successful save stores the certificate and sets
 * the question's STAM/SCAR back to 'N', which `flag` reads. The tests cover field formatting, date
 * checks on leaving and on save, the order of save checks and where focus goes, modification and
 * QUADRATURA, a province that disappears, deletion and failed updates, and help keys.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "core/LogErrori.h"
#include "help/FrmHelp.h"
#include "producer/Utf.h"
#include "producer/frmProduttore_Utf.h"
#include "widgets/CampoTesto.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace {

const QString TITOLO = QStringLiteral(" Certificato UTF ");
// Joining the columns with '|' lets a whole certificate row be compared as one string.
const QString COLONNE = QStringLiteral(
    "iD_DOMANDA || '|' || NUMERO_CERTIFICATO_UTF || '|' || DESCR_UFFICIO_UTF_PROVINCIA || '|' || "
    "SIGLA_UFFICIO_UTF_PROVINCIA || '|' || ISTAT_UFFICIO_UTF_PROVINCIA || '|' || DATA_EMISSIONE_CERTIFICATO || '|' || "
    "QTA_TOT_VINO_LAVORATO || '|' || QTA_TOT_ETTOGRADI_VINO_LAVORATO || '|' || QTA_TOT_ALCOLE_GREZZO_OTTENUTO || '|' || "
    "QTA_TOT_ALCOLE_NEUTRO_OTTENUTO || '|' || QTA_TOT_ACQUAVITE_OTTENUTO || '|' || QUADRATURA");

class TestfrmProduttore_Utf : public AmbienteProduttore {
protected:
    TestfrmProduttore_Utf()
    {
        stato.vModoOperativo = 11;
        stato.sTitolo = TITOLO;
        stato.sOperazione = QStringLiteral("I");
        // The window takes the question's number, article and campaign from this record, as fields
        // 1, 2 and 20 show.
        m_domanda = domandaProduttore("00000000012", "2005", "30", "S", "S");
        stato.DomandaProduttoreCorrente = recordDomanda(m_domanda);
    }
    frmProduttore_Utf& apri()
    {
        m_finestra = std::make_unique<frmProduttore_Utf>(contesto);
        attiva(*m_finestra);
        return *m_finestra;
    }
    frmProduttore_Utf& finestra() { return *m_finestra; }
    // Types the text into the field as the user does and leaves it with Tab.
    void scrivi(int campo, const QString& testo)
    {
        CampoTesto* casella = finestra().TxtDati(campo);
        casella->setFocus();
        casella->selectAll();
        // Backspace after selecting everything empties the field even when nothing is typed next.
        QTest::keyClick(casella, Qt::Key_Backspace);
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
        // Lets the events caused by leaving the field run before the test looks at the result.
        QCoreApplication::processEvents();
    }
    void scegliProvincia(const QString& voce)
    {
        QComboBox* cbo = finestra().cboProvincia();
        // An empty string selects the empty last entry, which the save treats as no office chosen.
        cbo->setCurrentIndex(cbo->findText(voce));
    }
    // Everything but the products obtained.
    void compila(const QString& numero = "AB'1")
    {
        scrivi(3, numero);
        scegliProvincia("L'AQUILA AQ");
        // A date typed without separators comes out as "15/01/2006".
        scrivi(5, "15012006");
        scrivi(7, "100");
        // Field 6 holds the ettogradi total and field 7 the wine total.
        scrivi(6, "1100");
    }
    void salva() { QTest::mouseClick(finestra().Cmddati(0), Qt::LeftButton); }
    QString riga(qint32 id) { return leggi("SELECT " + COLONNE + " FROM TAB_UTF WHERE iD_UTF = ?1", {id}); }
    qint32 ultimo() { return leggi("SELECT max(iD_UTF) FROM TAB_UTF").toInt(); }

    qint32 m_domanda = 0;
    std::unique_ptr<frmProduttore_Utf> m_finestra;
};

}  // namespace

TEST_F(TestfrmProduttore_Utf, NuovoCertificatoConUnSoloProdotto)
{
    apri();
    EXPECT_EQ(finestra().windowTitle(), "Certificati UTF");
    EXPECT_EQ(finestra().TxtDati(1)->text(), "00000000012");
    EXPECT_EQ(finestra().TxtDati(2)->text(), "30");
    EXPECT_EQ(finestra().TxtDati(20)->text(), "2005");
    QComboBox* province = finestra().cboProvincia();
    EXPECT_EQ(province->currentIndex(), -1);
    EXPECT_EQ(province->itemText(province->count() - 1), "");
    EXPECT_GE(province->findText("L'AQUILA AQ"), 0);

    scrivi(3, "ab'1");
    // The certificate number is upper-cased on leaving.
    EXPECT_EQ(finestra().TxtDati(3)->text(), "AB'1");
    compila();
    scrivi(9, "12,5");
    // Quantities get four decimals on leaving the field, e.g. "12,5" becomes "12,5000".
    EXPECT_EQ(finestra().TxtDati(9)->text(), "12,5000");
    EXPECT_EQ(finestra().TxtDati(7)->text(), "100,0000");
    salva();
    // The office is stored as description, abbreviation and ISTAT code taken from the chosen
    // province; QUADRATURA stays empty on insert.
    EXPECT_EQ(riga(ultimo()), QString::number(m_domanda) +
                                  "|AB'1|L'AQUILA|AQ|066|15/01/2006|100,0000|1100,0000|0,0000|12,5000|0,0000|");
    EXPECT_EQ(flag(m_domanda), "N|N");
    EXPECT_FALSE(finestra().isVisible());
}

TEST_F(TestfrmProduttore_Utf, DataRifiutataOppureRiscrittaAllUscita)
{
    apri();
    // Pasted: the key filter lets no "/" in at the second position.
    CampoTesto* data = finestra().TxtDati(5);
    const auto incollaEdEsci = [&](const QString& testo) {
        data->setFocus();
        data->setText(testo);
        QTest::keyClick(data, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    messaggi.aspetta(avviso("TORMAVELLINO", "Data non valida", Icona::Esclamazione));
    incollaEdEsci("31/02/2006");
    messaggi.verificaCompletato();
    // A rejected date keeps the focus so it can be corrected.
    EXPECT_TRUE(data->hasFocus());

    compila();
    // One product is filled so the save gets past the products check.
    scrivi(10, "1");
    incollaEdEsci("1/2/2006");
    // Leaving the field pads day and month to two digits.
    EXPECT_EQ(data->text(), "01/02/2006");
    EXPECT_FALSE(data->hasFocus());
    salva();
    EXPECT_EQ(leggi("SELECT DATA_EMISSIONE_CERTIFICATO FROM TAB_UTF"), "01/02/2006");
}

TEST_F(TestfrmProduttore_Utf, DataNonValidaRifiutataAncheSenzaUscireDalCampo)
{
    apri();
    compila();
    scrivi(10, "1");
    CampoTesto* data = finestra().TxtDati(5);
    data->setFocus();
    data->setText("31/02/2006");
    // The focus moved by the program: no check on leaving, the one of "Salva" refuses.
    finestra().TxtDati(3)->setFocus();
    messaggi.aspetta(avviso("TORMAVELLINO", "Data non valida", Icona::Esclamazione));
    salva();
    QCoreApplication::processEvents();
    messaggi.verificaCompletato();
    EXPECT_EQ(conta("TAB_UTF"), 0);
    EXPECT_TRUE(finestra().isVisible());
    // The save check puts the focus back on the date.
    EXPECT_TRUE(data->hasFocus());
}

TEST_F(TestfrmProduttore_Utf, ControlliNellOrdine)
{
    struct Caso {
        QString numero, provincia, data, ettogradi, vino, grezzo, neutro, acquavite;
        int esito;
        QString testo;
    };
    // Cases add fields one at a time, and each code equals the index of the field that fails; "0"
    // ettogradi counts as missing, and products that are all zero count as none.
    const QList<Caso> casi = {
        {"", "", "", "", "", "", "", "", 3, "Numero del certificato  campo obbligatorio. "},
        {"1", "", "", "", "", "", "", "", 4, "Ufficio di rilascio certificato Utf  campo obbligatorio. "},
        {"1", "ROMA RM", "", "", "", "", "", "", 5, "Data emissione certificato Utf campo obbligatorio. "},
        {"1", "ROMA RM", "01/02/2006", "0", "5", "1", "", "", 6,
         "Totale quantità in ettogradi del vino lavorato campo obbligatorio. "},
        {"1", "ROMA RM", "01/02/2006", "5", "", "1", "", "", 7, "Totale quantità di vino lavorate campo obbligatorio. "},
        {"1", "ROMA RM", "01/02/2006", "5", "5", "", "", "", 8, "Inserire almeno uno dei prodotti ottenuti. "},
        {"1", "ROMA RM", "01/02/2006", "5", "5", "0", "0,0000", "0", 8, "Inserire almeno uno dei prodotti ottenuti. "},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.esito);
        apri();
        // `setText` skips the exit handlers, so the values reach the save checks unformatted.
        finestra().TxtDati(3)->setText(caso.numero);
        scegliProvincia(caso.provincia);
        const QList<std::pair<int, QString>> valori = {{5, caso.data},   {6, caso.ettogradi}, {7, caso.vino},
                                                       {8, caso.grezzo}, {9, caso.neutro},    {10, caso.acquavite}};
        for (const auto& [campo, valore] : valori) finestra().TxtDati(campo)->setText(valore);
        messaggi.aspetta(avviso("Salvataggio ", caso.testo));
        salva();
        messaggi.verificaCompletato();
        EXPECT_EQ(stato.iEsitoControllo, caso.esito);
        // Code 4 belongs to the province combo, which is not a text field.
        QWidget* atteso = caso.esito == 4 ? static_cast<QWidget*>(finestra().cboProvincia()) : finestra().TxtDati(caso.esito);
        EXPECT_TRUE(atteso->hasFocus());
        EXPECT_TRUE(finestra().isVisible());
        EXPECT_EQ(conta("TAB_UTF"), 0);
        // A refused save leaves the question's flags alone.
        EXPECT_EQ(flag(m_domanda), "S|S");
    }
}

TEST_F(TestfrmProduttore_Utf, ModificaELaQuadraturaRegistrata)
{
    const qint32 id = certificato(m_domanda, "C1", "1");
    stato.sOperazione = "M";
    stato.UtfCorrente = recordUtf(id);
    stato.UtfCorrente.QUADRATURA = "0";  // what an export of another certificate left in memory
    apri();
    EXPECT_EQ(finestra().TxtDati(3)->text(), "C1");
    EXPECT_EQ(finestra().cboProvincia()->currentText(), "L'AQUILA AQ");
    EXPECT_EQ(finestra().TxtDati(5)->text(), "15/01/2006");
    EXPECT_EQ(finestra().TxtDati(6)->text(), "1100,0000");
    EXPECT_EQ(finestra().TxtDati(7)->text(), "100,0000");
    EXPECT_EQ(finestra().TxtDati(9)->text(), "8,0000");

    struct Caso {
        int campo;
        QString valore;
        QString quadratura;
    };
    // Changing the date stores QUADRATURA "1" and changing the wine total stores it empty; neither
    // comes from the stale "0" in memory.
    const QList<Caso> casi = {{5, "16012006", "1"}, {7, "90", ""}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.campo);
        // The flags are reset to 'S' before each case, so "N|N" afterwards proves that this save
        // cleared them.
        stato.dbDati->esegui("UPDATE DOMANDE_PRODUTTORI SET STAM = 'S', SCAR = 'S'");
        apri();
        scrivi(caso.campo, caso.valore);
        salva();
        EXPECT_FALSE(finestra().isVisible());
        EXPECT_EQ(leggi("SELECT QUADRATURA FROM TAB_UTF WHERE iD_UTF = ?1", {id}), caso.quadratura);
        EXPECT_EQ(flag(m_domanda), "N|N");
    }
    // The row keeps both edits.
    EXPECT_EQ(riga(id), QString::number(m_domanda) + "|C1|L'AQUILA|AQ|066|16/01/2006|90,0000|1100,0000|0,0000|8,0000|0,0000|");
    EXPECT_EQ(conta("TAB_UTF"), 1);
}

TEST_F(TestfrmProduttore_Utf, ProvinciaSparitaRegistrataENienteSalvato)
{
    apri();
    compila();
    scrivi(8, "3");
    // The province vanishes after being chosen, so the save cannot find its record.
    stato.dbDati->esegui("DELETE FROM TAB_PROVINCIE WHERE TABPROSIG = 'AQ'");
    const QString etichetta = "frmProduttore_Utf.CMDDATI_CLICK";
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, "Gestione Errori",
                      LogErrori::TestoGestioneErrori(3021, "Nessun record corrente.", "tormavellino", etichetta)});
    salva();
    EXPECT_EQ(leggi("SELECT DESC_APPL FROM LOGERR"), etichetta);
    EXPECT_EQ(conta("TAB_UTF"), 0);
    EXPECT_EQ(flag(m_domanda), "S|S");
    EXPECT_TRUE(finestra().isVisible());
}

TEST_F(TestfrmProduttore_Utf, CancellazioneEAggiornamentoMancante)
{
    const qint32 id = certificato(m_domanda, "C1");
    const qint32 altro = certificato(m_domanda, "C2");
    // Only the given certificate goes, and the question's flags become "N|N".
    EXPECT_TRUE(Utf::MetodiUtf(contesto, Utf::Cancellazione, id));
    EXPECT_EQ(leggi("SELECT group_concat(iD_UTF) FROM TAB_UTF"), QString::number(altro));
    EXPECT_EQ(flag(m_domanda), "N|N");

    stato.dbDati->esegui("UPDATE DOMANDE_PRODUTTORI SET STAM = 'S', SCAR = 'S'");
    stato.UtfCorrente = recordUtf(altro);
    // Updating an ID that is gone warns the user, returns false and leaves the flags as they are.
    messaggi.aspetta(avviso("TORMAVELLINO", "Nessuna fattura da aggiornare", Icona::Esclamazione));
    EXPECT_FALSE(Utf::MetodiUtf(contesto, Utf::Aggiornamento, id));
    EXPECT_EQ(flag(m_domanda), "S|S");

    const QString etichetta = "frmProduttore_Utf motedoUtf";
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, "Gestione Errori",
                      LogErrori::TestoGestioneErrori(3021, "Nessun record corrente.", "tormavellino", etichetta)});
    // Deleting the same ID again gives error 3021 under its own label.
    EXPECT_FALSE(Utf::MetodiUtf(contesto, Utf::Cancellazione, id));
    EXPECT_EQ(flag(m_domanda), "S|S");
    EXPECT_EQ(conta("TAB_UTF"), 1);
}

TEST_F(TestfrmProduttore_Utf, HelpPerInserimentoEModifica)
{
    QStringList chiavi;
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    apri();
    // The help button in insert mode gives the "_INS" key; F1 after switching to "M" and
    // reactivating gives "_MOD".
    QTest::mouseClick(finestra().Cmddati(2), Qt::LeftButton);
    stato.sOperazione = "M";
    attiva(finestra());
    QTest::keyClick(finestra().TxtDati(3), Qt::Key_F1);
    EXPECT_EQ(chiavi, QStringList({"frmProduttore_Utf_INS", "frmProduttore_Utf_MOD"}));
}
