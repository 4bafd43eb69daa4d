#include "strips/PrintQueue.h"

#include "ScriptedPrompter.h"
#include "StripsDb.h"

#include <gtest/gtest.h>

namespace {

QVariantMap rec45(const QString &artist, const QString &title, int copies, bool marked = true)
{
    return {{QStringLiteral("DISPARTIST"), artist}, {QStringLiteral("ARTISTA"), artist},
            {QStringLiteral("TITLEA1"), title},      {QStringLiteral("TITLEB1"), title + QStringLiteral(" B")},
            {QStringLiteral("PB"), QStringLiteral("45")}, {QStringLiteral("PRINT"), marked ? 1 : 0},
            {QStringLiteral("PNUM"), copies}};
}

QStringList titles(const QList<StripRow> &rows)
{
    QStringList out;
    for (const StripRow &r : rows)
        out << (r.isBlank() ? QStringLiteral("-") : r.titlea1);
    return out;
}

} // namespace

TEST(PrintQueue, BlanksFirstThenEachRecordItsCopiesInArtistOrder)
{
    StripsDb db;
    ScriptedPrompter prompter;
    db.addRecord(rec45(QStringLiteral("Charlie"), QStringLiteral("C"), 1));
    db.addRecord(rec45(QStringLiteral("alpha"), QStringLiteral("A"), 2));
    db.addRecord(rec45(QStringLiteral("Bravo"), QStringLiteral("B"), 1));
    PrintQueueOptions o;
    o.blanks = 2;
    const PrintQueueResult r = buildPrintList(o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.hasRows);
    EXPECT_EQ(r.strips, 6);
    const QList<StripRow> rows = readPrintList();
    EXPECT_EQ(titles(rows), QStringList({"-", "-", "A", "A", "B", "C"}));
    EXPECT_EQ(rows.at(2).titleb1, QStringLiteral("A B"));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST(PrintQueue, PrintOrders)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("Same"), QStringLiteral("Zed"), 1));
    db.addRecord(rec45(QStringLiteral("Other"), QStringLiteral("Mid"), 1));
    db.addRecord(rec45(QStringLiteral("Same"), QStringLiteral("Abe"), 1));
    struct Case { int order; QStringList expected; };
    const Case cases[] = {
        {0, {"Mid", "Zed", "Abe"}}, // artist only; equal artists stay as entered
        {1, {"Zed", "Mid", "Abe"}}, // as entered
        {2, {"Mid", "Abe", "Zed"}}, // artist and title
    };
    for (const Case &c : cases) {
        PrintQueueOptions o;
        o.order = c.order;
        ASSERT_TRUE(buildPrintList(o).ok);
        EXPECT_EQ(titles(readPrintList()), c.expected) << c.order;
    }
}

TEST(PrintQueue, CopiesAreKeptBetweenOneAndTwentyAndOtherTypesNeverQueued)
{
    // A marked record prints at least once and at most 20 times, whatever
    // its copy count says (200000 once gave 200,000 strips).
    StripsDb db;
    struct Case { const char *title; QVariant copies; int strips; };
    const Case cases[] = {
        {"zero", 0, 1}, {"negative", -3, 1}, {"null", QVariant(), 1}, {"seven", 7, 7},
        {"twenty", 20, 20}, {"huge", 200000, 20}, {"beyond int", qint64(1) << 40, 20},
    };
    for (const Case &c : cases) {
        QVariantMap r = rec45(QLatin1String(c.title), QLatin1String(c.title), 1);
        r[QStringLiteral("PNUM")] = c.copies;
        db.addRecord(r);
    }
    db.addRecord(rec45(QStringLiteral("D"), QStringLiteral("unmarked"), 1, false));
    QVariantMap other = rec45(QStringLiteral("E"), QStringLiteral("a 78"), 1);
    other[QStringLiteral("PB")] = QStringLiteral("78");
    db.addRecord(other);
    PrintQueueOptions o;
    o.order = 1; // as entered
    const PrintQueueResult result = buildPrintList(o);
    EXPECT_TRUE(result.hasRows);
    QStringList expected;
    for (const Case &c : cases)
        for (int i = 0; i < c.strips; ++i)
            expected << QLatin1String(c.title);
    EXPECT_EQ(titles(readPrintList()), expected);
    EXPECT_EQ(result.strips, expected.size());
}

TEST(PrintQueue, ThePrintListIsEmptiedAfterPrinting)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("A"), QStringLiteral("one"), 2));
    ASSERT_TRUE(buildPrintList({}).ok);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 2);
    EXPECT_TRUE(clearPrintList());
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
    // The marks stay: the list is rebuilt from them.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 1);
}

TEST(PrintQueue, StarPositionsOnlyWhenTheRecordPrintsStars)
{
    StripsDb db;
    for (bool stars : {false, true}) {
        QVariantMap r = rec45(stars ? QStringLiteral("B") : QStringLiteral("A"), QStringLiteral("t"), 1);
        r[QStringLiteral("STARPRINT")] = stars ? 1 : 0;
        r[QStringLiteral("STARTOP")] = 0.42;
        r[QStringLiteral("STARLEFT")] = 0.6;
        r[QStringLiteral("STARRIGHT")] = 2.2;
        r[QStringLiteral("SIMAGE")] = QStringLiteral("GoldStar.GIF");
        db.addRecord(r);
    }
    ASSERT_TRUE(buildPrintList({}).ok);
    const QList<StripRow> rows = readPrintList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows.at(0).starprint);
    EXPECT_EQ(rows.at(0).startop, 0.0);
    EXPECT_EQ(rows.at(0).starleft, 0.0);
    EXPECT_EQ(rows.at(0).starright, 0.0);
    EXPECT_TRUE(rows.at(1).starprint);
    EXPECT_DOUBLE_EQ(rows.at(1).startop, 0.42);
    EXPECT_DOUBLE_EQ(rows.at(1).starright, 2.2);
    EXPECT_EQ(rows.at(1).simage, QStringLiteral("GoldStar.GIF"));
}

