/*
 * Implements the Artists window: a grid over the ARTISTS table sorted by title strip name, plus
 * five more pages in a stacked widget for records by an artist, modify, delete, add and merge.
 * setPage switches pages, relabels the bottom button and disables the menu bar away from the list.
 * Commands read the grid's current row through currentArtist and keep it in m_pageArtist while a
 * page is open. They then call ArtistOps to change the database, and refreshGrid reloads the model
 * and reselects a row by key. The grid's column order, widths, visibility and sort are loaded on
 * the first show and saved in done, and key presses on the grid reach the incremental search
 * through eventFilter.
 */
#include "lists/ui/TArtistsF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/TextHelpers.h"
#include "lists/ArtistNames.h"
#include "lists/ArtistReports.h"
#include "lists/ui/ArtistFormParts.h"
#include "lists/ui/ReportPreviewF.h"
#include "platform/GridLayout.h"
#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/ReadOnlyGrid.h"
#include "platform/ui/UpperCaseValidator.h"
#include "platform/ui/MenuMnemonics.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ArtistFormParts;

namespace {

// The view name under which this grid's layout is read from and written to the layout file.
const QString LayoutView = QStringLiteral("ArtistTable");

// Two columns of equal width; only the title strip name column carries a count footer.
GridColumns artistColumns()
{
    GridColumn name;
    name.name = QStringLiteral("ARTNAME");
    name.caption = QStringLiteral("Title Strip Name");
    name.width = 218;
    name.footer = GridColumn::Footer::Count;
    GridColumn file;
    file.name = QStringLiteral("ARTFILE");
    file.caption = QStringLiteral("File Name");
    file.width = 218;
    return {name, file};
}

} // namespace

// Delegates to the second constructor with the application connection; the other lets a caller
// pass its own database.
TArtistsF::TArtistsF(QWidget *parent)
    : TArtistsF(Database::connection(), parent)
{
}

TArtistsF::TArtistsF(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("ArtistsF"));
    setWindowTitle(QStringLiteral("Artists"));
    // The default printout handler opens a modal, maximised preview. Because showReport is a
    // public member it can be replaced, and both print commands check it for emptiness before
    // calling.
    showReport = [this](const BandReport &report, const QString &title) {
        ReportPreviewF preview(report, title, this);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    };
    build();
}

TArtistsF::~TArtistsF() = default;

QString TArtistsF::layoutFile()
{
    return QDir(programFolders().grids).filePath(QStringLiteral("Artists.ini"));
}

