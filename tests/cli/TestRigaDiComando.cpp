/*
 * Runs the built tormavellino-cli as a separate process and checks exit codes and output for
 * verifica, usage errors, the Italian help pages, and an installed layout that keeps its data
 * under the user's home. Most runs go through esegui, which starts a copy of the program kept in a
 * temporary folder and waits up to ten seconds. The installed test starts its own copy with its
 * own environment. The ScaricaDomanda fixture builds one invoice application in a test database,
 * passed with --database. Against it, the file checks the refusals of scarica-domanda and one
 * completed export.
 */
#include "AmbienteProva.h"
#include "StampaQString.h"
#include "core/Costanti.h"
#include "data/SchemaDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Result of one run: exit code, and standard output and standard error decoded as UTF-8.
struct Uscita {
    int esito;
    QString testo;
    QString errori;
};

// The program runs from a copy in a folder of its own, so the working files it writes beside
// itself never reach the build's program folder.
QString cliInCartellaPropria()
{
    // Both statics live for the whole test binary, so the copy is made only on the first call and
    // every later run reuses it; the temporary folder is removed when the binary exits.
    static QTemporaryDir cartella;
    static const QString cli = [] {
        const QString percorso = cartella.filePath(QStringLiteral("tormavellino-cli"));
        QFile::copy(QStringLiteral(TORMAVELLINO_CLI), percorso);
        return percorso;
    }();
    return cli;
}

Uscita esegui(const QStringList& argomenti)
{
    QProcess processo;
    processo.start(cliInCartellaPropria(), argomenti);
    // A run that does not finish within 10 seconds fails the test, but whatever was read is still
    // returned.
    EXPECT_TRUE(processo.waitForFinished(10000));
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

}  // namespace

TEST(RigaDiComando, Verifica)
{
    const struct {
        QStringList argomenti;
        int esito;
        QString testo;
    } casi[] = {
        {{"verifica", "RSSMRA80A01H501U", "00743110157"}, 0, "RSSMRA80A01H501U\tvalido\n00743110157\tvalido\n"},
        {{"verifica", "00743110156", "12,5", ""}, 1, "00743110156\tnon valido\n12,5\tnon valido\n\tnon valido\n"},
        {{"verifica", "RSSMRA80A01HRLMS"}, 1, "RSSMRA80A01HRLMS\tnon valido\n"},
        {{"verifica", "--omocodia", "si", "RSSMRA80A01HRLMS"}, 0, "RSSMRA80A01HRLMS\tvalido\n"},
        {{"verifica", "--omocodia", "no", "RSSMRA80A01HRLMS", "RSSMRA80A01H501U"}, 1,
         "RSSMRA80A01HRLMS\tnon valido\nRSSMRA80A01H501U\tvalido\n"},
        {{"--database", "altro.mdb", "verifica", "00743110157"}, 0, "00743110157\tvalido\n"},
    };
    for (const auto& caso : casi) {
        const Uscita uscita = esegui(caso.argomenti);
        EXPECT_EQ(uscita.esito, caso.esito) << caso.argomenti.join(u' ').toStdString();
        EXPECT_EQ(uscita.testo, caso.testo) << caso.argomenti.join(u' ').toStdString();
    }
}

TEST(RigaDiComando, UsoErrato)
{
    // Usage errors: no arguments, verifica with no values, an --omocodia value other than si or
    // no, and an unknown verb.
    const QStringList casi[] = {{}, {"verifica"}, {"verifica", "--omocodia", "forse", "X"}, {"sconosciuto"}};
    for (const auto& argomenti : casi) {
        const Uscita uscita = esegui(argomenti);
        EXPECT_EQ(uscita.esito, 2) << argomenti.join(u' ').toStdString();
        EXPECT_TRUE(uscita.errori.startsWith(QStringLiteral("Uso non corretto"))) << uscita.errori.toStdString();
    }
}

