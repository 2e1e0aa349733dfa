/*
 * Checks two conventions across the producer windows, each built fresh from one shared state: how
 * the keyboard moves focus and closes them, and how many characters each text box accepts. Both
 * tests first put a title, a producer application and a certificate linked to it into stato, so
 * every window finds a current application and certificate when it is constructed. Each case pairs
 * a factory lambda with its expectation. The lambdas capture by reference and may change stato
 * just before the constructor runs. The loops own each window through unique_ptr, so it is
 * destroyed before the next case is built.
 */
#include "AmbienteProduttore.h"
#include "LarghezzeCaselle.h"
#include "StampaQString.h"

#include "producer/FrmProduttore.h"
#include "producer/FrmProduttori_Selezione.h"
#include "producer/Frmproduttore_Domanda.h"
#include "producer/frmProduttore_Utf.h"
#include "producer/frmProduttori_CambioDomanda.h"
#include "producer/frmProduttori_CambioUtf.h"
#include "producer/FrmProduttore_SelezionaProd.h"
#include "producer/frmProduttoriNoAssociati.h"

#include <QApplication>

#include <functional>
#include <memory>

// The focus opens on the first control that takes typing, Tab follows the screen, Esc is "Esci".
TEST_F(AmbienteProduttore, ConvenzioniDelleFinestreDelProduttore)
{
    stato.sTitolo = QStringLiteral(" Prova ");
    const qint32 domanda = domandaProduttore(QStringLiteral("00000000012"), QStringLiteral("2005"));
    stato.DomandaProduttoreCorrente = recordDomanda(domanda);
    stato.UtfCorrente = recordUtf(certificato(domanda, QStringLiteral("C1")));
    // Sets the operation code the next window is constructed under; the two Frmproduttore_Domanda
    // cases differ only in this code and in whether their chain starts at TxtDati_1.
    const auto operazione = [this](const char* sigla) { stato.sOperazione = QString::fromLatin1(sigla); };
    // The three buttons that close most focus chains, appended after each window's own boxes.
    const QStringList pulsanti = {"Cmddati_0", "Cmddati_1", "Cmddati_2"};
    // nome labels failures through SCOPED_TRACE, crea builds the window, and ordine is the
    // expected Tab order, starting from the control that holds focus on opening.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> crea;
        QStringList ordine;
    };
    // FrmProduttore_SelezionaProd starts on its tab bar and has three extra buttons after the
    // usual ones; frmProduttoriNoAssociati spells out its whole order, with Cmddati_0 between the
    // search boxes and the grid.
    const QList<Caso> casi = {
        {"Frmproduttore_Domanda nuova",
         [&] {
             // Under "I" the chain opens on TxtDati_1, which the "M" case below leaves out of its
             // order.
             operazione("I");
             return new Frmproduttore_Domanda(contesto);
         },
         QStringList{"TxtDati_1", "cboDomanda_0", "cboDomanda_3", "TxtDati_2"} + pulsanti},
        {"Frmproduttore_Domanda modifica",
         [&] {
             operazione("M");
             return new Frmproduttore_Domanda(contesto);
         },
         QStringList{"cboDomanda_0", "cboDomanda_3", "TxtDati_2"} + pulsanti},
        {"frmProduttore_Utf",
         [&] {
             operazione("M");
             return new frmProduttore_Utf(contesto);
         },
         QStringList{"TxtDati_3", "cboProvincia_4", "TxtDati_5", "TxtDati_7", "TxtDati_6", "TxtDati_8", "TxtDati_9",
                     "TxtDati_10"} +
             pulsanti},
        {"frmProduttori_CambioDomanda", [&] { return new frmProduttori_CambioDomanda(contesto); },
         QStringList{"TxtDati_2"} + pulsanti},
        {"frmProduttori_CambioUtf", [&] { return new frmProduttori_CambioUtf(contesto); }, QStringList{"TxtDati_2"} + pulsanti},
        {"FrmProduttore_SelezionaProd", [&] { return new FrmProduttore_SelezionaProd(contesto); },
         QStringList{"qt_tabwidget_tabbar", "TDBG_SelProd_0"} + pulsanti + QStringList{"Cmddati_3", "Cmddati_4", "Cmddati_5"}},
        {"frmProduttoriNoAssociati", [&] { return new frmProduttoriNoAssociati(contesto); },
         {"TxtDenominazione", "TxtCodiceFiscale", "Cmddati_0", "TDBG_Produttori", "Cmddati_1", "Cmddati_2", "Cmddati_3"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Owned here so the window is deleted at the end of each pass, even when an expectation
        // fails.
        std::unique_ptr<QWidget> finestra(caso.crea());
        attiva(*finestra);
        // One more visit than the order has entries, so the chain must wrap back to its start: for
        // frmProduttori_CambioDomanda the order {TxtDati_2, Cmddati_0, Cmddati_1, Cmddati_2} gives
        // five visits, ending again on TxtDati_2.
        EXPECT_EQ(VisitaConTab(caso.ordine.size() + 1), caso.ordine + QStringList{caso.ordine.first()});
        // Esc goes to whatever holds focus after the tour, which is the first control again, and
        // must hide the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(finestra->isVisible());
    }
}

// No box holds fewer characters than its column can receive from a supply file or another window:
// fiscal code 16, name 70, contract code 11 and certificate 9 as the supply files carry them,
// numbers with their supply digits, the comma and the decimals (7 + 4, hectolitre-degrees 8 + 4,
// aids 12 + 2, total 13 + 2, strength 2 + 4, advance 12 + 2); the longest province name has 20.
TEST_F(AmbienteProduttore, OgniCasellaTieneQuantoLaSuaColonnaRiceve)
{
    stato.sTitolo = QStringLiteral(" Prova ");
    const qint32 domanda = domandaProduttore(QStringLiteral("00000000012"), QStringLiteral("2005"));
    stato.DomandaProduttoreCorrente = recordDomanda(domanda);
    stato.UtfCorrente = recordUtf(certificato(domanda, QStringLiteral("C1")));
    stato.ProduttoreCorrente.CAMPAGNA_PRESCELTA = QStringLiteral("2005/2006");
    // Every window of this test is built in modify mode, with the campaign set just above already
    // chosen.
    stato.sOperazione = QStringLiteral("M");
    // Takes the map by value, adds TxtDati_<n> with one width for every index and returns the
    // copy, so two nested calls add two groups: for FrmProduttore, boxes 10, 13, 14, 18, 19 and 20
    // need 12 characters (7 digits, comma, 4 decimals) and boxes 21 to 24 need 15 (12 digits,
    // comma, 2 decimals).
    const auto quantita = [](QMap<QString, int> caselle, std::initializer_list<int> indici, int larghezza) {
        for (int indice : indici) caselle.insert(QStringLiteral("TxtDati_%1").arg(indice), larghezza);
        return caselle;
    };
    // attese maps a box's object name to the fewest characters it must accept.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> crea;
        QMap<QString, int> attese;
    };
    const QList<Caso> casi = {
        {"FrmProduttore", [&] { return new FrmProduttore(contesto); },
         quantita(quantita({{"TxtDati_1", 11}, {"TxtDati_2", 2}, {"TxtDati_4", 9}, {"TxtDati_5", 20}, {"TxtDati_3", 10},
                            {"TxtDati_6", 16}, {"TxtDati_7", 70}, {"TxtDati_8", 11}, {"TxtDati_9", 9}, {"TxtDati_11", 2},
                            {"TxtDati_12", 1}, {"TxtDati_16", 7}, {"TxtDati_17", 13}, {"TxtDati_25", 16}, {"TxtDati_26", 2}},
                           {10, 13, 14, 18, 19, 20}, 12),
                  {21, 22, 23, 24}, 15)},
        {"frmProduttore_Utf", [&] { return new frmProduttore_Utf(contesto); },
         quantita({{"TxtDati_1", 11}, {"TxtDati_2", 2}, {"TxtDati_20", 4}, {"TxtDati_3", 9}, {"TxtDati_5", 10},
                   {"TxtDati_6", 13}},
                  {7, 8, 9, 10}, 12)},
        {"Frmproduttore_Domanda", [&] { return new Frmproduttore_Domanda(contesto); },
         {{"TxtDati_1", 11}, {"TxtDati_2", 15}}},
        {"frmProduttoriNoAssociati", [&] { return new frmProduttoriNoAssociati(contesto); },
         {{"TxtDenominazione", 70}, {"TxtCodiceFiscale", 16}}},
        {"frmProduttori_CambioDomanda", [&] { return new frmProduttori_CambioDomanda(contesto); },
         {{"TxtDati_1", 11}, {"TxtDati_2", 11}}},
        {"frmProduttori_CambioUtf", [&] { return new frmProduttori_CambioUtf(contesto); },
         {{"TxtDati_1", 9}, {"TxtDati_2", 9}}},
        {"FrmProduttore_SelezionaProd", [&] { return new FrmProduttore_SelezionaProd(contesto); },
         quantita(quantita({{"TxtDati_1", 11}, {"TxtDati_2", 2}, {"TxtDati_20", 4}, {"TxtDati_4", 9}, {"TxtDati_5", 20},
                            {"TxtDati_12", 13}, {"TxtDati_16", 13}},
                           {9, 10, 11, 13, 15}, 12),
                  {6, 7, 8, 14}, 15)},
        {"FrmProduttori_Selezione",
         [&] {
             // Set inside the lambda, so only FrmProduttori_Selezione, built last, is constructed
             // with these values.
             stato.vModoOperativo = 7;
             stato.sUltimaCampagna = QStringLiteral("2005");
             return new FrmProduttori_Selezione(contesto, {});
         },
         {{"TxtSEL_NumDom_0", 11}}},
    };
    for (const Caso& caso : casi) {
        std::unique_ptr<QWidget> finestra(caso.crea());
        // Expecting an empty list makes a failure print the boxes that are too narrow, labelled
        // with the window's name.
        EXPECT_EQ(CaselleStrette(*finestra, caso.attese), QStringList()) << caso.nome;
    }
}
