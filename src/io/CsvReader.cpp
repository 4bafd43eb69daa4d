#include "io/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <csv.h>

namespace Csv {

namespace {

// Windows-1252 characters 0x80..0x9F; the rest of the code page is Latin-1.
// The five codes the code page leaves undefined keep their C1 value.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Only the blank counts as space around unquoted values, so that a tab can
// be the separator.
int isBlank(unsigned char c)
{
    return c == ' ' ? 1 : 0;
}

struct ParseState
{
    const RowHandler *onRow = nullptr;
    QStringList row;
    int line = 1;          // the file line being fed
    int rowStart = 1;      // the line the row being read began on
    int pendingStart = 1;  // the line a row beginning now would start on
    int rows = 0;
    bool stopped = false;
};

void onField(void *data, size_t length, void *context)
{
    auto *s = static_cast<ParseState *>(context);
    if (s->stopped)
        return;
    if (s->row.isEmpty())
        s->rowStart = s->pendingStart;
    s->row.append(data ? QString::fromUtf8(static_cast<const char *>(data), qsizetype(length)) : QString());
}

void onRowEnd(int, void *context)
{
    auto *s = static_cast<ParseState *>(context);
    if (s->stopped) {
        s->row.clear();
        return;
    }
    if (s->row.isEmpty())
        s->rowStart = s->pendingStart;
    ++s->rows;
    if (!(*s->onRow)(s->row, s->rowStart))
        s->stopped = true;
    s->row.clear();
}

QString displayName(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file ") + fileName;
}

} // namespace

char separatorForIndex(int index)
{
    switch (index) {
    case 1: return ';';
    case 2: return '~';
    case 3: return '|';
    case 4: return '\t';
    default: return ',';
    }
}

char separatorForName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("comma")) return ',';
    if (n == QLatin1String("semicolon")) return ';';
    if (n == QLatin1String("tilde")) return '~';
    if (n == QLatin1String("pipe")) return '|';
    if (n == QLatin1String("tab")) return '\t';
    return 0;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString decodeText(const QByteArray &bytes)
{
    if (isValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeWindows1252(bytes);
}

ReadResult parseText(const QString &text, char separator, const RowHandler &onRow, const QString &fileName)
{
    ReadResult result;
    const QByteArray bytes = text.toUtf8();

    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
        result.error = QStringLiteral("There is not enough memory to read the file.");
        return result;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, isBlank);

    ParseState state;
    state.onRow = &onRow;
    qsizetype start = 0;
    while (start < bytes.size() && !state.stopped) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        if (parser.pstate == 0) // no row begun: the next row starts on this line
            state.pendingStart = state.line;
        const size_t length = size_t(end - start);
        if (csv_parse(&parser, bytes.constData() + start, length, onField, onRowEnd, &state) != length) {
            result.error = QStringLiteral("%1 could not be read at line %2:\n%3.")
                               .arg(displayName(fileName))
                               .arg(state.line)
                               .arg(QString::fromLatin1(csv_strerror(csv_error(&parser))));
            csv_free(&parser);
            return result;
        }
        ++state.line;
        start = end;
    }
    // A quoted value still open at the end (libcsv's own check needs its
    // strict mode, which would also refuse a quote inside a plain value).
    const bool openQuote = parser.pstate == 2 && parser.quoted;
    if (!state.stopped && (openQuote || csv_fini(&parser, onField, onRowEnd, &state) != 0)) {
        result.error = QStringLiteral("%1 ends inside a quoted value that begins on line %2.\n"
                                      "A double quote that opens a value needs a closing one.")
                           .arg(displayName(fileName))
                           .arg(state.pendingStart);
        csv_free(&parser);
        return result;
    }
    csv_free(&parser);
    result.rows = state.rows;
    result.ok = !state.stopped;
    return result;
}

namespace {

bool loadText(const QString &path, QString *text, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file %1 could not be opened:\n%2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file %1 could not be read:\n%2").arg(path, file.errorString());
        return false;
    }
    if (bytes.contains('\0')) {
        *error = QStringLiteral("The file %1 is not a text file.\nChoose a file of values separated by "
                                "commas, semicolons, tildes or pipes.").arg(name);
        return false;
    }
    *text = decodeText(bytes);
    return true;
}

} // namespace

ReadResult readFile(const QString &path, char separator, const RowHandler &onRow)
{
    ReadResult result;
    QString text;
    if (!loadText(path, &text, &result.error))
        return result;
    return parseText(text, separator, onRow, QFileInfo(path).fileName());
}

QStringList readHeader(const QString &path, char separator, QString *error)
{
    QString text;
    QString problem;
    QStringList header;
    if (loadText(path, &text, &problem)) {
        // Only the first line is needed: cut the text after the line that
        // completes the first row.
        const ReadResult r = parseText(text, separator, [&header](const QStringList &values, int) {
            header = values;
            return false;
        }, QFileInfo(path).fileName());
        if (header.isEmpty() && !r.ok && !r.error.isEmpty())
            problem = r.error;
        else if (header.isEmpty())
            problem = QStringLiteral("The file %1 holds no line.").arg(QFileInfo(path).fileName());
    }
    if (error)
        *error = header.isEmpty() ? problem : QString();
    return header;
}

QString quoteValue(const QString &value, char separator)
{
    const bool needsQuotes = value.contains(QLatin1Char(separator)) || value.contains(QLatin1Char('"'))
                             || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString joinValues(const QStringList &values, char separator)
{
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(separator);
        line += quoteValue(values.at(i), separator);
    }
    return line;
}

} // namespace Csv
