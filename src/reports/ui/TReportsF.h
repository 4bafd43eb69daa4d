#pragma once

#include "reports/GridReportPrint.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGroups.h"

#include <QDialog>
#include <QHash>

#include <functional>

class DataGrid;
struct GridStyleSheet;
class GridModel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeView;
class ReportGroupModel;

// The Reports window: every record in a read-only grid that the collector
// arranges (columns, order, widths, sort, grouping, colour scheme, filter)
// and prints as a report. The arrangement without the filter is a named
// grid setting kept as a pair of files in the Grids folder; the one in use
// is remembered in SLX6.ini ([Reports] CurrentGrid).
//
// With grouping, the rows show as a tree under their group rows (record
// count, cost and value sums) in place of the flat grid.
class TReportsF : public QDialog
{
    Q_OBJECT
public:
    explicit TReportsF(QWidget *parent = nullptr);
    ~TReportsF() override;

    GridModel &model() { return *m_model; }
    DataGrid *grid() const { return m_grid; }
    QTreeView *groupedView() const { return m_tree; }
    ReportGroupModel &groupModel() { return *m_groupModel; }
    const ReportGroups &groups() const { return m_groups; }
    QAction *action(const char *name) const;

    // The opening sequence (also run when the window is shown).
    void prepareToShow();
    // The closing sequence: print settings, CurrentGrid, the grid setting.
    void finishClosing();

    // Grid settings.
    QString currentGridName() const { return m_current; }
    QStringList availableGridNames() const;
    void chooseGridSetting(const QString &name);
    bool saveGridSetting();
    void createGridSetting();
    void deleteGridSetting();
    ReportGrid::Setting currentSetting() const;

    // Grouping by up to two columns (empty: none).
    void setGrouping(const QStringList &columns);
    QStringList grouping() const { return m_groupColumns; }

    // Look.
    void setColorIndex(int index);
    int colorIndex() const { return m_look.colorIndex; }
    void chooseColorScheme();
    void setFooterShown(bool on);
    void setFilterPosition(int position);
    // Places the one record count of the footer (see ReportGrid).
    void placeFooterCount();

    // Printing: what the grid shows, and its lines.
    GridReportPrint::Source reportSource() const;
    GridReportPrint::Content reportContent() const;
    // The checks and the preview; false when refused or cancelled.
    bool print();
    GridReportPrint::PrintSettings &printSettings() { return m_print; }
    QLineEdit *titleBox() const { return m_title; }
    // Opens the preview on a report (the print preview, or a saved report).
    // Tests replace it to look at the report instead.
    // Saved reports: writes the report as a ".rps" file in the Saved Reports
    // folder (asking for its name), shows a saved report, and the dialog of
    // saved reports.
    bool saveReport(const BandReport &report);
    bool openSavedReport(const QString &fileName);
    void viewSavedReports();
    void setPreviewOpener(std::function<void(const BandReport &)> opener) { m_openPreview = std::move(opener); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    QWidget *buildLeftPanel();
    void buildMenus(QWidget *menuHost);
    void loadGridSetting(const QString &name);
    void fillGridList();
    void applyLook();
    void applySchemeToGroupedRows(const GridStyleSheet &scheme);
    void rebuildGroups();
    void syncTreeColumns();
    void placeGroupText();
    GridLayout shownLayout() const;
    QList<int> visibleColumnsInOrder() const;
    QList<int> selectedRows() const;
    void updateSummaryText();

    GridModel *m_model = nullptr;
    DataGrid *m_grid = nullptr;
    QTreeView *m_tree = nullptr;
    ReportGroupModel *m_groupModel = nullptr;
    QStackedWidget *m_views = nullptr;
    QLabel *m_groupSummary = nullptr;
    ReportGroups m_groups;
    QStringList m_groupColumns;
    ReportGrid::Look m_look;
    GridReportPrint::PrintSettings m_print;
    QString m_current;
    bool m_loading = false;
    bool m_prepared = false;
    bool m_closed = false;
    std::function<void(const BandReport &)> m_openPreview;

    QComboBox *m_gridList = nullptr;
    QCheckBox *m_autoHeader = nullptr;
    QCheckBox *m_autoRow = nullptr;
    QCheckBox *m_footer = nullptr;
    QComboBox *m_filterPos = nullptr;
    QComboBox *m_group1 = nullptr;
    QComboBox *m_group2 = nullptr;
    QLabel *m_schemeCaption = nullptr;
    QLineEdit *m_title = nullptr;
    QCheckBox *m_selectedOnly = nullptr;
    QHash<QString, QAction *> m_actions;
};
