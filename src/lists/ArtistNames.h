#pragma once

#include <QString>

// The file name an artist is sorted and filed under, proposed from the name
// printed on the title strip:
//  - "The Who" gives "Who, The", or "Who" when removeThe is on;
//  - a group or combined name (one with ",", "&", "/", "-", " and ", " And ",
//    " AND ") and a single word stay whole;
//  - otherwise the first word moves to the end: "Buddy Holly" gives
//    "Holly, Buddy" (always split at the first blank; the user corrects
//    names such as "Ben E. King" by hand).
QString MakeArtistFileName(const QString &name, bool removeThe);

// The display artist of a record kept automatically: the A side artist, or
// "A/B" when the B side artist (trimmed) is not empty and differs from the
// A side artist (trimmed).
QString AutoDisplayArtist(const QString &artistA, const QString &artistB);

// What the Artist File Name dialog (TArtFileF) is shown with when an artist
// name is typed that has no file name yet.
struct ArtistFileRequest
{
    QString name;      // the title strip name; heading "File Name for " + name
    QString proposed;  // MakeArtistFileName(name, RemoveThe)
    // A new A side name: the revert link reads "Revert to " + name and the
    // file name box takes the letter case of the A side artist box.
    // Otherwise the link keeps "Revert to Title Strip Name".
    bool newASide = false;
};
