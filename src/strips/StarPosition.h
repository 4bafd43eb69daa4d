#pragma once

#include "strips/StripSettings.h"

#include <QFont>
#include <QString>
#include <functional>

class DataSet;

// Where the two stars of a record's title strip go: beside the artist line,
// as if the artist text were centred on the strip, with the "StarPad" gap
// between star and text.
struct StarPositions
{
    double top = 0;
    double left = 0;
    double right = 0;

    // The values as the record keeps them: "0.0##" (0.6033 -> "0.603", 2.23 -> "2.23").
    QString topText() const;
    QString leftText() const;
    QString rightText() const;
};

// Star top 0.42 in on a 45 strip, 0.26 in on a 78 strip.
double starTop(const QString &recordType);
// left = (S - w) / 2 - star width - pad, right = (S - w) / 2 + w + pad, for
// a strip S wide and an artist text w wide (inches).
StarPositions starPositions(const QString &recordType, double stripWidth, double artistWidth, double starPad);
// A length with one to three decimals: 0.42 -> "0.42", 3 -> "3.0", 0.6033 -> "0.603".
QString starLengthText(double inches);

// The font the record's strip preview draws this artist text in: the large
// artist font below the setting's small-font length, else the small one.
QFont starMeasureFont(const StripSettings &s, const QString &artistText);

// Width in inches of a text in a font (the real measure: BandReport::textWidth).
using TextMeasure = std::function<double(const QString &text, const QFont &font)>;
double measureArtistWidth(const QString &text, const QFont &font);

// AutoPositionStars for the record being edited (the current row of a
// record table cursor): measures the trimmed artist text (DISPARTIST on a
// 45 setting, ARTISTA on a 78 one) in the preview's artist font, and
// stores STARTOP, STARLEFT and STARRIGHT (rounded to three decimals) in
// the pending row; the caller saves it with the record. Returns the
// positions. s is the hidden copy of the active setting
// (hiddenStripSettings()), starPad the preference "StarPad".
StarPositions AutoPositionStars(DataSet &record, const StripSettings &s, double starPad,
                                const TextMeasure &measure = measureArtistWidth);
// The same with the hidden copy and the program's "StarPad".
StarPositions AutoPositionStars(DataSet &record);
