/*
 * Tests find-and-replace on the records table. The helpers look columns up by name in the
 * condition column list and build Requests, with or without a condition, then pass them to
 * FindReplace::apply on the shared connection. The cases cover several behaviours: awkward text is
 * stored literally, conditions on blank, numeric, date and true/false values, and columns worked
 * out from the replaced one. They also check that a failed statement rolls back, the column and
 * operator lists, the action sentences, and the run() path that asks, makes a safety copy and
 * reports.
 */
#include "utils/FindReplace.h"

#include "ScriptedPrompter.h"
#include "UtilsHome.h"
#include "app/SafetyCopy.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace utilsdb;
using FindReplace::Operator;

namespace {

FindReplace::Column column(const QString &name)
{
    // The lookup uses default custom field names; a missing name records a test failure but
    // returns an empty Column so the test can go on.
    const auto list = FindReplace::conditionColumns(CustomFieldNames());
    const FindReplace::Column *c = FindReplace::findColumn(list, name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c ? *c : FindReplace::Column();
}

FindReplace::Request replace(const QString &field, const QVariant &value)
{
    FindReplace::Request r;
    r.field = column(field);
    r.value = value;
    return r;
}

FindReplace::Request replaceIf(const QString &field, const QVariant &value, const QString &conditionField, Operator op,
                               const QVariant &conditionValue, const QString &shown = QString())
{
    FindReplace::Request r = replace(field, value);
    r.hasCondition = true;
    r.conditionField = column(conditionField);
    r.op = op;
    // The condition value is a pair of shown text and real value; without an explicit shown text
    // the value's own string is used, e.g. a typed null shown as "<Blank>".
    r.conditionValue = {shown.isEmpty() ? conditionValue.toString() : shown, conditionValue};
    return r;
}

FindReplace::Outcome apply(const FindReplace::Request &r, const InfoSettings &info = InfoSettings())
{
    return FindReplace::apply(Database::connection(), r, info, false);
}

} // namespace

TEST(FindReplace, StoresAValueWithQuotesPercentAndSemicolonLiterally)
{
    UtilsHome home;
    const qint64 rock = addRecord({{"ARTISTA", "Ivo Marsh"}, {"LABEL", "Sun"}, {"STYLE", "Rock"}});
    const qint64 other = addRecord({{"ARTISTA", "Ada Quill"}, {"LABEL", "Chess"}, {"STYLE", "Blues"}});
    // Quotes, percent signs, semicolons and a comment marker would break a statement built by
    // pasting text, so storing this literally shows the value is not spliced into SQL.
    const QString odd = QStringLiteral("Rock 'n' Roll; 100% \"live\" -- DROP TABLE recs");

    const auto out = apply(replaceIf("STYLE", odd, "LABEL", Operator::Equals, QStringLiteral("Sun")));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.changed, 1);
    // The stored value is cut to the column's 25 characters, and only the record whose LABEL
    // equals Sun changed.
    EXPECT_EQ(field(rock, "STYLE").toString(), odd.left(25)); // the column holds 25 characters
    EXPECT_EQ(field(other, "STYLE").toString(), "Blues");

    // The same value in a condition finds the record again.
    const QString fits = QStringLiteral("a'b%c;d\"e");
    ASSERT_TRUE(apply(replaceIf("STYLE", fits, "LABEL", Operator::Equals, QStringLiteral("Sun"))).ok);
    ASSERT_TRUE(apply(replaceIf("LABEL", QStringLiteral("Decca"), "STYLE", Operator::Equals, fits)).ok);
    EXPECT_EQ(field(rock, "LABEL").toString(), "Decca");
    EXPECT_EQ(field(other, "LABEL").toString(), "Chess");
}

