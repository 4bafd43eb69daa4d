/*
 * Tests ListOps, which adds, renames, deletes and changes the case of values in the lookup lists,
 * and LocationOps, which lists, moves and relocates the locations of records. ListOpsFixture saves
 * the global settings and turns off the task messages. It then fills a TestDatabase with four
 * lists and six records, and restores the settings when the test ends. Its helpers read one column
 * in RLOC order and take a snapshot of every other column, to prove an operation changed only its
 * own field. They also build a program folder holding a copy of the data file, so the safety
 * copies the operations make can be counted and read back. A ScriptedPrompter hands out queued
 * answers and records every text shown, and the tests compare these texts exactly.
 */
#include "app/Settings.h"
#include "lists/ListValueOperations.h"
#include "platform/CaseFolding.h"
#include "records/LabelInfoLines.h"
#include "records/LocationOperations.h"
#include "records/RecordRules.h"

#include "ScalarQuery.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// The record rules' refill of the label info lines, with the current settings.
bool refillLabels(const QSqlDatabase &db, const QString &where, const QVariantList &values, QString *error)
{
    // Reads settings().info at call time, so a rebuild follows whatever info line settings the
    // test has set before the operation runs.
    return LabelInfoLines::rebuild(db, settings().info, where, values, error);
}

// A small catalogue: four lists and six records using their values, with
// one record without a location and one with a blank one.
class ListOpsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // settings() is shared global state, so it is copied here and copied back in TearDown to
        // keep one test's changes out of the next.
        saved = settings();
        settings().prefs.taskCompMsg = false;
        settings().prefs.taskConfMsg = false;
        settings().info = InfoSettings{}; // manual info lines
        // Every table is emptied so the rows inserted below are the only ones each test sees.
        for (const char *t : {"recs", "LOCATIONS", "LABELS", "CONDITIONS", "STYLES"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        for (const QString &v : {QStringLiteral("Inventory"), QStringLiteral("Joe's Diner"), QStringLiteral("Shelf")})
            exec("INSERT INTO LOCATIONS (JUKENAME) VALUES (?)", {v});
        for (const QString &v : {QStringLiteral("Columbia"), QStringLiteral("Decca"), QStringLiteral("Sun")})
            exec("INSERT INTO LABELS (LABEL) VALUES (?)", {v});
        for (const QString &v : {QStringLiteral("Mint"), QStringLiteral("VG")})
            exec("INSERT INTO CONDITIONS (CONDITION) VALUES (?)", {v});
        for (const QString &v : {QStringLiteral("Rock"), QStringLiteral("Country")})
            exec("INSERT INTO STYLES (STYLE) VALUES (?)", {v});
        // Record 6 has condition "vg", which differs from the "VG" list entry only in case.
        // Several cases use it to show that matching is exact. Record 4 has a NULL location and
        // record 5 a blank one.
        record("Elvis Presley", "Hound Dog", "Joe's Diner", "Sun", "4-1001", "VG", "Rock");       // 1
        record("Johnny Cash", "I Walk the Line", "Joe's Diner", "Sun", "4-1002", "Mint", "Country"); // 2
        record("Bill Haley", "Rock Around the Clock", "Inventory", "Decca", "9-29124", "VG", "Rock"); // 3
        record("Patsy Cline", "Crazy", QVariant(), "Decca", "31317", "Mint", "Country");            // 4
        record("Marty Robbins", "El Paso", "", "Columbia", "4-41511", "VG", "Country");            // 5
        record("Carl Perkins", "Blue Suede Shoes", "Inventory", "Sun", "234", "vg", "Rock");       // 6
    }
    void TearDown() override { settings() = saved; }

    // A fatal ASSERT inside this void helper only leaves the helper; the test keeps running and is
    // marked failed.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }

    void record(const QString &artist, const QString &song, const QVariant &location, const QString &label,
                const QString &catNo, const QString &condition, const QString &style)
    {
        // RECNUM counts the rows already present plus one, so it runs 1 to 6. The B artist repeats
        // the A artist, and the info lines start as 'old a' and 'old b' so any rebuild is visible.
        // DOMODIFY starts at 0.
        exec("INSERT INTO recs (RECNUM, ARTISTA, SONGA, ARTISTB, SONGB, LOCATION, LABEL, MFG_ID, CONDITION, STYLE,"
             " INFOA, INFOB, DOMODIFY) VALUES ((SELECT COUNT(*) + 1 FROM recs), ?, ?, ?, 'B side', ?, ?, ?, ?, ?,"
             " 'old a', 'old b', 0)",
             {artist, song, artist, location, label, catNo, condition, style});
    }

    // One column of every record, by RLOC ("-" for NULL).
    QStringList column(const QString &name)
    {
        QStringList out;
        QSqlQuery q(tdb.db());
        // The expectations list records in the order SetUp inserted them, matching RLOC order.
        q.exec(QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(name));
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }

    // Every column of every record but the one named.
    QStringList recordsExcept(const QString &skipped)
    {
        QStringList out;
        QSqlQuery q(tdb.db());
        q.exec("SELECT * FROM recs ORDER BY RLOC");
        while (q.next()) {
            QStringList row;
            // Field names are compared without case, so "LOCATION" also skips a column reported as
            // "location". Each row is joined with '|' into one string per record.
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).compare(skipped, Qt::CaseInsensitive) != 0)
                    row << q.value(i).toString();
            out << row.join('|');
        }
        return out;
    }

    // A program folder with a copy of the data file, for the safety copies.
    QString homeWithData()
    {
        // The operations take this folder as the program home and put their safety copies under
        // its "Safety Copies" folder.
        QDir().mkpath(home.file("Data"));
        QFile::copy(tdb.path(), home.file("Data/SL6Data.db"));
        return home.path();
    }
    // Each safety copy is one subfolder, so the folder count is the number of copies made.
    int safetyCopies() { return int(QDir(home.file("Safety Copies")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }
    // The record locations held by the one safety copy, by RLOC.
    QStringList locationsInSafetyCopy()
    {
        const QStringList copies = QDir(home.file("Safety Copies")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Anything other than exactly one copy returns an empty list, which then fails any
        // comparison with real locations.
        if (copies.size() != 1)
            return {};
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "safety-copy-check");
            db.setDatabaseName(home.file("Safety Copies/" + copies.first() + "/Data/SL6Data.db"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec("SELECT LOCATION FROM recs ORDER BY RLOC");
                while (q.next())
                    out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("safety-copy-check");
        return out;
    }

    ScriptedPrompter prompter;
    TestDatabase tdb;
    TempHome home;
    Settings saved;
};

// One rename scenario: the value and its new name, whether the records follow, the New Record
// default before and after, and the expected list and record column.
struct RenameCase {
    const char *name;
    ListKind kind;
    QString oldValue, newValue;
    bool updateRecords;
    QString defaultBefore, defaultAfter;
    QStringList list;   // the list afterwards
    QStringList column; // the record column afterwards, by RLOC
};

class RenameTest : public ListOpsFixture, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, ChangesTheListTheRecordsAndTheDefault)
{
    const RenameCase &c = GetParam();
    // recordColumn names the column of recs that holds this list's values, for example the
    // LOCATION column for locations.
    const QString col = listKindInfo(c.kind).recordColumn;
    // The snapshot is taken before the rename, so any change outside the renamed column shows up
    // as a difference.
    const QStringList others = recordsExcept(col);
    // listDefault gives a reference to the default for this kind, so assigning to it sets the
    // default the rename may carry along.
    listDefault(c.kind) = c.defaultBefore;

    // With updateRecords set, the records are rewritten as well, and refillLabels rebuilds the
    // info lines of relabelled records.
    ASSERT_TRUE(ListOps::renameValue(tdb.db(), c.kind, c.oldValue, c.newValue, c.updateRecords, home.path(), refillLabels));

    EXPECT_EQ(ListOps::values(tdb.db(), c.kind), c.list);
    EXPECT_EQ(column(col), c.column);
    EXPECT_EQ(recordsExcept(col), others) << "no other field changes";
    EXPECT_EQ(listDefault(c.kind), c.defaultAfter);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RenameTest,
    ::testing::Values(
        RenameCase{"LocationWithRecordsAndQuote", ListKind::Locations, "Joe's Diner", "  Joe's Bar ", true, "Joe's Diner",
                   "Joe's Bar", {"Inventory", "Joe's Bar", "Shelf"},
                   {"Joe's Bar", "Joe's Bar", "Inventory", "-", "", "Inventory"}},
        RenameCase{"LocationOnlyTheName", ListKind::Locations, "Joe's Diner", "Diner", false, "Inventory", "Inventory",
                   {"Diner", "Inventory", "Shelf"},
                   {"Joe's Diner", "Joe's Diner", "Inventory", "-", "", "Inventory"}},
        RenameCase{"ConditionExactCaseOnly", ListKind::Conditions, "VG", "Very Good", true, "VG", "Very Good",
                   {"Mint", "Very Good"}, {"Very Good", "Mint", "Very Good", "Mint", "Very Good", "vg"}},
        RenameCase{"StyleOnlyTheName", ListKind::Styles, "Rock", "Rockabilly", false, "", "", {"Country", "Rockabilly"},
                   {"Rock", "Country", "Rock", "Country", "Country", "Rock"}},
        RenameCase{"StyleWithRecords", ListKind::Styles, "Country", "Western", true, "Rock", "Rock",
                   {"Rock", "Western"}, {"Rock", "Western", "Rock", "Western", "Western", "Rock"}},
        RenameCase{"LabelWithRecordsManualInfoLines", ListKind::Labels, "Sun", "Sun Records", true, "Sun",
                   "Sun Records", {"Columbia", "Decca", "Sun Records"},
                   {"Sun Records", "Sun Records", "Decca", "Decca", "Columbia", "Sun Records"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListOpsFixture, LabelRenameRebuildsTwoFieldInfoLinesOfItsRecordsOnly)
{
    // A side: label - Cat #; B side: Cat # alone (no label): left alone.
    settings().info.infoAStyle = 2;
    settings().info.infoA1Index = 0;
    settings().info.infoA2Index = 1;
    settings().info.infoASep = 1;
    settings().info.infoBStyle = 1;
    settings().info.infoB1Index = 1;

    ASSERT_TRUE(ListOps::renameValue(tdb.db(), ListKind::Labels, "Sun", "Sun Records", true, home.path(), refillLabels));

    // Only the Sun records (1, 2 and 6) are rebuilt; INFOB is left as "old b" because it does not
    // use the label.
    EXPECT_EQ(column("INFOA"), (QStringList{"Sun Records - 4-1001", "Sun Records - 4-1002", "old a", "old a", "old a",
                                            "Sun Records - 234"}));
    EXPECT_EQ(column("INFOB"), QStringList(6, "old b"));
}

TEST_F(ListOpsFixture, LabelRenameWithoutRecordsLeavesInfoLines)
{
    settings().info.infoAStyle = 1;
    settings().info.infoA1Index = 0;
    // Without updating records, no record carries the new label, so the info lines are not rebuilt
    // even though they are set to follow it.
    ASSERT_TRUE(ListOps::renameValue(tdb.db(), ListKind::Labels, "Sun", "Sun Records", false, home.path(), refillLabels));
    EXPECT_EQ(column("INFOA"), QStringList(6, "old a"));
    EXPECT_EQ(column("LABEL"), (QStringList{"Sun", "Sun", "Decca", "Decca", "Columbia", "Sun"}));
}

TEST_F(ListOpsFixture, BlankRenameIsRefused)
{
    // A name that is blank after trimming is refused with a single message, and the list is
    // unchanged.
    EXPECT_FALSE(ListOps::renameValue(tdb.db(), ListKind::Styles, "Rock", "   ", true, home.path()));
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Styles), (QStringList{"Country", "Rock"}));
    EXPECT_EQ(prompter.shown().size(), 1);
}

struct DeleteCase {
    const char *name;
    ListKind kind;
    QString value;
    // withRecords also deletes every record holding the value and makes a safety copy first.
    bool withRecords;
    QString defaultBefore;
    QStringList list;         // afterwards
    QStringList artists;      // ARTISTA of the records left, by RLOC
    bool defaultDeleted;
};

class DeleteTest : public ListOpsFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, RemovesTheEntryAndExactlyItsRecords)
{
    const DeleteCase &c = GetParam();
    listDefault(c.kind) = c.defaultBefore;
    const QString safetyHome = homeWithData();
    // The single Yes answers the delete question; a second prompt, if any, only informs.
    prompter.answer(ScriptedPrompter::Answer::Yes);

    ASSERT_TRUE(ListOps::deleteValue(tdb.db(), c.kind, c.value, c.withRecords, safetyHome));

    // The first text shown is the delete question built by deleteQuestion.
    EXPECT_EQ(prompter.texts().value(0), ListOps::deleteQuestion(c.value, c.withRecords));
    EXPECT_EQ(ListOps::values(tdb.db(), c.kind), c.list);
    EXPECT_EQ(column("ARTISTA"), c.artists);
    // A safety copy is made only when records are deleted.
    EXPECT_EQ(safetyCopies(), c.withRecords ? 1 : 0);
    EXPECT_EQ(listDefault(c.kind), c.defaultDeleted ? QString() : c.defaultBefore);
    // Deleting the value that was the default clears it and adds a second message asking for a new
    // one.
    EXPECT_EQ(prompter.texts().size(), c.defaultDeleted ? 2 : 1);
    if (c.defaultDeleted) {
        EXPECT_TRUE(prompter.lastText().startsWith("The New Record default " + listKindInfo(c.kind).singular
                                                   + " was deleted.\nSelect a new one"));
    }
}

const QStringList kAllArtists{"Elvis Presley", "Johnny Cash", "Bill Haley", "Patsy Cline", "Marty Robbins", "Carl Perkins"};

INSTANTIATE_TEST_SUITE_P(
    Lists, DeleteTest,
    ::testing::Values(
        DeleteCase{"LocationWithQuoteAndRecords", ListKind::Locations, "Joe's Diner", true, "Joe's Diner",
                   {"Inventory", "Shelf"}, {"Bill Haley", "Patsy Cline", "Marty Robbins", "Carl Perkins"}, true},
        DeleteCase{"LocationOnly", ListKind::Locations, "Joe's Diner", false, "Inventory", {"Inventory", "Shelf"},
                   kAllArtists, false},
        DeleteCase{"ConditionWithRecordsExactCase", ListKind::Conditions, "VG", true, "Mint", {"Mint"},
                   {"Johnny Cash", "Patsy Cline", "Carl Perkins"}, false},
        DeleteCase{"StyleWithRecords", ListKind::Styles, "Country", true, "Country", {"Rock"},
                   {"Elvis Presley", "Bill Haley", "Carl Perkins"}, true},
        DeleteCase{"LabelOnly", ListKind::Labels, "Decca", false, "Decca", {"Columbia", "Sun"}, kAllArtists, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListOpsFixture, DeleteQuestionShowsTheNameAsTyped)
{
    EXPECT_EQ(ListOps::deleteQuestion("Joe's Diner", false), "Delete Joe's Diner?");
    // The name is shown as given, quote included; deleting records adds the warning that it cannot
    // be undone.
    EXPECT_EQ(ListOps::deleteQuestion("Joe's Diner", true), "Delete Joe's Diner and all records?\n\nThis cannot be undone.");
}

TEST_F(ListOpsFixture, DeleteAnsweredNoChangesNothing)
{
    prompter.answer(ScriptedPrompter::Answer::No);
    // Answering No returns false and leaves the list and every record as they were.
    EXPECT_FALSE(ListOps::deleteValue(tdb.db(), ListKind::Styles, "Rock", true, home.path()));
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Styles), (QStringList{"Country", "Rock"}));
    EXPECT_EQ(column("ARTISTA"), kAllArtists);
}

TEST_F(ListOpsFixture, LabelCaseChangeRebuildsInfoLinesAndTheDefaultFollows)
{
    settings().info.infoAStyle = 1;
    settings().info.infoA1Index = 0;
    settings().prefs.defLabel = "Sun";
    const QString safetyHome = homeWithData();
    // The queued Yes answers the info line question. Task confirmation is off in SetUp, so no
    // other question comes.
    prompter.answer(ScriptedPrompter::Answer::Yes); // the info line question; no task confirmation

    ASSERT_TRUE(ListOps::changeCase(tdb.db(), ListKind::Labels, ListOps::CaseChange::Upper, safetyHome, refillLabels));

    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Labels), (QStringList{"COLUMBIA", "DECCA", "SUN"}));
    // Every LABEL in the records is upper-cased along with the list.
    EXPECT_EQ(column("LABEL"), (QStringList{"SUN", "SUN", "DECCA", "DECCA", "COLUMBIA", "SUN"}));
    // Info line style 1 with field 0 makes INFOA just the label, so after the rebuild it equals
    // the LABEL column.
    EXPECT_EQ(column("INFOA"), column("LABEL"));
    // The default label follows the change of case.
    EXPECT_EQ(settings().prefs.defLabel, "SUN");
    EXPECT_EQ(safetyCopies(), 1);
}

