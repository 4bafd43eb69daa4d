/*
 * Turns title strip rows into drawable band elements and page layouts. fillPrintListStrip,
 * recordPreviewFace and fillSampleStrip decide each strip's captions, fonts, tops, background and
 * stars as a StripFace. stripElements places a face on the strip as BandElements using the
 * setting's lefts and widths. stripReport and sampleReport hand these to a BandReport that builds
 * a strip's elements when asked for its index. StripPictures caches each image it loads by path,
 * including failed loads.
 */
#include "strips/StripLayout.h"

#include "app/DefaultPictures.h"
#include "platform/Prompter.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Drawing converts other formats on every call; convert once.
QImage drawable(const QImage &image)
{
    // A null image is returned as it is, with no conversion.
    if (image.isNull())
        return image;
    // Images with alpha become premultiplied ARGB32, all others RGB32.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

const QString kQuote = QStringLiteral("\"");

QString quoted(const QString &q, const QString &text)
{
    // q may be empty, which leaves the text unquoted.
    return q + text + q;
}

// Leading and trailing blanks and control characters removed.
QString trimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Codes below 0x20 and Unicode control characters count as blank along with white space.
    auto blank = [](QChar c) { return c.isSpace() || c.unicode() < 0x20 || c.category() == QChar::Other_Control; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString padded(const QString &text)
{
    // One space on each side; an empty text stays empty.
    return text.isEmpty() ? text : QLatin1Char(' ') + text + QLatin1Char(' ');
}

struct SideTops
{
    // The tops of one side's title lines for each title style. sideA and sideB copy them from the
    // setting so that fillSide serves both sides.
    double oneLarge, oneSmall; // one-line title
    double two1, two2;         // two-line title
    double super1, super2;     // superscript
    double sub1, sub2;         // subscript
};

SideTops sideA(const StripSettings &s)
{
    return {s.SA1TopLarge, s.SA1TopSmall, s.DA1Top, s.DA2Top, s.PA1Top, s.PA2Top, s.UA1Top, s.UA2Top};
}

SideTops sideB(const StripSettings &s)
{
    return {s.SB1TopLarge, s.SB1TopSmall, s.DB1Top, s.DB2Top, s.PB1Top, s.PB2Top, s.UB1Top, s.UB2Top};
}

// The title style rules of one side. largeOneLine decides the font of a
// one-line title from its caption after quoting.
template<typename LargeRule>
void fillSide(StripText &line1, StripText &line2, int script, bool ep, const QString &q,
              const StripSettings &s, const SideTops &tops, LargeRule largeOneLine)
{
    // Superscript: the quotes, when set, go on the larger second line, the title, not on the small
    // top line.
    if (script == 1) { // superscript: small top line over a larger title
        line1.top = tops.super1;
        line1.font = StripSettings::PTF;
        if (s.SuperQuotes)
            line2.caption = quoted(q, line2.caption);
        line2.top = tops.super2;
        line2.font = StripSettings::PBF;
    } else if (script == 2) { // subscript: title over a smaller bottom line
        // Subscript: the title is the first line, so the quotes go there.
        if (s.SubQuotes)
            line1.caption = quoted(q, line1.caption);
        line1.top = tops.sub1;
        line1.font = StripSettings::UTF;
        line2.top = tops.sub2;
        line2.font = StripSettings::UBF;
    } else if (line2.caption.isEmpty()) { // one-line title
        if (s.OneLineQuotes)
            line1.caption = quoted(q, line1.caption);
        const bool large = largeOneLine(line1.caption);
        line1.font = large ? StripSettings::SFL : StripSettings::SFS;
        line1.top = large ? tops.oneLarge : tops.oneSmall;
    } else { // two-line title: quoted only on an extended play, one song a line
        // Any other script value with a second line lands here; quotes need both OneLineQuotes and
        // an extended play.
        if (s.OneLineQuotes && ep) {
            line1.caption = quoted(q, line1.caption);
            line2.caption = quoted(q, line2.caption);
        }
        line1.top = tops.two1;
        line1.font = StripSettings::DLF;
        line2.top = tops.two2;
        line2.font = StripSettings::DLF;
    }
}

} // namespace

// ---------------------------------------------------------------- pictures

StripPictures::StripPictures(const StripFolders &folders) : m_folders(folders) {}

QString StripPictures::backgroundFolder(const QString &recordType) const
{
    return recordType == QLatin1String("78") ? m_folders.strips78 : m_folders.strips45;
}

QImage StripPictures::load(const QString &path) const
{
    // A cached path returns its stored image, even a null one, so a missing file is looked up
    // once.
    auto it = m_cache->constFind(path);
    if (it != m_cache->constEnd())
        return *it;
    QImage image;
    // Only a regular file is read; anything else caches a null image.
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // The format is decided from the content, not the file's extension.
        reader.setDecideFormatFromContent(true);
        image = drawable(reader.read());
    }
    m_cache->insert(path, image);
    return image;
}

