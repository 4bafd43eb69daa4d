/*
 * Tests the CSV reader and writer by feeding them text or files and checking the rows, first line
 * numbers and error messages that come back. The helpers `parse`, `read` and `readPath` all
 * collect each row's values and line number through the row callback and keep the returned
 * `Csv::ReadResult`. `parse` works on in-memory text, `read` on fixtures under "io/" and
 * `readPath` on files the tests write into a `TempHome`. Files are written with `writeFile` before
 * they are read, and the writer's output is parsed back to show the two agree.
 */
#include "io/CsvReader.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// What one read produced: `rows[i]` was reported as starting on physical line `lines[i]`, and
// `result` holds `ok` and any error text.
struct Parsed
{
    QList<QStringList> rows;
    QList<int> lines;
    Csv::ReadResult result;
};

Parsed parse(const QString &text, char separator = ',')
{
    Parsed p;
    // The callback returns true for every row, and each row's values and first line are appended
    // in step, so `rows` and `lines` always have the same length.
    p.result = Csv::parseText(text, separator, [&p](const QStringList &values, int line) {
        p.rows << values;
        p.lines << line;
        return true;
    }, QStringLiteral("test.csv"));
    return p;
}

Parsed read(const QString &fixture, char separator = ',')
{
    Parsed p;
    p.result = Csv::readFile(TempHome::fixture(QStringLiteral("io/") + fixture), separator,
                             [&p](const QStringList &values, int line) {
                                 p.rows << values;
                                 p.lines << line;
                                 return true;
                             });
    return p;
}

Parsed readPath(const QString &path, char separator = ',')
{
    Parsed p;
    p.result = Csv::readFile(path, separator, [&p](const QStringList &values, int line) {
        p.rows << values;
        p.lines << line;
        return true;
    });
    return p;
}

// Returns the path in the test's temporary home; `f` is closed when it is destroyed at return, so
// the bytes are on disk before the caller reads the path.
QString writeFile(const TempHome &home, const QString &name, const QByteArray &bytes)
{
    const QString path = home.file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// One table case: `lines` holds the 1-based physical line each expected row starts on, so it must
// have as many entries as `rows`.
struct ParseCase
{
    const char *name;
    QString text;
    char separator;
    QList<QStringList> rows;
    QList<int> lines;
};

} // namespace

TEST(CsvReader, ReadsQuotedValuesLineEndsAndUnevenLines)
{
    const QList<ParseCase> cases = {
        {"plain LF", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CR LF, no last line end", "a,b\r\nc,d", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"separator inside quotes", "\"Peter, Paul And Mary\",x\n", ',', {{"Peter, Paul And Mary", "x"}}, {1}},
        {"doubled quotes", "\"Hound \"\"Dog\"\"\",y\n", ',', {{"Hound \"Dog\"", "y"}}, {1}},
        {"line break inside quotes keeps the line count",
         "h1,h2\n\"Line One\r\nLine Two\",z\nnext,row\n", ',',
         {{"h1", "h2"}, {"Line One\r\nLine Two", "z"}, {"next", "row"}}, {1, 2, 4}},
        {"short and long lines", "a,b,c\n1\n1,2,3,4\n", ',', {{"a", "b", "c"}, {"1"}, {"1", "2", "3", "4"}}, {1, 2, 3}},
        {"empty lines are passed over", "a,b\n\n\r\nc,d\n\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 4}},
        {"empty values stay", "a,,c\n,,\n", ',', {{"a", "", "c"}, {"", "", ""}}, {1, 2}},
        {"a quote inside an unquoted value is kept", "12\" Single,b\n", ',', {{"12\" Single", "b"}}, {1}},
        {"semicolon", "a;\"b;c\"\n", ';', {{"a", "b;c"}}, {1}},
        {"tilde", "a~b\n", '~', {{"a", "b"}}, {1}},
        {"pipe", "a|b, c\n", '|', {{"a", "b, c"}}, {1}},
        {"tab keeps the blanks inside values", "a b\t c\n", '\t', {{"a b", "c"}}, {1}},
    };
    for (const ParseCase &c : cases) {
        const Parsed p = parse(c.text, c.separator);
        EXPECT_TRUE(p.result.ok) << c.name << ": " << p.result.error.toStdString();
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.lines, c.lines) << c.name;
    }
}

// The fixture's quote is never closed, and the message must carry both the file name and the line
// where the quote opened, not the last line read.
TEST(CsvReader, UnclosedQuoteAtTheEndNamesTheLineItBeganOn)
{
    const Parsed p = read(QStringLiteral("unclosed-quote.csv"));
    EXPECT_FALSE(p.result.ok);
    EXPECT_TRUE(p.result.error.contains(QStringLiteral("unclosed-quote.csv"))) << p.result.error.toStdString();
    EXPECT_TRUE(p.result.error.contains(QStringLiteral("line 3"))) << p.result.error.toStdString();
}

