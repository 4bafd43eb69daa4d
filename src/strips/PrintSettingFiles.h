#pragma once

#include <QString>
#include <QStringList>

// The print setting files of the data folder: "<name>.p45" and "<name>.p78".
//
//   QStringList others = availablePrintSettings(folders.data, "45", settings().printName45);
//   QString why = newPrintSettingNameError(folders.data, "45", name);  // empty: usable
//
// A setting name becomes a file name in the data folder, so a name that
// would point anywhere else, or that the file system cannot hold, is refused.

// The file names of one record type's settings, sorted without regard to
// case, without the active setting's file.
QStringList availablePrintSettings(const QString &dataFolder, const QString &recordType, const QString &activeFile);

// The path of a setting file named in the settings ("45PrintName" /
// "78PrintName"): the file of that name in the data folder, or an empty text
// when the name is no plain file name there (a path, "..", characters a
// file name may not hold), so that the defaults apply.
QString printSettingPath(const QString &dataFolder, const QString &fileName);
// The text telling the user that such a name was refused.
QString refusedPrintSettingNameMessage(const QString &fileName);

// The file name of a setting name: name + ".p45" / ".p78".
QString printSettingFileName(const QString &name, const QString &recordType);

// Why a (trimmed) name cannot name a new setting, or an empty text when it
// can: blank, characters a file name may not hold, only points or ending in
// a point, or a setting of that name (in any case) already in the folder.
QString newPrintSettingNameError(const QString &dataFolder, const QString &recordType, const QString &name);

// Deletes a setting file of the folder. Refuses the active setting, names
// that are not a plain file name of the type's extension, and files that do
// not exist; *error then says why.
bool deletePrintSetting(const QString &dataFolder, const QString &recordType, const QString &fileName,
                        const QString &activeFile, QString *error = nullptr);
