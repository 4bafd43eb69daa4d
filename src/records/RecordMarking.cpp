/*
 * Sets and clears the PRINT mark and the PNUM copy count of records, either through the Records
 * window's cursor or with SQL on the recs table. The bulk commands check the selection and the
 * grid's filter and ask for confirmation. They then save any pending cursor edit, run the update,
 * refresh the cursor so it shows the new values, and report through a BulkCommandResult.
 * setPrintMark writes all rows in one transaction and rolls back on the first failure.
 */
#include "records/RecordMarking.h"

#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Saves a pending edit of the Records window's cursor before the table is
// changed behind its back. False when the save was refused.
bool postPending(DataSet *recordTable)
{
    // With no cursor, or a cursor that is not editing, there is nothing to save, and that counts
    // as success.
    if (recordTable && recordTable->isEditing())
        return recordTable->post();
    return true;
}

void reread(DataSet *recordTable)
{
    // An absent or closed cursor is left alone.
    if (recordTable && recordTable->isOpen())
        recordTable->refresh();
}

} // namespace

RecordMarking::RecordMarking(QSqlDatabase db) : m_db(std::move(db)) {}

bool RecordMarking::filterUsesPrintColumn(const QStringList &filterColumns)
{
    // QStringList::contains compares whole names, case-insensitively, so PNUM and STARPRINT do not
    // match even though they contain PRINT.
    return filterColumns.contains(QStringLiteral("PRINT"), Qt::CaseInsensitive);
}

bool RecordMarking::toggleCurrentRecord(DataSet &recordTable)
{
    // Having no current row is accepted only while a new row is being inserted, because that row
    // has no position yet.
    if (!recordTable.isOpen() || (recordTable.position() < 0 && recordTable.state() != DataSet::State::Insert))
        return false;
    if (!recordTable.setValue(QStringLiteral("PRINT"), !recordTable.boolean(QStringLiteral("PRINT"))))
        return false;
    return recordTable.post();
}

bool RecordMarking::setPrintMark(const QList<qint64> &keys, bool mark, const QDate &today, QString *error) const
{
    // Every failure after the transaction has begun comes through here, so the rows already
    // updated are rolled back and the query's error reaches the caller.
    auto fail = [&](const QSqlQuery &q) {
        if (error)
            *error = q.lastError().text();
        m_db.rollback();
        return false;
    };
    if (!m_db.transaction()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    QSqlQuery q(m_db);
    // One prepared statement is rebound for each key. A key that matches no row updates nothing
    // and is not reported.
    if (!q.prepare(QStringLiteral("UPDATE recs SET PRINT = ?, MODDATE = ?, SMODDATE = ? WHERE RLOC = ?")))
        return fail(q);
    // MODDATE and SMODDATE both receive the same ISO yyyy-MM-dd text of today.
    const QString iso = today.toString(Qt::ISODate);
    for (qint64 key : keys) {
        q.bindValue(0, mark ? 1 : 0);
        q.bindValue(1, iso);
        q.bindValue(2, iso);
        q.bindValue(3, key);
        if (!q.exec())
            return fail(q);
        // One progress step for each row written, inside the ProgressScope that the caller opened.
        Progress::current().step();
    }
    // A failed commit is still followed by a rollback, so the connection is not left inside an
    // open transaction.
    if (!m_db.commit()) {
        if (error)
            *error = m_db.lastError().text();
        m_db.rollback();
        return false;
    }
    return true;
}

BulkCommandResult RecordMarking::markSelected(const QList<qint64> &selectedKeys, bool mark,
                                              bool printColumnFiltered, DataSet *recordTable,
                                              const QDate &today) const
{
    BulkCommandResult result;
    Prompter &prompter = Prompter::current();
    if (selectedKeys.isEmpty()) {
        prompter.error(QStringLiteral("There are no records selected."));
        return result;
    }
    if (printColumnFiltered) {
        // Rows would drop out of the filtered grid while they are written.
        prompter.information(QStringLiteral("The record grid can not be filtered on\n"
                                            "the Print column for this procedure.\n\n"
                                            "Close the filter and try again."));
        return result;
    }
    const QString caption = mark ? QStringLiteral("Mark selected records for printing")
                                 : QStringLiteral("Unmark selected records for printing");
    if (!prompter.yesNo(caption + QLatin1Char('?')))
        return result;
    // The edit is saved before the SQL update so that it is not lost when the table is re-read
    // below.
    if (!postPending(recordTable))
        return result;

    QString error;
    bool ok;
    {
        // The scope closes the progress window before any message box appears. reread runs whether
        // or not the update succeeded, so the grid matches the database after a rollback too.
        ProgressScope progress(caption, int(selectedKeys.size()) - 1);
        ok = setPrintMark(selectedKeys, mark, today, &error);
    }
    reread(recordTable);
    if (!ok) {
        prompter.error(QStringLiteral("The records could not be changed.\n\n") + error);
        return result;
    }
    result.changed = true;
    // Only marking offers to clear the selection. After unmarking, clearSelection stays false.
    if (mark)
        result.clearSelection = prompter.yesNo(QStringLiteral("All selected records have been marked for printing.\n"
                                                              "Click \"Yes\" to unselect the records."));
    return result;
}

BulkCommandResult RecordMarking::markAll(bool mark, DataSet *recordTable) const
{
    BulkCommandResult result;
    Prompter &prompter = Prompter::current();
    // Unlike markSelected, the pending edit is saved before the question, so a refused save ends
    // the command without asking anything.
    if (!postPending(recordTable))
        return result;
    if (!prompter.yesNo(mark ? QStringLiteral("Mark all records title strip printing?")
                             : QStringLiteral("Clear all records marked for title strip printing?")))
        return result;
    QSqlQuery q(m_db);
    // The whole table, also the rows the grid's filter hides.
    q.prepare(QStringLiteral("UPDATE recs SET PRINT = ?"));
    q.addBindValue(mark ? 1 : 0);
    if (!q.exec()) {
        prompter.error(QStringLiteral("The records could not be changed.\n\n") + q.lastError().text());
        return result;
    }
    reread(recordTable);
    result.changed = true;
    prompter.information(mark ? QStringLiteral("All records marked for title strip printing.")
                              : QStringLiteral("All records marked for printing cleared."));
    return result;
}

bool RecordMarking::setPrintCopies(const QList<qint64> &keys, int copies, QString *error) const
{
    // Wraps the key list in a callback that gives exactly those rows the work mark, then hands it
    // to the overload below.
    return setPrintCopies([&](QString *markError) { return setWorkMarks(m_db, keys, markError); }, copies, error);
}

bool RecordMarking::setPrintCopies(const std::function<bool(QString *error)> &markRows, int copies,
                                   QString *error) const
{
    // PNUM is the only column set, and copies is passed as a bound value, not built into the SQL
    // text.
    return updateWorkMarkedRows(m_db, markRows, QStringLiteral("PNUM = ?"), {copies}, error);
}
