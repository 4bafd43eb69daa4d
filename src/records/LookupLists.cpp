/*
 * Maps each look-up list to its table and column and runs the queries behind the lists. It reads a
 * list's distinct values, adds a typed value once, and picks out the look-up columns a record edit
 * changed. Table and column names reach the SQL text only from tableOf's fixed pairs. Typed values
 * are bound.
 */
#include "records/LookupLists.h"

#include "platform/DataSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct ListTable {
    const char *table;
    const char *column;
};

// Every enumerator has its own case, so the trailing return only serves a value outside the named
// ones, and that value gets the label list.
ListTable tableOf(LookupList list)
{
    switch (list) {
    case LookupList::Artists: return {"ARTISTS", "ARTNAME"};
    case LookupList::Labels: return {"LABELS", "LABEL"};
    case LookupList::Styles: return {"STYLES", "STYLE"};
    case LookupList::Conditions: return {"CONDITIONS", "CONDITION"};
    case LookupList::Locations: return {"LOCATIONS", "JUKENAME"};
    }
    return {"LABELS", "LABEL"};
}

} // namespace

QStringList lookupListValues(const QSqlDatabase &db, LookupList list)
{
    const ListTable t = tableOf(list);
    QStringList values;
    QSqlQuery q(db);
    // A failed query yields the same empty list as an empty table; %2 appears twice, as both the
    // selected and the sorted column.
    if (!q.exec(QStringLiteral("SELECT DISTINCT %2 FROM %1 ORDER BY %2 COLLATE NOCASE")
                    .arg(QLatin1String(t.table), QLatin1String(t.column))))
        return values;
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (!v.trimmed().isEmpty())
            values << v;
    }
    return values;
}

LookupAdd addLookupValue(const QSqlDatabase &db, LookupList list, const QString &value, QString *error)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return LookupAdd::Blank;
    const ListTable t = tableOf(list);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? COLLATE NOCASE")
                  .arg(QLatin1String(t.table), QLatin1String(t.column)));
    q.addBindValue(text);
    // The duplicate check comes before the artist refusal, so a typed artist already listed comes
    // back AlreadyListed rather than Failed; a failed count query counts as no match.
    if (q.exec() && q.next() && q.value(0).toLongLong() > 0)
        return LookupAdd::AlreadyListed;
    if (list == LookupList::Artists) {
        if (error)
            *error = QStringLiteral("Artists are added through the record rules.");
        return LookupAdd::Failed;
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(t.table), QLatin1String(t.column)));
    insert.addBindValue(text);
    if (!insert.exec()) {
        if (error)
            *error = insert.lastError().text();
        return LookupAdd::Failed;
    }
    return LookupAdd::Added;
}

QList<LookupValue> changedLookupValues(const DataSet &record)
{
    static const struct {
        const char *column;
        LookupList list;
    } columns[] = {{"LABEL", LookupList::Labels},
                   {"STYLE", LookupList::Styles},
                   {"CONDITION", LookupList::Conditions},
                   {"LOCATION", LookupList::Locations}};
    QList<LookupValue> out;
    for (const auto &c : columns) {
        const QString column = QLatin1String(c.column);
        if (!record.hasColumn(column) || !record.isModified(column))
            continue;
        // Values are trimmed before the blank test, so ' Blue ' is offered as 'Blue' and a value
        // of spaces only is skipped.
        const QString value = record.string(column).trimmed();
        if (!value.isEmpty())
            out.append({c.list, value});
    }
    return out;
}
