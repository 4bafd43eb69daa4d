/*
 * Tests RecordRules, which hooks into the recs DataSet to refuse or derive values on save, fill
 * defaults for new records, keep the artist and display-artist fields in step, and run record
 * commands such as copy, flip, delete, speed, number and title case. The fixture resets the global
 * session() around each test, opens recs on a test database and pins rules.today to kToday so that
 * derived dates are predictable. Dialog answers come from std::function members set on rules and
 * from ScriptedPrompter's queued Yes/No answers. Signals are watched with QSignalSpy, and table
 * dumps taken before and after prove that a refused save stored nothing.
 */
#include "records/RecordRules.h"

#include "app/Session.h"

#include "ScriptedPrompter.h"
#include "ScalarQuery.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using Answer = Prompter::Answer;

namespace {

// Returned through rules.today, so saved dates and their ISO text copies can be checked exactly.
const QDate kToday(2026, 12, 13);

// Orders rows by rowid and joins cells with '|' and rows with newlines, so comparing two dumps
// catches any added, removed or changed row. A null cell and an empty string print alike.
QString dumpTable(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// A copy of the default data (one sample record by "RIV IDURAVU", one artist)
// with the record table and the rules on it.
class RecordRulesFixture : public ::testing::Test
{
protected:
    // session() is global, so it is reset before and after each test to keep flags such as adding,
    // importing or bulkChange from leaking between tests.
    void SetUp() override
    {
        session() = Session{};
        ASSERT_TRUE(recs.open());
        rules.today = [] { return kToday; };
    }
    void TearDown() override { session() = Session{}; }

    // A saved record by the given artists; returns its key.
    qint64 addRecord(const QString &artistA, const QString &titleA1, const QString &artistB = QString(),
                     const QString &titleB1 = QString())
    {
        // Inserts and posts through the rules. The record number is 100 plus the current row
        // count, so successive calls get distinct numbers.
        EXPECT_TRUE(recs.insert());
        recs.setValue("ARTISTA", artistA);
        recs.setValue("ARTISTB", artistB);
        recs.setValue("TITLEA1", titleA1);
        recs.setValue("TITLEB1", titleB1);
        recs.setValue("RECNUM", 100 + recs.tableRowCount());
        EXPECT_TRUE(recs.post());
        return recs.key();
    }

    // Members are built in declaration order: recs needs tdb's connection and rules needs recs and
    // settings, so this order must stay.
    ScriptedPrompter prompter;
    TestDatabase tdb;
    Settings settings;
    DataSet recs{QStringLiteral("recs"), tdb.db()};
    RecordRules rules{recs, nullptr, settings};
};

} // namespace

// --- Saving -----------------------------------------------------------------

TEST_F(RecordRulesFixture, BlankArtistIsRefusedAndNothingIsStored)
{
    // The dump taken first lets the test prove that the refused save wrote nothing.
    const QString before = dumpTable(tdb.db(), "recs");
    QSignalSpy another(&rules, &RecordRules::addAnotherRequested);

    ASSERT_TRUE(rules.NewRecord());
    EXPECT_TRUE(session().adding);
    recs.setValue("ARTISTA", "   ");
    recs.setValue("TITLEA1", "Blue Suede Shoes");
    // Refusing also cancels the insert: the DataSet returns to Browse, adding is cleared and no
    // request for another record is sent.
    EXPECT_FALSE(recs.post());

    EXPECT_EQ(prompter.texts(), QStringList({"The artist name may not be blank.\nThe new record entry is cancelled."}));
    EXPECT_EQ(recs.state(), DataSet::State::Browse);
    EXPECT_FALSE(session().adding);
    EXPECT_EQ(another.count(), 0);
    EXPECT_EQ(dumpTable(tdb.db(), "recs"), before);

    // The same for an edit of a stored record: its changes are discarded.
    recs.first();
    // An edit is refused the same way, and the cursor shows the stored artist again.
    recs.setValue("TITLEA1", "Changed");
    recs.setValue("ARTISTA", "");
    EXPECT_FALSE(recs.post());
    EXPECT_EQ(dumpTable(tdb.db(), "recs"), before);
    EXPECT_EQ(recs.string("ARTISTA"), "RIV IDURAVU");

    // An import appends without the check.
    session().importing = true;
    // With importing set, the artist check is skipped, so a record with no artist saves.
    recs.insert();
    recs.setValue("TITLEA1", "Imported");
    EXPECT_TRUE(recs.post());
}

TEST_F(RecordRulesFixture, SaveDerivesSongsDatesAndKeepsOldCustomDateCopy)
{
    // SONGA joins TITLEA1 and TITLEA2 with a space. A TITLEA2 of only spaces is left out, TITLEA1
    // keeps its trailing space, and the B titles join into "Revolution (Single Version)".
    recs.insert();
    recs.setValue("ARTISTA", "The Beatles");
    recs.setValue("TITLEA1", "Hey Jude ");
    recs.setValue("TITLEA2", "   ");
    recs.setValue("TITLEB1", "Revolution");
    recs.setValue("TITLEB2", "(Single Version)");
    recs.setValue("CUSTOMD1", QDate(2020, 5, 1));
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(recs.string("SONGA"), "Hey Jude ") << "not trimmed";
    EXPECT_EQ(recs.string("SONGB"), "Revolution (Single Version)");
    // MODDATE takes rules.today, SMODDATE holds its ISO text, and SCUSTOMD1 holds the ISO text of
    // CUSTOMD1.
    EXPECT_EQ(recs.date("MODDATE"), kToday);
    EXPECT_EQ(recs.string("SMODDATE"), "2026-12-13");
    EXPECT_EQ(recs.string("SCUSTOMD1"), "2020-05-01");

    recs.setValue("CUSTOMD1", QVariant());
    ASSERT_TRUE(recs.post());
    EXPECT_TRUE(recs.isNull("CUSTOMD1"));
    EXPECT_EQ(recs.string("SCUSTOMD1"), "2020-05-01") << "a cleared custom date keeps its old copy";
}

TEST_F(RecordRulesFixture, BulkChangeLeavesDatesAndInfoLinesAlone)
{
    // infoBStyle 1 would rebuild INFOB on an ordinary save; with bulkChange set, INFOB and MODDATE
    // must stay as they were.
    settings.info.infoBStyle = 1;
    recs.first();
    const QDate oldModified = recs.date("MODDATE");
    const QString oldInfoB = recs.string("INFOB");
    session().bulkChange = true;
    recs.setValue("LABEL", "CHESS");
    recs.setValue("TITLEA2", "Part 2");
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(recs.date("MODDATE"), oldModified);
    EXPECT_EQ(recs.string("INFOB"), oldInfoB);
    EXPECT_TRUE(recs.string("SONGA").endsWith(" Part 2")) << "the songs are derived all the same";
}

TEST_F(RecordRulesFixture, InfoLineStylesFieldsAndSeparators)
{
    recs.insert();
    recs.setValue("ARTISTA", "Buddy Holly");
    recs.setValue("LABEL", "DECCA");
    recs.setValue("RECNUM", 1001);
    recs.setValue("EP", true);
    recs.setValue("RECCOST", 2.5);
    recs.setValue("INDATE", QDate(2024, 3, 5));
    // The expected text follows the current locale's short date format, so the case holds under
    // any locale.
    const QString shortDate = QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat);

