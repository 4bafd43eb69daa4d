#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the program keeps its data: the program folder.
//
// It is the folder named by --home, else by STYLANO_HOME, else the
// executable's folder. An installed program (its shipped data under
// <prefix>/share/stylano6, the executable in <prefix>/bin) never writes
// beside itself: like a program whose folder cannot be written to, it keeps
// each user's program folder in the user's own data folder
// ("~/.local/share/Stylano 6"). A program folder that lacks the shipped
// folders ("Default Data", the picture folders, "Help") gets them from the
// shipped copies; nothing already there is replaced.
namespace ProgramHome {

struct Choice {
    QString path;          // the program folder (absolute), empty on error
    bool userData = false; // the user's data folder stands in for the executable's
    QString error;         // why no program folder could be used
};

// The folders shipped with the program, copied into a new program folder.
QStringList installedFolderNames();

// Where the shipped folders are for an executable in exeDir: beside it when
// "Default Data" is there (the build tree, a copy run from its own folder),
// else <exeDir>/../share/stylano6 when that holds them (an installation),
// else exeDir.
QString shippedDataFolder(const QString &exeDir);

// Whether the executable in exeDir is an installation under a prefix (its
// shipped data in ../share/stylano6 rather than beside it).
bool isInstalledLayout(const QString &exeDir);

// The user's data folder used when the executable's folder is not the
// program folder.
QString userDataFolder();

// Chooses the program folder. homeOption is the --home value, envHome the
// STYLANO_HOME value (either may be empty), exeDir the executable's folder.
// A named folder that does not exist is created.
Choice resolve(const QString &homeOption, const QString &envHome, const QString &exeDir);

// Copies each shipped folder that is missing or empty in home from
// installDir. Returns the names of the folders copied. Each folder is
// filled under a temporary name and renamed into place only when every
// file of it was copied and synced, so a start cut short leaves the folder
// missing (and copied again at the next start), never half filled.
QStringList seedFrom(const QString &installDir, const QString &home);

// Whether files can be created in the folder.
bool isWritableFolder(const QString &path);

// For tests: called before each file copy and each rename of a folder into
// place, with the number of the step (0, 1, ...); returning false makes
// that step fail. Empty (the default) lets every step run.
using SeedStepHook = std::function<bool(int step)>;
void setSeedStepHook(SeedStepHook hook);

} // namespace ProgramHome
