/*
 * Reads delimited text files and writes CSV values. checkText first reads the whole file to decide
 * its encoding and refuses binary content. feedFile then reads it again in 1 MiB chunks, turns
 * each chunk into UTF-8 and passes it to a StreamParser wrapped around libcsv. StreamParser splits
 * the input at line ends so it can track the line each row starts on, and the libcsv callbacks
 * onField and onRowEnd collect values in a shared ParseState until a row is handed to the caller's
 * RowHandler. A handler returning false stops the reading, and the result then reports not ok.
 */
#include "io/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <csv.h>

#include <cstring>
#include <optional>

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
    // There is one UTF-16 unit per byte, so the string can be sized up front. Bytes below 0x80 and
    // from 0xA0 up keep their own value as the code point.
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

// Shared with the libcsv callbacks through the context pointer. After stopped is set, later fields
// and row ends are dropped.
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
    // The first field of a row records the line the row began on. This is pendingStart, which feed
    // set before the piece was parsed.
    if (s->row.isEmpty())
        s->rowStart = s->pendingStart;
    // libcsv hands over UTF-8 bytes, because every input is turned into UTF-8 before it is fed. A
    // null data pointer gives an empty value.
    s->row.append(data ? QString::fromUtf8(static_cast<const char *>(data), qsizetype(length)) : QString());
}

void onRowEnd(int, void *context)
{
    auto *s = static_cast<ParseState *>(context);
    if (s->stopped) {
        s->row.clear();
        return;
    }
    // A row ending with no field collected still takes its line from pendingStart.
    if (s->row.isEmpty())
        s->rowStart = s->pendingStart;
    ++s->rows;
    // The handler receives the row and its starting line. A false return stops all further rows.
    if (!(*s->onRow)(s->row, s->rowStart))
        s->stopped = true;
    s->row.clear();
}

QString displayName(const QString &fileName)
{
    // An empty file name gives a message without a name, as parseText allows.
    return fileName.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file ") + fileName;
}

} // namespace

char separatorForIndex(int index)
{
    // Any index outside 1..4, including a negative one, gives a comma.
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
    // Names are compared after trimming and lowering case, so " Tab " gives a tab character.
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
        // A leading byte-order mark is removed only on the UTF-8 path. The Windows-1252 path keeps
        // every byte as a character.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeWindows1252(bytes);
}

namespace {

// libcsv fed piece by piece: each piece ends at a line end (or is the end
// of the input), so that the line a row starts on is known.
class StreamParser
{
public:
    StreamParser(char separator, const RowHandler &onRow, const QString &fileName)
        : m_fileName(fileName)
    {
        // m_initialised records whether csv_init succeeded, so the destructor frees only a parser
        // that was set up. If it fails, every later feed and finish returns false.
        m_ok = m_initialised = csv_init(&m_parser, CSV_APPEND_NULL) == 0;
        if (!m_ok) {
            m_error = QStringLiteral("There is not enough memory to read the file.");
            return;
        }
        csv_set_delim(&m_parser, static_cast<unsigned char>(separator));
        // Only a blank is trimmed around unquoted values, so a tab separator is not mistaken for
        // padding.
        csv_set_space_func(&m_parser, isBlank);
        // The handler is kept by address, so it must outlive the parser. In the shown callers it
        // is a parameter of the calling function.
        m_state.onRow = &onRow;
    }
    ~StreamParser()
    {
        if (m_initialised)
            csv_free(&m_parser);
    }
    StreamParser(const StreamParser &) = delete;
    StreamParser &operator=(const StreamParser &) = delete;

