/*
 * Assembles a grid widget: an instruction bar, a QTableView with its own header and row indicator,
 * a filter bar above or below it and a footer, all driven by one GridModel. Most methods return
 * early until setModel() has given a model. setModel() rebuilds the search, delegate and footer
 * and wires model resets, filter changes and sort changes back into the view. The current row and
 * selection are tracked by row key, so they survive a refresh or a re-sort. Column order, widths,
 * visibility and sort travel as a GridLayout. Key presses on the view pass through the incremental
 * search first.
 */
#include "platform/ui/DataGrid.h"

#include <utility>

#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "platform/ui/CustomFilterDialog.h"
#include "platform/ui/FilterBar.h"
#include "platform/ui/FilterBuilderDialog.h"
#include "platform/ui/FilterDropDown.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridHeaderView.h"
#include "platform/ui/RowIndicator.h"

#include <QAbstractButton>
#include <QWidgetAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

DataGrid::DataGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DataGrid"));
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);

    m_instructions = new QFrame(this);
    m_instructions->setObjectName(QStringLiteral("InstructionBar"));
    static_cast<QFrame *>(m_instructions)->setFrameShape(QFrame::StyledPanel);
    auto *ins = new QHBoxLayout(m_instructions);
    ins->setContentsMargins(6, 2, 6, 2);
    ins->setSpacing(18);
    // Hidden until the host calls setInstructionBarVisible.
    m_instructions->hide();

    m_filterBar = new FilterBar(this);
    m_filterBar->hide();

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("GridView"));
    m_header = new GridHeaderView(m_view);
    m_indicator = new RowIndicator(m_view);
    m_view->setHorizontalHeader(m_header);
    m_view->setVerticalHeader(m_indicator);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setTabKeyNavigation(false);
    // The filter lets typed keys reach the incremental search before the view handles them.
    m_view->installEventFilter(this);
    // The top-left box chooses the visible columns instead of selecting all.
    if (auto *corner = m_view->findChild<QAbstractButton *>()) {
        // Every existing connection of the found button is dropped first, so a click no longer
        // selects all.
        corner->disconnect();
        corner->setToolTip(QStringLiteral("Choose the visible columns"));
        connect(corner, &QAbstractButton::clicked, this,
                [this, corner] { showColumnChooser(corner->mapToGlobal(QPoint(0, corner->height()))); });
    }

    m_box->addWidget(m_instructions);
    m_box->addWidget(m_view, 1);
    // Inserts the filter bar relative to the view, as m_filterBarPosition says.
    placeFilterBar();

    connect(m_header, &GridHeaderView::sortRequested, this, [this](int column, bool add) {
        if (m_model)
            m_model->sortByClick(column, add);
    });
    connect(m_header, &GridHeaderView::filterButtonClicked, this, &DataGrid::openColumnFilter);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only positive sizes are stored: hiding a section reports a size of 0, and the last real
        // width must outlive that for gridLayout.
        if (size > 0)
            m_widths[logical] = size; // kept while the column is hidden
        if (m_header->autoHeight())
            updateHeaderHeight();
        scheduleRowHeights();
    });
    // Scrolling brings new rows on screen; their heights are fitted on the next event-loop turn.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::scheduleRowHeights);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_model && index.isValid())
            Q_EMIT rowDoubleClicked(m_model->keyAt(index.row()));
    });
    connect(m_filterBar, &FilterBar::clearClicked, this, &DataGrid::clearFilter);
    connect(m_filterBar, &FilterBar::enabledToggled, this, [this](bool on) {
        if (m_model)
            m_model->setFilterEnabled(on);
    });
    connect(m_filterBar, &FilterBar::customizeClicked, this, &DataGrid::openFilterBuilder);
}

DataGrid::~DataGrid() = default;

