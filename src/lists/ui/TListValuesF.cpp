/*
 * Implements the shared list window for one kind of list value, such as conditions or record
 * labels, configured by a ListWindowTexts that a subclass passes in. build() creates a one-column
 * GridModel over the kind's table, an incremental search, five stacked pages and the menus. The
 * page order must match the Page enum, because page() and setPage() convert between the two by
 * index. Each command starts from the list page, reads the current value, remembers it in
 * m_pageValue and switches page. Its save step calls ListOps, returns to the list and reselects
 * the value. Changes to the kind's default set m_defaultChanged, which done() turns into one
 * preferencesChanged signal.
 */
#include "lists/ui/TListValuesF.h"

#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "app/SettingsSignals.h"
#include "app/TextHelpers.h"
#include "lists/ListPrintouts.h"
#include "lists/ui/ArtistFormParts.h"
#include "lists/ui/ReportPreviewF.h"
#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "platform/ui/LinkLabel.h"
#include "records/LabelInfoLines.h"
#include "records/RecordRules.h"
#include "platform/ui/UpperCaseValidator.h"
#include "platform/ui/MenuMnemonics.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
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

using ArtistFormParts::clearChoice;
using ArtistFormParts::menuAction;

// The record rules' refill of the info lines that show the label.
bool refillLabelInfoLines(const QSqlDatabase &db, const QString &where, const QVariantList &values, QString *error)
{
    // Rebuilds the info lines from the current info settings. It is handed to ListOps only for the
    // Labels kind, so that renames and case changes keep those lines in step.
    return LabelInfoLines::rebuild(db, settings().info, where, values, error);
}

} // namespace

TListValuesF::TListValuesF(const ListWindowTexts &texts, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_db(db), m_texts(texts)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    // The default report hook previews the report maximized in a modal ReportPreviewF; both print
    // commands do nothing when this hook is empty.
    showReport = [this](const BandReport &report, const QString &title) {
        ReportPreviewF preview(report, title, this);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    };
}

TListValuesF::~TListValuesF() = default;

