/*
 * Builds the "Grid List" print. prepare asks for a title, fetch reads the display artist and both
 * song titles of the chosen rows and sorts them, and report lays them out one band per row in
 * three columns inside a frame centred on the paper. report then hands the page heading, column
 * captions and record count to makeListReport. Paper geometry comes from one table per paper size,
 * so pageSetup and report always agree on widths and positions. All sizes are in inches.
 */
#include "records/GridList.h"

#include "platform/Prompter.h"
#include "records/ListReport.h"

#include <algorithm>

namespace {

// Per-paper layout in inches: the text column width, the left edges of the three columns inside
// the frame, the frame width, and the x of the two separators between columns, all measured from
// the frame's left edge.
struct GridGeometry {
    double paperWidth;
    double paperHeight;
    double textWidth;
    double lefts[3];
    double frameWidth;
    double lines[2];
};

// Any value other than A4 gets the Letter table. A4 is 8.27 by 11.69 inches and Letter is 8.5 by
// 11.
GridGeometry geometry(GridList::Paper paper)
{
    if (paper == GridList::A4)
        return {8.27, 11.69, 2.3958, {0, 2.5729, 5.0729}, 7.5, {2.5, 5.0}};
    return {8.5, 11.0, 2.4896, {0, 2.6354, 5.2188}, 7.75, {2.5729, 5.1667}};
}

// Height of one row band. The frame rectangle and separator lines use the same height, and bandGap
// is 0, so framed rows touch each other.
constexpr double kBandHeight = 0.24;
constexpr double kTextInset = 0.05;  // keeps the text off the frame's edge
constexpr double kTextTop = 0.045;
constexpr double kPointSize = 9;

} // namespace

GridList::GridList(QSqlDatabase db) : m_db(std::move(db)) {}

QString GridList::explanation()
{
    return QStringLiteral("This option will print a simple report consisting of\n"
                          "the Display Artist and the A and B side Song Titles\n"
                          "sorted on the Display Artist. You can adjust the paper size\n"
                          "and choose a frame around each line on the Preferences screen\n"
                          "under the Grid Print section. You can turn this message off\n"
                          "on the Preferences screen in the Show Messages and Dialogs section.\n\n"
                          "This is designed for quick listing after filtering\n"
                          "is in place, for example: style = CHRISTMAS\n\n"
                          "Use the Reports option for more complex reports.");
}

// filterTitleText drops one pair of surrounding brackets, so "(STYLE = 'CHRISTMAS')" gives "Grid
// List STYLE = 'CHRISTMAS'". An unfiltered grid or a blank filter text gives plain "Grid List".
QString GridList::defaultTitle(bool filtered, const QString &filterText)
{
    const QString text = filterTitleText(filterText);
    if (!filtered || text.isEmpty())
        return QStringLiteral("Grid List");
    return QStringLiteral("Grid List ") + text;
}

QString GridList::footer(int count)
{
    return QStringLiteral("Number of records: ") + QString::number(count);
}

