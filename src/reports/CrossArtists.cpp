/*
 * Lists the records whose A-side and B-side artists differ and lays them out as a printable band
 * report. Options are read from and written to the CrossRef section of a settings file, with each
 * integer pulled into its range on load. fetch builds the two side texts in SQL, each made of
 * artist, separator and song, with the separator bound and the column names taken from a fixed
 * choice, and sorts them by either side. report takes the paper's geometry and either one framed
 * row per record or two columns of boxes, and puts the page footers and the total on the first
 * band of each page.
 */
#include "reports/CrossArtists.h"

#include "platform/IniFile.h"
#include "records/ListReport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kSection = QStringLiteral("CrossRef");

// A stored value outside 0..count-1 falls back to 0; for example Separator 5 with 3 choices gives
// 0, which is " - ".
int choice(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

// The widths of the printed layouts, inches (Letter, A4).
struct Geometry
{
    QSizeF paper;
    // All in inches: left edges and widths of the two side texts, the frame's width and the
    // divider's x, relative to the band.
    double aLeft, aWidth, bLeft, bWidth, frameWidth, divider; // single row per record
    double columnWidth, textWidth, boxWidth;                  // two columns
};

Geometry geometryOf(int paper)
{
    // Any paper value other than A4 gets the Letter geometry.
    if (paper == CrossArtists::A4)
        return {{8.27, 11.69}, 0.0625, 3.625, 3.7708, 3.625, 7.4479, 3.7187, 3.7, 3.6458, 3.6875};
    return {{8.5, 11.0}, 0.0625, 3.7604, 3.8958, 3.7604, 7.7083, 3.854, 3.8, 3.7187, 3.7708};
}

constexpr double kLeftMargin = 0.5;   // 12.7 mm
constexpr double kMargin = 0.25;      // 6.35 mm
constexpr double kListTop = 0.95;     // below the title and the headings
constexpr double kListBottom = 0.75;  // above the page footer
constexpr double kRowHeight = 0.22;
constexpr double kBoxHeight = 0.46;
constexpr double kBoxGap = 0.06;

} // namespace

CrossArtists::Options CrossArtists::Options::load(const QString &settingsFile)
{
    const IniFile ini(settingsFile);
    Options o;
    // The keys keep their stored names: ASideField holds nameFormat, Preview holds twoRows and
    // PrintOptions holds printLayout.
    o.nameFormat = choice(ini.readInteger(kSection, QStringLiteral("ASideField"), o.nameFormat), 2);
    o.autoHeight = ini.readBool(kSection, QStringLiteral("AutoHeight"), o.autoHeight);
    o.twoRows = ini.readBool(kSection, QStringLiteral("Preview"), o.twoRows);
    o.sortSide = choice(ini.readInteger(kSection, QStringLiteral("SortSide"), o.sortSide), 2);
    o.separator = choice(ini.readInteger(kSection, QStringLiteral("Separator"), o.separator), 3);
    o.printLayout = choice(ini.readInteger(kSection, QStringLiteral("PrintOptions"), o.printLayout), 2);
    o.paper = choice(ini.readInteger(kSection, QStringLiteral("SongListPaper"), o.paper), 2);
    return o;
}

bool CrossArtists::Options::save(const QString &settingsFile) const
{
    IniFile ini(settingsFile);
    // &= keeps going after a failed write, so every key is tried, and the result is true only when
    // all seven writes succeeded.
    bool ok = ini.writeInteger(kSection, QStringLiteral("ASideField"), nameFormat);
    ok &= ini.writeBool(kSection, QStringLiteral("AutoHeight"), autoHeight);
    ok &= ini.writeBool(kSection, QStringLiteral("Preview"), twoRows);
    ok &= ini.writeInteger(kSection, QStringLiteral("SortSide"), sortSide);
    ok &= ini.writeInteger(kSection, QStringLiteral("Separator"), separator);
    ok &= ini.writeInteger(kSection, QStringLiteral("PrintOptions"), printLayout);
    ok &= ini.writeInteger(kSection, QStringLiteral("SongListPaper"), paper);
    return ok;
}

