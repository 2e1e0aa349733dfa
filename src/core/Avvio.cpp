/*
 * Runs the start-up checks in a fixed order: open the shared database, upgrade an older layout,
 * read the latest campaign, compare the schema version with the program's, then drop the
 * connection. All of these steps run inside one try block. Any Errore raised by any step is logged
 * under "AGGIORNAMENTO VERSIONE" and ends the program. The version check alone shows its own box
 * and ends the program without raising.
 */
#include "core/Avvio.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/GestioneDataBase.h"
#include "core/LogErrori.h"
#include "data/Md_Crea_Taballa.h"

namespace {

void aggiornaStrutturaPrecedente(Contesto& contesto)
{
    Database& db = contesto.db();
    // Only when AggiornaTabSetup answers true are the fornitura table created and a "1.0.0" row,
    // dated today as dd/MM/yyyy, added to tab_setup. Otherwise nothing else happens here.
    if (!Md_Crea_Taballa::AggiornaTabSetup(db)) return;
    Md_Crea_Taballa::CreaTabFornitura(db);
    db.esegui(QStringLiteral("INSERT INTO tab_setup (VERSIONE, data_versione, DESCRIZIONE) VALUES (?1, ?2, ?3)"),
              {QStringLiteral("1.0.0"), contesto.applicazione().adesso().toString(QStringLiteral("dd/MM/yyyy")),
               QStringLiteral("Distilleria ART.") + md_Globali::ARTICOLO +
                   QStringLiteral(" con Carico, Gestione, Scarico.")});
}

// Answers false (and ends the program) when the versions differ.
bool versioneCongruente(Contesto& contesto)
{
    Istruzione query = contesto.db().prepara(QStringLiteral("select * from tab_setup"));
    // An empty tab_setup is raised as an error, so ControlliAvvio logs it and ends the program.
    if (!query.avanza()) throw Errore(NumeriErrore::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
    const QString versioneDb = query.testo(QStringLiteral("VERSIONE"));
    const QString versioneProgramma = contesto.applicazione().versione();
    // The versions are compared as exact strings, so "1.0" and "1.0.0" count as different.
    if (versioneDb != versioneProgramma) {
        // The wait cursor is turned off before the box so the user is not left with it while the
        // message is shown.
        contesto.applicazione().cursoreAttesa(false);
        contesto.messaggi().mostra({Icona::Critico, Pulsanti::Ok, 0, md_Globali::TITOLO_PROGRAMMA,
                                    QStringLiteral("Aggiornamento fallito contattare assistenza\r\n") +
                                        QStringLiteral("Versioni non congruenti DB ") + versioneDb +
                                        QStringLiteral(" - ExE ") + versioneProgramma});
        contesto.applicazione().termina(1);
        return false;
    }
    contesto.stato.sVersioneDB = versioneDb;
    contesto.stato.sDataVersione = query.testo(QStringLiteral("data_versione"));
    return true;
}

}  // namespace

void Avvio::LeggiUltimaCampagna(Contesto& contesto)
{
    Istruzione query =
        contesto.db().prepara(QStringLiteral("select max(ANNUALITA) as UltimaCampagna  from CAMPAGNA"));
    // The aggregate gives one row. Its value is trimmed before it is kept in the shared state.
    if (query.avanza()) contesto.stato.sUltimaCampagna = query.testo(QStringLiteral("UltimaCampagna")).trimmed();
}

bool Avvio::ControlliAvvio(Contesto& contesto)
{
    ServizioApplicazione& applicazione = contesto.applicazione();
    applicazione.cursoreAttesa(true);
    try {
        // On failure ApriDatabase has already shown its box and asked the program to end, so only
        // the cursor is restored here.
        if (!Gestione_DataBase::ApriDatabase(contesto, false)) {
            applicazione.cursoreAttesa(false);
            return false;
        }
        aggiornaStrutturaPrecedente(contesto);
        LeggiUltimaCampagna(contesto);
        if (!versioneCongruente(contesto)) return false;
        // The connection is released once the checks pass. Until it is opened again, contesto.db()
        // raises error 91.
        contesto.stato.dbDati.reset();
    } catch (const Errore& e) {
        applicazione.cursoreAttesa(false);
        ScriviLogErrore(contesto, QString(), QStringLiteral("AGGIORNAMENTO VERSIONE"), e.numero(), e.descrizione());
        applicazione.termina(1);
        return false;
    }
    applicazione.cursoreAttesa(false);
    return true;
}
