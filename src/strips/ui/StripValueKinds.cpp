/*
 * Maps every adjustable strip value key to the page it sits on, its caption and the kind of
 * adjustment it takes, and finds an entry by key. stripValues() builds the table once, on its
 * first call, from function-local statics and returns it by reference. stripValue() searches that
 * same list and returns a pointer into it, so the pointer stays valid for the rest of the program.
 */
#include "strips/ui/StripValueKinds.h"

const QList<StripValue> &stripValues()
{
    using K = AdjustmentPanel::Kind;
    // The page names are built once and shared by every entry on the same page, so a page is
    // always spelled the same way.
    static const QString paper = QStringLiteral("Paper");
    static const QString oneLine = QStringLiteral("1 Line Titles");
    static const QString artist = QStringLiteral("Artist");
    static const QString info = QStringLiteral("Info Lines");
    static const QString twoLine = QStringLiteral("2 Line Titles");
    static const QString superscript = QStringLiteral("Superscript");
    static const QString subscript = QStringLiteral("Subscript");
    static const QList<StripValue> values = {
        {"PaperWidth", paper, QStringLiteral("Paper Width"), K::Width},
        {"PaperHeight", paper, QStringLiteral("Paper Height"), K::Height},
        {"StripWidth", paper, QStringLiteral("Title Strip Width"), K::Width},
        {"StripHeight", paper, QStringLiteral("Title Strip Height"), K::Height},
        {"StripCount", paper, QStringLiteral("Strips per Column"), K::Count},
        {"PaperTop", paper, QStringLiteral("Top Margin"), K::Vertical},
        {"Col1Left", paper, QStringLiteral("Left Margin"), K::Horizontal},
        {"BetweenStrips", paper, QStringLiteral("Between Rows"), K::Width},
        {"Col2Left", paper, QStringLiteral("Between Columns"), K::Width},

        {"SA1TopLarge", oneLine, QStringLiteral("Side A - Large Font Top"), K::Vertical},
        {"SA1TopSmall", oneLine, QStringLiteral("Side A Small Font Top"), K::Vertical},
        {"SB1TopLarge", oneLine, QStringLiteral("Side B Large Font Top"), K::Vertical},
        {"SB1TopSmall", oneLine, QStringLiteral("Side B Small Font Top"), K::Vertical},
        {"SmallTitleNumber", oneLine, QStringLiteral("Titles Small Font Length"), K::Count},
        {"SongWidth", oneLine, QStringLiteral("Song Title Width"), K::Width},
        {"SongLeft", oneLine, QStringLiteral("Song Title Left Margin"), K::Horizontal},

        {"ArtistTopLarge", artist, QStringLiteral("Artist - Large Font Top"), K::Vertical},
        {"ArtistTopSmall", artist, QStringLiteral("Artist - Small Font Top"), K::Vertical},
        {"SmallArtistNumber", artist, QStringLiteral("Artist Small Font Length"), K::Count},
        {"ArtistWidth", artist, QStringLiteral("Artist Width"), K::Width},
        {"ArtistLeft", artist, QStringLiteral("Artist Left Margin"), K::Horizontal},

        {"InfoATop", info, QStringLiteral("Side A - Info Line Top"), K::Vertical},
        {"InfoBTop", info, QStringLiteral("Side B - Info Line Top"), K::Vertical},
        {"InfoALeft", info, QStringLiteral("Side A - Info Line Left"), K::Horizontal},
        {"InfoAWidth", info, QStringLiteral("Side A - Info Line Width"), K::Width},
        {"InfoBLeft", info, QStringLiteral("Side B - Info Line Left"), K::Horizontal},
        {"InfoBWidth", info, QStringLiteral("Side B - Info Line Width"), K::Width},

        {"DA1Top", twoLine, QStringLiteral("Side A - Line 1 Top"), K::Vertical},
        {"DA2Top", twoLine, QStringLiteral("Side A - Line 2 Top"), K::Vertical},
        {"DB1Top", twoLine, QStringLiteral("Side B - Line 1 Top"), K::Vertical},
        {"DB2Top", twoLine, QStringLiteral("Side B - Line 2 Top"), K::Vertical},

        {"PA1Top", superscript, QStringLiteral("Side A - Line 1 Top"), K::Vertical},
        {"PA2Top", superscript, QStringLiteral("Side A - Line 2 Top"), K::Vertical},
        {"PB1Top", superscript, QStringLiteral("Side B - Line 1 Top"), K::Vertical},
        {"PB2Top", superscript, QStringLiteral("Side B - Line 2 Top"), K::Vertical},

        {"UA1Top", subscript, QStringLiteral("Side A - Line 1 Top"), K::Vertical},
        {"UA2Top", subscript, QStringLiteral("Side A - Line 2 Top"), K::Vertical},
        {"UB1Top", subscript, QStringLiteral("Side B - Line 1 Top"), K::Vertical},
        {"UB2Top", subscript, QStringLiteral("Side B - Line 2 Top"), K::Vertical},
    };
    // The function returns the static list itself rather than a copy, which is what keeps pointers
    // from stripValue() valid.
    return values;
}

// The match ignores case, so "sa1toplarge" finds the SA1TopLarge entry. An unknown or empty key
// gives nullptr, and callers must check for it.
const StripValue *stripValue(const QString &key)
{
    // The loop binds each entry by reference so that &v points into the static list. Iterating
    // over copies would return a dangling pointer.
    for (const StripValue &v : stripValues())
        if (key.compare(QLatin1String(v.key), Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}
