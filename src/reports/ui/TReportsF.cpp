// The Reports window: its panels, menus, grid settings and grouping (the
// printing is in TReportsFPrint.cpp).
#include "reports/ui/TReportsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "app/SettingsSignals.h"
#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridHeaderView.h"
#include "reports/ui/ReportFooter.h"
#include "reports/ui/TDelGridF.h"
#include "reports/ui/TGridAppF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPalette>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Path of the settings file in the program's data folder. It holds the name of the grid setting in
// use, read in prepareToShow and written in finishClosing.
QString settingsFile()
{
    return settingsFilePath(programFolders().data);
}

} // namespace

// Builds the record model over table recs (key RLOC) with the report columns, custom fields
// included, then the group model on top of it and the widgets. Data, print settings and the grid
// setting are not loaded here; prepareToShow loads them on the first show.
TReportsF::TReportsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportsF"));
    setWindowTitle(QStringLiteral("Reports"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(840, 500);
    m_model = new GridModel(Database::connection(), QStringLiteral("recs"), QStringLiteral("RLOC"),
                            ReportGrid::columns(settings().customFields), this);
    m_groupModel = new ReportGroupModel(*m_model, this);
    buildUi();
    // A change of currency symbol in the preferences reformats money values while the window is
    // open. prepareToShow applies the same format when the window first shows.
    connect(&settingsSignals(), &SettingsSignals::preferencesChanged, this, [this] {
        const ReportGrid::Currency c = ReportGrid::currency(settings().prefs.currencySymbol);
        m_model->setCurrencyFormat(c.symbol, c.after);
    });
}

TReportsF::~TReportsF() = default;

// Looks up a menu action by the object name that buildMenus registered; an unknown name gives
// nullptr.
QAction *TReportsF::action(const char *name) const
{
    return m_actions.value(QLatin1String(name));
}

void TReportsF::buildUi()
{
    // Layout: the menu bar on top; the left panel beside a stacked widget whose page 0 is the flat
    // grid with its footer and page 1 is the grouped tree with its summary line; Close at the
    // bottom.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *menus = new QMenuBar(this);
    outer->setMenuBar(menus);
    buildMenus(menus);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    middle->addWidget(buildLeftPanel());

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("ReportGrid"));
    m_grid->view()->setObjectName(QStringLiteral("ReportTable"));
    m_grid->setModel(m_model);
    m_grid->setFilterBuilderTitle(QStringLiteral("Report Filter Builder"));
    m_grid->view()->setTextElideMode(Qt::ElideRight);
    m_grid->setInstructionBarVisible(false);
    m_grid->setFooterVisible(false);
    // The footer is created inside the grid's view and found later with findChild. It stays hidden
    // until the look turns the summary footer on.
    auto *footer = new ReportFooter(m_grid->view(), m_model);
    footer->setVisible(false);
    auto *gridPage = new QWidget;
    auto *gridBox = new QVBoxLayout(gridPage);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->setSpacing(0);
    gridBox->addWidget(m_grid, 1);
    gridBox->addWidget(footer);

    m_tree = new QTreeView;
    m_tree->setObjectName(QStringLiteral("TvGrouped"));
    m_tree->setModel(m_groupModel);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAlternatingRowColors(false);
    m_tree->header()->setSectionsMovable(true);
    m_tree->header()->setStretchLastSection(false);
    m_tree->setTextElideMode(Qt::ElideRight);
    // The summary line under the tree gives the record count and the cost and value totals, plus
    // the filter when one is set.
    m_groupSummary = new QLabel;
    m_groupSummary->setObjectName(QStringLiteral("LbGroupSummary"));
    auto *treePage = new QWidget;
    auto *treeBox = new QVBoxLayout(treePage);
    treeBox->setContentsMargins(0, 0, 0, 0);
    treeBox->addWidget(m_tree, 1);
    treeBox->addWidget(m_groupSummary);

    // Page order matters: setGrouping shows index 0 when ungrouped and 1 when grouped.
    m_views = new QStackedWidget;
    m_views->addWidget(gridPage);
    m_views->addWidget(treePage);
    middle->addWidget(m_views, 1);
    outer->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 4, 6, 6);
    bottom->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    close->setAutoDefault(false);
    bottom->addWidget(close);
    outer->addLayout(bottom);
    // Close accepts, so done() runs and the settings are saved.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Moving a tree column can change which column is shown first, so the branches and group text
    // move with it.
    connect(m_tree->header(), &QHeaderView::sectionMoved, this, [this] { placeGroupText(); });
    // The footer follows the grid's columns; its count follows column moves.
    connect(m_grid->header(), &QHeaderView::sectionMoved, this, [this] { placeFooterCount(); });
    connect(m_grid->header(), &QHeaderView::sectionResized, this, [this] { placeFooterCount(); });
    // A new filter regroups the rows. The summary line stays visible while filtered even with the
    // footer off, because it is then the only place the filter is named.
    connect(m_model, &GridModel::filterChanged, this, [this] {
        rebuildGroups();
        m_groupSummary->setVisible(m_look.footer || m_model->isFiltered());
        updateSummaryText();
    });
    // Grouping changes the sort itself. m_loading stops this rebuild while setGrouping or
    // loadGridSetting change the sort, and setGrouping then rebuilds once on its own.
    connect(m_model, &GridModel::sortChanged, this, [this] {
        if (!m_groupColumns.isEmpty() && !m_loading)
            rebuildGroups();
    });
    connect(m_model, &GridModel::footerChanged, this, &TReportsF::updateSummaryText);
}