// A subclass constructor calls this once. It runs the page builders, the menus and the first
// refresh, then fixes the window size.
void TListValuesF::build()
{
    const ListKindInfo &info = listKindInfo(m_texts.kind);
    GridColumn name;
    name.name = info.valueColumn;
    name.caption = QStringLiteral("Name");
    name.width = 230;
    // The grid has one visible column, the kind's value column, keyed by rowid and sorted in
    // ascending order of value.
    m_model = new GridModel(m_db, info.table, QStringLiteral("rowid"), {name}, this);
    m_model->setSortKeys({SortKey{info.valueColumn, Qt::AscendingOrder}});
    m_search = new IncrementalSearch(m_model, this);

    m_heading = new QLabel(m_texts.caption, this);
    m_heading->setObjectName(QStringLiteral("LbHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The heading is 1.4 times the normal point size, e.g. 9 pt becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcPages"));
    // Pages are added in Page order: List, Records, Modify, Delete, Add. page() and the caption
    // table in setPage both index by this order.
    m_pages->addWidget(buildListPage());
    m_pages->addWidget(buildRecordsPage());
    m_pages->addWidget(buildModifyPage());
    m_pages->addWidget(buildDeletePage());
    m_pages->addWidget(buildAddPage());

    m_bottom = pushButton(QStringLiteral("Close"), "BtClose", this);
    auto *help = pushButton(QStringLiteral("Help"), "BtHelp", this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(m_bottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    // buildMenus attaches the menu bar through layout(), so it has to run after the layout is set
    // on the dialog.
    buildMenus();

    connect(m_bottom, &QPushButton::clicked, this, &TListValuesF::bottomButtonClicked);
    const QString topic = m_texts.helpTopic;
    connect(help, &QPushButton::clicked, this, [topic] { Help::openTopic(topic); });
    // Filling the grid and showing the default come last, once every page widget and menu exists.
    refreshGrid();
    setPage(Page::List, m_texts.caption);
    showDefault();
    setFixedSize(windowSize());
}

QSize TListValuesF::windowSize() const
{
    return {600, 500};
}

QWidget *TListValuesF::buildDetails(QWidget *)
{
    return nullptr;
}

// onCurrentChanged calls this each time the current value changes; the base version does nothing.
void TListValuesF::focusedValueChanged(const QString &) {}

// This is called before leaving for another page, before printing the list and on closing; the
// base version has nothing to save.
void TListValuesF::commitDetails() {}

// Prints every value of the kind in two columns, under listTitle and listHeading.
BandReport TListValuesF::listReport()
{
    return ListPrintouts::twoColumnList(m_texts.listTitle, m_texts.listHeading,
                                        ListOps::values(m_db, m_texts.kind), QString());
}

void TListValuesF::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(bar);

    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("MnFile"));
    connect(menuAction(m_fileMenu, m_texts.printList, "MnPrintList"), &QAction::triggered, this,
            &TListValuesF::printList);
    // The action is created with %1 left empty; updateMenus puts the current value in just before
    // the menu opens.
    QAction *records = menuAction(m_fileMenu, named(m_texts.recordsMenu, QString()), "MnRecordsAt");
    m_fileMenu->addSeparator();
    connect(menuAction(m_fileMenu, QStringLiteral("Close"), "MnClose"), &QAction::triggered, this, &QDialog::accept);

    m_actionsMenu = bar->addMenu(QStringLiteral("&Actions"));
    m_actionsMenu->setObjectName(QStringLiteral("MnActions"));
    QAction *add = menuAction(m_actionsMenu, m_texts.addPage, "MnAdd");
    QAction *modify = menuAction(m_actionsMenu, QStringLiteral("Modify"), "MnModify");
    QAction *remove = menuAction(m_actionsMenu, QStringLiteral("Delete"), "MnDelete");
    // The case submenu exists only when the texts give it a caption.
    if (!m_texts.caseMenu.isEmpty()) {
        m_actionsMenu->addSeparator();
        QMenu *cases = m_actionsMenu->addMenu(m_texts.caseMenu);
        cases->setObjectName(QStringLiteral("MnModifyCase"));
        connect(menuAction(cases, QStringLiteral("Capitalize"), "MnCapitalize"), &QAction::triggered, this,
                [this] { modifyCase(ListOps::CaseChange::Upper); });
        connect(menuAction(cases, QStringLiteral("Proper"), "MnProper"), &QAction::triggered, this,
                [this] { modifyCase(ListOps::CaseChange::Proper); });
        connect(menuAction(cases, QStringLiteral("Lower Case"), "MnLowerCase"), &QAction::triggered, this,
                [this] { modifyCase(ListOps::CaseChange::Lower); });
    }

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PmValues"));
    QAction *pmRecords = menuAction(m_popup, named(m_texts.recordsMenu, QString()), "PmRecordsAt");
    m_popup->addSeparator();
    QAction *pmAdd = menuAction(m_popup, m_texts.addPage, "PmAdd");
    QAction *pmModify = menuAction(m_popup, QStringLiteral("Modify"), "PmModify");
    QAction *pmDelete = menuAction(m_popup, QStringLiteral("Delete"), "PmDelete");

    // Each command has a menu bar action and a popup action. Keeping them in pairs lets
    // updateMenus retitle and enable both, and both trigger the same slot.
    m_recordsActions = {records, pmRecords};
    m_modifyActions = {modify, pmModify};
    m_deleteActions = {remove, pmDelete};
    m_addActions = {add, pmAdd};
    for (QAction *a : m_recordsActions)
        connect(a, &QAction::triggered, this, &TListValuesF::showRecords);
    for (QAction *a : m_modifyActions)
        connect(a, &QAction::triggered, this, &TListValuesF::showModify);
    for (QAction *a : m_deleteActions)
        connect(a, &QAction::triggered, this, &TListValuesF::showDelete);
    for (QAction *a : m_addActions)
        connect(a, &QAction::triggered, this, &TListValuesF::showAdd);
    // Text and enabled state are set as a menu is about to open, so they match the current row
    // when it is shown.
    for (QMenu *menu : {m_fileMenu, m_actionsMenu, m_popup})
        connect(menu, &QMenu::aboutToShow, this, &TListValuesF::updateMenus);
    // Shortcut letters are assigned once every action has been added.
    MenuMnemonics::assign(bar);
    MenuMnemonics::assign(m_popup);
}

