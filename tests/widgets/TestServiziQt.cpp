/*
 * Tests how FinestreQt places widgets relative to a QMdiArea for each ModoFinestra. NelMenu
 * widgets become subwindows whose frames disappear once closed, Principale widgets stay top-level
 * and visible outside the area, and Modale widgets get the opener as parent.
 */
#include "widgets/ServiziQt.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(FinestreQt, FinestraNelMenuChiusaPortaViaLaCornice)
{
    QMdiArea area;
    FinestreQt finestre;
    finestre.impostaArea(&area);
    QPointer<QWidget> finestra = new QWidget;
    finestre.apri(finestra, ModoFinestra::NelMenu);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().at(0)->widget(), finestra.data());

    finestra->close();
    // QTRY_VERIFY keeps processing events while polling, so removal and deletion that happen after
    // the close are awaited.
    QTRY_VERIFY(area.subWindowList().isEmpty());
    EXPECT_TRUE(finestra.isNull());
}

TEST(FinestreQt, FinestraPrincipaleFuoriDallArea)
{
    QMdiArea area;
    FinestreQt finestre;
    finestre.impostaArea(&area);
    QPointer<QWidget> principale = new QWidget;
    finestre.apri(principale, ModoFinestra::Principale);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(principale->isWindow());
    EXPECT_TRUE(principale->isVisible());
    // The test frees the main window itself.
    delete principale.data();
}

// A modal window belongs to the window that opens it, and through it to the main one.
TEST(FinestreQt, FinestraModaleDellaFinestraPrincipale)
{
    QMdiArea area;
    area.show();
    FinestreQt finestre;
    finestre.impostaArea(&area);
    QWidget* genitore = nullptr;
    QWidget* annidataGenitore = nullptr;
    auto* finestra = new QWidget;
    // The timer fires inside the event loop run by apri, so the checks below see values only if
    // modal apri returns after the window closes.
    QTimer::singleShot(0, finestra, [&] {
        genitore = finestra->parentWidget();
        auto* annidata = new QWidget;
        // annidata is copied because it is a local of the outer lambda.
        QTimer::singleShot(0, annidata, [&, annidata] {
            annidataGenitore = annidata->parentWidget();
            annidata->close();
            finestra->close();
        });
        finestre.apri(annidata, ModoFinestra::Modale);
    });
    finestre.apri(finestra, ModoFinestra::Modale);
    EXPECT_EQ(genitore, &area);
    EXPECT_EQ(annidataGenitore, finestra);
}
