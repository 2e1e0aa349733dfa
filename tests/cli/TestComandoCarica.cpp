/*
 * Drives the carica-fornitura verb against supply files from the test case folders and checks its
 * messages, exit codes and the row counts it leaves in the database. Exit 0 is a completed load.
 * Exit 1 is a refused or failed one: already loaded, anomalous layout, or an unexpected error
 * shown as the error-log box. Exit 2 is a missing argument or a missing file. The last test runs
 * each case first with --prova and then for real. The dry run must leave every file in the program
 * folder unchanged and print what the real run prints, followed by the per-table row counts the
 * real run adds.
 */
#include "AmbienteCli.h"
#include "StampaQString.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// Folder of the invoice supply cases, fixed at build time through TORMAVELLINO_CASI_CARICO.
const QString Casi = QStringLiteral(TORMAVELLINO_CASI_CARICO);

using TestComandoCarica = AmbienteCli;

}  // namespace

TEST_F(TestComandoCarica, CaricaRifiutaEUsoErrato)
{
    // With --mostra-scartate, this notice comes before the list of discarded invoices.
    const QString sweep = QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\n");
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ART30FAT2005.txt"), QStringLiteral("--mostra-scartate")}), 0)
        << errori.toStdString();
    // Each discarded invoice is a fixed-width row: fields padded to 16, 50 and 15 columns and
    // joined by " - ", then the completion message on its own line.
    EXPECT_EQ(uscita, sweep + QStringLiteral("00743110157").leftJustified(16) + QStringLiteral(" - ") +
                          QStringLiteral("OLEIFICIO SENZA BOLLE").leftJustified(50) + QStringLiteral(" - ") +
                          QStringLiteral("2").leftJustified(15) + QStringLiteral("\nCarico fornitura correttamente eseguito\n"));
    // The first load adds two DOMANDE rows; the count checked at the end builds on these.
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 2);

    // Loading the same file a second time is refused with exit 1 and only the "already loaded"
    // line.
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ART30FAT2005.txt")}), 1);
    EXPECT_EQ(uscita, QStringLiteral("Fornitura già caricata.\n"));

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/scarti.txt")}), 1);
    QFile attesi(Casi + QStringLiteral("/scarti.attesi"));
    ASSERT_TRUE(attesi.open(QIODevice::ReadOnly));
    // The expected listing is read as Latin-1, and its CR LF endings are turned into line feeds to
    // match what reaches the terminal, after the anomalous-layout header.
    EXPECT_EQ(uscita, QStringLiteral("Tracciato fornitura anomala.\n") +
                          QString::fromLatin1(attesi.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), Casi + QStringLiteral("/ordine-23-23.txt")}), 0);
    EXPECT_EQ(uscita, QStringLiteral("Carico fornitura correttamente eseguito\n"));

    // Exit 2 covers both a missing file argument and a path that does not exist.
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
    // Each field of the box sits on its own line, separated by blank lines, and names the row, the
    // field and the offending value.
    EXPECT_EQ(errori, QStringLiteral("Errore numero\t: 13\n\nDescrizione    \t: Tipo non corrispondente - riga 2, "
                                     "campo \"tipo record\" (posizione 1): \"X\"\n\n"
                                     "Nome Eseguibile\t: tormavellino-cli\n\nNome Form\t:  frmCarico.battoncarica\n\n"
                                     "Nome Funzione \t:  frmCarico.battoncarica\n"));
    // The failed load must leave no working copy behind.
    EXPECT_EQ(copieDiLavoro(), QStringList());
}

// A file named as the producer import expects it loads as a producer supply, with the same output.
TEST_F(TestComandoCarica, FornituraDeiProduttoriScelteDalNome)
{
    const QString produttori = QStringLiteral(TORMAVELLINO_CASI_CARICO_PRODUTTORI);
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), produttori + QStringLiteral("/ART30CONF2005.txt")}), 0)
        << errori.toStdString();
    EXPECT_EQ(uscita, QStringLiteral("Carico fornitura correttamente eseguito\n"));
    // Four PRODUTTORI rows and no DOMANDE row: the ART30CONF file name alone sent the file down
    // the producer path.
    EXPECT_EQ(conta(QStringLiteral("PRODUTTORI")), 4);
    EXPECT_EQ(conta(QStringLiteral("DOMANDE")), 0);

    // A producer supply loaded twice is refused in the same words as an invoice supply.
    EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), produttori + QStringLiteral("/ART30CONF2005.txt")}), 1);
    EXPECT_EQ(uscita, QStringLiteral("Fornitura già caricata.\n"));
}

namespace {

// Every file under the folder with its bytes.
QMap<QString, QByteArray> Contenuto(const QString& cartella)
{
    // Keyed by the full path that QDirIterator returns, with hidden files included. A file that
    // cannot be opened is simply left out of the map.
    QMap<QString, QByteArray> file;
    QDirIterator voci(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        QFile voce(voci.next());
        if (voce.open(QIODevice::ReadOnly)) file.insert(voce.fileName(), voce.readAll());
    }
    return file;
}

}  // namespace

