/*
 * Stages the data lines of an import file in IMPORTDATA. stageCsvFile runs Csv::readFile on a
 * helper thread. There each line passes through valuesOfLine, the speed check, completeValues and
 * cutValues into a Batch. Batches travel through a bounded Handoff to the calling thread, which
 * writes them with a Writer inside one transaction. A refusal, a failed row or a read error rolls
 * that transaction back. keptWidths reads the recs column widths from the schema, so staged values
 * already fit the record fields they end in.
 */
#include "io/ImportStaging.h"

#include "io/CsvReader.h"
#include "lists/ArtistNames.h"
#include "platform/DataSet.h"
#include "platform/Progress.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

using namespace ImportFields;

namespace ImportStaging {

// Rpm under a fixed speed and ArtistB under combined artists are never read, so they stay null
// QStrings even when a column is still set for them.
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
        // Only the first occurrence splits: "X / Y / Z" with "/" gives ArtistA "X" and ArtistB "Y
        // / Z". A blank separator or no match takes the branch that copies the whole text to both
        // sides.
        const qsizetype at = a.splitArtists && !separator.isEmpty() ? combined.indexOf(separator) : -1;
        if (at >= 0) {
            values[ArtistA] = combined.left(at).trimmed();
            values[ArtistB] = combined.mid(at + separator.size()).trimmed();
        } else {
            values[ArtistA] = combined;
            values[ArtistB] = combined;
        }
    }
    // Runs after the split, so a generated file name follows each side's own artist rather than
    // the combined text.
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

QString cutClean(const QString &value, int width, bool *cut)
{
    if (cut)
        *cut = width > 0 && value.size() > width;
    // A width of zero or less means no limit: the value comes back unchanged and *cut stays false.
    if (width <= 0 || value.size() <= width)
        return value;
    // For example, if cutToWidth keeps "abc  " of "abc  def" at width 5, the result is "abc" with
    // *cut true. Blanks are dropped only after a cut.
    QString kept = DataSet::cutToWidth(value, width);
    qsizetype end = kept.size();
    while (end > 0 && kept.at(end - 1).isSpace())
        --end;
    kept.truncate(end);
    return kept;
}

QHash<QString, int> recordWidths(const QSqlDatabase &db)
{
    QHash<QString, int> widths;
    static const QRegularExpression varchar(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(recs)")))
        while (q.next()) {
            // VARCHAR(40) and "char ( 40 )" both give 40. Types without CHAR(n), such as INTEGER,
            // get no entry.
            const QRegularExpressionMatch m = varchar.match(q.value(2).toString());
            if (m.hasMatch())
                widths.insert(q.value(1).toString().toUpper(), m.captured(1).toInt());
        }
    return widths;
}

Widths keptWidths(const QSqlDatabase &db)
{
    const QHash<QString, int> record = recordWidths(db);
    Widths widths;
    for (const FieldInfo &f : fields())
        widths[f.field] = qMin(Width, record.value(QString::fromLatin1(f.record).toUpper(), Width));
    return widths;
}

int cutValues(Values &values, const Widths &widths)
{
    int count = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        bool cut = false;
        values[i] = cutClean(values[i], widths[i], &cut);
        count += cut ? 1 : 0;
    }
    return count;
}