    bool stopped() const { return m_state.stopped; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    int rows() const { return m_state.rows; }

    // Feeds UTF-8 bytes; returns false when reading ends (stopped or failed).
    bool feed(const char *data, qsizetype size)
    {
        if (!m_ok || m_state.stopped)
            return false;
        qsizetype start = 0;
        while (start < size && !m_state.stopped) {
            const void *nl = memchr(data + start, '\n', size_t(size - start));
            const qsizetype end = nl ? static_cast<const char *>(nl) - data + 1 : size;
            // pendingStart moves only when the previous piece ended a line and libcsv has no row
            // open. This way, a piece that continues a line, or a quoted value spanning lines,
            // keeps the row's first line.
            if (m_lineBegins && m_parser.pstate == 0) // no row begun: the next row starts on this line
                m_state.pendingStart = m_state.line;
            const size_t length = size_t(end - start);
            // csv_parse returns fewer bytes than given only on an error, for example when memory
            // runs out. The message names the line being fed.
            if (csv_parse(&m_parser, data + start, length, onField, onRowEnd, &m_state) != length) {
                m_error = QStringLiteral("%1 could not be read at line %2:\n%3.")
                              .arg(displayName(m_fileName))
                              .arg(m_state.line)
                              .arg(QString::fromLatin1(csv_strerror(csv_error(&m_parser))));
                m_ok = false;
                return false;
            }
            // A piece without a line end can only be the last one in this buffer, so the next feed
            // call continues that line.
            m_lineBegins = nl != nullptr;
            if (m_lineBegins)
                ++m_state.line;
            start = end;
        }
        return !m_state.stopped;
    }

    // The end of the input: the last row without a line end, or an open quote.
    bool finish()
    {
        if (!m_ok)
            return false;
        if (m_state.stopped)
            return false;
        // A quoted value still open at the end (libcsv's own check needs its
        // strict mode, which would also refuse a quote inside a plain value).
        const bool openQuote = m_parser.pstate == 2 && m_parser.quoted;
        // csv_fini hands over a last row that has no line end, through the same callbacks.
        if (openQuote || csv_fini(&m_parser, onField, onRowEnd, &m_state) != 0) {
            m_error = QStringLiteral("%1 ends inside a quoted value that begins on line %2.\n"
                                     "A double quote that opens a value needs a closing one.")
                          .arg(displayName(m_fileName))
                          .arg(m_state.pendingStart);
            m_ok = false;
            return false;
        }
        return !m_state.stopped;
    }

private:
    QString m_fileName;
    csv_parser m_parser{};
    ParseState m_state;
    QString m_error;
    bool m_ok = false;
    bool m_initialised = false;
    bool m_lineBegins = true;
};

ReadResult resultOf(StreamParser &parser)
{
    ReadResult result;
    result.rows = parser.rows();
    result.error = parser.error();
    // A run that the handler stopped also counts as not ok, even with no error text. The caller
    // supplies its own reason.
    result.ok = !parser.failed() && !parser.stopped();
    return result;
}

} // namespace

ReadResult parseText(const QString &text, char separator, const RowHandler &onRow, const QString &fileName)
{
    // The whole text is fed in one call, and feed splits it at line ends itself. finish runs only
    // if feeding did not stop or fail.
    const QByteArray bytes = text.toUtf8();
    StreamParser parser(separator, onRow, fileName);
    if (parser.feed(bytes.constData(), bytes.size()))
        parser.finish();
    return resultOf(parser);
}

namespace {

// 1 << 20 bytes, that is 1,048,576, per read for both the check pass and the parsing pass.
constexpr qint64 ChunkSize = 1 << 20;

bool isUtf16Bom(const QByteArray &head, QStringConverter::Encoding *encoding)
{
    // FF FE gives little-endian and FE FF gives big-endian. Any other start is treated as a
    // byte-oriented encoding.
    if (head.startsWith("\xFF\xFE")) {
        *encoding = QStringConverter::Utf16LE;
        return true;
    }
    if (head.startsWith("\xFE\xFF")) {
        *encoding = QStringConverter::Utf16BE;
        return true;
    }
    return false;
}

// Windows-1252 leaves these five codes undefined.
bool undefinedIn1252(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// A character no text file of values holds: the control characters other
// than tab, line feed and carriage return, DEL, and the C1 controls.
bool isControl(char16_t c)
{
    // The range 0x7F..0x9F covers DEL and the C1 controls.
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
}

QString notTextMessage(const QString &name, const QString &why)
{
    return QStringLiteral("The file %1 is not a text file: %2.\nChoose a file of values separated by commas, "
                          "semicolons, tildes, pipes or tabs.").arg(name, why);
}

// Whether the bytes end inside a UTF-8 sequence (the decoder keeps such a
// start waiting for bytes that never come).
bool endsInsideUtf8Sequence(const QByteArray &tail)
{
    // The loop steps back over at most three continuation bytes (10xxxxxx) to find the lead byte.
    // For example, a tail ending E2 82 has lead E2, which needs 3 bytes, but only 1 continuation
    // follows, so the result is true.
    qsizetype i = tail.size();
    int continuation = 0;
    while (i > 0 && (static_cast<unsigned char>(tail.at(i - 1)) & 0xC0) == 0x80 && continuation < 3) {
        --i;
        ++continuation;
    }
    // A tail made only of continuation bytes has no lead to judge, so it is not reported.
    if (i == 0)
        return false;
    const unsigned char lead = static_cast<unsigned char>(tail.at(i - 1));
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > 1 && continuation < length - 1;
}

QString codeOf(uint code)
{
    // The code is written as two or more upper-case hex digits; for example, 5 gives "0x05" and 27
    // gives "0x1B".
    return QStringLiteral("0x") + QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

bool checkPlainFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // QFileInfo follows links, so a link to a plain file passes and a link to a folder is reported
    // as a folder.
    if (!info.exists()) {
        *error = QStringLiteral("The file %1 does not exist.").arg(path);
        return false;
    }
    if (!info.isFile()) {
        *error = QStringLiteral("%1 is not a plain file%2: choose a file of values.")
                     .arg(path, info.isDir() ? QStringLiteral(" (it is a folder)")
                                             : QStringLiteral(" (it is a device, a pipe or a socket)"));
        return false;
    }
    return true;
}

bool checkText(const QString &path, TextKind *kind, QString *error)
{
    if (!checkPlainFile(path, error))
        return false;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file %1 could not be opened:\n%2").arg(path, file.errorString());
        return false;
    }
    QByteArray chunk = file.read(ChunkSize);
    QStringConverter::Encoding utf16 = QStringConverter::Utf8;
    // With a UTF-16 mark, the byte checks and the Windows-1252 candidate are skipped. Only
    // decoding decides then.
    const bool isUtf16 = isUtf16Bom(chunk, &utf16);
    QStringDecoder decoder(isUtf16 ? utf16 : QStringConverter::Utf8);
    // Both byte-based encodings start as candidates and are dropped as evidence appears.
    // Windows-1252 is dropped on the first byte it leaves undefined, and that byte and its line
    // are kept for the message.
    bool validUtf8 = !isUtf16;
    bool valid1252 = !isUtf16;
    int line = 1;
    int firstUndefined1252 = 0;
    uint undefinedByte = 0;
    QString decoded;
    QByteArray tail;
    while (!chunk.isEmpty()) {
        if (!isUtf16) {
            const char *p = chunk.constData();
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                const unsigned char b = static_cast<unsigned char>(p[i]);
                // Line numbers come from LF bytes in the raw data, so they match the file's lines
                // for the messages below.
                if (b == '\n') {
                    ++line;
                } else if (b == 0) {
                    *error = notTextMessage(name, QStringLiteral("line %1 holds a NUL byte").arg(line));
                    return false;
                } else if (b < 0x20 && b != '\t' && b != '\r') {
                    *error = notTextMessage(name, QStringLiteral("line %1 holds the control character %2")
                                                      .arg(line)
                                                      .arg(codeOf(b)));
                    return false;
                } else if (b == 0x7F) {
                    *error = notTextMessage(name, QStringLiteral("line %1 holds the control character 0x7F").arg(line));
                    return false;
                } else if (valid1252 && undefinedIn1252(b)) {
                    valid1252 = false;
                    firstUndefined1252 = line;
                    undefinedByte = b;
                }
            }
        }
        // The decoder keeps its state across chunks, so a character split between two reads is
        // decoded whole. After the first UTF-8 error, decoding stops and the file can only pass as
        // Windows-1252.
        if (isUtf16 || validUtf8) {
            decoded = decoder.decode(chunk);
            if (decoder.hasError()) {
                if (isUtf16) {
                    *error = notTextMessage(name, QStringLiteral("it begins with the mark of UTF-16 text, but its "
                                                                 "characters are not valid UTF-16"));
                    return false;
                }
                validUtf8 = false;
            } else {
                for (const QChar c : std::as_const(decoded)) {
                    // In UTF-8, the controls below 0x80 were already checked byte by byte, so only
                    // decoded C1 controls are tested here. In UTF-16 every control is tested.
                    if (isControl(c.unicode()) && (isUtf16 || c.unicode() >= 0x80)) {
                        *error = notTextMessage(name, QStringLiteral("it holds the control character U+%1")
                                                          .arg(QString::number(c.unicode(), 16)
                                                                   .rightJustified(4, QLatin1Char('0'))
                                                                   .toUpper()));
                        return false;
                    }
                }
            }
        }
        // The last four bytes are kept because an incomplete UTF-8 sequence at the very end raises
        // no decoder error. endsInsideUtf8Sequence checks it after the loop.
        tail = chunk.right(4);
        chunk = file.read(ChunkSize);
    }
    // read() also returns empty on an error, so the loop's end is checked here before the file is
    // judged.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file %1 could not be read:\n%2").arg(path, file.errorString());
        return false;
    }
    if (isUtf16) {
        // An odd byte count cannot be whole UTF-16 units.
        if (file.size() % 2 != 0) {
            *error = notTextMessage(name, QStringLiteral("it ends inside a UTF-16 character"));
            return false;
        }
        *kind = utf16 == QStringConverter::Utf16LE ? TextKind::Utf16LE : TextKind::Utf16BE;
        return true;
    }
    if (validUtf8 && endsInsideUtf8Sequence(tail))
        validUtf8 = false;
    if (validUtf8) {
        *kind = TextKind::Utf8;
        return true;
    }
    // Windows-1252 is the fallback only when no undefined byte was seen. A file that was neither
    // valid UTF-8 nor free of undefined bytes is refused.
    if (!valid1252) {
        *error = notTextMessage(name, QStringLiteral("line %1 holds the byte %2, which is neither UTF-8 nor "
                                                     "Windows-1252 text")
                                          .arg(firstUndefined1252)
                                          .arg(codeOf(undefinedByte)));
        return false;
    }
    *kind = TextKind::Windows1252;
    return true;
}