TEST_F(ListOpsFixture, ConditionProperCaseAsksNothingWithoutTaskConfirmation)
{
    settings().prefs.defCondition = "vg";
    const QStringList others = recordsExcept("CONDITION");
    ASSERT_TRUE(ListOps::changeCase(tdb.db(), ListKind::Conditions, ListOps::CaseChange::Proper, homeWithData()));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Proper case turns both "VG" in the list and "vg" in record 6 into "Vg".
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Conditions), (QStringList{"Mint", "Vg"}));
    EXPECT_EQ(column("CONDITION"), (QStringList{"Vg", "Mint", "Vg", "Mint", "Vg", "Vg"}));
    EXPECT_EQ(recordsExcept("CONDITION"), others);
    // The lower-case default "vg" also becomes "Vg".
    EXPECT_EQ(settings().prefs.defCondition, "Vg");
}

// A value that differs from an entry only in letter case is no new value:
// adding it, or renaming another entry to it, is refused with a message
// naming the entry; a rename that changes only an entry's own case is fine.
TEST_F(ListOpsFixture, ValuesDifferingOnlyInCaseAreRefused)
{
    struct Case {
        const char *name;
        bool rename;
        ListKind kind;
        QString oldValue, value;
        bool accepted;
        QString message;
    };
    // Order matters: "ÉTÉ" must be added before its lower-case form is tried, and "Shelf" must
    // still be spelled that way for the "rename to another" message. The refusal message quotes
    // the entry as stored, and " DECCA " is compared after trimming.
    const Case cases[] = {
        {"add lower case", false, ListKind::Locations, {}, "shelf", false,
         "The location \"Shelf\" is already in the list."},
        {"add upper case", false, ListKind::Labels, {}, " DECCA ", false,
         "The record label \"Decca\" is already in the list."},
        {"add exact", false, ListKind::Conditions, {}, "Mint", false, "The condition \"Mint\" is already in the list."},
        {"add accented", false, ListKind::Styles, {}, QString::fromUtf8("ÉTÉ"), true, {}},
        {"add accented other case", false, ListKind::Styles, {}, QString::fromUtf8("été"), false,
         QString::fromUtf8("The music style \"ÉTÉ\" is already in the list.")},
        {"rename to another", true, ListKind::Locations, "Inventory", "SHELF", false,
         "The location \"Shelf\" is already in the list."},
        {"rename own case", true, ListKind::Locations, "Shelf", "SHELF", true, {}},
    };
    // The program's connection folds every letter's case, not only A-Z.
    ASSERT_TRUE(CaseFolding::install(tdb.db()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = ListOps::values(tdb.db(), c.kind);
        // Clearing the prompter makes lastText belong to the current case.
        prompter.clear();
        const bool done = c.rename ? ListOps::renameValue(tdb.db(), c.kind, c.oldValue, c.value, true, home.path())
                                   : ListOps::addValue(tdb.db(), c.kind, c.value);
        EXPECT_EQ(done, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(prompter.lastText(), c.message);
            EXPECT_EQ(ListOps::values(tdb.db(), c.kind), before);
        }
    }
    // The accepted case-only rename left the list with "SHELF".
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Locations), (QStringList{"Inventory", "Joe's Diner", "SHELF"}));
}

