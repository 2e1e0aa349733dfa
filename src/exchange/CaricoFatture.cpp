/*
 * Loads an invoice supply file into the database. Tipo_0 to Tipo_3 take the records by type: the
 * header fills m_testata, and each application opens an entry in m_domande that collects the
 * invoices and delivery notes following it. Controllodati checks applications against the archive
 * and against duplicates, looks up variety and processing ids, and records mismatched invoices and
 * notes as rejected. ScriviDatabase removes undated invoices, writes applications, invoices and
 * their notes, then stores the supply header that GiaCaricata looks up. Invoices left out for
 * lacking a delivery date are gathered in m_fattureScartate and may be shown after the load.
 */
#include "exchange/CaricoFatture.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/Windows1252.h"
#include "exchange/FileTracciati.h"
#include "rules/Formattazione.h"

#include <QFile>

#include <algorithm>

namespace {

// Every record after the header begins with the application number and its progressive.
constexpr CampoRecord DOMANDA{2, 11};
constexpr CampoRecord PROGRESSIVO{13, 2};
// Spans both fields above: 11 characters from position 2 end at 12, PROGRESSIVO follows at 13 and
// 14, so 13 characters from 2 cover both.
constexpr CampoRecord DOMANDA_E_PROGRESSIVO{2, 13};

namespace Rec1 {
// Fields of an application record.
constexpr CampoRecord TIPO_ARTICOLO{15, 2}, CODI_PROD{17, 3};
}
namespace Rec2 {
// Invoice fields start at 15, right after the progressive.
constexpr CampoRecord NUME_FATT{15, 15}, CODI_FISC{30, 16}, DENOMINAZIONE{46, 50}, DATA_FATT{96, 10}, QTA_PROD{106, 11},
    GRAD{117, 6}, PREZ_MINI{123, 8}, IMPO{131, 14}, IVA{145, 14}, IMPO_TOTA{159, 14}, DATA_PAGA{173, 10}, QTA_LAVO{183, 11},
    CODI_LAVO{194, 3};
}
namespace Rec3 {
// The invoice number (15, 15 characters) and seller (30, 16 characters) sit at the same positions
// as in an invoice record, which lets one key compare notes with invoices.
constexpr CampoRecord NUME_FATT{15, 15}, CODI_FISC{30, 16}, NUMERO_BOLLA{46, 20}, DATA_CONSEGNA{66, 10},
    QUANTITA_PRODOTTO{76, 11}, DATA_PAGA{87, 10}, GRADO{97, 6};
}
// The numbers of each record, implied decimals included.
constexpr CampoRecord NumeriRec2[] = {Rec2::QTA_PROD, Rec2::GRAD, Rec2::PREZ_MINI, Rec2::IMPO,
                                      Rec2::IVA,      Rec2::IMPO_TOTA, Rec2::QTA_LAVO};
// CampiNumerici hands these out by record type.
constexpr CampoRecord NumeriRec3[] = {Rec3::QUANTITA_PRODOTTO, Rec3::GRADO};
// Application, progressive, invoice number and seller: what ties a delivery note to its invoice.
constexpr CampoRecord CHIAVE_BOLLE{2, 44};

// The digits are read as they stand and given their implied decimals through InserisciVirgola.
QString Numero(QByteArrayView sLinea, CampoRecord campo, int decimali)
{
    const auto cifre = campo.caratteri(sLinea);
    return Md_FunzioniGenerali::InserisciVirgola(QStringView(cifre.data(), cifre.size()), decimali);
}

// Empty or blank as the sweep's TRIM reads it.
bool SoloSpazi(QByteArrayView testo)
{
    // An empty view also counts as blank, and that is what an invoice without notes gets as its
    // date.
    return std::all_of(testo.cbegin(), testo.cend(), [](char c) { return c == ' '; });
}

}  // namespace

CaricoFatture::CaricoFatture(Contesto& contesto)
    : CaricoFornitura(contesto, md_Globali::TIPO_FORNITURA_FATTURE, md_Globali::LUNGHEZZA_RECORD_FATTURE.toInt(),
                      QStringLiteral("frmCarico"))
{
}

void CaricoFatture::Azzera()
{
    // Clears every piece of per-file state, so one loader can serve several files.
    m_testata = Testata();
    m_domande.clear();
    m_ricorrenze.clear();
    m_fattureScartate.clear();
}

