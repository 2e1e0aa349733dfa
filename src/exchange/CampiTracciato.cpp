/*
 * Formats fixed-width fields of supply records. Each value becomes Windows-1252 bytes held one per
 * QChar, so padding and cutting count bytes.
 */
#include "exchange/CampiTracciato.h"

#include "data/Windows1252.h"
#include "rules/Formattazione.h"

using Md_FunzioniGenerali::RiempiDestra;
using Md_FunzioniGenerali::RiempiSinistra;

QString CampiTracciato::Byte(const QString& valore)
{
    // fromLatin1 maps each byte to the QChar of the same value, so Record's toLatin1 gives back
    // exactly these bytes.
    return QString::fromLatin1(Windows1252::codifica(valore));
}

QString CampiTracciato::SinistraSpazi(const QString& valore, int larghezza)
{
    return RiempiDestra(Byte(valore), larghezza, u' ');
}

QString CampiTracciato::SinistraZeri(const QString& valore, int larghezza)
{
    return RiempiDestra(Byte(valore), larghezza, u'0');
}

QString CampiTracciato::DestraZeri(const QString& valore, int larghezza)
{
    return RiempiSinistra(Byte(valore), larghezza, u'0');
}

QString CampiTracciato::DestraSpazi(const QString& valore, int larghezza)
{
    return RiempiSinistra(Byte(valore), larghezza, u' ');
}

QByteArray CampiTracciato::Record(const QString& testo)
{
    return testo.toLatin1();
}
