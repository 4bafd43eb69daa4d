#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Delimited text files as spreadsheets and other catalogues write them
// (RFC 4180): values in double quotes may hold the separator, line breaks
// and doubled quotes; lines end with CR LF or LF; the last line end may be
// missing; lines may have fewer or more values than the header.
//
// The text is read as UTF-16 when it begins with a UTF-16 byte-order mark,
// as UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// otherwise as Windows-1252, the code page older Windows programs write.
namespace Csv {

// The separators of the import and export lists, by item index:
// 0 comma, 1 semicolon, 2 tilde, 3 pipe, 4 tab (export only).
char separatorForIndex(int index);
// "comma", "semicolon", "tilde", "pipe", "tab" -> the character; 0 when unknown.
char separatorForName(const QString &name);

// The text of a file's bytes: UTF-8 when valid (BOM dropped), otherwise
// Windows-1252.
QString decodeText(const QByteArray &bytes);
bool isValidUtf8(const QByteArray &bytes);

// One line of the file as values; line is the number of the file line it
// starts on (1 for the first line).
using RowHandler = std::function<bool(const QStringList &values, int line)>;

struct ReadResult
{
    bool ok = false;
    QString error; // ready for an error box; names the file and the line
    int rows = 0;  // lines handed to the handler
};

// Reads the text and hands each line's values to onRow, in order. Lines
// that are completely empty are passed over. onRow returns false to stop
// (the result is then not ok, with the error the caller sets itself).
// A quoted value left open at the end of the text is an error naming the
// line it began on. fileName is only used in messages.
ReadResult parseText(const QString &text, char separator, const RowHandler &onRow,
                     const QString &fileName = QString());

// How the text of a file is written.
enum class TextKind { Utf8, Windows1252, Utf16LE, Utf16BE };

// Whether the path names a plain file (a link to one counts): a missing
// path "does not exist", a folder, device, pipe or socket "is not a plain
// file". *error is ready for an error box.
bool checkPlainFile(const QString &path, QString *error);
// Reads the whole file once to tell how its text is written: UTF-16 when it
// begins with a UTF-16 byte-order mark, otherwise UTF-8 when every byte
// sequence is valid UTF-8, otherwise Windows-1252. Refused, with the line
// named: a NUL byte, a control character other than tab, CR and LF (also
// DEL and the C1 controls), a byte Windows-1252 leaves undefined in a file
// that is not UTF-8, a UTF-16 file that is not valid UTF-16.
bool checkText(const QString &path, TextKind *kind, QString *error);

// Reads a file: refuses what checkText refuses, then reads it piece by piece
// (never the whole file in memory) and parses it as parseText does.
// onBytes, when given, hears the bytes read so far and the file's size.
ReadResult readFile(const QString &path, char separator, const RowHandler &onRow,
                    const std::function<void(qint64 done, qint64 total)> &onBytes = {});

// The first line's values (the column names), as read by readFile.
// Empty with *error set when the file cannot be read or holds no line.
QStringList readHeader(const QString &path, char separator, QString *error = nullptr);

// One value as written to a file: in double quotes (inner quotes doubled)
// when it holds the separator, a double quote, CR or LF; as it is otherwise.
QString quoteValue(const QString &value, char separator);
// A line of values joined by the separator, without line end.
QString joinValues(const QStringList &values, char separator);

} // namespace Csv
