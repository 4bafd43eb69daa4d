/*
 * Tests how jukebox slots are ordered and laid out. It covers SlotOrder::compare and the
 * NATURALORDER database collation that must agree with it, the split of a slot into series and
 * number, and the sorting of records by location, slot and artist. It also covers planJukebox,
 * which turns one jukebox's records into a sheet of positions, with blanks for empty slots and
 * messages for shared, out-of-range or too-distant slots. Two local helpers build records named
 * after their slots and print a plan as a short string, so each case can state its whole expected
 * sheet in a few characters.
 */
#include "platform/NaturalOrder.h"
#include "strips/SlotOrder.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Reduces a comparison result to -1, 0 or 1 so the checks test only direction, not magnitude:
// sign(-7) is 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

// Records of one jukebox, named after their slots ("R5" for slot "5"; "N3"
// for the third record when it has no slot).
QList<SlotRecord> jukeboxOf(const QStringList &slots)
{
    QList<SlotRecord> records;
    // Keys start at 1 and rise with each entry, so the N-name of a record without a slot is its
    // place in the input: {"2", "", "1", " "} gives N2 and N4.
    qint64 key = 0;
    for (const QString &slot : slots) {
        SlotRecord r;
        r.key = ++key;
        r.location = QStringLiteral("Seeburg");
        r.slot = slot;
        r.stripArtist = QStringLiteral("ARTIST %1").arg(key);
        // The slot is trimmed before naming, so " 7 " becomes "R7", and a slot of spaces counts as
        // no slot.
        r.name = slot.trimmed().isEmpty() ? QStringLiteral("N%1").arg(key) : QStringLiteral("R") + slot.trimmed();
        records << r;
    }
    return records;
}