// A dry run prints what the load then does, followed by the rows it stores; it leaves every file
// of the program folder, the database first, byte for byte as it was.
TEST_F(TestComandoCarica, LaProvaDiceCosaFaraIlCarico)
{
    const QString produttori = QStringLiteral(TORMAVELLINO_CASI_CARICO_PRODUTTORI);
    // The producer supplies go by their name.
    const QString scartiProduttori = cartellaProgramma() + QStringLiteral("/forniture/ART30CONF_scarti.txt");
    // The folder is created first so that the copy has somewhere to land; the copied name keeps
    // ART30CONF so the file is treated as a producer supply.
    ASSERT_TRUE(QDir().mkpath(cartellaProgramma() + QStringLiteral("/forniture")));
    ASSERT_TRUE(QFile::copy(produttori + QStringLiteral("/scarti.txt"), scartiProduttori));
    // A record type that is no digit: the error log's box, whose row a dry run does not keep either.
    const QString guasta = cartellaProgramma() + QStringLiteral("/forniture/ART30FAT2004.txt");
    QFile fornitura(guasta);
    ASSERT_TRUE(fornitura.open(QIODevice::WriteOnly));
    fornitura.write(QByteArray("0").leftJustified(260, '0') + "\r\n" + QByteArray("X").leftJustified(260, ' ') + "\r\n");
    fornitura.close();

    // Tables whose growth is reported after a dry run, paired by index with the display names
    // further down.
    const QStringList tabelleFatture{QStringLiteral("DOMANDE"), QStringLiteral("FATTURE"), QStringLiteral("BOLLE")};
    const QStringList tabelleProduttori{QStringLiteral("DOMANDE_PRODUTTORI"), QStringLiteral("TAB_UTF"), QStringLiteral("PRODUTTORI")};
    const struct {
        QString file;
        int esito;
    } casi[] = {
        {Casi + QStringLiteral("/ART30FAT2005.txt"), 0},
        {Casi + QStringLiteral("/ART30FAT2005.txt"), 1},  // already loaded
        {Casi + QStringLiteral("/scarti.txt"), 1},
        {Casi + QStringLiteral("/riga-259.txt"), 1},
        {Casi + QStringLiteral("/lavorazione-sconosciuta.txt"), 1},
        {Casi + QStringLiteral("/ordine-23-23.txt"), 0},
        {produttori + QStringLiteral("/ART30CONF2005.txt"), 0},
        {produttori + QStringLiteral("/ART30CONF2005.txt"), 1},
        {scartiProduttori, 1},
        {guasta, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.file.toStdString());
        // Any path containing ART30CONF, including the copied scarti file, is reported against the
        // producer tables; every other path is reported against the invoice tables.
        const bool diProduttori = caso.file.contains(QStringLiteral("ART30CONF"));
        const QStringList tabelle = diProduttori ? tabelleProduttori : tabelleFatture;
        QList<int> prima;
        for (const QString& tabella : tabelle) prima << conta(tabella);
        // The counts are taken and dbDati is reset before the snapshot, so the dry run starts from
        // the same state as the real run that follows.
        stato.dbDati.reset();
        const QMap<QString, QByteArray> file = Contenuto(cartellaProgramma());

        EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), QStringLiteral("--prova"), caso.file}), caso.esito);
        const QString prova = uscita, erroriProva = errori;
        // The dry run must not touch any byte of any file, the database included.
        EXPECT_TRUE(Contenuto(cartellaProgramma()) == file);

        // The real run must end with the same exit code as the dry run, refusals included.
        EXPECT_EQ(esegui({QStringLiteral("carica-fornitura"), caso.file}), caso.esito);
        const QStringList nomi = diProduttori ? QStringList{QStringLiteral("Domande"), QStringLiteral("Certificati UTF"),
                                                            QStringLiteral("Produttori")}
                                              : QStringList{QStringLiteral("Domande"), QStringLiteral("Fatture"),
                                                            QStringLiteral("Bolle")};
        QString conteggi;
        // Each line is a display name, a tab and the rows the real run added. For example, if
        // DOMANDE went from 0 to 2, the line is "Domande\t2".
        for (qsizetype i = 0; i < tabelle.size(); ++i)
            conteggi += nomi[i] + u'\t' + QString::number(conta(tabelle[i]) - prima[i]) + u'\n';
        // The dry run's output must be the real output followed by these count lines, and its
        // standard error must match as well.
        EXPECT_EQ(prova, uscita + conteggi);
        EXPECT_EQ(erroriProva, errori);
    }
    // Across all cases exactly one LOGERR row remains, so the dry run of the broken file left none
    // of its own.
    EXPECT_EQ(conta(QStringLiteral("LOGERR")), 1) << "the load kept its error log's row";
}