QWidget *TReportsF::buildLeftPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PnLeft"));
    panel->setFixedWidth(250);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 4, 0);

    auto *available = new QGroupBox(QStringLiteral("Available Grid Settings"));
    auto *availableBox = new QVBoxLayout(available);
    m_gridList = new QComboBox;
    m_gridList->setObjectName(QStringLiteral("CbGridSettings"));
    availableBox->addWidget(m_gridList);
    // activated fires only on a user's choice, so the index changes that fillGridList makes do not
    // switch settings.
    connect(m_gridList, &QComboBox::activated, this, [this](int index) {
        chooseGridSetting(m_gridList->itemText(index));
    });
    column->addWidget(available);

    auto *current = new QGroupBox(QStringLiteral("Current Grid Settings"));
    auto *currentBox = new QVBoxLayout(current);
    m_autoHeader = new QCheckBox(QStringLiteral("Auto Height Header"));
    m_autoHeader->setObjectName(QStringLiteral("CbAutoHeightHeader"));
    m_autoRow = new QCheckBox(QStringLiteral("Auto Height Row"));
    m_autoRow->setObjectName(QStringLiteral("CbAutoHeightRow"));
    m_footer = new QCheckBox(QStringLiteral("Show Summary Footer"));
    m_footer->setObjectName(QStringLiteral("CbFooter"));
    m_filterPos = new QComboBox;
    m_filterPos->setObjectName(QStringLiteral("CbFilterPosition"));
    m_filterPos->addItems({QStringLiteral("Filter Display on Top"), QStringLiteral("Filter Display on Bottom"),
                           QStringLiteral("Hide Filter Display")});
    for (QWidget *w : {static_cast<QWidget *>(m_autoHeader), static_cast<QWidget *>(m_autoRow),
                       static_cast<QWidget *>(m_footer), static_cast<QWidget *>(m_filterPos)})
        currentBox->addWidget(w);
    // While loadGridSetting sets these boxes from a saved look, m_loading keeps the toggles from
    // writing back; applyLook then applies the whole look once.
    connect(m_autoHeader, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        m_look.autoHeightHeader = on;
        m_grid->setAutoHeightHeader(on);
    });
    connect(m_autoRow, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        m_look.autoHeightRow = on;
        m_grid->setAutoHeightRows(on);
    });
    connect(m_footer, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            setFooterShown(on);
    });
    // Index 0 is top, 1 bottom and 2 hidden, the same order as the items above and the mapping in
    // setFilterPosition.
    connect(m_filterPos, &QComboBox::activated, this, [this](int index) {
        setFilterPosition(index);
        m_grid->view()->setFocus();
    });
    column->addWidget(current);

    auto *grouping = new QGroupBox(QStringLiteral("Grouping"));
    auto *groupingBox = new QFormLayout(grouping);
    m_group1 = new QComboBox;
    m_group1->setObjectName(QStringLiteral("CbGroup1"));
    m_group2 = new QComboBox;
    m_group2->setObjectName(QStringLiteral("CbGroup2"));
    for (QComboBox *box : {m_group1, m_group2}) {
        // The (None) item carries an empty name, which the grouping handler skips.
        box->addItem(QStringLiteral("(None)"), QString());
        for (const GridColumn &c : m_model->columns())
            box->addItem(c.caption, c.name);
        box->setMaxVisibleItems(16);
        // Long captions must not push the "Group by" caption out of the
        // narrow side panel; the drop-down list still shows them whole.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(10);
        // Collects the group columns from both boxes in order, skipping (None) and a column chosen
        // twice. For example Artist then Artist groups by Artist alone.
        connect(box, &QComboBox::activated, this, [this] {
            QStringList columns;
            for (QComboBox *b : {m_group1, m_group2}) {
                const QString name = b->currentData().toString();
                if (!name.isEmpty() && !columns.contains(name))
                    columns << name;
            }
            setGrouping(columns);
        });
    }
    groupingBox->addRow(QStringLiteral("Group by"), m_group1);
    groupingBox->addRow(QStringLiteral("then by"), m_group2);
    column->addWidget(grouping);

    auto *look = new QGroupBox(QStringLiteral("Grid Color and Style"));
    auto *lookBox = new QHBoxLayout(look);
    m_schemeCaption = new QLabel;
    m_schemeCaption->setObjectName(QStringLiteral("LbColorScheme"));
    // Scheme names such as "Medium - Alternating Rows" take two lines in
    // the narrow side panel rather than losing their end.
    m_schemeCaption->setWordWrap(true);
    auto *change = new QPushButton(QStringLiteral("Change"));
    change->setObjectName(QStringLiteral("BtChangeScheme"));
    change->setAutoDefault(false);
    lookBox->addWidget(m_schemeCaption, 1);
    lookBox->addWidget(change);
    connect(change, &QPushButton::clicked, this, &TReportsF::chooseColorScheme);
    column->addWidget(look);

    auto *printing = new QGroupBox(QStringLiteral("Print Options"));
    auto *printBox = new QVBoxLayout(printing);
    auto *titleRow = new QHBoxLayout;
    m_title = new QLineEdit(QStringLiteral("Report Title"));
    m_title->setObjectName(QStringLiteral("EdTitle"));
    m_title->setToolTip(QStringLiteral("Enter the Report Title"));
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("BtClearTitle"));
    clear->setText(QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Clear the Report Title Text"));
    titleRow->addWidget(new QLabel(QStringLiteral("Title")));
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(clear);
    m_selectedOnly = new QCheckBox(QStringLiteral("Only Print Selected Records"));
    m_selectedOnly->setObjectName(QStringLiteral("CbSelectedOnly"));
    auto *print = new QPushButton(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("BtPrint"));
    print->setAutoDefault(false);
    printBox->addLayout(titleRow);
    printBox->addWidget(m_selectedOnly);
    printBox->addWidget(print);
    // Clearing the title also gives focus back to the field for typing.
    connect(clear, &QToolButton::clicked, this, [this] {
        m_title->clear();
        m_title->setFocus();
    });
    connect(m_selectedOnly, &QCheckBox::clicked, this, [this] { m_grid->view()->setFocus(); });
    // this->print is needed because the local button named print hides the member function inside
    // the lambda.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    column->addWidget(printing);
    column->addStretch(1);
    return panel;
}

