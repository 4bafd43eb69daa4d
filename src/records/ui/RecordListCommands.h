#pragma once

#include "records/BulkCommand.h"

#include <QList>
#include <QString>
#include <optional>

class DataSet;
class QWidget;

// The list and bulk commands of the Records window, one call per menu entry.
// The window gathers what its grid holds and calls them:
//
//   Title Strips menu (no window of their own; core class RecordMarking):
//     RecordMarking().toggleCurrentRecord(recs)
//     RecordMarking().markSelected(selectedKeys, mark,
//         RecordMarking::filterUsesPrintColumn(gridModel.filter().columnsUsed()), &recs)
//     RecordMarking().markAll(mark, &recs)
//   then refresh the grid when result.changed, clear its selection when
//   result.clearSelection.
//
//   Records menu: modifySelectedRecords(), findRecord().
//   Print menu: showSongList(), printSimpleGridList().
//
// Grid rows are passed as RecordRows::ofKeys(gridModel.keys()) (grid order)
// or RecordRows::ofFilter(where.sql, where.values) of the grid's filter.

// "Modify Selected Records": refuses an empty selection, otherwise shows the
// window. The grid is refreshed on result.changed and its selection cleared
// on result.clearSelection.
BulkCommandResult modifySelectedRecords(QWidget *parent, const QList<qint64> &selectedKeys,
                                        DataSet *recordTable);

// "Find": the RLOC of the record to show (the window locates, focuses and
// selects that row), nullopt when the window was closed without one.
std::optional<qint64> findRecord(QWidget *parent);

// "Print Song List": the RLOC of the record to show after "Go to Record"
// (session().openRecordsAfter and openRecordsRloc are set as well; the
// Records window shows the filter notice when its grid is filtered, locates
// the row and clears the request), nullopt otherwise.
std::optional<qint64> showSongList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                                   const QString &gridFilterText);

// "Print Simple Grid List": the explanation and title question, then the
// printed list in the preview window (Print, Save as PDF).
void printSimpleGridList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                         const QString &gridFilterText);
