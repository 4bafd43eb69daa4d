// The Print Labels window's pages, menus and tool bar.
#include "labels/ui/TPLabelsF.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "labels/ui/ArtistSettingsPanel.h"
#include "labels/ui/SleeveImagePanel.h"
#include "labels/ui/SleeveSettingsPanel.h"
#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PagePreview.h"
#include "records/RecordGridColumns.h"
#include "records/RecordGridSettings.h"
#include "platform/ui/MenuMnemonics.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Builds the sleeve grid's columns as copies of the record grid columns named below, each made
// read-only and visible, in the order of the name list.
GridColumns sleeveColumns()
{
    // The order of these names is the left-to-right column order of the sleeve grid.
    static const char *names[] = {"RECNUM",  "ARTISTA",  "ARTISTB", "INFOA",    "INFOB",    "LABEL",     "MFG_ID",
                                  "RELEASEA", "RELEASEB", "CHARTA",  "CHARTB",   "STYLE",    "CONDITION", "LOCATION",
                                  "SLOT",    "RECCOST",  "RECVAL",  "INDATE",   "MODDATE",  "RECQTY",    "DISPARTIST",
                                  "DISPARTA", "DISPARTB", "PB",      "SONGA",    "SONGB",    "SINDATE",   "SMODDATE"};
    const GridColumns all = recordGridColumns();
    GridColumns columns;
    for (const char *name : names) {
        // A name that gridColumnIndex does not find (negative index) is skipped, so the grid can
        // end up with fewer columns than the list names.
        const int i = gridColumnIndex(all, QLatin1String(name));
        if (i < 0)
            continue;
        GridColumn c = all.at(i);
        c.editable = false;
        c.visible = true;
        // The Count footer goes only on the first column actually added, since columns is tested
        // before the append; if RECNUM were not found, ARTISTA would carry the count.
        c.footer = columns.isEmpty() ? GridColumn::Footer::Count : GridColumn::Footer::None;
        // The name test ignores case, and RECVAL takes the Currency type whatever type
        // recordGridColumns gives it, so it is shown through the currency format set on the model
        // in buildGrids.
        if (c.name.compare(QLatin1String("RECVAL"), Qt::CaseInsensitive) == 0)
            c.type = GridColumn::Type::Currency;
        columns << c;
    }
    return columns;
}

// Two fixed text columns for the ARTISTS table, 230 wide each; only the name column carries the
// Count footer.
GridColumns artistColumns()
{
    GridColumn name{QStringLiteral("ARTNAME"), QStringLiteral("Artist Title Strip Name"), GridColumn::Type::Text, 230};
    name.footer = GridColumn::Footer::Count;
    GridColumn file{QStringLiteral("ARTFILE"), QStringLiteral("Artist File Name"), GridColumn::Type::Text, 230};
    return {name, file};
}

// A side box of fixed width 240 with read-only instructions over the given check box. The lines
// are joined with newlines, so each empty QString in the list becomes a blank line. Adding the
// check box to the box's layout makes the box its parent.
QWidget *sidePanel(QWidget *parent, const QString &title, const QStringList &lines, QCheckBox *check)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("GbSide"));
    auto *text = new QPlainTextEdit(lines.join(QLatin1Char('\n')), box);
    text->setObjectName(QStringLiteral("MeInstructions"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setStyleSheet(QStringLiteral("background: transparent;"));
    // With the scroll bar off, text longer than the box is cut off rather than scrolled, so the
    // instruction lines must fit the box's height.
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(text, 1);
    layout->addWidget(check);
    box->setFixedWidth(240);
    return box;
}

} // namespace

