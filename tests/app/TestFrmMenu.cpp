/*
 * Tests the main menu window FrmMenu: the groups and entries of its menu bar, their access keys,
 * the mode and title each entry sets, the windows each one opens and the confirmation asked before
 * quitting. Each test first prepares the database, then builds the window through menu(), reaches
 * entries with voce() by their captions and triggers them. The shared finestre object records
 * every window opened (class, mode, title, operating mode) and runs the script stored in
 * finestre.copioni under a class name on each window of that class, which lets a test show it or
 * click its buttons. Expected message boxes are queued in messaggi with their answers before the
 * action that shows them.
 */
#include "AmbienteProva.h"

#include "app/FrmMenu.h"
#include "core/Costanti.h"
#include "distiller/FrmSelezione.h"
#include "producer/FrmProduttori_Selezione.h"
#include "help/FrmHelp.h"
#include "widgets/ConvenzioniFinestra.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class TestFrmMenu : public AmbienteProva {
protected:
    void distilleriaPresente()
    {
        // Dropping the handle opened for the insert leaves stato.dbDati empty, so the open
        // database and the loaded distillery checked after menu() come from the window's own
        // loading.
        apriDatabase().esegui(QStringLiteral("INSERT INTO DISTILLERIA VALUES ('12345678903', 'CANTINA', 'VIA ROMA 1')"));
        stato.dbDati.reset();
    }
    FrmMenu& menu()
    {
        // The window is built on the first call only and reused afterwards, so a test must put its
        // rows in the database before calling menu(): building it already reads the distillery
        // and, when none is there, opens the initialisation window.
        if (!m_menu) {
            m_menu = std::make_unique<FrmMenu>(contesto);
            m_menu->show();
        }
        return *m_menu;
    }
    // The entry reached through the captions of its groups.
    QAction* voce(const QStringList& percorso)
    {
        // Captions are matched one level at a time, starting from the menu bar: a matched group's
        // submenu becomes the list searched for the next caption.
        QList<QAction*> azioni = menu().menuBar()->actions();
        QAction* trovata = nullptr;
        for (const QString& didascalia : percorso) {
            trovata = nullptr;
            for (QAction* azione : azioni) {
                // Captions are compared as returned by SenzaTastoAccesso, so paths are written
                // without the '&' marks; if two entries match, the later one wins.
                if (ConvenzioniFinestra::SenzaTastoAccesso(azione->text()) == didascalia) trovata = azione;
            }
            // Any caption with no match makes the whole lookup return nullptr; an empty path also
            // returns nullptr, since no entry is ever matched.
            if (!trovata) return nullptr;
            // When a matched entry has no submenu, the next caption is looked up among the same
            // entries again.
            if (trovata->menu()) azioni = trovata->menu()->actions();
        }
        return trovata;
    }
    // The question shown both by the exit entry and by closing the window: question icon, Yes/No
    // buttons and TITOLO_DOMANDA as its title.
    static Messaggio domandaUscita()
    {
        return {Icona::Domanda, Pulsanti::SiNo, 0, md_Globali::TITOLO_DOMANDA,
                QStringLiteral("Abbandonare la sessione di lavoro ?")};
    }

    // Owned by the fixture, so the window lives until the test ends and is destroyed with it.
    std::unique_ptr<FrmMenu> m_menu;
};

// Captions of a group in order; "-" a separator, "(x)" not available, "[x]" hidden.
QStringList voci(QMenu* gruppo)
{
    QStringList elenco;
    const QList<QAction*> azioni = gruppo->actions();
    for (const QAction* azione : azioni) {
        // Hidden takes precedence over disabled: an entry that is both hidden and disabled is
        // listed as "[x]", never "([x])" or "[(x)]".
        QString voce = azione->isSeparator() ? QStringLiteral("-") : ConvenzioniFinestra::SenzaTastoAccesso(azione->text());
        if (!azione->isVisible()) voce = QLatin1Char('[') + voce + QLatin1Char(']');
        else if (!azione->isEnabled()) voce = QLatin1Char('(') + voce + QLatin1Char(')');
        elenco << voce;
    }
    return elenco;
}

}  // namespace

