/*
 * Imports a DBF file by turning each record of a DbfTable that is not marked deleted into staging
 * values under the user's field assignment. The values go to the staging table inside one
 * transaction, and the staged rows are then handed to RecordImport::importStaged with the same
 * choices the CSV import uses. valuesOfRecord builds one record's values, and longValues counts
 * the values their record fields will cut. importFile drives both while it walks the table from
 * first() to the end. The staging commit must succeed before the import step runs, so a read
 * failure ends in a rollback and goes no further.
 */
#include "io/DbfImport.h"

#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfTable.h"
#include "lists/ArtistNames.h"
#include "platform/Progress.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

using namespace ImportFields;

namespace DbfImport {

QString useFileLocation()
{
    return QStringLiteral("<Use DBF Data>");
}

QStringList importLocations(const QSqlDatabase &db, bool locationAssigned)
{
    // The shared list's first entry belongs to the CSV import; useFileLocation() takes its place
    // only when the file supplies a location.
    QStringList list = RecordImport::importLocations(db);
    list.removeFirst(); // the CSV import's own first item
    if (locationAssigned)
        list.prepend(useFileLocation());
    return list;
}

ImportStaging::Values valuesOfRecord(const DbfTable &table, const Assignment &a, bool removeThe)
{
    ImportStaging::Values values;
    for (int f = 0; f < FieldCount; ++f) {
        // When the assignment fixes a speed, the Rpm column is not read, and importFile passes
        // that speed on as the run's fixed speed.
        if (f == Rpm && !a.fixedSpeed.isEmpty())
            continue;
        if (f == ArtistB && a.artistsCombined)
            continue;
        // Columns are counted from 1, and 0 means unassigned, so column 3 reads the table's field
        // 2.
        if (a.column[f] > 0)
            values[f] = table.text(a.column[f] - 1);
    }
    if (a.artistsCombined) {
        const QString combined = values[ArtistA];
        const QString separator = a.artistSeparator.trimmed();
        // Example: for "Smith / Jones" with the separator " / ", trimming gives "/", which is
        // found at index 6, so ArtistA is "Smith" and ArtistB is "Jones". With no separator, or
        // none found in the text, both sides hold the whole combined text.
        const qsizetype at = a.splitArtists && !separator.isEmpty() ? combined.indexOf(separator) : -1;
        if (at >= 0) {
            values[ArtistA] = combined.left(at).trimmed();
            values[ArtistB] = combined.mid(at + separator.size()).trimmed();
        } else {
            values[ArtistB] = combined;
        }
    }
    if (!a.assigned(FileA))
        values[FileA] = MakeArtistFileName(values[ArtistA].trimmed(), removeThe);
    if (!a.assigned(FileB))
        values[FileB] = MakeArtistFileName(values[ArtistB].trimmed(), removeThe);
    return values;
}

int longValues(const ImportStaging::Values &values, const QHash<QString, int> &widths)
{
    int count = 0;
    for (const FieldInfo &f : fields()) {
        // Widths are looked up by the upper-cased record name, and a missing name falls back to
        // ImportStaging::Width, which also caps the limit. Example: with a width of 40 and a Width
        // of 60, a value of 45 characters counts.
        const int width = widths.value(QString::fromLatin1(f.record).toUpper(), ImportStaging::Width);
        if (values[f.field].size() > qMin(width, ImportStaging::Width))
            ++count;
    }
    return count;
}

QString cutValuesMessage(int count)
{
    return count == 1 ? QStringLiteral("1 value was longer than its record field and was cut to the field's width.")
                      : QStringLiteral("%1 values were longer than their record fields and were cut to the fields' "
                                       "widths.")
                            .arg(count);
}

Result importFile(const QSqlDatabase &db, const QString &path, const Assignment &a,
                  const RecordImport::Choices &choices, Settings &settings)
{
    Result result;
    DbfTable table;
    if (!table.open(path)) {
        result.error = table.errorString();
        return result;
    }
    if (choices.replaceExisting && session().dataReplaced) {
        result.error = RecordImport::replacedAgainMessage();
        return result;
    }
    const QHash<QString, int> widths = ImportStaging::recordWidths(db);

    // Staging in its own transaction, as the CSV import stages its file.
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    ImportStaging::Writer writer(db);
    QString problem;
    int cut = 0;
    int staged = 0;
    if (writer.clear(&problem)) {
        Progress::current().begin(QStringLiteral("Reading %1 records").arg(table.recordCount()), table.recordCount());
        for (bool more = table.first(); more; more = table.next()) {
            const ImportStaging::Values values = valuesOfRecord(table, a, settings.prefs.removeThe);
            cut += longValues(values, widths);
            if (!writer.add(values, &problem)) {
                // staged + 1 numbers the failed record among the records not marked deleted, since
                // only those are walked.
                problem = QStringLiteral("Record %1 of the file %2 could not be read:\n%3")
                              .arg(staged + 1)
                              .arg(QDir::toNativeSeparators(path), problem);
                break;
            }
            if (++staged % 500 == 0)
                Progress::current().setPosition(staged);
        }
    }
    // A failure while clearing or adding, or a failed commit, rolls the staging back and returns
    // before importStaged is reached.
    if (!problem.isEmpty() || !conn.commit()) {
        result.error = problem.isEmpty() ? conn.lastError().text() : problem;
        conn.rollback();
        Progress::current().end();
        return result;
    }
    // The file is closed before the import step, which works only from the staged rows.
    table.close();

    RecordImport::Choices run = choices;
    // A fixed speed chosen for the run takes precedence; the assignment's speed applies only when
    // the run's speed is empty.
    if (run.fixedSpeed.isEmpty())
        run.fixedSpeed = a.fixedSpeed;
    const RecordImport::Result imported = RecordImport::importStaged(db, run, settings);
    result.ok = imported.ok;
    result.imported = imported.imported;
    result.error = imported.error;
    // The cut and artist counts are reported only for a successful import and are zero otherwise.
    result.cutValues = imported.ok ? cut : 0;
    result.withoutArtist = imported.ok ? imported.withoutArtist : 0;
    return result;
}

} // namespace DbfImport
