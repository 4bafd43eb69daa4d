/*
 * Finds the records whose display artist, A side title or B side title contains a typed text, in
 * any letter case. checkInput vets the window's input and containsPattern escapes the text. search
 * installs case folding on the connection, binds the resulting condition and reads back each hit's
 * key, record number and three display fields.
 */
#include "records/RecordFind.h"

#include "platform/CaseFolding.h"

#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>

RecordFind::RecordFind(QSqlDatabase db) : m_db(std::move(db)) {}

const QList<RecordFind::Field> &RecordFind::fields()
{
    static const QList<Field> list = {
        {QStringLiteral("Display Artist"), QStringLiteral("DISPARTIST")},
        {QStringLiteral("A Side Title"), QStringLiteral("SONGA")},
        {QStringLiteral("B Side Title"), QStringLiteral("SONGB")},
    };
    return list;
}

bool RecordFind::checkInput(int fieldIndex, const QString &text)
{
    // fieldIndex -1, the window's 'nothing chosen', fails here, as does any index past the list;
    // text of spaces only counts as none.
    if (fieldIndex < 0 || fieldIndex >= fields().size()) {
        Prompter::current().error(QStringLiteral("No find field selected."));
        return false;
    }
    if (text.trimmed().isEmpty()) {
        Prompter::current().error(QStringLiteral("No find text entered."));
        return false;
    }
    return true;
}

QString RecordFind::containsPattern(const QString &text)
{
    QString escaped;
    const QString t = text.trimmed();
    escaped.reserve(t.size() + 2);
    // Backslash, % and _ each get a backslash in front, so a typed '50%_off' becomes
    // '%50\%\_off%'.
    for (QChar ch : t) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QList<RecordFind::Found> RecordFind::search(int fieldIndex, const QString &text, QString *error) const
{
    QList<Found> out;
    if (fieldIndex < 0 || fieldIndex >= fields().size())
        return out;
    const QString column = fields().at(fieldIndex).column; // fixed list
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // The text is bound, so an apostrophe is just a character; the letter
    // case of any letter does not matter (CaseFolding).
    CaseFolding::install(m_db);
    QVariantList values;
    // likeCondition fills `values` with the binds its condition needs, and they are bound below in
    // the same order.
    const QString match = CaseFolding::likeCondition(column, containsPattern(text), &values);
    // RLOC follows the field in ORDER BY, so rows with equal text keep a fixed order between
    // searches.
    q.prepare(QStringLiteral("SELECT RLOC, RECNUM, DISPARTIST, SONGA, SONGB FROM recs"
                             " WHERE %1 ORDER BY %2 COLLATE NOCASE, RLOC")
                  .arg(match, column));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return out;
    }
    while (q.next()) {
        Found f;
        f.rloc = q.value(0).toLongLong();
        f.recnum = q.value(1).toDouble();
        f.displayArtist = q.value(2).toString();
        f.songA = q.value(3).toString();
        f.songB = q.value(4).toString();
        out << f;
    }
    return out;
}

QString RecordFind::resultHeading(int count)
{
    // For 12 hits this gives 'Search Results - Found 12'.
    return QStringLiteral("Search Results - Found ") + QString::number(count);
}