// Replaces every %1 in the pattern with the value, e.g. "Records in %1 Condition" with "Mint"
// gives "Records in Mint Condition"; an empty value leaves two spaces between the words.
QString TListValuesF::named(const QString &pattern, const QString &value) const
{
    QString out = pattern;
    return out.replace(QStringLiteral("%1"), value);
}

void TListValuesF::updateMenus()
{
    // Ampersands in the value are escaped because a single & in action text marks a shortcut
    // letter; with no current value every command is disabled.
    const QString value = currentValue();
    const bool has = !value.isEmpty();
    const QString shown = EscapeAmpersand(value);
    for (QAction *a : m_recordsActions) {
        a->setText(named(m_texts.recordsMenu, shown));
        a->setEnabled(has);
    }
    for (QAction *a : m_modifyActions) {
        a->setText(QStringLiteral("Modify ") + shown);
        a->setEnabled(has);
    }
    for (QAction *a : m_deleteActions) {
        a->setText(QStringLiteral("Delete ") + shown);
        // Delete also needs at least minimumToDelete rows in the list, and showDelete checks the
        // same rule.
        a->setEnabled(has && m_model->rowCount() >= m_texts.minimumToDelete);
    }
}

// Only the first show does this, since m_shown is never cleared. It applies the upper-case rule
// and the search reset preference as the settings stand then, and starts on the list with the grid
// focused.
void TListValuesF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyUpperCase();
    m_search->setResetPreference(settings().prefs.incSearchReset);
    setPage(Page::List, m_texts.caption);
    showDefault();
    m_grid->setFocus();
}

// Every way the dialog closes, by accept or by reject, ends here. Details are committed, and one
// preferencesChanged is sent if the default changed while the window was open.
void TListValuesF::done(int result)
{
    commitDetails();
    if (m_defaultChanged)
        Q_EMIT settingsSignals().preferencesChanged();
    m_defaultChanged = false;
    QDialog::done(result);
}

// An empty upperCase function means there is no upper-case rule. When the rule is on, each name
// box gets an UpperCaseValidator parented to that edit; when it is off, the validator is removed.
void TListValuesF::applyUpperCase()
{
    const bool upper = m_texts.upperCase && m_texts.upperCase();
    for (QLineEdit *edit : {m_newName, m_modName})
        edit->setValidator(upper ? new UpperCaseValidator(edit) : nullptr);
}

TListValuesF::Page TListValuesF::page() const
{
    return Page(m_pages->currentIndex());
}

// Leaving for any page but the list commits details first. The bottom button reads Close on the
// list, Back on the records page and Cancel on the forms. Both menus are disabled off the list, so
// no command can start from a page.
void TListValuesF::setPage(Page page, const QString &heading)
{
    if (page != Page::List)
        commitDetails();
    m_pages->setCurrentIndex(int(page));
    m_heading->setText(heading);
    static const QString captions[] = {QStringLiteral("Close"), QStringLiteral("Back"), QStringLiteral("Cancel"),
                                       QStringLiteral("Cancel"), QStringLiteral("Cancel")};
    m_bottom->setText(captions[int(page)]);
    const bool list = page == Page::List;
    m_fileMenu->menuAction()->setEnabled(list);
    m_actionsMenu->menuAction()->setEnabled(list);
}

// Returns the value column of the grid's current row, or an empty string when there is no current
// index, e.g. in an empty list.
QString TListValuesF::currentValue() const
{
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid())
        return QString();
    return m_model->value(index.row(), 0).toString();
}

