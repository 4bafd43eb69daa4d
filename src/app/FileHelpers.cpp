/*
 * Copies files. CopyDataFile copies one data file whole through a temporary target; when the
 * source is the open database, the database is checkpointed first, so its log is in the file
 * before the copy. copyMissingFiles copies a folder tree into another and never overwrites files
 * that are already there.
 */
#include "app/FileHelpers.h"

#include "app/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool CopyDataFile(const QString &source, const QString &target)
{
    // The open database keeps its latest commits in the log beside it.
    const QString open = Database::filePath();
    // Paths are compared in canonical form, so a relative or differently written path to the open
    // file still leads to the checkpoint; a failed checkpoint ends the copy with false.
    if (!open.isEmpty() && QFileInfo(source).canonicalFilePath() == QFileInfo(open).canonicalFilePath()
        && !Database::checkpoint())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written through a temporary file: a failed copy never leaves half a
    // data file where a whole one stood.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The copy moves in 64 KiB chunks; a read error or a short write cancels the save file, and
    // the target is left as it was.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    // The target is replaced only here; false means the save file could not be put in place.
    return out.commit();
}

// Returns the number of files copied. Files already at the target are kept, hidden entries are
// included and empty folders are recreated. A copy that fails is skipped and not counted, and a
// missing source gives 0.
int copyMissingFiles(const QString &sourceDir, const QString &targetDir)
{
    const QDir src(sourceDir);
    if (!src.exists())
        return 0;
    int copied = 0;
    QDir().mkpath(targetDir);
    QDirIterator it(sourceDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The relative path maps, for example, source/a/b.png to target/a/b.png.
        const QString target = QDir(targetDir).filePath(src.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else if (!QFileInfo::exists(target)) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (QFile::copy(path, target))
                ++copied;
        }
    }
    return copied;
}
