/*
 * Appends records to recs one at a time. A DataSet cursor holds the row being filled and
 * RecordRules checks it. The write itself goes through a separately prepared INSERT of every
 * column except the key. Afterwards the cursor row is cancelled, not posted. Call open first;
 * then, for each record, call begin, set values on row(), and call save.
 */
#include "io/RecordAppender.h"

#include "app/Settings.h"
#include "records/RecordRules.h"

#include <QSqlError>
#include <QStringList>

RecordAppender::RecordAppender(const QSqlDatabase &db, Settings &settings, const QDate &today)
    : m_db(db), m_recs(QStringLiteral("recs"), db), m_settings(settings), m_today(today)
{
}

RecordAppender::~RecordAppender() = default;

bool RecordAppender::open(QString *error)
{
    // A cursor whose filter matches no row: a new row costs no reading back.
    m_recs.setFilter(QStringLiteral("RLOC < 0"));
    if (!m_recs.open()) {
        *error = m_recs.lastError();
        return false;
    }
    m_rules = std::make_unique<RecordRules>(m_recs, nullptr, m_settings);
    // The rules see the constructor's date rather than the clock throughout the import.
    m_rules->today = [today = m_today] { return today; };
    QStringList names;
    QStringList marks;
    m_columns.clear();
    for (const DataSet::Column &c : m_recs.columns()) {
        // The key column is left out so the database assigns it; lastRloc reads it back.
        if (c.name.compare(m_recs.keyColumn(), Qt::CaseInsensitive) == 0)
            continue;
        m_columns << c;
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    m_insert = QSqlQuery(m_db);
    if (!m_insert.prepare(QStringLiteral("INSERT INTO recs (%1) VALUES (%2)")
                              .arg(names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))))) {
        *error = m_insert.lastError().text();
        return false;
    }
    return true;
}

bool RecordAppender::begin(QString *error)
{
    // A row begun but never saved is discarded before the new one starts.
    if (m_recs.isEditing())
        m_recs.cancel();
    if (!m_recs.insert()) {
        *error = m_recs.lastError();
        return false;
    }
    return true;
}

bool RecordAppender::save(QString *error)
{
    error->clear();
    if (m_recs.value(QStringLiteral("ARTISTA")).toString().trimmed().isEmpty()
        && m_recs.value(QStringLiteral("ARTISTB")).toString().trimmed().isEmpty()) {
        ++m_withoutArtist;
        m_recs.cancel();
        return true;
    }
    if (m_recs.value(QStringLiteral("RECQTY")).toDouble() <= 0)
        m_recs.setValue(QStringLiteral("RECQTY"), 1);
    // Rules that end the editing themselves count as a refusal too.
    if (!m_rules->checkBeforeSave(m_recs) || !m_recs.isEditing()) {
        if (m_recs.isEditing())
            m_recs.cancel();
        return false;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        const DataSet::Column &c = m_columns.at(i);
        const QVariant value = m_recs.value(c.name);
        // Only text longer than its width is counted. toStorage converts every value for its
        // column's kind and width.
        if (c.kind == DataSet::Kind::Text && c.width > 0 && value.toString().size() > c.width)
            ++m_cut;
        m_insert.bindValue(i, DataSet::toStorage(c.kind, c.width, value));
    }
    const bool written = m_insert.exec();
    // The row went in through m_insert, so the cursor's copy is cancelled whether or not the write
    // succeeded.
    m_recs.cancel();
    if (!written) {
        *error = QStringLiteral("Record %1 of the import could not be saved:\n%2")
                     .arg(m_saved + 1)
                     .arg(m_insert.lastError().text());
        return false;
    }
    ++m_saved;
    return true;
}

qint64 RecordAppender::lastRloc() const
{
    return m_insert.lastInsertId().toLongLong();
}
