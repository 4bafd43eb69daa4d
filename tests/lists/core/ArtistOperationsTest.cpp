/*
 * Tests single-artist operations, each working on both the ARTISTS list and the recs table:
 * modify, delete, merge, case change, record listings and rebuilding the list from records. Each
 * test seeds rows through ArtistsFixture, queues the prompter's answers, then compares the artist
 * rows and record columns. Record rows are rebuilt only when their display artist is automatic
 * (PBNUM 0); hand-set ones keep their text. Since SetUp turns on the task completion message, a
 * successful operation ends with its completion text among the prompts.
 */
#include "lists/ArtistOperations.h"

#include "ArtistsFixture.h"

using namespace ArtistOps;
using Answer = Prompter::Answer;

namespace {
// Expected completion messages; SetUp turns them on, so every successful modify or delete shows
// one.
const QString modifyDone = "Artist Modification Complete\n\nTurn off Task Completion message on the Preferences screen";
const QString deleteDone = "Artist Deletion Complete\n\nTurn off Task Completion message on the Preferences screen";
} // namespace

TEST_F(ArtistsFixture, RenamingAnArtistOnOneSideRebuildsTheAutomaticDisplayArtist)
{
    artist("The Who", "Who, The");
    const qint64 holly = artist("Buddy Holly", "Holly, Buddy");
    const qint64 mixed = record("The Who", "My Generation", "Buddy Holly", "Peggy Sue");
    const qint64 handSet = record("Buddy Holly", "That'll Be The Day", "The Who", "Substitute", "Holly and the Who");
    const qint64 other = record("The Who", "Happy Jack", "The Who", "I'm A Boy");
    // Snapshot of a record that names neither changed artist, to prove it is left exactly as it
    // was.
    const Rec untouched = rec(other);

    // The name and file are padded with blanks and are stored trimmed. The last argument asks for
    // the records to be updated too.
    ASSERT_TRUE(modifyArtist(tdb.db(), holly, "  Buddy Holly & The Crickets ", " Buddy Holly & The Crickets", true));

    EXPECT_EQ(artists(), QStringList({"The Who|Who, The||", "Buddy Holly & The Crickets|Buddy Holly & The Crickets||"}));
    const Rec m = rec(mixed);
    EXPECT_EQ(m.artistB, "Buddy Holly & The Crickets");
    EXPECT_EQ(m.fileB, "Buddy Holly & The Crickets");
    EXPECT_EQ(m.fileA, "Who, The");
    // The automatic display artist is rebuilt from the new B-side name.
    EXPECT_EQ(m.shown, "The Who/Buddy Holly & The Crickets");
    const Rec h = rec(handSet);
    EXPECT_EQ(h.artistA, "Buddy Holly & The Crickets");
    EXPECT_EQ(h.fileA, "Buddy Holly & The Crickets");
    EXPECT_EQ(h.shown, "Holly and the Who"); // set by hand: kept
    EXPECT_EQ(rec(other), untouched);
    // No confirmation is asked, so the completion message is the only prompt.
    EXPECT_EQ(prompter.texts(), QStringList({modifyDone}));
}

TEST_F(ArtistsFixture, OnlyChangingTheArtistNamesLeavesTheRecordsAlone)
{
    const qint64 who = artist("The Who", "Who, The");
    record("The Who", "My Generation", "The Who", "Shout And Shimmy");
    const QStringList before = allRecords();

    // With false only the ARTISTS row changes, even though the name on the records no longer
    // matches.
    ASSERT_TRUE(modifyArtist(tdb.db(), who, "The Who (UK)", "Who, The", false));

    EXPECT_EQ(artists(), QStringList({"The Who (UK)|Who, The||"}));
    EXPECT_EQ(allRecords(), before);
}

TEST_F(ArtistsFixture, ABlankNewNameIsRefusedBeforeAnythingIsWritten)
{
    const qint64 who = artist("The Who", "Who, The");
    record("The Who", "My Generation", "", "");
    const QStringList records = allRecords();

    // Both an empty string and blanks count as blank, and each is refused before any write.
    for (const QString &blank : {QString(), QString("   ")}) {
        prompter.clear();
        EXPECT_FALSE(modifyArtist(tdb.db(), who, blank, "Who, The", true));
        EXPECT_EQ(prompter.texts(), QStringList({"The artist name is blank.\nBlank artist names are prohibited."}));
        EXPECT_EQ(artists(), QStringList({"The Who|Who, The||"}));
        EXPECT_EQ(allRecords(), records);
    }
}