QImage StripPictures::background(const QString &recordType, const QString &fileName) const
{
    // A blank name gives a null image without touching the cache.
    if (fileName.trimmed().isEmpty())
        return {};
    return load(backgroundFolder(recordType) + fileName);
}

QImage StripPictures::star(const QString &fileName) const
{
    if (fileName.trimmed().isEmpty())
        return {};
    return load(m_folders.stars + fileName);
}

QImage StripPictures::settingBackground(const StripSettings &s) const
{
    const QImage own = background(s.recordType, s.StripImage);
    // The setting's own picture, or the built-in one when it is unset or does not load.
    return own.isNull() ? builtInBackground(s.recordType) : own;
}

QImage StripPictures::builtInBackground(const QString &recordType) const
{
    // Built-in pictures are cached under a key of their own and converted once.
    const QString key = QStringLiteral(":builtin:") + recordType;
    auto it = m_cache->constFind(key);
    if (it != m_cache->constEnd())
        return *it;
    const QImage image = drawable(recordType == QLatin1String("78") ? DefaultPictures::builtIn78Strip()
                                                                    : DefaultPictures::builtIn45Strip());
    m_cache->insert(key, image);
    return image;
}

QImage StripPictures::builtInStar() const
{
    const QString key = QStringLiteral(":builtin:star");
    auto it = m_cache->constFind(key);
    if (it != m_cache->constEnd())
        return *it;
    const QImage image = drawable(DefaultPictures::builtInStar());
    m_cache->insert(key, image);
    return image;
}

// ---------------------------------------------------------------- layout

QString singleColumnWarning()
{
    return QStringLiteral("When the Paper Width is less than 6.0\n"
                          "the Single Column box must be checked.\n"
                          "The box will be checked and disabled.");
}

BandPageSetup stripPageSetup(StripSettings &s, bool warn)
{
    // Below kMinTwoColumnPaperWidth two columns do not fit, so OneColumn is forced on in the
    // caller's settings; the warning is optional.
    if (s.PaperWidth < kMinTwoColumnPaperWidth && !s.OneColumn) {
        if (warn)
            Prompter::current().warning(singleColumnWarning());
        s.OneColumn = true;
    }
    BandPageSetup page;
    page.paperSize = QSizeF(s.PaperWidth, s.PaperHeight);
    page.topMargin = s.PaperTop;
    page.bottomMargin = 0.0;
    page.columnWidth = s.StripWidth;
    page.bandHeight = s.StripHeight;
    page.bandGap = s.BetweenStrips;
    // At least one strip per column, even when stripsPerColumn gives 0 or less.
    page.bandsPerColumn = qMax(1, s.stripsPerColumn());
    page.columnLefts = {s.Col1Left};
    // Col2Left is the gap after the first strip: with Col1Left 0.5, StripWidth 3.0 and Col2Left
    // 0.25, the second column starts at 3.75.
    if (!s.OneColumn)
        page.columnLefts.append(s.Col1Left + s.StripWidth + s.Col2Left);
    return page;
}

BandPageSetup samplePageSetup(const StripSettings &s)
{
    BandPageSetup page;
    // A fixed small page with one column for the settings preview, limited to one page.
    page.paperSize = QSizeF(3.2, 5.7);
    page.topMargin = 0.1;
    page.bottomMargin = 0.1;
    page.columnLefts = {0.1};
    page.columnWidth = 3.1;
    page.bandHeight = s.StripHeight;
    page.bandGap = 0.1;
    page.bandsPerColumn = 0;
    page.maxPages = 1;
    return page;
}

// ---------------------------------------------------------------- fill

