#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The program's own pictures, drawn at run time so they stay sharp at any
// size: the picture buttons of the main panel and the record used on the
// splash and About windows.
namespace PanelIcons {

// The picture button of a main panel area (tags 1 to 8): a white drawing on
// a rounded tile in the area's colour.
QPixmap areaIcon(int tag, int size, qreal devicePixelRatio = 1.0);

// The colour of an area's tile.
QColor areaColor(int tag);

// A 45 RPM single: black vinyl with grooves, a coloured centre label and
// the large centre hole (painted in holeColor, the colour behind it).
void paintRecord(QPainter &p, const QRectF &bounds, const QColor &labelColor, const QColor &holeColor);

} // namespace PanelIcons
