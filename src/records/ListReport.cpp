/*
 * Shared pieces of the printed record lists: the list font, text elision measured at printer
 * resolution, and makeListReport. makeListReport wraps a row filler so that the first band of
 * every page also draws the page heading, column headings and footer.
 */
#include "records/ListReport.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// A 1 by 1 image at 1200 dots per inch, built once, serves as the paint device for font metrics.
// Widths are therefore measured at print resolution instead of the screen's.
const QImage &printingReference()
{
    static const QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is about 47244 dots per meter, so logicalDpiX reads back 1200.
        img.setDotsPerMeterX(qRound(1200 / 0.0254));
        img.setDotsPerMeterY(qRound(1200 / 0.0254));
        return img;
    }();
    return reference;
}

// The element moved by (dx, dy) inches.
BandElement shifted(BandElement e, double dx, double dy)
{
    e.rect.translate(dx, dy);
    e.line.translate(dx, dy);
    return e;
}

} // namespace

QFont listFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QString elideToWidth(const QString &text, const QFont &font, double width)
{
    const QImage &ref = printingReference();
    const QFontMetricsF fm(font, &ref);
    // Inches times dots per inch give device units: 2.4396 inch is about 2928 units at 1200.
    return fm.elidedText(text, Qt::ElideRight, width * ref.logicalDpiX());
}

BandReport makeListReport(const BandPageSetup &setup, int rowCount, BandReport::Filler rowFiller,
                          const ListPageDecoration &decoration)
{
    // At least 1, so the modulo below never divides by zero.
    const int perPage = qMax(1, setup.bandsPerPage());
    const double originX = setup.columnLefts.isEmpty() ? 0.0 : setup.columnLefts.first();
    const double originY = setup.topMargin;
    const double paperWidth = setup.paperSize.width();
    // With no footer position given, the footer sits at 11 - 0.55 = 10.45 inch on Letter.
    const double footerTop = decoration.footerTop > 0 ? decoration.footerTop : setup.paperSize.height() - 0.55;

    // The page's first band carries the page decoration, drawn relative to
    // the paper by undoing the band's own offset.
    auto filler = [=](int band, QList<BandElement> &out) {
        // Band 0 of an empty list has no row, only the decoration.
        if (band < rowCount && rowFiller)
            rowFiller(band, out);
        // Only bands 0, perPage, 2 * perPage and so on start a page; all other bands carry just
        // their row.
        if (band % perPage != 0)
            return;
        // Band elements are placed from the band's origin (the column left and the top margin), so
        // subtracting that origin puts the decoration at paper coordinates.
        const double dx = -originX;
        const double dy = -originY;
        if (!decoration.heading.isEmpty())
            out << shifted(BandElement::textLine(0, decoration.headingTop, paperWidth, decoration.heading,
                                                 listFont(14, true), Qt::AlignHCenter),
                           dx, dy)
                       .named(QStringLiteral("heading"));
        for (const BandElement &e : decoration.columnHeadings)
            out << shifted(e, dx, dy);
        if (!decoration.footer.isEmpty())
            out << shifted(BandElement::textLine(originX, footerTop, paperWidth - 2 * originX, decoration.footer,
                                                 listFont(10)),
                           dx, dy)
                       .named(QStringLiteral("footer"));
    };
    // At least one band, so an empty list still prints a page with its heading and footer.
    return BandReport(setup, qMax(1, rowCount), filler);
}
