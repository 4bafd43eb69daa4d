/*
 * Checks that DiscogsPaste::parse turns text copied from a release page into a Release plus an
 * Outcome, and that DiscogsPaste::message gives the text shown for each Outcome. The first test
 * runs a table of copied texts through parse with no capitals and compares the outcome and seven
 * release fields. The second runs one page through three capital settings and then checks every
 * message.
 */
#include "app/Settings.h"
#include "io/DiscogsPaste.h"

#include <gtest/gtest.h>

using DiscogsPaste::Outcome;

namespace {

using Caps = PreferenceValues::DiscogsCapitals;

// A release page as a browser copies it: the title line, the details
// table (caption and value separated by a tab) and the track list.
const char *kReleasePage =
    "\n"
    "The Coasters \u2013 Yakety Yak\n"
    "Label:\tAtco \u2013 45-6116\n"
    "Format:\tVinyl, 7\", 45 RPM, Single\n"
    "Country:\tUS\n"
    "Released:\tMay 1958\n"
    "Genre:\tRock, Funk / Soul\n"
    "Style:\tRhythm & Blues, Rock & Roll\n"
    "Tracklist\n"
    "A\tYakety Yak\t1:50\n"
    "B\tZing! Went The Strings Of My Heart\t2:41\n";

// The same page as another browser copies it: each caption on its own line
// and its value on the next.
const char *kReleasePageByLines =
    "Lulu Fernway \u2013 Blue Heaven / Shake It\n"
    "Label:\n"
    "Sun \u2013 209\n"
    "Format:\n"
    "Vinyl, 7\", 45 RPM\n"
    "Released:\n"
    "\n"
    "Aug 1960\n"
    "Genre:\n"
    "Rock\n"
    "Style:\n"
    "Rockabilly\n";

// Puts the seven release fields into one list, so a single comparison checks them all and a
// failure prints every field at once.
QStringList fields(const DiscogsPaste::Release &r)
{
    return {r.artist, r.sideA, r.sideB, r.label, r.catNo, r.year, r.style};
}

} // namespace

