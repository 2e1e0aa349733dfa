/*
 * Loads a producers' supply: a header (0), then applications (1), each followed by its UTF
 * certificates (2), each followed by its producers (3). The Tipo_ methods only store views of the
 * lines, in a tree of applications, certificates and producers. Controllodati then rejects an
 * application that is already in the archive or repeated in the file, that repeats a certificate
 * number, or that has a producer with an unknown colour code. ScriviDatabase walks the tree and
 * registers each record through m_registro with its parent's identifier. It ends with the supply's
 * row, which GiaCaricata looks for in later loads, and province and colour lookups are cached for
 * each file.
 */
#include "exchange/CaricoProduttori.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "data/Windows1252.h"
#include "rules/Date.h"
#include "rules/Formattazione.h"

namespace {

// Every application and certificate record begins with the application number.
constexpr CampoRecord DOMANDA{2, 11};

namespace Rec1 {
constexpr CampoRecord TIPO_ARTICOLO{13, 2}, ANTICIPO_RICEVUTO{15, 14};
}
namespace Rec2 {
constexpr CampoRecord NUMERO_CERTIFICATO_UTF{13, 9}, SIGLA_UFFICIO_UTF_PROVINCIA{22, 2}, DATA_EMISSIONE_CERTIFICATO{24, 8},
    QTA_TOT_VINO_LAVORATO{32, 11}, QTA_TOT_ALCOLE_NEUTRO_OTTENUTO{43, 11}, QTA_TOT_ALCOLE_GREZZO_OTTENUTO{54, 11},
    QTA_TOT_ACQUAVITE_OTTENUTO{65, 11}, QTA_TOT_ETTOGRADI_VINO_LAVORATO{76, 12};
}
namespace Rec3 {
// Positions are 1-based; the colour code lies between IMPORTO_DETRAIBILE, which ends at 246, and
// TOTALE_AIUTO, which runs from 249 to 263.
constexpr CampoRecord CODI_FISC{32, 16}, DENOMINAZIONE{48, 70}, CODICE_CONTRATTO_DISTILLAZIONE{118, 11}, CODI_COLORE{247, 2},
    APPROVAZIONE_ANTICIPATA{264, 1}, PERC_APPROVAZIONE_ANTICIPATA{265, 3};
constexpr CampoRecord QTA_VINO_EFFETIVAMENTE_DISTILLATA{129, 11}, TITOLO_ALCOLOMETRICO_FATTURATO{140, 6}, ETTOGRADI{146, 12},
    QTA_ALCOLE_NEUTRO{158, 11}, QTA_ALCOLE_GREZZO{169, 11}, QTA_ACQUAVITE{180, 11}, AIUTO_ALCOLE_NEUTRO{191, 14},
    AIUTO_ALCOLE_GREZZO{205, 14}, AIUTO_ACQUAVITE{219, 14}, IMPORTO_DETRAIBILE{233, 14}, TOTALE_AIUTO{249, 15};
}

// The numbers of each record, implied decimals included.
constexpr CampoRecord NumeriRec1[] = {Rec1::ANTICIPO_RICEVUTO};
// Only these fields are checked for digits and blanks while the file is read; texts, dates and
// codes are not.
constexpr CampoRecord NumeriRec2[] = {Rec2::QTA_TOT_VINO_LAVORATO, Rec2::QTA_TOT_ALCOLE_NEUTRO_OTTENUTO,
                                      Rec2::QTA_TOT_ALCOLE_GREZZO_OTTENUTO, Rec2::QTA_TOT_ACQUAVITE_OTTENUTO,
                                      Rec2::QTA_TOT_ETTOGRADI_VINO_LAVORATO};
constexpr CampoRecord NumeriRec3[] = {Rec3::QTA_VINO_EFFETIVAMENTE_DISTILLATA, Rec3::TITOLO_ALCOLOMETRICO_FATTURATO,
                                      Rec3::ETTOGRADI, Rec3::QTA_ALCOLE_NEUTRO, Rec3::QTA_ALCOLE_GREZZO, Rec3::QTA_ACQUAVITE,
                                      Rec3::AIUTO_ALCOLE_NEUTRO, Rec3::AIUTO_ALCOLE_GREZZO, Rec3::AIUTO_ACQUAVITE,
                                      Rec3::IMPORTO_DETRAIBILE, Rec3::TOTALE_AIUTO};

// Integer and decimal digits exactly as they stand, joined by a comma.
QString ComeLetto(QByteArrayView sLinea, CampoRecord campo, int decimali)
{
    // For example, a field of width 14 with 2 decimals holding 00000000012345 gives
    // 000000000123,45, with leading zeros and blanks kept.
    const int interi = campo.larghezza - decimali;
    return CampoRecord{campo.posizione, interi}.testo(sLinea) + u',' +
           CampoRecord{campo.posizione + interi, decimali}.testo(sLinea);
}

// The whole number without leading zeros, a comma and the decimals.
QString Decimale(QByteArrayView sLinea, CampoRecord campo, int decimali)
{
    // The digits are decoded into a stack buffer, so no QString is built before the formatting.
    const auto cifre = campo.caratteri(sLinea);
    return Md_FunzioniGenerali::ImportoConVirgola(QStringView(cifre.data(), cifre.size()), decimali);
}

const QString DomandeGiaPresenti = QStringLiteral("Fornitura con domande gia presenti nell'archivio.");
const QString DomandeUguali = QStringLiteral("Fornitura con domande uguali.");
const QString CertificatoNonDellaDomanda = QStringLiteral("Certificato Utf non appartenente alla domanda.");
const QString ColoreNonEsistente = QStringLiteral("Colore del vino non esistente.");

}  // namespace

