#pragma once

#include "app/Database.h"
#include "records/BulkCommand.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct CustomFieldNames;
class DataSet;

// One column that Modify Selected Records can change, with the kind of value
// its editor takes.
struct ModifiableColumn
{
    enum class ValueType { String, DateTime, Boolean, Float, Script };

    QString column;  // column of recs (from the fixed list below only)
    QString caption; // as the Records grid shows it
    ValueType type = ValueType::String;
    int width = 0;   // text columns: the schema's width
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
};

// Modify Selected Records (window TRecordSelModF): one value written into
// one column of every selected row.
//
// The work mark DOMODIFY carries the selection into the database: it is
// cleared on every row, set on each selected row, the one UPDATE runs
// "WHERE DOMODIFY", and the marks are cleared again - all inside one
// transaction, so a failure leaves the table as it was.
class ModifySelected
{
public:
    // Text shown for, and typed as, "no value": the column becomes NULL.
    static constexpr const char *BlankText = "<Blank>";

    explicit ModifySelected(QSqlDatabase db = Database::connection());

    // The columns offered, sorted by caption; custom fields under the
    // user's names.
    static QList<ModifiableColumn> columns(const CustomFieldNames &names);
    // The column of that name from columns(), or nullptr.
    static const ModifiableColumn *find(const QList<ModifiableColumn> &list, const QString &column);

    // The label beside the editor: "Enter replacement text", ...
    static QString editorHint(const ModifiableColumn &c);
    // The value the editor starts with: "<Blank>", today, false, 0.
    static QVariant initialValue(const ModifiableColumn &c, const QDate &today = QDate::currentDate());
    // Earliest date the date editor accepts (1 January 1900; the latest is today).
    static QDate earliestDate() { return QDate(1900, 1, 1); }

    // Whether the selection allows the command; shows the error when not.
    static bool checkSelection(const QList<qint64> &selectedKeys);

    // The distinct values stored in the column, sorted, for the "Select"
    // window (nothing for true/false columns). Empty texts and NULLs are
    // left out of date and number lists and given as "<Blank>" in text lists.
    QVariantList existingValues(const ModifiableColumn &c) const;

    // The value as the question shows it: the text, the date, "True"/"False",
    // the number.
    static QString valueText(const ModifiableColumn &c, const QVariant &value);
    static QString questionText(const ModifiableColumn &c, const QVariant &value);

    // The value as stored: NULL for "<Blank>", text cut to the column's
    // width, ISO date, 0/1, number kept within the column's limits.
    static QVariant storedValue(const ModifiableColumn &c, const QVariant &value);

    // Writes the value into the column of the rows, also setting the
    // modification date (MODDATE, SMODDATE) to today and keeping the ISO
    // copy of a custom date (SCUSTOMD1/2) with its date. No question.
    bool apply(const QList<qint64> &keys, const ModifiableColumn &c, const QVariant &value,
               const QDate &today = QDate::currentDate(), QString *error = nullptr) const;

    // The whole command after the window's OK: the question, the update with
    // the progress window up, the unselect question. A pending edit of the
    // cursor is saved first and the cursor reads its row again afterwards.
    BulkCommandResult run(const QList<qint64> &selectedKeys, const ModifiableColumn &c, const QVariant &value,
                          DataSet *recordTable = nullptr, const QDate &today = QDate::currentDate()) const;

private:
    mutable QSqlDatabase m_db; // transactions are not const
};
