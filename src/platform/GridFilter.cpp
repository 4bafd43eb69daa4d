/*
 * Builds, shows, edits and stores grid filters as trees of FilterNode conditions and AND/OR
 * groups. conditionSql turns one condition into SQL, taking the quoted column name only from the
 * matching declared GridColumn and binding the value as a '?' parameter. toSql joins those
 * fragments up the tree, keeping the values in the order of their marks. displayText walks the
 * same tree for the filter bar, and columnFilter, withoutColumn and withColumnFilter treat the
 * children of a top-level AND as per-column filters, with simplified tidying the result. Trees go
 * to and from JSON by the operator keys in kOps, and loadFilterFile checks a tree it reads against
 * the grid's columns.
 */
#include "platform/GridFilter.h"

#include "platform/AtomicFile.h"

#include "platform/CaseFolding.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace {

// One row of kOps: an operator with its three wordings, so saving, the dialogs and the filter bar
// all read them from one place.
struct OpInfo {
    FilterOp op;
    const char *key;     // file name of the operator
    const char *caption; // dialog wording
    const char *shown;   // filter bar wording
};

// Row order is the order allFilterOps returns. The key strings are what toJson writes and fromJson
// looks up, so renaming a key makes files saved with the old key fail to load.
const OpInfo kOps[] = {
    {FilterOp::Equal, "equal", "equals", "="},
    {FilterOp::NotEqual, "notEqual", "does not equal", "<>"},
    {FilterOp::Less, "less", "is less than", "<"},
    {FilterOp::LessOrEqual, "lessOrEqual", "is less than or equal to", "<="},
    {FilterOp::Greater, "greater", "is greater than", ">"},
    {FilterOp::GreaterOrEqual, "greaterOrEqual", "is greater than or equal to", ">="},
    {FilterOp::Like, "like", "is like", "like"},
    {FilterOp::NotLike, "notLike", "is not like", "not like"},
    {FilterOp::BeginsWith, "beginsWith", "begins with", "begins with"},
    {FilterOp::EndsWith, "endsWith", "ends with", "ends with"},
    {FilterOp::Contains, "contains", "contains", "contains"},
    {FilterOp::NotContains, "notContains", "does not contain", "does not contain"},
    {FilterOp::Blank, "blank", "is blank", "is blank"},
    {FilterOp::NonBlank, "nonBlank", "is not blank", "is not blank"},
};

// Linear lookup in kOps; an operator missing from the table falls back to the Equal row rather
// than failing.
const OpInfo &info(FilterOp op)
{
    for (const auto &i : kOps)
        if (i.op == op)
            return i;
    return kOps[0];
}

// Escapes LIKE's wildcards so a typed text matches literally.
QString escapeLike(const QString &text)
{
    // Example: 50%_off becomes 50\%\_off, so BeginsWith matches those characters themselves
    // instead of any text or any one character.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Wraps a column name in double quotes as an SQL identifier; conditionSql passes the declared
// column's name, not the name stored in the node.
QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The value as the column stores it.
QVariant storedValue(const GridColumn &col, const QVariant &v)
{
    switch (col.type) {
    case GridColumn::Type::Integer:
    case GridColumn::Type::Real:
    case GridColumn::Type::Currency: {
        // A typed string is trimmed and parsed with the C locale, so ' 2.5 ' binds as the double
        // 2.5, while text that does not parse, such as '2,5', is bound unchanged as a string.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
            return ok ? QVariant(d) : v;
        }
        return v;
    }
    case GridColumn::Type::Bool:
        // Bools bind as 1 or 0, matching the coalesce(...,0) left side that conditionSql builds
        // for them.
        return v.toBool() ? 1 : 0;
    case GridColumn::Type::Date:
        // A QDate binds as its ISO text (yyyy-MM-dd); any other value is bound as its string.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString();
    case GridColumn::Type::Text:
        break;
    }
    return v.toString();
}

