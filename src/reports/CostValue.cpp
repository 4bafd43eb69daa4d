/*
 * Carries out bulk changes to the cost and value of records in recs and computes the figures for
 * the info window. adjustCost and adjustValue ask for confirmation, make the safety copy and then
 * call setCost or setValue. These build a SET clause with its bound values and pass it to
 * runUpdate, which runs one UPDATE in a transaction for IfZero and All, or goes through the
 * work-mark helper for Selected. recordsCovered uses the same zero test as runUpdate, so the count
 * and the write agree. allRecordTotals sums the whole table in six queries; gridTotals starts from
 * the grid's footer and reads the rows only when the quantities differ from the row count.
 */
#include "reports/CostValue.h"

#include "app/SafetyCopy.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace CostValue {

namespace {

// amountName names the column tested under IfZero; for example IfZero with "cost" gives " if the
// existing cost is 0.00".
QString scopeEnding(Scope scope, const char *amountName)
{
    switch (scope) {
    case Scope::IfZero:
        return QStringLiteral(" if the existing ") + QLatin1String(amountName) + QStringLiteral(" is 0.00");
    case Scope::All:
        return QStringLiteral(" for all records");
    case Scope::Selected:
        return QStringLiteral(" for selected records");
    }
    // Reached only by a value outside the enum.
    return QString();
}

// The SET clause of a value method and its bound values.
QString valueSet(ValueMethod method, double amount, int percent, QVariantList *values)
{
    // The percentage box holds whole numbers, so 15 becomes 0.15; ValuePercent on a value of 20.00
    // then writes 20 + 20 × 0.15 = 23.00.
    const double p = percent / 100.0;
    switch (method) {
    case ValueMethod::NewAmount:
        *values << amount;
        return QStringLiteral("RECVAL = ?");
    case ValueMethod::ValuePercent:
        *values << p;
        // IFNULL makes a missing value count as 0, so a percentage of no value writes 0.
        return QStringLiteral("RECVAL = (IFNULL(RECVAL, 0) + (IFNULL(RECVAL, 0) * ?))");
    case ValueMethod::ValuePlusAmount:
        *values << amount;
        return QStringLiteral("RECVAL = (IFNULL(RECVAL, 0) + ?)");
    case ValueMethod::CostPercent:
        *values << p;
        // The cost methods read RECCOST but write only RECVAL.
        return QStringLiteral("RECVAL = (IFNULL(RECCOST, 0) + (IFNULL(RECCOST, 0) * ?))");
    case ValueMethod::CostPlusAmount:
        *values << amount;
        return QStringLiteral("RECVAL = (IFNULL(RECCOST, 0) + ?)");
    }
    return QString();
}

// One UPDATE in its own transaction: for IfZero and All the condition is
// part of the statement, for Selected the rows get the work mark first.
bool runUpdate(const QSqlDatabase &db, const QString &set, const QVariantList &values, const QString &zeroColumn,
               Scope scope, const QList<qint64> &selected, QString *error)
{
    if (scope == Scope::Selected) {
        // The progress scope lasts for the whole call, through the marking and the update.
        ProgressScope progress(QStringLiteral("Marking the selected records"), int(selected.size()));
        return updateWorkMarkedRows(
            db, [&](QString *markError) { return setWorkMarks(db, selected, markError); }, set, values, error);
    }
    // transaction() is not const, so a copy of the handle is used; copies of a QSqlDatabase share
    // one connection.
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        if (error)
            *error = conn.lastError().text();
        return false;
    }
    QString sql = QStringLiteral("UPDATE recs SET ") + set;
    if (scope == Scope::IfZero)
        sql += QStringLiteral(" WHERE IFNULL(") + zeroColumn + QStringLiteral(", 0) = 0");
    QSqlQuery q(conn);
    bool ok = q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    // ok carries the first failure, so exec is skipped when prepare failed.
    ok = ok && q.exec();
    if (!ok && error)
        *error = q.lastError().text();
    if (ok && !conn.commit()) {
        if (error)
            *error = conn.lastError().text();
        ok = false;
    }
    // Any failure, including a failed commit, rolls back, leaving recs unchanged.
    if (!ok)
        conn.rollback();
    return ok;
}

QVariant sumOf(const QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        if (error && error->isEmpty())
            *error = q.lastError().text();
        return QVariant();
    }
    return q.value(0);
}

} // namespace

bool usesPercent(ValueMethod method)
{
    return method == ValueMethod::ValuePercent || method == ValueMethod::CostPercent;
}

QString costQuestion(const QString &amountText, Scope scope)
{
    return QStringLiteral("Change cost to ") + amountText + scopeEnding(scope, "cost");
}

QString valueQuestion(ValueMethod method, const QString &amountText, int percent, Scope scope)
{
    const QString pct = QString::number(percent) + QLatin1Char('%');
    QString what;
    switch (method) {
    case ValueMethod::NewAmount:
        what = amountText;
        break;
    case ValueMethod::ValuePercent:
        what = QStringLiteral("existing value +") + pct;
        break;
    case ValueMethod::ValuePlusAmount:
        what = QStringLiteral("existing value +") + amountText;
        break;
    case ValueMethod::CostPercent:
        what = QStringLiteral("existing cost +") + pct;
        break;
    case ValueMethod::CostPlusAmount:
        what = QStringLiteral("existing cost +") + amountText;
        break;
    }
    return QStringLiteral("Change value to ") + what + scopeEnding(scope, "value");
}