QString CrossArtists::separatorText(int index)
{
    switch (index) {
    case 1: return QStringLiteral(" / ");
    case 2: return QStringLiteral(" : ");
    // Any index other than 1 or 2 gives " - ".
    default: return QStringLiteral(" - ");
    }
}

QList<CrossArtists::Row> CrossArtists::fetch(const QSqlDatabase &db, const Options &options, QString *error)
{
    // The column names come from this fixed choice, the separator is bound.
    const bool fileNames = options.nameFormat == FileName;
    // nameFormat picks which pair of artist columns is shown; the filter below always tests
    // ARTISTA and ARTISTB.
    const QString a = fileNames ? QStringLiteral("DISPARTA") : QStringLiteral("ARTISTA");
    const QString b = fileNames ? QStringLiteral("DISPARTB") : QStringLiteral("ARTISTB");
    const QString order = options.sortSide == SortOnB ? QStringLiteral("BSide") : QStringLiteral("ASide");
    // Both artists must be non-blank after trimming and must differ; COALESCE turns a NULL part
    // into an empty string so the joined text is never NULL. Ties in the sort fall back to RLOC.
    const QString sql = QStringLiteral("SELECT RLOC, COALESCE(%1, '') || :sepa || COALESCE(SONGA, '') AS ASide,"
                                       " COALESCE(%2, '') || :sepb || COALESCE(SONGB, '') AS BSide"
                                       " FROM recs WHERE TRIM(COALESCE(ARTISTA, '')) <> '' AND TRIM(COALESCE(ARTISTB, '')) <> ''"
                                       " AND ARTISTA <> ARTISTB"
                                       " ORDER BY %3 COLLATE NOCASE, RLOC")
                            .arg(a, b, order);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QList<Row> rows;
    const QString sep = separatorText(options.separator);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        // An empty list with error set means failure; an empty list with error untouched means no
        // record qualified.
        return rows;
    }
    // The same separator is bound under two names, one for each side.
    q.bindValue(QStringLiteral(":sepa"), sep);
    q.bindValue(QStringLiteral(":sepb"), sep);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return rows;
    }
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

QString CrossArtists::title()
{
    return QStringLiteral("Different A-Side and B-Side Artists");
}

