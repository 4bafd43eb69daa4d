/*
 * Covers building the print list of title strips from the records database: which records are
 * queued, in what order, how many copies each gets, how 78 sides and jukebox locations expand into
 * rows, and how blanks, notices and prompts come out. buildPrintList writes rows that
 * readPrintList reads back, and titles() reduces them to side A titles with "-" for blank strips
 * so whole lists compare at once. Each test gets its own database through StripsDb, and
 * ScriptedPrompter captures message text so a test can assert that none or one was shown.
 * clearPrintList, offerToUnmarkPrinted and SetPrintCopies work on the same tables.
 */
#include "strips/PrintQueue.h"

#include "ScriptedPrompter.h"
#include "StripsDb.h"

#include <gtest/gtest.h>

namespace {

// A 45 record whose side B title is the side A title plus " B", so a row shows which side it was
// filled from.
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
    // Two blank strips lead the list; 2 blanks plus copies 1 + 2 + 1 give the 6 strips checked
    // below.
    o.blanks = 2;
    const PrintQueueResult r = buildPrintList(o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.hasRows);
    EXPECT_EQ(r.strips, 6);
    const QList<StripRow> rows = readPrintList();
    // Lower-case "alpha" sorts before "Bravo" and "Charlie", so artist order ignores case, and its
    // two copies sit together.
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
    // Every case rebuilds in the same database and expects exactly three rows, so a build replaces
    // the previous list rather than adding to it.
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
    // Each case's title doubles as its artist, and its copy count is stored as given, including a
    // null and a value beyond a 32-bit int.
    for (const Case &c : cases) {
        QVariantMap r = rec45(QLatin1String(c.title), QLatin1String(c.title), 1);
        r[QStringLiteral("PNUM")] = c.copies;
        db.addRecord(r);
    }
    // Neither the unmarked record nor the 78 may appear with the default record type, so the
    // expected list holds only the cases.
    db.addRecord(rec45(QStringLiteral("D"), QStringLiteral("unmarked"), 1, false));
    QVariantMap other = rec45(QStringLiteral("E"), QStringLiteral("a 78"), 1);
    other[QStringLiteral("PB")] = QStringLiteral("78");
    db.addRecord(other);
    PrintQueueOptions o;
    o.order = 1; // as entered
    const PrintQueueResult result = buildPrintList(o);
    EXPECT_TRUE(result.hasRows);
    // Expected strips: 1 + 1 + 1 + 7 + 20 + 20 + 20 = 70, with zero, negative and null raised to
    // one and large counts cut to 20.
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
    // Two copies of one record give two rows in TSPRINT.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 2);
    EXPECT_TRUE(clearPrintList());
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
    // The marks stay: the list is rebuilt from them.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 1);
}

TEST(PrintQueue, StarPositionsOnlyWhenTheRecordPrintsStars)
{
    StripsDb db;
    // Artists A and B put the record without stars first in artist order, so rows 0 and 1 are
    // known.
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
    // A record that prints no stars gets zero positions on its row, not its stored ones.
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
    // Side 2 gives both sides, A then B for each of the two copies; 0 gives side A only, 1 side B
    // only.
    const Case cases[] = {{2, {"A1", "B1", "A1", "B1"}}, {0, {"A1", "A1"}}, {1, {"B1", "B1"}}};
    for (const Case &c : cases) {
        PrintQueueOptions o;
        o.recordType = QStringLiteral("78");
        o.side78 = c.side;
        ASSERT_TRUE(buildPrintList(o).ok);
        const QList<StripRow> rows = readPrintList();
        EXPECT_EQ(titles(rows), c.titles) << c.side;
        // A side B row is written into the side A columns: ARTISTB becomes dispartist, TITLEB2
        // titlea2, INFOB infoa and BSCRIPT ascript, while titleb1 stays empty; the B image goes on
        // every row.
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
        // Three blanks alone do not make a list: with no marked record hasRows stays false.
        o.blanks = 3;
        o.noStripsMessage = message;
        const PrintQueueResult r = buildPrintList(o);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.hasRows);
        // The message appears only when noStripsMessage asks for it.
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
        // With the preference off the function neither asks nor unmarks, and returns false.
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
    // Checked after the Yes scope: the 45 marks are gone while the 78 keeps its mark.
    EXPECT_EQ(db.count(marked45), 0);
    EXPECT_EQ(db.count(marked78), 1);
}

