/*
 * Drives the two windows that renumber the current producer application and the current UTF
 * certificate, using keys and clicks as a user would. The fixture stores one application with both
 * flags set to S and one certificate on it, and makes both current in the shared state. apri sets
 * the title the windows' boxes carry, builds the window and owns it. scrivi replaces the text of
 * the new-number field. Each test queues the expected box, saves, then reads back the stored
 * number and the application's flags.
 */
#include "AmbienteProduttore.h"
#include "StampaQString.h"

#include "help/FrmHelp.h"
#include "producer/frmProduttori_CambioDomanda.h"
#include "producer/frmProduttori_CambioUtf.h"
#include "widgets/CampoTesto.h"

#include <QGroupBox>
#include <QPushButton>

#include <memory>

namespace {

const QString TITOLO_DOMANDA = QStringLiteral(" Cambio Num. Domande del Produttore");
const QString TITOLO_UTF = QStringLiteral(" Cambio Num. Certificato Utf");

class TestCambioNumeri : public AmbienteProduttore {
protected:
    TestCambioNumeri()
    {
        m_domanda = domandaProduttore("00000000012", "2005", "30", "S", "S");
        m_utf = certificato(m_domanda, "C1");
        stato.DomandaProduttoreCorrente = recordDomanda(m_domanda);
        stato.UtfCorrente = recordUtf(m_utf);
    }
    template <class Finestra>
    Finestra& apri(const QString& titolo)
    {
        // The title is set before construction, as every expected box carries it.
        stato.sTitolo = titolo;
        auto* finestra = new Finestra(contesto);
        // reset destroys the window of the previous call, so one window lives at a time and the
        // returned reference dies with the next apri.
        m_finestra.reset(finestra);
        attiva(*finestra);
        return *finestra;
    }
    void scrivi(const QString& testo)
    {
        // Field 2 takes the new number; field 1 shows the current one, read-only.
        CampoTesto* casella = m_finestra->TxtDati(2);
        casella->setFocus();
        casella->selectAll();
        // Select-all then Backspace clears the field through the keyboard, so the field's own
        // input rules apply to the keys that follow.
        QTest::keyClick(casella, Qt::Key_Backspace);
        QTest::keyClicks(casella, testo);
    }
    // With the mouse, so the number field is left first.
    void salva() { QTest::mouseClick(m_finestra->Cmddati(0), Qt::LeftButton); }
    QString numeroDomanda() { return leggi("SELECT DOMANDA FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1", {m_domanda}); }
    QString numeroUtf() { return leggi("SELECT NUMERO_CERTIFICATO_UTF FROM TAB_UTF WHERE iD_UTF = ?1", {m_utf}); }

    qint32 m_domanda = 0;
    qint32 m_utf = 0;
    std::unique_ptr<FinestraCambioNumero> m_finestra;
};

}  // namespace

TEST_F(TestCambioNumeri, DomandaNuovoNumeroRiempitoDiZeri)
{
    // Number 5 on an application of year 2005 but article 29: a different article, so no clash.
    domandaProduttore("00000000005", "2005", "29");
    auto& finestra = apri<frmProduttori_CambioDomanda>(TITOLO_DOMANDA);
    EXPECT_EQ(finestra.windowTitle(), "Cambio domanda del produttore");
    EXPECT_EQ(finestra.findChild<QGroupBox*>()->title(), "Cambio numero di domanda del produttore");
    EXPECT_EQ(finestra.TxtDati(1)->text(), "00000000012");
    EXPECT_TRUE(finestra.TxtDati(1)->isReadOnly());
    EXPECT_EQ(finestra.TxtDati(2)->maxLength(), 11);

    // "5" is stored padded with zeros to the field's 11 places. A successful save resets both
    // flags to N and closes the window.
    scrivi("5");
    messaggi.aspetta(avviso(TITOLO_DOMANDA, "Operazione correttamente eseguita."));
    salva();
    EXPECT_EQ(numeroDomanda(), "00000000005") << "an application of another article may bear the number";
    EXPECT_EQ(flag(m_domanda), "N|N");
    EXPECT_FALSE(finestra.isVisible());

    // An application may keep its own number.
    stato.dbDati->esegui("UPDATE DOMANDE_PRODUTTORI SET STAM = 'S', SCAR = 'S'");
    apri<frmProduttori_CambioDomanda>(TITOLO_DOMANDA);
    scrivi("12");
    messaggi.aspetta(avviso(TITOLO_DOMANDA, "Operazione correttamente eseguita."));
    salva();
    EXPECT_EQ(numeroDomanda(), "00000000012");
    EXPECT_EQ(flag(m_domanda), "N|N");
}

