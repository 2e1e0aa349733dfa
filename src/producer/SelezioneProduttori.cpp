/*
 * Builds the SQL and grid layout for the producer-side lists, each chosen by a string key made
 * from a mode code, and copies a chosen row back into the shared records. A list's SQL is its
 * key's base query followed by a condition or a filter; CaricaGriglia runs it and keeps the text
 * in sSQL, and ImpostaColonneGriglia then sets caption and columns for the same key. Values typed
 * in the filter frame are bound as parameters, while identifiers of the current certificate or
 * application are written into the text as numbers.
 */
#include "producer/SelezioneProduttori.h"

#include "core/Contesto.h"
#include "data/ModelloLista.h"

#include <QLabel>
#include <QTableView>

namespace {

// Applications alone.
const QString DOMANDE = QStringLiteral("SELECT DOMANDE_PRODUTTORI.* FROM DOMANDE_PRODUTTORI ");

// Producers with their tie row, reached through the tie table from the certificate; no condition
// restricts it to one certificate by itself.
const QString PRODUTTORI_DEL_CERTIFICATO = QStringLiteral(
    "SELECT TAB_ID_UTF_PRODUTTORE.iD_TAB_ID_UP, PRODUTTORI.* "
    "FROM TAB_UTF INNER JOIN (PRODUTTORI INNER JOIN  "
    "TAB_ID_UTF_PRODUTTORE ON "
    "PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE) "
    "ON TAB_UTF.iD_UTF = TAB_ID_UTF_PRODUTTORE.iD_UTF ");

// Producers with their colour code and description; a producer whose ID_COLORE matches no colour
// is left out by the inner join.
const QString PRODUTTORI_CON_COLORE = QStringLiteral(
    "SELECT PRODUTTORI.*, TAB_COLORE.CODI_COLORE, TAB_COLORE.DESC_COLORE"
    " FROM TAB_COLORE INNER JOIN PRODUTTORI ON TAB_COLORE.ID_COLORE = PRODUTTORI.ID_COLORE ");

// Producers with no tie row at all.
const QString PRODUTTORI_SENZA_CERTIFICATO = QStringLiteral(
    "SELECT PRODUTTORI.* "
    "From PRODUTTORI "
    "Where Not Exists "
    "(SELECT 1 From TAB_ID_UTF_PRODUTTORE "
    "WHERE  PRODUTTORI.ID_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.ID_PRODUTTORE) ");

// One row per certificate, and one with empty certificate columns for an application without.
const QString DOMANDE_CON_CERTIFICATI = QStringLiteral(
    "SELECT DOMANDE_PRODUTTORI.*,TAB_UTF.*, "
    "TAB_UTF.ID_DOMANDA,TAB_UTF.NUMERO_CERTIFICATO_UTF, "
    "TAB_UTF.DESCR_UFFICIO_UTF_PROVINCIA,TAB_UTF.DATA_EMISSIONE_CERTIFICATO "
    "From DOMANDE_PRODUTTORI LEFT JOIN TAB_UTF "
    " ON DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE = TAB_UTF.iD_DOMANDA ");

// Compares the key with each listed code exactly, so "7" does not match "711".
bool tra(const QString& chiave, std::initializer_list<const char*> chiavi)
{
    for (const char* c : chiavi) {
        if (chiave == QLatin1String(c)) return true;
    }
    return false;
}

// Widths are given in twips, 15 to a pixel.
constexpr int twip(int larghezza)
{
    // Adding 7 before dividing rounds to the nearest pixel: 1300 gives 1307 / 15 = 87.
    return (larghezza + 7) / 15;
}
constexpr int LarghezzaNormale = 100;

ColonnaGriglia colonna(const char* nome, const char* titolo, int larghezza = LarghezzaNormale)
{
    return {QLatin1String(nome), QString::fromUtf8(titolo), larghezza};
}

QList<ColonnaGriglia> colonneProduttori(int codice, int denominazione, int altre)
{
    // The contract and alcoholic-strength columns keep fixed widths; only the other three vary by
    // list.
    return {colonna("CODI_FISC", "Codice fiscale", twip(codice)),
            colonna("DENOMINAZIONE", "Denominazione", twip(denominazione)),
            colonna("CODICE_CONTRATTO_DISTILLAZIONE", "Cod. barre Contratto", twip(1300)),
            colonna("QTA_VINO_EFFETIVAMENTE_DISTILLATA", "Q.tà Vino effettivamente distillata", twip(altre)),
            colonna("QTA_VINO_DISTILLATA_AIUTO", "Q.tà vino distillata beneficiaria dell'aiuto", twip(altre)),
            colonna("TITOLO_ALCOLOMETRICO_FATTURATO", "Titolo alcolometrico fatturato", twip(1300))};
}

// Only exported, only printed applications, or both.
QString condizioniSpunte(bool stampate, bool scaricate)
{
    // Both flags give "SCAR = 'S' and STAM = 'S'", requiring both; neither gives an empty text.
    QStringList condizioni;
    if (scaricate) condizioni << QStringLiteral("DOMANDE_PRODUTTORI.SCAR = 'S'");
    if (stampate) condizioni << QStringLiteral("DOMANDE_PRODUTTORI.STAM = 'S'");
    return condizioni.join(QStringLiteral(" and "));
}

}  // namespace

