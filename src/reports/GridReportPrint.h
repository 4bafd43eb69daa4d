#pragma once

#include "platform/BandReport.h"

#include <QDate>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class GridModel;
class ReportGroups;

// The printed grid report: the title on the first page, the filter line,
// the column headings on every page, the rows with their group rows and
// group footers, the summary footer, and the page header and footer (the
// date and "Page n of m") when asked for. Columns keep the grid's order;
// their widths are the grid's, scaled to the page width.
namespace GridReportPrint {

// "Report_Settings_1.ini" in the Reports folder: the page in section
// "Page" (inches), the preview toggles in section "Reports".
struct PrintSettings {
    QSizeF paper{8.5, 11.0};
    QMarginsF margins{0.5, 0.5, 0.5, 0.5};
    bool marginBar = false;
    bool statusBar = false;
    bool pageHeader = true;
    bool pageFooter = false;
    bool operator==(const PrintSettings &) const = default;
};
inline constexpr const char *SettingsFileName = "Report_Settings_1.ini";
PrintSettings loadSettings(const QString &reportsFolder);
bool saveSettings(const QString &reportsFolder, const PrintSettings &settings);

// One printed line.
struct Line {
    enum class Kind { Row, GroupHeader, GroupFooter, Summary };
    Kind kind = Kind::Row;
    int level = 0;       // group level (indent)
    QString text;        // a group header's text
    QStringList cells;   // one per printed column (rows and footers)
};

struct Column {
    QString caption;
    int width = 100; // the grid's width in pixels
    bool alignRight = false;
};

struct Content {
    QString title;
    QString filterText; // empty: no filter line
    QList<Column> columns;
    QList<Line> lines;
};

// What the grid shows, as lines: visibleColumns are model columns in
// display order with their widths; rows (model rows, in order) limit the
// report to those rows when given (selected rows only); groups may be
// empty. Group footers and the summary carry the count under countColumn
// (a model column) and the cost and value sums under theirs.
struct Source {
    const GridModel *model = nullptr;
    const ReportGroups *groups = nullptr;
    QList<std::pair<int, int>> visibleColumns; // model column, width
    QList<int> rows;                           // empty with onlyRows false: every row
    bool onlyRows = false;
    bool footer = false;
    int countColumn = -1;
    QString title;
    QString filterText;
};
Content collect(const Source &source);

// The report on pages.
BandReport makeReport(const Content &content, const PrintSettings &settings, const QDate &printedOn);

} // namespace GridReportPrint