void TReportsF::buildMenus(QWidget *menuHost)
{
    // The host is the QMenuBar made in buildUi; the cast relies on that.
    auto *bar = static_cast<QMenuBar *>(menuHost);
    // Every action gets an object name and an entry in m_actions, so action() can find it. A null
    // run leaves the action unconnected, which the checkable preview toggles use.
    auto add = [this](QMenu *menu, const char *name, const QString &text, std::function<void()> run) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    add(file, "MnPrint", QStringLiteral("&Print"), [this] { print(); });
    add(file, "MnSaveGrid", QStringLiteral("&Save the Current Grid Setting"), [this] { saveGridSetting(); });
    add(file, "MnNewGrid", QStringLiteral("&Create a New Grid Setting"), [this] { createGridSetting(); });
    add(file, "MnDelGrid", QStringLiteral("&Delete a Grid Setting"), [this] { deleteGridSetting(); });
    add(file, "MnFilter", QStringLiteral("Open &Filter Dialog"), [this] { m_grid->openFilterBuilder(); });
    add(file, "MnSavedReports", QStringLiteral("&View Saved Reports"), [this] { viewSavedReports(); });
    file->addSeparator();
    add(file, "MnClose", QStringLiteral("C&lose"), [this] { accept(); });

    QMenu *select = bar->addMenu(QStringLiteral("&Select"));
    // Select All works on the view that is shown: the flat grid when ungrouped, the tree when
    // grouped.
    add(select, "MnSelectAll", QStringLiteral("Select &All"), [this] {
        if (m_groupColumns.isEmpty())
            m_grid->selectAll();
        else
            m_tree->selectAll();
    });
    // Both views are cleared, since either may hold a selection from before a grouping change.
    add(select, "MnClearSelections", QStringLiteral("&Clear All Selections"), [this] {
        m_grid->clearSelection();
        m_tree->clearSelection();
    });

    QMenu *preview = bar->addMenu(QStringLiteral("Print &Preview Settings"));
    // Each toggle writes one boolean field of m_print through a member pointer. prepareToShow sets
    // the check states from the loaded settings, and the toggled signals store the same values
    // back.
    auto toggle = [&](const char *name, const QString &text, bool GridReportPrint::PrintSettings::*flag) {
        QAction *a = add(preview, name, text, nullptr);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, flag](bool on) { m_print.*flag = on; });
    };
    toggle("MnMarginBar", QStringLiteral("Show the &Margins Bar"), &GridReportPrint::PrintSettings::marginBar);
    toggle("MnStatusBar", QStringLiteral("Show the &Status Bar"), &GridReportPrint::PrintSettings::statusBar);
    toggle("MnPageHeader", QStringLiteral("Print Page &Header"), &GridReportPrint::PrintSettings::pageHeader);
    toggle("MnPageFooter", QStringLiteral("Print Page &Footer"), &GridReportPrint::PrintSettings::pageFooter);
}

void TReportsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // prepareToShow runs on the first show the program makes itself, not on spontaneous shows such
    // as a restore from minimized.
    if (!event->spontaneous() && !m_prepared)
        prepareToShow();
}

void TReportsF::prepareToShow()
{
    // m_prepared tells finishClosing there is state to save, and m_closed lets it save only once.
    m_prepared = true;
    m_closed = false;
    m_print = GridReportPrint::loadSettings(programFolders().reports);
    action("MnMarginBar")->setChecked(m_print.marginBar);
    action("MnStatusBar")->setChecked(m_print.statusBar);
    action("MnPageHeader")->setChecked(m_print.pageHeader);
    action("MnPageFooter")->setChecked(m_print.pageFooter);

    const ReportGrid::Currency c = ReportGrid::currency(settings().prefs.currencySymbol);
    m_model->setCurrencyFormat(c.symbol, c.after);
    m_grid->setFilterFolder(programFolders().reportFilters);
    m_grid->setDropDownOpensBuilder(settings().prefs.filterBuilder);
    m_grid->setIncSearchResetPreference(settings().prefs.incSearchReset);

    // The model is sorted and refreshed before the grid setting loads, so the saved layout and
    // grouping apply to loaded rows. The combo list is filled after m_current is known so it can
    // select that name.
    m_current = ReportGrid::currentGridName(settingsFile());
    // Default sort is DISPARTIST ascending; the sort in a loaded layout may replace it.
    m_model->setSortKeys({SortKey{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    m_model->refresh();
    loadGridSetting(m_current);
    fillGridList();
    m_grid->view()->setFocus();
}

void TReportsF::done(int result)
{
    // Every way of ending the dialog (Close, File > Close, Escape) passes through done, so the
    // settings are saved before QDialog closes the window.
    finishClosing();
    QDialog::done(result);
}

void TReportsF::finishClosing()
{
    // Does nothing if the window was never prepared, and nothing on a second call after closing.
    if (m_closed || !m_prepared)
        return;
    m_closed = true;
    GridReportPrint::saveSettings(programFolders().reports, m_print);
    ReportGrid::setCurrentGridName(settingsFile(), m_current);
    // The grid setting is saved under m_current, the name just stored as current.
    saveGridSetting();
}

// --- Grid settings -------------------------------------------------------

QStringList TReportsF::availableGridNames() const
{
    return ReportGrid::availableNames(programFolders().grids);
}

void TReportsF::fillGridList()
{
    QStringList names = availableGridNames();
    // The setting in use is offered from the first opening on, before it
    // was ever saved.
    if (!m_current.isEmpty() && !names.contains(m_current, Qt::CaseInsensitive)) {
        names << m_current;
        names.sort(Qt::CaseInsensitive);
    }
    m_gridList->clear();
    m_gridList->addItems(names);
    const int at = names.indexOf(m_current);
    // Selects m_current, else the first name, else nothing (-1) when the list is empty.
    m_gridList->setCurrentIndex(at >= 0 ? at : (names.isEmpty() ? -1 : 0));
}

ReportGrid::Setting TReportsF::currentSetting() const
{
    ReportGrid::Setting s;
    // When grouped, the layout comes from the tree header, so column moves and widths made in the
    // tree are kept.
    s.layout = shownLayout();
    s.groups = m_groupColumns;
    s.look = m_look;
    // A setting taken from the window always has a layout. A loaded setting may lack one, and then
    // loadGridSetting leaves the grid's layout as it is.
    s.hasLayout = true;
    return s;
}

bool TReportsF::saveGridSetting()
{
    QString error;
    // The model's columns are passed with the setting. A failure is shown to the user and returns
    // false.
    if (!ReportGrid::save(programFolders().grids, m_current, currentSetting(), m_model->columns(), &error)) {
        Prompter::current().error(error);
        return false;
    }
    return true;
}

void TReportsF::loadGridSetting(const QString &name)
{
    // m_loading stays true while the boxes and look are set, so their handlers do nothing. It
    // turns false again only after applyLook, before setGrouping regroups with the saved columns.
    m_loading = true;
    const ReportGrid::Setting s = ReportGrid::load(programFolders().grids, name, m_model->columns());
    // Grouping is cleared directly, not through setGrouping, so the old tree's columns are not
    // merged back into the grid before the saved layout applies.
    m_groupColumns.clear();
    m_groups.clear();
    m_groupModel->setGroups(m_groups);
    if (s.hasLayout)
        m_grid->applyGridLayout(s.layout);
    m_look = s.look;
    m_autoHeader->setChecked(m_look.autoHeightHeader);
    m_autoRow->setChecked(m_look.autoHeightRow);
    m_footer->setChecked(m_look.footer);
    m_filterPos->setCurrentIndex(m_look.filterPosition);
    applyLook();
    m_loading = false;
    setGrouping(s.groups);
    placeFooterCount();
}

void TReportsF::chooseGridSetting(const QString &name)
{
    // An empty name (from an empty list) is ignored. Switching to another name first saves the
    // setting being left, so its changes are kept.
    if (name.isEmpty())
        return;
    if (name != m_current)
        saveGridSetting();
    m_current = name;
    loadGridSetting(name);
    fillGridList();
    m_grid->view()->setFocus();
}

void TReportsF::createGridSetting()
{
    Prompter &prompter = Prompter::current();
    const std::optional<QString> name =
        prompter.input(QStringLiteral("New Grid Setting"), QStringLiteral("Enter New Grid Setting Name"), QString());
    // nullopt means the user cancelled the input; an empty or blank answer is handled next as an
    // error.
    if (!name) {
        prompter.information(QStringLiteral("New Grid Setting Cancelled"));
        return;
    }
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty()) {
        prompter.error(QStringLiteral("File Name is blank"));
        return;
    }
    QString reason;
    if (!ReportGrid::validName(trimmed, &reason)) {
        prompter.error(reason);
        return;
    }
    // Saves the shown state under the old name, then again under the new one, so the new setting
    // starts as a copy of what is shown.
    saveGridSetting();
    m_current = trimmed;
    saveGridSetting();
    fillGridList();
}

void TReportsF::deleteGridSetting()
{
    // At least one setting must remain, so with one or none the delete dialog does not open.
    if (availableGridNames().size() <= 1) {
        Prompter::current().warning(QStringLiteral("There is only 1 existing grid configuration setting.\n"
                                                   "There are no grid settings available to delete."));
        return;
    }
    TDelGridF dialog(programFolders().grids, m_current, this);
    dialog.exec();
    // The combo list is refilled whatever the dialog deleted.
    fillGridList();
}

// --- Look -----------------------------------------------------------------

void TReportsF::applyLook()
{
    const QList<GridStyleSheet> schemes = reportGridStyleSheets();
    // An index out of range (for example -1, or one past the list's end) falls back to scheme 1.
    if (m_look.colorIndex < 0 || m_look.colorIndex >= schemes.size())
        m_look.colorIndex = 1;
    const GridStyleSheet &scheme = schemes[m_look.colorIndex];
    m_grid->applyStyleSheet(scheme);
    if (auto *footer = findChild<ReportFooter *>())
        footer->setScheme(scheme);
    // The tree gets the same scheme as the grid and footer, so switching to grouping keeps the
    // look.
    applySchemeToGroupedRows(scheme);
    m_schemeCaption->setText(scheme.caption);
    // Every look field is reapplied here, so after a load or a scheme change the grid, footer,
    // filter bar and checkbox all agree with m_look.
    m_grid->setAutoHeightHeader(m_look.autoHeightHeader);
    m_grid->setAutoHeightRows(m_look.autoHeightRow);
    setFooterShown(m_look.footer);
    setFilterPosition(m_look.filterPosition);
}

void TReportsF::applySchemeToGroupedRows(const GridStyleSheet &scheme)
{
    // The grouped rows are painted as the grid's rows are: font, row
    // colours (alternating when the scheme alternates), text and selection.
    QFont f(scheme.fontFamily);
    f.setPixelSize(scheme.fontPixels);
    m_tree->setFont(f);
    QPalette p = m_tree->palette();
    // A scheme without row colours gives white rows. Without an odd colour the odd rows equal the
    // even ones, and alternation is then turned off below.
    const QColor even = scheme.evenRows.isValid() ? scheme.evenRows : QColor(Qt::white);
    const QColor odd = scheme.oddRows.isValid() ? scheme.oddRows : even;
    // Active and Inactive get the same colours, so the tree looks the same whether or not the
    // window has focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, even);
        p.setColor(group, QPalette::AlternateBase, odd);
        p.setColor(group, QPalette::Text, scheme.text);
        // An invalid selection colour leaves the palette's own highlight in place.
        if (scheme.selection.isValid())
            p.setColor(group, QPalette::Highlight, scheme.selection);
        p.setColor(group, QPalette::HighlightedText, scheme.selectionText);
    }
    m_tree->setPalette(p);
    m_tree->setAlternatingRowColors(odd != even);
}

void TReportsF::setColorIndex(int index)
{
    m_look.colorIndex = index;
    applyLook();
}

void TReportsF::chooseColorScheme()
{
    TGridAppF dialog(reportGridStyleSheets(), m_look.colorIndex, m_grid, this);
    // The preview handler recolours the tree while the user chooses. applyLook afterwards applies
    // the chosen scheme, or the old one after Cancel, to the grid, footer and tree alike.
    dialog.setPreviewHandler([this](const GridStyleSheet &scheme) { applySchemeToGroupedRows(scheme); });
    if (dialog.exec() == QDialog::Accepted)
        m_look.colorIndex = dialog.chosenIndex();
    applyLook();
}

void TReportsF::setFooterShown(bool on)
{
    m_look.footer = on;
    if (auto *footer = findChild<ReportFooter *>())
        footer->setVisible(on);
    // The summary line also shows while a filter is set, since it then names the filter.
    m_groupSummary->setVisible(on || m_model->isFiltered());
    // When called from code (applyLook), the checkbox is brought in line with m_loading held true,
    // so its toggled handler does not call back in. The previous m_loading value is restored
    // rather than cleared, because this can run during loadGridSetting.
    if (m_footer->isChecked() != on) {
        const bool loading = std::exchange(m_loading, true);
        m_footer->setChecked(on);
        m_loading = loading;
    }
    placeFooterCount();
}

void TReportsF::setFilterPosition(int position)
{
    // Out-of-range values are clamped; for example 5 becomes 2, hidden.
    m_look.filterPosition = qBound(0, position, 2);
    m_grid->setFilterBarPosition(m_look.filterPosition == 0   ? DataGrid::FilterBarPosition::Top
                                 : m_look.filterPosition == 1 ? DataGrid::FilterBarPosition::Bottom
                                                              : DataGrid::FilterBarPosition::Hidden);
}

QList<int> TReportsF::visibleColumnsInOrder() const
{
    QList<int> out;
    // Gives the model column indexes of the shown columns in display order, taken from the tree
    // header when grouped.
    const GridLayout l = shownLayout();
    for (const GridLayout::Column &c : l.columns)
        if (c.visible)
            out << m_model->columnIndex(c.name);
    return out;
}

void TReportsF::placeFooterCount()
{
    auto *footer = findChild<ReportFooter *>();
    // With the footer off there is nothing to place; setFooterShown calls this again when the
    // footer is turned on.
    if (!footer || !m_look.footer)
        return;
    footer->setCountColumn(ReportGrid::footerCountColumn(m_model->columns(), visibleColumnsInOrder()));
}

void TReportsF::updateSummaryText()
{
    const int cost = m_model->columnIndex(QStringLiteral("RECCOST"));
    const int value = m_model->columnIndex(QStringLiteral("RECVAL"));
    // Grouped, the grid's filter bar is out of sight: the filter is named here.
    QString text = QStringLiteral("Records: %1    Cost: %2    Value: %3")
                       .arg(m_model->rowCount())
                       .arg(m_model->formatCurrency(m_model->sum(cost)), m_model->formatCurrency(m_model->sum(value)));
    if (m_model->isFiltered())
        text += QStringLiteral("    Filter: ") + m_model->filterText();
    m_groupSummary->setText(text);
}

// --- Grouping -------------------------------------------------------------

GridLayout TReportsF::shownLayout() const
{
    // Ungrouped, the grid's own layout is the one shown.
    GridLayout l = m_grid->gridLayout();
    if (m_groupColumns.isEmpty())
        return l;
    // Grouped: the tree's header holds the columns as the collector left them.
    QHeaderView *h = m_tree->header();
    l.columns.clear();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        const bool hidden = h->isSectionHidden(logical);
        // A hidden column keeps the model's width rather than the header's section size, which is
        // 0 while the section is hidden.
        l.columns << GridLayout::Column{m_model->columns()[logical].name,
                                        hidden ? m_model->columns()[logical].width : h->sectionSize(logical), !hidden};
    }
    return l;
}