// Can be called again for another model: the search, delegate and footer are deleted and rebuilt
// for it.
void DataGrid::setModel(GridModel *model)
{
    m_model = model;
    m_view->setModel(model);
    m_header->setGridModel(model);
    delete m_search;
    m_search = new IncrementalSearch(model, this);
    connect(m_search, &IncrementalSearch::changed, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(m_search, &IncrementalSearch::ended, m_view->viewport(), qOverload<>(&QWidget::update));
    delete m_delegate;
    m_delegate = new GridDelegate(m_view, model, m_search, this);
    m_view->setItemDelegate(m_delegate);
    delete m_footer;
    m_footer = new GridFooter(m_view, model, this);
    // The footer goes directly below the view.
    m_box->insertWidget(m_box->indexOf(m_view) + 1, m_footer);

    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::onModelAboutToReset);
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::onModelReset);
    connect(model, &GridModel::filterChanged, this, &DataGrid::onFilterChanged);
    connect(model, &GridModel::sortChanged, m_header->viewport(), qOverload<>(&QWidget::update));
    QItemSelectionModel *sel = m_view->selectionModel();
    connect(sel, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now, const QModelIndex &before) {
        // A current change not made by the search ends an active search; m_searchMoving marks the
        // search's own moves.
        if (!m_searchMoving && m_search->isActive())
            m_search->end();
        m_indicator->setCurrentRow(now.row());
        // currentKeyChanged fires only when the row changes, not when the current column moves
        // within the same row.
        if (now.row() != before.row())
            Q_EMIT currentKeyChanged(m_model->keyAt(now.row()));
    });
    connect(sel, &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT selectedKeysChanged(selectedKeys()); });

    // A model with no keys yet is refreshed before the layout and the first row are set.
    if (model->keys().isEmpty())
        model->refresh();
    // Remembered widths belong to the previous model, so they are dropped before the design layout
    // is applied.
    m_widths.clear();
    resetLayout();
    // Until a scheme with a caption has been applied, a default GridStyleSheet is used.
    applyStyleSheet(m_scheme.caption.isEmpty() ? GridStyleSheet{} : m_scheme);
    if (model->rowCount() > 0)
        setCurrentRow(0);
    updateFilterBar();
}

// Current row and selection ----------------------------------------------

int DataGrid::currentRow() const
{
    // -1 when there is no selection model yet or no current index.
    return m_view->selectionModel() ? m_view->selectionModel()->currentIndex().row() : -1;
}

qint64 DataGrid::currentKey() const
{
    return m_model ? m_model->keyAt(currentRow()) : -1;
}

