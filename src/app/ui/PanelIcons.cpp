/*
 * Draws the main panel's area icons and a vinyl record with QPainter at run time. areaIcon fills a
 * transparent pixmap sized for the device pixel ratio and paints a gradient rounded tile in
 * areaColor. It then scales the painter so each glyph function draws in a 100 x 100 box, whatever
 * the pixel size. Glyphs use white and shades of the tile colour, and tags outside 1 to 8 get the
 * grey tile with no glyph. paintRecord draws on the caller's painter and restores its state
 * afterwards.
 */
#include "app/ui/PanelIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// The white used for the glyphs' main shapes, so they stand out on any tile colour.
const QColor kGlyph(255, 255, 255);

// Each glyph draws into a 100 x 100 box.
void drawRecords(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawEllipse(QPointF(50, 50), 36, 36);
    p.setBrush(Qt::NoBrush);
    QPen groove(QColor(0, 0, 0, 40), 1.6);
    p.setPen(groove);
    // Four grooves at radii 32, 28, 24 and 20, drawn over the disc of radius 36.
    for (int r = 32; r >= 20; r -= 4)
        p.drawEllipse(QPointF(50, 50), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(50, 50), 14, 14);
    p.setBrush(kGlyph);
    p.drawEllipse(QPointF(50, 50), 5.5, 5.5);
}

void drawStrip(QPainter &p, const QRectF &r, const QColor &band)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawRect(r);
    // The top and bottom bands each take a fifth of the strip's height, which is 5.2 on a 26-high
    // strip.
    const qreal h = r.height() * 0.2;
    p.setBrush(band);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), h));
    p.drawRect(QRectF(r.left(), r.bottom() - h, r.width(), h));
    p.setBrush(QColor(0, 0, 0, 90));
    const qreal mid = r.center().y();
    // A 5-high dark bar, centred on the strip's middle, spans the middle 60% of the width.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, mid - 2.5, r.width() * 0.6, 5));
}

void drawTitleStrips(QPainter &p, const QColor &tile)
{
    // Each strip is rotated about the box centre, first by -8 and then by 4 degrees. save and
    // restore keep the two rotations from adding up.
    p.save();
    p.translate(50, 50);
    p.rotate(-8);
    drawStrip(p, QRectF(-38, -30, 72, 26), tile.darker(135));
    p.restore();
    p.save();
    p.translate(50, 50);
    p.rotate(4);
    drawStrip(p, QRectF(-34, 2, 72, 26), tile.darker(135));
    p.restore();
}

void drawReports(QPainter &p, const QColor &tile)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawRoundedRect(QRectF(24, 16, 52, 68), 4, 4);
    p.setBrush(tile.darker(125));
    const qreal heights[] = {18, 30, 24, 40};
    // Bars 7.5 wide, spaced 10.5 apart from x 31, all stand on y 76, so the tallest, at 40,
    // reaches y 36.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(31 + i * 10.5, 76 - heights[i], 7.5, heights[i]));
    p.drawRect(QRectF(31, 24, 38, 3));
}

void drawLabels(QPainter &p, const QColor &tile)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawRoundedRect(QRectF(20, 16, 60, 68), 4, 4);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Two columns of four rows, with x at 25 and 51 and y from 21 in steps of 15.5. The
            // last row starts at 67.5 and ends at 80, inside the card that ends at 84.
            const QRectF cell(25 + col * 26, 21 + row * 15.5, 24, 12.5);
            p.setBrush(tile.lighter(160));
            p.drawRoundedRect(cell, 3, 3);
            p.setBrush(tile.darker(120));
            p.drawRect(QRectF(cell.left() + 4, cell.top() + 4, cell.width() - 8, 2));
            p.drawRect(QRectF(cell.left() + 4, cell.top() + 7.5, cell.width() - 12, 2));
        }
    }
}

void drawArtists(QPainter &p)
{
    p.setBrush(kGlyph);
    p.setPen(Qt::NoPen);
    // Microphone head with a grille.
    p.drawRoundedRect(QRectF(37, 14, 26, 42), 13, 13);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.6));
    for (int y = 24; y <= 44; y += 6)
        p.drawLine(QPointF(39, y), QPointF(61, y));
    // Cradle, stem and foot.
    QPen stand(kGlyph, 5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(stand);
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. A start at 180 degrees with a 180-degree span
    // draws the lower half of the ellipse as the cradle.
    p.drawArc(QRectF(29, 30, 42, 36), 180 * 16, 180 * 16);
    p.drawLine(QPointF(50, 66), QPointF(50, 80));
    p.drawLine(QPointF(38, 83), QPointF(62, 83));
}

void drawLocations(QPainter &p, const QColor &tile)
{
    // A jukebox: arched cabinet, window, speaker grille and bubble tubes.
    QPainterPath body;
    body.moveTo(24, 86);
    body.lineTo(24, 40);
    // From the left point at y 40, the negative sweep runs over the top of the 52 x 56 ellipse to
    // its right side, rounding the cabinet's top.
    body.arcTo(QRectF(24, 12, 52, 56), 180, -180);
    body.lineTo(76, 86);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawPath(body);
    QPainterPath window;
    window.moveTo(34, 48);
    window.lineTo(34, 40);
    // The same arch shape, 32 wide, ends at y 48, above the bar that starts at 54.
    window.arcTo(QRectF(34, 22, 32, 34), 180, -180);
    window.lineTo(66, 48);
    window.closeSubpath();
    p.setBrush(tile.darker(130));
    p.drawPath(window);
    p.setBrush(tile.lighter(150));
    p.drawRoundedRect(QRectF(34, 54, 32, 8), 2, 2);
    p.setBrush(tile.darker(130));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(36 + i * 8, 67, 4, 14));
}

