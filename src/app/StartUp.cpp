/*
 * Runs the program's start and close. StartUp resets the session, checks that a home folder is
 * chosen, recovers the restore journal and creates missing folders. It then connects the database,
 * installs or upgrades data files, opens the tables, loads settings and checks the default
 * pictures, loads tab stops and calls each hook that is set. Any failure, including a
 * DatabaseError, sets result.error and returns with completed false. ShutDown saves settings only
 * when they were loaded and saving is not skipped, may cancel the close over an overdue backup,
 * and then closes the tables.
 */
#include "app/StartUp.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/RestoreJournal.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/Prompter.h"

#include <QLocale>
#include <QSqlQuery>

// Function-local static, so every caller shares one hook set built on the first call.
StartUpHooks &startUpHooks()
{
    static StartUpHooks hooks;
    return hooks;
}

namespace {

// The artist file names are created once, from the title strip names, when
// the first artist still has none.
void createArtistFileNamesIfNeeded(const StartUpHooks &hooks)
{
    Settings &s = settings();
    // With no hook set, needArtFile stays true, so the check runs again at the next start.
    if (!s.prefs.needArtFile || !hooks.createArtistFileNames)
        return;
    // Only the first artist by name is checked; a blank ARTFILE there starts creation, and an
    // empty table starts nothing.
    QSqlQuery q = Database::exec(QStringLiteral("SELECT ARTFILE FROM ARTISTS ORDER BY ARTNAME LIMIT 1"));
    if (q.next() && q.value(0).toString().trimmed().isEmpty()) {
        Prompter::current().information(
            QStringLiteral("The Artist File Name has been added in this build of Stylano 6.\n"
                           "This requires creating the artist file names from the title strip names.\n"
                           "The New File Name Creation window will now open."));
        hooks.createArtistFileNames();
    }
    // Cleared whether or not names were created, so later starts skip this once the settings are
    // saved.
    s.prefs.needArtFile = false;
}

} // namespace

StartUpResult StartUp(const StartUpHooks &hooks)
{
    // completed and settingsLoaded stay false on every early return; ShutDown saves settings only
    // when given a true settingsLoaded.
    StartUpResult result;
    session().resetForStartUp();
    // Numbers in settings files and SQL always use a decimal point.
    QLocale::setDefault(QLocale::c());

    const ProgramFolders &folders = programFolders();
    QString failed;
    if (folders.home.isEmpty()) {
        result.error = QStringLiteral("No program folder has been chosen.");
        return result;
    }
    // On failure the call fills result.error itself through the pointer.
    if (!RestoreJournal::recoverAtStartUp(folders.home, &result.error))
        return result;
    if (!folders.createMissing(&failed)) {
        result.error = QStringLiteral("The folder \"%1\" cannot be created.").arg(failed);
        return result;
    }
    if (hooks.clearInfoLine)
        hooks.clearInfoLine();

    // A DatabaseError thrown after LoadSettings still leaves settingsLoaded true, so the settings
    // can be saved at close.
    try {
        Database::connect(folders.data);
        for (const QString &notice : Database::notices())
            Prompter::current().warning(notice);
        // The change lists from both steps are appended to result.changes for the caller.
        result.changes << Database::installMissingDataFiles(folders);
        result.changes << Database::upgradeDatabase();
        Database::openDataTables();

        Settings &s = settings();
        LoadSettings(folders.data, s);
        result.settingsLoaded = true;
        DefaultPictureNames names{s.prefs.def45Image, s.prefs.def78Image, s.prefs.defStarImage};
        // check edits names in place; the choices are copied back only when it returns true.
        if (DefaultPictures::check(names, folders, hooks.choosePicture)) {
            s.prefs.def45Image = names.strip45;
            s.prefs.def78Image = names.strip78;
            s.prefs.defStarImage = names.star;
        }
        session().started = true;

        if (hooks.loadPrintSetting)
            hooks.loadPrintSetting();
        // Loaded before applyTabStops so that hook sees the stored values.
        LoadTabStops(folders.data, s);
        if (hooks.applyTabStops)
            hooks.applyTabStops();
        createArtistFileNamesIfNeeded(hooks);
        if (hooks.selectSleeveColumn)
            hooks.selectSleeveColumn();
    } catch (const DatabaseError &e) {
        result.error = e.text();
        return result;
    }
    result.completed = true;
    return result;
}

// True only for a valid date more than 10 days (864,000,000 ms) before now: 10 days plus 1 ms
// warns, exactly 10 days does not, and a future date gives a negative span.
bool backupOverdue(const QDateTime &lastBackup, const QDateTime &now)
{
    constexpr qint64 tenDays = qint64(10) * 24 * 60 * 60 * 1000;
    return lastBackup.isValid() && lastBackup.msecsTo(now) > tenDays;
}

QString backupWarningText()
{
    return QStringLiteral("It has been more than 10 days\nsince your last backup was made.\n\n"
                          "Click OK to return to the program.\n\n"
                          "This message can be turned off in Preferences.");
}

// Returns false when the user goes back to the program, with closing reset so the program keeps
// running.
bool ShutDown(bool settingsLoaded, const QDateTime &now)
{
    Session &flags = session();
    flags.closing = true;
    const Settings &s = settings();
    const QString data = programFolders().data;
    // After "Reset Initialization File" nothing is written, so the next start
    // begins with every default; settings never read are not written over
    // the collector's file either.
    const bool save = settingsLoaded && !flags.skipSaving;
    if (save) {
        const bool saved = SaveSettings(data, s);
        if (!saved)
            Prompter::current().error(
                QStringLiteral("The settings could not be saved in\n%1").arg(settingsFilePath(data)));
        // Settings are already saved when the close is cancelled here; tab stops are then not
        // saved.
        if (s.prefs.backupWarn && backupOverdue(s.lastBackUp, now)) {
            const auto answer = Prompter::current().ask(Prompter::Kind::Warning, backupWarningText(),
                                                        Prompter::Buttons::OkIgnore);
            if (answer == Prompter::Answer::Ok) {
                flags.closing = false;
                return false;
            }
        }
        // The tab-stop error is shown only when the settings save succeeded, so a file that cannot
        // be written gives one message.
        if (!SaveTabStops(data, s) && saved)
            Prompter::current().error(
                QStringLiteral("The record field settings could not be saved in\n%1").arg(settingsFilePath(data)));
    }
    // Tables are closed whether or not anything was saved.
    if (Database::isConnected()) {
        try {
            Database::closeDataTables();
        } catch (const DatabaseError &) {
            // The program is ending; there is nothing left to keep open.
        }
    }
    return true;
}
