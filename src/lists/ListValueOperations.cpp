/*
 * Implements the add, rename, delete and case change operations of the four reference lists, and
 * the queries their pages read. listKindInfo maps a ListKind to its table, columns, width and
 * messages, and every operation builds its SQL from that entry. Writes go through ArtistSql::run
 * inside a Transaction, which is committed only after every statement has succeeded; a thrown
 * Failure skips the commit and is reported by failed(). After a successful write, the list's
 * default in settings().prefs, reached by reference through listDefault, is renamed, cleared or
 * recased to match. showCompletion then reports the end while that preference is on.
 */
#include "lists/ListValueOperations.h"

#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "app/TextHelpers.h"
#include "lists/ArtistSql.h"
#include "platform/Prompter.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

using ArtistSql::Failure;
using ArtistSql::run;
using ArtistSql::Transaction;

namespace {

const QString kHint = QStringLiteral("\n\nTurn off Task Completion message on the Preferences screen");

// Shows the completion text with the hint appended, only while the task completion preference is
// set; otherwise nothing is shown.
void showCompletion(const QString &text)
{
    if (settings().prefs.taskCompMsg)
        Prompter::current().information(text + kHint);
}

// "(col = ? COLLATE NOCASE AND col = ?)": exact, yet able to use the
// case-insensitive index. Bind the value twice.
QString same(const QString &column)
{
    return ArtistSql::sameAs(column);
}

// The two bound values a same() condition needs, for the run calls that take a value list.
QVariantList twice(const QString &value)
{
    return {value, value};
}

// Runs the label info line refill, when there is one; throws Failure.
void refillInfoLines(ListKind kind, const ListOps::InfoLineRefill &refill, const QSqlDatabase &db,
                     const QString &where, const QVariantList &values)
{
    // Only the Labels kind with a refill set runs it. The refill's message becomes the Failure,
    // which the caller's catch turns into an error and a false result, leaving the transaction
    // uncommitted.
    QString error;
    if (kind == ListKind::Labels && refill && !refill(db, where, values, &error))
        throw Failure{error};
}

// Reports the failure and returns false, so each catch block can end with return failed(f).
bool failed(const Failure &f)
{
    ArtistSql::report(f);
    return false;
}

} // namespace

// Each kind's entry is built once, on first use. The widths (30, 35, 50, 25) are the cut that
// addValue and renameValue apply to new names.
const ListKindInfo &listKindInfo(ListKind kind)
{
    static const ListKindInfo locations{
        QStringLiteral("LOCATIONS"), QStringLiteral("JUKENAME"), QStringLiteral("LOCATION"), 30,
        QStringLiteral("Locations"), QStringLiteral("location"),
        QStringLiteral("Location Modification Complete"), QStringLiteral("Location Deletion Complete"),
        QStringLiteral("Location Text Modification Complete")};
    static const ListKindInfo labels{
        QStringLiteral("LABELS"), QStringLiteral("LABEL"), QStringLiteral("LABEL"), 35,
        QStringLiteral("Labels"), QStringLiteral("record label"),
        QStringLiteral("Record Label Modification Complete"), QStringLiteral("Record Label Deletion Complete"),
        QStringLiteral("Label Text Modification Complete")};
    static const ListKindInfo conditions{
        QStringLiteral("CONDITIONS"), QStringLiteral("CONDITION"), QStringLiteral("CONDITION"), 50,
        QStringLiteral("Conditions"), QStringLiteral("condition"),
        QStringLiteral("Condition Modification Complete"), QStringLiteral("Condition Deletion Complete"),
        QStringLiteral("Condition Text Modification Complete")};
    static const ListKindInfo styles{
        QStringLiteral("STYLES"), QStringLiteral("STYLE"), QStringLiteral("STYLE"), 25,
        QStringLiteral("Styles"), QStringLiteral("music style"),
        QStringLiteral("Record Style Modification Complete"), QStringLiteral("Record Style Deletion Complete"),
        QStringLiteral("Styles Text Modification Complete")};
    // Styles breaks out of the switch to the final return, so every path returns a value.
    switch (kind) {
    case ListKind::Locations: return locations;
    case ListKind::Labels: return labels;
    case ListKind::Conditions: return conditions;
    case ListKind::Styles: break;
    }
    return styles;
}

