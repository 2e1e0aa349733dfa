/*
 * Exercises the invoice selection window of the current application, together with the invoice and
 * delivery-note windows it opens. The fixture seeds one printed and downloaded application and
 * builds the list window lazily through elenco. Tests register copioni, callbacks that run when a
 * window of a named class is opened, so the invoice window and then its delivery-note window can
 * be driven step by step. Tests cover the empty list, the running total and column sorting, and
 * deleting an invoice with its notes. They also cover how notes are kept or restored through the
 * APPO_BOLLE working copy when an invoice is saved or abandoned.
 */
#include "AmbienteDistillatore.h"
#include "StampaQString.h"

#include "widgets/CampoTesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "distiller/FrmFattura.h"
#include "distiller/FrmSelezionaFatture.h"
#include "distiller/frmBolleConsegne.h"
#include "help/FrmHelp.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

// Title of the calling list, kept in stato.sTitolo; the confirmation and notice messages below are
// expected under it.
const QString TITOLO = QStringLiteral(" Fatture ");

// processEvents after the click lets queued work triggered by the click run before the next check.
void clic(QWidget* pulsante)
{
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QCoreApplication::processEvents();
}

class TestFrmSelezionaFatture : public AmbienteDistillatore {
protected:
    TestFrmSelezionaFatture()
    {
        stato.sTitolo = TITOLO;
        // The returned id goes into DomandaCorrente with the other fields, so the windows under
        // test see this application as current; the two 'S' flags let the deletion test see them
        // reset to 'NN'.
        const qint32 id = domanda(QStringLiteral("12345678901"), QStringLiteral("01"), QStringLiteral("2005"),
                                  QStringLiteral("S"), QStringLiteral("S"));
        stato.DomandaCorrente.ID_DOMANDA = id;
        stato.DomandaCorrente.DOMANDA = QStringLiteral("12345678901");
        stato.DomandaCorrente.PROGRESSIVO = QStringLiteral("01");
        stato.DomandaCorrente.TIPO_ARTICOLO = QStringLiteral("30");
        stato.DomandaCorrente.PRODOTTO = QStringLiteral("ACQ ACQUAVITE DI VINO");
        stato.DomandaCorrente.CAMPAGNA = QStringLiteral("2005");
    }

