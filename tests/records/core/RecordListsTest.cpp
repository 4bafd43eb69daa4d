/*
 * Tests the song list and grid list: fetching rows by location, key or filter, their titles, the
 * band reports laid out for each paper size, and the saved song list options. SongListTest adds
 * five records and the locations Diner and Den, in that order.
 */
#include "records/GridList.h"
#include "records/SongList.h"

#include "RecordsFixture.h"
#include "TempHome.h"

#include <QFile>

namespace {

class SongListTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        keys = addRecords(fiveRecords());
        addLocation("Diner");
        addLocation("Den");
    }
    QStringList texts(const QList<SongList::Song> &songs)
    {
        QStringList out;
        for (const SongList::Song &s : songs)
            out << s.text;
        return out;
    }
    QList<qint64> keys;
    SongList list{tdb.db()};
};

} // namespace

TEST_F(SongListTest, LocationChoicesFollowTheLocationTable)
{
    // The two fixed choices come first, then the locations in table order, not sorted.
    EXPECT_EQ(list.locationChoices(), QStringList({"Current Grid Records", "All Locations", "Diner", "Den"}));
}

TEST_F(SongListTest, OneLocationListsBothSidesOfItsRecordsOnly)
{
    // 3 is Den's index in locationChoices. Den's two records give both sides each, as "SONG -
    // ARTIST" sorted by title. The first line belongs to keys[1].
    const QList<SongList::Song> songs = list.fetch(3, "Den", RecordRows::all(), SongList::BySongTitle);
    EXPECT_EQ(texts(songs), QStringList({"CRAZY - PATSY CLINE", "SWEET NOTHIN'S - BRENDA LEE",
                                         "WEEP NO MORE MY BABY - BRENDA LEE", "WHO CAN I COUNT ON - PATSY CLINE"}));
    EXPECT_EQ(songs[0].rloc, keys[1]);
}

TEST_F(SongListTest, AllLocationsListsEverySideByArtist)
{
    // "All Locations" ignores the rows passed in and lists both sides of all five records, as
    // "ARTIST - SONG".
    const QList<SongList::Song> songs = list.fetch(1, "All Locations", RecordRows::ofKeys({keys[0]}),
                                                   SongList::ByArtistName);
    ASSERT_EQ(songs.size(), 10);
    EXPECT_EQ(songs.first().text, "BRENDA LEE - SWEET NOTHIN'S");
    EXPECT_EQ(songs.last().text, "THE BEATLES - YESTERDAY");
}

TEST_F(SongListTest, CurrentGridRowsByKeyOrByFilter)
{
    // A record without a B side song has one line only.
    exec("UPDATE recs SET SONGB = '  ' WHERE RLOC = ?", {keys[4]});
    const QStringList expected = {"ACT NATURALLY - THE BEATLES", "MAYBELLENE - CHUCK BERRY", "YESTERDAY - THE BEATLES"};
    // Key 9999 matches no record and adds nothing. The filter picks the same two records by label,
    // keys[4] CHESS and keys[2] CAPITOL, so both calls give the same lines.
    EXPECT_EQ(texts(list.fetch(0, "Current Grid Records", RecordRows::ofKeys({keys[4], keys[2], 9999}),
                               SongList::BySongTitle)),
              expected);
    EXPECT_EQ(texts(list.fetch(RecordRows::ofFilter("LABEL IN (?, ?)", {"CHESS", "CAPITOL"}), SongList::BySongTitle)),
              expected);
}

TEST(SongListTitles, TitlesAndHeadings)
{
    EXPECT_EQ(SongList::gridListTitle(false, ""), "Grid Song List");
    // Only the surrounding brackets of a filter are dropped for the title.
    EXPECT_EQ(SongList::gridListTitle(true, "(STYLE = 'CHRISTMAS')"), "STYLE = 'CHRISTMAS'");
    EXPECT_EQ(SongList::heading("Den", SongList::ByArtistName), "Song List for Den - By Artist");
    EXPECT_EQ(SongList::heading("Den", SongList::BySongTitle), "Song List for Den - By Song Title");
    EXPECT_EQ(GridList::defaultTitle(false, "x"), "Grid List");
    EXPECT_EQ(GridList::defaultTitle(true, "Style = 'Christmas'"), "Grid List Style = 'Christmas'");
}

