/*
 * Formats number texts with a fixed count of decimals and adds them up. Plain texts are parsed
 * into integer millionths, rounded half away from zero, and printed with a decimal comma. Any
 * other number text, and any sum that would overflow 64 bits, goes through NumeroDecimale and
 * Md_FunzioniGenerali::Format.
 */
#include "reports/NumeriReport.h"

#include "rules/Numeri.h"

#include <optional>

namespace {

// One unit is one millionth, so up to six decimals are exact.
constexpr qint64 Milione = 1000000;

// "[blanks][sign]digits[,digits][blanks]" with at most 12 integer and 6 decimal digits.
std::optional<qint64> milionesimi(const QString& testo)
{
    // Only ASCII blanks are trimmed, at both ends.
    qsizetype i = 0;
    qsizetype fine = testo.size();
    while (i < fine && testo.at(i) == QLatin1Char(' ')) ++i;
    while (fine > i && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
    if (i == fine) return std::nullopt;
    bool negativo = false;
    // A single leading '+' or '-' is allowed, and only '-' makes the value negative.
    if (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+')) negativo = testo.at(i++) == QLatin1Char('-');
    qint64 intero = 0;
    int cifre = 0;
    bool letta = false;  // at least one digit
    for (; i < fine && testo.at(i).isDigit(); ++i) {
        // Leading zeros do not count toward the limit. The first nonzero digit starts the count
        // and each later digit adds one, so a 13th significant integer digit returns nullopt.
        if (intero > 0 && ++cifre >= 12) return std::nullopt;
        intero = intero * 10 + testo.at(i).digitValue();
        letta = true;
    }
    qint64 decimali = 0;
    qint64 scala = Milione;
    if (i < fine && testo.at(i) == QLatin1Char(',')) {
        for (++i; i < fine && testo.at(i).isDigit(); ++i) {
            // Each decimal digit divides scala by ten. A seventh decimal finds scala at 1 and
            // refuses the text.
            if (scala == 1) return std::nullopt;
            scala /= 10;
            decimali += testo.at(i).digitValue() * scala;
            letta = true;
        }
    }
    // Anything left after the digits, or a text with no digit at all ("-", ","), is not a plain
    // number.
    if (i != fine || !letta) return std::nullopt;
    const qint64 valore = intero * Milione + decimali;
    return negativo ? -valore : valore;
}

QString modello(int decimali)
{
    // A Format pattern with `decimali` zeros after the point, for example "#0.00" for two.
    return decimali > 0 ? QStringLiteral("#0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("#0");
}

QString formatta(qint64 valore, int decimali)
{
    qint64 passo = Milione;
    // passo is the number of millionths in one unit of the last printed decimal.
    for (int d = 0; d < decimali; ++d) passo /= 10;
    const qint64 assoluto = valore < 0 ? -valore : valore;
    // Rounding works on the absolute value, so halves go away from zero. For 1234,5678 at 2
    // decimals: (1234567800 + 5000) / 10000 = 123457, which prints as "1234,57".
    const qint64 arrotondato = (assoluto + passo / 2) / passo;
    qint64 potenza = 1;
    for (int d = 0; d < decimali; ++d) potenza *= 10;
    QString testo = QString::number(arrotondato / potenza);
    if (decimali > 0) {
        const QString resto = QString::number(arrotondato % potenza);
        // The fractional part is padded with zeros on the left: 5 hundredths prints as ",05".
        testo += QLatin1Char(',') + QString(decimali - resto.size(), QLatin1Char('0')) + resto;
    }
    // A value that rounds to zero loses its sign, so "-0,001" at 2 decimals prints "0,00".
    return valore < 0 && arrotondato != 0 ? QLatin1Char('-') + testo : testo;
}

}  // namespace

QString NumeriReport::nelFormato(const QString& testo, int decimali)
{
    // Plain texts take the millionths road first. Blank texts return "", other number texts are
    // formatted through NumeroDecimale, and non-numbers come back trimmed.
    if (const std::optional<qint64> valore = milionesimi(testo)) return formatta(*valore, decimali);
    if (testo.trimmed().isEmpty()) return QString();
    if (const std::optional<NumeroDecimale> numero = NumeroDecimale::daTesto(testo)) {
        return Md_FunzioniGenerali::Format(*numero, modello(decimali));
    }
    return testo.trimmed();
}

bool NumeriReport::Somma::aggiungi(const QString& testo)
{
    if (const std::optional<qint64> valore = milionesimi(testo)) {
        m_letta = true;
        qint64 somma = 0;
        // If adding to the running millionths would overflow, this value goes into the
        // NumeroDecimale remainder and the millionths stay as they were.
        if (__builtin_add_overflow(m_milionesimi, *valore, &somma)) m_resto = m_resto + *NumeroDecimale::daTesto(testo);
        else m_milionesimi = somma;
        return true;
    }
    // Blank texts are skipped without marking the sum as read, so a column that is all blank
    // prints "".
    if (testo.trimmed().isEmpty()) return true;
    const std::optional<NumeroDecimale> numero = NumeroDecimale::daTesto(testo);
    if (!numero) return false;
    m_resto = m_resto + *numero;
    m_letta = true;
    return true;
}

QString NumeriReport::Somma::nelFormato(int decimali) const
{
    // Nothing added gives "", not "0".
    if (!m_letta) return QString();
    // With no remainder the millionths alone are formatted. Otherwise they are printed at full six
    // decimals, parsed back, and added to the remainder.
    if (m_resto.zero()) return formatta(m_milionesimi, decimali);
    const NumeroDecimale totale = m_resto + *NumeroDecimale::daTesto(formatta(m_milionesimi, 6));
    return Md_FunzioniGenerali::Format(totale, modello(decimali));
}
