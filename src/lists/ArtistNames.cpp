/*
 * Derives an artist's file name from a title strip name, and a record's automatic display artist
 * from its two side artists.
 */
#include "lists/ArtistNames.h"

QString MakeArtistFileName(const QString &name, bool removeThe)
{
    const QString n = name.trimmed();
    if (n.left(4).toUpper() == QLatin1String("THE ")) {
        // Takes the text after "The", trimmed and capped at 60 characters, so "The Who" gives
        // "Who".
        const QString rest = n.mid(3, 60).trimmed();
        return removeThe ? rest : rest + QLatin1String(", ") + n.left(3);
    }
    static const char *const wholeMarks[] = {",", "&", "/", "-", " and ", " And ", " AND "};
    for (const char *mark : wholeMarks)
        if (n.contains(QLatin1String(mark)))
            return n;
    const qsizetype p = n.indexOf(QLatin1Char(' '));
    if (p < 0)
        return n;
    return n.mid(p, 60).trimmed() + QLatin1String(", ") + n.left(p + 1).trimmed();
}

QString AutoDisplayArtist(const QString &artistA, const QString &artistB)
{
    const QString b = artistB.trimmed();
    if (!b.isEmpty() && b != artistA.trimmed())
        return artistA + QLatin1Char('/') + artistB;
    return artistA;
}
