/*
 * Shared page tools for the list printouts. Each report is built as a list of Page element lists
 * in inches, one page per band. reportOfPages then adds the page feet and wraps the pages in a
 * BandReport whose band is a whole sheet. twoColumnList, recordsReport and locationsList each
 * track a vertical position and measure wrapped text with wrappedHeight against a fixed 1200 dpi
 * reference. They break to a new page at ContentBottom. The feet need the final page count, so
 * they are added only after every page exists.
 */
#include "lists/ListPrintouts.h"

#include <QFontMetricsF>
#include <QImage>

#include <memory>

namespace ListPrintouts {

namespace {

// The foot of every page: "Page n of m" centred, the page number on the right.
void addPageFeet(QList<Page> &pages)
{
    const QFont font = reportFont(8);
    // Both foot lines use one full-width box 0.18 inch above the bottom margin and differ only in
    // alignment.
    const double top = PaperHeight - Margin - 0.18;
    const double width = PaperWidth - 2 * Margin;
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        pages[i] << BandElement::textLine(Margin, top, width, QStringLiteral("Page %1 of %2").arg(i + 1).arg(count),
                                          font, Qt::AlignHCenter)
                        .named(QStringLiteral("PageOfPages"));
        pages[i] << BandElement::textLine(Margin, top, width, QString::number(i + 1), font, Qt::AlignRight)
                        .named(QStringLiteral("PageNumber"));
    }
}

} // namespace

QFont reportFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // The style hint lets Qt choose a sans serif substitute when Arial is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

double wrappedHeight(const QString &text, const QFont &font, double width)
{
    // Built once. 1200 dpi becomes 1200 / 0.0254 ≈ 47244 dots per metre, so the measurements do
    // not depend on the screen's resolution.
    static const QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(1200 / 0.0254));
        img.setDotsPerMeterY(qRound(1200 / 0.0254));
        return img;
    }();
    const QFontMetricsF fm(font, &reference);
    const double dpi = reference.logicalDpiX();
    // An empty text is measured as one space, so an empty cell still gets the height of one line.
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    // The width goes from inches to reference pixels (2 inches → 2400) and the height bound is
    // effectively unlimited, so only the width causes wrapping. The height comes back in inches.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * dpi, 1e7), Qt::AlignLeft | Qt::TextWordWrap, shown);
    return r.height() / dpi;
}

BandReport reportOfPages(QList<Page> pages)
{
    // An empty page list still gives one page, so the report always has a band with a foot.
    if (pages.isEmpty())
        pages << Page();
    addPageFeet(pages);
    BandPageSetup setup;
    setup.paperSize = {PaperWidth, PaperHeight};
    // One column as wide as the paper, one band per column and a band as high as the paper: each
    // band prints as exactly one page.
    setup.columnLefts = {0.0};
    setup.columnWidth = PaperWidth;
    setup.bandHeight = PaperHeight;
    setup.bandsPerColumn = 1;
    // The callback keeps the pages through the shared pointer after this function returns.
    auto shared = std::make_shared<QList<Page>>(pages);
    return BandReport(setup, int(pages.size()), [shared](int band, QList<BandElement> &out) {
        // A band number out of range leaves out unchanged.
        if (band >= 0 && band < shared->size())
            out = shared->at(band);
    });
}

