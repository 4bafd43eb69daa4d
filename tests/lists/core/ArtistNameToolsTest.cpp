/*
 * Tests the bulk artist-name tools against a fixture database of artists and records. Each tool
 * asks through the scripted prompter, rewrites the ARTISTS rows, then updates the matching record
 * columns. STARTWORD and ENDWORD hold what was moved out of a name, so a restore can rebuild
 * exactly what was stored. When there is nothing to change, a tool returns false after one message
 * and writes nothing.
 */
#include "lists/ArtistNameTools.h"

#include "ArtistsFixture.h"

using namespace ArtistNameTools;
using Answer = Prompter::Answer;

TEST_F(ArtistsFixture, MovingTheOutOfTheTitleStripNamesAndBackGivesWhatWasStored)
{
    artist("The Who", "Who, The");
    artist("THE BEATLES", "BEATLES, THE");
    artist("the Ronettes", "Ronettes, the");
    artist("Them", "Them");
    artist("The O'Jays", "O'Jays, The");
    const qint64 who = record("The Who", "My Generation", "THE BEATLES", "Help!");
    // The fifth argument sets the display artist by hand (PBNUM 1), so the tools must keep it
    // rather than rebuild it.
    const qint64 handSet = record("the Ronettes", "Be My Baby", "Them", "Gloria", "Ronettes & Them");
    const qint64 quote = record("The O'Jays", "Love Train", "The O'Jays", "Who Am I");
    const QStringList listBefore = artists();
    const QStringList recordsBefore = allRecords();

    prompter.answer(Answer::Ok);
    // Ok is queued before the call because the tool first asks for confirmation and only then
    // runs.
    ASSERT_TRUE(RemoveStartThe(tdb.db()));
    EXPECT_EQ(prompter.texts(), QStringList({"This will remove the word THE from\nthe start of all the artist title strip "
                                             "names\nand update all the records.",
                                             "Title Strip Name modification complete"}));
    // Leading "The" is matched in any case only when a blank follows it, so "Them" stays.
    // STARTWORD keeps the word as spelled plus its blank, which is what the restore puts back.
    EXPECT_EQ(artists(), QStringList({"Who|Who, The|The |", "BEATLES|BEATLES, THE|THE |", "Ronettes|Ronettes, the|the |",
                                      "Them|Them||", "O'Jays|O'Jays, The|The |"}));
    EXPECT_EQ(rec(who).artistA, "Who");
    // The automatic display artist is rebuilt from the shortened names on both sides, giving
    // "Who/BEATLES".
    EXPECT_EQ(rec(who).shown, "Who/BEATLES");
    EXPECT_EQ(rec(handSet).artistA, "Ronettes");
    EXPECT_EQ(rec(handSet).shown, "Ronettes & Them");
    // Both sides name the same artist, so the automatic display artist is the one name, not
    // "O'Jays/O'Jays".
    EXPECT_EQ(rec(quote).shown, "O'Jays");

    prompter.clear();
    prompter.answer(Answer::Ok);
    ASSERT_TRUE(RestoreStartThe(tdb.db()));
    EXPECT_EQ(artists(), listBefore);
    EXPECT_EQ(allRecords(), recordsBefore);

    // Nothing left to restore.
    prompter.clear();
    // After a restore no STARTWORD is left, so the tool refuses with one message and asks nothing.
    EXPECT_FALSE(RestoreStartThe(tdb.db()));
    EXPECT_EQ(prompter.texts(),
              QStringList({"There are no artist title strip names to restore.\nThe function will not be executed."}));
}

