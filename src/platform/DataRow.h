#pragma once

#include "platform/DataSet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

// One row of a table held outside a cursor, by column index: for loops that
// build many new rows and write them with one prepared statement. Values
// are converted and kept as DataSet keeps its current row (texts cut to the
// column width, booleans 0/1, dates ISO text), and read back the same way,
// so rules written for a DataSet row give the same values here.
class DataRow
{
public:
    explicit DataRow(const QVector<DataSet::Column> &columns);

    const QVector<DataSet::Column> &columns() const { return m_columns; }
    // The column's index (any letter case), -1 when the table has none.
    int columnIndex(const QString &name) const;

    // Every value NULL again.
    void clear();

    // Sets a value in the column's storage form; an index of -1 is ignored.
    void setValue(int column, const QVariant &value);
    // Sets a value already in storage form (as stored() gave it).
    void setStored(int column, const QVariant &stored);
    const QVariant &stored(int column) const { return m_values[column]; }

    // As DataSet's field access; an index of -1 gives NULL.
    QVariant value(int column) const;
    QString string(int column) const { return value(column).toString(); }
    QDate date(int column) const;
    QString text(int column) const;

private:
    QVector<DataSet::Column> m_columns;
    QHash<QString, int> m_index; // upper-case name -> column index
    QVector<QVariant> m_values;
};
