/*
 * Builds and runs the selection lists of distiller applications. A mode key such as "0" or "5", or
 * "FATTURE2", picks a base query that ends in its WHERE clause. ImpostaFiltro then gives the AND
 * conditions and ORDER BY that follow it, with numbered placeholders and their values.
 * CaricaGrigliaDistillatore joins the two into contesto.stato.sSQL and loads the list model.
 * ImpostaColonneDistillatore shows the key's columns. SEL_RECORD reads a chosen row back into a
 * RecordDomanda, and VerificaCongruenzaQuantitaProdotto checks an application's invoices before it
 * is used.
 */
#include "distiller/SelezioneDistillatore.h"

#include "widgets/GrigliaLista.h"
#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/ModelloLista.h"
#include "exchange/CongruenzaQuantita.h"

#include <QLabel>
#include <QTableView>

namespace {

// Base query of keys "0", "3" and "4": every application with its product code and description.
// The joins sit in the WHERE clause, so a filter that starts with " AND" can follow it directly.
const QString QUERY_A = QStringLiteral(
    "SELECT DOMANDE.*,  VARIETA.CODI_PROD AS PRODOTTO, VARIETA.DESC_PROD AS DESCRIZIONE_PRODOTTO "
    " FROM DOMANDE,VARIETA,TIPO_ARTICOLO_DOMANDA where DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA and "
    "DOMANDE.TIPO_ARTICOLO=TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO");

// Base query of key "5": like query A, but only applications that have at least one invoice in
// FATTURE.
const QString QUERY_B = QStringLiteral(
    "SELECT DOMANDE.*, TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO, VARIETA.CODI_PROD AS PRODOTTO, "
    "VARIETA.DESC_PROD AS DESCRIZIONE_PRODOTTO "
    " FROM DOMANDE,VARIETA,TIPO_ARTICOLO_DOMANDA where DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA and "
    "DOMANDE.TIPO_ARTICOLO=TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO and "
    "exists (select 1 from fatture where id_domanda=DOMANDE.id_domanda)");

// One row per invoice, and one with empty invoice columns for an application without invoices.
const QString QUERY_C = QStringLiteral(
    " SELECT DOMANDE.*, FATTURE.*, VARIETA.CODI_PROD AS PRODOTTO, VARIETA.DESC_PROD AS DESCRIZIONE_PRODOTTO"
    " FROM DOMANDE INNER JOIN VARIETA ON VARIETA.ID_VARIETA = DOMANDE.ID_VARIETA"
    " INNER JOIN TIPO_ARTICOLO_DOMANDA ON TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO = DOMANDE.TIPO_ARTICOLO"
    " LEFT JOIN FATTURE ON DOMANDE.ID_DOMANDA = FATTURE.ID_DOMANDA"
    " Where DOMANDE.iD_VARIETA = VARIETA.iD_VARIETA"
    " AND DOMANDE.TIPO_ARTICOLO=TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO");

// Invoices of one application, each with its processing code and description. An invoice whose
// ID_LAVORAZIONE has no row in LAVORAZIONI is left out, because these are inner joins. The id is
// written into the text as a number, so no value needs binding.
QString fattureDellaDomanda(qint32 idDomanda)
{
    return QStringLiteral(
               "SELECT DOMANDE.* , FATTURE.*, "
               " VARIETA.CODI_PROD AS PRODOTTO, VARIETA.DESC_PROD AS DESCRIZIONE_PRODOTTO, "
               " LAVORAZIONI.CODI_LAVO, LAVORAZIONI.DESC_LAVO "
               " FROM DOMANDE,FATTURE,VARIETA, TIPO_ARTICOLO_DOMANDA , LAVORAZIONI "
               " WHERE DOMANDE.ID_DOMANDA=FATTURE.ID_DOMANDA "
               " AND DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA "
               " AND DOMANDE.TIPO_ARTICOLO=TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO "
               " AND FATTURE.ID_LAVORAZIONE=LAVORAZIONI.ID_LAVORAZIONE "
               " AND DOMANDE.ID_DOMANDA = ") +
           QString::number(idDomanda);
}


// The keys whose lists show the application columns. "FATTURE2", "2" and any other key are not
// among them.
bool chiaveDiModo(const QString& chiave)
{
    static const QStringList modi = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5")};
    return modi.contains(chiave);
}

// 800 twips.
constexpr int LarghezzaFlag = 53;
// Width of most grid columns. The name column of "FATTURE2" is twice as wide (220).
constexpr int LarghezzaColonna = 110;

}  // namespace