// With a distillery row the title carries the campaign, the database stays open, the distillery is
// loaded into the state and no window opens on its own.
TEST_F(TestFrmMenu, CaricamentoConDistilleria)
{
    distilleriaPresente();
    EXPECT_EQ(menu().windowTitle(), md_Globali::TITOLO_DOMANDA + QStringLiteral(" - Campagna 2005/2006"));
    EXPECT_TRUE(stato.dbDati) << "il database resta aperto";
    EXPECT_EQ(stato.DistilleriaCorrente.CODI_FISC, QStringLiteral("12345678903"));
    EXPECT_TRUE(finestre.aperture.isEmpty());
}

// With an empty DISTILLERIA table, building the menu opens the initialisation window at once, kept
// inside the menu, and raises bDistilleriaMancante.
TEST_F(TestFrmMenu, DistilleriaVuotaApreSubitoLaFinestraDellaDistilleria)
{
    menu();
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_EQ(finestre.aperture[0].classe, QStringLiteral("frmInizializza"));
    EXPECT_EQ(finestre.aperture[0].modo, ModoFinestra::NelMenu);
    EXPECT_EQ(finestre.aperture[0].sTitolo, QStringLiteral(" Inizializza Distilleria "));
    EXPECT_TRUE(stato.bDistilleriaMancante);

    // Choosing the same entry while that window is open must not record a second opening.
    voce({QStringLiteral("Funzioni di sistema"), QStringLiteral("Inizializza Distilleria")})->trigger();
    EXPECT_EQ(finestre.aperture.size(), 1) << "la finestra già aperta non si apre una seconda volta";
}

// Each pair is a path of captions and the entries expected under it, in the notation of voci();
// hidden entries are listed too, in brackets.
TEST_F(TestFrmMenu, GruppiEVociInOrdine)
{
    distilleriaPresente();
    const QList<std::pair<QStringList, QStringList>> attesi = {
        {{}, {"Gestione", "Funzioni di sistema", "Versione", "Help"}},
        {{"Gestione"}, {"Fatturazione", "-", "Conferimenti", "-", "Esci"}},
        {{"Gestione", "Fatturazione"},
         {"Domande", "Fatture", "-", "Cambio N° Domanda", "-", "Stampe", "(Stampe Bolle)", "-", "Scarico Domande", "-",
          "Carico fornitura"}},
        {{"Gestione", "Conferimenti"},
         {"Domande", "[Produttore]", "Certificati UTF", "-", "Cambio N° ", "-", "Stampe riepilogative", "-",
          "Scarica Domanda", "-", "Carico fornitura"}},
        {{"Gestione", "Conferimenti", "Cambio N° "}, {"Domanda", "Certificato UTF"}},
        {{"Gestione", "Conferimenti", "Stampe riepilogative"}, {"Domanda", "[Prospetto a saldo]", "UTF"}},
        {{"Funzioni di sistema"}, {"Inizializza Distilleria", "Controllo archivio", "Archivi"}},
        {{"Funzioni di sistema", "Archivi"}, {"Backup", "Restore"}},
    };
    for (const auto& [percorso, elenco] : attesi) {
        SCOPED_TRACE(percorso.join(QStringLiteral(" > ")).toStdString());
        // The empty path stands for the menu bar itself, which voce() cannot return, so its top
        // captions are read directly.
        if (percorso.isEmpty()) {
            QStringList cima;
            const QList<QAction*> azioni = menu().menuBar()->actions();
            for (const QAction* azione : azioni) cima << ConvenzioniFinestra::SenzaTastoAccesso(azione->text());
            EXPECT_EQ(cima, elenco);
            continue;
        }
        QAction* gruppo = voce(percorso);
        // A missing group or an entry without a submenu stops the whole test here, not just this
        // path.
        ASSERT_TRUE(gruppo && gruppo->menu());
        EXPECT_EQ(voci(gruppo->menu()), elenco);
    }
}