TEST(CsvReader, RefusesBinaryAndMissingFiles)
{
    const Parsed binary = read(QStringLiteral("binary.csv"));
    EXPECT_FALSE(binary.result.ok);
    EXPECT_TRUE(binary.rows.isEmpty());
    EXPECT_TRUE(binary.result.error.contains(QStringLiteral("not a text file"))) << binary.result.error.toStdString();

    const Parsed missing = read(QStringLiteral("no-such-file.csv"));
    EXPECT_FALSE(missing.result.ok);
    EXPECT_TRUE(missing.result.error.contains(QStringLiteral("does not exist")));
}

// A UTF-8 file with a byte-order mark, a Windows-1252 file read with ';', and a file whose last
// row has no line end.
TEST(CsvReader, DecodesUtf8WithBomAndWindows1252)
{
    const Parsed utf8 = read(QStringLiteral("utf8-bom.csv"));
    ASSERT_TRUE(utf8.result.ok);
    ASSERT_EQ(utf8.rows.size(), 2);
    EXPECT_EQ(utf8.rows[0][0], QStringLiteral("Artist")); // no byte-order mark in the first name
    EXPECT_EQ(utf8.rows[1][0], QStringLiteral("Муслим Магомаев"));

    const Parsed cp1252 = read(QStringLiteral("windows1252.csv"), ';');
    ASSERT_TRUE(cp1252.result.ok);
    ASSERT_EQ(cp1252.rows.size(), 2);
    EXPECT_EQ(cp1252.rows[1], (QStringList{QStringLiteral("Beyoncé Knowlès"), QStringLiteral("Café “Noir”"),
                                           QStringLiteral("Don’t Stop")}));

    const Parsed noEnd = read(QStringLiteral("no-final-newline.csv"));
    ASSERT_TRUE(noEnd.result.ok);
    ASSERT_EQ(noEnd.rows.size(), 2);
    EXPECT_EQ(noEnd.rows[1].last(), QStringLiteral("Decca"));
}

