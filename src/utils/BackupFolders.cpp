#include "utils/BackupFolders.h"

#include "app/Database.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace BackupFolders {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// A copy on its way to its name; left only by a run that was cut short.
constexpr const char *kPartSuffix = ".copying";

bool takesPart(const QString &fileName)
{
    return !fileName.endsWith(QLatin1String(kPartSuffix)) && !fileName.endsWith(QLatin1String("-wal")) && !fileName.endsWith(QLatin1String("-shm"))
           && !fileName.endsWith(QLatin1String("-journal"));
}

// The path with links followed as far as it exists; the rest kept as written.
QString resolved(const QString &path)
{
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
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeIf([](const QString &n) { return !takesPart(n); });
    return names;
}

bool holdsFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (takesPart(it.fileName()))
            return true;
    }
    return false;
}

bool copyFile(const QString &source, const QString &target, bool durable)
{
    const std::filesystem::path from(QFile::encodeName(source).toStdString());
    const std::filesystem::path to(QFile::encodeName(target).toStdString());
    std::error_code error;
    const QString open = Database::filePath();
    if (durable || (!open.isEmpty() && QFileInfo(source).canonicalFilePath() == QFileInfo(open).canonicalFilePath())) {
        // On the disk before it takes the name; the program's own data
        // file with its latest commits.
        if (!CopyDataFile(source, target))
            return false;
    } else {
        // Copied beside the target and renamed over it: a failed copy never
        // leaves half a file where a whole one stood.
        const std::filesystem::path part(QFile::encodeName(target + QLatin1String(kPartSuffix)).toStdString());
        std::filesystem::copy_file(from, part, std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            std::filesystem::rename(part, to, error);
        if (error) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    const auto time = std::filesystem::last_write_time(from, error);
    if (!error)
        std::filesystem::last_write_time(to, time, error);
    return true;
}

bool needsCopy(const QString &source, const QString &target)
{
    std::error_code error;
    const std::filesystem::path from(QFile::encodeName(source).toStdString());
    const std::filesystem::path to(QFile::encodeName(target).toStdString());
    if (!std::filesystem::is_regular_file(to, error))
        return true;
    const auto targetTime = std::filesystem::last_write_time(to, error);
    if (error)
        return true;
    const auto sourceTime = std::filesystem::last_write_time(from, error);
    return error || targetTime < sourceTime;
}

QString normalised(const QString &path)
{
    QString p = path.trimmed();
    if (p.isEmpty())
        return QString();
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
    return p == f || p.startsWith(withSlash(f));
}

bool sameDevice(const QString &a, const QString &b)
{
    struct stat sa{}, sb{};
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
    if (QFileInfo::exists(result.path)) {
        result.outcome = NewFolder::Exists;
        return result;
    }
    static const QString refused = QStringLiteral("/?<>\\:*|\"");
    bool allowed = trimmed != QLatin1String(".") && trimmed != QLatin1String("..");
    for (const QChar c : trimmed)
        allowed = allowed && !refused.contains(c) && c.category() != QChar::Other_Control;
    result.outcome = allowed && QDir().mkpath(result.path) ? NewFolder::Created : NewFolder::Failed;
    return result;
}

bool rememberFolder(const QString &dataFolder, const QString &folder, QString *error)
{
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

} // namespace BackupFolders
