/*
 * Defines the report grid's columns and keeps its named grid settings as two INI files per name in
 * the grids folder: a layout file with columns, sort and grouping keys, and a look file. columns()
 * builds the full column list, and save, load and printedColumns all take that list, so stored
 * layouts are matched against it and unknown columns dropped. The name of the current setting
 * lives in the program's settings file, apart from the grid files. Small helpers format currency
 * amounts and choose the footer's count column.
 */
#include "reports/ReportGrid.h"

#include "platform/IniFile.h"
#include "records/RecordGridColumns.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace ReportGrid {

namespace {

// The name is used as given; these path helpers do not check it.
QString iniPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".ini"));
}

QString schPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".sch"));
}

const char *const kLookSection = "Grid Settings";

} // namespace

// Each column comes from its row in defs. Its caption is the given text, or the column name when
// that is nullptr. A caption from the Records grid for the same name replaces it, and a custom
// field's user name replaces both.
GridColumns columns(const CustomFieldNames &n)
{
    using T = GridColumn::Type;
    struct Def {
        const char *name;
        const char *caption; // nullptr: the Records grid's caption
        T type;
        int width;
    };
    const Def defs[] = {
        {"DISPARTIST", "Display Artist", T::Text, 190},   {"SONGA", "A Side Title", T::Text, 170},
        {"SONGB", "B Side Title", T::Text, 170},          {"LOCATION", "Location", T::Text, 110},
        {"STYLE", "Style", T::Text, 90},                  {"RECNUM", "Record Number", T::Real, 70},
        {"CONDITION", "Condition", T::Text, 80},          {"INFOB", "B Side Info", T::Text, 120},
        {"INFOA", "A Side Info", T::Text, 120},           {"LABEL", "Label", T::Text, 90},
        {"MFG_ID", "Cat #", T::Text, 70},                 {"RELEASEA", "A Side Date", T::Text, 70},
        {"RELEASEB", "B Side Date", T::Text, 70},         {"CHARTA", "A Side Chart", T::Text, 60},
        {"CHARTB", "B Side Chart", T::Text, 60},          {"SLOT", "Slot", T::Text, 50},
        {"RECCOST", "Cost", T::Currency, 80},             {"RECVAL", "Value", T::Currency, 80},
        {"EP", nullptr, T::Bool, 46},                     {"OSLEEVE", "Original Sleeve", T::Bool, 60},
        {"INDATE", "Added", T::Date, 80},                 {"MODDATE", "Modified", T::Date, 80},
        {"RECQTY", "Quantity", T::Real, 60},              {"CUSTOMS1", nullptr, T::Text, 100},
        {"CUSTOMS2", nullptr, T::Text, 100},              {"CUSTOMS3", nullptr, T::Text, 100},
        {"CUSTOML1", nullptr, T::Bool, 60},               {"CUSTOML2", nullptr, T::Bool, 60},
        {"CUSTOMN1", nullptr, T::Real, 70},               {"CUSTOMN2", nullptr, T::Real, 70},
        {"CUSTOMN3", nullptr, T::Real, 70},               {"CUSTOMD1", nullptr, T::Date, 80},
        {"CUSTOMD2", nullptr, T::Date, 80},               {"ARTISTA", "A Side Artist", T::Text, 150},
        {"ARTISTB", "B Side Artist", T::Text, 150},       {"TITLEA1", "A Side Line 1", T::Text, 150},
        {"TITLEA2", "A Side Line 2", T::Text, 150},       {"TITLEB1", "B Side Line 1", T::Text, 150},
        {"TITLEB2", "B Side Line 2", T::Text, 150},       {"SINDATE", "Filter In Date", T::Text, 80},
        {"SMODDATE", "Filter Mod Date", T::Text, 80},     {"SCUSTOMD1", nullptr, T::Text, 80},
        {"SCUSTOMD2", nullptr, T::Text, 80},              {"DISPARTA", "Artist File Name - A Side", T::Text, 130},
        {"DISPARTB", "Artist File Name - B Side", T::Text, 130},
    };
    // SCUSTOMD1 and SCUSTOMD2 take the custom date names with "Filter " in front; for example, a
    // first date named Bought gives "Filter Bought".
    const QList<std::pair<const char *, QString>> custom = {
        {"CUSTOMS1", n.text1},   {"CUSTOMS2", n.text2},   {"CUSTOMS3", n.text3},
        {"CUSTOML1", n.logical1}, {"CUSTOML2", n.logical2}, {"CUSTOMN1", n.number1},
        {"CUSTOMN2", n.number2}, {"CUSTOMN3", n.number3}, {"CUSTOMD1", n.date1},
        {"CUSTOMD2", n.date2},   {"SCUSTOMD1", QStringLiteral("Filter ") + n.date1},
        {"SCUSTOMD2", QStringLiteral("Filter ") + n.date2},
    };
    const GridColumns records = recordGridColumns();

    GridColumns out;
    int index = 0;
    for (const Def &d : defs) {
        GridColumn c;
        c.name = QLatin1String(d.name);
        c.type = d.type;
        c.width = d.width;
        // index counts every definition, so only DISPARTIST, SONGA and SONGB start visible.
        c.visible = index++ < 3;
        c.caption = d.caption ? QString::fromUtf8(d.caption) : c.name;
        const int r = gridColumnIndex(records, c.name);
        if (r >= 0)
            c.caption = records[r].caption;
        for (const auto &[column, name] : custom)
            if (c.name == QLatin1String(column))
                c.caption = name;
        if (c.type == T::Date)
            c.filterable = false; // dates are filtered through their text copies
        // Only cost and value get a sum footer; every other column keeps the footer GridColumn
        // starts with.
        if (c.name == QLatin1String("RECCOST") || c.name == QLatin1String("RECVAL"))
            c.footer = GridColumn::Footer::Sum;
        out << c;
    }
    return out;
}

