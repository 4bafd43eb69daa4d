#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <string>

// Letter case that does not matter for any letter, not only A-Z, on a
// database connection: "FRANÇOISE" finds "Françoise", "MOTÖRHEAD" sorts
// with "Motörhead".
//
// install() replaces the connection's NOCASE collation with one that folds
// the case of every letter. For texts of plain ASCII it orders exactly as
// SQLite's own NOCASE, so indexes declared "COLLATE NOCASE" keep serving
// sorts, equality and ASCII prefix searches; indexes that hold other letters
// are rebuilt once (REINDEX NOCASE) by the database upgrade. It also adds
// the functions casefold(text) and plainfold(text).
//
// LIKE itself folds A-Z only; likeCondition() builds the condition that
// matches a pattern whatever its letters.
namespace CaseFolding {

// Registers the collation and the function on an open SQLite connection.
// Safe to call again; false when the connection is not SQLite or refused.
bool install(const QSqlDatabase &db);
// Whether the connection already compares every letter without case.
bool installed(const QSqlDatabase &db);

// The text with the case of every letter folded (lower case for most).
QString fold(const QString &text);
// The folded text with the accents taken off its letters ("Édith" gives
// "edith"): orders an accented initial with its plain letter. The SQL
// function plainfold(text) gives the same.
QString plainFold(const QString &text);

// The next unit of a UTF-8 text from position i: a code point with its case
// folded, or, for a byte that starts no valid sequence, a value above every
// code point (so any byte string has one fixed place in the order).
inline char32_t nextFoldedUnit(const unsigned char *s, int n, int &i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
    }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    }
    if (len == 0 || i + len > n) {
        ++i;
        return 0x110000 + c;
    }
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += len;
    return QChar::toCaseFolded(cp);
}

// Appends to out the bytes of a UTF-8 text whose plain byte order (shorter
// first when one is the start of the other) is the order of the NOCASE
// collation installed above: equal bytes exactly when the collation finds
// the texts equal. Sorting many rows by such keys costs no collation call
// per comparison.
void appendSortKey(std::string &out, const char *utf8, int size);

// A WHERE condition: column (an allow-listed, quoted name) matches the LIKE
// pattern (with '\' as escape character) without regard to letter case.
// The values to bind are appended to values. A pattern of ASCII letters
// uses LIKE as it is, so an index on the column still serves a prefix; a
// pattern with other letters compares the folded texts, narrowed by the
// pattern's leading ASCII part where it has one. negate gives NOT LIKE.
QString likeCondition(const QString &column, const QString &pattern, QVariantList *values, bool negate = false);

} // namespace CaseFolding
