/*
 * Tests the filtered text field. Each typed key passes through the field's chain of key filters,
 * which may rewrite the text, move the caret or refuse the key with a beep; the fake application
 * counts the beeps in beep_. The fixture puts this field and a second one in an active window, so
 * focus moves can be observed. digita turns a compact string into key events. Further tests cover
 * helpers from the same namespace: clearing fields by tag, placing a dialog, the fiscal code
 * question, selecting everything on entry, and a width that fits the longest value.
 */
#include "StampaQString.h"

#include "AmbienteProva.h"
#include "widgets/CampiFinestra.h"
#include "widgets/CampoTesto.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace Md_FunzioniGenerali;

namespace {

// Decimal filter that takes four decimals. Keypress_Decimale alone stops at two, as the case
// "12,345" → "12,34" shows.
const FiltroTasto Decimali4 = [](const StatoCampo& c, int t) { return Keypress_Decimali(c, t, 4); };

}  // namespace

class TestCampoTesto : public AmbienteProva {
protected:
    // The window must be active, or the key events and focus checks below would not reach the
    // fields.
    TestCampoTesto()
    {
        auto* disposizione = new QVBoxLayout(&finestra);
        disposizione->addWidget(campo);
        disposizione->addWidget(successivo);
        finestra.show();
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
    }

