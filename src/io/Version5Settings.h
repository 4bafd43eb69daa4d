#pragma once

#include <QString>

struct CustomFieldNames;

// The settings files of a version 5 installation turned into this
// program's: the printer and title strip settings of "sl45.ini"/"sl78.ini"
// become print setting files, and "stylano.ini" gives the record type and
// the names of the custom fields.
namespace Version5Settings {

// The name of the print setting file made for a record type:
// "SL5_45_Settings.p45" or "SL5_78_Settings.p78".
QString printSettingName(const QString &recordType);

// Converts a version 5 printer and title strip settings file into a print
// setting file (written anew at target). False with *error set when the
// target cannot be written.
bool convertPrintSettings(const QString &version5File, const QString &target, const QString &recordType,
                          QString *error);

// Col2Left of a print setting: the gap between the two strip columns from
// version 5's left edge of column 2; 0.01 when that would be negative;
// two decimals.
QString columnGap(double col2Left, double stripWidth, double col1Left);

// "stylano.ini": the record type the strips start with ("RecStartRPM" of
// [User Settings], "45" when missing) and the custom field names of
// [Custom Fields] (missing keys take the program's default names).
QString readRecordType(const QString &version5Ini);
// Custom field names are read without control characters (NUL bytes, line
// breaks) and cut to CustomFieldNameWidth characters; a name left empty
// takes the default name.
constexpr int CustomFieldNameWidth = 30;
QString cleanCustomFieldName(const QString &name);
void readCustomFieldNames(const QString &version5Ini, CustomFieldNames &names);

} // namespace Version5Settings