// The record length comes from a string constant converted to an integer.
CaricoProduttori::CaricoProduttori(Contesto& contesto, Registro& registro)
    : CaricoFornitura(contesto, md_Globali::TIPO_FORNITURA_CONFERIMENTI, md_Globali::LUNGHEZZA_RECORD_CONFERIMENTI.toInt(),
                      QStringLiteral("FrmProduttore_carico")),
      m_registro(registro)
{
}

// The province and colour caches are emptied too, so each file looks them up afresh.
void CaricoProduttori::Azzera()
{
    m_testata = Testata();
    m_domande.clear();
    m_ricorrenze.clear();
    m_province.clear();
    m_colori.clear();
    m_contaUtf = 0;
}

bool CaricoProduttori::GiaCaricata()
{
    // Matches all seven header fields that ScriviDatabase inserts at its end; QUADRATURA plays no
    // part in the match.
    return ctrlCloni(QStringLiteral("SELECT 1 FROM TAB_Fornitura_utf WHERE Campagnafornitura = ?1 AND "
                                    "Numero_versione = ?2 AND Distilleria_CODI_FISC = ?3 AND Distilleria_RAGI_SOCI = ?4 "
                                    "AND Data_forniture = ?5 AND ARTICOLO = ?6 AND PROGRESSIVO_fornitura = ?7"),
                     {m_testata.Campagnafornitura, m_testata.Numero_versione, m_testata.Distilleria_CODI_FISC,
                      m_testata.Distilleria_RAGI_SOCI, m_testata.Data_forniture, m_testata.ARTICOLO,
                      m_testata.PROGRESSIVO_fornitura});
}

std::span<const CampoRecord> CaricoProduttori::CampiNumerici(char tipo) const
{
    // The header and any other record type have no number fields to check.
    switch (tipo) {
    case '1': return NumeriRec1;
    case '2': return NumeriRec2;
    case '3': return NumeriRec3;
    default: return {};
    }
}

void CaricoProduttori::Tipo_0(QByteArrayView sLinea)
{
    const auto testo = [&](int posizione, int larghezza) { return CampoRecord{posizione, larghezza}.testo(sLinea); };
    m_testata.Campagnafornitura = testo(32, 9);
    m_testata.PROGRESSIVO_fornitura = testo(41, 4);
    m_testata.Data_forniture = testo(45, 8);
    m_testata.Distilleria_RAGI_SOCI = testo(53, 70);
    m_testata.Distilleria_CODI_FISC = testo(123, 16);
    m_testata.Numero_versione = testo(139, 2);
    m_testata.ARTICOLO = testo(141, 2);
    const QString quadratura = testo(143, 1);
    // A blank quadrature byte is stored as 0; any other byte is kept as read.
    m_testata.QUADRATURA = quadratura == QStringLiteral(" ") ? QStringLiteral("0") : quadratura;
}

void CaricoProduttori::Tipo_1(QByteArrayView sLinea)
{
    // A new application resets the certificate count, so a producer that comes right after it has
    // no certificate to go under and is refused.
    m_domande.push_back({sLinea, {}});
    m_contaUtf = 0;
}

void CaricoProduttori::Tipo_2(QByteArrayView sLinea)
{
    // RecordFuoriPosto throws, so back() is reached only when an application exists; each
    // certificate takes the quadrature of the last header read.
    if (m_domande.empty()) RecordFuoriPosto(9, QStringLiteral("Certificato prima di ogni domanda"), sLinea);
    m_domande.back().certificati.push_back({sLinea, m_testata.QUADRATURA, {}});
    ++m_contaUtf;
}