namespace {

// One record's strip. Printed from the print list, texts are trimmed and
// padded, a blank strip has no quote and no picture, and the setting decides
// the background, the B info line and the stars. The Records window's
// preview takes the texts as stored, always quotes, shows the record's
// picture (or the built-in one) and the B info line, and shows the stars
// whenever the record prints them.
StripFace fillRecordStrip(const StripRow &r, const StripSettings &s, const StripPictures &pictures, bool preview)
{
    StripFace f;
    // The B side shows only on 45 strips; a 78 row carries its side in the A columns.
    f.showB = !s.is78();
    // When printing, a strip without a first A title gets no quotes; the preview always quotes.
    const QString q = preview || !r.titlea1.isEmpty() ? kQuote : QString();
    auto text = [preview](const QString &t) { return preview ? t : trimmed(t); };
    auto pad = [preview](const QString &t) { return preview ? t : padded(t); };

    // Background: the setting's own picture, or the record's, or the
    // built-in one when the record's file is missing; none on a blank strip.
    if (s.DefImage && !preview) {
        f.background = StripFace::Background::Setting;
    } else if (!pictures.background(s.recordType, r.bimage).isNull()) {
        f.background = StripFace::Background::Record;
        f.backgroundFile = r.bimage;
    } else {
        f.background = StripFace::Background::BuiltIn;
    }
    // A blank strip prints no background, whatever was chosen above.
    if (r.titlea1.isEmpty() && !preview)
        f.background = StripFace::Background::None;

    f.titleA1.caption = text(r.titlea1);
    f.titleA2.caption = text(r.titlea2);
    f.titleB1.caption = text(r.titleb1);
    f.titleB2.caption = text(r.titleb2);

    // A one-line title is large when shorter than SmallTitleNumber, counted after quoting: with
    // 20, an 18-character title quoted to 20 takes the small font.
    auto byLength = [&](const QString &caption) { return caption.size() < s.SmallTitleNumber; };
    fillSide(f.titleA1, f.titleA2, r.ascript, r.ep, q, s, sideA(s), byLength);
    // Padding comes after fillSide so that the spaces never count toward the length.
    f.titleA1.caption = pad(f.titleA1.caption);
    f.titleA2.caption = pad(f.titleA2.caption);

    f.infoA.caption = pad(text(r.infoa));
    f.infoA.visible = s.PrintInfoA;
    f.infoA.top = s.InfoATop;
    f.infoA.font = StripSettings::INF;

    f.artist.caption = text(r.dispartist);
    // The length is taken after trimming and before padding.
    const bool largeArtist = f.artist.caption.size() < s.SmallArtistNumber;
    f.artist.font = largeArtist ? StripSettings::AFL : StripSettings::AFS;
    f.artist.top = largeArtist ? s.ArtistTopLarge : s.ArtistTopSmall;
    f.artist.caption = pad(f.artist.caption);

    if (f.showB) {
        fillSide(f.titleB1, f.titleB2, r.bscript, r.ep, q, s, sideB(s), byLength);
        f.titleB1.caption = pad(f.titleB1.caption);
        f.titleB2.caption = pad(f.titleB2.caption);
        f.infoB.caption = pad(text(r.infob));
        // The preview always shows the B info line; printing follows PrintInfoB.
        f.infoB.visible = preview || s.PrintInfoB;
        f.infoB.top = s.InfoBTop;
        f.infoB.font = StripSettings::INF;
    }
    // On a 78 strip both B title lines and the B info line are hidden.
    f.titleB1.visible = f.titleB2.visible = f.showB;
    if (!f.showB)
        f.infoB.visible = false;

    // NoStars applies only when printing, and the row's starprint is always needed.
    f.starsVisible = (preview || !s.NoStars) && r.starprint;
    if (f.starsVisible) {
        // The star file is kept only if it loads; an empty name makes stripElements draw the
        // built-in star.
        f.starFile = pictures.star(r.simage).isNull() ? QString() : r.simage;
        f.starTop = r.startop;
        f.starLeft = r.starleft;
        f.starRight = r.starright;
    }
    return f;
}

} // namespace

StripFace fillPrintListStrip(const StripRow &r, const StripSettings &s, const StripPictures &pictures)
{
    return fillRecordStrip(r, s, pictures, false);
}

StripFace recordPreviewFace(const StripRow &r, const StripSettings &s, const StripPictures &pictures)
{
    return fillRecordStrip(r, s, pictures, true);
}