// Alt+letter reaches every group and entry: each caption underlines a letter of its own in its group.
TEST_F(TestFrmMenu, OgniVoceHaUnTastoDiAccessoProprio)
{
    distilleriaPresente();
    // Held in a std::function rather than a plain lambda so that it can call itself for each
    // submenu.
    std::function<void(const QList<QAction*>&, const QString&)> controlla = [&](const QList<QAction*>& azioni,
                                                                                const QString& gruppo) {
        QStringList lettere;
        for (const QAction* azione : azioni) {
            // Separators and hidden entries cannot be reached with the keyboard, so they take no
            // letter and may repeat another's.
            if (azione->isSeparator() || !azione->isVisible()) continue;
            const QString testo = azione->text();
            // The first '&' marks the access letter and must be followed by a character; when the
            // check fails, ASSERT_TRUE only returns from this level of the lambda.
            const qsizetype e = testo.indexOf(u'&');
            ASSERT_TRUE(e >= 0 && e + 1 < testo.size()) << gruppo.toStdString() << " > " << testo.toStdString();
            // Lower-cased so that "D" and "d" in the same group count as the same key.
            lettere << testo.mid(e + 1, 1).toLower();
            // The submenu is checked as a group of its own, named by its caption with the '&'
            // still in it.
            if (azione->menu()) controlla(azione->menu()->actions(), testo);
        }
        // The set drops repeated letters, so its size equals the list's only when each letter in
        // this group is different.
        EXPECT_EQ(QSet<QString>(lettere.cbegin(), lettere.cend()).size(), lettere.size()) << gruppo.toStdString();
    };
    controlla(menu().menuBar()->actions(), QStringLiteral("barra"));
}

TEST_F(TestFrmMenu, OgniVoceImpostaModoETitolo)
{
    distilleriaPresente();
    // A marker no entry would set, so a title left untouched by an entry is told apart from one it
    // sets.
    const QString modoInvariato = QStringLiteral("invariato");
    struct Caso {
        QStringList percorso;
        int modo;  // -1: mode left as it was
        QString titolo;
    };
    const QString F = QStringLiteral("Fatturazione"), C = QStringLiteral("Conferimenti");
    // The scripts show every selection window it opens, so that the visibility checks further down
    // can tell the windows still open from those closed; without them no selection window would be
    // shown.
    finestre.copioni[QStringLiteral("FrmSelezione")] = [](QWidget* finestra) { finestra->show(); };
    finestre.copioni[QStringLiteral("FrmProduttori_Selezione")] = [](QWidget* finestra) { finestra->show(); };
    const QList<Caso> casi = {
        {{F, "Domande"}, 0, " Domande "},
        {{F, "Fatture"}, 1, " Fatture "},
        {{F, "Cambio N° Domanda"}, 3, " Cambio Num. Domande "},
        {{F, "Stampe"}, 5, "Stampa Domanda "},
        {{F, "Scarico Domande"}, 4, " Scarico della Domanda "},
        {{F, "Carico fornitura"}, 6, " Carico della Domanda "},
        {{C, "Domande"}, 7, " Domande del distillatore "},
        {{C, "Certificati UTF"}, 11, " Certificato UTF "},
        {{C, "Cambio N° ", "Domanda"}, 12, " Cambio Num. Domande del Produttore"},
        {{C, "Cambio N° ", "Certificato UTF"}, 13, " Cambio Num. Certificato Utf"},
        {{C, "Stampe riepilogative", "Domanda"}, 18, "Stampa Domanda del distillatore"},
        {{C, "Stampe riepilogative", "UTF"}, 19, "Stampa UTF "},
        {{C, "Scarica Domanda"}, 16, " Scarico delle Domande distillatore "},
        {{C, "Carico fornitura"}, 14, " Carico " + md_Globali::TITOLO_DOMANDA},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.percorso.join(QStringLiteral(" > ")).toStdString());
        QAction* azione = voce(QStringList{QStringLiteral("Gestione")} + caso.percorso);
        ASSERT_NE(azione, nullptr);
        // Reset before each trigger so the check sees only what this entry set, never a value left
        // by the previous one.
        stato.vModoOperativo = -1;
        stato.sTitolo = modoInvariato;
        azione->trigger();
        EXPECT_EQ(stato.vModoOperativo, caso.modo);
        EXPECT_EQ(stato.sTitolo, caso.titolo);
    }

    // Known values before choosing the disabled entry: triggering a disabled QAction does not run
    // its handler, so both must come out unchanged.
    stato.vModoOperativo = 5;
    stato.sTitolo = modoInvariato;
    voce({QStringLiteral("Gestione"), F, QStringLiteral("Stampe Bolle")})->trigger();
    EXPECT_EQ(stato.sTitolo, modoInvariato) << "la voce non disponibile non agisce";

    // The distiller entries each opened the selection window for their mode, the one before closed;
    // the supply imports opened their own windows, and so did the producer entries.
    const QList<std::pair<QString, int>> aperte = {
        {"FrmSelezione", 0},
        {"FrmSelezione", 1},
        {"FrmSelezione", 3},
        {"FrmSelezione", 5},
        {"FrmSelezione", 4},
        {"frmCarico", 6},
        {"FrmProduttori_Selezione", 7},
        {"FrmProduttori_Selezione", 11},
        {"FrmProduttori_Selezione", 12},
        {"FrmProduttori_Selezione", 13},
        {"FrmProduttori_Selezione", 18},
        {"FrmProduttori_Selezione", 19},
        {"FrmProduttori_Selezione", 16},
        {"FrmProduttore_carico", 14},
    };
    // Fourteen openings minus two gives 12, the producers' "Scarica Domanda" selection, the last
    // one before the producers' supply import.
    const int ultimaSelezioneProduttori = aperte.size() - 2;
    // Each entry in casi records exactly one opening, in the same order, which is why
    // casi[i].titolo is compared with aperture[i] below.
    ASSERT_EQ(finestre.aperture.size(), aperte.size());
    for (int i = 0; i < aperte.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(finestre.aperture[i].classe, aperte[i].first);
        EXPECT_EQ(finestre.aperture[i].modo, ModoFinestra::NelMenu);
        EXPECT_EQ(finestre.aperture[i].vModoOperativo, aperte[i].second);
        EXPECT_EQ(finestre.aperture[i].sTitolo, casi[i].titolo);
        if (aperte[i].first.contains(QStringLiteral("arico"))) continue;  // no script shows the import windows
        // Only the last selection window of each kind is still visible: index 4 for the distiller
        // ones (mode 4) and index 12 for the producer ones; each earlier one was closed when the
        // next opened.
        const bool ultimaDelTipo = i == 4 || i == ultimaSelezioneProduttori;
        EXPECT_EQ(finestre.aperteNelMenu[i]->isVisible(), ultimaDelTipo);
    }
    // The producer selection window titles itself "Elenco " followed by the title it was opened
    // with; the title already starts with a space, hence the double space.
    const auto* produttori = static_cast<QWidget*>(finestre.aperteNelMenu[ultimaSelezioneProduttori]);
    EXPECT_EQ(produttori->windowTitle(), QStringLiteral("Elenco  Scarico delle Domande distillatore "));

    // The initialisation window can still be opened from here, and doing so leaves the operating
    // mode at the 5 set before the disabled entry.
    voce({QStringLiteral("Funzioni di sistema"), QStringLiteral("Inizializza Distilleria")})->trigger();
    ASSERT_EQ(finestre.aperture.size(), aperte.size() + 1);
    EXPECT_EQ(finestre.aperture.last().classe, QStringLiteral("frmInizializza"));
    EXPECT_EQ(finestre.aperture.last().sTitolo, QStringLiteral(" Inizializza Distilleria "));
    EXPECT_EQ(stato.vModoOperativo, 5);
}