    // Inserts an invoice with every field filled and returns its new id; only fiscal code, name,
    // number and produced quantity vary, while QTA_LAVO is always '100,0000' and ID_LAVORAZIONE 2.
    qint32 fatturaCompleta(const QString& codice, const QString& nome, const QString& numero, const QString& quantita)
    {
        stato.dbDati->esegui(
            QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, QTA_PROD, GRAD, "
                           "PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, DATA_COMP, QTA_LAVO, ID_LAVORAZIONE) VALUES "
                           "(?1, ?2, ?3, ?4, '01/02/2006', ?5, '10,0000', '0,5000', '500,00', '100,00', '600,00', "
                           "'01/03/2006', '02/02/2006', '100,0000', 2)"),
            {stato.DomandaCorrente.ID_DOMANDA, codice, nome, numero, quantita});
        return ultimoId();
    }
    // Adds a delivery note to the given invoice, with grade '11,0000' and an empty payment date.
    void bollaCompleta(qint32 fattura, const QString& numero, const QString& data, const QString& quantita)
    {
        stato.dbDati->esegui(QStringLiteral("INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, "
                                            "QUANTITA_PRODOTTO, GRADO, DATA_PAGA) VALUES (?1, ?2, ?3, ?4, '11,0000', '')"),
                             {fattura, numero, data, quantita});
    }
    // One string holding every note row, with fields joined by '|' and rows by ' / ' in ID_BOLLA
    // order, so a before/after comparison catches any changed, lost or renumbered note.
    QString bolle()
    {
        return leggi(QStringLiteral("SELECT group_concat(riga, ' / ') FROM (SELECT ID_BOLLA || '|' || FK_ID_FATTURA || '|' || "
                                    "NUMERO_BOLLA || '|' || DATA_CONSEGNA || '|' || QUANTITA_PRODOTTO || '|' || GRADO "
                                    "|| '|' || DATA_PAGA AS riga FROM BOLLE ORDER BY ID_BOLLA)"));
    }
    // APPO_BOLLE holds the working copy of the notes; one test drops it from inside the invoice
    // window, and others expect it gone once that window has closed.
    bool esisteCopia() { return stato.dbDati->esisteTabella(QStringLiteral("APPO_BOLLE")); }

    // Builds and activates the list window on first use, so each test can seed invoices before the
    // list loads them; later calls return the same window.
    FrmSelezionaFatture& elenco()
    {
        if (!m_elenco) {
            m_elenco = std::make_unique<FrmSelezionaFatture>(contesto);
            attiva(*m_elenco);
        }
        return *m_elenco;
    }
    void scegli(int riga)
    {
        QTableView* griglia = elenco().TDBG_Selfatt();
        // Clearing first leaves only the chosen row selected.
        griglia->selectionModel()->clearSelection();
        griglia->selectRow(riga);
    }

    // The invoice window, then (when given) its delivery-notes window, each ending as the copione says.
    void copioni(std::function<void(FrmFattura&)> fattura, std::function<void(frmBolleConsegne&)> bolle = {})
    {
        // The callback receives the new window as a plain QWidget, so the cast relies on the
        // registration key matching the class; attiva makes the window active before the script
        // clicks in it.
        finestre.copioni[QStringLiteral("FrmFattura")] = [fattura](QWidget* w) {
            auto& f = *static_cast<FrmFattura*>(w);
            attiva(f);
            fattura(f);
        };
        if (!bolle) return;
        finestre.copioni[QStringLiteral("frmBolleConsegne")] = [bolle](QWidget* w) {
            auto& b = *static_cast<frmBolleConsegne*>(w);
            attiva(b);
            bolle(b);
        };
    }

    // Runs the add-note sequence: Cmddati(1) starts a new note, the number, date, quantity and a
    // grade of '11,0000' go into TxtDati 1, 2, 3 and 7, and Cmddati(0) confirms it.
    static void nuovaBolla(frmBolleConsegne& b, const QString& numero, const QString& data, const QString& quantita)
    {
        clic(b.Cmddati(1));
        b.TxtDati(1)->setText(numero);
        b.TxtDati(2)->setText(data);
        b.TxtDati(3)->setText(quantita);
        b.TxtDati(7)->setText(QStringLiteral("11,0000"));
        clic(b.Cmddati(0));
    }

    std::unique_ptr<FrmSelezionaFatture> m_elenco;
};

}  // namespace

TEST_F(TestFrmSelezionaFatture, SenzaFattureSoloNuovo)
{
    FrmSelezionaFatture& f = elenco();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleziona Fatture"));
    EXPECT_EQ(f.TxtDati(0)->text(), QStringLiteral("12345678901"));
    EXPECT_EQ(f.TxtDati(15)->text(), QStringLiteral("2005"));
    EXPECT_EQ(f.Data_SelFatt()->rowCount(), 0);
    EXPECT_EQ(f.TxtDati(14)->text(), QString());
    // Buttons 2 and 4 act on a selected invoice, so with an empty list each one warns and opens
    // nothing, and no APPO_BOLLE copy is made.
    for (int pulsante : {2, 4}) {
        messaggi.aspetta(avviso(TITOLO, QStringLiteral("Selezionare almeno una fattura.")));
        clic(f.Cmddati(pulsante));
    }
    EXPECT_TRUE(finestre.aperture.isEmpty());
    EXPECT_FALSE(esisteCopia());

    // A stale id is planted to check that the new-invoice button clears it to 0 before opening
    // FrmFattura in operation 'I' with an empty field 4.
    stato.FatturaCorrente.ID_FATTURA = 99;
    copioni([](FrmFattura& fattura) { EXPECT_EQ(fattura.TxtDati(4)->text(), QString()); });
    clic(f.Cmddati(1));
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_EQ(finestre.aperture[0].classe, QStringLiteral("FrmFattura"));
    EXPECT_EQ(finestre.aperture[0].sOperazione, QStringLiteral("I"));
    EXPECT_EQ(stato.FatturaCorrente.ID_FATTURA, 0);
}

