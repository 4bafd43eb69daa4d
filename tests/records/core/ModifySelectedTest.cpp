/*
 * Tests the "modify selected records" command, which writes one chosen value into one column of
 * the selected rows. columns() builds the fixed list of writable columns, with captions taken from
 * the custom field names. run() confirms with the user, applies the value and offers to unselect.
 * apply() writes without prompting and refuses any column outside the list. Each test starts with
 * five records whose RLOCs are kept in keys, in insert order.
 */
#include "records/ModifySelected.h"

#include "RecordsFixture.h"
#include "app/Settings.h"

namespace {

using Answer = Prompter::Answer;

class ModifySelectedTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        keys = addRecords(fiveRecords());
    }
    // A missing column fails the test but returns a default column, so the test keeps running.
    ModifiableColumn col(const char *name) const
    {
        const ModifiableColumn *c = ModifySelected::find(list, QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c ? *c : ModifiableColumn();
    }

    QList<qint64> keys;
    QList<ModifiableColumn> list = ModifySelected::columns(CustomFieldNames());
    ModifySelected modify{tdb.db()};
    // A fixed date makes the stamped SMODDATE values predictable.
    const QDate today{2026, 5, 17};
};

} // namespace

// Only keys 0 and 2 get NULL and today's date. DOMODIFY ends at 0 on every row, including
// keys[4]'s earlier mark.
TEST_F(ModifySelectedTest, BlankLabelOnSelectedRowsOnlyAndNoWorkMarkLeft)
{
    // A work mark left over from an earlier command must not pull that row in.
    exec("UPDATE recs SET DOMODIFY = 1 WHERE RLOC = ?", {keys[4]});

    // Answers are used in order: Yes confirms the update, No declines unselecting, so
    // clearSelection stays false.
    prompter.answer(Answer::Yes).answer(Answer::No);
    const BulkCommandResult r =
        modify.run({keys[0], keys[2]}, col("LABEL"), QStringLiteral("<Blank>"), nullptr, today);

    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.clearSelection);
    const QVariantList labels = column("LABEL");
    EXPECT_TRUE(labels[0].isNull());
    EXPECT_TRUE(labels[2].isNull());
    EXPECT_EQ(labels[1], "DECCA");
    EXPECT_EQ(labels[3], "DECCA");
    EXPECT_EQ(labels[4], "CHESS");
    EXPECT_EQ(column("SMODDATE"), QVariantList({"2026-05-17", "2001-02-03", "2026-05-17", "2001-02-03", "2001-02-03"}));
    EXPECT_EQ(column("DOMODIFY"), QVariantList({0, 0, 0, 0, 0}));
    EXPECT_EQ(prompter.texts(), QStringList({"Update all selected records with\n<Blank> entered in Label?",
                                             "All selected records have been updated.\n"
                                             "Click \"Yes\" to unselect the records."}));
}

// Each value is written to keys[1] only, and row 0 must differ. Booleans are stored as 0/1 and
// dates as ISO text. The question shows "True"/"False" and the locale's short date.
TEST_F(ModifySelectedTest, ValuesOfEachTypeAreStoredAsTheRecordKeepsThem)
{
    struct Case {
        const char *column;
        QVariant value;
        QVariant stored;
        QString question; // the value as the question shows it
    };
    const QList<Case> cases = {
        {"STYLE", QStringLiteral("O'DOO-WOP"), QStringLiteral("O'DOO-WOP"), "O'DOO-WOP"},
        {"OSLEEVE", false, 0, "False"},
        {"CUSTOML1", true, 1, "True"},
        {"RECVAL", 12.5, 12.5, "12.5"},
        {"RECQTY", 0.0, 1, "0"},   // a record is at least one copy
        {"ASCRIPT", 2, 2, "2"},
        {"CUSTOMD2", QDate(1958, 7, 4), QStringLiteral("1958-07-04"), QLocale().toString(QDate(1958, 7, 4), QLocale::ShortFormat)},
    };
    for (const Case &c : cases) {
        const ModifiableColumn m = col(c.column);
        EXPECT_EQ(ModifySelected::valueText(m, c.value), c.question) << c.column;
        ASSERT_TRUE(modify.apply({keys[1]}, m, c.value, today)) << c.column;
        EXPECT_EQ(column(c.column).at(1), c.stored) << c.column;
        EXPECT_NE(column(c.column).at(0), c.stored) << c.column;
    }
    // The text copy of a custom date follows it.
    EXPECT_EQ(column("SCUSTOMD2").at(1), "1958-07-04");
    EXPECT_TRUE(column("SCUSTOMD2").at(0).isNull());
}

// An empty selection shows only its message and never asks for confirmation.
TEST_F(ModifySelectedTest, NoChangesNothing)
{
    prompter.answer(Answer::No);
    EXPECT_FALSE(modify.run({keys[0]}, col("LABEL"), QStringLiteral("SUN"), nullptr, today).changed);
    EXPECT_EQ(column("LABEL").at(0), "RCA");
    EXPECT_EQ(column("SMODDATE").at(0), "2001-02-03");

    prompter.clear();
    EXPECT_FALSE(modify.run({}, col("LABEL"), QStringLiteral("SUN"), nullptr, today).changed);
    EXPECT_EQ(prompter.texts(), QStringList({"There are no records selected.\nSelect at least one record to modify."}));
}

// A column name carrying SQL is rejected because it is not in the fixed list, and neither of the
// columns it names changes.
TEST_F(ModifySelectedTest, OnlyColumnsOfTheFixedListAreWritten)
{
    ModifiableColumn forged;
    forged.column = QStringLiteral("LABEL = 'X', ARTISTA");
    QString error;
    EXPECT_FALSE(modify.apply({keys[0]}, forged, QStringLiteral("Y"), today, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(column("ARTISTA").at(0), "ELVIS PRESLEY");
    EXPECT_EQ(column("LABEL").at(0), "RCA");
}

// A custom name replaces the default caption. Captions come back in case-insensitive order, and
// DISPARTIST is not offered.
TEST_F(ModifySelectedTest, ColumnsAreSortedByCaptionWithCustomNames)
{
    CustomFieldNames names;
    names.text1 = QStringLiteral("Barcode");
    const QList<ModifiableColumn> cols = ModifySelected::columns(names);
    QStringList captions;
    for (const ModifiableColumn &c : cols)
        captions << c.caption;
    EXPECT_TRUE(captions.contains("Barcode"));
    EXPECT_FALSE(captions.contains("Text 1"));
    QStringList sorted = captions;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(captions, sorted);
    EXPECT_EQ(ModifySelected::find(cols, "DISPARTIST"), nullptr);
}

TEST_F(ModifySelectedTest, ExistingValuesOfAColumn)
{
    exec("UPDATE recs SET LABEL = NULL WHERE RLOC = ?", {keys[0]});
    // A NULL label is listed as "<Blank>" ahead of the distinct values in sorted order.
    EXPECT_EQ(modify.existingValues(col("LABEL")), QVariantList({"<Blank>", "CAPITOL", "CHESS", "DECCA"}));
    EXPECT_TRUE(modify.existingValues(col("EP")).isEmpty());
}