void drawPreferences(QPainter &p, const QColor &tile)
{
    QPen track(kGlyph, 5, Qt::SolidLine, Qt::RoundCap);
    const qreal ys[] = {30, 50, 70};
    // Knob x positions for the tracks at y 30, 50 and 70, in that order.
    const qreal knobs[] = {62, 36, 54};
    for (int i = 0; i < 3; ++i) {
        p.setPen(track);
        p.drawLine(QPointF(22, ys[i]), QPointF(78, ys[i]));
        // A 4-wide white outline and a fill darker than the tile make each knob stand out on its
        // white track.
        p.setPen(QPen(kGlyph, 4));
        p.setBrush(tile.darker(115));
        p.drawEllipse(QPointF(knobs[i], ys[i]), 8, 8);
    }
}

void drawUtilities(QPainter &p, const QColor &tile)
{
    p.save();
    p.translate(50, 50);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawRoundedRect(QRectF(-6, -6, 12, 44), 6, 6);
    // Open-ended head.
    QPainterPath head;
    head.addEllipse(QPointF(0, -16), 17, 17);
    QPainterPath jaw;
    jaw.addRect(QRectF(-6.5, -40, 13, 22));
    // The rectangle runs from y -40 to -18, so it cuts a slot from above the circle's top at -33
    // down to 2 above its centre.
    p.drawPath(head.subtracted(jaw));
    p.setBrush(tile);
    // A hole in the tile colour sits at y 28, near the end of the handle that ends at 38.
    p.drawEllipse(QPointF(0, 28), 3, 3);
    p.restore();
}

} // namespace

// Tags 1 to 8 match areaIcon's glyphs, and any other tag gets grey.
QColor PanelIcons::areaColor(int tag)
{
    switch (tag) {
    case 1: return QColor(0xb7, 0x2b, 0x2b); // records: jukebox red
    case 2: return QColor(0xd9, 0x7a, 0x12); // title strips: amber
    case 3: return QColor(0x2f, 0x6f, 0xb5); // reports: blue
    case 4: return QColor(0x5b, 0x8c, 0x2a); // labels: green
    case 5: return QColor(0x7a, 0x3f, 0x9e); // artists: purple
    case 6: return QColor(0x1f, 0x8a, 0x8a); // locations: teal
    case 7: return QColor(0x55, 0x60, 0x70); // preferences: slate
    case 8: return QColor(0x8a, 0x5a, 0x2b); // utilities: brown
    default: return QColor(0x60, 0x60, 0x60);
    }
}

QPixmap PanelIcons::areaIcon(int tag, int size, qreal dpr)
{
    // The pixmap holds size times dpr device pixels, while the painter works in size logical
    // units. Size 48 at dpr 2 gives 96 x 96 pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tile = areaColor(tag);
    const qreal s = size;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, tile.lighter(118));
    g.setColorAt(1, tile.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Inset half a unit so the antialiased edge stays inside the pixmap. The corner radius is a
    // fifth of the size.
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.2, s * 0.2);
    // Maps the 100 x 100 glyph box onto the icon, so at size 48 each glyph unit is 0.48.
    p.scale(s / 100.0, s / 100.0);
    switch (tag) {
    case 1: drawRecords(p); break;
    case 2: drawTitleStrips(p, tile); break;
    case 3: drawReports(p, tile); break;
    case 4: drawLabels(p, tile); break;
    case 5: drawArtists(p); break;
    case 6: drawLocations(p, tile); break;
    case 7: drawPreferences(p, tile); break;
    case 8: drawUtilities(p, tile); break;
    default: break;
    }
    return pm;
}

void PanelIcons::paintRecord(QPainter &p, const QRectF &bounds, const QColor &labelColor, const QColor &holeColor)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = bounds.center();
    // The radius comes from the shorter side, so bounds that are not square still give a centred
    // circle.
    const qreal r = qMin(bounds.width(), bounds.height()) / 2.0;
    QRadialGradient vinyl(c, r);
    vinyl.setColorAt(0.0, QColor(40, 40, 44));
    vinyl.setColorAt(0.7, QColor(18, 18, 20));
    vinyl.setColorAt(1.0, QColor(8, 8, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(vinyl);
    p.drawEllipse(c, r, r);
    // Grooves and a soft sheen.
    p.setBrush(Qt::NoBrush);
    // Grooves fill the ring from 95% down to just above 50% of the radius in steps of 3.5%, which
    // is 13 rings at any size. The pen stays at least 1 wide.
    for (qreal gr = r * 0.95; gr > r * 0.5; gr -= r * 0.035) {
        p.setPen(QPen(QColor(255, 255, 255, 14), qMax(1.0, r * 0.006)));
        p.drawEllipse(c, gr, gr);
    }
    // Two faint highlights, at 8% and 58% of the turn from the 30-degree start, lie exactly half a
    // turn apart.
    QConicalGradient sheen(c, 30);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.08, QColor(255, 255, 255, 46));
    sheen.setColorAt(0.16, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.58, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.66, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(c, r * 0.96, r * 0.96);
    // Label and the large 45 centre hole.
    QRadialGradient label(c, r * 0.46);
    label.setColorAt(0.0, labelColor.lighter(120));
    label.setColorAt(1.0, labelColor.darker(115));
    p.setBrush(label);
    // The label covers 46% of the radius and carries a thin ring at 40%. The hole at 21.5% is
    // filled with holeColor so the background seems to show through.
    p.drawEllipse(c, r * 0.46, r * 0.46);
    p.setPen(QPen(QColor(255, 255, 255, 120), qMax(1.0, r * 0.01)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.40, r * 0.40);
    p.setPen(Qt::NoPen);
    p.setBrush(holeColor);
    p.drawEllipse(c, r * 0.215, r * 0.215);
    p.restore();
}