TEST_F(ArtistsFixture, DeletingAnArtistOnNoRecord)
{
    record("The Who", "My Generation", "", "");
    const qint64 moss = artist("Buddy Moss", "Moss, Buddy");
    artist("The Who", "Who, The");
    const QStringList records = allRecords();

    EXPECT_EQ(recordCount(tdb.db(), "Buddy Moss"), 0);
    EXPECT_TRUE(songLines(tdb.db(), "Buddy Moss").isEmpty());
    // The last line of the no-records listing is the text padded on the left by 40 blanks.
    EXPECT_EQ(noRecordsLines().last(), QString(40, ' ') + "No Records Found");

    prompter.answer(Answer::No);
    // No at the confirmation returns false and keeps both artists.
    EXPECT_FALSE(deleteArtist(tdb.db(), moss, false));
    EXPECT_EQ(artists().size(), 2);

    prompter.clear();
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(deleteArtist(tdb.db(), moss, false));
    EXPECT_EQ(prompter.texts(), QStringList({"Delete Buddy Moss?", deleteDone}));
    EXPECT_EQ(artists(), QStringList({"The Who|Who, The||"}));
    EXPECT_EQ(allRecords(), records);
}

TEST_F(ArtistsFixture, DeletingAnArtistWithOrWithoutItsRecords)
{
    const qint64 sam = artist("Sam & Dave", "Sam & Dave");
    artist("Otis Redding", "Redding, Otis");
    record("Sam & Dave", "Soul Man", "Sam & Dave", "May I Baby");
    record("Otis Redding", "Respect", "Sam & Dave", "Hold On, I'm Comin'");
    const qint64 otis = record("Otis Redding", "Try A Little Tenderness", "", "");

    // Lines are "A song / B song" for each record naming the artist on either side. "Respect" is
    // listed before "Soul Man" although it was inserted later.
    EXPECT_EQ(songLines(tdb.db(), "Sam & Dave"), QStringList({"Respect / Hold On, I'm Comin'", "Soul Man / May I Baby"}));
    // The ampersand is doubled so that a Qt dialog shows it as a literal "&" and not as a shortcut
    // marker.
    EXPECT_EQ(deleteQuestion("Sam & Dave", true), "Delete Sam && Dave and all records?\n\nThis cannot be undone.");

    // Only the name: the records stay.
    const QStringList records = allRecords();
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(deleteArtist(tdb.db(), sam, false));
    EXPECT_EQ(prompter.texts().first(), "Delete Sam && Dave?");
    EXPECT_EQ(allRecords(), records);

    // With the records: every record naming the artist on either side goes.
    const qint64 again = artist("Sam & Dave", "Sam & Dave");
    prompter.answer(Answer::Yes);
    // Both Sam & Dave records go, including the one where they are only on side B. The Otis-only
    // record stays.
    ASSERT_TRUE(deleteArtist(tdb.db(), again, true));
    EXPECT_EQ(count("SELECT COUNT(*) FROM recs"), 1);
    EXPECT_EQ(rec(otis).songA, "Try A Little Tenderness");
    EXPECT_EQ(artists(), QStringList({"Otis Redding|Redding, Otis||"}));
}

TEST_F(ArtistsFixture, MergeChecksItsTwoArtistsFirst)
{
    artist("Buddy Holly", "Holly, Buddy");
    record("Buddy Holly", "Peggy Sue", "", "");
    const QStringList records = allRecords();
    const struct {
        QString kept, merged, message;
    } cases[] = {
        {"", "Buddy Holly", "You must select a Keep and a Delete artist."},
        {"Buddy Holly", "", "You must select a Keep and a Delete artist."},
        {"Buddy Holly", "Buddy Holly", "The Keep and Delete artists are the same."},
    };
    for (const auto &c : cases) {
        prompter.clear();
        EXPECT_FALSE(mergeArtists(tdb.db(), c.kept, c.merged));
        EXPECT_EQ(prompter.texts(), QStringList({c.message})) << c.kept.toStdString() << "|" << c.merged.toStdString();
    }
    prompter.clear();
    prompter.answer(Answer::No);
    // Names differing only in case pass the checks and reach the confirmation, where No stops the
    // merge with nothing changed.
    EXPECT_FALSE(mergeArtists(tdb.db(), "Buddy Holly", "BUDDY HOLLY"));
    EXPECT_EQ(artists().size(), 1);
    EXPECT_EQ(allRecords(), records);
}

