/*
 * Helpers for the export tests, built on AmbienteProva. The constructor maps drives A: and B: to
 * temporary folders and sets the window title. Tests seed the database through eseguiSql,
 * caricaFile or caricaDomandaSemplice, then call selezionaDomanda or selezionaDomandaProduttore.
 * These copy one row into the shared state and load the distillery, as a selection window would.
 * riga builds a one-row statement from given column values, and contenuto, prog and flag read
 * results back for the assertions.
 */
#include "ProvaScarico.h"

#include "core/CaricaDistilleria.h"

#include <QDir>
#include <QFile>

#include <algorithm>

// Returns the subfolder names of casi, sorted by name, with . and .. left out. A missing or empty
// folder gives an empty vector, so a parameterized test fed from it gets no instances at all.
std::vector<std::string> CartelleDeiCasi(const QString& casi)
{
    std::vector<std::string> nomi;
    for (const QString& nome : QDir(casi).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        nomi.push_back(nome.toStdString());
    return nomi;
}

// Test names may hold only letters, digits and underscores, so hyphens become underscores:
// "ordine-23-23" gives "ordine_23_23". No other character is replaced.
std::string NomeDelCaso(const ::testing::TestParamInfo<std::string>& info)
{
    std::string nome = info.param;
    std::replace(nome.begin(), nome.end(), '-', '_');
    return nome;
}

ProvaScarico::ProvaScarico()
{
    // Both floppy drives resolve to temporary folders, so floppy paths used by the code under test
    // land in folders that disappear with the fixture.
    unita.unita[QStringLiteral("A:")] = {dischettoA.path()};
    unita.unita[QStringLiteral("B:")] = {dischettoB.path()};
    stato.sTitolo = QStringLiteral(" Scarico della Domanda ");
}

void ProvaScarico::eseguiSql(const QString& sql)
{
    apriDatabase().eseguiScript(sql);
}

void ProvaScarico::caricaFile(const QString& fileSql)
{
    // A file that cannot be read gives empty bytes, so an empty script runs and no error is raised
    // here.
    eseguiSql(QString::fromUtf8(contenuto(fileSql)));
}

void ProvaScarico::caricaDomandaSemplice()
{
    // Application 1 links to invoice 1 through ID_DOMANDA, and PROG_DSK starts at 41. The decimal
    // amounts are stored as comma-separated text, exactly as written.
    eseguiSql(QStringLiteral(
        "INSERT INTO DISTILLERIA VALUES ('01234567890', 'DISTILLERIA SAN VITO', 'VIA DEI TINI 4');"
        "UPDATE PROG_DSK SET PROG = 41;"
        "INSERT INTO DOMANDE (ID_DOMANDA, DOMANDA, PROGRESSIVO, ID_VARIETA, TIPO_ARTICOLO, STAM, SCAR, PROG_VERS, "
        "DATA_CAMP, PROG_INVIO) VALUES (1, '00000012345', '01', 1, '30', 'S', 'N', '1', '2005', 0);"
        "INSERT INTO FATTURE (ID_FATTURA, ID_DOMANDA, CODI_FISC, DENOMINAZIONE, NUME_FATT, DATA_FATT, QTA_PROD, GRAD, "
        "PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, QTA_LAVO, ID_LAVORAZIONE) VALUES (1, 1, '00743110157', "
        "'CANTINA DEL VALLO', '1', '01/02/2006', '12,5000', '12,0000', '2,2810', '100,00', '20,00', '120,00', '', "
        "'12,5000', 1);"));
    // Selecting the application right away leaves the shared state as if the user had picked it.
    selezionaDomanda(1);
}

void ProvaScarico::selezionaDomanda(qint32 idDomanda)
{
    Istruzione riga = apriDatabase().prepara(QStringLiteral("SELECT * FROM DOMANDE WHERE ID_DOMANDA = ?1"));
    riga.lega({idDomanda});
    // If no row matches, the state keeps its previous values, but the distillery is still loaded
    // below.
    if (riga.avanza()) {
        stato.DomandaCorrente.ID_DOMANDA = riga.intero(QStringLiteral("ID_DOMANDA"));
        stato.DomandaCorrente.DOMANDA = riga.testo(QStringLiteral("DOMANDA"));
        stato.DomandaCorrente.PROG_VERS = riga.testo(QStringLiteral("PROG_VERS"));
        stato.DomandaCorrente.STAM = riga.testo(QStringLiteral("STAM"));
    }
    Md_FunzioniGenerali::CaricaDistilleria(contesto);
}

void ProvaScarico::selezionaDomandaProduttore(qint32 idDomanda)
{
    Istruzione riga = apriDatabase().prepara(QStringLiteral("SELECT * FROM DOMANDE_PRODUTTORI WHERE ID_DOMANDA_PRODUTTORE = ?1"));
    riga.lega({idDomanda});
    if (riga.avanza()) {
        stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = riga.intero(QStringLiteral("ID_DOMANDA_PRODUTTORE"));
        stato.DomandaProduttoreCorrente.DOMANDA = riga.testo(QStringLiteral("DOMANDA"));
        stato.DomandaProduttoreCorrente.STAM = riga.testo(QStringLiteral("STAM"));
    }
    Md_FunzioniGenerali::CaricaDistilleria(contesto);
}

Istruzione ProvaScarico::riga(const std::map<QString, QString>& valori, std::map<QString, QString> modifiche)
{
    // Where both maps name a column, the value in valori wins. modifiche is taken by value, so the
    // caller's map is left unchanged.
    for (const auto& [nome, valore] : valori) modifiche[nome] = valore;
    QStringList colonne;
    QVariantList legati;
    // A std::map iterates in key order, so the columns come out sorted and the placeholders are
    // numbered from 1. For example, {B:"x"} merged with {A:"y"} gives "SELECT ?1 AS A, ?2 AS B".
    // Column names go into the SQL unescaped.
    for (const auto& [nome, valore] : modifiche) {
        legati << valore;
        colonne << QStringLiteral("?%1 AS %2").arg(legati.size()).arg(nome);
    }
    Istruzione istruzione = apriDatabase().prepara(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")));
    istruzione.lega(legati);
    // The statement is moved onto its only row, so callers can read columns at once. EXPECT rather
    // than ASSERT lets the test go on if the row is missing.
    EXPECT_TRUE(istruzione.avanza());
    return istruzione;
}

QByteArray ProvaScarico::contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ProvaScarico::flag(qint32 idDomanda)
{
    // The concatenation yields "SCAR PROG_INVIO" with one space. caricaDomandaSemplice's row ('N',
    // 0) gives "N 0".
    return leggi(QStringLiteral("SELECT SCAR || ' ' || PROG_INVIO FROM DOMANDE WHERE ID_DOMANDA = ?1"), {idDomanda});
}
