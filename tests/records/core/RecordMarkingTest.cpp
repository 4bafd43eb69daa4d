/*
 * Tests marking records for title strip printing: marking selected rows, marking all rows,
 * toggling the current record and setting print copies. Each test starts with five records.
 * RecordingProgress is installed as the current progress in SetUp and removed in TearDown, so its
 * caption, maximum, step count and end flag show how the commands report progress. Failures while
 * setting print copies must leave every row as it was.
 */
#include "records/RecordMarking.h"

#include "RecordsFixture.h"
#include "platform/DataSet.h"
#include "platform/Progress.h"

namespace {

using Answer = Prompter::Answer;

class RecordingProgress : public Progress
{
public:
    // Position and caption changes after begin are ignored; only what the tests check is kept.
    void begin(const QString &c, int maximum) override { caption = c, max = maximum; }
    void step() override { ++steps; }
    void setPosition(int) override {}
    void setCaption(const QString &) override {}
    void end() override { ended = true; }
    QString caption;
    int max = -1;
    int steps = 0;
    bool ended = false;
};

class MarkingTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        keys = addRecords(fiveRecords());
        Progress::setCurrent(&progress);
    }
    // The pointer is cleared so that later code never reaches this fixture's destroyed object.
    void TearDown() override { Progress::setCurrent(nullptr); }

    QList<qint64> keys;
    RecordingProgress progress;
    RecordMarking marking{tdb.db()};
    const QDate today{2026, 5, 17};
};

} // namespace

TEST_F(MarkingTest, MarkingSelectedRowsWritesOnlyThemAndOffersToUnselect)
{
    // The first Yes confirms the marking, the second accepts unselecting, which is why
    // clearSelection is true.
    prompter.answer(Answer::Yes).answer(Answer::Yes);
    const BulkCommandResult r = marking.markSelected({keys[1], keys[3]}, true, false, nullptr, today);

    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.clearSelection);
    EXPECT_EQ(column("PRINT"), QVariantList({0, 1, 0, 1, 0}));
    // Each marked row counts as saved: its modification date is today's.
    EXPECT_EQ(column("SMODDATE"), QVariantList({"2001-02-03", "2026-05-17", "2001-02-03", "2026-05-17", "2001-02-03"}));
    EXPECT_EQ(column("MODDATE").at(1).toString(), "2026-05-17");
    EXPECT_EQ(prompter.texts(), QStringList({"Mark selected records for printing?",
                                             "All selected records have been marked for printing.\n"
                                             "Click \"Yes\" to unselect the records."}));
    EXPECT_EQ(progress.caption, "Mark selected records for printing");
    EXPECT_EQ(progress.max, 1);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_TRUE(progress.ended);
}

TEST_F(MarkingTest, UnmarkingKeepsTheSelectionWithoutFurtherMessage)
{
    exec("UPDATE recs SET PRINT = 1");
    prompter.answer(Answer::Yes);
    // Unmarking asks once and offers no unselect question.
    const BulkCommandResult r = marking.markSelected({keys[0]}, false, false, nullptr, today);
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.clearSelection);
    EXPECT_EQ(column("PRINT"), QVariantList({0, 1, 1, 1, 1}));
    EXPECT_EQ(prompter.texts(), QStringList({"Unmark selected records for printing?"}));
}

TEST_F(MarkingTest, RefusalsAndNoChangeNothing)
{
    struct Case {
        QList<qint64> selected;
        bool printFiltered;
        std::optional<Answer> answer;
        QString message;
    };
    // Each case stops before writing anything: an empty selection, a grid filtered on PRINT, or No
    // to the question. The selected values are indexes into keys.
    const QList<Case> cases = {
        {{}, false, std::nullopt, "There are no records selected."},
        {{1, 2}, true, std::nullopt,
         "The record grid can not be filtered on\nthe Print column for this procedure.\n\nClose the filter and try again."},
        {{1, 2}, false, Answer::No, "Mark selected records for printing?"},
    };
    for (const Case &c : cases) {
        prompter.clear();
        if (c.answer)
            prompter.answer(*c.answer);
        QList<qint64> selected;
        for (qint64 i : c.selected)
            selected << keys[i];
        const BulkCommandResult r = marking.markSelected(selected, true, c.printFiltered, nullptr, today);
        EXPECT_FALSE(r.changed) << c.message.toStdString();
        EXPECT_EQ(prompter.texts(), QStringList({c.message}));
        EXPECT_EQ(column("PRINT"), QVariantList({0, 0, 0, 0, 0}));
        EXPECT_EQ(column("SMODDATE").at(1), "2001-02-03");
    }
}

// The filter shows only two rows, yet markAll writes all five. The second pass clears every mark
// and ends with a different message.
TEST_F(MarkingTest, MarkAllWithAFilterInPlaceMarksEveryRecord)
{
    DataSet recs(QStringLiteral("recs"), tdb.db());
    ASSERT_TRUE(recs.open());
    ASSERT_TRUE(recs.setFilter("LOCATION = ?", {QStringLiteral("Den")}));
    ASSERT_EQ(recs.count(), 2);

    prompter.answer(Answer::Yes);
    EXPECT_TRUE(marking.markAll(true, &recs).changed);
    EXPECT_EQ(column("PRINT"), QVariantList({1, 1, 1, 1, 1}));
    EXPECT_EQ(prompter.texts(), QStringList({"Mark all records title strip printing?",
                                             "All records marked for title strip printing."}));
    EXPECT_TRUE(recs.boolean("PRINT")); // the cursor reads its row again
    // A bulk statement leaves the modification dates alone.
    EXPECT_EQ(column("SMODDATE").at(0), "2001-02-03");

    prompter.clear();
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(marking.markAll(false, &recs).changed);
    EXPECT_EQ(column("PRINT"), QVariantList({0, 0, 0, 0, 0}));
    EXPECT_EQ(prompter.lastText(), "All records marked for printing cleared.");
}

