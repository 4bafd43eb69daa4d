/*
 * Makes a restore survivable across a crash by keeping a journal on disk. write stores the plan as
 * JSON in a .part file, syncs it and renames it into place. moveIn sets each existing file aside
 * under the staging folder's ".old" subfolder and moves the staged new file into its place. finish
 * deletes the journal and then the staging folder. At start, recover reads any journal it finds,
 * rollBack undoes whatever moves happened, finish clears the journal, and staging folders left
 * without a journal are removed. A step counter with an optional hook runs before every rename and
 * before finish.
 */
#include "app/RestoreJournal.h"

#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RestoreJournal {

namespace {

// Subfolder of the staging folder that holds the files set aside.
constexpr const char *kOldFolder = ".old";
// read rejects a journal with any other version.
constexpr int kVersion = 1;

struct Hook {
    StepHook hook;
    int steps = 0;
};

Hook &hook()
{
    static Hook h;
    return h;
}

bool step()
{
    Hook &h = hook();
    const int n = h.steps++;
    return !h.hook || h.hook(n);
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Whether anything stands at path, a link included (it is not followed).
bool present(const QString &path)
{
    struct stat st {};
    // lstat reports a dangling link as present, so rollBack never renames over one.
    return ::lstat(encoded(path).constData(), &st) == 0;
}

bool renamed(const QString &from, const QString &to)
{
    if (!step())
        return false;
    // A refusal from the hook counts as a failed rename.
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

void syncFolder(const QString &folder)
{
    // Failures are ignored; syncing the folder is attempted, not required.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether a name inside the program folder stays inside it.
bool staysInside(const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    const QString clean = QDir::cleanPath(relative);
    // The cleaned form must equal the input, which rejects "a/../b", "./a" and "a//b" as well as
    // any leading "..". "Data/x.db" passes and "../x" fails.
    return clean == relative && clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

// Side files a database engine keeps next to its file; rollBack deletes them so a new database's
// logs never meet the old file put back.
const char *const kLogSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace

QString journalPath(const QString &home)
{
    return QDir(home).filePath(QLatin1String(FileName));
}

QString newPath(const QString &home, const Plan &plan, const Entry &entry)
{
    // New files wait at <home>/<staging>/<path>; oldPath gives <home>/<staging>/.old/<path> for
    // files set aside.
    return QDir(home).filePath(plan.staging + u'/' + entry.path);
}

QString oldPath(const QString &home, const Plan &plan, const Entry &entry)
{
    return QDir(home).filePath(plan.staging + u'/' + QLatin1String(kOldFolder) + u'/' + entry.path);
}

bool write(const QString &home, const Plan &plan, QString *error)
{
    QJsonArray entries;
    for (const Entry &e : plan.entries)
        entries.append(QJsonObject{{QStringLiteral("path"), e.path},
                                   {QStringLiteral("new"), e.hasNew},
                                   {QStringLiteral("old"), e.hadOld},
                                   {QStringLiteral("database"), e.database}});
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("version"), kVersion},
                                                      {QStringLiteral("staging"), plan.staging},
                                                      {QStringLiteral("entries"), entries}})
                                .toJson();
    const QString path = journalPath(home);
    const QByteArray part = encoded(path + QStringLiteral(".part"));
    ::unlink(part.constData());
    // O_NOFOLLOW makes the open fail when the .part name is a link.
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        for (qsizetype done = 0; !failure && done < text.size();) {
            const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
            // EINTR retries the write, and a short write continues from done.
            if (n < 0 && errno != EINTR)
                failure = errno;
            else if (n > 0)
                done += n;
        }
        // The data is synced before the rename, so the journal name never holds a partial file.
        if (!failure && ::fsync(fd) != 0)
            failure = errno;
        if (::close(fd) != 0 && !failure)
            failure = errno;
    }
    if (!failure && ::rename(part.constData(), encoded(path).constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(part.constData());
        if (error)
            *error = QStringLiteral("The restore journal %1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(failure)));
        return false;
    }
    // Syncing the folder makes the rename durable before moveIn begins moving files.
    syncFolder(home);
    return true;
}

bool read(const QString &home, Plan *plan, QString *error)
{
    QFile file(journalPath(home));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A journal is a few hundred bytes a file; anything far larger is not one.
    if (file.size() > 64 * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("it is too large to be a restore journal");
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject root = doc.object();
    Plan p;
    p.staging = root.value(QStringLiteral("staging")).toString();
    // The staging name must start with StagingPrefix and be a single path component, so finish's
    // removeRecursively stays inside home.
    bool sound = doc.isObject() && root.value(QStringLiteral("version")).toInt() == kVersion
                 && p.staging.startsWith(QLatin1String(StagingPrefix)) && !p.staging.contains(u'/');
    const QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &v : entries) {
        const QJsonObject o = v.toObject();
        Entry e;
        e.path = o.value(QStringLiteral("path")).toString();
        e.hasNew = o.value(QStringLiteral("new")).toBool();
        e.hadOld = o.value(QStringLiteral("old")).toBool();
        e.database = o.value(QStringLiteral("database")).toBool();
        // Each entry must stay inside home and must not point into the staging folder; one bad
        // entry rejects the whole journal.
        sound = sound && staysInside(e.path) && !e.path.startsWith(p.staging + u'/');
        p.entries << e;
    }
    if (!sound) {
        if (error)
            *error = QStringLiteral("it is not a restore journal of this program");
        return false;
    }
    *plan = p;
    return true;
}

bool moveIn(const QString &home, const Plan &plan, QString *failure)
{
    for (const Entry &e : plan.entries) {
        const QString target = QDir(home).filePath(e.path);
        // The old file is set aside first so that the target name is free for the new one.
        if (e.hadOld) {
            const QString aside = oldPath(home, plan, e);
            // mkpath builds the .old folders that mirror the entry's path.
            if (!QDir().mkpath(QFileInfo(aside).path()) || !renamed(target, aside)) {
                *failure = QDir::toNativeSeparators(target);
                // The move stops at the first failure. Entries already moved stay moved, and
                // rollBack can undo them from the journal.
                return false;
            }
        }
        if (e.hasNew) {
            if (!QDir().mkpath(QFileInfo(target).path()) || !renamed(newPath(home, plan, e), target)) {
                *failure = QDir::toNativeSeparators(target);
                return false;
            }
        }
    }
    return true;
}

QStringList rollBack(const QString &home, const Plan &plan)
{
    QStringList stuck;
    // A new database file that is in place may have grown logs of its own;
    // they must never be applied to the old file coming back.
    for (const Entry &e : plan.entries) {
        const QString target = QDir(home).filePath(e.path);
        // A new database counts as installed when its staged copy is gone and the target exists;
        // only then are its -wal, -shm and -journal files deleted, before any rename.
        if (e.database && e.hasNew && !present(newPath(home, plan, e)) && present(target))
            for (const char *suffix : kLogSuffixes)
                QFile::remove(target + QLatin1String(suffix));
    }
    // Entries are undone in reverse order, mirroring moveIn.
    for (qsizetype i = plan.entries.size() - 1; i >= 0; --i) {
        const Entry &e = plan.entries.at(i);
        const QString target = QDir(home).filePath(e.path);
        const QString fresh = newPath(home, plan, e);
        const QString aside = oldPath(home, plan, e);
        bool ok = true;
        // The new file went in when it is no longer waiting: it goes back.
        if (e.hasNew && !present(fresh) && present(target))
            ok = renamed(target, fresh);
        // Example: for an entry with hadOld and hasNew whose new file was moved in, the target
        // goes back to the staging path first, then .old/<path> returns to the target.
        if (ok && e.hadOld && present(aside)) {
            if (present(target))
                ok = false; // something else stands there: left for the user
            else
                ok = renamed(aside, target);
        }
        if (!ok)
            stuck << QDir::toNativeSeparators(target);
    }
    return stuck;
}

bool finish(const QString &home, const Plan &plan)
{
    if (!step())
        return false;
    // A journal that is already gone (ENOENT) counts as removed, so finish can run again.
    if (::unlink(encoded(journalPath(home)).constData()) != 0 && errno != ENOENT)
        return false;
    syncFolder(home);
    // The journal goes before the staging folder. A crash between the two leaves only a staging
    // folder, which recover's sweep deletes, and never a journal that names missing files.
    if (!plan.staging.isEmpty())
        QDir(QDir(home).filePath(plan.staging)).removeRecursively();
    return true;
}

Recovery recover(const QString &home)
{
    Recovery result;
    // An empty home means there is no program folder, so nothing is checked.
    if (home.isEmpty())
        return result;
    if (present(journalPath(home))) {
        Plan plan;
        QString why;
        if (!read(home, &plan, &why)) {
            result.error = QStringLiteral("A restore was cut short, and its journal\n%1\ncannot be read (%2).\n"
                                          "Nothing has been changed; the files it moved may be in the folders named "
                                          "\"%3...\" of the program folder.")
                               .arg(QDir::toNativeSeparators(journalPath(home)), why, QLatin1String(StagingPrefix));
            return result;
        }
        const QStringList stuck = rollBack(home, plan);
        if (!stuck.isEmpty()) {
            result.error = QStringLiteral("A restore was cut short, and these files could not be put back as they were:\n%1\n"
                                          "Their old copies are in\n%2")
                               .arg(stuck.join(u'\n'),
                                    QDir::toNativeSeparators(QDir(home).filePath(plan.staging + u'/' + QLatin1String(kOldFolder))));
            return result;
        }
        if (!finish(home, plan)) {
            result.error = QStringLiteral("A restore was cut short and has been undone, but its journal\n%1\ncannot be removed.")
                               .arg(QDir::toNativeSeparators(journalPath(home)));
            return result;
        }
        result.rolledBack = true;
    }
    // Staging folders of restores that finished or never began.
    const QStringList leftovers = QDir(home).entryList({QLatin1String(StagingPrefix) + u'*'},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : leftovers)
        QDir(QDir(home).filePath(name)).removeRecursively();
    return result;
}

QString rolledBackText()
{
    return QStringLiteral("The last restore was cut short before it was finished.\n"
                          "Every file has been put back as it was before that restore.");
}

bool recoverAtStartUp(const QString &home, QString *error)
{
    const Recovery recovery = recover(home);
    if (!recovery.error.isEmpty()) {
        *error = recovery.error;
        return false;
    }
    // The user is told only when a rollback actually took place.
    if (recovery.rolledBack)
        Prompter::current().warning(rolledBackText());
    return true;
}

void setStepHook(StepHook h)
{
    hook().hook = std::move(h);
    hook().steps = 0;
}

} // namespace RestoreJournal
