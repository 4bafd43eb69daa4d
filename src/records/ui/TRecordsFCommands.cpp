// The Records window's commands, the settings it applies to its editors,
// and its opening and closing sequences (the wiring is in TRecordsF.cpp).
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/GridFilter.h"
#include "platform/GridModel.h"
#include "platform/IniFile.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "records/ModifySelected.h"
#include "records/RecordMarking.h"
#include "records/RecordRules.h"
#include "records/ui/RecordCommands.h"
#include "records/ui/RecordCustomPage.h"
#include "records/ui/EditorTabStops.h"
#include "records/ui/RecordEditors.h"
#include "records/ui/RecordGeneralPage.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/RecordGridPage.h"
#include "records/ui/RecordListCommands.h"
#include "records/ui/RecordNavigation.h"
#include "records/ui/TRecFindF.h"
#include "records/ui/TRecordSelModF.h"
#include "records/ui/TSongsF.h"
#include "records/InfoLineRebuild.h"
#include "reports/ui/RecordSleeves.h"
#include "reports/ui/TDupeCkF.h"
#include "strips/ui/TInfoLineF.h"
#include "strips/ui/TPrintCopiesF.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

#include <utility>

// --- Record commands ---------------------------------------------------------

bool TRecordsF::saveRecord()
{
    // The artist boxes and look-up editors are committed before the edit check, so text still
    // sitting in those boxes is handed on before the record is tested for an edit in progress.
    commitArtistBoxes();
    m_editors->commitLookups();
    // With nothing in edit there is nothing to post, and this counts as success, so callers that
    // save before running a command go on.
    if (!m_recs->isEditing())
        return true;
    // m_addAnother is cleared before the post and read back with std::exchange afterwards, so only
    // an "Enter another record?" Yes given during this post counts, and the flag is false again
    // for the next save.
    m_addAnother = false;
    const bool ok = m_recs->post();
    const bool another = std::exchange(m_addAnother, false);
    // The grid moves only to a positive key; zero or less means the cursor has no stored record to
    // show.
    if (ok && m_recs->key() > 0)
        showRecordInGrid(m_recs->key());
    // The editors reload whether or not the post succeeded, so they always show what the record
    // table holds now.
    loadEditors();
    // "Enter another record?" Yes: the next record starts in this window,
    // after the save and the grid's refresh are through.
    if (ok && another)
        addRecord();
    return ok;
}

// Drops the pending edit, reloads the editors, and then moves the grid to whatever stored record
// the cursor is on, if any.
void TRecordsF::cancelRecord()
{
    m_recs->cancel();
    loadEditors();
    if (m_recs->key() > 0)
        showRecordInGrid(m_recs->key());
}

// Escape outside an edit does nothing.
void TRecordsF::escapePressed()
{
    if (!m_recs->isEditing())
        return;
    commitArtistBoxes();
    // An insert whose A side artist is blank is dropped without a question; for example, a new
    // record with only a title typed is discarded silently.
    const bool inserting = m_recs->state() == DataSet::State::Insert;
    if (inserting && m_recs->string(QStringLiteral("ARTISTA")).trimmed().isEmpty()) {
        cancelRecord(); // nothing that could be saved yet
        return;
    }
    // An edit of a stored record, or an insert that has an artist, asks first. Yes goes through
    // saveRecord, so a refused post leaves the edit open; No cancels it.
    if (Prompter::current().yesNo(QStringLiteral("Save changes to the record data?")))
        saveRecord();
    else
        cancelRecord();
}

// Escape is consumed here, so QDialog never rejects the window on it.
void TRecordsF::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The window closes only through its close commands.
        escapePressed();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No button of the window is pressed by an Enter nobody took.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The one opener controls both the Tools entry and the tab stops link: with an empty function both
// are hidden.
void TRecordsF::setPreferencesOpener(std::function<void()> opener)
{
    m_openPreferences = std::move(opener);
    m_commands->action("MnPreferences")->setVisible(bool(m_openPreferences));
    m_general->setTabStopsLinkShown(bool(m_openPreferences));
}

