/*
 * Tests the file side of the Discogs import: helpers that read a speed from a format text, a year
 * from a release date and an artist name without its trailing number; header names mapped to
 * column positions; stageFile loading an export into the DISCOGS staging table in a chosen
 * capitalisation; edits and deletes of staged rows; and importStaged turning staged rows into recs
 * records. Staging and importing are separate steps, so tests stage first, may change DISCOGS rows
 * with SQL as the review grid would, then import with RecordImport::Choices. The fixture fixes
 * choices.today so SINDATE can be compared to a literal, and clears session().dataReplaced around
 * each test because replacing the catalogue sets it.
 */
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsImport.h"
#include "io/RecordImport.h"

#include "TempHome.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using Caps = PreferenceValues::DiscogsCapitals;

QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

// Returns every field of every row as text; a query that fails is reported as a test failure
// naming the SQL and gives an empty list.
QList<QStringList> rows(const QSqlDatabase &db, const QString &sql)
{
    QList<QStringList> out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}

// Rows as one text, one line a row, for readable failures.
std::string table(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.join(QLatin1String(" | "));
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The staged columns in staging order; ordering by rowid keeps the order of the releases in the
// file.
const char *kStaged = "SELECT ARTISTA, ARTISTB, TITLEA, TITLEB, LABEL, CATNO, RELEASED, RPM FROM DISCOGS ORDER BY rowid";

// Each test gets a new TestDatabase, default Settings and default Choices.
struct DiscogsFixture : ::testing::Test
{
    void SetUp() override
    {
        session().dataReplaced = false;
        choices.today = QDate(2026, 12, 13);
    }
    // The flag lives in the global session, so it is cleared here too, keeping a replacing test
    // from leaving it set for the next test.
    void TearDown() override { session().dataReplaced = false; }

    TestDatabase db;
    Settings settings;
    RecordImport::Choices choices;
};

} // namespace

// The cases show the rules of speedOfFormat: a 7-inch size gives 45 even with 33 ⅓ RPM, an LP or a
// 12-inch 33 ⅓ gives 33, a 12-inch 45 RPM gives 45, shellac or 78 RPM gives 78, bare "Vinyl" gives
// 45, and a CD or an empty format gives 78.
TEST(DiscogsValues, SpeedYearAndArtistNumber)
{
    struct SpeedCase
    {
        const char *format;
        const char *speed;
    };
    const SpeedCase speeds[] = {
        {"7\", Single", "45"},
        {"Vinyl, 7\", 45 RPM, Single", "45"},
        {"Shellac, 10\", 78 RPM", "78"},
        {"Vinyl, 10\", 78 RPM, Single", "78"}, // a 78 is no 45 because "78" holds a 7
        {"Shellac, 10\"", "78"},
        {"Vinyl, 7\", 33 \u2153 RPM, EP", "45"},
        {"Vinyl, LP, Album", "33"},
        {"2 \u00d7 Vinyl, LP, Compilation", "33"},
        {"Vinyl, 12\", 33 \u2153 RPM, Album", "33"},
        {"Vinyl, 10\", 33 1/3 RPM", "33"},
        {"Vinyl, 12\", 45 RPM, Maxi-Single", "45"},
        {"Vinyl", "45"},
        {"CD, Single", "78"},
        {"", "78"},
    };
    for (const SpeedCase &c : speeds)
        EXPECT_EQ(DiscogsImport::speedOfFormat(QString::fromUtf8(c.format)), QLatin1String(c.speed)) << c.format;

    // The year is the four digits of the date wherever they stand; a zero year, all zeros or an
    // empty text give an empty year.
    const std::pair<const char *, const char *> years[] = {
        {"1958", "1958"}, {"1958-03-00", "1958"}, {"0", ""}, {"", ""}, {"Mar 1961", "1961"}, {"0000-00-00", ""}};
    for (const auto &[released, year] : years)
        EXPECT_EQ(DiscogsImport::yearOfReleased(QLatin1String(released)), QLatin1String(year)) << released;

    // A number in parentheses is dropped even in the middle of a name before "&", while words in
    // parentheses stay.
    const std::pair<const char *, const char *> artists[] = {
        {"Bobby Lewis (2)", "Bobby Lewis"},
        {"The Drifters (3) & Ben E. King", "The Drifters & Ben E. King"},
        {"Sly & The Family Stone", "Sly & The Family Stone"},
        {"Shirley (And Company)", "Shirley (And Company)"},
    };
    for (const auto &[given, expected] : artists)
        EXPECT_EQ(DiscogsImport::withoutServiceNumber(QLatin1String(given)), QLatin1String(expected)) << given;
}

