/*
 * Checks ControlloArchivio::Controlla against a database that the fixture first brings into a
 * clean state with ArchivioInRegola. A clean archive gives no findings. Each fault planted on its
 * own gives its own tab-separated line. Findings come sorted by campaign and can be filtered to
 * one campaign. Righe turns findings into their text lines so that whole lists compare in one
 * EXPECT_EQ, and the last test also writes findings out with ControlloArchivio::Salva and checks
 * the bytes of the file.
 */
#include "AmbienteProva.h"
#include "ArchivioInRegola.h"
#include "StampaQString.h"
#include "controllo/ControlloArchivio.h"

#include <QFile>

namespace {

class TestControlloArchivio : public AmbienteProva {
protected:
    // Runs before every test body: the database that AmbienteProva opens goes straight to
    // ArchivioInRegola, so each test starts from the same clean archive.
    TestControlloArchivio() { ArchivioInRegola(apriDatabase()); }
};

// Keeps the order of the findings, because the tests compare the order too; an empty vector gives
// an empty list.
QStringList Righe(const std::vector<Rilievo>& rilievi)
{
    // Filled in the same order as the input vector.
    QStringList righe;
    for (const Rilievo& rilievo : rilievi) righe << rilievo.riga();
    return righe;
}

// Prefixes shared by the expected lines: campaign, side and application number, each followed by a
// tab. The field after them differs by case: the invoice number (a NUME_FATT of '7    ' shows up
// as "7"), a UTF certificate, a tax code, or nothing.
const QString Distillatore = QStringLiteral("2005\tdistillatore\t12345678901\t");
const QString Produttori = QStringLiteral("2005\tproduttori\t00000000555\t");

// One planted fault: a name for SCOPED_TRACE, the SQL that plants it, and the lines expected in
// their order.
struct Caso {
    const char* nome;
    const char* sql;
    QStringList attese;
};

}  // namespace

TEST_F(TestControlloArchivio, ArchivioInRegolaNonHaRilievi)
{
    EXPECT_EQ(Righe(ControlloArchivio::Controlla(*stato.dbDati)), QStringList());
    EXPECT_EQ(Righe(ControlloArchivio::Controlla(*stato.dbDati, QStringLiteral("2006"))), QStringList());
}

// One fault planted in the clean archive gives exactly its line.
TEST_F(TestControlloArchivio, OgniDifettoDaLaSuaRiga)
{
    // Most cases expect one line, but the missing ettogradi total expects two, because it also
    // upsets the quadratura. Deleting only the producer links gives "Certificato UTF senza
    // produttori"; deleting the certificates as well gives "Domanda senza certificati UTF".
    const Caso casi[] = {
        {"quantità delle bolle", "UPDATE BOLLE SET QUANTITA_PRODOTTO = '9,0000'",
         {Distillatore + QStringLiteral("7\tLa domanda presenta incogruenze tra la somma del prodotto distillato delle "
                                        "fatture e la somma del prodotto delle bolle di consegna.")}},
        {"partita IVA della fattura", "UPDATE FATTURE SET CODI_FISC = '00743110158', NUME_FATT = '7    '",
         {Distillatore + QStringLiteral("7\tCodice fiscale o partita iva errato.")}},
        {"codice fiscale mancante", "UPDATE FATTURE SET CODI_FISC = ' '",
         {Distillatore + QStringLiteral("7\tCodice fiscale o partita iva campo obbligatorio.")}},
        {"data della fattura", "UPDATE FATTURE SET DATA_FATT = '31/02/2006'",
         {Distillatore + QStringLiteral("7\tData della fattura: Data non valida")}},
        {"data di introduzione mancante", "UPDATE FATTURE SET DATA_COMP = NULL",
         {Distillatore + QStringLiteral("7\tData di introduzione campo obbligatorio.")}},
        {"data della bolla", "UPDATE BOLLE SET DATA_PAGA = '20/13/2006'",
         {Distillatore + QStringLiteral("7\tBolla n° B1 - Data pagamento: Data non valida")}},
        {"quantità che non è un numero", "UPDATE FATTURE SET QTA_LAVO = 'DIECI'",
         {Distillatore + QStringLiteral("\tTipo non corrispondente")}},
        {"domanda senza certificati", "DELETE FROM TAB_ID_UTF_PRODUTTORE; DELETE FROM TAB_UTF",
         {Produttori + QStringLiteral("\tDomanda senza certificati UTF.")}},
        {"certificato senza produttori", "DELETE FROM TAB_ID_UTF_PRODUTTORE",
         {Produttori + QStringLiteral("UTF1\tCertificato UTF senza produttori.")}},
        {"quadratura", "UPDATE TAB_UTF SET QTA_TOT_VINO_LAVORATO = '100,0001'",
         {Produttori + QStringLiteral("UTF1\tLe quantità di vino risultante dei certificati Utf non corispondono con le "
                                      "quantità inserite per i singoli produttori.")}},
        {"aiuto diverso dal calcolo", "UPDATE PRODUTTORI SET AIUTO_ALCOLE_GREZZO = '11404,00'",
         {Produttori + QStringLiteral("RSSMRA80A01H501U\tSi sono rilevate delle differenze nei calcoli Automatici : "
                                      "Il valore calcolato degli Aiuto alcole grezzo é 11405,00")}},
        {"quantità diversa dal calcolo", "UPDATE PRODUTTORI SET QTA_ALCOLE_GREZZO = '49,0000'",
         {Produttori + QStringLiteral("RSSMRA80A01H501U\tSi sono rilevate delle differenze nei calcoli Automatici : "
                                      "Il valore calcolato degli Quantità alcole grezzo é 50,0000")}},
        {"certificato senza ettogradi", "UPDATE TAB_UTF SET QTA_TOT_ETTOGRADI_VINO_LAVORATO = '0,0000'",
         {Produttori + QStringLiteral("UTF1\tLe quantità di vino risultante dei certificati Utf non corispondono con le "
                                      "quantità inserite per i singoli produttori."),
          Produttori + QStringLiteral("UTF1\tIl certificato UTF non riporta il totale degli ettogradi del vino lavorato: "
                                      "impossibile effettuare i calcoli automatici.")}},
        {"codice fiscale del produttore", "UPDATE PRODUTTORI SET CODI_FISC = 'RSSMRA80A01H501A'",
         {Produttori + QStringLiteral("RSSMRA80A01H501A\tCodice fiscale o partita iva errato.")}},
        {"anticipo vuoto", "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = ''",
         {Produttori + QStringLiteral("\tImporto ricevuto campo obbligatorio.")}},
        {"anticipo non numerico", "UPDATE DOMANDE_PRODUTTORI SET ANTICIPO_RICEVUTO = '12,A0'",
         {Produttori + QStringLiteral("\tImporto ricevuto errato.")}},
    };
    Database& db = *stato.dbDati;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        db.esegui(QStringLiteral("SAVEPOINT caso"));
        // eseguiScript rather than esegui, because one case holds two statements separated by ';'.
        db.eseguiScript(QString::fromUtf8(caso.sql));
        EXPECT_EQ(Righe(ControlloArchivio::Controlla(db)), caso.attese);
        // Undoes the planted fault, so the next case again sees the clean archive and reports only
        // its own fault.
        db.esegui(QStringLiteral("ROLLBACK TO caso"));
        // Ends the savepoint, so the next iteration opens a new "caso" instead of nesting one
        // inside the old one.
        db.esegui(QStringLiteral("RELEASE caso"));
    }
}

