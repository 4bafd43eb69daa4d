#include "lists/ArtistReports.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace ArtistReports {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PaperWidth = 8.5;
constexpr double PaperHeight = 11.0;
constexpr double Margin = 6.35 / MmPerInch;
constexpr double FootHeight = 0.3;
constexpr double ContentBottom = PaperHeight - Margin - FootHeight;

using Page = QList<BandElement>;

// Height in inches of a text wrapped to a width, measured at a printing
// resolution as the report paints it.
double wrappedHeight(const QString &text, const QFont &font, double width)
{
    static const QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(1200 / 0.0254));
        img.setDotsPerMeterY(qRound(1200 / 0.0254));
        return img;
    }();
    const QFontMetricsF fm(font, &reference);
    const double dpi = reference.logicalDpiX();
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * dpi, 1e7), Qt::AlignLeft | Qt::TextWordWrap, shown);
    return r.height() / dpi;
}

// The foot of every page: "Page n of m" centred, the page number on the right.
void addPageFeet(QList<Page> &pages)
{
    const QFont font = reportFont(8);
    const double top = PaperHeight - Margin - 0.18;
    const double width = PaperWidth - 2 * Margin;
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        pages[i] << BandElement::textLine(Margin, top, width,
                                          QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), font,
                                          Qt::AlignHCenter)
                        .named(QStringLiteral("PageOfPages"));
        pages[i] << BandElement::textLine(Margin, top, width, QString::number(i + 1), font, Qt::AlignRight)
                        .named(QStringLiteral("PageNumber"));
    }
}

BandReport reportOfPages(const QList<Page> &pages)
{
    BandPageSetup setup;
    setup.paperSize = {PaperWidth, PaperHeight};
    setup.columnLefts = {0.0};
    setup.columnWidth = PaperWidth;
    setup.bandHeight = PaperHeight;
    setup.bandsPerColumn = 1;
    auto shared = std::make_shared<QList<Page>>(pages);
    return BandReport(setup, int(pages.size()), [shared](int band, QList<BandElement> &out) {
        if (band >= 0 && band < shared->size())
            out = shared->at(band);
    });
}

} // namespace

QFont reportFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QStringList artistListNames(const QSqlDatabase &db, bool byFileName)
{
    const QString column = byFileName ? QStringLiteral("ARTFILE") : QStringLiteral("ARTNAME");
    QStringList names;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(%1, '') FROM ARTISTS ORDER BY %1 COLLATE NOCASE, rowid").arg(column)))
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

BandReport artistList(const QStringList &names)
{
    constexpr double columnWidth = 101.6 / MmPerInch;
    constexpr double boxWidth = 93.4 / MmPerInch;
    constexpr double boxHeight = 4.23 / MmPerInch;
    constexpr double headingHeight = 0.3;
    const double firstRow = Margin + headingHeight;
    const int rowsPerColumn = int((ContentBottom - firstRow) / boxHeight);
    const int perPage = rowsPerColumn * 2;
    const QFont headingFont = reportFont(10, true);
    const QFont nameFont = reportFont(9);

    QList<Page> pages;
    const int count = int(names.size());
    const int pageCount = qMax(1, (count + perPage - 1) / perPage);
    int lastRows = 0; // rows used in the first column of the last page
    for (int p = 0; p < pageCount; ++p) {
        Page page;
        for (int c = 0; c < 2; ++c) {
            const double left = Margin + c * columnWidth;
            page << BandElement::textLine(left, Margin + 0.05, boxWidth, QStringLiteral("Artist Name"), headingFont)
                        .named(QStringLiteral("Heading"));
            for (int r = 0; r < rowsPerColumn; ++r) {
                const int i = p * perPage + c * rowsPerColumn + r;
                if (i >= count)
                    break;
                const QRectF box(left, firstRow + r * boxHeight, boxWidth, boxHeight);
                page << BandElement::rectangle(box);
                page << BandElement::textLine(left + 0.05, box.top() + 0.025, boxWidth - 0.1, names[i], nameFont)
                            .named(QStringLiteral("Name"));
                if (c == 0)
                    lastRows = r + 1;
            }
        }
        pages << page;
    }
    // The count after the names: below the first column of the last page,
    // or on a page of its own when that column is full.
    double summaryTop = firstRow + lastRows * boxHeight + 0.1;
    if (summaryTop + 0.2 > ContentBottom) {
        pages << Page();
        summaryTop = firstRow;
    }
    pages.last() << BandElement::textLine(Margin, summaryTop, boxWidth, QStringLiteral("%1 Artists").arg(count),
                                          headingFont)
                        .named(QStringLiteral("Summary"));
    addPageFeet(pages);
    return reportOfPages(pages);
}

BandReport recordsBy(const QString &name, const QList<ArtistRecord> &records)
{
    constexpr double songWidth = 73.6 / MmPerInch;
    constexpr double otherWidth = 44.2 / MmPerInch;
    constexpr double pad = 0.04;
    const double lefts[3] = {Margin, Margin + songWidth, Margin + 2 * songWidth};
    const double widths[3] = {songWidth, songWidth, otherWidth};
    const QString headings[3] = {QStringLiteral("Side A"), QStringLiteral("Side B"), QStringLiteral("Other Artist")};
    const QFont titleFont = reportFont(14, true);
    const QFont headingFont = reportFont(10, true);
    const QFont textFont = reportFont(9);

    QList<Page> pages;
    Page page;
    double y = Margin;
    auto startPage = [&](bool first) {
        page.clear();
        y = Margin;
        if (first) {
            page << BandElement::textLine(Margin, y, PaperWidth - 2 * Margin, QStringLiteral("Records by ") + name,
                                          titleFont)
                        .named(QStringLiteral("Title"));
            y += 0.4;
        }
        for (int c = 0; c < 3; ++c)
            page << BandElement::textLine(lefts[c] + pad, y, widths[c] - 2 * pad, headings[c], headingFont)
                        .named(QStringLiteral("Heading"));
        y += 0.25;
    };
    startPage(true);
    for (const ArtistRecord &r : records) {
        const QString texts[3] = {r.songA, r.songB, ArtistOps::otherArtistText(name, r.artistA, r.artistB)};
        double height = 0;
        for (int c = 0; c < 3; ++c)
            height = qMax(height, wrappedHeight(texts[c], textFont, widths[c] - 2 * pad));
        height += 2 * pad;
        if (y + height > ContentBottom && y > Margin + 0.7) {
            pages << page;
            startPage(false);
        }
        for (int c = 0; c < 3; ++c) {
            page << BandElement::rectangle(QRectF(lefts[c], y, widths[c], height));
            page << BandElement::wrappedText(QRectF(lefts[c] + pad, y + pad, widths[c] - 2 * pad, height - pad),
                                             texts[c], textFont)
                        .named(c == 2 ? QStringLiteral("Other") : QStringLiteral("Song"));
        }
        y += height;
    }
    if (y + 0.3 > ContentBottom) {
        pages << page;
        startPage(false);
    }
    page << BandElement::textLine(Margin, y + 0.1, songWidth, QStringLiteral("%1 Records").arg(records.size()),
                                  headingFont)
                .named(QStringLiteral("Summary"));
    pages << page;
    addPageFeet(pages);
    return reportOfPages(pages);
}

} // namespace ArtistReports
