#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QWidget>

// What is wrong with the boxes of a window against the characters their columns can receive
// (`attese`, by object name): a box missing from the table, or one that holds fewer characters.
inline QStringList CaselleStrette(const QWidget& finestra, const QMap<QString, int>& attese)
{
    QStringList errori;
    for (const QLineEdit* casella : finestra.findChildren<QLineEdit*>()) {
        if (qobject_cast<const QComboBox*>(casella->parent())) continue;
        const auto attesa = attese.constFind(casella->objectName());
        if (attesa == attese.cend())
            errori << casella->objectName() + QStringLiteral(" non ha una larghezza attesa");
        else if (casella->maxLength() < *attesa)
            errori << QStringLiteral("%1 tiene %2 caratteri invece di %3").arg(casella->objectName()).arg(casella->maxLength()).arg(*attesa);
    }
    for (auto attesa = attese.cbegin(); attesa != attese.cend(); ++attesa)
        if (!finestra.findChild<QLineEdit*>(attesa.key())) errori << attesa.key() + QStringLiteral(" manca");
    return errori;
}
