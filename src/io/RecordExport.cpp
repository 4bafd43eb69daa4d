/*
 * Exports every row of the recs table, ordered by RLOC, as a delimited text file named after the
 * user's input in the Exports folder. baseName turns the typed text into a file base name or an
 * error message, and exportRecords uses it to build the path. Rows are read from a raw SQLite
 * statement and converted to bytes; appendText quotes text values. The output is collected in a
 * buffer that is flushed to a QSaveFile in pieces of about 1 MiB. The file replaces any earlier
 * one only when commit succeeds.
 */
#include "io/RecordExport.h"

#include "app/OutputFile.h"
#include "app/ProgramFolders.h"

#include "platform/Progress.h"
#include "platform/SqliteStatement.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace RecordExport {

// Returns an empty string and sets *error on refusal. For example, "  My List.csv" becomes "My
// List", while "a.b/c" is refused because slashes are checked before the cut at the first dot.
QString baseName(const QString &typed, QString *error)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    auto refuse = [&]() {
        *error = QStringLiteral("The file name \"%1\" cannot be used.\nThe export file is always placed in the "
                                "Exports folder: enter a name without a folder or any of the characters "
                                "/ \\ : * ? \" < > |").arg(typed.trimmed());
        return QString();
    };
    // Checked on the whole typed text so that a separator after the dot still refuses the name.
    if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')))
        return refuse();
    QString name = typed;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    name = name.trimmed();
    if (name.isEmpty()) {
        *error = QStringLiteral("Please enter a name for the export file.");
        return QString();
    }
    // Control characters below 32 are refused along with the forbidden set; a colon such as in
    // "C:" is caught here.
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return refuse();
    return name;
}

bool nameAccepted(const QString &typed)
{
    return !typed.isEmpty() && !typed.startsWith(QLatin1Char('<'));
}

QString completeMessage(const QString &base)
{
    return QStringLiteral("Record data export complete.\n") + base + QStringLiteral(".CSV is in the Exports folder");
}

namespace {

// Appends a text value as the file holds it: in double quotes, inner quotes
// doubled, when it holds the separator, a double quote, CR or LF.
void appendText(QByteArray &line, const char *text, int size, char separator)
{
    // Scans until the first character that forces quoting. With ',' as separator, the value a"b is
    // written as "a""b", and abc is written unchanged.
    bool needsQuotes = false;
    for (int i = 0; i < size && !needsQuotes; ++i) {
        const char c = text[i];
        needsQuotes = c == separator || c == '"' || c == '\r' || c == '\n';
    }
    if (!needsQuotes) {
        line.append(text, size);
        return;
    }
    line += '"';
    for (int i = 0; i < size; ++i) {
        if (text[i] == '"')
            line += '"';
        line += text[i];
    }
    line += '"';
}

} // namespace

Result exportRecords(const QSqlDatabase &db, const QString &exportsFolder, const QString &typedName, char separator,
                     bool withHeaders)
{
    Result result;
    const QString base = baseName(typedName, &result.error);
    if (base.isEmpty())
        return result;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(exportsFolder)) {
        result.error = QStringLiteral("The Exports folder %1 could not be created.").arg(exportsFolder);
        return result;
    }
    result.path = QDir(exportsFolder).filePath(base + QStringLiteral(".CSV"));
    // A non-empty text from OutputFile::problem is reported as the error, and nothing is written.
    if (const QString problem =
            OutputFile::problem(result.path, programFolders(), QStringLiteral("exports"), OutputFile::Kind::Text);
        !problem.isEmpty()) {
        result.error = problem;
        return result;
    }

    // The count only sizes the progress bar; if the query fails, total stays 0 and the export goes
    // on.
    int total = 0;
    {
        QSqlQuery c(db);
        if (c.exec(QStringLiteral("SELECT COUNT(*) FROM recs")) && c.next())
            total = c.value(0).toInt();
    }
    // The rows are read straight from SQLite and written as UTF-8 bytes in
    // large pieces: no value passes through a QVariant or a QString.
    SqliteStatement q;
    if (!q.prepare(db, QStringLiteral("SELECT * FROM recs ORDER BY RLOC"))) {
        result.error = q.lastError();
        return result;
    }
    sqlite3_stmt *st = q.statement();

    // QSaveFile writes to a temporary file; only commit replaces the target, and cancelWriting
    // discards the partial output.
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("The file %1 could not be written:\n%2").arg(result.path, file.errorString());
        return result;
    }
    const int count = sqlite3_column_count(st);
    QByteArray out;
    // The extra 4096 bytes of reserve leave room for the row that pushes the buffer past Piece
    // before it is flushed.
    constexpr qsizetype Piece = 1 << 20;
    out.reserve(Piece + 4096);
    if (withHeaders) {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += separator;
            const char *name = sqlite3_column_name(st, i);
            appendText(out, name, int(qstrlen(name)), separator);
        }
        out += "\r\n";
    }
    ProgressScope progress(QStringLiteral("Exporting %1 records").arg(total), total);
    bool written = true;
    while (q.next()) {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += separator;
            switch (sqlite3_column_type(st, i)) {
            // NULL leaves the field empty between separators; integers are written in decimal and
            // floats in the shortest form that reads back to the same double.
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                out += QByteArray::number(qlonglong(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                out += QByteArray::number(sqlite3_column_double(st, i), 'g', QLocale::FloatingPointShortest);
                break;
            // Text and blob values are written as the bytes SQLite gives as text; a null pointer
            // is treated as empty.
            default: {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                appendText(out, text ? text : "", sqlite3_column_bytes(st, i), separator);
                break;
            }
            }
        }
        out += "\r\n";
        if (out.size() >= Piece) {
            // Once a write comes up short, written stays false, and the && skips every later write
            // while the rows are still read.
            written = written && file.write(out) == out.size();
            out.clear();
        }
        if (++result.records % 500 == 0)
            Progress::current().setPosition(result.records);
    }
    // A step error ends the export with the earlier file kept, since the save is cancelled before
    // commit.
    if (!q.lastError().isEmpty()) {
        file.cancelWriting();
        result.error = q.lastError();
        return result;
    }
    // Writes the remainder of the buffer that is smaller than one piece, including the header when
    // there are no rows.
    written = written && file.write(out) == out.size();
    if (!written || !file.commit()) {
        result.error = QStringLiteral("The file %1 could not be written:\n%2").arg(result.path, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace RecordExport
