/*
 * Runs the Records window: a grid page and a tabbed detail page over one record table (the "recs"
 * DataSet) and a GridModel over the same table keyed by RLOC. The constructor builds the widgets
 * first and then wires menu commands, grid, detail pages, graphics and record rules, in that
 * order, since each wiring step uses widgets the build made. The grid's filter, sort and current
 * row are copied into the record table, and each move ends in loadEditors, which refills the
 * editors, command states, navigator and graphics. Saves go through the record table, whose post
 * hooks add new look-up values and refresh the grid onto the saved row.
 */
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/SettingsSignals.h"
#include "app/TextHelpers.h"
#include "lists/ui/TArtFileF.h"
#include "platform/GridFilter.h"
#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "records/RecordGridColumns.h"
#include "records/RecordRules.h"
#include "records/ui/RecordCommands.h"
#include "records/ui/RecordCustomPage.h"
#include "records/ui/RecordDetailKeys.h"
#include "records/ui/RecordDialogs.h"
#include "records/ui/RecordEditors.h"
#include "records/ui/RecordGeneralPage.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/RecordGraphicsPage.h"
#include "records/ui/RecordGridPage.h"
#include "records/ui/RecordNavigation.h"
#include "records/ui/StripPreviewPanel.h"
#include "reports/ui/RecordSleeves.h"
#include "reports/ui/SleevePage.h"
#include "reports/ui/TBSideCrossF.h"
#include "reports/ui/TGridAppF.h"

