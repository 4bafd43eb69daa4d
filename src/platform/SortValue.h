#pragma once

#include <QVariant>
#include <QtGlobal>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

// One value of a sort or group column, read from a query row, that orders
// and compares exactly as SQLite orders the column in an ORDER BY or
// GROUP BY: NULL first, then numbers by value (integers and reals mixed),
// then texts, then blobs. Texts of a column sorted without regard to case
// (COLLATE NOCASE with CaseFolding installed) hold their folded sort key,
// other texts their bytes. Sorting many rows in the program by these
// values costs no collation call per comparison.
struct SortValue
{
    enum Class : quint8 { Null, Number, Text, Blob };

    Class kind = Null;
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;
    std::string bytes;

    // The value of a result column of the statement's current row.
    static SortValue read(sqlite3_stmt *statement, int column, bool noCase);
    // The same into an existing value (reusing its buffer).
    static void readInto(SortValue &value, sqlite3_stmt *statement, int column, bool noCase);
    // <0, 0 or >0 as SQLite would order a before, with or after b.
    static int compare(const SortValue &a, const SortValue &b);
    // Bytes that are equal exactly when two values compare equal (the key
    // of a group); compareGroupKeys() orders such keys as compare() orders
    // their values.
    void appendGroupKey(std::string &out) const;
    static int compareGroupKeys(std::string_view a, std::string_view b);
};

// The distinct values of one result column over many rows: each row's value
// is looked up by its group key, and only the distinct values are sorted.
// ranks() then gives every distinct value its place in SQLite's order, so
// rows sort by small integers.
class SortRanks
{
public:
    // keepOriginals: remember each distinct value as read (for original()).
    explicit SortRanks(bool noCase, bool keepOriginals = false) : m_noCase(noCase), m_keepOriginals(keepOriginals) {}

    // The distinct index of the current row's value in the column.
    int add(sqlite3_stmt *statement, int column);
    int distinctCount() const { return int(m_keys.size()); }
    // The first value read of a distinct index, as QSqlQuery gives it
    // (with keepOriginals).
    const QVariant &original(int distinct) const { return m_originals[size_t(distinct)]; }
    // Rank (0 first) of each distinct index in ascending order.
    std::vector<int> ranks() const;

private:
    bool m_noCase;
    bool m_keepOriginals;
    SortValue m_scratch;
    std::string m_key;
    std::deque<std::string> m_keys; // group key of each distinct value
    std::unordered_map<std::string_view, int> m_index;
    std::vector<QVariant> m_originals;
};