void CaricoProduttori::Tipo_3(QByteArrayView sLinea)
{
    // The count covers certificates since the last application; zero means that application's
    // certificati is empty, so back() could not be called on it.
    if (m_domande.empty() || m_contaUtf == 0) {
        RecordFuoriPosto(9, QStringLiteral("Produttore prima di ogni certificato"), sLinea);
    }
    m_domande.back().certificati.back().produttori.push_back(sLinea);
}

RecordDomandaProduttore CaricoProduttori::LeggiDomanda(QByteArrayView sLinea) const
{
    RecordDomandaProduttore domanda;
    domanda.DOMANDA = DOMANDA.testo(sLinea);
    domanda.TIPO_ARTICOLO = Rec1::TIPO_ARTICOLO.testo(sLinea);
    domanda.ANTICIPO_RICEVUTO = ComeLetto(sLinea, Rec1::ANTICIPO_RICEVUTO, 2);
    // CAMPAGNA takes the first 4 characters of the header's 9-character campaign field.
    domanda.CAMPAGNA = m_testata.Campagnafornitura.left(4);
    return domanda;
}

RecordUtf CaricoProduttori::LeggiUtf(const Utf& certificato)
{
    const QByteArrayView sLinea = certificato.riga;
    RecordUtf utf;
    utf.NUMERO_CERTIFICATO_UTF = Rec2::NUMERO_CERTIFICATO_UTF.testo(sLinea);
    utf.SIGLA_UFFICIO_UTF_PROVINCIA = Rec2::SIGLA_UFFICIO_UTF_PROVINCIA.testo(sLinea);
    // A sign not found in TAB_PROVINCIE is cached with an empty description and code, so each sign
    // is queried at most once per file.
    auto provincia = m_province.constFind(utf.SIGLA_UFFICIO_UTF_PROVINCIA);
    if (provincia == m_province.cend()) {
        Istruzione cerca = m_contesto.db().prepara(QStringLiteral("SELECT TABPRODES, TABPROCOD FROM TAB_PROVINCIE WHERE TABPROSIG = ?1"));
        cerca.lega({utf.SIGLA_UFFICIO_UTF_PROVINCIA});
        std::array<QString, 2> trovata;
        if (cerca.avanza()) trovata = {cerca.testo(0), cerca.testo(1)};
        provincia = m_province.insert(utf.SIGLA_UFFICIO_UTF_PROVINCIA, trovata);
    }
    utf.DESCR_UFFICIO_UTF_PROVINCIA = (*provincia)[0];
    utf.ISTAT_UFFICIO_UTF_PROVINCIA = (*provincia)[1];
    // An empty or impossible date is stored empty.
    utf.DATA_EMISSIONE_CERTIFICATO =
        Md_FunzioniGenerali::FormattazioneData(Rec2::DATA_EMISSIONE_CERTIFICATO.testo(sLinea), QStringLiteral("AAAAMMGG"),
                                               QStringLiteral("GG/MM/AAAA"), md_Globali::TIPO_DT)
            .trimmed();
    // A width of 11 with 4 decimals gives 7 integer digits: 00001234567 becomes 0000123,4567.
    utf.QTA_TOT_VINO_LAVORATO = ComeLetto(sLinea, Rec2::QTA_TOT_VINO_LAVORATO, 4);
    utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = ComeLetto(sLinea, Rec2::QTA_TOT_ALCOLE_NEUTRO_OTTENUTO, 4);
    utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO = ComeLetto(sLinea, Rec2::QTA_TOT_ALCOLE_GREZZO_OTTENUTO, 4);
    utf.QTA_TOT_ACQUAVITE_OTTENUTO = ComeLetto(sLinea, Rec2::QTA_TOT_ACQUAVITE_OTTENUTO, 4);
    utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO = ComeLetto(sLinea, Rec2::QTA_TOT_ETTOGRADI_VINO_LAVORATO, 4);
    utf.QUADRATURA = certificato.QUADRATURA;
    return utf;
}