TEST_F(ArtistsFixture, MergingGivesTheRecordsToTheKeptArtist)
{
    artist("Buddy Holly", "Holly, Buddy");
    artist("BUDDY HOLLY", "HOLLY, BUDDY");
    artist("The Crickets", "Crickets, The");
    const qint64 a = record("BUDDY HOLLY", "Rave On", "The Crickets", "Oh, Boy!");
    const qint64 b = record("The Crickets", "Maybe Baby", "BUDDY HOLLY", "Not Fade Away", "Crickets & Buddy");
    const qint64 c = record("Buddy Holly", "Peggy Sue", "BUDDY HOLLY", "Everyday");

    prompter.answer(Answer::Yes);
    ASSERT_TRUE(mergeArtists(tdb.db(), "Buddy Holly", "BUDDY HOLLY"));

    EXPECT_EQ(prompter.texts(),
              QStringList({"This will change all records with\nthe artist named BUDDY HOLLY\nto the artist named Buddy Holly\n"
                           "and delete the artist BUDDY HOLLY?",
                           "Merging completed."}));
    EXPECT_EQ(artists(), QStringList({"Buddy Holly|Holly, Buddy||", "The Crickets|Crickets, The||"}));
    // The merged side takes the kept artist's name and file, and the automatic display artist is
    // rebuilt.
    EXPECT_EQ(rec(a), (Rec{"Buddy Holly", "The Crickets", "Holly, Buddy", "Crickets, The", "Buddy Holly/The Crickets",
                           "Rave On", "Oh, Boy!", 0}));
    // PBNUM 1 marks a hand-set display artist, so "Crickets & Buddy" survives the merge.
    EXPECT_EQ(rec(b), (Rec{"The Crickets", "Buddy Holly", "Crickets, The", "Holly, Buddy", "Crickets & Buddy",
                           "Maybe Baby", "Not Fade Away", 1}));
    // Both sides now name Buddy Holly, so the display artist is the single name.
    EXPECT_EQ(rec(c).shown, "Buddy Holly");
    EXPECT_EQ(rec(c).fileB, "Holly, Buddy");
}