// Any preference other than Euro or English pound gives a leading dollar sign; the euro is the
// only symbol placed after the amount.
Currency currency(int pref)
{
    if (pref == PreferenceValues::Euro)
        return {QStringLiteral("\u20ac"), true};
    if (pref == PreferenceValues::EnglishPound)
        return {QStringLiteral("\u00a3"), false};
    return {QStringLiteral("$"), false};
}

// Setting DefaultNumberOptions turns on the thousands separator that the C locale omits by
// default, so amounts read the same whatever the system locale. The sign is dropped and a negative
// amount is put in parentheses: -3 with a dollar gives "($3.00)", and 1234.5 with a euro gives
// "1,234.50€".
QString formatAmount(double amount, const Currency &c)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString number = locale.toString(qAbs(amount), 'f', 2);
    const QString text = c.after ? number + c.symbol : c.symbol + number;
    return amount < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Indexes outside columns are skipped in the search, but the fallback still returns the first
// visible entry as it stands.
int footerCountColumn(const GridColumns &columns, const QList<int> &visibleInOrder)
{
    for (int i : visibleInOrder)
        if (i >= 0 && i < columns.size() && columns[i].footer != GridColumn::Footer::Sum)
            return i;
    return visibleInOrder.isEmpty() ? -1 : visibleInOrder.first();
}