// Proper case saves each record it changes through the record rules: the
// modification date and the info lines follow; records it leaves alone
// keep theirs.
TEST_F(ListOpsFixture, ProperCaseSavesTheRecordsThroughTheRecordRules)
{
    settings().info.infoAStyle = 1;
    settings().info.infoA1Index = 3; // the condition
    // An old date on every record makes the records the rewrite saves stand apart from those it
    // leaves alone.
    exec("UPDATE recs SET MODDATE = '2001-02-03', SMODDATE = '2001-02-03', TITLEA1 = SONGA");
    // The rewrite callback sends each changed record through RecordRules with the current
    // settings, so dates and info lines are updated as on a normal save.
    const ListOps::RecordRewrite rewrite = [](const QSqlDatabase &db, const QString &column,
                                              const std::function<QString(const QString &)> &transform,
                                              QString *error) {
        return RecordRules::rewriteColumn(db, column, transform, settings(), error);
    };
    // The last record gets a blank A artist; the expectations show it is saved all the same.
    exec("UPDATE recs SET ARTISTA = '' WHERE RLOC = (SELECT MAX(RLOC) FROM recs)"); // saved all the same
    const QDate today = QDate::currentDate();
    // No label refill is given, since the condition rewrite is left to the record rules.
    ASSERT_TRUE(ListOps::changeCase(tdb.db(), ListKind::Conditions, ListOps::CaseChange::Proper, homeWithData(), {},
                                    rewrite));
    // If the date changed during the call, the expected modification dates would not hold, so the
    // test is skipped.
    if (QDate::currentDate() != today)
        GTEST_SKIP() << "midnight passed";
    const QString iso = today.toString(Qt::ISODate);
    const QString old = QStringLiteral("2001-02-03");
    EXPECT_EQ(column("CONDITION"), (QStringList{"Vg", "Mint", "Vg", "Mint", "Vg", "Vg"}));
    // The "Mint" records 2 and 4 are unchanged and keep the old date; all others carry today's.
    EXPECT_EQ(column("SMODDATE"), (QStringList{iso, old, iso, old, iso, iso}));
    // INFOA shows only the condition, so it follows the changed records and stays "old a" on the
    // untouched ones.
    EXPECT_EQ(column("INFOA"), (QStringList{"Vg", "old a", "Vg", "old a", "Vg", "Vg"}));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
}

