/*
 * Backs Modify Selected Records: the columns a user may change with their value kinds and limits,
 * the editor's hint and starting value, a column's stored values to pick from, and the chosen
 * value as question text and as stored form. run ties these together in order: selection check,
 * yes/no question, saving a pending cursor edit, apply under a progress window, cursor refresh,
 * then the unselect question. apply rechecks the column against the fixed list before its name
 * enters the SQL text.
 */
#include "records/ModifySelected.h"

#include "app/Settings.h"
#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

using VT = ModifiableColumn::ValueType;

// Arguments a call leaves out stay 0, so text and true/false columns get no numeric limits, and
// number columns get no width.
ModifiableColumn make(const char *column, const QString &caption, VT type, int width = 0,
                      double minimum = 0, double maximum = 0, int decimals = 0)
{
    ModifiableColumn c;
    c.column = QString::fromLatin1(column);
    c.caption = caption;
    c.type = type;
    c.width = width;
    c.minimum = minimum;
    c.maximum = maximum;
    c.decimals = decimals;
    return c;
}

// The C locale keeps a dot as decimal point whatever the user's locale, and 15 significant digits
// hide binary noise: 0.1 + 0.2 prints as 0.3, and 1000000 stays 1000000.
QString numberText(double v)
{
    return QLocale::c().toString(v, 'g', 15);
}

} // namespace

ModifySelected::ModifySelected(QSqlDatabase db) : m_db(std::move(db)) {}

