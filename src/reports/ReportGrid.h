#pragma once

#include "app/Settings.h"
#include "platform/GridColumn.h"
#include "platform/GridLayout.h"

#include <QString>
#include <QStringList>

// The Reports window's grid: its columns and captions, the currency format
// of its amounts, and its named grid settings, each a pair of files in the
// Grids folder: name + ".ini" (the layout: columns shown, order, widths,
// sort and grouping, never the filter) and name + ".sch" (the look).
namespace ReportGrid {

// The section of both layout files' views and of SLX6.ini.
inline constexpr const char *LayoutView = "ReportTable";
inline constexpr const char *GroupingSection = "ReportTable Grouping";
inline constexpr const char *DefaultGridName = "ReportGrid_Default";

// The report columns in their first order, the first three shown. Captions:
// the custom fields take the user's names, every other column the caption
// of the same column in the Records grid. Cost and value sum in the footer.
GridColumns columns(const CustomFieldNames &customNames);

// The currency symbol of the preference and whether it follows the amount.
struct Currency {
    QString symbol;
    bool after = false;
};
Currency currency(int currencyPreference);
// An amount as the grid shows it: "$1,234.50", "($3.00)", "1,234.50€".
QString formatAmount(double amount, const Currency &c);

// Footer count: of the visible columns in display order, the first whose
// footer is not a sum (the first visible one when all sum). -1 when no
// column is visible.
int footerCountColumn(const GridColumns &columns, const QList<int> &visibleInOrder);

// The ".sch" file: section "Grid Settings".
struct Look {
    int colorIndex = 1;
    bool autoHeightHeader = false;
    bool autoHeightRow = false;
    bool footer = false;
    int filterPosition = 1; // 0 top, 1 bottom, 2 hidden
    bool operator==(const Look &) const = default;
};

// One grid setting: layout, grouping (column names, outer first) and look.
struct Setting {
    GridLayout layout;
    QStringList groups;
    Look look;
    bool hasLayout = false; // the ".ini" held a layout
};

// The names offered: the ".ini" files of the folder without extension,
// except the other windows' "Records.ini" and "Artists.ini", sorted
// without regard to case.
QStringList availableNames(const QString &gridsFolder);

// Whether a name can be a file name here; the reason when it cannot.
bool validName(const QString &name, QString *reason = nullptr);

// Writes name + ".ini" (recreated) and name + ".sch". False with the
// reason when a file cannot be written.
bool save(const QString &gridsFolder, const QString &name, const Setting &setting, const GridColumns &columns,
          QString *error = nullptr);
// Reads the pair; a missing ".ini" leaves hasLayout false, a missing
// ".sch" gives the default look. Unknown columns are dropped.
Setting load(const QString &gridsFolder, const QString &name, const GridColumns &columns);
// Deletes the pair.
bool remove(const QString &gridsFolder, const QString &name);

// The columns a printed report of the setting reads: those it shows, its
// groups and sort columns, the display artist (the sort without one) and
// the cost and value (the sums), in the order of `columns`. A model of
// these alone reads a fraction of each record.
GridColumns printedColumns(const GridColumns &columns, const Setting &setting);

// SLX6.ini [Reports] CurrentGrid.
QString currentGridName(const QString &settingsFile);
bool setCurrentGridName(const QString &settingsFile, const QString &name);

} // namespace ReportGrid
