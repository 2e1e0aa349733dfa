#include "AmbienteProduttore.h"
#include "StampaQString.h"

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
    const auto operazione = [this](const char* sigla) { stato.sOperazione = QString::fromLatin1(sigla); };
    const QStringList pulsanti = {"Cmddati_0", "Cmddati_1", "Cmddati_2"};
    struct Caso {
        const char* nome;
        std::function<QWidget*()> crea;
        QStringList ordine;
    };
    const QList<Caso> casi = {
        {"Frmproduttore_Domanda nuova",
         [&] {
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
         QStringList{"TxtDenominazione", "TxtCodiceFiscale", "TDBG_Produttori"} + pulsanti},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<QWidget> finestra(caso.crea());
        attiva(*finestra);
        EXPECT_EQ(VisitaConTab(caso.ordine.size() + 1), caso.ordine + QStringList{caso.ordine.first()});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(finestra->isVisible());
    }
}
