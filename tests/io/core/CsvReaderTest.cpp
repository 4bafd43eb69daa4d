#include "io/CsvReader.h"

#include "TempHome.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct Parsed
{
    QList<QStringList> rows;
    QList<int> lines;
    Csv::ReadResult result;
};

Parsed parse(const QString &text, char separator = ',')
{
    Parsed p;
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
    EXPECT_TRUE(missing.result.error.contains(QStringLiteral("could not be opened")));
}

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

TEST(CsvWriter, QuotesOnlyValuesThatNeedIt)
{
    EXPECT_EQ(Csv::joinValues({"plain", "Peter, Paul And Mary", "Hound \"Dog\"", "Line\r\nTwo", ""}, ','),
              QStringLiteral("plain,\"Peter, Paul And Mary\",\"Hound \"\"Dog\"\"\",\"Line\r\nTwo\","));
    EXPECT_EQ(Csv::joinValues({"a,b", "c;d"}, ';'), QStringLiteral("a,b;\"c;d\""));
    EXPECT_EQ(Csv::joinValues({"a\tb", "c"}, '\t'), QStringLiteral("\"a\tb\"\tc"));

    // What the writer writes, the reader reads back unchanged.
    const QStringList values{"Sam & Dave", "\"Soul\" Man", "x, y", "Муслим", "one\ntwo", ""};
    const Parsed p = parse(Csv::joinValues(values, ',') + QStringLiteral("\r\n"));
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows[0], values);
}
