/*
 * Checks the stampa verb's PDF printouts for invoice applications and producer applications, and
 * which printouts mark the application as printed. The fixture inserts a distillery and
 * application 00000000123, with one invoice and one delivery note; the producer tests add their
 * own application, certificate and producer rows. Each printout writes the PDF to the --pdf path
 * and prints that path on standard output. A printout with nothing to print exits 1 and leaves no
 * file. The last test stores numbers padded with blanks and shows that both printouts and the
 * export still find them.
 */
#include "AmbienteCli.h"
#include "TestoPdf.h"

#include <QDir>
#include <QFile>

namespace {

class TestComandoStampa : public AmbienteCli {
protected:
    TestComandoStampa()
    {
        Database& db = apriDatabase();
        // The doubled quote is SQL escaping; the stored name is CANTINA D'ALBA, which the producer
        // application PDF must show later.
        db.esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('01234567897', 'CANTINA D''ALBA', 'VIA ROMA 1')"));
        db.esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, "
                                 "PROG_VERS, DATA_CAMP, PROG_INVIO) VALUES ('00000000123', '01', 1, '30', 'N', 'N', '1', "
                                 "'2005', 0)"));
        db.esegui(QStringLiteral("INSERT INTO FATTURE (ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, QTA_PROD, "
                                 "GRAD, PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, QTA_LAVO, ID_LAVORAZIONE) VALUES (1, "
                                 "'00743110157', 'VIGNA SOLE', '7', '01/12/2005', '100,0000', '10,0000', '0,5000', "
                                 "'500,00', '100,00', '600,00', '15/12/2005', '100,0000', 1)"));
        db.esegui(QStringLiteral("INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, QUANTITA_PRODOTTO, GRADO) "
                                 "VALUES (1, 'B1', '02/11/2005', '100,0000', '10,0000')"));
        stato.dbDati.reset();
    }
    // Every PDF goes into the program folder, under the given file name.
    QString pdf(const char* nome) const { return cartellaProgramma() + QLatin1Char('/') + QString::fromLatin1(nome); }
};

}  // namespace

TEST_F(TestComandoStampa, StampeInPdf)
{
    // The application and progressive are given as 123 and 1, without the zero padding of the
    // stored '00000000123' and '01'.
    const QStringList domanda{QStringLiteral("--domanda"), QStringLiteral("123"), QStringLiteral("--progressivo"),
                              QStringLiteral("1")};
    ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("fatture")} + domanda +
                     QStringList{QStringLiteral("--pdf"), pdf("fatture.pdf")}),
              0)
        << errori.toStdString();
    EXPECT_EQ(uscita, pdf("fatture.pdf") + QLatin1Char('\n'));
    EXPECT_TRUE(errori.contains(QStringLiteral("Stampa effettuata con successo.")));
    // Printing the invoices sets the application's STAM to S.
    EXPECT_EQ(leggi(QStringLiteral("SELECT STAM FROM DOMANDE")), QStringLiteral("S")) << "la domanda risulta stampata";
    stato.dbDati.reset();

    ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("bolle")} + domanda +
                     QStringList{QStringLiteral("--pdf"), pdf("bolle.pdf")}),
              0)
        << errori.toStdString();
    // The bolle printout is checked only by size: over 1000 bytes.
    EXPECT_GT(QFile(pdf("bolle.pdf")).size(), 1000);
    // The campaign-wide bolle printout takes no application options.
    ASSERT_EQ(esegui({QStringLiteral("stampa"), QStringLiteral("bolle-campagna"), QStringLiteral("--pdf"),
                      pdf("campagna.pdf")}),
              0)
        << errori.toStdString();
    EXPECT_GT(QFile(pdf("campagna.pdf")).size(), 1000);

    // An unknown application number is refused, and the PDF file is never created.
    EXPECT_EQ(esegui({QStringLiteral("stampa"), QStringLiteral("fatture"), QStringLiteral("--domanda"), QStringLiteral("9"),
                      QStringLiteral("--progressivo"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf("nessuna.pdf")}),
              1);
    EXPECT_TRUE(errori.contains(QStringLiteral("Domanda non trovata.")));
    EXPECT_FALSE(QFile::exists(pdf("nessuna.pdf")));
}