#include <QAction>
#include <utility>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TRecordsF::TRecordsF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecordsF"));
    setWindowTitle(QStringLiteral("Records"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // One connection serves the record table, the artist table and the grid model, so all three
    // see the same database.
    const QSqlDatabase db = Database::connection();
    m_recs = new DataSet(QStringLiteral("recs"), db, this);
    m_artists = new DataSet(QStringLiteral("ARTISTS"), db, this);
    // The rules work on the record table and look artists up in the artist table; the destructor
    // deletes them first.
    m_rules = new RecordRules(*m_recs, m_artists, settings(), this);
    m_model = new GridModel(db, QStringLiteral("recs"), QStringLiteral("RLOC"), recordsWindowGridColumns(), this);

    // buildUi must run before the wiring steps, which connect to the commands, navigator, pages
    // and panels it creates.
    buildUi();
    installRecordDialogs(*m_rules, this);
    wireCommands();
    wireGridPage();
    wireDetailPages();
    wireGraphics();
    wireRules();
}

TRecordsF::~TRecordsF()
{
    // The rules hook into the record table; they go first.
    delete m_rules;
    m_rules = nullptr;
    // The session's recordsActive flag is cleared here only when m_closed is not set.
    if (!m_closed)
        session().recordsActive = false;
}

// --- Building ------------------------------------------------------------

namespace {
// The least height the window needs with its detail page scrolled.
constexpr int kMinimumHeight = 560;
} // namespace

void TRecordsF::buildUi()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    m_commands = new RecordCommands(this);
    box->setMenuBar(m_commands->menuBar());
    box->addWidget(m_commands->toolBar());

    m_keys = new RecordDetailKeys(this);
    m_editors = new RecordEditors(*m_recs, m_keys, this);
    // The editors ask the window whether it is quiet (opening, closing or in a bulk command)
    // through this callback.
    m_editors->quiet = [this] { return m_quiet; };

    // The grid page is added first and the detail page second, so index 0 is the grid and index 1
    // the detail page; isDetailPage, showGridPage and showDetailPage rely on these indexes.
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("PcRecords"));
    m_gridPage = new RecordGridPage(*m_model);
    m_pages->addWidget(m_gridPage);

    auto *detail = new QWidget;
    detail->setObjectName(QStringLiteral("TabRecDetail"));
    auto *detailBox = new QVBoxLayout(detail);
    detailBox->setContentsMargins(4, 4, 4, 4);
    m_detailTabs = new QTabWidget;
    m_detailTabs->setObjectName(QStringLiteral("PcRecordInfo"));
    m_general = new RecordGeneralPage(*m_editors);
    m_custom = new RecordCustomPage(*m_editors);
    // On a low screen the editors keep their room and the page scrolls.
    auto scrolled = [](QWidget *page) {
        auto *area = new QScrollArea;
        area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setWidget(page);
        return area;
    };
    m_detailTabs->addTab(scrolled(m_general), QStringLiteral("General"));
    m_detailTabs->addTab(scrolled(m_custom), QStringLiteral("Custom Fields"));
    m_detailTabs->addTab(new RecordGraphicsPage, QStringLiteral("Graphics"));
    m_detailTabs->addTab(new SleevePage, QStringLiteral("Sleeve Images"));
    detailBox->addWidget(m_detailTabs);
    m_pages->addWidget(detail);
    box->addWidget(m_pages, 1);

    m_navigator = new RecordNavigator;
    box->addWidget(m_navigator);

    m_stripPanel = new StripPreviewPanel;
    m_stripPanel->setObjectName(QStringLiteral("PnBottom"));
    // The grid page's summary widget is shown in the bottom panel's summary area, not on the grid
    // page.
    m_stripPanel->summaryArea()->addWidget(m_gridPage->summary());
    box->addWidget(m_stripPanel);

    // The locate panel gets the record table's current key and a jump callback; the jump returns
    // false when the key is not among the grid's rows (for example, filtered out) and otherwise
    // shows that row as current and selected.
    m_locatePanel = new RecordLocatePanel(*m_model, [this] { return m_recs->key(); }, [this](qint64 key) {
        if (m_model->rowOfKey(key) < 0)
            return false;
        showRecordInGrid(key);
        return true;
    });
    m_locatePanel->hide();
    box->addWidget(m_locatePanel);

    // Enter in an editor never presses a button of the window by default.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // F10 opens the first menu, as Alt and a menu's letter open that menu.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Activating the first menu bar action opens that menu; with no actions nothing happens.
    connect(f10, &QShortcut::activated, this, [this] {
        QMenuBar *bar = m_commands->menuBar();
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
    setMinimumWidth(780);
}

void TRecordsF::wireCommands()
{
    // Connects a named action's triggered signal to a command; every menu and popup entry below
    // goes through this helper, so each name must exist in RecordCommands.
    auto run = [this](const char *name, std::function<void()> command) {
        connect(m_commands->action(name), &QAction::triggered, this, std::move(command));
    };
    run("MnSave", [this] { saveRecord(); });
    run("MnCancel", [this] { cancelRecord(); });
    run("MnClose", [this] { reject(); });
    run("MnColorSchemes", [this] { chooseColorScheme(); });
    connect(m_commands->action("MnInstBar"), &QAction::triggered, this, &TRecordsF::setInstructionBarShown);
    connect(m_commands->action("MnAutoHeightHeader"), &QAction::triggered, this, &TRecordsF::setAutoHeightHeader);
    connect(m_commands->action("MnAutoHeightRow"), &QAction::triggered, this, &TRecordsF::setAutoHeightRows);
    run("MnFilterPos", [this] { setFilterBarOnTop(!m_gridSettings.filterPosTop); });
    run("MnRecGrid", [this] { showGridPage(); });
    run("MnRecDetail", [this] { showDetailPage(); });
    run("MnButtons", [this] { setShowButtons(!m_showButtons); });
    run("MnLocatePanel", [this] { setShowLocatePanel(!m_showLocate); });
    // An edit in progress is saved first; when the save fails the filter builder does not open and
    // the edit stays.
    run("MnFilterDialog", [this] {
        if (m_recs->isEditing() && !saveRecord())
            return;
        dataGrid()->openFilterBuilder();
    });
    run("MnClearFilter", [this] { clearFilter(); });
    run("MnAddRec", [this] { addRecord(); });
    run("MnDelRec", [this] { deleteRecord(); });
    run("MnDelSelected", [this] { deleteSelectedRecords(); });
    run("MnModifySelected", [this] { modifySelected(); });
    run("MnFind", [this] { findRecord(); });
    run("MnArtists", [this] { goToArtists(); });
    run("MnSongList", [this] { songList(); });
    run("MnGridList", [this] { gridList(); });
    run("MnBSideCross", [this] {
        if (m_recs->isEditing() && !saveRecord())
            return;
        // The B-side cross reference dialog may ask, through the session, to open a record when it
        // closes; the flag is reset before the jump so the request is used once.
        TBSideCrossF dialog(Database::connection(), settingsFilePath(programFolders().data), this);
        if (dialog.exec() == QDialog::Accepted && session().openRecordsAfter) {
            session().openRecordsAfter = false;
            goToRecord(session().openRecordsRloc);
        }
    });
    run("MnSelectAll", [this] { gridSelectAll(); });
    run("MnClearSelections", [this] { gridClearSelection(); });
    run("MnSelectCurrent", [this] { gridSelectCurrent(true); });
    run("MnUnselectCurrent", [this] { gridSelectCurrent(false); });
    run("MnMarkCurrent", [this] { togglePrintMark(); });
    run("MnMarkSelected", [this] { markSelected(true); });
    run("MnUnmarkSelected", [this] { markSelected(false); });
    run("MnMarkAll", [this] { markAll(true); });
    run("MnUnmarkAll", [this] { markAll(false); });
    run("MnPrintCopies", [this] { updatePrintCopies(); });
    run("MnRelocateSelected", [this] { relocateSelected(); });
    run("MnMoveRecords", [this] { moveRecords(); });
    run("MnRelocateAll", [this] { relocateAll(); });
    run("MnTStrips", [this] { goToTitleStrips(); });
    // Each rule command goes through runRule, so the editors are reloaded from the record table
    // after the rule has changed it.
    run("MnChangeRecNum", [this] { runRule([this] { m_rules->changeRecordNumber(); }); });
    run("MnChangeRPM", [this] {
        // Changing the speed needs a record: a current row or an edit in progress; otherwise the
        // command does nothing.
        if (m_recs->position() < 0 && !m_recs->isEditing())
            return;
        runRule([this] { m_rules->changeSpeed(); });
    });
    run("MnCopyRec", [this] { copyRecord(); });
    run("MnFlip", [this] { runRule([this] { m_rules->flipSides(); }); });
    run("MnCapitalize", [this] { runRule([this] { m_rules->changeTitleCase(RecordRules::TitleCase::Upper); }); });
    run("MnProper", [this] { runRule([this] { m_rules->changeTitleCase(RecordRules::TitleCase::Proper); }); });
    run("MnLowerCase", [this] { runRule([this] { m_rules->changeTitleCase(RecordRules::TitleCase::Lower); }); });
    run("MnRebuildDispArtist", [this] { runRule([this] { m_rules->rebuildDisplayArtist(); }); });
    run("MnConfigInfoLines", [this] { configureInfoLines(); });
    run("MnRebuildInfoLines", [this] { rebuildAllInfoLines(); });
    run("MnCostValue", [this] { costValueAdjustments(); });
    run("MnCostValueInfo", [this] { costValueInfo(); });
    run("PmFilterA", [this] { filterOnArtist(m_recs->string(QStringLiteral("ARTISTA"))); });
    run("PmFilterB", [this] { filterOnArtist(m_recs->string(QStringLiteral("ARTISTB"))); });
    run("PmBackground", [this] { m_graphics->changeBackground(); });
    run("PmStar", [this] { m_graphics->changeStar(); });
    run("MnPreferences", [this] { openPreferences(); });
    run("MnDiscogs", [this] { pasteFromDiscogs(); });
    run("MnDiscogsLookUp", [this] { lookUpOnDiscogs(); });

    connect(m_commands->titleStripsMenu(), &QMenu::aboutToShow, this, &TRecordsF::updateCommands);
    connect(m_commands->toolsMenu(), &QMenu::aboutToShow, this, [this] {
        // The Copy entry's caption is set each time the Tools menu opens, from the A side song
        // title; an ampersand in a QAction text marks a shortcut letter, hence EscapeAmpersand.
        m_commands->action("MnCopyRec")
            ->setText(QStringLiteral("Co&py ") + EscapeAmpersand(m_recs->string(QStringLiteral("SONGA"))));
    });

    // The navigator's Save and Cancel are the commands' buttons too.
    QAction *save = m_commands->action("MnSave");
    QAction *cancel = m_commands->action("MnCancel");
    // Clicks on the navigator's buttons trigger the actions, and the actions' enabled state is
    // copied to the buttons, so both stay in step with updateCommands.
    connect(m_navigator->saveButton(), &QPushButton::clicked, save, &QAction::trigger);
    connect(m_navigator->cancelButton(), &QPushButton::clicked, cancel, &QAction::trigger);
    connect(save, &QAction::enabledChanged, m_navigator->saveButton(), &QPushButton::setEnabled);
    connect(cancel, &QAction::enabledChanged, m_navigator->cancelButton(), &QPushButton::setEnabled);
    // Prior and Next move the record table through the grid's rows; updateNavigator enables them.
    connect(m_navigator->priorButton(), &QPushButton::clicked, this, &TRecordsF::priorRecord);
    connect(m_navigator->nextButton(), &QPushButton::clicked, this, &TRecordsF::nextRecord);

    // The locate panel's mark button toggles the current record's print mark, and its hide request
    // unticks the panel through setShowLocatePanel.
    connect(m_locatePanel, &RecordLocatePanel::markClicked, this, &TRecordsF::togglePrintMark);
    connect(m_locatePanel, &RecordLocatePanel::hideRequested, this, [this] { setShowLocatePanel(false); });
}

// The window keeps the record table on the grid's filter and sort; the
// grid's own handlers (current row, selection) run first.
void TRecordsF::wireGridPage()
{
    DataGrid *grid = dataGrid();
    // The popup's command states are brought up to date before it is shown at the requested point.
    connect(m_gridPage, &RecordGridPage::popupRequested, this, [this](const QPoint &at) {
        updatePopupMenu();
        m_commands->popup()->exec(at);
    });
    connect(grid, &DataGrid::currentKeyChanged, this, [this] { onGridCurrentChanged(); });
    connect(grid, &DataGrid::selectedKeysChanged, this, [this] { updateSelectedCount(); });
    connect(grid, &DataGrid::rowDoubleClicked, this, [this] { showDetailPage(); });
    // The print check boxes are the grid's only editable cells; a change is
    // saved through the record table.
    m_model->setEditHandler([this](qint64 key, const QString &column, const QVariant &value) {
        // The change is written to the row of the given key; when that row is not current and
        // cannot be located, the edit is refused.
        if (m_recs->key() != key && !m_recs->locate(key))
            return false;
        QVariant v = value;
        // A check box cell may deliver a Qt::CheckState int: 2 (Checked) becomes true, 0 and 1
        // (Partially checked) become false; other values are converted by toBool, e.g. 1 gives
        // true.
        if (v.typeId() == QMetaType::Int && (column == QLatin1String("PRINT") || column == QLatin1String("STARPRINT")))
            v = (value.toInt() == Qt::Checked);
        m_recs->setValue(column, v.toBool());
        // The edit counts as done only when the post succeeds; the posted signal then refreshes
        // the grid and editors.
        return m_recs->post();
    });
    // Filter and sort changes in the grid are mirrored into the record table by their handlers
    // below.
    connect(m_model, &GridModel::filterChanged, this, [this] { onGridFilterChanged(); });
    connect(m_model, &GridModel::sortChanged, this, [this] { onGridSortChanged(); });
}

void TRecordsF::wireDetailPages()
{
    // The detail key handler acts only while the detail page is shown and calls back into the
    // window to commit artist boxes and look-ups and to move focus.
    m_keys->active = [this] { return isDetailPage(); };
    m_keys->commitArtists = [this] { commitArtistBoxes(); };
    m_keys->commitLookup = [this](QComboBox *combo) { m_editors->commitLookup(combo); };
    m_keys->moveFocus = [this](bool next) { focusNextPrevChild(next); };
    m_keys->setArtistBoxes({m_general->artistA(), m_general->artistB()});
    m_keys->setUnscrolledBoxes({m_general->artistA(), m_general->artistB(), m_general->labelBox(),
                                m_general->styleBox(), m_general->conditionBox()});

    // Any editor change redraws the title strip preview in the bottom panel.
    connect(m_editors, &RecordEditors::valueChanged, this, [this] { m_graphics->refreshStripPreview(); });
    connect(m_general, &RecordGeneralPage::artistBoxLeft, this, &TRecordsF::commitArtistBoxes);
    connect(m_general, &RecordGeneralPage::speedClicked, this, [this] {
        // Speed and record number changes need a current row or an edit in progress, as for the
        // menu commands.
        if (m_recs->position() < 0 && !m_recs->isEditing())
            return;
        runRule([this] { m_rules->changeSpeed(); });
    });
    connect(m_general, &RecordGeneralPage::recordNumberClicked, this, [this] {
        if (m_recs->position() < 0 && !m_recs->isEditing())
            return;
        runRule([this] { m_rules->changeRecordNumber(); });
    });
    connect(m_general, &RecordGeneralPage::yearALeft, this, [this] {
        // The A side year rule runs on leaving its box only while a new record is being inserted.
        if (m_recs->state() == DataSet::State::Insert)
            runRule([this] { m_rules->yearALeft(); });
    });
    connect(m_general, &RecordGeneralPage::saveClicked, this, [this] {
        // The adding flag is read before saveRecord so the state from before the save decides;
        // focus returns to the A side artist only when an existing record was saved and the table
        // left editing.
        const bool adding = session().adding;
        saveRecord();
        if (!adding && !m_recs->isEditing())
            m_general->artistA()->setFocus();
    });
    connect(m_general, &RecordGeneralPage::displayModeClicked, this, &TRecordsF::showDisplayModeMenu);
    connect(m_general, &RecordGeneralPage::tabStopsClicked, this, &TRecordsF::openPreferences);
    connect(m_custom, &RecordCustomPage::namesChanged, this, &TRecordsF::applyCustomFieldNames);
}

// The bottom panel's preview and the Graphics page follow the record table;
// neither redraws while the window opens, closes or runs a bulk command.
void TRecordsF::wireGraphics()
{
    auto *page = findChild<RecordGraphicsPage *>();
    RecordGraphics::Host host;
    // Graphics also stay quiet while the editors are loading, so a load does not redraw once per
    // field.
    host.quiet = [this] { return m_quiet || m_editors->isLoading(); };
    host.gridPageShown = [this] { return !isDetailPage(); };
    host.selectedKeys = [this] { return gridSelectedKeys(); };
    // After a bulk command the grid is refreshed onto the current record when rows changed and the
    // selection is cleared when asked, as for the Modify Selected window's result.
    host.bulkDone = [this](const BulkCommandResult &r) {
        if (r.changed)
            refreshGrid(m_recs->key());
        if (r.clearSelection)
            gridClearSelection();
    };
    host.recordChanged = [this] { loadEditors(); };
    // Showing the Graphics page switches to the detail page first, then to its tab.
    host.showGraphicsPage = [this, page] {
        showDetailPage();
        m_detailTabs->setCurrentWidget(page);
    };
    host.closeWindow = [this] { reject(); };
    host.showSleeve = [this] { m_sleeves->toggleViewer(); };
    host.dialogParent = this;
    m_graphics = new RecordGraphics(*m_recs, m_stripPanel, page, host, this);

    auto *sleevePage = findChild<SleevePage *>();
    RecordSleeves::Host sleeveHost;
    sleeveHost.recordChanged = [this] { loadEditors(); };
    // Unlike the Graphics page, the detail page is shown only when the grid page is current, so
    // loadEditors is not run again when already on it.
    sleeveHost.showSleevePage = [this, sleevePage] {
        if (!isDetailPage())
            showDetailPage();
        m_detailTabs->setCurrentWidget(sleevePage);
    };
    sleeveHost.viewerShown = [this](bool shown) { m_stripPanel->setSleeveShown(shown); };
    sleeveHost.dialogParent = this;
    m_sleeves = new RecordSleeves(*m_recs, sleevePage, sleeveHost, this);
}

void TRecordsF::wireRules()
{
    // The Artist File Name dialog for a new artist: the proposed file name,
    // which the user may change; for a new A side name the box takes the
    // letter case of the A side artist box.
    m_rules->askArtistFileName = [this](const ArtistFileRequest &r) {
        // The A side artist box's "caps" property decides the letter case only for a new A side
        // name; every other request passes false.
        return TArtFileF::ask(r, r.newASide && m_general->artistA()->lineEdit()->property("caps").toBool(), this);
    };
    // The detail page's Save follows the record table's state (updateCommands).
    connect(m_rules, &RecordRules::saveCancelEnabledChanged, this, [this] { updateCommands(); });
    // The Tools menu is enabled both as a menu and as its menu bar entry, so it can be neither
    // opened nor reached from the bar when off.
    connect(m_rules, &RecordRules::toolsMenuEnabledChanged, this, [this](bool on) {
        m_commands->toolsMenu()->setEnabled(on);
        m_commands->toolsMenu()->menuAction()->setEnabled(on);
    });
    // The next record starts once the save is through (saveRecord).
    connect(m_rules, &RecordRules::addAnotherRequested, this, [this] { m_addAnother = true; });
    // The rules report the title strip artist's display mode and the General page shows it.
    connect(m_rules, &RecordRules::displayModeChanged, m_general, &RecordGeneralPage::showDisplayMode);
    connect(m_rules, &RecordRules::recordTypeChanged, this, [this] { updateCommands(); });
    // The new record is set up completely before the paste window opens.
    connect(m_rules, &RecordRules::openDiscogsPasteRequested, this, [this] { pasteFromDiscogs(); },
            Qt::QueuedConnection);
    connect(m_rules, &RecordRules::openDiscogsLookUpRequested, this, [this] { lookUpOnDiscogs(); },
            Qt::QueuedConnection);
    // When the rules switch the filter off, the current key is kept so onGridFilterChanged returns
    // to this record instead of the first row.
    connect(m_rules, &RecordRules::filterSwitchedOff, this, [this] {
        m_filterKeepKey = m_recs->key();
        m_model->clearFilter();
    });
    // Every state change of the record table (browse, edit, insert) refreshes the command states
    // and the navigator.
    connect(m_recs, &DataSet::stateChanged, this, [this] {
        updateCommands();
        updateNavigator();
    });
    // A look-up value typed that is new to its list joins the list once the
    // record holding it is saved (never while the box is being left).
    m_recs->addBeforeHook(DataSet::Event::Post, [this](DataSet &ds) {
        // The look-up values new to their lists are collected before the post, while the record
        // still holds them, and added after it.
        m_savedLookupValues = changedLookupValues(ds);
        return true;
    });
    m_recs->addAfterHook(DataSet::Event::Post, [this](DataSet &) { addSavedLookupValues(); });
    // After a save the record table is re-read, the grid refreshed onto the saved key and the
    // editors reloaded.
    connect(m_recs, &DataSet::posted, this, [this](qint64 key) {
        m_recs->refresh();
        refreshGrid(key);
        loadEditors();
    });
    // A currency or custom field name changed in Preferences shows at once.
    connect(&settingsSignals(), &SettingsSignals::preferencesChanged, this, [this] {
        // The grid page's own preferences are applied after the currency format and the custom
        // field names.
        applyCurrencyFormat();
        applyCustomFieldNames();
        m_gridPage->applyPreferences();
    });
}

// --- The detail editors ----------------------------------------------------

void TRecordsF::loadEditors()
{
    // Loading refills every editor from the record table; the command states, navigator and record
    // graphics follow from the loaded record.
    m_editors->load();
    m_general->showDisplayMode(m_rules->isManualDisplayMode());
    updateCommands();
    updateNavigator();
    // The graphics and sleeve helpers are created in wireGraphics, after the first loads may
    // already happen, hence the null checks.
    if (m_graphics)
        m_graphics->showRecordGraphics();
    if (m_sleeves)
        m_sleeves->showRecord();
}

void TRecordsF::addSavedLookupValues()
{
    // std::exchange empties the collected list, so each value is added once even when another post
    // follows.
    const QList<LookupValue> values = std::exchange(m_savedLookupValues, {});
    bool added = false;
    for (const LookupValue &v : values) {
        QString error;
        const LookupAdd result = addLookupValue(Database::connection(), v.list, v.value, &error);
        // Each failed value is reported on its own; a value that was neither added nor failed is
        // passed over silently.
        if (result == LookupAdd::Failed)
            Prompter::current().error(QStringLiteral("The new entry could not be added.\n") + v.value);
        added = added || result == LookupAdd::Added;
    }
    // The look-up boxes are refilled once, and only when at least one value was added.
    if (added)
        m_editors->fillLookups();
}

void TRecordsF::runRule(const std::function<void()> &rule)
{
    // The rule changes the record table; the reload makes the editors, commands and navigator show
    // its result.
    rule();
    loadEditors();
}

void TRecordsF::commitArtistBoxes()
{
    // The flag stops a second commit while one is running, since the rules and loadEditors move
    // focus and leave the boxes again.
    if (m_editors->isLoading() || m_quiet || m_committingArtists)
        return;
    // With no current row and no edit there is no record to write the artists to.
    if (!m_recs->isEditing() && m_recs->position() < 0)
        return;
    m_committingArtists = true;
    bool changed = false;
    // Only a box the user changed counts: the A side may fill the B side.
    const QString a = m_general->artistA()->currentText();
    const QString b = m_general->artistB()->currentText();
    // The B side change is judged before the A side rule runs, because that rule may fill the B
    // side; the second test then skips a B box that now matches.
    const bool bChanged = b != m_recs->string(QStringLiteral("ARTISTB"));
    if (a != m_recs->string(QStringLiteral("ARTISTA"))) {
        m_rules->artistAChanged(a);
        changed = true;
    }
    // Example: A box "X" typed, B box unchanged: bChanged is false and only artistAChanged runs,
    // even if that rule set ARTISTB.
    if (bChanged && b != m_recs->string(QStringLiteral("ARTISTB"))) {
        m_rules->artistBChanged(b);
        changed = true;
    }
    if (changed) {
        m_editors->fillLookups();
        loadEditors();
    }
    m_committingArtists = false;
}

void TRecordsF::showDisplayModeMenu()
{
    QMenu menu;
    const bool manual = m_rules->isManualDisplayMode();
    // The three commands need a record; the first two also depend on whether the title strip
    // artist is in manual mode, so only one of them is enabled at a time.
    const bool hasRow = m_recs->position() >= 0 || m_recs->isEditing();
    menu.addAction(QStringLiteral("Put Title Strip Artist in Manual Mode"), this, [this] {
        runRule([this] { m_rules->setManualDisplayMode(); });
    })->setEnabled(hasRow && !manual);
    menu.addAction(QStringLiteral("Return the Title Strip Artist to Auto Mode"), this, [this] {
        runRule([this] { m_rules->setAutoDisplayMode(); });
    })->setEnabled(hasRow && manual);
    menu.addAction(QStringLiteral("Rebuild Title Strip Artist"), this, [this] {
        runRule([this] { m_rules->rebuildDisplayArtist(); });
    })->setEnabled(hasRow);
    menu.addAction(QStringLiteral("Cancel"));
    // The menu opens at a fixed point of the window; choosing Cancel or closing the menu runs
    // nothing.
    menu.exec(mapToGlobal(QPoint(370, 375)));
}

// --- Grid and record table ------------------------------------------------

DataGrid *TRecordsF::dataGrid() const
{
    return m_gridPage->grid();
}

QTableView *TRecordsF::gridView() const
{
    return dataGrid()->view();
}

qint64 TRecordsF::gridCurrentKey() const
{
    return m_gridPage->currentKey();
}

bool TRecordsF::gridSetCurrentKey(qint64 key)
{
    return m_gridPage->setCurrentKey(key);
}

QList<qint64> TRecordsF::gridSelectedKeys() const
{
    return dataGrid()->selectedKeys();
}

void TRecordsF::gridSelectAll()
{
    dataGrid()->selectAll();
    updateSelectedCount();
}

void TRecordsF::gridClearSelection()
{
    dataGrid()->clearSelection();
    updateSelectedCount();
}

void TRecordsF::gridSelectCurrent(bool on)
{
    dataGrid()->selectCurrent(on);
    updateSelectedCount();
}

GridLayout TRecordsF::gridLayout() const
{
    return dataGrid()->gridLayout();
}

void TRecordsF::applyGridLayout(const GridLayout &layout)
{
    dataGrid()->applyGridLayout(layout);
}

QString TRecordsF::layoutPath() const
{
    // The grid layout file lives in the program's grids folder under the LayoutFile name.
    return programFolders().grids + QLatin1String(LayoutFile);
}

void TRecordsF::onGridCurrentChanged()
{
    // While quiet with the record table closed, grid moves are not followed.
    if (m_quiet && !m_recs->isOpen())
        return;
    const qint64 key = gridCurrentKey();
    // A key of 0 or less means no row; moving onto the record already current would only reload
    // it.
    if (key <= 0 || key == m_recs->key())
        return;
    // Locating leaves the row being edited, which may need a save; when that fails the grid is put
    // back on the edited record.
    if (!m_recs->locate(key)) {
        // A pending edit that could not be saved keeps the cursor where it is.
        if (m_recs->key() > 0)
            gridSetCurrentKey(m_recs->key());
        return;
    }
    // Saving the row left behind refreshes the grid onto that row.
    if (gridCurrentKey() != m_recs->key())
        gridSetCurrentKey(m_recs->key());
    loadEditors();
}

void TRecordsF::onGridFilterChanged()
{
    // The record table walks the grid's rows: same filter, and the same
    // focused row (kept when asked for, otherwise the first).
    const SqlFragment where = m_model->whereSql();
    // The record table takes the grid's WHERE text and its bound values, so both list the same
    // rows.
    m_recs->setFilter(where.sql, where.values);
    // Selected keys may no longer be in the filtered rows, so the selection is cleared.
    gridClearSelection();
    m_filterNavigated = false;
    // The kept key is used once: it is reset here and only set again by filterSwitchedOff.
    const qint64 keep = m_filterKeepKey;
    m_filterKeepKey = 0;
    qint64 target = 0;
    // Example: keep 42 with row 42 in the filtered rows gives 42; keep 42 filtered out or keep 0
    // gives the first key; no rows gives 0 and nothing is located.
    if (keep > 0 && m_model->rowOfKey(keep) >= 0)
        target = keep;
    else if (!m_model->keys().isEmpty())
        target = m_model->keys().first();
    if (target > 0) {
        m_recs->locate(target);
        showRecordInGrid(target);
    }
    loadEditors();
    m_gridPage->updateSummary();
    updateCommands();
    updateNavigator();
}

void TRecordsF::onGridSortChanged()
{
    // The current key is taken before the new order is set, and the record table and grid are then
    // moved back onto it.
    const qint64 key = m_recs->key();
    m_recs->setOrderBy(m_model->orderBySql().sql);
    if (key > 0) {
        m_recs->locate(key);
        gridSetCurrentKey(key);
    }
    updateNavigator();
}

void TRecordsF::showRecordInGrid(qint64 key)
{
    // When the key is not among the grid's rows nothing is selected.
    if (!gridSetCurrentKey(key))
        return;
    dataGrid()->selectKeys({key});
    updateSelectedCount();
}

void TRecordsF::refreshGrid(qint64 keepKey)
{
    m_model->refresh();
    // The grid keeps its selection through the refresh; moving onto the
    // row that is already current would drop it.
    auto moveTo = [this](qint64 key) { return gridCurrentKey() == key || gridSetCurrentKey(key); };
    // Example: keepKey 0, rows present and a current record 17: the grid moves to 17; keepKey 5
    // not in the grid: the grid also falls back to the record table's key.
    if (!(keepKey > 0 && moveTo(keepKey)) && !m_model->keys().isEmpty() && m_recs->key() > 0)
        moveTo(m_recs->key());
    m_gridPage->updateSummary();
    updateSelectedCount();
}

// --- Views ----------------------------------------------------------------

bool TRecordsF::isDetailPage() const
{
    // Index 1 is the detail page (see buildUi).
    return m_pages->currentIndex() == 1;
}

void TRecordsF::showGridPage()
{
    // The artist boxes are committed before the save so a typed but not yet left artist is saved;
    // when the save fails the detail page stays.
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        if (m_recs->isEditing() && !saveRecord())
            return;
    }
    // Going to the grid ends any adding session.
    session().adding = false;
    m_pages->setCurrentIndex(0);
    gridView()->setFocus();
    updateCommands();
    updateNavigator();
}

