#pragma once

#include <QString>

// Text copied from a release page of the Discogs website, picked apart for
// a new record: the title line "Artist – Side A / Side B" (a hyphen or an
// en dash between artist and titles), the lines "Label: Name – Cat No",
// "Year:" or "Released:" (of which the year is kept) and "Style:", each with
// its value on the same line or, as a browser copies the page, on the next
// one, and, when the title names one side
// only, the last line of the copy (the track list's B side, "B  Hey There
// 2:41").
namespace DiscogsPaste {

struct Release
{
    QString artist, sideA, sideB, label, catNo, year, style;
};

enum class Outcome {
    Filled,          // everything found
    NoText,          // no title line among the first six lines
    NotConverted,    // the title line has no dash
    MissingBSide,    // no B side title anywhere
    BSideFromTracks, // the B side came from the track list
};

struct Result
{
    Outcome outcome = Outcome::NoText;
    Release release;
};

// Reads the copied text; capitals is the capitalisation preference
// (PreferenceValues::DiscogsCapitals) and applies to what was found.
Result parse(const QString &text, int capitals);

// Upper-cases what the capitalisation preference names: the sides (all but
// "None"), the artist ("Artist and Songs", "All Text Items"), and label,
// catalogue number, year and style ("All Text Items").
void applyCapitals(Release &release, int capitals);

// The message of an outcome for the user: the error of NoText and
// NotConverted, the warning of MissingBSide, the information of
// BSideFromTracks; empty for Filled.
QString message(Outcome outcome);

} // namespace DiscogsPaste
