/*
 * Builds each test's world inside a temporary folder, which serves as both program and resource
 * folder. It holds a database subfolder with a newly created schema and a Report subfolder with
 * copies of the report files from the source tree. The shared database is opened lazily by
 * apriDatabase and reused by leggi and conta, so test inserts and the code under test see the same
 * connection.
 */
#include "AmbienteProva.h"

#include "core/Costanti.h"
#include "data/SchemaDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

AmbienteProva::AmbienteProva()
{
    applicazione.cartella = m_cartella.path();
    applicazione.risorse = m_cartella.path();
    QDir(m_cartella.path()).mkpath(QStringLiteral("database"));
    // The path keeps its trailing slash because fileDatabase appends the file name straight after
    // it.
    stato.sPercorsoDB = m_cartella.path() + QStringLiteral("/database/");
    SchemaDatabase::creaDatabase(fileDatabase(), md_Globali::PASSWORD_DB);
    report.cartellaPdf = m_cartella.path();
    const QDir report(QStringLiteral(TORMAVELLINO_SORGENTE_REPORT));
    QDir(m_cartella.path()).mkpath(QStringLiteral("Report"));
    // Only *.rpt files are copied. A source folder without them leaves Report empty without any
    // error.
    for (const QString& nome : report.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile::copy(report.filePath(nome), m_cartella.filePath(QStringLiteral("Report/") + nome));
    }
}

AmbienteProva::~AmbienteProva()
{
    // Closes the database in the destructor body, before the members are destroyed, so no open
    // connection remains on a file inside the temporary folder.
    stato.dbDati.reset();
}

QString AmbienteProva::fileDatabase() const
{
    return m_cartella.path() + QStringLiteral("/database/") + md_Globali::NOME_DB;
}

Database& AmbienteProva::apriDatabase()
{
    if (!stato.dbDati) stato.dbDati = Database::apri(fileDatabase(), md_Globali::PASSWORD_DB);
    return *stato.dbDati;
}

QString AmbienteProva::leggi(const QString& sql, const QVariantList& valori)
{
    Istruzione query = apriDatabase().prepara(sql);
    query.lega(valori);
    // Returns an empty string when the query yields no row.
    return query.avanza() ? query.testo(0) : QString();
}

int AmbienteProva::conta(const QString& tabella)
{
    return leggi(QStringLiteral("SELECT count(*) FROM ") + tabella).toInt();
}

QStringList AmbienteProva::copieDiLavoro() const
{
    // Hidden files are included too.
    return QDir(cartellaProgramma()).entryList({QStringLiteral("COPI1.666.*")}, QDir::Files | QDir::Hidden);
}

void AmbienteProva::attiva(QWidget& finestra)
{
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
}

QStringList AmbienteProva::VisitaConTab(qsizetype passi)
{
    QStringList visitati;
    for (qsizetype i = 0; i < passi; ++i) {
        QWidget* fuoco = QApplication::focusWidget();
        visitati << (fuoco ? fuoco->objectName() : QStringLiteral("(nessuno)"));
        // Without focus nothing is pressed, so later steps repeat "(nessuno)".
        if (fuoco) QTest::keyClick(fuoco, Qt::Key_Tab);
    }
    return visitati;
}
