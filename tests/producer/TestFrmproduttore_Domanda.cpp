/*
 * Drives the producer question form and the static `DomandaProduttore` helpers the way a user
 * would, then checks the rows left in DOMANDE_PRODUTTORI. The fixture puts the shared state in
 * insert mode with the form's title. `apri` builds a new window over the shared context and
 * activates it. Helpers type into fields, pick combo entries and click save, and `riga`/`ultima`
 * read a row back as one '|'-joined string. The tests cover number and advance normalisation, the
 * campaign-dependent article list, the order of save checks (their code lands in
 * `iEsitoControllo`), modification, deletion with error logging, and help keys.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"
#include "VociLista.h"

#include "core/LogErrori.h"
#include "help/FrmHelp.h"
#include "producer/DomandaProduttore.h"
#include "producer/Frmproduttore_Domanda.h"
#include "widgets/CampoTesto.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace {

const QString TITOLO = QStringLiteral(" Domande del distillatore ");
// Joining the columns with '|' lets a whole row be compared as one string, e.g.
// "00000000123|1234,50|30|N|N|1|2005|0".
const QString COLONNE = QStringLiteral(
    "DOMANDA || '|' || ANTICIPO_RICEVUTO || '|' || TIPO_ARTICOLO || '|' || STAM || '|' || SCAR || '|' || PROG_VERS "
    "|| '|' || DATA_CAMP || '|' || PROG_INVIO");

class TestFrmproduttore_Domanda : public AmbienteProduttore {
protected:
    // Mode 7 and operation "I" give insert mode; the tests that need modify mode set `sOperazione`
    // to "M" before `apri` or `attiva`, because the window reads the state when it is activated.
    TestFrmproduttore_Domanda()
    {
        stato.vModoOperativo = 7;
        stato.sTitolo = TITOLO;
        stato.sOperazione = QStringLiteral("I");
    }
    Frmproduttore_Domanda& apri()
    {
        // Assigning a new window destroys the previous one, so a test can reopen the form after a
        // save has closed it.
        m_finestra = std::make_unique<Frmproduttore_Domanda>(contesto);
        attiva(*m_finestra);
        return *m_finestra;
    }
    Frmproduttore_Domanda& finestra() { return *m_finestra; }
    // Types the text into the field and leaves it.
    void scrivi(int campo, const QString& testo)
    {
        CampoTesto* casella = finestra().TxtDati(campo);
        casella->setFocus();
        // Selecting everything first makes the typed text replace the old value instead of being
        // appended to it.
        casella->selectAll();
        QTest::keyClicks(casella, testo);
        // Moving focus to another button is what makes the field lose focus, so the form's exit
        // normalisation runs, e.g. "123456789012" becomes "23456789012".
        finestra().Cmddati(1)->setFocus();
    }
    void scegli(int lista, const QString& voce)
    {
        QComboBox* cbo = finestra().cboDomanda(lista);
        // `findText` gives -1 for a missing entry, which clears the selection.
        cbo->setCurrentIndex(cbo->findText(voce));
        // Setting the index by code does not emit `activated`, so the signal is sent by hand for
        // the form to react as it would to a user's choice.
        Q_EMIT cbo->activated(cbo->currentIndex());
    }
    void salva() { QTest::mouseClick(finestra().Cmddati(0), Qt::LeftButton); }
    QString riga(qint32 id)
    {
        return leggi("SELECT " + COLONNE + " FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1", {id});
    }
    // Rests on the newest insert having the highest ID.
    QString ultima() { return riga(leggi("SELECT max(ID_DOMANDA_PRODUTTORE) FROM DOMANDE_PRODUTTORI").toInt()); }
    void domandaDistillatore(const QString& numero, const QString& articolo)
    {
        // Distiller-side rows are what the save checks compare against; each one gets progressive
        // '01' and campaign '2005'.
        stato.dbDati->esegui("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, TIPO_ARTICOLO, DATA_CAMP) VALUES (?1, '01', ?2, '2005')",
                             {numero, articolo});
    }

    std::unique_ptr<Frmproduttore_Domanda> m_finestra;
};

}  // namespace

TEST(DomandaProduttore, FormaNormaleDiNumeroEAnticipo)
{
    // Numbers are padded with leading zeros to 11 digits, longer ones keep their last 11, and an
    // empty one becomes all zeros.
    const QList<std::pair<QString, QString>> numeri = {
        {"123", "00000000123"}, {"123456789012", "23456789012"}, {"", "00000000000"}};
    for (const auto& [digitato, normale] : numeri) EXPECT_EQ(DomandaProduttore::NumeroNormale(digitato), normale);
    // The advance always gets a comma and two decimals: ",5" gives "0,50" and "12,345" rounds to
    // "12,35".
    const QList<std::pair<QString, QString>> anticipi = {
        {"1234,5", "1234,50"}, {"", "0,00"}, {",5", "0,50"}, {"12,345", "12,35"}, {"1234,50", "1234,50"}};
    for (const auto& [digitato, normale] : anticipi) EXPECT_EQ(DomandaProduttore::AnticipoNormale(digitato), normale);
}

TEST_F(TestFrmproduttore_Domanda, NuovaDomandaNormalizzataESalvata)
{
    apri();
    EXPECT_EQ(finestra().windowTitle(), "Domanda del distillatore");
    EXPECT_EQ(voci(finestra().cboDomanda(0)), QStringList({"2001", "2002", "2003", "2004", "2005"}));
    // Before a campaign is chosen, the article list offers both articles plus an empty entry.
    EXPECT_EQ(voci(finestra().cboDomanda(3)), QStringList({"29", "30", ""}));
    for (int lista : {0, 3}) EXPECT_EQ(finestra().cboDomanda(lista)->currentIndex(), -1) << lista;
    EXPECT_FALSE(finestra().TxtDati(1)->isReadOnly());

    scrivi(1, "123456789012");
    EXPECT_EQ(finestra().TxtDati(1)->text(), "23456789012") << "a longer number keeps its last 11 digits";
    scrivi(1, "12a3");
    scrivi(2, "1234,5");
    EXPECT_EQ(finestra().TxtDati(1)->text(), "00000000123");
    EXPECT_EQ(finestra().TxtDati(2)->text(), "1234,50");
    scegli(0, "2005");
    // Campaign 2005 narrows the articles to "30" and selects it without a user choice.
    EXPECT_EQ(voci(finestra().cboDomanda(3)), QStringList({"30"}));
    EXPECT_EQ(finestra().cboDomanda(3)->currentText(), "30");
    salva();
    // On insert STAM and SCAR are stored as 'N', PROG_VERS as 1 and PROG_INVIO as 0.
    EXPECT_EQ(ultima(), "00000000123|1234,50|30|N|N|1|2005|0");
    EXPECT_FALSE(finestra().isVisible()) << "the window closes after the save";

    // An advance never typed is stored as 0,00; a number the distiller side holds with the same
    // article is accepted.
    domandaDistillatore("00000000044", "29");
    apri();
    scrivi(1, "44");
    scegli(3, "29");
    // Article 29 is picked before the campaign, and 2003 still offers it.
    scegli(0, "2003");
    salva();
    EXPECT_EQ(ultima(), "00000000044|0,00|29|N|N|1|2003|0");
}

TEST_F(TestFrmproduttore_Domanda, LaCampagnaDecideGliArticoliOfferti)
{
    apri();
    // Choosing 2004 after 29 keeps 29 shown, 2005 forces 30, and going back to 2003 keeps 30
    // rather than restoring 29.
    scegli(3, "29");
    scegli(0, "2004");
    EXPECT_EQ(voci(finestra().cboDomanda(3)), QStringList({"29", "30", ""}));
    EXPECT_EQ(finestra().cboDomanda(3)->currentText(), "29") << "the article shown stays";
    scegli(0, "2005");
    EXPECT_EQ(voci(finestra().cboDomanda(3)), QStringList({"30"}));
    EXPECT_EQ(finestra().cboDomanda(3)->currentText(), "30");
    scegli(0, "2003");
    EXPECT_EQ(voci(finestra().cboDomanda(3)), QStringList({"29", "30", ""}));
    EXPECT_EQ(finestra().cboDomanda(3)->currentText(), "30");
}

TEST_F(TestFrmproduttore_Domanda, ControlliNellOrdine)
{
    // The one producer row here is the duplicate target and the only row the count at the end of
    // each case may find.
    domandaProduttore("00000000007", "2004", "29");
    domandaDistillatore("00000000008", "29");
    domandaDistillatore("00000000009", "29");
    // Number 9 exists on the distiller side with both articles, yet the case with article 30 still
    // expects code 10.
    domandaDistillatore("00000000009", "30");
    // Most warnings carry "Salvataggio " plus the title; the number check uses "Salvataggio "
    // alone.
    const QString conTitolo = "Salvataggio " + TITOLO;
    struct Caso {
        QString campagna, numero, articolo;
        int esito;
        Messaggio messaggio;
    };
    // Each case fills one more field than the one before, so the first check that fails decides
    // the code: 4 campaign, 1 number ("000" counts as empty), 3 article, 11 year/article pair, 5
    // duplicate, 10 other article.
    const QList<Caso> casi = {
        {QString(), "", "", 4, avviso(conTitolo, "Campagna campo obbligatorio. ")},
        {"2003", "", "", 1, avviso("Salvataggio ", "Domanda Produttore campo obbligatorio.")},
        {"2003", "000", "30", 1, avviso("Salvataggio ", "Domanda Produttore campo obbligatorio.")},
        {"2003", "5", "", 3, avviso(conTitolo, "Tipo Articolo campo obbligatorio. ")},
        {"2004", "5", "29", 11,
         avviso(conTitolo, " Non è possibile effettuare una domanda del 2004 con l'articolo '29'. ")},
        {"2003", "7", "30", 5, avviso(conTitolo, "Domanda Produttore già esistente.")},
        {"2005", "8", "30", 10, avviso(conTitolo, "La domanda appartiene a un altro articolo.")},
        {"2003", "9", "30", 10, avviso(conTitolo, "La domanda appartiene a un altro articolo.")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.esito);
        apri();
        scrivi(1, caso.numero);
        if (!caso.articolo.isEmpty()) scegli(3, caso.articolo);
        // A null campaign means no choice at all, which is different from choosing an entry.
        if (!caso.campagna.isNull()) scegli(0, caso.campagna);
        // The expected message is queued before the click because the warning is raised while the
        // save runs.
        messaggi.aspetta(caso.messaggio);
        salva();
        messaggi.verificaCompletato();
        EXPECT_EQ(stato.iEsitoControllo, caso.esito);
        EXPECT_TRUE(finestra().isVisible());
        // A refused save inserts nothing, so only the preloaded row remains.
        EXPECT_EQ(conta("DOMANDE_PRODUTTORI"), 1);
    }
}

TEST_F(TestFrmproduttore_Domanda, ModificaTieneIlNumeroERimetteIFlag)
{
    // Both flags start as 'S' so the save can be seen resetting them.
    const qint32 id = domandaProduttore("00000000007", "2004", "30", "S", "S", "10,00");
    domandaDistillatore("00000000007", "30");
    stato.sOperazione = "M";
    stato.DomandaProduttoreCorrente = recordDomanda(id);
    apri();
    // In modify mode the number is read-only and is loaded from the current record.
    EXPECT_TRUE(finestra().TxtDati(1)->isReadOnly());
    EXPECT_EQ(finestra().TxtDati(1)->text(), "00000000007");
    EXPECT_EQ(finestra().TxtDati(2)->text(), "10,00");
    EXPECT_EQ(finestra().cboDomanda(0)->currentText(), "2004");
    EXPECT_EQ(finestra().cboDomanda(3)->currentText(), "30");
    scrivi(2, "25");
    salva();
    // After the update both flags are back to 'N', the advance "25" is stored as "25,00", and
    // PROG_INVIO holds 3.
    EXPECT_EQ(riga(id), "00000000007|25,00|30|N|N|1|2004|3");
    EXPECT_FALSE(finestra().isVisible());

    // A stored article that the list does not offer must be chosen again, and the window says so.
    stato.dbDati->esegui("UPDATE DOMANDE_PRODUTTORI SET TIPO_ARTICOLO = '31'");
    stato.DomandaProduttoreCorrente = recordDomanda(id);
    apri();
    messaggi.aspetta(avviso("Salvataggio " + TITOLO, "Tipo Articolo campo obbligatorio. "));
    salva();
    EXPECT_TRUE(finestra().isVisible());

    stato.dbDati->esegui("DELETE FROM DOMANDE_PRODUTTORI");
    // Putting article 30 back in memory lets the checks pass, so the update runs against a table
    // that is now empty.
    stato.DomandaProduttoreCorrente.TIPO_ARTICOLO = "30";
    apri();
    // With nothing to update, the user is told so, nothing is inserted and the window still
    // closes.
    messaggi.aspetta(avviso("TORMAVELLINO", "Nessun record da aggiornare"));
    salva();
    EXPECT_EQ(conta("DOMANDE_PRODUTTORI"), 0);
    EXPECT_FALSE(finestra().isVisible());
}

TEST_F(TestFrmproduttore_Domanda, CancellazioneDellaDomanda)
{
    const qint32 id = domandaProduttore("00000000007", "2005");
    const qint32 altra = domandaProduttore("00000000008", "2005");
    // Deletion removes only the given ID.
    EXPECT_TRUE(DomandaProduttore::MetodiDOMANDA_produttori(contesto, DomandaProduttore::Cancellazione, id));
    EXPECT_EQ(leggi("SELECT group_concat(ID_DOMANDA_PRODUTTORE) FROM DOMANDE_PRODUTTORI"), QString::number(altra));

    const QString etichetta = "Frmproduttore_Domanda.MetodiDOMANDA_produttori ";
    // Deleting the same ID a second time raises error 3021, shows it, and logs the label in
    // LOGERR.
    messaggi.aspetta({Icona::Esclamazione, Pulsanti::Ok, 0, "Gestione Errori",
                      LogErrori::TestoGestioneErrori(3021, "Nessun record corrente.", "tormavellino", etichetta)});
    EXPECT_FALSE(DomandaProduttore::MetodiDOMANDA_produttori(contesto, DomandaProduttore::Cancellazione, id));
    EXPECT_EQ(leggi("SELECT DESC_APPL FROM LOGERR"), etichetta);
    EXPECT_EQ(conta("DOMANDE_PRODUTTORI"), 1);
}

TEST_F(TestFrmproduttore_Domanda, HelpPerInserimentoEModifica)
{
    QStringList chiavi;
    // The script runs when a help window opens and records the key it was given.
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    apri();
    // The help button in insert mode gives the "_INS" key; F1 after switching to "M" and
    // reactivating gives "_MOD".
    QTest::mouseClick(finestra().Cmddati(2), Qt::LeftButton);
    stato.sOperazione = "M";
    attiva(finestra());
    QTest::keyClick(finestra().TxtDati(2), Qt::Key_F1);
    EXPECT_EQ(chiavi, QStringList({"FRMDOMANDA_INS", "FRMDOMANDA_MOD"}));
}