void TRecordsF::showDetailPage()
{
    m_pages->setCurrentIndex(1);
    // The sleeve helper is set to slot 1 each time the detail page opens.
    m_sleeves->setCurrentSlot(1);
    loadEditors();
    // The manual display artist check runs only for a saved record being browsed, not while quiet
    // or editing.
    if (!m_quiet && !m_recs->isEditing() && m_recs->position() >= 0)
        runRule([this] { m_rules->checkManualDisplayArtist(); });
    if (m_detailTabs->currentIndex() == 0)
        m_general->artistA()->setFocus();
    updateCommands();
    updateNavigator();
}

// Every command's enabled state, caption and visibility, in one place.
void TRecordsF::updateCommands()
{
    RecordCommandState s;
    s.editing = m_recs->isEditing();
    s.inserting = m_recs->state() == DataSet::State::Insert;
    s.gridPage = !isDetailPage();
    // A record counts as present when the table has a current row or an edit is open, e.g. a new
    // record not yet saved.
    s.hasRow = m_recs->position() >= 0 || s.editing;
    s.filtered = m_model->isFiltered();
    s.selected = dataGrid()->selectedCount();
    // The print mark, captions and artists are read from the current record, so an edit changes
    // menu captions too.
    s.printMarked = m_recs->boolean(QStringLiteral("PRINT"));
    s.buttonCaptions = m_showButtons;
    s.locatePanel = m_showLocate;
    s.filterBarOnTop = m_gridSettings.filterPosTop;
    s.artistA = m_recs->string(QStringLiteral("ARTISTA"));
    s.artistB = m_recs->string(QStringLiteral("ARTISTB"));
    m_commands->update(s);
    m_general->saveButton()->setEnabled(s.editing);
    // The navigator shows only on the detail page.
    m_navigator->setVisible(!s.gridPage);
    // Record type "78" picks the 78 display name for the strip setting; any other type picks the
    // 45 name.
    m_stripPanel->setStripSettingName(settings().recordType == QLatin1String("78") ? settings().printDisplayName78()
                                                                                   : settings().printDisplayName45());
}