    // Styles 0 and 5 return the typed text, and style 1 gives the first field. Style 2 joins both
    // fields with a space, " - ", ", " or "/" for separators 0 to 3, and drops the separator when
    // either part is empty. An index with no value, such as 99, gives an empty line.
    const struct {
        int style, first, second, sep;
        const char *mfgId;
        QString expected;
    } cases[] = {
        {0, 0, 1, 1, "45-123", "typed"},
        {1, 0, 1, 1, "45-123", "DECCA"},
        {2, 0, 1, 0, "45-123", "DECCA 45-123"},
        {2, 0, 1, 1, "45-123", "DECCA - 45-123"},
        {2, 0, 1, 2, "45-123", "DECCA, 45-123"},
        {2, 0, 1, 3, "45-123", "DECCA/45-123"},
        {2, 0, 1, 1, "", "DECCA"},
        {2, 1, 0, 1, "", "DECCA"},
        {2, 2, 1, 1, "45-123", "45-123"},        // empty style: no separator
        {1, 21, 0, 0, "", "1001"},
        {2, 17, 22, 3, "", "True/2.5"},
        {1, 14, 0, 0, "", shortDate},
        {1, 99, 0, 0, "", ""},
        {5, 0, 1, 1, "45-123", "typed"},         // unknown style: left alone
    };
    for (const auto &c : cases) {
        recs.setValue("MFG_ID", QString::fromLatin1(c.mfgId));
        EXPECT_EQ(RecordRules::infoLine(recs, c.style, c.first, c.second, c.sep, "typed"), c.expected)
            << "style " << c.style << " fields " << c.first << "," << c.second << " sep " << c.sep;
    }

    // On save, side A and side B each use their own settings.
    settings.info = InfoSettings{};
    settings.info.infoAStyle = 1;
    settings.info.infoA1Index = 21;
    settings.info.infoBStyle = 2;
    settings.info.infoBSep = 1;
    recs.setValue("MFG_ID", "45-123");
    recs.setValue("INFOA", "typed A");
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(recs.string("INFOA"), "1001");
    EXPECT_EQ(recs.string("INFOB"), "DECCA - 45-123");
}