// Creates the two models and their grids. m_currency must already hold its values, since it is
// read here once for the sleeve model's currency format. The sleeve model reads table recs keyed
// by RLOC, the artist model reads ARTISTS keyed by rowid; each starts sorted ascending.
void TPLabelsF::buildGrids()
{
    m_sleeveModel = new GridModel(m_db, QStringLiteral("recs"), QStringLiteral("RLOC"), sleeveColumns(), this);
    m_sleeveModel->setSortKeys({SortKey{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    m_sleeveModel->setCurrencyFormat(m_currency.symbol, m_currency.after);
    m_artistModel = new GridModel(m_db, QStringLiteral("ARTISTS"), QStringLiteral("rowid"), artistColumns(), this);
    m_artistModel->setSortKeys({SortKey{QStringLiteral("ARTNAME"), Qt::AscendingOrder}});

    // The grid colours come from the record grid settings in the settings file of the program's
    // data folder. The style is picked with value(), so a stored index outside the list gives a
    // default-constructed style sheet instead of failing.
    const RecordGridSettings look = RecordGridSettings::load(IniFile(settingsFilePath(programFolders().data)));
    const GridStyleSheet scheme = recordGridStyleSheets().value(look.gridStyleIndex);
    // Each tuple holds the address of the member pointer, so the grid created in the loop lands in
    // m_sleeveGrid or m_artistGrid; both grids get the same setup.
    for (auto [grid, model, name] : {std::tuple{&m_sleeveGrid, m_sleeveModel, "GrSleeves"},
                                     std::tuple{&m_artistGrid, m_artistModel, "GrArtists"}}) {
        *grid = new DataGrid(this);
        (*grid)->setObjectName(QLatin1String(name));
        (*grid)->setModel(model);
        (*grid)->applyStyleSheet(scheme);
        (*grid)->setFooterVisible(true);
        (*grid)->setInstructionBarVisible(false);
        (*grid)->setFilterFolder(programFolders().recordFilters);
        // A selection change in either grid refreshes the selected count.
        connect(*grid, &DataGrid::selectedKeysChanged, this, [this] { updateSelectedCount(); });
    }
    // Without a stored layout the grids list by display artist and by name.
    if (!m_sleeveGrid->restoreLayout(gridLayoutFile(LabelKind::Sleeve), QStringLiteral("SleeveTable")))
        m_sleeveModel->setSortKeys({SortKey{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    if (!m_artistGrid->restoreLayout(gridLayoutFile(LabelKind::Artist), QStringLiteral("ArtistsTable")))
        m_artistModel->setSortKeys({SortKey{QStringLiteral("ARTNAME"), Qt::AscendingOrder}});
}

// Needs buildGrids to have run, since it places m_sleeveGrid. The grid with the note beneath takes
// all extra width on the left; the fixed-width side panel with the new m_useFileNameS check box
// sits on the right.
QWidget *TPLabelsF::buildSleeveDataPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsSleeveData"));
    m_useFileNameS = new QCheckBox(QStringLiteral("Use Artist File Name for Labels"), page);
    m_useFileNameS->setObjectName(QStringLiteral("CbUseFileNameS"));
    QWidget *side = sidePanel(page, QStringLiteral("Sleeve Labels"),
                              {QStringLiteral("Select the records for"), QStringLiteral("label printing in the grid."),
                               QString(), QStringLiteral("Once you have all the records"),
                               QStringLiteral("selected for label printing click"),
                               QStringLiteral("on the Sleeve Labels Preview."), QString(),
                               QStringLiteral("Sleeve labels are multi-line"),
                               QStringLiteral("labels intended to be placed"),
                               QStringLiteral("on record sleeves to provide"), QStringLiteral("record identification."),
                               QString(), QStringLiteral("There are two optional lines for"),
                               QStringLiteral("record number, info line or the"),
                               QStringLiteral("record label and record label ID."), QString(),
                               QStringLiteral("Check the Use Artist File Name"),
                               QStringLiteral("to print the file name on labels.")},
                              m_useFileNameS);
    auto *note = new QLabel(QStringLiteral("Grid uses the Record Grid Settings"), page);
    note->setObjectName(QStringLiteral("LbGridNote"));
    auto *left = new QVBoxLayout;
    left->addWidget(m_sleeveGrid, 1);
    left->addWidget(note);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(side);
    return page;
}

// Same arrangement as the sleeve page but without the note under the grid; m_useFileNameA is
// created here and placed in the side panel.
QWidget *TPLabelsF::buildArtistDataPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsArtistData"));
    m_useFileNameA = new QCheckBox(QStringLiteral("Use the File Name for Labels"), page);
    m_useFileNameA->setObjectName(QStringLiteral("CbUseFileNameA"));
    QWidget *side = sidePanel(page, QStringLiteral("Artist Labels"),
                              {QStringLiteral("Select the artists for"), QStringLiteral("label printing in the grid."),
                               QString(), QStringLiteral("Once you have all the artists"),
                               QStringLiteral("selected for label printing click"),
                               QStringLiteral("on the Artist Labels Preview."), QString(),
                               QStringLiteral("Artist labels are single line"),
                               QStringLiteral("labels intended to be placed"),
                               QStringLiteral("on record storage dividers.")},
                              m_useFileNameA);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(m_artistGrid, 1);
    layout->addWidget(side);
    return page;
}

// Puts the settings panel and preview side by side in a splitter where only the preview stretches
// and neither side can collapse. The note under it starts hidden. m_imagePanel must exist before
// this call, because the connection to it is made here.
QWidget *TPLabelsF::buildPreviewPage(QWidget *panel, PagePreview *preview, QLabel *note)
{
    auto *page = new QWidget(this);
    auto *split = new QSplitter(Qt::Horizontal, page);
    split->setChildrenCollapsible(false);
    split->addWidget(panel);
    split->addWidget(preview);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    note->setWordWrap(true);
    note->setContentsMargins(8, 3, 8, 3);
    note->setStyleSheet(QStringLiteral("color: #a01010;"));
    note->hide();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    layout->addWidget(note);
    preview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu is filled from m_viewMenu when it is requested, not when the page is built,
    // so it always offers the View menu's current actions; buildMenus must have run before the
    // first right-click.
    connect(preview, &QWidget::customContextMenuRequested, this, [this, preview](const QPoint &pos) {
        QMenu menu(this);
        menu.addActions(m_viewMenu->actions());
        menu.exec(preview->mapToGlobal(pos));
    });
    // Every page change in the preview reruns updateCommands.
    connect(preview, &PagePreview::pageChanged, this, [this] { updateCommands(); });
    // The image panel is hidden as soon as the mouse enters the preview.
    connect(preview, &PagePreview::mouseEntered, m_imagePanel, &QWidget::hide);
    return page;
}

// Builds the menu bar and the tool bar. Menu items and tool buttons call the same methods, so each
// command behaves the same from either place. Must run before setShowButtons, which uses
// m_toolBar, m_toolButtons and m_buttons.
void TPLabelsF::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Adds an action wired to slot and gives it an object name; slot is generic so each lambda,
    // with its own type, can be passed.
    auto add = [this](QMenu *menu, const QString &text, const char *name, auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    m_sleeveKind = add(file, QStringLiteral("Record Sleeve Labels"), "MnSleeveLabels", [this] { showKind(LabelKind::Sleeve); });
    m_artistKind = add(file, QStringLiteral("Artist Labels"), "MnArtistLabels", [this] { showKind(LabelKind::Artist); });
    m_labelSettings = add(file, QStringLiteral("Select a Label Setting"), "MnLabelSettings", [this] { openLabelSettings(); });
    file->addSeparator();
    add(file, QStringLiteral("Close"), "MnClose", [this] { reject(); });

    QMenu *select = bar->addMenu(QStringLiteral("&Select"));
    // The grid acted on is chosen from m_kind when the item is triggered, not when the menu is
    // built; the count is refreshed right after the call as well as through selectedKeysChanged.
    m_selectAll = add(select, QStringLiteral("Select All"), "MnSelectAll", [this] {
        (m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid)->selectAll();
        updateSelectedCount();
    });
    m_clearSelections = add(select, QStringLiteral("Clear Selections"), "MnClearSelections", [this] {
        (m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid)->clearSelection();
        updateSelectedCount();
    });

    m_printMenu = bar->addMenu(QStringLiteral("&Print"));
    // Both print items call printLabels; which kind gets printed is left to printLabels.
    m_printSleeve = add(m_printMenu, QStringLiteral("Print Sleeve Labels"), "MnPrintSleeve", [this] { printLabels(); });
    m_printArtist = add(m_printMenu, QStringLiteral("Print Artist Labels"), "MnPrintArtist", [this] { printLabels(); });
    m_printPdf = add(m_printMenu, QStringLiteral("Print Sleeve Labels to PDF File..."), "MnPrintPdf",
                     [this] { chooseFileAndPrintToPdf(); });
    m_printMenu->addSeparator();
    m_addBlanks = add(m_printMenu, QStringLiteral("Add Blank Labels"), "MnAddBlanks", [this] { askForBlanks(); });
    m_removeBlanks = add(m_printMenu, QStringLiteral("Remove Blank Labels"), "MnRemoveBlanks", [this] { removeBlanks(); });
    m_printMenu->addSeparator();
    // QAction toggles its checked state before emitting triggered, so isChecked here already reads
    // the new state.
    m_showPreviewAction = add(m_printMenu, QStringLiteral("Show Preview Before Printing"), "MnShowPreview",
                              [this] { setShowPreviewBeforePrinting(m_showPreviewAction->isChecked()); });
    m_showPreviewAction->setCheckable(true);

    m_viewMenu = bar->addMenu(QStringLiteral("&View"));
    // A QActionGroup is exclusive by default, so checking one zoom choice unchecks the others; the
    // group covers Whole Page, Page Width and the five percents.
    auto *zoom = new QActionGroup(this);
    m_wholePage = add(m_viewMenu, QStringLiteral("Whole Page"), "MnWholePage", [this] {
        currentPreview()->fitWholePage();
        updateCommands();
    });
    m_pageWidth = add(m_viewMenu, QStringLiteral("Page Width"), "MnPageWidth", [this] {
        currentPreview()->fitPageWidth();
        updateCommands();
    });
    QMenu *percent = m_viewMenu->addMenu(QStringLiteral("Percent"));
    // Each percent item is named Mn50, Mn75 and so on and carries its number in data(), e.g. the
    // 150% item has data 150.
    for (int p : {50, 75, 100, 150, 200}) {
        QAction *a = percent->addAction(QStringLiteral("%1%").arg(p), this, [this, p] {
            currentPreview()->setZoomPercent(p);
            updateCommands();
        });
        a->setObjectName(QStringLiteral("Mn%1").arg(p));
        a->setData(p);
        m_percents << a;
    }
    for (QAction *a : QList<QAction *>{m_wholePage, m_pageWidth} + m_percents) {
        a->setCheckable(true);
        zoom->addAction(a);
    }
    QMenu *buttons = m_viewMenu->addMenu(QStringLiteral("Buttons"));
    // Flips m_showButtons through setShowButtons, which also swaps this item's text between Show
    // and Hide.
    m_buttons = buttons->addAction(QStringLiteral("Show Button Captions"), this, [this] { setShowButtons(!m_showButtons); });
    m_buttons->setObjectName(QStringLiteral("MnButtons"));
    m_viewMenu->addSeparator();
    // Prior and next act on whichever preview is current when triggered.
    m_priorPage = add(m_viewMenu, QStringLiteral("< Previous Page"), "MnPriorPage", [this] { currentPreview()->priorPage(); });
    m_nextPage = add(m_viewMenu, QStringLiteral("Next Page >"), "MnNextPage", [this] { currentPreview()->nextPage(); });
    // Called after every menu and item exists, so the whole bar is covered.
    MenuMnemonics::assign(bar);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    // Every tool button made here, the Close button included, is added to m_toolButtons, so
    // setShowButtons restyles all of them.
    auto button = [this](const QString &name, const QString &text, const QString &hint, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icon));
        m_toolBar->addWidget(b);
        m_toolButtons << b;
        return b;
    };
    m_sleeveButton = button(QStringLiteral("BtSleeve"), QStringLiteral("Sleeve"), QStringLiteral("Display the Sleeve Labels"),
                            QStyle::SP_FileDialogDetailedView);
    connect(m_sleeveButton, &QToolButton::clicked, this, [this] { showKind(LabelKind::Sleeve); });
    m_artistButton = button(QStringLiteral("BtArtists"), QStringLiteral("Artists"), QStringLiteral("Display the Artist Labels"),
                            QStyle::SP_FileDialogListView);
    connect(m_artistButton, &QToolButton::clicked, this, [this] { showKind(LabelKind::Artist); });
    m_toolBar->addSeparator();
    m_printButton = button(QStringLiteral("BtPrint"), QStringLiteral("Print"), QStringLiteral("Print menu"),
                           QStyle::SP_DialogSaveButton);
    // The print button's drop menu reuses the Print menu's print and preview actions, so their
    // checked and enabled states are shared; the blank strip items are separate actions that call
    // the same methods as Add and Remove Blank Labels.
    auto *drop = new QMenu(m_printButton);
    drop->addAction(m_printSleeve);
    drop->addAction(m_printArtist);
    drop->addAction(m_printPdf);
    drop->addSeparator();
    m_addBlankStrips = drop->addAction(QStringLiteral("Add Blank Strips"), this, [this] { askForBlanks(); });
    m_removeBlankStrips = drop->addAction(QStringLiteral("Remove Blank Strips"), this, [this] { removeBlanks(); });
    drop->addSeparator();
    drop->addAction(m_showPreviewAction);
    m_printButton->setMenu(drop);
    // MenuButtonPopup lets a click on the button body print directly while the arrow opens the
    // menu; the View button below uses InstantPopup, so any click opens its menu.
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_printButton, &QToolButton::clicked, this, [this] { printLabels(); });
    m_viewButton = button(QStringLiteral("BtView"), QStringLiteral("View"), QStringLiteral("View menu"),
                          QStyle::SP_FileDialogContentsView);
    m_viewButton->setMenu(m_viewMenu);
    m_viewButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addSeparator();
    m_priorButton = button(QStringLiteral("BtPrior"), QStringLiteral("Prior"), QStringLiteral("Previous page"),
                           QStyle::SP_ArrowLeft);
    connect(m_priorButton, &QToolButton::clicked, this, [this] { currentPreview()->priorPage(); });
    m_pageLabel = new QLabel(QStringLiteral("Page Info"), m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("LbPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_toolBar->addWidget(m_pageLabel);
    m_nextButton = button(QStringLiteral("BtNext"), QStringLiteral("Next"), QStringLiteral("Next page"),
                          QStyle::SP_ArrowRight);
    connect(m_nextButton, &QToolButton::clicked, this, [this] { currentPreview()->nextPage(); });
    m_toolBar->addSeparator();
    // A read-only field that takes no focus and starts at 0 Selected.
    m_selected = new QLineEdit(QStringLiteral("0 Selected"), m_toolBar);
    m_selected->setObjectName(QStringLiteral("EdSelected"));
    m_selected->setReadOnly(true);
    m_selected->setFixedWidth(100);
    m_selected->setFocusPolicy(Qt::NoFocus);
    m_toolBar->addWidget(m_selected);
    m_toolBar->addSeparator();
    QToolButton *close = button(QStringLiteral("BtClose"), QStringLiteral("Close"), QStringLiteral("Close the Labels window"),
                                QStyle::SP_DialogCloseButton);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    m_menuBar = bar;
}

// Stores the choice in settings().plabelsShowButtons and restyles every tool button. With captions
// each button is 38 high and the tool bar 44; icon only they are 23 and 29, so the bar stays 6
// taller than its buttons either way. The icon size stays 16 by 16 in both cases.
void TPLabelsF::setShowButtons(bool on)
{
    m_showButtons = on;
    settings().plabelsShowButtons = on;
    for (QToolButton *b : std::as_const(m_toolButtons)) {
        b->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        b->setFixedHeight(on ? 38 : 23);
        b->setMinimumWidth(46);
    }
    m_toolBar->setFixedHeight(on ? 44 : 29);
    m_toolBar->setIconSize(QSize(16, 16));
    // The item always names the opposite of the current state, e.g. Hide Button Captions while
    // captions are shown.
    m_buttons->setText(on ? QStringLiteral("Hide Button Captions") : QStringLiteral("Show Button Captions"));
}