void TArtistsF::build()
{
    // Model keys are rowid values, so every key passed to keyAt, rowOfKey and refreshGrid is a
    // rowid.
    m_model = new GridModel(m_db, QStringLiteral("ARTISTS"), QStringLiteral("rowid"), artistColumns(), this);
    // This default sort can be replaced by a stored sort in restoreLayout.
    m_model->setSortKeys({SortKey{QStringLiteral("ARTNAME"), Qt::AscendingOrder}});
    m_search = new IncrementalSearch(m_model, this);

    m_heading = new QLabel(QStringLiteral("Artists"), this);
    m_heading->setObjectName(QStringLiteral("LbHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);

    // Pages must be added in the order of the Page enum, because page() and setPage cast between
    // the enum and the stack index. A different order would show the wrong page.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcArtists"));
    m_pages->addWidget(buildListPage());
    m_pages->addWidget(buildRecordsByPage());
    m_pages->addWidget(buildModifyPage());
    m_pages->addWidget(buildDeletePage());
    m_pages->addWidget(buildAddPage());
    m_pages->addWidget(buildMergePage());

    m_goToRecord = pushButton(QStringLiteral("Go to Record"), "BtGoToRecord", this);
    m_bottom = pushButton(QStringLiteral("Close"), "BtClose", this);
    auto *help = pushButton(QStringLiteral("Help"), "BtHelp", this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(m_goToRecord);
    bottom->addWidget(m_bottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    // This must come after the main layout exists, since buildMenus calls layout()->setMenuBar.
    buildMenus();

    connect(m_bottom, &QPushButton::clicked, this, &TArtistsF::bottomButtonClicked);
    connect(m_goToRecord, &QPushButton::clicked, this, &TArtistsF::goToRecord);
    connect(help, &QPushButton::clicked, this, [] { Help::openTopic(QStringLiteral("700")); });
    // This needs m_fileMenu and m_actionsMenu, so it runs after buildMenus.
    setPage(Page::List, QStringLiteral("Artists"));
    setFixedSize(560, 620);
}

void TArtistsF::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(bar);

    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("MnFile"));
    QMenu *print = m_fileMenu->addMenu(QStringLiteral("Print Artists List"));
    print->setObjectName(QStringLiteral("MnPrintArtists"));
    connect(menuAction(print, QStringLiteral("Title Strip Names"), "MnPrintTitleNames"), &QAction::triggered, this,
            [this] { printArtistList(false); });
    connect(menuAction(print, QStringLiteral("File Names"), "MnPrintFileNames"), &QAction::triggered, this,
            [this] { printArtistList(true); });
    QAction *recordsBy = menuAction(m_fileMenu, QStringLiteral("Records by"), "MnRecordsBy");
    m_fileMenu->addSeparator();
    connect(menuAction(m_fileMenu, QStringLiteral("Close"), "MnClose"), &QAction::triggered, this, &QDialog::accept);

    m_actionsMenu = bar->addMenu(QStringLiteral("&Actions"));
    m_actionsMenu->setObjectName(QStringLiteral("MnActions"));
    QAction *add = menuAction(m_actionsMenu, QStringLiteral("Add a New Artist"), "MnAddArtist");
    QAction *modify = menuAction(m_actionsMenu, QStringLiteral("Modify Artist"), "MnModifyArtist");
    QAction *remove = menuAction(m_actionsMenu, QStringLiteral("Delete Artist"), "MnDeleteArtist");
    QAction *merge = menuAction(m_actionsMenu, QStringLiteral("Merge Artists"), "MnMergeArtists");
    m_actionsMenu->addSeparator();
    QMenu *cases = m_actionsMenu->addMenu(QStringLiteral("Modify Case - Artists and Records"));
    cases->setObjectName(QStringLiteral("MnModifyCase"));
    connect(menuAction(cases, QStringLiteral("Capitalize"), "MnCapitalize"), &QAction::triggered, this,
            [this] { modifyCase(ArtistOps::CaseChange::Upper); });
    connect(menuAction(cases, QStringLiteral("Proper"), "MnProper"), &QAction::triggered, this,
            [this] { modifyCase(ArtistOps::CaseChange::Proper); });
    connect(menuAction(cases, QStringLiteral("Lower Case"), "MnLowerCase"), &QAction::triggered, this,
            [this] { modifyCase(ArtistOps::CaseChange::Lower); });
    connect(menuAction(m_actionsMenu, QStringLiteral("Rebuild Artist Table"), "MnRebuildArtists"), &QAction::triggered,
            this, &TArtistsF::rebuildArtistTable);
    QAction *fileToTitle = menuAction(m_actionsMenu, QStringLiteral("Change File Name to Title Strip Name"), "MnFileToTitle");

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PmArtists"));
    QAction *pmFileToTitle = menuAction(m_popup, QStringLiteral("Change File Name to Title Strip Name"), "PmFileToTitle");
    QAction *pmRecordsBy = menuAction(m_popup, QStringLiteral("Records by"), "PmRecordsBy");
    m_popup->addSeparator();
    QAction *pmAdd = menuAction(m_popup, QStringLiteral("Add a New Artist"), "PmAddArtist");
    QAction *pmModify = menuAction(m_popup, QStringLiteral("Modify"), "PmModify");
    QAction *pmDelete = menuAction(m_popup, QStringLiteral("Delete"), "PmDelete");
    QAction *pmMerge = menuAction(m_popup, QStringLiteral("Merge Artists"), "PmMerge");

    // The menu-bar and popup copies of each command are grouped so that updateMenus can rename and
    // enable both together.
    m_recordsByActions = {recordsBy, pmRecordsBy};
    m_modifyActions = {modify, pmModify};
    m_deleteActions = {remove, pmDelete};
    m_fileToTitleActions = {fileToTitle, pmFileToTitle};
    for (QAction *a : m_recordsByActions)
        connect(a, &QAction::triggered, this, &TArtistsF::showRecordsBy);
    for (QAction *a : m_modifyActions)
        connect(a, &QAction::triggered, this, &TArtistsF::showModify);
    for (QAction *a : m_deleteActions)
        connect(a, &QAction::triggered, this, &TArtistsF::showDelete);
    for (QAction *a : m_fileToTitleActions)
        connect(a, &QAction::triggered, this, &TArtistsF::fileNameToTitleStripName);
    for (QAction *a : {add, pmAdd})
        connect(a, &QAction::triggered, this, &TArtistsF::showAdd);
    for (QAction *a : {merge, pmMerge})
        connect(a, &QAction::triggered, this, &TArtistsF::showMerge);
    // Labels and enabled states are refreshed just before any of the three menus opens, so they
    // match the current row at that moment.
    for (QMenu *menu : {m_fileMenu, m_actionsMenu, m_popup})
        connect(menu, &QMenu::aboutToShow, this, &TArtistsF::updateMenus);
    MenuMnemonics::assign(bar);
    MenuMnemonics::assign(m_popup);
}

void TArtistsF::updateMenus()
{
    const ArtistRow artist = currentArtist();
    const bool has = artist.key != 0;
    // The name goes through EscapeAmpersand before becoming menu text, where a lone & would
    // otherwise mark a shortcut.
    const QString shown = EscapeAmpersand(artist.name);
    for (QAction *a : m_recordsByActions) {
        a->setText(QStringLiteral("Records by ") + shown);
        a->setEnabled(has);
    }
    for (QAction *a : m_modifyActions) {
        a->setText(QStringLiteral("Modify ") + shown);
        a->setEnabled(has);
    }
    for (QAction *a : m_deleteActions) {
        a->setText(QStringLiteral("Delete ") + shown);
        a->setEnabled(has);
    }
    // For example, name "THE WHO" with file "WHO, THE" enables the entry, while equal strings
    // disable it. This matches the early return in fileNameToTitleStripName.
    for (QAction *a : m_fileToTitleActions)
        a->setEnabled(has && artist.file != artist.name);
}

void TArtistsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The setup below runs only on the first show of this window object; later shows skip it.
    if (m_layoutRestored)
        return;
    m_layoutRestored = true;
    restoreLayout();
    // Upper-case validators are applied here, from the settings read at first show.
    applyUpperCase();
    m_search->setResetPreference(settings().prefs.incSearchReset);
    // The flag is cleared so that only a Go to Record during this showing leaves it set.
    session().openRecordsAfter = false;
    setPage(Page::List, QStringLiteral("Artists"));
    m_grid->setFocus();
}

void TArtistsF::done(int result)
{
    // Every way of closing (accept, reject, Go to Record) passes through done, so the layout is
    // saved each time.
    storeLayout();
    QDialog::done(result);
}

void TArtistsF::restoreLayout()
{
    // With no stored layout this returns nullopt, and the default columns and sort stay.
    const std::optional<GridLayout> stored = loadGridLayout(layoutFile(), LayoutView, m_model->columns());
    if (!stored)
        return;
    const GridLayout layout = stored->normalized(m_model->columns());
    QHeaderView *header = m_grid->horizontalHeader();
    // Each stored column is moved to its stored visual position, and names the model doesn't know
    // (index below 0) are skipped. For example, with the stored order ARTFILE, ARTNAME, logical 1
    // moves from visual 1 to 0, and ARTNAME then already sits at 1.
    for (int visual = 0; visual < layout.columns.size(); ++visual) {
        const int logical = m_model->columnIndex(layout.columns[visual].name);
        if (logical < 0)
            continue;
        // The current visual index is looked up on every pass because earlier moves change it.
        header->moveSection(header->visualIndex(logical), visual);
        m_grid->setColumnWidth(logical, layout.columns[visual].width);
        m_grid->setColumnHidden(logical, !layout.columns[visual].visible);
    }
    // The model is refreshed only when a stored sort replaces the default one.
    if (!layout.sort.isEmpty()) {
        m_model->setSortKeys(layout.sort);
        refreshGrid();
    }
}

void TArtistsF::storeLayout()
{
    GridLayout layout;
    QHeaderView *header = m_grid->horizontalHeader();
    // Columns are saved in visual order, and each is translated to its logical index to find its
    // name.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        layout.columns.append({m_model->columns()[logical].name, m_grid->columnWidth(logical),
                               !m_grid->isColumnHidden(logical)});
    }
    layout.sort = m_model->sortKeys();
    // Creates the Grids folder if it does not exist yet, so the save can write the file.
    QDir().mkpath(QFileInfo(layoutFile()).absolutePath());
    saveGridLayout(layoutFile(), LayoutView, layout);
}

