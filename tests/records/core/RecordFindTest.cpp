/*
 * Tests the record finder, which searches one of three fields for text, and its input checks.
 * found() maps field 0, 1 and 2 to the result's displayArtist, songA and songB.
 */
#include "records/RecordFind.h"

#include "RecordsFixture.h"

namespace {

class RecordFindTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        addRecords({
            {"O'NEIL", "MY SONG", "O'NEIL", "B", "Den", ""},
            {"Tommy O'Neil", "100% PURE LOVE", "X", "SIDE_B", "Den", ""},
            {"ONEIL", "100 PERCENT", "X", "SIDEXB", "Den", ""},
            {"Sam the Sham", "WOOLY BULLY", "X", "A BACKSLASH \\ HERE", "Den", ""},
        });
    }
    QStringList found(int field, const QString &text)
    {
        QStringList out;
        for (const RecordFind::Found &f : find.search(field, text))
            out << (field == 0 ? f.displayArtist : field == 1 ? f.songA : f.songB);
        return out;
    }
    RecordFind find{tdb.db()};
};

} // namespace

TEST_F(RecordFindTest, ContainsIgnoringCaseWithApostrophesAndWildcardsMatchedAsTyped)
{
    struct Case {
        int field;
        QString text;
        QStringList expected;
    };
    // Search trims the text, ignores case and matches anywhere in the field. Apostrophes, %, _ and
    // backslash match only themselves, so "100%" skips "100 PERCENT" and "side_b" skips "SIDEXB".
    const QList<Case> cases = {
        {0, "o'neil", {"O'NEIL", "Tommy O'Neil"}},
        {0, "  o'neil  ", {"O'NEIL", "Tommy O'Neil"}},
        {0, "oneil", {"ONEIL"}},
        {1, "100%", {"100% PURE LOVE"}},
        {2, "side_b", {"SIDE_B"}},
        {2, "\\", {"A BACKSLASH \\ HERE"}},
        {0, "'; DROP TABLE recs; --", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.field, c.text), c.expected) << c.text.toStdString();
    // The injection-like search changed nothing: all four rows are still there.
    EXPECT_EQ(column("RLOC").size(), 4);
}

TEST_F(RecordFindTest, ResultsCarryTheRecordToGoTo)
{
    const QList<RecordFind::Found> rows = find.search(1, "bully");
    ASSERT_EQ(rows.size(), 1);
    // recnum is the record's 1-based position, here 4 for the fourth record, and rloc is its key.
    EXPECT_EQ(rows[0].recnum, 4);
    EXPECT_EQ(rows[0].rloc, column("RLOC").at(3).toLongLong());
    EXPECT_EQ(RecordFind::resultHeading(int(rows.size())), "Search Results - Found 1");
}

TEST_F(RecordFindTest, MissingInputIsRefused)
{
    // Field -1 means no field was chosen. Each refusal shows one message, and the valid call shows
    // none.
    EXPECT_FALSE(RecordFind::checkInput(-1, "x"));
    EXPECT_FALSE(RecordFind::checkInput(0, "   "));
    EXPECT_TRUE(RecordFind::checkInput(2, "x"));
    EXPECT_EQ(prompter.texts(), QStringList({"No find field selected.", "No find text entered."}));
}
