/*
 * Builds every command of the Records window as a named QAction kept in one hash, then places
 * those same actions in a menu bar, a tool bar of auto-raised tool buttons and a pop-up menu, so
 * each place shows and triggers one shared action. The constructor's order is required: the menu
 * bar, tool bar and pop-up all look commands up by name, so the actions they reuse must already
 * exist. After construction, update() sets each command's enabled state, caption and visibility
 * from a RecordCommandState. showButtonCaptions switches the tool buttons between icon-only and
 * captioned and returns the bar height to use.
 */
#include "records/ui/RecordCommands.h"

#include "app/TextHelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

RecordCommands::RecordCommands(QWidget *window)
    : QObject(window), m_window(window)
{
    // Runs first because the three builders below fetch the tool-button commands through action(),
    // which gives null for a name not yet added.
    buildActions();
    buildMenuBar();
    buildToolBar();
    // Runs last: the pop-up reuses actions that buildMenuBar creates, such as MnModifySelected and
    // MnSelectCurrent, and its forms target MnClearFilter and the Discogs actions.
    buildPopup();
}

QAction *RecordCommands::action(const char *name) const
{
    // QHash::value gives null for an unknown name, and callers in this file use the result without
    // a check, so every name they pass must have been added.
    return m_actions.value(QLatin1String(name));
}

QAction *RecordCommands::add(const char *name, const QString &text)
{
    // The window, not this object, is the action's parent and owner. The name serves as both the
    // objectName and the hash key, so adding a name twice replaces the hash entry with the newer
    // action.
    auto *a = new QAction(text, m_window);
    a->setObjectName(QLatin1String(name));
    // The icon is meant for the tool buttons; menus show only the text.
    a->setIconVisibleInMenu(false);
    m_actions.insert(QLatin1String(name), a);
    return a;
}

QAction *RecordCommands::addToMenu(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = add(name, text);
    menu->addAction(a);
    return a;
}

// The commands that have a tool button: the button's caption, hint and
// icon are the action's icon text, tool tip and icon.
void RecordCommands::buildActions()
{
    // One row per tool-button command. text is the menu caption with its & mnemonic, button is the
    // short tool-button caption, and icon is a standard pixmap of the window's style.
    struct Command {
        const char *name;
        const char *text;
        const char *button;
        const char *hint;
        QStyle::StandardPixmap icon;
    };
    const Command commands[] = {
        {"MnSave", "&Save Changes", "Save", "Save changes made to current record", QStyle::SP_DialogSaveButton},
        {"MnCancel", "&Cancel Changes", "Cancel", "Cancel changes made to current record", QStyle::SP_DialogCancelButton},
        {"MnTStrips", "&Go to the Title Strips Screen", "Strips", "Go to Title Strips", QStyle::SP_FileDialogDetailedView},
        {"MnArtists", "Open the A&rtists Window", "Artists", "Open the Artists window", QStyle::SP_DirHomeIcon},
        {"MnRecGrid", "Record &Grid", "Grid", "Show the record grid", QStyle::SP_FileDialogListView},
        {"MnRecDetail", "Record &Detail", "Detail", "Show the record detail", QStyle::SP_FileDialogInfoView},
        {"MnAddRec", "&Add a New Record", "Add", "Add a new record", QStyle::SP_FileIcon},
        {"MnDelRec", "&Delete the Current Record", "Delete", "Delete the current record", QStyle::SP_TrashIcon},
        {"PmBackground", "Change Background Graphic", "Image", "Change the background image", QStyle::SP_DesktopIcon},
        {"PmStar", "Change Star Graphic", "Stars", "Change the star graphic", QStyle::SP_DialogYesButton},
        {"MnMarkCurrent", "&Mark Current Record for Title Strip Printing", "Print", "Mark or unmark record for printing",
         QStyle::SP_DialogApplyButton},
        {"MnClose", "C&lose", "Close", "Close the Records screen", QStyle::SP_DialogCloseButton},
    };
    for (const Command &c : commands) {
        QAction *a = add(c.name, QLatin1String(c.text));
        a->setIconText(QLatin1String(c.button));
        a->setToolTip(QLatin1String(c.hint));
        // The icon comes from the window's current style.
        a->setIcon(m_window->style()->standardIcon(c.icon));
    }
}