BandReport twoColumnList(const QString &title, const QString &heading, const QStringList &values,
                         const QString &summary)
{
    // The column pitch is wider than a box, which leaves a gap between the two columns.
    constexpr double columnWidth = 101.6 / MmPerInch;
    constexpr double boxWidth = 93.4 / MmPerInch;
    constexpr double boxHeight = 4.23 / MmPerInch;
    constexpr double headingHeight = 0.3;
    constexpr double titleHeight = 0.45;
    const QFont titleFont = reportFont(14, true);
    const QFont headingFont = reportFont(10, true);
    const QFont nameFont = reportFont(9);

    QList<Page> pages;
    const int count = int(values.size());
    int next = 0;
    int lastRows = 0; // rows used in the first column of the last page
    double lastFirstRow = Margin + headingHeight;
    // A do-while, so an empty value list still gives one page with its headings and the summary.
    do {
        Page page;
        double top = Margin;
        // Only the first page has a title, so it holds fewer rows per column than the later pages.
        if (pages.isEmpty() && !title.isEmpty()) {
            page << BandElement::textLine(Margin, top, PaperWidth - 2 * Margin, title, titleFont)
                        .named(QStringLiteral("Title"));
            top += titleHeight;
        }
        const double firstRow = top + headingHeight;
        // Rows per column are the whole number of boxes that fit between the first row and
        // ContentBottom.
        const int rowsPerColumn = int((ContentBottom - firstRow) / boxHeight);
        lastFirstRow = firstRow;
        lastRows = 0;
        for (int c = 0; c < 2; ++c) {
            const double left = Margin + c * columnWidth;
            page << BandElement::textLine(left, top + 0.05, boxWidth, heading, headingFont)
                        .named(QStringLiteral("Heading"));
            // next runs on across both columns and all pages, so the first column is filled before
            // the second.
            for (int r = 0; r < rowsPerColumn && next < count; ++r, ++next) {
                const QRectF box(left, firstRow + r * boxHeight, boxWidth, boxHeight);
                page << BandElement::rectangle(box);
                page << BandElement::textLine(left + 0.05, box.top() + 0.025, boxWidth - 0.1, values[next], nameFont)
                            .named(QStringLiteral("Name"));
                // Only first-column rows are counted, because the summary is placed under the
                // first column.
                if (c == 0)
                    lastRows = r + 1;
            }
        }
        pages << page;
    } while (next < count);
    // The count after the values: below the first column of the last page,
    // or on a page of its own when that column is full.
    double summaryTop = lastFirstRow + lastRows * boxHeight + 0.1;
    // The summary needs 0.1 inch of gap plus 0.2 inch for its line. If that passes ContentBottom,
    // it goes on a new page at the height of the first row.
    if (summaryTop + 0.2 > ContentBottom) {
        pages << Page();
        summaryTop = Margin + headingHeight;
    }
    pages.last() << BandElement::textLine(Margin, summaryTop, boxWidth, summary, headingFont)
                        .named(QStringLiteral("Summary"));
    return reportOfPages(pages);
}

QString otherArtist(const RecordLine &record)
{
    // The names are compared trimmed but artistB is returned as stored. Equal sides give an empty
    // cell.
    return record.artistB.trimmed() == record.artistA.trimmed() ? QString() : record.artistB;
}

BandReport recordsReport(const QString &title, const QList<RecordLine> &records)
{
    constexpr double pad = 0.04;
    // Each left edge is the previous left edge plus its width, so the four columns touch.
    const double widths[4] = {40.0 / MmPerInch, 59.3 / MmPerInch, 59.3 / MmPerInch, 34.1 / MmPerInch};
    double lefts[4];
    lefts[0] = Margin;
    for (int c = 1; c < 4; ++c)
        lefts[c] = lefts[c - 1] + widths[c - 1];
    const QString headings[4] = {QStringLiteral("Side A Artist"), QStringLiteral("Side A"), QStringLiteral("Side B"),
                                 QStringLiteral("Side B Artist")};
    const QString names[4] = {QStringLiteral("ArtistA"), QStringLiteral("SongA"), QStringLiteral("SongB"),
                              QStringLiteral("ArtistB")};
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
            page << BandElement::textLine(Margin, y, PaperWidth - 2 * Margin, title, titleFont)
                        .named(QStringLiteral("Title"));
            y += 0.4;
        }
        for (int c = 0; c < 4; ++c)
            page << BandElement::textLine(lefts[c] + pad, y, widths[c] - 2 * pad, headings[c], headingFont)
                        .named(QStringLiteral("Heading"));
        y += 0.25;
    };
    startPage(true);
    for (const RecordLine &r : records) {
        // Only the B side artist gets the other-artist treatment; the A side artist is always
        // printed.
        const QString texts[4] = {r.artistA, r.songA, r.songB, otherArtist(r)};
        double height = 0;
        for (int c = 0; c < 4; ++c)
            height = qMax(height, wrappedHeight(texts[c], textFont, widths[c] - 2 * pad));
        height += 2 * pad;
        // The same rule as in recordsBy: a row is never moved off a page that holds only the title
        // and headings.
        if (y + height > ContentBottom && y > Margin + 0.7) {
            pages << page;
            startPage(false);
        }
        for (int c = 0; c < 4; ++c) {
            page << BandElement::rectangle(QRectF(lefts[c], y, widths[c], height));
            page << BandElement::wrappedText(QRectF(lefts[c] + pad, y + pad, widths[c] - 2 * pad, height - pad),
                                             texts[c], textFont)
                        .named(names[c]);
        }
        y += height;
    }
    if (y + 0.3 > ContentBottom) {
        pages << page;
        startPage(false);
    }
    // The summary line is a fixed 2 inches wide, under the first columns.
    page << BandElement::textLine(Margin, y + 0.1, 2.0, QStringLiteral("%1 Records").arg(records.size()), headingFont)
                .named(QStringLiteral("Summary"));
    pages << page;
    return reportOfPages(pages);
}

