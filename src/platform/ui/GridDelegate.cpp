/*
 * Paints every cell by hand: the background from the scheme's even, odd or selection colour, then
 * a centred check box for Bool columns or the text, elided or word-wrapped. A scheme colour that
 * is invalid falls back to the palette. sizeHint follows the same wrap setting and uses the view's
 * current column width, so row heights match what paint draws. editorEvent toggles checkable cells
 * itself, and createEditor returning null keeps every cell from opening an in-place editor.
 */
#include "platform/ui/GridDelegate.h"

#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace {
// This padding on each side of the text is shared by paint and sizeHint, so the measured and drawn
// widths agree.
constexpr int kPad = 3;
}

GridDelegate::GridDelegate(QTableView *view, const GridModel *model, const IncrementalSearch *search,
                           QObject *parent)
    : QStyledItemDelegate(parent), m_view(view), m_model(model), m_search(search)
{
}

void GridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // Colours alternate by row index: row 0 takes the even colour, row 1 the odd.
    QColor back = index.row() % 2 == 0 ? m_scheme.evenRows : m_scheme.oddRows;
    QColor fore = m_scheme.text;
    if (selected) {
        back = m_scheme.selection;
        fore = m_scheme.selectionText;
    }
    // An invalid scheme colour means "not set", so the palette's colour is used instead.
    if (!back.isValid())
        back = option.palette.base().color();
    if (!fore.isValid())
        fore = option.palette.text().color();
    p->fillRect(option.rect, back);

    const GridColumn &col = m_model->columns()[index.column()];
    if (col.type == GridColumn::Type::Bool) {
        QStyleOptionButton box;
        // The box side is capped at 13 pixels and kept 2 pixels under the cell height. For
        // example, a 20-pixel row gives 13 and a 10-pixel row gives 8.
        const int size = qMin(option.rect.height() - 2, 13);
        box.rect = QRect(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
        box.state = QStyle::State_Enabled
                    | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, option.widget);
        return;
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    // Empty text leaves only the background drawn.
    if (text.isEmpty())
        return;
    const QRect r = option.rect.adjusted(kPad, 0, -kPad, 0);
    const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    p->save();
    p->setFont(option.font);
    p->setPen(fore);
    const QFontMetrics fm(option.font);
    if (m_wrap) {
        p->drawText(r, int(align) | Qt::TextWordWrap, text);
    } else {
        const QString shown = fm.elidedText(text, Qt::ElideRight, r.width());
        // The matched start of an incremental search, marked in place.
        if (m_search && m_search->isActive() && m_search->column() == index.column()
            && m_search->row() == index.row() && (align & Qt::AlignLeft)) {
            // The mark spans as many leading characters as the search text has, limited to the
            // shown text. For example, a search for "ab" over "abcdef" marks the advance width of
            // "ab".
            const int n = int(qMin(m_search->text().size(), shown.size()));
            const int w = fm.horizontalAdvance(shown.left(n));
            const QRect mark(r.left(), r.top() + 1, w, r.height() - 2);
            const QColor mb = m_scheme.searchBack.isValid() ? m_scheme.searchBack
                                                            : option.palette.highlight().color();
            const QColor mt = m_scheme.searchText.isValid() ? m_scheme.searchText
                                                            : option.palette.highlightedText().color();
            // The text is drawn twice: first whole in the normal pen, then clipped to the mark in
            // the search text colour. This recolours only the matched characters, in place.
            p->fillRect(mark, mb);
            p->drawText(r, int(align), shown);
            // The clip lasts only until the painter is restored below.
            p->setClipRect(mark);
            p->setPen(mt);
            p->drawText(r, int(align), shown);
        } else {
            p->drawText(r, int(align), shown);
        }
    }
    p->restore();
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics fm(option.font);
    // In both modes a line is the font height plus 4.
    const int line = fm.height() + 4;
    if (!m_wrap)
        return QSize(fm.horizontalAdvance(index.data().toString()) + 2 * kPad, line);
    // The wrapped height is measured at the column width minus padding (at least 10). The
    // 10000-pixel box leaves the height unbounded.
    const int width = qMax(10, m_view->columnWidth(index.column()) - 2 * kPad);
    const QRect r = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, index.data().toString());
    return QSize(width + 2 * kPad, qMax(line, r.height() + 4));
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    // Non-checkable cells return false so Qt's default handling continues.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // A toggle happens on release, and only for the left button inside the cell.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true; // a quick second click is a second toggle, not a double click
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    // The new state is the opposite of the current one, and the result of setData becomes the
    // return value.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