TEST(PrintQueue, SeventyEightSidesGoIntoTheASideColumns)
{
    StripsDb db;
    db.addRecord({{"ARTISTA", "Side A Artist"}, {"ARTISTB", "Side B Artist"}, {"DISPARTIST", "Both"},
                  {"TITLEA1", "A1"}, {"TITLEA2", "A2"}, {"TITLEB1", "B1"}, {"TITLEB2", "B2"},
                  {"INFOA", "info a"}, {"INFOB", "info b"}, {"ASCRIPT", 1}, {"BSCRIPT", 2},
                  {"BIMAGE", "78Red.BMP"}, {"PB", "78"}, {"PRINT", 1}, {"PNUM", 2}});
    struct Case { int side; QStringList titles; };
    const Case cases[] = {{2, {"A1", "B1", "A1", "B1"}}, {0, {"A1", "A1"}}, {1, {"B1", "B1"}}};
    for (const Case &c : cases) {
        PrintQueueOptions o;
        o.recordType = QStringLiteral("78");
        o.side78 = c.side;
        ASSERT_TRUE(buildPrintList(o).ok);
        const QList<StripRow> rows = readPrintList();
        EXPECT_EQ(titles(rows), c.titles) << c.side;
        for (const StripRow &r : rows) {
            const bool b = r.titlea1 == QLatin1String("B1");
            EXPECT_EQ(r.dispartist, b ? QStringLiteral("Side B Artist") : QStringLiteral("Side A Artist"));
            EXPECT_EQ(r.titlea2, b ? QStringLiteral("B2") : QStringLiteral("A2"));
            EXPECT_EQ(r.infoa, b ? QStringLiteral("info b") : QStringLiteral("info a"));
            EXPECT_EQ(r.ascript, b ? 2 : 1);
            EXPECT_TRUE(r.titleb1.isEmpty());
            EXPECT_EQ(r.bimage, QStringLiteral("78Red.BMP"));
        }
    }
}

TEST(PrintQueue, NothingMarkedTellsTheUserWhenAsked)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("A"), QStringLiteral("t"), 1, false));
    for (bool message : {true, false}) {
        ScriptedPrompter prompter;
        PrintQueueOptions o;
        o.blanks = 3;
        o.noStripsMessage = message;
        const PrintQueueResult r = buildPrintList(o);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.hasRows);
        EXPECT_EQ(prompter.texts(), message ? QStringList{noMarkedRecordsMessage()} : QStringList{});
    }
    EXPECT_TRUE(noMarkedRecordsMessage().startsWith(QLatin1String("There are no records marked for printing.\n")));
}

TEST(PrintQueue, UnmarkingClearsOnlyTheCurrentTypeAndOnlyOnYes)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("A"), QStringLiteral("t"), 1));
    QVariantMap r78 = rec45(QStringLiteral("B"), QStringLiteral("t"), 1);
    r78[QStringLiteral("PB")] = QStringLiteral("78");
    db.addRecord(r78);
    const QString marked45 = QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT AND PB = '45'");
    const QString marked78 = QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT AND PB = '78'");
    {
        ScriptedPrompter prompter; // preference off: no question, nothing unmarked
        EXPECT_FALSE(offerToUnmarkPrinted(QStringLiteral("45"), false));
        EXPECT_TRUE(prompter.texts().isEmpty());
    }
    {
        ScriptedPrompter prompter;
        prompter.answer(Prompter::Answer::No);
        EXPECT_FALSE(offerToUnmarkPrinted(QStringLiteral("45"), true));
        EXPECT_EQ(db.count(marked45), 1);
    }
    {
        ScriptedPrompter prompter;
        prompter.answer(Prompter::Answer::Yes);
        EXPECT_TRUE(offerToUnmarkPrinted(QStringLiteral("45"), true));
        EXPECT_EQ(prompter.lastText(), QStringLiteral("Unmark all 45 records for printing and close the Title "
                                                      "Strips screen?\n\nThis message can be disabled on the "
                                                      "Preferences screen."));
    }
    EXPECT_EQ(db.count(marked45), 0);
    EXPECT_EQ(db.count(marked78), 1);
}

TEST(PrintQueue, PrintCopiesForManyRecords)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("A"), QStringLiteral("t"), 1));
    db.addRecord(rec45(QStringLiteral("B"), QStringLiteral("t"), 1, false));
    const qint64 c = db.addRecord(rec45(QStringLiteral("C"), QStringLiteral("t"), 1, false));
    db.exec(QStringLiteral("UPDATE recs SET DOMODIFY = (RLOC = %1)").arg(c));
    const QString sum = QStringLiteral("SELECT group_concat(PNUM, ',') FROM (SELECT PNUM FROM recs ORDER BY RLOC)");
    auto pnums = [&] {
        QSqlQuery q(db.db);
        q.exec(sum);
        q.next();
        return q.value(0).toString();
    };
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::MarkedRecords, 3));
    EXPECT_EQ(pnums(), QStringLiteral("3,1,1"));
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::WorkMarkedRecords, 5));
    EXPECT_EQ(pnums(), QStringLiteral("3,1,5"));
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::AllRecords, 2));
    EXPECT_EQ(pnums(), QStringLiteral("2,2,2"));
}