void TArtistsF::applyUpperCase()
{
    const bool upper = settings().tabStops.artistACaps;
    // Passing nullptr removes the validator, so with the setting off the four edits accept any
    // case.
    for (QLineEdit *edit : {m_newName, m_newFile, m_modNewName, m_modNewFile})
        edit->setValidator(upper ? new UpperCaseValidator(edit) : nullptr);
}

TArtistsF::Page TArtistsF::page() const
{
    return Page(m_pages->currentIndex());
}

void TArtistsF::setPage(Page page, const QString &heading)
{
    m_pages->setCurrentIndex(int(page));
    m_heading->setText(heading);
    // Captions are indexed by Page: Close on the list, Back on Records by, and Cancel on the four
    // editing pages. The array needs one entry per enum value.
    static const QString captions[] = {QStringLiteral("Close"),  QStringLiteral("Back"),   QStringLiteral("Cancel"),
                                       QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("Cancel")};
    m_bottom->setText(captions[int(page)]);
    // Away from the list both menus are disabled, so menu commands only ever act from the list
    // page.
    const bool list = page == Page::List;
    m_hint->setVisible(list);
    m_fileMenu->menuAction()->setEnabled(list);
    m_actionsMenu->menuAction()->setEnabled(list);
    m_goToRecord->setVisible(page == Page::RecordsBy);
}

