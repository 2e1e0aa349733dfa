/*
 * Tests error handling. FormattaNumeroErrore pads error numbers, ScriviLogErrore writes a LOGERR
 * row and shows the "Gestione Errori" box, and with no open database it shows a blocking-anomaly
 * box and ends the program. Trappola logs an exception and goes on, CartellaDatabase joins paths,
 * and a failed ApriDatabase shows a box and ends the program. Boxes are declared in advance with
 * messaggi.aspetta, and terminations are read from applicazione.terminazioni, both supplied by
 * AmbienteProva.
 */
#include "AmbienteProva.h"

#include "core/Costanti.h"
#include "core/GestioneDataBase.h"
#include "core/LogErrori.h"

#include <QFile>

namespace {

class TestLogErrori : public AmbienteProva {
protected:
    // Joins every LOGERR column with '|', so one comparison checks the whole row.
    QString rigaLog()
    {
        return leggi(QStringLiteral("SELECT SETTORE || '|' || DATA_APPL || '|' || ORA_APPL || '|' || DESC_APPL || '|' || "
                                    "CODI_ERRO || '|' || DESC_ERRO || '|' || FLAG_STAM FROM LOGERR"));
    }
};

// The same label fills both the form name and the function name. Lines are separated by "\n\r\n",
// and the box shows the number as passed, without padding.
Messaggio boxGestioneErrori(const QString& numero, const QString& descrizione, const QString& etichetta)
{
    return {Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
            QStringLiteral("Errore numero\t: ") + numero + QStringLiteral("\n\r\nDescrizione    \t: ") + descrizione +
                QStringLiteral("\n\r\nNome Eseguibile\t: tormavellino\n\r\nNome Form\t: ") + etichetta +
                QStringLiteral("\n\r\nNome Funzione \t: ") + etichetta};
}

}  // namespace

TEST(NumeroErrore, CinqueCifreConZeriESegno)
{
    // Numbers are padded to five digits. Longer numbers stay as they are, and a negative number
    // gets its sign before the padding (-5 becomes "-00005"). The lowest int is written as
    // -2147483647 - 1, because the literal 2147483648 does not fit in an int.
    const struct {
        qint32 numero;
        const char* atteso;
    } casi[] = {{3021, "03021"}, {94, "00094"}, {0, "00000"}, {123456, "123456"}, {-5, "-00005"},
                {-2147483647 - 1, "-2147483648"}};
    for (const auto& caso : casi) EXPECT_EQ(LogErrori::FormattaNumeroErrore(caso.numero), QString::fromLatin1(caso.atteso));
}

TEST_F(TestLogErrori, RigaEBoxDiUnErrore)
{
    apriDatabase();
    // Declared before the call, so the box ScriviLogErrore shows is matched against it.
    messaggi.aspetta(boxGestioneErrori(QStringLiteral("3021"), QStringLiteral("L'operazione \"richiesta\" non c'è"),
                                       QStringLiteral(" frmCarico.AllineaDB")));
    ScriviLogErrore(contesto, QStringLiteral("GE'"), QStringLiteral(" frmCarico.AllineaDB"), 3021,
                    QStringLiteral("L'operazione \"richiesta\" non c'è"));
    // The row keeps the quote in SETTORE and the leading space in DESC_APPL. CODI_ERRO is padded
    // to "03021" and FLAG_STAM is "N".
    EXPECT_EQ(rigaLog(), QStringLiteral("GE'|15/03/2006|09:30:05| frmCarico.AllineaDB|03021|"
                                        "L'operazione \"richiesta\" non c'è|N"));
    // An ordinary error neither ends the program nor leaves it waiting.
    EXPECT_FALSE(applicazione.terminato());
    EXPECT_FALSE(applicazione.attesa);
}

TEST_F(TestLogErrori, SenzaDatabaseApertoAnomaliaBloccanteEFine)
{
    // apriDatabase is not called, so there is nothing to log into. The error becomes a critical
    // box, with lines separated by a bare "\r".
    messaggi.aspetta({Icona::Critico, Pulsanti::Ok, 0, QStringLiteral("Consultare il servizio tecnico"),
                      QStringLiteral("SI E' VERIFICATA UNA ANOMALIA BLOCCANTE:\r\rERRORE NUMERO - 94\r\r"
                                     "DESCRIZIONE - Uso non valido di Null\r\rSETTORE - FrmSelezione.SEL_RECORD\r\r"
                                     "appuntarsi il tipo di errore e contattare il servizio tecnico.")});
    ScriviLogErrore(contesto, QStringLiteral("GE"), QStringLiteral("FrmSelezione.SEL_RECORD"), 94,
                    QStringLiteral("Uso non valido di Null"));
    // Exactly one termination, with code 1.
    EXPECT_EQ(applicazione.terminazioni, QList<int>{1});
}

