#pragma once

#include "lists/ArtistOperations.h"
#include "platform/BandReport.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The two printouts of the Artists window, on Letter paper with 1/4 inch
// margins. Each page is one band of the report, laid out here in inches:
//
//  - the artist list: two 4 inch columns headed "Artist Name", each name in
//    a framed box, "Page n of m" centred and the page number on the right
//    at the foot of every page, and the count of artists after the last
//    name ("212 Artists");
//  - the records by an artist: the title "Records by " + name on the first
//    page, the heading "Side A", "Side B", "Other Artist" on every page, one
//    framed row per record that grows with its wrapped texts, the same page
//    foot and the count of records after the last row ("14 Records").
namespace ArtistReports {

// The names the artist list prints: the title strip names in title strip
// name order, or the file names in file name order (letter case ignored).
QStringList artistListNames(const QSqlDatabase &db, bool byFileName);

BandReport artistList(const QStringList &names);
BandReport recordsBy(const QString &name, const QList<ArtistRecord> &records);

// The font of the printouts (Arial, or its metric twin).
QFont reportFont(double pointSize, bool bold = false);

} // namespace ArtistReports
