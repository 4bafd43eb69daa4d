#include "app/SafetyCopy.h"

#include "app/FileHelpers.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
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

void removeOldCopies(const QString &root)
{
    QDir dir(root);
    // The names start with the date and time, so the name order is the age order.
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    while (names.size() > KeepNewest) {
        QDir(dir.filePath(names.takeFirst())).removeRecursively();
    }
}

} // namespace

QString rootFolder(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Safety Copies"));
}

Result make(const QString &home, const QString &operation, const QDateTime &now)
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
    if (!CopyDataFile(source, folder + QStringLiteral("/Data/SL6Data.db"))) {
        QDir(folder).removeRecursively();
        result.error = QStringLiteral("The data file could not be copied to %1.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    removeOldCopies(root);
    result.ok = true;
    result.folder = folder;
    return result;
}

bool makeOrAsk(const QString &home, const QString &operation)
{
    const Result result = make(home, operation);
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