void DataGrid::setCurrentRow(int row)
{
    // Out-of-range rows are ignored. The current column is kept unless there is none or it is
    // hidden. In that case the leftmost visible column in visual order is used, or column 0 when
    // every column is hidden. The row becomes the whole selection.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    int column = m_view->selectionModel()->currentIndex().column();
    if (column < 0 || m_header->isSectionHidden(column)) {
        column = 0;
        for (int v = 0; v < m_header->count(); ++v)
            if (!m_header->isSectionHidden(m_header->logicalIndex(v))) {
                column = m_header->logicalIndex(v);
                break;
            }
    }
    const QModelIndex index = m_model->index(row, column);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                         | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

bool DataGrid::setCurrentKey(qint64 key)
{
    if (!m_model)
        return false;
    const int row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

namespace {
// Rows marked by a selection (ranges may overlap after ctrl-clicks).
std::vector<bool> selectedRowMarks(const QItemSelection &selection, int rows)
{
    // One flag per model row: ranges past the last row are cut off, and overlapping ranges just
    // set the same flags again. Keys therefore come out in row order with no duplicates.
    std::vector<bool> marks(size_t(qMax(0, rows)), false);
    for (const QItemSelectionRange &r : selection)
        for (int row = r.top(); row <= r.bottom() && row < rows; ++row)
            marks[size_t(row)] = true;
    return marks;
}
} // namespace

QList<qint64> DataGrid::selectedKeys() const
{
    QList<qint64> keys;
    if (!m_model || !m_view->selectionModel())
        return keys;
    const auto marks = selectedRowMarks(m_view->selectionModel()->selection(), m_model->rowCount());
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            keys << m_model->keyAt(int(i));
    return keys;
}

int DataGrid::selectedCount() const
{
    if (!m_model || !m_view->selectionModel())
        return 0;
    const auto marks = selectedRowMarks(m_view->selectionModel()->selection(), m_model->rowCount());
    return int(std::count(marks.begin(), marks.end(), true));
}

void DataGrid::selectKeys(const QList<qint64> &keys, bool keepOthers)
{
    if (!m_model)
        return;
    QList<int> rows;
    rows.reserve(keys.size());
    // Keys not found in the model are skipped.
    for (qint64 k : keys) {
        const int r = m_model->rowOfKey(k);
        if (r >= 0)
            rows << r;
    }
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    const int lastColumn = m_model->columnCount() - 1;
    // Sorted rows are merged into runs of consecutive rows, one selection range each: rows 2, 3, 4
    // and 7 give the ranges 2 to 4 and 7 to 7. The <= test also folds duplicate rows into a run.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1)
            ++j;
        selection.append(QItemSelectionRange(m_model->index(rows[i], 0), m_model->index(rows[j], lastColumn)));
        i = j + 1;
    }
    // keepOthers adds to the present selection instead of replacing it.
    m_view->selectionModel()->select(selection, (keepOthers ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::ClearAndSelect)
                                                    | QItemSelectionModel::Rows);
}

void DataGrid::selectAll() { m_view->selectAll(); }

void DataGrid::clearSelection() { m_view->selectionModel()->clearSelection(); }

void DataGrid::selectCurrent(bool on)
{
    // Adds the current row to the selection or takes it out, without moving the current index;
    // nothing happens when there is no current row.
    const int row = currentRow();
    if (row < 0)
        return;
    m_view->selectionModel()->select(m_model->index(row, 0), (on ? QItemSelectionModel::Select
                                                                 : QItemSelectionModel::Deselect)
                                                                 | QItemSelectionModel::Rows);
}

void DataGrid::onModelAboutToReset()
{
    // Read before the reset, while the old rows still exist. Fitted row heights are forgotten,
    // since the rows they named are gone.
    m_keyBeforeReset = currentKey();
    m_rowBeforeReset = currentRow();
    m_selectedBeforeReset = selectedKeys();
    m_grownRows.clear();
}

void DataGrid::onModelReset()
{
    // A refresh or a new sort keeps the current row where it went (a row
    // gone leaves the highlight on the row that took its place) and keeps
    // a selection of several rows.
    int row = m_model->rowOfKey(m_keyBeforeReset);
    // When the old current key is gone, the old row number is clamped into the new row count. Row
    // 12 in a table now 10 rows long becomes row 9. An empty table gives row 0, which
    // setCurrentRow then ignores.
    if (row < 0)
        row = qBound(0, m_rowBeforeReset, qMax(0, m_model->rowCount() - 1));
    // Taken out and emptied in one step.
    const QList<qint64> selected = std::exchange(m_selectedBeforeReset, {});
    // setCurrentRow replaces the selection with one row, so a selection of several rows is put
    // back after it.
    setCurrentRow(row);
    if (selected.size() > 1)
        keepSelection(selected);
    scheduleRowHeights();
}

void DataGrid::keepSelection(const QList<qint64> &keys)
{
    // Only keys still present are reselected, and only when at least two remain; otherwise the
    // current row alone stays selected.
    QList<qint64> present;
    for (qint64 k : keys)
        if (m_model->rowOfKey(k) >= 0)
            present << k;
    if (present.size() > 1)
        selectKeys(present);
}

void DataGrid::onFilterChanged()
{
    // A new filter changes the rows entirely: the selection is cleared and the first row, if any,
    // becomes current.
    clearSelection();
    setCurrentRow(0);
    m_view->scrollToTop();
    updateFilterBar();
    m_header->viewport()->update();
    Q_EMIT filterChanged();
}

// Layout -----------------------------------------------------------------

GridLayout DataGrid::gridLayout() const
{
    GridLayout l;
    if (!m_model)
        return l;
    // Columns are listed in visual order. A hidden column reports the width remembered before it
    // was hidden. A width of 0 (never remembered) falls back to the model's design width.
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        const bool hidden = m_header->isSectionHidden(logical);
        const int width = hidden ? m_widths.value(logical) : m_header->sectionSize(logical);
        l.columns << GridLayout::Column{m_model->columns()[logical].name,
                                        width > 0 ? width : m_model->columns()[logical].width, !hidden};
    }
    l.sort = m_model->sortKeys();
    return l;
}

void DataGrid::applyGridLayout(const GridLayout &layout)
{
    if (!m_model)
        return;
    const GridLayout l = layout.normalized(m_model->columns());
    bool anyVisible = false;
    for (int i = 0; i < l.columns.size(); ++i) {
        const int logical = m_model->columnIndex(l.columns[i].name);
        // Moving each column into visual slot i, in list order, builds the order from left to
        // right; later moves only shift columns from slot i on, so earlier slots stay put.
        m_header->moveSection(m_header->visualIndex(logical), i);
        // Shown before resizing, so the width is set as a real size and reaches m_widths through
        // sectionResized; it is hidden again afterwards if the layout says so.
        m_header->setSectionHidden(logical, false);
        m_header->resizeSection(logical, l.columns[i].width);
        m_header->setSectionHidden(logical, !l.columns[i].visible);
        anyVisible = anyVisible || l.columns[i].visible;
    }
    // If the layout hides every column, the first in visual order is shown, so the grid always
    // keeps a column.
    if (!anyVisible && m_header->count() > 0)
        m_header->setSectionHidden(m_header->logicalIndex(0), false);
    m_model->setSortKeys(l.sort);
    updateHeaderHeight();
    if (m_footer)
        m_footer->update();
}