// Returns a reference into settings().prefs, so assigning to it changes the stored default; saving
// the settings is left to the caller.
QString &listDefault(ListKind kind)
{
    PreferenceValues &p = settings().prefs;
    switch (kind) {
    case ListKind::Locations: return p.location;
    case ListKind::Labels: return p.defLabel;
    case ListKind::Conditions: return p.defCondition;
    case ListKind::Styles: break;
    }
    return p.defStyle;
}

namespace ListOps {

QStringList values(const QSqlDatabase &db, ListKind kind)
{
    const ListKindInfo &k = listKindInfo(kind);
    QStringList out;
    QSqlQuery q(db);
    // Letter case is ignored in the sort and rowid breaks ties, so "abc" and "ABC" come in the
    // order they were added. A failed query gives an empty list.
    if (q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE NOCASE, rowid").arg(k.valueColumn, k.table)))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

int recordCount(const QSqlDatabase &db, ListKind kind, const QString &value)
{
    QSqlQuery q(db);
    // same() holds two placeholders, so the value is bound twice. A failed query counts as 0.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM recs WHERE ") + same(listKindInfo(kind).recordColumn));
    q.addBindValue(value);
    q.addBindValue(value);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

QStringList noRecordsLines()
{
    // Three blank lines, then the message indented by 40 spaces.
    return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
            QString(40, QLatin1Char(' ')) + QStringLiteral("No Records Found")};
}

QStringList recordLines(const QSqlDatabase &db, ListKind kind, const QString &value)
{
    QStringList out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ARTISTA, SONGA FROM recs WHERE ") + same(listKindInfo(kind).recordColumn)
              + QStringLiteral(" ORDER BY ARTISTA, SONGA"));
    q.addBindValue(value);
    q.addBindValue(value);
    if (q.exec())
        while (q.next())
            out << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
    // An empty result, from no matching records or from a failed query, gives the placeholder
    // lines instead.
    return out.isEmpty() ? noRecordsLines() : out;
}

QList<ListPrintouts::RecordLine> recordsWith(const QSqlDatabase &db, ListKind kind, const QString &value)
{
    QList<ListPrintouts::RecordLine> out;
    QSqlQuery q(db);
    // COALESCE turns missing texts into empty strings, so every RecordLine field is a string. RLOC
    // orders records whose artist and A side are equal.
    q.prepare(QStringLiteral("SELECT COALESCE(ARTISTA, ''), COALESCE(SONGA, ''), COALESCE(SONGB, ''), "
                             "COALESCE(ARTISTB, '') FROM recs WHERE ")
              + same(listKindInfo(kind).recordColumn) + QStringLiteral(" ORDER BY ARTISTA, SONGA, RLOC"));
    q.addBindValue(value);
    q.addBindValue(value);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

QString listedAs(const QSqlDatabase &db, ListKind kind, const QString &value, const QString &except)
{
    const ListKindInfo &k = listKindInfo(kind);
    QSqlQuery q(db);
    // The except entry is left out only in its exact letter case. Example: renaming "Bar" to "BAR"
    // with no other entry finds nothing, so the rename goes on; with a separate entry "bar", the
    // query returns "bar".
    const QString other = except.isEmpty() ? QString() : QStringLiteral(" AND %1 <> ? COLLATE BINARY").arg(k.valueColumn);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? COLLATE NOCASE%3 ORDER BY rowid LIMIT 1")
                  .arg(k.valueColumn, k.table, other));
    q.addBindValue(value);
    if (!except.isEmpty())
        q.addBindValue(except);
    // rowid order with LIMIT 1 gives the earliest match. No match or a failed query gives a null
    // QString, which refuseListed tests with isNull.
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

namespace {

// Refuses a value the list already holds in any letter case, naming the
// entry that holds it.
bool refuseListed(const QSqlDatabase &db, ListKind kind, const QString &value, const QString &except)
{
    const QString listed = listedAs(db, kind, value, except);
    if (listed.isNull())
        return false;
    Prompter::current().error(QStringLiteral("The ") + listKindInfo(kind).singular + QStringLiteral(" \"") + listed
                              + QStringLiteral("\" is already in the list."));
    return true;
}

} // namespace

bool addValue(const QSqlDatabase &db, ListKind kind, const QString &value)
{
    const ListKindInfo &k = listKindInfo(kind);
    // The value is trimmed before the cut. A 40-character location name keeps its first 30
    // characters, and a name of only spaces becomes empty and is refused.
    const QString v = value.trimmed().left(k.width);
    if (v.isEmpty()) {
        Prompter::current().error(QStringLiteral("The name is blank.\nBlank names are not allowed."));
        return false;
    }
    if (refuseListed(db, kind, v, QString()))
        return false;
    try {
        run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(k.table, k.valueColumn), {v});
        return true;
    } catch (const Failure &f) {
        return failed(f);
    }
}

bool renameValue(const QSqlDatabase &db, ListKind kind, const QString &oldValue, const QString &newValueIn,
                 bool updateRecords, const QString &home, const InfoLineRefill &refill)
{
    const ListKindInfo &k = listKindInfo(kind);
    const QString newValue = newValueIn.trimmed().left(k.width);
    if (newValue.isEmpty()) {
        Prompter::current().error(QStringLiteral("The name is blank.\nBlank names are not allowed."));
        return false;
    }
    // Another entry holding the new name in any letter case refuses it; a
    // change of the entry's own letter case is a rename.
    if (refuseListed(db, kind, newValue, oldValue))
        return false;
    // A safety copy is offered only when records will change and at least SafetyCopyRecords (100)
    // of them hold the old value. Refusing the copy question cancels the rename before anything is
    // written.
    if (updateRecords && recordCount(db, kind, oldValue) >= SafetyCopyRecords
        && !SafetyCopy::makeOrAsk(home, QStringLiteral("Modify ") + oldValue))
        return false;
    try {
        Transaction t(db);
        // The list entry is matched exactly as stored.
        run(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(k.table, k.valueColumn), {newValue, oldValue});
        if (updateRecords) {
            // Three bound values: the new value for SET, then the old value twice for the same()
            // condition.
            run(db, QStringLiteral("UPDATE recs SET %1 = ? WHERE ").arg(k.recordColumn) + same(k.recordColumn),
                {newValue, oldValue, oldValue});
            // The refill selects records by the new value, since they hold it now.
            refillInfoLines(kind, refill, db, same(k.recordColumn), twice(newValue));
        }
        t.commit();
    } catch (const Failure &f) {
        return failed(f);
    }
    showCompletion(k.modifyDone);
    // This runs only after the commit, so a failed rename leaves the default alone. Only an exact,
    // non-empty match follows the new name.
    QString &def = listDefault(kind);
    if (!def.isEmpty() && def == oldValue)
        def = newValue;
    return true;
}

QString deleteQuestion(const QString &value, bool withRecords)
{
    if (withRecords)
        return QStringLiteral("Delete ") + value + QStringLiteral(" and all records?\n\nThis cannot be undone.");
    return QStringLiteral("Delete ") + value + QLatin1Char('?');
}

bool deleteValue(const QSqlDatabase &db, ListKind kind, const QString &value, bool withRecords, const QString &home)
{
    const ListKindInfo &k = listKindInfo(kind);
    // Nothing is read or written until the user answers yes.
    if (!Prompter::current().yesNo(deleteQuestion(value, withRecords)))
        return false;
    // When no record holds the value there is nothing to copy, so no safety copy is asked for.
    if (withRecords && recordCount(db, kind, value) > 0
        && !SafetyCopy::makeOrAsk(home, QStringLiteral("Delete ") + value))
        return false;
    try {
        Transaction t(db);
        run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.table, k.valueColumn), {value});
        if (withRecords)
            run(db, QStringLiteral("DELETE FROM recs WHERE ") + same(k.recordColumn), twice(value));
        t.commit();
    } catch (const Failure &f) {
        return failed(f);
    }
    showCompletion(k.deleteDone);
    QString &def = listDefault(kind);
    // The default is cleared only when it is exactly the deleted value, and the user is told to
    // pick another.
    if (!def.isEmpty() && def == value) {
        def.clear();
        Prompter::current().information(QStringLiteral("The New Record default ") + k.singular
                                        + QStringLiteral(" was deleted.\nSelect a new one here or on the Preferences screen."));
    }
    return true;
}

