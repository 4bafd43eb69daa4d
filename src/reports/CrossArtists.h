#pragma once

#include "platform/BandReport.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// "Different A-Side and B-Side Artists": the records whose two sides are by
// different artists (the title strip names differ), each side shown as
// artist, separator and song, sorted on one side, and the printed list.
namespace CrossArtists {

enum NameFormat { FileName = 0, TitleStripName = 1 };
enum SortSide { SortOnA = 0, SortOnB = 1 };
enum PrintLayout { SingleRow = 0, TwoColumns = 1 };
enum Paper { Letter = 0, A4 = 1 };

// [CrossRef] of "SLX6.ini": read when the window opens, written when it
// closes.
struct Options
{
    int nameFormat = FileName; // "ASideField"
    bool autoHeight = true;    // "AutoHeight"
    bool twoRows = true;       // "Preview"
    int sortSide = SortOnA;    // "SortSide"
    int separator = 0;         // "Separator": 0 " - ", 1 " / ", 2 " : "
    int printLayout = SingleRow; // "PrintOptions"
    int paper = Letter;        // "SongListPaper"

    static Options load(const QString &settingsFile);
    bool save(const QString &settingsFile) const;
};

// " - ", " / " or " : "; the first for an index out of range.
QString separatorText(int index);

struct Row
{
    qint64 rloc = 0;
    QString aSide; // artist + separator + song
    QString bSide;
};

// The rows for the options. The artists compared are always the title
// strip names, letter case included; a side without an artist has no
// artist to differ. The artists shown are the file names or the title strip
// names. Sorted on the chosen side without regard to letter case, then in
// the order the records were entered.
QList<Row> fetch(const QSqlDatabase &db, const Options &options, QString *error = nullptr);

// The title of the window and of the printed list.
QString title();

// The printed list: one row per record (A side left, B side right) or two
// columns of framed boxes (A side above B side), on Letter or A4, with the
// title on each page, "Page n of m" at the bottom and "Total: " + the
// number of rows after the last one.
BandReport report(const QList<Row> &rows, int layout, int paper);

} // namespace CrossArtists
