#pragma once

#include <QByteArray>
#include <QString>

// The fields of a supply record, one character per byte: each value is encoded in Windows-1252
// before it is filled or cut, so widths count bytes.
namespace CampiTracciato {
QString Byte(const QString& valore);
// Left-justified, filled on the right, cut to the width.
QString SinistraSpazi(const QString& valore, int larghezza);
QString SinistraZeri(const QString& valore, int larghezza);
// Right-justified, filled on the left, the rightmost characters kept.
QString DestraZeri(const QString& valore, int larghezza);
QString DestraSpazi(const QString& valore, int larghezza);
// The finished record as the bytes to write.
QByteArray Record(const QString& testo);
}  // namespace CampiTracciato