// A linear scan looks for an exact, case-sensitive match; the first match becomes current, is
// selected and is scrolled into view. Returns false, leaving the selection alone, when the value
// isn't in the list.
bool TListValuesF::selectValue(const QString &value)
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->value(r, 0).toString() == value) {
            m_grid->setCurrentIndex(m_model->index(r, 0));
            m_grid->selectRow(r);
            m_grid->scrollTo(m_model->index(r, 0));
            return true;
        }
    return false;
}

// Requeries the model, then selects select, or the first row when select is empty or no longer
// present; an empty list selects nothing. The count reads e.g. "1 Label", "3 Labels" or "0
// Labels".
void TListValuesF::refreshGrid(const QString &select)
{
    m_model->refresh();
    if (select.isEmpty() || !selectValue(select)) {
        if (m_model->rowCount() > 0) {
            m_grid->setCurrentIndex(m_model->index(0, 0));
            m_grid->selectRow(0);
        }
    }
    const int n = m_model->rowCount();
    m_count->setText(QStringLiteral("%1 %2%3").arg(n).arg(m_texts.countNoun, n == 1 ? QString() : QStringLiteral("s")));
    onCurrentChanged();
}

// Shows the current value, and enables the change-default control only for a value that isn't
// already the default. focusedValueChanged fires when the value differs from the last one
// reported, and also every time the value is empty.
void TListValuesF::onCurrentChanged()
{
    const QString value = currentValue();
    const QString def = listDefault(m_texts.kind);
    m_focused->setText(value);
    const bool other = !value.isEmpty() && value != def;
    m_focused->setEnabled(other);
    m_changeDefault->setEnabled(other);
    if (value != m_shownValue || value.isEmpty()) {
        m_shownValue = value;
        focusedValueChanged(value);
    }
}

// Shows the kind's default, or "<None Selected>" when there is none; Clear is enabled only while a
// default exists.
void TListValuesF::showDefault()
{
    const QString def = listDefault(m_texts.kind);
    m_default->setText(def.isEmpty() ? QStringLiteral("<None Selected>") : def);
    m_clear->setEnabled(!def.isEmpty());
    onCurrentChanged();
}

// listDefault gives the stored default itself, so clearing it changes the setting, and
// m_defaultChanged makes done() announce the change.
void TListValuesF::clearDefault()
{
    listDefault(m_texts.kind).clear();
    m_defaultChanged = true;
    showDefault();
}

// Makes the current value the default; with no current value nothing happens.
void TListValuesF::changeDefault()
{
    const QString value = currentValue();
    if (value.isEmpty())
        return;
    listDefault(m_texts.kind) = value;
    m_defaultChanged = true;
    showDefault();
}

// On the list the button closes the window; on any other page it returns to the list without
// running that page's command.
void TListValuesF::bottomButtonClicked()
{
    if (page() == Page::List)
        accept();
    else
        backToList();
}

void TListValuesF::focusSoon(QWidget *target)
{
    // A page chosen from a menu by its letter: the menu bar gives the focus
    // back to where it was when it closes; the page's box takes it after.
    target->setFocus();
    // target is the timer's context object, so the call is dropped if the widget is destroyed
    // first; the visibility check skips it if the page has changed in the meantime.
    QTimer::singleShot(0, target, [target] {
        if (target->isVisible())
            target->setFocus();
    });
}

void TListValuesF::keyPressEvent(QKeyEvent *event)
{
    // Escape on a page goes back to the list, as the page's bottom button
    // does; on the list it closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && page() != Page::List) {
        event->accept();
        bottomButtonClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Empties the records table so the previous value's records aren't kept, and gives the grid the
// focus after any closing menu.
void TListValuesF::backToList()
{
    setPage(Page::List, m_texts.caption);
    m_records->setRowCount(0);
    focusSoon(m_grid);
}

bool TListValuesF::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed on the grid drive the incremental search.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return or Enter ends the search and opens the records of the current value.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_search->end();
            showRecords();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            m_search->backspace();
            return true;
        }
        const QString text = key->text();
        // Printable text without Ctrl or Alt extends the search in column 0, the only column.
        // Shift is allowed, so capitals can be typed.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_search->type(0, text);
            return true;
        }
        // Escape during a search only ends the search; with no search active it passes on, and the
        // dialog closes.
        if (key->key() == Qt::Key_Escape && m_search->isActive()) {
            m_search->end();
            return true;
        }
        // Any other key, e.g. an arrow, ends the search and then reaches the grid as usual.
        m_search->end();
    }
    return QDialog::eventFilter(watched, event);
}

