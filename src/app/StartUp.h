#pragma once

#include "app/DefaultPictures.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The program's start-up and close-down, without any window: the main panel
// runs them with its dialogs behind the hooks; "stylano6 --init" and tests
// run them with no hooks at all.

// The parts of start-up that belong to windows. Any hook may be empty.
struct StartUpHooks {
    // Clears the main panel's information line.
    std::function<void()> clearInfoLine;
    // Lets the user pick a default picture that cannot be found.
    MissingPictureChooser choosePicture;
    // Loads the active title strip print setting into the shared holder.
    std::function<void()> loadPrintSetting;
    // Applies the tab stops, capital-letter settings and currency format to
    // the record editors.
    std::function<void()> applyTabStops;
    // Opens the artist file name creation window (without its Cancel
    // button). Until it exists, the "NeedArtFile" preference stays set.
    std::function<void()> createArtistFileNames;
    // Makes the first sleeve picture column the current one.
    std::function<void()> selectSleeveColumn;
};

// The hooks the running program uses; windows fill in theirs at start.
StartUpHooks &startUpHooks();

struct StartUpResult {
    bool completed = false;      // every step ran
    bool settingsLoaded = false; // SLX6.ini was read (so it may be written back)
    QString error;               // why start-up stopped, ready for an error box
    QStringList changes;         // tables installed and upgrade steps that changed something
};

// Runs start-up on the program folder in programFolders(): resets the
// session flags, creates the missing folders, connects the database,
// installs missing tables, upgrades and opens them, reads the settings and
// checks the default pictures, reads the tab stops and, when still needed,
// has the artist file names created. Stops at the first error.
StartUpResult StartUp(const StartUpHooks &hooks = startUpHooks());

// Whether the last backup is more than ten days old (fractions count:
// exactly ten days is not, ten and a half days is).
bool backupOverdue(const QDateTime &lastBackup, const QDateTime &now);

// The close-down when the main panel closes: sets the closing flag, writes
// the settings (unless the settings file was reset, or start-up never read
// them), warns about an overdue backup and closes the tables. Returns false
// when the user chose to return to the program; the settings are saved by
// then.
bool ShutDown(bool settingsLoaded, const QDateTime &now = QDateTime::currentDateTime());

// The text of the overdue backup warning.
QString backupWarningText();
