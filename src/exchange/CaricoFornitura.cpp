/*
 * Drives the import of a supply file shared by every kind. BATTONCARICA resets the state, locks
 * the database file and calls Carica. Carica reads the file through Leggi, checks it with
 * Controllodati and writes it with AllineaDB, and it stops with a message at the first step that
 * fails. The subclass hooks fill and empty their records between Azzera calls. Those records are
 * views into m_contenuto, so both are cleared together at the start and at the end. A dry run
 * wraps all the work in one outer transaction and counts the rows each counted table would gain.
 */
#include "exchange/CaricoFornitura.h"

#include "core/Contesto.h"
#include "core/LogErrori.h"
#include "data/BloccoDatabase.h"
#include "data/Windows1252.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

const QString TestoNonRiuscito = QStringLiteral("Carico fornitura non riuscito.");

// Runs a query that yields one row and returns its first column as an integer; here it serves MAX
// and COUNT, which always yield a row.
qint64 Valore(Database& db, const QString& sql, const QVariantList& valori = {})
{
    Istruzione istruzione = db.prepara(sql);
    istruzione.lega(valori);
    istruzione.avanza();
    return istruzione.valore(0).toLongLong();
}

}  // namespace

CaricoFornitura::CaricoFornitura(Contesto& contesto, const QString& tipoFornitura, int lunghezzaRecord, QString finestra)
    : m_contesto(contesto), m_cornice(contesto, tipoFornitura, lunghezzaRecord), m_finestra(std::move(finestra))
{
}

QString CaricoFornitura::Etichetta(const QString& routine) const
{
    return u' ' + m_finestra + u'.' + routine;
}

void CaricoFornitura::mostra(Icona icona, const QString& testo)
{
    m_contesto.messaggi().mostra({icona, Pulsanti::Ok, 0, m_contesto.stato.sTitolo, testo});
}

CaricoFornitura::Esito CaricoFornitura::BATTONCARICA(const QString& file)
{
    // Each count starts at 0 in the order TabelleContate gives, so a run that stops before the
    // writes reports 0 for every kind; AllineaDB fills them by that same index.
    m_scarti.clear();
    m_conteggi.clear();
    for (const TabellaContata& tabella : TabelleContate()) m_conteggi.push_back({tabella.nome, 0});
    Azzera();
    m_contenuto.clear();
    // The folder exists only for this run; resetting it at the end removes it along with the lists
    // written into it.
    if (m_prova) m_cartellaProva = std::make_unique<QTemporaryDir>();
    ServizioApplicazione& applicazione = m_contesto.applicazione();
    applicazione.cursoreAttesa(true);
    Esito esito = Esito::NonRiuscita;
    // A dry run works inside one transaction, rolled back when it ends: the error log's rows too.
    std::optional<Transazione> prova;
    // This transaction lives until the function returns, after the cleanup, and nothing commits
    // it; AllineaDB opens no inner one in a dry run, so every write falls under it.
    if (m_prova) prova.emplace(m_contesto.db());
    Trappola(m_contesto, Etichetta(QStringLiteral("battoncarica")), [&] {
        // A backup or restore of another program must not run while the supply is checked and written.
        std::optional<BloccoDatabase> blocco;
        try {
            blocco.emplace(m_contesto.db().file());
        } catch (const Errore& e) {
            // Only a database in use is answered with a message, and the load then ends as
            // NonRiuscita because esito is left untouched; any other error is rethrown to
            // Trappola.
            if (e.numero() != NumeriErrore::DatabaseInUso) throw;
            mostra(Icona::Informazione, e.descrizione());
            return;
        }
        esito = Carica(file);
    });
    // Called once whatever the outcome, even when reading never got past the header to the
    // lavoro(true) call.
    if (lavoro) lavoro(false);
    applicazione.cursoreAttesa(false);
    // The records look into the content: both go together.
    Azzera();
    m_contenuto.clear();
    m_cartellaProva.reset();
    return esito;
}