// The value as the filter bar writes it: check states as Checked/Unchecked, numbers in the C
// locale with up to 15 significant digits (2.50 shows as 2.5), dates in ISO form, and texts in
// single quotes, as in Style = 'Rock'.
QString shownValue(const GridColumn &col, const QVariant &v)
{
    switch (col.type) {
    case GridColumn::Type::Bool:
        return v.toBool() ? QStringLiteral("Checked") : QStringLiteral("Unchecked");
    case GridColumn::Type::Integer:
    case GridColumn::Type::Real:
    case GridColumn::Type::Currency:
        // A number held as a string is shown as typed, not reformatted.
        if (v.typeId() != QMetaType::QString)
            return QLocale::c().toString(v.toDouble(), 'g', 15);
        return v.toString();
    case GridColumn::Type::Date:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString();
    case GridColumn::Type::Text:
        break;
    }
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

SqlFragment conditionSql(const GridColumn &col, FilterOp op, const QVariant &value)
{
    const QString c = quoted(col.name);
    // Text and date columns also count an empty string as blank; only text columns compare without
    // regard to letter case.
    const bool text = col.type == GridColumn::Type::Text || col.type == GridColumn::Type::Date;
    const QString nocase = col.type == GridColumn::Type::Text ? QStringLiteral(" COLLATE NOCASE") : QString();
    // A NULL check box compares as 0, so Equal to unchecked also matches rows that were never set.
    const QString lhs = col.type == GridColumn::Type::Bool ? QStringLiteral("coalesce(%1,0)").arg(c) : c;
    // One comparison with one bound value; example: text column Style, Equal, 'Rock' gives "Style"
    // = ? COLLATE NOCASE with 'Rock' bound.
    auto cmp = [&](const char *sym) {
        return SqlFragment{lhs + QLatin1Char(' ') + QLatin1String(sym) + QStringLiteral(" ?") + nocase,
                           {storedValue(col, value)}};
    };
    auto like = [&](const QString &pattern, bool negate) {
        // Letter case does not matter for any letter (CaseFolding).
        QVariantList values;
        // The test and its bound values come from CaseFolding::likeCondition. A negated test is
        // wrapped in IS NULL OR, so a NULL column counts as not matching instead of dropping the
        // row.
        const QString test = CaseFolding::likeCondition(c, pattern, &values, negate);
        return SqlFragment{negate ? QStringLiteral("(%1 IS NULL OR %2)").arg(c, test) : test, values};
    };
    const QString v = value.toString();
    switch (op) {
    case FilterOp::Equal: return cmp("=");
    case FilterOp::NotEqual: {
        SqlFragment f = cmp("<>");
        // In SQL, NULL <> ? is not true, so rows with no value are added explicitly: they do not
        // equal the given value.
        f.sql = QStringLiteral("(%1 IS NULL OR %2)").arg(c, f.sql);
        return f;
    }
    case FilterOp::Less: return cmp("<");
    case FilterOp::LessOrEqual: return cmp("<=");
    case FilterOp::Greater: return cmp(">");
    case FilterOp::GreaterOrEqual: return cmp(">=");
    case FilterOp::Like:
    case FilterOp::NotLike: {
        // The user's own % and _ wildcards stay; '*' works like '%'.
        QString pattern = v;
        // Backslashes are doubled, as escapeLike does, so a typed backslash stays literal; '*'
        // then becomes '%', e.g. A*b* turns into A%b%.
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
        return like(pattern, op == FilterOp::NotLike);
    }
    // These four escape the typed text and add their own wildcards: BeginsWith on ab gives the
    // pattern ab%.
    case FilterOp::BeginsWith: return like(escapeLike(v) + QLatin1Char('%'), false);
    case FilterOp::EndsWith: return like(QLatin1Char('%') + escapeLike(v), false);
    case FilterOp::Contains: return like(QLatin1Char('%') + escapeLike(v) + QLatin1Char('%'), false);
    case FilterOp::NotContains: return like(QLatin1Char('%') + escapeLike(v) + QLatin1Char('%'), true);
    // Blank tests bind no value; on a numeric or bool column only NULL is blank.
    case FilterOp::Blank:
        return {text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c) : QStringLiteral("%1 IS NULL").arg(c), {}};
    case FilterOp::NonBlank:
        return {text ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c) : QStringLiteral("%1 IS NOT NULL").arg(c), {}};
    }
    // Reached only for an op value outside the enum: an empty fragment, which a parent group
    // leaves out.
    return {};
}

} // namespace

