/*
 * Turns a grid's visible columns, rows and groups into printed lines, then lays those lines out as
 * pages of fixed-height bands. Collector fills a Content: its constructor counts every line up
 * front, readInOnePass may preload the needed values into m_read, and each step appends the lines
 * of a slice of rows while a stack of open groups keeps running counts and sums. collect gathers
 * everything in one go. makeReport scales the column widths to the page, plans the bands with
 * planBands and hands BandReport a filler that draws the band for each index it asks for;
 * pageCount uses the same plan so "Page n of m" agrees with it. loadSettings and saveSettings move
 * the page and the toggles to and from the ini file.
 */
#include "reports/GridReportPrint.h"

#include "platform/GridModel.h"
#include "platform/IniFile.h"
#include "records/ListReport.h"
#include "reports/ReportGroups.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>

#include <list>
#include <vector>
#include <memory>

namespace GridReportPrint {

namespace {

constexpr double kBand = 0.2;       // one printed line, inches
constexpr double kIndent = 0.15;    // per group level
const QColor kTitleBlue(0, 0, 255);

// Picks the footer text by column name first, so a RECCOST or RECVAL column shows its currency sum
// even when it is also the count column; every other column except the count column stays empty.
QString footerCell(const GridModel &m, int column, int countColumn, int count, double cost, double value)
{
    const QString name = m.columns()[column].name;
    if (name == QLatin1String("RECCOST"))
        return m.formatCurrency(cost);
    if (name == QLatin1String("RECVAL"))
        return m.formatCurrency(value);
    if (column == countColumn)
        return QStringLiteral("Count: ") + QString::number(count);
    return QString();
}

// Cuts cells to their columns. Most cells fit as they are, and the sum of
// their characters' widths (with room to spare for kerning) says so without
// laying the text out; only the others are measured and cut.
class CellFitter
{
public:
    // Adds up the cached advance widths, measured at the 1200-dpi reference, against the column
    // width converted to the same units. For example, a 1.5-inch column gives room = 1.5 × 1200 ×
    // 0.97 = 1746. The loop stops as soon as that room is passed, and only then is the text handed
    // to elideToWidth.
    QString fit(const QString &text, const QFont &font, double width)
    {
        Widths &w = widthsOf(font);
        // The 0.97 leaves 3% of the width for kerning, which the per-character sum does not see.
        const double room = width * kReferenceDpi * 0.97;
        double sum = 0;
        for (const QChar ch : text) {
            // Surrogate halves and combining marks have no width of their own as lone characters,
            // so pushing the sum past the room sends the text to the real measurement.
            if (ch.isSurrogate() || ch.category() == QChar::Mark_NonSpacing) {
                sum = room + 1; // measured properly below
                break;
            }
            sum += w.advanceOf(ch);
            if (sum > room)
                break;
        }
        return sum <= room ? text : elideToWidth(text, font, width);
    }

private:
    // Because of this resolution, a width in inches times 1200 is directly comparable with the
    // advances the metrics report.
    static constexpr double kReferenceDpi = 1200.0;
    struct Widths {
        QFont font;
        QFontMetricsF metrics;
        // Characters below 0x250 index this vector directly; any other character goes through the
        // hash. Each width is measured once, on first use.
        std::vector<double> latin = std::vector<double>(0x250, -1.0); // by character, -1: not yet measured
        QHash<char16_t, double> advance = {};                           // the others
        double advanceOf(QChar ch)
        {
            const char16_t u = ch.unicode();
            if (u < latin.size()) {
                double &a = latin[u];
                if (a < 0)
                    a = metrics.horizontalAdvance(ch);
                return a;
            }
            auto it = advance.constFind(u);
            if (it == advance.constEnd())
                it = advance.insert(u, metrics.horizontalAdvance(ch));
            return *it;
        }
    };
    // Finds the cache for a font by equality, or creates one. A std::list is used because
    // push_back does not move existing elements, so references returned earlier stay valid.
    Widths &widthsOf(const QFont &font)
    {
        for (Widths &w : m_widths)
            if (w.font == font)
                return w;
        // One static 1×1 image at 1200 dpi (about 47244 dots per metre) serves as the paint device
        // for every font's metrics, across all fitters.
        static QImage reference = [] {
            QImage img(1, 1, QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(kReferenceDpi / 0.0254));
            img.setDotsPerMeterY(qRound(kReferenceDpi / 0.0254));
            return img;
        }();
        m_widths.push_back(Widths{font, QFontMetricsF(font, &reference)});
        return m_widths.back();
    }
    std::list<Widths> m_widths;
};

// What a printed cell says for a stored value.
QString cellText(const GridModel &m, int column, const QVariant &value)
{
    // A Bool column prints "Yes" when true and nothing when false, rather than the model's own
    // text.
    if (m.columns()[column].type == GridColumn::Type::Bool)
        return value.toBool() ? QStringLiteral("Yes") : QString();
    return m.textOf(column, value);
}


// Reserves 0.25 inch for the page header and for the footer when each is on, and sets up one
// column across the page. For example, 8.5-inch paper with 0.5-inch margins gives a 7.5-inch
// column; the width is never less than 1.
BandPageSetup pageSetup(const PrintSettings &settings)
{
    BandPageSetup setup;
    setup.paperSize = settings.paper;
    setup.topMargin = settings.margins.top() + (settings.pageHeader ? 0.25 : 0.0);
    setup.bottomMargin = settings.margins.bottom() + (settings.pageFooter ? 0.25 : 0.0);
    const double left = settings.margins.left();
    setup.columnLefts = {left};
    setup.columnWidth = qMax(1.0, settings.paper.width() - left - settings.margins.right());
    setup.bandHeight = kBand;
    setup.bandGap = 0;
    return setup;
}

// The bands page by page: the title, a blank line and the filter line on
// the first page, the column headings at the top of every page.
enum class Kind { Title, Blank, Filter, Headings, Line };
struct Band {
    Kind kind;
    int line = -1;
};

QList<Band> planBands(int perPage, bool filterLine, int total)
{
    QList<Band> bands;
    // Reserves roughly one heading per page plus the first-page extras; qMax keeps the divisor at
    // least 1 when perPage is 1.
    bands.reserve(total + total / qMax(1, perPage - 1) + 4);
    int next = 0;
    bool first = true;
    do {
        int used = 0;
        auto push = [&](Kind k, int line = -1) {
            bands << Band{k, line};
            ++used;
        };
        if (first) {
            push(Kind::Title);
            push(Kind::Blank);
            if (filterLine)
                push(Kind::Filter);
        }
        // A page too short for the headings and a line holds the line alone.
        if (first || perPage - used >= 2 || next >= total)
            push(Kind::Headings);
        while (used < perPage && next < total)
            push(Kind::Line, next++);
        first = false;
    } while (next < total);
    return bands;
}

} // namespace

// Plans over the larger of lineCount and the lines already gathered, as makeReport does, then
// rounds up: 26 bands at 10 per page give 3 pages.
int pageCount(const Content &content, const PrintSettings &settings, int lineCount)
{
    const int perPage = pageSetup(settings).rowsPerColumn();
    const int bands = int(planBands(perPage, !content.filterText.isEmpty(),
                                    qMax(lineCount, int(content.lines.size()))).size());
    return qMax(1, (bands + perPage - 1) / perPage);
}

// The paper size is taken only when both sides lie between 2 and 50 inches; otherwise both keep
// the 8.5 × 11 default. Each margin outside 0 to under 3 inches falls back to 0.5 on its own.
PrintSettings loadSettings(const QString &reportsFolder)
{
    const IniFile ini(QDir(reportsFolder).filePath(QLatin1String(SettingsFileName)));
    PrintSettings s;
    const QString page = QStringLiteral("Page");
    const double w = ini.readFloat(page, QStringLiteral("PaperWidth"), s.paper.width());
    const double h = ini.readFloat(page, QStringLiteral("PaperHeight"), s.paper.height());
    if (w >= 2 && h >= 2 && w <= 50 && h <= 50)
        s.paper = QSizeF(w, h);
    auto margin = [&](const char *key, double d) {
        const double v = ini.readFloat(page, QLatin1String(key), d);
        return v >= 0 && v < 3 ? v : d;
    };
    s.margins = QMarginsF(margin("MarginLeft", 0.5), margin("MarginTop", 0.5), margin("MarginRight", 0.5),
                          margin("MarginBottom", 0.5));
    const QString r = QStringLiteral("Reports");
    s.marginBar = ini.readBool(r, QStringLiteral("MarginBar"), false);
    s.statusBar = ini.readBool(r, QStringLiteral("StatusBar"), false);
    s.pageHeader = ini.readBool(r, QStringLiteral("PageHeader"), true);
    s.pageFooter = ini.readBool(r, QStringLiteral("PageFooter"), false);
    return s;
}

// The && chain stops at the first failed write, so the keys after it are not written and false
// comes back.
bool saveSettings(const QString &reportsFolder, const PrintSettings &s)
{
    IniFile ini(QDir(reportsFolder).filePath(QLatin1String(SettingsFileName)));
    const QString page = QStringLiteral("Page");
    const QString r = QStringLiteral("Reports");
    return ini.writeFloat(page, QStringLiteral("PaperWidth"), s.paper.width())
        && ini.writeFloat(page, QStringLiteral("PaperHeight"), s.paper.height())
        && ini.writeFloat(page, QStringLiteral("MarginLeft"), s.margins.left())
        && ini.writeFloat(page, QStringLiteral("MarginTop"), s.margins.top())
        && ini.writeFloat(page, QStringLiteral("MarginRight"), s.margins.right())
        && ini.writeFloat(page, QStringLiteral("MarginBottom"), s.margins.bottom())
        && ini.writeBool(r, QStringLiteral("MarginBar"), s.marginBar)
        && ini.writeBool(r, QStringLiteral("StatusBar"), s.statusBar)
        && ini.writeBool(r, QStringLiteral("PageHeader"), s.pageHeader)
        && ini.writeBool(r, QStringLiteral("PageFooter"), s.pageFooter);
}

// Keeps only visible columns that exist in the model, in display order. Without onlyRows, the
// given rows are replaced by every model row.
Collector::Collector(const Source &src) : m_source(src)
{
    m_content.title = src.title;
    m_content.filterText = src.filterText;
    const GridModel &m = *src.model;
    for (const auto &[column, width] : src.visibleColumns) {
        if (column < 0 || column >= m.columns().size())
            continue;
        const GridColumn &c = m.columns()[column];
        m_content.columns << Column{c.caption, width, c.isNumeric()};
        m_columns << column;
    }
    m_rows = src.rows;
    if (!src.onlyRows) {
        m_rows.clear();
        m_rows.reserve(m.rowCount());
        for (int r = 0; r < m.rowCount(); ++r)
            m_rows << r;
    }
    m_costColumn = m.columnIndex(QStringLiteral("RECCOST"));
    m_valueColumn = m.columnIndex(QStringLiteral("RECVAL"));
    // Grouping needs a groups object that has at least one group.
    m_grouped = src.groups && !src.groups->isEmpty();

    // The lines of the whole report: a line a row, a header where a group
    // opens, a footer where it closes, and the summary.
    qsizetype total = m_rows.size() + (src.footer ? 1 : 0);
    if (m_grouped) {
        QList<int> open;
        QList<int> chain;
        // Starts at -2 so that the first row's comparison always differs and its chain is
        // computed.
        int innermost = -2;
        for (int row : std::as_const(m_rows)) {
            // Rows of one innermost group follow one another.
            if (const int g = src.groups->innermostOf(row); g != innermost) {
                innermost = g;
                chain = chainOf(row);
            }
            // Groups past the common prefix of the open chain and the new chain close, and new
            // ones open. For example, open [0,3] and chain [0,5] give same = 1: one footer for 3
            // and one header for 5, so 2 lines.
            qsizetype same = 0;
            while (same < open.size() && same < chain.size() && open[same] == chain[same])
                ++same;
            total += (open.size() - same) + (chain.size() - same);
            open = chain;
        }
        // Groups still open after the last row each close with a footer.
        total += open.size();
    }
    m_total = int(total);
    m_content.lines.reserve(m_total);
}

// Follows parent links from the row's innermost group until a negative parent, prepending each one
// so the chain is outermost first, the same order as m_open.
QList<int> Collector::chainOf(int row) const
{
    QList<int> chain;
    for (int g = m_source.groups->innermostOf(row); g >= 0; g = m_source.groups->groups()[g].parent)
        chain.prepend(g);
    return chain;
}

// Reads the printed columns plus the cost, value and group columns, each once. With onlyRows, only
// the selected rows are wanted, plus each group's first row, which a group header reads its value
// from. On failure m_read is cleared, so valueAt goes to the model.
bool Collector::readInOnePass(QString *error)
{
    const GridModel &m = *m_source.model;
    QList<int> columns = m_columns;
    auto add = [&](int column) {
        if (column >= 0 && !columns.contains(column))
            columns << column;
    };
    add(m_costColumn);
    add(m_valueColumn);
    if (m_grouped)
        for (const QString &name : m_source.groups->columns())
            add(m.columnIndex(name));
    std::vector<bool> wanted;
    if (m_source.onlyRows) {
        wanted.assign(size_t(m.rowCount()), false);
        for (const int row : std::as_const(m_rows))
            if (row >= 0 && row < m.rowCount())
                wanted[size_t(row)] = true;
        if (m_grouped)
            for (const ReportGroup &g : m_source.groups->groups())
                if (g.firstRow >= 0 && g.firstRow < m.rowCount())
                    wanted[size_t(g.firstRow)] = true;
    }
    m_read.clear();
    m_slotOf.clear();
    if (!m.readRows(columns, wanted, &m_read, error)) {
        m_read.clear();
        return false;
    }
    // m_slotOf maps a model column to its position inside each read row.
    m_slotOf.fill(-1, m.columns().size());
    for (int i = 0; i < columns.size(); ++i)
        m_slotOf[columns[i]] = i;
    return true;
}

// Uses the preloaded value when the column was read and the row's entry is still filled; otherwise
// it asks the model. This covers rows that step has already emptied.
QVariant Collector::valueAt(int row, int column) const
{
    // A row the one pass did not find (gone meanwhile) is asked of the
    // model like any other.
    const int slot = m_slotOf.value(column, -1);
    if (slot >= 0 && row >= 0 && row < m_read.size() && !m_read[row].isEmpty())
        return m_read[row][slot];
    return m_source.model->value(row, column);
}

QString Collector::textAt(int row, int column) const
{
    return cellText(*m_source.model, column, valueAt(row, column));
}

// Gives one cell per printed column, in the same order as the row cells.
Line Collector::footerLine(Line::Kind kind, int level, int count, double cost, double value) const
{
    Line l;
    l.kind = kind;
    l.level = level;
    for (int c : std::as_const(m_columns))
        l.cells << footerCell(*m_source.model, c, m_source.countColumn, count, cost, value);
    return l;
}

// Gathers rows m_next up to last, where a negative budget counts as 0. For example, with 5000
// rows, m_next 4000 and step(2000), last is 5000.
void Collector::step(int rowBudget)
{
    if (m_finished)
        return;
    const GridModel &m = *m_source.model;
    // Pops innermost first. Each footer's level is the depth left after popping, so the outermost
    // group's footer is at level 0.
    auto closeTo = [&](qsizetype keep) {
        while (m_open.size() > keep) {
            const Open o = m_open.takeLast();
            m_content.lines << footerLine(Line::Kind::GroupFooter, int(m_open.size()), o.count, o.cost, o.value);
        }
    };
    const int last = int(qMin<qint64>(m_rows.size(), qint64(m_next) + qMax(0, rowBudget)));
    for (; m_next < last; ++m_next) {
        const int row = m_rows[m_next];
        if (m_grouped) {
            // The chain is recomputed only when the innermost group changes, because consecutive
            // rows usually share it.
            if (const int g = m_source.groups->innermostOf(row); g != m_innermost) {
                m_innermost = g;
                m_chain = chainOf(row);
            }
            const QList<int> &chain = m_chain;
            qsizetype same = 0;
            while (same < m_open.size() && same < chain.size() && m_open[same].group == chain[same])
                ++same;
            closeTo(same);
            for (qsizetype i = same; i < chain.size(); ++i) {
                const ReportGroup &g = m_source.groups->groups()[chain[i]];
                const int column = m.columnIndex(m_source.groups->columns().value(g.level));
                // The header shows the group column's text from the group's first row when the
                // model has that column, otherwise the group's stored value; an empty result
                // becomes "(blank)".
                QString value = column >= 0 ? textAt(g.firstRow, column) : g.value.toString();
                if (value.isEmpty())
                    value = QStringLiteral("(blank)");
                Line header;
                header.kind = Line::Kind::GroupHeader;
                header.level = int(i);
                header.text = (column >= 0 ? m.columns()[column].caption : QString()) + QStringLiteral(": ") + value;
                m_content.lines << std::move(header);
                // A new group opens with zero totals; the current row is counted into it just
                // below.
                m_open << Open{chain[i]};
            }
            const double cost = m_costColumn >= 0 ? valueAt(row, m_costColumn).toDouble() : 0;
            const double value = m_valueColumn >= 0 ? valueAt(row, m_valueColumn).toDouble() : 0;
            // Every open group takes the row, so an outer footer totals all of its inner groups.
            for (Open &o : m_open) {
                ++o.count;
                o.cost += cost;
                o.value += value;
            }
        }
        Line l;
        // The row's level is the number of open groups, so it indents under the innermost header;
        // without grouping it is 0.
        l.level = int(m_open.size());
        l.cells.reserve(m_columns.size());
        for (int c : std::as_const(m_columns))
            l.cells << textAt(row, c);
        m_content.lines << std::move(l);
        // Each row is read once: its values need not be kept beside its line.
        if (row < m_read.size())
            m_read[row] = {};
    }
    // Group footers and the summary wait until every row has been gathered.
    if (m_next < m_rows.size())
        return;
    closeTo(0);
    if (m_source.footer)
        m_content.lines << footerLine(Line::Kind::Summary, 0, m.rowCount(), m.sum(m_costColumn), m.sum(m_valueColumn));
    m_finished = true;
}

// Gathers the whole report in one step.
Content collect(const Source &src)
{
    Collector c(src);
    // A handful of selected rows is quicker read by key.
    if (!src.onlyRows || qint64(c.rowCount()) * 8 >= src.model->rowCount())
        c.readInOnePass();
    c.step(c.rowCount());
    return c.content();
}

// The widths are proportional, each at least 1 pixel. For example, widths 100 and 300 on a
// 7.5-inch column give spans (0, 1.875) and (1.875, 5.625).
BandReport makeReport(const Content &content, const PrintSettings &settings, const QDate &printedOn,
                      int lineCount)
{
    const BandPageSetup setup = pageSetup(settings);
    const double width = setup.columnWidth;

    // Column spans on the page: the grid's widths scaled to the page width.
    int widthTotal = 0;
    for (const Column &c : content.columns)
        widthTotal += qMax(1, c.width);
    QList<std::pair<double, double>> spans;
    double x = 0;
    for (const Column &c : content.columns) {
        const double w = widthTotal > 0 ? width * qMax(1, c.width) / widthTotal : 0;
        spans << std::pair{x, w};
        x += w;
    }

    const int perPage = setup.rowsPerColumn();
    const int available = int(content.lines.size());
    const QList<Band> bands = planBands(perPage, !content.filterText.isEmpty(), qMax(lineCount, available));
    const int total = qMax(lineCount, available);
    const int pages = qMax(1, (int(bands.size()) + perPage - 1) / perPage);
    // Still being gathered: the pages whose lines are all there.
    int shown = int(bands.size());
    if (available < total) {
        int missing = 0;
        while (missing < bands.size() && !(bands[missing].kind == Kind::Line && bands[missing].line >= available))
            ++missing;
        shown = missing / perPage * perPage;
    }

    const QFont font = listFont(9);
    const QFont bold = listFont(9, true);
    QFont titleFont = listFont(14, true); // 19 pixels
    const double paperHeight = settings.paper.height();
    const double originY = setup.topMargin;
    const QString date = QLocale::c().toString(printedOn, QStringLiteral("MMMM d, yyyy"));

    // The lambdas capture by value and BandReport keeps its own copy of the filler, so the shared
    // pointer lets every copy use one width cache.
    auto fitter = std::make_shared<CellFitter>();
    // Only the first column is indented by the group level; each cell keeps 0.03 inch of padding
    // on each side and is at least 0.05 inch wide, and empty cells draw nothing.
    auto cells = [=](QList<BandElement> &out, const QStringList &texts, const QFont &f, int level) {
        for (int i = 0; i < spans.size() && i < texts.size(); ++i) {
            if (texts[i].isEmpty())
                continue;
            const double indent = i == 0 ? level * kIndent : 0;
            const double w = qMax(0.05, spans[i].second - 0.06 - indent);
            const bool right = content.columns[i].alignRight;
            out << BandElement::textLine(spans[i].first + 0.03 + indent, 0.03, w, fitter->fit(texts[i], f, w), f,
                                         right ? Qt::AlignRight : Qt::AlignLeft);
        }
    };

    // BandReport calls this with a band index; an index past the plan draws a blank band.
    auto filler = [=](int index, QList<BandElement> &out) {
        const Band band = bands.value(index, Band{Kind::Blank});
        switch (band.kind) {
        case Kind::Title:
            out << BandElement::textLine(0, -0.05, width, content.title, titleFont, Qt::AlignHCenter, kTitleBlue)
                       .named(QStringLiteral("title"));
            break;
        case Kind::Filter:
            out << BandElement::textLine(0, 0.03, width, QStringLiteral("Filter: ") + content.filterText, font)
                       .named(QStringLiteral("filter"));
            break;
        case Kind::Headings: {
            QStringList captions;
            for (const Column &c : content.columns)
                captions << c.caption;
            // The headings sit on a grey box one band high, across the full width.
            out << BandElement::rectangle(QRectF(0, 0, width, kBand), QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0));
            cells(out, captions, bold, 0);
            break;
        }
        case Kind::Line: {
            const Line &l = content.lines[band.line];
            switch (l.kind) {
            case Line::Kind::Row:
                cells(out, l.cells, font, l.level);
                break;
            case Line::Kind::GroupHeader:
                out << BandElement::rectangle(QRectF(l.level * kIndent, 0.01, width - l.level * kIndent, kBand - 0.02),
                                              QColor(0xC8, 0xC8, 0xC8), QColor(0xEE, 0xEE, 0xEE));
                out << BandElement::textLine(l.level * kIndent + 0.05, 0.03, width, l.text, bold);
                break;
            case Line::Kind::GroupFooter:
                out << BandElement::lineFromTo(QPointF(l.level * kIndent, 0.01), QPointF(width, 0.01),
                                               QColor(0x90, 0x90, 0x90));
                cells(out, l.cells, bold, l.level);
                break;
            case Line::Kind::Summary:
                out << BandElement::lineFromTo(QPointF(0, 0.01), QPointF(width, 0.01), Qt::black, 1.0);
                cells(out, l.cells, bold, 0);
                break;
            }
            break;
        }
        case Kind::Blank:
            break;
        }
        // The page's first band carries the page header and footer, placed
        // on the paper by undoing the band's own offset.
        if (index % perPage == 0) {
            const int page = index / perPage + 1;
            const QString pageText = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
            if (settings.pageHeader) {
                const double top = settings.margins.top() - originY;
                out << BandElement::textLine(0, top, width, date, font).named(QStringLiteral("headerDate"));
                out << BandElement::textLine(0, top, width, pageText, font, Qt::AlignRight)
                           .named(QStringLiteral("headerPage"));
            }
            if (settings.pageFooter) {
                const double top = paperHeight - settings.margins.bottom() - 0.18 - originY;
                out << BandElement::textLine(0, top, width, date, font).named(QStringLiteral("footerDate"));
                out << BandElement::textLine(0, top, width, pageText, font, Qt::AlignRight)
                           .named(QStringLiteral("footerPage"));
            }
        }
    };
    // When no whole page is ready yet, shown is 0 and the report still gets one band.
    BandReport report(setup, qMax(1, shown), filler);
    // The cells are cut to their columns by their characters' widths.
    report.setPlainText(true);
    return report;
}

} // namespace GridReportPrint