TEST_F(RecordRulesFixture, ARowOutsideTheCursorGetsTheSameRefusalAndValues)
{
    // An import fills rows by column index and saves them without the
    // cursor: every case must give the row exactly what a save through the
    // cursor gives its pending row.
    const struct {
        bool importing, bulk;
        int styleA, a1, a2, sepA, styleB, b1, b2, sepB;
        const char *artist, *titleA2, *mfgId;
        QVariant customDate;
    } cases[] = {
        {true, false, 0, 0, 1, 0, 0, 0, 1, 0, "Buddy Holly", "", "45-123", QVariant()},
        {true, false, 2, 0, 1, 1, 1, 21, 0, 0, "", "Part 2", "45-123", QDate(2020, 5, 1)},
        {true, false, 2, 1, 0, 3, 2, 17, 22, 3, "  ", "   ", "", QVariant()},
        {true, false, 1, 14, 0, 0, 1, 99, 0, 0, "Ruth Brown", "(Live)", "X", QStringLiteral("2021-07-04")},
        {true, true, 1, 0, 0, 0, 2, 0, 1, 2, "Etta James", "Part 2", "45-9", QDate(2019, 1, 2)},
        {false, false, 2, 0, 1, 1, 0, 0, 0, 0, "Sam Cooke", "", "45-1", QVariant()},
        {false, false, 1, 0, 0, 0, 0, 0, 0, 0, " ", "", "45-1", QVariant()},
    };
    // The DataRow takes the cursor's columns and is prepared for the rules' checks once, then
    // cleared and refilled for each case.
    DataRow row(recs.columns());
    rules.prepareRowChecks(row);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        // Session and info settings are reset per case so that one case's flags or styles cannot
        // carry into the next.
        session() = Session{};
        session().importing = c.importing;
        session().bulkChange = c.bulk;
        settings.info = InfoSettings{};
        settings.info.infoAStyle = c.styleA;
        settings.info.infoA1Index = c.a1;
        settings.info.infoA2Index = c.a2;
        settings.info.infoASep = c.sepA;
        settings.info.infoBStyle = c.styleB;
        settings.info.infoB1Index = c.b1;
        settings.info.infoB2Index = c.b2;
        settings.info.infoBSep = c.sepB;
        const QList<std::pair<QString, QVariant>> values = {
            {"ARTISTA", QString::fromUtf8(c.artist)}, {"TITLEA1", "Hey Jude "}, {"TITLEA2", QString::fromUtf8(c.titleA2)},
            {"TITLEB1", "Revolution"}, {"LABEL", "DECCA"}, {"MFG_ID", QString::fromUtf8(c.mfgId)},
            {"RECNUM", 1001}, {"EP", true}, {"RECCOST", 2.5}, {"INDATE", QDate(2024, 3, 5)},
            {"CUSTOMD1", c.customDate}, {"INFOB", "typed B"},
        };
        ASSERT_TRUE(recs.insert());
        row.clear();
        // Each value goes to both the pending cursor row and the DataRow, so both checks start
        // from identical input.
        for (const auto &[name, value] : values) {
            recs.setValue(name, value);
            row.setValue(row.columnIndex(name), value);
        }
        // adding is set before each check because a refusal clears it; both checks must leave it
        // the same way.
        session().adding = true;
        const bool cursorSaved = rules.checkBeforeSave(recs);
        const QStringList cursorMessages = prompter.texts();
        const bool cursorAdding = session().adding;
        prompter.clear();
        session().adding = true;
        const bool rowSaved = rules.checkBeforeSave(row);
        EXPECT_EQ(rowSaved, cursorSaved);
        EXPECT_EQ(prompter.texts(), cursorMessages);
        EXPECT_EQ(session().adding, cursorAdding);
        prompter.clear();
        if (cursorSaved) {
            for (int i = 0; i < row.columns().size(); ++i) {
                const QString name = row.columns().at(i).name;
                EXPECT_EQ(row.value(i), recs.value(name)) << name.toStdString();
                // QVariant equality may treat a null string and an empty one as equal, so the null
                // state of each string form is compared as well.
                EXPECT_EQ(row.value(i).toString().isNull(), recs.value(name).toString().isNull()) << name.toStdString();
            }
        }
        // Cancelling discards the pending insert, so no case leaves a row behind.
        recs.cancel();
    }
}

TEST_F(RecordRulesFixture, AfterSavingANewRecordTheUserIsAskedForAnother)
{
    QSignalSpy another(&rules, &RecordRules::addAnotherRequested);
    QSignalSpy tools(&rules, &RecordRules::toolsMenuEnabledChanged);
    QSignalSpy tabSave(&rules, &RecordRules::tabSaveEnabledChanged);

    // The first question is answered Yes and the second No, so only the first save sends
    // addAnotherRequested.
    prompter.answer(Answer::Yes).answer(Answer::No);
    ASSERT_TRUE(rules.NewRecord());
    recs.setValue("ARTISTA", "Chuck Berry");
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(another.count(), 1);

    ASSERT_TRUE(rules.NewRecord());
    recs.setValue("ARTISTA", "Fats Domino");
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(another.count(), 1);
    EXPECT_EQ(prompter.texts(), QStringList({"Enter another record?", "Enter another record?"}));
    // After the last new record is saved, the tools menu is enabled again, tab save is disabled
    // and adding is cleared.
    ASSERT_FALSE(tools.isEmpty());
    EXPECT_EQ(tools.last().at(0).toBool(), true);
    EXPECT_EQ(tabSave.last().at(0).toBool(), false);
    EXPECT_FALSE(session().adding);

    // An ordinary edit asks nothing.
    recs.setValue("TITLEA1", "Blueberry Hill");
    // Posting an edit of the saved record asks nothing, so the count stays at two.
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(prompter.texts().size(), 2);
}