ArtistRow TArtistsF::currentArtist() const
{
    // With no current index the default ArtistRow is returned (key 0). Otherwise the row is read
    // again from the database by key, so name and file are current.
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid())
        return {};
    return ArtistOps::artistByKey(m_db, m_model->keyAt(index.row()));
}

bool TArtistsF::selectArtist(const QString &name)
{
    const ArtistRow row = ArtistOps::artistByName(m_db, name);
    // A key of 0 means no artist has that name, and rowOfKey gives -1 when the key is not in the
    // model; both return false.
    const int r = row.key ? m_model->rowOfKey(row.key) : -1;
    if (r < 0)
        return false;
    m_grid->selectRow(r);
    m_grid->setCurrentIndex(m_model->index(r, 0));
    return true;
}

// A selectKey of 0, or a key no longer in the model, falls back to row 0. An empty model selects
// nothing, but the count is still updated.
void TArtistsF::refreshGrid(qint64 selectKey)
{
    m_model->refresh();
    int row = selectKey ? m_model->rowOfKey(selectKey) : -1;
    if (row < 0)
        row = m_model->rowCount() > 0 ? 0 : -1;
    if (row >= 0) {
        m_grid->setCurrentIndex(m_model->index(row, 0));
        m_grid->selectRow(row);
        m_grid->scrollTo(m_model->index(row, 0));
    }
    updateCount();
}

void TArtistsF::updateCount()
{
    const int n = m_model->rowCount();
    // For example, 0 rows shows "0 Artists" and 1 row shows "1 Artist".
    m_count->setText(n == 1 ? QStringLiteral("1 Artist") : QStringLiteral("%1 Artists").arg(n));
}

void TArtistsF::bottomButtonClicked()
{
    // Close on the list page; on every other page the button acts as Back or Cancel.
    if (page() == Page::List)
        accept();
    else
        backToList();
}

void TArtistsF::backToList()
{
    setPage(Page::List, QStringLiteral("Artists"));
    m_grid->setFocus();
}

bool TArtistsF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter ends the search and opens Records by; the key is consumed so the dialog's default
        // button does not react.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_search->end();
            showRecordsBy();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            m_search->backspace();
            return true;
        }
        const QString text = key->text();
        // Printable text without Ctrl or Alt (Shift is allowed) feeds the search in the current
        // column. The column is 0 when there is no current index, as qMax turns -1 into 0.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int column = qMax(0, m_grid->currentIndex().column());
            m_search->type(column, text);
            return true;
        }
        // Escape is consumed only while a search is active; otherwise it reaches the dialog, which
        // closes it.
        if (key->key() == Qt::Key_Escape && m_search->isActive()) {
            m_search->end();
            return true;
        }
        // Any other key, such as an arrow, ends the search and is passed on.
        m_search->end();
    }
    return QDialog::eventFilter(watched, event);
}