void DataGrid::resetLayout()
{
    if (m_model)
        applyGridLayout(GridLayout::design(m_model->columns()));
}

bool DataGrid::saveLayout(const QString &iniPath, const QString &viewName) const
{
    return saveGridLayout(iniPath, viewName, gridLayout());
}

bool DataGrid::restoreLayout(const QString &iniPath, const QString &viewName)
{
    if (!m_model)
        return false;
    const auto l = loadGridLayout(iniPath, viewName, m_model->columns());
    // With no saved layout the design layout is applied; the result tells whether a saved one was
    // found.
    applyGridLayout(l ? *l : GridLayout::design(m_model->columns()));
    return l.has_value();
}

void DataGrid::showColumnChooser(const QPoint &globalPos)
{
    if (!m_model)
        return;
    // A list that scrolls: a grid of many columns must not fill the screen.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ColumnChooser"));
    // The list is owned by the menu, which exec() keeps open until it closes and which is
    // destroyed when this method returns.
    auto *list = new QListWidget(&menu);
    list->setObjectName(QStringLiteral("ColumnChooserList"));
    list->setFrameShape(QFrame::NoFrame);
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        auto *item = new QListWidgetItem(m_model->columns()[logical].caption, list);
        item->setData(Qt::UserRole, logical);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(m_header->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    }
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int logical = item->data(Qt::UserRole).toInt();
        const bool on = item->checkState() == Qt::Checked;
        // Unticking is refused when it would hide the last visible column. The tick is put back
        // with the list's signals blocked, so this handler does not run again.
        if (!on && m_header->hiddenSectionCount() >= m_header->count() - 1) {
            const QSignalBlocker quiet(item->listWidget());
            item->setCheckState(Qt::Checked); // one column always stays
            return;
        }
        m_header->setSectionHidden(logical, !on);
        updateHeaderHeight();
        m_footer->update();
    });
    constexpr int kRowsShown = 18;
    // The list shows at most 18 rows; more columns scroll. Example: 30 columns, a row height of 20
    // and no frame give 20 * 18 + 0 + 2 = 362 pixels.
    const int rowHeight = qMax(list->sizeHintForRow(0), list->fontMetrics().height() + 4);
    const int rows = qMin(kRowsShown, list->count());
    list->setFixedHeight(rowHeight * rows + 2 * list->frameWidth() + 2);
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 8);
    if (list->count() > 0)
        list->setCurrentRow(0);
    auto *holder = new QWidgetAction(&menu);
    holder->setDefaultWidget(list);
    menu.addAction(holder);
    // Focus is given on the next event-loop turn, after exec has shown the menu, so the arrow keys
    // move within the list at once.
    QTimer::singleShot(0, list, [list] { list->setFocus(); });
    menu.exec(globalPos);
}

// Appearance -------------------------------------------------------------

void DataGrid::applyStyleSheet(const GridStyleSheet &scheme)
{
    // Kept so that setModel can reapply the scheme to a new model's delegate and footer, which may
    // not exist yet.
    m_scheme = scheme;
    QFont f(scheme.fontFamily);
    f.setPixelSize(scheme.fontPixels);
    m_view->setFont(f);
    m_header->setFont(f);
    m_header->setScheme(scheme);
    m_indicator->setScheme(scheme);
    if (m_delegate)
        m_delegate->setScheme(scheme);
    if (m_footer)
        m_footer->setScheme(scheme);
    // An invalid background colour means the palette's base colour.
    const QColor back = scheme.background.isValid() ? scheme.background : palette().base().color();
    m_view->setStyleSheet(QStringLiteral("QTableView { background-color: %1; gridline-color: #c0c0c0; }")
                              .arg(back.name()));
    // Rows start at the font's height plus 4 pixels and cannot shrink below it.
    const int rowHeight = QFontMetrics(f).height() + 4;
    m_indicator->setMinimumSectionSize(rowHeight);
    m_indicator->setDefaultSectionSize(rowHeight);
    updateHeaderHeight();
    scheduleRowHeights();
    m_view->viewport()->update();
}

