/*
 * Moves and resizes the sleeve picture rectangle, in inches relative to the label. A move rounds
 * the new position to four decimals, tests it against the label's edges, and changes rect only
 * when the move is allowed.
 */
#include "labels/SleeveImagePlace.h"

#include <cmath>

namespace {

// Positions are kept to four decimals so repeated steps meet the edges exactly.
double rounded(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

} // namespace

QString moveSleeveImage(QRectF &rect, ImageMove move, double increment, const LabelLayout &layout)
{
    switch (move) {
    case ImageMove::Up: {
        const double top = rounded(rect.top() - increment);
        // The test is strict. A top of 0.1 moved up by 0.1 rounds to 0 and is refused, so the
        // picture never touches the top edge.
        if (top <= 0)
            return QStringLiteral("Image can not be moved higher");
        rect.moveTop(top);
        break;
    }
    case ImageMove::Down: {
        const double top = rounded(rect.top() + increment);
        // The bottom edge is rounded too, so with a 1.0 label, a 0.5 picture and a top of 0.4,
        // moving down 0.1 reaches exactly 1.0 and is refused.
        if (rounded(top + rect.height()) >= layout.LabelHeight)
            return QStringLiteral("Image can not be moved lower");
        rect.moveTop(top);
        break;
    }
    case ImageMove::Left: {
        const double left = rounded(rect.left() - increment);
        if (left <= 0)
            return QStringLiteral("Image can not be moved further to the left");
        rect.moveLeft(left);
        break;
    }
    case ImageMove::Right: {
        const double left = rounded(rect.left() + increment);
        if (rounded(left + rect.width()) >= layout.LabelWidth)
            return QStringLiteral("Image can not be moved further to the right");
        rect.moveLeft(left);
        break;
    }
    }
    return QString();
}

double largestSleeveImage(const LabelLayout &layout)
{
    return qMax(0.0, layout.LabelHeight - 0.1);
}

QRectF resizeSleeveImage(const QRectF &rect, double side, const LabelLayout &layout)
{
    // The side is rounded first and then clamped. On a label 1.0 high, a side of 1.2 becomes 0.9.
    const double s = qBound(0.0, rounded(side), largestSleeveImage(layout));
    return QRectF(rect.topLeft(), QSizeF(s, s));
}
