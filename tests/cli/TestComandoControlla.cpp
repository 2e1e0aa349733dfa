/*
 * Checks that the controlla verb exits 0 silently while the archive passes its checks, which the
 * fixture ensures through ArchivioInRegola. Once every producer's CODI_FISC is overwritten with a
 * value the check rejects, the verb exits 1 and prints the finding. --campagna 2005 still reports
 * that finding, while --campagna 2006 finds nothing.
 */
#include "AmbienteCli.h"
#include "ArchivioInRegola.h"
#include "StampaQString.h"

namespace {

class TestComandoControlla : public AmbienteCli {
protected:
    TestComandoControlla() { ArchivioInRegola(apriDatabase()); }
};

}  // namespace

TEST_F(TestComandoControlla, EsceConZeroSoloSeLArchivioEInRegola)
{
    EXPECT_EQ(esegui({QStringLiteral("controlla")}), 0) << errori.toStdString();
    EXPECT_EQ(uscita, QString());

    apriDatabase().esegui(QStringLiteral("UPDATE PRODUTTORI SET CODI_FISC = 'RSSMRA80A01H501A'"));
    EXPECT_EQ(esegui({QStringLiteral("controlla")}), 1);
    // A finding is one tab-separated line: campaign, table, key, rejected value and message.
    const QString riga = QStringLiteral("2005\tproduttori\t00000000555\tRSSMRA80A01H501A\tCodice fiscale o partita iva errato.\n");
    EXPECT_EQ(uscita, riga);
    EXPECT_EQ(esegui({QStringLiteral("controlla"), QStringLiteral("--campagna"), QStringLiteral("2005")}), 1);
    EXPECT_EQ(uscita, riga);
    EXPECT_EQ(esegui({QStringLiteral("controlla"), QStringLiteral("--campagna"), QStringLiteral("2006")}), 0);
    EXPECT_EQ(uscita, QString());
}