StripFace fillSampleStrip(const StripRow &r, const StripSettings &s)
{
    StripFace f;
    f.showB = !s.is78();
    f.background = StripFace::Background::Setting;
    f.titleA1.caption = r.titlea1;
    f.titleA2.caption = r.titlea2;
    f.titleB1.caption = r.titleb1;
    f.titleB2.caption = r.titleb2;

    // The sample rows say which font they show: "LARGE" texts the large one.
    auto startsLarge = [&](const QString &caption) {
        // On sample rows the text marks the font: "LARGE" at the start, or "\"LARG" once
        // OneLineQuotes has put a quote mark in front.
        return caption.startsWith(QLatin1String("LARGE")) || (s.OneLineQuotes && caption.startsWith(QLatin1String("\"LARG")));
    };
    fillSide(f.titleA1, f.titleA2, r.ascript, r.ep, kQuote, s, sideA(s), startsLarge);
    if (f.showB) {
        // Side B takes the font choice of the A-side title.
        const bool largeA = f.titleA1.font == StripSettings::SFL;
        fillSide(f.titleB1, f.titleB2, r.bscript, r.ep, kQuote, s, sideB(s),
                 [largeA](const QString &) { return largeA; });
        f.infoB.caption = r.infob;
        f.infoB.visible = s.PrintInfoB;
        f.infoB.top = s.InfoBTop;
        f.infoB.font = StripSettings::INF;
    } else {
        f.titleB1.visible = f.titleB2.visible = f.infoB.visible = false;
    }

    f.infoA.caption = r.infoa;
    f.infoA.visible = s.PrintInfoA;
    f.infoA.top = s.InfoATop;
    f.infoA.font = StripSettings::INF;

    f.artist.caption = r.dispartist;
    // The artist font also comes from the "LARGE" marker. Sample texts are neither trimmed nor
    // padded, and sample strips have no stars.
    const bool largeArtist = r.dispartist.startsWith(QLatin1String("LARGE"));
    f.artist.font = largeArtist ? StripSettings::AFL : StripSettings::AFS;
    f.artist.top = largeArtist ? s.ArtistTopLarge : s.ArtistTopSmall;
    f.starsVisible = false;
    return f;
}

// ---------------------------------------------------------------- elements

namespace {

double artistRoomRight(const StripFace &f, const StripSettings &s)
{
    // An info line printed on the artist's row (as the 78 setting has it,
    // right-justified beside the artist) keeps the artist clear of its
    // text: the artist ends a little before the info text starts, condensed
    // when it must.
    const double whole = s.StripWidth;
    // Returns the right edge the artist line may reach: the whole strip unless both lines have
    // text and share the row.
    if (!f.infoA.visible || trimmed(f.infoA.caption).isEmpty() || !f.artist.visible || trimmed(f.artist.caption).isEmpty())
        return whole;
    const QFont infoFont = s.font(f.infoA.font).toFont();
    const QFont artistFont = s.font(f.artist.font).toFont();
    // A line's bottom is its top plus its point size over 72, in inches; the rows overlap unless
    // one ends before the other starts.
    const double infoBottom = f.infoA.top + infoFont.pointSizeF() / 72.0;
    const double artistBottom = f.artist.top + artistFont.pointSizeF() / 72.0;
    if (infoBottom <= f.artist.top || artistBottom <= f.infoA.top)
        return whole; // rows apart
    const double infoWidth = BandReport::textWidth(f.infoA.caption, infoFont);
    const double infoLeft = textLineLeft(s.InfoALeft, s.InfoAWidth, infoWidth, justifyAlignment(s.InfoAJustify));
    // An info line starting within 0.25 in of the artist's left leaves nothing to keep clear of.
    if (infoLeft <= s.ArtistLeft + 0.25)
        return whole; // an info line on the left or over the whole row: nothing to keep clear of
    constexpr double kGap = 0.08;
    // The artist ends 0.08 in before the info text but keeps at least 0.25 in: ArtistLeft 0.2 and
    // info at 2.5 give 2.42.
    return qMax(s.ArtistLeft + 0.25, infoLeft - kGap);
}

} // namespace