TEST(RigaDiComando, AiutoInItaliano)
{
    const Uscita generale = esegui({"--help"});
    EXPECT_EQ(generale.esito, 0);
    EXPECT_TRUE(generale.testo.contains(QStringLiteral("verifica"))) << generale.testo.toStdString();
    EXPECT_TRUE(generale.testo.contains(QStringLiteral("--database FILE")));
    const Uscita verifica = esegui({"verifica", "--help"});
    EXPECT_EQ(verifica.esito, 0);
    EXPECT_TRUE(verifica.testo.contains(QStringLiteral("--omocodia si|no"))) << verifica.testo.toStdString();

    // Every verb's help in Italian, with its accents, and nothing on standard error.
    for (const QStringList& argomenti : {QStringList{"--help"}, QStringList{"stampa", "--help"},
                                         QStringList{"carica-fornitura", "--help"}, QStringList{"scarica-domanda", "--help"},
                                         QStringList{"scarica-domanda-produttore", "--help"}, QStringList{"backup", "--help"},
                                         QStringList{"restore", "--help"}, QStringList{"calcola-aiuto", "--help"},
                                         QStringList{"stampa", "utf", "--help"}}) {
        const Uscita aiuto = esegui(argomenti);
        const QString nome = argomenti.join(u' ');
        EXPECT_EQ(aiuto.esito, 0) << nome.toStdString();
        EXPECT_TRUE(aiuto.errori.isEmpty()) << nome.toStdString() << ": " << aiuto.errori.toStdString();
        // Neither the parser's English headings nor apostrophes standing in for accents may
        // appear.
        for (const char* inglese : {"Subcommands", "Options", "Usage", "e' ", "a' ", "perche'"}) {
            EXPECT_FALSE(aiuto.testo.contains(QString::fromLatin1(inglese))) << nome.toStdString() << ": " << inglese;
        }
    }
    EXPECT_TRUE(generale.testo.contains(QStringLiteral("Comandi:")));
    // A real accented letter must appear in the general help.
    EXPECT_TRUE(generale.testo.contains(QStringLiteral("è")));
}

// Installed, a verb works in the user's data folder, made from the shipped database by the first
// verb that needs it; one that cannot be used stops the verb before anything is made.
TEST(RigaDiComando, InstallatoLavoraNellaCartellaDeiDati)
{
    QTemporaryDir radice;
    const QString cli = radice.filePath(QStringLiteral("usr/bin/tormavellino-cli"));
    // The shipped database sits in the share folder beside bin, as an install lays it out.
    const QString spedito = radice.filePath(QStringLiteral("usr/share/tormavellino/database/art30.mdb"));
    QDir().mkpath(QFileInfo(cli).absolutePath());
    QDir().mkpath(QFileInfo(spedito).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORMAVELLINO_CLI), cli));
    SchemaDatabase::creaDatabase(spedito, md_Globali::PASSWORD_DB);
    const auto esegui = [&cli](const QString& casa, const QStringList& argomenti) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME is removed and HOME points at casa, so the data folder comes out as
        // casa/.local/share/tormavellino.
        ambiente.remove(QStringLiteral("XDG_DATA_HOME"));
        ambiente.insert(QStringLiteral("HOME"), casa);
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.start(cli, argomenti);
        EXPECT_TRUE(processo.waitForFinished(30000));
        return Uscita{processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
                      QString::fromUtf8(processo.readAllStandardError())};
    };
    const QString casa = radice.filePath(QStringLiteral("home/anna"));
    const QString dati = casa + QStringLiteral("/.local/share/tormavellino");
    const QString archivio = radice.filePath(QStringLiteral("archivio"));
    QDir().mkpath(archivio);

    // --version reports the data folder without creating it; casa does not exist afterwards.
    const Uscita versione = esegui(casa, {"--version"});
    EXPECT_EQ(versione.esito, 0);
    EXPECT_EQ(versione.testo,
              QStringLiteral("tormavellino-cli " TORMAVELLINO_VERSIONE "\nCartella dei dati: ") + dati + u'\n');
    EXPECT_FALSE(QFileInfo::exists(casa));

    // The first verb that needs the database copies the shipped one into the data folder. The
    // backup lands in the archive folder, and nothing is written beside the executable.
    const Uscita salvataggio = esegui(casa, {"backup", "--cartella", archivio});
    EXPECT_EQ(salvataggio.esito, 0) << salvataggio.errori.toStdString();
    EXPECT_TRUE(QFileInfo(dati + QStringLiteral("/database/art30.mdb")).isFile());
    EXPECT_TRUE(QFileInfo(archivio + QStringLiteral("/art30.bkp")).isFile());
    EXPECT_FALSE(QFileInfo::exists(radice.filePath(QStringLiteral("usr/bin/database"))));

    const QString bloccata = radice.filePath(QStringLiteral("bloccata"));
    // With HOME pointing at a plain file, the data folder cannot be made. The verb stops with exit
    // 1, and the file stays a file.
    QFile(bloccata).open(QIODevice::WriteOnly);
    const Uscita rifiuto = esegui(bloccata, {"backup", "--cartella", archivio});
    EXPECT_EQ(rifiuto.esito, 1);
    EXPECT_TRUE(rifiuto.errori.startsWith(QStringLiteral("La cartella dei dati non è utilizzabile:\n") + bloccata))
        << rifiuto.errori.toStdString();
    EXPECT_TRUE(QFileInfo(bloccata).isFile());
}