void TReportsF::syncTreeColumns()
{
    // Copies the grid's column order, visibility and widths onto the tree header by name, skipping
    // names the model lacks. Moving each column to visual position i builds the order from front
    // to back.
    const GridLayout l = m_grid->gridLayout();
    QHeaderView *h = m_tree->header();
    for (int i = 0; i < l.columns.size(); ++i) {
        const int logical = m_model->columnIndex(l.columns[i].name);
        if (logical < 0)
            continue;
        h->moveSection(h->visualIndex(logical), i);
        h->setSectionHidden(logical, !l.columns[i].visible);
        h->resizeSection(logical, l.columns[i].width);
    }
    placeGroupText();
}

void TReportsF::placeGroupText()
{
    // The tree's branches and the group rows' text belong to the first
    // column shown, wherever the collector moved it.
    QHeaderView *h = m_tree->header();
    // Uses the first section in visual order that is not hidden.
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v))) {
            m_tree->setTreePosition(h->logicalIndex(v));
            m_groupModel->setGroupTextColumn(h->logicalIndex(v));
            break;
        }
}

void TReportsF::setGrouping(const QStringList &columns)
{
    const bool wasGrouped = !m_groupColumns.isEmpty();
    // Leaving or changing a grouping first hands the tree's layout back to the grid.
    if (wasGrouped) {
        // The tree's columns back to the grid, and the sort without the
        // group columns that grouping put first.
        GridLayout l = shownLayout();
        QList<SortKey> sort;
        // Keeps sort keys that are not old group columns, and old group columns that stay grouped.
        // For example, grouped by Artist with sort Artist, Title, regrouping by Label keeps only
        // Title.
        for (const SortKey &k : l.sort)
            if (!m_groupColumns.contains(k.column, Qt::CaseInsensitive) || columns.contains(k.column, Qt::CaseInsensitive))
                sort << k;
        l.sort = sort;
        // m_loading is held while the layout returns to the grid, so sortChanged does not rebuild
        // the old groups in between.
        const bool loading = std::exchange(m_loading, true);
        m_grid->applyGridLayout(l);
        m_loading = loading;
    }
    QStringList names;
    // Unknown names and case-insensitive duplicates are dropped, and each kept name takes the
    // model's own spelling.
    for (const QString &c : columns)
        if (m_model->columnIndex(c) >= 0 && !names.contains(c, Qt::CaseInsensitive))
            names << m_model->columns()[m_model->columnIndex(c)].name;
    // At most two group columns, one for each combo box.
    m_groupColumns = names.mid(0, 2);
    for (int i = 0; i < 2; ++i) {
        QComboBox *box = i == 0 ? m_group1 : m_group2;
        const int at = box->findData(m_groupColumns.value(i));
        // A missing column selects (None) at index 0.
        box->setCurrentIndex(at >= 0 ? at : 0);
    }
    if (!m_groupColumns.isEmpty()) {
        const bool loading = std::exchange(m_loading, true);
        // sortWithGroups makes the new sort from the group columns and the current keys. m_loading
        // keeps sortChanged from rebuilding, since rebuildGroups follows once below.
        m_model->setSortKeys(sortWithGroups(m_groupColumns, m_model->sortKeys()));
        m_loading = loading;
    }
    rebuildGroups();
    // The tree columns are synced from the grid layout, which now holds the ungrouped columns.
    if (!m_groupColumns.isEmpty())
        syncTreeColumns();
    // Shows the flat grid when ungrouped and the tree when grouped.
    m_views->setCurrentIndex(m_groupColumns.isEmpty() ? 0 : 1);
    placeFooterCount();
}