TEST(FilterTitleText, DropsOnlyOneSurroundingPairOfBrackets)
{
    // "(A) AND (B)" stays whole because its first and last brackets belong to different groups.
    // Whitespace-only text gives an empty title.
    const QList<std::pair<QString, QString>> cases = {
        {"(Style = 'Rock')", "Style = 'Rock'"},
        {"[Label = 'Sun']", "Label = 'Sun'"},
        {"(A) AND (B)", "(A) AND (B)"},
        {"Style = 'Rock'", "Style = 'Rock'"},
        {"  ", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(filterTitleText(in), out) << in.toStdString();
}

// Eighty songs take at least two pages. Lines fill the first column downward before the second.
// Column pitch and frame width differ by paper. Every page's first band carries the heading and
// footer. With the frame on, band 1 holds a frame and one more element; without it, only one.
TEST(SongListReport, TwoColumnsWithHeadingAndFooterOnEveryPage)
{
    QList<SongList::Song> songs;
    for (int i = 0; i < 80; ++i)
        songs << SongList::Song{i + 1, QStringLiteral("SONG %1 - ARTIST").arg(i, 3, 10, QLatin1Char('0'))};
    for (SongList::Paper paper : {SongList::Letter, SongList::A4}) {
        const BandReport report = SongList::report(songs, "Song List for Den - By Song Title", paper, true);
        ASSERT_GE(report.pageCount(), 2);
        const QList<BandPlacement> first = report.placements(0);
        EXPECT_EQ(first[1].column, 0); // down the first column, then across
        const double pitch = paper == SongList::Letter ? 3.8 : 3.7;
        const double frame = paper == SongList::Letter ? 3.7708 : 3.6667;
        const BandPlacement &second = *std::find_if(first.begin(), first.end(),
                                                    [](const BandPlacement &p) { return p.column == 1; });
        EXPECT_NEAR(second.rect.left() - first[0].rect.left(), pitch, 1e-9);
        for (int page = 0; page < report.pageCount(); ++page) {
            const int band = report.placements(page).first().band;
            QStringList names;
            for (const BandElement &e : report.elements(band))
                names << e.name;
            EXPECT_TRUE(names.contains("heading")) << page;
            EXPECT_TRUE(names.contains("footer")) << page;
        }
        const QList<BandElement> e = report.elements(1);
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e[0].name, "frame");
        EXPECT_NEAR(e[0].rect.width(), frame, 1e-9);
    }
    const BandReport plain = SongList::report(songs, "x", SongList::Letter, false);
    EXPECT_EQ(plain.elements(1).size(), 1);
    for (const BandElement &e : plain.elements(0))
        if (e.name == "footer") {
            EXPECT_EQ(e.text, "Number of Songs: 80");
        }
}

TEST(GridListReport, ThreeColumnsFrameAndLinesByPreference)
{
    const QList<GridList::Row> rows = {{1, "ELVIS PRESLEY", "HOUND DOG", "DON'T BE CRUEL"}};
    struct Case {
        GridList::Paper paper;
        double frame;
        double lineA, lineB, songB;
    };
    // For each paper: the frame width, the x of the two dividing lines, and songB's base left
    // edge, to which the report adds 0.05.
    for (const Case &c : {Case{GridList::Letter, 7.75, 2.5729, 5.1667, 5.2188}, Case{GridList::A4, 7.5, 2.5, 5.0, 5.0729}}) {
        const BandReport framed = GridList::report(rows, "Grid List", c.paper, true);
        QList<double> lines;
        for (const BandElement &e : framed.elements(0)) {
            if (e.name == "frame") {
                EXPECT_NEAR(e.rect.width(), c.frame, 1e-9);
            } else if (e.name == "line") {
                lines << e.line.x1();
            } else if (e.name == "songb") {
                EXPECT_NEAR(e.rect.left(), c.songB + 0.05, 1e-9);
            } else if (e.name == "footer") {
                EXPECT_EQ(e.text, "Number of records: 1");
            }
        }
        EXPECT_EQ(lines, QList<double>({c.lineA, c.lineB}));
        // With the frame off, neither the frame nor the dividing lines are drawn.
        for (const BandElement &e : GridList::report(rows, "Grid List", c.paper, false).elements(0))
            EXPECT_TRUE(e.name != "frame" && e.name != "line");
    }
}

TEST_F(SongListTest, GridListRowsSortedOnTheDisplayArtist)
{
    GridList grid(tdb.db());
    // Rows come back sorted on the display artist, and each carries its B side song.
    const QList<GridList::Row> rows = grid.fetch(RecordRows::ofKeys(keys));
    QStringList artists;
    for (const GridList::Row &r : rows)
        artists << r.displayArtist;
    EXPECT_EQ(artists, QStringList({"BRENDA LEE", "CHUCK BERRY", "ELVIS PRESLEY", "PATSY CLINE", "THE BEATLES"}));
    EXPECT_EQ(rows[0].songB, "WEEP NO MORE MY BABY");
}

TEST(SongListOptions, ReadAndWrittenInThePreferences)
{
    // A fresh home directory means load() returns the defaults: frame on, by title, Letter.
    TempHome home;
    SongList::Options o = SongList::Options::load(home.path());
    EXPECT_TRUE(o.frame);
    EXPECT_EQ(o.order, SongList::BySongTitle);
    EXPECT_EQ(o.paper, SongList::Letter);
    o.frame = false;
    o.order = SongList::ByArtistName;
    o.paper = SongList::A4;
    ASSERT_TRUE(o.save(home.path()));
    const SongList::Options back = SongList::Options::load(home.path());
    EXPECT_FALSE(back.frame);
    EXPECT_EQ(back.order, SongList::ByArtistName);
    EXPECT_EQ(back.paper, SongList::A4);
}
