#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement run directly on the SQLite connection behind a
// QSqlDatabase, for loops that write or read very many rows: binding by
// index costs no name lookup and no copy of the values. It takes part in
// the connection's open transaction like any other statement.
//
// Values are bound as the QSQLITE driver binds them (a null QString or an
// invalid QVariant as NULL, numbers as numbers, texts as text), so a row
// written here is the same as one written through QSqlQuery. Texts go to
// SQLite in its own UTF-8, which spares it a translation per value.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;

    // False (with lastError()) when the connection is not an open SQLite
    // one or the statement is refused.
    bool prepare(const QSqlDatabase &db, const QString &sql);
    bool isPrepared() const { return m_stmt != nullptr; }

    // Binds parameter index (from 0). A text is held in the statement
    // until the parameter is bound again.
    void bind(int index, const QVariant &value);

    // Runs a statement that gives no rows, then makes it ready for the next
    // values. False with lastError() on failure.
    bool exec();
    // Steps a query: true while a row is there, false at the end or on an
    // error (lastError() then not empty).
    bool next();
    // Makes a query ready to run again.
    void reset();

    // The text of a result column of the current row, as QSqlQuery's
    // value(column).toString() gives it (a null QString for NULL).
    QString text(int column) const;

    QString lastError() const { return m_error; }
    // The SQLite connection behind db; null when db is not an open SQLite
    // connection.
    static sqlite3 *handleOf(const QSqlDatabase &db);
    // The statement itself, for reading typed result columns.
    sqlite3_stmt *statement() const { return m_stmt; }

private:
    bool failed();
    void bindText(int i, const QString &text);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    std::vector<QByteArray> m_texts; // the UTF-8 of the bound texts, by parameter
};
