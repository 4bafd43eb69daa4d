/*
 * Builds the two printouts of the Artists window from the shared page tools in ListPrintouts.
 * artistListNames reads the names from ARTISTS and artistList passes them to the generic
 * two-column list, while recordsBy lays out a three-column table itself. recordsBy keeps a running
 * vertical position in inches and measures each row with wrappedHeight before placing it. When a
 * row would cross ContentBottom it starts a new page, and at the end it hands the pages to
 * reportOfPages, which adds the page feet and wraps them as a BandReport. The record rows come
 * from the caller and nothing here reads records.
 */
#include "lists/ArtistReports.h"

#include "lists/ListPrintouts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace ArtistReports {

using namespace ListPrintouts;

QFont reportFont(double pointSize, bool bold)
{
    return ListPrintouts::reportFont(pointSize, bold);
}

QStringList artistListNames(const QSqlDatabase &db, bool byFileName)
{
    // A column name can't be a bound value, so it is picked from two fixed names and put into the
    // statement text.
    const QString column = byFileName ? QStringLiteral("ARTFILE") : QStringLiteral("ARTNAME");
    QStringList names;
    QSqlQuery q(db);
    // COALESCE turns a NULL name into an empty line, so each row gives one entry. rowid breaks
    // ties between names equal apart from letter case. A failed query returns an empty list with
    // no message.
    if (!q.exec(QStringLiteral("SELECT COALESCE(%1, '') FROM ARTISTS ORDER BY %1 COLLATE NOCASE, rowid").arg(column)))
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

BandReport artistList(const QStringList &names)
{
    // The empty title leaves the title line out, and the summary counts the names it gets, e.g.
    // 212 names print "212 Artists".
    return twoColumnList(QString(), QStringLiteral("Artist Name"), names, QStringLiteral("%1 Artists").arg(names.size()));
}

BandReport recordsBy(const QString &name, const QList<ArtistRecord> &records)
{
    constexpr double songWidth = 73.6 / MmPerInch;
    constexpr double otherWidth = 44.2 / MmPerInch;
    constexpr double pad = 0.04;
    // The columns touch, so the framed boxes of one row share their edges.
    const double lefts[3] = {Margin, Margin + songWidth, Margin + 2 * songWidth};
    const double widths[3] = {songWidth, songWidth, otherWidth};
    const QString headings[3] = {QStringLiteral("Side A"), QStringLiteral("Side B"), QStringLiteral("Other Artist")};
    const QFont titleFont = reportFont(14, true);
    const QFont headingFont = reportFont(10, true);
    const QFont textFont = reportFont(9);

    QList<Page> pages;
    Page page;
    double y = Margin;
    // Resets the page and y. Only the first page gets the title, which adds 0.4 inch before the
    // 0.25 inch heading line.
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
        // The second test keeps a row from going to a new page while y is still near the top
        // (Margin + 0.65 at most after title and headings). Such a row would overflow any page, so
        // it is placed where it is rather than after an empty page of headings.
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
    // The summary needs 0.1 inch of gap and room for its line below the last row; otherwise it
    // goes to a new page under the headings.
    if (y + 0.3 > ContentBottom) {
        pages << page;
        startPage(false);
    }
    page << BandElement::textLine(Margin, y + 0.1, songWidth, QStringLiteral("%1 Records").arg(records.size()),
                                  headingFont)
                .named(QStringLiteral("Summary"));
    pages << page;
    // reportOfPages adds "Page n of m" and the page number only now, once the page count is known.
    return reportOfPages(pages);
}

} // namespace ArtistReports