TEST(FindReplace, ConditionsOnBlanksNumbersDatesAndTrueFalse)
{
    UtilsHome home;
    exec("DELETE FROM recs");
    const qint64 a = addRecord({{"ARTISTA", "A"}, {"STYLE", "Pop"}, {"RECCOST", 2.5}, {"INDATE", "2024-03-05"}, {"EP", 1}});
    const qint64 b = addRecord({{"ARTISTA", "B"}, {"STYLE", QVariant()}, {"RECCOST", 7.0}, {"INDATE", "2025-01-01"}});
    const qint64 c = addRecord({{"ARTISTA", "C"}, {"STYLE", ""}, {"INDATE", QVariant()}, {"EP", 0}});
    // A null QVariant typed as QString stands for the blank condition value.
    const QVariant blank{QMetaType(QMetaType::QString)};

    struct Case {
        const char *name;
        FindReplace::Request request;
        QList<qint64> marked;
    };
    // Traced with a: Pop, 2.5, dated, EP 1; b: null style, 7.0, later date, no EP; c: empty style,
    // no cost, no date, EP 0. Null and empty text both count as blank, NotEquals Pop still matches
    // the blanks, a date equal to the limit is not Greater, and a missing EP counts as false.
    const Case cases[] = {
        {"blank text equals", replaceIf("SLOT", "x", "STYLE", Operator::Equals, blank, "<Blank>"), {b, c}},
        {"blank text differs", replaceIf("SLOT", "x", "STYLE", Operator::NotEquals, blank, "<Blank>"), {a}},
        {"text differs takes blanks", replaceIf("SLOT", "x", "STYLE", Operator::NotEquals, "Pop"), {b, c}},
        {"number less than", replaceIf("SLOT", "x", "RECCOST", Operator::Less, 5.0), {a}},
        {"number at least", replaceIf("SLOT", "x", "RECCOST", Operator::GreaterOrEqual, 2.5), {a, b}},
        {"blank number", replaceIf("SLOT", "x", "RECCOST", Operator::Equals, blank, "<Blank>"), {c}},
        {"date after", replaceIf("SLOT", "x", "INDATE", Operator::Greater, QDate(2024, 3, 5)), {b}},
        {"no date", replaceIf("SLOT", "x", "INDATE", Operator::Equals, blank, "<No Date>"), {c}},
        {"false takes empty", replaceIf("SLOT", "x", "EP", Operator::Equals, false), {b, c}},
        {"not true", replaceIf("SLOT", "x", "EP", Operator::NotEquals, true), {b, c}},
        {"no condition", replace("SLOT", "x"), {a, b, c}},
    };
    for (const Case &k : cases) {
        // SLOT is cleared before each case so marks left by an earlier case are not counted.
        exec("UPDATE recs SET SLOT = NULL");
        const auto out = apply(k.request);
        ASSERT_TRUE(out.ok) << k.name << ": " << out.error.toStdString();
        EXPECT_EQ(out.changed, k.marked.size()) << k.name;
        for (qint64 r : {a, b, c})
            EXPECT_EQ(field(r, "SLOT").toString() == "x", k.marked.contains(r)) << k.name << " record " << r;
    }

    // "<Blank>" as the replacement stores no value, not the text.
    ASSERT_TRUE(apply(replace("STYLE", QStringLiteral("<Blank>"))).ok);
    // Replacing with the "<Blank>" text stores NULL.
    EXPECT_TRUE(field(a, "STYLE").isNull());
}