bool setCost(const QSqlDatabase &db, double amount, Scope scope, const QList<qint64> &selected, QString *error)
{
    return runUpdate(db, QStringLiteral("RECCOST = ?"), {amount}, QStringLiteral("RECCOST"), scope, selected, error);
}

bool setValue(const QSqlDatabase &db, ValueMethod method, double amount, int percent, Scope scope,
              const QList<qint64> &selected, QString *error)
{
    QVariantList values;
    const QString set = valueSet(method, amount, percent, &values);
    return runUpdate(db, set, values, QStringLiteral("RECVAL"), scope, selected, error);
}

int recordsCovered(const QSqlDatabase &db, Scope scope, bool forValue, int selectedCount)
{
    if (scope == Scope::Selected)
        return selectedCount;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM recs");
    if (scope == Scope::IfZero)
        sql += forValue ? QStringLiteral(" WHERE IFNULL(RECVAL, 0) = 0") : QStringLiteral(" WHERE IFNULL(RECCOST, 0) = 0");
    QSqlQuery q(db);
    // -1 tells the caller that the count could not be read.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

QString recordsText(int count)
{
    // A count of 0 reads "0 records".
    return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

bool adjustCost(const QSqlDatabase &db, const QString &home, double amount, const QString &amountText, Scope scope,
                const QList<qint64> &selected)
{
    Prompter &prompter = Prompter::current();
    // Question, then safety copy, then write: a refusal at either of the first two steps returns
    // false before anything is written.
    if (!prompter.yesNo(costQuestion(amountText, scope)))
        return false;
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Cost Adjustments")))
        return false;
    QString error;
    if (!setCost(db, amount, scope, selected, &error)) {
        prompter.error(QStringLiteral("The costs could not be changed.\n\n") + error);
        return false;
    }
    prompter.information(QStringLiteral("Cost Updates Completed"));
    return true;
}

bool adjustValue(const QSqlDatabase &db, const QString &home, ValueMethod method, double amount,
                 const QString &amountText, int percent, Scope scope, const QList<qint64> &selected)
{
    Prompter &prompter = Prompter::current();
    if (!prompter.yesNo(valueQuestion(method, amountText, percent, scope)))
        return false;
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Value Adjustments")))
        return false;
    QString error;
    if (!setValue(db, method, amount, percent, scope, selected, &error)) {
        prompter.error(QStringLiteral("The values could not be changed.\n\n") + error);
        return false;
    }
    prompter.information(QStringLiteral("Value Updates Completed"));
    return true;
}

Totals allRecordTotals(const QSqlDatabase &db, QString *error)
{
    // Every query shares error, so the first failure's text is kept and failed sums count as 0.
    auto number = [&](const char *sql) { return sumOf(db, QLatin1String(sql), error).toDouble(); };
    Totals t;
    // COUNT of a column skips the rows where ARTISTA is NULL, and the SUMs skip NULL amounts or
    // products.
    t.records.count = number("select count(artista) as TotNum from recs");
    t.records.cost = number("select sum(reccost) as TotNum from recs");
    t.records.value = number("select sum(recval) as TotNum from recs");
    t.withCopies.count = number("select sum(recqty) as TotNum from recs");
    t.withCopies.cost = number("select sum(recqty*reccost) as TotNum from recs");
    t.withCopies.value = number("select sum(recqty*recval) as TotNum from recs");
    return t;
}

Totals gridTotals(const QSqlDatabase &db, const RecordRows &gridRows, const Figures &footer, double quantitySum,
                  QString *error)
{
    Totals t;
    t.records = footer;
    t.withCopies = footer;
    t.withCopies.count = quantitySum;
    // For example 25 rows with a quantity sum of 25.0 take the footer's cost and value for the
    // copies row without reading any record.
    if (std::llround(quantitySum) == std::llround(footer.count))
        return t;

    QList<QVariantList> rows;
    // If reading fails, the copies row keeps the footer's cost and value.
    if (!readRecordRows(db, gridRows, {QStringLiteral("RECQTY"), QStringLiteral("RECCOST"), QStringLiteral("RECVAL")},
                        &rows, error))
        return t;
    // Ten-thousandths, so that many small products add up without drift.
    qint64 cost = 0;
    qint64 value = 0;
    for (const QVariantList &row : std::as_const(rows)) {
        // The three requested columns are read at positions 1 to 3.
        const qint64 quantity = std::llround(row.value(1).toDouble());
        // The quantity is rounded first; records at 0 or below add nothing.
        if (quantity <= 0)
            continue;
        // A quantity of 3 at a cost of 1.99 adds 3 × 1.99 × 10000 = 59700, which is 5.97 after the
        // division below.
        cost += std::llround(double(quantity) * row.value(2).toDouble() * 10000.0);
        value += std::llround(double(quantity) * row.value(3).toDouble() * 10000.0);
    }
    t.withCopies.cost = double(cost) / 10000.0;
    t.withCopies.value = double(value) / 10000.0;
    return t;
}

} // namespace CostValue