void DataGrid::setFilterBarPosition(FilterBarPosition position)
{
    m_filterBarPosition = position;
    placeFilterBar();
    updateFilterBar();
}

void DataGrid::placeFilterBar()
{
    // Removed first, so a move between top and bottom never inserts the bar twice. Every position
    // other than Top, Hidden included, places the bar at the bottom; updateFilterBar decides
    // whether it is shown.
    m_box->removeWidget(m_filterBar);
    if (m_filterBarPosition == FilterBarPosition::Top)
        m_box->insertWidget(m_box->indexOf(m_view), m_filterBar);
    else
        m_box->addWidget(m_filterBar);
}

void DataGrid::updateFilterBar()
{
    // Shown only with a model, a position other than Hidden and a non-empty filter; the bar's text
    // is refreshed even while it stays hidden.
    const bool show = m_model && m_filterBarPosition != FilterBarPosition::Hidden && !m_model->filter().isEmpty();
    if (m_model)
        m_filterBar->showFilter(m_model->filterText(), m_model->isFilterEnabled());
    m_filterBar->setVisible(show);
}

void DataGrid::setInstructionTexts(const QStringList &texts)
{
    // Old labels are deleted, which also takes them out of the layout, before the new ones are
    // added in order.
    qDeleteAll(m_instructionLabels);
    m_instructionLabels.clear();
    auto *row = static_cast<QHBoxLayout *>(m_instructions->layout());
    for (const QString &t : texts) {
        auto *label = new QLabel(t, m_instructions);
        // Plain text, so the strings are never read as markup.
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label);
        m_instructionLabels << label;
    }
}

void DataGrid::setInstructionBarVisible(bool on) { m_instructions->setVisible(on); }

bool DataGrid::isInstructionBarVisible() const { return !m_instructions->isHidden(); }

void DataGrid::setAutoHeightHeader(bool on)
{
    m_header->setAutoHeight(on);
    updateHeaderHeight();
}

bool DataGrid::autoHeightHeader() const { return m_header->autoHeight(); }

void DataGrid::updateHeaderHeight()
{
    // Equal minimum and maximum pin the header to the height its captions need.
    const int h = m_header->neededHeight();
    m_header->setMinimumHeight(h);
    m_header->setMaximumHeight(h);
    m_header->heightChanged();
}

void DataGrid::setAutoHeightRows(bool on)
{
    m_autoHeightRows = on;
    if (m_delegate)
        m_delegate->setWrapText(on);
    // When wrapping is turned off, every row fitted earlier shrinks back to the default height;
    // rows past the present row count are skipped.
    if (!on) {
        const int h = m_indicator->defaultSectionSize();
        for (int r : std::as_const(m_grownRows))
            if (r < m_indicator->count())
                m_indicator->resizeSection(r, h);
        m_grownRows.clear();
    }
    scheduleRowHeights();
    m_view->viewport()->update();
}

void DataGrid::scheduleRowHeights()
{
    // Many triggers in one event-loop turn (resize, scroll, reset) cause a single fit:
    // m_rowHeightsPending stays set until fitVisibleRows runs.
    if (!m_autoHeightRows || m_rowHeightsPending)
        return;
    m_rowHeightsPending = true;
    QTimer::singleShot(0, this, &DataGrid::fitVisibleRows);
}

void DataGrid::fitVisibleRows()
{
    m_rowHeightsPending = false;
    if (!m_autoHeightRows || !m_model || m_model->rowCount() == 0)
        return;
    // Only the rows on screen are measured: a large table is never read
    // through for this.
    const int first = qMax(0, m_view->rowAt(0));
    // rowAt gives -1 when the viewport's bottom lies below the last row, and then the last row is
    // used. Two rows beyond the visible ones are also fitted, clamped to the last row. Example:
    // 100 rows with rows 10 to 29 visible fits rows 10 to 31.
    int last = m_view->rowAt(m_view->viewport()->height() - 1);
    if (last < 0)
        last = m_model->rowCount() - 1;
    last = qMin(last + 2, m_model->rowCount() - 1);
    for (int r = first; r <= last; ++r) {
        m_view->resizeRowToContents(r);
        // Each fitted row is recorded, so turning auto height off can reset it.
        m_grownRows.insert(r);
    }
}

void DataGrid::setFooterVisible(bool on)
{
    if (m_footer)
        m_footer->setVisible(on);
}

bool DataGrid::isFooterVisible() const { return m_footer && !m_footer->isHidden(); }

// Filtering --------------------------------------------------------------