TEST(DiscogsPaste, CopiedReleasePages)
{
    struct Case
    {
        const char *name;
        const char *text;
        Outcome outcome;
        QStringList fields; // artist, side A, side B, label, cat no, year, style
    };
    // The expected values show the rules parse keeps. A trailing number in brackets such as "(2)"
    // is dropped from artist and label. A label line is split at its dash into label and catalogue
    // number. Only the year is kept from "May 1958" or "1961-03-00". Captions match in any case,
    // as with "YEAR:". A text that starts after six blank lines counts as no text at all.
    const Case cases[] = {
        {"hyphen title line with both sides", "Fats Ravizi - Blue Monday / What's The Reason", Outcome::Filled,
         {"Fats Ravizi", "Blue Monday", "What's The Reason", "", "", "", ""}},
        {"en dash title line, details and the track list's B side", kReleasePage, Outcome::BSideFromTracks,
         {"The Coasters", "Yakety Yak", "Zing! Went The Strings Of My Heart", "Atco", "45-6116", "1958",
          "Rhythm & Blues, Rock & Roll"}},
        {"track-list line with spaces", "Fats Ravizi - Blue Monday\r\nYear: 1956\r\nB Hey There 2:41\r\n",
         Outcome::BSideFromTracks, {"Fats Ravizi", "Blue Monday", "Hey There", "", "", "1956", ""}},
        {"a hyphen inside the artist's name",
         "Ernie K-Doe \u2013 Mother-In-Law / Wanted $10,000.00 Reward\nLabel: Minit \u2013 623", Outcome::Filled,
         {"Ernie K-Doe", "Mother-In-Law", "Wanted $10,000.00 Reward", "Minit", "623", "", ""}},
        {"the service's number and a label without catalogue number",
         "\n\n  Bobby Lewis (2) \u2013 Tossin' And Turnin' / Oh Yes, I Love You  \nLabel: Beltone (2)\nYEAR: 1961",
         Outcome::Filled, {"Bobby Lewis", "Tossin' And Turnin'", "Oh Yes, I Love You", "Beltone", "", "1961", ""}},
        {"title line without B side and nothing after it", "Fats Ravizi - Blue Monday", Outcome::MissingBSide,
         {"Fats Ravizi", "Blue Monday", "", "", "", "", ""}},
        {"a details line is no B side", "Fats Ravizi - Blue Monday\nStyle: Rhythm & Blues\n\n", Outcome::MissingBSide,
         {"Fats Ravizi", "Blue Monday", "", "", "", "", "Rhythm & Blues"}},
        {"captions with their values on the next line", kReleasePageByLines, Outcome::Filled,
         {"Lulu Fernway", "Blue Heaven", "Shake It", "Sun", "209", "1960", "Rockabilly"}},
        {"the last value on the next line is no B side",
         "Lulu Fernway \u2013 Blue Heaven\nReleased:\n1961-03-00\nStyle:\nRockabilly", Outcome::MissingBSide,
         {"Lulu Fernway", "Blue Heaven", "", "", "", "1961", "Rockabilly"}},
        {"a caption without a value takes no other caption",
         "Lulu Fernway - Blue Heaven / Shake It\nStyle:\nFormat:\nVinyl\nReleased: 1958-03-00", Outcome::Filled,
         {"Lulu Fernway", "Blue Heaven", "Shake It", "", "", "1958", ""}},
        {"empty clipboard", "", Outcome::NoText, {"", "", "", "", "", "", ""}},
        {"six blank lines before the text", "\n \n\t\n\n\n\nFats Ravizi - Blue Monday", Outcome::NoText,
         {"", "", "", "", "", "", ""}},
        {"title line without a dash", "Blue Monday / What's The Reason\nLabel: Imperial \u2013 X5417",
         Outcome::NotConverted, {"", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        // NoCapitals keeps the page's own case, so these expectations can be compared word for
        // word with the copied text.
        const DiscogsPaste::Result r = DiscogsPaste::parse(QString::fromUtf8(c.text), Caps::NoCapitals);
        // The case name is streamed so that a failure says which entry of the table broke.
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(fields(r.release), c.fields) << c.name;
    }
}

TEST(DiscogsPaste, CapitalisationAndMessages)
{
    const QString page = QString::fromUtf8(kReleasePage);
    // ArtistAndSongs capitalises the artist and both titles. AllTextItems also capitalises label
    // and style. SongTitles capitalises only the two titles. Catalogue number and year are
    // expected unchanged in each setting.
    const std::pair<Caps, QStringList> cases[] = {
        {Caps::ArtistAndSongs,
         {"THE COASTERS", "YAKETY YAK", "ZING! WENT THE STRINGS OF MY HEART", "Atco", "45-6116", "1958",
          "Rhythm & Blues, Rock & Roll"}},
        {Caps::AllTextItems,
         {"THE COASTERS", "YAKETY YAK", "ZING! WENT THE STRINGS OF MY HEART", "ATCO", "45-6116", "1958",
          "RHYTHM & BLUES, ROCK & ROLL"}},
        {Caps::SongTitles,
         {"The Coasters", "YAKETY YAK", "ZING! WENT THE STRINGS OF MY HEART", "Atco", "45-6116", "1958",
          "Rhythm & Blues, Rock & Roll"}},
    };
    // The setting is printed as an int because the enum has no printer of its own.
    for (const auto &[caps, expected] : cases)
        EXPECT_EQ(fields(DiscogsPaste::parse(page, caps).release), expected) << int(caps);

    EXPECT_EQ(DiscogsPaste::message(Outcome::NoText), QStringLiteral("There is no text found in the clipboard."));
    EXPECT_EQ(DiscogsPaste::message(Outcome::NotConverted), QStringLiteral("The copied text can not be converted."));
    EXPECT_EQ(DiscogsPaste::message(Outcome::MissingBSide),
              QStringLiteral("The B Side title could not be located.\nYou will need to enter the B Side title manually."));
    EXPECT_EQ(DiscogsPaste::message(Outcome::BSideFromTracks),
              QStringLiteral("Check the B Side title entry.\nIt was copied from the Tracklist and could be incomplete."));
    // A fully filled release needs no message to the user, so Filled maps to an empty string.
    EXPECT_TRUE(DiscogsPaste::message(Outcome::Filled).isEmpty());
}