TEST_F(ArtistsFixture, ANameWithASingleQuoteWorksInEveryOperation)
{
    // addArtist returns the new row key, where 0 would mean failure.
    const qint64 key = addArtist(tdb.db(), "Sinead O'Connor", MakeArtistFileName("Sinead O'Connor", false));
    ASSERT_NE(key, 0);
    EXPECT_EQ(artists(), QStringList({"Sinead O'Connor|O'Connor, Sinead||"}));
    artist("The O'Jays", "O'Jays, The");
    const qint64 r1 = record("Sinead O'Connor", "Nothing Compares 2 U", "The O'Jays", "Love Train");
    const qint64 r2 = record("The O'Jays", "Back Stabbers", "The O'Jays", "Sunshine");

    EXPECT_EQ(recordCount(tdb.db(), "Sinead O'Connor"), 1);
    ASSERT_EQ(recordsBy(tdb.db(), "Sinead O'Connor").size(), 1);
    // The other-artist text names the artist on the opposite side of the record, with that side.
    EXPECT_EQ(recordsBy(tdb.db(), "Sinead O'Connor").first().other, "The O'Jays - B Side");

    ASSERT_TRUE(modifyArtist(tdb.db(), key, "Sinéad O'Connor", "O'Connor, Sinéad", true));
    EXPECT_EQ(rec(r1).artistA, "Sinéad O'Connor");
    EXPECT_EQ(rec(r1).shown, "Sinéad O'Connor/The O'Jays");

    // Sets this one artist's file name to its title strip name and carries it to the records.
    ASSERT_TRUE(fileNameToTitleStripName(tdb.db(), key));
    EXPECT_EQ(rec(r1).fileA, "Sinéad O'Connor");

    artist("Sinead O'Connor", "O'Connor, Sinead");
    record("Sinead O'Connor", "Mandinka", "", "");
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(mergeArtists(tdb.db(), "Sinéad O'Connor", "Sinead O'Connor"));
    EXPECT_EQ(recordCount(tdb.db(), "Sinéad O'Connor"), 2);

    prompter.answer(Answer::Yes);
    // Deleting The O'Jays with records removes r2 and also r1, where they are only on side B. Only
    // the Mandinka record, now merged, is left.
    ASSERT_TRUE(deleteArtist(tdb.db(), artistByName(tdb.db(), "The O'Jays").key, true));
    // rec() returns an empty Rec once the row is gone.
    EXPECT_EQ(rec(r2).songA, QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM recs"), 1);
    EXPECT_EQ(artists(), QStringList({"Sinéad O'Connor|Sinéad O'Connor||"}));
}

TEST_F(ArtistsFixture, CaseChangesKeepHandSetDisplayArtists)
{
    artist("THE WHO", "WHO, THE");
    artist("buddy holly", "holly, buddy");
    const qint64 automatic = record("THE WHO", "MY GENERATION", "buddy holly", "PEGGY SUE");
    const qint64 handSet = record("buddy holly", "RAVE ON", "THE WHO", "SUBSTITUTE", "HOLLY plus WHO");

    const struct {
        CaseChange change;
        QString verb;
        QStringList artists;
        QString shown;
    } cases[] = {
        {CaseChange::Proper, "Properize", {"The Who|Who, The||", "Buddy Holly|Holly, Buddy||"}, "The Who/Buddy Holly"},
        {CaseChange::Upper, "Capitalize", {"THE WHO|WHO, THE||", "BUDDY HOLLY|HOLLY, BUDDY||"}, "THE WHO/BUDDY HOLLY"},
        {CaseChange::Lower, "Lower Case", {"the who|who, the||", "buddy holly|holly, buddy||"}, "the who/buddy holly"},
    };
    for (const auto &c : cases) {
        prompter.clear();
        prompter.answer(Answer::Yes);
        ASSERT_TRUE(modifyCase(tdb.db(), c.change));
        EXPECT_EQ(prompter.texts(), QStringList({"This procedure will " + c.verb
                                                     + "\nall artists and update all records.\n\nContinue?",
                                                 "Artist Text Modification Complete"}));
        EXPECT_EQ(artists(), c.artists);
        EXPECT_EQ(rec(automatic).shown, c.shown);
        // The record's file name follows the artist list's new case.
        EXPECT_EQ(rec(automatic).fileA, c.artists[0].section('|', 1, 1));
        EXPECT_EQ(rec(handSet).artistA, c.artists[1].section('|', 0, 0));
        // The hand-set display artist keeps its own case through every change.
        EXPECT_EQ(rec(handSet).shown, "HOLLY plus WHO");
        EXPECT_EQ(rec(automatic).songA, "MY GENERATION"); // songs are not artist names
    }
    prompter.clear();
    prompter.answer(Answer::No);
    const QStringList records = allRecords();
    // No at the confirmation leaves every record untouched.
    EXPECT_FALSE(modifyCase(tdb.db(), CaseChange::Upper));
    EXPECT_EQ(allRecords(), records);
}

TEST_F(ArtistsFixture, OtherArtistLineOfRecordsBy)
{
    const struct {
        QString a, b, other;
    } cases[] = {
        {"The Who", "The Who", ""},
        {"The Who", "Buddy Holly", "Buddy Holly - B Side"},
        {"Buddy Holly", "The Who", "Buddy Holly - A Side"},
        {"The Who", "", ""},
        {"The Who", "   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(otherArtistText("The Who", c.a, c.b), c.other) << c.a.toStdString() << "|" << c.b.toStdString();
}

TEST_F(ArtistsFixture, RebuildingTheArtistListFromTheRecords)
{
    artist("Nobody Here", "Here, Nobody");
    prompter.answer(Answer::Yes);
    // With no records the list cannot be rebuilt, so the call returns false and keeps the existing
    // row.
    EXPECT_FALSE(RebuildArtistsTable(tdb.db()));
    EXPECT_EQ(prompter.texts(), QStringList({"There is no record data available."}));
    EXPECT_EQ(artists().size(), 1);
    prompter.clear();

    artist("The Who", "Who, The");
    record("The Who", "My Generation", "", "");
    record("Sinead O'Connor", "Mandinka", "The Who", "Substitute");
    // Sinead O'Connor is not yet in the list, so record() stored a NULL file name; the rebuild
    // takes its file name from this column.
    exec("UPDATE recs SET DISPARTA = 'O''Connor, Sinead' WHERE ARTISTA = 'Sinead O''Connor'");

    prompter.answer(Answer::No);
    EXPECT_FALSE(RebuildArtistsTable(tdb.db()));
    EXPECT_EQ(artists().size(), 2);

    prompter.answer(Answer::Yes);
    ASSERT_TRUE(RebuildArtistsTable(tdb.db()));
    // The rebuilt list has only names found on records, so "Nobody Here" is gone. Each file name
    // comes from the records.
    EXPECT_EQ(artists(), QStringList({"Sinead O'Connor|O'Connor, Sinead||", "The Who|Who, The||"}));

    prompter.clear();
    exec("DELETE FROM ARTISTS");
    // Passing false runs the rebuild without any prompt.
    ASSERT_TRUE(RebuildArtistsTable(tdb.db(), false));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(artists().size(), 2);
}
