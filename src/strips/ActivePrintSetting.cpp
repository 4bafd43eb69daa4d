/*
 * Finds, reads and repairs the print setting file for a record type, and keeps one process-wide
 * StripSettings copy. The file name comes from settings(): "78" picks printName78 and any other
 * type picks printName45. printSettingPath then resolves it in the data folder. loadPrintSetting
 * loads the file and checks that its background picture exists in the type's strip folder. If the
 * picture is missing and a chooser is given, it tells the user, asks the chooser and writes the
 * new name straight into the file. ReloadHiddenStripSettings refreshes the static copy that
 * hiddenStripSettings hands out by reference.
 */
#include "strips/ActivePrintSetting.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "strips/PrintSettingFiles.h"

#include <QFileInfo>

namespace {

bool is78(const QString &recordType)
{
    // Only the exact text "78" counts as 78; every other value is handled as 45.
    return recordType == QLatin1String("78");
}

StripSettings &hidden()
{
    // A function-local static built on first use. Reloads assign into this same object, so
    // references taken from hiddenStripSettings stay valid and see each reload.
    static StripSettings copy;
    return copy;
}

QString activePrintSettingName(const QString &recordType)
{
    const Settings &config = settings();
    return is78(recordType) ? config.printName78 : config.printName45;
}

} // namespace

QString activePrintSettingPath(const QString &recordType)
{
    return printSettingPath(programFolders().data, activePrintSettingName(recordType));
}

QString missingSettingBackgroundMessage(const QString &recordType)
{
    return QStringLiteral("Your %1 title strip background image can not be found.\n"
                          "Please select a new background image.")
        .arg(is78(recordType) ? QStringLiteral("78") : QStringLiteral("45"));
}

MissingPictureRequest missingSettingBackgroundRequest(const QString &recordType, const QString &currentName)
{
    const ProgramFolders &folders = programFolders();
    MissingPictureRequest request;
    request.folder = is78(recordType) ? folders.strips78 : folders.strips45;
    request.caption = is78(recordType) ? QStringLiteral("78 Title Strip Default Background")
                                       : QStringLiteral("45 Title Strip Default Background");
    request.previewSize = is78(recordType) ? QSize(300, 50) : QSize(300, 100);
    request.currentName = currentName;
    return request;
}

StripSettings loadPrintSetting(const QString &path, const QString &recordType,
                               const MissingPictureChooser &chooser, bool *changed, QStringList *problems)
{
    if (changed)
        *changed = false;
    StripSettings s = StripSettings::load(path, recordType, problems);
    const MissingPictureRequest request = missingSettingBackgroundRequest(recordType, s.StripImage);
    // The settings come back unchanged when no chooser is given or the picture file exists.
    // Nothing is prompted or written in that case.
    if (!chooser || QFileInfo(request.folder + s.StripImage).isFile())
        return s;
    // A file that was not read is not written to either.
    const QFileInfo file(path);
    // The user is not prompted when the path is empty (a refused name) or when the path exists but
    // is not a regular file or is over kMaxFileSize. A path that does not exist yet passes and can
    // be created by the write below.
    if (path.isEmpty() || (file.exists() && (!file.isFile() || file.size() > StripSettings::kMaxFileSize)))
        return s;

    Prompter::current().information(missingSettingBackgroundMessage(recordType));
    const QString chosen = chooser(request);
    // If the chooser is cancelled (empty result) or returns the same name, nothing is written and
    // *changed stays false.
    if (chosen.isEmpty() || chosen == s.StripImage)
        return s;
    s.StripImage = chosen;
    IniFile ini(path);
    // A failed write is only reported. The returned settings still carry the chosen name and
    // *changed still becomes true, so the caller goes on with the new picture in memory.
    if (!ini.writeString(QStringLiteral("Graphics"), QStringLiteral("Strip Image"), chosen))
        Prompter::current().error(ini.errorString());
    if (changed)
        *changed = true;
    return s;
}

StripSettings loadActivePrintSetting(const QString &recordType, const MissingPictureChooser &chooser,
                                     bool *changed, QStringList *problems)
{
    const QString path = activePrintSettingPath(recordType);
    // A refused name is recorded as a problem, but loading still runs with the empty path so the
    // defaults come back.
    if (path.isEmpty() && problems)
        *problems << refusedPrintSettingNameMessage(activePrintSettingName(recordType));
    return loadPrintSetting(path, recordType, chooser, changed, problems);
}

const StripSettings &hiddenStripSettings()
{
    return hidden();
}

void ReloadHiddenStripSettings(const MissingPictureChooser &chooser)
{
    const QString type = settings().recordType;
    // No changed flag or problem list is passed, so the user may still be prompted and the file
    // rewritten, but any problems are dropped.
    hidden() = loadPrintSetting(activePrintSettingPath(type), type, chooser);
}