Writer::Writer(const QSqlDatabase &db)
    : m_db(db)
{
    QStringList names;
    QStringList marks;
    // Names and placeholders follow fields() order, which is Field order, so bind position i takes
    // field i.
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
    // Prepared on the first row, then reused for every later one.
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

bool Writer::add(const Utf8Values &values, QString *error)
{
    if (!m_insert.isPrepared() && !m_insert.prepare(m_db, m_insertSql)) {
        *error = m_insert.lastError();
        return false;
    }
    sqlite3_stmt *const statement = m_insert.statement();
    for (int i = 0; i < FieldCount; ++i) {
        const auto &[data, size] = values[i];
        // SQLITE_STATIC lets SQLite use the bytes without copying them. That is why they must stay
        // unchanged until exec returns.
        if (data)
            sqlite3_bind_text(statement, i + 1, data, int(size), SQLITE_STATIC);
        else
            sqlite3_bind_null(statement, i + 1);
    }
    if (!m_insert.exec()) {
        *error = m_insert.lastError();
        return false;
    }
    return true;
}

namespace {

QString separatorName(char separator)
{
    switch (separator) {
    case ';': return QStringLiteral("semicolon");
    case '~': return QStringLiteral("tilde");
    case '|': return QStringLiteral("pipe");
    case '\t': return QStringLiteral("tab");
    default: return QStringLiteral("comma");
    }
}

// Prepared lines of the file: their staged values in UTF-8, one after the
// other in one buffer, so that a batch is one allocation and the writing
// thread frees nothing the reading thread allocated value by value.
struct Batch
{
    QByteArray bytes;
    std::vector<std::array<int, 2>> spans; // per line and field: offset (-1: NULL), size
    std::vector<int> numbers;              // the file line of each

    size_t size() const { return numbers.size(); }
    bool empty() const { return numbers.empty(); }
    void add(const Values &values, int number)
    {
        if (bytes.isEmpty())
            bytes.reserve(64 * 1024);
        for (const QString &value : values) {
            const QString kept = DataSet::cutToWidth(value, Width);
            // A null kept value becomes offset -1. line() turns that into a null pointer, so NULL
            // is staged rather than an empty text.
            if (kept.isNull()) {
                spans.push_back({-1, 0});
                continue;
            }
            // Offsets rather than pointers are stored, because the buffer can move as it grows.
            const int offset = int(bytes.size());
            bytes += kept.toUtf8();
            spans.push_back({offset, int(bytes.size()) - offset});
        }
        numbers.push_back(number);
    }
    Writer::Utf8Values line(size_t i) const
    {
        Writer::Utf8Values out;
        for (int f = 0; f < FieldCount; ++f) {
            const std::array<int, 2> &span = spans[i * FieldCount + size_t(f)];
            out[f] = {span[0] < 0 ? nullptr : bytes.constData() + span[0], span[1]};
        }
        return out;
    }
};

// The lines the reading thread has prepared, handed to the writing thread
// in batches; a few batches at most wait, so that memory stays small.
class Handoff
{
public:
    // With 256 lines a batch and at most 8 waiting, about 2048 prepared lines sit in the queue.
    // Besides those, one batch is being filled and one is being written.
    static constexpr size_t BatchLines = 256;
    static constexpr size_t WaitingBatches = 8;

    // Hands a batch over, waiting while too many wait; false once the
    // writer has stopped.
    bool put(Batch &&batch)
    {
        std::unique_lock lock(m_mutex);
        // Blocks the reading thread until take removes a batch or stop is called.
        m_changed.wait(lock, [this] { return m_stopped || m_batches.size() < WaitingBatches; });
        if (m_stopped)
            return false;
        m_batches.push_back(std::move(batch));
        // Leaves the caller's variable empty and ready for the next lines, whatever the move left
        // in it.
        batch = Batch();
        m_changed.notify_all();
        return true;
    }
    // No more batches come.
    void finish()
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }
    // The next batch; false when the reading has ended and all were taken.
    bool take(Batch *batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_finished || !m_batches.empty(); });
        // After finish, the batches still queued are handed out first, so no prepared line is lost
        // at the end of the file.
        if (m_batches.empty())
            return false;
        *batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_changed.notify_all();
        return true;
    }
    // The writer gives up: the reading stops at its next line.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        // Discards the queue and wakes a blocked put so that it returns false. take keeps waiting
        // for finish, which the reader calls after readFile returns.
        m_batches.clear();
        m_changed.notify_all();
    }
    bool stopped()
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    // Atomics, because the reading thread sets these while the writing thread reads them without
    // the mutex.
    void setBytes(qint64 done, qint64 total)
    {
        m_done = done;
        m_total = total;
    }
    std::pair<qint64, qint64> bytes() const { return {m_done.load(), m_total.load()}; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_finished = false;
    bool m_stopped = false;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
};

} // namespace