// The cursor's unsaved LABEL edit is written before the marking, so row 0 ends with both.
TEST_F(MarkingTest, MarkAllSavesAPendingEditFirst)
{
    DataSet recs(QStringLiteral("recs"), tdb.db());
    ASSERT_TRUE(recs.open());
    ASSERT_TRUE(recs.setValue("LABEL", QStringLiteral("SUN")));
    prompter.answer(Answer::Yes);
    marking.markAll(true, &recs);
    EXPECT_EQ(column("LABEL").at(0), "SUN");
    EXPECT_EQ(column("PRINT").at(0), 1);
}

TEST_F(MarkingTest, CurrentRecordToggles)
{
    DataSet recs(QStringLiteral("recs"), tdb.db());
    ASSERT_TRUE(recs.open());
    ASSERT_TRUE(recs.locate(keys[2]));
    // Each call flips PRINT on the located row only.
    EXPECT_TRUE(RecordMarking::toggleCurrentRecord(recs));
    EXPECT_EQ(column("PRINT"), QVariantList({0, 0, 1, 0, 0}));
    EXPECT_TRUE(RecordMarking::toggleCurrentRecord(recs));
    EXPECT_EQ(column("PRINT"), QVariantList({0, 0, 0, 0, 0}));
}

TEST(RecordMarkingFilter, OnlyThePrintColumnItselfRefusesMarking)
{
    // Only a column named exactly PRINT counts, so STARPRINT does not. An empty list gives false.
    EXPECT_TRUE(RecordMarking::filterUsesPrintColumn({"STYLE", "PRINT"}));
    EXPECT_FALSE(RecordMarking::filterUsesPrintColumn({"STARPRINT", "PNUM"}));
    EXPECT_FALSE(RecordMarking::filterUsesPrintColumn({}));
}

TEST_F(MarkingTest, PrintCopiesOfSelectedRowsChangeOnlyThemAndKeepTheirDates)
{
    exec("UPDATE recs SET PNUM = 1");
    QString error;
    // Only the two selected rows get PNUM 4. Their work marks are cleared again and their dates
    // are kept, and progress steps once per row.
    ASSERT_TRUE(marking.setPrintCopies({keys[1], keys[3]}, 4, &error)) << error.toStdString();
    EXPECT_EQ(column("PNUM"), QVariantList({1, 4, 1, 4, 1}));
    EXPECT_EQ(column("DOMODIFY"), QVariantList({0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SMODDATE").at(1), "2001-02-03");
    EXPECT_EQ(progress.steps, 2);
}

// A failure part way, while marking the rows or while writing them, leaves
// every row as it was: print copies, work marks and all.
TEST_F(MarkingTest, PrintCopiesFailingPartWayChangeNoRow)
{
    exec("UPDATE recs SET PNUM = 1");
    exec("UPDATE recs SET DOMODIFY = 1 WHERE RLOC = ?", {keys[4]}); // a mark left from earlier
    const QVariantList pnumBefore = column("PNUM");
    const QVariantList marksBefore = column("DOMODIFY");
    struct Case {
        const char *what;
        const char *trigger;
    };
    // Both triggers abort on keys[2], once while its DOMODIFY mark is set and once while its PNUM
    // is written. %1 takes its RLOC. The trigger is dropped after each case so the name can be
    // reused.
    const Case cases[] = {
        {"marking the third selected row",
         "CREATE TRIGGER refuse BEFORE UPDATE OF DOMODIFY ON recs WHEN NEW.RLOC = %1 AND NEW.DOMODIFY = 1"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"writing the third selected row",
         "CREATE TRIGGER refuse BEFORE UPDATE OF PNUM ON recs WHEN NEW.RLOC = %1"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case &c : cases) {
        exec(QString::fromLatin1(c.trigger).arg(keys[2]));
        QString error;
        EXPECT_FALSE(marking.setPrintCopies({keys[0], keys[1], keys[2], keys[3]}, 9, &error)) << c.what;
        EXPECT_TRUE(error.contains("refused")) << c.what;
        EXPECT_EQ(column("PNUM"), pnumBefore) << c.what;
        EXPECT_EQ(column("DOMODIFY"), marksBefore) << c.what;
        exec("DROP TRIGGER refuse");
    }
    // A grid that marks its own rows: its failure changes nothing either.
    QString error;
    // This overload lets a callback set the work marks. Here it marks keys[0], then fails. The
    // callback's error is passed back, and the mark it set is gone afterwards.
    EXPECT_FALSE(marking.setPrintCopies(
        [&](QString *markError) {
            setWorkMarks(tdb.db(), {keys[0]}, markError);
            *markError = QStringLiteral("stopped");
            return false;
        },
        9, &error));
    EXPECT_EQ(error, "stopped");
    EXPECT_EQ(column("PNUM"), pnumBefore);
    EXPECT_EQ(column("DOMODIFY"), marksBefore);
}
