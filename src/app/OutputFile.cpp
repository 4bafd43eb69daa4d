/*
 * Decides whether a path the user named may be written. resolvedPath turns the path into the real
 * location a write would reach, isInside compares that location with the data folders, and problem
 * returns the message to show, or an empty string when the write may go ahead. The data-folder
 * test comes before the existence test, so a file inside a data folder is refused even when it
 * does not exist yet.
 */
#include "app/OutputFile.h"

#include "app/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OutputFile {

QString resolvedPath(const QString &path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // A link whose target does not exist yet would be written through.
    for (int hops = 0; hops < 32 && info.isSymLink() && !info.exists(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    QStringList rest;
    // Climbs to the deepest existing ancestor and collects the missing names: for /a/b/new.pdf
    // where only /a exists, rest becomes [b, new.pdf] and info becomes /a.
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        // The root is its own parent, so the climb stops there.
        if (parent == info.absoluteFilePath())
            break;
        rest.prepend(info.fileName());
        info = QFileInfo(parent);
    }
    QString real = info.canonicalFilePath();
    // canonicalFilePath is empty when the ancestor cannot be resolved, so its absolute path is
    // used instead.
    if (real.isEmpty())
        real = info.absoluteFilePath();
    for (const QString &part : std::as_const(rest))
        real += QLatin1Char('/') + part;
    return QDir::cleanPath(real);
}

namespace {

bool isInside(const QString &real, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString f = resolvedPath(folder);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // cleanPath drops the folder's trailing '/', so the test is for an exact match or a prefix
    // followed by '/'; "/h/Data2/x" therefore does not count as inside "/h/Data".
    return real.compare(f, cs) == 0 || real.startsWith(f + QLatin1Char('/'), cs);
}

} // namespace

QString problem(const QString &path, const ProgramFolders &folders, const QString &contents, Kind kind)
{
    if (path.trimmed().isEmpty())
        return kind == Kind::Pdf ? QStringLiteral("No PDF file was named.") : QStringLiteral("No file was named.");
    const QString shown = QDir::toNativeSeparators(path);
    const QString real = resolvedPath(path);
    if (isInside(real, folders.data) || isInside(real, folders.defaultData))
        return QStringLiteral("%1 lies in the program's data folders; %2 are not written there.").arg(shown, contents);
    const QFileInfo info(real);
    if (!info.exists())
        return QString();
    const QString notOfTheKind = kind == Kind::Pdf ? QStringLiteral("%1 is not a PDF file and is left as it is.")
                                                   : QStringLiteral("%1 is not a plain file and is left as it is.");
    if (!info.isFile())
        return notOfTheKind.arg(shown);
    // An existing empty file is accepted. A non-empty one that cannot be read, or that does not
    // start with the five bytes "%PDF-", is refused.
    if (kind == Kind::Pdf && info.size() > 0) {
        QFile existing(real);
        if (!existing.open(QIODevice::ReadOnly) || !existing.read(5).startsWith("%PDF-"))
            return notOfTheKind.arg(shown);
    }
    return QString();
}

} // namespace OutputFile