void TArtistsF::showRecordsBy()
{
    const ArtistRow artist = currentArtist();
    if (artist.key == 0)
        return;
    // Records are looked up by the artist's title strip name, not by key.
    const QList<ArtistRecord> records = ArtistOps::recordsBy(m_db, artist.name);
    if (records.isEmpty()) {
        Prompter::current().information(QStringLiteral("There are no records by  ") + EscapeAmpersand(artist.name));
        return;
    }
    m_pageArtist = artist;
    // Spans from the previous artist are cleared before the rows are emptied.
    m_records->clearSpans();
    m_records->setRowCount(0);
    bool anyOther = false;
    QFont previewFont = m_records->font();
    previewFont.setItalic(true);
    // Each record takes one row, plus a second row spanning both columns when it has other text.
    // For example, 3 records with one such text give 4 rows. Every item stores the rloc in
    // UserRole, so goToRecord works whichever row is current.
    for (const ArtistRecord &r : records) {
        const int row = m_records->rowCount();
        m_records->insertRow(row);
        auto *a = new QTableWidgetItem(r.songA);
        auto *b = new QTableWidgetItem(r.songB);
        a->setData(Qt::UserRole, r.rloc);
        b->setData(Qt::UserRole, r.rloc);
        m_records->setItem(row, 0, a);
        m_records->setItem(row, 1, b);
        if (!r.other.isEmpty()) {
            anyOther = true;
            m_records->insertRow(row + 1);
            auto *other = new QTableWidgetItem(QStringLiteral("    ") + r.other);
            other->setData(Qt::UserRole, r.rloc);
            other->setFont(previewFont);
            other->setForeground(QColor(0x1f, 0x4e, 0x99));
            m_records->setItem(row + 1, 0, other);
            m_records->setSpan(row + 1, 0, 1, 2);
        }
    }
    m_records->resizeRowsToContents();
    m_records->setCurrentCell(0, 0);
    // The count uses records.size() rather than the row count, so the extra rows are not counted.
    m_recordsCount->setText(records.size() == 1 ? QStringLiteral("1 Record")
                                                : QStringLiteral("%1 Records").arg(records.size()));
    m_otherNote->setVisible(anyOther);
    setPage(Page::RecordsBy, QStringLiteral("Records by ") + artist.name);
    m_records->setFocus();
}

void TArtistsF::goToRecord()
{
    if (page() != Page::RecordsBy)
        return;
    // A current row of -1 falls back to row 0. Column 0 holds an item on both row kinds.
    const QTableWidgetItem *item = m_records->item(qMax(0, m_records->currentRow()), 0);
    if (!item)
        return;
    // The rloc and the flag are left in the session before accept closes the window.
    session().openRecordsRloc = item->data(Qt::UserRole).toLongLong();
    session().openRecordsAfter = true;
    accept();
}

void TArtistsF::showModify()
{
    const ArtistRow artist = currentArtist();
    if (artist.key == 0)
        return;
    m_pageArtist = artist;
    m_modName->setText(artist.name);
    m_modFile->setText(artist.file);
    m_modNewName->setText(artist.name);
    m_modNewFile->setText(artist.file);
    clearChoice(m_modNamesOnly, m_modUpdateRecords);
    // With no records, "names only" is forced, the choice group is disabled and Modify is enabled.
    // With records, Modify starts disabled.
    const bool hasRecords = ArtistOps::recordCount(m_db, artist.name) > 0;
    if (!hasRecords)
        m_modNamesOnly->setChecked(true);
    m_modGroup->setEnabled(hasRecords);
    m_modify->setEnabled(!hasRecords);
    setPage(Page::Modify, QStringLiteral("Modify ") + artist.name);
    m_modNewName->setFocus();
}

void TArtistsF::modifyArtist()
{
    // Which radio is checked decides whether the records are changed along with the artist list.
    const bool updateRecords = m_modUpdateRecords->isChecked();
    if (!ArtistOps::modifyArtist(m_db, m_pageArtist.key, m_modNewName->text(), m_modNewFile->text(), updateRecords))
        return; // a blank name: the page stays for a correction
    refreshGrid(m_pageArtist.key);
    backToList();
}

void TArtistsF::showDelete()
{
    const ArtistRow artist = currentArtist();
    if (artist.key == 0)
        return;
    m_pageArtist = artist;
    const QStringList lines = ArtistOps::songLines(m_db, artist.name);
    m_delList->clear();
    clearChoice(m_delNameOnly, m_delWithRecords);
    if (lines.isEmpty()) {
        m_delList->addItems(ArtistOps::noRecordsLines());
        m_delList->setEnabled(false);
        m_delCount->hide();
        m_delNameOnly->setChecked(true);
        m_delGroup->setEnabled(false);
        m_delete->setEnabled(true);
    } else {
        m_delList->addItems(lines);
        m_delList->setEnabled(true);
        m_delCount->setText(QStringLiteral("%1 Records").arg(lines.size()));
        m_delCount->show();
        m_delGroup->setEnabled(true);
        m_delete->setEnabled(false);
    }
    setPage(Page::Delete, QStringLiteral("Delete ") + artist.name);
}

