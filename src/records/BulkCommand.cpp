/*
 * Reads rows of recs either through a WHERE filter or by a list of RLOC keys, and updates many
 * rows at once. For the update, rows are first marked in DOMODIFY, then one statement changes all
 * marked rows, and the marks are cleared again, all inside a single transaction. Each function
 * returns false and fills the optional error text on the first failed prepare or exec.
 * filterTitleText trims a filter and removes one pair of outer brackets for display.
 */
#include "records/BulkCommand.h"

#include "platform/Progress.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Bound values per statement when reading rows by key.
constexpr int kKeysPerQuery = 400;

QString selectList(const QStringList &columns)
{
    // RLOC comes first, so column 0 is always the key and the requested columns follow it.
    QString list = QStringLiteral("RLOC");
    for (const QString &c : columns)
        list += QStringLiteral(", ") + c;
    return list;
}

QVariantList rowOf(const QSqlQuery &q, int columns)
{
    QVariantList row;
    row.reserve(columns + 1);
    // Inclusive bound: columns + 1 values, counting RLOC.
    for (int i = 0; i <= columns; ++i)
        row << q.value(i);
    return row;
}

} // namespace

bool readRecordRows(const QSqlDatabase &db, const RecordRows &rows, const QStringList &columns,
                    QList<QVariantList> *out, QString *error)
{
    out->clear();
    const QString select = QStringLiteral("SELECT ") + selectList(columns) + QStringLiteral(" FROM recs");
    if (rows.kind == RecordRows::Kind::Where) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QString sql = select;
        // A blank filter reads every row; values bind in order to the filter's ? marks.
        if (!rows.where.trimmed().isEmpty())
            sql += QStringLiteral(" WHERE (") + rows.where + QLatin1Char(')');
        sql += QStringLiteral(" ORDER BY RLOC");
        if (!q.prepare(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        for (const QVariant &v : rows.values)
            q.addBindValue(v);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            out->append(rowOf(q, int(columns.size())));
        return true;
    }

    // By key: read in blocks, then put the rows back into the grid's order.
    QHash<qint64, QVariantList> byKey;
    // Blocks of at most 400 keys; for example, 1000 keys run as 400, 400 and 200.
    for (qsizetype start = 0; start < rows.keys.size(); start += kKeysPerQuery) {
        const qsizetype n = qMin<qsizetype>(kKeysPerQuery, rows.keys.size() - start);
        QStringList marks;
        for (qsizetype i = 0; i < n; ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(select + QStringLiteral(" WHERE RLOC IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        for (qsizetype i = 0; i < n; ++i)
            q.addBindValue(rows.keys[start + i]);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            byKey.insert(q.value(0).toLongLong(), rowOf(q, int(columns.size())));
    }
    out->reserve(byKey.size());
    // The output follows the order of rows.keys, and keys with no row are skipped.
    for (qint64 key : rows.keys) {
        auto it = byKey.find(key);
        if (it != byKey.end()) {
            out->append(*it);
            byKey.erase(it); // a key listed twice is read once
        }
    }
    return true;
}

QString filterTitleText(const QString &filterText)
{
    const QString t = filterText.trimmed();
    // For example, "(A)" becomes "A", while "(" stays as it is.
    if (t.size() < 2)
        return t;
    const QChar open = t.front();
    const QChar close = open == QLatin1Char('(') ? QLatin1Char(')')
                      : open == QLatin1Char('[') ? QLatin1Char(']') : QChar();
    if (close.isNull() || t.back() != close)
        return t;
    // Only when the first bracket is the one closed by the last character:
    // "(A) AND (B)" stays whole.
    int depth = 0;
    // For example, in "((A) OR B)" depth first reaches 0 at the final ')', so the result is "(A)
    // OR B".
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == open)
            ++depth;
        else if (t[i] == close && --depth == 0 && i != t.size() - 1)
            return t;
    }
    return t.mid(1, t.size() - 2).trimmed();
}

namespace {

bool runQuery(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool clearWorkMarks(const QSqlDatabase &db, QString *error)
{
    QSqlQuery clear(db);
    // NULL is included, so afterwards every row holds 0.
    clear.prepare(QStringLiteral("UPDATE recs SET DOMODIFY = 0 WHERE DOMODIFY IS NULL OR DOMODIFY <> 0"));
    return runQuery(clear, error);
}

} // namespace

bool setWorkMarks(const QSqlDatabase &db, const QList<qint64> &keys, QString *error)
{
    // Clearing first means only the given keys end up marked; progress steps once per key.
    if (!clearWorkMarks(db, error))
        return false;
    QSqlQuery mark(db);
    if (!mark.prepare(QStringLiteral("UPDATE recs SET DOMODIFY = 1 WHERE RLOC = ?"))) {
        if (error)
            *error = mark.lastError().text();
        return false;
    }
    for (qint64 key : keys) {
        mark.bindValue(0, key);
        if (!runQuery(mark, error))
            return false;
        Progress::current().step();
    }
    return true;
}

bool updateWorkMarkedRows(const QSqlDatabase &db, const std::function<bool(QString *error)> &markRows,
                          const QString &set, const QVariantList &values, QString *error)
{
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        if (error)
            *error = conn.lastError().text();
        return false;
    }
    // Marking runs inside the transaction, so marks and update commit or roll back together.
    bool ok = markRows(error);
    if (ok) {
        QSqlQuery update(conn);
        // The set text is spliced in, and values bind to its ? marks in order; any nonzero
        // DOMODIFY counts as marked.
        ok = update.prepare(QStringLiteral("UPDATE recs SET ") + set + QStringLiteral(" WHERE DOMODIFY"));
        if (!ok && error)
            *error = update.lastError().text();
        for (const QVariant &v : values)
            update.addBindValue(v);
        ok = ok && runQuery(update, error);
    }
    // Marks are cleared before the commit, so committed data holds no leftover marks.
    ok = ok && clearWorkMarks(conn, error);
    if (ok && !conn.commit()) {
        if (error)
            *error = conn.lastError().text();
        ok = false;
    }
    // Any failed step undoes the marks and the update together.
    if (!ok)
        conn.rollback();
    return ok;
}

bool updateSelectedRows(const QSqlDatabase &db, const QList<qint64> &keys, const QString &set,
                        const QVariantList &values, const QDate &today, QString *error)
{
    const QString iso = today.toString(Qt::ISODate);
    // The date is appended after the caller's values, matching the two ? marks added after set.
    return updateWorkMarkedRows(
        db, [&](QString *markError) { return setWorkMarks(db, keys, markError); },
        set + QStringLiteral(", MODDATE = ?, SMODDATE = ?"), QVariantList(values) << iso << iso, error);
}
