/*
 * Tests the start-up checks of Avvio::ControlliAvvio and the start-up window frmSpalsh against the
 * prepared database of AmbienteProva. The helpers reshape the database or read its table names,
 * and then release stato.dbDati, so each check opens the database by itself. The cases cover a
 * database in order, an older layout that is upgraded once and not again on a later day, a version
 * string that differs from the executable's and stops the run with code 1, a dropped table that is
 * logged in LOGERR before ending, and passing the start-up window to the menu.
 */
#include "AmbienteProva.h"

#include "app/FrmMenu.h"
#include "core/Avvio.h"
#include "core/Costanti.h"
#include "app/frmSpalsh.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

class TestAvvio : public AmbienteProva {
protected:
    // Turns the fresh database into one of the older layout: a SETUP table, no tab_setup.
    void strutturaPrecedente(const QString& nomeTabella)
    {
        Database& db = apriDatabase();
        db.esegui(QStringLiteral("DROP TABLE tab_setup"));
        db.esegui(QStringLiteral("DROP TABLE TAB_Fornitura"));
        // The table name comes from the caller and is quoted, so its case stands as given; the
        // test passes "Setup" to check that the upgrade finds it whatever its case.
        db.esegui(QStringLiteral("CREATE TABLE \"%1\" (VERSIONE TEXT)").arg(nomeTabella));
        // Releasing the handle leaves no open database behind, so the code under test meets the
        // changed layout on its own open.
        stato.dbDati.reset();
    }
    QStringList tabelle()
    {
        QStringList nomi = apriDatabase().tabelle();
        // The names are read first and the handle is released afterwards, so the caller gets the
        // list with no database left open.
        stato.dbDati.reset();
        return nomi;
    }
};

}  // namespace

TEST_F(TestAvvio, DatabaseInOrdine)
{
    EXPECT_TRUE(Avvio::ControlliAvvio(contesto));
    // These values come from the fixture's database; the check copies them into stato.
    EXPECT_EQ(stato.sUltimaCampagna, QStringLiteral("2005"));
    EXPECT_EQ(stato.sVersioneDB, QStringLiteral("1.0.0"));
    EXPECT_EQ(stato.sDataVersione, QStringLiteral("01/12/2005"));
    EXPECT_EQ(stato.dbDati, nullptr) << "il database si richiude dopo i controlli";
    EXPECT_FALSE(applicazione.terminato());
}

TEST_F(TestAvvio, StrutturaPrecedenteAggiornataUnaVoltaSola)
{
    strutturaPrecedente(QStringLiteral("Setup"));
    EXPECT_TRUE(Avvio::ControlliAvvio(contesto));
    const QStringList dopo = tabelle();
    // The old table must be gone under any case, while the new tables carry exactly these names.
    EXPECT_FALSE(dopo.contains(QStringLiteral("Setup"), Qt::CaseInsensitive));
    EXPECT_TRUE(dopo.contains(QStringLiteral("tab_setup")));
    EXPECT_TRUE(dopo.contains(QStringLiteral("TAB_Fornitura")));
    EXPECT_EQ(leggi(QStringLiteral("SELECT VERSIONE || '|' || data_versione || '|' || DESCRIZIONE FROM tab_setup")),
              QStringLiteral("1.0.0|15/03/2006|Distilleria ART.30 con Carico, Gestione, Scarico."));
    // After the upgrade, tab_setup holds the one row with the current version and TAB_Fornitura
    // starts empty.
    EXPECT_EQ(conta(QStringLiteral("TAB_Fornitura")), 0);
    // The row is a marker: if a second run rebuilt TAB_Fornitura, the count below would fall back
    // to 0.
    apriDatabase().esegui(QStringLiteral("INSERT INTO TAB_Fornitura (CAMPAGNA) VALUES ('2005')"));
    stato.dbDati.reset();

    // A later day on the clock must not bring a second upgrade: tab_setup keeps one row with its
    // date, and the marker row stays.
    applicazione.orologio = applicazione.orologio.addDays(1);
    EXPECT_TRUE(Avvio::ControlliAvvio(contesto));
    EXPECT_EQ(conta(QStringLiteral("tab_setup")), 1) << "nessun secondo aggiornamento";
    EXPECT_EQ(conta(QStringLiteral("TAB_Fornitura")), 1);
    EXPECT_EQ(leggi(QStringLiteral("SELECT data_versione FROM tab_setup")), QStringLiteral("15/03/2006"));
}

TEST_F(TestAvvio, VersioneDiversaInUnSoloCarattereFerma)
{
    // Each string is a near miss of the executable's "1.0.0": a trailing space, a shorter form, a
    // different last digit, a leading space. All four must stop the run, so the comparison neither
    // trims nor matches on a prefix.
    for (const char* versione : {"1.0.0 ", "1.0", "1.0.1", " 1.0.0"}) {
        SCOPED_TRACE(versione);
        apriDatabase().esegui(QStringLiteral("UPDATE tab_setup SET VERSIONE = ?1"), {QString::fromLatin1(versione)});
        stato.dbDati.reset();
        // The recorded exits are cleared in each round, so every round expects exactly one
        // termination, with code 1.
        applicazione.terminazioni.clear();
        // The message quotes the database version exactly as stored, spaces included, followed by
        // the executable's version.
        messaggi.aspetta({Icona::Critico, Pulsanti::Ok, 0, QStringLiteral("TORMAVELLINO"),
                          QStringLiteral("Aggiornamento fallito contattare assistenza\r\nVersioni non congruenti DB ") +
                              QString::fromLatin1(versione) + QStringLiteral(" - ExE 1.0.0")});
        EXPECT_FALSE(Avvio::ControlliAvvio(contesto));
        EXPECT_EQ(applicazione.terminazioni, QList<int>{1});
        messaggi.verificaCompletato();
        stato.dbDati.reset();
    }
    // Across all four rounds, a version mismatch is only shown to the user and is never written to
    // LOGERR.
    EXPECT_EQ(conta(QStringLiteral("LOGERR")), 0) << "la versione diversa non si registra";
}