QString filterOpCaption(FilterOp op) { return QString::fromLatin1(info(op).caption); }

QList<FilterOp> allFilterOps()
{
    QList<FilterOp> out;
    for (const auto &i : kOps)
        out << i.op;
    return out;
}

bool filterOpTakesValue(FilterOp op) { return op != FilterOp::Blank && op != FilterOp::NonBlank; }

FilterNode FilterNode::condition(const QString &column, FilterOp op, const QVariant &value)
{
    FilterNode n;
    n.m_kind = Kind::Condition;
    // Column names are stored upper case so columnsUsed and the per-column edits can compare them
    // with ==. The value is dropped for Blank/NonBlank.
    n.m_column = column.toUpper();
    n.m_op = op;
    n.m_value = filterOpTakesValue(op) ? value : QVariant();
    return n;
}

FilterNode FilterNode::group(Join join, const QList<FilterNode> &children)
{
    FilterNode n;
    // The kind stays Group, the default; children are copied as given, empty ones included.
    n.m_join = join;
    n.m_children = children;
    return n;
}

bool FilterNode::isEmpty() const
{
    if (m_kind == Kind::Condition)
        return false;
    // A group is empty when every child is, so nested groups with no conditions count as no
    // filter, and so does a group with no children.
    for (const auto &c : m_children)
        if (!c.isEmpty())
            return false;
    return true;
}

QStringList FilterNode::columnsUsed() const
{
    if (m_kind == Kind::Condition)
        return {m_column};
    // Names keep the order of first use, e.g. A=1 AND (B=2 OR A=3) gives A, B.
    QStringList out;
    for (const auto &c : m_children)
        for (const auto &name : c.columnsUsed())
            if (!out.contains(name))
                out << name;
    return out;
}

bool FilterNode::isValidFor(const GridColumns &columns, QString *badColumn) const
{
    // Stops at the first used name that is undeclared or not filterable, and reports it through
    // badColumn.
    for (const auto &name : columnsUsed()) {
        const int i = gridColumnIndex(columns, name);
        if (i < 0 || !columns[i].filterable) {
            if (badColumn)
                *badColumn = name;
            return false;
        }
    }
    return true;
}

