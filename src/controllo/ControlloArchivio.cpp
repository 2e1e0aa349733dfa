/*
 * Audits the archive without writing to it, running the distiller side and then the producer side
 * and collecting each finding as a Rilievo. On the distiller side it checks each application's
 * invoices for congruent quantities, fiscal codes and dates, and checks the dates on each delivery
 * note. On the producer side it looks for duplicated numbers and checks the amount received. For
 * each UTF certificate it then checks the producers, the balance of the deliveries and each
 * producer's aid figures. Errore raised inside the wrapped checks becomes a finding instead of
 * stopping the audit. Controlla sorts the findings, and Salva writes them as tab-separated lines.
 */
#include "controllo/ControlloArchivio.h"

#include "data/Database.h"
#include "data/Windows1252.h"
#include "exchange/CongruenzaQuantita.h"
#include "exchange/FileTracciati.h"
#include "exchange/ScaricoConferimenti.h"
#include "producer/CalcoloAiuto.h"
#include "rules/ControlliFiscali.h"
#include "rules/Date.h"
#include "rules/NumeroDecimale.h"

#include <QHash>

#include <algorithm>
#include <tuple>
#include <functional>

using namespace ControlloArchivio;

namespace {

// A box text on one line: the program's messages break theirs with CR LF.
QString SuUnaRiga(const QString& testo)
{
    // simplified turns every run of whitespace, CR LF included, into one space and trims both
    // ends, so a finding stays on one line of the output file.
    return testo.simplified();
}

// What the entry windows say of a fiscal code or VAT number they refuse; "" when they take it.
// The homonym question is answered yes: the check character still has to be right.
QString ControlloCodice(const QString& codice)
{
    const QString nome = QStringLiteral("Codice fiscale o partita iva");
    // A blank code is caught before the check, so it reads as a missing field rather than a wrong
    // one.
    if (codice.trimmed().isEmpty()) return nome + QStringLiteral(" campo obbligatorio.");
    if (!Md_FunzioniGenerali::CodiceFiscaleOPartitaIva(codice, [] { return true; })) return nome + QStringLiteral(" errato.");
    return QString();
}

// A date that must be filled, or may be empty, and must then be a date of the calendar.
QString ControlloData(const QString& nome, const QString& data, bool obbligatoria)
{
    // A date made only of spaces counts as unfilled; an optional one is then accepted without
    // being parsed.
    if (data.trimmed().isEmpty()) return obbligatoria ? nome + QStringLiteral(" campo obbligatorio.") : QString();
    return Md_FunzioniGenerali::IsDate(data) ? QString() : nome + QStringLiteral(": ") + DataNonValida;
}

class Controllo {
public:
    Controllo(Database& db, const QString& campagna) : m_db(db), m_campagna(campagna) {}

    void Distillatore();
    void Produttori();

    // Both passes append here in the order the checks run; Controlla sorts the list afterwards.
    std::vector<Rilievo> rilievi;

private:
    // Runs one check; a failure of the engine (a number that is no number...) is a finding too.
    void Prova(const Rilievo& base, const QString& oggetto, const std::function<void()>& controllo);
    void Aggiungi(const Rilievo& base, const QString& oggetto, const QString& messaggio);

    void Fatture(const Rilievo& domanda);
    void Certificato(const Rilievo& domanda, const QString& articolo, Istruzione& certificato);

    // The applications of the campaign, or of every campaign.
    QString Filtro(const QString& tabella) const
    {
        // The ?1 here pairs with the single value from Valori; both depend on the same
        // empty-campaign test, so the bound list always matches the query.
        return m_campagna.isEmpty() ? QString() : QStringLiteral(" WHERE ") + tabella + QStringLiteral(".DATA_CAMP = ?1");
    }
    QVariantList Valori() const { return m_campagna.isEmpty() ? QVariantList() : QVariantList{m_campagna}; }