// --- Commands ------------------------------------------------------------------

void TListValuesF::showRecords()
{
    const QString value = currentValue();
    if (value.isEmpty())
        return;
    // m_pageValue keeps the value for printRecords, which runs while this page is shown.
    m_pageValue = value;
    const QList<ListPrintouts::RecordLine> rows = ListOps::recordsWith(m_db, m_texts.kind, value);
    // The table is emptied before resizing so no old items remain; each record shows only its A
    // side artist and song.
    m_records->setRowCount(0);
    m_records->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_records->setItem(r, 0, new QTableWidgetItem(rows[r].artistA));
        m_records->setItem(r, 1, new QTableWidgetItem(rows[r].songA));
    }
    if (!rows.isEmpty())
        m_records->setCurrentCell(0, 0);
    // For example "1 Record", "0 Records" or "12 Records".
    m_recordsCount->setText(rows.size() == 1 ? QStringLiteral("1 Record")
                                             : QStringLiteral("%1 Records").arg(rows.size()));
    m_print->setEnabled(!rows.isEmpty());
    setPage(Page::Records, named(m_texts.recordsHeading, value));
    focusSoon(m_records);
}

// Reads the records from the database again, for the remembered value, rather than from the table.
void TListValuesF::printRecords()
{
    if (m_pageValue.isEmpty())
        return;
    const BandReport report = ListPrintouts::recordsReport(named(m_texts.recordsReport, m_pageValue),
                                                           ListOps::recordsWith(m_db, m_texts.kind, m_pageValue));
    if (showReport)
        showReport(report, named(m_texts.recordsReport, m_pageValue));
}

void TListValuesF::printList()
{
    // Pending details are saved first so the printout includes them.
    commitDetails();
    const BandReport report = listReport();
    if (showReport)
        showReport(report, m_texts.listTitle);
}

void TListValuesF::showModify()
{
    const QString value = currentValue();
    if (value.isEmpty())
        return;
    m_pageValue = value;
    m_modName->setText(value);
    clearChoice(m_modOnly, m_modUpdate);
    // With no records carrying the value there is nothing to update, so the name-only option is
    // preset, the option group is disabled and Modify is enabled at once. With records, both
    // options start cleared and Modify starts disabled.
    const bool hasRecords = ListOps::recordCount(m_db, m_texts.kind, value) > 0;
    if (!hasRecords)
        m_modOnly->setChecked(true);
    m_modGroup->setEnabled(hasRecords);
    m_modify->setEnabled(!hasRecords);
    setPage(Page::Modify, QStringLiteral("Modify ") + value);
    focusSoon(m_modName);
    // The old text is selected so typing replaces it.
    m_modName->selectAll();
}

void TListValuesF::modifyValue()
{
    // The new name is trimmed and cut to the kind's width; e.g. with a width of 20, a 25-character
    // name keeps its first 20 characters.
    const QString newValue = m_modName->text().trimmed().left(listKindInfo(m_texts.kind).width);
    const QString before = listDefault(m_texts.kind);
    // Only labels have info lines to refill; other kinds pass an empty refill.
    const ListOps::InfoLineRefill refill =
        m_texts.kind == ListKind::Labels ? ListOps::InfoLineRefill(refillLabelInfoLines) : ListOps::InfoLineRefill();
    // On failure the page stays open with the name box focused.
    if (!ListOps::renameValue(m_db, m_texts.kind, m_pageValue, newValue, m_modUpdate->isChecked(),
                              programFolders().home, refill)) {
        m_modName->setFocus();
        return;
    }
    // Renaming the default value can change the default, which is found by comparing it with the
    // value from before.
    if (listDefault(m_texts.kind) != before)
        m_defaultChanged = true;
    backToList();
    refreshGrid(newValue);
    showDefault();
}

