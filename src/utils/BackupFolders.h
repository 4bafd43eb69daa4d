#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct ProgramFolders;

// The folders a backup holds and the rules about where a backup may go.
//
// A backup folder holds one subfolder for each of the eleven categories,
// named like the program folder it copies ("Data", "45 Strips", ...). Only
// the files directly inside each folder take part; subfolders are left out.
namespace BackupFolders {

struct Category {
    QString folder;  // "Sleeve Images": the program folder's name and the backup subfolder's
    QString caption; // the Restore window's check box text
    QString boxName; // the check box's object name ("CbSleeves")
};

// The eleven categories, in the order they are copied.
const QList<Category> &categories();
// The category names ("Data", "45 Strips", ...), in order.
QStringList categoryNames();
// The position of a category name (letter case ignored), or -1.
int indexOf(const QString &name);
// The index of the "Data" category.
constexpr int DataCategory = 0;

// The program folder of a category, ending with '/'.
QString programFolder(const ProgramFolders &folders, int category);
// The backup subfolder of a category inside a backup folder, ending with '/'.
QString backupFolder(const QString &backup, int category);

// The files of a folder that take part: ordinary files directly inside it,
// sorted by name. The database engine's log and lock files beside the data
// file ("-wal", "-shm", "-journal") never do: they belong to the open file.
QStringList filesIn(const QString &folder);
// Whether the folder exists and holds at least one such file.
bool holdsFiles(const QString &folder);

// A folder path as the user typed or chose it, made absolute and clean
// ('~' stands for the home folder). Empty when the text is empty.
QString normalised(const QString &path);
// Whether path is folder itself or lies somewhere inside it (after
// following links where the paths exist).
bool isSameOrInside(const QString &path, const QString &folder);
// Whether two paths lie on the same filesystem device. A path that does not
// exist yet is judged by the nearest folder above it that does.
bool sameDevice(const QString &a, const QString &b);

// Creating a new backup folder under a chosen directory.
struct NewFolder {
    enum Outcome { Created, EmptyName, Exists, Failed };
    Outcome outcome = Failed;
    QString path; // the folder meant (also when it could not be created)
};
// The name is trimmed; a name holding a character that cannot be part of a
// folder name on every system (/ ? < > \ : * | ") or "." / ".." is refused
// as Failed. Missing parent folders are created.
NewFolder createNewFolder(const QString &parent, const QString &name);

// The remembered backup folder and date: settings() (written at close) and
// the state file "slx6.sl6" of the data folder, section [Backup], at once,
// so that a run without windows remembers them as well. False (with the
// reason in *error when given) when the state file could not be written;
// it is then left as it was.
bool rememberFolder(const QString &dataFolder, const QString &folder, QString *error = nullptr);
bool rememberBackup(const QString &dataFolder, const QString &folder, const QDateTime &when,
                    QString *error = nullptr);

// When files were last restored into the data folder (state file, section
// [Backup], "LastRestore"); invalid when never.
bool rememberRestore(const QString &dataFolder, const QDateTime &when);
QDateTime lastRestore(const QString &dataFolder);
// When a backup folder last took a backup, as the state file in it says;
// invalid when it does not say.
QDateTime backupMadeAt(const QString &backupFolder);

} // namespace BackupFolders
