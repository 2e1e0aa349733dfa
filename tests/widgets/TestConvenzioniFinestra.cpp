#include "StampaQString.h"

#include "widgets/ConvenzioniFinestra.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QStringList conTasti(const QStringList& didascalie, const QString& riservate = {})
{
    QWidget finestra;
    QList<QAbstractButton*> pulsanti;
    for (const QString& d : didascalie) pulsanti << new QPushButton(d, &finestra);
    ConvenzioniFinestra::AssegnaTastiAccesso(pulsanti, riservate);
    QStringList risultato;
    for (const QAbstractButton* p : pulsanti) risultato << p->text();
    return risultato;
}

void attiva(QWidget& finestra)
{
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
}

}  // namespace

TEST(ConvenzioniFinestra, TastiDiAccesso)
{
    const struct {
        QStringList didascalie;
        QString riservate;
        QStringList attese;
    } casi[] = {
        {{"Nuovo", "Modifica", "Cancella", "Esci", "Help"}, {}, {"&Nuovo", "&Modifica", "&Cancella", "&Esci", "&Help"}},
        // Taken first letters: another word's first letter, else any letter.
        {{"Stampe", "Stampe Bolle", "Scarico Domande", "Cerca ...", "Carico"}, {},
         {"&Stampe", "Stampe &Bolle", "Scarico &Domande", "&Cerca ...", "C&arico"}},
        // A caption with its own letter keeps it, and the letter is taken.
        {{"Esci", "&Selezione", "Salva"}, {}, {"&Esci", "&Selezione", "S&alva"}},
        // Captions alike share one letter; letters taken elsewhere are skipped.
        {{"Esci", "Help", "Esci"}, "h", {"&Esci", "He&lp", "&Esci"}},
        {{"", "OK"}, {}, {"", "&OK"}},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(conTasti(caso.didascalie, caso.riservate), caso.attese) << caso.didascalie.join(u'|').toStdString();
        for (qsizetype i = 0; i < caso.attese.size(); ++i)
            EXPECT_EQ(ConvenzioniFinestra::SenzaTastoAccesso(caso.attese[i]),
                      ConvenzioniFinestra::SenzaTastoAccesso(caso.didascalie[i]));
    }
}

// A small window: a field, a list with rows, a hidden group with its own "Esci" and the visible buttons.
class FinestraProva : public ::testing::Test {
protected:
    FinestraProva()
    {
        campo->setObjectName(QStringLiteral("campo"));
        lista->setObjectName(QStringLiteral("lista"));
        lista->setModel(&modello);
        modello.setColumnCount(3);
        for (int r = 0; r < 3; ++r) modello.appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
        auto* nascosto = new QGroupBox(&finestra);
        auto* esciNascosto = new QPushButton(QStringLiteral("Esci"), nascosto);
        (new QHBoxLayout(nascosto))->addWidget(esciNascosto);
        nascosto->hide();
        QObject::connect(esciNascosto, &QPushButton::clicked, [this] { esciNascostoPremuto = true; });
        auto* pulsanti = new QHBoxLayout;
        for (QPushButton* p : {salva, esci}) pulsanti->addWidget(p);
        auto* layout = new QVBoxLayout(&finestra);
        layout->addWidget(lista);
        layout->addWidget(campo);
        layout->addWidget(nascosto);
        layout->addLayout(pulsanti);
        QObject::connect(esci, &QPushButton::clicked, &finestra, &QWidget::close);
    }

    QWidget finestra;
    QStandardItemModel modello;
    QTableView* lista = new QTableView(&finestra);
    QLineEdit* campo = new QLineEdit(&finestra);
    QPushButton* salva = new QPushButton(QStringLiteral("Salva"), &finestra);
    QPushButton* esci = new QPushButton(QStringLiteral("Esci"), &finestra);
    bool esciNascostoPremuto = false;
};

TEST_F(FinestraProva, FuocoIniziale_TabFuoriDallaLista_EscPremeEsci)
{
    ConvenzioniFinestra::Applica(finestra);
    attiva(finestra);
    EXPECT_EQ(QApplication::focusWidget(), campo) << "the first field that takes typing, not the list";
    EXPECT_EQ(salva->text(), QStringLiteral("&Salva"));

    for (const Qt::KeyboardModifiers modificatori : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        lista->setFocus();
        lista->setCurrentIndex(modello.index(0, 0));
        QTest::keyClick(lista, Qt::Key_Tab, modificatori);
        EXPECT_EQ(QApplication::focusWidget(), campo) << "modifiers " << modificatori;
        QTest::keyClick(campo, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(lista, Qt::Key_Backtab, modificatori);
        EXPECT_EQ(QApplication::focusWidget(), esci) << "from the list back to the last button";
    }

    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(esciNascostoPremuto);
    EXPECT_FALSE(finestra.isVisible());
}

// A third of the free width and a quarter of the free height, over the owner or over the screen.
TEST(ConvenzioniFinestra, PostoEIcona)
{
    QWidget principale;
    principale.setGeometry(100, 80, 900, 700);
    principale.show();
    for (const auto posizione : {ConvenzioniFinestra::Posizione::FinestraPrincipale, ConvenzioniFinestra::Posizione::Schermo}) {
        auto* finestra = new QWidget(&principale, Qt::Dialog);
        finestra->resize(300, 200);
        ConvenzioniFinestra::Applica(*finestra, posizione);
        finestra->show();
        const QRect riferimento = posizione == ConvenzioniFinestra::Posizione::Schermo ? finestra->screen()->geometry()
                                                                                       : principale.frameGeometry();
        const QSize dimensione = finestra->frameGeometry().size();
        EXPECT_EQ(finestra->pos(), QPoint(riferimento.left() + (riferimento.width() - dimensione.width()) / 3,
                                          riferimento.top() + (riferimento.height() - dimensione.height()) / 4));
        EXPECT_EQ(finestra->windowIcon().pixmap(32).toImage(), ConvenzioniFinestra::IconaProgramma().pixmap(32).toImage());
    }
    EXPECT_FALSE(ConvenzioniFinestra::IconaProgramma().pixmap(32).isNull());
}

TEST(ConvenzioniFinestra, TestiDiQtInItaliano)
{
    ConvenzioniFinestra::ImpostaItaliano(*qApp);
    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    const QDialogButtonBox* pulsanti = dialogo.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(pulsanti);
    EXPECT_EQ(pulsanti->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    for (QTranslator* traduzione : qApp->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(traduzione);
    QLocale::setDefault(QLocale::c());
}
