/*
 * Works out where a record's two stars go beside its artist line and writes them into the record.
 * starPositions does the arithmetic from the strip width and the measured artist width.
 * AutoPositionStars chooses the artist field and font from the setting, measures the text, and
 * stores the values rounded through starLengthText so that the stored and shown values agree.
 */
#include "strips/StarPosition.h"

#include "app/Settings.h"
#include "platform/BandReport.h"
#include "platform/DataSet.h"
#include "strips/ActivePrintSetting.h"
#include "strips/StripLayout.h"

#include <QLocale>

QString starLengthText(double inches)
{
    // The C locale gives a point decimal in any user locale. Three decimals first, then trailing
    // zeros go while more than one decimal remains: 3 gives "3.000", then "3.0".
    QString text = QLocale::c().toString(inches, 'f', 3);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 2)
        text.chop(1);
    // A tiny negative value rounds to "-0.000", trimmed to "-0.0", which shows as "0.0".
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString StarPositions::topText() const
{
    return starLengthText(top);
}

QString StarPositions::leftText() const
{
    return starLengthText(left);
}

QString StarPositions::rightText() const
{
    return starLengthText(right);
}

double starTop(const QString &recordType)
{
    return recordType == QLatin1String("78") ? 0.26 : 0.42;
}

StarPositions starPositions(const QString &recordType, double stripWidth, double artistWidth, double starPad)
{
    // margin is the room on each side of the centred artist text. With a strip 3.0 wide, artist
    // 2.0 wide and pad 0.05: margin 0.5, right 0.5 + 2.0 + 0.05 = 2.55, and left is 0.5 minus the
    // star width minus 0.05.
    const double margin = (stripWidth - artistWidth) / 2;
    StarPositions p;
    p.top = starTop(recordType);
    p.left = margin - kStarWidth - starPad;
    p.right = margin + artistWidth + starPad;
    return p;
}

QFont starMeasureFont(const StripSettings &s, const QString &artistText)
{
    // Fewer trimmed characters than SmallArtistNumber chooses the large artist font, the same test
    // the print fill uses.
    const bool large = artistText.trimmed().size() < s.SmallArtistNumber;
    return s.font(large ? StripSettings::AFL : StripSettings::AFS).toFont();
}

double measureArtistWidth(const QString &text, const QFont &font)
{
    return BandReport::textWidth(text, font);
}

StarPositions AutoPositionStars(DataSet &record, const StripSettings &s, double starPad, const TextMeasure &measure)
{
    const QString artist = record.string(s.is78() ? QStringLiteral("ARTISTA") : QStringLiteral("DISPARTIST")).trimmed();
    // An empty artist measures 0, so the stars sit on either side of the strip's centre.
    const double width = artist.isEmpty() ? 0.0 : measure(artist, starMeasureFont(s, artist));
    const StarPositions p = starPositions(s.recordType, s.StripWidth, width, starPad);
    // The record keeps what the texts show, so the preview and a reread agree.
    record.setValue(QStringLiteral("STARTOP"), QLocale::c().toDouble(p.topText()));
    record.setValue(QStringLiteral("STARLEFT"), QLocale::c().toDouble(p.leftText()));
    record.setValue(QStringLiteral("STARRIGHT"), QLocale::c().toDouble(p.rightText()));
    return p;
}

StarPositions AutoPositionStars(DataSet &record)
{
    return AutoPositionStars(record, hiddenStripSettings(), settings().prefs.starPad);
}