TEST_F(TestLogErrori, TrappolaRegistraEProsegue)
{
    Database& db = apriDatabase();
    bool dopo = false;
    messaggi.aspetta(boxGestioneErrori(QStringLiteral("3001"), QStringLiteral("no such table: NESSUNA"),
                                       QStringLiteral("FrmDomanda.MetodiDOMANDA ")));
    // The DELETE on a missing table throws. Trappola catches it, logs it with an empty SETTORE and
    // returns false, and the assignment after the failing statement never runs.
    const bool esito = Trappola(contesto, QStringLiteral("FrmDomanda.MetodiDOMANDA "), [&] {
        db.esegui(QStringLiteral("INSERT INTO CAMPAGNA (ANNUALITA) VALUES ('2006')"));
        db.esegui(QStringLiteral("DELETE FROM NESSUNA"));
        dopo = true;
    });
    EXPECT_FALSE(esito);
    EXPECT_FALSE(dopo);
    // There is no rollback: the count includes the row inserted before the error.
    EXPECT_EQ(conta(QStringLiteral("CAMPAGNA")), 6) << "quanto fatto prima dell'errore resta fatto";
    EXPECT_EQ(leggi(QStringLiteral("SELECT SETTORE || '|' || CODI_ERRO FROM LOGERR")), QStringLiteral("|03001"));
    // A body that does not throw makes Trappola return true.
    EXPECT_TRUE(Trappola(contesto, QStringLiteral("x"), [] {}));
}

TEST(CartellaDatabase, UnSoloSeparatore)
{
    // Exactly one '/' goes before "database/", whether the folder ends with a slash or is the root
    // itself.
    EXPECT_EQ(Gestione_DataBase::CartellaDatabase(QStringLiteral("/opt/tormavellino")),
              QStringLiteral("/opt/tormavellino/database/"));
    EXPECT_EQ(Gestione_DataBase::CartellaDatabase(QStringLiteral("/")), QStringLiteral("/database/"));
    EXPECT_EQ(Gestione_DataBase::CartellaDatabase(QStringLiteral("/media/prog/")), QStringLiteral("/media/prog/database/"));
}

TEST_F(TestLogErrori, AperturaFallitaMostraIlBoxEFinisce)
{
    const struct {
        const char* caso;
        std::function<void()> prepara;
        const char* testo;
    } casi[] = {
        {"chiave errata",
         [&] {
             // Replaces the database with one opened under another key. The CREATE TABLE gives it
             // content, so opening it with the program's key fails.
             QFile::remove(fileDatabase());
             auto db = Database::crea(fileDatabase(), QStringLiteral("ALTRA"));
             db->esegui(QStringLiteral("CREATE TABLE T (A)"));
         },
         "Numero Errore: 3026\r\n\r\nDescrizione Errore: file is encrypted or is not a database\r\n\r\n\r\n\r\n"},
        {"file mancante", [&] { QFile::remove(fileDatabase()); },
         "Numero Errore: 3014\r\n\r\nDescrizione Errore: unable to open database file\r\n\r\n\r\n\r\n"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        caso.prepara();
        // Cleared for each case, so each case counts only its own termination.
        applicazione.terminazioni.clear();
        messaggi.aspetta({Icona::Critico, Pulsanti::Ok, 0, md_Globali::TITOLO_MESSAGGI, QString::fromUtf8(caso.testo)});
        EXPECT_FALSE(Gestione_DataBase::ApriDatabase(contesto, false));
        EXPECT_EQ(applicazione.terminazioni, QList<int>{1});
        // After a failed open, no database handle is kept.
        EXPECT_EQ(stato.dbDati, nullptr);
        messaggi.verificaCompletato();
    }
    // After the missing-file case, ApriDatabase has not created an empty file.
    EXPECT_FALSE(QFile::exists(fileDatabase())) << "nessun database vuoto creato al suo posto";
}