void TRecordsF::openPreferences()
{
    if (!m_openPreferences)
        return;
    // The edit is settled the way Escape would settle it, but without asking. A blank-artist
    // insert is dropped, and any other edit is saved.
    commitArtistBoxes();
    // A new record nothing could be saved of yet is cancelled silently,
    // as Escape does.
    if (m_recs->state() == DataSet::State::Insert && m_recs->string(QStringLiteral("ARTISTA")).trimmed().isEmpty())
        cancelRecord();
    // A refused save keeps the Preferences window from opening, so the edit is not lost.
    if (m_recs->isEditing() && !saveRecord())
        return;
    m_openPreferences();
    // The tab stops and upper case flags may have changed there.
    applyTabStopsAndCase();
}

// A pending edit is posted first; if that post fails, the record stays in edit and no new record
// starts.
void TRecordsF::addRecord()
{
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        // The edit state is tested again after the artist boxes are committed, so post runs only
        // while the record is still in edit.
        if (m_recs->isEditing() && !m_recs->post())
            return;
    }
    // With the duplicate check preference on, TDupeCkF can end the command (Cancel, or going to
    // the copy on file). Otherwise it hands back the A side title the search was made with, which
    // later seeds TITLEA1.
    QString title;
    if (settings().prefs.dupeCheck && !checkForDuplicates(&title))
        return;
    // The detail stack page and its first tab are shown before NewRecord, so the new record opens
    // where it is entered.
    m_pages->setCurrentIndex(1);
    m_detailTabs->setCurrentIndex(0);
    // If the rules refuse a new record, the editors still reload to show the cursor's current
    // state.
    if (!m_rules->NewRecord()) {
        loadEditors();
        return;
    }
    // The search text is written only after NewRecord has put the cursor into insert.
    if (!title.isEmpty())
        m_recs->setValue(QStringLiteral("TITLEA1"), title);
    loadEditors();
    // Focus and a full selection go to the A side artist, so typing replaces whatever is shown
    // there.
    m_general->artistA()->setFocus();
    m_general->artistA()->lineEdit()->selectAll();
}

// Returns true only for AddRecord; GoToRecord and Cancel both stop the new record.
bool TRecordsF::checkForDuplicates(QString *title)
{
    TDupeCkF check(Database::connection(), settings().tabStops.titleA1Caps, this);
    check.exec();
    switch (check.outcome()) {
    case TDupeCkF::Outcome::AddRecord:
        *title = check.searchText();
        return true;
    case TDupeCkF::Outcome::GoToRecord:
        // The copy on file, on the record page.
        session().openRecordsAfter = false;
        goToRecord(check.chosenRloc());
        m_detailTabs->setCurrentIndex(0);
        showDetailPage();
        return false;
    case TDupeCkF::Outcome::Cancel:
        break;
    }
    return false;
}

void TRecordsF::deleteRecord()
{
    // During an insert, Delete simply abandons the new record.
    if (m_recs->state() == DataSet::State::Insert) {
        cancelRecord();
        return;
    }
    // A negative position means there is no current row, for example in an empty table.
    if (m_recs->position() < 0)
        return;
    // The grid is rebuilt around the key the cursor holds after the delete, and only when the
    // rules report a delete.
    if (m_rules->deleteCurrent())
        refreshGrid(m_recs->key());
    loadEditors();
}

void TRecordsF::deleteSelectedRecords()
{
    const QList<qint64> keys = gridSelectedKeys();
    // The command needs at least two selected rows; with one or none, nothing happens.
    if (keys.size() < 2)
        return;
    if (m_rules->deleteRecords(keys)) {
        // The record table is refreshed before the grid, so the cursor has dropped the deleted
        // rows before the grid seeks its key. The selection is cleared because its keys are gone.
        m_recs->refresh();
        refreshGrid(m_recs->key());
        gridClearSelection();
    }
    loadEditors();
}

