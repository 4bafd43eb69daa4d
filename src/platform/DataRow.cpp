/*
 * Holds one row's values by column index in DataSet's storage form, using DataSet's static helpers
 * to convert on write and on read. The constructor builds an upper-case name index once, so later
 * lookups by name cost one hash probe and ignore letter case.
 */
#include "platform/DataRow.h"

DataRow::DataRow(const QVector<DataSet::Column> &columns)
    : m_columns(columns), m_values(columns.size())
{
    // With two columns whose names differ only in case, the later one wins the index entry.
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].name.toUpper(), i);
}

int DataRow::columnIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

void DataRow::clear()
{
    m_values.fill(QVariant(), m_columns.size());
}

void DataRow::setValue(int column, const QVariant &value)
{
    if (column < 0)
        return;
    const DataSet::Column &c = m_columns[column];
    m_values[column] = DataSet::toStorage(c.kind, c.width, value);
}

void DataRow::setStored(int column, const QVariant &stored)
{
    if (column >= 0)
        m_values[column] = stored;
}

QVariant DataRow::value(int column) const
{
    if (column < 0)
        return QVariant();
    return DataSet::fromStorage(m_columns[column].kind, m_values[column]);
}

QDate DataRow::date(int column) const
{
    // DataSet reads any column as a date the same way as a date column.
    return DataSet::fromStorage(DataSet::Kind::Date, value(column)).toDate();
}

QString DataRow::text(int column) const
{
    return column < 0 ? QString() : DataSet::textOf(m_columns[column].kind, value(column));
}
