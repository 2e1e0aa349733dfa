/*
 * Builds, rounds and writes NumeroDecimale values on top of a 32-digit decimal Boost number.
 * daTesto rewrites Italian-style text into the point-and-'e' string that the Boost constructor
 * reads, and daDouble goes through printf's exponent form. Both rounding methods scale by
 * potenzaDiDieci, settle the whole part and scale back. testo rebuilds a fixed-point string with a
 * decimal comma from the scientific digits and the exponent.
 */
#include "rules/NumeroDecimale.h"

#include <cfloat>
#include <cstdio>
#include <string>

namespace {

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

NumeroDecimale NumeroDecimale::daDouble(double valore)
{
    char testo[40];
    // One digit before the point and fourteen after it: fifteen significant digits.
    std::snprintf(testo, sizeof testo, "%.14e", valore);
    return NumeroDecimale(Valore(testo));
}

std::optional<NumeroDecimale> NumeroDecimale::daTesto(const QString& testo)
{
    const QString t = testo.trimmed();
    qsizetype i = 0;
    std::string scritto;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') scritto += '-';
        ++i;
    }
    int cifre = 0;
    // `cifre` counts the digits on both sides of the comma, so ",5" is passed on as ".5", while
    // "," or "-" alone gives nullopt at the next check.
    for (; i < t.size() && cifra(t[i]); ++i, ++cifre) scritto += char(t[i].unicode());
    if (i < t.size() && t[i] == u',') {
        scritto += '.';
        for (++i; i < t.size() && cifra(t[i]); ++i, ++cifre) scritto += char(t[i].unicode());
    }
    if (cifre == 0) return std::nullopt;
    // The Fortran-style D is accepted like E and written as 'e'. Exponents of more than five
    // digits are refused before Boost reads them.
    if (i < t.size() && QStringLiteral("EeDd").contains(t[i])) {
        scritto += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) scritto += char(t[i++].unicode());
        int cifreEsponente = 0;
        for (; i < t.size() && cifra(t[i]); ++i, ++cifreEsponente) scritto += char(t[i].unicode());
        if (cifreEsponente == 0 || cifreEsponente > 5) return std::nullopt;
    }
    // Any character left over rejects the whole text, so "1.000" or "1,2,3" is not a number.
    if (i != t.size()) return std::nullopt;
    Valore valore(scritto);
    // The same range as the platform's floating-point numbers.
    if (abs(valore) > Valore(DBL_MAX)) return std::nullopt;
    return NumeroDecimale(valore);
}

NumeroDecimale NumeroDecimale::potenzaDiDieci(int esponente)
{
    return NumeroDecimale(boost::multiprecision::pow(Valore(10), esponente));
}

NumeroDecimale NumeroDecimale::arrotondatoLontanoDaZero(int decimali) const
{
    const Valore scala = potenzaDiDieci(decimali).m_valore;
    // Adding 0.5 to the scaled magnitude before the floor sends halves away from zero: -2.345 with
    // 2 gives 234.5 + 0.5 = 235, that is -2.35. The value is exact because the number is decimal.
    const Valore assoluto = boost::multiprecision::floor(abs(m_valore) * scala + Valore(0.5));
    return NumeroDecimale((m_valore.sign() < 0 ? -assoluto : assoluto) / scala);
}

NumeroDecimale NumeroDecimale::arrotondatoPari(int decimali) const
{
    const Valore scala = potenzaDiDieci(decimali).m_valore;
    const Valore scalato = m_valore * scala;
    Valore intero = boost::multiprecision::floor(scalato);
    const Valore resto = scalato - intero;
    // A remainder above one half rounds up; exactly one half rounds up only from an odd floor. So
    // 2.345 gives 234, that is 2.34, and 2.355 gives 236, that is 2.36. For -2.345 the floor is
    // -235, which is odd, so the result is -2.34.
    if (resto > Valore(0.5) || (resto == Valore(0.5) && boost::multiprecision::fmod(intero, Valore(2)) != 0))
        intero += 1;
    return NumeroDecimale(intero / scala);
}

NumeroDecimale NumeroDecimale::troncato() const
{
    // Truncation is toward zero: -2.7 gives -2.
    return NumeroDecimale(boost::multiprecision::trunc(m_valore));
}

QString NumeroDecimale::cifreIntere() const
{
    const std::string fisso = abs(boost::multiprecision::trunc(m_valore)).str(0, std::ios_base::fixed);
    // If there is no point, npos keeps the whole string.
    return QString::fromStdString(fisso.substr(0, fisso.find('.')));
}

QString NumeroDecimale::testo() const
{
    if (m_valore.is_zero()) return QStringLiteral("0");
    // "d.ddd...e+XX": the significant digits and the exponent of the first one.
    const std::string scientifico = abs(m_valore).str(std::numeric_limits<Valore>::digits10 - 1, std::ios_base::scientific);
    const auto e = scientifico.find('e');
    // Takes the first digit and those after the point, dropping the point: 12.5 prints as
    // "1.25…e+01", giving the digits "125" and exponent 1 once trailing zeros are trimmed.
    std::string cifre = scientifico.substr(0, 1) + scientifico.substr(2, e - 2);
    const int esponente = std::stoi(scientifico.substr(e + 1));
    while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();

    std::string intera, decimale;
    // 0.001 gives the digits "1" with exponent -3, so two zeros go before them: "0,001".
    if (esponente < 0) {
        intera = "0";
        decimale = std::string(static_cast<size_t>(-esponente - 1), '0') + cifre;
    } else if (static_cast<size_t>(esponente) + 1 >= cifre.size()) {
        // For 1200 the digits "12" with exponent 3 get two zeros appended, and there is no comma.
        intera = cifre + std::string(static_cast<size_t>(esponente) + 1 - cifre.size(), '0');
    } else {
        // The "125" of 12.5 splits after exponent + 1 = 2 digits into "12" and "5", giving "12,5".
        intera = cifre.substr(0, static_cast<size_t>(esponente) + 1);
        decimale = cifre.substr(static_cast<size_t>(esponente) + 1);
    }
    QString risultato = QString::fromStdString(intera);
    if (!decimale.empty()) risultato += u',' + QString::fromStdString(decimale);
    return m_valore.sign() < 0 ? u'-' + risultato : risultato;
}