TEST_F(RecordRulesFixture, SaveAndCancelCommandsFollowTheStateWhileTheWindowIsActive)
{
    QSignalSpy enabled(&rules, &RecordRules::saveCancelEnabledChanged);
    // With recordsActive false, entering edit and cancelling emits nothing.
    recs.setValue("TITLEA1", "x");
    recs.cancel();
    EXPECT_EQ(enabled.count(), 0) << "only while the Records window is active";
    session().recordsActive = true;
    recs.setValue("TITLEA1", "x");
    recs.cancel();
    // Once the window is active, the same steps emit twice: true on entering edit and false on
    // cancel.
    ASSERT_EQ(enabled.count(), 2);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
    EXPECT_FALSE(enabled.at(1).at(0).toBool());
}

TEST_F(RecordRulesFixture, SavedRecordHiddenByTheFilterSwitchesTheFilterOff)
{
    // Saving this row with another artist would hide it under the filter. Instead, the rules
    // switch the filter off once and the cursor stays on the saved row.
    recs.setFilter("ARTISTA = ?", {QStringLiteral("RIV IDURAVU")});
    QSignalSpy off(&rules, &RecordRules::filterSwitchedOff);
    recs.setValue("ARTISTA", "Little Richard");
    ASSERT_TRUE(recs.post());
    EXPECT_EQ(off.count(), 1);
    EXPECT_FALSE(recs.isFiltered());
    EXPECT_EQ(recs.string("ARTISTA"), "Little Richard");
}

// --- New records --------------------------------------------------------------

TEST_F(RecordRulesFixture, NewRecordTakesTheDefaults)
{
    // Each add flag gates its default: LOCATION, LABEL and RECCOST are filled, and STYLE stays
    // empty even though a default style is set. RECVAL takes defValue with no flag here. custD1 is
    // parsed into CUSTOMD1 with an ISO copy, while the blank date mask in custD2 leaves both its
    // fields null.
    PreferenceValues &p = settings.prefs;
    p.defRPM = PreferenceValues::Rpm78;
    p.printNew = false;
    p.defCopies = 3;
    p.autoStripArtist = false;
    p.addLoc = true;
    p.location = "Seeburg 100";
    p.addLabel = true;
    p.defLabel = "SUN";
    p.addStyle = false;
    p.defStyle = "Rockabilly";
    p.addCost = true;
    p.defCost = 1.5;
    p.defValue = 4;
    p.addStar = true;
    p.addCustom = true;
    p.custS1 = "Mint";
    p.custN2 = 7;
    p.custD1 = "03/15/2024";
    p.custD2 = "  /  /    ";
    recs.first();
    // With only the sample record present, the next number is its number plus one.
    const qint64 next = qint64(recs.number("RECNUM")) + 1;

    QSignalSpy mode(&rules, &RecordRules::displayModeChanged);
    ASSERT_TRUE(rules.NewRecord("Great Balls of Fire"));
    EXPECT_EQ(recs.state(), DataSet::State::Insert);
    EXPECT_EQ(recs.number("RECNUM"), next);
    EXPECT_EQ(recs.string("TITLEA1"), "Great Balls of Fire");
    EXPECT_EQ(recs.string("PB"), "78");
    // The 78 default speed also picks the 78 background picture.
    EXPECT_EQ(recs.string("BIMAGE"), "78Red.BMP");
    EXPECT_FALSE(recs.boolean("PRINT"));
    EXPECT_EQ(recs.number("PNUM"), 3);
    EXPECT_EQ(recs.number("PBNUM"), 1);
    EXPECT_EQ(recs.string("LOCATION"), "Seeburg 100");
    EXPECT_EQ(recs.string("LABEL"), "SUN");
    EXPECT_TRUE(recs.string("STYLE").isEmpty());
    EXPECT_EQ(recs.number("RECCOST"), 1.5);
    EXPECT_EQ(recs.number("RECVAL"), 4);
    EXPECT_EQ(recs.date("INDATE"), kToday);
    EXPECT_EQ(recs.string("SINDATE"), "2026-12-13");
    EXPECT_EQ(recs.number("RECQTY"), 1);
    EXPECT_TRUE(recs.boolean("STARPRINT"));
    EXPECT_EQ(recs.string("SIMAGE"), "BlackStar.GIF");
    EXPECT_EQ(recs.string("CUSTOMS1"), "Mint");
    EXPECT_EQ(recs.number("CUSTOMN2"), 7);
    EXPECT_EQ(recs.date("CUSTOMD1"), QDate(2024, 3, 15));
    EXPECT_EQ(recs.string("SCUSTOMD1"), "2024-03-15");
    EXPECT_TRUE(recs.isNull("CUSTOMD2"));
    EXPECT_TRUE(recs.isNull("SCUSTOMD2"));
    ASSERT_EQ(mode.count(), 1);
    EXPECT_TRUE(mode.at(0).at(0).toBool());
    recs.cancel();

    // With numbering off, the new record gets 0. With custom defaults off, CUSTOMS1 stays null,
    // while the CUSTOML1 flag is false rather than null.
    p.autoNumber = false;
    p.addCustom = false;
    ASSERT_TRUE(rules.NewRecord());
    EXPECT_EQ(recs.number("RECNUM"), 0);
    EXPECT_TRUE(recs.isNull("CUSTOMS1"));
    EXPECT_FALSE(recs.isNull("CUSTOML1"));
    EXPECT_FALSE(recs.boolean("CUSTOML1"));
}

