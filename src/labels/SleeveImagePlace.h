#pragma once

#include "labels/LabelSettings.h"

#include <QRectF>
#include <QString>

// Moving and sizing the sleeve picture on its label. The picture stays
// square and inside the label: a move that would reach an edge is refused
// with the message the user is shown, and the place is left as it was.

enum class ImageMove { Up, Down, Left, Right };

// Moves rect by increment; empty when done, else the refusal ("Image can not
// be moved higher", ...).
QString moveSleeveImage(QRectF &rect, ImageMove move, double increment, const LabelLayout &layout);
// The largest side the picture may have: LabelHeight - 0.1.
double largestSleeveImage(const LabelLayout &layout);
// The same top left corner with another side (0 to the largest).
QRectF resizeSleeveImage(const QRectF &rect, double side, const LabelLayout &layout);
