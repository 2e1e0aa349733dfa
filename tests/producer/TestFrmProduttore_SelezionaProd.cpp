/*
 * Tests the two windows that tie producers to certificates. FrmProduttore_SelezionaProd lists the
 * application's certificates on its first tab and, once one is selected, that certificate's
 * producers on the second, with a detail panel. frmProduttoriNoAssociati searches producers with
 * no certificate and links the chosen one to the current certificate. The fixture makes an
 * application current, apri builds the selection window and marca selects grid rows as a user
 * would. Dialogs are queued in messaggi before each action; windows the code opens are listed in
 * finestre.aperture and can be driven by a script in finestre.copioni keyed by class name.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "data/ModelloLista.h"
#include "help/FrmHelp.h"
#include "producer/Associazione.h"
#include "producer/FrmProduttore.h"
#include "producer/FrmProduttore_SelezionaProd.h"
#include "producer/frmProduttoriNoAssociati.h"
#include "widgets/CampoTesto.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace {

const QString TITOLO = QStringLiteral(" Certificato UTF ");

class TestAssociazione : public AmbienteProduttore {
protected:
    TestAssociazione()
    {
        stato.sTitolo = TITOLO;
        // m_domanda is the application whose flag pair the tests check.
        m_domanda = domandaCorrente(QStringLiteral("00000012345"));
    }

    FrmProduttore_SelezionaProd& apri()
    {
        m_finestra = std::make_unique<FrmProduttore_SelezionaProd>(contesto);
        attiva(*m_finestra);
        return *m_finestra;
    }

    // Clears the selection, then makes each listed row current while adding it as a whole row, so
    // several rows end up selected with the last one current; an empty list leaves nothing
    // selected.
    static void marca(QTableView* griglia, QList<int> righe)
    {
        griglia->selectionModel()->clearSelection();
        for (int riga : righe) {
            griglia->selectionModel()->setCurrentIndex(griglia->model()->index(riga, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    Messaggio domandaSiNo(const QString& titolo, const QString& testo, int predefinito)
    {
        // Information icon and Si/No buttons; predefinito picks the default button.
        return {Icona::Informazione, Pulsanti::SiNo, predefinito, titolo, testo};
    }

    qint32 m_domanda = 0;
    std::unique_ptr<FrmProduttore_SelezionaProd> m_finestra;
};

}  // namespace

TEST_F(TestAssociazione, DomandaSenzaCertificatiRestaSullaPrimaScheda)
{
    FrmProduttore_SelezionaProd& f = apri();
    EXPECT_EQ(f.windowTitle(), "Seleziona Produttori");
    EXPECT_EQ(f.TxtDati(1)->text(), "00000012345");
    EXPECT_EQ(f.TxtDati(20)->text(), "2005");
    const ListaGriglia& certificati = f.TDBG_SelProd(0);
    // With no certificate the grid still shows one row, whose certificate number is empty.
    ASSERT_EQ(certificati.modello->rowCount(), 1);
    EXPECT_EQ(certificati.modello->testo(0, QStringLiteral("NUMERO_CERTIFICATO_UTF")), "");

    // With nothing selected, switching to the second tab is refused and the first tab stays
    // current.
    messaggi.aspetta(avviso(TITOLO, "Selezionare almeno un certificato UTF."));
    f.SSTabutf_prod()->setCurrentIndex(1);
    messaggi.verificaCompletato();
    EXPECT_EQ(f.SSTabutf_prod()->currentIndex(), 0);

    marca(certificati.griglia, {0});
    // Marking the empty row is refused too, with its own warning, since it holds no certificate.
    messaggi.aspetta(avviso(TITOLO, "Per inserire un produttore bisogna inserire almeno un certificato UTF."));
    f.SSTabutf_prod()->setCurrentIndex(1);
    messaggi.verificaCompletato();
    EXPECT_EQ(f.SSTabutf_prod()->currentIndex(), 0);

    // Buttons 1 to 3 each warn, and none opens a window.
    for (int pulsante : {1, 2, 3}) {
        messaggi.aspetta(avviso(TITOLO, "Non sono presenti certificato UTF."));
        clic(f.Cmddati(pulsante));
        messaggi.verificaCompletato();
    }
    EXPECT_TRUE(finestre.aperture.isEmpty());
}

TEST_F(TestAssociazione, CertificatoConProduttoriNonSiCancellaFinoAllaRimozione)
{
    const qint32 utf = certificatoCorrente(QStringLiteral("UTF-7"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                                           QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    const qint32 rossi = produttore(QStringLiteral("12345678903"), QStringLiteral("CANTINA ROSSI"), utf);
    FrmProduttore_SelezionaProd& f = apri();
    marca(f.TDBG_SelProd(0).griglia, {0});
    // This question defaults to button 1, while the producer deletion below defaults to 0.
    const Messaggio conferma = domandaSiNo(TITOLO, "Confermi la cancellazione del certificato UTF n. UTF-7", 1);
    messaggi.aspetta(conferma, Risposta::Si);
    // The certificate still has a linked producer, so deletion is refused and TAB_UTF keeps its
    // row.
    messaggi.aspetta(avviso(TITOLO,
                            "Operazione non eseguita.\r\nVerificare eventuale presenza di Produttori per il certificato "
                            "UTF selezionato.",
                            Icona::Esclamazione));
    clic(f.Cmddati(2));
    messaggi.verificaCompletato();
    EXPECT_EQ(conta(QStringLiteral("TAB_UTF")), 1);

    marca(f.TDBG_SelProd(0).griglia, {0});
    f.SSTabutf_prod()->setCurrentIndex(1);
    ASSERT_EQ(f.SSTabutf_prod()->currentIndex(), 1);
    EXPECT_EQ(f.TDBG_SelProd(1).modello->rowCount(), 1);
    EXPECT_EQ(f.TxtDati(4)->text(), "UTF-7");
    // Boxes 15 and 16 show figures over the certificate's listed producers, and box 9 the selected
    // producer's.
    EXPECT_EQ(f.TxtDati(15)->text(), "10,0000");
    EXPECT_EQ(f.TxtDati(16)->text(), "100,0000");
    marca(f.TDBG_SelProd(1).griglia, {0});
    EXPECT_EQ(f.TxtDati(9)->text(), "5,0000");
    messaggi.aspetta({Icona::Informazione, Pulsanti::SiNo, 0, QStringLiteral("Cancella Produttore"),
                      QStringLiteral("Confermi la cancellazione del produttore CANTINA ROSSI - 12345678903")},
                     Risposta::Si);
    messaggi.aspetta(avviso(TITOLO, "Operazione correttamente eseguita."));
    // Cmddati(8) removes the producer from this certificate only: the grid empties and the link
    // goes, but the PRODUTTORI row stays.
    clic(f.Cmddati(8));
    messaggi.verificaCompletato();
    EXPECT_EQ(f.TDBG_SelProd(1).modello->rowCount(), 0);
    EXPECT_EQ(leggi(QStringLiteral("SELECT DENOMINAZIONE FROM PRODUTTORI WHERE iD_PRODUTTORI=?1"), {rossi}), "CANTINA ROSSI");
    EXPECT_EQ(conta(QStringLiteral("TAB_ID_UTF_PRODUTTORE")), 0);
    // Removing a link leaves the flags at S|S.
    EXPECT_EQ(flag(m_domanda), "S|S");

    f.SSTabutf_prod()->setCurrentIndex(0);
    marca(f.TDBG_SelProd(0).griglia, {0});
    messaggi.aspetta(conferma, Risposta::Si);
    messaggi.aspetta(avviso(TITOLO, "Operazione correttamente eseguita."));
    // With no producer left, the same deletion now goes through.
    clic(f.Cmddati(2));
    messaggi.verificaCompletato();
    EXPECT_EQ(conta(QStringLiteral("TAB_UTF")), 0);
}

TEST_F(TestAssociazione, NuovoProduttoreDallaSecondaSchedaLegatoEContato)
{
    certificatoCorrente(QStringLiteral("UTF-7"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                        QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    FrmProduttore_SelezionaProd& f = apri();
    marca(f.TDBG_SelProd(0).griglia, {0});
    f.SSTabutf_prod()->setCurrentIndex(1);
    // No producers yet, so both totals are empty.
    EXPECT_EQ(f.TxtDati(15)->text(), "");
    EXPECT_EQ(f.TxtDati(16)->text(), "");
    // Runs on the FrmProduttore that Cmddati(6) opens, filling and saving it as compila does in
    // the form's own tests; the static_cast relies on the key naming the class.
    finestre.copioni[QStringLiteral("FrmProduttore")] = [](QWidget* w) {
        auto& p = *static_cast<FrmProduttore*>(w);
        p.TxtDati(6)->setText(QStringLiteral("12345678903"));
        p.TxtDati(7)->setText(QStringLiteral("CANTINA ROSSI"));
        p.TxtDati(8)->setText(QStringLiteral("C99"));
        p.TxtDati(13)->setText(QStringLiteral("100"));
        p.cboProdotto()->setCurrentIndex(p.cboProdotto()->findText(QStringLiteral("ROSSO RO")));
        p.TxtDati(16)->setText(QStringLiteral("1"));
        clic(p.Cmdcalcolo());
        clic(p.Cmddati(0));
    };
    clic(f.Cmddati(6));
    messaggi.verificaCompletato();
    ASSERT_EQ(finestre.aperture.size(), 1);
    // The form is opened for insert.
    EXPECT_EQ(finestre.aperture[0].sOperazione, "I");
    EXPECT_EQ(f.TDBG_SelProd(1).modello->rowCount(), 1);
    EXPECT_EQ(f.TDBG_SelProd(1).modello->testo(0, QStringLiteral("DENOMINAZIONE")), "CANTINA ROSSI");
    // After the save the list reloads with the new producer, and both totals show its 100,0000.
    EXPECT_EQ(f.TxtDati(15)->text(), "100,0000");
    EXPECT_EQ(f.TxtDati(16)->text(), "100,0000");
    // The producer's save moves the flags to N|N.
    EXPECT_EQ(flag(m_domanda), "N|N");
}

TEST_F(TestAssociazione, ProduttoreRimossoSiAssegnaAdAltraDomanda)
{
    const qint32 primo = certificatoCorrente(QStringLiteral("UTF-1"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                                             QStringLiteral("0,0000"), QStringLiteral("0,0000"));
    const qint32 rossi = produttore(QStringLiteral("12345678903"), QStringLiteral("CANTINA ROSSI"), primo);
    produttore(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("D'ANGELO MARIO"), 0);
    produttore(QStringLiteral("00743110157"), QStringLiteral("CANTINA BIANCHI"), 0);
    // Dropping the rossi producer's link leaves it with no certificate, like the two others, so
    // the list below holds three.
    apriDatabase().esegui(QStringLiteral("DELETE FROM TAB_ID_UTF_PRODUTTORE WHERE iD_PRODUTTORE=?1"), {rossi});
    // A second application with its own certificate becomes current; the link made below must
    // point to this certificate.
    const qint32 altra = domandaCorrente(QStringLiteral("00000099999"));
    const qint32 secondo = certificatoCorrente(QStringLiteral("UTF-2"), QStringLiteral("500,0000"), QStringLiteral("0,0000"),
                                               QStringLiteral("5,0000"), QStringLiteral("0,0000"));

    frmProduttoriNoAssociati n(contesto);
    attiva(n);
    EXPECT_EQ(n.windowTitle(), "Elenco Produttori non Associati");
    EXPECT_EQ(n.lista().didascalia->text(), "Produttori non Associati a nessuna UTF");
    EXPECT_EQ(n.lista().modello->rowCount(), 3);
    const struct {
        QString nome, codice;
        QStringList trovati;
    } ricerche[] = {
        {"cantina", "", {"CANTINA BIANCHI", "CANTINA ROSSI"}},
        {"D'A", "", {"D'ANGELO MARIO"}},
        {"", "0074", {"CANTINA BIANCHI"}},
        {"%", "", {}},
        {"CANTINA", "1234", {"CANTINA ROSSI"}},
    };
    // Lower-case text finds upper-case names, an apostrophe is searched as text, % finds nothing,
    // and a name with a code narrows to producers matching both.
    for (const auto& ricerca : ricerche) {
        n.TxtDenominazione()->setText(ricerca.nome);
        n.TxtCodiceFiscale()->setText(ricerca.codice);
        clic(n.Cmddati(0));
        QStringList nomi;
        for (int r = 0; r < n.lista().modello->rowCount(); ++r)
            nomi << n.lista().modello->testo(r, QStringLiteral("DENOMINAZIONE"));
        // Sorted so the check does not depend on the order the rows come back in.
        nomi.sort();
        EXPECT_EQ(nomi, ricerca.trovati) << ricerca.nome.toStdString();
    }

    // The fiscal code is searched as typed: no key filter turns it into capitals.
    n.TxtDenominazione()->clear();
    n.TxtCodiceFiscale()->clear();
    // keyClicks goes through key events, so a key filter would act; the lower-case text still
    // finds the one matching code.
    QTest::keyClicks(n.TxtCodiceFiscale(), QStringLiteral("rss"));
    EXPECT_EQ(n.TxtCodiceFiscale()->text(), "rss");
    clic(n.Cmddati(0));
    ASSERT_EQ(n.lista().modello->rowCount(), 1);
    EXPECT_EQ(n.lista().modello->testo(0, QStringLiteral("DENOMINAZIONE")), "D'ANGELO MARIO");

    QStringList chiavi;
    // Collects the form name each FrmHelp is opened with: the button and F1 must both use
    // frmProduttoriNoAssociati, which has a row in HELP.
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    clic(n.Cmddati(3));
    QTest::keyClick(n.TxtDenominazione(), Qt::Key_F1);
    EXPECT_EQ(chiavi, QStringList({"frmProduttoriNoAssociati", "frmProduttoriNoAssociati"}));
    EXPECT_EQ(leggi(QStringLiteral("SELECT TITOLO FROM HELP WHERE nome = 'frmProduttoriNoAssociati'")),
              "Produttori non associati");

    n.TxtDenominazione()->setText(QStringLiteral("CANTINA"));
    n.TxtCodiceFiscale()->clear();
    clic(n.Cmddati(0));
    // Two rows, then none: each is refused with the same warning and no link is made.
    for (const QList<int>& righe : {QList<int>{0, 1}, QList<int>{}}) {
        marca(n.lista().griglia, righe);
        messaggi.aspetta(avviso(TITOLO, "Selezionare un solo produttore!"));
        clic(n.Cmddati(1));
        messaggi.verificaCompletato();
    }
    EXPECT_EQ(conta(QStringLiteral("TAB_ID_UTF_PRODUTTORE")), 0);

    // Picks the rossi producer's row, whichever order the two CANTINA rows come in.
    const int riga = n.lista().modello->testo(0, QStringLiteral("DENOMINAZIONE")) == "CANTINA ROSSI" ? 0 : 1;
    marca(n.lista().griglia, {riga});
    clic(n.Cmddati(1));
    messaggi.verificaCompletato();
    // Linked to the certificate made current last, not to the one it was first tied to.
    EXPECT_EQ(leggi(QStringLiteral("SELECT iD_UTF FROM TAB_ID_UTF_PRODUTTORE WHERE iD_PRODUTTORE=?1"), {rossi}),
              QString::number(secondo));
    // The linked producer leaves the list, so one row remains.
    EXPECT_EQ(n.lista().modello->rowCount(), 1);
    // An association marks neither application as changed.
    EXPECT_EQ(flag(m_domanda), "S|S");
    EXPECT_EQ(flag(altra), "S|S");
}

// The detail panel shows the producer of the list's current row, whichever row is marked, and the
// producers of the certificate chosen last.
TEST_F(TestAssociazione, IlDettaglioSegueLaRigaCorrente)
{
    const qint32 primo = certificatoCorrente(QStringLiteral("UTF-1"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                                             QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    produttore(QStringLiteral("12345678903"), QStringLiteral("CANTINA ROSSI"), primo, QStringLiteral("10,0000"));
    produttore(QStringLiteral("00743110157"), QStringLiteral("CANTINA VERDI"), primo, QStringLiteral("20,0000"));
    const qint32 secondo = certificatoCorrente(QStringLiteral("UTF-2"), QStringLiteral("1000,0000"), QStringLiteral("50,0000"),
                                               QStringLiteral("20,0000"), QStringLiteral("0,0000"));
    produttore(QStringLiteral("RSSMRA70A01H501U"), QStringLiteral("CANTINA NERI"), secondo, QStringLiteral("30,0000"));
    FrmProduttore_SelezionaProd& f = apri();
    const ListaGriglia& certificati = f.TDBG_SelProd(0);
    const ListaGriglia& produttori = f.TDBG_SelProd(1);
    // Row of a certificate number, or -1 if absent, so the grid order is not relied on.
    const auto rigaDel = [&certificati](const QString& numero) {
        for (int riga = 0; riga < certificati.modello->rowCount(); ++riga)
            if (certificati.modello->testo(riga, QStringLiteral("NUMERO_CERTIFICATO_UTF")) == numero) return riga;
        return -1;
    };
    const auto vino = [&produttori](int riga) {
        return produttori.modello->testo(riga, QStringLiteral("QTA_VINO_EFFETIVAMENTE_DISTILLATA"));
    };

    // The two producers of UTF-1 were made with 10,0000 and 20,0000, and box 15 below expects
    // 30,0000, their sum; the single producer of UTF-2, made with 30,0000, gives the same figure
    // later.
    marca(certificati.griglia, {rigaDel(QStringLiteral("UTF-1"))});
    f.SSTabutf_prod()->setCurrentIndex(1);
    ASSERT_EQ(produttori.modello->rowCount(), 2);
    EXPECT_EQ(f.TxtDati(13)->text(), vino(0)) << "the reloaded list stands on its first row";
    marca(produttori.griglia, {0});
    // NoUpdate moves the current row to 1 while the selection stays on row 0, so box 13 must
    // follow the current row, not the marked one.
    produttori.griglia->selectionModel()->setCurrentIndex(produttori.modello->index(1, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(f.TxtDati(13)->text(), vino(1));
    EXPECT_EQ(f.TxtDati(15)->text(), "30,0000");

    f.SSTabutf_prod()->setCurrentIndex(0);
    marca(certificati.griglia, {rigaDel(QStringLiteral("UTF-2"))});
    // Choosing UTF-2 and coming back reloads the list, so box 13 now shows its only producer's
    // 30,0000.
    f.SSTabutf_prod()->setCurrentIndex(1);
    EXPECT_EQ(f.TxtDati(4)->text(), "UTF-2");
    EXPECT_EQ(f.TxtDati(13)->text(), "30,0000");
    EXPECT_EQ(f.TxtDati(15)->text(), "30,0000");
}