QString changedCase(const QString &value, CaseChange change)
{
    switch (change) {
    case CaseChange::Upper: return value.toUpper();
    case CaseChange::Lower: return value.toLower();
    case CaseChange::Proper: break;
    }
    return ProperCase(value);
}

namespace {

// Sets every distinct value of `column` in `table` to its new case, one
// bound statement per value that changes.
void changeColumnCase(const QSqlDatabase &db, const QString &table, const QString &column, CaseChange change)
{
    // Changes are gathered first, and the reading query is closed at the end of its block before
    // any UPDATE runs. Values the new case leaves as they are get no statement: with Upper, "ABC"
    // is skipped while "abc" becomes "ABC".
    QList<std::pair<QString, QString>> changes;
    {
        QSqlQuery q = run(db, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, table));
        while (q.next()) {
            const QString old = q.value(0).toString();
            const QString now = changedCase(old, change);
            if (now != old)
                changes.append({old, now});
        }
    }
    // Each UPDATE matches by the bound old value, so every row holding it takes the new text.
    for (const auto &[old, now] : changes)
        run(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {now, old});
}

QString verbOf(CaseChange change)
{
    switch (change) {
    case CaseChange::Upper: return QStringLiteral("Capitalize");
    case CaseChange::Lower: return QStringLiteral("Lower Case");
    case CaseChange::Proper: break;
    }
    return QStringLiteral("Properize");
}

} // namespace