void TRecordsF::copyRecord()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    // The pending edit is saved first. After the rules copy the record, the grid is rebuilt around
    // whatever record the cursor is on.
    m_rules->copyRecord();
    refreshGrid(m_recs->key());
    loadEditors();
}

// Prior follows the grid's order. It finds the row of the current key and shows the key one row
// up; for example, row 3 shows row 2's key. At row 0, or when the key is not in the grid (-1),
// nothing moves.
void TRecordsF::priorRecord()
{
    // An empty filtered grid disables both moves instead of looking up a row.
    if (m_model->isFiltered() && m_model->keys().isEmpty()) {
        m_navigator->setMoves(false, false);
        return;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    if (row > 0)
        showRecordInGrid(m_model->keyAt(row - 1));
    updateNavigator();
}

void TRecordsF::nextRecord()
{
    if (m_model->isFiltered() && m_model->keys().isEmpty()) {
        m_navigator->setMoves(false, false);
        return;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    // Next stops at the last row: with 5 keys, row 4 fails 4 < 4. A key missing from the grid (-1)
    // does not move either.
    if (row >= 0 && row < m_model->keys().size() - 1)
        showRecordInGrid(m_model->keyAt(row + 1));
    updateNavigator();
}

// Both locate commands are handed to the locate panel.
void TRecordsF::locate()
{
    m_locatePanel->locate();
}

void TRecordsF::locateNext()
{
    m_locatePanel->locateNext();
}

void TRecordsF::filterOnArtist(const QString &artist)
{
    if (artist.trimmed().isEmpty())
        return;
    // A blank artist is ignored. A pending edit is saved first, and a refused save means the
    // filter is not set.
    if (m_recs->isEditing() && !saveRecord())
        return;
    // The filter is an OR of two equality conditions, so a record matches when either side's
    // artist equals the name exactly.
    m_model->setFilter(FilterNode::group(
        FilterNode::Join::Or, {FilterNode::condition(QStringLiteral("ARTISTA"), FilterOp::Equal, artist),
                               FilterNode::condition(QStringLiteral("ARTISTB"), FilterOp::Equal, artist)}));
    if (settings().prefs.filterExplain)
        Prompter::current().information(
            QStringLiteral("This filter can only be cleared by\nselecting the \"Clear Filter\" option in the\n"
                           "View menu or the popup menu or by.\nclicking the X in the filter display.\n\n"
                           "You can turn this message off in Preferences\nunder Clearing Filter Explanation."));
}

void TRecordsF::clearFilter()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    // The current key is read before the filter goes, and the grid is put back on that record
    // afterwards, since clearing the filter changes the rows.
    const qint64 key = m_recs->key();
    m_model->clearFilter();
    if (key > 0)
        showRecordInGrid(key);
}

void TRecordsF::togglePrintMark()
{
    if (m_recs->position() < 0)
        return;
    const qint64 key = m_recs->key();
    // Only the grid row of the toggled record is refreshed, and only when the toggle reports a
    // change.
    if (RecordMarking::toggleCurrentRecord(*m_recs))
        m_model->refreshKey(key);
    loadEditors();
}

void TRecordsF::markSelected(bool mark)
{
    // The record marking code is told whether the active filter uses the print column, along with
    // the selected keys and the mark.
    const bool printFiltered = m_model->isFiltered()
                               && RecordMarking::filterUsesPrintColumn(m_model->filter().columnsUsed());
    const BulkCommandResult r = RecordMarking().markSelected(gridSelectedKeys(), mark, printFiltered, m_recs);
    // The grid refresh and the clearing of the selection each happen only when the result asks for
    // them.
    if (r.changed)
        refreshGrid(m_recs->key());
    if (r.clearSelection)
        gridClearSelection();
    loadEditors();
}

void TRecordsF::markAll(bool mark)
{
    const BulkCommandResult r = RecordMarking().markAll(mark, m_recs);
    if (r.changed)
        refreshGrid(m_recs->key());
    loadEditors();
}

void TRecordsF::updatePrintCopies()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    // TPrintCopiesF reaches the grid only through these callbacks: the selected keys; a refresh of
    // the table, the grid and the editors; and clearing the selection.
    TPrintCopiesF::Grid grid;
    grid.selectedKeys = [this] { return gridSelectedKeys(); };
    grid.refresh = [this] {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        loadEditors();
    };
    grid.clearSelection = [this] { gridClearSelection(); };
    TPrintCopiesF dialog(grid, this);
    dialog.exec();
}

