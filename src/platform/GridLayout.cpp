/*
 * Keeps a grid's column order, widths, visibility and sort between runs, as text values in one INI
 * section per view. toValues and fromValues turn a GridLayout into Columns and Sort strings and
 * back. fromValues passes each layout it reads through normalized, so a loaded layout holds only
 * declared columns, each once, with bounded widths and the declared spelling.
 */
#include "platform/GridLayout.h"

#include "platform/IniFile.h"

namespace {
// Bounds that normalized applies to stored widths; the design widths of columns it appends are not
// bounded.
constexpr int kMinWidth = 16;
constexpr int kMaxWidth = 2000;
const QString kColumnsKey = QStringLiteral("Columns");
const QString kSortKey = QStringLiteral("Sort");
} // namespace

GridLayout GridLayout::design(const GridColumns &columns)
{
    // Declared order, widths and visibility, with no sort.
    GridLayout l;
    for (const auto &c : columns)
        l.columns << Column{c.name, c.width, c.visible};
    return l;
}

GridLayout GridLayout::normalized(const GridColumns &declared) const
{
    GridLayout out;
    QStringList seen;
    for (const auto &c : columns) {
        const int i = gridColumnIndex(declared, c.name);
        // Names match case-insensitively and take the declared spelling; unknown names and repeats
        // are dropped, and the first mention wins.
        if (i < 0 || seen.contains(declared[i].name))
            continue;
        seen << declared[i].name;
        // Widths are clamped, e.g. 5 becomes 16 and 5000 becomes 2000.
        out.columns << Column{declared[i].name, qBound(kMinWidth, c.width, kMaxWidth), c.visible};
    }
    for (const auto &d : declared)
        if (!seen.contains(d.name))
            out.columns << Column{d.name, d.width, d.visible};
    // Each column sorts once: never more sort terms than columns.
    QStringList sorted;
    // Example: a sort of title:A TITLE:D Foo:A keeps only Title ascending.
    for (const auto &s : sort) {
        const int i = gridColumnIndex(declared, s.column);
        if (i >= 0 && !sorted.contains(declared[i].name)) {
            sorted << declared[i].name;
            out.sort << SortKey{declared[i].name, s.order};
        }
    }
    return out;
}

QList<std::pair<QString, QString>> GridLayout::toValues() const
{
    QStringList cols;
    for (const auto &c : columns)
        cols << QStringLiteral("%1:%2:%3").arg(c.name).arg(c.width).arg(c.visible ? 1 : 0);
    QStringList sorts;
    for (const auto &s : sort)
        sorts << s.column + (s.order == Qt::AscendingOrder ? QStringLiteral(":A") : QStringLiteral(":D"));
    return {{kColumnsKey, cols.join(QLatin1Char(' '))}, {kSortKey, sorts.join(QLatin1Char(' '))}};
}

std::optional<GridLayout> GridLayout::fromValues(const QList<std::pair<QString, QString>> &values,
                                                 const GridColumns &declared)
{
    GridLayout l;
    bool any = false;
    for (const auto &[key, value] : values) {
        // Keys match case-insensitively; a second Columns key adds to the same list, and
        // normalized drops its repeats.
        if (key.compare(kColumnsKey, Qt::CaseInsensitive) == 0) {
            any = true;
            for (const auto &item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList f = item.split(QLatin1Char(':'));
                // Items without exactly three fields are skipped; an unparsable width becomes 100,
                // and a column stays visible unless its third field is 0.
                if (f.size() != 3)
                    continue;
                bool ok = false;
                const int w = f[1].toInt(&ok);
                l.columns << Column{f[0], ok ? w : 100, f[2] != QLatin1String("0")};
            }
        } else if (key.compare(kSortKey, Qt::CaseInsensitive) == 0) {
            for (const auto &item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList f = item.split(QLatin1Char(':'));
                // Only D means descending; any other or missing order is ascending.
                l.sort << SortKey{f[0], f.value(1) == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder};
            }
        }
    }
    // A section with a sort but no Columns key holds no layout.
    if (!any)
        return std::nullopt;
    // A layout that names none of the grid's columns is not this grid's:
    // the grid keeps its design.
    bool known = false;
    for (const auto &c : l.columns)
        known = known || gridColumnIndex(declared, c.name) >= 0;
    if (!known)
        return std::nullopt;
    return l.normalized(declared);
}

bool saveGridLayout(const QString &iniPath, const QString &view, const GridLayout &layout)
{
    IniFile ini(iniPath);
    // The old section is erased first so keys no longer written do not linger; the first IniFile
    // call that fails stops the save, which then returns false.
    if (ini.sectionExists(view) && !ini.eraseSection(view))
        return false;
    for (const auto &[key, value] : layout.toValues())
        if (!ini.writeString(view, key, value))
            return false;
    return true;
}

std::optional<GridLayout> loadGridLayout(const QString &iniPath, const QString &view, const GridColumns &columns)
{
    IniFile ini(iniPath);
    // A missing file gives nullopt, and so, through fromValues, does a view section without a
    // Columns key.
    if (!ini.exists())
        return std::nullopt;
    return GridLayout::fromValues(ini.sectionValues(view), columns);
}