TEST(PrintQueue, PrintCopiesForManyRecords)
{
    StripsDb db;
    db.addRecord(rec45(QStringLiteral("A"), QStringLiteral("t"), 1));
    db.addRecord(rec45(QStringLiteral("B"), QStringLiteral("t"), 1, false));
    const qint64 c = db.addRecord(rec45(QStringLiteral("C"), QStringLiteral("t"), 1, false));
    // Sets DOMODIFY true only for record C, the one the work-marked scope is meant to reach.
    db.exec(QStringLiteral("UPDATE recs SET DOMODIFY = (RLOC = %1)").arg(c));
    // Copy counts joined in record order, so "3,1,5" reads as A, B, C.
    const QString sum = QStringLiteral("SELECT group_concat(PNUM, ',') FROM (SELECT PNUM FROM recs ORDER BY RLOC)");
    auto pnums = [&] {
        QSqlQuery q(db.db);
        q.exec(sum);
        q.next();
        return q.value(0).toString();
    };
    // Only A is marked, so only its count becomes 3; then only C through DOMODIFY; then every
    // record.
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::MarkedRecords, 3));
    EXPECT_EQ(pnums(), QStringLiteral("3,1,1"));
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::WorkMarkedRecords, 5));
    EXPECT_EQ(pnums(), QStringLiteral("3,1,5"));
    ASSERT_TRUE(SetPrintCopies(PrintCopiesScope::AllRecords, 2));
    EXPECT_EQ(pnums(), QStringLiteral("2,2,2"));
}

