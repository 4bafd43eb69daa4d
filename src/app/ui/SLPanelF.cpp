/*
 * Builds and runs the main panel: a header, a 4-by-2 grid of area buttons with captions, a row of
 * command links and an information line. Every clickable label goes through openLinkedArea() by
 * its tag. showArea() creates each area as a dialog, runs it with exec(), and for four areas
 * restores and saves its geometry in the settings around that call. The window openers chain into
 * each other by the dialog's result and by the Session flags openRecordsAfter, recordsToArtists
 * and restart. The first show runs start-up, the first activation of a fresh installation asks the
 * welcome question, and closing goes ahead only when ShutDown succeeds.
 */
#include "app/ui/SLPanelF.h"

#include "app/AppInfo.h"
#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/ui/AboutF.h"
#include "app/ui/MissingGraphicF.h"
#include "app/ui/PanelIcons.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/WindowFit.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Set by the constructor and returned by instance(); the destructor clears it only while it still
// points at that panel.
TSLPanelF *g_instance = nullptr;

using Area = AreaWindows::Area;

// Returns a reference, so showArea() writes the dialog's final geometry straight into the
// settings. The line after the switch covers a value that matches no case.
WindowGeometry &geometryOf(SettingsWindow w)
{
    Settings &s = settings();
    switch (w) {
    case SettingsWindow::Records: return s.recordsWindow;
    case SettingsWindow::TStrips: return s.tstripsWindow;
    case SettingsWindow::PLabels: return s.plabelsWindow;
    case SettingsWindow::Reports: return s.reportsWindow;
    }
    return s.recordsWindow;
}

