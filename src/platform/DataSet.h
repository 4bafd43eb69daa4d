#pragma once

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// A cursor over one table of the database, in the way the windows and the
// record rules work with a table: one current row, the states browse, edit
// and insert, post/cancel/delete, and hooks that run before and after each of
// them.
//
// Only the ordered list of keys of the current filter and sort is held in
// memory (one query); the current row's values are read when the cursor moves
// onto it. The key is the table's INTEGER PRIMARY KEY column (RLOC for recs),
// or SQLite's rowid for tables without one.
//
// Field access is by column name, case-insensitive. Values written are
// converted to the column's kind: texts are cut to the width the schema
// declares (VARCHAR(n)), booleans stored as 0/1, dates as ISO text.
//
// A post writes the row in one statement inside a savepoint, so it works both
// alone and inside a caller's transaction; a failure leaves nothing written,
// keeps the row in edit/insert state, shows the database's message through
// the Prompter and returns false.
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Event { Post, Insert, Edit, Cancel, Delete };
    enum class Kind { Text, Integer, Real, Boolean, Date, Blob };

    struct Column {
        QString name;   // as the schema spells it
        Kind kind = Kind::Text;
        int width = 0;  // text width; 0 = unlimited
    };

    // Before-hooks return false to stop the operation. A before-post hook may
    // also cancel() the row itself; the post then stops.
    using BeforeHook = std::function<bool(DataSet &)>;
    using AfterHook = std::function<void(DataSet &)>;

    explicit DataSet(const QString &table, const QSqlDatabase &db = QSqlDatabase::database(),
                     QObject *parent = nullptr);
    ~DataSet() override;

    // Reads the table's columns and the keys; moves to the first row.
    bool open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }

    QString tableName() const { return m_table; }
    QString keyColumn() const { return m_keyColumn; }
    QSqlDatabase database() const { return m_db; }
    const QVector<Column> &columns() const { return m_columns; }
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }
    int columnIndex(const QString &name) const;
    int width(const QString &name) const;
    Kind kind(const QString &name) const;

    // Filter: a WHERE fragment with '?' placeholders and the values bound to
    // them, and an ORDER BY fragment. The caller builds both from allow-listed
    // column names only. Setting either requeries and moves to the first row.
    // Pending edits are posted first; returns false when that fails or the
    // query is refused (the previous filter then stays).
    bool setFilter(const QString &where, const QVariantList &values = {});
    bool setOrderBy(const QString &orderBy);
    bool clearFilter() { return setFilter(QString()); }
    QString filter() const { return m_filter; }
    QVariantList filterValues() const { return m_filterValues; }
    QString orderBy() const { return m_orderBy; }
    bool isFiltered() const { return !m_filter.trimmed().isEmpty(); }

    // Requeries the keys; stays on the current row when it is still there.
    bool refresh();

    // Rows of the current filter, and of the whole table.
    int count() const { return int(m_keys.size()); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    int tableRowCount() const;
    const QVector<qint64> &keys() const { return m_keys; }
    int indexOfKey(qint64 key) const;

    // The current row: its index in keys() (-1 with no row) and its key
    // (0 while a new row is being inserted).
    int position() const { return m_pos; }
    qint64 key() const;
    bool isFirst() const { return m_pos <= 0; }
    bool isLast() const { return m_pos < 0 || m_pos >= count() - 1; }

    // Navigation. While editing, the pending row is posted first; when that
    // fails the cursor stays. next()/prior() return false at the end.
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveTo(int index);
    // Moves to the row with that key, or to the first row of the filter and
    // order whose column equals the value. False (and no move) when absent.
    bool locate(qint64 key);
    bool locate(const QString &column, const QVariant &value, bool caseInsensitive = false);

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isModified() const;
    bool isModified(const QString &column) const;

    // Field access on the current row (or the pending one while editing).
    // value() gives the column's kind: QString, qlonglong, double, bool, QDate
    // (null QDate for no date), QByteArray; NULL as an invalid QVariant for
    // numbers and booleans, an empty QString for texts.
    QVariant value(const QString &column) const;
    QString string(const QString &column) const { return value(column).toString(); }
    double number(const QString &column) const { return value(column).toDouble(); }
    bool boolean(const QString &column) const { return value(column).toBool(); }
    QDate date(const QString &column) const;
    bool isNull(const QString &column) const;
    // The column's text form: dates in the short date format, booleans
    // "True"/"False", numbers without formatting, NULL as an empty text.
    QString text(const QString &column) const;
    // Sets a value; in browse state the row goes into edit first (as a bound
    // control does). False for an unknown column or no current row.
    bool setValue(const QString &column, const QVariant &value);

    bool edit();
    bool insert();
    bool post();
    void cancel();
    bool remove();

    // Hooks, run in the order they were added. Returns an id for removeHook.
    int addBeforeHook(Event event, BeforeHook hook);
    int addAfterHook(Event event, AfterHook hook);
    void removeHook(int id);

    QString lastError() const { return m_lastError; }
    // The key of the row the last successful post wrote (for after-post hooks).
    qint64 lastPostedKey() const { return m_lastPostedKey; }

    // Helpers shared with code that builds its own statements on a table.
    static Kind kindOfDeclaredType(const QString &declared, int *width = nullptr);
    // The text cut to at most width UTF-16 units without splitting a
    // character; width 0 keeps it whole.
    static QString cutToWidth(const QString &text, int width);
    static QVariant toStorage(Kind kind, int width, const QVariant &value);
    static QVariant fromStorage(Kind kind, const QVariant &stored);
    static QString textOf(Kind kind, const QVariant &value);

Q_SIGNALS:
    void stateChanged(DataSet::State state);
    // The cursor moved to another row, or the current row was reread.
    void currentChanged();
    // The list of rows changed (refresh, filter, insert, delete).
    void rowsChanged();
    // A row was written; key is its key.
    void posted(qint64 key);

private:
    bool runBefore(Event event);
    void runAfter(Event event);
    void setState(State state);
    bool loadKeys(const QString &where, const QVariantList &values, const QString &orderBy,
                  QVector<qint64> *keys, QString *error) const;
    void loadCurrent();
    // Takes a freshly loaded key list: first row current, row cache dropped.
    void takeKeys(QVector<qint64> keys);
    void fetchAround(int pos, bool backwards, int block);
    void clearBuffer();
    bool leaveEditing();
    bool fail(const QString &what, const QString &detail);
    bool rowMatchesFilter(qint64 key) const;
    QString selectKeysSql(const QString &where, const QString &orderBy) const;

    QString m_table;
    QSqlDatabase m_db;
    QString m_keyColumn;
    bool m_keyIsRowid = false;
    QVector<Column> m_columns;
    QHash<QString, int> m_index; // upper-case name -> column index

    QString m_filter;
    QVariantList m_filterValues;
    QString m_orderBy;
    QVector<qint64> m_keys;
    int m_pos = -1;

    State m_state = State::Inactive;
    QVector<QVariant> m_values;   // current row, storage form
    QVector<bool> m_modified;
    int m_posBeforeInsert = -1;

    struct HookEntry {
        int id;
        Event event;
        BeforeHook before;
        AfterHook after;
    };
    std::vector<HookEntry> m_hooks;
    int m_nextHookId = 1;
    QString m_lastError;
    int m_savepointSerial = 0;
    qint64 m_lastPostedKey = 0;
    QHash<qint64, QVector<QVariant>> m_cache; // rows read ahead of the cursor
    int m_lastLoadedPos = -1;
};