void TRecordsF::updatePopupMenu()
{
    updateCommands();
}

QMenu *TRecordsF::popupMenu()
{
    updatePopupMenu();
    return m_commands->popup();
}

void TRecordsF::updateNavigator()
{
    const int rows = int(m_model->keys().size());
    // With an edit open or fewer than two rows there is nowhere to move; outside a filter the
    // filter-navigation flag is reset too.
    if (m_recs->isEditing() || rows < 2) {
        m_navigator->setMoves(false, false);
        if (!m_model->isFiltered())
            m_filterNavigated = false;
        return;
    }
    if (m_model->isFiltered()) {
        // The first navigator update after filtering jumps to the first filtered row and enables
        // only Next.
        if (!m_filterNavigated) {
            m_filterNavigated = true;
            showRecordInGrid(m_model->keys().first());
            m_navigator->setMoves(false, true);
            return;
        }
    } else {
        m_filterNavigated = false;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    // Example: 5 rows with the record on row 0 gives Prior off, Next on; on row 4, Prior on, Next
    // off; a record not in the grid (row -1) disables both.
    m_navigator->setMoves(row > 0, row >= 0 && row < rows - 1);
}

void TRecordsF::updateSelectedCount()
{
    // The box reads, for example, "3 Selected"; the command states follow, since several commands
    // depend on the count.
    m_commands->selectedBox()->setText(QString::number(dataGrid()->selectedCount()) + QStringLiteral(" Selected"));
    updateCommands();
}

void TRecordsF::setShowButtons(bool on)
{
    m_showButtons = on;
    // showButtonCaptions returns a height for the bar, which is added to 771 below; qMin caps the
    // sum at kMinimumHeight.
    const int bar = m_commands->showButtonCaptions(on);
    // The detail pages scroll: the window fits a screen 768 pixels high.
    setMinimumHeight(qMin(bar + 771, kMinimumHeight));
    updateCommands();
}

void TRecordsF::setShowLocatePanel(bool on)
{
    m_showLocate = on;
    // The locate panel's visibility and its menu tick follow m_showLocate.
    m_locatePanel->setVisible(on);
    updateCommands();
}

// --- Grid appearance ---------------------------------------------------------

void TRecordsF::applyGridSettings()
{
    // The grid settings are applied to the grid page and the View menu ticks are set to match
    // them.
    m_gridPage->applySettings(m_gridSettings);
    m_commands->action("MnInstBar")->setChecked(m_gridSettings.showInstBar);
    m_commands->action("MnAutoHeightHeader")->setChecked(m_gridSettings.autoHeightHeader);
    m_commands->action("MnAutoHeightRow")->setChecked(m_gridSettings.autoHeightRow);
    updateCommands();
}

void TRecordsF::chooseColorScheme()
{
    const QList<GridStyleSheet> schemes = recordGridStyleSheets();
    // The dialog starts on the scheme in use and may preview others on the grid.
    TGridAppF dialog(schemes, m_gridSettings.gridStyleIndex, dataGrid(), this);
    if (dialog.exec() != QDialog::Accepted)
        return; // the dialog has put the scheme in use back
    const int chosen = dialog.chosenIndex();
    // An index outside the list leaves the stored index unchanged, so the scheme in use is applied
    // again.
    if (chosen >= 0 && chosen < schemes.size())
        m_gridSettings.gridStyleIndex = chosen;
    dataGrid()->applyStyleSheet(schemes.value(m_gridSettings.gridStyleIndex));
}

void TRecordsF::setInstructionBarShown(bool on)
{
    m_gridSettings.showInstBar = on;
    applyGridSettings();
}

void TRecordsF::setAutoHeightHeader(bool on)
{
    m_gridSettings.autoHeightHeader = on;
    applyGridSettings();
}

void TRecordsF::setAutoHeightRows(bool on)
{
    m_gridSettings.autoHeightRow = on;
    applyGridSettings();
}

void TRecordsF::setFilterBarOnTop(bool on)
{
    // Each appearance setter stores its value in the grid settings and reapplies all of them,
    // including the menu ticks.
    m_gridSettings.filterPosTop = on;
    applyGridSettings();
}