TEST_F(TestCambioNumeri, DomandaRifiutiNellOrdine)
{
    domandaProduttore("00000000007", "2004", "30");
    struct Caso {
        QString digitato;
        bool lasciaLaCasella;
        QString testo;
    };
    // Refusals in the order they are checked. Empty and all-zero text ask for a number, and "123"
    // is refused as not correct. 7 clashes with the 2004 application of the same article, so
    // another year does not free a number.
    const QList<Caso> casi = {
        {"", true, "Inserire il nuovo numero domanda. "},
        {"0", true, "Inserire il nuovo numero domanda. "},
        {"123", false, "Il nuovo numero domanda non è corretto. "},
        {"7", true, "Il nuovo numero domanda è già esistente. "},
    };
    auto& finestra = apri<frmProduttori_CambioDomanda>(TITOLO_DOMANDA);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.digitato.toStdString());
        scrivi(caso.digitato);
        messaggi.aspetta(avviso(TITOLO_DOMANDA, caso.testo));
        // The "123" case presses with click(), which keeps the focus in the field, so its refusal
        // comes from the save itself; the others leave the field first through the mouse.
        if (caso.lasciaLaCasella)
            salva();
        else
            finestra.Cmddati(0)->click();
        // Each refusal must show exactly its queued box, keep the window open and change neither
        // the number nor the flags.
        messaggi.verificaCompletato();
        EXPECT_TRUE(finestra.isVisible());
        EXPECT_EQ(numeroDomanda(), "00000000012");
        EXPECT_EQ(flag(m_domanda), "S|S");
    }

    // With its application row deleted, a valid new number can no longer be saved.
    stato.dbDati->esegui("DELETE FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1", {m_domanda});
    scrivi("9");
    messaggi.aspetta(avviso(TITOLO_DOMANDA, "Operazione non eseguita."));
    salva();
    EXPECT_TRUE(finestra.isVisible());
}

TEST_F(TestCambioNumeri, CertificatoConApostrofoEUnicoSuTutteLeDomande)
{
    // Certificate X9 on another application: certificate numbers must be unique across all
    // applications.
    const qint32 altraDomanda = domandaProduttore("00000000099", "2003", "29");
    certificato(altraDomanda, "X9");
    auto& finestra = apri<frmProduttori_CambioUtf>(TITOLO_UTF);
    EXPECT_EQ(finestra.windowTitle(), "Cambio Certificato UTF");
    EXPECT_EQ(finestra.findChild<QGroupBox*>()->title(), "Cambio Numero certificato UTF");
    EXPECT_EQ(finestra.TxtDati(1)->text(), "C1");
    EXPECT_TRUE(finestra.TxtDati(1)->isReadOnly());
    EXPECT_EQ(finestra.TxtDati(2)->maxLength(), 9);

    for (const auto& [digitato, testo] : QList<std::pair<QString, QString>>{
             {"", "Inserire il nuovo certificato UTF. "}, {"x9", "Il nuovo certificato UTF è già esistente. "}}) {
        scrivi(digitato);
        messaggi.aspetta(avviso(TITOLO_UTF, testo));
        salva();
        messaggi.verificaCompletato();
        EXPECT_TRUE(finestra.isVisible());
        EXPECT_EQ(numeroUtf(), "C1");
        EXPECT_EQ(flag(m_domanda), "S|S");
    }

    scrivi("d'ell 5");
    // Typing is turned into capitals and the apostrophe is kept, reaching the database unchanged.
    EXPECT_EQ(finestra.TxtDati(2)->text(), "D'ELL 5");
    messaggi.aspetta(avviso(TITOLO_UTF, "Operazione correttamente eseguita."));
    salva();
    EXPECT_EQ(numeroUtf(), "D'ELL 5");
    EXPECT_EQ(flag(m_domanda), "N|N");
    EXPECT_FALSE(finestra.isVisible());
}

TEST_F(TestCambioNumeri, CertificatoENumeroInsiemeOppureNiente)
{
    // The certificate's application is gone: the certificate keeps its number.
    stato.UtfCorrente.ID_DOMANDA = 0;
    auto& finestra = apri<frmProduttori_CambioUtf>(TITOLO_UTF);
    scrivi("C2");
    messaggi.aspetta(avviso(TITOLO_UTF, "Operazione non eseguita."));
    salva();
    EXPECT_EQ(numeroUtf(), "C1");
    EXPECT_TRUE(finestra.isVisible());

    // The field still holds C2. With the certificates gone the save fails and the application's
    // flags stay S, so both updates happen together or not at all.
    stato.dbDati->esegui("DELETE FROM TAB_UTF");
    stato.UtfCorrente.ID_DOMANDA = m_domanda;
    messaggi.aspetta(avviso(TITOLO_UTF, "Operazione non eseguita."));
    salva();
    EXPECT_EQ(flag(m_domanda), "S|S");
    EXPECT_TRUE(finestra.isVisible());
}

TEST_F(TestCambioNumeri, HelpDalPulsanteEDaF1)
{
    QStringList chiavi;
    // A script run when the help form opens records the form name it received.
    finestre.copioni["FrmHelp"] = [&chiavi](QWidget* help) { chiavi << static_cast<FrmHelp*>(help)->vNomeForm(); };
    const auto premiHelp = [this](FinestraCambioNumero& finestra) {
        QTest::mouseClick(finestra.Cmddati(2), Qt::LeftButton);
        // Activated again after the button's help, so F1 reaches this window's field.
        attiva(finestra);
        QTest::keyClick(finestra.TxtDati(2), Qt::Key_F1);
    };
    premiHelp(apri<frmProduttori_CambioDomanda>(TITOLO_DOMANDA));
    premiHelp(apri<frmProduttori_CambioUtf>(TITOLO_UTF));
    // Each window gives its key twice, once from the button and once from F1.
    EXPECT_EQ(chiavi, QStringList({"frmCambioDomanda", "frmCambioDomanda", "frmCambioUTF", "frmCambioUTF"}));
}
