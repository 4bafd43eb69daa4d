/*
 * Tests the cross-artist list, which holds the records whose A and B side artists differ, together
 * with its separator choices, its options stored in an ini file and its printed layouts. SetUp
 * fills recs with five records covering each case. The aSides helper runs fetch with the given
 * options and joins each row's two sides with " | ". It also fails the test if fetch reports an
 * error.
 */
#include "reports/CrossArtists.h"

#include "TempHome.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Records whose sides are by the same artist, by different artists, with
// file names that sort otherwise than the title strip names, and one whose
// B side artist is missing.
class CrossArtistsTest : public ::testing::Test
{
protected:
    // Existing rows are removed so the table holds only these five records.
    void SetUp() override
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec("DELETE FROM recs"));
        // After the number come, for each side, the title strip name, the file name and the song.
        add(1, "ELVIS PRESLEY", "PRESLEY ELVIS", "Hound Dog", "ELVIS PRESLEY", "PRESLEY ELVIS", "Don't Be Cruel");
        add(2, "LES PAUL", "PAUL LES", "How High The Moon", "MARY FORD", "FORD MARY", "Walkin' And Whistlin' Blues");
        add(3, "bing crosby", "CROSBY BING", "White Christmas", "Andrews Sisters", "ANDREWS SISTERS", "Jingle Bells");
        add(4, "ZZ TOP", "ZZ TOP", "La Grange", "", "", "");
        add(5, "ABBA", "ABBA", "Waterloo", "THE BEATLES", "BEATLES", "Help!");
    }
    void add(int number, const char *artistA, const char *fileA, const char *songA, const char *artistB,
             const char *fileB, const char *songB)
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTA, SONGA, ARTISTB, DISPARTB, SONGB)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(number);
        // The values are bound in column order after RECNUM.
        for (const char *v : {artistA, fileA, songA, artistB, fileB, songB})
            q.addBindValue(QString::fromUtf8(v));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QStringList aSides(const CrossArtists::Options &o)
    {
        QString error;
        QStringList out;
        for (const CrossArtists::Row &r : CrossArtists::fetch(tdb.db(), o, &error))
            out << r.aSide + QStringLiteral(" | ") + r.bSide;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }

    TestDatabase tdb;
};

} // namespace

TEST_F(CrossArtistsTest, ListsDifferentArtistsInEitherFormatAndOrder)
{
    CrossArtists::Options o;
    // Sorting on the A side ignores case, so "bing crosby" falls between "ABBA" and "LES PAUL".
    o.nameFormat = CrossArtists::TitleStripName;
    // Neither Elvis (the same artist on both sides) nor ZZ Top (no B side
    // artist) appears.
    EXPECT_EQ(aSides(o), (QStringList{"ABBA - Waterloo | THE BEATLES - Help!",
                                      "bing crosby - White Christmas | Andrews Sisters - Jingle Bells",
                                      "LES PAUL - How High The Moon | MARY FORD - Walkin' And Whistlin' Blues"}));
    // File names shown, the comparison still on the title strip names.
    o.nameFormat = CrossArtists::FileName;
    // Sorting on B uses the file names shown: ANDREWS, BEATLES, FORD.
    o.sortSide = CrossArtists::SortOnB;
    o.separator = 2;
    EXPECT_EQ(aSides(o), (QStringList{"CROSBY BING : White Christmas | ANDREWS SISTERS : Jingle Bells",
                                      "ABBA : Waterloo | BEATLES : Help!",
                                      "PAUL LES : How High The Moon | FORD MARY : Walkin' And Whistlin' Blues"}));
    // Different file names of one title strip name: the same artist.
    QSqlQuery q(tdb.db());
    // Record 5 now has the same title strip name on both sides but different file names.
    ASSERT_TRUE(q.exec("UPDATE recs SET ARTISTB = ARTISTA, DISPARTB = 'OTHER' WHERE RECNUM = 5"));
    o.separator = 1;
    EXPECT_FALSE(aSides(o).join('\n').contains("ABBA"));
}

