/*
 * Wraps one sqlite3_stmt compiled on the raw connection that handleOf() digs out of a
 * QSqlDatabase. prepare() must succeed before bind(), exec() or next(). bind() converts each
 * QVariant by its type and keeps each bound text's UTF-8 in m_texts, because SQLite is told those
 * bytes stay valid. exec() steps once and then resets, while next() keeps stepping and leaves
 * resetting to reset(). On a SQLite failure, failed() copies the connection's message into
 * m_error.
 */
#include "platform/SqliteStatement.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>

#include <sqlite3.h>

#include <utility>

namespace {

// Whether the driver binds the value as NULL.
bool boundAsNull(const QVariant &v)
{
    // Apart from the variant's own null state, a held QString, QByteArray, QDate or QDateTime that
    // is itself null binds as NULL, so QString() goes in as NULL while a non-null empty string
    // goes in as text.
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(v.constData())->isNull();
    default:
        return false;
    }
}

} // namespace

sqlite3 *SqliteStatement::handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // The QSQLITE driver hands out its connection as a QVariant of type sqlite3*; a handle of any
    // other type gives nullptr here.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    // data() points at the stored pointer, so it is read through a pointer to a const pointer.
    return *static_cast<sqlite3 *const *>(v.data());
}

SqliteStatement::~SqliteStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

// The moved-from object is left with null handles, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_error(std::move(other.m_error)), m_texts(std::move(other.m_texts))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken over, so it is not
        // leaked.
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_error = std::move(other.m_error);
        m_texts = std::move(other.m_texts);
    }
    return *this;
}

bool SqliteStatement::prepare(const QSqlDatabase &db, const QString &sql)
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_error.clear();
    m_db = handleOf(db);
    if (!m_db) {
        m_error = QStringLiteral("The database is not open.");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    // The byte length is passed so SQLite need not scan for a terminator. Any statement left
    // behind after a failure is finalized, so that isPrepared() reports false.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        failed();
        if (m_stmt) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
        return false;
    }
    return true;
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    // Callers count parameters from 0 and SQLite counts from 1, so index 0 binds parameter 1.
    const int i = index + 1;
    if (boundAsNull(value)) {
        sqlite3_bind_null(m_stmt, i);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        bindText(i, *static_cast<const QString *>(value.constData()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray *b = static_cast<const QByteArray *>(value.constData());
        // With SQLITE_STATIC the blob's bytes are not copied, so the QByteArray behind value must
        // stay unchanged until the statement has run.
        sqlite3_bind_blob(m_stmt, i, b->constData(), int(b->size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::Int:
    // A Bool binds as the integer 0 or 1.
    case QMetaType::Bool:
        sqlite3_bind_int(m_stmt, i, value.toInt());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_stmt, i, value.toDouble());
        break;
    case QMetaType::UInt:
    // A UInt goes through the 64-bit call, so values above INT_MAX keep their value.
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_stmt, i, value.toLongLong());
        break;
    default:
        // Every other kind as its text, as the driver does.
        bindText(i, value.toString());
        break;
    }
}

void SqliteStatement::bindText(int i, const QString &text)
{
    // Grows m_texts so that slot i - 1 exists for parameter i.
    if (m_texts.size() < size_t(i))
        m_texts.resize(size_t(i));
    QByteArray utf8 = text.toUtf8();
    // SQLite reads the bytes in place. The swap then moves this same buffer into m_texts[i - 1],
    // where it stays until the parameter is bound again, so the pointer SQLite holds remains
    // valid.
    sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    m_texts[size_t(i - 1)].swap(utf8);
}

bool SqliteStatement::exec()
{
    if (!m_stmt) {
        m_error = QStringLiteral("The statement is not prepared.");
        return false;
    }
    // Both DONE and ROW count as success, so a statement that returns rows runs only up to its
    // first row here.
    const int rc = sqlite3_step(m_stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok)
        failed();
    // Resets even after a failure, so the next exec() starts fresh. Bindings survive
    // sqlite3_reset, so only changed parameters need binding again.
    sqlite3_reset(m_stmt);
    return ok;
}

bool SqliteStatement::next()
{
    if (!m_stmt) {
        m_error = QStringLiteral("The statement is not prepared.");
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // next() never resets; the caller calls reset() before running the query again.
    if (rc != SQLITE_DONE)
        failed();
    return false;
}

void SqliteStatement::reset()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

QString SqliteStatement::text(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        // Reals and blobs go through QVariant's own string conversion.
        return QVariant(sqlite3_column_double(m_stmt, column)).toString();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)))
            .toString();
    default: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        // An empty text is not NULL: it stays an empty, non-null string.
        return bytes == 0 ? QStringLiteral("") : QString::fromUtf8(p, bytes);
    }
    }
}

bool SqliteStatement::failed()
{
    // sqlite3_errmsg reads the connection's latest error, so this must run right after the failing
    // call, before another call on m_db replaces it.
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}
