#pragma once

#include "platform/BandReport.h"
#include "strips/StripRow.h"
#include "strips/StripSettings.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// The title strip layout: where strips land on the paper (stripPageSetup),
// what one strip shows (fillPrintListStrip), and the drawing elements of a
// strip. The settings strips (samples over `DEMO`) have their own page
// (samplePageSetup) and fill (fillSampleStrip).
//
//   StripSettings s = StripSettings::load(path, "45");
//   StripPictures pictures({folders.strips45, folders.strips78, folders.stars});
//   BandReport report = stripReport(s, readPrintList(), pictures);
//   report.writePdf(file);

// The picture folders (paths ending in '/').
struct StripFolders
{
    QString strips45;
    QString strips78;
    QString stars;
};

// Loads strip backgrounds and stars by file name, each file once, with the
// pictures built into the program standing in for missing files. Copies
// share one cache, so one picture is one image in a PDF however often it is
// drawn.
class StripPictures
{
public:
    StripPictures() = default;
    explicit StripPictures(const StripFolders &folders);

    const StripFolders &folders() const { return m_folders; }
    QString backgroundFolder(const QString &recordType) const;

    // A picture file of the type's strip folder, or a null image when the
    // file does not exist or cannot be read.
    QImage background(const QString &recordType, const QString &fileName) const;
    // A star picture of the star folder, or a null image.
    QImage star(const QString &fileName) const;

    // The setting's own background: its "Strip Image" file, else built in.
    QImage settingBackground(const StripSettings &s) const;
    QImage builtInBackground(const QString &recordType) const;
    QImage builtInStar() const;

private:
    QImage load(const QString &path) const;

    StripFolders m_folders;
    std::shared_ptr<QHash<QString, QImage>> m_cache = std::make_shared<QHash<QString, QImage>>();
};

// One line of text on a strip.
struct StripText
{
    QString caption;
    double top = 0;
    StripSettings::FontId font = StripSettings::SFL;
    bool visible = true;
};

// What one strip shows, before it is turned into drawing elements.
struct StripFace
{
    enum class Background {
        None,    // blank strip
        Setting, // the setting's own picture
        Record,  // the record's picture file
        BuiltIn  // the record's picture file is missing
    };
    Background background = Background::None;
    QString backgroundFile; // Record: the file name

    StripText titleA1, titleA2, titleB1, titleB2, infoA, infoB, artist;
    bool showB = true; // 78 strips hide the B-side lines

    bool starsVisible = false;
    QString starFile;   // the star picture; empty: the built-in star
    double starTop = 0, starLeft = 0, starRight = 0;
};

// Fixed size of the two star pictures, inches.
inline constexpr double kStarWidth = 0.1667;
inline constexpr double kStarHeight = 0.1563;

// Page, columns and strip size of a setting. A paper narrower than 6.0 in
// cannot hold two columns: when the setting asks for two, the user is
// warned and the setting is switched to a single column.
BandPageSetup stripPageSetup(StripSettings &s, bool warn = true);
inline constexpr double kMinTwoColumnPaperWidth = 6.0;
QString singleColumnWarning();

// The settings strips' page: one column on a 3.2 x 5.7 in page with 0.1 in
// margins and gaps, never more than one page.
BandPageSetup samplePageSetup(const StripSettings &s);

// One strip of the print list, filled by the setting's rules: quotes, large
// or small font by length, the four title styles, info lines, artist line,
// background, stars. Texts are trimmed and padded with one space each side.
StripFace fillPrintListStrip(const StripRow &row, const StripSettings &s, const StripPictures &pictures);

// The Records window's one-strip preview of a record: the fill rules of
// the print list with texts as stored (not trimmed, not padded), always a
// double quote, the record's background (or the built-in one, never the
// setting's), the B side always shown on a 45 strip, and the stars whenever
// the record prints them (the record's star or the built-in one).
StripFace recordPreviewFace(const StripRow &row, const StripSettings &s, const StripPictures &pictures);

// One settings strip from a `DEMO` row: texts as stored, large fonts for
// texts starting "LARGE", the setting's background, no stars.
StripFace fillSampleStrip(const StripRow &row, const StripSettings &s);

// The drawing elements of a strip face, positions from the strip's top left:
// background (`Rp45Image`, or the preview-only dotted `StripBorder` on
// preprinted paper), the song, info and artist lines, then the two stars.
// A text line that would run past the strip's left or right edge, in the
// font the fill rules chose, is drawn condensed to fit, down to
// kMinLineStretch of its width; only a line longer than that runs past its
// span as the placement rules say.
// prefix names the elements: "Rp" gives "RpTitleA1", "Dm45" "Dm45TitleA1".
QList<BandElement> stripElements(const StripFace &face, const StripSettings &s,
                                 const StripPictures &pictures, const QString &prefix = QStringLiteral("Rp"));

inline constexpr double kMinLineStretch = 0.7;

// Whether every text line of a strip's elements fits its strip, condensed
// as far as it may be.
bool stripLinesFit(const QList<BandElement> &elements);
// How many strips of the print list hold a line that does not fit its
// strip even condensed.
int stripsWithOverlongLines(const StripSettings &s, const QList<StripRow> &rows, const StripPictures &pictures);

// The whole title strip report over the print list.
BandReport stripReport(StripSettings s, QList<StripRow> rows, const StripPictures &pictures);
// The settings strips over the sample rows.
BandReport sampleReport(const StripSettings &s, QList<StripRow> rows, const StripPictures &pictures);
