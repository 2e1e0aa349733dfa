#pragma once

#include <QComboBox>
#include <QStringList>

// The entries of a drop-down list, in order.
inline QStringList voci(const QComboBox* lista)
{
    QStringList elenco;
    for (int i = 0; i < lista->count(); ++i) elenco << lista->itemText(i);
    return elenco;
}
