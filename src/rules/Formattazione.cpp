/*
 * Pads strings to a fixed width and converts amounts between the supply files' digit strings,
 * where the decimals are implied, and the form written with a comma. InserisciVirgola splits off
 * the last `decimali` characters and normalises the whole part: plain digits have their leading
 * zeros stripped, and anything else goes through Val and Format. ImportoConVirgola only forwards
 * to it. ImportoSenzaVirgola goes the other way, using the local zero test and RiempiDestra to fix
 * the number of decimals.
 */
#include "rules/Formattazione.h"

#include "rules/Numeri.h"

#include <algorithm>

namespace Md_FunzioniGenerali {

QString RiempiDestra(const QString& valore, int larghezza, QChar riempimento)
{
    // Appending and then cutting both pads and truncates: "ab" at width 4 with '0' gives "ab00",
    // and "abcdef" at width 4 gives "abcd".
    return (valore + QString(larghezza, riempimento)).left(larghezza);
}

QString RiempiSinistra(const QString& valore, int larghezza, QChar riempimento)
{
    // Keeps the rightmost characters: "7" at width 3 gives "007", and a longer value loses its
    // leftmost characters.
    return (QString(larghezza, riempimento) + valore).right(larghezza);
}

QString InserisciVirgola(QStringView cifre, int decimali)
{
    // When `cifre` is shorter than `decimali`, the whole part is empty and every character is a
    // decimal: "5" with 2 gives "0,5" through the plain-digit path.
    const QStringView parteIntera = cifre.first(qMax<qsizetype>(0, cifre.size() - decimali));
    const QStringView parteDecimale = cifre.last(qMin<qsizetype>(decimali, cifre.size()));
    // Plain digits, as the supply files hold them, need no reading as a number.
    if (std::all_of(parteIntera.cbegin(), parteIntera.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        QStringView intera = parteIntera;
        while (!intera.isEmpty() && intera.front() == u'0') intera = intera.sliced(1);
        if (intera.isEmpty()) intera = u"0";
        QString numero;
        numero.reserve(intera.size() + 1 + parteDecimale.size());
        numero.append(intera).append(u',').append(parteDecimale);
        return numero;
    }
    // A blank or sign in the whole part sends it through Val and the "0" format; the decimals are
    // still copied unchanged.
    return Format(Val(parteIntera.toString()).troncato(), QStringLiteral("0")) + u',' + parteDecimale.toString();
}

QString ImportoConVirgola(QStringView campo, int decimali)
{
    return InserisciVirgola(campo, decimali);
}

namespace {

// Zero as a number; digits with an optional comma between digits are read without parsing.
bool ValeZero(const QString& testo)
{
    const auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype virgola = testo.indexOf(u',');
    const QStringView intera = QStringView(testo).left(virgola < 0 ? testo.size() : virgola);
    const QStringView decimali = virgola < 0 ? QStringView() : QStringView(testo).mid(virgola + 1);
    // Plain means digits, optionally followed by a comma and at least one digit. "0,00" takes the
    // character test, while "-0" and "0," are parsed by daTesto.
    const bool semplice = !intera.isEmpty() && std::all_of(intera.cbegin(), intera.cend(), cifra)
                          && (virgola < 0 || (!decimali.isEmpty() && std::all_of(decimali.cbegin(), decimali.cend(), cifra)));
    if (semplice) {
        return std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c == u'0' || c == u','; });
    }
    const auto numero = NumeroDecimale::daTesto(testo);
    // Text that daTesto rejects counts as non-zero, so ImportoSenzaVirgola goes on to write it
    // out.
    return numero && numero->zero();
}

}  // namespace

QString ImportoSenzaVirgola(const QString& valore, int decimali)
{
    const QString testo = valore.trimmed();
    if (testo.isEmpty() || ValeZero(testo)) return QString();
    const qsizetype virgola = testo.indexOf(u',');
    // With no comma the whole value gets `decimali` zeros: "12" with 2 gives "1200".
    if (virgola < 0) return testo + QString(decimali, u'0');
    // "12,5" with 3 gives "12" followed by "500", that is "12500".
    return testo.left(virgola) + RiempiDestra(testo.mid(virgola + 1), decimali, u'0');
}

}  // namespace Md_FunzioniGenerali