RecordProduttore CaricoProduttori::LeggiProduttore(QByteArrayView sLinea, const RecordColore& colore)
{
    RecordProduttore p;
    p.CODI_FISC = Rec3::CODI_FISC.testo(sLinea);
    p.DENOMINAZIONE = Rec3::DENOMINAZIONE.testo(sLinea);
    p.CODICE_CONTRATTO_DISTILLAZIONE = Rec3::CODICE_CONTRATTO_DISTILLAZIONE.testo(sLinea);
    // Quantities and the alcohol title carry 4 implied decimals, while the aid amounts below carry
    // 2.
    p.QTA_VINO_EFFETIVAMENTE_DISTILLATA = Decimale(sLinea, Rec3::QTA_VINO_EFFETIVAMENTE_DISTILLATA, 4);
    p.TITOLO_ALCOLOMETRICO_FATTURATO = Decimale(sLinea, Rec3::TITOLO_ALCOLOMETRICO_FATTURATO, 4);
    p.ETTOGRADI = Decimale(sLinea, Rec3::ETTOGRADI, 4);
    p.QTA_ALCOLE_NEUTRO = Decimale(sLinea, Rec3::QTA_ALCOLE_NEUTRO, 4);
    p.QTA_ALCOLE_GREZZO = Decimale(sLinea, Rec3::QTA_ALCOLE_GREZZO, 4);
    p.QTA_ACQUAVITE = Decimale(sLinea, Rec3::QTA_ACQUAVITE, 4);
    p.AIUTO_ALCOLE_NEUTRO = Decimale(sLinea, Rec3::AIUTO_ALCOLE_NEUTRO, 2);
    p.AIUTO_ALCOLE_GREZZO = Decimale(sLinea, Rec3::AIUTO_ALCOLE_GREZZO, 2);
    p.AIUTO_ACQUAVITE = Decimale(sLinea, Rec3::AIUTO_ACQUAVITE, 2);
    p.IMPORTO_DETRAIBILE = Decimale(sLinea, Rec3::IMPORTO_DETRAIBILE, 2);
    p.ID_COLORE = QString::number(colore.ID_COLORE);
    p.TOTALE_AIUTO = Decimale(sLinea, Rec3::TOTALE_AIUTO, 2);
    // Only an S flag is kept; any other byte, a blank included, is stored empty.
    p.APPROVAZIONE_ANTICIPATA = Rec3::APPROVAZIONE_ANTICIPATA.in(sLinea) == "S" ? QStringLiteral("S") : QString();
    p.PERC_APPROVAZIONE_ANTICIPATA = Rec3::PERC_APPROVAZIONE_ANTICIPATA.testo(sLinea);
    return p;
}

const RecordColore& CaricoProduttori::Colore(QByteArrayView codice)
{
    // The cache is keyed by the raw bytes of the code. An unknown code is cached with ID_COLORE 0,
    // which ControllaCertificati rejects, so a supply that reaches ScriviDatabase holds only known
    // colours. The returned reference points into the cache, so callers copy it straight away.
    auto colore = m_colori.constFind(codice);
    if (colore == m_colori.cend()) {
        const QString codiceColore = Windows1252::decodifica(codice);
        Istruzione cerca =
            m_contesto.db().prepara(QStringLiteral("SELECT ID_COLORE, DESC_COLORE FROM TAB_COLORE WHERE CODI_COLORE = ?1"));
        cerca.lega({codiceColore});
        RecordColore trovato{0, codiceColore, QString()};
        if (cerca.avanza()) trovato = {static_cast<qint32>(cerca.valore(0).toLongLong()), codiceColore, cerca.testo(1)};
        colore = m_colori.insert(codice, trovato);
    }
    return *colore;
}

bool CaricoProduttori::VerificaCloniDomnadaInArray(QByteArrayView sNumeroDomanda) const
{
    // Controllodati fills m_ricorrenze before any call; a number that is not there gives 0.
    return m_ricorrenze.value(sNumeroDomanda) > 1;
}

void CaricoProduttori::ValoreScarto(const QString& sMSG, QByteArrayView domanda, const QString& sFattura)
{
    // The certificate number, when there is one, takes the invoice's place in the rejection.
    CaricoFornitura::ValoreScarto({DOMANDA.testo(domanda), QString(), sFattura, QString(), sMSG});
}

bool CaricoProduttori::Controllodati()
{
    bool riuscito = false;
    Trappola(m_contesto, QStringLiteral("FrmProduttore_carico.Controllodati"), [&] {
        // Every copy is counted before the checks, so the first copy of a repeated number is
        // rejected along with the later ones: an application found twice yields two rejections.
        m_ricorrenze.clear();
        for (const Domanda& domanda : m_domande) ++m_ricorrenze[DOMANDA.in(domanda.riga)];
        Istruzione esistente = m_contesto.db().prepara(QStringLiteral("SELECT 1 FROM DOMANDE_PRODUTTORI WHERE DOMANDA = ?1"));
        for (const Domanda& domanda : m_domande) {
            // The statement is prepared once and reset before each application's number is bound.
            esistente.azzera();
            esistente.lega({DOMANDA.testo(domanda.riga)});
            // A match in the archive takes precedence, so such an application gets only that
            // rejection even if it is also repeated in the file.
            if (esistente.avanza()) {
                ValoreScarto(DomandeGiaPresenti, domanda.riga);
            } else if (VerificaCloniDomnadaInArray(DOMANDA.in(domanda.riga))) {
                ValoreScarto(DomandeUguali, domanda.riga);
            }
            // The certificates are checked for every application, whatever the checks above found.
            ControllaCertificati(domanda);
        }
        // Reached only when no step threw.
        riuscito = true;
    });
    return riuscito;
}

