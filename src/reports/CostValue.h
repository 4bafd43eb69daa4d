#pragma once

#include "records/BulkCommand.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Cost and value of records in bulk (the Records window's "Cost and Value
// Adjustments") and the counts and totals of "More Cost and Value Info".
//
// Every change is one bound UPDATE of recs inside one transaction; the
// selected rows of the Records grid are reached through the work mark
// (DOMODIFY), which is cleared on every row afterwards. A record without a
// cost or value (NULL) counts as 0.00, as the grid shows it.
namespace CostValue {

enum class Scope { IfZero, All, Selected };

// How the new value of a record is found (the order of the method list).
enum class ValueMethod {
    NewAmount,       // the amount
    ValuePercent,    // value + value * p
    ValuePlusAmount, // value + amount
    CostPercent,     // cost + cost * p
    CostPlusAmount,  // cost + amount
};

// Whether the method uses the percentage box (otherwise the amount box).
bool usesPercent(ValueMethod method);

// The confirmation texts; amountText is the amount as the amount box shows
// it (with its currency sign), percent the whole number of the box.
QString costQuestion(const QString &amountText, Scope scope);
QString valueQuestion(ValueMethod method, const QString &amountText, int percent, Scope scope);

// The writes, all or nothing; false with the database's reason in *error.
// `selected` is used for Scope::Selected only.
bool setCost(const QSqlDatabase &db, double amount, Scope scope, const QList<qint64> &selected,
             QString *error = nullptr);
bool setValue(const QSqlDatabase &db, ValueMethod method, double amount, int percent, Scope scope,
              const QList<qint64> &selected, QString *error = nullptr);

// How many records a choice covers: IfZero the records whose cost (value
// when forValue) is 0.00 or none, All every record, Selected the selected
// ones (selectedCount). -1 when the count cannot be read.
int recordsCovered(const QSqlDatabase &db, Scope scope, bool forValue, int selectedCount);
// "1 record", "25 records".
QString recordsText(int count);

// The whole commands of the window: the question, the safety copy of the
// program folder `home`, the write and its completion message ("Cost
// Updates Completed" / "Value Updates Completed"). True when records were
// written (the caller refreshes its grid).
bool adjustCost(const QSqlDatabase &db, const QString &home, double amount, const QString &amountText,
                Scope scope, const QList<qint64> &selected);
bool adjustValue(const QSqlDatabase &db, const QString &home, ValueMethod method, double amount,
                 const QString &amountText, int percent, Scope scope, const QList<qint64> &selected);

// One row of the info window.
struct Figures {
    double count = 0;
    double cost = 0;
    double value = 0;
    bool operator==(const Figures &) const = default;
};

struct Totals {
    Figures records;    // "All Records": count, cost and value sums
    Figures withCopies; // "All Records Including Copies"
};

// Every record of the table, by the sums of recs.
Totals allRecordTotals(const QSqlDatabase &db, QString *error = nullptr);

// The grid's figures: its row count and sums (as its footer shows them)
// and the sum of its quantities. When the quantities add up to the row
// count, the copies row repeats the first; otherwise the grid's rows are
// read and each record whose quantity, rounded to a whole number, is above
// 0 adds quantity x cost and quantity x value, each product rounded to
// 0.0001 and added in fixed point.
Totals gridTotals(const QSqlDatabase &db, const RecordRows &gridRows, const Figures &footer, double quantitySum,
                  QString *error = nullptr);

} // namespace CostValue