QList<GridList::Row> GridList::fetch(const RecordRows &rows, QString *error) const
{
    QList<QVariantList> read;
    QList<Row> out;
    // Each row read holds RLOC first, then the three columns in the order listed here, which the
    // indexes below rely on. On failure the empty list is returned with the message in *error.
    if (!readRecordRows(m_db, rows, {QStringLiteral("DISPARTIST"), QStringLiteral("SONGA"), QStringLiteral("SONGB")},
                        &read, error))
        return out;
    out.reserve(read.size());
    for (const QVariantList &r : std::as_const(read))
        out << Row{r[0].toLongLong(), r[1].toString(), r[2].toString(), r[3].toString()};
    // The stable sort keeps the read order (grid order for a key list, RLOC order for a filter)
    // among rows whose artists compare equal ignoring case.
    std::stable_sort(out.begin(), out.end(), [](const Row &a, const Row &b) {
        return a.displayArtist.compare(b.displayArtist, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::optional<BandReport> GridList::prepare(const RecordRows &rows, bool filtered, const QString &filterText,
                                           bool showExplanation, int paper, bool frame, QString *title) const
{
    Prompter &prompter = Prompter::current();
    if (showExplanation)
        prompter.information(explanation());
    // Cancel ends the command before any row is read, and nothing is printed.
    const std::optional<QString> chosen =
        prompter.input(QStringLiteral("Grid Print Title"), QStringLiteral("Enter List Title"),
                       defaultTitle(filtered, filterText));
    if (!chosen)
        return std::nullopt;
    QString error;
    const QList<Row> list = fetch(rows, &error);
    // A failure is recognised by its message, so zero rows read without error still give a printed
    // list with "Number of records: 0".
    if (!error.isEmpty()) {
        prompter.error(QStringLiteral("The records could not be read.\n\n") + error);
        return std::nullopt;
    }
    // The title is handed out only once the rows were read.
    if (title)
        *title = *chosen;
    // The preference arrives as an int: 1 means A4, and every other value means Letter.
    return report(list, *chosen, paper == A4 ? A4 : Letter, frame);
}

BandPageSetup GridList::pageSetup(Paper paper)
{
    const GridGeometry g = geometry(paper);
    BandPageSetup s;
    s.paperSize = {g.paperWidth, g.paperHeight};
    // The frame is centred on the paper: (8.5 - 7.75) / 2 = 0.375 inch from the left on Letter,
    // and (8.27 - 7.5) / 2 = 0.385 on A4.
    s.columnLefts = {(g.paperWidth - g.frameWidth) / 2};
    s.columnWidth = g.frameWidth;
    s.topMargin = 1.05;
    s.bottomMargin = 0.8;
    s.bandHeight = kBandHeight;
    s.bandGap = 0;
    return s;
}

BandReport GridList::report(const QList<Row> &rows, const QString &title, Paper paper, bool frame)
{
    const GridGeometry g = geometry(paper);
    const BandPageSetup setup = pageSetup(paper);
    const QFont font = listFont(kPointSize);
    // Each column's text is narrowed by the inset, for example 2.4896 - 0.05 = 2.4396 inch on
    // Letter, and elided to that width.
    const double width = g.textWidth - kTextInset;
    // Capturing by value copies the row list, because a reference captured by copy copies its
    // object. The report therefore keeps its own rows after the caller's list is gone.
    auto filler = [=](int i, QList<BandElement> &out) {
        if (frame) {
            // The rectangle and lines are band-relative. The band starts at the column left from
            // pageSetup, so the frame lands at the centred position.
            out << BandElement::rectangle(QRectF(0, 0, g.frameWidth, kBandHeight)).named(QStringLiteral("frame"));
            for (double x : g.lines)
                out << BandElement::lineFromTo({x, 0}, {x, kBandHeight}).named(QStringLiteral("line"));
        }
        const Row &r = rows[i];
        const QString texts[3] = {r.displayArtist, r.songA, r.songB};
        // The element names are built once and shared by all bands.
        static const QString names[3] = {QStringLiteral("dispartist"), QStringLiteral("songa"),
                                         QStringLiteral("songb")};
        for (int c = 0; c < 3; ++c)
            out << BandElement::textLine(g.lefts[c] + kTextInset, kTextTop, width,
                                         elideToWidth(texts[c], font, width), font)
                       .named(names[c]);
    };

    ListPageDecoration decoration;
    decoration.heading = title;
    decoration.footer = footer(int(rows.size()));
    const double left = setup.columnLefts.first();
    const QFont headingFont = listFont(10, true);
    const QString captions[3] = {QStringLiteral("Display Artist"), QStringLiteral("A Side Title"),
                                 QStringLiteral("B Side Title")};
    // Column headings are paper-relative, so they add the frame's left edge themselves. They sit
    // 0.25 inch above the first band: 1.05 - 0.25 = 0.8.
    for (int c = 0; c < 3; ++c)
        decoration.columnHeadings << BandElement::textLine(left + g.lefts[c] + kTextInset, setup.topMargin - 0.25,
                                                           width, captions[c], headingFont)
                                         .named(QStringLiteral("columnHeading"));
    // makeListReport adds the heading and footer on each page's first band, and still prints one
    // page for an empty list.
    return makeListReport(setup, int(rows.size()), filler, decoration);
}