// A certificate number twice in one application, or a producer whose colour code is unknown,
// rejects the supply: either would be stored against the wrong rows.
void CaricoProduttori::ControllaCertificati(const Domanda& domanda)
{
    // Copies are counted within one application, so the same certificate number under two
    // different applications is not rejected. With numbers 123, 123 and 456, both 123 entries are
    // rejected.
    QHash<QByteArrayView, int> copie;
    for (const Utf& certificato : domanda.certificati) ++copie[Rec2::NUMERO_CERTIFICATO_UTF.in(certificato.riga)];
    for (const Utf& certificato : domanda.certificati) {
        const QByteArrayView numero = Rec2::NUMERO_CERTIFICATO_UTF.in(certificato.riga);
        const QString sNumero = Windows1252::decodifica(numero);
        if (copie.value(numero) > 1) ValoreScarto(CertificatoNonDellaDomanda, domanda.riga, sNumero);
        for (const QByteArrayView produttore : certificato.produttori) {
            // Each producer with an unknown colour adds a rejection of its own, under its
            // certificate's number; these lookups also fill the colour cache that ScriviDatabase
            // reads.
            if (Colore(Rec3::CODI_COLORE.in(produttore)).ID_COLORE == 0) ValoreScarto(ColoreNonEsistente, domanda.riga, sNumero);
        }
    }
}

void CaricoProduttori::ScriviDatabase()
{
    Database& db = m_contesto.db();
    StatoCondiviso& stato = m_contesto.stato;
    // The shared current records are overwritten for each record written; AllineaDB restores them
    // after a dry run.
    for (const Domanda& domanda : m_domande) {
        stato.DomandaProduttoreCorrente = LeggiDomanda(domanda.riga);
        // The new application's identifier links its certificates, and each certificate's
        // identifier links its producers in turn.
        stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = m_registro.registraDomanda(db, stato.DomandaProduttoreCorrente);
        for (const Utf& certificato : domanda.certificati) {
            stato.UtfCorrente = LeggiUtf(certificato);
            stato.UtfCorrente.ID_DOMANDA = stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE;
            stato.UtfCorrente.ID_UTF = m_registro.registraUtf(db, stato.UtfCorrente);
            for (const QByteArrayView produttore : certificato.produttori) {
                stato.ColoreCorrente = Colore(Rec3::CODI_COLORE.in(produttore));
                stato.ProduttoreCorrente = LeggiProduttore(produttore, stato.ColoreCorrente);
                m_registro.registraProduttore(db, stato.ProduttoreCorrente, stato.ColoreCorrente, stato.UtfCorrente.ID_UTF);
            }
        }
    }
    // The supply's row is written after all its applications, in the same transaction, and
    // GiaCaricata finds it on the next load of this supply.
    db.esegui(QStringLiteral("INSERT INTO TAB_Fornitura_utf (Campagnafornitura, Numero_versione, Data_forniture, "
                             "PROGRESSIVO_fornitura, ARTICOLO, Distilleria_CODI_FISC, Distilleria_RAGI_SOCI) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
              {m_testata.Campagnafornitura, m_testata.Numero_versione, m_testata.Data_forniture,
               m_testata.PROGRESSIVO_fornitura, m_testata.ARTICOLO, m_testata.Distilleria_CODI_FISC,
               m_testata.Distilleria_RAGI_SOCI});
}

std::vector<CaricoFornitura::TabellaContata> CaricoProduttori::TabelleContate() const
{
    // Each entry gives a count's name, its table and the identifier column whose MAX AllineaDB
    // takes and counts past; the order here is the order of the counts.
    return {{QStringLiteral("Domande"), QStringLiteral("DOMANDE_PRODUTTORI"), QStringLiteral("ID_DOMANDA_PRODUTTORE")},
            {QStringLiteral("Certificati UTF"), QStringLiteral("TAB_UTF"), QStringLiteral("iD_UTF")},
            {QStringLiteral("Produttori"), QStringLiteral("PRODUTTORI"), QStringLiteral("iD_PRODUTTORI")}};
}
