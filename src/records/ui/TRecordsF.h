#pragma once

#include "app/WindowResults.h"
#include "io/DiscogsPaste.h"
#include "io/DiscogsReplies.h"
#include "platform/DataSet.h"
#include "platform/GridLayout.h"
#include "records/BulkCommand.h"
#include "records/LookupLists.h"
#include "records/RecordGridSettings.h"

#include <QDialog>

#include <functional>

class DataGrid;
class GridModel;
class QAction;
class QKeyEvent;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QTableView;
class RecordCommands;
class RecordCustomPage;
class RecordDetailKeys;
class RecordEditors;
class RecordGeneralPage;
class RecordGraphics;
class RecordGridPage;
class RecordLocatePanel;
class RecordNavigator;
class RecordRules;
class RecordSleeves;
class StripPreviewPanel;

// The Records window: the record table as a grid for finding, filtering,
// selecting and marking records, and as a detail view for entering and
// editing one record. Both views work on one record table cursor (a
// DataSet over recs) that follows the grid's focused row, filter and sort;
// every save passes through the record rules.
//
// Its parts, each in its own file:
//   RecordGridPage      the grid page and the grid summary
//   RecordGeneralPage   the detail view's General page
//   RecordCustomPage    the detail view's Custom Fields page
//   RecordGraphicsPage  the detail view's Graphics page (RecordGraphics runs it
//                       and the strip panel, StripPreviewPanel)
//   RecordEditors       the detail editors bound to the record table
//   RecordDetailKeys    the keyboard of the detail view
//   RecordNavigator, RecordLocatePanel   Prior/Next and the locate panel
//   RecordCommands      the menus, the tool bar and the pop-up menu
// This class wires them to the record table and runs the commands.
//
// The main panel shows it modally; it closes with ResultTitleStrips to
// open the Title Strips window and with ResultArtists to open the Artists
// window.
class TRecordsF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultTitleStrips = WindowResults::Yes;
    static constexpr int ResultArtists = WindowResults::Artists;
    // The grid layout file in the Grids folder and its view name.
    static constexpr const char *LayoutFile = "Records.ini";
    static constexpr const char *LayoutView = "RecTable";

    explicit TRecordsF(QWidget *parent = nullptr);
    ~TRecordsF() override;

    // The opening sequence (run when the window is shown).
    void prepareToShow();
    // The closing sequence: saves or cancels a pending edit, writes the
    // window's settings and the grid layout. False keeps the window open
    // (a save the database refused).
    bool finishClosing();

    DataSet &recordTable() { return *m_recs; }
    RecordRules &rules() { return *m_rules; }
    GridModel &gridModel() { return *m_model; }
    DataGrid *dataGrid() const;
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
    // Tools, "Cost and Value Adjustments" and "More Cost and Value Info".
    void costValueAdjustments();
    void costValueInfo();

    // Tab stops and upper case from settings().tabStops.
    void applyTabStopsAndCase();
    // Custom field names from settings().customFields.
    void applyCustomFieldNames();
    // The currency symbol of the preferences in the grid, the summary and
    // the cost and value boxes.
    void applyCurrencyFormat();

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
    // The sleeve page, its commands and the sleeve viewer.
    RecordSleeves &sleeves() { return *m_sleeves; }

    // Opens the Preferences window (Tools, "Preferences", and the detail
    // page's tab stops link; both are hidden while none is set).
    void setPreferencesOpener(std::function<void()> opener);

    // Paste from Discogs (Records menu and pop-up, and at a new record when
    // the preference "Open the Discogs Paste Window" is on): the opener
    // shows the paste window and returns what the user accepted. The
    // commands are hidden while none is set.
    using DiscogsPaster = std::function<std::optional<DiscogsPaste::Release>(QWidget *parent)>;
    void setDiscogsPaster(DiscogsPaster paster);
    // Fills the record being entered from the paste window.
    void pasteFromDiscogs();
    // Puts pasted values into the record being entered; the artist, label
    // and style join their lists.
    void applyDiscogsPaste(const DiscogsPaste::Release &pasted);

    // Look Up on Discogs (Records menu and pop-up, and at a new record when
    // the preference "Open the Discogs Look-Up Window" is on), in the same
    // way: the opener shows the look-up window and returns what the user
    // accepted; the commands are hidden while none is set.
    using DiscogsLookUp = std::function<std::optional<DiscogsReplies::LookedUp>(QWidget *parent)>;
    void setDiscogsLookUp(DiscogsLookUp lookUp);
    void lookUpOnDiscogs();
    // The paste's fields as applyDiscogsPaste puts them, then the B side
    // artist, the speed, and the picture in the first empty sleeve slot.
    void applyDiscogsLookUp(const DiscogsReplies::LookedUp &found);
    void saveSleevePicture(int slot, const DiscogsReplies::LookedUp &found);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void wireCommands();
    void wireGridPage();
    void wireDetailPages();
    void wireGraphics();
    void wireRules();

    void loadEditors();
    void commitArtistBoxes();
    void addSavedLookupValues();
    void showDisplayModeMenu();

    // Grid <-> record table.
    void onGridCurrentChanged();
    void onGridFilterChanged();
    void onGridSortChanged();
    void refreshGrid(qint64 keepKey);

    void updateNavigator();
    void updateCommands();
    void updateSelectedCount();
    void setShowButtons(bool on);
    void setShowLocatePanel(bool on);
    void applyGridSettings();
    void afterInfoLinesChanged();
    void togglePrintMark();
    void markSelected(bool mark);
    void markAll(bool mark);
    void modifySelected();
    // Location menu: the relocations, then the grid shows the result.
    void relocateSelected();
    void moveRecords();
    void relocateAll();
    void findRecord();
    void songList();
    void gridList();
    void goToRecord(qint64 rloc);
    // The duplicate check before a new record: true to go on with the new
    // record (title: the A-side title it starts with).
    bool checkForDuplicates(QString *title);
    void copyRecord();
    // Escape: cancels the edit in progress (asking first whether to save
    // it when something was changed); otherwise nothing.
    void escapePressed();
    // Makes the record the grid's focused and only highlighted row.
    void showRecordInGrid(qint64 key);
    void openPreferences();
    // Runs a record rule command on the shown record, then shows its result.
    void runRule(const std::function<void()> &rule);
    RecordRows gridRows() const;

    DataSet *m_recs = nullptr;
    DataSet *m_artists = nullptr;
    RecordRules *m_rules = nullptr;
    GridModel *m_model = nullptr;

    RecordCommands *m_commands = nullptr;
    RecordDetailKeys *m_keys = nullptr;
    RecordEditors *m_editors = nullptr;
    QStackedWidget *m_pages = nullptr;
    RecordGridPage *m_gridPage = nullptr;
    QTabWidget *m_detailTabs = nullptr;
    RecordGeneralPage *m_general = nullptr;
    RecordCustomPage *m_custom = nullptr;
    RecordNavigator *m_navigator = nullptr;
    RecordLocatePanel *m_locatePanel = nullptr;
    StripPreviewPanel *m_stripPanel = nullptr;
    RecordGraphics *m_graphics = nullptr;
    RecordSleeves *m_sleeves = nullptr;

    RecordGridSettings m_gridSettings;
    bool m_quiet = false;     // opening/closing and bulk commands
    bool m_showButtons = false;
    bool m_showLocate = false;
    bool m_filterNavigated = false;
    bool m_closed = false;
    bool m_addAnother = false;        // "Enter another record?" was answered Yes
    std::function<void()> m_openPreferences;
    DiscogsPaster m_discogsPaster;
    DiscogsLookUp m_discogsLookUp;
    bool m_committingArtists = false; // a question box takes the focus away
    qint64 m_filterKeepKey = 0;
    // Look-up values of the record being saved that may be new to their lists.
    QList<LookupValue> m_savedLookupValues;
};