void TReportsF::rebuildGroups()
{
    // Ungrouped, the group model is emptied and nothing is built.
    if (m_groupColumns.isEmpty()) {
        m_groups.clear();
        m_groupModel->setGroups(m_groups);
        return;
    }
    QString error;
    // A failed build is reported, but the group model still receives whatever m_groups holds.
    if (!m_groups.build(Database::connection(), *m_model, m_groupColumns, &error))
        Prompter::current().error(error);
    m_groupModel->setGroups(m_groups);
    // Group header rows span all columns: every top-level row, and second-level rows that are
    // groups (groupOf >= 0) rather than records.
    for (int r = 0; r < m_groupModel->rowCount(); ++r) {
        m_tree->setFirstColumnSpanned(r, QModelIndex(), true);
        const QModelIndex top = m_groupModel->index(r, 0);
        for (int c = 0; c < m_groupModel->rowCount(top); ++c)
            if (m_groupModel->groupOf(m_groupModel->index(c, 0, top)) >= 0)
                m_tree->setFirstColumnSpanned(c, top, true);
    }
    m_tree->expandAll();
    // The summary line is refreshed with the new grouping.
    updateSummaryText();
}

QList<int> TReportsF::selectedRows() const
{
    // Gives model row numbers: from the grid's selected keys when flat, or from the tree's
    // selected rows when grouped. Entries without a model row (negative) are left out.
    QList<int> rows;
    if (m_groupColumns.isEmpty()) {
        for (qint64 key : m_grid->selectedKeys()) {
            const int row = m_model->rowOfKey(key);
            if (row >= 0)
                rows << row;
        }
    } else {
        for (const QModelIndex &i : m_tree->selectionModel()->selectedRows()) {
            const int row = m_groupModel->sourceRow(i);
            if (row >= 0)
                rows << row;
        }
    }
    // Sorted ascending, so rows come out in model order whichever view they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}