void TListValuesF::showDelete()
{
    const QString value = currentValue();
    // The same minimumToDelete rule as in updateMenus is checked here too.
    if (value.isEmpty() || m_model->rowCount() < m_texts.minimumToDelete)
        return;
    m_pageValue = value;
    const int count = ListOps::recordCount(m_db, m_texts.kind, value);
    m_delList->clear();
    m_delList->addItems(ListOps::recordLines(m_db, m_texts.kind, value));
    clearChoice(m_delOnly, m_delRecords);
    m_delList->setEnabled(count > 0);
    m_delCount->setVisible(count > 0);
    m_delCount->setText(QStringLiteral("%1 Records").arg(count));
    // With no records the list is disabled, the count is hidden, name-only deletion is preset and
    // Delete is enabled at once.
    if (count == 0)
        m_delOnly->setChecked(true);
    m_delGroup->setEnabled(count > 0);
    m_delete->setEnabled(count == 0);
    setPage(Page::Delete, QStringLiteral("Delete ") + value);
}

void TListValuesF::deleteValue()
{
    // The row is read before deleting so the grid can land on the same position afterwards.
    const int row = m_grid->currentIndex().row();
    const QString before = listDefault(m_texts.kind);
    const bool deleted = ListOps::deleteValue(m_db, m_texts.kind, m_pageValue, m_delRecords->isChecked(),
                                              programFolders().home);
    // The page closes even when the delete fails.
    backToList();
    if (!deleted)
        return;
    if (listDefault(m_texts.kind) != before)
        m_defaultChanged = true;
    m_model->refresh();
    // This picks the row that took the deleted one's place, or else the new last row. Deleting row
    // 4 of 5 leaves 4 rows, and min(4, 3) selects row 3. Deleting the only row gives -1, so an
    // empty name is passed and nothing is selected.
    const int next = qMin(row, m_model->rowCount() - 1);
    refreshGrid(next >= 0 ? m_model->value(next, 0).toString() : QString());
    showDefault();
}

void TListValuesF::showAdd()
{
    // The name box starts empty each time.
    m_newName->clear();
    setPage(Page::Add, m_texts.addPage);
    focusSoon(m_newName);
}

void TListValuesF::saveNewValue()
{
    // The same trimming and width cut apply as for a rename; a failure keeps the Add page open
    // with the name box focused.
    const QString value = m_newName->text().trimmed().left(listKindInfo(m_texts.kind).width);
    if (!ListOps::addValue(m_db, m_texts.kind, value)) {
        m_newName->setFocus();
        return;
    }
    backToList();
    // The new value is selected in the refreshed grid.
    refreshGrid(value);
}

// Changes the case of every value of the kind and of the records that use them. The work goes
// through ListOps with the label refill and a record rewrite that applies the transform to a
// column under the current settings.
void TListValuesF::modifyCase(ListOps::CaseChange change)
{
    const QString value = currentValue();
    const QString before = listDefault(m_texts.kind);
    const ListOps::InfoLineRefill refill =
        m_texts.kind == ListKind::Labels ? ListOps::InfoLineRefill(refillLabelInfoLines) : ListOps::InfoLineRefill();
    const ListOps::RecordRewrite rewrite = [](const QSqlDatabase &db, const QString &column,
                                              const std::function<QString(const QString &)> &transform,
                                              QString *error) {
        return RecordRules::rewriteColumn(db, column, transform, settings(), error);
    };
    if (!ListOps::changeCase(m_db, m_texts.kind, change, programFolders().home, refill, rewrite))
        return;
    if (listDefault(m_texts.kind) != before)
        m_defaultChanged = true;
    // The value that was current is selected again by the changed form that ListOps::changedCase
    // gives for it.
    refreshGrid(ListOps::changedCase(value, change));
    showDefault();
}
