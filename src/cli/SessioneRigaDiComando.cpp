/*
 * Gives a command-line verb what the selection window gives the program. It prepares the working
 * folder, opens the database into the shared state, and copies one application, chosen by number,
 * progressive and campaign, into the current record. Each refusal is printed on standard error and
 * turned into a false answer, so the steps can be chained and the verb stops at the first failure.
 * The option helpers bind --domanda, --progressivo and --campagna to a SceltaDomanda, which the
 * selection methods read after parsing.
 */
#include "cli/SessioneRigaDiComando.h"

#include "core/CartelleProgramma.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"
#include "rules/Formattazione.h"

#include <iostream>

bool RigaDiComando::rifiuta(const QString& testo)
{
    std::cerr << perTerminale(testo).toLocal8Bit().constData() << '\n';
    // Always false, so callers can write `return rifiuta(...)` or `ok || rifiuta(...)`.
    return false;
}

bool RigaDiComando::preparaCartelle()
{
    const QString motivo = CartelleProgramma::DelProcesso().Prepara();
    // An empty reason means the folders are usable; otherwise the || prints the reason and yields
    // false.
    return motivo.isEmpty() || rifiuta(motivo);
}

bool SessioneRigaDiComando::apri(const OpzioniComuni& opzioni, const QString& titolo)
{
    if (!RigaDiComando::preparaCartelle()) return false;
    // The title is stored before the open, so it stays in the state even when the database cannot
    // be opened.
    stato.sTitolo = titolo;
    try {
        stato.dbDati = Database::apri(RigaDiComando::fileDatabase(opzioni), md_Globali::PASSWORD_DB);
        return true;
    } catch (const Errore& e) {
        // An Errore from the open is reported with the program's own text for a failed opening,
        // with the surrounding blanks removed.
        return RigaDiComando::rifiuta(Gestione_DataBase::TestoAperturaFallita(e.numero(), e.descrizione()).trimmed());
    }
}

namespace {

void aggiungiNumero(CLI::App* comando, SceltaDomanda& scelta)
{
    // The help promises completion to 11 digits; CondizioneNumero does that padding, not the
    // parser.
    comando->add_option("--domanda", scelta.domanda, "Numero della domanda (completato a 11 cifre)")
        ->required()
        ->type_name("NUMERO");
}

void aggiungiCampagna(CLI::App* comando, SceltaDomanda& scelta)
{
    comando->add_option("--campagna", scelta.campagna, "Campagna della domanda, se il numero ricorre in più campagne")
        ->type_name("ANNO");
}

// The condition on the application number: its 11-digit form, or the number as typed, since an
// application loaded from a supply file may hold a shorter number followed by blanks.
QString CondizioneNumero(const SceltaDomanda& scelta, QVariantList& valori)
{
    // Both placeholders are numbered from the list's size after appending, so the condition fits
    // after any values already bound. Example: with the progressive already bound as ?1, typing
    // 1234 appends 00000001234 and 1234, and the condition uses ?2 and ?3.
    const QString battuto = QString::fromStdString(scelta.domanda).trimmed();
    valori << Md_FunzioniGenerali::RiempiSinistra(battuto, 11, u'0') << battuto;
    return QStringLiteral("(DOMANDA = ?%1 OR TRIM(DOMANDA) = ?%2)").arg(valori.size() - 1).arg(valori.size());
}

// The campaign condition, when one was given.
void FiltraCampagna(const SceltaDomanda& scelta, QString& sql, QVariantList& valori)
{
    // With no campaign the query spans every campaign, and selezionaUna refuses when the number
    // recurs in more than one.
    if (scelta.campagna.empty()) return;
    valori << QString::fromStdString(scelta.campagna).trimmed();
    // The placeholder number is the list's new size, which is the position of the value just
    // added.
    sql += QStringLiteral(" AND DATA_CAMP = ?%1").arg(valori.size());
}

}  // namespace

void RigaDiComando::aggiungiSceltaDomanda(CLI::App* comando, SceltaDomanda& scelta)
{
    aggiungiNumero(comando, scelta);
    comando->add_option("--progressivo", scelta.progressivo, "Progressivo della domanda (completato a 2 cifre)")
        ->required()
        ->type_name("NN");
    aggiungiCampagna(comando, scelta);
}

void RigaDiComando::aggiungiSceltaDomandaProduttore(CLI::App* comando, SceltaDomanda& scelta)
{
    aggiungiNumero(comando, scelta);
    aggiungiCampagna(comando, scelta);
}

