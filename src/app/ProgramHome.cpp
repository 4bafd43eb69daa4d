/*
 * Chooses the program folder and seeds it with the shipped folders. resolve tries a named folder
 * first, then the executable's folder unless it is an installed layout, then the user's data
 * folder. seedFrom copies each shipped folder that is missing or empty into a dot-named ".partial"
 * staging folder, syncs its files and folders to disk, and renames it into place. A process-wide
 * step counter with an optional hook runs before every file copy and every rename, so a caller can
 * make any step fail by its number.
 */
#include "app/ProgramHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The hook and the number of steps taken since setSeedStepHook last reset it.
struct SeedHook {
    ProgramHome::SeedStepHook hook;
    int steps = 0;
};

SeedHook &seedHook()
{
    static SeedHook h;
    return h;
}

bool seedStep()
{
    SeedHook &h = seedHook();
    // The counter advances even without a hook, so step numbers count every copy and rename since
    // the last reset.
    const int n = h.steps++;
    return !h.hook || h.hook(n);
}

bool syncPath(const QString &path, bool folder)
{
    // A folder opened read-only with O_DIRECTORY can be fsynced, which makes new entries and
    // renames in it durable.
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies one shipped file to a new file, every write checked, synced to disk.
bool copyShippedFile(const QString &source, const QString &target)
{
    QFile in(source);
    QFile out(target);
    // NewOnly refuses a target that already exists, so nothing already in staging is overwritten.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    // flush hands Qt's buffered bytes to the descriptor before fsync; without it, the end of the
    // file could miss the sync.
    return out.flush() && ::fsync(out.handle()) == 0;
}

// Removes what a start cut short left under the temporary name; a link
// there is removed itself, never followed.
void removeLeftover(const QString &path)
{
    const QFileInfo info(path);
    // isSymLink is tested first because isFile and isDir follow links; a link to a folder is
    // therefore unlinked, and the folder it points to is not emptied.
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

// Fills `staging` (which must not exist) with the files and folders of
// `source`, links in the source left out. False when any step failed.
bool fillStaging(const QString &source, const QString &staging)
{
    // mkdir, unlike mkpath, fails when staging already exists, which enforces the rule that it
    // must not exist.
    if (!QDir().mkdir(staging))
        return false;
    QStringList folders{staging};
    const QDir src(source);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Links are skipped; without the FollowSymlinks flag the iterator does not descend into
        // linked folders either.
        if (info.isSymLink())
            continue;
        const QString target = QDir(staging).filePath(src.relativeFilePath(path));
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
            folders << target;
        } else if (info.isFile()) {
            // A refused step stops the fill; seedFrom then removes the staging folder.
            if (!seedStep() || !copyShippedFile(path, target))
                return false;
        }
    }
    // The folder entries too, deepest first, before the folder is renamed into place.
    for (auto f = folders.crbegin(); f != folders.crend(); ++f)
        if (!syncPath(*f, true))
            return false;
    return true;
}

} // namespace

QStringList ProgramHome::installedFolderNames()
{
    return {QStringLiteral("Default Data"), QStringLiteral("45 Strips"), QStringLiteral("78 Strips"),
            QStringLiteral("Stars"), QStringLiteral("Help")};
}

namespace {

QString installedShareFolder(const QString &exeDir)
{
    return QDir::cleanPath(QDir(exeDir).absoluteFilePath(QStringLiteral("../share/stylano6")));
}

bool holdsShippedData(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("Default Data"))).isDir();
}

} // namespace

bool ProgramHome::isInstalledLayout(const QString &exeDir)
{
    // Shipped data beside the executable takes precedence: a folder with "Default Data" next to
    // the binary is never an installed layout, even when ../share/stylano6 exists too.
    return !holdsShippedData(exeDir) && holdsShippedData(installedShareFolder(exeDir));
}

