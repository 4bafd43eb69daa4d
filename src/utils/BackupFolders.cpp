/*
 * Holds the fixed list of backup categories and the path and state helpers built on it. Each
 * category's index in categories() is what indexOf(), programFolder(), backupFolder() and the
 * callers' per-category lists share. Paths typed by the user are normalised, and resolved through
 * existing links, before folders are compared for containment or device. The remember functions
 * update the settings held in memory and write the same values to the data folder's state file,
 * and backupMadeAt() reads the date back from a backup's own copy of that file.
 */
#include "utils/BackupFolders.h"

#include "app/Database.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"
#include "utils/BackupFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace BackupFolders {

namespace {

// Both folder helpers below return paths ending in '/', so a file name can be appended directly.
QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Wraps BackupFiles::takesPart() so that the listings here leave out the same files that
// BackupFiles::list() does.
bool takesPart(const QString &fileName)
{
    return BackupFiles::takesPart(fileName);
}

// The path with links followed as far as it exists; the rest kept as written.
QString resolved(const QString &path)
{
    // The path is shortened one component at a time until it exists; the removed tail is then
    // added back to the canonical form of the existing part. For example, "/mnt/usb/new/b", where
    // only /mnt/usb exists and is a link to /media/x, becomes "/media/x/new/b". A relative path
    // with no existing part is returned cleaned.
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut < 0)
            return QDir::cleanPath(path);
        rest = existing.mid(cut) + rest;
        existing = cut == 0 ? QStringLiteral("/") : existing.left(cut);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

QString nearestExisting(const QString &path)
{
    QString p = QDir::cleanPath(path);
    // The loop climbs through parent paths until one exists. It stops at the top, where path()
    // returns the path itself.
    while (!QFileInfo::exists(p)) {
        const QString up = QFileInfo(p).path();
        if (up == p)
            break;
        p = up;
    }
    return p;
}

} // namespace

const QList<Category> &categories()
{
    // The order fixes each category's index, so entries must not be reordered or inserted between
    // others.
    static const QList<Category> list{
        {QStringLiteral("Data"), QStringLiteral("Data Files and Program Settings"), QStringLiteral("CbData")},
        {QStringLiteral("45 Strips"), QStringLiteral("45 Title Strip Background Images"), QStringLiteral("Cb45Strips")},
        {QStringLiteral("78 Strips"), QStringLiteral("78 Title Strip Background Images"), QStringLiteral("Cb78Strips")},
        {QStringLiteral("Stars"), QStringLiteral("Title Strip Star Images"), QStringLiteral("CbStars")},
        {QStringLiteral("Record Filters"), QStringLiteral("Record Grid Filters"), QStringLiteral("CbRecordFilters")},
        {QStringLiteral("Exports"), QStringLiteral("Exported CSV Files"), QStringLiteral("CbExports")},
        {QStringLiteral("Grids"), QStringLiteral("Report Grid Settings"), QStringLiteral("CbGrids")},
        {QStringLiteral("Reports"), QStringLiteral("Report Settings"), QStringLiteral("CbReports")},
        {QStringLiteral("Report Filters"), QStringLiteral("Report Grid Filters"), QStringLiteral("CbReportFilters")},
        {QStringLiteral("Saved Reports"), QStringLiteral("Saved Reports"), QStringLiteral("CbSavedReports")},
        {QStringLiteral("Sleeve Images"), QStringLiteral("Sleeve Images"), QStringLiteral("CbSleeves")},
    };
    return list;
}

QStringList categoryNames()
{
    QStringList names;
    for (const Category &c : categories())
        names << c.folder;
    return names;
}

