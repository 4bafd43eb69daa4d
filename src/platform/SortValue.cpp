/*
 * Reads one result column of a statement's current row into a SortValue: its class, and then
 * either an integer, a real, or bytes (the folded sort key for NOCASE text). compare() orders
 * values by class and then by value. appendGroupKey() turns a value into bytes that are equal
 * exactly for equal values, and compareGroupKeys() orders those keys again. SortRanks::add()
 * builds such a key for each row and looks it up among the distinct keys it has stored, and
 * ranks() sorts only those distinct keys.
 */
#include "platform/SortValue.h"

#include "platform/CaseFolding.h"

#include <sqlite3.h>

#include <cmath>
#include <algorithm>
#include <cstring>

namespace {

// Uses only <, so two values where neither is less compare 0; this includes a NaN against
// anything.
template <typename T> int threeWay(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// An integer against a real as SQLite compares them: exactly (a long double
// holds every 64-bit integer on the machines this program runs on).
int compareIntReal(qint64 i, double r)
{
    return threeWay<long double>(static_cast<long double>(i), static_cast<long double>(r));
}

} // namespace

SortValue SortValue::read(sqlite3_stmt *statement, int column, bool noCase)
{
    SortValue v;
    readInto(v, statement, column, noCase);
    return v;
}

void SortValue::readInto(SortValue &v, sqlite3_stmt *statement, int column, bool noCase)
{
    v.kind = Null;
    v.isInteger = false;
    v.integer = 0;
    v.real = 0;
    v.bytes.clear();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        v.kind = Number;
        v.isInteger = true;
        v.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        v.kind = Number;
        v.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_BLOB: {
        v.kind = Blob;
        const void *data = sqlite3_column_blob(statement, column);
        const int n = sqlite3_column_bytes(statement, column);
        // A zero-length blob may come back as a null pointer, so assign runs only for n > 0 and
        // the bytes stay empty otherwise.
        if (n > 0)
            v.bytes.assign(static_cast<const char *>(data), size_t(n));
        break;
    }
    default: {
        v.kind = Text;
        // The text is fetched before its byte count, the order SQLite requires for the count to
        // match the converted text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int n = sqlite3_column_bytes(statement, column);
        if (noCase)
            CaseFolding::appendSortKey(v.bytes, text, n);
        else if (n > 0)
            v.bytes.assign(text, size_t(n));
        break;
    }
    }
}

int SortValue::compare(const SortValue &a, const SortValue &b)
{
    // Classes order by their enum values (Null 0, Number 1, Text 2, Blob 3), so any number comes
    // before any text.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case Null:
        return 0;
    case Number:
        if (a.isInteger && b.isInteger)
            return threeWay(a.integer, b.integer);
        if (!a.isInteger && !b.isInteger)
            return threeWay(a.real, b.real);
        // compareIntReal always takes the integer first, so the sign is flipped when the real is
        // on the left: a = 2.5, b = 3 gives -compareIntReal(3, 2.5) = -1.
        return a.isInteger ? compareIntReal(a.integer, b.real) : -compareIntReal(b.integer, a.real);
    case Text:
    case Blob:
        break;
    }
    // Byte order, the shorter first when one is the start of the other
    // (std::string compares its chars as unsigned bytes).
    return a.bytes.compare(b.bytes);
}

void SortValue::appendGroupKey(std::string &out) const
{
    // The first byte is the class digit '0' to '3', so keys of different classes already differ
    // there and sort in class order.
    out += char('0' + kind);
    if (kind == Number) {
        // Equal numbers give equal bytes: a real without a fraction that an
        // integer can hold is written as that integer.
        qint64 i = integer;
        bool asInteger = isInteger;
        // 5.0 passes this test and is written as the integer 5, giving the same key as an integer
        // 5, while 5.5 stays a real; the ±9.2e18 bound keeps the cast inside qint64's range.
        if (!isInteger && std::trunc(real) == real && real >= -9.2e18 && real <= 9.2e18) {
            i = static_cast<qint64>(real);
            asInteger = true;
        }
        // qint64 and double both fill these 8 bytes, so a number key is always 10 bytes long:
        // class, 'i' or 'r', then the value's memory image.
        char buffer[sizeof(double)];
        if (asInteger) {
            out += 'i';
            std::memcpy(buffer, &i, sizeof i);
        } else {
            out += 'r';
            std::memcpy(buffer, &real, sizeof real);
        }
        out.append(buffer, sizeof buffer);
        return;
    }
    // A Null key is the class byte alone; text and blob keys add their bytes, which for NOCASE
    // text are the folded key.
    out += bytes;
}