TEST_F(TestFrmMenu, SelezionaDelleFattureApreLElencoDelleFatture)
{
    // A request not yet printed (STAM 'N'), read by the selection window as its only row.
    apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, "
                                         "PROG_VERS, DATA_CAMP) VALUES ('12345678901', '01', 1, '30', 'N', 'N', '1', '2005')"));
    distilleriaPresente();
    // Selects the first row and clicks button 4 while the selection window opens, before control
    // returns to the test.
    finestre.copioni[QStringLiteral("FrmSelezione")] = [](QWidget* finestra) {
        auto* selezione = static_cast<FrmSelezione*>(finestra);
        selezione->show();
        selezione->TDBG_DISTILLA()->selectRow(0);
        QTest::mouseClick(selezione->Cmddati(4), Qt::LeftButton);
    };
    voce({QStringLiteral("Gestione"), QStringLiteral("Fatturazione"), QStringLiteral("Fatture")})->trigger();
    // Opening 0 is the selection window itself; opening 1 is the invoice list it opened, modal.
    ASSERT_EQ(finestre.aperture.size(), 2);
    EXPECT_EQ(finestre.aperture[1].classe, QStringLiteral("FrmSelezionaFatture"));
    EXPECT_EQ(finestre.aperture[1].modo, ModoFinestra::Modale);
    EXPECT_EQ(stato.DomandaCorrente.DOMANDA, QStringLiteral("12345678901"));
}

