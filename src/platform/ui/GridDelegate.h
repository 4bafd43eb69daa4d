#pragma once

#include "platform/GridStyleSheet.h"

#include <QStyledItemDelegate>

class GridModel;
class IncrementalSearch;
class QTableView;

// Paints the cells of a DataGrid in its colour scheme: even and odd row
// colours, the selection, texts cut off with an ellipsis (or wrapped when
// rows grow to fit), centred check boxes, and the matched start of the
// incremental search. Editable check boxes toggle on a click anywhere in
// the cell or on the space bar.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GridDelegate(QTableView *view, const GridModel *model, const IncrementalSearch *search, QObject *parent = nullptr);

    void setScheme(const GridStyleSheet &scheme) { m_scheme = scheme; }
    void setWrapText(bool on) { m_wrap = on; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }

private:
    QTableView *m_view;
    const GridModel *m_model;
    const IncrementalSearch *m_search;
    GridStyleSheet m_scheme;
    bool m_wrap = false;
};