TEST_F(TestFrmSelezionaFatture, ElencoDettaglioTotaleEOrdine)
{
    fatturaCompleta(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("ZETA"), QStringLiteral("2"), QStringLiteral("10,5000"));
    const qint32 seconda =
        fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("L'ALFA"), QStringLiteral("1'B"), QStringLiteral("2,2500"));
    FrmSelezionaFatture& f = elenco();
    EXPECT_EQ(f.Data_SelFatt()->rowCount(), 2);
    // The total in field 14 is the sum of the listed quantities: 10,5000 + 2,2500 = 12,7500.
    EXPECT_EQ(f.TxtDati(14)->text(), QStringLiteral("12,7500"));
    QStringList mostrate;
    QHeaderView* intestazione = f.TDBG_Selfatt()->horizontalHeader();
    // Walks the visual positions and maps each to its logical column, so the check sees the
    // visible headers in displayed order rather than model order.
    for (int v = 0; v < intestazione->count(); ++v) {
        const int c = intestazione->logicalIndex(v);
        if (!f.TDBG_Selfatt()->isColumnHidden(c)) mostrate << f.Data_SelFatt()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(mostrate, (QStringList{" Codice fiscale ", " Denominazione ", " Fattura N° ", " Data fattura "}));

    // Selecting a row loads that invoice into stato.FatturaCorrente and shows its quantity in
    // field 4 and its QTA_LAVO in field 12; the apostrophes check that the values are read intact.
    f.TDBG_Selfatt()->selectRow(1);
    EXPECT_EQ(stato.FatturaCorrente.ID_FATTURA, seconda);
    EXPECT_EQ(stato.FatturaCorrente.NUME_FATT, QStringLiteral("1'B"));
    EXPECT_EQ(stato.FatturaCorrente.DENOMINAZIONE, QStringLiteral("L'ALFA"));
    EXPECT_EQ(f.TxtDati(4)->text(), QStringLiteral("2,2500"));
    EXPECT_EQ(f.TxtDati(12)->text(), QStringLiteral("100,0000"));

    // Each header click sorts by that column, and L'ALFA comes first all three times: 'L' sorts
    // before 'Z' by name, '1'B' before '2' by number, and the digit-led fiscal code before the
    // letter-led one.
    for (const auto& [colonna, primo] : {std::pair{"DENOMINAZIONE", "L'ALFA"}, std::pair{"NUME_FATT", "L'ALFA"},
                                         std::pair{"CODI_FISC", "L'ALFA"}}) {
        // The click lands 5 pixels inside the section's left edge, so it hits that column's
        // header.
        QTest::mouseClick(intestazione->viewport(), Qt::LeftButton, {},
                          QPoint(intestazione->sectionViewportPosition(f.Data_SelFatt()->colonna(QLatin1String(colonna))) + 5, 5));
        EXPECT_EQ(f.Data_SelFatt()->testo(0, QStringLiteral("DENOMINAZIONE")), QLatin1String(primo)) << colonna;
    }
}