void RecordCommands::buildMenuBar()
{
    m_menuBar = new QMenuBar(m_window);
    // take places an action that already exists (one made by buildActions), while addToMenu
    // creates a new action inside the menu.
    auto take = [this](QMenu *menu, const char *name) { menu->addAction(action(name)); };

    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    take(file, "MnSave");
    take(file, "MnCancel");
    file->addSeparator();
    take(file, "MnClose");

    QMenu *appearance = m_menuBar->addMenu(QStringLiteral("&Grid Appearance"));
    appearance->setObjectName(QStringLiteral("MnGridAppearance"));
    // Keys are the menu titles without the &, and titleStripsMenu() looks its menu up by "Title
    // Strips". update() enables every menu in this hash only on the grid page.
    m_gridMenus.insert(QStringLiteral("Grid Appearance"), appearance);
    addToMenu(appearance, "MnColorSchemes", QStringLiteral("&Color Schemes"));
    appearance->addSeparator();
    // These three are checkable, so their checked state carries the setting; update() leaves them
    // alone.
    addToMenu(appearance, "MnInstBar", QStringLiteral("Display &Instruction Bar"))->setCheckable(true);
    addToMenu(appearance, "MnAutoHeightHeader", QStringLiteral("Auto-Height Column &Headers"))->setCheckable(true);
    addToMenu(appearance, "MnAutoHeightRow", QStringLiteral("Auto-Height Column &Rows"))->setCheckable(true);
    // Not checkable: update() swaps this caption between "on Top" and "on Bottom" instead.
    addToMenu(appearance, "MnFilterPos", QStringLiteral("&Filter Display on Top"));

    QMenu *view = m_menuBar->addMenu(QStringLiteral("&View"));
    take(view, "MnRecGrid");
    take(view, "MnRecDetail");
    view->addSeparator();
    addToMenu(view, "MnButtons", QStringLiteral("Show &Button Captions"));
    addToMenu(view, "MnLocatePanel", QStringLiteral("Show &Locate Panel"));
    view->addSeparator();
    addToMenu(view, "MnFilterDialog", QStringLiteral("&Open the Filter Dialog"));
    addToMenu(view, "MnClearFilter", QStringLiteral("&Clear Filter"));

    QMenu *records = m_menuBar->addMenu(QStringLiteral("&Records"));
    take(records, "MnAddRec");
    // Created hidden. update() never shows them, but it copies their visibility to the pop-up's
    // Discogs entries, so showing these also shows those at the next update().
    addToMenu(records, "MnDiscogs", QStringLiteral("&Paste from Discogs"))->setVisible(false);
    addToMenu(records, "MnDiscogsLookUp", QStringLiteral("&Look Up on Discogs\u2026"))->setVisible(false);
    take(records, "MnDelRec");
    addToMenu(records, "MnDelSelected", QStringLiteral("Delete All &Selected Records"));
    records->addSeparator();
    addToMenu(records, "MnModifySelected", QStringLiteral("&Modify Selected Records"));
    addToMenu(records, "MnFind", QStringLiteral("&Find"));
    records->addSeparator();
    take(records, "MnArtists");

    QMenu *print = m_menuBar->addMenu(QStringLiteral("&Print"));
    addToMenu(print, "MnSongList", QStringLiteral("Print &Song List"));
    addToMenu(print, "MnGridList", QStringLiteral("Print Simple &Grid List"));
    addToMenu(print, "MnBSideCross", QStringLiteral("&Different A and B Side Artists"));

    QMenu *select = m_menuBar->addMenu(QStringLiteral("S&elect"));
    m_gridMenus.insert(QStringLiteral("Select"), select);
    addToMenu(select, "MnSelectAll", QStringLiteral("Select &All"));
    addToMenu(select, "MnClearSelections", QStringLiteral("&Clear Selections"));
    addToMenu(select, "MnSelectCurrent", QStringLiteral("&Select Current Record"));
    addToMenu(select, "MnUnselectCurrent", QStringLiteral("&Unselect Current Record"));

    QMenu *strips = m_menuBar->addMenu(QStringLiteral("&Title Strips"));
    m_gridMenus.insert(QStringLiteral("Title Strips"), strips);
    take(strips, "MnMarkCurrent");
    addToMenu(strips, "MnMarkSelected", QStringLiteral("Mark &Selected Records for Title Strip Printing"));
    addToMenu(strips, "MnUnmarkSelected", QStringLiteral("&Unmark Selected Records for Title Strip Printing"));
    addToMenu(strips, "MnMarkAll", QStringLiteral("Mark &All Records for Title Strip Printing"));
    addToMenu(strips, "MnUnmarkAll", QStringLiteral("Unmark A&ll Records Marked for Title Strip Printing"));
    strips->addSeparator();
    addToMenu(strips, "MnPrintCopies", QStringLiteral("Update Print &Copies For Multiple Records"));
    strips->addSeparator();
    take(strips, "MnTStrips");

    QMenu *location = m_menuBar->addMenu(QStringLiteral("&Location"));
    location->setObjectName(QStringLiteral("MnLocation"));
    addToMenu(location, "MnRelocateSelected", QStringLiteral("Relocate &Selected Records"));
    addToMenu(location, "MnMoveRecords", QStringLiteral("&Move Records"));
    addToMenu(location, "MnRelocateAll", QStringLiteral("Relocate &All Records"));

    // Kept in a member so toolsMenu() can return it.
    m_tools = m_menuBar->addMenu(QStringLiteral("T&ools"));
    m_tools->setObjectName(QStringLiteral("MnTools"));
    addToMenu(m_tools, "MnChangeRecNum", QStringLiteral("Change the Record &Number"));
    addToMenu(m_tools, "MnChangeRPM", QStringLiteral("Change the &Speed (45 or 78 RPM)"));
    addToMenu(m_tools, "MnCopyRec", QStringLiteral("Co&py Record"));
    addToMenu(m_tools, "MnFlip", QStringLiteral("&Flip A and B Sides"));
    QMenu *titles = m_tools->addMenu(QStringLiteral("Modify Song &Title Text"));
    addToMenu(titles, "MnCapitalize", QStringLiteral("&Capitalize"));
    addToMenu(titles, "MnProper", QStringLiteral("&Proper"));
    addToMenu(titles, "MnLowerCase", QStringLiteral("&Lower Case"));
    addToMenu(m_tools, "MnRebuildDispArtist", QStringLiteral("&Rebuild Display Artist"));
    QMenu *infoLines = m_tools->addMenu(QStringLiteral("&Info Lines"));
    addToMenu(infoLines, "MnConfigInfoLines", QStringLiteral("&Configure Info Lines"));
    addToMenu(infoLines, "MnRebuildInfoLines", QStringLiteral("&Rebuild All Info Lines"));
    addToMenu(m_tools, "MnCostValue", QStringLiteral("Cost and &Value Adjustments"));
    addToMenu(m_tools, "MnCostValueInfo", QStringLiteral("&More Cost and Value Info"));
    m_tools->addSeparator();
    addToMenu(m_tools, "MnPreferences", QStringLiteral("Pr&eferences"))->setVisible(false);
}

