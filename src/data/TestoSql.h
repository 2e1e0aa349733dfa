#pragma once

#include <QString>
#include <QVariantList>

// SQL text with the values bound in order to its ?1, ?2 ...
struct TestoSql {
    QString sql;
    QVariantList valori;
};
