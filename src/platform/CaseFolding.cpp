#include "platform/CaseFolding.h"

#include "platform/SqliteStatement.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace {

inline int asciiFolded(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

int compareFolded(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    const int n = n1 < n2 ? n1 : n2;
    int i = 0;
    // Both texts alike so far, byte for byte: the common case, and the
    // same steps as SQLite's own NOCASE while the letters are ASCII.
    while (i < n) {
        const unsigned char ca = a[i];
        const unsigned char cb = b[i];
        if (ca == cb) {
            ++i;
            continue;
        }
        if ((ca | cb) < 0x80) {
            const int fa = asciiFolded(ca);
            const int fb = asciiFolded(cb);
            if (fa != fb)
                return fa - fb;
            ++i;
            continue;
        }
        // Another letter differs: go back to the start of its character
        // (the bytes before are the same in both) and compare characters.
        while (i > 0 && (a[i] & 0xC0) == 0x80)
            --i;
        break;
    }
    if (i >= n)
        return n1 - n2;
    int j = i;
    while (i < n1 && j < n2) {
        const char32_t ua = CaseFolding::nextFoldedUnit(a, n1, i);
        const char32_t ub = CaseFolding::nextFoldedUnit(b, n2, j);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    // One text is the start of the other: the shorter comes first.
    return (n1 - i) - (n2 - j);
}

// The SQL function's result: NULL for NULL; a text of plain ASCII with
// A-Z lowered here; any other text through foldText.
void resultFolded(sqlite3_context *context, sqlite3_value **argv, QString (*foldText)(const QString &))
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = text[i] < 0x80;
    if (ascii) {
        QByteArray out(reinterpret_cast<const char *>(text), n);
        for (char &c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray out = foldText(QString::fromUtf8(reinterpret_cast<const char *>(text), n)).toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void casefoldFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultFolded(context, argv, CaseFolding::fold);
}

void plainfoldFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultFolded(context, argv, CaseFolding::plainFold);
}

bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

namespace CaseFolding {

void appendSortKey(std::string &out, const char *utf8, int size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(utf8);
    out.reserve(out.size() + size_t(size));
    int i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out += char(asciiFolded(c));
            ++i;
            continue;
        }
        // The folded code point in UTF-8, whose byte order is code point
        // order; a byte that starts no valid sequence comes after every
        // code point, as in the collation.
        const char32_t u = CaseFolding::nextFoldedUnit(s, size, i);
        if (u >= 0x110000) {
            const char32_t rest = u - 0x110000;
            out += char(0xFF);
            out += char(rest >> 16);
            out += char((rest >> 8) & 0xFF);
            out += char(rest & 0xFF);
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xF0 | (u >> 18));
            out += char(0x80 | ((u >> 12) & 0x3F));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
}

QString fold(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        const char32_t folded = QChar::toCaseFolded(cp);
        out += QString::fromUcs4(&folded, 1);
    }
    return out;
}

QString plainFold(const QString &text)
{
    const QString decomposed = fold(text).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

bool installed(const QSqlDatabase &db)
{
    if (!SqliteStatement::handleOf(db))
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 'Ö' = 'ö' COLLATE NOCASE")) && q.next() && q.value(0).toInt() == 1;
}

bool install(const QSqlDatabase &db)
{
    sqlite3 *handle = SqliteStatement::handleOf(db);
    if (!handle)
        return false;
    if (installed(db))
        return true;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, compareFolded) == SQLITE_OK
           && sqlite3_create_function(handle, "casefold", 1, flags, nullptr, casefoldFunction, nullptr, nullptr)
                  == SQLITE_OK
           && sqlite3_create_function(handle, "plainfold", 1, flags, nullptr, plainfoldFunction, nullptr, nullptr)
                  == SQLITE_OK;
}

QString likeCondition(const QString &column, const QString &pattern, QVariantList *values, bool negate)
{
    const QString like = negate ? QStringLiteral(" NOT LIKE ? ESCAPE '\\'") : QStringLiteral(" LIKE ? ESCAPE '\\'");
    if (isAscii(pattern)) {
        values->append(pattern);
        return column + like;
    }
    const QString folded = QStringLiteral("casefold(%1)").arg(column) + like;
    // The leading plain letters (before any wildcard, escape or other
    // letter) narrow the rows through the column's index.
    int n = 0;
    while (n < pattern.size() && pattern.at(n).unicode() < 0x80 && pattern.at(n) != QLatin1Char('%')
           && pattern.at(n) != QLatin1Char('_') && pattern.at(n) != QLatin1Char('\\'))
        ++n;
    if (negate || n == 0) {
        values->append(fold(pattern));
        return folded;
    }
    values->append(pattern.left(n) + QLatin1Char('%'));
    values->append(fold(pattern));
    return QStringLiteral("(%1 LIKE ? ESCAPE '\\' AND %2)").arg(column, folded);
}

} // namespace CaseFolding