TEST_F(TestFrmSelezionaFatture, CancellaLaFatturaConLeSueBolle)
{
    const qint32 resta = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1,0000"));
    const qint32 via = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("B"), QStringLiteral("N'2"), QStringLiteral("1,0000"));
    bollaCompleta(resta, QStringLiteral("R1"), QStringLiteral("01/02/2006"), QStringLiteral("1,0000"));
    bollaCompleta(via, QStringLiteral("V1"), QStringLiteral("01/02/2006"), QStringLiteral("1,0000"));
    bollaCompleta(via, QStringLiteral("V2"), QStringLiteral("02/02/2006"), QStringLiteral("1,0000"));
    FrmSelezionaFatture& f = elenco();
    scegli(1);
    // The confirmation quotes the invoice number N'2 as stored, apostrophe included.
    const Messaggio conferma{Icona::Informazione, Pulsanti::SiNo, 1, TITOLO,
                             QStringLiteral("Confermi la cancellazione della fattura: N'2")};
    // Answering No must leave both invoices in place and the application's STAM and SCAR flags at
    // 'SS'.
    messaggi.aspetta(conferma, Risposta::No);
    clic(f.Cmddati(4));
    EXPECT_EQ(conta(QStringLiteral("FATTURE")), 2);
    EXPECT_EQ(riga(stato.DomandaCorrente.ID_DOMANDA, QStringLiteral("STAM || SCAR")), QStringLiteral("SS"));

    scegli(1);
    // After Yes, the invoice and its notes V1 and V2 go while R1 of the other invoice stays. The
    // application flags drop to 'NN', and the list and total reload to the one remaining invoice.
    messaggi.aspetta(conferma, Risposta::Si);
    messaggi.aspetta(avviso(TITOLO, QStringLiteral("Operazione correttamente eseguita.")));
    clic(f.Cmddati(4));
    EXPECT_EQ(conta(QStringLiteral("FATTURE")), 1);
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(NUMERO_BOLLA) FROM BOLLE")), QStringLiteral("R1"));
    EXPECT_EQ(riga(stato.DomandaCorrente.ID_DOMANDA, QStringLiteral("STAM || SCAR")), QStringLiteral("NN"));
    EXPECT_EQ(f.Data_SelFatt()->rowCount(), 1);
    EXPECT_EQ(f.TxtDati(14)->text(), QStringLiteral("1,0000"));

    // The invoice is gone by the time the user confirms.
    scegli(0);
    // Deleting straight in the database after the row is chosen leaves the list stale; the window
    // must then report 'Operazione non eseguita', keep R1 and leave the total field empty.
    stato.dbDati->esegui(QStringLiteral("DELETE FROM FATTURE"));
    messaggi.aspetta({Icona::Informazione, Pulsanti::SiNo, 1, TITOLO, QStringLiteral("Confermi la cancellazione della fattura: 1")},
                     Risposta::Si);
    messaggi.aspetta(avviso(TITOLO, QStringLiteral("Operazione non eseguita.")));
    clic(f.Cmddati(4));
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(NUMERO_BOLLA) FROM BOLLE")), QStringLiteral("R1"));
    EXPECT_EQ(f.TxtDati(14)->text(), QString());
}

