/*
 * Lists the record columns, comparisons and existing values the Find and Replace window offers,
 * and writes one value into one column of every record or of those meeting a single condition.
 * apply checks the request against the allow-lists built by columnsOf, so only listed column names
 * ever enter statement text. Inside apply's transaction, write fixes the chosen record keys in
 * temp.fr_rows, issues one UPDATE that also sets the columns derived from the replaced one, and
 * then refreshes the date text copies and info lines. run wraps apply with the blank-artist check,
 * the confirmation, the safety copy and the prompts, in that order.
 */
#include "utils/FindReplace.h"

#include "platform/BoundStatement.h"

#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "lists/ArtistNames.h"
#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "records/InfoFields.h"
#include "records/RecordGridColumns.h"
#include "records/RecordRules.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace FindReplace {

namespace {

// Columns worked out from others, internal marks and the text copies of
// the dates are never replaced directly.
const QSet<QString> &notReplaceable()
{
    // Left out of replaceableColumns; write itself sets SONGA, SONGB, DISPARTA, DISPARTB and the
    // date copies whenever the column they follow changes.
    static const QSet<QString> names = {
        QStringLiteral("SONGA"),     QStringLiteral("SONGB"),     QStringLiteral("SMODDATE"),
        QStringLiteral("SINDATE"),   QStringLiteral("SCUSTOMD1"), QStringLiteral("SCUSTOMD2"),
        QStringLiteral("DOMODIFY"),  QStringLiteral("DISPARTA"),  QStringLiteral("DISPARTB")};
    return names;
}

const QSet<QString> &notTestable()
{
    // Left out of conditionColumns only, so the song and display artist columns can still be
    // tested.
    static const QSet<QString> names = {QStringLiteral("SMODDATE"), QStringLiteral("SINDATE"),
                                        QStringLiteral("SCUSTOMD1"), QStringLiteral("SCUSTOMD2"),
                                        QStringLiteral("DOMODIFY")};
    return names;
}

QString customCaption(const QString &column, const CustomFieldNames &n)
{
    // Maps each custom column to the member holding its user-given name; columnsOf falls back to
    // the grid caption when that name is empty or the column is not custom.
    static const QHash<QString, QString CustomFieldNames::*> custom = {
        {QStringLiteral("CUSTOMS1"), &CustomFieldNames::text1},    {QStringLiteral("CUSTOMS2"), &CustomFieldNames::text2},
        {QStringLiteral("CUSTOMS3"), &CustomFieldNames::text3},    {QStringLiteral("CUSTOML1"), &CustomFieldNames::logical1},
        {QStringLiteral("CUSTOML2"), &CustomFieldNames::logical2}, {QStringLiteral("CUSTOMN1"), &CustomFieldNames::number1},
        {QStringLiteral("CUSTOMN2"), &CustomFieldNames::number2}, {QStringLiteral("CUSTOMN3"), &CustomFieldNames::number3},
        {QStringLiteral("CUSTOMD1"), &CustomFieldNames::date1},    {QStringLiteral("CUSTOMD2"), &CustomFieldNames::date2}};
    const auto it = custom.constFind(column);
    return it == custom.cend() ? QString() : n.*(it.value());
}

// The schema widths of the text columns of recs, from the shipped layout.
int schemaWidth(const QString &column)
{
    // Columns not listed give 0. apply copies the width from this list into the request, so a
    // width sent by the caller is never used.
    static const QHash<QString, int> widths = {
        {QStringLiteral("ARTISTA"), 60},  {QStringLiteral("ARTISTB"), 60},    {QStringLiteral("TITLEA1"), 60},
        {QStringLiteral("TITLEA2"), 60},  {QStringLiteral("TITLEB1"), 60},    {QStringLiteral("TITLEB2"), 60},
        {QStringLiteral("INFOA"), 60},    {QStringLiteral("INFOB"), 60},      {QStringLiteral("LABEL"), 35},
        {QStringLiteral("MFG_ID"), 25},   {QStringLiteral("RELEASEA"), 20},   {QStringLiteral("RELEASEB"), 20},
        {QStringLiteral("CHARTA"), 20},   {QStringLiteral("CHARTB"), 20},     {QStringLiteral("STYLE"), 25},
        {QStringLiteral("CONDITION"), 50}, {QStringLiteral("LOCATION"), 30},  {QStringLiteral("SLOT"), 10},
        {QStringLiteral("DISPARTIST"), 130}, {QStringLiteral("DISPARTA"), 60}, {QStringLiteral("DISPARTB"), 60},
        {QStringLiteral("CUSTOMS1"), 60}, {QStringLiteral("CUSTOMS2"), 60},   {QStringLiteral("CUSTOMS3"), 60},
        {QStringLiteral("PB"), 3},        {QStringLiteral("SONGA"), 125},     {QStringLiteral("SONGB"), 125},
        {QStringLiteral("SLVIMAGE1"), 250}};
    return widths.value(column, 0);
}

// Columns named in left are skipped, and so are integer columns through the continue in the
// switch. The result is sorted by caption ignoring case, and the stable sort keeps grid order
// between equal captions.
QList<Column> columnsOf(const CustomFieldNames &names, const QSet<QString> &left)
{
    QList<Column> list;
    for (const GridColumn &g : recordGridColumns()) {
        if (left.contains(g.name))
            continue;
        Column c;
        c.column = g.name;
        c.caption = customCaption(g.name, names);
        if (c.caption.isEmpty())
            c.caption = g.caption;
        switch (g.type) {
        case GridColumn::Type::Text: c.type = ValueType::String; break;
        case GridColumn::Type::Date: c.type = ValueType::DateTime; break;
        case GridColumn::Type::Bool: c.type = ValueType::Boolean; break;
        case GridColumn::Type::Real:
        case GridColumn::Type::Currency: c.type = ValueType::Float; break;
        case GridColumn::Type::Integer: continue; // print copies and scripts: no editor of the four kinds
        }
        c.width = schemaWidth(c.column);
        list << c;
    }
    std::stable_sort(list.begin(), list.end(), [](const Column &a, const Column &b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QString numberText(double v)
{
    // The C locale keeps '.' as the decimal point whatever the user's locale; 'g' with 15 digits
    // drops trailing zeros, so 3.0 shows as "3" and 2.50 as "2.5".
    return QLocale::c().toString(v, 'g', 15);
}

bool isBlankText(const QVariant &value)
{
    // BlankText is the marker the value lists show for an empty entry, so choosing it means no
    // value.
    const QString s = value.toString();
    return value.isNull() || s.trimmed().isEmpty() || s == QLatin1String(BlankText);
}

// The value as stored in the column: NULL for no value.
QVariant storedValue(const Column &c, const QVariant &value)
{
    // A null string-typed QVariant, which binds as SQL NULL.
    const QVariant null{QMetaType(QMetaType::QString)};
    switch (c.type) {
    case ValueType::String:
        if (isBlankText(value))
            return null;
        return DataSet::cutToWidth(value.toString(), c.width);
    // A date is stored as its ISO text (yyyy-MM-dd) and an invalid date as NULL; booleans become 1
    // or 0, numbers a double.
    case ValueType::DateTime: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : null;
    }
    case ValueType::Boolean:
        return value.toBool() ? 1 : 0;
    case ValueType::Float:
        return value.toDouble();
    }
    return null;
}

// The spaces on both sides let the result sit between the column and the placeholder; an
// out-of-range value falls back to equality.
QString operatorSql(Operator op)
{
    switch (op) {
    case Operator::Equals: return QStringLiteral(" = ");
    case Operator::NotEquals: return QStringLiteral(" <> ");
    case Operator::Less: return QStringLiteral(" < ");
    case Operator::LessOrEqual: return QStringLiteral(" <= ");
    case Operator::GreaterOrEqual: return QStringLiteral(" >= ");
    case Operator::Greater: return QStringLiteral(" > ");
    }
    return QStringLiteral(" = ");
}

// The WHERE condition (column names from the allow-list only), with its
// bound values appended to `values`. "Does Not Equal" also takes the
// records where the column is empty.
QString conditionSql(const Request &r, QVariantList &values)
{
    const Column &c = r.conditionField;
    const QString col = c.column;
    const bool equals = r.op == Operator::Equals;
    const bool notEquals = r.op == Operator::NotEquals;
    const ConditionValue &v = r.conditionValue;
    // Booleans compare with NULL read as false, and Not Equals flips the wanted truth: "Does Not
    // Equal True" becomes COALESCE(col, 0) = 0, which also takes the NULL records.
    if (c.type == ValueType::Boolean) {
        const bool truth = notEquals ? !v.value.toBool() : v.value.toBool();
        return truth ? QStringLiteral("COALESCE(%1, 0) <> 0").arg(col) : QStringLiteral("COALESCE(%1, 0) = 0").arg(col);
    }
    // Text and dates count both NULL and '' as empty; numbers count only NULL, since 0 is a value.
    const bool textual = c.type != ValueType::Float;
    if (v.isBlank()) {
        const QString empty = textual ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                      : QStringLiteral("%1 IS NULL").arg(col);
        if (equals)
            return empty;
        if (notEquals)
            return QStringLiteral("NOT ") + empty;
        return QStringLiteral("0"); // nothing is less or greater than no value
    }
    QVariant bound = v.value;
    QString lhs = col;
    // Only the first ten characters of the stored date take part, so a time stored after the date
    // does not matter, and ISO dates compare as text in date order.
    if (c.type == ValueType::DateTime) {
        bound = v.value.toDate().toString(Qt::ISODate);
        lhs = QStringLiteral("substr(%1, 1, 10)").arg(col);
    } else if (c.type == ValueType::Float) {
        bound = v.value.toDouble();
    } else {
        bound = v.value.toString();
    }
    values << bound;
    // A plain "col <> ?" is not true for NULL in SQL, hence the explicit IS NULL test on the raw
    // column.
    if (notEquals)
        return QStringLiteral("(%1 IS NULL OR %2 <> ?)").arg(col, lhs);
    return lhs + operatorSql(r.op) + QLatin1Char('?');
}

// Builds "SET ..." expressions in which the replaced column reads as its
// new value, so the columns worked out from it see the new value in the
// same statement.
class SetBuilder
{
public:
    SetBuilder(QString replaced, QVariant newValue) : m_replaced(std::move(replaced)), m_new(std::move(newValue)) {}

    // A reference to a column inside an expression.
    QString ref(const QString &column)
    {
        // Any other column is written as its own name and reads the record's stored value. The
        // replaced one becomes a placeholder bound to the new value, because expressions in one
        // UPDATE see the old row.
        if (column != m_replaced)
            return column;
        // Values are pushed in the order ref is called, so callers must call ref in the order the
        // placeholders appear in the final text. set and setValue append afterwards, which keeps
        // m_sets and m_values in step.
        m_values << m_new;
        return QStringLiteral("?");
    }
    void set(const QString &column, const QString &expression) { m_sets << column + QStringLiteral(" = ") + expression; }
    void setValue(const QString &column, const QVariant &value)
    {
        m_sets << column + QStringLiteral(" = ?");
        m_values << value;
    }
    QString sql() const { return m_sets.join(QStringLiteral(", ")); }
    const QVariantList &values() const { return m_values; }

private:
    QString m_replaced;
    QVariant m_new;
    QStringList m_sets;
    QVariantList m_values;
};

QString songExpression(SetBuilder &b, const QString &line1, const QString &line2)
{
    // The record's song title: line 1, then line 2 after a blank when it has any text.
    const QString l2 = b.ref(line2);
    const QString l1a = b.ref(line1);
    const QString l1b = b.ref(line1);
    const QString l2b = b.ref(line2);
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN %2 ELSE COALESCE(%3, '') || ' ' || %4 END")
        .arg(l2, l1a, l1b, l2b);
}

QString autoDisplayExpression(SetBuilder &b)
{
    // AutoDisplayArtist: A, or "A/B" when B is given and differs from A.
    const QString b1 = b.ref(QStringLiteral("ARTISTB"));
    // Six refs for the six placeholders, again in placeholder order. Example: A "X" and B "Y" give
    // "X/Y"; B blank, or equal to A after trimming, gives "X".
    const QString b2 = b.ref(QStringLiteral("ARTISTB"));
    const QString a1 = b.ref(QStringLiteral("ARTISTA"));
    const QString a2 = b.ref(QStringLiteral("ARTISTA"));
    const QString b3 = b.ref(QStringLiteral("ARTISTB"));
    const QString a3 = b.ref(QStringLiteral("ARTISTA"));
    // A non-zero PBNUM keeps DISPARTIST as it is; write sets PBNUM to 1 when DISPARTIST itself is
    // replaced.
    return QStringLiteral("CASE WHEN COALESCE(PBNUM, 0) <> 0 THEN DISPARTIST "
                          "WHEN TRIM(COALESCE(%1, '')) <> '' AND TRIM(COALESCE(%2, '')) <> TRIM(COALESCE(%3, '')) "
                          "THEN COALESCE(%4, '') || '/' || %5 ELSE %6 END")
        .arg(b1, b2, a1, a2, b3, a3);
}

// The artist's file name from the artist list; an artist not in the list
// is added with the file name made from the name, as saving a record does.
bool artistFile(QSqlDatabase &db, const QString &name, bool removeThe, QVariant *file, QString *error)
{
    QSqlQuery q(db);
    // An exact match on ARTNAME; when the list holds the name more than once, LIMIT 1 takes one of
    // them.
    q.prepare(QStringLiteral("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ? ORDER BY ARTNAME LIMIT 1"));
    q.addBindValue(name);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    if (q.next()) {
        *file = q.value(0).toString();
        return true;
    }
    // The insert runs inside the caller's transaction, so it is undone when the replacement fails
    // later.
    const QString made = MakeArtistFileName(name, removeThe);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES (?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(made);
    if (!insert.exec()) {
        *error = insert.lastError().text();
        return false;
    }
    *file = made;
    return true;
}

// Which info line sides show the column.
bool sideShows(int style, int first, int second, const QString &column)
{
    // Style 1 shows only the first field and style 2 both; any other style shows none, so no
    // rebuild follows. The comparison ignores case.
    if (style == 1)
        return infoFieldColumn(first).compare(column, Qt::CaseInsensitive) == 0;
    if (style == 2)
        return infoFieldColumn(first).compare(column, Qt::CaseInsensitive) == 0
            || infoFieldColumn(second).compare(column, Qt::CaseInsensitive) == 0;
    return false;
}

// The info lines of the written records, built as saving each would.
bool rebuildInfoLines(QSqlDatabase &db, const InfoSettings &info, bool sideA, bool sideB, QString *error)
{
    DataSet recs(QStringLiteral("recs"), db);
    // Only the records being written, as listed in temp.fr_rows.
    if (!recs.open() || !recs.setFilter(QStringLiteral("RLOC IN (SELECT rloc FROM temp.fr_rows)"))) {
        *error = recs.lastError();
        return false;
    }
    const int widthA = recs.width(QStringLiteral("INFOA"));
    const int widthB = recs.width(QStringLiteral("INFOB"));
    QSqlQuery update(db);
    // write calls this only with at least one side true. The positional binds below follow this
    // statement: INFOA, then INFOB, then the record key.
    QString sql = sideA && sideB ? QStringLiteral("UPDATE recs SET INFOA = ?, INFOB = ? WHERE RLOC = ?")
                  : sideA        ? QStringLiteral("UPDATE recs SET INFOA = ? WHERE RLOC = ?")
                                 : QStringLiteral("UPDATE recs SET INFOB = ? WHERE RLOC = ?");
    if (!update.prepare(sql)) {
        *error = update.lastError().text();
        return false;
    }
    for (bool more = recs.first(); more; more = recs.next()) {
        int n = 0;
        if (sideA) {
            const QString line = RecordRules::infoLine(recs, info.infoAStyle, info.infoA1Index, info.infoA2Index,
                                                       info.infoASep, QString());
            // A negative width from the data set is treated as 0 before cutting.
            update.bindValue(n++, DataSet::cutToWidth(line, std::max(widthA, 0)));
        }
        if (sideB) {
            const QString line = RecordRules::infoLine(recs, info.infoBStyle, info.infoB1Index, info.infoB2Index,
                                                       info.infoBSep, QString());
            update.bindValue(n++, DataSet::cutToWidth(line, std::max(widthB, 0)));
        }
        update.bindValue(n, recs.key());
        if (!update.exec()) {
            *error = update.lastError().text();
            return false;
        }
    }
    return true;
}


bool isDateColumn(const QString &column)
{
    // Only these four columns have text copies; dateCopyOf maps INDATE to SINDATE, MODDATE to
    // SMODDATE and each custom date to S plus its name, as in SCUSTOMD1.
    return column == QLatin1String("INDATE") || column == QLatin1String("MODDATE") || column == QLatin1String("CUSTOMD1")
        || column == QLatin1String("CUSTOMD2");
}

QString dateCopyOf(const QString &column)
{
    return column == QLatin1String("INDATE") ? QStringLiteral("SINDATE")
         : column == QLatin1String("MODDATE") ? QStringLiteral("SMODDATE")
                                              : QStringLiteral("S") + column;
}

// The replacement itself, inside the caller's transaction.
bool write(QSqlDatabase &db, const Request &r, const InfoSettings &info, bool removeThe, int *changed, QString *error)
{
    const Column &f = r.field;
    // The value is converted once and used both for the column and for everything derived from it.
    const QVariant value = storedValue(f, r.value);

    // The records to write, fixed before the write changes what the condition sees.
    if (!execBound(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS fr_rows (rloc INTEGER PRIMARY KEY)"), {}, error)
        || !execBound(db, QStringLiteral("DELETE FROM temp.fr_rows"), {}, error))
        return false;
    QVariantList whereValues;
    QString select = QStringLiteral("INSERT INTO temp.fr_rows SELECT RLOC FROM recs");
    if (r.hasCondition)
        select += QStringLiteral(" WHERE ") + conditionSql(r, whereValues);
    QSqlQuery chosen;
    if (!execBound(db, select, whereValues, error, &chosen))
        return false;
    // changed counts the records chosen, including any that already held the value.
    if (changed)
        *changed = chosen.numRowsAffected();

    SetBuilder b(f.column, value);
    // The replaced column comes first, so its placeholder is the first bound value.
    b.setValue(f.column, value);
    const QString col = f.column;
    if (col == QLatin1String("TITLEA1") || col == QLatin1String("TITLEA2"))
        b.set(QStringLiteral("SONGA"), songExpression(b, QStringLiteral("TITLEA1"), QStringLiteral("TITLEA2")));
    if (col == QLatin1String("TITLEB1") || col == QLatin1String("TITLEB2"))
        b.set(QStringLiteral("SONGB"), songExpression(b, QStringLiteral("TITLEB1"), QStringLiteral("TITLEB2")));
    if (col == QLatin1String("ARTISTA") || col == QLatin1String("ARTISTB")) {
        // A blank artist leaves the file NULL and skips the artist list; only ARTISTB can arrive
        // blank, because apply refuses a blank ARTISTA.
        QVariant file{QMetaType(QMetaType::QString)};
        if (!value.isNull() && !artistFile(db, value.toString(), removeThe, &file, error))
            return false;
        b.setValue(col == QLatin1String("ARTISTA") ? QStringLiteral("DISPARTA") : QStringLiteral("DISPARTB"), file);
        b.set(QStringLiteral("DISPARTIST"), autoDisplayExpression(b));
    }
    if (col == QLatin1String("DISPARTIST"))
        b.setValue(QStringLiteral("PBNUM"), 1); // a title strip artist name given by hand
    // The date's text copy takes the same stored value in the same statement.
    if (isDateColumn(col))
        b.setValue(dateCopyOf(col), value);

    if (!execBound(db, QStringLiteral("UPDATE recs SET ") + b.sql() + QStringLiteral(" WHERE RLOC IN (SELECT rloc FROM temp.fr_rows)"),
                   b.values(), error))
        return false;

    // This pass covers every record, not only the chosen ones. A copy whose date is NULL or ''
    // keeps its current value; the others take the first ten characters of their date.
    if (f.type == ValueType::DateTime) {
        // The text copies the grid filters on follow their dates.
        ProgressScope progress(QStringLiteral("Rebuild Filter Dates"), 1);
        QStringList sets;
        for (const char *c : {"INDATE", "MODDATE", "CUSTOMD1", "CUSTOMD2"}) {
            const QString d = QString::fromLatin1(c);
            sets << QStringLiteral("%1 = CASE WHEN %2 IS NULL OR %2 = '' THEN %1 ELSE substr(%2, 1, 10) END")
                        .arg(dateCopyOf(d), d);
        }
        if (!execBound(db, QStringLiteral("UPDATE recs SET ") + sets.join(QStringLiteral(", ")), {}, error))
            return false;
        progress.step();
    }

    // The info lines are rebuilt only on the sides whose layout shows the replaced column.
    const bool infoA = sideShows(info.infoAStyle, info.infoA1Index, info.infoA2Index, col);
    const bool infoB = sideShows(info.infoBStyle, info.infoB1Index, info.infoB2Index, col);
    if ((infoA || infoB) && !rebuildInfoLines(db, info, infoA, infoB, error))
        return false;
    // Emptied again so that no keys stay behind in the connection's temp table.
    return execBound(db, QStringLiteral("DELETE FROM temp.fr_rows"), {}, error);
}

} // namespace

QList<Column> replaceableColumns(const CustomFieldNames &names)
{
    return columnsOf(names, notReplaceable());
}

QList<Column> conditionColumns(const CustomFieldNames &names)
{
    return columnsOf(names, notTestable());
}

// Matching ignores case; the pointer points into list and is valid only while that list lives.
const Column *findColumn(const QList<Column> &list, const QString &column)
{
    for (const Column &c : list)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString editorHint(ValueType type)
{
    switch (type) {
    case ValueType::String: return QStringLiteral("Enter replacement text");
    case ValueType::DateTime: return QStringLiteral("Enter replacement date");
    case ValueType::Boolean: return QStringLiteral("Select True or False");
    case ValueType::Float: return QStringLiteral("Enter replacement number");
    }
    return QString();
}

QList<Operator> operatorsFor(ValueType type)
{
    // Text and booleans allow only Equals and Does Not Equal; dates and numbers allow all six
    // comparisons.
    if (type == ValueType::String || type == ValueType::Boolean)
        return {Operator::Equals, Operator::NotEquals};
    return {Operator::Equals,         Operator::NotEquals, Operator::Less, Operator::LessOrEqual,
            Operator::GreaterOrEqual, Operator::Greater};
}

QString operatorText(Operator op)
{
    switch (op) {
    case Operator::Equals: return QStringLiteral("Equals");
    case Operator::NotEquals: return QStringLiteral("Does Not Equal");
    case Operator::Less: return QStringLiteral("Less Than");
    case Operator::LessOrEqual: return QStringLiteral("Less Than or Equal");
    case Operator::GreaterOrEqual: return QStringLiteral("Greater Than or Equal");
    case Operator::Greater: return QStringLiteral("Greater Than");
    }
    return QString();
}

QString dateFormat()
{
    const QString local = QLocale().dateFormat(QLocale::ShortFormat);
    // Example: a short format "d/M/yy" lacks "yyyy", so "MM/dd/yyyy" is used instead.
    return local.contains(QLatin1String("yyyy")) ? local : QStringLiteral("MM/dd/yyyy");
}

QString dateText(const QDate &date)
{
    return date.toString(dateFormat());
}

QList<ConditionValue> conditionValues(const QSqlDatabase &database, const Column &c)
{
    QList<ConditionValue> out;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    // The column name comes from the allow-list, never from the user.
    if (!q.exec(QStringLiteral("SELECT DISTINCT %1 AS ConItems FROM recs ORDER BY %1%2")
                    .arg(c.column, c.type == ValueType::String ? QStringLiteral(" COLLATE NOCASE") : QString())))
        return out;
    bool blankSeen = false, falseSeen = false, trueSeen = false;
    QSet<QString> seen;
    const QVariant null{QMetaType(QMetaType::QString)};
    while (q.next()) {
        const QVariant v = q.value(0);
        const bool blank = v.isNull() || v.toString().trimmed().isEmpty();
        switch (c.type) {
        case ValueType::Boolean: {
            // Booleans collapse to at most one True and one False, in the order they are first
            // met; a blank counts as False.
            const bool truth = !blank && DataSet::fromStorage(DataSet::Kind::Boolean, v).toBool();
            if (truth && !trueSeen)
                out << ConditionValue{QStringLiteral("True"), true};
            else if (!truth && !falseSeen)
                out << ConditionValue{QStringLiteral("False"), false};
            (truth ? trueSeen : falseSeen) = true;
            break;
        }
        case ValueType::String:
        case ValueType::Float:
        case ValueType::DateTime: {
            if (blank) {
                // The blank entry is added once and put first whatever the sort order; dates show
                // NoDateText, the others BlankText.
                if (!blankSeen)
                    out.prepend(ConditionValue{QString::fromLatin1(c.type == ValueType::DateTime ? NoDateText : BlankText), null});
                blankSeen = true;
                break;
            }
            ConditionValue cv;
            if (c.type == ValueType::DateTime) {
                // A date is read from its first ten characters; text that does not parse as an ISO
                // date is left out.
                const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
                if (!d.isValid())
                    continue;
                cv = {dateText(d), d};
            } else if (c.type == ValueType::Float) {
                // Example: 2 and 2.0 stored as different values both give "2" and so appear only
                // once.
                cv = {numberText(v.toDouble()), v.toDouble()};
            } else {
                cv = {v.toString(), v.toString()};
            }
            // Different spellings of one number or date show once.
            if (seen.contains(cv.text))
                break;
            seen.insert(cv.text);
            out << cv;
            break;
        }
        }
    }
    return out;
}

QVariantList existingValues(const QSqlDatabase &db, const Column &c)
{
    QVariantList out;
    // Booleans get no list. A blank entry becomes the BlankText marker for text columns and is
    // dropped for the others.
    if (c.type == ValueType::Boolean)
        return out;
    for (const ConditionValue &v : conditionValues(db, c)) {
        if (v.isBlank()) {
            if (c.type == ValueType::String)
                out << QString::fromLatin1(BlankText);
            continue;
        }
        out << v.value;
    }
    return out;
}

QString valueText(const Column &field, const QVariant &value)
{
    switch (field.type) {
    case ValueType::String:
        return isBlankText(value) ? QString::fromLatin1(BlankText) : value.toString();
    case ValueType::DateTime:
        // An invalid date shows BlankText here, not NoDateText.
        return value.toDate().isValid() ? dateText(value.toDate()) : QString::fromLatin1(BlankText);
    case ValueType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Float:
        return numberText(value.toDouble());
    }
    return QString();
}

QString actionText(const Request &r)
{
    // Example: "Replace Style with Pop if Location Equals Shelf 1"; run adds the question mark.
    QString text = QStringLiteral("Replace ") + r.field.caption + QStringLiteral(" with ") + valueText(r.field, r.value);
    if (r.hasCondition)
        text += QStringLiteral(" if ") + r.conditionField.caption + QLatin1Char(' ') + operatorText(r.op)
              + QLatin1Char(' ') + r.conditionValue.text;
    return text;
}

Outcome apply(const QSqlDatabase &database, const Request &request, const InfoSettings &info, bool removeThe)
{
    Outcome out;
    // Only a column of the allow-lists ever reaches the statement text.
    const QList<Column> fields = replaceableColumns(CustomFieldNames());
    const QList<Column> conditions = conditionColumns(CustomFieldNames());
    const Column *field = findColumn(fields, request.field.column);
    const Column *condition = findColumn(conditions, request.conditionField.column);
    // Both the column and its type must match the allow-list; the condition column is checked only
    // when a condition is set.
    if (!field || field->type != request.field.type || (request.hasCondition && (!condition || condition->type != request.conditionField.type))) {
        out.error = QStringLiteral("The column %1 can not be replaced.").arg(request.field.column);
        return out;
    }
    // apply refuses a blank ARTISTA itself, just as run does before asking.
    if (field->column == QLatin1String("ARTISTA") && isBlankText(request.value)) {
        out.error = QStringLiteral("The artist name may not be blank.");
        return out;
    }
    if (request.hasCondition && !operatorsFor(condition->type).contains(request.op)) {
        out.error = QStringLiteral("That comparison can not be used with %1.").arg(condition->caption);
        return out;
    }
    Request r = request;
    // The schema width comes from the allow-list, whatever the request carried.
    r.field.width = field->width;

    QSqlDatabase db = database;
    if (!db.transaction()) {
        out.error = db.lastError().text();
        return out;
    }
    // Any failure rolls everything back, artists added to the list included, and reports 0
    // changed; the database's own error is used only when write gave none.
    if (!write(db, r, info, removeThe, &out.changed, &out.error) || !db.commit()) {
        if (out.error.isEmpty())
            out.error = db.lastError().text();
        db.rollback();
        out.changed = 0;
        return out;
    }
    out.ok = true;
    return out;
}

bool run(const QSqlDatabase &db, const Request &request, const QString &home)
{
    Prompter &prompter = Prompter::current();
    // Checked before the question so the user is never asked to confirm a change that would be
    // refused.
    if (request.field.column == QLatin1String("ARTISTA") && isBlankText(request.value)) {
        prompter.error(QStringLiteral("The artist name may not be blank."));
        return false;
    }
    if (!prompter.yesNo(actionText(request) + QLatin1Char('?')))
        return false;
    // The safety copy follows the confirmation and comes before any write.
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Find and Replace")))
        return false;
    // The settings supply the info line layouts and the removeThe preference that artistFile
    // passes on when it makes a new artist's file name.
    const Settings &s = settings();
    const Outcome out = apply(db, request, s.info, s.prefs.removeThe);
    if (!out.ok) {
        prompter.error(QStringLiteral("The records could not be changed; nothing was replaced.\n\n") + out.error);
        return false;
    }
    prompter.information(QStringLiteral("Replacement complete."));
    return true;
}

} // namespace FindReplace
