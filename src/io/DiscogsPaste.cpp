/*
 * Turns text copied from a release page into a DiscogsPaste::Release. parse finds the title line
 * and splits it at dashIn and the first "/". It then scans the other lines with detailOf for year,
 * style and label, taking a caption's value from a following line when the caption stands alone.
 * When the title names one side only, the last line of the copy, stripped of a track position and
 * playing time, becomes the B side. applyCapitals runs last on whatever was found, and message
 * turns the resulting Outcome into the user's text.
 */
#include "io/DiscogsPaste.h"

#include "app/Settings.h"
#include "io/DiscogsImport.h"

#include <QRegularExpression>
#include <QStringList>

namespace DiscogsPaste {

namespace {

// The en dash separates artist from titles in dashIn, and label from catalogue number in the Label
// detail.
constexpr QChar EnDash(0x2013);

// Where the artist ends and the titles begin: the first dash standing
// between spaces (so that "Ernie K-Doe – Mother-In-Law" keeps the artist
// whole), otherwise the first hyphen, otherwise the first en dash.
// Returns the dash's index and length of the separator; -1 when none.
qsizetype dashIn(const QString &line)
{
    // A dash with whitespace on both sides wins over any earlier bare hyphen; capturedStart is the
    // leading blank, so +1 lands on the dash itself, and parse cuts the artist before it and the
    // titles after it.
    static const QRegularExpression spaced(QStringLiteral("\\s[-\\x{2013}]\\s"));
    const QRegularExpressionMatch m = spaced.match(line);
    if (m.hasMatch())
        return m.capturedStart() + 1;
    // Without a spaced dash, a hyphen is preferred to an en dash wherever each stands, so "A-B–C"
    // splits after "A".
    const qsizetype hyphen = line.indexOf(QLatin1Char('-'));
    return hyphen >= 0 ? hyphen : line.indexOf(EnDash);
}

// The text after "NAME:" when the line begins with it (any letter case).
bool valueAfter(const QString &line, const char *name, QString *value)
{
    // A case-insensitive prefix test; *value is left untouched when the name does not match.
    if (!line.startsWith(QLatin1String(name), Qt::CaseInsensitive))
        return false;
    *value = line.mid(qsizetype(qstrlen(name))).trimmed();
    return true;
}

enum class Detail { None, Year, Style, Label };

// Which detail a line of the page gives, and the text after its ":".
Detail detailOf(const QString &line, QString *value)
{
    // The value is empty when the caption stands alone on its line; parse then looks for it on a
    // following line.
    if (valueAfter(line, "YEAR:", value) || valueAfter(line, "RELEASED:", value))
        return Detail::Year;
    if (valueAfter(line, "STYLE:", value))
        return Detail::Style;
    if (valueAfter(line, "LABEL:", value))
        return Detail::Label;
    return Detail::None;
}

// A caption of the page's detail list standing alone ("Format:", "Genre:").
bool isHeading(const QString &line)
{
    // Matches a whole line of letters and spaces ending in ":", so parse does not take the next
    // caption as the value of a caption standing alone.
    static const QRegularExpression heading(QStringLiteral("^[A-Za-z][A-Za-z ]*:$"));
    return heading.match(line).hasMatch();
}

// A track-list line of the B side: "B", "B1" or "2" before the title.
bool isBSideTrack(const QString &line, QString *title)
{
    // An upper-case "B", "B" with one digit, or "2", then ".", ":" or a blank: "B  Hey There 2:41"
    // gives "Hey There 2:41", whose playing time withoutPlayingTime removes later.
    static const QRegularExpression track(QStringLiteral("^(?:B[0-9]?|2)(?:[.:]|\\s)\\s*(.*)$"));
    const QRegularExpressionMatch m = track.match(line);
    if (!m.hasMatch())
        return false;
    *title = m.captured(1);
    return true;
}

QString withoutPlayingTime(const QString &title)
{
    // Strips a trailing "2:41" or "(2:41)" with the blanks around it: "Hey There 2:41" becomes
    // "Hey There".
    static const QRegularExpression time(QStringLiteral("\\s*\\(?[0-9]{1,2}:[0-9]{2}\\)?\\s*$"));
    QString t = title;
    t.remove(time);
    return t.trimmed();
}

} // namespace

// Each level adds to the one before; a value other than the three tested here stops after
// upper-casing the artist.
void applyCapitals(Release &r, int capitals)
{
    using P = PreferenceValues;
    if (capitals == P::NoCapitals)
        return;
    r.sideA = r.sideA.toUpper();
    r.sideB = r.sideB.toUpper();
    if (capitals == P::SongTitles)
        return;
    r.artist = r.artist.toUpper();
    if (capitals != P::AllTextItems)
        return;
    for (QString *s : {&r.label, &r.catNo, &r.year, &r.style})
        *s = s->toUpper();
}

Result parse(const QString &text, int capitals)
{
    Result result;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Trailing blank lines are dropped so that lines.last() is the last line with text, which is
    // the B side candidate.
    QStringList lines = text.split(lineEnd);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    int titleIndex = -1;
    // Only the first six lines are searched for the title; blank text, or six leading blank lines,
    // gives NoText.
    for (int i = 0; i < qMin(6, int(lines.size())); ++i)
        if (!lines.at(i).trimmed().isEmpty()) {
            titleIndex = i;
            break;
        }
    if (titleIndex < 0) {
        result.outcome = Outcome::NoText;
        return result;
    }
    const QString title = lines.at(titleIndex).trimmed();
    const qsizetype dash = dashIn(title);
    if (dash < 0) {
        result.outcome = Outcome::NotConverted;
        return result;
    }

    Release &r = result.release;
    r.artist = DiscogsImport::withoutServiceNumber(title.left(dash));
    // Titles are capped at 200 characters; without a "/" the whole rest is side A, and the B side
    // is still sought below.
    const QString rest = title.mid(dash + 1).trimmed().left(200);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    bool bMissing = slash < 0;
    if (bMissing) {
        r.sideA = rest;
    } else {
        r.sideA = rest.left(slash).trimmed();
        r.sideB = rest.mid(slash + 1).trimmed();
    }

    bool fromTracks = false;
    if (titleIndex < lines.size() - 1) {
        // The details stand as "Label: Sun – 209" on one line, or, as a
        // browser copies the page, "Label:" with the value on the next line.
        int lastDetailLine = -1;
        for (int i = 1; i < lines.size(); ++i) {
            if (i == titleIndex)
                continue;
            QString value;
            const Detail detail = detailOf(lines.at(i).trimmed(), &value);
            if (detail == Detail::None)
                continue;
            // lastDetailLine records the last line a detail consumed, including a value taken from
            // the next line, so a copy ending in "Year:" then "1958" does not have "1958" taken as
            // the B side.
            lastDetailLine = i;
            if (value.isEmpty()) {
                int next = i + 1;
                while (next < lines.size() && lines.at(next).trimmed().isEmpty())
                    ++next;
                if (next < lines.size() && !isHeading(lines.at(next).trimmed())) {
                    value = lines.at(next).trimmed();
                    // Moving i to the value line keeps that line from being read again as a detail
                    // of its own.
                    lastDetailLine = i = next;
                }
            }
            switch (detail) {
            case Detail::Year: r.year = DiscogsImport::yearOfReleased(value); break;
            case Detail::Style: r.style = value; break;
            case Detail::Label: {
                // "Sun – 209" splits at the en dash and "Sun - 209" at the spaced hyphen, three
                // characters wide; a value with neither is all label and gives no catalogue
                // number.
                qsizetype at = value.indexOf(EnDash);
                qsizetype width = 1;
                if (at < 0 && (at = value.indexOf(QLatin1String(" - "))) >= 0)
                    width = 3;
                if (at >= 0) {
                    r.label = DiscogsImport::withoutServiceNumber(value.left(at));
                    r.catNo = value.mid(at + width).trimmed().left(200);
                } else {
                    r.label = DiscogsImport::withoutServiceNumber(value);
                }
                break;
            }
            case Detail::None: break;
            }
        }
        const bool lastIsDetail = lastDetailLine == lines.size() - 1;
        // The last line is used only when the title had no "/" and that line is not part of a
        // detail.
        if (bMissing && !lastIsDetail) {
            QString last = lines.last().trimmed();
            QString track;
            if (isBSideTrack(last, &track)) {
                last = track;
                fromTracks = true;
            }
            last = withoutPlayingTime(last);
            if (!last.isEmpty()) {
                r.sideB = last;
                bMissing = false;
            } else {
                // A last line holding only a track position or a playing time leaves the B side
                // missing, so the outcome must not claim it came from the track list.
                fromTracks = false;
            }
        }
    }

    applyCapitals(r, capitals);
    // A missing B side outranks a B side from the track list, which outranks Filled.
    result.outcome = bMissing ? Outcome::MissingBSide : fromTracks ? Outcome::BSideFromTracks : Outcome::Filled;
    return result;
}

QString message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoText: return QStringLiteral("There is no text found in the clipboard.");
    case Outcome::NotConverted: return QStringLiteral("The copied text can not be converted.");
    case Outcome::MissingBSide:
        return QStringLiteral("The B Side title could not be located.\nYou will need to enter the B Side title manually.");
    case Outcome::BSideFromTracks:
        return QStringLiteral("Check the B Side title entry.\nIt was copied from the Tracklist and could be incomplete.");
    case Outcome::Filled: break;
    }
    // Filled reaches here and gets an empty message.
    return QString();
}

} // namespace DiscogsPaste
