#pragma once

#include <QSqlDatabase>

// Whether an open database (on any connection) is one of this program's:
// marked with its application id, an unmarked file of an older version, or
// empty. The same test Database::connect() makes before it uses a file.
bool isProgramDatabase(QSqlDatabase &db);
