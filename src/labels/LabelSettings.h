#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>

// Label settings: named sheet layouts with the text formatting chosen for
// them, one section per setting in "Label Settings.ini" of the data folder.
// One setting may serve sleeve labels and artist labels; the layout keys are
// shared, each kind has its own further keys, and a missing key reads as the
// default of the kind that reads it.
//
//   const QString file = labelSettingsFile();
//   SleeveLabelSetting s = loadSleeveLabelSetting(file, settings().sleeveLabelName);
//   s.lines[0].size = 12;
//   saveSleeveLabelSetting(file, s);

enum class LabelKind { Sleeve, Artist };

// "Sleeve" or "Artist".
QString labelKindName(LabelKind kind);

// The sheet: paper, label size, labels across and down, margins and gaps.
// Lengths in inches.
struct LabelLayout
{
    QString PaperSize = QStringLiteral("Letter 8 1/2 x 11");
    double LabelWidth = 2.625;
    double LabelHeight = 1.0;
    int Columns = 3;
    int Rows = 10;
    double PaperTop = 0.5;
    double PaperLeft = 0.25;
    double BetweenRows = 0.0;
    double BetweenCols = 0.125;

    // The defaults of sleeve labels (also those the Label Settings dialog
    // shows) or of artist labels.
    static LabelLayout defaults(LabelKind kind);
    // 8.5 x 11.0 for "Letter 8 1/2 x 11", 8.268 x 11.69 for "A4 210 x 297mm".
    QSizeF paperInches() const;
    bool operator==(const LabelLayout &) const = default;
};

// The two paper names a setting may hold.
QString letterPaperName();
QString a4PaperName();

// Labels a sheet holds across and down (the settings panels' own limit),
// the smallest label side in inches, and the artist font sizes in points.
inline constexpr int kMaxLabelColumns = 35;
inline constexpr int kMaxLabelRows = 35;
inline constexpr double kMinLabelSide = 0.1;
inline constexpr int kMinArtistFontSize = 1;
inline constexpr int kMaxArtistFontSize = 200;

// Why labels cannot be laid out with this layout (columns or rows out of 1
// to 35, a label smaller than 0.1 in, a length that is no number, labels
// that run off the paper), naming the setting and the value; empty when
// they can.
QString labelLayoutProblem(const QString &settingName, const LabelLayout &layout);

// One of the five lines of a sleeve label.
struct SleeveTextLine
{
    quint32 color = 0; // Windows colour 0x00BBGGRR
    int size = 10;     // points, 6 to 20
    int style = 0;     // 0 none, 1 bold, 2 italic, 3 bold italic
    double height = 0.1667;
    bool operator==(const SleeveTextLine &) const = default;
};

struct SleeveLabelSetting
{
    QString name;
    LabelLayout layout = LabelLayout::defaults(LabelKind::Sleeve);
    bool UseFileNameS = false;
    double TextTopS = 0.05;
    double TextLeftS = 0.05;
    int SleeveFont = 4;
    // The family the font index named when the setting was saved
    // ("SleeveFontName"): the index alone names different fonts on another
    // printer. Empty: the index decides.
    QString SleeveFontName;
    std::array<SleeveTextLine, 5> lines {};
    int Det1A = 0, Det1B = 0, Det2A = 0, Det2B = 0;
    bool PrintDetail1 = false, PrintDetail2 = false;
    bool PrintDescription1 = false, PrintDescription2 = false;
    bool PrintSleeveImage = false;
    double ImageHeight = 0.0, ImageWidth = 0.0, ImageTop = 0.0, ImageLeft = 0.0;

    // The picture's place on the label: as stored, or, while ImageHeight is
    // 0, a square of LabelHeight - 0.1 against the right edge, 0.03 from the
    // top and the right.
    QRectF imageRect() const;
    // Puts the default place into the four image values when they are unset.
    void placeImage();
    // The family of all five lines: SleeveFontName, else the shipped
    // default font (never the family at the index's place in the list).
    QString fontFamily() const;
    // The font of line k (0..4) in the family the setting's font names.
    QFont lineFont(int line, const QString &family) const;
    bool operator==(const SleeveLabelSetting &) const = default;
};

struct ArtistLabelSetting
{
    QString name;
    LabelLayout layout = LabelLayout::defaults(LabelKind::Artist);
    bool UseFileNameA = false;
    double TextTopA = 0.05;
    double TextLeftA = 0.05;
    QString FontNameA = QStringLiteral("Arial");
    int FontSizeA = 10;
    quint32 FontColorA = 0;
    bool FontBoldA = false;
    bool FontItalicA = false;

    QFont font() const;
    QColor color() const;
    // name + " - " + size, then " Bold" and " Italic" as they apply.
    QString fontDescription() const;
    bool operator==(const ArtistLabelSetting &) const = default;
};

// Why a setting cannot print its labels: the layout's problem, or text
// that would start outside its label (TextTopS/TextLeftS, TextTopA/
// TextLeftA), or an artist font out of bounds or too tall for one line on
// the label (FontSizeA); the reason names the setting and the key. Empty
// when it can.
QString sleeveLabelProblem(const SleeveLabelSetting &setting);
QString artistLabelProblem(const ArtistLabelSetting &setting);

// A Windows colour value (0x00BBGGRR) as a colour, and back.
QColor windowsColorToQColor(quint32 value);
quint32 qColorToWindowsColor(const QColor &color);

// "Label Settings.ini" in the program's data folder.
QString labelSettingsFile();

LabelLayout loadLabelLayout(const QString &file, const QString &name, LabelKind kind);
SleeveLabelSetting loadSleeveLabelSetting(const QString &file, const QString &name);
ArtistLabelSetting loadArtistLabelSetting(const QString &file, const QString &name);
// Write the layout keys and the kind's own keys into the setting's section
// only; false (with a reason) when the file could not be written.
bool saveSleeveLabelSetting(const QString &file, const SleeveLabelSetting &setting, QString *error = nullptr);
bool saveArtistLabelSetting(const QString &file, const ArtistLabelSetting &setting, QString *error = nullptr);

// The printer font list the sleeve font index points into (the scalable
// font families and Arial, sorted), and the family an index names: out of
// the list, "Arial".
QStringList labelFontFamilies();
// The font of the shipped settings, "Arial": the sleeve font of a setting
// that names none.
QString defaultLabelFontFamily();
QString sleeveFontFamily(int index);

// --- the Label Settings dialog

// The setting names of the file, sorted without regard to case.
QStringList labelSettingNames(const QString &file);

// What the dialog shows of a setting: its layout (with the dialog's
// defaults) and the keys only the dialog shows.
struct LabelSettingSummary
{
    LabelLayout layout;
    QString TextTop = QStringLiteral("0.05");
    QString TextLeft = QStringLiteral("0.05");
    QString BetweenLines = QStringLiteral("0.01");
    QString Detail1 = QStringLiteral("<None>");
    QString Detail2 = QStringLiteral("<None>");
};
LabelSettingSummary loadLabelSettingSummary(const QString &file, const QString &name);

// A new setting holding the layout and dialog keys of an existing one. The
// name must be new (not empty, no ']', not used already).
bool copyLabelSetting(const QString &file, const QString &from, const QString &newName, QString *error);
// Every key of the section moves to the new name; false with a reason.
bool renameLabelSetting(const QString &file, const QString &from, const QString &newName, QString *error);
bool deleteLabelSetting(const QString &file, const QString &name, QString *error);