// After info lines change, the table is reloaded from the database, the grid keeps its current
// key, and the labels and editors follow the info settings.
void TRecordsF::afterInfoLinesChanged()
{
    m_recs->refresh();
    refreshGrid(m_recs->key());
    m_general->showInfoSettings(settings().info);
    loadEditors();
}

void TRecordsF::configureInfoLines()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TInfoLineF::configure(Database::connection(), this);
    // The labels follow the settings even when no record was rebuilt.
    afterInfoLinesChanged();
}

void TRecordsF::rebuildAllInfoLines()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    // Sides filled from fields are rebuilt; a side typed by hand keeps its
    // lines (clearing them is a question of the info line configuration).
    const InfoSettings &info = settings().info;
    // A side whose style is kInfoManual is left out; for example, A built from fields with B
    // manual rebuilds only A.
    const InfoLineSides sides{info.infoAStyle != kInfoManual, info.infoBStyle != kInfoManual};
    if (!sides.any()) {
        Prompter::current().information(
            QStringLiteral("Both Info Lines are set to Manual Entry.\nThere is nothing to rebuild."));
        return;
    }
    QString error;
    // On failure the error text is shown and the grid is left as it was.
    if (!rebuildInfoLines(info, sides, Database::connection(), &error)) {
        Prompter::current().error(QStringLiteral("The info lines could not be updated:\n") + error);
        return;
    }
    afterInfoLinesChanged();
    Prompter::current().information(QStringLiteral("The Info Lines have been rebuilt."));
}

RecordRows TRecordsF::gridRows() const
{
    // The grid's keys in their current filter and sort order, used by the song list and the grid
    // list.
    return RecordRows::ofKeys(QList<qint64>(m_model->keys().cbegin(), m_model->keys().cend()));
}

void TRecordsF::modifySelected()
{
    const QList<qint64> keys = gridSelectedKeys();
    // The selection is checked before the save, so an unusable selection ends the command without
    // touching the edit.
    if (!ModifySelected::checkSelection(keys))
        return;
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRecordSelModF dialog(keys, m_recs, Database::connection(), this);
    dialog.exec();
    // The dialog's result decides whether the grid is refreshed and the selection cleared.
    const BulkCommandResult &r = dialog.commandResult();
    if (r.changed)
        refreshGrid(m_recs->key());
    if (r.clearSelection)
        gridClearSelection();
    loadEditors();
}

void TRecordsF::findRecord()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRecFindF dialog(Database::connection(), this);
    // Only an accepted dialog with a chosen record moves the grid.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    goToRecord(dialog.chosen()->rloc);
}

void TRecordsF::goToRecord(qint64 rloc)
{
    // A filtered grid gets a warning, since the record may not be among its rows; showRecordInGrid
    // is still tried.
    if (m_model->isFiltered())
        Prompter::current().information(
            QStringLiteral("The filter in place may prevent the\nselected record from being displayed."));
    showRecordInGrid(rloc);
}

void TRecordsF::songList()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TSongsF dialog(gridRows(), m_model->isFiltered(), m_model->filterText(), programFolders().data,
                   Database::connection(), this);
    // When the song list is accepted with a record requested through the session, the request is
    // cleared and the grid goes to that record.
    if (dialog.exec() == QDialog::Accepted && session().openRecordsAfter) {
        session().openRecordsAfter = false;
        goToRecord(session().openRecordsRloc);
    }
}

void TRecordsF::gridList()
{
    printSimpleGridList(this, gridRows(), m_model->isFiltered(), m_model->filterText());
}

