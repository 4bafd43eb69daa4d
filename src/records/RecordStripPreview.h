#pragma once

#include "app/DefaultPictures.h"
#include "platform/BandReport.h"
#include "strips/StarPosition.h"
#include "strips/StripLayout.h"
#include "strips/StripRow.h"
#include "strips/StripSettings.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class DataSet;
struct ProgramFolders;

// The Records window's strip preview of the focused record and the record's
// strip pictures: the one-strip 45 report, the 78 report over DEMO78 (one
// strip for each side that has a title), the star nudges and the missing
// background recovery.
//
//   PreviewRecord r = PreviewRecord::fromRecord(recordTable);
//   BandReport report = recordStripPreview(db, r, hiddenStripSettings(), pictures);

// The strip values of one record (a row of recs).
struct PreviewRecord
{
    QString pb; // "45" or "78"
    QString dispartist, artista, artistb;
    QString titlea1, titlea2, titleb1, titleb2;
    QString infoa, infob;
    int ascript = 0;
    int bscript = 0;
    bool ep = false;
    QString bimage, simage;
    bool starprint = false;
    double startop = 0, starleft = 0, starright = 0;

    // The current (or pending) row of a record table cursor.
    static PreviewRecord fromRecord(const DataSet &record);
};

// The record type a record's strip is worked on as: "78" for a 78 record,
// "45" for anything else.
QString recordTypeOf(const QString &pb);

// The preview's page: the strip width plus 0.2 in wide, 0.1 in margins all
// round, one column a strip wide, bands a strip high. A page holds the
// given number of strips (0.1 in apart), so both sides of a 78 show at once.
BandPageSetup previewPageSetup(const StripSettings &s, int strips = 1);

// The strip of a 45 record: the record's own texts, quotes,
// background and stars on the setting's positions and fonts.
StripRow previewRow45(const PreviewRecord &record);
BandReport previewReport45(const PreviewRecord &record, const StripSettings &s, const StripPictures &pictures);

// The 78 preview's rows: side A always, side B when TITLEB1 (trimmed) is
// not empty; each carries its side in the A-side fields.
QList<StripRow> demo78Rows(const PreviewRecord &record);
// Empties DEMO78 and writes the record's rows into it, in one transaction.
// False (with the database's message in *error) when that fails.
bool fillDemo78(const QSqlDatabase &db, const PreviewRecord &record, QString *error = nullptr);
// The rows of DEMO78, in the order they were written.
QList<StripRow> readDemo78(const QSqlDatabase &db);
// One strip per DEMO78 row, with the side-A positions of a 78 setting.
BandReport previewReport78(const QList<StripRow> &rows, const StripSettings &s, const StripPictures &pictures);

// The preview for the record: previewReport45 on a 45 setting, or DEMO78 filled
// and previewReport78 on a 78 setting. s is the hidden copy of the active setting.
BandReport recordStripPreview(const QSqlDatabase &db, const PreviewRecord &record, const StripSettings &s,
                              const StripPictures &pictures);

// ---------------------------------------------------------------- stars

// The eight star nudges of the Graphics page.
enum class StarNudge {
    LeftStarLeft,   // left star "Move left"
    LeftStarRight,  // left star "Move right"
    RightStarLeft,  // right star "Move left"
    RightStarRight, // right star "Move right"
    Widen,          // " Widen": both stars 0.01 in further apart
    Narrow,         // "Narrow"
    Up,             // "Move up"
    Down            // "Move down"
};

// One nudge of 0.01 in, worked in single precision and rounded to the three
// decimals the record keeps ("0.0##").
StarPositions nudgeStars(const StarPositions &p, StarNudge nudge);

// AdjustStar: reads STARLEFT, STARRIGHT and STARTOP of the cursor's row,
// nudges them and writes all three back (the row goes into edit; the caller
// saves it with the record). Returns the new positions.
StarPositions AdjustStar(DataSet &record, StarNudge nudge);

// ---------------------------------------------------------------- background

// The folder of a record's background pictures ("45 Strips" or "78 Strips").
QString backgroundFolderOf(const ProgramFolders &folders, const QString &pb);

// Texts of the missing background recovery.
QString blankRecordWarning();
QString missingRecordBackgroundMessage(const QString &dispArtist, const QString &songA);
MissingPictureRequest missingRecordBackgroundRequest(const ProgramFolders &folders, const QString &pb,
                                                     const QString &dispArtist, const QString &songA,
                                                     const QString &currentName);

// When the cursor's record names a background file that is not in its
// folder: a record without an A side artist only gets the blank record
// warning; any other record tells the user, lets the chooser pick a picture,
// stores it in BIMAGE and saves the record. Without a chooser nothing is
// asked and the built-in picture stands in. Returns true when BIMAGE changed.
bool CheckRecordBackground(DataSet &record, const ProgramFolders &folders, const MissingPictureChooser &chooser);