QStringList availableNames(const QString &gridsFolder)
{
    QStringList names;
    // The extension is checked again in any case, so exactly four characters can be cut off;
    // "Blues.INI" gives "Blues".
    const QStringList files = QDir(gridsFolder).entryList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QString &f : files) {
        if (!f.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            continue;
        if (f.compare(QLatin1String("Records.ini"), Qt::CaseInsensitive) == 0
            || f.compare(QLatin1String("Artists.ini"), Qt::CaseInsensitive) == 0)
            continue;
        names << f.left(f.size() - 4);
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// The whole name, untrimmed, is scanned for forbidden and control characters. Emptiness, "." and
// "..", and the reserved names are judged after trimming, so " Records " is refused. One reason
// text covers every refusal, including empty and dot names.
bool validName(const QString &name, QString *reason)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    const QString trimmed = name.trimmed();
    bool ok = !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..");
    for (const QChar ch : name)
        if (forbidden.contains(ch) || ch.unicode() < 32)
            ok = false;
    if (ok && (trimmed.compare(QLatin1String("Records"), Qt::CaseInsensitive) == 0
               || trimmed.compare(QLatin1String("Artists"), Qt::CaseInsensitive) == 0))
        ok = false;
    if (!ok && reason)
        *reason = QStringLiteral("A grid setting name can not be \"Records\" or \"Artists\" nor contain any of\n"
                                 "\\ / : * ? \" < > |");
    return ok;
}

bool save(const QString &gridsFolder, const QString &name, const Setting &setting, const GridColumns &columns,
          QString *error)
{
    const QString ini = iniPath(gridsFolder, name);
    // The layout file is deleted first so that keys of an earlier save, such as a Group3 no longer
    // used, do not survive; load reads Group keys only until the first missing one.
    QFile::remove(ini);
    bool ok = saveGridLayout(ini, QLatin1String(LayoutView), setting.layout.normalized(columns));
    IniFile layout(ini);
    // Groups are written as Group1, Group2, and so on, outer first; the first failed write stops
    // the rest.
    for (int i = 0; ok && i < setting.groups.size(); ++i)
        ok = layout.writeString(QLatin1String(GroupingSection), QStringLiteral("Group%1").arg(i + 1),
                                setting.groups.at(i));
    // The look file is not deleted first. The && chain stops at the first failed write, and a
    // failed layout skips the look writes entirely.
    IniFile sch(schPath(gridsFolder, name));
    const QString s = QLatin1String(kLookSection);
    ok = ok && sch.writeInteger(s, QStringLiteral("ColorIndex"), setting.look.colorIndex)
        && sch.writeBool(s, QStringLiteral("AutoHeightHeader"), setting.look.autoHeightHeader)
        && sch.writeBool(s, QStringLiteral("AutoHeightRow"), setting.look.autoHeightRow)
        && sch.writeBool(s, QStringLiteral("Footer"), setting.look.footer)
        && sch.writeInteger(s, QStringLiteral("FilterPosition"), setting.look.filterPosition);
    if (!ok && error)
        *error = QStringLiteral("The grid setting \"") + name + QStringLiteral("\" could not be saved in\n")
            + gridsFolder;
    return ok;
}

Setting load(const QString &gridsFolder, const QString &name, const GridColumns &columns)
{
    Setting out;
    const QString ini = iniPath(gridsFolder, name);
    // Without a layout in the file, the design layout of the columns is used and hasLayout stays
    // false.
    if (auto layout = loadGridLayout(ini, QLatin1String(LayoutView), columns)) {
        out.layout = *layout;
        out.hasLayout = true;
    } else {
        out.layout = GridLayout::design(columns);
    }
    const IniFile layoutFile(ini);
    // Reading stops at the first empty or missing GroupN, so Group1 and Group3 without Group2
    // yield only Group1. Names not found in columns, and repeats, are dropped, and each name is
    // stored as columns spells it.
    for (int i = 1;; ++i) {
        const QString g = layoutFile.readString(QLatin1String(GroupingSection), QStringLiteral("Group%1").arg(i));
        if (g.isEmpty())
            break;
        const int c = gridColumnIndex(columns, g);
        if (c >= 0 && !out.groups.contains(columns[c].name))
            out.groups << columns[c].name;
    }
    const IniFile sch(schPath(gridsFolder, name));
    const QString s = QLatin1String(kLookSection);
    out.look.colorIndex = sch.readInteger(s, QStringLiteral("ColorIndex"), 1);
    out.look.autoHeightHeader = sch.readBool(s, QStringLiteral("AutoHeightHeader"), false);
    out.look.autoHeightRow = sch.readBool(s, QStringLiteral("AutoHeightRow"), false);
    out.look.footer = sch.readBool(s, QStringLiteral("Footer"), false);
    // A stored value outside 0 to 2 is clamped, so 5 becomes hidden (2) and -1 becomes top (0).
    out.look.filterPosition = std::clamp(sch.readInteger(s, QStringLiteral("FilterPosition"), 1), 0, 2);
    return out;
}

bool remove(const QString &gridsFolder, const QString &name)
{
    // The result is true only when the .ini was deleted; a .sch that does not exist counts as
    // removed.
    const bool a = QFile::remove(iniPath(gridsFolder, name));
    const bool b = !QFile::exists(schPath(gridsFolder, name)) || QFile::remove(schPath(gridsFolder, name));
    return a && b;
}

GridColumns printedColumns(const GridColumns &columns, const Setting &setting)
{
    // DISPARTIST is always read because printing sorts by it when the setting has no sort, and
    // cost and value because groups and footers sum them.
    QSet<QString> needed{QStringLiteral("DISPARTIST"), QStringLiteral("RECCOST"), QStringLiteral("RECVAL")};
    for (const GridLayout::Column &c : setting.layout.normalized(columns).columns)
        if (c.visible)
            needed.insert(c.name);
    for (const QString &g : setting.groups)
        needed.insert(g);
    for (const SortKey &k : setting.layout.sort)
        needed.insert(k.column);
    GridColumns out;
    // Walking columns rather than the set keeps their declared order and leaves out names that are
    // not columns.
    for (const GridColumn &c : columns)
        if (needed.contains(c.name))
            out << c;
    return out;
}

QString currentGridName(const QString &settingsFile)
{
    // An empty or missing entry falls back to DefaultGridName.
    const QString name = IniFile(settingsFile).readString(QStringLiteral("Reports"), QStringLiteral("CurrentGrid"));
    return name.isEmpty() ? QLatin1String(DefaultGridName) : name;
}

bool setCurrentGridName(const QString &settingsFile, const QString &name)
{
    IniFile ini(settingsFile);
    return ini.writeString(QStringLiteral("Reports"), QStringLiteral("CurrentGrid"), name);
}

} // namespace ReportGrid