namespace {

// A record at a location and slot, its title the name the tests look for.
QVariantMap slotted(const QString &location, const QString &slot, const QString &title, bool marked = false,
                    const QString &type = QStringLiteral("45"), int copies = 1)
{
    return {{QStringLiteral("DISPARTIST"), QStringLiteral("Artist ") + title},
            {QStringLiteral("ARTISTA"), QStringLiteral("A ") + title},
            {QStringLiteral("ARTISTB"), QStringLiteral("B ") + title},
            {QStringLiteral("TITLEA1"), title},
            {QStringLiteral("TITLEB1"), title + QStringLiteral(" B")},
            {QStringLiteral("SONGA"), title},
            {QStringLiteral("PB"), type},
            {QStringLiteral("PRINT"), marked ? 1 : 0},
            {QStringLiteral("PNUM"), copies},
            {QStringLiteral("LOCATION"), location},
            {QStringLiteral("SLOT"), slot}};
}

void addJukebox(StripsDb &db, const QString &name, const QVariant &selections)
{
    // Registers a location with type 45 and a selection count; a null QVariant leaves SELECTIONS
    // NULL. Bound values keep quotes in names from changing the statement.
    QSqlQuery q(db.db);
    q.prepare(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, SELECTIONS) VALUES (?, '45', ?)"));
    q.addBindValue(name);
    q.addBindValue(selections);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

} // namespace

TEST(PrintQueue, JukeboxSlotOrderPutsTheMarkedRecordsInLocationAndSlotOrder)
{
    StripsDb db;
    ScriptedPrompter prompter;
    db.addRecord(slotted(QStringLiteral("Seeburg"), QStringLiteral("10"), QStringLiteral("S10"), true, "45", 2));
    db.addRecord(slotted(QStringLiteral("Seeburg"), QStringLiteral("2"), QStringLiteral("S2"), true));
    db.addRecord(slotted(QStringLiteral("Seeburg"), QString(), QStringLiteral("Sx"), true));
    db.addRecord(slotted(QStringLiteral("AMI"), QStringLiteral("A10"), QStringLiteral("A10"), true));
    db.addRecord(slotted(QString(), QStringLiteral("1"), QStringLiteral("Nowhere"), true));
    db.addRecord(slotted(QStringLiteral("ami"), QStringLiteral("a2"), QStringLiteral("a2"), true));
    db.addRecord(slotted(QStringLiteral("Seeburg"), QStringLiteral("3"), QStringLiteral("S3"), false));
    db.addRecord(slotted(QStringLiteral("Seeburg"), QStringLiteral("1"), QStringLiteral("S1 78"), true, "78"));
    PrintQueueOptions o;
    // Order 3 is slot order.
    o.order = 3;
    o.blanks = 1;
    const PrintQueueResult r = buildPrintList(o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only marked 45s, their copies kept; no blanks for empty slots here.
    EXPECT_EQ(titles(readPrintList()), QStringList({"-", "a2", "A10", "S2", "S10", "S10", "Sx", "Nowhere"}));
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST(PrintQueue, AJukeboxPrintsEveryRecordOfItsLocationWithBlankStripsForEmptySlots)
{
    StripsDb db;
    ScriptedPrompter prompter;
    // A registered location with 6 selections, so slots up to 6 appear even when empty.
    addJukebox(db, QStringLiteral("Seeburg 100"), 6);
    db.addRecord(slotted(QStringLiteral("Seeburg 100"), QStringLiteral("4"), QStringLiteral("S4"), true));
    db.addRecord(slotted(QStringLiteral("Seeburg 100"), QString(), QStringLiteral("Sx")));
    // S1 is unmarked with 3 copies yet prints once: a jukebox prints each of its records once,
    // marked or not.
    db.addRecord(slotted(QStringLiteral("Seeburg 100"), QStringLiteral("1"), QStringLiteral("S1"), false, "45", 3));
    db.addRecord(slotted(QStringLiteral("Seeburg 100"), QStringLiteral("3"), QStringLiteral("S3")));
    db.addRecord(slotted(QStringLiteral("Seeburg 100"), QStringLiteral("2"), QStringLiteral("S2 78"), false, "78"));
    // A longer name and the same name in other case are different locations and must be left out.
    db.addRecord(slotted(QStringLiteral("Seeburg 1000"), QStringLiteral("2"), QStringLiteral("Other")));
    db.addRecord(slotted(QStringLiteral("seeburg 100"), QStringLiteral("2"), QStringLiteral("Other case")));

    PrintQueueOptions o;
    o.jukebox = QStringLiteral("Seeburg 100");
    o.blanks = 2;
    PrintQueueResult r = buildPrintList(o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.hasRows);
    // Leading blanks, then slots 1 to 6 (2, 5 and 6 empty: 6 selections),
    // then the record without a slot; one strip a record, marked or not.
    EXPECT_EQ(titles(readPrintList()), QStringList({"-", "-", "S1", "-", "S3", "S4", "-", "-", "Sx"}));
    // Nine strips: 2 blanks, 4 records and 3 empty slots (2, 5, 6); slot 2 counts as empty because
    // its record is a 78.
    EXPECT_EQ(r.strips, 9);
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(r.emptySlots, 3);
    // Records of the other type are counted in a notice rather than printed.
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("1 record at Seeburg 100 is not a 45 record and is left out.")});

    // 78s with both sides: two strips a record, and two blanks an empty slot.
    o.recordType = QStringLiteral("78");
    o.side78 = 2;
    o.blanks = 0;
    r = buildPrintList(o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only the 78 prints, two strips for its two sides; the four empty slots take two blanks each,
    // so 2 + 4 × 2 = 10 rows.
    QStringList expected = {"S2 78", "S2 78 B"};
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("-");
    EXPECT_EQ(titles(readPrintList()), expected);
    EXPECT_EQ(r.emptySlots, 4);
    // All four 45 records are now of the other type.
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("4 records at Seeburg 100 are not 78 records and are left out.")});
    o.side78 = 1;
    ASSERT_TRUE(buildPrintList(o).ok);
    // One side gives one strip a record and one blank an empty slot: 1 + 4 rows.
    EXPECT_EQ(titles(readPrintList()), QStringList({"S2 78 B", "-", "-", "-", "-"}));

    // Without a number of selections the sheet ends with the last slot.
    db.exec(QStringLiteral("UPDATE LOCATIONS SET SELECTIONS = NULL WHERE JUKENAME = 'Seeburg 100'"));
    o.recordType = QStringLiteral("45");
    ASSERT_TRUE(buildPrintList(o).ok);
    // Slots 5 and 6 no longer exist, so the list ends after slot 4 and then the record without a
    // slot.
    EXPECT_EQ(titles(readPrintList()), QStringList({"S1", "-", "S3", "S4", "Sx"}));

