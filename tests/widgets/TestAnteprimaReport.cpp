/*
 * Checks that the report preview can be paged with the keyboard from the moment it opens. A helper
 * writes a one-column report definition with a page footer into a temporary folder and fills its
 * source with numbered rows to build a paged report. The test then opens the preview and checks
 * that focus is not on a button. It presses a scripted series of keys, compares the page index
 * after each, and finally closes the window with Esc.
 */
#include "widgets/FrmAnteprimaReport.h"

#include "reports/ReportImpaginato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each row r becomes the text "riga r" in the single column R. The footer pair writes "Pagina
// {{pagina}} di {{pagine}}", which is the label text the test later looks for among the preview's
// children.
std::unique_ptr<ReportImpaginato> reportDiPagine(const QTemporaryDir& cartella, int righe)
{
    const QString file = cartella.filePath(QStringLiteral("prova.rpt"));
    QFile uscita(file);
    EXPECT_TRUE(uscita.open(QIODevice::WriteOnly));
    uscita.write("[report]\nsorgente = S\ncarattere = 12\n[colonne]\nRiga | R | 1 | sinistra | testo\n"
                 "[piede pagina]\ncoppia = Prova | Pagina {{pagina}} di {{pagine}}\n");
    uscita.close();
    DatiSorgente dati{{QStringLiteral("R")}, {}};
    for (int r = 0; r < righe; ++r) dati.righe << QStringList{QStringLiteral("riga %1").arg(r)};
    return std::make_unique<ReportImpaginato>(FileReport::leggi(file), QMap<QString, QString>{}, std::move(dati),
                                              QList<DatiSorgente>{});
}

}  // namespace

TEST(FrmAnteprimaReport, SfogliaConITastiDalPrimoMomento)
{
    QTemporaryDir cartella;
    auto report = reportDiPagine(cartella, 400);
    const int pagine = report->pagine();
    // At least five pages are needed so that the steps near the start and the steps at the last
    // page are different pages and cannot pass by accident.
    ASSERT_GE(pagine, 5);
    // Held in a QPointer so the end of the test can see the window being destroyed after Esc.
    QPointer<FrmAnteprimaReport> anteprima = new FrmAnteprimaReport(std::move(report), QStringLiteral("Prova"));
    anteprima->show();
    QApplication::setActiveWindow(anteprima);
    ASSERT_TRUE(QTest::qWaitForWindowActive(anteprima));

    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    // Paging keys must reach something other than a button as soon as the window is shown.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(fuoco), nullptr) << "il fuoco non parte da un pulsante";
    const auto numero = [&] {
        for (QLabel* l : anteprima->findChildren<QLabel*>()) {
            if (l->text().startsWith(QLatin1String("Pagina"))) return l->text();
        }
        return QString();
    };
    // pagina() counts from 0 while the label counts from 1, so page index 0 shows "Pagina 1 di N".
    EXPECT_EQ(numero(), QStringLiteral("Pagina 1 di %1").arg(pagine));

    // Each step expects a page index. The trace is 0→1→2→1→last→last→0→0, so PageDown on the last
    // page and PageUp on the first leave the page where it is.
    const struct {
        Qt::Key tasto;
        int pagina;
    } passi[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_End, pagine - 1},
                 {Qt::Key_PageDown, pagine - 1}, {Qt::Key_Home, 0}, {Qt::Key_PageUp, 0}};
    for (const auto& passo : passi) {
        // Each key goes to whichever widget holds the focus at that moment.
        QTest::keyClick(QApplication::focusWidget(), passo.tasto);
        EXPECT_EQ(anteprima->pagina(), passo.pagina) << passo.tasto;
    }
    EXPECT_EQ(numero(), QStringLiteral("Pagina 1 di %1").arg(pagine));
    // The page on screen is drawn by the engine: a grab paints it without failing.
    EXPECT_FALSE(anteprima->grab().isNull());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Esc must close the window and destroy it. QTRY_VERIFY keeps processing events until the
    // pointer clears, because the deletion may run later.
    QTRY_VERIFY(anteprima.isNull());
}
