/*
 * Runs the two Discogs import batch options end to end through Batch::run against a temporary home
 * folder, then checks the exit status, the printed text and the rows left in the home's SQLite
 * catalogue. Each test first runs --init to create the data, then imports either a CSV fixture or
 * pages served by a local DiscogsTestServer whose address is written into the home's ini file.
 * runBatch registers both commands, runs one command line and then resets the global session,
 * settings and program folders, so each run starts from fresh globals. column reads query results
 * through a short-lived named connection. The failure cases check that the catalogue keeps only
 * the record --init made and that no safety copy is made.
 */
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsCommands.h"

#include "platform/IniFile.h"

#include "DiscogsTestServer.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The result of one batch run: its exit status and everything it wrote to standard output and
// standard error.
struct BatchRun
{
    int status;
    QString out, err;
};

// Registers both Discogs commands before the run and removes them after it, so every call sees
// exactly one copy of each in the global batchCommands() list however many times tests call it.
BatchRun runBatch(const QStringList &args)
{
    addBatchCommand({"--import-discogs", "FILE", "import",
                     {{"--location", "NAME", ""}, {"--replace", "", ""}, {"--start", "N", ""}},
                     DiscogsCommands::importDiscogs});
    // Unlike the file import, the online import takes a user name as its argument and also accepts
    // --folder.
    addBatchCommand({"--import-discogs-user", "NAME", "import online",
                     {{"--folder", "ID", ""}, {"--location", "NAME", ""}, {"--replace", "", ""}, {"--start", "N", ""}},
                     DiscogsCommands::importDiscogsUser});
    QString out, err;
    QTextStream o(&out), e(&err);
    // A program name is put in front so that args are parsed as they would be when they follow it
    // on a real command line.
    const int status = Batch::run(CommandLine::parse(QStringList{"stylano6"} + args), TempHome::binDir(), o, e);
    // QTextStream buffers what it writes, so both streams are flushed before the strings are
    // copied into the result.
    o.flush();
    e.flush();
    // Both commands are removed by option name, so the next call can add them again without
    // duplicates.
    batchCommands().removeIf(
        [](const BatchCommand &c) { return c.option == "--import-discogs" || c.option == "--import-discogs-user"; });
    // The run leaves its state in these process-wide objects; resetting them keeps one run's
    // session or settings from reaching the next run.
    session() = Session();
    settings() = Settings();
    programFolders() = ProgramFolders();
    return {status, out, err};
}

// Collects the first field of every result row as text from Data/SL6Data.db under home, through a
// connection of its own.
QStringList column(const QString &home, const QString &sql)
{
    QStringList values;
    {
        // The connection lives in an inner block so db and q are destroyed before removeDatabase;
        // Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "discogs-commands-check");
        db.setDatabaseName(home + "/Data/SL6Data.db");
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next())
            values << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("discogs-commands-check");
    return values;
}

QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

} // namespace

