#pragma once

#include "app/DefaultPictures.h"
#include "strips/StripSettings.h"

#include <QString>
#include <QStringList>

// The active print setting of a record type: the file named in "SLX6.ini"
// ("45PrintName" / "78PrintName") in the data folder.

// The setting file's full path; empty when the name kept in the settings is
// no plain file name of the data folder (the defaults then apply).
QString activePrintSettingPath(const QString &recordType);

// Reads a print setting file. When its background picture ("Strip Image")
// is not in the type's strip picture folder, the user is told, picks another
// through the chooser, and the choice is written into the file at once;
// *changed then says the setting changed (the Title Strips window's unsaved
// changes flag). Without a chooser the name stays and the built-in picture
// stands in. What the file held that could not be used (a file too large,
// values out of range) is added to problems when given.
StripSettings loadPrintSetting(const QString &path, const QString &recordType,
                               const MissingPictureChooser &chooser = {}, bool *changed = nullptr,
                               QStringList *problems = nullptr);
// The active setting of a record type with its problems, a refused setting
// name among them.
StripSettings loadActivePrintSetting(const QString &recordType, const MissingPictureChooser &chooser = {},
                                     bool *changed = nullptr, QStringList *problems = nullptr);

// The text shown before the choice, and the chooser's request.
QString missingSettingBackgroundMessage(const QString &recordType);
MissingPictureRequest missingSettingBackgroundRequest(const QString &recordType, const QString &currentName);

// The hidden copy: the active setting of the current record type, read by
// the Records window's strip preview and its star rule. Reloaded at start,
// whenever the Title Strips window loads or saves a setting, and whenever
// the Records window opens.
const StripSettings &hiddenStripSettings();
void ReloadHiddenStripSettings(const MissingPictureChooser &chooser = {});