SqlFragment FilterNode::toSql(const GridColumns &columns) const
{
    if (m_kind == Kind::Condition) {
        const int i = gridColumnIndex(columns, m_column);
        // An undeclared column gives an empty fragment, which the parent group skips, so an
        // unknown name never reaches the SQL.
        if (i < 0)
            return {};
        return conditionSql(columns[i], m_op, m_value);
    }
    SqlFragment out;
    QStringList parts;
    // Values are appended in the same order as the parts, keeping them aligned with the '?' marks:
    // for Style = 'Rock' AND an OR group, the OR group's values follow 'Rock'.
    for (const auto &child : m_children) {
        const SqlFragment f = child.toSql(columns);
        if (f.isEmpty())
            continue;
        // A child group is always parenthesised, even with one child, so an OR inside an AND keeps
        // its precedence.
        parts << (child.isGroup() ? QLatin1Char('(') + f.sql + QLatin1Char(')') : f.sql);
        out.values += f.values;
    }
    // With no parts left the SQL is empty, meaning no WHERE condition.
    out.sql = parts.join(m_join == Join::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    return out;
}

QString FilterNode::displayText(const GridColumns &columns) const
{
    if (m_kind == Kind::Condition) {
        const int i = gridColumnIndex(columns, m_column);
        if (i < 0)
            return {};
        const GridColumn &col = columns[i];
        QString text = col.caption + QLatin1Char(' ') + QString::fromLatin1(info(m_op).shown);
        if (filterOpTakesValue(m_op))
            text += QLatin1Char(' ') + shownValue(col, m_value);
        return text;
    }
    QStringList parts;
    for (const auto &child : m_children) {
        const QString t = child.displayText(columns);
        if (t.isEmpty())
            continue;
        // Parentheses go only around child groups with more than one child; a group with one child
        // reads as its condition.
        const bool paren = child.isGroup() && child.m_children.size() > 1;
        parts << (paren ? QLatin1Char('(') + t + QLatin1Char(')') : t);
    }
    return parts.join(m_join == Join::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

std::optional<FilterNode> FilterNode::columnFilter(const QString &column) const
{
    const QString name = column.toUpper();
    if (isEmpty())
        return std::nullopt;
    // A tree whose conditions all use this column is returned whole, which covers a single
    // condition and an OR group such as Style = 'Rock' OR Style = 'Pop'.
    if (columnsUsed() == QStringList{name})
        return *this;
    // Otherwise only a top-level AND splits into per-column parts. Children that mix this column
    // with others are not counted, and several matching children come back as a new AND group.
    if (m_kind == Kind::Group && m_join == Join::And) {
        QList<FilterNode> mine;
        for (const auto &c : m_children)
            if (!c.isEmpty() && c.columnsUsed() == QStringList{name})
                mine << c;
        if (mine.size() == 1)
            return mine.first();
        if (mine.size() > 1)
            return group(Join::And, mine);
    }
    return std::nullopt;
}

FilterNode FilterNode::withoutColumn(const QString &column) const
{
    const QString name = column.toUpper();
    // The tree is cleared when this column is its only one.
    if (isEmpty() || columnsUsed() == QStringList{name})
        return FilterNode();
    // From a top-level AND, every child using only this column is dropped, along with empty
    // children; any other tree is kept as it is, since its conditions cannot be separated.
    if (m_kind == Kind::Group && m_join == Join::And) {
        FilterNode out = group(Join::And);
        for (const auto &c : m_children)
            if (!c.isEmpty() && c.columnsUsed() != QStringList{name})
                out.m_children << c;
        return out;
    }
    return *this;
}

FilterNode FilterNode::withColumnFilter(const QString &column, const std::optional<FilterNode> &node) const
{
    const QString name = column.toUpper();
    const FilterNode rest = withoutColumn(column);
    FilterNode out = group(Join::And);
    // The rest's AND children are spliced into one flat top-level AND group; any other rest
    // becomes a single child.
    if (!rest.isEmpty()) {
        if (rest.isGroup() && rest.m_join == Join::And)
            out.m_children = rest.m_children;
        else
            out.m_children << rest;
    }
    if (node && !node->isEmpty()) {
        // The column keeps its place among the conditions.
        int at = int(out.m_children.size());
        // at counts the non-empty children before the column's first own child, which is also its
        // index in the rest, because the rest drops just those children. Example: [A, B, C]
        // replacing B gives rest [A, C], at 1, then [A, B', C]. A column new to the filter goes at
        // the end.
        if (m_kind == Kind::Group && m_join == Join::And) {
            int kept = 0;
            for (const auto &c : m_children) {
                if (c.isEmpty())
                    continue;
                if (c.columnsUsed() == QStringList{name}) {
                    at = kept;
                    break;
                }
                ++kept;
            }
        }
        out.m_children.insert(qMin(at, int(out.m_children.size())), *node);
    }
    // simplified drops empty children and collapses one-child groups below the top, so a
    // replacement node wrapped in a single-child group lands as its condition.
    return out.simplified();
}

FilterNode FilterNode::simplified() const
{
    if (m_kind == Kind::Condition)
        return *this;
    // The top stays a group even with one child, so per-column conditions remain top-level
    // children; below it, AND[OR[X], AND[]] becomes AND[X].
    FilterNode out = group(m_join);
    for (const auto &c : m_children) {
        if (c.isEmpty())
            continue;
        FilterNode s = c.simplified();
        if (s.isGroup() && s.m_children.size() == 1)
            s = s.m_children.first();
        out.m_children << s;
    }
    return out;
}

QJsonObject FilterNode::toJson() const
{
    QJsonObject o;
    // A condition writes its column, its op key and, when the operator takes one, its value; a
    // group writes its join as and/or and its items in order.
    if (m_kind == Kind::Condition) {
        o[QStringLiteral("column")] = m_column;
        o[QStringLiteral("op")] = QString::fromLatin1(info(m_op).key);
        if (filterOpTakesValue(m_op))
            o[QStringLiteral("value")] = QJsonValue::fromVariant(m_value);
        return o;
    }
    o[QStringLiteral("join")] = m_join == Join::And ? QStringLiteral("and") : QStringLiteral("or");
    QJsonArray items;
    for (const auto &c : m_children)
        items.append(c.toJson());
    o[QStringLiteral("items")] = items;
    return o;
}

std::optional<FilterNode> FilterNode::fromJson(const QJsonObject &json)
{
    // An object with a column key is read as a condition; an unknown op key rejects it.
    if (json.contains(QStringLiteral("column"))) {
        const QString key = json.value(QStringLiteral("op")).toString();
        for (const auto &i : kOps)
            if (key == QLatin1String(i.key))
                return condition(json.value(QStringLiteral("column")).toString(), i.op,
                                 json.value(QStringLiteral("value")).toVariant());
        return std::nullopt;
    }
    const QString join = json.value(QStringLiteral("join")).toString();
    // The join must be exactly and or or, so an empty object, such as one from a missing filter
    // key, is rejected here.
    if (join != QLatin1String("and") && join != QLatin1String("or"))
        return std::nullopt;
    FilterNode n = group(join == QLatin1String("and") ? Join::And : Join::Or);
    for (const auto &item : json.value(QStringLiteral("items")).toArray()) {
        auto child = fromJson(item.toObject());
        // One unreadable child rejects the whole tree.
        if (!child)
            return std::nullopt;
        n.m_children << *child;
    }
    return n;
}

bool FilterNode::operator==(const FilterNode &o) const
{
    // Compares every field, including those the kind does not use; condition and group leave those
    // at their defaults.
    return m_kind == o.m_kind && m_join == o.m_join && m_children == o.m_children && m_column == o.m_column
           && m_op == o.m_op && m_value == o.m_value;
}

bool saveFilterFile(const QString &path, const FilterNode &filter, QString *error)
{
    QJsonObject doc;
    // The tree is stored under a filter key, which loadFilterFile reads back.
    doc[QStringLiteral("filter")] = filter.toJson();
    return AtomicFile::write(path, QJsonDocument(doc).toJson(), error);
}

std::optional<FilterNode> loadFilterFile(const QString &path, const GridColumns &columns, QString *error)
{
    auto fail = [&](const QString &why) -> std::optional<FilterNode> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    QJsonParseError parse;
    // Only the first 1 << 20 bytes (1 MiB) are read, so a longer file reaches the parser
    // truncated.
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(1 << 20), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("The file is not a saved filter."));
    const auto node = FilterNode::fromJson(doc.object().value(QStringLiteral("filter")).toObject());
    if (!node)
        return fail(QStringLiteral("The file is not a saved filter."));
    QString bad;
    // A well-formed filter is still refused when it names a column this grid does not declare or
    // does not allow to be filtered.
    if (!node->isValidFor(columns, &bad))
        return fail(QStringLiteral("The filter uses the column \"%1\", which cannot be filtered here.").arg(bad));
    // Simplified before use, so a file with empty or one-child groups yields the same shape the
    // editing methods produce.
    return node->simplified();
}