TEST_F(TestFrmSelezionaFatture, ModificaPoiEsciRimetteOgniBolla)
{
    const qint32 altra = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1,0000"));
    const qint32 id = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1,0000"));
    bollaCompleta(altra, QStringLiteral("X"), QStringLiteral("01/02/2006"), QStringLiteral("5,0000"));
    bollaCompleta(id, QStringLiteral("B'1"), QStringLiteral("15/03/2006"), QStringLiteral("60,0000"));
    bollaCompleta(id, QStringLiteral("B2"), QStringLiteral("02/11/2005"), QStringLiteral("30,0000"));
    // Snapshot of every note before the invoice window opens; after leaving without saving, the
    // notes must match it exactly.
    const QString prima = bolle();

    FrmSelezionaFatture& f = elenco();
    copioni(
        [](FrmFattura& fattura) {
            EXPECT_EQ(fattura.TxtDati(5)->text(), QStringLiteral("B"));
            // Cmddati(3) on the invoice window runs the delivery-note script below; after it
            // returns, field 8 is expected to be empty.
            clic(fattura.Cmddati(3));
            EXPECT_EQ(fattura.TxtDati(8)->text(), QString());
            // Cmddati(1) leaves the invoice without saving and must hide the window.
            clic(fattura.Cmddati(1));
            EXPECT_FALSE(fattura.isVisible());
        },
        [this](frmBolleConsegne& b) {
            // Only the two notes of invoice B are listed, not X of the other invoice.
            EXPECT_EQ(b.datBolle()->rowCount(), 2);
            b.tdbgBolle()->selectRow(0);
            messaggi.aspetta({Icona::Nessuna, Pulsanti::SiNo, 1, b.windowTitle(),
                              QStringLiteral("Sicuro di voler eliminare la bolla n° B'1?")},
                             Risposta::Si);
            // Deletes B'1 after confirmation, then selects the remaining B2, clicks Cmddati(0),
            // types 31,0000 and clicks Cmddati(0) again, then adds B3, leaving three notes
            // together with X.
            clic(b.Cmddati(3));
            b.tdbgBolle()->selectRow(0);
            clic(b.Cmddati(0));
            b.TxtDati(3)->setText(QStringLiteral("31,0000"));
            clic(b.Cmddati(0));
            nuovaBolla(b, QStringLiteral("B3"), QStringLiteral("01/01/2006"), QStringLiteral("1,0000"));
            EXPECT_EQ(conta(QStringLiteral("BOLLE")), 3);
            // Deleting notes outside the window checks that leaving still brings back every note
            // of the snapshot, including ones the window never touched.
            apriDatabase().esegui(QStringLiteral("DELETE FROM BOLLE WHERE FK_ID_FATTURA <> 0 AND NUMERO_BOLLA <> 'X'"));
            clic(b.Cmddati(2));
        });
    scegli(1);
    clic(f.Cmddati(2));
    // Two openings are recorded: the invoice in operation 'M', then its delivery-note window.
    ASSERT_EQ(finestre.aperture.size(), 2);
    EXPECT_EQ(finestre.aperture[0].sOperazione, QStringLiteral("M"));
    EXPECT_EQ(bolle(), prima);
    EXPECT_FALSE(esisteCopia());
}

TEST_F(TestFrmSelezionaFatture, ModificaPoiSalvaTieneLeBolleCambiate)
{
    const qint32 id = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("100,0000"));
    bollaCompleta(id, QStringLiteral("B1"), QStringLiteral("15/03/2006"), QStringLiteral("60,0000"));
    FrmSelezionaFatture& f = elenco();
    copioni(
        [](FrmFattura& fattura) {
            // Saving with Cmddati(0) must keep the new denomination and the new note B2 linked to
            // this invoice. It must also keep the date 02/11/2005 that field 8 shows after the
            // note window closes, and the list row must show the new name.
            fattura.TxtDati(5)->setText(QStringLiteral("DELL'ORTO"));
            clic(fattura.Cmddati(3));
            EXPECT_EQ(fattura.TxtDati(8)->text(), QStringLiteral("02/11/2005"));
            clic(fattura.Cmddati(0));
            EXPECT_FALSE(fattura.isVisible());
        },
        [](frmBolleConsegne& b) {
            nuovaBolla(b, QStringLiteral("B2"), QStringLiteral("02/11/2005"), QStringLiteral("30,0000"));
            clic(b.Cmddati(2));
        });
    scegli(0);
    clic(f.Cmddati(2));
    EXPECT_FALSE(esisteCopia());
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(NUMERO_BOLLA || '@' || FK_ID_FATTURA) FROM BOLLE")),
              QStringLiteral("B1@%1,B2@%1").arg(id));
    EXPECT_EQ(leggi(QStringLiteral("SELECT DENOMINAZIONE || '|' || DATA_COMP || '|' || FOGL || RIGO FROM FATTURE")),
              QStringLiteral("DELL'ORTO|02/11/2005|11"));
    EXPECT_EQ(f.Data_SelFatt()->testo(0, QStringLiteral("DENOMINAZIONE")), QStringLiteral("DELL'ORTO"));
}