// The sheet as text: each record by its name, "_" for an empty slot.
QString sheet(const QList<SlotRecord> &records, const JukeboxPlan &plan)
{
    // plan.positions holds indices into the same records list passed to planJukebox, with a
    // negative index for a blank strip. For slots {"1", "2", "4"} that is 0, 1, -1, 2, printed as
    // "R1 R2 _ R4".
    QStringList out;
    for (const int i : plan.positions)
        out << (i < 0 ? QStringLiteral("_") : records.at(i).name);
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(SlotOrder, NaturalOrderOfSlots)
{
    // Every slot of the list comes before every later one, in both
    // directions of the comparison.
    const QStringList ordered = {"0", "1", "02", "2b", "3", "10", "099", "100", "A", "A1", "a2", "A10",
                                 "A10B", "Ab", "B1", "b2", "B10", "ZZ9", "Ä1", ""};
    // Every pair is compared, including each slot with itself, so compare must also return 0 for
    // equal input.
    for (int i = 0; i < ordered.size(); ++i)
        for (int j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE((ordered[i] + QStringLiteral(" / ") + ordered[j]).toStdString());
            // The expected direction comes from list indices. "10" is at 5 and "099" at 6, so
            // compare("10", "099") must be negative: 99 is larger by value despite its leading
            // zero.
            EXPECT_EQ(sign(SlotOrder::compare(ordered[i], ordered[j])), sign(i - j));
        }

    // The same position written differently.
    const std::pair<const char *, const char *> same[] = {
        {"A1", "a1"}, {"A01", "A1"}, {" 7 ", "7"}, {"A 1", "A1"}, {"007", "7"}, {"", "   "}, {"ä1", "Ä1"}};
    // Each pair must compare equal in SlotOrder, which ignores case, leading zeros and spaces.
    for (const auto &[a, b] : same) {
        EXPECT_EQ(SlotOrder::compare(QString::fromUtf8(a), QString::fromUtf8(b)), 0) << a << " / " << b;
        // NaturalOrder gets the pairs trimmed only at their ends, so it must itself treat "A 1"
        // like "A1" and "007" like "7" for the two orders to agree.
        EXPECT_EQ(NaturalOrder::compare(QString::fromUtf8(a).trimmed(), QString::fromUtf8(b).trimmed()), 0);
    }
    // Long numbers compare by value, not by their first digits.
    EXPECT_LT(SlotOrder::compare(QStringLiteral("999999999"), QStringLiteral("1000000000")), 0);
    // Twenty and twenty-one digits are past the range of a 64-bit integer (nineteen digits), so
    // this order holds only if such numbers still compare by value.
    EXPECT_LT(SlotOrder::compare(QStringLiteral("99999999999999999999"), QStringLiteral("100000000000000000000")), 0);
}

TEST(SlotOrder, TheDatabaseSortsSlotsTheSameWay)
{
    TestDatabase tdb;
    // Installing a second time on the same connection must also succeed.
    ASSERT_TRUE(NaturalOrder::install(tdb.db()));
    ASSERT_TRUE(NaturalOrder::install(tdb.db())); // again: no harm
    QSqlQuery q(tdb.db());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (s TEXT)")));
    const QStringList ordered = {"1", "2", "10", "A1", "a2", "A10", "B1", "b2", "Ä3", "Ö1"};
    // Rows go in reverse, so a result that merely kept insertion order would fail the comparison
    // below.
    for (int i = ordered.size() - 1; i >= 0; --i) {
        q.prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
        q.addBindValue(ordered[i]);
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT s FROM t ORDER BY s COLLATE NATURALORDER")));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    EXPECT_EQ(got, ordered);
    // The collation also decides equality: 'A01' matches the stored "A1" and nothing else, giving
    // a count of 1.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM t WHERE s = 'A01' COLLATE NATURALORDER")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(SlotOrder, PositionsInTheirSeries)
{
    // A number of -1 marks a slot with no position. The series is lowercased, so "A10" gives
    // series "a".
    struct Case { const char *slot; const char *series; qint64 number; };
    const Case cases[] = {
        {"7", "", 7},     {" 012 ", "", 12}, {"A10", "a", 10}, {"b 2", "b", 2},
        {"AA3", "aa", 3}, {"A-1", "a-", 1},  {"X", "", -1},    {"", "", -1},
        {"10A", "", -1},  {"A1B", "", -1},
    };
    for (const Case &c : cases) {
        const SlotOrder::Position p = SlotOrder::position(QString::fromLatin1(c.slot));
        EXPECT_EQ(p.number, c.number) << c.slot;
        // The series is checked only for numbered slots. "10A" and "A1B" have letters after the
        // digits and are unnumbered; "A-1" keeps its hyphen in series "a-"; " 012 " is trimmed and
        // gives 12.
        if (p.numbered()) {
            EXPECT_EQ(p.series, QString::fromLatin1(c.series)) << c.slot;
        }
    }
}

TEST(SlotOrder, RecordsByLocationThenSlotThenArtist)
{
    struct Row { const char *location; const char *slot; const char *artist; };
    const Row rows[] = {
        {"wurlitzer", "2", "Zed"}, {"", "1", "Amy"},        {"Seeburg", "", "Bob"},    {"Seeburg", "10", "Cal"},
        {"Seeburg", "2", "Dee"},   {"Seeburg", "", "al"},   {"Wurlitzer", "1", "Eve"}, {"Seeburg", "2", "Ann"},
        {"AMI", "B1", "Fay"},      {"AMI", "a10", "Gus"},   {"AMI", "A2", "Hal"},
    };
    QList<SlotRecord> records;
    qint64 key = 0;
    // Fields go in the order key, location, slot, stripArtist, name; the artist lands in
    // stripArtist, which the check reads back, and the name stays empty.
    for (const Row &r : rows)
        records << SlotRecord{++key, QString::fromLatin1(r.location), QString::fromLatin1(r.slot),
                              QString::fromLatin1(r.artist), QString()};
    // Sorts in place. Locations compare without case, so "wurlitzer" and "Wurlitzer" fall
    // together, with Eve's slot 1 before Zed's slot 2.
    SlotOrder::sort(records);
    QStringList artists;
    for (const SlotRecord &r : records)
        artists << r.stripArtist;
    // AMI by slot; Seeburg 2 (two records: by artist), 10, then the
    // records without a slot by artist; Wurlitzer whatever the case of its
    // name; the record without a location last.
    EXPECT_EQ(artists, QStringList({"Hal", "Gus", "Fay", "Ann", "Dee", "Cal", "al", "Bob", "Eve", "Zed", "Amy"}));
}

TEST(SlotOrder, BlankStripsFillTheEmptySlots)
{
    // selections 0 means no count is given, so the sheet ends at the highest slot. empty,
    // duplicates and beyond are the expected blank-strip count and the number of shared-slot and
    // out-of-range messages.
    struct Case {
        QStringList slots;
        int selections;
        const char *sheet;
        int empty;
        int duplicates;
        int beyond;
    };
    const Case cases[] = {
        {{"1", "2", "4"}, 0, "R1 R2 _ R4", 1, 0, 0},
        {{"4", "2", "1"}, 0, "R1 R2 _ R4", 1, 0, 0},                          // any order in
        {{"3", "6"}, 0, "R3 _ _ R6", 2, 0, 0},                                // from the first slot
        {{"1", "3"}, 5, "R1 _ R3 _ _", 3, 0, 0},                              // on to the selections
        {{"1", "2", "7"}, 4, "R1 R2 _ _ R7", 2, 0, 1},                        // 7 is beyond 4
        {{"1", "2", "2", "3"}, 0, "R1 R2 R2 R3", 0, 1, 0},                    // shared slot
        {{"A01", "a1", "A3"}, 0, "RA01 Ra1 _ RA3", 1, 1, 0},                  // the same slot written two ways
        {{"A1", "A3", "B2", "B3"}, 0, "RA1 _ RA3 RB2 RB3", 1, 0, 0},          // letters are series of their own
        {{"A1", "A2"}, 12, "RA1 RA2", 0, 0, 0},                               // selections count plain numbers
        {{"2", "", "1", " "}, 0, "R1 R2 N2 N4", 0, 0, 0},                     // no slot: after the others
        {{"1", "X", "3"}, 0, "R1 _ R3 RX", 1, 0, 0},                          // a slot without a number
        {{"9", "10", "11"}, 10, "R9 R10 R11", 0, 0, 1},
        {{}, 3, "", 0, 0, 0},
    };
    // Traced cases: {"3", "6"} starts at slot 3, not 1. {"1", "2", "7"} with 4 selections blanks 3
    // and 4 but not 5 and 6, and reports 7 as beyond. {"A1", "A2"} with 12 selections adds no
    // blanks because the count covers only plain numbers. An empty jukebox prints nothing even
    // with 3 selections.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slots.join(QLatin1Char(',')).toStdString() + " / " + std::to_string(c.selections));
        const QList<SlotRecord> records = jukeboxOf(c.slots);
        // The location passed in is the name used in the plan's messages.
        const JukeboxPlan plan = planJukebox(records, c.selections, QStringLiteral("Seeburg"));
        EXPECT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(sheet(records, plan), QString::fromLatin1(c.sheet));
        EXPECT_EQ(plan.emptySlots, c.empty);
        EXPECT_EQ(plan.duplicates.size(), c.duplicates);
        EXPECT_EQ(plan.beyond.size(), c.beyond);
    }
}

TEST(SlotOrder, SharedAndOutOfRangeSlotsAreNamedAndFarApartSlotsRefused)
{
    QList<SlotRecord> records = jukeboxOf({"5", "5", "14", "5"});
    records[0].name = QStringLiteral("THE SHERWOODS: MOONLIGHT STROLL");
    records[1].name = QStringLiteral("DELLA MARCH: LONELY STREET");
    // The location and this name contain %1-style markers. The expected texts keep them unchanged,
    // so names and locations must be inserted as literal text and not read as placeholders.
    records[3].name = QStringLiteral("100%1 PURE: %2 AND %3");
    JukeboxPlan plan = planJukebox(records, 12, QStringLiteral("Rock-Ola %1"));
    ASSERT_EQ(plan.duplicates.size(), 1);
    // All three slot-5 records are named in input order (records 0, 1 and 3) in a single message.
    EXPECT_EQ(plan.duplicates.first(),
              QStringLiteral("Slot 5 of Rock-Ola %1 holds more than one record: THE SHERWOODS: MOONLIGHT STROLL; "
                             "DELLA MARCH: LONELY STREET; 100%1 PURE: %2 AND %3. "
                             "Their strips print one after the other."));
    ASSERT_EQ(plan.beyond.size(), 1);
    EXPECT_EQ(plan.beyond.first(), QStringLiteral("Slot 14 of Rock-Ola %1 is beyond its 12 selections: R14."));
    // 5, 5, 5, blanks 6-12, then 14 with no blank for 13.
    EXPECT_EQ(plan.positions.size(), 3 + 7 + 1);
    // The last position is index 2, the record with slot 14.
    EXPECT_EQ(plan.positions.last(), 2);

    // Slots too far apart would need more strips than any panel has.
    records = jukeboxOf({"1", "99999"});
    plan = planJukebox(records, 0, QStringLiteral("Seeburg"));
    EXPECT_TRUE(plan.positions.isEmpty());
    EXPECT_TRUE(plan.error.contains(QStringLiteral("Seeburg"))) << plan.error.toStdString();
    // Exactly kMaxJukeboxPositions selections is accepted and padded out to that many positions.
    plan = planJukebox(jukeboxOf({"1"}), kMaxJukeboxPositions, QStringLiteral("Seeburg"));
    EXPECT_TRUE(plan.error.isEmpty());
    EXPECT_EQ(plan.positions.size(), kMaxJukeboxPositions);
    // One more selection is refused, even though only two records exist.
    plan = planJukebox(jukeboxOf({"1", "2"}), kMaxJukeboxPositions + 1, QStringLiteral("Seeburg"));
    EXPECT_FALSE(plan.error.isEmpty());
}