void RecordCommands::buildToolBar()
{
    // Created without a parent, so it has no owner until it is placed in a layout.
    m_toolBar = new QWidget;
    m_toolBar->setObjectName(QStringLiteral("TbRecords"));
    auto *row = new QHBoxLayout(m_toolBar);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    // setDefaultAction makes the button show its action's icon, icon text and tool tip and follow
    // its enabled state. Every button is listed in m_toolButtons for showButtonCaptions.
    auto button = [this, row](const char *name, const char *command) {
        auto *tb = new QToolButton;
        tb->setObjectName(QLatin1String(name));
        tb->setDefaultAction(action(command));
        tb->setAutoRaise(true);
        row->addWidget(tb);
        m_toolButtons << tb;
    };
    button("BtSave", "MnSave");
    button("BtCancel", "MnCancel");
    button("BtTStrips", "MnTStrips");
    button("BtArtists", "MnArtists");
    button("BtRecGrid", "MnRecGrid");
    button("BtRecDetail", "MnRecDetail");
    button("BtAddRec", "MnAddRec");
    button("BtDelRec", "MnDelRec");
    button("BtBgGraphic", "PmBackground");
    button("BtStarGraphic", "PmStar");
    button("BtPrint", "MnMarkCurrent");
    // Read-only and never takes focus; nothing in this file sets its text, which is reached
    // through selectedBox().
    m_selectedBox = new QLineEdit;
    m_selectedBox->setObjectName(QStringLiteral("EdSelected"));
    m_selectedBox->setReadOnly(true);
    m_selectedBox->setFocusPolicy(Qt::NoFocus);
    // Room for the count of a large catalogue ("1000000 Selected").
    m_selectedBox->setFixedWidth(m_selectedBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000 Selected")) + 16);
    m_selectedBox->setAlignment(Qt::AlignCenter);
    row->addSpacing(8);
    row->addWidget(m_selectedBox);
    // The stretch pushes the Close button to the right end of the bar.
    row->addStretch(1);
    button("BtClose", "MnClose");
}

void RecordCommands::buildPopup()
{
    m_popup = new QMenu(m_window);
    m_popup->setObjectName(QStringLiteral("PmRecords"));
    // Reused actions share their caption and enabled state with the menu bar.
    auto take = [this](const char *name) { m_popup->addAction(action(name)); };
    // A pop-up form of a menu command: its own caption and visibility,
    // the command's enabled state.
    auto form = [this](const char *name, const QString &text, const char *command) {
        // A separate action, so its caption and visibility can differ from the command's.
        QAction *a = addToMenu(m_popup, name, text);
        QAction *c = action(command);
        // Triggering the form triggers the command, so only the command's triggered signal needs a
        // handler.
        connect(a, &QAction::triggered, c, &QAction::trigger);
        connect(c, &QAction::enabledChanged, a, &QAction::setEnabled);
        // enabledChanged fires only on a change, so the current state is copied once here.
        a->setEnabled(c->isEnabled());
    };
    take("MnRecDetail");
    take("MnRecGrid");
    m_popup->addSeparator();
    form("PmClearFilter", QStringLiteral("Clear Filter"), "MnClearFilter");
    // Two plain actions whose captions and visibility update() sets from the record's two artists.
    addToMenu(m_popup, "PmFilterA", QStringLiteral("Filter on"));
    addToMenu(m_popup, "PmFilterB", QStringLiteral("Filter on"));
    m_popup->addSeparator();
    take("MnModifySelected");
    form("PmPrint", QStringLiteral("Mark Record for Printing"), "MnMarkCurrent");
    take("MnSelectCurrent");
    take("MnUnselectCurrent");
    m_popup->addSeparator();
    take("MnAddRec");
    form("PmDiscogs", QStringLiteral("Paste from Discogs"), "MnDiscogs");
    form("PmDiscogsLookUp", QStringLiteral("Look Up on Discogs\u2026"), "MnDiscogsLookUp");
    take("MnDelRec");
    m_popup->addSeparator();
    take("PmBackground");
    take("PmStar");
}

void RecordCommands::update(const RecordCommandState &s)
{
    // Example: with selected at 1, the four selection commands and MnRelocateSelected are
    // disabled; they are enabled only once two or more rows are selected.
    auto enable = [this](const char *name, bool on) { action(name)->setEnabled(on); };
    enable("MnSave", s.editing);
    enable("MnCancel", s.editing);
    enable("MnRecDetail", s.gridPage);
    // Grid and Detail are each enabled only when they would change the page shown.
    enable("MnRecGrid", !s.gridPage);
    enable("MnClearFilter", s.gridPage && s.filtered);
    for (const char *name : {"MnDelSelected", "MnClearSelections", "MnMarkSelected", "MnUnmarkSelected"})
        enable(name, s.selected > 1);
    for (const char *name : {"MnDelRec", "MnMarkCurrent", "PmBackground", "PmStar"})
        enable(name, s.hasRow);
    enable("MnFilterDialog", s.gridPage);
    // Paste from Discogs fills the record being entered; the pop-up entry
    // belongs to the detail page.
    enable("MnDiscogs", s.inserting);
    enable("PmDiscogs", s.inserting && !s.gridPage);
    // The pop-up entry is shown exactly when its menu counterpart is, and enabled only on the
    // detail page.
    action("PmDiscogs")->setVisible(action("MnDiscogs")->isVisible());
    enable("MnDiscogsLookUp", s.inserting);
    enable("PmDiscogsLookUp", s.inserting && !s.gridPage);
    action("PmDiscogsLookUp")->setVisible(action("MnDiscogsLookUp")->isVisible());
    enable("MnRelocateSelected", s.selected > 1);
    // Disabling a menu's menuAction greys the whole menu title, which keeps the selection and
    // title-strip menus out of reach on the detail page.
    for (QMenu *m : std::as_const(m_gridMenus))
        m->menuAction()->setEnabled(s.gridPage);

    // The caption follows the current record's mark, so one command both marks and unmarks.
    action("MnMarkCurrent")->setText(s.printMarked ? QStringLiteral("Un&mark Current Record for Title Strip Printing")
                                                   : QStringLiteral("&Mark Current Record for Title Strip Printing"));
    action("MnButtons")->setText(s.buttonCaptions ? QStringLiteral("Hide &Button Captions")
                                                  : QStringLiteral("Show &Button Captions"));
    action("MnLocatePanel")->setText(s.locatePanel ? QStringLiteral("Hide &Locate Panel")
                                                   : QStringLiteral("Show &Locate Panel"));
    action("MnFilterPos")->setText(s.filterBarOnTop ? QStringLiteral("&Filter Display on Bottom")
                                                    : QStringLiteral("&Filter Display on Top"));

    // The pop-up menu: the filter entries belong to the grid page.
    const QString a = s.artistA.trimmed();
    const QString b = s.artistB.trimmed();
    // Shown on every grid page. Its enabled state follows MnClearFilter through the connection
    // made in buildPopup, so it is grey when the grid is unfiltered.
    action("PmClearFilter")->setVisible(s.gridPage);
    // The trimmed name decides whether the entry is shown, but the caption uses the untrimmed name
    // passed through EscapeAmpersand.
    action("PmFilterA")->setVisible(s.gridPage && !s.filtered && !a.isEmpty());
    action("PmFilterA")->setText(QStringLiteral("Filter on ") + EscapeAmpersand(s.artistA));
    // B is also hidden when it matches A after trimming. For example, "Elvis" and "Elvis " offer
    // only one "Filter on" entry.
    action("PmFilterB")->setVisible(s.gridPage && !s.filtered && !b.isEmpty() && b != a);
    action("PmFilterB")->setText(QStringLiteral("Filter on ") + EscapeAmpersand(s.artistB));
    action("PmPrint")->setText(s.printMarked ? QStringLiteral("Unmark Record for Printing")
                                             : QStringLiteral("Mark Record for Printing"));
}

int RecordCommands::showButtonCaptions(bool on)
{
    // The 6 pixels subtracted below are the layout's top and bottom margins (3 + 3). Captions on
    // gives a 44-pixel bar with 38-pixel buttons at least 44 wide; captions off gives a 29-pixel
    // bar with 23-pixel buttons at least 26 wide.
    const int bar = on ? 44 : 29;
    for (QToolButton *b : std::as_const(m_toolButtons)) {
        b->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        b->setFixedHeight(bar - 6);
        b->setMinimumWidth(on ? 44 : 26);
    }
    m_toolBar->setFixedHeight(bar);
    return bar;
}