TEST_F(ListOpsFixture, CaseChangeDeclinedAtTheTaskConfirmation)
{
    settings().prefs.taskConfMsg = true;
    prompter.answer(ScriptedPrompter::Answer::No);
    // Declining the task confirmation returns false before any change or safety copy is made.
    EXPECT_FALSE(ListOps::changeCase(tdb.db(), ListKind::Styles, ListOps::CaseChange::Lower, homeWithData()));
    EXPECT_EQ(prompter.lastText(), "Lower Case Styles in Lookup List and update all records.\n\n"
                                   "Turn off Task Confirmation message on the Preferences screen");
    EXPECT_EQ(ListOps::values(tdb.db(), ListKind::Styles), (QStringList{"Country", "Rock"}));
    EXPECT_EQ(safetyCopies(), 0);
}

// Relocations.

TEST_F(ListOpsFixture, RecordLocationsListBlankOnce)
{
    // The NULL and blank locations are listed once as "<Blank>". Only locations some record uses
    // are listed, so "Shelf" is absent.
    EXPECT_EQ(LocationOps::recordLocations(tdb.db()), (QStringList{"<Blank>", "Inventory", "Joe's Diner"}));
}

struct MoveCase {
    const char *name;
    QString from, to;
    QStringList locations; // afterwards, by RLOC
};