bool CaricoFatture::GiaCaricata()
{
    // A file whose six header values all match a stored supply is found here.
    return ctrlCloni(QStringLiteral("SELECT 1 FROM TAB_Fornitura WHERE CAMPAGNA = ?1 AND NUMERO_DOMANDE = ?2 AND "
                                    "NUMERO_FATTURE = ?3 AND NUMERO_BOLLE = ?4 AND DATA_FORNITURE = ?5 AND "
                                    "PROGRESSIVO_FORNITURA = ?6"),
                     {m_testata.CAMPAGNA, m_testata.NUMERO_DOMANDE, m_testata.NUMERO_FATTURE, m_testata.NUMERO_BOLLE,
                      m_testata.DATA_FORNITURE, m_testata.PROGRESSIVO_FORNITURA});
}

std::span<const CampoRecord> CaricoFatture::CampiNumerici(char tipo) const
{
    switch (tipo) {
    case '2': return NumeriRec2;
    case '3': return NumeriRec3;
    // Applications and the header have no numeric fields to check.
    default: return {};
    }
}

void CaricoFatture::Tipo_0(QByteArrayView sLinea)
{
    const auto testo = [&](int posizione, int larghezza) { return CampoRecord{posizione, larghezza}.testo(sLinea); };
    // Campaign has 4 characters from 2, three counts have 6 each from 6, 12 and 18, the date has
    // 10 from 24 and the progressive has 3 from 34. The values follow the order GiaCaricata and
    // ScriviDatabase read them.
    m_testata = {testo(2, 4), testo(6, 6), testo(12, 6), testo(18, 6), testo(24, 10), testo(34, 3)};
}

void CaricoFatture::Tipo_1(QByteArrayView sLinea)
{
    // No variety id yet, and no invoices or notes.
    m_domande.push_back({sLinea, 0, {}, {}});
}

void CaricoFatture::Tipo_2(QByteArrayView sLinea)
{
    if (m_domande.empty()) RecordFuoriPosto(9, QStringLiteral("Fattura prima di ogni domanda"), sLinea);
    // Invoices and notes belong to the last application read.
    m_domande.back().fatture.push_back({sLinea, 0});
}

void CaricoFatture::Tipo_3(QByteArrayView sLinea)
{
    if (m_domande.empty()) RecordFuoriPosto(9, QStringLiteral("Bolla prima di ogni domanda"), sLinea);
    m_domande.back().bolle.push_back(sLinea);
}

bool CaricoFatture::VerificaCloniDomnadaInArray(const Domanda& domanda) const
{
    // Relies on m_ricorrenze being filled at the start of Controllodati. A key seen once gives 1
    // and is not a clone.
    return m_ricorrenze.value(DOMANDA_E_PROGRESSIVO.in(domanda.riga)) > 1;
}

void CaricoFatture::ValoreScarto(const QString& sMSG, const Domanda& domanda, const QString& sFattura,
                                 const QString& sBolla)
{
    // A rejection row holds the application, the progressive, the invoice, the note and the
    // reason.
    CaricoFornitura::ValoreScarto(
        {DOMANDA.testo(domanda.riga), PROGRESSIVO.testo(domanda.riga), sFattura, sBolla, sMSG});
}

