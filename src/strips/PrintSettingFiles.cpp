/*
 * Checks, lists and deletes the print setting files of the data folder. Every name check rests on
 * holdsForbidden, which refuses control codes and the characters of kForbidden. isSettingFileName
 * also demands the type's extension from StripSettings::extension, while isPlainFileName only
 * needs a text that is not blank. printSettingPath and deletePrintSetting refuse a name before
 * touching the folder. newPrintSettingNameError builds the file name with printSettingFileName and
 * looks it up in availablePrintSettings.
 */
#include "strips/PrintSettingFiles.h"

#include "strips/StripSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// With the codes below 32, these cover the path separators, so a name that passes cannot point
// outside the data folder.
const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

bool holdsForbidden(const QString &name)
{
    // True when any character is a control code (below 32) or one of kForbidden; an empty name
    // holds none and passes here.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 32 || kForbidden.contains(c); });
}

// A plain file name of the type's extension, nothing that leaves the folder.
bool isSettingFileName(const QString &fileName, const QString &recordType)
{
    const QString ext = StripSettings::extension(recordType);
    // The name must be longer than the extension, so the extension alone fails. The ending test
    // ignores case.
    return fileName.size() > ext.size() && fileName.endsWith(ext, Qt::CaseInsensitive) && !holdsForbidden(fileName)
        && fileName != QLatin1String(".") && fileName != QLatin1String("..");
}

bool isPlainFileName(const QString &fileName)
{
    // "." and ".." hold no forbidden character but would name the folder itself or its parent, so
    // they are refused by name; a name of only blanks is refused too.
    return !fileName.trimmed().isEmpty() && !holdsForbidden(fileName) && fileName != QLatin1String(".")
        && fileName != QLatin1String("..");
}

} // namespace

QString printSettingPath(const QString &dataFolder, const QString &fileName)
{
    if (!isPlainFileName(fileName))
        return QString();
    // A refused name gives an empty path, which the caller takes as "use the defaults".
    return QDir(dataFolder).filePath(fileName);
}

QString refusedPrintSettingNameMessage(const QString &fileName)
{
    // The name is cut to 80 characters so that a long value from the settings cannot flood the
    // message.
    return QStringLiteral("The print setting \"%1\" is not the name of a file in the Data folder. "
                          "The default settings are used.")
        .arg(fileName.left(80));
}

QStringList availablePrintSettings(const QString &dataFolder, const QString &recordType, const QString &activeFile)
{
    const QString ext = StripSettings::extension(recordType);
    QStringList names;
    const QFileInfoList files = QDir(dataFolder).entryInfoList({QLatin1Char('*') + ext}, QDir::Files);
    for (const QFileInfo &f : files) {
        const QString name = f.fileName();
        // The endsWith test keeps only names that really end in the extension, whatever the
        // wildcard matched. activeFile is compared exactly, case counting, and an empty activeFile
        // leaves every file in.
        if (name.endsWith(ext, Qt::CaseInsensitive) && name != activeFile)
            names << name;
    }
    // Sorted without regard to case, so "b.p45" comes before "C.p45".
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString printSettingFileName(const QString &name, const QString &recordType)
{
    return name + StripSettings::extension(recordType);
}

QString newPrintSettingNameError(const QString &dataFolder, const QString &recordType, const QString &name)
{
    // The checks run in order and return the first problem found; the trailing point test also
    // catches a name made only of points.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Name may not be blank.");
    if (holdsForbidden(name))
        return QStringLiteral("A setting name may not contain any of the characters\n\\ / : * ? \" < > |");
    if (name.endsWith(QLatin1Char('.')))
        return QStringLiteral("A setting name may not end with a point.");
    const QString file = printSettingFileName(name, recordType);
    // An empty active file keeps the active setting in the list, so a new name may not repeat it
    // either.
    const QStringList existing = availablePrintSettings(dataFolder, recordType, QString());
    if (existing.contains(file, Qt::CaseInsensitive))
        return QStringLiteral("There is already a print setting named %1.\nPlease choose another name.").arg(name);
    return QString();
}

bool deletePrintSetting(const QString &dataFolder, const QString &recordType, const QString &fileName,
                        const QString &activeFile, QString *error)
{
    // fail stores the reason only when error is given and always returns false, so each refusal
    // below is a single return.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!isSettingFileName(fileName, recordType))
        return fail(QStringLiteral("%1 is not a print setting file.").arg(fileName));
    // Case is ignored here, unlike in availablePrintSettings, so the active file cannot be deleted
    // under another spelling of its case.
    if (fileName.compare(activeFile, Qt::CaseInsensitive) == 0)
        return fail(QStringLiteral("The print setting in use cannot be deleted."));
    // The path is built only after isSettingFileName has passed, so it stays inside the data
    // folder.
    QFile file(QDir(dataFolder).filePath(fileName));
    if (!file.exists())
        return fail(QStringLiteral("The print setting %1 does not exist.").arg(fileName));
    // errorString carries the file system's reason into the message.
    if (!file.remove())
        return fail(QStringLiteral("The print setting %1 cannot be deleted: %2").arg(fileName, file.errorString()));
    return true;
}