BandReport locationsList(const QList<LocationDetails> &locations)
{
    constexpr double pad = 0.06;
    constexpr double lineHeight = 0.2;
    constexpr double memoWidth = 80.2 / MmPerInch;
    const double blockWidth = PaperWidth - 2 * Margin;
    const QFont titleFont = reportFont(14, true);
    const QFont captionFont = reportFont(9, true);
    const QFont textFont = reportFont(9);
    const double captionWidth = 0.75;
    const double memoLefts[2] = {Margin + pad, Margin + pad + memoWidth + 0.3};

    QList<Page> pages;
    Page page;
    double y = Margin;
    auto startPage = [&](bool first) {
        page.clear();
        y = Margin;
        if (first) {
            page << BandElement::textLine(Margin, y, blockWidth, QStringLiteral("Locations"), titleFont)
                        .named(QStringLiteral("Title"));
            y += 0.45;
        }
    };
    // A caption and its value on one line, starting at left.
    auto field = [&](double left, double top, const QString &caption, const QString &value, double valueWidth,
                     const QString &name) {
        page << BandElement::textLine(left, top, captionWidth, caption, captionFont).named(QStringLiteral("Caption"));
        page << BandElement::textLine(left + captionWidth, top, valueWidth, value, textFont).named(name);
    };
    startPage(true);
    for (const LocationDetails &d : locations) {
        // Address and comments share the taller of their two heights, so both memo boxes line up.
        const double memoHeight = qMax(wrappedHeight(d.address, textFont, memoWidth),
                                       wrappedHeight(d.comments, textFont, memoWidth));
        // Two pads, four 0.2-inch lines (name, make/model, serial/RPM/capacity, captions), the
        // memo height and 0.05 inch. With a 0.3-inch memo: 0.12 + 0.8 + 0.3 + 0.05 = 1.27 inches.
        const double height = 2 * pad + 4 * lineHeight + memoHeight + 0.05;
        // Only the block's height is tested here, not the 0.08-inch gap that follows it.
        if (y + height > ContentBottom && y > Margin + 0.7) {
            pages << page;
            startPage(false);
        }
        page << BandElement::rectangle(QRectF(Margin, y, blockWidth, height));
        double line = y + pad;
        const double left = Margin + pad;
        field(left, line, QStringLiteral("Name"), d.name, 6.0, QStringLiteral("Name"));
        line += lineHeight;
        field(left, line, QStringLiteral("Make"), d.make, 2.8, QStringLiteral("Make"));
        field(left + 3.7, line, QStringLiteral("Model"), d.model, 2.8, QStringLiteral("Model"));
        line += lineHeight;
        field(left, line, QStringLiteral("Serial #"), d.serialNo, 2.8, QStringLiteral("Serial"));
        field(left + 3.7, line, QStringLiteral("RPM"), d.recType, 0.6, QStringLiteral("RPM"));
        // A capacity of 0 prints as an empty field.
        field(left + 5.2, line, QStringLiteral("Capacity"), d.capacity ? QString::number(d.capacity) : QString(), 1.0,
              QStringLiteral("Capacity"));
        line += lineHeight;
        page << BandElement::textLine(memoLefts[0], line, memoWidth, QStringLiteral("Location"), captionFont)
                    .named(QStringLiteral("Caption"));
        page << BandElement::textLine(memoLefts[1], line, memoWidth, QStringLiteral("Comments"), captionFont)
                    .named(QStringLiteral("Caption"));
        line += lineHeight;
        page << BandElement::wrappedText(QRectF(memoLefts[0], line, memoWidth, memoHeight + 0.05), d.address, textFont)
                    .named(QStringLiteral("Address"));
        page << BandElement::wrappedText(QRectF(memoLefts[1], line, memoWidth, memoHeight + 0.05), d.comments, textFont)
                    .named(QStringLiteral("Comments"));
        // 0.08 inch of space separates one location block from the next.
        y += height + 0.08;
    }
    pages << page;
    return reportOfPages(pages);
}

} // namespace ListPrintouts
