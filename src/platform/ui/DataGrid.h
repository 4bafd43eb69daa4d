#pragma once

#include "platform/GridLayout.h"
#include "platform/GridStyleSheet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

class FilterBar;
class GridDelegate;
class GridFooter;
class GridHeaderView;
class GridModel;
class IncrementalSearch;
class QLabel;
class QTableView;
class QVBoxLayout;
class RowIndicator;

// A data grid over a GridModel: rows that can be multi-selected, header
// clicks that sort (shift-click adds a sort column), a filter drop-down on
// each column, the filter bar, the filter dialog, a footer with the count
// and sums, an instruction bar, a column chooser (the box at the top left),
// incremental search by typing, and colour schemes. Rows are named by
// their key: the grid tells which key is current and which are selected,
// and can be told the same.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    enum class FilterBarPosition { Top, Bottom, Hidden };

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // The model is not owned; it is refreshed when it holds no rows yet.
    void setModel(GridModel *model);
    GridModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    GridHeaderView *header() const { return m_header; }
    FilterBar *filterBar() const { return m_filterBar; }
    GridFooter *footer() const { return m_footer; }
    IncrementalSearch *incrementalSearch() const { return m_search; }

    // Current row and selection, by key.
    qint64 currentKey() const;
    int currentRow() const;
    bool setCurrentKey(qint64 key);
    void setCurrentRow(int row);
    QList<qint64> selectedKeys() const;
    int selectedCount() const;
    void selectKeys(const QList<qint64> &keys, bool keepOthers = false);
    void selectAll();
    void clearSelection();
    // Selects or unselects the current row, leaving the others.
    void selectCurrent(bool on);

    // Layout: columns shown, their order and widths, and the sort.
    GridLayout gridLayout() const;
    void applyGridLayout(const GridLayout &layout);
    void resetLayout();
    bool saveLayout(const QString &iniPath, const QString &viewName) const;
    // Restores a saved layout; without one (no file, no view) the design
    // layout is put back and false returned.
    bool restoreLayout(const QString &iniPath, const QString &viewName);
    void showColumnChooser(const QPoint &globalPos);

    // Appearance.
    void applyStyleSheet(const GridStyleSheet &scheme);
    const GridStyleSheet &styleSheetInUse() const { return m_scheme; }
    void setFilterBarPosition(FilterBarPosition position);
    FilterBarPosition filterBarPosition() const { return m_filterBarPosition; }
    void setInstructionTexts(const QStringList &texts);
    void setInstructionBarVisible(bool on);
    bool isInstructionBarVisible() const;
    void setAutoHeightHeader(bool on);
    bool autoHeightHeader() const;
    void setAutoHeightRows(bool on);
    bool autoHeightRows() const { return m_autoHeightRows; }
    void setFooterVisible(bool on);
    bool isFooterVisible() const;

    // Filtering.
    void setFilterBuilderTitle(const QString &title) { m_builderTitle = title; }
    void setFilterFolder(const QString &folder) { m_filterFolder = folder; }
    // With the complex filter preference on, a column's drop-down opens
    // the filter dialog instead of the list of values.
    void setDropDownOpensBuilder(bool on) { m_dropDownOpensBuilder = on; }
    void openFilterBuilder();
    void openColumnFilter(int column);
    void openCustomFilter(int column);
    void clearFilter();

    // "IncSearchReset": 0 never, 1/2/3 after 5/10/20 seconds.
    void setIncSearchResetPreference(int preference);

Q_SIGNALS:
    void currentKeyChanged(qint64 key);
    void selectedKeysChanged(const QList<qint64> &keys);
    void rowDoubleClicked(qint64 key);
    void filterChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFilterBar();
    void updateFilterBar();
    void updateHeaderHeight();
    void scheduleRowHeights();
    void fitVisibleRows();
    void onModelAboutToReset();
    void onModelReset();
    // Selects the rows of those keys still shown, when several are.
    void keepSelection(const QList<qint64> &keys);
    void onFilterChanged();
    bool handleSearchKey(QKeyEvent *event);
    void moveToSearchRow(int row);

    GridModel *m_model = nullptr;
    QVBoxLayout *m_box;
    QWidget *m_instructions;
    QList<QLabel *> m_instructionLabels;
    FilterBar *m_filterBar;
    QTableView *m_view;
    GridHeaderView *m_header;
    RowIndicator *m_indicator;
    GridFooter *m_footer = nullptr;
    GridDelegate *m_delegate = nullptr;
    IncrementalSearch *m_search = nullptr;
    GridStyleSheet m_scheme;
    FilterBarPosition m_filterBarPosition = FilterBarPosition::Bottom;
    QString m_builderTitle = QStringLiteral("Filter Builder");
    QString m_filterFolder;
    bool m_dropDownOpensBuilder = false;
    bool m_autoHeightRows = false;
    bool m_rowHeightsPending = false;
    bool m_filterJustChanged = false;
    bool m_searchMoving = false;
    qint64 m_keyBeforeReset = -1;
    int m_rowBeforeReset = -1;
    QList<qint64> m_selectedBeforeReset;
    QSet<int> m_grownRows;
    QHash<int, int> m_widths;
};