CaricoFornitura::Esito CaricoFornitura::Carica(const QString& file)
{
    Esito esito = Esito::NonRiuscita;
    // Each step returns at once on failure: nothing is written unless the file reads cleanly, has
    // something to load, passes the checks and has no rejections.
    if (!Leggi(file, esito)) return esito;
    if (!DaCaricare()) {
        mostra(Icona::Informazione, QStringLiteral("Nell'archivio le domande da caricare sono già presenti. "));
        return Esito::NienteDaCaricare;
    }
    if (!Controllodati()) {
        mostra(Icona::Critico, TestoNonRiuscito);
        return Esito::NonRiuscita;
    }
    // A single rejection stops the whole load: no part of the supply is written, and the user may
    // only view the list.
    if (!m_scarti.empty()) {
        const Risposta risposta = m_contesto.messaggi().mostra(
            {Icona::Nessuna, Pulsanti::SiNo, 0, m_contesto.stato.sTitolo,
             QStringLiteral("Tracciato fornitura anomala.\r\nVisualizzare le domande non caricate?")});
        if (risposta == Risposta::Si) ScriviNote();
        return Esito::Scartata;
    }
    if (!AllineaDB()) {
        mostra(Icona::Critico, TestoNonRiuscito);
        return Esito::NonRiuscita;
    }
    mostra(Icona::Informazione, QStringLiteral("Carico fornitura correttamente eseguito"));
    return Esito::Caricata;
}

