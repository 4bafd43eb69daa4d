/*
 * Implements the Preferences commands: fixed texts for each image target, a bulk UPDATE of an
 * image column in one transaction, and the ask, safety copy, assign and report sequence built
 * around it. It also covers the look-up list queries and small formatting rules for custom field
 * names, dates and currency symbols. AssignDefaultImage touches records only after the user
 * confirms and SafetyCopy::makeOrAsk returns true.
 */
#include "app/Preferences.h"

#include "app/Database.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace Preferences {

QString assignQuestion(ImageTarget target)
{
    switch (target) {
    case ImageTarget::Backgrounds45: return QStringLiteral("Assign the default background image to all 45 records.");
    case ImageTarget::Backgrounds78: return QStringLiteral("Assign the default background image to all 78 records.");
    case ImageTarget::Stars: return QStringLiteral("Assign the default star image to all records.");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString assignOperationName(ImageTarget target)
{
    switch (target) {
    case ImageTarget::Backgrounds45: return QStringLiteral("Assign Default 45 Background");
    case ImageTarget::Backgrounds78: return QStringLiteral("Assign Default 78 Background");
    case ImageTarget::Stars: return QStringLiteral("Assign Default Star");
    }
    return QString();
}

AssignResult assignImageToAll(QSqlDatabase db, ImageTarget target, const QString &file)
{
    AssignResult result;
    if (!db.transaction()) {
        result.error = db.lastError().text();
        return result;
    }
    QSqlQuery q(db);
    bool ok = false;
    if (target == ImageTarget::Stars) {
        ok = q.prepare(QStringLiteral("UPDATE recs SET SIMAGE = :file"));
        q.bindValue(QStringLiteral(":file"), file);
    } else {
        // Background targets match the PB column's text, "45" or "78"; the star target updates
        // every row.
        ok = q.prepare(QStringLiteral("UPDATE recs SET BIMAGE = :file WHERE PB = :speed"));
        q.bindValue(QStringLiteral(":file"), file);
        q.bindValue(QStringLiteral(":speed"),
                    target == ImageTarget::Backgrounds78 ? QStringLiteral("78") : QStringLiteral("45"));
    }
    // When prepare fails, exec is skipped and ok stays false.
    ok = ok && q.exec();
    if (ok)
        result.rows = q.numRowsAffected();
    // Either the statement or the commit failed. The error text comes from the query in the first
    // case and from the connection in the second. rows is reset, so a failed result never reports
    // changed records, and rollback undoes the UPDATE.
    if (!ok || !db.commit()) {
        result.error = ok ? db.lastError().text() : q.lastError().text();
        db.rollback();
        result.rows = 0;
        return result;
    }
    result.ok = true;
    return result;
}

bool AssignDefaultImage(ImageTarget target, const QString &file, const QString &home)
{
    Prompter &prompter = Prompter::current();
    // Cancel ends the command before any safety copy is made.
    if (!prompter.okCancel(assignQuestion(target)))
        return false;
    // A false from makeOrAsk stops the command with the database untouched.
    if (!SafetyCopy::makeOrAsk(home, assignOperationName(target)))
        return false;
    const AssignResult result = assignImageToAll(Database::connection(), target, file);
    if (!result.ok) {
        prompter.error(QStringLiteral("The image could not be assigned; no record was changed.\n") + result.error);
        return false;
    }
    prompter.information(assignCompletedText());
    return true;
}

QStringList lookupValues(QSqlDatabase db, LookupList list)
{
    QString sql;
    switch (list) {
    case LookupList::Locations: sql = QStringLiteral("SELECT DISTINCT JUKENAME FROM LOCATIONS"); break;
    case LookupList::Labels: sql = QStringLiteral("SELECT DISTINCT LABEL FROM LABELS"); break;
    case LookupList::Styles: sql = QStringLiteral("SELECT DISTINCT STYLE FROM STYLES"); break;
    case LookupList::Conditions: sql = QStringLiteral("SELECT DISTINCT CONDITION FROM CONDITIONS"); break;
    }
    QStringList values;
    QSqlQuery q(db);
    // A failed query gives an empty list; no error is reported.
    if (!q.exec(sql))
        return values;
    while (q.next()) {
        const QString v = q.value(0).toString().trimmed();
        // Duplicates are dropped without regard to case, and the first spelling met is kept:
        // "Jukebox" followed by "JUKEBOX" gives the single entry "Jukebox".
        if (!v.isEmpty() && !values.contains(v, Qt::CaseInsensitive))
            values << v;
    }
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return values;
}

int lookupMaxLength(LookupList list)
{
    switch (list) {
    case LookupList::Locations: return 30;
    case LookupList::Labels: return 35;
    case LookupList::Styles: return 25;
    case LookupList::Conditions: return 50;
    }
    // Fallback for a value outside the enum.
    return 30;
}

std::optional<QString> changedCustomFieldName(const QString &current, const std::optional<QString> &answer)
{
    if (!answer)
        return std::nullopt;
    const QString name = answer->trimmed();
    // Example: with current "Notes", the answer "  Notes " trims to "Notes" and gives nullopt,
    // while "Notes2" is returned.
    if (name.isEmpty() || name == current)
        return std::nullopt;
    return name;
}

QString customDateText(const QDate &date)
{
    // An invalid or null QDate is stored as the blank mask, not as an empty string.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : emptyDateMask();
}

QString currencySymbolText(int choice)
{
    switch (choice) {
    case PreferenceValues::Euro: return QStringLiteral("\u20ac");
    case PreferenceValues::EnglishPound: return QStringLiteral("\u00a3");
    // Every other choice, 0 included, gives "$".
    default: return QStringLiteral("$");
    }
}

bool currencySymbolAfter(int choice)
{
    // Only the euro sign goes after the amount.
    return choice == PreferenceValues::Euro;
}

} // namespace Preferences
