#pragma once

#include "platform/GridColumn.h"
#include "platform/GridFilter.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

struct SortKey
{
    QString column;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const SortKey &) const = default;
};

// A read-mostly table model over one SQLite table or view with a key
// column (RLOC for the record table). It holds only the ordered list of
// keys of the current filter and sort (one query) and fetches the columns
// of the rows being looked at in pages, keeping a window of pages.
//
// Sorting and filtering are SQL with bound values; the declared columns
// are the only column names any statement contains.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Writes one changed value of an editable column; false refuses it.
    using EditHandler = std::function<bool(qint64 key, const QString &column, const QVariant &value)>;

    GridModel(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
              const GridColumns &columns, QObject *parent = nullptr);

    const GridColumns &columns() const { return m_columns; }
    int columnIndex(const QString &name) const { return gridColumnIndex(m_columns, name); }
    const QString &table() const { return m_table; }
    const QString &keyColumn() const { return m_keyColumn; }
    void setColumnCaption(int column, const QString &caption);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Reads the key list again (after changes made elsewhere). False when
    // the query fails; lastError() says why.
    bool refresh();
    // Reads one row's values again and tells the views.
    void refreshKey(qint64 key);
    QString lastError() const { return m_lastError; }

    const QVector<qint64> &keys() const { return m_keys; }
    qint64 keyAt(int row) const;
    int rowOfKey(qint64 key) const;
    // The stored value of one cell (fetching its page when needed).
    QVariant value(int row, int column) const;

    // Sorting: the columns in order of precedence. Text sorts ignore case;
    // rows that compare equal stay in key order.
    const QList<SortKey> &sortKeys() const { return m_sort; }
    void setSortKeys(const QList<SortKey> &keys);
    // A click on a column header: without addToSort the column becomes the
    // only sort column (a second click reverses it); with addToSort
    // (shift-click) it is added after the others or reversed in place.
    void sortByClick(int column, bool addToSort);
    Qt::SortOrder sortOrderOf(int column, int *position = nullptr) const;

    // Filtering.
    const FilterNode &filter() const { return m_filter; }
    void setFilter(const FilterNode &filter);
    // Removes the filter (and switches filtering back on).
    void clearFilter()
    {
        m_filterEnabled = true;
        setFilter(FilterNode());
    }
    // A filter can be kept but switched off (the filter bar's check box).
    bool isFilterEnabled() const { return m_filterEnabled; }
    void setFilterEnabled(bool on);
    bool isFiltered() const { return m_filterEnabled && !m_filter.isEmpty(); }
    std::optional<FilterNode> columnFilter(int column) const;
    void setColumnFilter(int column, const std::optional<FilterNode> &node);
    QString filterText() const { return m_filter.displayText(m_columns); }
    // The active filter as a WHERE condition (empty when there is none).
    SqlFragment whereSql() const;
    SqlFragment orderBySql() const;

    // The distinct non-blank values of a column among the rows the other
    // columns' conditions let through, in sorted order.
    QVariantList distinctValues(int column, int limit = 10000) const;

    // Footer: the row count, or the sum of a summing column over the
    // filtered rows (null when the column has no footer).
    QVariant footerValue(int column) const;
    double sum(int column) const;

    // Incremental search: the first row at or after fromRow, in the grid's
    // order, whose value in the column starts with text (ignoring case);
    // -1 when none.
    int findPrefix(int column, const QString &text, int fromRow = 0) const;

    // Currency columns and sums: symbol before ("$1,234.50", "($3.00)") or
    // after ("1,234.50€").
    void setCurrencyFormat(const QString &symbol, bool symbolAfter);
    QString formatCurrency(double amount) const;
    // The text a cell shows.
    QString displayText(int row, int column) const;
    // The text a cell of the column shows for a stored value.
    QString textOf(int column, const QVariant &value) const;

    // The stored values of some columns of many rows, read in one pass over
    // the table rather than a page at a time by key (for printing a long
    // report; the grid itself reads only the pages it shows): (*rows)[r]
    // holds model row r's values of columns, in their order, as value()
    // gives them; it is empty for a row not wanted or gone meanwhile.
    // wanted empty: every row. False (with the database's reason) when the
    // table cannot be read.
    using RowValues = QVector<QVariant>;
    bool readRows(const QList<int> &columns, const std::vector<bool> &wanted, QVector<RowValues> *rows,
                  QString *error = nullptr) const;

    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }

    // Rows per fetched page and pages kept.
    static constexpr int kPageRows = 64;
    static constexpr int kPagesKept = 48;

Q_SIGNALS:
    void filterChanged();
    void sortChanged();
    void footerChanged();

private:
    using Row = QVector<QVariant>;
    struct Page {
        QVector<Row> rows;
    };

    QString selectList() const;
    const Row *rowData(int row) const;
    void loadPage(int page) const;
    void reload();
    bool loadKeysSortedHere(const SqlFragment &where);
    // A sort column in natural order or within another column: only SQLite
    // sorts these (the folded keys of loadKeysSortedHere cannot).
    bool sortsInSqlOnly() const;
    void invalidateCache();
    QVariant displayValue(const GridColumn &col, const QVariant &v) const;

    QSqlDatabase m_db;
    QString m_table;
    QString m_keyColumn;
    GridColumns m_columns;
    QVector<qint64> m_keys;
    mutable QHash<qint64, int> m_rowOfKey;
    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_pageOrder; // most recently used last
    mutable QHash<int, double> m_sums;
    mutable bool m_sumsValid = false;
    QList<SortKey> m_sort;
    FilterNode m_filter;
    bool m_filterEnabled = true;
    QString m_lastError;
    QString m_currencySymbol = QStringLiteral("$");
    bool m_currencyAfter = false;
    EditHandler m_editHandler;
};
