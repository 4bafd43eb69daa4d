/*
 * A narrow vertical header that paints each section in the scheme's colour and draws an arrow only
 * in the section whose logical index equals m_current. Both setters repaint the viewport.
 */
#include "platform/ui/RowIndicator.h"

#include <QPainter>
#include <QPainterPath>

RowIndicator::RowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setFixedWidth(14);
}

void RowIndicator::setScheme(const GridStyleSheet &scheme)
{
    m_scheme = scheme;
    viewport()->update();
}

void RowIndicator::setCurrentRow(int row)
{
    // Skips the repaint when the row is unchanged; -1 marks no row.
    if (row == m_current)
        return;
    m_current = row;
    viewport()->update();
}

void RowIndicator::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    // An invalid scheme colour falls back to the palette's button colour.
    const QColor back = m_scheme.header.isValid() ? m_scheme.header : palette().button().color();
    p->fillRect(rect, back);
    p->setPen(back.darker(135));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (logicalIndex != m_current)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect).center();
    QPainterPath arrow;
    // A right-pointing triangle, 5 pixels wide and 8 tall, centred in the section.
    arrow.moveTo(c.x() - 2.5, c.y() - 4);
    arrow.lineTo(c.x() + 2.5, c.y());
    arrow.lineTo(c.x() - 2.5, c.y() + 4);
    p->fillPath(arrow, Qt::black);
    p->restore();
}
