#pragma once

#include <QSqlDatabase>
#include <QString>

// The operations the Utilities window carries out itself on the records
// and the settings files. Each asks its question, and the ones that change
// many records make the safety copy of the program folder `home` first,
// run in one transaction and say when they are done (through
// Prompter::current()). A failure changes nothing and is reported.
namespace UtilityOps {

// Capitalize All Song Titles: the four song lines and both song titles of
// every record in capitals (letters beyond A-Z too).
bool capitalizeAllSongTitles(const QSqlDatabase &db, const QString &home);

// Clear Title Strip Manual Settings: every title strip artist name set by
// hand (PBNUM 1) is built again by the rule a saved record follows (one
// artist when both sides have the same one) and becomes automatic.
bool clearManualTitleStripNames(const QSqlDatabase &db, const QString &home);

// The resets of the settings files: the file in the data folder is
// replaced by the one in the default data folder. A file that cannot be
// copied is named in an error and nothing changes. The 45 and 78 resets
// make the default print setting the active one.
enum class SettingsFile { LabelSettings, TitleStrips45, TitleStrips78 };
bool resetSettingsFile(SettingsFile which, const QString &dataFolder, const QString &defaultDataFolder);

// Reset Initialization File: after its question, "SLX6.ini" is deleted and
// the settings are not written back when the program ends. Returns whether
// the program is to end now.
bool resetInitializationFile(const QString &dataFolder);

} // namespace UtilityOps
