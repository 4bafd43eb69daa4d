#pragma once

#include "platform/BandReport.h"

#include <QDate>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// The same lines gathered a slice of rows at a time, so that a window can
// show the first pages of a long report while the rest is still being
// gathered. The number of lines of the whole report is known from the
// start (the pages say "Page n of m" from the first one on).
//
//   Collector c(source);
//   while (!c.done())
//       c.step(2000);          // lines of 2,000 more rows
//   use(c.content());
//
// The source's model and groups must stay as they are until done.
class Collector
{
public:
    explicit Collector(const Source &source);
    int lineCount() const { return m_total; }
    int rowCount() const { return int(m_rows.size()); }
    int rowsDone() const { return m_next; }
    bool done() const { return m_finished; }
    // Adds the lines of up to `rows` further rows (and, after the last row,
    // the closing group footers and the summary).
    void step(int rows);
    // Reads what the lines show of every row to print in one pass over the
    // table before the first step: much quicker for a whole report gathered
    // at once than the model's pages read by key, but a wait of its own
    // before the first line. False (the rows are then read from the model
    // as they come) when the table cannot be read.
    bool readInOnePass(QString *error = nullptr);
    const Content &content() const { return m_content; }

private:
    QList<int> chainOf(int row) const;
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;
    Line footerLine(Line::Kind kind, int level, int count, double cost, double value) const;

    struct Open {
        int group = -1;
        int count = 0;
        double cost = 0;
        double value = 0;
    };
    Source m_source;
    QList<int> m_columns; // model columns printed
    QList<int> m_rows;
    int m_costColumn = -1;
    int m_valueColumn = -1;
    bool m_grouped = false;
    QList<Open> m_open; // outermost first
    int m_innermost = -2; // the innermost group of the last row gathered, and its chain
    QList<int> m_chain;
    int m_next = 0;
    int m_total = 0;
    bool m_finished = false;
    Content m_content;
    QList<QList<QVariant>> m_read; // by model row: the values of m_readColumns
    QList<int> m_slotOf;           // by model column: its place in m_read's rows, -1: not read
};

// The report on pages. With lineCount above the lines in content (a report
// still being gathered), the pages say "Page n of m" for the whole report
// and only the pages whose lines are all there are in the report.
BandReport makeReport(const Content &content, const PrintSettings &settings, const QDate &printedOn,
                      int lineCount = -1);
// The pages of the whole report of lineCount lines (content gives the
// filter line).
int pageCount(const Content &content, const PrintSettings &settings, int lineCount);

} // namespace GridReportPrint
