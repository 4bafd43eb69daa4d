/*
 * Tests where the two stars beside a strip's artist are placed and how their positions are
 * written. AutoPositionStars reads the artist from a record in a DataSet, measures it through a
 * callback it is given, places a star on each side of the text as if it were centred on the strip,
 * and writes STARLEFT, STARRIGHT and STARTOP back to the record. Because the callback returns a
 * fixed width, expected positions can be worked out by hand. starPositions does the same
 * arithmetic from a strip type, strip width, artist width and gap.
 */
#include "strips/StarPosition.h"

#include "TestDatabase.h"
#include "platform/DataSet.h"

#include <gtest/gtest.h>

TEST(StarPosition, TextsKeepOneToThreeDecimals)
{
    // Values are rounded to three decimals, and trailing zeros are dropped down to one: 0.6033
    // gives "0.603", 3.0 gives "3.0".
    const std::pair<double, const char *> cases[] = {
        {0.6033, "0.603"}, {2.23, "2.23"}, {0.42, "0.42"}, {3.0, "3.0"}, {0.0, "0.0"}, {-0.05, "-0.05"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(starLengthText(value), QLatin1String(text)) << value;
}

TEST(StarPosition, StarsFlankTheArtistAsIfItWereCentred)
{
    TestDatabase db;
    DataSet recs(QStringLiteral("recs"), db.db());
    ASSERT_TRUE(recs.open());
    ASSERT_FALSE(recs.isEmpty());
    recs.setValue(QStringLiteral("DISPARTIST"), QStringLiteral("  The Platters  "));

    StripSettings s = StripSettings::defaults(QStringLiteral("45"));
    ASSERT_EQ(s.StripWidth, 3.0);
    QString measuredText;
    QFont measuredFont;
    auto measure = [&](const QString &text, const QFont &font) {
        measuredText = text;
        measuredFont = font;
        // With a fixed width of 1.4, the centred artist spans 0.8 to 2.2 on the 3.0 in strip. Left
        // is 0.8 - 0.03 - 0.1667 = 0.6033, shown as "0.603"; right is 2.2 + 0.03 = 2.23.
        return 1.4;
    };
    const StarPositions p = AutoPositionStars(recs, s, 0.03, measure);
    EXPECT_EQ(measuredText, QStringLiteral("The Platters"));
    EXPECT_EQ(measuredFont, s.font(StripSettings::AFL).toFont());
    EXPECT_EQ(p.leftText(), QStringLiteral("0.603"));
    EXPECT_EQ(p.rightText(), QStringLiteral("2.23"));
    EXPECT_EQ(p.topText(), QStringLiteral("0.42"));

    // After posting, the stored numbers are the rounded ones: 0.603, not 0.6033.
    ASSERT_TRUE(recs.post());
    EXPECT_DOUBLE_EQ(recs.number(QStringLiteral("STARLEFT")), 0.603);
    EXPECT_DOUBLE_EQ(recs.number(QStringLiteral("STARRIGHT")), 2.23);
    EXPECT_DOUBLE_EQ(recs.number(QStringLiteral("STARTOP")), 0.42);
}

TEST(StarPosition, SeventyEightsMeasureTheASideArtistInTheSmallFontWhenLong)
{
    TestDatabase db;
    DataSet recs(QStringLiteral("recs"), db.db());
    ASSERT_TRUE(recs.open());
    const QString longName = QStringLiteral("Bill Haley and His Comets with the Saddlemen");
    recs.setValue(QStringLiteral("ARTISTA"), longName);
    recs.setValue(QStringLiteral("DISPARTIST"), QStringLiteral("Haley"));

    StripSettings s = StripSettings::defaults(QStringLiteral("78"));
    // The A-side artist reaches SmallArtistNumber, so it is measured in the small artist font
    // instead of the shorter DISPARTIST.
    ASSERT_GE(longName.size(), s.SmallArtistNumber);
    QString measuredText;
    QFont measuredFont;
    const StarPositions p = AutoPositionStars(recs, s, 0.05, [&](const QString &text, const QFont &font) {
        measuredText = text;
        measuredFont = font;
        // A width of 2.0 centred on 3.0 spans 0.5 to 2.5, so right is 2.5 + 0.05 = 2.55.
        return 2.0;
    });
    EXPECT_EQ(measuredText, longName);
    EXPECT_EQ(measuredFont, s.font(StripSettings::AFS).toFont());
    EXPECT_EQ(p.topText(), QStringLiteral("0.26"));
    EXPECT_EQ(p.leftText(), QStringLiteral("0.283")); // 0.5 - 0.1667 - 0.05
    EXPECT_EQ(p.rightText(), QStringLiteral("2.55"));
}

TEST(StarPosition, AWiderArtistTextPushesTheStarsApart)
{
    QFont font(QStringLiteral("Liberation Sans"), 10);
    font.setBold(true);
    const double shortWidth = measureArtistWidth(QStringLiteral("Elvis"), font);
    const double longWidth = measureArtistWidth(QStringLiteral("Elvis Presley"), font);
    // Guards against a font that measures as nothing, which would make the comparisons below pass
    // trivially.
    ASSERT_GT(shortWidth, 0.2);
    const StarPositions narrow = starPositions(QStringLiteral("45"), 3.0, shortWidth, 0.03);
    const StarPositions wide = starPositions(QStringLiteral("45"), 3.0, longWidth, 0.03);
    EXPECT_LT(wide.left, narrow.left);
    EXPECT_GT(wide.right, narrow.right);
    // The stars' left edges lie apart by the artist width plus both gaps plus one star width
    // (0.1667).
    EXPECT_NEAR(wide.right - wide.left, longWidth + 2 * 0.03 + 0.1667, 1e-9);
}
