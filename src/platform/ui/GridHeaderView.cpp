/*
 * Paints each header section itself: a background with light and dark edge lines, the caption
 * (elided, or wrapped under auto-height), a sort triangle with its rank when several sort keys
 * exist, and a filter button on filterable columns. Column, sort and filter state all come from
 * the GridModel given through setGridModel. Left presses on a filter button emit
 * filterButtonClicked and stop there. Other clicks reach sectionClicked, which becomes
 * sortRequested with the shift state recorded at press time.
 */
#include "platform/ui/GridHeaderView.h"

#include "platform/GridModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// These are the widths reserved inside each section for the filter button, the sort arrow and the
// padding.
constexpr int kButtonWidth = 14;
constexpr int kPad = 4;
constexpr int kArrowWidth = 14;
} // namespace

GridHeaderView::GridHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    // sectionClicked carries no modifiers, so the shift state stored in mousePressEvent is used
    // instead.
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int logical) { Q_EMIT sortRequested(logical, m_shiftAtPress); });
}

void GridHeaderView::setScheme(const GridStyleSheet &scheme)
{
    m_scheme = scheme;
    // The repaint makes the new colours show at once.
    viewport()->update();
}

void GridHeaderView::setAutoHeight(bool on)
{
    m_autoHeight = on;
    viewport()->update();
}

QFont GridHeaderView::captionFont() const
{
    QFont f = font();
    f.setBold(m_scheme.headerBold);
    return f;
}

QRect GridHeaderView::buttonRect(const QRect &section) const
{
    // The button is 14 wide, sits 1 pixel from the right edge and is inset 2 pixels top and
    // bottom. For example, a section spanning x 100 to 199 with height 24 gives x 184, y 2, size
    // 14 by 20.
    return QRect(section.right() - kButtonWidth - 1, section.top() + 2, kButtonWidth, section.height() - 4);
}

QRect GridHeaderView::filterButtonRect(int logicalIndex) const
{
    // The viewport position already reflects column moves and scrolling, so the rect matches the
    // mouse coordinates used in mousePressEvent.
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    return buttonRect(section);
}

QSize GridHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics fm(captionFont());
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // Button and arrow space are always reserved, even for unfiltered, unsorted columns, so widths
    // stay the same when sorting changes.
    const int extra = 2 * kPad + kButtonWidth + kArrowWidth;
    if (!m_autoHeight)
        return QSize(fm.horizontalAdvance(text) + extra, fm.height() + 8);
    // With auto-height, the height comes from wrapping at the current section width minus the
    // extras (at least 20). The width stays the one-line width.
    const int width = qMax(20, sectionSize(logicalIndex) - extra);
    const QRect r = fm.boundingRect(QRect(0, 0, width, 2000), Qt::TextWordWrap, text);
    return QSize(fm.horizontalAdvance(text) + extra, r.height() + 8);
}

int GridHeaderView::neededHeight() const
{
    const QFontMetrics fm(captionFont());
    // The height is at least one line plus 8; with auto-height it grows to the tallest visible
    // caption.
    int h = fm.height() + 8;
    if (m_autoHeight && model())
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                h = qMax(h, sectionSizeFromContents(i).height());
    return h;
}

void GridHeaderView::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    p->save();
    const QColor back = m_scheme.header.isValid() ? m_scheme.header : palette().button().color();
    p->fillRect(rect, back);
    p->setPen(back.darker(135));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->setPen(back.lighter(112));
    p->drawLine(rect.topLeft(), rect.bottomLeft());

    // This bounds check covers a header that has more sections than the model has columns.
    const bool filterable = m_model && logicalIndex < m_model->columns().size()
                            && m_model->columns()[logicalIndex].filterable;
    int sortPos = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (m_model)
        order = m_model->sortOrderOf(logicalIndex, &sortPos);

    // The caption loses the padding, the button width when filterable and the arrow width when
    // sorted.
    QRect textRect = rect.adjusted(kPad, 2, -(kPad + (filterable ? kButtonWidth : 0)), -2);
    if (sortPos >= 0)
        textRect.setRight(textRect.right() - kArrowWidth);
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    p->setFont(captionFont());
    p->setPen(m_scheme.headerText.isValid() ? m_scheme.headerText : palette().buttonText().color());
    if (m_autoHeight) {
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    } else {
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(p->font()).elidedText(text, Qt::ElideRight, textRect.width()));
    }

    if (sortPos >= 0) {
        // A small triangle; with several sort columns, their rank beside it.
        const QRect a(textRect.right() + 2, rect.center().y() - 4, 8, 8);
        QPainterPath path;
        if (order == Qt::AscendingOrder) {
            path.moveTo(a.left(), a.bottom());
            path.lineTo(a.right(), a.bottom());
            path.lineTo(a.center().x() + 0.5, a.top());
        } else {
            path.moveTo(a.left(), a.top());
            path.lineTo(a.right(), a.top());
            path.lineTo(a.center().x() + 0.5, a.bottom());
        }
        p->setRenderHint(QPainter::Antialiasing);
        p->fillPath(path, QColor(0x50, 0x50, 0x50));
        if (m_model->sortKeys().size() > 1) {
            QFont small = font();
            // The rank font is 3 pixels under a pixel-sized header font, at least 7. A point-sized
            // font (pixelSize not positive) gives 8. Ranks show 1-based, so the first key reads
            // "1".
            small.setPixelSize(qMax(7, font().pixelSize() > 0 ? font().pixelSize() - 3 : 8));
            p->setFont(small);
            p->drawText(QRect(a.right() - 2, rect.top(), 8, rect.height() / 2 + 2), Qt::AlignCenter,
                        QString::number(sortPos + 1));
        }
    }

    if (filterable) {
        const QRect b = buttonRect(rect);
        // The button is filled blue with a white triangle only while the model is filtered and
        // this column has its own filter.
        const bool active = m_model->isFiltered() && m_model->columnFilter(logicalIndex).has_value();
        p->setRenderHint(QPainter::Antialiasing);
        if (active)
            p->fillRect(b.adjusted(1, 1, -1, -1), QColor(0x31, 0x6A, 0xC5));
        QPainterPath tri;
        const QPointF c = QRectF(b).center();
        tri.moveTo(c.x() - 3.5, c.y() - 2);
        tri.lineTo(c.x() + 3.5, c.y() - 2);
        tri.lineTo(c.x(), c.y() + 2.5);
        p->fillPath(tri, active ? QColor(Qt::white) : QColor(0x40, 0x40, 0x40));
    }
    p->restore();
}

void GridHeaderView::mousePressEvent(QMouseEvent *event)
{
    // The shift state is stored on every press and read by the sectionClicked handler.
    m_shiftAtPress = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton) {
        const int logical = logicalIndexAt(event->position().toPoint());
        // The press is consumed only inside a filterable column's button. Everything else gets
        // default handling: clicking, moving and resizing.
        if (logical >= 0 && m_model && logical < m_model->columns().size() && m_model->columns()[logical].filterable
            && filterButtonRect(logical).contains(event->position().toPoint())) {
            event->accept();
            Q_EMIT filterButtonClicked(logical);
            return;
        }
    }
    QHeaderView::mousePressEvent(event);
}