void TRecordsF::goToTitleStrips()
{
    // done runs finishClosing, so a refused save keeps the window open instead of switching
    // windows.
    done(ResultTitleStrips);
}

void TRecordsF::goToArtists()
{
    done(ResultArtists);
}

// --- Settings applied to the editors ---------------------------------------

void TRecordsF::applyTabStopsAndCase()
{
    ::applyTabStopsAndCase(this, settings().tabStops);
}

void TRecordsF::applyCustomFieldNames()
{
    const CustomFieldNames &n = settings().customFields;
    // Each custom column is paired with its name from the settings; columns the model lacks (index
    // -1) are skipped.
    const QList<std::pair<const char *, QString>> names = {
        {"CUSTOMS1", n.text1},   {"CUSTOMS2", n.text2},   {"CUSTOMS3", n.text3},   {"CUSTOML1", n.logical1},
        {"CUSTOML2", n.logical2}, {"CUSTOMN1", n.number1}, {"CUSTOMN2", n.number2}, {"CUSTOMN3", n.number3},
        {"CUSTOMD1", n.date1},   {"CUSTOMD2", n.date2},
    };
    for (const auto &[column, name] : names) {
        const int i = m_model->columnIndex(QLatin1String(column));
        if (i >= 0)
            m_model->setColumnCaption(i, name);
    }
    m_custom->showNames(n);
    // The filter copies of the two date columns are captioned with a "Filter " prefix; for
    // example, date1 "Bought" becomes "Filter Bought".
    const int d1 = m_model->columnIndex(QStringLiteral("SCUSTOMD1"));
    const int d2 = m_model->columnIndex(QStringLiteral("SCUSTOMD2"));
    if (d1 >= 0)
        m_model->setColumnCaption(d1, QStringLiteral("Filter ") + n.date1);
    if (d2 >= 0)
        m_model->setColumnCaption(d2, QStringLiteral("Filter ") + n.date2);
}

void TRecordsF::applyCurrencyFormat()
{
    const int pref = settings().prefs.currencySymbol;
    // Euro gives the euro sign after the amount, EnglishPound gives the pound sign before it, and
    // any other value gives "$" before it.
    const QString symbol = pref == PreferenceValues::Euro           ? QStringLiteral("\u20ac")
                           : pref == PreferenceValues::EnglishPound ? QStringLiteral("\u00a3")
                                                                    : QStringLiteral("$");
    const bool after = pref == PreferenceValues::Euro;
    m_model->setCurrencyFormat(symbol, after);
    m_general->setCurrencySymbol(symbol, after);
    m_gridPage->updateSummary();
}

// --- Opening and closing ---------------------------------------------------

void TRecordsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only non-spontaneous shows run the opening sequence, so the window system re-showing the
    // window, for example after it was minimized, does not reopen it.
    if (!event->spontaneous())
        prepareToShow();
}

