#pragma once

#include <QString>

class Database;

namespace Help {
// The topics of one window key, or of every key when it is blank: each title in capitals on its
// own line above its text, topics parted by a blank line.
QString TestoArgomenti(Database& db, const QString& vNomeForm);
}  // namespace Help