bool SessioneRigaDiComando::selezionaUna(const QString& sql, const QVariantList& valori,
                                         const std::function<void(const Istruzione&)>& copia)
{
    // Rows are advanced twice: the first row is copied, and a second row means the choice is
    // ambiguous. Because the copy happens before that second check, the current record may already
    // be overwritten when false is returned.
    Istruzione rsDati = contesto.db().prepara(sql);
    rsDati.lega(valori);
    if (!rsDati.avanza()) return RigaDiComando::rifiuta(QStringLiteral("Domanda non trovata."));
    copia(rsDati);
    if (rsDati.avanza()) {
        return RigaDiComando::rifiuta(
            QStringLiteral("Selezionare una domanda alla volta.\nIndicare la campagna con --campagna."));
    }
    return true;
}

bool SessioneRigaDiComando::selezionaDomanda(const SceltaDomanda& scelta)
{
    // The joins with VARIETA and TIPO_ARTICOLO_DOMANDA keep only applications whose variety and
    // article type are found in those tables.
    QString sql = QStringLiteral(
        "SELECT DOMANDE.* FROM DOMANDE, VARIETA, TIPO_ARTICOLO_DOMANDA WHERE DOMANDE.ID_VARIETA = VARIETA.ID_VARIETA "
        "AND DOMANDE.TIPO_ARTICOLO = TIPO_ARTICOLO_DOMANDA.TIPO_ARTICOLO AND PROGRESSIVO = ?1 AND ");
    // The progressive is zero-filled to 2 digits and bound first, to match the ?1 already written
    // in the query; a typed 3 becomes 03.
    QVariantList valori{Md_FunzioniGenerali::RiempiSinistra(QString::fromStdString(scelta.progressivo).trimmed(), 2, u'0')};
    sql += CondizioneNumero(scelta, valori);
    FiltraCampagna(scelta, sql, valori);
    // Only the fields the current record holds are copied; the DATA_CAMP column goes into
    // CAMPAGNA.
    return selezionaUna(sql, valori, [this](const Istruzione& rsDati) {
        RecordDomanda& corrente = stato.DomandaCorrente;
        corrente.ID_DOMANDA = rsDati.intero(QStringLiteral("ID_DOMANDA"));
        corrente.DOMANDA = rsDati.testo(QStringLiteral("DOMANDA"));
        corrente.PROGRESSIVO = rsDati.testo(QStringLiteral("PROGRESSIVO"));
        corrente.STAM = rsDati.testo(QStringLiteral("STAM"));
        corrente.SCAR = rsDati.testo(QStringLiteral("SCAR"));
        corrente.PROG_VERS = rsDati.testo(QStringLiteral("PROG_VERS"));
        corrente.TIPO_ARTICOLO = rsDati.testo(QStringLiteral("TIPO_ARTICOLO"));
        corrente.PROG_INVIO = rsDati.intero(QStringLiteral("PROG_INVIO"));
        corrente.CAMPAGNA = rsDati.testo(QStringLiteral("DATA_CAMP"));
    });
}

bool SessioneRigaDiComando::selezionaDomandaProduttore(const SceltaDomanda& scelta)
{
    QVariantList valori;
    // With no progressive, the number condition is the first one, so its placeholders are ?1 and
    // ?2.
    QString sql = QStringLiteral("SELECT * FROM DOMANDE_PRODUTTORI WHERE ") + CondizioneNumero(scelta, valori);
    FiltraCampagna(scelta, sql, valori);
    return selezionaUna(sql, valori, [this](const Istruzione& rsDati) {
        RecordDomandaProduttore& corrente = stato.DomandaProduttoreCorrente;
        corrente.ID_DOMANDA_PRODUTTORE = rsDati.intero(QStringLiteral("ID_DOMANDA_PRODUTTORE"));
        corrente.DOMANDA = rsDati.testo(QStringLiteral("DOMANDA"));
        corrente.STAM = rsDati.testo(QStringLiteral("STAM"));
        corrente.SCAR = rsDati.testo(QStringLiteral("SCAR"));
        corrente.TIPO_ARTICOLO = rsDati.testo(QStringLiteral("TIPO_ARTICOLO"));
        corrente.PROG_VERS = rsDati.testo(QStringLiteral("PROG_VERS"));
        corrente.ANTICIPO_RICEVUTO = rsDati.testo(QStringLiteral("ANTICIPO_RICEVUTO"));
        corrente.PROG_INVIO = rsDati.intero(QStringLiteral("PROG_INVIO"));
        corrente.CAMPAGNA = rsDati.testo(QStringLiteral("DATA_CAMP"));
    });
}