// Two applications with one number are both named, whatever their campaign; the lines come by
// campaign, side and application, and a campaign keeps to its own.
TEST_F(TestControlloArchivio, NumeriRipetutiOrdineECampagna)
{
    Database& db = *stato.dbDati;
    // Adds a produttori application in campaign 2004 with the same number as the 2005 one, and a
    // distillatore application in 2006. last_insert_rowid() ties the invoice to the DOMANDE row
    // just inserted, and its empty DATA_COMP counts as a missing date, just like NULL in the
    // earlier case.
    db.eseguiScript(QStringLiteral(
        "INSERT INTO DOMANDE_PRODUTTORI (TIPO_ARTICOLO, DOMANDA, ANTICIPO_RICEVUTO, DATA_CAMP) VALUES ('30', '00000000555', '1,00', '2004');"
        "INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, DATA_CAMP) VALUES ('00000000001', '01', '2006');"
        "INSERT INTO FATTURE (ID_DOMANDA, CODI_FISC, NUME_FATT, DATA_FATT, DATA_COMP, QTA_LAVO) "
        "VALUES (last_insert_rowid(), '00743110157', '3', '1/1/06', '', '0');"));
    const QString ripetuta = QStringLiteral("\t00000000555\t\tDomanda Produttore già esistente.");
    // Campaign 2004 comes first. Within it, the repeated-number line comes before the
    // missing-certificates line, because the new 2004 application has no UTF certificate. Then
    // come 2005 and 2006.
    EXPECT_EQ(Righe(ControlloArchivio::Controlla(db)),
              (QStringList{QStringLiteral("2004\tproduttori") + ripetuta,
                           QStringLiteral("2004\tproduttori\t00000000555\t\tDomanda senza certificati UTF."),
                           QStringLiteral("2005\tproduttori") + ripetuta,
                           QStringLiteral("2006\tdistillatore\t00000000001\t3\tData di introduzione campo obbligatorio.")}));
    // With the "2005" filter, only the 2005 line is left, yet it still reports the repeated number
    // held by the 2004 application.
    EXPECT_EQ(Righe(ControlloArchivio::Controlla(db, QStringLiteral("2005"))),
              QStringList{QStringLiteral("2005\tproduttori") + ripetuta});

    // The file holds the same lines, Windows-1252 with CR LF.
    const QString file = cartellaProgramma() + QStringLiteral("/rilievi.txt");
    ControlloArchivio::Salva(ControlloArchivio::Controlla(db, QStringLiteral("2005")), file);
    QFile salvato(file);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    // "già" is written with its à as the single byte 0xE0.
    EXPECT_EQ(salvato.readAll(), QByteArray("2005\tproduttori\t00000000555\t\tDomanda Produttore gi\xE0 esistente.\r\n"));
}