    // A location that only records name is a jukebox too.
    o.jukebox = QStringLiteral("Seeburg 1000");
    r = buildPrintList(o);
    ASSERT_TRUE(r.ok);
    // A name found only in the records' LOCATION field is accepted as a jukebox, and its one
    // record prints.
    EXPECT_EQ(titles(readPrintList()), QStringList({"Other"}));

    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST(PrintQueue, AnEmptyOrUnknownJukeboxChangesNothing)
{
    StripsDb db;
    ScriptedPrompter prompter;
    addJukebox(db, QStringLiteral("Empty"), QVariant());
    db.addRecord(slotted(QStringLiteral("Elsewhere"), QStringLiteral("1"), QStringLiteral("Kept"), true));
    // Queues "Kept" with default options so later checks can see whether the list changed.
    ASSERT_TRUE(buildPrintList(PrintQueueOptions()).ok);

    PrintQueueOptions o;
    o.jukebox = QStringLiteral("Empty");
    PrintQueueResult r = buildPrintList(o);
    EXPECT_TRUE(r.ok);
    // A known location with no records succeeds with no rows and shows no message.
    EXPECT_FALSE(r.hasRows);
    EXPECT_TRUE(prompter.texts().isEmpty()); // the caller tells it
    EXPECT_EQ(emptyJukeboxMessage(QStringLiteral("45"), QStringLiteral("Empty")),
              QStringLiteral("There are no 45 records at Empty."));

    // Rebuilds the default list after the empty build above, so every unknown-name case starts
    // from "Kept".
    ASSERT_TRUE(buildPrintList(PrintQueueOptions()).ok);
    // Unknown names include the registered name in lower case and one holding a quote and SQL
    // text; each fails with the name quoted in the error and leaves the list as it was.
    for (const char *name : {"Nowhere", "empty", "O'Brien's; DROP TABLE recs"}) {
        o.jukebox = QString::fromLatin1(name);
        r = buildPrintList(o);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_EQ(r.error, QStringLiteral("There is no location named \"%1\".").arg(o.jukebox));
        EXPECT_EQ(titles(readPrintList()), QStringList{"Kept"});
    }
    // Names as the expected list shows; "Elsewhere", named only by a record, is not among them.
    EXPECT_EQ(jukeboxNames(), QStringList({"Empty", "Inventory"}));
}

// The print list is written in one transaction: a write that fails at any
// strip leaves the list as it was.
TEST(PrintQueue, AFailedWriteAtAnyStripLeavesTheLastPrintList)
{
    StripsDb db;
    ScriptedPrompter prompter;
    // 5 selections; the loop adds marked records at slots 3, 1 and 2 and one without a slot, each
    // asking for two copies.
    addJukebox(db, QStringLiteral("Seeburg"), 5);
    for (const char *slot : {"3", "1", "", "2"})
        db.addRecord(slotted(QStringLiteral("Seeburg"), QString::fromLatin1(slot),
                             QStringLiteral("S") + QString::fromLatin1(slot), true, "45", 2));
    db.addRecord(slotted(QStringLiteral("Old"), QString(), QStringLiteral("Before"), false));
    // The TSPRINT rows written below read back as these titles, the NULL row as a blank.
    const QStringList before = {"Before", "-", "Last"};

    struct Case { const char *what; int order; const char *jukebox; int strips; };
    // Jukebox: 1 blank + 5 slots + 1 record without a slot = 7 strips, copies ignored. Slot order:
    // 1 blank + 4 marked records × 2 copies = 9.
    const Case cases[] = {{"jukebox", 0, "Seeburg", 1 + 5 + 1}, {"slot order", 3, "", 1 + 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM TSPRINT"));
        // Puts a known earlier list in place before each case.
        db.exec(QStringLiteral("INSERT INTO TSPRINT (TITLEA1) VALUES ('Before'), (NULL), ('Last')"));
        PrintQueueOptions o;
        o.order = c.order;
        o.jukebox = QString::fromLatin1(c.jukebox);
        o.blanks = 1;
        for (int failAt = 0; failAt < c.strips; ++failAt) {
            // The trigger aborts any insert once TSPRINT already holds failAt rows, so stepping
            // failAt from 0 to strips − 1 moves the failure through the write; every failure must
            // report the error and leave the earlier three rows.
            db.exec(QStringLiteral("CREATE TRIGGER fail_write BEFORE INSERT ON TSPRINT "
                                   "WHEN (SELECT COUNT(*) FROM TSPRINT) >= %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                        .arg(failAt));
            const PrintQueueResult r = buildPrintList(o);
            EXPECT_FALSE(r.ok) << failAt;
            EXPECT_TRUE(r.error.contains(QStringLiteral("disk full"))) << r.error.toStdString();
            EXPECT_EQ(titles(readPrintList()), before) << failAt;
            db.exec(QStringLiteral("DROP TRIGGER fail_write"));
        }
        // With the trigger dropped the same options succeed and give the worked strip count.
        const PrintQueueResult r = buildPrintList(o);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.strips, c.strips);
    }
}
