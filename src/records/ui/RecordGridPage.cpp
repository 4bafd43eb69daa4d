/*
 * Builds the Records grid page: a DataGrid over the shared GridModel, with instruction bar, footer
 * and filter builder title, and a separate summary widget of four labels that the page creates but
 * does not put in its own layout. The model's footerChanged signal drives updateSummary, so the
 * labels follow the grid's contents and filter. Right clicks become popupRequested with a screen
 * position, leaving the menu to the window. currentKey and setCurrentKey move the focused row by
 * key, and applySettings and applyPreferences can be called again whenever the settings or
 * preferences change.
 */
#include "records/ui/RecordGridPage.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/ui/DataGrid.h"
#include "records/RecordGridColumns.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

RecordGridPage::RecordGridPage(GridModel &model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("TabRecGrid"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("RecGrid"));
    m_grid->view()->setObjectName(QStringLiteral("RecTable"));
    m_grid->setModel(&m_model);
    m_grid->setInstructionTexts({QStringLiteral(
        "Column Header Instructions:  Click to sort (Shift-Click Sort 2nd Column) | Down arrow to filter\n"
        "Click Top Left Box to Choose Visible Columns | Drag to move | Drag edge to resize\n"
        "Searching:  Click anywhere in the column to search and start typing the text to search for")});
    m_grid->setInstructionBarVisible(true);
    m_grid->setFooterVisible(true);
    m_grid->setFilterBuilderTitle(QStringLiteral("Records Filter Builder"));
    m_grid->view()->setTextElideMode(Qt::ElideRight);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu position arrives in viewport coordinates, so it is mapped from the
    // viewport, not the view, to get the screen position.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        Q_EMIT popupRequested(m_grid->view()->viewport()->mapToGlobal(p));
    });
    connect(&m_model, &GridModel::footerChanged, this, &RecordGridPage::updateSummary);
    box->addWidget(m_grid, 1);
    // The summary is not added to this page's layout; it has no parent until the caller places it
    // through summary().
    m_summary = buildSummary();
}

QWidget *RecordGridPage::buildSummary()
{
    auto *summary = new QWidget;
    summary->setObjectName(QStringLiteral("PnGridSummary"));
    auto *column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    // Each call creates one label and appends it to the column, so the labels stack in call order:
    // records, rows, cost, value.
    auto label = [column](const char *name, const QString &hint) {
        auto *l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setToolTip(hint);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
        column->addWidget(l);
        return l;
    };
    m_recCount = label("LbRecCount", QStringLiteral("Includes the Quantity amounts for each record"));
    m_gridCount = label("LbGridCount", QStringLiteral("Doesn't include copies"));
    m_gridCost = label("LbGridCost", QStringLiteral("Doesn't include copies"));
    m_gridValue = label("LbGridValue", QStringLiteral("Doesn't include copies"));
    column->addStretch(1);
    return summary;
}

qint64 RecordGridPage::currentKey() const
{
    const qint64 key = m_grid->currentKey();
    // A key of zero or below from the grid, such as when no row is focused, reads as 0.
    return key > 0 ? key : 0;
}

bool RecordGridPage::setCurrentKey(qint64 key)
{
    // An unknown key returns false and leaves the focus where it was.
    const int row = m_model.rowOfKey(key);
    if (row < 0)
        return false;
    QTableView *view = m_grid->view();
    // The focused column is kept so the move does not jump sideways; when there is none or it is
    // hidden, the column shown at the left edge is used, and column 0 when no column sits there
    // (logicalIndexAt gives -1).
    int column = view->currentIndex().column();
    if (column < 0 || view->isColumnHidden(column))
        column = view->horizontalHeader()->logicalIndexAt(0);
    if (column < 0)
        column = 0;
    const QModelIndex index = m_model.index(row, column);
    // NoUpdate moves the current index without changing the selection.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->scrollTo(index);
    return true;
}

void RecordGridPage::applySettings(RecordGridSettings &settings)
{
    const QList<GridStyleSheet> schemes = recordGridStyleSheets();
    // An out-of-range index is written back as 0, so with three schemes a stored 5 becomes 0 in
    // the caller's settings too.
    if (settings.gridStyleIndex < 0 || settings.gridStyleIndex >= schemes.size())
        settings.gridStyleIndex = 0;
    // The guard keeps schemes[0] from being read when no scheme exists.
    if (!schemes.isEmpty())
        m_grid->applyStyleSheet(schemes[settings.gridStyleIndex]);
    m_grid->setInstructionBarVisible(settings.showInstBar);
    m_grid->setAutoHeightHeader(settings.autoHeightHeader);
    m_grid->setAutoHeightRows(settings.autoHeightRow);
    m_grid->setFilterBarPosition(settings.filterPosTop ? DataGrid::FilterBarPosition::Top
                                                       : DataGrid::FilterBarPosition::Bottom);
}

void RecordGridPage::applyPreferences()
{
    m_grid->setFilterFolder(programFolders().recordFilters);
    m_grid->setDropDownOpensBuilder(settings().prefs.filterBuilder);
    m_grid->setIncSearchResetPreference(settings().prefs.incSearchReset);
}

void RecordGridPage::updateSummary()
{
    // Columns are looked up by name on each update, so moving or hiding columns does not change
    // the sums. The records label adds up RECQTY (quantities 2, 1 and 3 give "Records: 6"), while
    // the rows label takes the footer value of DISPARTIST.
    const int disp = m_model.columnIndex(QStringLiteral("DISPARTIST"));
    const int qty = m_model.columnIndex(QStringLiteral("RECQTY"));
    const int cost = m_model.columnIndex(QStringLiteral("RECCOST"));
    const int value = m_model.columnIndex(QStringLiteral("RECVAL"));
    m_recCount->setText(QStringLiteral("Records: ") + QString::number(qint64(m_model.sum(qty))));
    m_gridCount->setText(QStringLiteral("Rows: ") + m_model.footerValue(disp).toString());
    m_gridCost->setText(QStringLiteral("Cost: ") + m_model.formatCurrency(m_model.sum(cost)));
    m_gridValue->setText(QStringLiteral("Value: ") + m_model.formatCurrency(m_model.sum(value)));
}
