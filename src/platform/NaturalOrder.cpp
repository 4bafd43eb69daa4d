#include "platform/NaturalOrder.h"

#include "platform/CaseFolding.h"
#include "platform/SqliteStatement.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isBlank(char32_t c) { return QChar::isSpace(c); }

// Compares two texts given as case-folded code points.
int compareUnits(const char32_t *a, size_t na, const char32_t *b, size_t nb)
{
    size_t i = 0, j = 0;
    for (;;) {
        while (i < na && isBlank(a[i]))
            ++i;
        while (j < nb && isBlank(b[j]))
            ++j;
        if (i == na || j == nb)
            break;
        const bool da = isDigit(a[i]);
        const bool db = isDigit(b[j]);
        if (da && db) {
            // Whole numbers: leading zeros dropped, the longer is larger,
            // equal lengths compare digit by digit.
            size_t endA = i, endB = j;
            while (endA < na && isDigit(a[endA]))
                ++endA;
            while (endB < nb && isDigit(b[endB]))
                ++endB;
            while (i + 1 < endA && a[i] == U'0')
                ++i;
            while (j + 1 < endB && b[j] == U'0')
                ++j;
            const size_t la = endA - i, lb = endB - j;
            if (la != lb)
                return la < lb ? -1 : 1;
            for (; i < endA; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            continue;
        }
        if (da != db)
            return da ? -1 : 1;
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    return (i < na ? 1 : 0) - (j < nb ? 1 : 0);
}

// A short text's folded code points, kept on the stack while it is short.
class Units
{
public:
    void append(char32_t c)
    {
        if (m_size < kInline)
            m_inline[m_size] = c;
        else {
            if (m_size == kInline)
                m_heap.assign(m_inline, m_inline + kInline);
            m_heap.push_back(c);
        }
        ++m_size;
    }
    const char32_t *data() const { return m_size <= kInline ? m_inline : m_heap.data(); }
    size_t size() const { return m_size; }

private:
    static constexpr size_t kInline = 32;
    char32_t m_inline[kInline];
    std::vector<char32_t> m_heap;
    size_t m_size = 0;
};

void foldInto(Units &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        out.append(QChar::toCaseFolded(c));
    }
}

// UTF-8 from the database; a byte that starts no valid sequence stands for
// itself above every code point, so every byte string has one place.
void foldInto(Units &out, const unsigned char *s, int n)
{
    int i = 0;
    while (i < n)
        out.append(CaseFolding::nextFoldedUnit(s, n, i));
}

int collate(void *, int n1, const void *p1, int n2, const void *p2)
{
    Units a, b;
    foldInto(a, static_cast<const unsigned char *>(p1), n1);
    foldInto(b, static_cast<const unsigned char *>(p2), n2);
    return compareUnits(a.data(), a.size(), b.data(), b.size());
}

} // namespace

namespace NaturalOrder {

int compare(QStringView a, QStringView b)
{
    Units ua, ub;
    foldInto(ua, a);
    foldInto(ub, b);
    return compareUnits(ua.data(), ua.size(), ub.data(), ub.size());
}

bool install(const QSqlDatabase &db)
{
    sqlite3 *handle = SqliteStatement::handleOf(db);
    if (!handle)
        return false;
    // Registering anew would expire the connection's prepared statements.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT '10' > '9' COLLATE %1").arg(QLatin1String(CollationName))) && q.next()
        && q.value(0).toInt() == 1)
        return true;
    q = QSqlQuery();
    return sqlite3_create_collation(handle, CollationName, SQLITE_UTF8, nullptr, collate) == SQLITE_OK;
}

} // namespace NaturalOrder