bool CaricoFornitura::Leggi(const QString& file, Esito& esito)
{
    m_riga = 0;
    bool giaCaricata = false;
    bool numeroErrato = false;
    const CorniceCarico::Lettura lettura =
        m_cornice.LeggiFile(file, m_contenuto, [&](QByteArrayView sLinea, qint64 letti, qint64 totale) {
            ++m_riga;
            // The record type is the first byte of the line. A byte outside '0'-'9' throws and
            // ends the import, while types 4 to 9 pass and the switch ignores them.
            const char tipo = sLinea.at(0);
            if (tipo < '0' || tipo > '9') {
                RecordFuoriPosto(NumeriErrore::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"), sLinea);
            }
            // Types without number fields get an empty span, which all_of accepts; a bad field
            // makes the callback return false and sets numeroErrato.
            const std::span<const CampoRecord> numeri = CampiNumerici(tipo);
            if (!std::all_of(numeri.begin(), numeri.end(), [&](const CampoRecord& campo) { return campo.numerico(sLinea); })) {
                numeroErrato = true;
                return false;
            }
            switch (tipo) {
            case '0':
                Tipo_0(sLinea);
                // The header is checked against the archive before any application is kept, so a
                // supply already loaded stops the reading here.
                if (GiaCaricata()) {
                    giaCaricata = true;
                    return false;
                }
                if (lavoro) lavoro(true);
                break;
            case '1': Tipo_1(sLinea); break;
            case '2': Tipo_2(sLinea); break;
            case '3': Tipo_3(sLinea); break;
            default: break;
            }
            // Progress is reported after records 1000, 2000 and so on; a last block shorter than
            // 1000 records is not reported.
            if (m_riga % 1000 == 0 && avanzamento) avanzamento(m_riga, letti, totale);
            return true;
        });
    // A number field holding other than digits and blanks gets the same outcome and message as a
    // line of the wrong length.
    if (lettura == CorniceCarico::Lettura::LunghezzaErrata || numeroErrato) {
        esito = Esito::LunghezzaErrata;
        mostra(Icona::Critico,
               QStringLiteral("Il tracciato a una lunghezza di tipo record errata.\r\nIL caricamento sarà terminato."));
        return false;
    }
    if (giaCaricata) {
        esito = Esito::GiaCaricata;
        mostra(Icona::Informazione, QStringLiteral("Fornitura già caricata."));
        return false;
    }
    return true;
}

void CaricoFornitura::RecordFuoriPosto(qint32 numero, const QString& descrizione, QByteArrayView sLinea) const
{
    QString valore;
    for (const QChar c : CorniceCarico::Campo(sLinea, 1, 1)) {
        // Non-printing characters are shown in hex, so a tab in the type position appears as \x09
        // in the message.
        valore += c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    throw Errore(numero, QStringLiteral("%1 - riga %2, campo \"tipo record\" (posizione 1): \"%3\"")
                             .arg(descrizione, QString::number(m_riga), valore));
}

bool CaricoFornitura::ctrlCloni(const QString& sql, const QVariantList& valori)
{
    return m_contesto.db().haRighe(sql, valori);
}

QString CaricoFornitura::ScriviNote()
{
    const QString scritto = m_cornice.ScriviNote(m_scarti, Etichetta(QStringLiteral("ScriviNote")), CartellaElenchi());
    // In a dry run the list lies in the temporary folder, which is removed when the run ends, so
    // no path is returned.
    return m_prova ? QString() : scritto;
}

QString CaricoFornitura::CartellaElenchi() const
{
    return m_cartellaProva ? m_cartellaProva->path() : m_contesto.applicazione().cartellaProgramma();
}

bool CaricoFornitura::AllineaDB()
{
    StatoCondiviso& stato = m_contesto.stato;
    // References to the six current records in the shared state, so that a single tuple assignment
    // can restore them all.
    const auto correnti = [&stato] {
        return std::tie(stato.DomandaCorrente, stato.FatturaCorrente, stato.DomandaProduttoreCorrente, stato.UtfCorrente,
                        stato.ColoreCorrente, stato.ProduttoreCorrente);
    };
    // A dry run leaves the current records as they were.
    const auto primaDellaProva = std::apply([](const auto&... record) { return std::make_tuple(record...); }, correnti());
    const bool scritto = Trappola(m_contesto, Etichetta(QStringLiteral("AllineaDB")), [&] {
        Database& db = m_contesto.db();
        std::optional<Transazione> transazione;
        // In a dry run the outer transaction from BATTONCARICA holds the writes, so no inner
        // transaction is opened or committed here.
        if (!m_prova) transazione.emplace(db);
        const std::vector<TabellaContata> tabelle = TabelleContate();
        std::vector<qint64> ultimi;
        // Takes the highest identifier of each counted table before the writes, or 0 for an empty
        // table; if MAX was 120 and five rows are added, counting past 120 gives 5.
        for (const TabellaContata& t : tabelle)
            ultimi.push_back(Valore(db, QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(t.id, t.tabella)));
        ScriviDatabase();
        if (m_prova) {
            // The rows added are those past the last identifier: the identifiers only grow.
            for (size_t i = 0; i < tabelle.size(); ++i)
                m_conteggi[i].righe = Valore(db, QStringLiteral("SELECT COUNT(*) FROM %2 WHERE %1 > ?1").arg(tabelle[i].id, tabelle[i].tabella),
                                             {ultimi[i]});
            // Returning here skips the commit, so the writes stay inside the outer transaction
            // that is later rolled back.
            return;
        }
        transazione->commit();
    });
    // Restored even when the writes failed, since this runs after Trappola whatever its result.
    if (m_prova) correnti() = primaDellaProva;
    // DopoIlCarico runs only when the write step ended without an error.
    if (scritto) DopoIlCarico();
    return scritto;
}

bool CampoRecord::numerico(QByteArrayView sLinea) const
{
    const QByteArrayView byte = in(sLinea);
    // A field that is empty or all blanks counts as numeric.
    return std::all_of(byte.cbegin(), byte.cend(), [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

QString CaricoFornitura::TestoConteggi() const
{
    QStringList righe;
    // The result reads, for example, "Domande\t3\r\nCertificati UTF\t5".
    for (const Conteggio& conteggio : m_conteggi) righe << conteggio.nome + u'\t' + QString::number(conteggio.righe);
    return righe.join(QStringLiteral("\r\n"));
}

QVarLengthArray<char16_t, 32> CampoRecord::caratteri(QByteArrayView sLinea) const
{
    const QByteArrayView byte = in(sLinea);
    QVarLengthArray<char16_t, 32> caratteri(byte.size());
    // Pure ASCII is widened byte by byte with no decoding. Otherwise the bytes are decoded from
    // Windows-1252, which has one character per byte, so the text fits the array sized by the
    // bytes.
    if (std::all_of(byte.cbegin(), byte.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy(byte.cbegin(), byte.cend(), caratteri.begin());
    } else {
        const QString testo = Windows1252::decodifica(byte);
        std::copy_n(testo.utf16(), testo.size(), caratteri.begin());
    }
    return caratteri;
}