int SortValue::compareGroupKeys(std::string_view a, std::string_view b)
{
    // Keys of different classes, or an empty key, compare as plain bytes, and this orders them by
    // the class byte.
    if (a.empty() || b.empty() || a[0] != b[0])
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    // Keys of the same non-number class compare by the bytes after the class byte. Number keys are
    // decoded instead, because a memory image does not sort by value.
    if (a[0] != char('0' + Number) || a.size() < 10 || b.size() < 10)
        return a.substr(1).compare(b.substr(1));
    SortValue x, y;
    // Rebuilds each number from the 8 bytes after the class and tag bytes, then lets compare()
    // order them as values.
    for (auto [key, v] : {std::pair{a, &x}, std::pair{b, &y}}) {
        v->kind = Number;
        v->isInteger = key[1] == 'i';
        if (v->isInteger)
            std::memcpy(&v->integer, key.data() + 2, sizeof v->integer);
        else
            std::memcpy(&v->real, key.data() + 2, sizeof v->real);
    }
    return compare(x, y);
}

int SortRanks::add(sqlite3_stmt *statement, int column)
{
    m_key.clear();
    const int type = sqlite3_column_type(statement, column);
    // Produces the same key that appendGroupKey() would give for a Text value read with noCase,
    // but writes it straight into m_key.
    if (type == SQLITE_TEXT && m_noCase) {
        // The common case, without a copy of the text.
        m_key += char('0' + SortValue::Text);
        CaseFolding::appendSortKey(m_key, reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                   sqlite3_column_bytes(statement, column));
    } else {
        SortValue::readInto(m_scratch, statement, column, m_noCase);
        m_scratch.appendGroupKey(m_key);
    }
    // A key seen before returns its first index, so only the first row of each distinct value
    // stores an original.
    const auto it = m_index.find(std::string_view(m_key));
    if (it != m_index.end())
        return it->second;
    const int index = int(m_keys.size());
    // A deque keeps each stored key at a fixed address as it grows, so the string_views in m_index
    // stay valid. The view is taken of the stored copy, not of m_key, which the next call
    // overwrites.
    m_keys.push_back(m_key);
    m_index.emplace(std::string_view(m_keys.back()), index);
    // Without keepOriginals, m_originals stays empty, and original() must not be called.
    if (!m_keepOriginals)
        return index;
    QVariant original;
    // NULL leaves the QVariant invalid; integers become qlonglong, reals double, blobs QByteArray,
    // and texts QString.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        original = qlonglong(sqlite3_column_int64(statement, column));
        break;
    case SQLITE_FLOAT:
        original = sqlite3_column_double(statement, column);
        break;
    case SQLITE_BLOB:
        original = QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                              sqlite3_column_bytes(statement, column));
        break;
    default:
        original = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                     sqlite3_column_bytes(statement, column));
        break;
    }
    m_originals.push_back(std::move(original));
    return index;
}

std::vector<int> SortRanks::ranks() const
{
    // Sorts the distinct indices by key, then inverts that permutation: order[r] is the index at
    // rank r, and rank[i] is the rank of index i. Keys "b", "a", "c" give order 1,0,2 and rank
    // 1,0,2.
    std::vector<int> order(m_keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return SortValue::compareGroupKeys(m_keys[size_t(a)], m_keys[size_t(b)]) < 0;
    });
    std::vector<int> rank(order.size());
    for (size_t r = 0; r < order.size(); ++r)
        rank[size_t(order[r])] = int(r);
    return rank;
}