bool CaricoFatture::Controllodati()
{
    bool riuscito = false;
    // `riuscito` turns true only at the end, so a missing id or an exception leaves the check
    // failed.
    Trappola(m_contesto, QStringLiteral("frmCarico.CARICOTABELLE"), [&] {
        Database& db = m_contesto.db();
        m_ricorrenze.clear();
        // All keys are counted before any check, so both copies of a duplicated application are
        // caught.
        for (const Domanda& domanda : m_domande) ++m_ricorrenze[DOMANDA_E_PROGRESSIVO.in(domanda.riga)];

        Istruzione esistente = db.prepara(QStringLiteral("SELECT 1 FROM DOMANDE WHERE DOMANDA = ?1 AND PROGRESSIVO = ?2"));
        Istruzione varieta = db.prepara(QStringLiteral("SELECT ID_VARIETA FROM VARIETA WHERE CODI_PROD = ?1"));
        Istruzione lavorazione = db.prepara(QStringLiteral("SELECT ID_LAVORAZIONE FROM LAVORAZIONI WHERE CODI_LAVO = ?1"));
        QHash<QByteArrayView, qint64> varieta_trovate, lavorazioni_trovate;
        // The id of a code, looked up once per code; 0 when there is none.
        const auto cerca = [](Istruzione& istruzione, QHash<QByteArrayView, qint64>& trovati, QByteArrayView codice) {
            const auto trovato = trovati.constFind(codice);
            if (trovato != trovati.cend()) return *trovato;
            istruzione.azzera();
            istruzione.lega({Windows1252::decodifica(codice)});
            // A code with no row is cached as 0 too, so it is not looked up again.
            const qint64 id = istruzione.avanza() ? istruzione.valore(0).toLongLong() : 0;
            trovati.insert(codice, id);
            return id;
        };

        std::vector<QByteArrayView> numeriFattura;
        for (Domanda& domanda : m_domande) {
            const QByteArrayView chiave = DOMANDA_E_PROGRESSIVO.in(domanda.riga);
            esistente.azzera();
            esistente.lega({DOMANDA.testo(domanda.riga), PROGRESSIVO.testo(domanda.riga)});
            // An application already in the archive is rejected, but its invoices and notes are
            // still checked below.
            if (esistente.avanza()) {
                ValoreScarto(QStringLiteral("Num. Domanda e Progressivo sono già caricati in archivio."), domanda);
            } else if (VerificaCloniDomnadaInArray(domanda)) {
                ValoreScarto(QStringLiteral("Domanda presente più di una volta nella fornitura."), domanda);
            } else {
                // The variety is looked up only for applications not rejected. A missing id ends
                // the whole check with a message.
                domanda.ID_VARIETA = cerca(varieta, varieta_trovate, Rec1::CODI_PROD.in(domanda.riga));
                if (domanda.ID_VARIETA == 0) {
                    mostra(Icona::Informazione, QStringLiteral("Identificativo delle varietà non esistente"));
                    return;
                }
            }

            // An application without invoices is rejected but still checked further.
            if (domanda.fatture.empty()) ValoreScarto(QStringLiteral("Domanda. senza fatture"), domanda);
            // Every invoice of the application, a rejected one too, is one a note may belong to.
            numeriFattura.clear();
            for (Fattura& fattura : domanda.fatture) {
                numeriFattura.push_back(Rec2::NUME_FATT.in(fattura.riga));
                // An invoice under the wrong application is rejected and gets no processing id.
                if (DOMANDA_E_PROGRESSIVO.in(fattura.riga) != chiave) {
                    ValoreScarto(QStringLiteral("Fattura non appartenente alla domanda."), domanda,
                                 Rec2::NUME_FATT.testo(fattura.riga));
                    continue;
                }
                // An unknown processing code ends the whole check, just as a missing variety does.
                fattura.ID_LAVORAZIONE = cerca(lavorazione, lavorazioni_trovate, Rec2::CODI_LAVO.in(fattura.riga));
                if (fattura.ID_LAVORAZIONE == 0) {
                    mostra(Icona::Informazione, QStringLiteral("Identificativo lavorazione non esistente"));
                    return;
                }
            }

            // Sorted so each note's invoice number can be found by binary search.
            std::sort(numeriFattura.begin(), numeriFattura.end());
            if (domanda.bolle.empty()) ValoreScarto(QStringLiteral("Domanda. senza bolle"), domanda);
            for (const QByteArrayView bolla : domanda.bolle) {
                // A note keyed to another application is rejected without looking for its invoice.
                if (DOMANDA_E_PROGRESSIVO.in(bolla) != chiave) {
                    ValoreScarto(QStringLiteral("Domanda. senza bolle"), domanda, Rec3::NUME_FATT.testo(bolla),
                                 Rec3::NUMERO_BOLLA.testo(bolla));
                } else if (!std::binary_search(numeriFattura.cbegin(), numeriFattura.cend(), Rec3::NUME_FATT.in(bolla))) {
                    ValoreScarto(QStringLiteral("Bolla non appartenente alla fattura."), domanda,
                                 Rec3::NUME_FATT.testo(bolla), Rec3::NUMERO_BOLLA.testo(bolla));
                }
            }
        }
        // Reached only when every lookup has found an id.
        riuscito = true;
    });
    return riuscito;
}