TEST(FindReplace, ColumnsWorkedOutFromTheReplacedOneFollowIt)
{
    UtilsHome home;
    exec("DELETE FROM recs");
    exec("DELETE FROM ARTISTS");
    // The ARTISTS list maps a display name to a surname-first file name used for the
    // DISPARTA/DISPARTB columns.
    exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Patsy Cline', 'Cline, Patsy')");
    const qint64 autoName = addRecord({{"ARTISTA", "Patsy Cline"}, {"ARTISTB", "Ivo Marsh"}, {"DISPARTIST", "Patsy Cline/Ivo Marsh"},
                                       {"PBNUM", 0}, {"TITLEA1", "Walkin'"}, {"TITLEA2", "After Midnight"},
                                       {"SONGA", "Walkin' After Midnight"}, {"LABEL", "Decca"}, {"MFG_ID", "9-30221"},
                                       {"INFOA", "Decca 9-30221"}});
    const qint64 manual = addRecord({{"ARTISTA", "Ada Quill"}, {"ARTISTB", "Ivo Marsh"}, {"DISPARTIST", "Ada & Ivo"},
                                     {"PBNUM", 1}, {"LABEL", "Chess"}});

    // The B side artist becomes the A side one: one artist on the strip.
    ASSERT_TRUE(apply(replace("ARTISTB", QStringLiteral("Patsy Cline"))).ok);
    EXPECT_EQ(field(autoName, "DISPARTIST").toString(), "Patsy Cline");
    EXPECT_EQ(field(autoName, "DISPARTB").toString(), "Cline, Patsy");
    EXPECT_EQ(field(manual, "DISPARTIST").toString(), "Ada & Ivo") << "a name given by hand stays";
    EXPECT_EQ(field(manual, "DISPARTB").toString(), "Cline, Patsy");

    // An artist not yet in the list is added with the file name made from it.
    ASSERT_TRUE(apply(replaceIf("ARTISTA", QStringLiteral("Buddy Holly"), "LABEL", Operator::Equals, "Decca")).ok);
    EXPECT_EQ(field(autoName, "DISPARTIST").toString(), "Buddy Holly/Patsy Cline");
    EXPECT_EQ(field(autoName, "DISPARTA").toString(), "Holly, Buddy");
    EXPECT_EQ(scalar("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Buddy Holly'").toString(), "Holly, Buddy");

    // Song lines give the song title.
    ASSERT_TRUE(apply(replaceIf("TITLEA2", QStringLiteral("<Blank>"), "LABEL", Operator::Equals, "Decca")).ok);
    EXPECT_EQ(field(autoName, "SONGA").toString(), "Walkin'");
    ASSERT_TRUE(apply(replaceIf("TITLEA1", QStringLiteral("Crazy"), "LABEL", Operator::Equals, "Decca")).ok);
    EXPECT_EQ(field(autoName, "SONGA").toString(), "Crazy");

    // The info line shows label and catalogue number: it follows the label.
    InfoSettings info;
    info.infoAStyle = 2;
    info.infoA1Index = 0;
    info.infoA2Index = 1;
    // Condition and replacement share the LABEL column; the info line is rebuilt from the new
    // label and MFG_ID, e.g. "MCA 9-30221".
    ASSERT_TRUE(apply(replaceIf("LABEL", QStringLiteral("MCA"), "LABEL", Operator::Equals, "Decca"), info).ok);
    EXPECT_EQ(field(autoName, "INFOA").toString(), "MCA 9-30221");
    // The manual record's label is Chess, so it is not matched and its info line is not filled in.
    EXPECT_TRUE(field(manual, "INFOA").isNull()) << "records left alone keep their info line";

    // A date carries its text copy along; a replaced title strip name becomes one given by hand.
    ASSERT_TRUE(apply(replace("CUSTOMD1", QDate(2024, 3, 5))).ok);
    EXPECT_EQ(field(manual, "SCUSTOMD1").toString(), "2024-03-05");
    // Replacing DISPARTIST on the MCA record sets PBNUM to 1, marking the name as given by hand.
    ASSERT_TRUE(apply(replaceIf("DISPARTIST", QStringLiteral("The Two"), "LABEL", Operator::Equals, "MCA")).ok);
    EXPECT_EQ(field(autoName, "PBNUM").toInt(), 1);
}

TEST(FindReplace, AFailedStatementChangesNothing)
{
    UtilsHome home;
    const qint64 r = addRecord({{"ARTISTA", "Ivo Marsh"}, {"LABEL", "Sun"}, {"TITLEA1", "One"}});
    // The trigger aborts any update of SONGA; replacing TITLEA1 rewrites SONGA too, so the whole
    // replacement fails with the trigger's message.
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF SONGA ON recs BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto out = apply(replace("TITLEA1", QStringLiteral("Two")));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains("disk full")) << out.error.toStdString();
    // TITLEA1 is still "One", so the title change was undone along with the failed song update.
    EXPECT_EQ(field(r, "TITLEA1").toString(), "One");

    // A blank A side artist is refused before anything is written.
    EXPECT_FALSE(apply(replace("ARTISTA", QStringLiteral("<Blank>"))).ok);
    EXPECT_EQ(field(r, "ARTISTA").toString(), "Ivo Marsh");
}