TEST(DiscogsValues, ColumnsAreFoundByHeaderName)
{
    QString error;
    // Header names are looked up whatever their order, and each field gets the index of its
    // header.
    const auto columns = DiscogsImport::columnsOfHeader(
        {"Title", "Released", "Artist", "Format", "Catalog #", "Label"}, "mine.csv", &error);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->title, 0);
    EXPECT_EQ(columns->released, 1);
    EXPECT_EQ(columns->artist, 2);
    EXPECT_EQ(columns->format, 3);
    EXPECT_EQ(columns->catNo, 4);
    EXPECT_EQ(columns->label, 5);

    // Names the header lacks keep the positions of the older exports.
    const auto older = DiscogsImport::columnsOfHeader({"Cat", "ARTIST", "title"}, "old.csv", &error);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->catNo, 0);
    EXPECT_EQ(older->label, 3);
    EXPECT_EQ(older->format, 4);
    EXPECT_EQ(older->released, 8);

    // A header without a title column is refused, and the error names both the file and the
    // missing Title column.
    EXPECT_FALSE(DiscogsImport::columnsOfHeader({"Catalog#", "Artist", "Song"}, "songs.csv", &error));
    EXPECT_TRUE(error.contains("songs.csv") && error.contains("Title")) << error.toStdString();
}

TEST_F(DiscogsFixture, StagingReadsTheExportAsCsv)
{
    // The fixture holds a quoted note that runs over two lines, so this checks CSV quoting as well
    // as the values.
    const DiscogsImport::StageResult r =
        DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::NoCapitals);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The note over two lines is one release.
    EXPECT_EQ(r.rows, 5);
    EXPECT_EQ(table(rows(db.db(), kStaged)),
              table(QList<QStringList>{
                  {"Fats Domino", "Fats Domino", "Blue Monday", "What's The Reason", "Imperial", "45-5340", "1956", "45"},
                  {"Peter, Paul And Mary", "Peter, Paul And Mary", "Leaving On A Jet Plane", "The House Song",
                   "Warner Bros. - Seven Arts Records", "7092", "1969", "45"},
                  {"Bobby Lewis", "Bobby Lewis", "Tossin' And Turnin'", "Oh Yes I Love You", "Beltone", "B-1717",
                   "1961", "45"},
                  {"Vozoz Zarodir", "Dor Avuduviruve", "Tutti Frutti", "Long Tall Sally", "Specialty", "4-40785", "",
                   "78"},
                  // the last line lacks its trailing empty values
                  {"Bill Haley And His Comets", "Bill Haley And His Comets", "Rock Around The Clock",
                   "<Missing B Side>", "Decca", "29124", "1954", "78"}}));
}

// The cases give the rule of each preference: ArtistAndSongs capitalises artists and both titles,
// AllTextItems also the label, SongTitles only the titles, NoCapitals nothing; catalogue number,
// year and speed never change.
TEST_F(DiscogsFixture, CapitalisationPreference)
{
    struct Case
    {
        Caps caps;
        QStringList row; // the third release
    };
    const Case cases[] = {
        {Caps::ArtistAndSongs,
         {"BOBBY LEWIS", "BOBBY LEWIS", "TOSSIN' AND TURNIN'", "OH YES I LOVE YOU", "Beltone", "B-1717", "1961", "45"}},
        {Caps::AllTextItems,
         {"BOBBY LEWIS", "BOBBY LEWIS", "TOSSIN' AND TURNIN'", "OH YES I LOVE YOU", "BELTONE", "B-1717", "1961", "45"}},
        {Caps::SongTitles,
         {"Bobby Lewis", "Bobby Lewis", "TOSSIN' AND TURNIN'", "OH YES I LOVE YOU", "Beltone", "B-1717", "1961", "45"}},
        {Caps::NoCapitals,
         {"Bobby Lewis", "Bobby Lewis", "Tossin' And Turnin'", "Oh Yes I Love You", "Beltone", "B-1717", "1961", "45"}},
    };
    for (const Case &c : cases) {
        // Staging again into the same database replaces the earlier staged rows: the third row
        // reflects each new preference instead of keeping the first one's capitals.
        ASSERT_TRUE(DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), c.caps).ok);
        EXPECT_EQ(rows(db.db(), kStaged).value(2), c.row) << int(c.caps);
        // The program's own mark stays as it is written.
        EXPECT_EQ(rows(db.db(), kStaged).value(4).value(3), DiscogsImport::missingBSide()) << int(c.caps);
    }
}