// Invoices without a delivery date are swept out: those already in the archive are removed with
// their notes, the file's own are not written at all. The list follows the archive's order.
void CaricoFatture::TogliFattureSenzaData(Database& db)
{
    // Both NULL and blank delivery dates count as missing.
    Istruzione senzaData = db.prepara(QStringLiteral(
        "SELECT ID_FATTURA, CODI_FISC, DENOMINAZIONE, NUME_FATT FROM FATTURE WHERE DATA_COMP IS NULL OR TRIM(DATA_COMP) = ''"));
    // The rows are read to the end before any delete runs.
    QList<qint64> daTogliere;
    while (senzaData.avanza()) {
        daTogliere << senzaData.valore(0).toLongLong();
        m_fattureScartate << senzaData.testo(1) + QStringLiteral(" - ") + senzaData.testo(2) + QStringLiteral(" - ") +
                                 senzaData.testo(3);
    }
    // Each invoice's notes, which refer to it through FK_ID_FATTURA, go before the invoice itself.
    Istruzione togliBolle = db.prepara(QStringLiteral("DELETE FROM BOLLE WHERE FK_ID_FATTURA = ?1"));
    Istruzione togliFattura = db.prepara(QStringLiteral("DELETE FROM FATTURE WHERE ID_FATTURA = ?1"));
    for (const qint64 id : daTogliere) {
        togliBolle.azzera();
        togliBolle.lega({id});
        togliBolle.esegui();
        togliFattura.azzera();
        togliFattura.lega({id});
        togliFattura.esegui();
    }
}