TEST_F(RecordRulesFixture, EmptyTableAsksForTheStartingNumber)
{
    QSqlQuery(tdb.db()).exec("DELETE FROM recs");
    recs.refresh();
    // An empty table reports 0 here, and NewRecord then asks for a starting number.
    EXPECT_EQ(rules.nextRecordNumber(), 0);

    const struct {
        qint64 given;
        bool autoNumber;
    } cases[] = {{500, true}, {0, false}};
    // Each case starts with autoNumber opposite to what it expects: answering 500 turns sequential
    // numbering on and answering 0 turns it off. The answer becomes RECNUM, and the dialog is
    // asked exactly once.
    for (const auto &c : cases) {
        int asked = 0;
        rules.askStartingNumber = [&] { ++asked; return std::optional<qint64>(c.given); };
        settings.prefs.autoNumber = !c.autoNumber;
        ASSERT_TRUE(rules.NewRecord());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(recs.number("RECNUM"), c.given);
        EXPECT_EQ(settings.prefs.autoNumber, c.autoNumber);
        recs.cancel();
    }

    // Cancelling the starting-number dialog makes NewRecord fail and leaves the DataSet browsing.
    rules.askStartingNumber = [] { return std::optional<qint64>(); };
    EXPECT_FALSE(rules.NewRecord());
    EXPECT_EQ(recs.state(), DataSet::State::Browse);
}

// --- Artists while editing ---------------------------------------------------

TEST_F(RecordRulesFixture, NewASideArtistIsFiledAndFillsTheBSide)
{
    QList<ArtistFileRequest> asked;
    // Records each request and accepts the proposed file name, which moves a leading article to
    // the end after a comma.
    rules.askArtistFileName = [&](const ArtistFileRequest &r) {
        asked << r;
        return std::optional<QString>(r.proposed);
    };
    ASSERT_TRUE(rules.NewRecord());
    // A name not yet in ARTISTS brings the file-name dialog with newASide set. Its name and file
    // name are copied to the B side and stored in ARTISTS. With both sides equal, DISPARTIST is
    // the single name.
    rules.artistAChanged("The Who");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].name, "The Who");
    EXPECT_EQ(asked[0].proposed, "Who, The");
    EXPECT_TRUE(asked[0].newASide);
    EXPECT_EQ(recs.string("DISPARTA"), "Who, The");
    EXPECT_EQ(recs.string("ARTISTB"), "The Who");
    EXPECT_EQ(recs.string("DISPARTB"), "Who, The");
    EXPECT_EQ(recs.string("DISPARTIST"), "The Who");
    EXPECT_EQ(scalar(tdb.db(), "SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ?", {"The Who"}).toString(), "Who, The");

    // A new B side name: its own file name, the A side stays.
    rules.askArtistFileName = [&](const ArtistFileRequest &r) {
        asked << r;
        return std::optional<QString>("Townshend, Pete");
    };
    // A different B artist gets its own file name, and DISPARTIST joins the two names with a
    // slash. Neither change shows a Yes/No prompt.
    rules.artistBChanged("Pete Townshend");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked[1].newASide);
    EXPECT_EQ(recs.string("ARTISTA"), "The Who");
    EXPECT_EQ(recs.string("DISPARTB"), "Townshend, Pete");
    EXPECT_EQ(recs.string("DISPARTIST"), "The Who/Pete Townshend");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(RecordRulesFixture, ExistingASideArtistAsksBeforeChangingTheBSide)
{
    // One name is listed with a file name and the other with an empty one. The saved record
    // already has a B side artist, which is what brings the question below.
    QSqlQuery(tdb.db()).exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('The Kinks', 'Kinks, The')");
    QSqlQuery(tdb.db()).exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Kinks', '')");
    addRecord("The Animals", "House of the Rising Sun", "The Animals", "Talkin' 'bout You");

    prompter.answer(Answer::No);
    // A listed artist takes its stored file name without the dialog. Answering No keeps the old B
    // side, so DISPARTIST becomes A/B.
    rules.artistAChanged("The Kinks");
    EXPECT_EQ(prompter.texts(), QStringList({"Change the B-Side Artist to\nThe Kinks?"}));
    EXPECT_EQ(recs.string("DISPARTA"), "Kinks, The");
    EXPECT_EQ(recs.string("ARTISTB"), "The Animals");
    EXPECT_EQ(recs.string("DISPARTIST"), "The Kinks/The Animals");

    prompter.answer(Answer::Yes);
    rules.artistAChanged("The Kinks");
    EXPECT_EQ(recs.string("ARTISTB"), "The Kinks");
    EXPECT_EQ(recs.string("DISPARTB"), "Kinks, The");
    EXPECT_EQ(recs.string("DISPARTIST"), "The Kinks");

    // A listed artist without a file name gets one through the dialog.
    rules.askArtistFileName = [](const ArtistFileRequest &r) {
        EXPECT_FALSE(r.newASide);
        return std::optional<QString>(r.proposed);
    };
    // This name is listed with an empty file name, so the dialog is shown and its answer is
    // written back to ARTISTS. The queued No answers the B side question.
    prompter.answer(Answer::No);
    rules.artistAChanged("Kinks");
    EXPECT_EQ(recs.string("DISPARTA"), "Kinks");
    EXPECT_EQ(scalar(tdb.db(), "SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Kinks'").toString(), "Kinks");

    // In a new record with an empty B side, the B side follows without a question.
    recs.cancel();
    prompter.clear();
    // In a new record the B side is still empty, so it follows the A side with no question.
    rules.NewRecord();
    rules.artistAChanged("The Kinks");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(recs.string("ARTISTB"), "The Kinks");
}

