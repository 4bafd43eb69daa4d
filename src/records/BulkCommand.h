#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

// What a bulk command on the Records grid reports back to the window.
struct BulkCommandResult
{
    bool changed = false;        // rows were written: refresh the grid and the record table
    bool clearSelection = false; // the user asked to unselect the rows
};

// Which records a list or bulk command works on: the rows the Records grid
// shows, given either as their keys (RLOC, in grid order) or as the grid's
// filter (a WHERE condition built from allow-listed columns, with its bound
// values; empty = every record).
struct RecordRows
{
    enum class Kind { Keys, Where };
    Kind kind = Kind::Where;
    QList<qint64> keys;
    QString where;
    QVariantList values;

    static RecordRows ofKeys(const QList<qint64> &keys)
    {
        RecordRows r;
        r.kind = Kind::Keys;
        r.keys = keys;
        return r;
    }
    static RecordRows ofFilter(const QString &where, const QVariantList &values = {})
    {
        RecordRows r;
        r.kind = Kind::Where;
        r.where = where;
        r.values = values;
        return r;
    }
    static RecordRows all() { return ofFilter(QString()); }
};

// Reads the given columns of the record table for the rows, keeping the grid
// order of a key list (keys that no longer exist are skipped) or the RLOC
// order of a filter. Column names must come from the caller's own fixed
// list. Each returned row holds RLOC first, then the columns in order.
// Returns false (with the database's message in *error) when a query fails.
bool readRecordRows(const QSqlDatabase &db, const RecordRows &rows, const QStringList &columns,
                    QList<QVariantList> *out, QString *error = nullptr);

// The filter text as a list title: the grid shows its filter in brackets
// "(STYLE = 'CHRISTMAS')"; one pair of surrounding brackets is dropped,
// other texts are kept whole. Blank gives an empty text.
QString filterTitleText(const QString &filterText);

// Sets the work mark (DOMODIFY) on exactly the given rows and clears it on
// every other row, one progress step a row. Runs inside the caller's
// transaction when there is one.
bool setWorkMarks(const QSqlDatabase &db, const QList<qint64> &keys, QString *error = nullptr);

// The step every selected-row change shares, all or nothing: in one
// transaction markRows gives the rows the work mark (setWorkMarks for a key
// list), a single "UPDATE recs SET <set> WHERE DOMODIFY" writes them and the
// marks are cleared again. On any failure, in markRows too, the transaction
// is rolled back and every row stays as it was. `set` lists columns of the
// caller's own fixed list with "?" for each of `values`, in order.
bool updateWorkMarkedRows(const QSqlDatabase &db, const std::function<bool(QString *error)> &markRows,
                          const QString &set, const QVariantList &values, QString *error = nullptr);

// Writes one change to exactly the given rows, all or nothing: in one
// transaction the rows get the work mark, a single
// "UPDATE recs SET <set>, MODDATE = ?, SMODDATE = ? WHERE DOMODIFY" writes
// them (each row counts as saved today) and the marks are cleared again.
// `set` lists columns of the caller's own fixed list with "?" for each of
// `values`, in order.
bool updateSelectedRows(const QSqlDatabase &db, const QList<qint64> &keys, const QString &set,
                        const QVariantList &values, const QDate &today, QString *error = nullptr);