bool changeCase(const QSqlDatabase &db, ListKind kind, CaseChange change, const QString &home,
                const InfoLineRefill &refill, const RecordRewrite &rewrite)
{
    const ListKindInfo &k = listKindInfo(kind);
    Prompter &prompter = Prompter::current();
    // Labels ask the info-line question first. A no to either question, or to the safety copy,
    // cancels before anything is written.
    if (kind == ListKind::Labels
        && !prompter.yesNo(QStringLiteral("Changing the case will update the\ninfo lines if the label field is used.\n\nContinue?")))
        return false;
    if (settings().prefs.taskConfMsg
        && !prompter.yesNo(verbOf(change) + QLatin1Char(' ') + k.plural
                           + QStringLiteral(" in Lookup List and update all records.\n\n"
                                            "Turn off Task Confirmation message on the Preferences screen")))
        return false;
    // The safety copy is asked for whatever the number of records.
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Modify Case - ") + k.plural))
        return false;
    try {
        Transaction t(db);
        changeColumnCase(db, k.table, k.valueColumn, change);
        if (change == CaseChange::Proper && rewrite) {
            QString error;
            // The record rules rewrite each record for Proper case with this transform. Any other
            // change, or a missing rewrite, takes the plain column statement.
            if (!rewrite(db, k.recordColumn, [change](const QString &v) { return changedCase(v, change); }, &error))
                throw Failure{error};
        } else {
            changeColumnCase(db, QStringLiteral("recs"), k.recordColumn, change);
        }
        // An empty condition refills the info lines of every record.
        refillInfoLines(kind, refill, db, QString(), {});
        t.commit();
    } catch (const Failure &f) {
        return failed(f);
    }
    QString &def = listDefault(kind);
    // The default follows its own value into the new case; an empty default stays empty.
    def = changedCase(def, change);
    showCompletion(k.caseDone);
    return true;
}

} // namespace ListOps