TEST_F(RecordRulesFixture, StarsArePlacedAgainAfterAnArtistChange)
{
    int placed = 0;
    // Counts calls: stars are placed after an artist change only while STARPRINT is true, so the
    // first change places nothing and the second places once.
    rules.positionStars = [&](DataSet &) { ++placed; };
    rules.askArtistFileName = [](const ArtistFileRequest &r) { return std::optional<QString>(r.proposed); };
    rules.NewRecord();
    rules.artistAChanged("Roy Orbison");
    EXPECT_EQ(placed, 0);
    recs.setValue("STARPRINT", true);
    rules.artistBChanged("Roy Orbison");
    EXPECT_EQ(placed, 1);
}

// --- Display artist -------------------------------------------------------------

TEST_F(RecordRulesFixture, DisplayArtistModes)
{
    addRecord("Elvis Presley", "Hound Dog", "The Jordanaires", "Don't Be Cruel");
    EXPECT_EQ(recs.string("DISPARTIST"), "");  // stored as given by the test
    // Switching to auto mode builds DISPARTIST from both artists as A/B.
    rules.setAutoDisplayMode();
    EXPECT_EQ(recs.string("DISPARTIST"), "Elvis Presley/The Jordanaires");
    ASSERT_TRUE(recs.post());

    rules.setManualDisplayMode();
    recs.setValue("DISPARTIST", "Elvis");
    ASSERT_TRUE(recs.post());

    // Shown in the detail view: differs from the A side, so the question comes.
    prompter.answer(Answer::No);
    // In manual mode, a DISPARTIST different from the A artist brings a question; No keeps it.
    rules.checkManualDisplayArtist();
    EXPECT_EQ(recs.string("DISPARTIST"), "Elvis");

    // rebuildDisplayArtist warns that it returns the record to auto mode. No returns false and
    // stays manual; Yes rebuilds and leaves manual mode.
    prompter.answer(Answer::No);
    EXPECT_FALSE(rules.rebuildDisplayArtist());
    EXPECT_TRUE(rules.isManualDisplayMode());
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(rules.rebuildDisplayArtist());
    EXPECT_FALSE(rules.isManualDisplayMode());
    EXPECT_EQ(recs.string("DISPARTIST"), "Elvis Presley/The Jordanaires");
    EXPECT_EQ(prompter.texts(), QStringList({"Change Title Strip Artist to A Side Artist?",
                                             "Rebuilding the Title Strip Artist will\nreturn this record to the Auto mode.\n\nContinue?",
                                             "Rebuilding the Title Strip Artist will\nreturn this record to the Auto mode.\n\nContinue?"}));
    ASSERT_TRUE(recs.post());

    // A manual-mode record whose display artist equals its A side: no question.
    rules.setManualDisplayMode();
    recs.setValue("DISPARTIST", "Elvis Presley");
    ASSERT_TRUE(recs.post());
    prompter.clear();
    // A manual DISPARTIST equal to the A artist shows no question.
    rules.checkManualDisplayArtist();
    EXPECT_TRUE(prompter.shown().isEmpty());

    // buildDisplayArtist works from the box texts.
    rules.buildDisplayArtist("Elvis Presley", "  ");
    EXPECT_EQ(recs.string("DISPARTIST"), "Elvis Presley");
    EXPECT_EQ(recs.state(), DataSet::State::Edit);
}

// --- Record commands -------------------------------------------------------------

