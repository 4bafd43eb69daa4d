#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Safety copies: before an operation that changes many records or replaces
// data and cannot be undone, the data file is copied, complete and
// consistent, into
//   <program folder>/Safety Copies/<yyyy-mm-dd hh.mm> <operation>/Data/SL6Data.db
// The folder has the shape of a backup, so the Restore window brings it
// back like any backup. The newest ten copies are kept, by the time they
// were made: each folder holds a stamp file with that time to the
// millisecond (copies from before the stamp count by the time in their name).
namespace SafetyCopy {

constexpr int KeepNewest = 10;
// The stamp file inside each copy's folder.
constexpr const char *StampFileName = "Safety Copy.txt";

struct Options {
    QStringList alsoCopy; // further files of the data folder (names) the copy holds
    QStringList keep;     // copies' folders never removed while this copy is made
};

struct Result {
    bool ok = false;
    QString folder;   // the copy's folder ("…/Safety Copies/2026-12-13 18.05 Renumber Records")
    QString error;    // why the copy could not be made
};

// The folder that holds the safety copies of a program folder.
QString rootFolder(const QString &home);

// Copies the data file of the program folder `home` (normally
// programFolders().home) before `operation`, named after `now`. Two copies
// made in the same minute for the same operation get " (2)", " (3)", ...
// Older copies beyond the newest ten are removed; never the one just made,
// nor those in options.keep.
Result make(const QString &home, const QString &operation, const QDateTime &now = QDateTime::currentDateTime(),
            const Options &options = Options());

// The step every guarded operation takes first: makes the copy and, when it
// cannot be made, tells the user why and asks whether to go on without one.
// Returns whether the operation may go ahead.
bool makeOrAsk(const QString &home, const QString &operation, const Options &options = Options());

// When a copy's folder was made: its stamp, else the time in its name, else
// the folder's own time.
QDateTime madeAt(const QString &folder);
// Whether a folder lies inside the safety copies' folder of home.
bool isSafetyCopy(const QString &home, const QString &folder);


} // namespace SafetyCopy
