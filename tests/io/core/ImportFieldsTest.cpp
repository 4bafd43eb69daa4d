/*
 * Checks ImportFields: when an Assignment of import columns counts as complete, how the choice
 * lists for columns and speed are built and mapped back to an Assignment, and how a
 * comma-separated field list from the command line becomes column numbers.
 */
#include "io/ImportFields.h"

#include <gtest/gtest.h>

using namespace ImportFields;

namespace {

// Builds an assignment with every required field set. Speed item 1 is "<45 RPM>", and columns are
// counted from 1 because 0 stands for not imported.
Assignment required()
{
    Assignment a;
    a.setRpmItemIndex(1);
    a.column[ArtistA] = 1;
    a.column[ArtistB] = 2;
    a.column[TitleA1] = 3;
    a.column[TitleB1] = 4;
    return a;
}

} // namespace

TEST(ImportFields, RequiredFieldsFollowTheArtistChoices)
{
    struct Case
    {
        const char *name;
        std::function<void(Assignment &)> change;
        bool complete;
    };
    // Combined artists make the B side artist optional. Splitting them then needs a separator that
    // is not just blanks.
    const QList<Case> cases = {
        {"all required fields", [](Assignment &) {}, true},
        {"no speed", [](Assignment &a) { a.setRpmItemIndex(0); }, false},
        {"speed from a column", [](Assignment &a) { a.setRpmItemIndex(7); }, true},
        {"no A side artist", [](Assignment &a) { a.column[ArtistA] = 0; }, false},
        {"no B side title", [](Assignment &a) { a.column[TitleB1] = 0; }, false},
        {"no B side artist", [](Assignment &a) { a.column[ArtistB] = 0; }, false},
        {"combined artists need no B side artist",
         [](Assignment &a) { a.column[ArtistB] = 0; a.artistsCombined = true; }, true},
        {"combined and split with a separator",
         [](Assignment &a) { a.column[ArtistB] = 0; a.artistsCombined = true; a.splitArtists = true; }, true},
        {"combined and split with a blank separator",
         [](Assignment &a) {
             a.column[ArtistB] = 0;
             a.artistsCombined = true;
             a.splitArtists = true;
             a.artistSeparator = QStringLiteral("  ");
         },
         false},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh complete assignment, so only its one change decides the
        // result.
        Assignment a = required();
        c.change(a);
        EXPECT_EQ(requiredFieldsComplete(a), c.complete) << c.name;
    }
}

TEST(ImportFields, ListItemsAndTheRpmIndex)
{
    const QStringList header{"Artist", "Title"};
    EXPECT_EQ(columnListItems(header), (QStringList{"<Not Imported>", "Artist", "Title"}));
    // The speed list puts two fixed speeds after "<Not Imported>", which shifts every column item
    // down by two.
    EXPECT_EQ(rpmListItems(header), (QStringList{"<Not Imported>", "<45 RPM>", "<78 RPM>", "Artist", "Title"}));

    Assignment a;
    a.setRpmItemIndex(2);
    EXPECT_EQ(a.fixedSpeed, QStringLiteral("78"));
    EXPECT_EQ(a.column[Rpm], 0);
    a.setRpmItemIndex(4); // the second column
    // Choosing a column clears the fixed speed. Here 4 - 2 gives column 2, and rpmItemIndex maps
    // back to 4.
    EXPECT_TRUE(a.fixedSpeed.isEmpty());
    EXPECT_EQ(a.column[Rpm], 2);
    EXPECT_EQ(a.rpmItemIndex(), 4);
}

TEST(ImportFields, FieldListOfTheCommandLine)
{
    QString error;
    // Names match in any case and spaces around them are ignored. Each name's place in the list is
    // its column, with "-" skipping a column: MFG_ID is sixth, so column 6. Unlisted fields stay
    // at 0.
    const auto a = parseFieldList(QStringLiteral("artista, -,titleA1,TITLEB1,-,MFG_ID,RPM"), &error);
    ASSERT_TRUE(a) << error.toStdString();
    EXPECT_EQ(a->column[ArtistA], 1);
    EXPECT_EQ(a->column[TitleA1], 3);
    EXPECT_EQ(a->column[TitleB1], 4);
    EXPECT_EQ(a->column[MfgId], 6);
    EXPECT_EQ(a->column[Rpm], 7);
    EXPECT_EQ(a->column[ArtistB], 0);

    // An unknown name fails with an error that names it. A name given twice, even in another case,
    // fails with an error saying so.
    EXPECT_FALSE(parseFieldList(QStringLiteral("ARTISTA,TITLE"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("TITLE"))) << error.toStdString();
    EXPECT_FALSE(parseFieldList(QStringLiteral("ARTISTA,artista"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("twice"))) << error.toStdString();
}