TEST_F(TestFrmSelezionaFatture, NuovaFatturaSalvataSiPrendeLeBolleInSospeso)
{
    FrmSelezionaFatture& f = elenco();
    copioni(
        [](FrmFattura& fattura) {
            // Fills every required invoice field before saving; combo index 0 picks the first
            // product.
            fattura.TxtDati(4)->setText(QStringLiteral("12345678903"));
            fattura.TxtDati(5)->setText(QStringLiteral("CANTINA"));
            fattura.TxtDati(6)->setText(QStringLiteral("7"));
            fattura.TxtDati(7)->setText(QStringLiteral("01/02/2006"));
            fattura.TxtDati(9)->setText(QStringLiteral("01/03/2006"));
            fattura.cboProdotto()->setCurrentIndex(0);
            fattura.TxtDati(11)->setText(QStringLiteral("0,5"));
            fattura.TxtDati(12)->setText(QStringLiteral("10"));
            fattura.TxtDati(13)->setText(QStringLiteral("100"));
            fattura.TxtDati(14)->setText(QStringLiteral("100"));
            fattura.TxtDati(15)->setText(QStringLiteral("500"));
            fattura.TxtDati(17)->setText(QStringLiteral("500"));
            clic(fattura.Cmddati(3));
            clic(fattura.Cmddati(0));
        },
        [](frmBolleConsegne& b) {
            // The note is entered before the invoice exists; after saving, it must carry the new
            // invoice's id, and its date 03/02/2006 becomes DATA_COMP.
            nuovaBolla(b, QStringLiteral("N1"), QStringLiteral("03/02/2006"), QStringLiteral("100,0000"));
            clic(b.Cmddati(2));
        });
    clic(f.Cmddati(1));
    const QString id = leggi(QStringLiteral("SELECT ID_FATTURA FROM FATTURE"));
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(leggi(QStringLiteral("SELECT FK_ID_FATTURA || '|' || NUMERO_BOLLA FROM BOLLE")), id + QStringLiteral("|N1"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT DATA_COMP || '|' || IVA FROM FATTURE")), QStringLiteral("03/02/2006|0,00"));
    EXPECT_EQ(f.Data_SelFatt()->rowCount(), 1);
}

TEST_F(TestFrmSelezionaFatture, SenzaCopiaLEsciNonPerdeLeBolle)
{
    const qint32 id = fatturaCompleta(QStringLiteral("12345678903"), QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1,0000"));
    bollaCompleta(id, QStringLiteral("B1"), QStringLiteral("15/03/2006"), QStringLiteral("60,0000"));
    const QString prima = bolle();
    FrmSelezionaFatture& f = elenco();
    copioni([this, id](FrmFattura& fattura) {
        // Dropping APPO_BOLLE makes leaving the invoice fail; the expected text is built by
        // provoking the same no-such-table error and formatting it with
        // LogErrori::TestoGestioneErrori and the invoice window's routine name.
        stato.dbDati->esegui(QStringLiteral("drop table APPO_BOLLE"));
        QString atteso;
        try {
            stato.dbDati->esegui(QStringLiteral("select * from APPO_BOLLE"));
        } catch (const Errore& e) {
            atteso = LogErrori::TestoGestioneErrori(e.numero(), e.descrizione(), QStringLiteral("tormavellino"),
                                                    QStringLiteral("FrmFATTURA.CMDDATI_CLICK"));
        }
        messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"), atteso});
        clic(fattura.Cmddati(1));
        // After the error, the invoice window stays open and note B1 stays in place; the snapshot
        // comparison after the list regains control confirms that no note was lost.
        EXPECT_TRUE(fattura.isVisible());
        EXPECT_EQ(conta(QStringLiteral("BOLLE WHERE FK_ID_FATTURA = ") + QString::number(id)), 1);
    });
    scegli(0);
    clic(f.Cmddati(2));
    EXPECT_EQ(bolle(), prima);
}

TEST_F(TestFrmSelezionaFatture, Help)
{
    QStringList chiavi;
    // Records the help key of every FrmHelp opened; both the help button Cmddati(0) and F1 on the
    // grid must use FRMSELEZIONE_SELFAT.
    finestre.copioni[QStringLiteral("FrmHelp")] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    clic(elenco().Cmddati(0));
    QTest::keyClick(elenco().TDBG_Selfatt(), Qt::Key_F1);
    EXPECT_EQ(chiavi, (QStringList{"FRMSELEZIONE_SELFAT", "FRMSELEZIONE_SELFAT"}));
}