TEST(CsvReader, HeaderIsTheFirstLinesValues)
{
    QString error;
    EXPECT_EQ(Csv::readHeader(TempHome::fixture(QStringLiteral("io/collection.csv")), ',', &error),
              (QStringList{"RPM", "Artists", "Side A", "Side B", "Label", "Cat #", "Year", "Shelf"}));
    EXPECT_TRUE(Csv::readHeader(TempHome::fixture(QStringLiteral("io/binary.csv")), ',', &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// Only values holding the current separator, a quote or a line break are quoted, and inner quotes
// are doubled. An empty value stays bare, which gives the trailing comma. "a,b" is not quoted
// under ';' because a comma is then just text.
TEST(CsvWriter, QuotesOnlyValuesThatNeedIt)
{
    EXPECT_EQ(Csv::joinValues({"plain", "Peter, Paul And Mary", "Hound \"Dog\"", "Line\r\nTwo", ""}, ','),
              QStringLiteral("plain,\"Peter, Paul And Mary\",\"Hound \"\"Dog\"\"\",\"Line\r\nTwo\","));
    EXPECT_EQ(Csv::joinValues({"a,b", "c;d"}, ';'), QStringLiteral("a,b;\"c;d\""));
    EXPECT_EQ(Csv::joinValues({"a\tb", "c"}, '\t'), QStringLiteral("\"a\tb\"\tc"));

    // What the writer writes, the reader reads back unchanged.
    const QStringList values{"Sam & Dave", "\"Soul\" Man", "x, y", "Муслим", "one\ntwo", ""};
    // The CR LF ends the row, so exactly one row is expected, and the value with a line break
    // inside it must survive the round trip.
    const Parsed p = parse(Csv::joinValues(values, ',') + QStringLiteral("\r\n"));
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows[0], values);
}

TEST(CsvReader, ReadsUtf16WithItsByteOrderMark)
{
    TempHome home;
    const QString text = QStringLiteral("Artist,Title\r\nÉdith Piaf,\"La Vie, En Rose\"\r\nМуслим Магомаев,Свадьба\r\n");
    // Both byte orders are written with their byte-order mark; the same file name is reused, and
    // `writeFile` opens it write-only, which truncates the earlier contents.
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encode.encode(text);
        const Parsed p = readPath(writeFile(home, QStringLiteral("utf16.csv"), bytes));
        ASSERT_TRUE(p.result.ok) << p.result.error.toStdString();
        EXPECT_EQ(p.rows, (QList<QStringList>{{"Artist", "Title"},
                                              {"Édith Piaf", "La Vie, En Rose"},
                                              {"Муслим Магомаев", "Свадьба"}}));
    }
}

TEST(CsvReader, RefusesBytesThatAreNotTextInTheirEncoding)
{
    TempHome home;
    // 200 KiB of seeded random bytes; the fixed seed makes every run see the same data.
    QByteArray random(200 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(29);
    for (char &c : random)
        c = char(1 + rng.bounded(255)); // no NUL byte
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    // Each case must fail with no row reported, so bad text is caught before any row reaches the
    // callback.
    const QList<Case> cases = {
        {"random bytes", random, "not a text file"},
        {"a control character", "Artist,Title\r\nSam\x01 Cooke,Cupid\r\n", "line 2 holds the control character 0x01"},
        {"a byte Windows-1252 leaves undefined", "Artist,Title\r\nCaf\xE9,\x81\r\n", "neither UTF-8 nor Windows-1252"},
        {"a C1 control in UTF-8", "Artist,Title\r\nSam\xC2\x85,Cupid\r\n", "control character U+0085"},
        {"UTF-16 cut in a character", QByteArray("\xFF\xFE" "A\0,\0B", 7), "UTF-16"},
    };
    for (const Case &c : cases) {
        const Parsed p = readPath(writeFile(home, QStringLiteral("bad.csv"), c.bytes));
        EXPECT_FALSE(p.result.ok) << c.name;
        EXPECT_TRUE(p.rows.isEmpty()) << c.name;
        EXPECT_TRUE(p.result.error.contains(QLatin1String(c.message))) << c.name << ": " << p.result.error.toStdString();
    }
    // Tabs, CR LF and Windows-1252 letters stay text.
    const Parsed fine = readPath(writeFile(home, QStringLiteral("fine.csv"), "a\tb\r\nCaf\xE9\t\x80\r\n"), '\t');
    ASSERT_TRUE(fine.result.ok) << fine.result.error.toStdString();
    // `value(1)` gives an empty list instead of failing when the second row is missing, so a short
    // result shows up as a plain mismatch.
    EXPECT_EQ(fine.rows.value(1), (QStringList{QStringLiteral("Café"), QStringLiteral("€")}));
}

// A folder, a named pipe and a link to /dev/zero must be refused before reading, since the pipe
// would wait for a writer and /dev/zero never ends. A link to a plain file is followed and read.
TEST(CsvReader, OnlyPlainFilesAreRead)
{
    TempHome home;
    const QString plain = writeFile(home, QStringLiteral("plain.csv"), "a,b\n");
    ASSERT_TRUE(QDir().mkpath(home.file("folder.csv")));
    ASSERT_EQ(::mkfifo(home.file("pipe.csv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), home.file("zero.csv")));
    ASSERT_TRUE(QFile::link(plain, home.file("link.csv")));
    struct Case
    {
        const char *name;
        bool ok;
        const char *message;
    };
    for (const Case c : {Case{"folder.csv", false, "not a plain file"}, Case{"pipe.csv", false, "not a plain file"},
                         Case{"zero.csv", false, "not a plain file"}, Case{"none.csv", false, "does not exist"},
                         Case{"link.csv", true, ""}}) {
        const Parsed p = readPath(home.file(c.name));
        EXPECT_EQ(p.result.ok, c.ok) << c.name << ": " << p.result.error.toStdString();
        EXPECT_TRUE(p.result.error.contains(QLatin1String(c.message))) << c.name << ": " << p.result.error.toStdString();
    }
}

TEST(CsvReader, ALargeFileIsReadPieceByPieceWithTheRightLines)
{
    // Quoted values with line breaks and multi-byte letters fall across the
    // pieces the file is read in; every row keeps its values and first line.
    TempHome home;
    for (const bool cp1252 : {false, true}) {
        QByteArray bytes("Artist,Title\r\n");
        const QByteArray letter = cp1252 ? QByteArray("\xE9") : QByteArray("\xC3\xA9");
        int rows = 0;
        // Rows are added until the file passes 3 MiB plus 100 bytes; `rows` counts them, starting
        // from 0.
        while (bytes.size() < 3 * 1024 * 1024 + 100) {
            // Each row spans two physical lines through its quoted break, and `letter` is é
            // encoded as one byte in Windows-1252 or two in UTF-8.
            bytes += "Artist " + QByteArray::number(rows) + letter + ",\"Line one\r\nline two, " + letter + "\"\r\n";
            ++rows;
        }
        const Parsed p = readPath(writeFile(home, QStringLiteral("large.csv"), bytes));
        ASSERT_TRUE(p.result.ok) << p.result.error.toStdString();
        ASSERT_EQ(p.rows.size(), rows + 1);
        bool same = true;
        for (int i = 1; i <= rows && same; ++i)
            same = p.rows[i] == QStringList{QStringLiteral("Artist %1é").arg(i - 1), QStringLiteral("Line one\r\nline two, é")}
                   && p.lines[i] == 2 * i;
        EXPECT_TRUE(same) << (cp1252 ? "Windows-1252" : "UTF-8");
    }
}