TEST_F(DiscogsFixture, AFileThatIsNoExportChangesNothing)
{
    // A good staging comes first so each failing case can show that it leaves the five staged rows
    // as they were.
    ASSERT_TRUE(DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::NoCapitals).ok);
    QFile empty(db.path() + ".empty.csv");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A header that is not an export gives a fixed phrase; unreadable contents and an empty file
    // give errors that name the file.
    const std::pair<QString, const char *> bad[] = {
        {fixture("discogs-no-title.csv"), "not a Discogs collection export"},
        {fixture("collection.csv"), "not a Discogs collection export"}, // "Artists", not "Artist"
        {fixture("unclosed-quote.csv"), "unclosed-quote.csv"},
        {fixture("binary.csv"), "binary.csv"},
        {empty.fileName(), ".empty.csv"},
    };
    for (const auto &[path, message] : bad) {
        const DiscogsImport::StageResult r = DiscogsImport::stageFile(db.db(), path, Caps::NoCapitals);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(message))) << r.error.toStdString();
        EXPECT_EQ(DiscogsImport::stagedCount(db.db()), 5) << path.toStdString();
    }
}

TEST_F(DiscogsFixture, ImportAppendsTheStagedReleasesAsRecords)
{
    ASSERT_TRUE(DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::NoCapitals).ok);
    // A correction made in the review grid is what gets imported.
    QSqlQuery(db.db()).exec("UPDATE DISCOGS SET TITLEB = 'Hey Rock' WHERE CATNO = '29124'");
    choices.location = QStringLiteral("Garage");
    // Records are numbered from startNumber upwards in staging order: 2000 to 2004 for five
    // releases.
    choices.startNumber = 2000;
    const RecordImport::Result r = DiscogsImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 5);
    // DISPARTA and DISPARTB turn two-word names into "last, first" and keep longer names as
    // written; LOCATION comes from choices.location, SINDATE from choices.today.
    EXPECT_EQ(table(rows(db.db(), "SELECT CAST(RECNUM AS INTEGER), PB, ARTISTA, ARTISTB, DISPARTA, DISPARTB, TITLEA1, TITLEB1, LABEL, MFG_ID,"
                            " RELEASEA, LOCATION, SINDATE FROM recs WHERE RECNUM >= 2000 ORDER BY RECNUM")),
              table(QList<QStringList>{
                  {"2000", "45", "Fats Domino", "Fats Domino", "Domino, Fats", "Domino, Fats", "Blue Monday",
                   "What's The Reason", "Imperial", "45-5340", "1956", "Garage", "2026-12-13"},
                  {"2001", "45", "Peter, Paul And Mary", "Peter, Paul And Mary", "Peter, Paul And Mary",
                   "Peter, Paul And Mary", "Leaving On A Jet Plane", "The House Song",
                   "Warner Bros. - Seven Arts Records", "7092", "1969", "Garage", "2026-12-13"},
                  {"2002", "45", "Bobby Lewis", "Bobby Lewis", "Lewis, Bobby", "Lewis, Bobby", "Tossin' And Turnin'",
                   "Oh Yes I Love You", "Beltone", "B-1717", "1961", "Garage", "2026-12-13"},
                  {"2003", "78", "Vozoz Zarodir", "Dor Avuduviruve", "Zarodir, Vozoz", "Avuduviruve, Dor",
                   "Tutti Frutti", "Long Tall Sally", "Specialty", "4-40785", "", "Garage", "2026-12-13"},
                  {"2004", "78", "Bill Haley And His Comets", "Bill Haley And His Comets", "Bill Haley And His Comets",
                   "Bill Haley And His Comets", "Rock Around The Clock", "Hey Rock", "Decca", "29124", "1954",
                   "Garage", "2026-12-13"}}));
    // An artist found on both sides of a record is added to ARTISTS once.
    const QList<QStringList> artists = rows(db.db(), "SELECT ARTNAME FROM ARTISTS WHERE ARTNAME LIKE 'Bobby%'");
    EXPECT_EQ(artists, (QList<QStringList>{{"Bobby Lewis"}}));
}

TEST_F(DiscogsFixture, ReplacingTheCatalogueWithoutLocation)
{
    ASSERT_TRUE(DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::NoCapitals).ok);
    // The list opens with two fixed entries, a prompt and Leave Blank, before the real locations.
    const QStringList locations = DiscogsImport::importLocations(db.db());
    ASSERT_GE(locations.size(), 2);
    EXPECT_EQ(locations.mid(0, 2), (QStringList{"<Select a Location>", "Leave Blank"}));
    // No location is set, so every record gets an empty LOCATION; with replaceExisting the earlier
    // record is removed and the count is exactly the five imported.
    choices.replaceExisting = true;
    choices.startNumber = 1000;
    const RecordImport::Result r = DiscogsImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT CAST(MIN(RECNUM) AS INTEGER), CAST(MAX(RECNUM) AS INTEGER), COUNT(*), MAX(LOCATION) FROM recs"),
              (QList<QStringList>{{"1000", "1004", "5", ""}}));
    EXPECT_TRUE(session().dataReplaced);
}