namespace SelezioneProduttori {

QString chiaveModo(int modo)
{
    // Example: mode 11 gives "11".
    return QString::number(modo);
}

QString QuerySelezioneProduttori(const QString& vTipo)
{
    QString sql;
    // A key that matches no branch leaves sql empty, so only the trailing blank is returned.
    if (tra(vTipo, {"7", "12", "16"})) {
        sql = DOMANDE;
    } else if (tra(vTipo, {"8", "168"})) {
        sql = PRODUTTORI_DEL_CERTIFICATO;
    } else if (vTipo == QLatin1String("10")) {
        sql = PRODUTTORI_CON_COLORE;
    } else if (vTipo == QLatin1String("9")) {
        sql = PRODUTTORI_SENZA_CERTIFICATO;
    } else if (tra(vTipo, {"11", "13", "18", "19", "711", "1611"})) {
        sql = DOMANDE_CON_CERTIFICATI;
    }
    return sql + QLatin1Char(' ');
}

QString WhereSelezioneProduttori(const StatoCondiviso& stato, const QString& vTipo)
{
    // Used only by keys "8" and "10"; any other key gets an empty condition, "168" included.
    const QString utf = QString::number(stato.UtfCorrente.ID_UTF);
    if (vTipo == QLatin1String("8")) return QStringLiteral("WHERE TAB_UTF.iD_UTF = ") + utf;
    if (vTipo == QLatin1String("10")) {
        // Unlike key "8", this keeps one row per producer because the certificate is tested with
        // Exists, not joined.
        return QStringLiteral(" WHERE Exists (SELECT 1 From TAB_ID_UTF_PRODUTTORE WHERE  "
                              " PRODUTTORI.ID_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.ID_PRODUTTORE "
                              " and TAB_ID_UTF_PRODUTTORE.id_utf = ") +
               utf + QStringLiteral(")");
    }
    if (tra(vTipo, {"711", "1611"})) {
        return QStringLiteral(" WHERE DOMANDE_PRODUTTORI.ID_DOMANDA_PRODUTTORE= ") +
               QString::number(stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE);
    }
    return QString();
}

TestoSql ImpostaFiltro(const CriteriSelezioneProduttori& criteri)
{
    TestoSql filtro;
    // Each value gets the next free placeholder: with a number and a campaign, the number is ?1
    // and the campaign ?2; with a campaign alone it is ?1.
    const auto valore = [&filtro](const QString& testo) {
        filtro.valori << testo;
        return QStringLiteral("?") + QString::number(filtro.valori.size());
    };
    QString condizioni;
    const QString numero = criteri.numeroDomanda.trimmed();
    if (!numero.isEmpty()) condizioni = QStringLiteral(" DOMANDE_PRODUTTORI.DOMANDA = ") + valore(numero);
    if (criteri.stampate || criteri.scaricate) {
        if (!condizioni.isEmpty()) condizioni += QStringLiteral(" and ");
        // The flag conditions are literal texts and add no bound values.
        condizioni += condizioniSpunte(criteri.stampate, criteri.scaricate);
    }
    const QString campagna = criteri.campagna.trimmed();
    if (!campagna.isEmpty()) {
        if (!condizioni.isEmpty()) condizioni += QStringLiteral(" and ");
        condizioni += QStringLiteral(" (DOMANDE_PRODUTTORI.DATA_CAMP = ") + valore(campagna) + QLatin1Char(')');
    }
    // With no criteria there is no where, but the order clause is always appended.
    if (!condizioni.trimmed().isEmpty()) filtro.sql = QStringLiteral(" where ") + condizioni;
    filtro.sql += QStringLiteral(" Order by ");
    // The chosen column comes before the usual order, so ties in it still sort by number then
    // campaign.
    if (!criteri.ordinaPer.isEmpty()) filtro.sql += criteri.ordinaPer + QStringLiteral(", ");
    filtro.sql += QStringLiteral("DOMANDE_PRODUTTORI.DOMANDA, DOMANDE_PRODUTTORI.DATA_CAMP");
    return filtro;
}

TestoSql FiltroSpunte(bool stampate, bool scaricate)
{
    const QString condizioni = condizioniSpunte(stampate, scaricate);
    // Example: no flags give " ORDER BY DOMANDE_PRODUTTORI.DOMANDA" alone.
    return {(condizioni.isEmpty() ? QString() : QStringLiteral("where ") + condizioni) +
                QStringLiteral(" ORDER BY DOMANDE_PRODUTTORI.DOMANDA"),
            {}};
}

void CaricaGriglia(Contesto& contesto, const ListaGriglia& lista, const QString& vTipo, bool bNoReload,
                   const TestoSql& sFiltro)
{
    // With bNoReload the model keeps its rows and sSQL is left unchanged.
    if (!bNoReload) {
        contesto.stato.sSQL = QuerySelezioneProduttori(vTipo) + sFiltro.sql;
        lista.modello->carica(contesto.db(), contesto.stato.sSQL, sFiltro.valori);
    }
    lista.griglia->viewport()->update();
}

QString DidascaliaGriglia(const StatoCondiviso& stato, const QString& vTipo)
{
    if (vTipo == QLatin1String("7")) return QStringLiteral("Domande del distillatore");
    if (vTipo == QLatin1String("18")) return QStringLiteral("Domande del distillatore da stampare");
    // Keys "9" and "10" show no caption; every other key not named here shows sTitolo.
    if (tra(vTipo, {"9", "10"})) return QString();
    return stato.sTitolo;
}

QList<ColonnaGriglia> ColonneGriglia(const QString& vTipo)
{
    const QList<ColonnaGriglia> domanda = {colonna("TIPO_ARTICOLO", "Articolo rif."),
                                           colonna("DOMANDA", "Numero Domanda"), colonna("STAM", "Stampata"),
                                           colonna("SCAR", "Scaricata")};
    const QList<ColonnaGriglia> certificato = {
        colonna("NUMERO_CERTIFICATO_UTF", "Num. Certificato UTF", twip(2300)),
        colonna("DESCR_UFFICIO_UTF_PROVINCIA", "Emesso dalla Provincia", twip(2300)),
        colonna("DATA_EMISSIONE_CERTIFICATO", "In data ", twip(1200))};
    // Three column layouts: application columns, those plus certificate columns, or producer
    // columns.
    if (tra(vTipo, {"7", "12", "16"})) return domanda + QList{colonna("DATA_CAMP", "Campagna")};
    if (tra(vTipo, {"11", "13"})) {
        return QList{colonna("TIPO_ARTICOLO", "Articolo rif.", twip(1000)), colonna("DOMANDA", "Numero Domanda"),
                     colonna("DATA_CAMP", "Campagna", twip(1000))} +
               certificato;
    }
    if (vTipo == QLatin1String("711")) return certificato;
    if (tra(vTipo, {"18", "19"})) {
        return domanda + QList{colonna("DATA_CAMP", "Campagna", twip(1000)),
                               colonna("NUMERO_CERTIFICATO_UTF", "N° Certificato UTF"),
                               colonna("DESCR_UFFICIO_UTF_PROVINCIA", "Provincia"),
                               colonna("DATA_EMISSIONE_CERTIFICATO", "Data")};
    }
    if (vTipo == QLatin1String("10")) {
        return colonneProduttori(1800, 2000, 1500) + QList{colonna("DESC_COLORE", "Colore del vino ", twip(3150))};
    }
    if (vTipo == QLatin1String("9")) return colonneProduttori(1700, 2500, 1300);
    // An unknown key gives no columns, and ImpostaColonneGriglia then shows every column the query
    // returns.
    return {};
}

void ImpostaColonneGriglia(Contesto& contesto, const ListaGriglia& lista, const QString& vTipo)
{
    lista.didascalia->setText(DidascaliaGriglia(contesto.stato, vTipo));
    const QList<ColonnaGriglia> colonne = ColonneGriglia(vTipo);
    if (colonne.isEmpty()) {
        // Every column as the query gives it.
        for (int c = 0; c < lista.modello->columnCount(); ++c) lista.griglia->setColumnHidden(c, false);
        return;
    }
    GrigliaLista::ImpostaColonne(lista.griglia, lista.modello, colonne);
}

void CopiaDomanda(RecordDomandaProduttore& domanda, const ModelloLista& modello, int riga)
{
    const auto testo = [&](const char* nome) { return modello.testo(riga, QLatin1String(nome)); };
    const auto intero = [&](const char* nome) { return modello.intero(riga, QLatin1String(nome)); };
    domanda.ID_DOMANDA_PRODUTTORE = intero("ID_DOMANDA_PRODUTTORE");
    domanda.DOMANDA = testo("DOMANDA");
    domanda.STAM = testo("STAM");
    domanda.SCAR = testo("SCAR");
    domanda.TIPO_ARTICOLO = testo("TIPO_ARTICOLO");
    domanda.PROG_VERS = testo("PROG_VERS");
    domanda.ANTICIPO_RICEVUTO = testo("ANTICIPO_RICEVUTO");
    domanda.PROG_INVIO = intero("PROG_INVIO");
}

void CopiaUtf(RecordUtf& utf, const ModelloLista& modello, int riga)
{
    const auto testo = [&](const char* nome) { return modello.testo(riga, QLatin1String(nome)); };
    const auto intero = [&](const char* nome) { return modello.intero(riga, QLatin1String(nome)); };
    utf.ID_UTF = intero("iD_UTF");
    utf.ID_DOMANDA = intero("iD_DOMANDA");
    utf.NUMERO_CERTIFICATO_UTF = testo("NUMERO_CERTIFICATO_UTF");
    utf.DATA_EMISSIONE_CERTIFICATO = testo("DATA_EMISSIONE_CERTIFICATO");
    utf.QTA_TOT_VINO_LAVORATO = testo("QTA_TOT_VINO_LAVORATO");
    utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO = testo("QTA_TOT_ETTOGRADI_VINO_LAVORATO");
    utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = testo("QTA_TOT_ALCOLE_NEUTRO_OTTENUTO");
    utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO = testo("QTA_TOT_ALCOLE_GREZZO_OTTENUTO");
    utf.QTA_TOT_ACQUAVITE_OTTENUTO = testo("QTA_TOT_ACQUAVITE_OTTENUTO");
}

bool SEL_RECORD(StatoCondiviso& stato, const ModelloLista& modello, int riga, int modo)
{
    // Rows of producer lists and empty rows have no application number and are rejected here.
    if (modello.testo(riga, QStringLiteral("DOMANDA")).trimmed().isEmpty()) return false;
    CopiaDomanda(stato.DomandaProduttoreCorrente, modello, riga);
    // The campaign is read from DATA_CAMP, which CopiaDomanda does not copy.
    stato.DomandaProduttoreCorrente.CAMPAGNA = modello.testo(riga, QStringLiteral("DATA_CAMP"));
    // Only modes 11 and 13 list certificate columns, so only they fill UtfCorrente.
    if (modo == 11 || modo == 13) CopiaUtf(stato.UtfCorrente, modello, riga);
    return true;
}

CertificatiDomanda CertificatiDellaDomanda(Database& db, qint32 idDomanda)
{
    // The "711" query left-joins certificates, so an existing application always yields at least
    // one row.
    Istruzione query = db.prepara(QuerySelezioneProduttori(QStringLiteral("711")) +
                                  QStringLiteral("where DOMANDE_PRODUTTORI.id_domanda_produttore = ?1"));
    query.lega({idDomanda});
    if (!query.avanza()) return CertificatiDomanda::DomandaAssente;
    // Only the first row is read: an iD_UTF other than 0 there means the application has
    // certificates.
    return query.intero(QStringLiteral("iD_UTF")) != 0 ? CertificatiDomanda::Presenti : CertificatiDomanda::Nessuno;
}

}  // namespace SelezioneProduttori