TEST_F(TestFrmMenu, ScaricoDiUnaDomandaStampataApreLaFinestraDiScarico)
{
    // The same request as above but with STAM 'S', the state the discharge button acts on in this
    // test.
    apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, "
                                         "PROG_VERS, DATA_CAMP) VALUES ('12345678901', '01', 1, '30', 'S', 'N', '1', '2005')"));
    distilleriaPresente();
    finestre.copioni[QStringLiteral("FrmSelezione")] = [](QWidget* finestra) {
        auto* selezione = static_cast<FrmSelezione*>(finestra);
        selezione->show();
        selezione->TDBG_DISTILLA()->selectRow(0);
        QTest::mouseClick(selezione->Cmddati(10), Qt::LeftButton);
    };
    voce({QStringLiteral("Gestione"), QStringLiteral("Fatturazione"), QStringLiteral("Scarico Domande")})->trigger();
    ASSERT_EQ(finestre.aperture.size(), 2);
    EXPECT_EQ(finestre.aperture[1].classe, QStringLiteral("frmScarico"));
    EXPECT_EQ(finestre.aperture[1].modo, ModoFinestra::Modale);
}

TEST_F(TestFrmMenu, DomandeDeiProduttoriApronoLaFinestraDellaDomanda)
{
    // A producer request in DOMANDE_PRODUTTORI, which the producers' selection window lists.
    apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, "
                                         "DATA_CAMP) VALUES ('12345678901', '30', 'N', 'N', '1', '2005')"));
    distilleriaPresente();
    finestre.copioni[QStringLiteral("FrmProduttori_Selezione")] = [](QWidget* finestra) {
        auto* selezione = static_cast<FrmProduttori_Selezione*>(finestra);
        selezione->show();
        // Button 1 is clicked before any row is selected and button 2 after selecting row 0; each
        // opens the request window, the first with operation "I" and the second with "M".
        QTest::mouseClick(selezione->Cmddati(1), Qt::LeftButton);
        selezione->TDBG_SelProd()->selectRow(0);
        QTest::mouseClick(selezione->Cmddati(2), Qt::LeftButton);
    };
    voce({QStringLiteral("Gestione"), QStringLiteral("Conferimenti"), QStringLiteral("Domande")})->trigger();
    ASSERT_EQ(finestre.aperture.size(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(finestre.aperture[i].classe, QStringLiteral("Frmproduttore_Domanda"));
        EXPECT_EQ(finestre.aperture[i].modo, ModoFinestra::Modale);
        EXPECT_EQ(finestre.aperture[i].sOperazione, i == 1 ? QStringLiteral("I") : QStringLiteral("M"));
    }
    // After the second click the state holds the producer request of the selected row.
    EXPECT_EQ(stato.DomandaProduttoreCorrente.DOMANDA, QStringLiteral("12345678901"));
}

TEST_F(TestFrmMenu, CertificatiECambioNumeroDeiProduttoriApronoLaFinestraDelModo)
{
    apriDatabase().esegui(QStringLiteral("INSERT INTO DOMANDE_PRODUTTORI (DOMANDA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, "
                                         "DATA_CAMP) VALUES ('12345678901', '30', 'S', 'N', '1', '2005')"));
    // stato.dbDati is the handle just opened by apriDatabase(); ultimoIdInserito() links the
    // certificate to the producer request inserted on the line before.
    stato.dbDati->esegui(QStringLiteral("INSERT INTO TAB_UTF (iD_DOMANDA, NUMERO_CERTIFICATO_UTF) VALUES (?1, 'C1')"),
                         {stato.dbDati->ultimoIdInserito()});
    distilleriaPresente();
    // Button 6 on the first row opens, for each menu entry below, the window of the mode that
    // entry set.
    finestre.copioni[QStringLiteral("FrmProduttori_Selezione")] = [](QWidget* finestra) {
        auto* selezione = static_cast<FrmProduttori_Selezione*>(finestra);
        selezione->show();
        selezione->TDBG_SelProd()->selectRow(0);
        QTest::mouseClick(selezione->Cmddati(6), Qt::LeftButton);
    };
    const QList<std::pair<QStringList, QString>> casi = {
        {{"Certificati UTF"}, QStringLiteral("FrmProduttore_SelezionaProd")},
        {{"Cambio N° ", "Domanda"}, QStringLiteral("frmProduttori_CambioDomanda")},
        {{"Cambio N° ", "Certificato UTF"}, QStringLiteral("frmProduttori_CambioUtf")}};
    for (const auto& [percorso, classe] : casi) {
        SCOPED_TRACE(classe.toStdString());
        // Cleared before each case, so index 0 is this case's selection window and index 1 the
        // window its button opened.
        finestre.aperture.clear();
        voce(QStringList{QStringLiteral("Gestione"), QStringLiteral("Conferimenti")} + percorso)->trigger();
        ASSERT_EQ(finestre.aperture.size(), 2);
        EXPECT_EQ(finestre.aperture[1].classe, classe);
        EXPECT_EQ(finestre.aperture[1].modo, ModoFinestra::Modale);
    }
    // Choosing the row with the certificate also loaded that certificate as the current one.
    EXPECT_EQ(stato.UtfCorrente.NUMERO_CERTIFICATO_UTF, QStringLiteral("C1"));
}

