/*
 * Exercises the scarica-domanda-produttore verb on one producer application built by the fixture.
 * The producer's 9 hl and 108 ettogradi do not square with the certificate's 10 hl and 120
 * ettogradi. Each refusal must exit 1 with a message only, write nothing to the destination, leave
 * no working copy and leave the PROG_DSK counter at 0. The sql helper applies the change a case
 * needs before it runs. With --continua the export goes ahead after asking the squaring question.
 * Once the quantities square, no question is asked and the next file number is used.
 */
#include "AmbienteCli.h"
#include "StampaQString.h"

#include "exchange/ScaricoConferimenti.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// A producer application 00000054321 of 2005, not printed yet, whose certificate of 10 hl has a
// producer with 9 hl.
class ScaricaDomandaProduttore : public AmbienteCli {
protected:
    ScaricaDomandaProduttore()
    {
        apriDatabase().eseguiScript(QStringLiteral(
            "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
            "INSERT INTO DOMANDE_PRODUTTORI (ID_DOMANDA_PRODUTTORE, TIPO_ARTICOLO, DOMANDA, STAM, SCAR, PROG_VERS, "
            "ANTICIPO_RICEVUTO, PROG_INVIO, DATA_CAMP) VALUES (1, '30', '00000054321', 'N', 'N', '1', '0,00', 0, '2005');"
            "INSERT INTO TAB_UTF (iD_UTF, iD_DOMANDA, NUMERO_CERTIFICATO_UTF, QTA_TOT_VINO_LAVORATO, "
            "QTA_TOT_ETTOGRADI_VINO_LAVORATO) VALUES (1, 1, '123', '10,0000', '120,0000');"
            "INSERT INTO PRODUTTORI (iD_PRODUTTORI, CODI_FISC, DENOMINAZIONE, QTA_VINO_EFFETIVAMENTE_DISTILLATA, ETTOGRADI, "
            "AIUTO_ALCOLE_NEUTRO) VALUES (1, '00743110157', 'CANTINA', '9,0000', '108,0000', '205,29');"
            "INSERT INTO TAB_ID_UTF_PRODUTTORE (iD_UTF, iD_PRODUTTORE) VALUES (1, 1);"));
        // dbDati is reset after writing through apriDatabase, as after every direct write in these
        // tests, before any verb runs.
        stato.dbDati.reset();
    }

    void sql(const QString& istruzione)
    {
        apriDatabase().esegui(istruzione);
        stato.dbDati.reset();
    }

    int scarica(const QStringList& opzioni)
    {
        // The application is passed as 54321, without the leading zeros of the stored
        // "00000054321".
        return esegui(QStringList{"scarica-domanda-produttore", "--domanda", "54321"} + opzioni);
    }

    QTemporaryDir destinazione;
};

TEST_F(ScaricaDomandaProduttore, RifiutiQuadraturaEScarico)
{
    // The box's line ends reach the terminal as plain line feeds.
    const QString domanda = QString(ScaricoConferimenti::DomandaQuadratura).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
    const QString perche = QStringLiteral(
        "Scarico non eseguito: le quantità dei produttori non quadrano con il primo certificato Utf. Indicare "
        "--continua per scaricare comunque.\n");
    const struct {
        QString prima;
        QStringList opzioni;
        QString errori;
    } rifiuti[] = {
        {"", {"--cartella", destinazione.path(), "--campagna", "2004"}, "Domanda non trovata.\n"},
        {"", {"--cartella", destinazione.path()}, "La domanda non risulta stampata: stamparla prima dello scarico.\n"},
        {"UPDATE DOMANDE_PRODUTTORI SET STAM = 'S'", {"--cartella", "/media/floppy0/"},
         "Lo scarico su dischetto chiede conferme: usare la finestra del programma.\n"},
        {"", {"--cartella", destinazione.path(), "--campagna", "2005"}, domanda + perche},
    };
    for (const auto& caso : rifiuti) {
        if (!caso.prima.isEmpty()) sql(caso.prima);
        EXPECT_EQ(scarica(caso.opzioni), 1) << caso.errori.toStdString();
        EXPECT_EQ(errori, caso.errori);
        EXPECT_TRUE(uscita.isEmpty());
    }
    EXPECT_TRUE(QDir(destinazione.path()).isEmpty());
    EXPECT_EQ(copieDiLavoro(), QStringList());
    EXPECT_EQ(leggi(QStringLiteral("SELECT PROG FROM PROG_DSK")), QStringLiteral("0"));
    stato.dbDati.reset();

    const QString file = destinazione.filePath(QStringLiteral("KalvorCONF.001"));
    // The trailing slash must not end up doubled in the printed path of the file.
    EXPECT_EQ(scarica({"--cartella", destinazione.path() + u'/', "--continua"}), 0) << errori.toStdString();
    EXPECT_EQ(errori, domanda);
    EXPECT_EQ(uscita, file + u'\n');
    // Four records of 302 bytes each.
    EXPECT_EQ(QFileInfo(file).size(), 4 * 302);
    // SCAR becomes S and PROG_INVIO becomes 1, concatenated into "S1".
    EXPECT_EQ(leggi(QStringLiteral("SELECT SCAR || PROG_INVIO FROM DOMANDE_PRODUTTORI")), QStringLiteral("S1"));
    stato.dbDati.reset();

    // Once the producer squares, nothing is asked.
    sql(QStringLiteral("UPDATE PRODUTTORI SET QTA_VINO_EFFETIVAMENTE_DISTILLATA = '10', ETTOGRADI = '120'"));
    EXPECT_EQ(scarica({"--cartella", destinazione.path()}), 0) << errori.toStdString();
    EXPECT_EQ(errori, QStringLiteral("I dati hanno passato il controllo di Quadratura.\n"));
    // The second export of the same application takes the next suffix, 002.
    EXPECT_EQ(uscita, destinazione.filePath(QStringLiteral("KalvorCONF.002")) + u'\n');
}
