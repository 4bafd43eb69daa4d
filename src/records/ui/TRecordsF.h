#pragma once

#include "app/ui/AreaWindows.h"
#include "platform/DataSet.h"
#include "platform/GridLayout.h"
#include "records/BulkCommand.h"
#include "records/RecordGridSettings.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>

class DataGrid;
class GridModel;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;
class RecordGraphics;
class RecordRules;

// The Records window: the record table as a grid for finding, filtering,
// selecting and marking records, and as a detail view for entering and
// editing one record. Both views work on one record table cursor (a
// DataSet over recs) that follows the grid's focused row, filter and sort;
// every save passes through the record rules.
//
// The main panel shows it modally; it closes with AreaWindows::ResultYes to
// open the Title Strips window and with AreaWindows::ResultArtists to open
// the Artists window.
class TRecordsF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultTitleStrips = AreaWindows::ResultYes;
    static constexpr int ResultArtists = AreaWindows::ResultArtists;
    // The grid layout file in the Grids folder and its view name.
    static constexpr const char *LayoutFile = "Records.ini";
    static constexpr const char *LayoutView = "RecTable";

    explicit TRecordsF(QWidget *parent = nullptr);
    ~TRecordsF() override;

    // The opening sequence (run when the window is shown).
    void FormShow();
    // The closing sequence: saves or cancels a pending edit, writes the
    // window's settings and the grid layout. False keeps the window open
    // (a save the database refused).
    bool FormClose();

    DataSet &recordTable() { return *m_recs; }
    RecordRules &rules() { return *m_rules; }
    GridModel &gridModel() { return *m_model; }
    DataGrid *dataGrid() const { return m_grid; }
    QTableView *gridView() const;

    // Views.
    void showGridPage();
    void showDetailPage();
    bool isDetailPage() const;

    // Commands.
    void addRecord();
    bool saveRecord();
    void cancelRecord();
    void deleteRecord();
    void deleteSelectedRecords();
    void priorRecord();
    void nextRecord();
    void locate();
    void locateNext();
    // "Filter on" an artist: rows whose A or B side artist equals it.
    void filterOnArtist(const QString &artist);
    void clearFilter();
    void goToTitleStrips();
    void goToArtists();
    // Grid Appearance: the Color Schemes dialog over the record grid
    // schemes (Cancel puts the scheme in use back), the bars and heights.
    void chooseColorScheme();
    void setInstructionBarShown(bool on);
    void setAutoHeightHeader(bool on);
    void setAutoHeightRows(bool on);
    void setFilterBarOnTop(bool on);
    const RecordGridSettings &gridSettings() const { return m_gridSettings; }
    // "Update Print Copies For Multiple Records".
    void updatePrintCopies();
    // Tools, Info Lines.
    void configureInfoLines();
    void rebuildAllInfoLines();

    // Tab stops and upper case from settings().tabStops.
    void ApplyTabStopsAndCase();
    // Custom field names from settings().customFields.
    void ApplyCustomFieldNames();
    void ApplyCurrencyFormat();

    // Grid current row and selection, by RLOC.
    qint64 gridCurrentKey() const;
    bool gridSetCurrentKey(qint64 key);
    QList<qint64> gridSelectedKeys() const;
    void gridSelectAll();
    void gridClearSelection();
    void gridSelectCurrent(bool on);
    GridLayout gridLayout() const;
    void applyGridLayout(const GridLayout &layout);

    // The pop-up menu as it would show now (entries enabled, shown and
    // captioned for the current page and row).
    QMenu *popupMenu();
    void updatePopupMenu();

    QString layoutPath() const;

    // The strip preview of the bottom panel and the Graphics page.
    RecordGraphics &graphics() { return *m_graphics; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildToolBar();
    QWidget *buildGridPage();
    QWidget *buildDetailPage();
    QWidget *buildGeneralPage();
    QWidget *buildCustomPage();
    QWidget *buildNavigator();
    QWidget *buildBottomPanel();
    QWidget *buildLocatePanel();
    void buildMenus();
    void wireRules();

    // Binding of the detail editors to the record table.
    void bindLine(QLineEdit *edit, const QString &column);
    void bindCombo(QComboBox *combo, const QString &column, const QString &listTable, const QString &listColumn);
    void bindCheck(QCheckBox *check, const QString &column);
    void bindDouble(QDoubleSpinBox *spin, const QString &column);
    void bindDate(QDateEdit *edit, const QString &column);
    void bindScript(QButtonGroup *group, const QString &column);
    void loadEditors();
    void loadListCombos();
    void commitArtistBoxes();
    void commitLookup(QComboBox *combo);
    void setFromEditor(const QString &column, const QVariant &value);
    void applyCaps(QLineEdit *edit);

    // Grid <-> record table.
    void onGridCurrentChanged();
    void onGridFilterChanged();
    void onGridSortChanged();
    void refreshGrid(qint64 keepKey);
    void followRecordTable();

    void updateNavigator();
    void updateCommands();
    void updateSummary();
    void updateSelectedCount();
    void updateDisplayMode();
    void updateInfoLabels();
    void updateButtonCaptions();
    void setShowButtons(bool on);
    void setShowLocatePanel(bool on);
    void changeCustomName(QLabel *label);
    void applyGridSettings();
    void applyGridPreferences();
    void afterInfoLinesChanged();
    void togglePrintMark();
    void markSelected(bool mark);
    void markAll(bool mark);
    void modifySelected();
    void findRecord();
    void songList();
    void gridList();
    void goToRecord(qint64 rloc);
    RecordRows gridRows() const;

    DataSet *m_recs = nullptr;
    DataSet *m_artists = nullptr;
    RecordRules *m_rules = nullptr;
    GridModel *m_model = nullptr;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_toolBar = nullptr;
    QList<QToolButton *> m_toolButtons;
    QLineEdit *m_selectedBox = nullptr;
    QStackedWidget *m_pages = nullptr;
    DataGrid *m_grid = nullptr;
    QTabWidget *m_detailTabs = nullptr;
    QWidget *m_navigator = nullptr;
    QPushButton *m_btPrior = nullptr;
    QPushButton *m_btNext = nullptr;
    QPushButton *m_btNavPost = nullptr;
    QPushButton *m_btNavCancel = nullptr;
    QWidget *m_locatePanel = nullptr;
    QLineEdit *m_locateText = nullptr;
    QRadioButton *m_locateA = nullptr;
    QRadioButton *m_locateB = nullptr;

    // Detail editors.
    QComboBox *m_artA = nullptr;
    QComboBox *m_artB = nullptr;
    QLineEdit *m_dispArtist = nullptr;
    QLabel *m_dispMode = nullptr;
    QComboBox *m_label = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_condition = nullptr;
    QComboBox *m_location = nullptr;
    QDoubleSpinBox *m_cost = nullptr;
    QDoubleSpinBox *m_value = nullptr;
    QSpinBox *m_qty = nullptr;
    QPushButton *m_rpm = nullptr;
    QPushButton *m_recNum = nullptr;
    QPushButton *m_tabSave = nullptr;
    QLabel *m_infoLabelA = nullptr;
    QLabel *m_infoLabelB = nullptr;
    QLineEdit *m_infoA = nullptr;
    QLineEdit *m_infoB = nullptr;
    QHash<QString, QLabel *> m_customLabels; // DtCustS1 ... by name
    QLineEdit *m_fileA = nullptr;
    QLineEdit *m_fileB = nullptr;

    // Loaders: each writes the current row's value into its editor.
    QList<std::function<void()>> m_loaders;
    QHash<QString, QWidget *> m_editorOf; // column -> editor

    QLabel *m_lbRecCount = nullptr;
    QLabel *m_lbGridCount = nullptr;
    QLabel *m_lbGridCost = nullptr;
    QLabel *m_lbGridValue = nullptr;
    QLabel *m_lbStripSetting = nullptr;

    QHash<QString, QAction *> m_actions;
    QMenu *m_popup = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QHash<QString, QMenu *> m_menus;

    RecordGridSettings m_gridSettings;
    bool m_quiet = false;     // opening/closing and bulk commands
    bool m_loading = false;   // editors being filled from the row
    bool m_showButtons = false;
    bool m_showLocate = false;
    bool m_filterNavigated = false;
    bool m_closed = false;
    int m_locateRow = -1;
    qint64 m_filterKeepKey = 0;

    RecordGraphics *m_graphics = nullptr;
    void wireGraphics();
};
