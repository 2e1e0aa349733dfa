#include "exchange/CaricoProduttori.h"

#include "core/Contesto.h"
#include "core/Costanti.h"
#include "core/LogErrori.h"
#include "rules/Date.h"
#include "rules/Formattazione.h"

#include <QSet>

using Md_FunzioniGenerali::ImportoConVirgola;

namespace {

QString Testo(const QByteArray& sLinea, int posizione, int larghezza)
{
    return CorniceCarico::Campo(sLinea, posizione, larghezza);
}

// Integer and decimal digits exactly as they stand, joined by a comma.
QString ComeLetto(const QByteArray& sLinea, int posizione, int interi, int decimali)
{
    return Testo(sLinea, posizione, interi) + u',' + Testo(sLinea, posizione + interi, decimali);
}

// The whole number without leading zeros, a comma and the decimals.
QString Decimale(const QByteArray& sLinea, int posizione, int larghezza, int decimali)
{
    return ImportoConVirgola(Testo(sLinea, posizione, larghezza), decimali);
}

const QString TestoNonRiuscito = QStringLiteral("Carico fornitura non riuscito.");
const QString DomandeGiaPresenti = QStringLiteral("Fornitura con domande gia presenti nell'archivio.");
const QString DomandeUguali = QStringLiteral("Fornitura con domande uguali.");
const QString CertificatoNonDellaDomanda = QStringLiteral("Certificato Utf non appartenente alla domanda.");
const QString ColoreNonEsistente = QStringLiteral("Colore del vino non esistente.");

}  // namespace

CaricoProduttori::CaricoProduttori(Contesto& contesto, Registro& registro)
    : m_contesto(contesto),
      m_registro(registro),
      m_cornice(contesto, md_Globali::TIPO_FORNITURA_CONFERIMENTI, md_Globali::LUNGHEZZA_RECORD_CONFERIMENTI.toInt())
{
}

void CaricoProduttori::mostra(Icona icona, const QString& testo)
{
    m_contesto.messaggi().mostra({icona, Pulsanti::Ok, 0, m_contesto.stato.sTitolo, testo});
}

CaricoProduttori::Esito CaricoProduttori::BATTONCARICA(const QString& file)
{
    m_scarti.clear();
    m_domande.clear();
    m_testata = Testata();
    m_contaUtf = 0;
    ServizioApplicazione& applicazione = m_contesto.applicazione();
    applicazione.cursoreAttesa(true);
    Esito esito = Esito::NonRiuscita;
    Trappola(m_contesto, QStringLiteral(" FrmProduttore_carico.battoncarica"), [&] {
        if (!Leggi(file, esito)) return;
        if (m_contaUtf == 0) {
            mostra(Icona::Informazione, QStringLiteral("Nell'archivio le domande da caricare sono già presenti. "));
            esito = Esito::SenzaCertificati;
            return;
        }
        if (!Controllodati()) {
            mostra(Icona::Critico, TestoNonRiuscito);
            esito = Esito::NonRiuscita;
            return;
        }
        if (!m_scarti.empty()) {
            esito = Esito::Scartata;
            const Risposta risposta = m_contesto.messaggi().mostra(
                {Icona::Nessuna, Pulsanti::SiNo, 0, m_contesto.stato.sTitolo,
                 QStringLiteral("Tracciato fornitura anomala.\r\nVisualizzare le domande non caricate?")});
            if (risposta == Risposta::Si) ScriviNote();
            return;
        }
        if (!AllineaDB()) {
            mostra(Icona::Critico, TestoNonRiuscito);
            esito = Esito::NonRiuscita;
            return;
        }
        esito = Esito::Caricata;
        mostra(Icona::Informazione, QStringLiteral("Carico fornitura correttamente eseguito"));
    });
    if (lavoro) lavoro(false);
    applicazione.cursoreAttesa(false);
    return esito;
}