class ScaricaDomanda : public AmbienteProva {
protected:
    ScaricaDomanda()
    {
        apriDatabase().eseguiScript(QStringLiteral(
            "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
            "INSERT INTO DOMANDE (ID_DOMANDA, DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, "
            "DATA_CAMP, PROG_INVIO) VALUES (1, '00000012345', '01', 1, '30', 'N', 'N', '1', '2005', 0);"
            "INSERT INTO FATTURE (ID_FATTURA, ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, QTA_LAVO, "
            "ID_LAVORAZIONE) VALUES (1, 1, '00743110157', 'CANTINA DEL VALLO', '7', '01/02/2006', '12,5000', 1);"
            "INSERT INTO BOLLE (ID_BOLLA, FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, QUANTITA_PRODOTTO) "
            "VALUES (1, 1, 'B1', '30/01/2006', '12,4000');"));
        stato.dbDati.reset();
    }
    void sql(const QString& istruzione)
    {
        apriDatabase().esegui(istruzione);
        stato.dbDati.reset();
    }
    Uscita scarica(const QString& cartella, const QString& domanda = QStringLiteral("12345"))
    {
        // Every run names the fixture's database explicitly and uses progressive 1.
        return esegui({"--database", fileDatabase(), "scarica-domanda", "--domanda", domanda, "--progressivo", "1",
                       "--cartella", cartella});
    }
    QTemporaryDir destinazione;
};

TEST_F(ScaricaDomanda, RifiutiEScarico)
{
    const struct {
        QString prima, cartella, domanda;
        int esito;
        QString errori;
    } rifiuti[] = {
        {"", destinazione.path(), "99", 1, "Domanda non trovata.\n"},
        {"", destinazione.path(), "12345", 1, "La domanda non risulta stampata: stamparla prima dello scarico.\n"},
        {"UPDATE DOMANDE SET STAM = 'S'", destinazione.path(), "12345", 1,
         "La domanda presenta incogruenze tra la somma\ndel prodotto distillato delle fatture e la somma del "
         "prodotto delle bolle di consegna.\n - CANTINA DEL VALLO fattura n° 7\n"},
        {"UPDATE BOLLE SET QUANTITA_PRODOTTO = '12,5'", "/media/floppy0/", "12345", 1,
         "Lo scarico su dischetto chiede conferme: usare la finestra del programma.\n"},
    };
    for (const auto& caso : rifiuti) {
        if (!caso.prima.isEmpty()) sql(caso.prima);
        const Uscita uscita = scarica(caso.cartella, caso.domanda);
        EXPECT_EQ(uscita.esito, caso.esito) << caso.errori.toStdString();
        EXPECT_EQ(uscita.errori, caso.errori);
        EXPECT_TRUE(uscita.testo.isEmpty());
    }
    // None of the refusals moved the PROG_DSK counter off 0.
    EXPECT_EQ(leggi(QStringLiteral("SELECT PROG FROM PROG_DSK")), QStringLiteral("0"));
    stato.dbDati.reset();

    const Uscita uscita = scarica(destinazione.path() + u'/');
    EXPECT_EQ(uscita.esito, 0) << uscita.errori.toStdString();
    EXPECT_EQ(uscita.testo, destinazione.filePath(QStringLiteral("KalvorFAT.001")) + u'\n');
    // Four records of 262 bytes each. The trailing slash passed above must not show up doubled in
    // the printed path.
    EXPECT_EQ(QFileInfo(destinazione.filePath(QStringLiteral("KalvorFAT.001"))).size(), 4 * 262);
    EXPECT_EQ(leggi(QStringLiteral("SELECT SCAR || PROG_INVIO FROM DOMANDE")), QStringLiteral("S1"));
}
