#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its data: the program folder.
//
// It is the folder named by --home, else by STYLANO_HOME, else the
// executable's folder. When the executable's folder cannot be written to
// (an installation under /usr), the user's own "Stylano 6" data folder is
// used instead. A program folder that lacks the installed folders
// ("Default Data", the picture folders, "Help") gets them from the copies
// installed beside the executable; nothing already there is replaced.
namespace ProgramHome {

struct Choice {
    QString path;          // the program folder (absolute), empty on error
    bool userData = false; // the user's data folder stands in for the executable's
    QString error;         // why no program folder could be used
};

// The folders shipped beside the executable, copied into a new program folder.
QStringList installedFolderNames();

// The user's data folder used when the executable's folder is read-only.
QString userDataFolder();

// Chooses the program folder. homeOption is the --home value, envHome the
// STYLANO_HOME value (either may be empty), exeDir the executable's folder.
// A named folder that does not exist is created.
Choice resolve(const QString &homeOption, const QString &envHome, const QString &exeDir);

// Copies each installed folder that is missing or empty in home from
// installDir. Returns the names of the folders copied.
QStringList seedFrom(const QString &installDir, const QString &home);

// Whether files can be created in the folder.
bool isWritableFolder(const QString &path);

} // namespace ProgramHome