bool CaricoProduttori::Leggi(const QString& file, Esito& esito)
{
    qint64 record = 0;
    bool giaCaricata = false;
    const CorniceCarico::Lettura lettura = m_cornice.LeggiFile(file, [&](const QByteArray& sLinea, qint64 letti, qint64 totale) {
        const char tipo = sLinea.at(0);
        if (tipo < '0' || tipo > '9') throw Errore(NumeriErrore::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"));
        switch (tipo) {
        case '0':
            Tipo_0(sLinea);
            if (ctrlCloni(QStringLiteral("SELECT 1 FROM TAB_Fornitura_utf WHERE Campagnafornitura = ?1 AND "
                                         "Numero_versione = ?2 AND Distilleria_CODI_FISC = ?3 AND Distilleria_RAGI_SOCI = ?4 "
                                         "AND Data_forniture = ?5 AND ARTICOLO = ?6 AND PROGRESSIVO_fornitura = ?7"),
                          {m_testata.Campagnafornitura, m_testata.Numero_versione, m_testata.Distilleria_CODI_FISC,
                           m_testata.Distilleria_RAGI_SOCI, m_testata.Data_forniture, m_testata.ARTICOLO,
                           m_testata.PROGRESSIVO_fornitura})) {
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
        if (++record % 1000 == 0 && avanzamento) avanzamento(record, letti, totale);
        return true;
    });
    if (lettura == CorniceCarico::Lettura::LunghezzaErrata) {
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

void CaricoProduttori::Tipo_0(const QByteArray& sLinea)
{
    m_testata.Campagnafornitura = Testo(sLinea, 32, 9);
    m_testata.PROGRESSIVO_fornitura = Testo(sLinea, 41, 4);
    m_testata.Data_forniture = Testo(sLinea, 45, 8);
    m_testata.Distilleria_RAGI_SOCI = Testo(sLinea, 53, 70);
    m_testata.Distilleria_CODI_FISC = Testo(sLinea, 123, 16);
    m_testata.Numero_versione = Testo(sLinea, 139, 2);
    m_testata.ARTICOLO = Testo(sLinea, 141, 2);
    const QString quadratura = Testo(sLinea, 143, 1);
    m_testata.QUADRATURA = quadratura == QStringLiteral(" ") ? QStringLiteral("0") : quadratura;
}

void CaricoProduttori::Tipo_1(const QByteArray& sLinea)
{
    Domanda domanda;
    domanda.domanda.DOMANDA = Testo(sLinea, 2, 11);
    domanda.domanda.TIPO_ARTICOLO = Testo(sLinea, 13, 2);
    domanda.domanda.ANTICIPO_RICEVUTO = ComeLetto(sLinea, 15, 12, 2);
    domanda.domanda.CAMPAGNA = m_testata.Campagnafornitura.left(4);
    m_domande.push_back(std::move(domanda));
    m_contaUtf = 0;
}

void CaricoProduttori::Tipo_2(const QByteArray& sLinea)
{
    if (m_domande.empty()) throw Errore(9, QStringLiteral("Certificato prima di ogni domanda"));
    Utf certificato;
    RecordUtf& utf = certificato.utf;
    utf.NUMERO_CERTIFICATO_UTF = Testo(sLinea, 13, 9);
    utf.SIGLA_UFFICIO_UTF_PROVINCIA = Testo(sLinea, 22, 2);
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
    utf.DATA_EMISSIONE_CERTIFICATO = Md_FunzioniGenerali::FormattazioneData(Testo(sLinea, 24, 8), QStringLiteral("AAAAMMGG"),
                                                                            QStringLiteral("GG/MM/AAAA"), md_Globali::TIPO_DT)
                                         .trimmed();
    utf.QTA_TOT_VINO_LAVORATO = ComeLetto(sLinea, 32, 7, 4);
    utf.QTA_TOT_ALCOLE_NEUTRO_OTTENUTO = ComeLetto(sLinea, 43, 7, 4);
    utf.QTA_TOT_ALCOLE_GREZZO_OTTENUTO = ComeLetto(sLinea, 54, 7, 4);
    utf.QTA_TOT_ACQUAVITE_OTTENUTO = ComeLetto(sLinea, 65, 7, 4);
    utf.QTA_TOT_ETTOGRADI_VINO_LAVORATO = ComeLetto(sLinea, 76, 8, 4);
    utf.QUADRATURA = m_testata.QUADRATURA;
    m_domande.back().certificati.push_back(std::move(certificato));
    ++m_contaUtf;
}

void CaricoProduttori::Tipo_3(const QByteArray& sLinea)
{
    if (m_domande.empty() || m_contaUtf == 0) throw Errore(9, QStringLiteral("Produttore prima di ogni certificato"));
    RecordProduttore p;
    p.CODI_FISC = Testo(sLinea, 32, 16);
    p.DENOMINAZIONE = Testo(sLinea, 48, 70);
    p.CODICE_CONTRATTO_DISTILLAZIONE = Testo(sLinea, 118, 11);
    p.QTA_VINO_EFFETIVAMENTE_DISTILLATA = Decimale(sLinea, 129, 11, 4);
    p.TITOLO_ALCOLOMETRICO_FATTURATO = Decimale(sLinea, 140, 6, 4);
    p.ETTOGRADI = Decimale(sLinea, 146, 12, 4);
    p.QTA_ALCOLE_NEUTRO = Decimale(sLinea, 158, 11, 4);
    p.QTA_ALCOLE_GREZZO = Decimale(sLinea, 169, 11, 4);
    p.QTA_ACQUAVITE = Decimale(sLinea, 180, 11, 4);
    p.AIUTO_ALCOLE_NEUTRO = Decimale(sLinea, 191, 14, 2);
    p.AIUTO_ALCOLE_GREZZO = Decimale(sLinea, 205, 14, 2);
    p.AIUTO_ACQUAVITE = Decimale(sLinea, 219, 14, 2);
    p.IMPORTO_DETRAIBILE = Decimale(sLinea, 233, 14, 2);
    const QString codiceColore = Testo(sLinea, 247, 2);
    auto colore = m_colori.constFind(codiceColore);
    if (colore == m_colori.cend()) {
        Istruzione cerca =
            m_contesto.db().prepara(QStringLiteral("SELECT ID_COLORE, DESC_COLORE FROM TAB_COLORE WHERE CODI_COLORE = ?1"));
        cerca.lega({codiceColore});
        RecordColore trovato{0, codiceColore, QString()};
        if (cerca.avanza()) trovato = {static_cast<qint32>(cerca.valore(0).toLongLong()), codiceColore, cerca.testo(1)};
        colore = m_colori.insert(codiceColore, trovato);
    }
    // A code TAB_COLORE lacks gets no id: the checks reject its supply before anything is written.
    p.ID_COLORE = colore->ID_COLORE != 0 ? QString::number(colore->ID_COLORE) : QString();
    p.TOTALE_AIUTO = Decimale(sLinea, 249, 15, 2);
    p.APPROVAZIONE_ANTICIPATA = Testo(sLinea, 264, 1) == QStringLiteral("S") ? QStringLiteral("S") : QString();
    p.PERC_APPROVAZIONE_ANTICIPATA = Testo(sLinea, 265, 3);
    m_domande.back().certificati.back().produttori.push_back({std::move(p), *colore});
}

bool CaricoProduttori::ctrlCloni(const QString& sql, const QVariantList& valori)
{
    Istruzione istruzione = m_contesto.db().prepara(sql);
    istruzione.lega(valori);
    return istruzione.avanza();
}

bool CaricoProduttori::VerificaCloniDomnadaInArray(const QString& sNumeroDomanda) const
{
    return m_ricorrenze.value(sNumeroDomanda) > 1;
}

void CaricoProduttori::ValoreScarto(const QString& sMSG, const QString& sDomanda, const QString& sFattura)
{
    m_scarti.push_back({sDomanda, QString(), sFattura, QString(), sMSG});
}

bool CaricoProduttori::Controllodati()
{
    bool riuscito = false;
    Trappola(m_contesto, QStringLiteral("FrmProduttore_carico.Controllodati"), [&] {
        m_ricorrenze.clear();
        for (const Domanda& domanda : m_domande) ++m_ricorrenze[domanda.domanda.DOMANDA];
        Istruzione esistente = m_contesto.db().prepara(QStringLiteral("SELECT 1 FROM DOMANDE_PRODUTTORI WHERE DOMANDA = ?1"));
        for (const Domanda& domanda : m_domande) {
            const QString& numero = domanda.domanda.DOMANDA;
            esistente.azzera();
            esistente.lega({numero});
            if (esistente.avanza()) {
                ValoreScarto(DomandeGiaPresenti, numero);
            } else if (VerificaCloniDomnadaInArray(numero)) {
                ValoreScarto(DomandeUguali, numero);
            }
            ControllaCertificati(domanda);
        }
        riuscito = true;
    });
    return riuscito;
}

// A certificate number twice in one application, or a producer whose colour code is unknown,
// rejects the supply: either would be stored against the wrong rows.
void CaricoProduttori::ControllaCertificati(const Domanda& domanda)
{
    QHash<QString, int> copie;
    for (const Utf& certificato : domanda.certificati) ++copie[certificato.utf.NUMERO_CERTIFICATO_UTF];
    for (const Utf& certificato : domanda.certificati) {
        const QString& numero = certificato.utf.NUMERO_CERTIFICATO_UTF;
        if (copie.value(numero) > 1) ValoreScarto(CertificatoNonDellaDomanda, domanda.domanda.DOMANDA, numero);
        for (const Produttore& produttore : certificato.produttori) {
            if (produttore.colore.ID_COLORE == 0) ValoreScarto(ColoreNonEsistente, domanda.domanda.DOMANDA, numero);
        }
    }
}

QString CaricoProduttori::ScriviNote()
{
    return m_cornice.ScriviNote(m_scarti, QStringLiteral(" FrmProduttore_carico.ScriviNote"));
}

bool CaricoProduttori::AllineaDB()
{
    return Trappola(m_contesto, QStringLiteral(" FrmProduttore_carico.AllineaDB"), [&] { ScriviDatabase(); });
}

void CaricoProduttori::ScriviDatabase()
{
    Database& db = m_contesto.db();
    StatoCondiviso& stato = m_contesto.stato;
    Transazione transazione(db);
    for (const Domanda& domanda : m_domande) {
        stato.DomandaProduttoreCorrente = domanda.domanda;
        stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE = m_registro.registraDomanda(db, domanda.domanda);
        for (const Utf& certificato : domanda.certificati) {
            stato.UtfCorrente = certificato.utf;
            stato.UtfCorrente.ID_DOMANDA = stato.DomandaProduttoreCorrente.ID_DOMANDA_PRODUTTORE;
            stato.UtfCorrente.ID_UTF = m_registro.registraUtf(db, stato.UtfCorrente);
            for (const Produttore& produttore : certificato.produttori) {
                stato.ProduttoreCorrente = produttore.produttore;
                stato.ColoreCorrente = produttore.colore;
                m_registro.registraProduttore(db, stato.ProduttoreCorrente, stato.ColoreCorrente, stato.UtfCorrente.ID_UTF);
            }
        }
    }
    db.esegui(QStringLiteral("INSERT INTO TAB_Fornitura_utf (Campagnafornitura, Numero_versione, Data_forniture, "
                             "PROGRESSIVO_fornitura, ARTICOLO, Distilleria_CODI_FISC, Distilleria_RAGI_SOCI) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
              {m_testata.Campagnafornitura, m_testata.Numero_versione, m_testata.Data_forniture,
               m_testata.PROGRESSIVO_fornitura, m_testata.ARTICOLO, m_testata.Distilleria_CODI_FISC,
               m_testata.Distilleria_RAGI_SOCI});
    transazione.commit();
}
