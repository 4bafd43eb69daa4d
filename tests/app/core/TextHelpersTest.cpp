/*
 * Checks ProperCase capitalisation on table cases, and that EscapeAmpersand doubles only the first
 * ampersand, trims the text and cuts what follows to 100 characters without splitting a surrogate
 * pair.
 */
#include "app/TextHelpers.h"

#include <gtest/gtest.h>

TEST(TextHelpers, ProperCase)
{
    // Words start after spaces, brackets, dots and tildes but not after hyphens or inner
    // apostrophes; "Mc" keeps the next letter capital, and outer spaces are trimmed.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"the (long) road.to~home", "The (Long) Road.To~Home"},
        {"  ROCK  ", "Rock"},
        {"MCDONALD", "McDonald"},
        {"mcdonald farm", "McDonald Farm"},
        {"mc", "Mc"},
        {"hey jude", "Hey Jude"},
        {"rock-a-billy boogie", "Rock-a-billy Boogie"},
        {"don't be cruel", "Don't Be Cruel"},
        {"'til i kissed you", "'Til I Kissed You"},
        {"émile's song", "Émile's Song"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextHelpers, EscapeAmpersandDoublesOnlyTheFirst)
{
    EXPECT_EQ(EscapeAmpersand("Rock & Roll"), "Rock && Roll");
    EXPECT_EQ(EscapeAmpersand("Sam & Dave & Friends"), "Sam && Dave & Friends");
    EXPECT_EQ(EscapeAmpersand("  Ike & Tina  "), "Ike && Tina");
    EXPECT_EQ(EscapeAmpersand("No ampersand "), "No ampersand ");
    // "A &" plus 150 'x' becomes "A &&" (4 units) followed by only 100 'x', so 104 units.
    EXPECT_EQ(EscapeAmpersand("A &" + QString(150, 'x')).size(), 4 + 100);
    // The 100 characters never end in half of one (an emoji is two units).
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    // 99 'x' plus a two-unit emoji would reach 101 units; the whole emoji is dropped, leaving 99
    // 'x'.
    const QString cut = EscapeAmpersand("A &" + QString(99, 'x') + emoji + "tail");
    EXPECT_EQ(cut, "A &&" + QString(99, 'x'));
    EXPECT_FALSE(cut.back().isHighSurrogate());
}