QString ProgramHome::shippedDataFolder(const QString &exeDir)
{
    if (isInstalledLayout(exeDir))
        return installedShareFolder(exeDir);
    return QDir::cleanPath(QDir(exeDir).absolutePath());
}

QString ProgramHome::userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Stylano 6"));
}

bool ProgramHome::isWritableFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".stylano-probe-XXXXXX")));
    // Creating a real file tests permissions as the file system applies them; QTemporaryFile
    // deletes the probe when it goes out of scope.
    return probe.open();
}

ProgramHome::Choice ProgramHome::resolve(const QString &homeOption, const QString &envHome, const QString &exeDir)
{
    Choice c;
    // --home takes precedence over STYLANO_HOME; an empty option falls through to the environment
    // value.
    const QString named = !homeOption.isEmpty() ? homeOption : envHome;
    if (!named.isEmpty()) {
        const QString path = QDir::cleanPath(QDir(named).absolutePath());
        if (!QDir().mkpath(path)) {
            c.error = QStringLiteral("The program folder \"%1\" cannot be created.").arg(path);
            return c;
        }
        if (!isWritableFolder(path)) {
            c.error = QStringLiteral("The program folder \"%1\" cannot be written to.").arg(path);
            return c;
        }
        c.path = path;
        return c;
    }
    const QString exePath = QDir::cleanPath(QDir(exeDir).absolutePath());
    // An installed program leaves its bin folder alone even when it could
    // write there (run by root, or from an unpacked package).
    if (!isInstalledLayout(exePath) && isWritableFolder(exePath)) {
        c.path = exePath;
        return c;
    }
    const QString user = userDataFolder();
    // mkpath creates the user data folder on first use. If that fails, or the probe fails, both
    // folders are named in the error.
    if (!QDir().mkpath(user) || !isWritableFolder(user)) {
        c.error = QStringLiteral("Neither the program's folder \"%1\" nor \"%2\" can be written to.")
                      .arg(exePath, user);
        return c;
    }
    c.path = user;
    c.userData = true;
    return c;
}

QStringList ProgramHome::seedFrom(const QString &installDir, const QString &home)
{
    QStringList seeded;
    // When home is the install folder itself, the canonical paths are equal and nothing is copied
    // onto itself.
    if (QDir(installDir).canonicalPath() == QDir(home).canonicalPath())
        return seeded;
    for (const QString &name : installedFolderNames()) {
        const QString source = QDir(installDir).filePath(name);
        const QString target = QDir(home).filePath(name);
        const QString staging = QDir(home).filePath(QLatin1Char('.') + name + QStringLiteral(".partial"));
        // What a start cut short left goes first, whatever happens next.
        if (QFileInfo(staging).exists() || QFileInfo(staging).isSymLink())
            removeLeftover(staging);
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isDir() || sourceInfo.isSymLink())
            continue;
        const QFileInfo there(target);
        if (there.isSymLink())
            continue; // the collector's own link, left as it is
        // A folder counts as lacking only when it is absent or has no entries, hidden ones
        // included. A plain file with the folder's name is not lacking, and it is kept.
        const bool lacking = !there.exists()
            || (there.isDir() && QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        if (!lacking)
            continue;
        if (!fillStaging(source, staging)) {
            removeLeftover(staging);
            continue;
        }
        // Only an empty folder can be there at this point; rmdir removes it so rename can move
        // staging onto its name.
        if (there.exists())
            QDir().rmdir(target);
        // The rename is a single step, so the folder appears complete or not at all.
        if (!seedStep() || ::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) != 0) {
            removeLeftover(staging);
            continue;
        }
        // Syncing home makes the rename itself durable.
        syncPath(home, true);
        seeded << name;
    }
    return seeded;
}

void ProgramHome::setSeedStepHook(SeedStepHook hook)
{
    seedHook().hook = std::move(hook);
    // Resetting steps makes numbering start again at 0 for each new hook.
    seedHook().steps = 0;
}