    Database& m_db;
    QString m_campagna;
};

void Controllo::Aggiungi(const Rilievo& base, const QString& oggetto, const QString& messaggio)
{
    // The base carries the campaign, side, application and ids; only the object and message
    // change, and the object is trimmed so padded numbers print without their blanks.
    Rilievo rilievo = base;
    rilievo.oggetto = oggetto.trimmed();
    rilievo.messaggio = SuUnaRiga(messaggio);
    rilievi.push_back(std::move(rilievo));
}

void Controllo::Prova(const Rilievo& base, const QString& oggetto, const std::function<void()>& controllo)
{
    try {
        // Only Errore is caught; any findings the check added before it raised stay in the list.
        controllo();
    } catch (const Errore& e) {
        Aggiungi(base, oggetto, e.descrizione());
    }
}

void Controllo::Distillatore()
{
    Istruzione domande = m_db.prepara(QStringLiteral("SELECT ID_DOMANDA, DOMANDA, PROGRESSIVO, DATA_CAMP FROM DOMANDE") +
                                      Filtro(QStringLiteral("DOMANDE")) +
                                      QStringLiteral(" ORDER BY DATA_CAMP, DOMANDA, PROGRESSIVO, ID_DOMANDA"));
    domande.lega(Valori());
    while (domande.avanza()) {
        Rilievo domanda;
        // The fields are read by position, in the order of the SELECT above.
        domanda.idDomanda = domande.valore(0).toLongLong();
        domanda.domanda = domande.testo(1).trimmed();
        domanda.progressivo = domande.testo(2).trimmed();
        domanda.campagna = domande.testo(3);
        domanda.lato = LatoDistillatore;
        Prova(domanda, QString(), [&] {
            // Each invoice whose quantities disagree gives one finding under its number, with the
            // shared heading as the message. A failure of the congruence routine gives a finding
            // with no object.
            for (const auto& fattura : CongruenzaQuantita::FattureIncongruenti(m_db, static_cast<qint32>(domanda.idDomanda)))
                Aggiungi(domanda, fattura.NUME_FATT, CongruenzaQuantita::Intestazione);
        });
        // The invoices are checked outside Prova, so an Errore raised there propagates out of
        // Controlla.
        Fatture(domanda);
    }
}

void Controllo::Fatture(const Rilievo& domanda)
{
    Istruzione fatture = m_db.prepara(QStringLiteral(
        "SELECT ID_FATTURA, NUME_FATT, CODI_FISC, DATA_FATT, DATA_COMP, DATA_PAGA FROM FATTURE WHERE ID_DOMANDA = ?1 "
        "ORDER BY ID_FATTURA"));
    fatture.lega({domanda.idDomanda});
    // The delivery-note statement is prepared once, then reset and rebound for each invoice.
    Istruzione bolle = m_db.prepara(QStringLiteral(
        "SELECT NUMERO_BOLLA, DATA_CONSEGNA, DATA_PAGA FROM BOLLE WHERE FK_ID_FATTURA = ?1 ORDER BY ID_BOLLA"));
    while (fatture.avanza()) {
        const QString numero = fatture.testo(1);
        // All four checks run on every invoice, so one invoice can give several findings, each
        // under the invoice number.
        const QString messaggi[] = {
            ControlloCodice(fatture.testo(2)),
            ControlloData(QStringLiteral("Data della fattura"), fatture.testo(3), true),
            ControlloData(QStringLiteral("Data di introduzione"), fatture.testo(4), true),
            ControlloData(QStringLiteral("Data pagamento"), fatture.testo(5), false),
        };
        for (const QString& messaggio : messaggi)
            if (!messaggio.isEmpty()) Aggiungi(domanda, numero, messaggio);

        bolle.azzera();
        bolle.lega({fatture.valore(0)});
        while (bolle.avanza()) {
            // The note number goes into the message rather than the object, so these findings sit
            // under the invoice number, as in "Bolla n° 12 - Data consegna campo obbligatorio.".
            const QString bolla = QStringLiteral("Bolla n° ") + bolle.testo(0).trimmed() + QStringLiteral(" - ");
            for (const QString& messaggio : {ControlloData(QStringLiteral("Data consegna"), bolle.testo(1), true),
                                             ControlloData(QStringLiteral("Data pagamento"), bolle.testo(2), false)})
                if (!messaggio.isEmpty()) Aggiungi(domanda, numero, bolla + messaggio);
        }
    }
}

void Controllo::Produttori()
{
    // Numbers shared by two applications count over every campaign: a new one is refused alike.
    QHash<QString, int> copie;
    // The keys are the numbers as stored, padding included, and the lookup below also uses the
    // untrimmed column, so the two match.
    Istruzione numeri = m_db.prepara(QStringLiteral("SELECT DOMANDA, COUNT(*) FROM DOMANDE_PRODUTTORI GROUP BY DOMANDA HAVING COUNT(*) > 1"));
    while (numeri.avanza()) copie.insert(numeri.testo(0), numeri.valore(1).toInt());

    Istruzione domande = m_db.prepara(
        QStringLiteral("SELECT ID_DOMANDA_PRODUTTORE, DOMANDA, DATA_CAMP, TIPO_ARTICOLO, ANTICIPO_RICEVUTO FROM DOMANDE_PRODUTTORI") +
        Filtro(QStringLiteral("DOMANDE_PRODUTTORI")) + QStringLiteral(" ORDER BY DATA_CAMP, DOMANDA, ID_DOMANDA_PRODUTTORE"));
    domande.lega(Valori());
    Istruzione certificati = m_db.prepara(QStringLiteral("SELECT * FROM TAB_UTF WHERE iD_DOMANDA = ?1 ORDER BY iD_UTF"));
    while (domande.avanza()) {
        Rilievo domanda;
        domanda.idDomanda = domande.valore(0).toLongLong();
        domanda.domanda = domande.testo(1).trimmed();
        domanda.campagna = domande.testo(2);
        domanda.lato = LatoProduttori;
        // Each application holding a shared number gets this finding, not only the later one.
        if (copie.contains(domande.testo(1))) Aggiungi(domanda, QString(), QStringLiteral("Domanda Produttore già esistente."));
        const QString anticipo = domande.testo(4);
        // A blank amount is reported as missing, and text that NumeroDecimale::daTesto cannot read
        // is reported as wrong.
        if (anticipo.trimmed().isEmpty())
            Aggiungi(domanda, QString(), QStringLiteral("Importo ricevuto campo obbligatorio."));
        else if (!NumeroDecimale::daTesto(anticipo))
            Aggiungi(domanda, QString(), QStringLiteral("Importo ricevuto errato."));

        certificati.azzera();
        certificati.lega({domanda.idDomanda});
        // If the certificate query returns no rows, the flag stays false and the application is
        // reported as having no certificates.
        bool conCertificati = false;
        while (certificati.avanza()) {
            conCertificati = true;
            // The application's article type is passed to the aid calculation of each of its
            // certificates.
            Certificato(domanda, domande.testo(3), certificati);
        }
        if (!conCertificati) Aggiungi(domanda, QString(), DomandaSenzaCertificati);
    }
}

void Controllo::Certificato(const Rilievo& domanda, const QString& articolo, Istruzione& certificato)
{
    const qint32 idUtf = certificato.intero(QStringLiteral("iD_UTF"));
    const QString numero = certificato.testo(QStringLiteral("NUMERO_CERTIFICATO_UTF"));
    Istruzione produttori = m_db.prepara(QStringLiteral(
        "SELECT PRODUTTORI.* FROM PRODUTTORI INNER JOIN TAB_ID_UTF_PRODUTTORE "
        "ON PRODUTTORI.iD_PRODUTTORI = TAB_ID_UTF_PRODUTTORE.iD_PRODUTTORE WHERE TAB_ID_UTF_PRODUTTORE.iD_UTF = ?1 "
        "ORDER BY TAB_ID_UTF_PRODUTTORE.iD_TAB_ID_UP"));
    produttori.lega({idUtf});
    // A certificate without producers is reported once and skips the balance and the calculation;
    // otherwise the first producer row is already current for the do-while below.
    if (!produttori.avanza()) {
        Aggiungi(domanda, numero, CertificatoSenzaProduttori);
        return;
    }
    Prova(domanda, numero, [&] {
        // A failure to balance, or an Errore raised while balancing, is recorded under the
        // certificate number.
        if (!ScaricoConferimenti::Quadra(m_db, idUtf)) Aggiungi(domanda, numero, ScaricoConferimenti::TestoQuadratura);
    });

    const auto campo = [&certificato](const char* nome) { return certificato.testo(QString::fromLatin1(nome)); };
    CalcoloAiuto::Calcolo calcolo(articolo,
                                  {campo("QTA_TOT_ETTOGRADI_VINO_LAVORATO"), campo("QTA_TOT_ALCOLE_GREZZO_OTTENUTO"),
                                   campo("QTA_TOT_ALCOLE_NEUTRO_OTTENUTO"), campo("QTA_TOT_ACQUAVITE_OTTENUTO")},
                                  {});
    const bool calcolabile = calcolo.certificatoCalcolabile();
    // A certificate whose aid cannot be calculated is reported once, and its producers then get
    // only the fiscal-code check.
    if (!calcolabile) Aggiungi(domanda, numero, CalcoloAiuto::CERTIFICATO_SENZA_ETTOGRADI);
    // This is a do-while because the first producer was already fetched by the emptiness test
    // above; continue jumps to the loop condition, so the loop still advances.
    do {
        const QString codice = produttori.testo(QStringLiteral("CODI_FISC"));
        const QString esitoCodice = ControlloCodice(codice);
        if (!esitoCodice.isEmpty()) Aggiungi(domanda, codice, esitoCodice);
        if (!calcolabile) continue;
        Prova(domanda, codice, [&] {
            CaselleAiuto caselle;
            // Each pair maps a numbered box to the producer column whose trimmed text fills that
            // box.
            for (const auto& [indice, colonna] :
                 {std::pair{13, "QTA_VINO_EFFETIVAMENTE_DISTILLATA"}, {16, "TITOLO_ALCOLOMETRICO_FATTURATO"}, {17, "ETTOGRADI"},
                  {18, "QTA_ALCOLE_GREZZO"}, {19, "QTA_ALCOLE_NEUTRO"}, {20, "QTA_ACQUAVITE"}, {21, "AIUTO_ALCOLE_GREZZO"},
                  {22, "AIUTO_ALCOLE_NEUTRO"}, {23, "AIUTO_ACQUAVITE"}, {24, "IMPORTO_DETRAIBILE"}, {25, "TOTALE_AIUTO"}})
                caselle.casella(indice) = produttori.testo(QString::fromLatin1(colonna)).trimmed();
            // A non-empty answer is recorded as one finding under the producer's fiscal code.
            const QString differenze = calcolo.CTRL_calcoliAutomatici(caselle);
            if (!differenze.isEmpty()) Aggiungi(domanda, codice, differenze);
        });
    } while (produttori.avanza());
}

}  // namespace