namespace SelezioneDistillatore {

// For example, mode 5 gives "5", the key that QuerySelezioneDistillatore matches.
QString chiaveModo(int modo)
{
    return QString::number(modo);
}

QString QuerySelezioneDistillatore(const StatoCondiviso& stato, const QString& chiave)
{
    // Only the "FATTURE2" query uses the id of the current application.
    const qint32 id = stato.DomandaCorrente.ID_DOMANDA;
    QString sql;
    if (chiave == QLatin1String("0") || chiave == QLatin1String("3") || chiave == QLatin1String("4")) {
        sql = QUERY_A;
    } else if (chiave == QLatin1String("5")) {
        sql = QUERY_B;
    } else if (chiave == QLatin1String("1")) {
        sql = QUERY_C;
    } else if (chiave == QLatin1String("FATTURE2")) {
        sql = fattureDellaDomanda(id);
    }
    // The trailing blank keeps the filter from joining onto the last word of the query. An unknown
    // key gives just " ".
    return sql + QLatin1Char(' ');
}

// Example: number "12", no second number, campaign "C". The SQL becomes " AND DOMANDE.DOMANDA = ?1
// AND (DOMANDE.DATA_CAMP = ?2) Order by …" and the values are ["12", "C"]. Blank criteria add no
// condition, but the ORDER BY is always added.
TestoSql ImpostaFiltro(const CriteriSelezione& criteri)
{
    TestoSql filtro;
    // Adds the value, then numbers its placeholder by the new count, so the first value is ?1 and
    // the second ?2. Placeholders therefore follow the order of the calls.
    const auto valore = [&filtro](const QString& testo) {
        filtro.valori << testo;
        return QStringLiteral("?") + QString::number(filtro.valori.size());
    };
    const QString t0 = criteri.numeroDomanda.trimmed();
    const QString t1 = criteri.secondoNumero.trimmed();
    // In mode 1, query C has the FATTURE columns, so the second number matches the invoice number
    // instead of the progressive.
    const QString campo = criteri.modo == 1 ? QStringLiteral("FATTURE.NUME_FATT") : QStringLiteral("DOMANDE.PROGRESSIVO");
    // With both numbers, the two conditions go in one pair of parentheses.
    if (!t0.isEmpty() && !t1.isEmpty()) {
        filtro.sql = QStringLiteral(" AND (DOMANDE.DOMANDA = ") + valore(t0) + QStringLiteral(" AND ") + campo +
                     QStringLiteral(" = ") + valore(t1) + QLatin1Char(')');
    } else if (!t0.isEmpty()) {
        filtro.sql = QStringLiteral(" AND DOMANDE.DOMANDA = ") + valore(t0);
    } else if (!t1.isEmpty()) {
        filtro.sql = QStringLiteral(" AND ") + campo + QStringLiteral(" = ") + valore(t1);
    }
    // The flag conditions are fixed text and bind no value, so they do not move the placeholder
    // numbers.
    if (criteri.stampate) filtro.sql += QStringLiteral(" and DOMANDE.STAM = 'S'");
    if (criteri.scaricate) filtro.sql += QStringLiteral(" and DOMANDE.SCAR = 'S'");
    const QString campagna = criteri.campagna.trimmed();
    if (!campagna.isEmpty()) filtro.sql += QStringLiteral(" AND (DOMANDE.DATA_CAMP = ") + valore(campagna) + QLatin1Char(')');
    filtro.sql += QStringLiteral(" Order by DOMANDE.DOMANDA, DOMANDE.PROGRESSIVO, DOMANDE.DATA_CAMP");
    return filtro;
}

void CaricaGrigliaDistillatore(Contesto& contesto, const ListaGriglia& lista, const QString& chiave,
                               bool bNoReload, const TestoSql& sFiltro)
{
    // With bNoReload the previous rows and sSQL are kept, and the grid is only repainted.
    if (!bNoReload) {
        contesto.stato.sSQL = QuerySelezioneDistillatore(contesto.stato, chiave) + sFiltro.sql;
        lista.modello->carica(contesto.db(), contesto.stato.sSQL, sFiltro.valori);
    }
    lista.griglia->viewport()->update();
}

void ImpostaColonneDistillatore(Contesto& contesto, const ListaGriglia& lista, const QString& chiave)
{
    lista.didascalia->setText(contesto.stato.sTitolo);
    QList<ColonnaGriglia> colonne;
    // Mode keys get five columns, and key "1" also gets the invoice number and date of query C. An
    // unknown key passes an empty list.
    if (chiaveDiModo(chiave)) {
        colonne = {{QStringLiteral("DOMANDA"), QStringLiteral("Numero Domanda"), LarghezzaColonna},
                   {QStringLiteral("PROGRESSIVO"), QStringLiteral("Progressivo"), LarghezzaColonna},
                   {QStringLiteral("STAM"), QStringLiteral("Stampata "), LarghezzaFlag},
                   {QStringLiteral("SCAR"), QStringLiteral("Scaricata"), LarghezzaFlag},
                   {QStringLiteral("DATA_CAMP"), QStringLiteral("Campagna"), LarghezzaColonna}};
        if (chiave == QLatin1String("1")) {
            colonne << ColonnaGriglia{QStringLiteral("NUME_FATT"), QStringLiteral("Num. Fattura"), LarghezzaColonna}
                    << ColonnaGriglia{QStringLiteral("DATA_FATT"), QStringLiteral("Data Fattura"), LarghezzaColonna};
        }
    } else if (chiave == QLatin1String("FATTURE2")) {
        colonne = {{QStringLiteral("CODI_FISC"), QStringLiteral(" Codice fiscale "), LarghezzaColonna},
                   {QStringLiteral("DENOMINAZIONE"), QStringLiteral(" Denominazione "), 2 * LarghezzaColonna},
                   {QStringLiteral("NUME_FATT"), QStringLiteral(" Fattura N° "), LarghezzaColonna},
                   {QStringLiteral("DATA_FATT"), QStringLiteral(" Data fattura "), LarghezzaColonna}};
    }
    GrigliaLista::ImpostaColonne(lista.griglia, lista.modello, colonne);
    // The caption of TIPO_ARTICOLO is set after the columns, so ImpostaColonne does not replace
    // it.
    if (chiaveDiModo(chiave)) lista.modello->impostaTitolo(QStringLiteral("TIPO_ARTICOLO"), QStringLiteral("Articolo"));
}

// Reads each value by column name from row `riga`. PRODOTTO joins the product code and description
// with one blank.
RecordDomanda SEL_RECORD(const ModelloLista& modello, int riga)
{
    const auto intero = [&](const char* colonna) { return modello.intero(riga, QLatin1String(colonna)); };
    const auto testo = [&](const char* colonna) { return modello.testo(riga, QLatin1String(colonna)); };
    RecordDomanda domanda;
    domanda.ID_DOMANDA = intero("ID_DOMANDA");
    domanda.DOMANDA = testo("DOMANDA");
    domanda.PROGRESSIVO = testo("PROGRESSIVO");
    domanda.STAM = testo("STAM");
    domanda.SCAR = testo("SCAR");
    domanda.PROG_VERS = testo("PROG_VERS");
    domanda.PRODOTTO = testo("PRODOTTO") + QLatin1Char(' ') + testo("DESCRIZIONE_PRODOTTO");
    domanda.TIPO_ARTICOLO = testo("TIPO_ARTICOLO");
    domanda.PROG_INVIO = intero("PROG_INVIO");
    domanda.CAMPAGNA = testo("DATA_CAMP");
    return domanda;
}

bool VerificaCongruenzaQuantitaProdotto(Contesto& contesto, qint32 idDomanda, const QString& titolo)
{
    // Set to true only after an empty list of mismatches. If the lambda stops early or does not
    // finish, the answer stays false.
    bool congrue = false;
    Trappola(contesto, QStringLiteral("FrmSelezione VerificaCongruenzaQuantitaProdotto"), [&] {
        const QString incongruenze = CongruenzaQuantita::TestoIncongruenze(contesto.db(), idDomanda);
        if (!incongruenze.isEmpty()) {
            contesto.messaggi().mostra({Icona::Informazione, Pulsanti::Ok, 0, titolo, incongruenze});
            return;
        }
        congrue = true;
    });
    return congrue;
}

}  // namespace SelezioneDistillatore