int indexOf(const QString &name)
{
    // The name is trimmed and compared ignoring case, so " sleeve images" gives 10. An unknown
    // name gives -1.
    const QString wanted = name.trimmed();
    for (int i = 0; i < categories().size(); ++i)
        if (categories().at(i).folder.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString programFolder(const ProgramFolders &folders, int category)
{
    return withSlash(folders.home + categories().at(category).folder);
}

QString backupFolder(const QString &backup, int category)
{
    return withSlash(withSlash(backup) + categories().at(category).folder);
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are included and names are sorted; names that takesPart() refuses are removed
    // afterwards.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeIf([](const QString &n) { return !takesPart(n); });
    return names;
}

bool holdsFiles(const QString &folder)
{
    // Only the folder's own entries are checked, not its subfolders, and the first file that takes
    // part ends the search.
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (takesPart(it.fileName()))
            return true;
    }
    return false;
}

QString normalised(const QString &path)
{
    QString p = path.trimmed();
    if (p.isEmpty())
        return QString();
    // Only "~" and "~/..." are expanded, so "~user" stays as written. A relative path is made
    // absolute from the current directory; for example, "~/Backups/" becomes the home path
    // followed by "/Backups".
    if (p == QLatin1String("~") || p.startsWith(QLatin1String("~/")))
        p = QDir::homePath() + p.mid(1);
    return QDir::cleanPath(QDir(QDir::fromNativeSeparators(p)).absolutePath());
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString p = resolved(normalised(path));
    const QString f = resolved(normalised(folder));
    if (p.isEmpty() || f.isEmpty())
        return false;
    // Both paths are resolved first, so a link that points into the folder is caught. The trailing
    // slash keeps "/a/Data2" from counting as inside "/a/Data".
    return p == f || p.startsWith(withSlash(f));
}

bool sameDevice(const QString &a, const QString &b)
{
    struct stat sa{}, sb{};
    // A backup folder that does not exist yet is judged by its nearest existing parent, where it
    // will be created.
    const QByteArray pa = QFile::encodeName(nearestExisting(normalised(a)));
    const QByteArray pb = QFile::encodeName(nearestExisting(normalised(b)));
    if (::stat(pa.constData(), &sa) == 0 && ::stat(pb.constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev;
    // Where stat cannot answer, the volumes' roots tell.
    return QStorageInfo(QString::fromLocal8Bit(pa)).rootPath() == QStorageInfo(QString::fromLocal8Bit(pb)).rootPath();
}

NewFolder createNewFolder(const QString &parent, const QString &name)
{
    NewFolder result;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        result.outcome = NewFolder::EmptyName;
        return result;
    }
    result.path = withSlash(QDir::fromNativeSeparators(parent)) + trimmed;
    // An existing name is reported before its characters are checked, and the path is filled in
    // for every outcome except an empty name.
    if (QFileInfo::exists(result.path)) {
        result.outcome = NewFolder::Exists;
        return result;
    }
    static const QString refused = QStringLiteral("/?<>\\:*|\"");
    bool allowed = trimmed != QLatin1String(".") && trimmed != QLatin1String("..");
    for (const QChar c : trimmed)
        allowed = allowed && !refused.contains(c) && c.category() != QChar::Other_Control;
    // The name is refused when it is "." or "..", or when it contains a path or wildcard character
    // or a control character. mkpath() also makes any missing parents.
    result.outcome = allowed && QDir().mkpath(result.path) ? NewFolder::Created : NewFolder::Failed;
    return result;
}

bool rememberFolder(const QString &dataFolder, const QString &folder, QString *error)
{
    // The setting in memory changes even when writing the state file fails.
    settings().backupDirectory = folder;
    IniFile state(stateFilePath(dataFolder));
    if (state.writeString(QStringLiteral("Backup"), QStringLiteral("BackupDirectory"), folder))
        return true;
    if (error)
        *error = state.errorString();
    return false;
}

bool rememberBackup(const QString &dataFolder, const QString &folder, const QDateTime &when, QString *error)
{
    // The date is set in memory first. When writing the folder fails, the date is never written to
    // the state file, and the folder's error is the one returned.
    settings().lastBackUp = when;
    if (!rememberFolder(dataFolder, folder, error))
        return false;
    IniFile state(stateFilePath(dataFolder));
    if (state.writeDateTime(QStringLiteral("Backup"), QStringLiteral("LastBackUp"), when))
        return true;
    if (error)
        *error = state.errorString();
    return false;
}

bool rememberRestore(const QString &dataFolder, const QDateTime &when)
{
    return IniFile(stateFilePath(dataFolder)).writeDateTime(QStringLiteral("Backup"), QStringLiteral("LastRestore"), when);
}

QDateTime lastRestore(const QString &dataFolder)
{
    return IniFile(stateFilePath(dataFolder)).readDateTime(QStringLiteral("Backup"), QStringLiteral("LastRestore"), QDateTime());
}

QDateTime backupMadeAt(const QString &backupFolder)
{
    // The date is read from the backup's own copy of the state file in its Data folder. A link, or
    // anything that is not a file, gives a null QDateTime.
    const QString state = BackupFolders::backupFolder(backupFolder, DataCategory) + QLatin1String(kStateFileName);
    const QFileInfo info(state);
    if (info.isSymLink() || !info.isFile())
        return QDateTime();
    return IniFile(state).readDateTime(QStringLiteral("Backup"), QStringLiteral("LastBackUp"), QDateTime());
}

} // namespace BackupFolders