void DataGrid::openColumnFilter(int column)
{
    // Ignored for an out-of-range or unfilterable column. With m_dropDownOpensBuilder set, the
    // whole filter builder opens instead of the column's drop-down.
    if (!m_model || column < 0 || column >= m_model->columnCount() || !m_model->columns()[column].filterable)
        return;
    if (m_dropDownOpensBuilder) {
        openFilterBuilder();
        return;
    }
    auto *drop = new FilterDropDown(m_model, column, this);
    connect(drop, &FilterDropDown::chosen, this, [this, column](FilterDropDown::Choice choice, const QVariant &v) {
        // The Custom choice puts the dialog off to the next event-loop turn; every other choice
        // becomes the column's filter at once.
        if (choice == FilterDropDown::Choice::Custom) {
            // After the drop-down has gone.
            QTimer::singleShot(0, this, [this, column] { openCustomFilter(column); });
            return;
        }
        m_model->setColumnFilter(column, FilterDropDown::filterFor(m_model->columns()[column].name, choice, v));
    });
    // The drop-down opens at the column's left edge just below the header, clamped to the header's
    // left when the column starts scrolled off to the left.
    const int x = m_header->sectionViewportPosition(column);
    const QPoint at = m_header->mapToGlobal(QPoint(qMax(0, x), m_header->height()));
    drop->move(at);
    drop->show();
    drop->list()->setFocus();
}

void DataGrid::openCustomFilter(int column)
{
    CustomFilterDialog dialog(m_model, column, this);
    // Modal. The column's filter changes only on OK, and a nullopt result from an empty dialog
    // goes to setColumnFilter as it is.
    if (dialog.exec() == QDialog::Accepted)
        m_model->setColumnFilter(column, dialog.filter());
}

void DataGrid::openFilterBuilder()
{
    if (!m_model)
        return;
    FilterBuilderDialog dialog(m_model, m_builderTitle, m_filterFolder, this);
    dialog.setFilter(m_model->filter());
    // applied lets the dialog push a filter to the model while it is still open. OK sets the
    // dialog's final filter, while Cancel keeps whatever was last applied.
    connect(&dialog, &FilterBuilderDialog::applied, this, [this](const FilterNode &f) { m_model->setFilter(f); });
    if (dialog.exec() == QDialog::Accepted)
        m_model->setFilter(dialog.filter());
}

void DataGrid::clearFilter()
{
    if (m_model)
        m_model->clearFilter();
}

// Incremental search -----------------------------------------------------

void DataGrid::setIncSearchResetPreference(int preference)
{
    if (m_search)
        m_search->setResetPreference(preference);
}

void DataGrid::moveToSearchRow(int row)
{
    // Set around the move, so the currentChanged handler does not end the search that caused it;
    // the current column becomes the search column.
    m_searchMoving = true;
    const QModelIndex index = m_model->index(row, m_search->column());
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_searchMoving = false;
    m_view->viewport()->update();
}

bool DataGrid::handleSearchKey(QKeyEvent *e)
{
    // Returns true when the search used the key, so the view never sees it. While a search runs,
    // Ctrl+Down jumps to the next match; other Ctrl keys go to the view. Escape ends an active
    // search and Backspace shortens it.
    if (!m_model || !m_search)
        return false;
    const bool active = m_search->isActive();
    if (e->modifiers() & Qt::ControlModifier) {
        if (active && e->key() == Qt::Key_Down) {
            const int row = m_search->findNext();
            if (row >= 0)
                moveToSearchRow(row);
            return true;
        }
        return false;
    }
    if (active && e->key() == Qt::Key_Escape) {
        m_search->end();
        return true;
    }
    if (active && e->key() == Qt::Key_Backspace) {
        const int row = m_search->backspace();
        if (row >= 0)
            moveToSearchRow(row);
        return true;
    }
    const QString text = e->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (!active && text == QLatin1String(" "))
        return false; // the space bar ticks a check box
    // A printable character starts or extends the search in the current column, except in a Bool
    // column and except a space while no search is active.
    const int column = m_view->currentIndex().column();
    if (column < 0 || m_model->columns()[column].type == GridColumn::Type::Bool)
        return false;
    // A negative row leaves the current row where it is, but the key is still consumed.
    const int row = m_search->type(column, text);
    if (row >= 0)
        moveToSearchRow(row);
    return true;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the view itself are offered to the search; everything else gets the
    // default handling.
    if (watched == m_view && event->type() == QEvent::KeyPress && handleSearchKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
