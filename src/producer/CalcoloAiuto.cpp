/*
 * Computes a producer's hectolitre-degrees, product shares and aid on the box texts held in
 * CaselleAiuto. A Calcolo is built from the article, whose rates TariffePerArticolo picks, the
 * certificate's totals and a callback, and every CtrlQuantita call reports its size check to that
 * callback. Pulsante checks the required boxes and hands over to calcoliAutomatici, which fills
 * the boxes in place. CTRL_calcoliAutomatici instead compares the boxes with a fresh calculation
 * and returns a report. Both reach fun_Totale, which recomputes each product's aid through quota
 * rather than reading the rounded aid boxes.
 */
#include "producer/CalcoloAiuto.h"

#include "core/Costanti.h"
#include "data/Errore.h"
#include "rules/Numeri.h"

#include <stdexcept>

using Md_FunzioniGenerali::Format;
using Md_FunzioniGenerali::Formatta2dec;
using Md_FunzioniGenerali::Round;

namespace {

const QString QUATTRO_DECIMALI = QStringLiteral("##0.0000");
const QString DUE_DECIMALI = QStringLiteral("##0.00");
// These are the texts a box holds when it is zero; vuotoO treats them like an empty box.
const QString ZERO_DUE = QStringLiteral("0,00");
const QString ZERO_QUATTRO = QStringLiteral("0,0000");
const QString A_CAPO = QStringLiteral("\r\n");
const QString INIZIO_RAPPORTO = QStringLiteral("Si sono rilevate delle differenze nei calcoli Automatici : ");
const QString INIZIO_OVERFLOW = QStringLiteral("OVERFLOW - ");

// A box's text as a number: an empty box reads 0, a text that is no number is a failure.
NumeroDecimale numero(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return NumeroDecimale();
    const auto valore = NumeroDecimale::daTesto(testo);
    // A box that holds non-numeric text stops the whole calculation with this Errore instead of
    // counting as 0.
    if (!valore) throw Errore(NumeriErrore::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"));
    return *valore;
}

// Compares the trimmed text with one exact zero text. "0" or "0,000" do not match, unlike in
// VuotoOZero, which reads the value.
bool vuotoO(const QString& testo, const QString& zero)
{
    const QString t = testo.trimmed();
    return t.isEmpty() || t == zero;
}

// Each report line begins with a line break, so that lines can be appended one after another to
// INIZIO_RAPPORTO.
QString rigaRapporto(int indice, const QString& valore)
{
    return A_CAPO + QStringLiteral("Il valore calcolato degli ") + CalcoloAiuto::NomeCasella(indice) +
           QStringLiteral(" é ") + valore;
}

// senzaSpazio drops the space before the line break; in this file only the neutral-alcohol aid
// line asks for it.
QString rigaOverflow(int indice, bool senzaSpazio = false)
{
    return QStringLiteral("Il campo ") + CalcoloAiuto::NomeCasella(indice) +
           (senzaSpazio ? QStringLiteral(" non puo' essere calcolato") : QStringLiteral(" non puo' essere calcolato ")) +
           A_CAPO;
}

// Wine times strength, for example 100 × 12,5 = 1250 hectolitre-degrees.
NumeroDecimale prodottoVinoTitolo(const CaselleAiuto& caselle)
{
    return numero(caselle.vino) * numero(caselle.titolo);
}

}  // namespace

QString& CaselleAiuto::casella(int indice)
{
    // Only boxes 13 and 16 to 25 have a field; 14, 15 and 26 take no part in the calculation.
    switch (indice) {
    case 13: return vino;
    case 16: return titolo;
    case 17: return ettogradi;
    case 18: return qtaGrezzo;
    case 19: return qtaNeutro;
    case 20: return qtaAcquavite;
    case 21: return aiutoGrezzo;
    case 22: return aiutoNeutro;
    case 23: return aiutoAcquavite;
    case 24: return detraibile;
    case 25: return totale;
    }
    // An index outside the calculation throws instead of returning a box.
    throw std::out_of_range("casella senza calcolo");
}

QString CalcoloAiuto::NomeCasella(int indice)
{
    switch (indice) {
    case 13: return QStringLiteral("Vino effettivamente distillato");
    case 16: return QStringLiteral("Titolo alcolometro fatturato ");
    case 17: return QStringLiteral("Ettogradi");
    case 18: return QStringLiteral("Quantità alcole grezzo");
    case 19: return QStringLiteral("Quantità alcole neutro");
    case 20: return QStringLiteral("Quantità acquavite");
    case 21: return QStringLiteral("Aiuto alcole grezzo");
    case 22: return QStringLiteral("Aiuto alcole neutro");
    case 23: return QStringLiteral("Aiuto acquavite");
    case 24: return QStringLiteral("importo detraibile per arricchimento");
    case 25: return QStringLiteral("Totale aiuto");
    }
    // An index without a name gives an empty string; the producer window then falls back to the
    // tooltip in its own table.
    return QString();
}

TariffeAiuto CalcoloAiuto::TariffePerArticolo(const QString& articolo)
{
    // The rates are written with a point or a comma; both read as the decimal comma.
    const auto tariffa = [](const QString& testo) { return numero(QString(testo).replace(u'.', u',')); };
    // Article "29" uses TARIFFA_2 for raw alcohol and for spirit, and TARIFFA_3 for neutral
    // alcohol. Every other article uses TARIFFA_1 for all three.
    if (articolo == QStringLiteral("29"))
        return {tariffa(md_Globali::TARIFFA_2), tariffa(md_Globali::TARIFFA_3), tariffa(md_Globali::TARIFFA_2)};
    const NumeroDecimale generale = tariffa(md_Globali::TARIFFA_1);
    return {generale, generale, generale};
}

bool CalcoloAiuto::EntroLimite(const QString& testo, int limite)
{
    // indexOf finds the first comma. Example with limite 8: "123456789" has no comma and 9
    // characters, so it fails. "12345678,5" has its comma at 8, and 8 + 1 = 9 > 8, so it fails.
    // "1234567,99" has its comma at 7, and 7 + 1 = 8 ≤ 8, so it passes. With a comma, at most
    // limite − 1 characters may stand before it.
    const qsizetype virgola = testo.indexOf(u',');
    return virgola < 0 ? testo.size() <= limite : virgola + 1 <= limite;
}

QString CalcoloAiuto::formattaAutomatico(int indice, const QString& testo)
{
    // Boxes 11 and 26 become two-digit integers, and 12 and 15 stay as typed. Boxes 21 to 25 are
    // amounts with two decimals, and every other box gets four decimals.
    if (indice == 11 || indice == 26) return Format(testo, QStringLiteral("00"));
    if (indice == 12 || indice == 15) return testo;
    const bool importo = indice >= 21 && indice <= 25;
    if (testo.trimmed().isEmpty()) return importo ? ZERO_DUE : ZERO_QUATTRO;
    // The "0" prefix gives a text that begins with the comma, such as ",5", an integer part before
    // formatting.
    return Format(QStringLiteral("0") + testo, importo ? DUE_DECIMALI : QUATTRO_DECIMALI);
}

bool CalcoloAiuto::VuotoOZero(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return true;
    const auto valore = NumeroDecimale::daTesto(testo);
    // Non-blank text that cannot be read is not zero; only a value that parses and equals 0
    // counts.
    return valore && valore->zero();
}

QString CalcoloAiuto::MessaggioEsito(Esito esito)
{
    const QString obbligatorio = QStringLiteral(" campo obbligatorio per effettuare i calcoli automatici. ");
    switch (esito) {
    case Esito::Calcolato: break;
    case Esito::VinoMancante: return NomeCasella(13) + obbligatorio;
    case Esito::TitoloMancante: return NomeCasella(16) + obbligatorio;
    case Esito::CertificatoSenzaEttogradi: return CERTIFICATO_SENZA_ETTOGRADI;
    case Esito::Fermato: return TROPPO_GRANDE;
    }
    return QString();
}

using namespace CalcoloAiuto;

// The rates are read once, from the article; the totals and the callback are kept for every later
// call. A rate text that is no number makes the constructor throw through numero.
Calcolo::Calcolo(QString articolo, TotaliCertificato totali, EsitoControllo esitoControllo)
    : m_tariffe(TariffePerArticolo(articolo)), m_totali(std::move(totali)), m_esitoControllo(std::move(esitoControllo))
{
}

bool Calcolo::CtrlQuantita(const QString& txt, int lQuato)
{
    const bool passato = EntroLimite(txt, lQuato);
    // The callback is optional: an empty std::function is skipped, and only the result is
    // returned.
    if (m_esitoControllo) m_esitoControllo(passato);
    return passato;
}

bool Calcolo::certificatoCalcolabile() const
{
    // A total that does not parse, or that equals 0, makes the certificate unusable for the
    // calculation.
    const auto ettogradi = NumeroDecimale::daTesto(m_totali.ettogradi);
    return ettogradi && !ettogradi->zero();
}

NumeroDecimale Calcolo::totaleProdotto(Prodotto prodotto) const
{
    switch (prodotto) {
    case Prodotto::Grezzo: return numero(m_totali.grezzo);
    case Prodotto::Neutro: return numero(m_totali.neutro);
    case Prodotto::Acquavite: break;
    }
    return numero(m_totali.acquavite);
}

NumeroDecimale Calcolo::tariffa(Prodotto prodotto) const
{
    switch (prodotto) {
    case Prodotto::Grezzo: return m_tariffe.grezzo;
    case Prodotto::Neutro: return m_tariffe.neutro;
    case Prodotto::Acquavite: break;
    }
    return m_tariffe.acquavite;
}

Calcolo::Quota Calcolo::quota(Prodotto prodotto, const NumeroDecimale& ettogradi) const
{
    const NumeroDecimale totaleEttogradi = numero(m_totali.ettogradi);
    // Pulsante refuses such a certificate before this point, but CTRL_calcoliAutomatici and
    // fun_Totale call quota without that check, so the error is raised here.
    if (totaleEttogradi.zero()) throw Errore(11, QStringLiteral("Divisione per zero"));
    Quota quota;
    // The share is the producer's hectolitre-degrees over the certificate's total, times the
    // certificate's quantity of the product. Example: 500 / 2000 × 40 = 10.
    quota.quantita = ettogradi / totaleEttogradi * totaleProdotto(prodotto);
    if (prodotto == Prodotto::Acquavite) {
        // The spirit aid is computed wholly in decimal as quantity × rate × 100. Example: 10 × 0,5
        // × 100 = 500.
        quota.aiuto = quota.quantita * tariffa(prodotto) * NumeroDecimale(100);
        quota.testoAiuto = quota.aiuto.testo();
    } else {
        // Raw and neutral alcohol: the aid in floating point, read back with its 15 significant digits,
        // so an aid that is half a cent in decimal is still half a cent when rounded to the even cent.
        const double aiuto = quota.quantita.toDouble() * tariffa(prodotto).toDouble() * 100.0;
        quota.aiuto = NumeroDecimale::daDouble(aiuto);
        quota.testoAiuto = quota.aiuto.testo();
    }
    return quota;
}

// The order of the checks decides the message: wine first, then strength, then the certificate.
// When any of them fails, no box has been touched.
Esito Calcolo::Pulsante(CaselleAiuto& caselle)
{
    if (vuotoO(caselle.vino, ZERO_DUE)) return Esito::VinoMancante;
    if (vuotoO(caselle.titolo, ZERO_DUE)) return Esito::TitoloMancante;
    if (!certificatoCalcolabile()) return Esito::CertificatoSenzaEttogradi;
    // Hectolitre-degrees of value 0 are worked out as if the box were empty.
    return calcoliAutomatici(caselle, VuotoOZero(caselle.ettogradi)) ? Esito::Calcolato : Esito::Fermato;
}

// With bSostituzione set, box 17 is rewritten from wine × strength before anything else, whatever
// it held.
bool Calcolo::calcoliAutomatici(CaselleAiuto& caselle, bool bSostituzione)
{
    // Writes wine × strength into box 17 with four decimals. When the product fails the
    // 8-character check, the box is emptied and the answer is false.
    const auto ettogradiDaVino = [&] {
        const NumeroDecimale ettogradi = prodottoVinoTitolo(caselle);
        if (!CtrlQuantita(ettogradi.testo(), 8)) {
            caselle.ettogradi.clear();
            return false;
        }
        caselle.ettogradi = Format(ettogradi, QUATTRO_DECIMALI);
        return true;
    };
    if (bSostituzione && !ettogradiDaVino()) return false;

    if (!caselle.vino.trimmed().isEmpty() && !caselle.titolo.trimmed().isEmpty()) {
        // Without bSostituzione, an empty or zero box 17 is only filled here, and the shares wait
        // for a later run. With bSostituzione, box 17 was just written, so the shares are computed
        // unless it now reads "0,0000".
        if (vuotoO(caselle.ettogradi, ZERO_QUATTRO)) {
            if (!ettogradiDaVino()) return false;
        } else {
            const NumeroDecimale ettogradi = numero(caselle.ettogradi);
            // The references let the loop write each product's quantity and aid boxes directly in
            // caselle.
            const struct {
                Prodotto prodotto;
                QString& quantita;
                QString& aiuto;
            } prodotti[] = {{Prodotto::Grezzo, caselle.qtaGrezzo, caselle.aiutoGrezzo},
                            {Prodotto::Neutro, caselle.qtaNeutro, caselle.aiutoNeutro},
                            {Prodotto::Acquavite, caselle.qtaAcquavite, caselle.aiutoAcquavite}};
            for (const auto& p : prodotti) {
                const Quota q = quota(p.prodotto, ettogradi);
                // Each quantity is held to 7 characters. A failure empties that quantity box and
                // returns, so the products after it keep their old boxes and the total is not
                // recomputed.
                if (!CtrlQuantita(q.quantita.testo(), 7)) {
                    p.quantita.clear();
                    return false;
                }
                p.quantita = Format(q.quantita, QUATTRO_DECIMALI);
                // The neutral-alcohol aid gets no size check here; its box is written whatever its
                // length.
                if (p.prodotto != Prodotto::Neutro && !CtrlQuantita(q.testoAiuto, 12)) {
                    p.aiuto.clear();
                    return false;
                }
                // The box shows the aid rounded to cents, while fun_Totale adds up the unrounded
                // aids.
                p.aiuto = Format(Round(q.aiuto, 2), DUE_DECIMALI);
            }
        }
    }
    // The total is recomputed whenever no check stopped the calculation, also when only box 17 was
    // filled.
    caselle.totale = fun_Totale(caselle);
    return true;
}

QString Calcolo::fun_Totale(CaselleAiuto& caselle)
{
    NumeroDecimale totale;
    const struct {
        Prodotto prodotto;
        QString& aiuto;
    } prodotti[] = {{Prodotto::Grezzo, caselle.aiutoGrezzo},
                    {Prodotto::Neutro, caselle.aiutoNeutro},
                    {Prodotto::Acquavite, caselle.aiutoAcquavite}};
    // A product counts only if its aid box is filled, but its amount is recomputed from box 17
    // through quota, not read from the box. Example: unrounded aids of 100,004 and 50,004 add to
    // 150,008, which becomes 150,01, while the boxes show 100,00 + 50,00.
    for (const auto& p : prodotti) {
        if (vuotoO(p.aiuto, ZERO_DUE))
            p.aiuto = ZERO_DUE;
        else
            totale = totale + quota(p.prodotto, numero(caselle.ettogradi)).aiuto;
    }
    // Unlike the aids, the deduction is taken from the box as typed.
    if (vuotoO(caselle.detraibile, ZERO_DUE))
        caselle.detraibile = ZERO_DUE;
    else
        totale = totale - numero(caselle.detraibile);
    // A total longer than 13 characters becomes "0,00"; the callback still hears of the failure
    // and disables saving.
    if (!CtrlQuantita(totale.testo(), 13)) return ZERO_DUE;
    return Format(Round(totale, 2), DUE_DECIMALI);
}

QString Calcolo::CTRL_calcoliAutomatici(CaselleAiuto& caselle)
{
    // Differences and overflows are collected in two separate texts, each starting from its fixed
    // heading.
    QString rapporto = INIZIO_RAPPORTO;
    QString overflow = INIZIO_OVERFLOW;
    // A value within its limit goes into the report, and one beyond it goes into the overflow
    // text.
    const auto segnala = [&](bool entro, int indice, const QString& valore, bool senzaSpazio = false) {
        if (entro)
            rapporto += rigaRapporto(indice, valore);
        else
            overflow += rigaOverflow(indice, senzaSpazio);
    };

    // The products are compared only when box 17 matches wine × strength. A mismatch reports box
    // 17 alone, since shares taken from it would differ too.
    if (!caselle.vino.trimmed().isEmpty() && !caselle.titolo.trimmed().isEmpty() &&
        !caselle.ettogradi.trimmed().isEmpty()) {
        const NumeroDecimale calcolati = prodottoVinoTitolo(caselle);
        if (Format(calcolati, QUATTRO_DECIMALI) != Format(caselle.ettogradi, QUATTRO_DECIMALI)) {
            const bool entro = CtrlQuantita(calcolati.testo(), 8);
            segnala(entro, 17, Format(calcolati, QUATTRO_DECIMALI));
            // A reported box 17 is followed by one more line break.
            if (entro) rapporto += A_CAPO;
        } else {
            const NumeroDecimale ettogradi = numero(caselle.ettogradi);
            const struct {
                Prodotto prodotto;
                int casellaQuantita;
                int casellaAiuto;
            } prodotti[] = {{Prodotto::Grezzo, 18, 21}, {Prodotto::Neutro, 19, 22}, {Prodotto::Acquavite, 20, 23}};
            for (const auto& p : prodotti) {
                const Quota q = quota(p.prodotto, ettogradi);
                const QString quantita = Format(q.quantita, QUATTRO_DECIMALI);
                const QString& mostrata = caselle.casella(p.casellaQuantita);
                // The raw-alcohol box is compared as it stands, while the other two are
                // reformatted first. A product whose quantity differs has its aid left uncompared.
                if (quantita != (p.prodotto == Prodotto::Grezzo ? mostrata : Format(mostrata, QUATTRO_DECIMALI))) {
                    // Every check here also reaches the callback, so a mere comparison can enable
                    // or disable saving and show the too-big message.
                    segnala(CtrlQuantita(q.quantita.testo(), 7), p.casellaQuantita, quantita);
                    continue;
                }
                const QString aiuto = Format(Round(q.aiuto, 2), DUE_DECIMALI);
                if (aiuto != Format(caselle.casella(p.casellaAiuto), DUE_DECIMALI))
                    segnala(CtrlQuantita(q.testoAiuto, 12), p.casellaAiuto, aiuto, p.prodotto == Prodotto::Neutro);
            }
        }
    }

    // fun_Totale also rewrites empty aid and deduction boxes in caselle to "0,00".
    const QString totale = fun_Totale(caselle);
    // A blank or zero total box is never reported; any other is compared at two decimals.
    if (!vuotoO(caselle.totale, ZERO_DUE) && Formatta2dec(totale) != Format(caselle.totale, DUE_DECIMALI))
        segnala(CtrlQuantita(totale, 13), 25, Formatta2dec(totale));

    // Any overflow outweighs the differences, and the returned text then begins with "OVERFLOW -
    // ".
    if (overflow.size() > INIZIO_OVERFLOW.size()) return overflow;
    if (rapporto == INIZIO_RAPPORTO) {
        // Box 25 is rewritten with the computed total only when no difference was found.
        caselle.totale = Formatta2dec(totale);
        return QString();
    }
    return rapporto;
}