QList<BandElement> stripElements(const StripFace &f, const StripSettings &s, const StripPictures &pictures,
                                 const QString &prefix)
{
    QList<BandElement> out;
    const QRectF whole(0, 0, s.StripWidth, s.StripHeight);
    // Element names are the prefix plus "Image", except that "Rp" takes "Rp45Image".
    const QString image = prefix == QLatin1String("Rp") ? QStringLiteral("Rp45Image") : prefix + QStringLiteral("Image");

    // Preprinted paper draws no background, only a gray dotted outline shown in the preview.
    if (s.PreprintedPaper) {
        // Preprinted strips: only an outline to judge the position by.
        out << BandElement::dottedOutline(whole, Qt::gray).named(QStringLiteral("StripBorder")).onlyInPreview();
    } else {
        QImage picture;
        switch (f.background) {
        case StripFace::Background::None: break;
        case StripFace::Background::Setting: picture = pictures.settingBackground(s); break;
        case StripFace::Background::Record: picture = pictures.background(s.recordType, f.backgroundFile); break;
        case StripFace::Background::BuiltIn: picture = pictures.builtInBackground(s.recordType); break;
        }
        if (!picture.isNull())
            out << BandElement::picture(whole, picture).named(image);
    }

    auto text = [&](const char *name, const StripText &t, double left, double width, int justify,
                    double right = -1.0) {
        // A hidden line, or one that trims to nothing, adds no element.
        if (!t.visible || trimmed(t.caption).isEmpty())
            return;
        const StripFont &font = s.font(t.font);
        if (right < 0.0)
            right = s.StripWidth;
        // A line still wider than the strip after the font choice is drawn
        // condensed rather than running into the next strip.
        width = qMin(width, right - left);
        out << BandElement::textLine(left, t.top, width, t.caption, font.toFont(), justifyAlignment(justify),
                                     font.toColor())
                   .named(prefix + QLatin1String(name))
                   .condensedWithin(0.0, right, kMinLineStretch);
    };
    text("TitleA1", f.titleA1, s.SongLeft, s.SongWidth, s.SongJustify);
    text("TitleA2", f.titleA2, s.SongLeft, s.SongWidth, s.SongJustify);
    if (f.showB) {
        text("TitleB1", f.titleB1, s.SongLeft, s.SongWidth, s.SongJustify);
        text("TitleB2", f.titleB2, s.SongLeft, s.SongWidth, s.SongJustify);
    }
    text("InfoA", f.infoA, s.InfoALeft, s.InfoAWidth, s.InfoAJustify);
    if (f.showB)
        text("InfoB", f.infoB, s.InfoBLeft, s.InfoBWidth, s.InfoBJustify);
    // Only the artist gets a right edge other than the strip's, from artistRoomRight.
    text("Artist", f.artist, s.ArtistLeft, s.ArtistWidth, s.ArtistJustify, artistRoomRight(f, s));

    if (f.starsVisible) {
        QImage star = pictures.star(f.starFile);
        if (star.isNull())
            star = pictures.builtInStar();
        // Both stars share one image, the built-in star standing in when the row's file does not
        // load.
        out << BandElement::transparentPicture(QRectF(f.starRight, f.starTop, kStarWidth, kStarHeight), star)
                   .named(prefix + QStringLiteral("StarRight"));
        out << BandElement::transparentPicture(QRectF(f.starLeft, f.starTop, kStarWidth, kStarHeight), star)
                   .named(prefix + QStringLiteral("StarLeft"));
    }
    return out;
}

bool stripLinesFit(const QList<BandElement> &elements)
{
    for (const BandElement &e : elements) {
        // Only text elements with a caption are measured; one line that does not fit fails the
        // strip.
        if (e.kind != BandElement::Kind::Text || e.text.isEmpty())
            continue;
        if (!textLineFits(e, BandReport::textWidth(e.text, e.font)))
            return false;
    }
    return true;
}

int stripsWithOverlongLines(const StripSettings &settings, const QList<StripRow> &rows,
                            const StripPictures &pictures)
{
    // A copy, so that a forced OneColumn does not change the caller's settings, and no warning is
    // shown.
    StripSettings s = settings;
    stripPageSetup(s, false);
    int count = 0;
    for (const StripRow &row : rows) {
        if (!stripLinesFit(stripElements(fillPrintListStrip(row, s, pictures), s, pictures)))
            ++count;
    }
    return count;
}

BandReport stripReport(StripSettings s, QList<StripRow> rows, const StripPictures &pictures)
{
    const BandPageSetup page = stripPageSetup(s, false);
    // The rows are held by a shared pointer so that the copied callback stays cheap and outlives
    // this call; strip i is filled when the report asks for it.
    auto shared = std::make_shared<const QList<StripRow>>(std::move(rows));
    const int count = int(shared->size());
    return BandReport(page, count, [shared, s, pictures](int i, QList<BandElement> &out) {
        out = stripElements(fillPrintListStrip(shared->at(i), s, pictures), s, pictures);
    });
}

BandReport sampleReport(const StripSettings &s, QList<StripRow> rows, const StripPictures &pictures)
{
    const BandPageSetup page = samplePageSetup(s);
    auto shared = std::make_shared<const QList<StripRow>>(std::move(rows));
    const int count = int(shared->size());
    return BandReport(page, count, [shared, s, pictures](int i, QList<BandElement> &out) {
        // Sample strips go through the same element builder, named with the "Dm45" prefix.
        out = stripElements(fillSampleStrip(shared->at(i), s), s, pictures, QStringLiteral("Dm45"));
    });
}
