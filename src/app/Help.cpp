/*
 * Resolves help topics to .html pages in the folder from programFolders().help and opens them
 * through UrlOpener. pageFor falls back to index.html, and gives an empty path when index.html is
 * missing, so openTopic then returns false.
 */
#include "app/Help.h"

#include "app/ProgramFolders.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
QString contentsPage()
{
    return QDir(programFolders().help).filePath(QStringLiteral("index.html"));
}
} // namespace

bool Help::available()
{
    return !programFolders().help.isEmpty() && QFileInfo::exists(contentsPage());
}

QString Help::pageFor(const QString &topic)
{
    if (!available())
        return QString();
    if (!topic.isEmpty()) {
        // Topic "Introduction" becomes <help>/Introduction.html; when that page is absent, control
        // falls through to the contents page.
        const QString page = QDir(programFolders().help).filePath(topic + QStringLiteral(".html"));
        if (QFileInfo::exists(page))
            return page;
    }
    return contentsPage();
}

bool Help::openContents()
{
    return openTopic(QString());
}

bool Help::openTopic(const QString &topic)
{
    const QString page = pageFor(topic);
    if (page.isEmpty())
        return false;
    return UrlOpener::open(QUrl::fromLocalFile(page));
}