class MoveTest : public ListOpsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesExactlyTheRecordsAtFrom)
{
    const MoveCase &c = GetParam();
    const QStringList others = recordsExcept("LOCATION");
    prompter.answer(ScriptedPrompter::Answer::Yes);
    const QStringList before = column("LOCATION");
    ASSERT_TRUE(LocationOps::moveRecords(tdb.db(), c.from, c.to, homeWithData()));
    // The first text is the question, answered Yes; the second confirms the move.
    EXPECT_EQ(prompter.texts(), (QStringList{"Move all records from " + c.from + "\nto " + c.to + "?",
                                             "All records have been moved from " + c.from + "\nto " + c.to + "."}));
    EXPECT_EQ(column("LOCATION"), c.locations);
    EXPECT_EQ(recordsExcept("LOCATION"), others);
    // The locations merged for good can be told apart again from the safety copy.
    ASSERT_EQ(safetyCopies(), 1);
    // The copy holds the locations from before the move, so it was made before any record changed.
    EXPECT_EQ(locationsInSafetyCopy(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, MoveTest,
    ::testing::Values(MoveCase{"FromBlank", "<Blank>", "Shelf", {"Joe's Diner", "Joe's Diner", "Inventory", "Shelf", "Shelf", "Inventory"}},
                      MoveCase{"QuotedName", "Joe's Diner", "Shelf", {"Shelf", "Shelf", "Inventory", "-", "", "Inventory"}},
                      MoveCase{"ToQuotedName", "Inventory", "Joe's Diner",
                               {"Joe's Diner", "Joe's Diner", "Joe's Diner", "-", "", "Joe's Diner"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListOpsFixture, MoveToTheSameLocationIsRefused)
{
    // Same From and To locations are refused with one message and no question; no program folder
    // is needed.
    EXPECT_FALSE(LocationOps::moveRecords(tdb.db(), "Shelf", "Shelf"));
    EXPECT_EQ(prompter.texts(), QStringList{"From and To locations are the same.\nMove procedure is cancelled."});
}

TEST_F(ListOpsFixture, RelocateSelectedMovesExactlyTheKeysAndClearsTheWorkMarks)
{
    // answer returns the prompter, so two Yes answers are queued: one to move, and one to the
    // question about unselecting.
    prompter.answer(ScriptedPrompter::Answer::Yes).answer(ScriptedPrompter::Answer::Yes);
    const QStringList keys = column("RLOC");
    const BulkCommandResult r =
        LocationOps::relocateSelected(tdb.db(), {keys[1].toLongLong(), keys[3].toLongLong(), keys[4].toLongLong()}, "Shelf");
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.clearSelection);
    EXPECT_EQ(column("LOCATION"), (QStringList{"Joe's Diner", "Shelf", "Inventory", "Shelf", "Shelf", "Inventory"}));
    // No record is left marked for modification.
    EXPECT_EQ(scalar(tdb.db(), "SELECT COUNT(*) FROM recs WHERE DOMODIFY").toInt(), 0);
    EXPECT_EQ(prompter.lastText(), "All selected records have been relocated to Shelf.\nClick \"Yes\" to unselect the records.");
}

TEST_F(ListOpsFixture, RelocateSelectedWithNothingSelected)
{
    // An empty selection changes nothing and only reports that nothing is selected.
    const BulkCommandResult r = LocationOps::relocateSelected(tdb.db(), {}, "Shelf");
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(prompter.texts(), QStringList{"There are no records selected."});
}

TEST_F(ListOpsFixture, RelocateAllMovesEveryRecord)
{
    prompter.answer(ScriptedPrompter::Answer::Yes);
    const QStringList before = column("LOCATION");
    ASSERT_TRUE(LocationOps::relocateAll(tdb.db(), "Joe's Diner", homeWithData()));
    // Every record moves, including the NULL and blank ones.
    EXPECT_EQ(column("LOCATION"), QStringList(6, "Joe's Diner"));
    EXPECT_EQ(prompter.lastText(), "All records have been relocated to Joe's Diner.");
    ASSERT_EQ(safetyCopies(), 1);
    EXPECT_EQ(locationsInSafetyCopy(), before);
}

} // namespace
