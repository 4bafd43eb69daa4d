#pragma once

#include "app/Database.h"
#include "records/BulkCommand.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

class DataSet;

// Marking records for title strip printing (the PRINT column), from the
// Records window's Title Strips menu, tool button, pop-up menu and locate
// panel link.
//
// The window passes its record table cursor (so that a pending edit is
// saved first and the current row is read again afterwards), the keys of
// the grid's selected rows and whether the grid's filter has a condition on
// the Print column. It refreshes the grid when result.changed is set and
// clears the grid's selection when result.clearSelection is set.
class RecordMarking
{
public:
    explicit RecordMarking(QSqlDatabase db = Database::connection());

    // Whether a grid filter that uses these columns (upper-case names, as
    // FilterNode::columnsUsed() gives them) has a condition on the Print
    // column. Print Stars (STARPRINT) and Print Copies (PNUM) do not count.
    static bool filterUsesPrintColumn(const QStringList &filterColumns);

    // Mark Current Record: inverts PRINT of the cursor's current row and
    // saves it through the cursor (the record rules run as for any save).
    // False when there is no row or the save was refused.
    static bool toggleCurrentRecord(DataSet &recordTable);

    // Mark / Unmark Selected Records. With no selected row: the error "There
    // are no records selected."; with the Print column filtered: the
    // explanation that the filter must be closed first. Otherwise asks, then
    // writes PRINT of every selected row in one transaction with the progress
    // window up; each row counts as saved, so its modification date becomes
    // today. After marking (not after unmarking) asks whether to unselect.
    BulkCommandResult markSelected(const QList<qint64> &selectedKeys, bool mark, bool printColumnFiltered,
                                   DataSet *recordTable = nullptr,
                                   const QDate &today = QDate::currentDate()) const;

    // Mark All / Unmark All: asks, then sets PRINT of every record of the
    // table, whatever the grid's filter, and reports it. A pending edit of
    // the cursor is saved first.
    BulkCommandResult markAll(bool mark, DataSet *recordTable = nullptr) const;

    // Writes PRINT of the rows without any question (also sets MODDATE and
    // SMODDATE to today). All or nothing; false with the reason in *error.
    bool setPrintMark(const QList<qint64> &keys, bool mark, const QDate &today,
                      QString *error = nullptr) const;

    // Update Print Copies for the grid's selected rows: PNUM of exactly the
    // given rows, one progress step a row, all or nothing (see
    // updateWorkMarkedRows); the rows keep their modification dates.
    bool setPrintCopies(const QList<qint64> &keys, int copies, QString *error = nullptr) const;
    // The same for the rows that markRows gives the work mark (DOMODIFY); it
    // runs inside the update's transaction, so its failure changes nothing.
    bool setPrintCopies(const std::function<bool(QString *error)> &markRows, int copies,
                        QString *error = nullptr) const;

private:
    mutable QSqlDatabase m_db; // transactions are not const
};