TEST_F(DiscogsFixture, ReviewCorrectionsTakeOnlyTheStagedColumns)
{
    ASSERT_TRUE(DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::NoCapitals).ok);
    const qint64 first = rows(db.db(), "SELECT MIN(rowid) FROM DISCOGS").value(0).value(0).toLongLong();
    QString error;
    // Column names are matched whatever their case; the value is trimmed and cut to 60 characters,
    // so 70 x's padded with spaces are stored as 60.
    EXPECT_TRUE(DiscogsImport::updateStaged(db.db(), first, "titleb", "  " + QString(70, 'x') + "  ", &error));
    EXPECT_EQ(rows(db.db(), "SELECT TITLEB FROM DISCOGS WHERE rowid = " + QString::number(first)).value(0).value(0),
              QString(60, 'x'));
    // rowid, a name followed by more SQL and a column outside the staged set are all refused, and
    // the error names what was given.
    for (const char *column : {"rowid", "TITLEB = 'y', ARTISTA", "LOCATION"}) {
        EXPECT_FALSE(DiscogsImport::updateStaged(db.db(), first, column, "y", &error)) << column;
        EXPECT_TRUE(error.contains(QLatin1String(column))) << error.toStdString();
    }
    // deleteStaged removes the one row with that rowid, leaving four of five.
    ASSERT_TRUE(DiscogsImport::deleteStaged(db.db(), first, &error));
    EXPECT_EQ(DiscogsImport::stagedCount(db.db()), 4);
}

TEST_F(DiscogsFixture, AnArtistTheCollectorHasKeepsItsSpelling)
{
    // The collector's list spells the artist in mixed case, with a file name of its own.
    QSqlQuery add(db.db());
    // Added before staging, so staging and import can find this artist in ARTISTS.
    ASSERT_TRUE(add.exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Bobby Lewis', 'Lewis, Bobby (Tossin)')"));
    const DiscogsImport::StageResult staged =
        DiscogsImport::stageFile(db.db(), fixture("discogs-collection.csv"), Caps::ArtistAndSongs);
    ASSERT_TRUE(staged.ok) << staged.error.toStdString();
    // With ArtistAndSongs the titles are capitalised, yet an artist already in ARTISTS keeps the
    // spelling stored there.
    EXPECT_EQ(rows(db.db(), kStaged).value(2).mid(0, 3),
              (QStringList{"Bobby Lewis", "Bobby Lewis", "TOSSIN' AND TURNIN'"}));
    // A correction in the review grid in other capitals still finds it.
    QSqlQuery(db.db()).exec("UPDATE DISCOGS SET ARTISTB = 'BOBBY LEWIS ' WHERE CATNO = 'B-1717'");
    choices.startNumber = 3000;
    const RecordImport::Result r = DiscogsImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA, ARTISTB, DISPARTA, DISPARTB FROM recs WHERE MFG_ID = 'B-1717'"),
              (QList<QStringList>{{"Bobby Lewis", "Bobby Lewis", "Lewis, Bobby (Tossin)", "Lewis, Bobby (Tossin)"}}));
    // Artists new to the collection take the preference's capitals.
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA FROM recs WHERE MFG_ID = '45-5340'"), (QList<QStringList>{{"FATS DOMINO"}}));
    // No second ARTISTS row is added for the known artist in capitals.
    EXPECT_EQ(rows(db.db(), "SELECT ARTNAME FROM ARTISTS WHERE upper(ARTNAME) = 'BOBBY LEWIS'"),
              (QList<QStringList>{{"Bobby Lewis"}}));

    // Lookups trim and ignore case; the first spelling seen of a new name is the one later lookups
    // in this object return, and fileName is empty for an artist without a stored file name.
    DiscogsImport::KnownArtists known(db.db());
    EXPECT_EQ(known.spelling(" bobby lewis "), QStringLiteral("Bobby Lewis"));
    EXPECT_EQ(known.fileName("BOBBY LEWIS"), QStringLiteral("Lewis, Bobby (Tossin)"));
    EXPECT_EQ(known.spelling("Lulu Fernway"), QStringLiteral("Lulu Fernway"));
    EXPECT_EQ(known.spelling("LULU FERNWAY"), QStringLiteral("Lulu Fernway")); // one spelling within an import
    EXPECT_EQ(known.fileName("Lulu Fernway"), QString());
}