QString Rilievo::riga() const
{
    // The ids and the progressive are left out, so each line has exactly five tab-separated
    // fields.
    return QStringList{campagna, lato, domanda, oggetto, messaggio}.join(u'\t');
}

std::vector<Rilievo> ControlloArchivio::Controlla(Database& db, const QString& campagna)
{
    Controllo controllo(db, campagna);
    controllo.Distillatore();
    controllo.Produttori();
    std::vector<Rilievo>& rilievi = controllo.rilievi;
    // stable_sort keeps the check order within one campaign, side and application. Example:
    // "distillatore" sorts before "produttori", so within a campaign the distiller findings come
    // first.
    std::stable_sort(rilievi.begin(), rilievi.end(), [](const Rilievo& a, const Rilievo& b) {
        return std::tie(a.campagna, a.lato, a.domanda) < std::tie(b.campagna, b.lato, b.domanda);
    });
    // Moving the member out avoids copying the whole vector on return.
    return std::move(rilievi);
}

void ControlloArchivio::Salva(const std::vector<Rilievo>& rilievi, const QString& percorso)
{
    FileTracciati file(percorso);
    // Each line is encoded to Windows-1252 before writing; FileTracciati handles the line ends.
    for (const Rilievo& rilievo : rilievi) file.scrivi(Windows1252::codifica(rilievo.riga()));
    file.chiudi();
}