TEST_F(TestFrmMenu, SelezioneGiaApertaPerLoStessoModoNonSiRiapre)
{
    distilleriaPresente();
    finestre.copioni[QStringLiteral("FrmSelezione")] = [](QWidget* finestra) { finestra->show(); };
    // Choosing the same entry twice with the same mode keeps the first selection window, visible,
    // and records no new opening.
    QAction* domande = voce({QStringLiteral("Gestione"), QStringLiteral("Fatturazione"), QStringLiteral("Domande")});
    domande->trigger();
    domande->trigger();
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_TRUE(finestre.aperteNelMenu.last()->isVisible());
}

TEST_F(TestFrmMenu, HelpMostraTuttiGliArgomentiEVersioneApreLeInformazioni)
{
    distilleriaPresente();
    // A marker the script overwrites, so the empty key checked below proves that the help window
    // was really opened with no form name.
    QString chiave = QStringLiteral("mai impostata");
    finestre.copioni[QStringLiteral("FrmHelp")] = [&chiave](QWidget* finestra) {
        chiave = static_cast<FrmHelp*>(finestra)->vNomeForm();
    };
    voce({QStringLiteral("Help")})->trigger();
    ASSERT_EQ(finestre.aperture.size(), 1);
    EXPECT_EQ(finestre.aperture[0].modo, ModoFinestra::Modale);
    // An empty form name opens help on all topics, in a modal window.
    EXPECT_EQ(chiave, QString());

    voce({QStringLiteral("Versione")})->trigger();
    voce({QStringLiteral("Versione")})->trigger();
    // Choosing "Versione" again while its window is open records no second opening; that window
    // stays inside the menu, not modal.
    ASSERT_EQ(finestre.aperture.size(), 2) << "una sola finestra delle informazioni";
    EXPECT_EQ(finestre.aperture[1].classe, QStringLiteral("frmAbout"));
    EXPECT_EQ(finestre.aperture[1].modo, ModoFinestra::NelMenu);
}

TEST_F(TestFrmMenu, UscitaChiedeConferma)
{
    // With no distillery the initialisation window opens at once, giving one window inside the
    // menu whose survival is checked after the refusals.
    menu();
    ASSERT_EQ(finestre.aperteNelMenu.size(), 1);
    QAction* esci = voce({QStringLiteral("Gestione"), QStringLiteral("Esci")});

    // Answering No to the exit entry, and again to the window's close box, must leave the window,
    // the windows it opened, the database and the application all as they were.
    messaggi.aspetta(domandaUscita(), Risposta::No);
    esci->trigger();
    messaggi.aspetta(domandaUscita(), Risposta::No);
    EXPECT_FALSE(menu().close()) << "la casella di chiusura chiede la stessa conferma";
    messaggi.verificaCompletato();
    EXPECT_TRUE(menu().isVisible());
    EXPECT_FALSE(applicazione.terminato());
    EXPECT_TRUE(finestre.aperteNelMenu[0]) << "le finestre aperte restano come erano";
    EXPECT_TRUE(stato.dbDati);

    // A Yes ends the application exactly once, with exit code 0.
    messaggi.aspetta(domandaUscita(), Risposta::Si);
    esci->trigger();
    EXPECT_EQ(applicazione.terminazioni, QList<int>{0});
}
