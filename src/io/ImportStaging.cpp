#include "io/ImportStaging.h"

#include "io/CsvReader.h"
#include "lists/ArtistNames.h"
#include "platform/DataSet.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace ImportFields;

namespace ImportStaging {

Values valuesOfLine(const QStringList &line, const Assignment &a)
{
    Values values;
    for (int f = 0; f < FieldCount; ++f) {
        const int k = a.column[f];
        if (f == Rpm && !a.fixedSpeed.isEmpty())
            continue;
        if (f == ArtistB && a.artistsCombined)
            continue;
        if (k > 0 && k <= line.size())
            values[f] = line.at(k - 1).trimmed();
    }
    return values;
}

void completeValues(Values &values, const Assignment &a, bool removeThe)
{
    if (a.artistsCombined) {
        const QString combined = values[ArtistA].trimmed();
        const QString separator = a.artistSeparator.trimmed();
        const qsizetype at = a.splitArtists && !separator.isEmpty() ? combined.indexOf(separator) : -1;
        if (at >= 0) {
            values[ArtistA] = combined.left(at).trimmed();
            values[ArtistB] = combined.mid(at + separator.size()).trimmed();
        } else {
            values[ArtistA] = combined;
            values[ArtistB] = combined;
        }
    }
    if (!a.assigned(FileA))
        values[FileA] = MakeArtistFileName(values[ArtistA], removeThe);
    if (!a.assigned(FileB))
        values[FileB] = MakeArtistFileName(values[ArtistB], removeThe);
}

bool isBlankLine(const QStringList &line)
{
    for (const QString &v : line)
        if (!v.trimmed().isEmpty())
            return false;
    return true;
}

Writer::Writer(const QSqlDatabase &db)
    : m_db(db)
{
    QStringList names;
    QStringList marks;
    for (const FieldInfo &f : fields()) {
        names << QLatin1String(f.staging);
        marks << QStringLiteral("?");
    }
    m_insertSql = QStringLiteral("INSERT INTO IMPORTDATA (%1) VALUES (%2)").arg(names.join(QLatin1String(", ")),
                                                                                 marks.join(QLatin1String(", ")));
}

bool Writer::clear(QString *error)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("DELETE FROM IMPORTDATA"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool Writer::add(const Values &values, QString *error)
{
    if (!m_insert.isPrepared() && !m_insert.prepare(m_db, m_insertSql)) {
        *error = m_insert.lastError();
        return false;
    }
    // The statement reads the texts while it runs: they live until then.
    std::array<QVariant, FieldCount> bound;
    for (size_t i = 0; i < values.size(); ++i) {
        bound[i] = DataSet::cutToWidth(values[i], Width);
        m_insert.bind(int(i), bound[i]);
    }
    if (!m_insert.exec()) {
        *error = m_insert.lastError();
        return false;
    }
    return true;
}

Result stageCsvFile(const QSqlDatabase &db, const QString &path, char separator, const Assignment &a,
                    bool removeThe)
{
    Result result;
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    Writer writer(db);
    QString problem;
    int failedLine = 0;
    bool header = true;
    if (writer.clear(&problem)) {
        const Csv::ReadResult read = Csv::readFile(path, separator, [&](const QStringList &line, int number) {
            if (header) {
                header = false;
                return true;
            }
            if (isBlankLine(line))
                return true;
            Values values = valuesOfLine(line, a);
            completeValues(values, a, removeThe);
            if (!writer.add(values, &problem)) {
                failedLine = number;
                return false;
            }
            ++result.rows;
            return true;
        });
        if (!read.ok && problem.isEmpty())
            problem = read.error;
        else if (!read.ok)
            problem = QStringLiteral("Line %1 of the file %2 could not be staged:\n%3")
                          .arg(failedLine)
                          .arg(QFileInfo(path).fileName(), problem);
    }
    if (!problem.isEmpty() || !conn.commit()) {
        result.error = problem.isEmpty() ? conn.lastError().text() : problem;
        conn.rollback();
        result.rows = 0;
        return result;
    }
    result.ok = true;
    return result;
}

int stagedCount(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM IMPORTDATA")) && q.next())
        return q.value(0).toInt();
    return 0;
}

} // namespace ImportStaging