namespace {

// Reads the file in pieces, as UTF-8, into the parser.
bool feedFile(const QString &path, TextKind kind, StreamParser &parser, const std::function<void(qint64, qint64)> &onBytes,
              QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file %1 could not be opened:\n%2").arg(path, file.errorString());
        return false;
    }
    const qint64 total = file.size();
    qint64 done = 0;
    std::optional<QStringDecoder> decoder;
    if (kind == TextKind::Utf16LE)
        decoder.emplace(QStringConverter::Utf16LE);
    else if (kind == TextKind::Utf16BE)
        decoder.emplace(QStringConverter::Utf16BE);
    bool first = true;
    QByteArray utf8;
    for (;;) {
        const QByteArray chunk = file.read(ChunkSize);
        // An empty read ends the loop. A read error is told apart from the end of the file after
        // the loop.
        if (chunk.isEmpty())
            break;
        done += chunk.size();
        const char *data = chunk.constData();
        qsizetype size = chunk.size();
        if (kind == TextKind::Utf8) {
            // The UTF-8 byte-order mark is removed only from the first chunk. UTF-8 bytes are
            // otherwise passed on unchanged.
            if (first && chunk.startsWith("\xEF\xBB\xBF")) {
                data += 3;
                size -= 3;
            }
        } else if (kind == TextKind::Windows1252) {
            // Each byte maps to one character, so chunks can be converted independently without
            // splitting a character.
            utf8 = decodeWindows1252(chunk).toUtf8();
            data = utf8.constData();
            size = utf8.size();
        } else {
            // The UTF-16 decoder keeps its state across chunks, so a unit split between reads is
            // completed by the next chunk. The byte-order mark decodes to U+FEFF and is dropped
            // from the first chunk only.
            QString text = decoder->decode(chunk);
            if (first && text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            utf8 = text.toUtf8();
            data = utf8.constData();
            size = utf8.size();
        }
        first = false;
        // A stop or parse error is not an I/O failure, so true is returned and resultOf reports
        // the parser's state. In that case finish is skipped, and onBytes does not hear that
        // chunk.
        if (!parser.feed(data, size))
            return true;
        if (onBytes)
            onBytes(done, total);
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file %1 could not be read:\n%2").arg(path, file.errorString());
        return false;
    }
    parser.finish();
    return true;
}

} // namespace

