/*
 * Runs the windowed program in a fixed order. It resolves the program folder, takes the
 * single-instance lock, shows the splash, then sets the application name, icon and font. It seeds
 * and sets the program folders, registers the area windows, and finally shows the main panel and
 * runs the event loop. The lock, the panel and the progress window live on this function's stack,
 * so they last for the whole run.
 */
#include "app/ui/AppMain.h"

#include "app/AppInfo.h"
#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/ui/AppWiring.h"
#include "app/ui/PanelIcons.h"
#include "app/ui/ProgressF.h"
#include "app/ui/RecSpF.h"
#include "app/ui/SLPanelF.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QApplication>
#include <QIcon>
#include <QPointer>

int runStylanoWindows(const CommandLine &commandLine)
{
    // The inputs are the --home option, the STYLANO_HOME variable and the program's own folder.
    // Any error ends the run with status 1 before any window is shown.
    const ProgramHome::Choice home = ProgramHome::resolve(
        commandLine.home, qEnvironmentVariable("STYLANO_HOME"), QCoreApplication::applicationDirPath());
    if (!home.error.isEmpty()) {
        Prompter::current().error(home.error);
        return 1;
    }
    // One running copy per program folder; a second one leaves the data alone.
    SingleInstance lock(home.path);
    // A lock that could not be taken, while no other copy holds it, gets the lock's own failure
    // message.
    if (!lock.acquire() && !lock.heldByAnother()) {
        Prompter::current().error(lock.failureText());
        return 1;
    }
    if (!lock.held()) {
        Prompter::current().error(QStringLiteral("Stylano 6 is already running.\nThis one will shutdown.\n\n"
                                                 "The running copy holds the lock file\n%1")
                                      .arg(QDir::toNativeSeparators(lock.lockFilePath())));
        return 1;
    }

    // The QPointer turns null if the splash is destroyed during the run, and the delete at the end
    // then does nothing.
    QPointer<TRecSpF> splash = new TRecSpF;
    splash->showNow();

    QApplication::setApplicationName(AppInfo::programName());
    QApplication::setApplicationVersion(AppInfo::version());
    // The menu entry's name, so the desktop shows the installed icon for our windows.
    QGuiApplication::setDesktopFileName(AppInfo::desktopId());
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(PanelIcons::areaIcon(TSLPanelF::TagRecords, size));
    QApplication::setWindowIcon(icon);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    // Seeding happens before the folder paths are set and before any window exists.
    ProgramHome::seedFrom(ProgramHome::shippedDataFolder(QCoreApplication::applicationDirPath()), home.path);
    programFolders() = ProgramFolders::forHome(home.path);
    // Factories and start-up hooks are registered before the panel is built.
    wireAreaWindows();

    TSLPanelF panel;
    TProgressF progress(&panel);
    Progress::setCurrent(&progress);
    panel.setSplash(splash);
    // Queued, so the panel's close handling finishes before the event loop quits.
    QObject::connect(&panel, &TSLPanelF::closedForGood, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    panel.show();
    const int status = QApplication::exec();
    // Cleared before progress goes out of scope, so the current pointer never outlives the window.
    Progress::setCurrent(nullptr);
    if (Database::isConnected())
        Database::disconnect();
    delete splash.data();
    return status;
}
