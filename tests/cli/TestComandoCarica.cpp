#include "AmbienteCli.h"
#include "StampaQString.h"

#include <QFile>

namespace {

const QString Casi = QStringLiteral(TORMAVELLINO_CASI_CARICO);

using TestComandoCarica = AmbienteCli;

}  // namespace

TEST_F(TestComandoCarica, CaricaRifiutaEUsoErrato)
{
    const QString sweep = QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\n");
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ART30FAT2005.txt"), QStringLiteral("--mostra-scartate")}), 0)
        << errori.toStdString();
    EXPECT_EQ(uscita, sweep + QStringLiteral("00743110157").leftJustified(16) + QStringLiteral(" - ") +
                          QStringLiteral("OLEIFICIO SENZA BOLLE").leftJustified(50) + QStringLiteral(" - ") +
                          QStringLiteral("2").leftJustified(15) + QStringLiteral("\nCarico fornitura correttamente eseguito\n"));
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 2);

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ART30FAT2005.txt")}), 1);
    EXPECT_EQ(uscita, QStringLiteral("Fornitura già caricata.\n"));

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/scarti.txt")}), 1);
    QFile attesi(Casi + QStringLiteral("/scarti.attesi"));
    ASSERT_TRUE(attesi.open(QIODevice::ReadOnly));
    EXPECT_EQ(uscita, QStringLiteral("Tracciato fornitura anomala.\n") +
                          QString::fromLatin1(attesi.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ordine-23-23.txt")}), 0);
    EXPECT_EQ(uscita, QStringLiteral("Carico fornitura correttamente eseguito\n"));

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura")}), 2);
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/manca.txt")}), 2);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 3);
}

TEST_F(TestComandoCarica, IlRiquadroDegliErroriSiLeggeSulTerminale)
{
    // A record type that is no digit is an unexpected failure: the error-log box, line by line.
    const QString file = cartellaProgramma() + QStringLiteral("/ART30FAT2005.txt");
    QFile fornitura(file);
    ASSERT_TRUE(fornitura.open(QIODevice::WriteOnly));
    fornitura.write(QByteArray("0").leftJustified(260, '0') + "\r\n" + QByteArray("X").leftJustified(260, ' ') + "\r\n");
    fornitura.close();

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), file}), 1);
    EXPECT_EQ(errori, QStringLiteral("Errore numero\t: 13\n\nDescrizione    \t: Tipo non corrispondente - riga 2, "
                                     "campo \"tipo record\" (posizione 1): \"X\"\n\n"
                                     "Nome Eseguibile\t: tormavellino-cli\n\nNome Form\t:  frmCarico.battoncarica\n\n"
                                     "Nome Funzione \t:  frmCarico.battoncarica\n"));
    EXPECT_EQ(copieDiLavoro(), QStringList());
}

// A file named as the producer import expects it loads as a producer supply, with the same output.
TEST_F(TestComandoCarica, FornituraDeiProduttoriScelteDalNome)
{
    const QString produttori = QStringLiteral(TORMAVELLINO_CASI_CARICO_PRODUTTORI);
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), produttori + QStringLiteral("/ART30CONF2005.txt")}), 0)
        << errori.toStdString();
    EXPECT_EQ(uscita, QStringLiteral("Carico fornitura correttamente eseguito\n"));
    EXPECT_EQ(conta(QStringLiteral("PRODUTTORI")), 4);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 0);

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), produttori + QStringLiteral("/ART30CONF2005.txt")}), 1);
    EXPECT_EQ(uscita, QStringLiteral("Fornitura già caricata.\n"));
}