TEST_F(RecordRulesFixture, CopyKeepsTheEntryDateAndGetsANewKey)
{
    const qint64 original = addRecord("Chuck Berry", "Maybellene", "Chuck Berry", "Wee Wee Hours");
    const QDate lastYear(2025, 6, 1);
    // The original's dates and label are changed directly in SQL, so the cursor is refreshed and
    // placed on it before numbers are read.
    QSqlQuery(tdb.db()).exec(QStringLiteral("UPDATE recs SET INDATE = '2025-06-01', SINDATE = '2025-06-01', "
                                            "MODDATE = '2025-06-01', LABEL = 'CHESS' WHERE RLOC = %1").arg(original));
    recs.refresh();
    recs.locate(original);
    const qint64 originalNumber = qint64(recs.number("RECNUM"));
    const qint64 nextNumber = rules.nextRecordNumber();

    QString caption;
    // Receives a caption of "Copy" plus the A title, the original's number and the next free
    // number; its answer becomes the copy's RECNUM.
    rules.askCopyNumber = [&](const QString &c, qint64 orig, qint64 next) {
        caption = c;
        EXPECT_EQ(orig, originalNumber);
        EXPECT_EQ(next, nextNumber);
        return std::optional<qint64>(next);
    };
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(rules.copyRecord());
    EXPECT_EQ(caption, "Copy Maybellene");
    EXPECT_EQ(prompter.texts(), QStringList({"Copy Maybellene?", "Copy completed"}));
    // The copy is a new row that keeps the entry date and the other fields, takes the fixed today
    // as MODDATE and has its songs derived again.
    EXPECT_NE(recs.key(), original);
    EXPECT_EQ(recs.number("RECNUM"), nextNumber);
    EXPECT_EQ(recs.date("INDATE"), lastYear);
    EXPECT_EQ(recs.string("SINDATE"), "2025-06-01");
    EXPECT_EQ(recs.date("MODDATE"), kToday);
    EXPECT_EQ(recs.string("LABEL"), "CHESS");
    EXPECT_EQ(recs.string("SONGB"), "Wee Wee Hours");

    // Cancelling the number dialog or saying No copies nothing.
    const int rows = recs.tableRowCount();
    rules.askCopyNumber = [](const QString &, qint64, qint64) { return std::optional<qint64>(); };
    EXPECT_FALSE(rules.copyRecord());
    // With numbering off, the number dialog, still set to cancel, is not consulted: No copies
    // nothing, and the later Yes copies with RECNUM 0.
    settings.prefs.autoNumber = false;
    prompter.answer(Answer::No);
    EXPECT_FALSE(rules.copyRecord());
    EXPECT_EQ(recs.tableRowCount(), rows);

    // Without sequential numbering the copy gets number 0.
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(rules.copyRecord());
    EXPECT_EQ(recs.number("RECNUM"), 0);
}

TEST_F(RecordRulesFixture, FlipExchangesArtistsTitlesAndTheirFileNames)
{
    const qint64 key = addRecord("Elvis Presley", "Hound Dog", "The Jordanaires", "Don't Be Cruel");
    recs.setValue("DISPARTA", "Presley, Elvis");
    recs.setValue("DISPARTB", "Jordanaires, The");
    recs.setValue("TITLEA2", "(Live)");
    recs.setValue("RELEASEA", "1956");
    recs.setValue("INFOA", "RCA");
    recs.setValue("PBNUM", 1);
    ASSERT_TRUE(recs.post());

    // flipSides saves the record itself and stays on the same key.
    ASSERT_TRUE(rules.flipSides());
    EXPECT_EQ(recs.state(), DataSet::State::Browse) << "saved";
    EXPECT_EQ(recs.key(), key);
    EXPECT_EQ(recs.string("ARTISTA"), "The Jordanaires");
    EXPECT_EQ(recs.string("ARTISTB"), "Elvis Presley");
    EXPECT_EQ(recs.string("DISPARTA"), "Jordanaires, The");
    EXPECT_EQ(recs.string("DISPARTB"), "Presley, Elvis");
    EXPECT_EQ(recs.string("TITLEA1"), "Don't Be Cruel");
    EXPECT_EQ(recs.string("TITLEB1"), "Hound Dog");
    // TITLEA2 moves to TITLEB2 and the songs are rebuilt from the swapped titles; year and info
    // stay on side A.
    EXPECT_EQ(recs.string("TITLEB2"), "(Live)");
    EXPECT_EQ(recs.string("SONGB"), "Hound Dog (Live)");
    EXPECT_EQ(recs.string("SONGA"), "Don't Be Cruel");
    EXPECT_EQ(recs.string("DISPARTIST"), "The Jordanaires/Elvis Presley") << "rebuilt in manual mode too";
    EXPECT_EQ(recs.string("RELEASEA"), "1956");
    EXPECT_EQ(recs.string("INFOA"), "RCA");
}

TEST_F(RecordRulesFixture, DeletingTheOnlyRecordIsRefused)
{
    ASSERT_EQ(recs.tableRowCount(), 1);
    // With one record left, deleting is refused with a message and nothing is removed.
    EXPECT_FALSE(rules.deleteCurrent());
    EXPECT_EQ(prompter.lastText(),
              "You may not delete the only record in the data file\nIf the Demo Record exists, first enter a record of "
              "your own\nthen you will be able to delete the Demo Record.");
    EXPECT_EQ(recs.tableRowCount(), 1);

    addRecord("Ray Charles", "What'd I Say");
    // The first delete is declined and the second removes the record; mid(1) skips the earlier
    // refusal message. The cursor then rests on the sample record, the only one left.
    prompter.answer(Answer::No).answer(Answer::Yes);
    EXPECT_FALSE(rules.deleteCurrent());
    EXPECT_TRUE(rules.deleteCurrent());
    EXPECT_EQ(prompter.texts().mid(1), QStringList({"Delete What'd I Say\nby Ray Charles?", "Delete What'd I Say\nby Ray Charles?"}));
    EXPECT_EQ(recs.tableRowCount(), 1);
    EXPECT_EQ(recs.string("ARTISTA"), "RIV IDURAVU");
}

