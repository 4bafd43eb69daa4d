#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>
#include <array>

// One font of a print setting, as kept in the setting file: name, size in
// points, colour as a Windows colour value (0x00BBGGRR, 0 = black) and the
// four style flags.
struct StripFont
{
    QString name = QStringLiteral("Arial");
    int size = 10;
    quint32 color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    QFont toFont() const;
    QColor toColor() const;
    bool operator==(const StripFont &) const = default;
};

// One title strip print setting: paper, strip geometry, text positions,
// fonts and the background picture. Every length is in inches, measured from
// the top left corner of the paper (paper values) or of the strip (all other
// positions). The member names are the keys of the setting file.
//
// A setting is a file "<name>.p45" or "<name>.p78" in the data folder:
//   StripSettings s = StripSettings::load(dataFolder + "Default 45.p45", "45");
//   s.StripHeight = 1.0;
//   s.save(path);
// A missing file or a missing key reads as the default of the record type.
struct StripSettings
{
    // The ten fonts, by the prefix of their keys.
    enum FontId { SFL, SFS, AFL, AFS, DLF, INF, PTF, PBF, UTF, UBF, FontCount };

    QString recordType = QStringLiteral("45"); // "45" or "78"

    // [Printer Settings]
    int PaperSizeIndex = 0; // 0 Letter, 1 A4, 2 Custom
    double PaperWidth = 8.5;
    double PaperHeight = 11.0;
    double StripWidth = 3.0;
    double StripHeight = 1.0;
    double StripCount = 10; // strips per column; the integer part is used
    double PaperTop = 0.5;
    double BetweenStrips = 0.01;
    double Col1Left = 1.25;
    double Col2Left = 0.01; // gap between the two columns
    bool OneColumn = false;
    bool PreprintedPaper = false;
    bool DefImage = false;
    bool NoStars = false;

    // [Graphics] "Strip Image": file name in the 45 or 78 strip picture folder
    QString StripImage = QStringLiteral("Red 1.BMP");

    // [Text Settings]
    double SA1TopLarge = 0.1;
    double SA1TopSmall = 0.12;
    double SB1TopLarge = 0.68;
    double SB1TopSmall = 0.7;
    int SmallTitleNumber = 35;
    int SongJustify = 0; // 0 centre, 1 left, 2 right
    bool OneLineQuotes = false;
    double ArtistTopLarge = 0.415;
    double ArtistTopSmall = 0.43;
    int ArtistJustify = 0;
    int SmallArtistNumber = 30;
    double DA1Top = 0.05;
    double DA2Top = 0.20;
    double DB1Top = 0.64;
    double DB2Top = 0.79;
    bool PrintInfoA = true;
    bool PrintInfoB = true;
    double InfoATop = 0.26;
    double InfoBTop = 0.86;
    double InfoALeft = 0.0;
    double InfoBLeft = 0.0;
    double InfoAWidth = 2.96;
    double InfoBWidth = 2.96;
    int InfoAJustify = 2;
    int InfoBJustify = 2;
    double PA1Top = 0.05;
    double PA2Top = 0.20;
    double PB1Top = 0.64;
    double PB2Top = 0.79;
    bool SuperQuotes = false;
    double UA1Top = 0.05;
    double UA2Top = 0.20;
    double UB1Top = 0.64;
    double UB2Top = 0.79;
    bool SubQuotes = false;
    double SongWidth = 3.0;
    double ArtistWidth = 3.0;
    double SongLeft = 0.0;
    double ArtistLeft = 0.0;

    // [Fonts]
    std::array<StripFont, FontCount> fonts = defaultFonts();

    const StripFont &font(FontId id) const { return fonts[size_t(id)]; }
    StripFont &font(FontId id) { return fonts[size_t(id)]; }
    bool is78() const { return recordType == QLatin1String("78"); }

    // The length or count under a setting file key (case-insensitive), for
    // editors that go by key; false / NaN for keys that are not numbers.
    // Counts kept as whole numbers take the value rounded.
    double number(const QString &key) const;
    bool setNumber(const QString &key, double value);
    int stripsPerColumn() const { return int(StripCount); }

    // The defaults of a record type ("78" gives the 78 column, anything else 45).
    static StripSettings defaults(const QString &recordType);
    static std::array<StripFont, FontCount> defaultFonts();
    static QString fontPrefix(FontId id); // "SFL", "SFS", ...

    // Reads a setting file; a missing file or key takes the type's default.
    // A 78 setting never prints the B-side info line.
    // Values that cannot make a printable strip are refused and their
    // default applies: a length that is not a number, negative or over
    // kMaxLength inches; a paper or strip size of 0; a count or font size
    // out of range. A file over kMaxFileSize bytes (or anything that is not
    // a plain file) is not read at all. Each refusal, naming the file and
    // the key, is added to problems when given.
    static StripSettings load(const QString &path, const QString &recordType, QStringList *problems = nullptr);
    static constexpr qint64 kMaxFileSize = 1024 * 1024;
    static constexpr double kMaxLength = 100.0;   // inches
    static constexpr double kMaxCount = 1000.0;   // strips per column, small-font lengths
    static constexpr int kMaxFontSize = 1000;     // points
    // Writes every section and key. False (with a reason) when the file
    // cannot be written.
    bool save(const QString &path, QString *error = nullptr) const;

    // The display name of a setting file: its file name up to the first '.'
    // ("a.b.p45" -> "a").
    static QString displayName(const QString &fileName);
    // The file extension of a record type: ".p45" or ".p78".
    static QString extension(const QString &recordType);

    // Paper sizes of PaperSizeIndex 0 and 1.
    static constexpr double letterWidth = 8.5, letterHeight = 11.0;
    static constexpr double a4Width = 8.27, a4Height = 11.69;

    bool operator==(const StripSettings &) const = default;
};

// Alignment of a justify value: 0 centre, 1 left, 2 right (others: centre).
Qt::Alignment justifyAlignment(int justify);
// A length as the setting file writes it: a point, at least one decimal,
// at most three ("11.0", "0.415", "0.2").
QString formatLength(double inches);
