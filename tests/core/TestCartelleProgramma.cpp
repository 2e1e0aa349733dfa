/*
 * Tests CartelleProgramma::Decidi and Prepara inside a temporary root that holds a package prefix
 * with a shipped database, a user's home and a build folder. Decidi takes the folder of the
 * executable and an environment. Run from usr/bin, it reports an installed program with resources
 * under usr/share/tormavellino and a working folder taken from XDG_DATA_HOME or HOME. Run from the
 * build folder, both folders are that folder. Prepara returns an empty string on success and a
 * message otherwise. The tests check that it copies the shipped database once, readable only by
 * its owner, and that every refusal leaves the tree as it found it, which albero proves by
 * comparing snapshots.
 */
#include "core/CartelleProgramma.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A file that cannot be opened reads as "(manca)", so a missing file fails the comparison with a
// clear marker instead of matching empty content.
QByteArray contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

void scrivi(const QString& file, const QByteArray& dati)
{
    // Creates any missing parent folders first, so the helper can write anywhere in the tree.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// Every path under the folder, to see that nothing was created.
QStringList albero(const QString& cartella)
{
    QStringList percorsi;
    // Hidden takes in dot-folders such as .local, and Subdirectories walks the whole tree. The
    // list is sorted so that comparisons do not depend on the order of the walk.
    QDirIterator giro(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (giro.hasNext()) percorsi << giro.next();
    percorsi.sort();
    return percorsi;
}

// A package installed under a prefix of its own, a user's home, and a build tree beside them.
class TestCartelleProgramma : public ::testing::Test {
protected:
    // Builds the layout the tests rely on. The shipped database is given known contents so a copy
    // of it can be recognised.
    TestCartelleProgramma()
    {
        QDir(m_radice.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(m_radice.path()).mkpath(QStringLiteral("usr/share/tormavellino/Report"));
        scrivi(spedito(), "database spedito");
        QDir(m_radice.path()).mkpath(QStringLiteral("home/anna"));
        QDir(m_radice.path()).mkpath(QStringLiteral("build/programma"));
    }

    QString percorso(const QString& relativo) const { return m_radice.filePath(relativo); }
    QString spedito() const { return percorso(QStringLiteral("usr/share/tormavellino/database/art30.mdb")); }
    QString dati() const { return percorso(QStringLiteral("home/anna/.local/share/tormavellino")); }

    // Relative values are resolved under the temporary root, while absolute and empty values pass
    // through unchanged, so a case can set exactly "/" or "". By default only HOME is set. Decidi
    // is always called from usr/bin.
    CartelleProgramma installato(const QMap<QString, QString>& variabili = {{"HOME", "home/anna"}}) const
    {
        QProcessEnvironment ambiente;
        for (auto v = variabili.begin(); v != variabili.end(); ++v) {
            ambiente.insert(v.key(), v.value().startsWith(u'/') || v.value().isEmpty() ? v.value() : percorso(v.value()));
        }
        return CartelleProgramma::Decidi(percorso(QStringLiteral("usr/bin")), ambiente);
    }

    QTemporaryDir m_radice;
};

}  // namespace

TEST_F(TestCartelleProgramma, PacchettoOAlberoDiCompilazione)
{
    QProcessEnvironment casa;
    casa.insert(QStringLiteral("HOME"), percorso(QStringLiteral("home/anna")));
    // From the build folder, the program is not installed, and both the working folder and the
    // resources are the folder of the executable.
    const CartelleProgramma albero = CartelleProgramma::Decidi(percorso(QStringLiteral("build/programma")), casa);
    EXPECT_FALSE(albero.installato);
    EXPECT_EQ(albero.lavoro, percorso(QStringLiteral("build/programma")));
    EXPECT_EQ(albero.risorse, percorso(QStringLiteral("build/programma")));

    // Working folder expected for each environment. An absolute XDG_DATA_HOME gets "tormavellino"
    // appended, "/" gives "/tormavellino" with a single slash, and an environment with neither
    // variable gives an empty QString.
    const struct {
        QMap<QString, QString> variabili;
        QString lavoro;
    } casi[] = {
        {{{"HOME", "home/anna"}}, dati()},
        {{{"HOME", "home/anna"}, {"XDG_DATA_HOME", "dati/anna"}}, percorso(QStringLiteral("dati/anna/tormavellino"))},
        // Unset, empty or relative: the default under the home.
        {{{"HOME", "home/anna"}, {"XDG_DATA_HOME", ""}}, dati()},
        {{{"HOME", "home/anna"}, {"XDG_DATA_HOME", "/"}}, QStringLiteral("/tormavellino")},
        {{{"XDG_DATA_HOME", "/"}}, QStringLiteral("/tormavellino")},
        {{}, QString()},
    };
    for (const auto& caso : casi) {
        const CartelleProgramma cartelle = installato(caso.variabili);
        EXPECT_TRUE(cartelle.installato);
        // Prints the variable names, so a failure shows which case it was.
        EXPECT_EQ(cartelle.lavoro, caso.lavoro) << caso.variabili.keys().join(u' ').toStdString();
        EXPECT_EQ(cartelle.risorse, percorso(QStringLiteral("usr/share/tormavellino")));
    }
    // Built by hand rather than through installato, which would make "dati/anna" absolute. The
    // relative value is ignored and the default under HOME is used.
    QProcessEnvironment relativo;
    relativo.insert(QStringLiteral("HOME"), percorso(QStringLiteral("home/anna")));
    relativo.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("dati/anna"));
    EXPECT_EQ(CartelleProgramma::Decidi(percorso(QStringLiteral("usr/bin")), relativo).lavoro, dati());
}

TEST_F(TestCartelleProgramma, PrimoAvvioCreaUnaVoltaIlDatabase)
{
    const CartelleProgramma cartelle = installato();
    const QString database = dati() + QStringLiteral("/database/art30.mdb");
    // An empty string means Prepara succeeded.
    ASSERT_EQ(cartelle.Prepara(), QString());
    EXPECT_EQ(contenuto(database), "database spedito");
    // Private to its user.
    EXPECT_EQ(QFile::permissions(database) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner);
    // Only the database folder and its file are created, nothing else.
    EXPECT_EQ(albero(dati()), QStringList({dati() + QStringLiteral("/database"), database}));

    // The second start, and a newer shipped database, leave the user's data alone.
    scrivi(database, "dati della distilleria");
    // A changed shipped file shows that the second Prepara keeps the user's copy instead of
    // copying again.
    scrivi(spedito(), "database spedito, nuova versione");
    ASSERT_EQ(installato().Prepara(), QString());
    EXPECT_EQ(contenuto(database), "dati della distilleria");
    EXPECT_EQ(albero(dati()), QStringList({dati() + QStringLiteral("/database"), database}));
}

TEST_F(TestCartelleProgramma, AlberoDiCompilazioneNonPrepara)
{
    const QStringList prima = albero(m_radice.path());
    QProcessEnvironment casa;
    casa.insert(QStringLiteral("HOME"), percorso(QStringLiteral("home/anna")));
    // In the build tree, Prepara succeeds without creating or touching anything.
    EXPECT_EQ(CartelleProgramma::Decidi(percorso(QStringLiteral("build/programma")), casa).Prepara(), QString());
    EXPECT_EQ(albero(m_radice.path()), prima);
}

TEST_F(TestCartelleProgramma, CartellaInutilizzabileRifiutata)
{
    // A file in the way of the data folder.
    scrivi(percorso(QStringLiteral("home/file")), "x");
    QStringList prima = albero(m_radice.path());
    // home/file is a regular file, so no folder can be created under it. The message names the
    // folder, gives the reason and ends the program, with CR LF separators.
    EXPECT_EQ(installato({{"HOME", "home/anna"}, {"XDG_DATA_HOME", "home/file"}}).Prepara(),
              QStringLiteral("La cartella dei dati non è utilizzabile:\r\n") + percorso(QStringLiteral("home/file/tormavellino")) +
                  QStringLiteral("\r\n\r\nImpossibile creare la cartella ") + percorso(QStringLiteral("home/file/tormavellino")) +
                  QStringLiteral(".\r\n\r\nIl programma termina."));
    EXPECT_EQ(albero(m_radice.path()), prima);

    // With an empty environment, no working folder is found and the message says neither variable
    // is set.
    EXPECT_TRUE(installato({}).Prepara().contains(QStringLiteral("(non determinata)\r\n\r\nLe variabili XDG_DATA_HOME e HOME non sono impostate.")));
    EXPECT_EQ(albero(m_radice.path()), prima);

    // The shipped database missing: no empty database in its place.
    QFile::rename(spedito(), spedito() + QStringLiteral(".via"));
    EXPECT_TRUE(installato().Prepara().contains(QStringLiteral("Manca il database di partenza ") + spedito() + u'.'));
    EXPECT_FALSE(QFileInfo::exists(dati() + QStringLiteral("/database/art30.mdb")));
    // Puts the shipped database back for the cases that follow.
    QFile::rename(spedito() + QStringLiteral(".via"), spedito());

    // Something that is not a database where the database should be.
    QDir().mkpath(dati() + QStringLiteral("/database/art30.mdb"));
    EXPECT_TRUE(installato().Prepara().contains(QStringLiteral("Impossibile leggere e scrivere il database ") + dati() +
                                                QStringLiteral("/database/art30.mdb.")));
    QDir(dati() + QStringLiteral("/database/art30.mdb")).removeRecursively();

    // Without write permission on the data folder (binding for any user but root).
    if (geteuid() == 0) return;
    // Only read and search are left on the data folder, so no file can be written inside it.
    QFile::setPermissions(dati(), QFile::ReadOwner | QFile::ExeOwner);
    prima = albero(m_radice.path());
    EXPECT_TRUE(installato().Prepara().contains(QStringLiteral("Impossibile scrivere nella cartella ") + dati() + u'.'));
    EXPECT_EQ(albero(m_radice.path()), prima);
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(dati(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
