#pragma once

#include "lists/LocationDetails.h"
#include "platform/BandReport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The list printouts of the reference list windows, on Letter paper with
// 1/4 inch margins, one band per page laid out here in inches. Every page
// ends with "Page n of m" centred and the page number on the right.
namespace ListPrintouts {

using Page = QList<BandElement>;

constexpr double MmPerInch = 25.4;
constexpr double PaperWidth = 8.5;
constexpr double PaperHeight = 11.0;
constexpr double Margin = 6.35 / MmPerInch;
constexpr double FootHeight = 0.3;
constexpr double ContentBottom = PaperHeight - Margin - FootHeight;

// The font of the printouts (Arial, or its metric twin).
QFont reportFont(double pointSize, bool bold = false);

// Height in inches of a text wrapped to a width, as the report paints it.
double wrappedHeight(const QString &text, const QFont &font, double width);

// Adds the page feet and makes the report of the pages.
BandReport reportOfPages(QList<Page> pages);

// Values in two 4 inch columns under a column heading, each in a framed
// box, an optional title above them on the first page, and the summary
// text (the count) after the last value.
BandReport twoColumnList(const QString &title, const QString &heading, const QStringList &values,
                         const QString &summary);

// One record of a "Records at" / "Records with" printout.
struct RecordLine
{
    QString artistA, songA, songB, artistB;
};

// The records of a list value: the title on the first page, the heading
// "Side A Artist", "Side A", "Side B", "Side B Artist" on every page, a
// framed row per record that grows with its wrapped texts (the B side
// artist left out where it is the A side artist) and the count followed by
// "Records" after the last row.
BandReport recordsReport(const QString &title, const QList<RecordLine> &records);

// The text the B side artist column prints: empty when it is the A side
// artist.
QString otherArtist(const RecordLine &record);

// "Locations": one framed block per location with its name, machine,
// address and comments, growing with the two multi-line fields.
BandReport locationsList(const QList<LocationDetails> &locations);

} // namespace ListPrintouts