void TArtistsF::deleteArtist()
{
    // The row is taken before deleting so a neighbour can be reselected. For example, deleting row
    // 9 of 10 leaves 9 rows, and qMin(9, 8) selects row 8.
    const int row = m_grid->currentIndex().row();
    if (ArtistOps::deleteArtist(m_db, m_pageArtist.key, m_delWithRecords->isChecked())) {
        // The model is refreshed first so that keyAt reads the updated rows.
        m_model->refresh();
        refreshGrid(m_model->keyAt(qMin(row, m_model->rowCount() - 1)));
    }
    // The window returns to the list whether or not the delete happened.
    backToList();
}

void TArtistsF::showAdd()
{
    m_newName->clear();
    m_newFile->clear();
    // The link caption is reset to its general text on each open.
    m_revert->setText(QStringLiteral("Revert to Title Strip Name"));
    setPage(Page::Add, QStringLiteral("Add a New Artist"));
    m_newName->setFocus();
}

void TArtistsF::saveNewArtist()
{
    // A key of 0 means nothing was added; the page stays open with focus on the name.
    const qint64 key = ArtistOps::addArtist(m_db, m_newName->text(), m_newFile->text());
    if (key == 0) {
        m_newName->setFocus();
        return;
    }
    refreshGrid(key);
    backToList();
}

void TArtistsF::fillMergeBoxes()
{
    // false selects title strip names, as printArtistList does for that printout; both boxes get
    // the same list.
    const QStringList names = ArtistReports::artistListNames(m_db, false);
    for (QComboBox *box : {m_keep, m_merge}) {
        box->clear();
        box->addItems(names);
    }
}

void TArtistsF::showMerge()
{
    fillMergeBoxes();
    const ArtistRow artist = currentArtist();
    // The current artist is preselected in the keep box by an exact, case-sensitive match. Index
    // -1 with a cleared edit text leaves the box empty.
    m_keep->setCurrentIndex(artist.key ? m_keep->findText(artist.name, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
    if (!artist.key)
        m_keep->setEditText(QString());
    m_merge->setCurrentIndex(-1);
    m_merge->setEditText(QString());
    setPage(Page::Merge, QStringLiteral("Merge Artists"));
    m_keep->setFocus();
}

void TArtistsF::mergeArtists()
{
    // currentText also returns typed text, so merging works by name rather than by list position.
    const QString kept = m_keep->currentText();
    const QString merged = m_merge->currentText();
    if (!ArtistOps::mergeArtists(m_db, kept, merged))
        return;
    // The kept artist is looked up by name again after the merge to find the key to reselect.
    refreshGrid(ArtistOps::artistByName(m_db, kept).key);
    backToList();
}

void TArtistsF::fileNameToTitleStripName()
{
    const ArtistRow artist = currentArtist();
    // This is the same guard that enables the menu entries, repeated for callers that bypass the
    // menus.
    if (artist.key == 0 || artist.file == artist.name)
        return;
    if (ArtistOps::fileNameToTitleStripName(m_db, artist.key))
        refreshGrid(artist.key);
}

void TArtistsF::modifyCase(ArtistOps::CaseChange change)
{
    // The key is taken before the change so the same artist can be reselected afterwards.
    const qint64 key = currentArtist().key;
    if (ArtistOps::modifyCase(m_db, change))
        refreshGrid(key);
}

void TArtistsF::rebuildArtistTable()
{
    // refreshGrid with no key selects the first row.
    if (ArtistOps::RebuildArtistsTable(m_db))
        refreshGrid();
}

void TArtistsF::printArtistList(bool byFileName)
{
    // byFileName chooses whether the printout lists file names or title strip names.
    const BandReport report = ArtistReports::artistList(ArtistReports::artistListNames(m_db, byFileName));
    if (showReport)
        showReport(report, QStringLiteral("Artists"));
}

void TArtistsF::printRecordsBy()
{
    // The name comes from the artist that the last showRecordsBy stored in m_pageArtist.
    const QString name = m_pageArtist.name;
    const BandReport report = ArtistReports::recordsBy(name, ArtistOps::recordsBy(m_db, name));
    if (showReport)
        showReport(report, QStringLiteral("Records by ") + name);
}