BandReport CrossArtists::report(const QList<Row> &rows, int layout, int paper)
{
    const Geometry g = geometryOf(paper);
    const QFont font = listFont(9);
    const QFont bold = listFont(9, true);
    BandPageSetup setup;
    setup.paperSize = g.paper;
    setup.topMargin = kListTop;
    setup.bottomMargin = kListBottom;
    ListPageDecoration decoration;
    decoration.heading = title();
    decoration.headingTop = kMargin + 0.1;
    const int count = int(rows.size());
    BandReport::Filler filler;

    if (layout == TwoColumns) {
        // The second column starts a column width to the right, and the boxes fill the first
        // column downwards before moving across.
        setup.columnLefts = {kLeftMargin, kLeftMargin + g.columnWidth};
        setup.columnWidth = g.boxWidth;
        setup.bandHeight = kBoxHeight;
        setup.bandGap = kBoxGap;
        setup.order = BandPageSetup::Order::DownThenAcross;
        decoration.columnHeadings << BandElement::textLine(kLeftMargin, kListTop - 0.25, 2 * g.columnWidth,
                                                           QStringLiteral("Record A and B Sides"), bold,
                                                           Qt::AlignHCenter);
        // Centres the text in its box; for Letter the inset is (3.7708 - 3.7187) / 2, about 0.026
        // inches.
        const double inset = (g.boxWidth - g.textWidth) / 2;
        filler = [=](int i, QList<BandElement> &out) {
            out << BandElement::rectangle(QRectF(0, 0, g.boxWidth, kBoxHeight)).named(QStringLiteral("frame"));
            // Each side is cut to fit its width, so a long text cannot run into the other side or
            // out of the box.
            out << BandElement::textLine(inset, 0.05, g.textWidth, elideToWidth(rows[i].aSide, font, g.textWidth),
                                         font)
                       .named(QStringLiteral("aSide"));
            out << BandElement::textLine(inset, 0.25, g.textWidth, elideToWidth(rows[i].bSide, font, g.textWidth),
                                         font)
                       .named(QStringLiteral("bSide"));
        };
    } else {
        setup.columnLefts = {kLeftMargin};
        setup.columnWidth = g.frameWidth;
        setup.bandHeight = kRowHeight;
        setup.bandGap = 0.0;
        decoration.columnHeadings
            << BandElement::textLine(kLeftMargin + g.aLeft, kListTop - 0.22, g.aWidth, QStringLiteral("A-Side"), bold)
            << BandElement::textLine(kLeftMargin + g.bLeft, kListTop - 0.22, g.bWidth, QStringLiteral("B-Side"), bold);
        filler = [=](int i, QList<BandElement> &out) {
            out << BandElement::rectangle(QRectF(0, 0, g.frameWidth, kRowHeight), QColor(0x90, 0x90, 0x90))
                       .named(QStringLiteral("frame"));
            // A grey line at g.divider separates the two sides within the row's frame.
            out << BandElement::lineFromTo({g.divider, 0}, {g.divider, kRowHeight}, QColor(0x90, 0x90, 0x90))
                       .named(QStringLiteral("divider"));
            out << BandElement::textLine(g.aLeft, 0.04, g.aWidth, elideToWidth(rows[i].aSide, font, g.aWidth), font)
                       .named(QStringLiteral("aSide"));
            out << BandElement::textLine(g.bLeft, 0.04, g.bWidth, elideToWidth(rows[i].bSide, font, g.bWidth), font)
                       .named(QStringLiteral("bSide"));
        };
    }

    const int pages = bandPageCount(setup, count);
    // qMax keeps perPage at 1 or more, so the division and remainder below cannot use 0.
    const int perPage = qMax(1, setup.bandsPerPage());
    const double footerTop = g.paper.height() - kMargin - 0.3;
    // Every page's first band (at the page's top left band position) also
    // carries the page footer; the last page's, the total.
    auto rowsWithFooter = [=](int i, QList<BandElement> &out) {
        // The band past the end exists only when there are no rows, and it carries the footer
        // alone.
        if (i < count)
            filler(i, out);
        if (i % perPage != 0)
            return;
        // Band elements are placed relative to their band, and a page's first band sits at the
        // first column's left and the top margin; subtracting that origin puts the footer at its
        // place on the page. On Letter footerTop is 11.0 - 0.25 - 0.3 = 10.45, which is 9.5 below
        // the band.
        const QPointF origin(setup.columnLefts.first(), setup.topMargin);
        const int page = i / perPage + 1;
        // The footer runs from the left margin to the right margin, 8.5 - 0.5 - 0.25 = 7.75 inches
        // on Letter, with its text at the right end.
        out << BandElement::textLine(kLeftMargin - origin.x(), footerTop - origin.y(),
                                     g.paper.width() - kLeftMargin - kMargin,
                                     QStringLiteral("Page %1 of %2").arg(page).arg(pages), font, Qt::AlignRight)
                   .named(QStringLiteral("pageFooter"));
        // The total shares the footer's line, at the left, on the last page only.
        if (page == pages)
            out << BandElement::textLine(kLeftMargin - origin.x(), footerTop - origin.y(), 3.0,
                                         QStringLiteral("Total: ") + QString::number(count), bold)
                       .named(QStringLiteral("total"));
    };
    // Asking for at least one band means that a report without rows still has a page showing its
    // footer and "Total: 0".
    return makeListReport(setup, qMax(1, count), rowsWithFooter, decoration);
}