// --init leaves one record, numbered 1, so the appended releases are numbered from 2 and RECNUM >
// 1 selects only imported ones.
TEST(DiscogsCommands, ImportAddsTheReleasesOrReplacesAfterASafetyCopy)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    // --location must name an existing location, so the first one --init created, in insertion
    // order, is used.
    const QString location = column(home.path(), "SELECT JUKENAME FROM LOCATIONS ORDER BY rowid").value(0);
    ASSERT_FALSE(location.isEmpty());

    const BatchRun added = runBatch({"--home", home.path(), "--import-discogs", fixture("discogs-collection.csv"),
                                     "--location", location});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), QStringLiteral("Imported 5 releases from discogs-collection.csv."));
    // No DiscogsCaps preference is written here, so names are stored in capitals; each row also
    // shows the speed taken from the release's format, and the rows follow the file's order.
    EXPECT_EQ(column(home.path(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || PB || ' ' || ARTISTA || ' / ' || TITLEA1"
                                  " FROM recs WHERE RECNUM > 1 ORDER BY RECNUM"),
              (QStringList{"2 45 FATS DOMINO / BLUE MONDAY", "3 45 PETER, PAUL AND MARY / LEAVING ON A JET PLANE",
                           "4 45 BOBBY LEWIS / TOSSIN' AND TURNIN'", "5 78 VOZOZ ZARODIR / TUTTI FRUTTI",
                           "6 78 BILL HALEY AND HIS COMETS / ROCK AROUND THE CLOCK"}));
    EXPECT_EQ(column(home.path(), "SELECT DISTINCT LOCATION FROM recs WHERE RECNUM > 1"), QStringList{location});

    // With --replace and --start 500 and no --location, the five releases take the place of every
    // record, including the one --init made.
    const BatchRun replaced = runBatch({"--home", home.path(), "--import-discogs", fixture("discogs-collection.csv"),
                                        "--replace", "--start", "500"});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    // "500-504 5" shows five records numbered from 500 with no gap, and that the record numbered 1
    // is gone.
    EXPECT_EQ(column(home.path(), "SELECT CAST(MIN(RECNUM) AS INTEGER) || '-' || CAST(MAX(RECNUM) AS INTEGER) || ' ' || COUNT(*) FROM recs"),
              QStringList{"500-504 5"});
    // Across both imports exactly one safety copy folder exists.
    EXPECT_EQ(QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// A header-only file is written at run time: it passes as a collection export but holds no
// release.
TEST(DiscogsCommands, BadFilesAndOptionsChangeNothing)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    QFile headerOnly(home.file("header.csv"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    headerOnly.write("Catalog#,Artist,Title,Label,Format,Rating,Released,release_id\r\n");
    headerOnly.close();

    struct Case
    {
        const char *name;
        QStringList args;
        int status;
        const char *message;
    };
    // Status 1 marks input that is refused outright; the header-only file is a valid export with
    // nothing in it, so it gives status 2.
    const QList<Case> cases = {
        {"not an export", {"--import-discogs", fixture("discogs-no-title.csv")}, 1, "not a Discogs collection export"},
        {"missing file", {"--import-discogs", home.file("none.csv")}, 1, "does not exist"},
        {"unknown location", {"--import-discogs", fixture("discogs-collection.csv"), "--location", "Nowhere"}, 1,
         "Nowhere"},
        {"bad start", {"--import-discogs", fixture("discogs-collection.csv"), "--start", "x"}, 1, "--start"},
        {"no release", {"--import-discogs", home.file("header.csv"), "--replace"}, 2, "holds no release"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(QStringList{"--home", home.path()} + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE((r.err + r.out).contains(QLatin1String(c.message))) << c.name << ": " << (r.err + r.out).toStdString();
        // After every case the count is still 1: only the record from --init.
        EXPECT_EQ(column(home.path(), "SELECT COUNT(*) FROM recs"), QStringList{"1"}) << c.name;
    }
    // The root folder is absent even after the header-only --replace case, so a replace with no
    // release to import makes no safety copy.
    EXPECT_FALSE(QDir(SafetyCopy::rootFolder(home.path())).exists());
}

TEST(DiscogsCommands, ImportOfAUsersCollectionReadsEveryPageFromDiscogs)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    const QString location = column(home.path(), "SELECT JUKENAME FROM LOCATIONS ORDER BY rowid").value(0);
    DiscogsTestServer server;
    // The path holds the user name and folder 4 given by --folder, and all three pages are
    // answered at this one path in order.
    const QByteArray path = "/users/lulu_fernway/collection/folders/4/releases";
    server.answerFile(path, "collection-page1.json");
    server.answerFile(path, "collection-page2.json");
    server.answerFile(path, "collection-page3.json");
    // Written before the run so the client goes to the local server and, with NoCapitals, names
    // keep the capitals given in the replies.
    IniFile ini(home.path() + "/Data/SLX6.ini");
    ASSERT_TRUE(ini.writeString("Preferences", "DiscogsAddress", server.base()));
    ASSERT_TRUE(ini.writeInteger("Preferences", "DiscogsCaps", PreferenceValues::NoCapitals));

    const BatchRun run = runBatch({"--home", home.path(), "--import-discogs-user", "lulu_fernway", "--folder", "4",
                                   "--location", location});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), "Imported 7 releases from the Discogs collection of lulu_fernway.");
    // Three requests for three pages: every page is read, and read only once.
    EXPECT_EQ(server.requests().size(), 3);
    // The split single has a second artist of its own, and a release whose reply gives no B side
    // gets the <Missing B Side> mark.
    EXPECT_EQ(column(home.path(), "SELECT PB || ' ' || ARTISTA || ' / ' || ARTISTB || ' / ' || TITLEA1 || ' / ' ||"
                                  " TITLEB1 FROM recs WHERE RECNUM > 1 ORDER BY RECNUM"),
              (QStringList{"45 Fats Ravizi / Fats Ravizi / Blue Monday / What's The Reason",
                           "78 Vozoz Zarodir / Vozoz Zarodir / Tutti Frutti / Lonely Road",
                           "45 Peter, Paul And Mary / Peter, Paul And Mary / Leaving On A Jet Plane / The House Song",
                           "45 Bobby Lewis / Bobby Lewis / Tossin' And Turnin' / Oh Yes, I Love You",
                           "45 Lulu Fernway / Dor Avuduviruve / Hey There / Night Train",
                           "33 Ronny Zelda / Ronny Zelda / Moonlight Serenade / <Missing B Side>",
                           "78 Miko Tarvel / Miko Tarvel / Rain Rain / Sunny Street"}));
    EXPECT_EQ(column(home.path(), "SELECT DISTINCT LOCATION FROM recs WHERE RECNUM > 1"), QStringList{location});
}

TEST(DiscogsCommands, ACollectionThatCannotBeReadChangesNothing)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    DiscogsTestServer server;
    // A 401 on a request sent without a token gives the message asking for a personal access
    // token.
    server.answer("/users/private_one/collection/folders/0/releases", 401,
                  R"({"message": "You don't have permission to access this resource."})");
    server.answer("/users/empty_one/collection/folders/0/releases", 200,
                  R"({"pagination": {"page": 1, "pages": 0, "per_page": 100, "items": 0, "urls": {}}, "releases": []})");
    // A body cut off after its first key, so it cannot be parsed as JSON.
    server.answer("/users/broken_one/collection/folders/0/releases", 200, "{\"pagination\": ");
    ASSERT_TRUE(IniFile(home.path() + "/Data/SLX6.ini").writeString("Preferences", "DiscogsAddress", server.base()));

    struct Case
    {
        QStringList args;
        int status;
        QString message;
    };
    // nobody has no answer registered on the server; the empty collection is a good reply with no
    // release and exits with 2, like an empty file.
    const QList<Case> cases = {
        {{"nobody"}, 1, "Discogs has no user named nobody, or no such collection folder."},
        {{"private_one"}, 1, "Discogs asks for a personal access token for this."},
        {{"broken_one"}, 1, "Discogs sent a reply that could not be read"},
        {{"empty_one"}, 2, "There is no release in the Discogs collection of empty_one: nothing was imported."},
        {{"lulu", "--folder", "all"}, 1, "The collection folder must be a number"},
        {{"lulu", "--location", "Nowhere"}, 1, "There is no location named Nowhere."},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(QStringList{"--home", home.path(), "--import-discogs-user"} + c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE((r.err + r.out).contains(c.message)) << (r.err + r.out).toStdString();
        EXPECT_EQ(column(home.path(), "SELECT COUNT(*) FROM recs"), QStringList{"1"});
    }
    // Four requests: one for each of the four user names; a folder that is not a number and an
    // unknown location are refused before anything is sent.
    EXPECT_EQ(server.requests().size(), 4);
}