QList<ModifiableColumn> ModifySelected::columns(const CustomFieldNames &names)
{
    constexpr double kMaxNumber = 1000000;
    QList<ModifiableColumn> list = {
        make("LABEL", QStringLiteral("Label"), VT::String, 35),
        make("STYLE", QStringLiteral("Style"), VT::String, 25),
        make("CONDITION", QStringLiteral("Condition"), VT::String, 50),
        make("INFOA", QStringLiteral("A Side Info Line"), VT::String, 60),
        make("RECCOST", QStringLiteral("Cost"), VT::Float, 0, 0, kMaxNumber, 2),
        make("RECVAL", QStringLiteral("Value"), VT::Float, 0, 0, kMaxNumber, 2),
        make("EP", QStringLiteral("EP"), VT::Boolean),
        make("OSLEEVE", QStringLiteral("Original Sleeve"), VT::Boolean),
        // A record is always at least one copy; the detail editor allows 1 to 999.
        make("RECQTY", QStringLiteral("Quantity"), VT::Float, 0, 1, 999, 0),
        make("CUSTOMS1", names.text1, VT::String, 60),
        make("CUSTOMS2", names.text2, VT::String, 60),
        make("CUSTOMS3", names.text3, VT::String, 60),
        make("CUSTOML1", names.logical1, VT::Boolean),
        make("CUSTOML2", names.logical2, VT::Boolean),
        make("CUSTOMN1", names.number1, VT::Float, 0, 0, kMaxNumber, 2),
        make("CUSTOMN2", names.number2, VT::Float, 0, 0, kMaxNumber, 2),
        make("CUSTOMN3", names.number3, VT::Float, 0, 0, kMaxNumber, 2),
        make("CUSTOMD1", names.date1, VT::DateTime),
        make("CUSTOMD2", names.date2, VT::DateTime),
        make("STARPRINT", QStringLiteral("Print Stars"), VT::Boolean),
        // 0 standard, 1 superscript, 2 subscript.
        make("ASCRIPT", QStringLiteral("A Side Script"), VT::Script, 0, 0, 2, 0),
        make("BSCRIPT", QStringLiteral("B Side Script"), VT::Script, 0, 0, 2, 0),
        make("SLVIMAGE1", QStringLiteral("Sleeve Image 1"), VT::String, 250),
    };
    // Custom captions come from the user, so the order changes with their names; stable_sort keeps
    // list order among equal captions, such as two custom fields given the same name.
    std::stable_sort(list.begin(), list.end(), [](const ModifiableColumn &a, const ModifiableColumn &b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// Matches the column name in any letter case and returns a pointer into `list`, usable only while
// that list lives.
const ModifiableColumn *ModifySelected::find(const QList<ModifiableColumn> &list, const QString &column)
{
    for (const ModifiableColumn &c : list)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString ModifySelected::editorHint(const ModifiableColumn &c)
{
    switch (c.type) {
    case VT::String:
        return QStringLiteral("Enter replacement text");
    case VT::DateTime:
        return QStringLiteral("Enter replacement date");
    case VT::Boolean:
        return QStringLiteral("Select True or False");
    case VT::Float:
    case VT::Script:
        return QStringLiteral("Enter replacement number");
    }
    return QString();
}

// A true/false column starts as true; a number or script column starts at its minimum, e.g.
// Quantity at 1 and Cost at 0.
QVariant ModifySelected::initialValue(const ModifiableColumn &c, const QDate &today)
{
    switch (c.type) {
    case VT::String:
        return QString::fromLatin1(BlankText);
    case VT::DateTime:
        return today;
    case VT::Boolean:
        return true;
    case VT::Float:
    case VT::Script:
        return c.minimum;
    }
    return QVariant();
}

bool ModifySelected::checkSelection(const QList<qint64> &selectedKeys)
{
    if (!selectedKeys.isEmpty())
        return true;
    Prompter::current().error(QStringLiteral("There are no records selected.\nSelect at least one record to modify."));
    return false;
}

QVariantList ModifySelected::existingValues(const ModifiableColumn &c) const
{
    QVariantList out;
    if (c.type == VT::Boolean)
        return out;
    // The column name comes from the fixed list above, never from the user.
    const QString sql = QStringLiteral("SELECT DISTINCT %1 AS ExItems FROM recs ORDER BY %1%2")
                            .arg(c.column, c.type == VT::String ? QStringLiteral(" COLLATE NOCASE") : QString());
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return out;
    // NULL and empty text both become a single '<Blank>' entry, prepended so it leads the list
    // whatever order the blanks arrive in.
    bool blankSeen = false;
    while (q.next()) {
        const QVariant v = q.value(0);
        switch (c.type) {
        case VT::String: {
            const QString s = v.toString();
            if (v.isNull() || s.isEmpty()) {
                if (!blankSeen)
                    out.prepend(QString::fromLatin1(BlankText));
                blankSeen = true;
            } else {
                out << s;
            }
            break;
        }
        case VT::DateTime: {
            // Only the first ten characters are parsed as an ISO date, so any time part after the
            // date is ignored; text that doesn't parse is dropped.
            const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            if (d.isValid())
                out << d;
            break;
        }
        case VT::Float:
        case VT::Script:
            if (!v.isNull() && !v.toString().isEmpty())
                out << v.toDouble();
            break;
        case VT::Boolean:
            break;
        }
    }
    return out;
}

QString ModifySelected::valueText(const ModifiableColumn &c, const QVariant &value)
{
    switch (c.type) {
    case VT::String:
        return value.toString();
    case VT::DateTime: {
        const QDate d = value.toDate();
        // An invalid or missing date reads as 'Blank' in the question; a valid one uses the user's
        // locale short format.
        return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QStringLiteral("Blank");
    }
    case VT::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VT::Float:
    case VT::Script:
        return numberText(value.toDouble());
    }
    return QString();
}

QString ModifySelected::questionText(const ModifiableColumn &c, const QVariant &value)
{
    // For Label set to '<Blank>' this reads 'Update all selected records with', a line break, then
    // '<Blank> entered in Label?'.
    return QStringLiteral("Update all selected records with\n") + valueText(c, value) + QStringLiteral(" entered in ")
         + c.caption + QLatin1Char('?');
}

QVariant ModifySelected::storedValue(const ModifiableColumn &c, const QVariant &value)
{
    switch (c.type) {
    case VT::String: {
        const QString s = value.toString();
        if (value.isNull() || s == QLatin1String(BlankText))
            return QVariant(QMetaType(QMetaType::QString));
        return DataSet::cutToWidth(s, c.width);
    }
    case VT::DateTime: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return d.toString(Qt::ISODate);
    }
    case VT::Boolean:
        return value.toBool() ? 1 : 0;
    case VT::Float:
        // Numbers are clamped, not refused: a Quantity of 0 is stored as 1 and 1500 as 999.
        return qBound(c.minimum, value.toDouble(), c.maximum);
    case VT::Script:
        // Script values are clamped to 0..2, then truncated toward zero, so 1.7 is stored as 1 and
        // -3 as 0.
        return int(qBound(c.minimum, value.toDouble(), c.maximum));
    }
    return QVariant();
}

bool ModifySelected::apply(const QList<qint64> &keys, const ModifiableColumn &c, const QVariant &value,
                           const QDate &today, QString *error) const
{
    // Only a column of the fixed list ever reaches the statement text.
    const QList<ModifiableColumn> allowed = columns(CustomFieldNames());
    // Default CustomFieldNames suffice here because find matches only the column name; captions
    // play no part.
    const ModifiableColumn *known = find(allowed, c.column);
    if (!known) {
        if (error)
            *error = QStringLiteral("The column %1 can not be modified.").arg(c.column);
        return false;
    }
    // Type, width and limits come from the fixed entry, not from the caller's copy; only the
    // caller's caption is kept.
    ModifiableColumn col = *known;
    col.caption = c.caption;

    QString set = QStringLiteral("%1 = ?").arg(col.column);
    QVariantList values = {storedValue(col, value)};
    // For Custom Date 1 the clause becomes 'CUSTOMD1 = ?, SCUSTOMD1 = ?', and both placeholders
    // get the same ISO text or NULL.
    if (col.column == QLatin1String("CUSTOMD1") || col.column == QLatin1String("CUSTOMD2")) {
        // The text copy the grid filters on follows its date.
        set += QStringLiteral(", S%1 = ?").arg(col.column);
        values << storedValue(col, value);
    }
    // updateSelectedRows receives the keys, the SET clause, its values in placeholder order, and
    // today.
    return updateSelectedRows(m_db, keys, set, values, today, error);
}

BulkCommandResult ModifySelected::run(const QList<qint64> &selectedKeys, const ModifiableColumn &c,
                                      const QVariant &value, DataSet *recordTable, const QDate &today) const
{
    // Each early return hands back this untouched result, so the caller sees no change and no
    // unselect request.
    BulkCommandResult result;
    if (!checkSelection(selectedKeys))
        return result;
    Prompter &prompter = Prompter::current();
    if (!prompter.yesNo(questionText(c, value)))
        return result;
    // When the cursor has a pending edit and posting it fails, the command stops before writing
    // anything.
    if (recordTable && recordTable->isEditing() && !recordTable->post())
        return result;
    QString error;
    bool ok;
    {
        // The progress range is given the key count minus one (2 for three rows); the inner block
        // ends the progress scope before the refresh and any message.
        ProgressScope progress(QStringLiteral("Updating selected records"), int(selectedKeys.size()) - 1);
        ok = apply(selectedKeys, c, value, today, &error);
    }
    // The cursor is refreshed after a failed update too, so it reads its row again either way.
    if (recordTable && recordTable->isOpen())
        recordTable->refresh();
    if (!ok) {
        prompter.error(QStringLiteral("The selected records could not be updated.\n\n") + error);
        return result;
    }
    result.changed = true;
    result.clearSelection = prompter.yesNo(QStringLiteral("All selected records have been updated.\n"
                                                          "Click \"Yes\" to unselect the records."));
    return result;
}
