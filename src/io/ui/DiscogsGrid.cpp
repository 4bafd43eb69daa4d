/*
 * Shows the staged rows of the DISCOGS table in an editable grid of single-selected rows. Each
 * cell edit goes through DiscogsImport::updateStaged, and rows are deleted through
 * DiscogsImport::deleteStaged with the Delete key or the context menu. Any reload keeps the
 * current row where possible and emits rowsChanged, so listeners can update their row counts.
 */
#include "io/ui/DiscogsGrid.h"

#include "io/DiscogsImport.h"
#include "platform/GridModel.h"
#include "platform/Prompter.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The staged rows with every column editable in place.
class StagedReleases : public GridModel
{
public:
    using GridModel::GridModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Adds the editable flag on top of the base flags for each valid cell.
        Qt::ItemFlags f = GridModel::flags(index);
        if (index.isValid())
            f |= Qt::ItemIsEditable;
        return f;
    }
};

// Captions and widths are matched by position to the names from DiscogsImport::stagedColumns.
GridColumns stagedGridColumns()
{
    const char *captions[] = {"A Side Artist", "B Side Artist", "A Side Title", "B Side Title",
                              "RPM",           "Label",         "Cat No",       "Year"};
    const int widths[] = {150, 150, 170, 170, 45, 120, 85, 50};
    GridColumns columns;
    const QStringList names = DiscogsImport::stagedColumns();
    for (int i = 0; i < names.size(); ++i) {
        GridColumn c;
        c.name = names.at(i);
        c.caption = QLatin1String(captions[i]);
        c.width = widths[i];
        c.editable = true;
        columns << c;
    }
    return columns;
}

} // namespace

DiscogsGrid::DiscogsGrid(const QSqlDatabase &db, QWidget *parent)
    : QTableView(parent), m_db(db)
{
    setObjectName(QStringLiteral("DiscogsGrid"));
    const GridColumns columns = stagedGridColumns();
    // Rows are keyed by rowid, and that key is what the edit handler and deleteStaged receive.
    m_model = new StagedReleases(db, QStringLiteral("DISCOGS"), QStringLiteral("rowid"), columns, this);
    // Writes each edit to the staged row; when the write fails, it shows the error and returns
    // false.
    m_model->setEditHandler([this](qint64 key, const QString &column, const QVariant &value) {
        QString error;
        if (DiscogsImport::updateStaged(m_db, key, column, value.toString(), &error))
            return true;
        Prompter::current().error(error);
        return false;
    });
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Applies the widths after setModel, since the columns exist only once the model is set.
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns[c].width);
    reload();
}

void DiscogsGrid::reload()
{
    // Keeps the row position across the refresh; with no current row (-1) it starts from 0. For
    // example, if row 5 of 6 is deleted, 5 rows remain and the current row becomes 4.
    const int row = qMax(0, currentIndex().row());
    m_model->refresh();
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), 0));
    // Emitted on every reload, even when the grid is empty.
    Q_EMIT rowsChanged();
}

int DiscogsGrid::rows() const
{
    return m_model->rowCount();
}

bool DiscogsGrid::deleteCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    QString error;
    // Deletes by the key of the current row; on failure the error is shown and the grid is left
    // unchanged.
    if (!DiscogsImport::deleteStaged(m_db, m_model->keyAt(current.row()), &error)) {
        Prompter::current().error(error);
        return false;
    }
    reload();
    return true;
}

void DiscogsGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Delete goes to the editor instead of deleting the row.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        deleteCurrentRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DiscogsGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    // A right-click on a row makes it current first, so the menu acts on that row; a click outside
    // the rows keeps the current row.
    if (at.isValid())
        setCurrentIndex(at);
    QMenu menu(this);
    QAction *remove = menu.addAction(QStringLiteral("Delete Record"));
    // Disabled when no row is current, since there is nothing to delete.
    remove->setEnabled(currentIndex().isValid());
    if (menu.exec(event->globalPos()) == remove)
        deleteCurrentRow();
}