void TRecordsF::prepareToShow()
{
    m_closed = false;
    // The window stays quiet through opening, until the editors are about to load.
    m_quiet = true;
    m_sleeves->windowOpened();
    if (!m_recs->isOpen())
        m_recs->open();
    if (!m_artists->isOpen())
        m_artists->open();

    // The sample record's notice, once per run (the data module tells
    // whether the one record is the sample).
    if (session().demoNotice && m_recs->tableRowCount() == 1) {
        session().demoNotice = false;
        Prompter::current().information(
            QStringLiteral("There is one record entered for demo purposes.\nRIV IDURAVU: YESTERDAY/ACT NATURALLY\n"
                           "You should delete this record as soon as you have entered\n"
                           "at least one record of your own."));
    }
    // The records-active flag stays set until finishClosing clears it.
    session().recordsActive = true;

    // The grid's look from SLX6.ini, and the layout the user left (or the
    // design layout).
    m_gridSettings = RecordGridSettings::load(IniFile(settingsFilePath(programFolders().data)));
    applyGridSettings();
    m_gridPage->applyPreferences();
    applyCustomFieldNames();
    applyCurrencyFormat();
    dataGrid()->restoreLayout(layoutPath(), QLatin1String(LayoutView));
    m_model->refresh();
    // The record table takes the grid's ORDER BY, so the cursor's order matches the grid rows.
    m_recs->setOrderBy(m_model->orderBySql().sql);

    // The window opens on the record it was left on, while that is still
    // in the grid, otherwise on the first row; the record type follows it.
    if (m_gridSettings.lastRecord > 0 && m_model->rowOfKey(m_gridSettings.lastRecord) >= 0)
        m_recs->locate(m_gridSettings.lastRecord);
    else if (!m_model->keys().isEmpty())
        m_recs->locate(m_model->keys().first());
    if (m_recs->key() > 0)
        showRecordInGrid(m_recs->key());
    // A PB of "78" sets the record type to 78; any other value, blank included, gives 45.
    settings().recordType = m_recs->string(QStringLiteral("PB")) == QLatin1String("78") ? QStringLiteral("78")
                                                                                        : QStringLiteral("45");
    m_graphics->reloadPrintSetting();

    m_editors->fillLookups();
    applyTabStopsAndCase();
    m_showLocate = settings().recordsShowLocatePanel;
    m_locatePanel->setVisible(m_showLocate);
    setShowButtons(settings().recordsShowButtons);
    m_quiet = false;

    loadEditors();
    m_general->showInfoSettings(settings().info);
    m_gridPage->updateSummary();
    updateSelectedCount();
    if (isDetailPage()) {
        m_detailTabs->setCurrentIndex(0);
        m_general->artistA()->setFocus();
    } else {
        gridView()->setFocus();
    }

    // Another window asked for a record.
    if (session().openRecordsAfter) {
        if (m_model->isFiltered())
            Prompter::current().information(
                QStringLiteral("The filter in place may prevent the\nselected record from being displayed."));
        showRecordInGrid(session().openRecordsRloc);
        session().openRecordsAfter = false;
        if (isDetailPage())
            loadEditors();
    }
    m_commands->toolsMenu()->setEnabled(true);
    m_commands->toolsMenu()->menuAction()->setEnabled(true);
    session().recordsToArtists = false;
    // The layout is activated after the bars and panels were shown or hidden.
    if (layout())
        layout()->activate();
}

// Returns false only when a post is refused and the record is still in edit.
bool TRecordsF::finishClosing()
{
    m_quiet = true;
    m_sleeves->windowClosing();
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        // The edit is kept when the A side artist is filled in and either auto save is on or the
        // user answers Yes; a blank-artist edit is cancelled without a question.
        const bool keep = !m_recs->string(QStringLiteral("ARTISTA")).trimmed().isEmpty()
                          && (settings().prefs.autoSave
                              || Prompter::current().yesNo(QStringLiteral("Save changes to the record data?")));
        if (keep) {
            // Quiet is lifted only around the post and set again after it.
            m_quiet = false;
            if (!m_recs->post() && m_recs->isEditing()) {
                // The database refused the record: stay, so nothing is lost.
                return false;
            }
            m_quiet = true;
        } else {
            m_recs->cancel();
        }
    }
    session().adding = false;

    IniFile ini(settingsFilePath(programFolders().data));
    // With no stored record current, 0 is saved, so the next opening falls back to the first row.
    m_gridSettings.lastRecord = m_recs->key() > 0 ? m_recs->key() : 0;
    m_gridSettings.save(ini);
    settings().recordsShowButtons = m_showButtons;
    settings().recordsShowLocatePanel = m_showLocate;
    dataGrid()->saveLayout(layoutPath(), QLatin1String(LayoutView));
    session().recordsActive = false;
    m_closed = true;
    m_quiet = false;
    return true;
}

void TRecordsF::done(int result)
{
    // m_closed makes finishClosing run once per opening, and a hidden window skips it;
    // QDialog::done is reached on every path except a refused save.
    if (!m_closed && isVisible() && !finishClosing())
        return;
    QDialog::done(result);
}
