#include "app/SafetyCopy.h"

#include "app/Database.h"
#include "app/FileHelpers.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDriver>
#include <sqlite3.h>
#include <algorithm>

namespace SafetyCopy {

namespace {

// Folder names come from the program's own operation names; anything that
// could step out of the folder is replaced.
QString folderSafe(QString text)
{
    for (QChar &c : text) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<'
            || c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u' ';
    }
    text = text.simplified();
    while (text.startsWith(u'.') || text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString stampText(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

void writeStamp(const QString &folder, const QDateTime &when)
{
    QSaveFile stamp(QDir(folder).filePath(QLatin1String(StampFileName)));
    if (stamp.open(QIODevice::WriteOnly)) {
        stamp.write("made=" + stampText(when).toLatin1() + '\n');
        stamp.commit();
    }
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : c;
}

// Keeps the newest copies by the time they were made; `keep` (canonical
// paths) are never removed.
void removeOldCopies(const QString &root, const QStringList &keep)
{
    QDir dir(root);
    struct Copy {
        QDateTime made;
        qint64 stampTime; // the stamp file's own time, for copies made in the same millisecond
        QString path;
    };
    QList<Copy> copies;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString path = dir.filePath(name);
        const QFileInfo stamp(QDir(path).filePath(QLatin1String(StampFileName)));
        copies.append({madeAt(path), stamp.exists() ? stamp.lastModified().toMSecsSinceEpoch() : 0, path});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        if (a.made != b.made)
            return a.made > b.made;
        return a.stampTime > b.stampTime;
    });
    for (qsizetype i = KeepNewest; i < copies.size(); ++i)
        if (!keep.contains(canonical(copies.at(i).path)))
            QDir(copies.at(i).path).removeRecursively();
}

// Whether path is the data file the program has open.
bool isOpenDataFile(const QString &path)
{
    const QString open = Database::filePath();
    return !open.isEmpty() && Database::connection().isOpen()
        && QFileInfo(path).canonicalFilePath() == QFileInfo(open).canonicalFilePath();
}

// Copies the open data file through the database engine's backup
// interface: the copy is one consistent state of the data, with whatever
// the write-ahead log holds, even while the program reads the file.
bool backupOpenDataFile(const QString &target, QString *error)
{
    const QVariant handle = Database::connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The data file is not open.");
        return false;
    }
    sqlite3 *source = *static_cast<sqlite3 *const *>(handle.constData());
    // Written under another name first: a failed copy never leaves half a
    // data file where a whole one belongs.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        // The copy is a new file, named as the copy only once complete: it
        // needs no rollback journal of its own. It guards against the
        // user's own bulk change, not a power cut (the data file keeps its
        // own safety), so it is left to the system to write out instead of
        // waiting for the disk.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(copy, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(copy);
        }
    }
    if (rc != SQLITE_OK)
        *error = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        *error = QStringLiteral("The copy could not be named %1.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

} // namespace

QString rootFolder(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Safety Copies"));
}

QDateTime madeAt(const QString &folder)
{
    QFile stamp(QDir(folder).filePath(QLatin1String(StampFileName)));
    if (stamp.open(QIODevice::ReadOnly)) {
        const QByteArray line = stamp.read(200).trimmed();
        if (line.startsWith("made=")) {
            const QDateTime when = QDateTime::fromString(QString::fromLatin1(line.mid(5)), Qt::ISODateWithMs);
            if (when.isValid())
                return when;
        }
    }
    const QString name = QFileInfo(folder).fileName();
    const QDateTime named = QDateTime::fromString(name.left(16), QStringLiteral("yyyy-MM-dd hh.mm"));
    if (named.isValid())
        return named;
    return QFileInfo(folder).lastModified();
}

bool isSafetyCopy(const QString &home, const QString &folder)
{
    const QString root = canonical(rootFolder(home));
    const QString path = canonical(folder);
    return path == root || path.startsWith(root + u'/');
}

Result make(const QString &home, const QString &operation, const QDateTime &now, const Options &options)
{
    Result result;
    const QString source = QDir(home).filePath(QStringLiteral("Data/SL6Data.db"));
    if (!QFileInfo::exists(source)) {
        result.error = QStringLiteral("There is no data file to copy: %1").arg(QDir::toNativeSeparators(source));
        return result;
    }
    const QString root = rootFolder(home);
    const QString base = now.toString(QStringLiteral("yyyy-MM-dd hh.mm")) + u' ' + folderSafe(operation);
    QString name = base;
    for (int n = 2; QFileInfo::exists(QDir(root).filePath(name)); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    const QString folder = QDir(root).filePath(name);
    if (!QDir().mkpath(folder + QStringLiteral("/Data"))) {
        result.error = QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString target = folder + QStringLiteral("/Data/SL6Data.db");
    QString why;
    const bool copied = isOpenDataFile(source) ? backupOpenDataFile(target, &why) : CopyDataFile(source, target);
    if (!copied) {
        QDir(folder).removeRecursively();
        result.error = QStringLiteral("The data file could not be copied to %1.").arg(QDir::toNativeSeparators(folder));
        if (!why.isEmpty())
            result.error += u'\n' + why;
        return result;
    }
    for (const QString &name : options.alsoCopy) {
        const QFileInfo file(QDir(home).filePath(QStringLiteral("Data/") + name));
        if (file.isSymLink() || !file.isFile())
            continue;
        if (!CopyDataFile(file.filePath(), folder + QStringLiteral("/Data/") + name)) {
            QDir(folder).removeRecursively();
            result.error = QStringLiteral("The file %1 could not be copied to %2.")
                               .arg(QDir::toNativeSeparators(file.filePath()), QDir::toNativeSeparators(folder));
            return result;
        }
    }
    writeStamp(folder, now);
    QStringList keep{canonical(folder)};
    for (const QString &k : options.keep)
        keep << canonical(k);
    removeOldCopies(root, keep);
    result.ok = true;
    result.folder = folder;
    return result;
}

bool makeOrAsk(const QString &home, const QString &operation, const Options &options)
{
    const Result result = make(home, operation, QDateTime::currentDateTime(), options);
    if (result.ok)
        return true;
    return Prompter::current().ask(Prompter::Kind::Warning,
                                   QStringLiteral("A safety copy of the data could not be made before \"%1\".\n%2\n\n"
                                                  "Do you want to continue without a safety copy?")
                                       .arg(operation, result.error),
                                   Prompter::Buttons::YesNo)
        == Prompter::Answer::Yes;
}

} // namespace SafetyCopy