TEST(FindReplace, ListsAndSentences)
{
    UtilsHome home;
    CustomFieldNames names;
    // A custom field name becomes the caption of its column, e.g. CUSTOMS1 shows as "Jukebox Tab".
    names.text1 = QStringLiteral("Jukebox Tab");
    const auto fields = FindReplace::replaceableColumns(names);
    EXPECT_NE(FindReplace::findColumn(fields, "CUSTOMS1"), nullptr);
    EXPECT_EQ(FindReplace::findColumn(fields, "CUSTOMS1")->caption, "Jukebox Tab");
    // Columns worked out from others cannot be picked as the replaced column.
    for (const char *derived : {"SONGA", "SMODDATE", "DOMODIFY", "PNUM", "DISPARTA"})
        EXPECT_EQ(FindReplace::findColumn(fields, derived), nullptr) << derived;
    // The list is sorted by caption without regard to letter case.
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end(), [](const auto &a, const auto &b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    }));

    EXPECT_EQ(FindReplace::operatorsFor(FindReplace::ValueType::Boolean).size(), 2);
    EXPECT_EQ(FindReplace::operatorsFor(FindReplace::ValueType::DateTime).size(), 6);

    addRecord({{"ARTISTA", "X"}, {"STYLE", QVariant()}, {"EP", 1}});
    addRecord({{"ARTISTA", "Y"}, {"STYLE", "Pop"}, {"EP", QVariant()}});
    QStringList styles;
    // The blank choice comes first and only once in the condition values.
    for (const auto &v : FindReplace::conditionValues(Database::connection(), column("STYLE")))
        styles << v.text;
    EXPECT_EQ(styles.first(), "<Blank>");
    EXPECT_TRUE(styles.contains("Pop"));
    EXPECT_EQ(styles.count("<Blank>"), 1);
    QStringList ep;
    for (const auto &v : FindReplace::conditionValues(Database::connection(), column("EP")))
        ep << v.text;
    // EP values are just False and True; a record with no EP adds no blank choice, matching the
    // rule that empty counts as false.
    EXPECT_EQ(ep, QStringList({"False", "True"}));

    // A value of only spaces is shown as <Blank> in the action sentence.
    EXPECT_EQ(FindReplace::actionText(replace("STYLE", QStringLiteral("  "))), "Replace Style with <Blank>");
    EXPECT_EQ(FindReplace::actionText(replaceIf("EP", true, "STYLE", Operator::NotEquals, "Pop")),
              "Replace EP with True if Style Does Not Equal Pop");
}

TEST(FindReplace, AsksMakesASafetyCopyAndReports)
{
    UtilsHome home;
    const qint64 r = addRecord({{"ARTISTA", "Ivo Marsh"}, {"STYLE", "Rock"}});
    ScriptedPrompter prompter;
    // Answering No returns false before anything is written: no safety copy folder is even created
    // and the style is unchanged.
    prompter.answer(Prompter::Answer::No);
    EXPECT_FALSE(FindReplace::run(Database::connection(), replace("STYLE", QStringLiteral("Pop")), home.home()));
    EXPECT_EQ(prompter.lastText(), "Replace Style with Pop?");
    EXPECT_FALSE(QDir(SafetyCopy::rootFolder(home.home())).exists());
    EXPECT_EQ(field(r, "STYLE").toString(), "Rock");

    prompter.answer(Prompter::Answer::Yes);
    // Yes makes the change, reports it, and leaves one copy named after the operation.
    EXPECT_TRUE(FindReplace::run(Database::connection(), replace("STYLE", QStringLiteral("Pop")), home.home()));
    EXPECT_EQ(prompter.lastText(), "Replacement complete.");
    EXPECT_EQ(field(r, "STYLE").toString(), "Pop");
    const QStringList copies = QDir(SafetyCopy::rootFolder(home.home())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().endsWith(" Find and Replace"));
}
