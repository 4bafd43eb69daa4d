#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringView>

// The order people expect of numbered positions such as jukebox slots:
// numbers compare as numbers ("2" before "10", "07" equal to "7"), a number
// comes before letters at the same place ("10" before "A1"), letters
// compare without regard to case ("a2" between "A1" and "A3"), and blanks
// inside the text do not count. So "1", "2", "10", "A1", "A2", "A10",
// "B1", "b2" are in order.
namespace NaturalOrder {

// The collation name under which install() registers the order.
inline constexpr const char *CollationName = "NATURALORDER";

// <0, 0 or >0 as a comes before, with or after b. Texts equal in this
// order ("A1", "a01") compare 0.
int compare(QStringView a, QStringView b);

// Registers the collation CollationName on an open SQLite connection.
// Safe to call again; false when the connection is not SQLite or refused.
bool install(const QSqlDatabase &db);

} // namespace NaturalOrder