    // Types the keys; "\b" stands for Backspace, "<" for the left arrow.
    void digita(const QString& tasti)
    {
        // Characters outside ASCII go through sendKeyEvent, with the upper-case code as the key
        // and the character itself as the text.
        for (const QChar c : tasti) {
            if (c == u'\b')
                QTest::keyClick(campo, Qt::Key_Backspace);
            else if (c == u'<')
                QTest::keyClick(campo, Qt::Key_Left);
            else if (c.unicode() < 128)
                QTest::keyClicks(campo, QString(c));
            else  // QTest knows no key for accented letters
                QTest::sendKeyEvent(QTest::Press, campo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }

    QWidget finestra;
    // Both fields share the fixture's fake application, so a refusal from either field raises the
    // same beep_ counter.
    CampoTesto* campo = new CampoTesto(applicazione, &finestra);
    CampoTesto* successivo = new CampoTesto(applicazione, &finestra);
};

TEST_F(TestCampoTesto, CasiDellaDigitazione)
{
    // Each row gives the filters in order, the starting text, the keys typed, and the expected
    // text, caret position and beep count. Examples: with the date filter "4" becomes "04/" with
    // the caret at 3, and "7906" becomes "07/09/06". With Upper plus Testo, "è" becomes "E'", so
    // "caffè" grows to six characters. A second decimal separator beeps, and "." is typed as ",".
    // In "1,<\b" the caret goes left of the comma and Backspace removes the 1, leaving "0" with
    // the caret at 0.
    const struct {
        std::vector<FiltroTasto> filtri;
        const char* iniziale;
        const char* tasti;
        const char* atteso;
        int cursore;
        int beep;
    } casi[] = {
        {{Keypress_Data}, "", "4", "04/", 3, 0},
        {{Keypress_Data}, "", "12", "12/", 3, 0},
        {{Keypress_Data}, "", "32", "3", 1, 1},
        {{Keypress_Data}, "", "00", "0", 1, 1},
        {{Keypress_Data}, "", "1213", "12/1", 4, 1},
        {{Keypress_Data}, "", "12032006", "12/03/2006", 10, 0},
        {{Keypress_Data}, "", "7906", "07/09/06", 8, 0},
        {{Keypress_Data}, "", "12\b", "12/", 3, 0},
        {{Keypress_Data}, "", "1a", "1", 1, 1},
        {{Keypress_Decimale}, "", "12,345", "12,34", 5, 1},
        {{Keypress_Decimale}, "", ",", "", 0, 1},
        {{Keypress_Decimale}, "", "12.", "12,", 3, 0},
        {{Keypress_Decimale}, "", "12.3.", "12,3", 4, 1},
        {{Keypress_Decimale}, "", "1,<\b", "0", 0, 0},
        {{Decimali4}, "", "0,12345", "0,1234", 6, 1},
        {{Keypress_Upper, Keypress_Testo}, "", "abc", "ABC", 3, 0},
        {{Keypress_Upper, Keypress_Testo}, "", "caffè", "CAFFE'", 6, 0},
        {{Keypress_Upper, Keypress_Testo}, "", "a*#b", "AB", 2, 0},
        {{Keypress_Integer}, "", "1a2", "12", 2, 1},
        {{}, "", "a*", "a*", 2, 0},
    };
    // Filters, text and the beep counter are reset for every row, so each case starts from nothing
    // and does not depend on the row before it.
    for (const auto& caso : casi) {
        campo->impostaFiltri(caso.filtri);
        campo->setText(QString::fromUtf8(caso.iniziale));
        applicazione.beep_ = 0;
        digita(QString::fromUtf8(caso.tasti));
        EXPECT_EQ(campo->text(), QString::fromUtf8(caso.atteso)) << caso.tasti;
        EXPECT_EQ(campo->cursorPosition(), caso.cursore) << caso.tasti;
        EXPECT_EQ(applicazione.beep_, caso.beep) << caso.tasti;
    }
}

// A typed key takes the place of the selected text, and the filter judges the field without it;
// a key the filter refuses leaves text and selection as they were.
TEST_F(TestCampoTesto, TastoSopraLaSelezione)
{
    // The selection starts at inizio and spans lunghezza characters. For example, "11,0000" with
    // the last four characters selected and "5" typed gives "11,5", because the decimals are
    // judged without the selected part.
    const struct {
        std::vector<FiltroTasto> filtri;
        const char* iniziale;
        int inizio, lunghezza;  // the selection
        const char* tasti;
        const char* atteso;
        int beep;
    } casi[] = {
        {{Decimali4}, "10,0000", 0, 7, "12,5", "12,5", 0},
        {{Decimali4}, "11,0000", 0, 7, "9", "9", 0},
        {{Decimali4}, "11,0000", 3, 4, "5", "11,5", 0},
        {{Decimali4}, "11,0000", 0, 7, "a", "11,0000", 1},
        {{Keypress_Decimale}, "12,34", 0, 5, ",", "12,34", 1},
        {{Keypress_Decimale}, "12,34", 0, 5, "7.5", "7,5", 0},
        {{Keypress_Data}, "01/02/2006", 0, 10, "150306", "15/03/06", 0},
        {{Keypress_Data}, "01/02/2006", 0, 10, "4", "04/", 0},
        {{Keypress_Data}, "01/02/2006", 0, 10, "x", "01/02/2006", 1},
        {{Keypress_Integer}, "123", 0, 3, "45", "45", 0},
        {{Keypress_Integer}, "123", 0, 3, "a", "123", 1},
        {{Keypress_Upper, Keypress_Testo}, "ROSSI", 0, 5, "bianchi", "BIANCHI", 0},
        {{Keypress_Upper, Keypress_Testo}, "ROSSI", 0, 5, "*", "ROSSI", 0},
    };
    for (const auto& caso : casi) {
        campo->impostaFiltri(caso.filtri);
        // Ten characters is enough for the longest starting value, the full date "01/02/2006".
        campo->setMaxLength(10);
        campo->setText(QString::fromUtf8(caso.iniziale));
        // The field takes the focus before the selection is set, so the typed keys go to it and
        // replace the selection.
        campo->setFocus();
        campo->setSelection(caso.inizio, caso.lunghezza);
        applicazione.beep_ = 0;
        digita(QString::fromUtf8(caso.tasti));
        EXPECT_EQ(campo->text(), QString::fromUtf8(caso.atteso)) << caso.iniziale << " " << caso.tasti;
        EXPECT_EQ(applicazione.beep_, caso.beep) << caso.iniziale << " " << caso.tasti;
    }
}

TEST_F(TestCampoTesto, CifraPrimaDellaVirgola)
{
    // Six characters: "512,34" fills the field exactly before the "6" at the start is tried.
    campo->impostaFiltri({Keypress_Decimale});
    campo->setMaxLength(6);
    digita(QStringLiteral("12,34"));
    QTest::keyClick(campo, Qt::Key_Home);
    digita(QStringLiteral("5"));
    EXPECT_EQ(campo->text(), QStringLiteral("512,34"));
    QTest::keyClick(campo, Qt::Key_Home);
    digita(QStringLiteral("6"));   // 651234 does not fit five nines
    EXPECT_EQ(campo->text(), QStringLiteral("512,34"));
    EXPECT_EQ(applicazione.beep_, 1);
}

TEST_F(TestCampoTesto, InvioPassaAlCampoSuccessivo)
{
    campo->impostaFiltri({Keypress_Decimale});
    campo->setFocus();
    digita(QStringLiteral("12"));
    // Return only moves the focus on; the text stays "12" and is not reformatted by the decimal
    // filter.
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(successivo->hasFocus());
    EXPECT_EQ(campo->text(), QStringLiteral("12"));
}

TEST_F(TestCampoTesto, TastoCanc)
{
    // The same Delete at caret 0 runs twice. With the flag on, the text stays "123"; with it off,
    // the "1" goes.
    for (const bool ignora : {true, false}) {
        campo->impostaIgnoraCanc(ignora);
        campo->setText(QStringLiteral("123"));
        campo->setCursorPosition(0);
        QTest::keyClick(campo, Qt::Key_Delete);
        EXPECT_EQ(campo->text(), ignora ? QStringLiteral("123") : QStringLiteral("23"));
    }
}

// Alt+letter is an access key: where the window has none for it, the field types nothing and beeps.
// Ctrl+Alt is AltGr on some keyboards and still types.
TEST_F(TestCampoTesto, AltPiuLetteraNonScrive)
{
    // The first pass has no filters and the second has Decimali4. The beep count is taken relative
    // to its value before the presses, so each pass expects exactly two beeps.
    for (const bool filtrato : {false, true}) {
        if (filtrato) campo->impostaFiltri({Decimali4});
        campo->clear();
        const int beep = applicazione.beep_;
        QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_G, QStringLiteral("g"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_1, QStringLiteral("1"), Qt::AltModifier);
        EXPECT_EQ(campo->text(), QString()) << filtrato;
        EXPECT_EQ(applicazione.beep_, beep + 2) << filtrato;
        QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_1, QStringLiteral("1"), Qt::AltModifier | Qt::ControlModifier);
        EXPECT_EQ(campo->text(), QStringLiteral("1")) << filtrato;
    }
}

// The focus goes first to campo so that successivo gets a real focus-in; after it the whole text
// is selected with the caret at the start.
TEST_F(TestCampoTesto, EntrandoSelezionaTutto)
{
    successivo->setText(QStringLiteral("12,34"));
    campo->setFocus();
    successivo->setFocus();
    EXPECT_EQ(successivo->selectedText(), QStringLiteral("12,34"));
    EXPECT_EQ(successivo->selectionStart(), 0);
    EXPECT_EQ(successivo->cursorPosition(), 0);
}

// The tag given is matched regardless of letter case, and that field is spared. The other tagged
// field and the tagged combo are emptied. The untagged field and the untagged combo keep their
// contents.
TEST_F(TestCampoTesto, PulisciCampi)
{
    campo->setTag(QStringLiteral("tipo_articolo"));
    successivo->setTag(QStringLiteral("DOMANDA"));
    auto* senzaTag = new CampoTesto(applicazione, &finestra);
    auto* colori = new QComboBox(&finestra);
    colori->setProperty("tag", QStringLiteral("ID_COLORE"));
    auto* elenco = new QComboBox(&finestra);
    for (CampoTesto* c : {campo, successivo, senzaTag}) c->setText(QStringLiteral("x"));
    colori->addItem(QStringLiteral("ROSSO"));
    elenco->addItem(QStringLiteral("A"));

    PulisciCampi(finestra, QStringLiteral("TIPO_ARTICOLO"));

    EXPECT_EQ(campo->text(), QStringLiteral("x"));
    EXPECT_EQ(successivo->text(), QString());
    EXPECT_EQ(senzaTag->text(), QStringLiteral("x"));
    EXPECT_EQ(colori->count(), 0);
    EXPECT_EQ(elenco->count(), 1);
}

// With no owner the dialog sits a third of the free screen width and a quarter of the free height
// from the screen's corner. On a 1920×1080 screen a 300×200 dialog lands at (540, 220). Over the
// 600×400 owner the offsets are (600−300)/3 = 100 and (400−200)/4 = 50 from its frame.
TEST_F(TestCampoTesto, CentraForm)
{
    QWidget dialogo;
    dialogo.resize(300, 200);
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    CentraForm(dialogo, true, nullptr);
    EXPECT_EQ(dialogo.pos(), QPoint(schermo.left() + (schermo.width() - 300) / 3, schermo.top() + (schermo.height() - 200) / 4));

    QWidget riferimento;
    riferimento.setGeometry(100, 50, 600, 400);
    CentraForm(dialogo, false, &riferimento);
    EXPECT_EQ(dialogo.pos(), QPoint(riferimento.frameGeometry().left() + 100, riferimento.frameGeometry().top() + 50));
}

// The first code makes the helper ask the scripted Yes/No question under the trimmed-looking
// title, and the answer decides the result. The second code returns true with no box: the fake
// fails the test on any box that was not scripted.
TEST_F(TestCampoTesto, DomandaOmocodia)
{
    stato.sTitolo = QStringLiteral(" PRODUTTORE ");
    for (const Risposta risposta : {Risposta::Si, Risposta::No}) {
        messaggi.aspetta({Icona::Informazione, Pulsanti::SiNo, 0, stato.sTitolo,
                          QStringLiteral("Si tratta di un caso di Omocodia ?")},
                         risposta);
        EXPECT_EQ(CodiceFiscaleOPartitaIva(contesto, QStringLiteral("RSSMRA80A01HRLMS")), risposta == Risposta::Si);
    }
    EXPECT_TRUE(CodFisc(contesto, QStringLiteral("RSSMRA80A01H501U")));
    messaggi.verificaCompletato();
}

// However the field is entered, its whole text is selected, so a digit replaces an amount instead of
// being refused among its decimals; the width fits the longest value the field takes.
TEST_F(TestCampoTesto, ClicNelCampoSelezionaTuttoIlTesto)
{
    // The filters and a 12-character limit match an amount field, so the full "100,0000" text is
    // what the click must select.
    campo->impostaFiltri({Keypress_Upper, Decimali4});
    campo->setMaxLength(12);
    campo->setText(QStringLiteral("100,0000"));
    // The focus is moved away first, so the click is a real entry into the field.
    successivo->setFocus();

    // The click lands near the right end, where a caret would normally go, yet the whole text is
    // selected and the 7 replaces it.
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("100,0000"));
    QTest::keyClicks(campo, QStringLiteral("7"));
    EXPECT_EQ(campo->text(), QStringLiteral("7"));