TEST_F(CrossArtistsTest, SeparatorChoiceAndStoredOptions)
{
    EXPECT_EQ(CrossArtists::separatorText(0), " - ");
    EXPECT_EQ(CrossArtists::separatorText(1), " / ");
    EXPECT_EQ(CrossArtists::separatorText(2), " : ");
    // A separator index outside 0 to 2 gives the first separator.
    EXPECT_EQ(CrossArtists::separatorText(7), " - ");

    TempHome home;
    const QString ini = home.file("SLX6.ini");
    // With nothing saved, the defaults are file name format 0, automatic height, two rows and the
    // first separator.
    const CrossArtists::Options d = CrossArtists::Options::load(ini);
    EXPECT_EQ(d.nameFormat, 0);
    EXPECT_TRUE(d.autoHeight);
    EXPECT_TRUE(d.twoRows);
    EXPECT_EQ(d.separator, 0);
    CrossArtists::Options o;
    o.nameFormat = 1;
    o.autoHeight = false;
    o.sortSide = 1;
    o.separator = 9; // not a choice: the first is used
    o.printLayout = 1;
    o.paper = 1;
    ASSERT_TRUE(o.save(ini));
    const CrossArtists::Options back = CrossArtists::Options::load(ini);
    EXPECT_EQ(back.nameFormat, 1);
    EXPECT_FALSE(back.autoHeight);
    EXPECT_EQ(back.sortSide, 1);
    EXPECT_EQ(back.separator, 0);
    EXPECT_EQ(back.printLayout, 1);
    EXPECT_EQ(back.paper, 1);
}

TEST_F(CrossArtistsTest, PrintedListsPlaceTheSidesByPaper)
{
    CrossArtists::Options o;
    // Default options leave three rows, because Elvis and ZZ Top are dropped.
    const QList<CrossArtists::Row> rows = CrossArtists::fetch(tdb.db(), o);
    auto element = [](const BandReport &r, int band, const char *name) {
        for (const BandElement &e : r.elements(band))
            if (e.name == QLatin1String(name))
                return e;
        ADD_FAILURE() << name;
        return BandElement();
    };
    const BandReport letter = CrossArtists::report(rows, CrossArtists::SingleRow, CrossArtists::Letter);
    EXPECT_EQ(letter.bandCount(), 3);
    // Sizes are in inches, and the B side column starts just past the middle of the Letter frame.
    EXPECT_DOUBLE_EQ(element(letter, 1, "bSide").rect.left(), 3.8958);
    EXPECT_DOUBLE_EQ(element(letter, 1, "bSide").rect.width(), 3.7604);
    EXPECT_DOUBLE_EQ(element(letter, 1, "frame").rect.width(), 7.7083);
    EXPECT_EQ(element(letter, 0, "pageFooter").text, "Page 1 of 1");
    EXPECT_EQ(element(letter, 0, "total").text, "Total: 3");

    const BandReport a4 = CrossArtists::report(rows, CrossArtists::TwoColumns, CrossArtists::A4);
    EXPECT_NEAR(a4.setup().paperSize.width(), 8.27, 0.01);
    // In two columns on A4 each frame is narrower, about half the width of the Letter frame.
    EXPECT_DOUBLE_EQ(element(a4, 2, "frame").rect.width(), 3.6875);
    EXPECT_DOUBLE_EQ(element(a4, 2, "aSide").rect.width(), 3.6458);
    // Two columns give two left edges.
    EXPECT_EQ(a4.setup().columnLefts.size(), 2);

    // An empty list still prints its page with the total.
    const BandReport empty = CrossArtists::report({}, CrossArtists::SingleRow, CrossArtists::Letter);
    // With no rows, the report still shows a total of 0.
    EXPECT_EQ(element(empty, 0, "total").text, "Total: 0");
}