ReadResult readFile(const QString &path, char separator, const RowHandler &onRow,
                    const std::function<void(qint64, qint64)> &onBytes)
{
    ReadResult result;
    TextKind kind = TextKind::Utf8;
    // A refused file returns with ok false and checkText's message.
    if (!checkText(path, &kind, &result.error))
        return result;
    StreamParser parser(separator, onRow, QFileInfo(path).fileName());
    if (!feedFile(path, kind, parser, onBytes, &result.error))
        return result;
    return resultOf(parser);
}

QStringList readHeader(const QString &path, char separator, QString *error)
{
    QString problem;
    QStringList header;
    // The handler keeps the first row and returns false, so reading stops after one row. The
    // result is then not ok, even though a header was read.
    const ReadResult r = readFile(path, separator, [&header](const QStringList &values, int) {
        header = values;
        return false;
    });
    // An error counts only when no header was read. A file with no row at all gives its own
    // message.
    if (header.isEmpty() && !r.error.isEmpty())
        problem = r.error;
    else if (header.isEmpty())
        problem = QStringLiteral("The file %1 holds no line.").arg(QFileInfo(path).fileName());
    if (error)
        *error = header.isEmpty() ? problem : QString();
    return header;
}

QString quoteValue(const QString &value, char separator)
{
    // For example, with a comma separator, a,b becomes "a,b" and say "hi" becomes "say ""hi""". A
    // semicolon in the value leaves it unquoted.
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
    // Separators go only between values, so ["a","b,c"] gives a,"b,c". An empty list gives an
    // empty line.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(separator);
        line += quoteValue(values.at(i), separator);
    }
    return line;
}

} // namespace Csv