// Rules select widgets by object name and by the "role" property set in buildInterface(); renaming
// a label or changing its role drops its styling.
const char *kStyle = R"(
TSLPanelF { background: #f6f2ea; }
QWidget#Header { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7a1620, stop:1 #430b13);
                 border-bottom: 3px solid #d9a640; }
LinkLabel#LbStylano6 { color: #fff3d6; font-size: 30px; font-weight: bold; }
LinkLabel#LbStylano6:hover { color: #ffd98a; }
QLabel#LbTagline { color: #e9c9a4; font-size: 13px; }
LinkLabel#LbMaker { color: #f0d9bd; font-size: 13px; }
LinkLabel#LbMaker:hover { color: #ffffff; text-decoration: underline; }
LinkLabel[role="button"] { border: 2px solid transparent; border-radius: 14px; padding: 4px; }
LinkLabel[role="button"]:hover { background: #e8dfcf; }
LinkLabel[role="button"]:focus { border-color: #e3c27a; }
LinkLabel[role="caption"] { color: #2c2420; font-size: 15px; font-weight: bold; }
LinkLabel[role="caption"]:hover { color: #b72b2b; }
LinkLabel[role="link"] { color: #3a2f28; font-size: 14px; font-weight: bold; background: #ffffff;
                         border: 1px solid #d8cdbb; border-radius: 10px; padding: 5px 18px; }
LinkLabel[role="link"]:hover { color: #ffffff; background: #8a1c25; border-color: #8a1c25; }
LinkLabel[role="link"]:focus { border-color: #8a1c25; color: #8a1c25; }
QFrame#PnInfo { background: #ffffff; border-top: 1px solid #d8cdbb; }
QLabel#LbInfo { color: #3a2f28; font-size: 13px; }
)";

} // namespace

TSLPanelF::TSLPanelF(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    g_instance = this;
    setObjectName(QStringLiteral("SLPanelF"));
    setWindowTitle(AppInfo::caption());
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    setFont(f);
    buildInterface();
    // Fixed size: the layout below is built for 760 by 500 and the panel cannot be resized.
    setFixedSize(760, 500);
}

TSLPanelF::~TSLPanelF()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TSLPanelF *TSLPanelF::instance()
{
    return g_instance;
}

void TSLPanelF::setSplash(QWidget *splash)
{
    m_splash = splash;
}

// The tag is captured by value. A picture button and its caption share one tag, so clicking or
// hovering either one has the same effect.
LinkLabel *TSLPanelF::addLabel(LinkLabel *label, const char *name, int tag)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setTag(tag);
    connect(label, &LinkLabel::clicked, this, [this, tag] { openLinkedArea(tag); });
    connect(label, &LinkLabel::entered, this, [this, tag] { labelEnter(tag); });
    connect(label, &LinkLabel::left, this, &TSLPanelF::labelLeave);
    return label;
}

void TSLPanelF::buildInterface()
{
    setStyleSheet(QString::fromLatin1(kStyle));
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    setAttribute(Qt::WA_StyledBackground);

    // Header band: the program's name (About) and the maker (web site).
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(82);
    auto *name = addLabel(new LinkLabel(QStringLiteral("Stylano 6"), header), "LbStylano6", TagStylano);
    auto *tagline = new QLabel(QStringLiteral("Jukebox record collection and title strips"), header);
    tagline->setObjectName(QStringLiteral("LbTagline"));
    auto *maker = addLabel(new LinkLabel(AppInfo::makerName(), header), "LbMaker", TagMaker);
    auto *nameBox = new QVBoxLayout;
    nameBox->setSpacing(0);
    nameBox->addWidget(name);
    nameBox->addWidget(tagline);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(26, 8, 26, 10);
    headerLayout->addLayout(nameBox);
    headerLayout->addStretch(1);
    headerLayout->addWidget(maker, 0, Qt::AlignTop);

    // The eight areas: a picture button over its caption.
    struct AreaTile {
        const char *button;
        const char *caption;
        const char *text;
        int tag;
    };
    const AreaTile tiles[] = {
        {"BtInventory", "LbInventory", "Records", TagRecords},
        {"BtStrips", "LbStrips", "Title Strips", TagStrips},
        {"BtReports", "LbReports", "Reports", TagReports},
        {"BtLabels", "LbLabels", "Labels", TagLabels},
        {"BtSetup", "LbSetup", "Artists", TagArtists},
        {"Bt6", "Lb6", "Locations", TagLocations},
        {"Bt7", "LbPrefs", "Preferences", TagPreferences},
        {"Bt8", "LbUtilities", "Utilities", TagUtilities},
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    // The icons are rendered for the screen's pixel ratio so they stay sharp on high-density
    // displays.
    const qreal dpr = devicePixelRatioF();
    // Tile i goes to row i / 4 and column i % 4; for example, tile 5 (Locations) lands at row 1,
    // column 1.
    for (int i = 0; i < 8; ++i) {
        const AreaTile &t = tiles[i];
        auto *button = addLabel(new LinkLabel(QString(), this), t.button, t.tag);
        button->setProperty("role", QStringLiteral("button"));
        button->setPixmap(PanelIcons::areaIcon(t.tag, 84, dpr));
        button->setAlignment(Qt::AlignCenter);
        button->setFixedSize(112, 104);
        // Tab focus only: a mouse click opens the area without moving the keyboard focus.
        button->setFocusPolicy(Qt::TabFocus);
        auto *caption = addLabel(new LinkLabel(QString::fromLatin1(t.text), this), t.caption, t.tag);
        caption->setProperty("role", QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignCenter);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(button, 0, Qt::AlignHCenter);
        cell->addWidget(caption, 0, Qt::AlignHCenter);
        grid->addLayout(cell, i / 4, i % 4);
    }

    // The smaller commands along the bottom.
    struct Link {
        const char *name;
        const char *text;
        int tag;
    };
    const Link links[] = {
        {"LbBackup", "Backup", TagBackup}, {"LbRestore", "Restore", TagRestore}, {"LbHelp", "Help", TagHelp},
        {"LbAbout", "About", TagAbout},    {"LbExit", "Exit", TagExit},
    };
    auto *linkRow = new QHBoxLayout;
    linkRow->setSpacing(14);
    // Stretches on both sides centre the command links.
    linkRow->addStretch(1);
    for (const Link &l : links) {
        auto *label = addLabel(new LinkLabel(QString::fromLatin1(l.text), this), l.name, l.tag);
        label->setProperty("role", QStringLiteral("link"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(96);
        label->setFocusPolicy(Qt::TabFocus);
        linkRow->addWidget(label);
    }
    linkRow->addStretch(1);

    // The information line across the bottom.
    auto *infoPanel = new QFrame(this);
    infoPanel->setObjectName(QStringLiteral("PnInfo"));
    infoPanel->setFixedHeight(34);
    m_info = new QLabel(infoPanel);
    m_info->setObjectName(QStringLiteral("LbInfo"));
    auto *infoLayout = new QHBoxLayout(infoPanel);
    infoLayout->setContentsMargins(18, 0, 18, 0);
    infoLayout->addWidget(m_info);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(34, 22, 34, 18);
    // The stretches above and below centre the grid vertically in the body.
    body->addStretch(1);
    body->addLayout(grid);
    body->addStretch(1);
    body->addLayout(linkRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // The body takes all spare height between the fixed-height header and the information panel.
    layout->addLayout(body, 1);
    layout->addWidget(infoPanel);
}

QString TSLPanelF::hintFor(int tag)
{
    // About and the program-name label share one hint. Any tag without a case gives an empty
    // string, which labelEnter() ignores.
    switch (tag) {
    case TagRecords: return QStringLiteral("Maintain records and mark records for title strip printing");
    case TagStrips: return QStringLiteral("Print title strips and set up title strip print settings");
    case TagReports: return QStringLiteral("Print record data reports");
    case TagLabels: return QStringLiteral("Print sleeve and artist labels");
    case TagArtists: return QStringLiteral("View and modify artist information");
    case TagLocations: return QStringLiteral("Jukebox and inventory information");
    case TagPreferences: return QStringLiteral("Program preferences, custom fields and new record defaults");
    case TagUtilities:
        return QStringLiteral("Import record data, edit lookup lists, repair and replace data files, etc.");
    case TagHelp: return QStringLiteral("View help File and support information");
    case TagAbout:
    case TagStylano: return QStringLiteral("About the Stylano program");
    case TagExit: return QStringLiteral("Close the Stylano program");
    case TagBackup: return QStringLiteral("Backup the program data");
    case TagRestore: return QStringLiteral("Restore data from a program backup");
    case TagMaker: return QStringLiteral("Go to the Quillmere Software website");
    default: return QString();
    }
}

void TSLPanelF::labelEnter(int tag)
{
    const QString hint = hintFor(tag);
    // An empty hint leaves the previous text in place; only labelLeave() clears the line.
    if (!hint.isEmpty())
        m_info->setText(hint);
}

void TSLPanelF::labelLeave()
{
    m_info->clear();
}

QString TSLPanelF::infoText() const
{
    return m_info->text();
}

void TSLPanelF::openLinkedArea(int tag)
{
    switch (tag) {
    case TagRecords: showRecordsWindow(); break;
    case TagStrips: showTitleStripsWindow(); break;
    case TagReports: showReportsWindow(); break;
    case TagLabels: showLabelsWindow(); break;
    case TagArtists: showArtistsWindow(); break;
    case TagLocations: showLocationsWindow(); break;
    case TagPreferences: showPreferencesWindow(); break;
    case TagUtilities: showUtilitiesWindow(); break;
    case TagHelp: Help::openContents(); break;
    case TagAbout:
    case TagStylano: showAboutWindow(); break;
    case TagExit: close(); break;
    case TagBackup: showBackupWindow(); break;
    case TagRestore: showRestoreWindow(); break;
    case TagMaker: UrlOpener::open(AppInfo::makerWebsite()); break;
    default: break;
    }
}

int TSLPanelF::showArea(Area area, const SettingsWindow *placed)
{
    // The unique_ptr deletes the dialog when this method returns. Null means the area has no
    // window, and the method returns -1, which the callers test for.
    std::unique_ptr<QDialog> window(AreaWindows::create(area, this));
    if (!window)
        return -1;
    const QString data = programFolders().data;
    if (placed) {
        // The window's settings are loaded from the data folder before use. A negative left or top
        // is clamped to 0, then the window is fitted onto the screen.
        LoadWindowSettings(data, *placed);
        const WindowGeometry &g = geometryOf(*placed);
        window->move(qMax(0, g.left), qMax(0, g.top));
        window->resize(g.width, g.height);
        fitWindowOnScreen(*window);
    }
    // Blocks until the dialog closes; its result decides which window the caller opens next.
    const int result = window->exec();
    if (placed) {
        // The geometry is stored whatever the result, Cancel included.
        WindowGeometry &g = geometryOf(*placed);
        g.top = window->y();
        g.left = window->x();
        g.height = window->height();
        g.width = window->width();
        SaveWindowSettings(data, *placed);
    }
    return result;
}

void TSLPanelF::showRecordsWindow()
{
    const SettingsWindow w = SettingsWindow::Records;
    const int result = showArea(Area::Records, &w);
    // A go-to-record request has been served once the Records window was up.
    session().openRecordsAfter = false;
    // Yes moves on to Title Strips. Artists sets recordsToArtists, so that closing Artists comes
    // back to Records.
    if (result == WindowResults::Yes) {
        showTitleStripsWindow();
    } else if (result == WindowResults::Artists) {
        session().recordsToArtists = true;
        showArtistsWindow();
    }
}

void TSLPanelF::showTitleStripsWindow()
{
    const SettingsWindow w = SettingsWindow::TStrips;
    // Records and Title Strips open each other on Yes. Each switch nests another exec() inside the
    // previous one, and control unwinds only as the windows close.
    if (showArea(Area::TitleStrips, &w) == WindowResults::Yes)
        showRecordsWindow();
}

void TSLPanelF::showReportsWindow()
{
    const SettingsWindow w = SettingsWindow::Reports;
    showArea(Area::Reports, &w);
}

void TSLPanelF::showLabelsWindow()
{
    const SettingsWindow w = SettingsWindow::PLabels;
    showArea(Area::Labels, &w);
}

void TSLPanelF::showArtistsWindow()
{
    // No Artists window means no return trip, so the flag is cleared here as well.
    if (showArea(Area::Artists, nullptr) < 0) {
        session().recordsToArtists = false;
        return;
    }
    Session &flags = session();
    // The flag is read and then cleared before Records may reopen, so a later Artists window
    // opened from the panel does not jump back to Records.
    const bool back = flags.recordsToArtists;
    flags.recordsToArtists = false;
    if (flags.openRecordsAfter || back)
        showRecordsWindow();
}

void TSLPanelF::showLocationsWindow()
{
    showArea(Area::Locations, nullptr);
}

void TSLPanelF::showPreferencesWindow()
{
    showArea(Area::Preferences, nullptr);
}

void TSLPanelF::showUtilitiesWindow()
{
    if (showArea(Area::Utilities, nullptr) < 0)
        return;
    // Restart takes precedence: when both flags are set, start-up runs and Records is not opened.
    if (session().restart)
        runStartUp();
    else if (session().openRecordsAfter)
        showRecordsWindow();
}

void TSLPanelF::showBackupWindow()
{
    showArea(Area::Backup, nullptr);
}

void TSLPanelF::showRestoreWindow()
{
    if (!AreaWindows::available(Area::Restore))
        return;
    // The message appears only with an open database whose "recs" table has fewer than 69 columns;
    // otherwise the restore starts without it.
    if (Database::isConnected() && Database::columnNames(QStringLiteral("recs")).size() < 69) {
        Prompter::current().information(
            QStringLiteral("You are restoring data from an older version of Stylano 6.\n"
                           "The restore process should be able to update your data files\n"
                           "without any problem.  Should you get any errors after the restoring\n"
                           "process is finished, close the Stylano 6 program and restart it.\n\n"
                           "Create a new backup once the restored data is working."));
    }
    // The Restore result is ignored; only the restart flag decides what follows.
    showArea(Area::Restore, nullptr);
    // A restored data folder brings its own settings: start again on them.
    if (session().restart)
        runStartUp();
}

void TSLPanelF::showAboutWindow()
{
    TAboutF about(this);
    about.exec();
}

bool TSLPanelF::runStartUp()
{
    setWindowTitle(AppInfo::caption());
    StartUpHooks hooks = startUpHooks();
    // Two hooks are replaced with ones bound to this panel: the info line is cleared, and the
    // picture chooser opens over the panel.
    hooks.clearInfoLine = [this] { m_info->clear(); };
    hooks.choosePicture = [this](const MissingPictureRequest &r) { return TMissingGraphicF::choose(r, this); };
    const StartUpResult result = StartUp(hooks);
    // Once true, this stays true even if a later rerun of start-up fails, so ShutDown is still
    // told the settings were loaded.
    m_settingsLoaded = m_settingsLoaded || result.settingsLoaded;
    // An incomplete start-up with an empty error message stops without any message.
    if (!result.completed && !result.error.isEmpty())
        Prompter::current().error(result.error);
    return result.completed;
}

void TSLPanelF::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Start-up runs on the first show only; showing the panel again after it was minimised does
    // not rerun it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        firstShow();
    }
}

void TSLPanelF::firstShow()
{
    const bool ok = runStartUp();
    // Without loaded settings the panel keeps the position the window system gave it.
    if (m_settingsLoaded) {
        // The panel's saved position; a position off the top or left edge
        // comes back onto the screen.
        move(qMax(0, settings().panelLeft), qMax(0, settings().panelTop));
    }
    // The panel takes the focus (its first activation asks the welcome
    // question of a fresh installation); the splash stays in front of it
    // until it closes.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        if (m_splash)
            m_splash->raise();
    });
    if (m_splash)
        QTimer::singleShot(2500, m_splash.data(), &QWidget::close);
    if (ok && settings().prefs.openRecords)
        QTimer::singleShot(0, this, &TSLPanelF::showRecordsWindow);
}

void TSLPanelF::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && session().firstRun) {
        // Cleared before the question is queued, so later activations never ask again.
        session().firstRun = false;
        // Deferred until the activation change has been fully handled, before the modal question
        // opens.
        QTimer::singleShot(0, this, &TSLPanelF::askWelcome);
    }
}

void TSLPanelF::askWelcome()
{
    // The question is the first thing the collector answers: the splash
    // makes way for it.
    if (m_splash)
        m_splash->close();
    if (Prompter::current().yesNo(
            QStringLiteral("Welcome to Stylano 6.\nClick Yes to open the Help file with the program.")))
        openHelp(QStringLiteral("Introduction"));
}

void TSLPanelF::closeEvent(QCloseEvent *event)
{
    // The position is written into the settings before ShutDown runs, so it is in place whether or
    // not the close goes ahead.
    settings().panelTop = y();
    settings().panelLeft = x();
    // When ShutDown fails, the close is refused and the panel stays open.
    if (!ShutDown(m_settingsLoaded)) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted only after an accepted close.
    Q_EMIT closedForGood();
}