TEST_F(TestComandoStampa, StampeDelProduttoreInPdf)
{
    Database& db = apriDatabase();
    db.esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, ANTICIPO_RICEVUTO, "
                             "PROG_INVIO, DATA_CAMP) VALUES ('30', '00000000077', 'N', 'N', '1', '0,00', 0, '2005')"));
    // The certificate number U'7 contains a quote. It is stored through SQL escaping and passed
    // raw on the command line as U'7.
    db.esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                             "SIGLA_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO) VALUES (1, 'U''7', 'AVELLINO', 'AV', "
                             "'15/01/2006')"));
    db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, TOTALE_AIUTO) "
                             "VALUES ('RSSMRA70A01H501U', 'VIGNA LUNA', '12,5000', '99,00')"));
    db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (1, 1)"));
    stato.dbDati.reset();

    const QStringList domanda{QStringLiteral("--domanda"), QStringLiteral("77"), QStringLiteral("--campagna"),
                              QStringLiteral("2005")};
    ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("utf")} + domanda +
                     QStringList{QStringLiteral("--certificato"), QStringLiteral("U'7"), QStringLiteral("--pdf"), pdf("utf.pdf")}),
              0)
        << errori.toStdString();
    EXPECT_EQ(uscita, pdf("utf.pdf") + QLatin1Char('\n'));
    // The 2005 campaign appears in the PDF text as "Campagna 2005/2006".
    EXPECT_TRUE(testoPdf(pdf("utf.pdf")).contains(QStringLiteral("Campagna 2005/2006")));
    // The certificate printout leaves STAM at N; only the application printout below sets it to S.
    EXPECT_EQ(leggi(QStringLiteral("SELECT STAM FROM DOMANDE_PRODUTTORI")), QStringLiteral("N"));
    stato.dbDati.reset();

    ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("domanda-produttore")} + domanda +
                     QStringList{QStringLiteral("--pdf"), pdf("domanda.pdf")}),
              0)
        << errori.toStdString();
    const QString testo = testoPdf(pdf("domanda.pdf"));
    EXPECT_TRUE(testo.contains(QStringLiteral("VIGNA LUNA")) && testo.contains(QStringLiteral("CANTINA D'ALBA"))) << testo.toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT STAM FROM DOMANDE_PRODUTTORI")), QStringLiteral("S")) << "la domanda risulta stampata";
    stato.dbDati.reset();

    EXPECT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("utf")} + domanda +
                     QStringList{QStringLiteral("--certificato"), QStringLiteral("X9"), QStringLiteral("--pdf"), pdf("nessuno.pdf")}),
              1);
    // A certificate that does not exist yields the "no records" message; the match string keeps
    // its trailing blank.
    EXPECT_TRUE(errori.contains(QStringLiteral("Non ci sono record da stampare. "))) << errori.toStdString();
    EXPECT_FALSE(QFile::exists(pdf("nessuno.pdf")));
}

// An application and a certificate loaded from a supply file keep the blanks that fill their
// fields: the printouts and the export find them by the numbers as typed.
TEST_F(TestComandoStampa, NumeriCaricatiDaUnaFornitura)
{
    Database& db = apriDatabase();
    // The application number is stored padded with blanks to eleven characters, as a supply leaves
    // it.
    db.esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, ANTICIPO_RICEVUTO, "
                             "PROG_INVIO, DATA_CAMP) VALUES ('30', '4455       ', 'N', 'N', '1', '0,00', 0, '2005')"));
    db.esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF, DESCR_UFFICIO_UTF_PROVINCIA, "
                             "SIGLA_UFFICIO_UTF_PROVINCIA, DATA_EMISSIONE_CERTIFICATO, QTA_TOT_VINO_LAVORATO, "
                             "QTA_TOT_ETTOGRADI_VINO_LAVORATO) VALUES (1, 'C9       ', 'AVELLINO', 'AV', '15/01/2006', "
                             "'12,5000', '150,0000')"));
    db.esegui(QStringLiteral("INSERT INTO PRODUTTORI (CODI_FISC, DENOMINAZIONE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, ETTOGRADI, "
                             "TOTALE_AIUTO) VALUES ('RSSMRA70A01H501U', 'VIGNA LUNA', '12,5000', '150,0000', '99,00')"));
    db.esegui(QStringLiteral("INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (1, 1)"));
    stato.dbDati.reset();

    const QStringList domanda{QStringLiteral("--domanda"), QStringLiteral("4455")};
    // The exact number and a lower-case one with a trailing blank must both find the padded 'C9
    // ', and each PDF must show its 150,0000 ettogradi.
    for (const char* certificato : {"C9", "c9 "}) {
        ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("utf")} + domanda +
                         QStringList{QStringLiteral("--certificato"), QString::fromLatin1(certificato),
                                     QStringLiteral("--pdf"), pdf("utf.pdf")}),
                  0)
            << certificato << ": " << errori.toStdString();
        EXPECT_TRUE(testoPdf(pdf("utf.pdf")).contains(QStringLiteral("150,0000"))) << certificato;
    }
    ASSERT_EQ(esegui(QStringList{QStringLiteral("stampa"), QStringLiteral("domanda-produttore")} + domanda +
                     QStringList{QStringLiteral("--pdf"), pdf("domanda.pdf")}),
              0)
        << errori.toStdString();
    // The application printout finds the padded application and marks it as printed, which the
    // export below requires.
    EXPECT_EQ(leggi(QStringLiteral("SELECT STAM FROM DOMANDE_PRODUTTORI")), QStringLiteral("S"));
    stato.dbDati.reset();

    const QString cartella = cartellaProgramma() + QStringLiteral("/scarico");
    ASSERT_TRUE(QDir().mkpath(cartella));
    // The export finds the padded application too and writes the first producer export file into
    // the folder made above.
    EXPECT_EQ(esegui(QStringList{QStringLiteral("scarica-domanda-produttore")} + domanda +
                     QStringList{QStringLiteral("--cartella"), cartella}),
              0)
        << errori.toStdString();
    EXPECT_EQ(uscita, cartella + QStringLiteral("/KalvorCONF.001\n"));
}
