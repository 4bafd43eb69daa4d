#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The commands and rules behind the Preferences window (TPrefsF): the
// "Assign this image to all ..." commands of the Default Graphics page, the
// look-up lists of the new-record defaults, the custom field names and the
// custom date defaults. The values themselves live in settings().prefs and
// settings().customFields.
namespace Preferences {

// What an "Assign this image to all ..." command changes.
enum class ImageTarget {
    Backgrounds45, // BIMAGE of the records with speed "45"
    Backgrounds78, // BIMAGE of the records with speed "78"
    Stars,         // SIMAGE of every record
};

// The question asked before the command runs.
QString assignQuestion(ImageTarget target);
// The safety copy's operation name.
QString assignOperationName(ImageTarget target);
inline QString assignCompletedText() { return QStringLiteral("Image assignment completed"); }

struct AssignResult {
    bool ok = false;
    int rows = 0;  // records changed
    QString error; // what the database engine said
};
// Writes the picture file name into the target column of the target records
// with one bound UPDATE in one transaction; nothing is changed on an error.
AssignResult assignImageToAll(QSqlDatabase db, ImageTarget target, const QString &file);

// The whole command: asks (OK/Cancel), makes the safety copy of the program
// folder `home`, assigns, and says "Image assignment completed" (or the
// engine's error). Returns whether records were changed. Works on the
// program's connection.
bool AssignDefaultImage(ImageTarget target, const QString &file, const QString &home);

// The values offered by the look-up lists of the New Record Defaults page.
enum class LookupList { Locations, Labels, Styles, Conditions };
// Distinct, non-empty, sorted without regard to case.
QStringList lookupValues(QSqlDatabase db, LookupList list);
// The longest default the record column takes (LOCATION 30, LABEL 35,
// STYLE 25, CONDITION 50).
int lookupMaxLength(LookupList list);

// A custom field name typed into the input box: the new name, or nothing
// when the answer was cancelled, blank or the same as the current name.
// Surrounding blanks are dropped.
std::optional<QString> changedCustomFieldName(const QString &current, const std::optional<QString> &answer);

// The empty date mask that stands for "no default date".
inline QString emptyDateMask() { return QStringLiteral("  /  /    "); }
// How a custom date default is kept: "MM/dd/yyyy", or the empty mask for
// an invalid date.
QString customDateText(const QDate &date);

// "$", "€" or "£" for the "CurrencySymbol" choice (0 for anything unknown);
// the euro sign follows the amount.
QString currencySymbolText(int choice);
bool currencySymbolAfter(int choice);

} // namespace Preferences