TEST_F(RecordRulesFixture, DeletingSelectedRecordsTakesExactlyThoseRows)
{
    QSqlQuery(tdb.db()).exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Ray Charles', 'Charles, Ray')");
    const qint64 a = addRecord("Ray Charles", "Hit the Road Jack");
    const qint64 b = addRecord("Ray Charles", "Georgia on My Mind");
    const qint64 keep = addRecord("Ray Charles", "Unchain My Heart");
    // The prompt counts the keys given. No keeps all four rows; Yes removes just those two,
    // keeping the third record, the sample and the ARTISTS row.
    prompter.answer(Answer::No).answer(Answer::Yes);
    EXPECT_FALSE(rules.deleteRecords({a, b}));
    EXPECT_EQ(recs.tableRowCount(), 4);
    EXPECT_TRUE(rules.deleteRecords({a, b}));
    EXPECT_EQ(prompter.texts(), QStringList({"Delete 2 Records?", "Delete 2 Records?"}));
    EXPECT_EQ(recs.tableRowCount(), 2);
    EXPECT_GE(recs.indexOfKey(keep), 0);
    EXPECT_EQ(scalar(tdb.db(), "SELECT COUNT(*) FROM ARTISTS WHERE ARTNAME = 'Ray Charles'").toInt(), 1)
        << "artists are not touched";
}

TEST_F(RecordRulesFixture, SpeedChange)
{
    addRecord("Bill Haley", "Rock Around the Clock");
    settings.recordType = "45";
    QSignalSpy type(&rules, &RecordRules::recordTypeChanged);

    // Choosing the current speed changes nothing and leaves the DataSet browsing.
    rules.askSpeed = [](const QString &current) { return std::optional<QString>(current); };
    EXPECT_FALSE(rules.changeSpeed());
    EXPECT_EQ(recs.state(), DataSet::State::Browse);

    // 78 sets PB, the 78 default background and a star top of 0.26, and moves settings.recordType
    // to 78.
    rules.askSpeed = [](const QString &) { return std::optional<QString>("78"); };
    ASSERT_TRUE(rules.changeSpeed());
    EXPECT_EQ(recs.string("PB"), "78");
    EXPECT_EQ(recs.string("BIMAGE"), settings.prefs.def78Image);
    EXPECT_DOUBLE_EQ(recs.number("STARTOP"), 0.26);
    EXPECT_EQ(settings.recordType, "78");

    // 33 is handled as a 45: the 45 background, a star top of 0.42 and recordType 45.
    // recordTypeChanged fires once for each of the two real changes.
    rules.askSpeed = [](const QString &) { return std::optional<QString>("33"); };
    ASSERT_TRUE(rules.changeSpeed());
    EXPECT_EQ(recs.string("PB"), "33");
    EXPECT_EQ(recs.string("BIMAGE"), settings.prefs.def45Image);
    EXPECT_DOUBLE_EQ(recs.number("STARTOP"), 0.42);
    EXPECT_EQ(settings.recordType, "45");
    EXPECT_EQ(type.count(), 2);
}

TEST_F(RecordRulesFixture, RecordNumberTitleCaseAndYearFill)
{
    addRecord("Bobby Darin", "splish splash", QString(), "JUDY, DON'T BE MOODY");
    // The new number goes into the pending row and is not saved yet.
    rules.askRecordNumber = [](qint64) { return std::optional<qint64>(4711); };
    ASSERT_TRUE(rules.changeRecordNumber());
    EXPECT_EQ(recs.state(), DataSet::State::Edit) << "saved with the record's next save";
    EXPECT_EQ(recs.number("RECNUM"), 4711);

    // Upper and Lower change the whole text. Proper capitalises each word's first letter and
    // lowers the rest, so the letter after an apostrophe stays lower. Each mode also rewrites
    // SONGA and SONGB.
    const struct {
        RecordRules::TitleCase mode;
        const char *a;
        const char *b;
    } cases[] = {
        {RecordRules::TitleCase::Upper, "SPLISH SPLASH", "JUDY, DON'T BE MOODY"},
        {RecordRules::TitleCase::Proper, "Splish Splash", "Judy, Don't Be Moody"},
        {RecordRules::TitleCase::Lower, "splish splash", "judy, don't be moody"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(rules.changeTitleCase(c.mode));
        EXPECT_EQ(recs.string("TITLEA1"), c.a);
        EXPECT_EQ(recs.string("SONGA"), c.a);
        EXPECT_EQ(recs.string("SONGB"), c.b);
    }
    // The stored RECNUM is 4711 after the title case changes, so those changes saved the pending
    // edit, number included.
    EXPECT_EQ(scalar(tdb.db(), "SELECT RECNUM FROM recs WHERE RLOC = ?", {recs.key()}).toInt(), 4711);

    // With fillYear on, leaving the A year copies it to RELEASEB only while RELEASEB is empty.
    settings.prefs.fillYear = true;
    rules.NewRecord();
    recs.setValue("RELEASEA", "1958");
    rules.yearALeft();
    EXPECT_EQ(recs.string("RELEASEB"), "1958");
    recs.setValue("RELEASEA", "1959");
    rules.yearALeft();
    EXPECT_EQ(recs.string("RELEASEB"), "1958") << "only an empty B side year is filled";
}