void CaricoFatture::ScriviDatabase()
{
    Database& db = m_contesto.db();
    // The list starts again for this load, first with the archive's undated invoices, then with
    // the file's.
    m_fattureScartate.clear();
    TogliFattureSenzaData(db);

    Istruzione nuovaDomanda = db.prepara(QStringLiteral(
        "INSERT INTO DOMANDE (DOMANDA, PROGRESSIVO, TIPO_ARTICOLO, ID_VARIETA, STAM, SCAR, DATA_CAMP) "
        "VALUES (?1, ?2, ?3, ?4, 'N', 'N', ?5)"));
    Istruzione nuovaFattura = db.prepara(QStringLiteral(
        "INSERT INTO FATTURE (ID_DOMANDA, ID_LAVORAZIONE, NUME_FATT, CODI_FISC, DENOMINAZIONE, DATA_FATT, QTA_PROD, "
        "GRAD, PREZ_MINI, IMPO, IVA, IMPO_TOTA, DATA_PAGA, DATA_COMP, QTA_LAVO) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)"));
    Istruzione nuovaBolla = db.prepara(QStringLiteral(
        "INSERT INTO BOLLE (FK_ID_FATTURA, NUMERO_BOLLA, DATA_CONSEGNA, QUANTITA_PRODOTTO, GRADO, DATA_PAGA) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));

    // Orders records by CHIAVE_BOLLE, 44 characters from 2. These are application and progressive
    // (2 to 14), invoice number (15 to 29) and seller (30 to 45), so an invoice record compares
    // directly with its notes.
    const auto primaDi = [](QByteArrayView a, QByteArrayView b) { return CHIAVE_BOLLE.in(a) < CHIAVE_BOLLE.in(b); };
    std::vector<QByteArrayView> bolle;
    for (const Domanda& domanda : m_domande) {
        const QByteArrayView d = domanda.riga;
        nuovaDomanda.azzera();
        nuovaDomanda.lega({DOMANDA.testo(d), PROGRESSIVO.testo(d), Rec1::TIPO_ARTICOLO.testo(d), domanda.ID_VARIETA,
                           m_testata.CAMPAGNA});
        nuovaDomanda.esegui();
        // The application's id that its invoices refer to.
        const qint64 idDomanda = db.ultimoIdInserito();

        // The notes by their invoice, each invoice's in file order.
        bolle.assign(domanda.bolle.cbegin(), domanda.bolle.cend());
        // equal_range needs this order. Stability keeps each invoice's notes in file order.
        std::stable_sort(bolle.begin(), bolle.end(), primaDi);
        for (const Fattura& fattura : domanda.fatture) {
            const QByteArrayView f = fattura.riga;
            // The invoice record is the search key, so the range holds exactly the notes with the
            // same application, invoice number and seller.
            const auto [primaBolla, dopoLeBolle] = std::equal_range(bolle.cbegin(), bolle.cend(), f, primaDi);
            const QByteArrayView dataComp =
                primaBolla != dopoLeBolle ? Rec3::DATA_CONSEGNA.in(*primaBolla) : QByteArrayView();
            // Such an invoice is listed and not written, and neither are its notes.
            if (SoloSpazi(dataComp)) {
                m_fattureScartate << Rec2::CODI_FISC.testo(f) + QStringLiteral(" - ") + Rec2::DENOMINAZIONE.testo(f) +
                                         QStringLiteral(" - ") + Rec2::NUME_FATT.testo(f);
                continue;
            }
            nuovaFattura.azzera();
            // Quantities, degree and the minimum price take 4 decimals and amounts take 2. Only
            // the minimum price is trimmed.
            nuovaFattura.lega({idDomanda, fattura.ID_LAVORAZIONE, Rec2::NUME_FATT.testo(f), Rec2::CODI_FISC.testo(f),
                               Rec2::DENOMINAZIONE.testo(f), Rec2::DATA_FATT.testo(f), Numero(f, Rec2::QTA_PROD, 4),
                               Numero(f, Rec2::GRAD, 4), Numero(f, Rec2::PREZ_MINI, 4).trimmed(), Numero(f, Rec2::IMPO, 2),
                               Numero(f, Rec2::IVA, 2), Numero(f, Rec2::IMPO_TOTA, 2), Rec2::DATA_PAGA.testo(f),
                               Windows1252::decodifica(dataComp), Numero(f, Rec2::QTA_LAVO, 4)});
            nuovaFattura.esegui();
            const qint64 idFattura = db.ultimoIdInserito();
            for (auto bolla = primaBolla; bolla != dopoLeBolle; ++bolla) {
                const QByteArrayView b = *bolla;
                nuovaBolla.azzera();
                nuovaBolla.lega({idFattura, Rec3::NUMERO_BOLLA.testo(b), Rec3::DATA_CONSEGNA.testo(b),
                                 Numero(b, Rec3::QUANTITA_PRODOTTO, 4), Numero(b, Rec3::GRADO, 4), Rec3::DATA_PAGA.testo(b)});
                nuovaBolla.esegui();
            }
        }
    }

    // The header is stored once every row of the file is written.
    db.esegui(QStringLiteral("INSERT INTO TAB_Fornitura (CAMPAGNA, NUMERO_DOMANDE, NUMERO_FATTURE, NUMERO_BOLLE, "
                             "DATA_FORNITURE, PROGRESSIVO_FORNITURA) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
              {m_testata.CAMPAGNA, m_testata.NUMERO_DOMANDE, m_testata.NUMERO_FATTURE, m_testata.NUMERO_BOLLE,
               m_testata.DATA_FORNITURE, m_testata.PROGRESSIVO_FORNITURA});
}

std::vector<CaricoFornitura::TabellaContata> CaricoFatture::TabelleContate() const
{
    return {{QStringLiteral("Domande"), QStringLiteral("DOMANDE"), QStringLiteral("ID_DOMANDA")},
            {QStringLiteral("Fatture"), QStringLiteral("FATTURE"), QStringLiteral("ID_FATTURA")},
            {QStringLiteral("Bolle"), QStringLiteral("BOLLE"), QStringLiteral("ID_BOLLA")}};
}

// The supply is loaded by now: a list that cannot be written is logged and changes nothing.
void CaricoFatture::DopoIlCarico()
{
    // Nothing was left out, so there is nothing to offer.
    if (m_fattureScartate.isEmpty()) return;
    Trappola(m_contesto, Etichetta(QStringLiteral("AllineaDB")), [&] { MostraScartati(); });
}

void CaricoFatture::MostraScartati()
{
    const Risposta risposta = m_contesto.messaggi().mostra(
        {Icona::Nessuna, Pulsanti::SiNo, 0, QStringLiteral("Elenco delle fatture scartate"),
         QStringLiteral("Ci sono delle fatture scartate perchè mancanti della data di introduzione.\r\nVisualizzare la lista?")});
    // Any answer but Yes leaves the list unwritten.
    if (risposta != Risposta::Si) return;
    const QString percorso = CartellaElenchi() + QStringLiteral("/scartati.txt");
    FileTracciati elenco(percorso);
    // Each line is written as Windows-1252 bytes, like the supply records.
    for (const QString& riga : m_fattureScartate) elenco.scrivi(Windows1252::codifica(riga));
    elenco.chiudi();
    m_contesto.servizi.visualizzatore.mostraFile(percorso);
}
