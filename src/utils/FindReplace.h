#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct CustomFieldNames;
struct InfoSettings;

// Find and Replace: one value written into one column of every record, or
// of the records meeting one condition, by one bound UPDATE in one
// transaction. Column names only ever come from the lists below (built from
// the Records grid's columns); every value is bound.
//
// Columns that other columns are worked out from carry their change on, in
// the same transaction, as saving the record would: the song lines give the
// song titles, the artists give the automatic title strip artist name and
// the artist file names, a date gives its text copy, and the fields shown
// in the info lines give the info lines.
namespace FindReplace {

enum class ValueType { String, DateTime, Boolean, Float };
enum class Operator { Equals, NotEquals, Less, LessOrEqual, GreaterOrEqual, Greater };

// Shown for, and typed as, "no value" in text and number columns.
inline constexpr const char *BlankText = "<Blank>";
// Shown for an empty date in the condition values.
inline constexpr const char *NoDateText = "<No Date>";

struct Column
{
    QString column;  // column of recs
    QString caption; // as the Records grid shows it (custom fields by the user's names)
    ValueType type = ValueType::String;
    int width = 0;   // text columns: the schema's width
};

// The columns that can be replaced, and those a condition can test, sorted
// by caption.
QList<Column> replaceableColumns(const CustomFieldNames &names);
QList<Column> conditionColumns(const CustomFieldNames &names);
// The column of that name in a list, or nullptr.
const Column *findColumn(const QList<Column> &list, const QString &column);

// "Enter replacement text", "Enter replacement date", "Select True or False",
// "Enter replacement number".
QString editorHint(ValueType type);
// The operators offered for a condition column: "Equals", "Does Not Equal",
// and for numbers and dates also the four comparisons.
QList<Operator> operatorsFor(ValueType type);
QString operatorText(Operator op);
// The date as the editors and sentences show it.
QString dateText(const QDate &date);
// The display format of the date editors.
QString dateFormat();

// One entry of the condition value list: the text shown and the value
// compared (a null value stands for the blank entry).
struct ConditionValue
{
    QString text;
    QVariant value;
    bool isBlank() const { return value.isNull(); }
};

// The condition values of a column: each distinct stored value, "<Blank>"
// (text, number) or "<No Date>" (date) for an empty one, "True"/"False" for
// true/false columns (an empty one counts as False).
QList<ConditionValue> conditionValues(const QSqlDatabase &db, const Column &column);
// The distinct values stored in a column for the "Select" window, as the
// replacement editor takes them (texts, dates, numbers); empty for
// true/false columns; a blank text as "<Blank>".
QVariantList existingValues(const QSqlDatabase &db, const Column &column);

struct Request
{
    Column field;
    // QString (text; "<Blank>" or blank = no value), QDate, bool or double.
    QVariant value;
    bool hasCondition = false;
    Column conditionField;
    Operator op = Operator::Equals;
    ConditionValue conditionValue;
};

// The replacement value as the sentence shows it: the text ("<Blank>" when
// blank), the date, "True"/"False", the number.
QString valueText(const Column &field, const QVariant &value);
// "Replace <caption> with <value>[ if <caption> <operator> <value>]".
QString actionText(const Request &request);

struct Outcome
{
    bool ok = false;
    int changed = 0;  // records written
    QString error;    // the database's message when !ok
};

// Writes the replacement (no question, no safety copy): all or nothing.
Outcome apply(const QSqlDatabase &db, const Request &request, const InfoSettings &info, bool removeThe);

// The Replace button: asks the action sentence, makes the safety copy of
// the program folder `home`, writes, and says "Replacement complete." (or
// the database's error). Returns whether records were written.
bool run(const QSqlDatabase &db, const Request &request, const QString &home);

} // namespace FindReplace