    // A second click in the field places the caret as usual.
    campo->setText(QStringLiteral("100,0000"));
    // The field already has the focus, so this click acts as an ordinary click and leaves no
    // selection.
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    EXPECT_FALSE(campo->hasSelectedText());
}

TEST_F(TestCampoTesto, LarghezzaPerIlValorePiuLungo)
{
    // Each value is exactly as long as the field's maximum, and the ASSERT below enforces that.
    const struct {
        std::vector<FiltroTasto> filtri;
        int lunghezza;
        const char* valore;
    } casi[] = {
        {{Keypress_Upper, Keypress_Testo}, 50, "SOCIETA' AGRICOLA COOPERATIVA CANTINA SOCIALE DI R"},
        {{Keypress_Integer}, 11, "00000000123"},
        {{Keypress_Upper, Decimali4}, 12, "1234567,0000"},
        {{Keypress_Upper, Keypress_Data}, 10, "28/02/2006"},
    };
    for (const auto& caso : casi) {
        auto* prova = new CampoTesto(applicazione, &finestra);
        prova->impostaFiltri(caso.filtri);
        prova->setMaxLength(caso.lunghezza);
        const QString valore = QString::fromUtf8(caso.valore);
        ASSERT_EQ(valore.size(), caso.lunghezza);
        // The field is fixed to its own minimum size hint, so the test measures the width the
        // field asks for from its filters and length.
        prova->setFixedSize(prova->minimumSizeHint());
        finestra.layout()->addWidget(prova);
        prova->show();
        prova->setText(valore);
        prova->setCursorPosition(0);
        prova->repaint();
        // The caret's left edge at position 0 marks where the text begins on screen.
        const int inizio = prova->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        // With the caret at the end the text has not scrolled: the whole value is in view.
        prova->setCursorPosition(static_cast<int>(valore.size()));
        prova->repaint();
        // If the field were too narrow, the text would scroll to show the caret and the distance
        // would come out shorter than the text's advance. A 2-pixel tolerance is allowed.
        EXPECT_NEAR(prova->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - inizio, prova->fontMetrics().horizontalAdvance(valore), 2) << caso.valore;
        delete prova;
    }
}