Result stageCsvFile(const QSqlDatabase &db, const QString &path, char separator, const Assignment &a,
                    bool removeThe)
{
    Result result;
    const QString name = QFileInfo(path).fileName();
    const bool readsSpeed = a.fixedSpeed.isEmpty() && a.assigned(Rpm);
    int highest = 0;
    // Rpm under a fixed speed and ArtistB under combined artists are not read, so their columns do
    // not count. With column[Rpm] = 7 and fixedSpeed "45", that 7 is ignored.
    for (int f = 0; f < FieldCount; ++f) {
        if ((f == Rpm && !readsSpeed) || (f == ArtistB && a.artistsCombined))
            continue;
        highest = qMax(highest, a.column[f]);
    }
    const Widths widths = keptWidths(db);

    QSqlDatabase conn = db;
    // The clearing and every insert belong to this transaction, so any failure returns IMPORTDATA
    // to its previous rows.
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    Writer writer(db);
    QString problem;
    QString refusal; // the file does not fit the choices: said as it stands
    int failedLine = 0;
    bool header = true;
    // Progress by the share of the file read.
    ProgressScope progress(QStringLiteral("Reading %1").arg(name), 100);
    int percent = 0;
    Handoff handoff;
    // A failed clear skips the reading entirely. Its message, left in problem, causes the rollback
    // below.
    if (writer.clear(&problem)) {
        // The file is read and its values prepared on a helper thread while
        // this one writes the lines prepared so far; the helper's results
        // (refusal, lines skipped, values cut) are read after it ends.
        Csv::ReadResult read;
        QList<int> unreadableSpeed;
        int cutCount = 0;
        std::thread reader([&] {
            Batch batch;
            read = Csv::readFile(path, separator, [&](const QStringList &line, int number) {
                // Returning false ends readFile at this line.
                if (handoff.stopped())
                    return false;
                if (header) {
                    header = false;
                    // For example, fields up to column 7 against a header read as 3 columns are
                    // refused before any line is staged.
                    if (highest > line.size()) {
                        refusal = QStringLiteral("The fields chosen use column %1, but the header line of the file %2 "
                                                 "has only %3 column(s) when it is read with the %4 as separator.\n"
                                                 "Choose the separator the file uses. Nothing was imported.")
                                      .arg(highest)
                                      .arg(name)
                                      .arg(line.size())
                                      .arg(separatorName(separator));
                        return false;
                    }
                    if (readsSpeed && !readSpeed(line.value(a.column[Rpm] - 1)).isEmpty()) {
                        refusal = QStringLiteral("The first line of the file %1 is a record (its speed column reads "
                                                 "\"%2\"), not the names of the columns.\nThe file needs a header "
                                                 "line that names its columns. Nothing was imported.")
                                      .arg(name, line.value(a.column[Rpm] - 1).trimmed());
                        return false;
                    }
                    return true;
                }
                if (isBlankLine(line))
                    return true;
                Values values = valuesOfLine(line, a);
                // ArtistB counts only when read from its own column; with combined artists it is
                // still empty here.
                const bool noRequired = values[ArtistA].isEmpty() && values[TitleA1].isEmpty()
                                        && values[TitleB1].isEmpty() && (a.artistsCombined || values[ArtistB].isEmpty());
                if (noRequired) {
                    refusal = QStringLiteral("Line %1 of the file %2 has values, but none in the required fields (the "
                                             "artist and the A and B side titles).\nThe separator or the columns "
                                             "chosen do not fit the file. Nothing was imported.")
                                  .arg(number)
                                  .arg(name);
                    return false;
                }
                // An unreadable speed skips just this line. A readable one is stored in normalized
                // form, for example "45" for 7".
                if (readsSpeed) {
                    const QString speed = readSpeed(values[Rpm]);
                    if (speed.isEmpty()) {
                        unreadableSpeed << number;
                        return true;
                    }
                    values[Rpm] = speed;
                }
                // Completion comes before cutting, so split artists and generated file names are
                // cut to their kept widths too.
                completeValues(values, a, removeThe);
                cutCount += cutValues(values, widths);
                batch.add(values, number);
                if (batch.size() >= Handoff::BatchLines)
                    return handoff.put(std::move(batch));
                return true;
            }, [&handoff](qint64 done, qint64 total) { handoff.setBytes(done, total); });
            // The last, partly filled batch. After finish, take returns false once the queue
            // empties.
            if (!batch.empty())
                handoff.put(std::move(batch));
            handoff.finish();
        });
        Batch batch;
        // All database writes happen on this thread, the one that opened the transaction; the
        // reader touches no database.
        while (handoff.take(&batch)) {
            for (size_t i = 0; i < batch.size(); ++i) {
                if (!writer.add(batch.line(i), &problem)) {
                    failedLine = batch.numbers[i];
                    break;
                }
                ++result.rows;
            }
            // The first failed row stops the reader and discards the queued rest. result.rows
            // counts only the rows written before it.
            if (failedLine > 0) {
                handoff.stop();
                break;
            }
            const auto [done, total] = handoff.bytes();
            // Progress is the share of bytes read, for example 512 KiB of 2 MiB gives 25. An
            // unknown total shows 100. The display changes only when the percentage does.
            const int now = total > 0 ? int(done * 100 / total) : 100;
            if (now != percent)
                Progress::current().setPosition(percent = now);
        }
        // After join, the reader's refusal, skipped lines, cut count and read result are final.
        reader.join();
        result.unreadableSpeed = unreadableSpeed;
        result.cutValues = cutCount;
        // A failed row takes precedence over a refusal, and a refusal over readFile's own result.
        if (failedLine > 0)
            problem = QStringLiteral("Line %1 of the file %2 could not be staged:\n%3")
                          .arg(failedLine)
                          .arg(name, problem);
        else if (!refusal.isEmpty())
            problem = refusal;
        else if (!read.ok)
            problem = read.error;
    }
    // Any problem, or a failed commit, rolls back and zeroes every count, so the result reports
    // nothing staged.
    if (!problem.isEmpty() || !conn.commit()) {
        result.error = problem.isEmpty() ? conn.lastError().text() : problem;
        conn.rollback();
        result.rows = 0;
        result.cutValues = 0;
        result.unreadableSpeed.clear();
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

QString stagingNotes(const Result &staged)
{
    QString notes;
    const int skipped = int(staged.unreadableSpeed.size());
    if (skipped > 0) {
        QStringList lines;
        // At most ten numbers are listed: 12 skipped lines show the first ten followed by "...".
        for (int i = 0; i < skipped && i < 10; ++i)
            lines << QString::number(staged.unreadableSpeed.at(i));
        if (skipped > 10)
            lines << QStringLiteral("...");
        notes += skipped == 1 ? QStringLiteral("\n\n1 line was skipped because its speed could not be read as 45, 78 "
                                               "or 33: line %1.").arg(lines.join(QLatin1String(", ")))
                              : QStringLiteral("\n\n%1 lines were skipped because their speed could not be read as "
                                               "45, 78 or 33: lines %2.").arg(skipped).arg(lines.join(QLatin1String(", ")));
    }
    return notes;
}

} // namespace ImportStaging