TEST_F(ArtistsFixture, MovingTheOutOfTheFileNamesAndBack)
{
    artist("The Who", "Who, The");
    artist("The Dave Clark Five", "Dave Clark Five, the");
    artist("Sly & The Family Stone", "Sly, The Family Stone, The"); // ", THE" first occurs inside: left alone
    artist("Buddy Holly", "Holly, Buddy");
    const qint64 r = record("The Who", "My Generation", "The Dave Clark Five", "Glad All Over");
    const QStringList listBefore = artists();
    const QStringList recordsBefore = allRecords();

    // Cancel at the confirmation makes the tool return false before any row changes.
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(RemoveEndThe(tdb.db()));
    EXPECT_EQ(artists(), listBefore);

    prompter.clear();
    prompter.answer(Answer::Ok);
    ASSERT_TRUE(RemoveEndThe(tdb.db()));
    EXPECT_EQ(prompter.texts().last(), "File Name modification complete");
    // Only file names ending in ", The" lose it, and ENDWORD keeps the comma, blank and original
    // case.
    EXPECT_EQ(artists(), QStringList({"The Who|Who||, The", "The Dave Clark Five|Dave Clark Five||, the",
                                      "Sly & The Family Stone|Sly, The Family Stone, The||", "Buddy Holly|Holly, Buddy||"}));
    EXPECT_EQ(rec(r).fileA, "Who");
    EXPECT_EQ(rec(r).fileB, "Dave Clark Five");
    // Only the file-name columns of a record change; ARTISTA still holds the title strip name.
    EXPECT_EQ(rec(r).artistA, "The Who");

    prompter.answer(Answer::Ok);
    ASSERT_TRUE(RestoreEndThe(tdb.db()));
    EXPECT_EQ(artists(), listBefore);
    EXPECT_EQ(allRecords(), recordsBefore);
}

TEST_F(ArtistsFixture, NamesModificationsWithNothingToDoChangeNothing)
{
    artist("Buddy Holly", "Holly, Buddy");
    record("Buddy Holly", "Peggy Sue", "", "");
    const QStringList records = allRecords();
    // None of these calls asks a question, so no answer is queued; each gives only its "nothing to
    // do" message.
    EXPECT_FALSE(RemoveEndThe(tdb.db()));
    EXPECT_FALSE(RestoreEndThe(tdb.db()));
    EXPECT_FALSE(RemoveStartThe(tdb.db()));
    EXPECT_EQ(prompter.texts(),
              QStringList({"There are no artist file names that end with ,THE.\nThe function will not be executed.",
                           "There are no artist file names to restore.\nThe function will not be executed.",
                           "There are no artist title strip names that start with THE.\nThe function will not be executed."}));
    EXPECT_EQ(artists(), QStringList({"Buddy Holly|Holly, Buddy||"}));
    EXPECT_EQ(allRecords(), records);
}

TEST_F(ArtistsFixture, FileNamesReplacedByTitleStripNames)
{
    artist("The Who", "Who, The");
    artist("Buddy Holly", "Holly, Buddy");
    const qint64 r = record("The Who", "Substitute", "Buddy Holly", "Rave On");

    prompter.answer(Answer::Ok);
    ASSERT_TRUE(FileNamesToTitleStripNames(tdb.db()));
    // The first prompt is a warning, which the queued Ok accepts.
    EXPECT_EQ(prompter.shown().first().kind, Prompter::Kind::Warning);
    EXPECT_EQ(artists(), QStringList({"The Who|The Who||", "Buddy Holly|Buddy Holly||"}));
    EXPECT_EQ(rec(r).fileA, "The Who");
    EXPECT_EQ(rec(r).fileB, "Buddy Holly");
}

TEST_F(ArtistsFixture, FileNameCreationSetsTheFileNamesAndThePreference)
{
    artist("The Who", "");
    artist("Sinead O'Connor", "");
    artist("Sam & Dave", "");
    const qint64 r = record("The Who", "Substitute", "Sinead O'Connor", "Mandinka");

    for (const bool removeThe : {true, false}) {
        // The preference starts at the opposite value, so the check after the call proves the call
        // stored removeThe.
        settings().prefs.removeThe = !removeThe;
        prompter.clear();
        int steps = 0;
        // The callback runs once per artist: done counts 1, 2, 3 and total stays 3.
        ASSERT_TRUE(CreateArtistFileNames(tdb.db(), removeThe, [&](int done, int total) {
            EXPECT_EQ(done, ++steps);
            EXPECT_EQ(total, 3);
        }));
        EXPECT_EQ(prompter.texts(), QStringList({"Artist file name creation complete."}));
        EXPECT_EQ(settings().prefs.removeThe, removeThe);
        const QString who = removeThe ? "Who" : "Who, The";
        // "Sam & Dave" keeps its whole name as the file name, as ampersand names do in
        // MakeArtistFileName.
        EXPECT_EQ(artists(), QStringList({"The Who|" + who + "||", "Sinead O'Connor|O'Connor, Sinead||",
                                          "Sam & Dave|Sam & Dave||"}));
        EXPECT_EQ(rec(r).fileA, who);
        EXPECT_EQ(rec(r).fileB, "O'Connor, Sinead");
    }
}