TEST_F(TestAvvio, TabellaMancanteRegistrataEFine)
{
    // Without CAMPAGNA, the start-up query fails with SQLite's "no such table" text, which the
    // expected message quotes.
    apriDatabase().esegui(QStringLiteral("DROP TABLE CAMPAGNA"));
    stato.dbDati.reset();
    // The error report puts one field on each line, separated by "\n\r\n": the number, the
    // description, the executable, the form and the function.
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, QStringLiteral("Gestione Errori"),
                      QStringLiteral("Errore numero\t: 3001\n\r\nDescrizione    \t: no such table: CAMPAGNA\n\r\n"
                                     "Nome Eseguibile\t: tormavellino\n\r\nNome Form\t: AGGIORNAMENTO VERSIONE\n\r\n"
                                     "Nome Funzione \t: AGGIORNAMENTO VERSIONE")});
    EXPECT_FALSE(Avvio::ControlliAvvio(contesto));
    EXPECT_EQ(applicazione.terminazioni, QList<int>{1});
    // The log stores the error number padded to five digits: 3001 becomes "03001".
    EXPECT_EQ(leggi(QStringLiteral("SELECT DESC_APPL || '|' || CODI_ERRO FROM LOGERR")),
              QStringLiteral("AGGIORNAMENTO VERSIONE|03001"));
}

// A click on a label, or Enter, Space or Esc, passes the start-up window.
TEST_F(TestAvvio, FinestraDiAvvioEClicCheApreIlMenu)
{
    // Each case pairs a name for the trace with the action that passes the window.
    const struct {
        const char* nome;
        std::function<void(frmSpalsh&)> passa;
    } casi[] = {
        {"clic 1", [](frmSpalsh& f) { QTest::mouseClick(f.etichetta(1), Qt::LeftButton); }},
        {"clic 2", [](frmSpalsh& f) { QTest::mouseClick(f.etichetta(2), Qt::LeftButton); }},
        {"Invio", [](frmSpalsh& f) { QTest::keyClick(&f, Qt::Key_Return); }},
        {"Spazio", [](frmSpalsh& f) { QTest::keyClick(&f, Qt::Key_Space); }},
        {"Esc", [](frmSpalsh& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The recorded openings are cleared for each case, so the two expected openings belong to
        // this case alone.
        finestre.aperture.clear();
        frmSpalsh avvio(contesto);
        // Building the window already sets the database folder to the program folder plus
        // "/database/".
        EXPECT_EQ(stato.sPercorsoDB, cartellaProgramma() + QStringLiteral("/database/"));
        EXPECT_EQ(avvio.etichetta(0)->text(), QStringLiteral("Per sistemi Microsoft Windows"));
        EXPECT_EQ(avvio.etichetta(1)->text(), QStringLiteral("Versione 1.0.0"));
        EXPECT_EQ(avvio.etichetta(2)->text(), QStringLiteral("Prosegui"));
        avvio.show();
        // QTRY_VERIFY keeps processing events until the checks started by showing the window have
        // loaded the version.
        QTRY_VERIFY(stato.sVersioneDB == QStringLiteral("1.0.0"));
        EXPECT_TRUE(finestre.aperture.isEmpty()) << "senza clic la finestra resta";
        EXPECT_EQ(QApplication::focusWidget(), &avvio);
        const QPoint centro = avvio.screen()->availableGeometry().center();
        // The frame's centre may sit at most 2 pixels (Manhattan distance) from the centre of the
        // available screen, which allows for rounding.
        EXPECT_LE((avvio.frameGeometry().center() - centro).manhattanLength(), 2) << "al centro dello schermo";

        caso.passa(avvio);
        EXPECT_FALSE(avvio.isVisible());
        // With no distillery stored the menu opens the distillery window while it loads.
        ASSERT_EQ(finestre.aperture.size(), 2);
        EXPECT_EQ(finestre.aperture.at(0).classe, QStringLiteral("frmInizializza"));
        EXPECT_EQ(finestre.aperture.at(1).classe, QStringLiteral("FrmMenu"));
        EXPECT_EQ(finestre.aperture.at(1).modo, ModoFinestra::Principale);
        // The last window handed to the menu must be the FrmMenu itself; the cast returns null for
        // any other class.
        auto* menu = qobject_cast<FrmMenu*>(finestre.aperteNelMenu.last().data());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->windowTitle(),
                  QStringLiteral("Domanda di aiuto alla Distillazione di crisi art. 30 Reg. (CE) 1493/99 e Reg. (CE) "
                                 "1530/05 - Campagna 2005/2006"));
        EXPECT_NE(stato.dbDati, nullptr) << "il menu riapre il database per tutta la sessione";
        // The menu and the database handle are dropped here, so the next case starts with no menu
        // and no open database.
        delete menu;
        stato.dbDati.reset();
    }
}
