/*
 * Tests how a StripRow and StripSettings become a printed strip. fillPrintListStrip,
 * fillSampleStrip and recordPreviewFace choose fonts, tops, captions, background and star
 * visibility into a StripFace. stripElements turns that face into named BandElements, and
 * stripReport and sampleReport place strips on pages. Tests find elements by name (RpTitleA1,
 * Rp45Image and so on) and check rectangles, alignment, fonts and pixel colours. The Pictures
 * fixture writes coloured backgrounds and a star into a temporary home, so the colour of the drawn
 * picture shows which one was chosen.
 */
#include "strips/StripLayout.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

StripSettings s45() { return StripSettings::defaults(QStringLiteral("45")); }
StripSettings s78() { return StripSettings::defaults(QStringLiteral("78")); }

// Fills both titles, the artist and both info lines, so a strip built from it always has text on
// each line.
StripRow row(const QString &title, const QString &artist = QStringLiteral("ARTIST"))
{
    StripRow r;
    r.titlea1 = title;
    r.titleb1 = QStringLiteral("FLIP");
    r.dispartist = artist;
    r.infoa = QStringLiteral("LABEL 123");
    r.infob = QStringLiteral("B INFO");
    return r;
}

// Picture folders with one 45 background "Red 1.BMP" and one star.
struct Pictures
{
    Pictures()
    {
        QDir(home.path()).mkpath(QStringLiteral("45 Strips"));
        QDir(home.path()).mkpath(QStringLiteral("78 Strips"));
        QDir(home.path()).mkpath(QStringLiteral("Stars"));
        QImage strip(30, 10, QImage::Format_RGB32);
        strip.fill(Qt::red);
        // Two backgrounds of distinct colours, so the picture drawn can be identified by its pixel
        // at (0, 0).
        strip.save(home.file(QStringLiteral("45 Strips/Red 1.BMP")), "BMP");
        strip.fill(Qt::blue);
        strip.save(home.file(QStringLiteral("45 Strips/Blue 1.BMP")), "BMP");
        QImage star(8, 8, QImage::Format_RGB32);
        star.fill(Qt::yellow);
        // The star is written as PNG data under a .GIF name.
        star.save(home.file(QStringLiteral("Stars/GoldStar.GIF")), "PNG");
        pictures = StripPictures({home.file(QStringLiteral("45 Strips/")), home.file(QStringLiteral("78 Strips/")),
                                  home.file(QStringLiteral("Stars/"))});
    }
    // Members are built in declaration order, so home exists before the constructor body uses it
    // and is destroyed after pictures.
    TempHome home;
    StripPictures pictures;
};

// Returns a pointer into the given list, valid only while that list lives, or nullptr when no
// element has the name; tests use nullptr to check that a line is not drawn.
const BandElement *find(const QList<BandElement> &elements, const QString &name)
{
    for (const BandElement &e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace

TEST(StripFill, OneLineTitleFontByLengthWithQuotesCounted)
{
    StripPictures pictures;
    struct Case { int length; bool quotes; StripSettings::FontId font; double top; };
    const Case cases[] = {
        {9, false, StripSettings::SFL, 0.1},   // one less than SmallTitleNumber
        {10, false, StripSettings::SFS, 0.12}, // exactly SmallTitleNumber
        {7, true, StripSettings::SFL, 0.1},    // 9 with its quotes
        {8, true, StripSettings::SFS, 0.12},   // 10 with its quotes
    };
    for (const Case &c : cases) {
        StripSettings s = s45();
        s.SmallTitleNumber = 10;
        s.OneLineQuotes = c.quotes;
        // The title is padded unevenly with spaces. The expected caption has exactly one space on
        // each side, so the title is trimmed, then padded.
        const QString title(c.length, QLatin1Char('X'));
        const StripFace f = fillPrintListStrip(row(QStringLiteral("  ") + title + QStringLiteral(" ")), s, pictures);
        SCOPED_TRACE(c.length);
        // Quotes count toward SmallTitleNumber: 8 letters plus 2 quotes reach 10 and switch to
        // SFS, top 0.12.
        EXPECT_EQ(f.titleA1.font, c.font);
        EXPECT_DOUBLE_EQ(f.titleA1.top, c.top);
        const QString q = c.quotes ? QStringLiteral("\"") : QString();
        EXPECT_EQ(f.titleA1.caption, QStringLiteral(" ") + q + title + q + QStringLiteral(" "));
        // Side B decides by its own length: "FLIP" is short.
        EXPECT_EQ(f.titleB1.font, StripSettings::SFL);
        // "FLIP" stays in the large font at the B-side top of 0.68, whatever the A side chose.
        EXPECT_DOUBLE_EQ(f.titleB1.top, 0.68);
    }
}

TEST(StripFill, ArtistFontByLength)
{
    StripPictures pictures;
    StripSettings s = s45();
    s.SmallArtistNumber = 6;
    // The trimmed length 6 equals SmallArtistNumber and selects the small font at top 0.43; the
    // five-letter name keeps AFL at 0.415.
    const StripFace small = fillPrintListStrip(row(QStringLiteral("T"), QStringLiteral(" ABCDEF ")), s, pictures);
    EXPECT_EQ(small.artist.font, StripSettings::AFS);
    EXPECT_DOUBLE_EQ(small.artist.top, 0.43);
    EXPECT_EQ(small.artist.caption, QStringLiteral(" ABCDEF "));
    const StripFace large = fillPrintListStrip(row(QStringLiteral("T"), QStringLiteral("ABCDE")), s, pictures);
    EXPECT_EQ(large.artist.font, StripSettings::AFL);
    EXPECT_DOUBLE_EQ(large.artist.top, 0.415);
}

TEST(StripFill, TitleStyles)
{
    StripPictures pictures;
    struct Case {
        const char *what; int script; bool ep; bool quotesOn;
        const char *line1; const char *line2;
        StripSettings::FontId font1, font2; double top1, top2;
    };
    // Script 0 uses DLF on both lines, and EP quotes both. Superscript (1) quotes only the second
    // line and subscript (2) only the first. With quotes off, superscript quotes neither. Tops are
    // 0.05 and 0.20 for every style.
    const Case cases[] = {
        {"two lines, single", 0, false, true, " ONE ", " TWO ", StripSettings::DLF, StripSettings::DLF, 0.05, 0.20},
        {"two lines, EP", 0, true, true, " \"ONE\" ", " \"TWO\" ", StripSettings::DLF, StripSettings::DLF, 0.05, 0.20},
        {"superscript", 1, false, true, " ONE ", " \"TWO\" ", StripSettings::PTF, StripSettings::PBF, 0.05, 0.20},
        {"superscript, no quotes", 1, false, false, " ONE ", " TWO ", StripSettings::PTF, StripSettings::PBF, 0.05, 0.20},
        {"subscript", 2, false, true, " \"ONE\" ", " TWO ", StripSettings::UTF, StripSettings::UBF, 0.05, 0.20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StripSettings s = s45();
        s.OneLineQuotes = s.SuperQuotes = s.SubQuotes = c.quotesOn;
        StripRow r = row(QStringLiteral("ONE"));
        r.titlea2 = QStringLiteral("TWO");
        r.ascript = c.script;
        r.ep = c.ep;
        const StripFace f = fillPrintListStrip(r, s, pictures);
        EXPECT_EQ(f.titleA1.caption, QLatin1String(c.line1));
        EXPECT_EQ(f.titleA2.caption, QLatin1String(c.line2));
        EXPECT_EQ(f.titleA1.font, c.font1);
        EXPECT_EQ(f.titleA2.font, c.font2);
        EXPECT_DOUBLE_EQ(f.titleA1.top, c.top1);
        EXPECT_DOUBLE_EQ(f.titleA2.top, c.top2);
    }
}

TEST(StripFill, BSideUsesItsOwnStyleAndTops)
{
    StripPictures pictures;
    StripRow r = row(QStringLiteral("A"));
    r.titleb2 = QStringLiteral("B2");
    r.bscript = 2;
    // B-side subscript gives UTF for B1 at 0.64 and B2 at 0.79, and info B at 0.86 padded with one
    // space each side.
    const StripFace f = fillPrintListStrip(r, s45(), pictures);
    EXPECT_EQ(f.titleB1.font, StripSettings::UTF);
    EXPECT_DOUBLE_EQ(f.titleB1.top, 0.64);
    EXPECT_DOUBLE_EQ(f.titleB2.top, 0.79);
    EXPECT_TRUE(f.infoB.visible);
    EXPECT_DOUBLE_EQ(f.infoB.top, 0.86);
    EXPECT_EQ(f.infoB.caption, QStringLiteral(" B INFO "));
}

TEST(StripFill, BackgroundChoice)
{
    Pictures p;
    struct Case { bool defImage; const char *bimage; const char *title; StripFace::Background expected; };
    // The record's picture is used only when it exists and DefImage is off; a missing or empty
    // name falls back to BuiltIn. DefImage chooses the setting's picture. An empty title gives no
    // background in either case.
    const Case cases[] = {
        {false, "Blue 1.BMP", "T", StripFace::Background::Record},
        {false, "Gone.BMP", "T", StripFace::Background::BuiltIn},
        {false, "", "T", StripFace::Background::BuiltIn},
        {true, "Blue 1.BMP", "T", StripFace::Background::Setting},
        {true, "Blue 1.BMP", "", StripFace::Background::None},
        {false, "Blue 1.BMP", "", StripFace::Background::None},
    };
    for (const Case &c : cases) {
        StripSettings s = s45();
        s.DefImage = c.defImage;
        StripRow r = row(QLatin1String(c.title));
        r.bimage = QLatin1String(c.bimage);
        EXPECT_EQ(fillPrintListStrip(r, s, p.pictures).background, c.expected) << c.bimage << c.defImage;
    }
    // The pictures drawn: the record's, the setting's, the built-in one.
    StripSettings s = s45();
    StripRow r = row(QStringLiteral("T"));
    r.bimage = QStringLiteral("Blue 1.BMP");
    // Returns the colour at (0, 0) of the drawn background, or an invalid QColor when no Rp45Image
    // element exists.
    auto drawn = [&](const StripSettings &settings, const StripRow &strip) {
        const auto el = stripElements(fillPrintListStrip(strip, settings, p.pictures), settings, p.pictures);
        const BandElement *img = find(el, QStringLiteral("Rp45Image"));
        return img ? img->image.pixelColor(0, 0) : QColor();
    };
    EXPECT_EQ(drawn(s, r), QColor(Qt::blue));
    s.DefImage = true;
    // Red shows that the setting's picture replaced the record's blue one.
    EXPECT_EQ(drawn(s, r), QColor(Qt::red));
    r.bimage = QStringLiteral("Gone.BMP");
    s.DefImage = false;
    EXPECT_TRUE(drawn(s, r).isValid()); // built in
    EXPECT_FALSE(p.pictures.builtInBackground(QStringLiteral("45")).isNull());
}

TEST(StripFill, BlankStripPrintsNothing)
{
    Pictures p;
    StripSettings s = s45();
    s.OneLineQuotes = true;
    s.DefImage = true;
    const StripFace f = fillPrintListStrip(StripRow(), s, p.pictures);
    // The blank row has no caption even with quotes on, no stars and no elements at all, even with
    // DefImage set.
    EXPECT_TRUE(f.titleA1.caption.isEmpty()); // no quotes either
    EXPECT_FALSE(f.starsVisible);
    EXPECT_TRUE(stripElements(f, s, p.pictures).isEmpty());

    // On preprinted paper only the outline shows, and only in the preview.
    s.PreprintedPaper = true;
    // The outline is the full 3.0 by 1.0 in strip and is marked preview-only.
    const auto el = stripElements(f, s, p.pictures);
    ASSERT_EQ(el.size(), 1);
    EXPECT_EQ(el.at(0).name, QStringLiteral("StripBorder"));
    EXPECT_EQ(el.at(0).kind, BandElement::Kind::DottedOutline);
    EXPECT_TRUE(el.at(0).previewOnly);
    EXPECT_DOUBLE_EQ(el.at(0).rect.width(), 3.0);
    EXPECT_DOUBLE_EQ(el.at(0).rect.height(), 1.0);
}

TEST(StripFill, StarsFollowTheRecordUnlessTheSettingSuppressesThem)
{
    Pictures p;
    StripRow r = row(QStringLiteral("T"));
    r.starprint = true;
    r.simage = QStringLiteral("GoldStar.GIF");
    r.startop = 0.42;
    r.starleft = 0.603;
    r.starright = 2.23;
    StripSettings s = s45();
    auto el = stripElements(fillPrintListStrip(r, s, p.pictures), s, p.pictures);
    const BandElement *left = find(el, QStringLiteral("RpStarLeft"));
    const BandElement *right = find(el, QStringLiteral("RpStarRight"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->kind, BandElement::Kind::TransparentPicture);
    // Each star is placed at the record's starleft or starright, at startop, with the fixed
    // kStarWidth by kStarHeight size.
    EXPECT_EQ(left->rect, QRectF(0.603, 0.42, kStarWidth, kStarHeight));
    EXPECT_EQ(right->rect, QRectF(2.23, 0.42, kStarWidth, kStarHeight));
    EXPECT_EQ(left->image.pixelColor(0, 0), QColor(Qt::yellow));

    r.simage = QStringLiteral("Missing.GIF"); // the built-in star stands in
    el = stripElements(fillPrintListStrip(r, s, p.pictures), s, p.pictures);
    ASSERT_TRUE(find(el, QStringLiteral("RpStarLeft")));
    EXPECT_FALSE(find(el, QStringLiteral("RpStarLeft"))->image.isNull());

    // NoStars removes both stars even though the record asks for them.
    s.NoStars = true;
    el = stripElements(fillPrintListStrip(r, s, p.pictures), s, p.pictures);
    EXPECT_FALSE(find(el, QStringLiteral("RpStarLeft")));
    EXPECT_FALSE(find(el, QStringLiteral("RpStarRight")));
}

TEST(StripFill, SeventyEightStripsShowOnlyTheASideLines)
{
    Pictures p;
    StripSettings s = s78();
    const StripFace f = fillPrintListStrip(row(QStringLiteral("SIDE SONG")), s, p.pictures);
    // 78 strips hide every B-side element and place the A title at 0.08 and the artist at 0.28.
    EXPECT_FALSE(f.showB);
    EXPECT_DOUBLE_EQ(f.titleA1.top, 0.08);
    EXPECT_DOUBLE_EQ(f.artist.top, 0.28);
    const auto el = stripElements(f, s, p.pictures);
    EXPECT_TRUE(find(el, QStringLiteral("RpTitleA1")));
    EXPECT_TRUE(find(el, QStringLiteral("RpArtist")));
    EXPECT_TRUE(find(el, QStringLiteral("RpInfoA")));
    EXPECT_FALSE(find(el, QStringLiteral("RpTitleB1")));
    EXPECT_FALSE(find(el, QStringLiteral("RpInfoB")));
    // The built-in 78 picture on a half-inch strip.
    const BandElement *img = find(el, QStringLiteral("Rp45Image"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rect, QRectF(0, 0, 3.0, 0.5));
}

// On the 78 default the info line is printed right-justified on the
// artist's row: the artist, however long, ends before the info text starts.
TEST(StripFill, SeventyEightArtistKeepsClearOfTheInfoLine)
{
    Pictures p;
    const StripSettings s = s78();
    // The last name is 42 characters (É is one QChar after fromUtf8); it is the one allowed to
    // miss the fit check below.
    for (const char *artist : {"ELVIS", "THE FIVE BLIND BOYS OF ALABAMA", "CARL PERKINS", "ÉDITH PIAF ET LES COMPAGNONS DE LA CHANSON"}) {
        SCOPED_TRACE(artist);
        StripRow r = row(QStringLiteral("SONG"), QString::fromUtf8(artist));
        r.infoa = QStringLiteral("COLUMBIA 4-41511");
        const auto el = stripElements(fillPrintListStrip(r, s, p.pictures), s, p.pictures);
        const BandElement *a = find(el, QStringLiteral("RpArtist"));
        const BandElement *i = find(el, QStringLiteral("RpInfoA"));
        ASSERT_TRUE(a && i);
        // Returns the drawn left and right ends: the natural width is scaled by the line's
        // stretch, then placed by its alignment within the element's rectangle.
        auto extent = [](const BandElement &e) {
            const double natural = BandReport::textWidth(e.text, e.font);
            const double width = natural * textLineStretch(e, natural);
            const double left = textLineLeft(e.rect.left(), e.rect.width(), width, e.align);
            return std::pair{left, left + width};
        };
        const auto [artistLeft, artistRight] = extent(*a);
        const auto [infoLeft, infoRight] = extent(*i);
        EXPECT_LE(infoRight, s.StripWidth + 1e-6);
        // A name too long even condensed counts as an over-long line (the
        // collector is told before printing); every other keeps clear.
        if (stripLinesFit(el)) {
            EXPECT_GE(artistLeft, -1e-6);
            EXPECT_LT(artistRight, infoLeft) << "artist " << artistLeft << "-" << artistRight << ", info " << infoLeft;
        } else
            EXPECT_EQ(QString::fromUtf8(artist).size(), 42);
    }
}

TEST(StripFill, ElementsUseTheSettingsSpansAlignmentsAndFonts)
{
    StripPictures pictures;
    StripSettings s = s45();
    s.SongLeft = 0.2;
    s.SongWidth = 2.6;
    s.SongJustify = 1;
    s.InfoALeft = 0.1;
    s.InfoAWidth = 2.5;
    s.ArtistJustify = 2;
    s.font(StripSettings::SFL).name = QStringLiteral("Liberation Serif");
    s.font(StripSettings::SFL).italic = true;
    // SongJustify 1 gives AlignLeft and ArtistJustify 2 gives AlignRight. Info A is right-aligned
    // without being set, and the title's point size of 12 comes from the defaults.
    const auto el = stripElements(fillPrintListStrip(row(QStringLiteral("T")), s, pictures), s, pictures);
    const BandElement *title = find(el, QStringLiteral("RpTitleA1"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->rect.left(), 0.2);
    EXPECT_EQ(title->rect.width(), 2.6);
    EXPECT_EQ(title->rect.top(), 0.1);
    EXPECT_EQ(title->align, Qt::AlignLeft);
    EXPECT_EQ(title->font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(title->font.italic());
    EXPECT_EQ(title->font.pointSize(), 12);
    EXPECT_EQ(find(el, QStringLiteral("RpInfoA"))->align, Qt::AlignRight);
    EXPECT_EQ(find(el, QStringLiteral("RpInfoA"))->rect.left(), 0.1);
    EXPECT_EQ(find(el, QStringLiteral("RpArtist"))->align, Qt::AlignRight);
    // Info A off: no info line.
    s.PrintInfoA = false;
    EXPECT_FALSE(find(stripElements(fillPrintListStrip(row(QStringLiteral("T")), s, pictures), s, pictures),
                      QStringLiteral("RpInfoA")));
}

TEST(StripReport, TwoColumnsAndTwentyFiveStripsOnTwoPages)
{
    StripPictures pictures;
    QList<StripRow> rows;
    // 25 strips on the 45 defaults: 20 to a page, so 2 pages.
    for (int i = 0; i < 25; ++i)
        rows << row(QStringLiteral("SONG %1").arg(i + 1));
    const BandReport report = stripReport(s45(), rows, pictures);
    EXPECT_EQ(report.pageCount(), 2);
    const auto first = report.placements(0);
    const auto second = report.placements(1);
    ASSERT_EQ(first.size(), 20);
    ASSERT_EQ(second.size(), 5);
    EXPECT_DOUBLE_EQ(first.at(0).rect.left(), 1.25);
    // The second column starts 3.01 in after the first, and strip 10 sits in its row 0, so columns
    // fill top to bottom before the next one starts.
    EXPECT_DOUBLE_EQ(first.at(10).rect.left(), 4.26);
    EXPECT_EQ(first.at(10).row, 0);
    // Rows step 1.01 in from a top of 0.5, so strip 9 is at 0.5 + 9 × 1.01.
    EXPECT_NEAR(first.at(9).rect.top(), 0.5 + 9 * 1.01, 1e-9);
    EXPECT_EQ(second.at(4).column, 0);
    EXPECT_EQ(second.at(4).row, 4);
    EXPECT_EQ(report.setup().paperSize, QSizeF(8.5, 11.0));

    StripSettings one = s45();
    one.OneColumn = true;
    // One column holds 10 to a page, so 25 strips need 3 pages.
    EXPECT_EQ(stripReport(one, rows, pictures).pageCount(), 3);
    EXPECT_EQ(stripReport(s78(), rows, pictures).placements(0).size(), 25); // 20 per column
}

TEST(StripReport, NarrowPaperForcesOneColumnWithAWarning)
{
    ScriptedPrompter prompter;
    StripSettings s = s45();
    s.PaperSizeIndex = 2;
    s.PaperWidth = 5.0;
    // The settings are changed through the reference: OneColumn is set, and the prompter records
    // one warning.
    const BandPageSetup page = stripPageSetup(s);
    EXPECT_TRUE(s.OneColumn);
    EXPECT_EQ(page.columnLefts.size(), 1);
    EXPECT_EQ(prompter.texts(), QStringList{singleColumnWarning()});
    // The setting is already single-column, so the prompter records no second warning.
    stripPageSetup(s); // already single: no second warning
    EXPECT_EQ(prompter.texts().size(), 1);
}

TEST(SettingsStrips, LargeSamplesAndOnePage)
{
    StripSettings s = s45();
    StripRow large = row(QStringLiteral("LARGE TITLE"), QStringLiteral("LARGE ARTIST"));
    StripRow small = row(QStringLiteral("A SMALL TITLE"), QStringLiteral("SMALL ARTIST"));
    // "LARGE B" still gets SFS, because the sample's B side follows the A-side choice.
    small.titleb1 = QStringLiteral("LARGE B"); // B follows the A-side choice
    const StripFace fl = fillSampleStrip(large, s);
    const StripFace fs = fillSampleStrip(small, s);
    EXPECT_EQ(fl.titleA1.font, StripSettings::SFL);
    EXPECT_EQ(fl.titleB1.font, StripSettings::SFL);
    EXPECT_EQ(fl.artist.font, StripSettings::AFL);
    EXPECT_EQ(fl.titleA1.caption, QStringLiteral("LARGE TITLE")); // unpadded
    EXPECT_EQ(fs.titleA1.font, StripSettings::SFS);
    EXPECT_EQ(fs.titleB1.font, StripSettings::SFS);
    EXPECT_EQ(fs.artist.font, StripSettings::AFS);
    EXPECT_EQ(fs.background, StripFace::Background::Setting);
    EXPECT_FALSE(fs.starsVisible);

    s.OneLineQuotes = true;
    // Quotes are added to the sample caption but do not change its font choice.
    EXPECT_EQ(fillSampleStrip(large, s).titleA1.caption, QStringLiteral("\"LARGE TITLE\""));
    EXPECT_EQ(fillSampleStrip(large, s).titleA1.font, StripSettings::SFL);

    const BandPageSetup page = samplePageSetup(s);
    EXPECT_EQ(page.paperSize, QSizeF(3.2, 5.7));
    EXPECT_EQ(page.columnLefts, QList<double>{0.1});
    QList<StripRow> many(20, large);
    StripPictures pictures;
    // Twenty rows still give one page: only 5 strips are placed, since a sixth would end at 0.1 +
    // 6 × 1.1 - 0.1 = 6.6, past 5.6.
    const BandReport report = sampleReport(s, many, pictures);
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.placements(0).size(), 5); // 0.1 + 5 x 1.1 - 0.1 fits in 5.6
    EXPECT_FALSE(fillSampleStrip(large, s78()).showB);
}

TEST(StripPictures, PalettePicturesAreConvertedOnceForFastDrawing)
{
    // Shipped strip pictures are 256-colour BMPs; drawn as they are, every
    // strip would convert its picture again (seconds for a long preview).
    Pictures p;
    QImage palette(30, 10, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 255, 255), qRgb(200, 30, 30)});
    palette.fill(1);
    // A two-colour indexed BMP filled with entry 1, so the converted pixel must be (200, 30, 30).
    ASSERT_TRUE(palette.save(p.home.file(QStringLiteral("45 Strips/Red 2.BMP")), "BMP"));
    const QImage loaded = p.pictures.background(QStringLiteral("45"), QStringLiteral("Red 2.BMP"));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded.pixelColor(0, 0), QColor(200, 30, 30));
    // Loaded once: the same image (one picture in a PDF).
    EXPECT_EQ(p.pictures.background(QStringLiteral("45"), QStringLiteral("Red 2.BMP")).cacheKey(), loaded.cacheKey());
    const QImage star = p.pictures.builtInStar();
    EXPECT_TRUE(star.format() == QImage::Format_RGB32 || star.format() == QImage::Format_ARGB32_Premultiplied);
}

TEST(StripFill, LinesTooWideForTheStripAreCondensedUpTo70Percent)
{
    // A 14-point serif title font and a 65-character title on one line: in
    // its own width the line is wider than the 3.0 in strip.
    StripPictures pictures;
    StripSettings s = s45();
    for (StripSettings::FontId id : {StripSettings::SFL, StripSettings::SFS}) {
        s.font(id).name = QStringLiteral("Liberation Serif");
        s.font(id).size = 14;
    }
    const QString title65 = QStringLiteral("THE BALLAD OF A LONG RIVER THAT RUNS ALL THE WAY DOWN TO THE SEAS");
    ASSERT_EQ(title65.size(), 65);
    // The longest start of it that is wider than the strip but fits at 80 %.
    const QFont font = s.font(StripSettings::SFL).toFont();
    QString condensable;
    // Keeps the longest start of the title whose padded text is at most StripWidth / 0.8 = 3.75
    // in, so it needs no more than 80 % condensing.
    for (qsizetype n = 1; n <= title65.size(); ++n) {
        if (BandReport::textWidth(QStringLiteral(" %1 ").arg(title65.left(n)), font) <= s.StripWidth / 0.8)
            condensable = title65.left(n);
    }
    // That start must still be wider than the strip, or the condensed case would not be exercised.
    ASSERT_GT(BandReport::textWidth(condensable, font), s.StripWidth);
    struct Case { QString title; bool fits; };
    const Case cases[] = {
        {QStringLiteral("SHORT SONG"), true},
        {condensable, true},        // too wide: condensed
        {title65, false},           // past 70 %: runs on
    };
    QList<StripRow> rows;
    for (const Case &c : cases) {
        rows << row(c.title);
        const auto el = stripElements(fillPrintListStrip(rows.last(), s, pictures), s, pictures);
        const BandElement *title = find(el, QStringLiteral("RpTitleA1"));
        ASSERT_TRUE(title);
        const double natural = BandReport::textWidth(title->text, title->font);
        const double stretch = textLineStretch(*title, natural);
        const double drawn = natural * stretch;
        const double left = textLineLeft(title->rect.left(), title->rect.width(), drawn, title->align);
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(stripLinesFit(el), c.fits);
        EXPECT_GE(stretch, kMinLineStretch);
        // Lines that fit keep stretch 1.0. Condensed ones stay on the strip. Lines past the limit
        // stop at kMinLineStretch and, being centred, overhang both edges.
        if (natural <= s.StripWidth) {
            EXPECT_EQ(stretch, 1.0);
        } else if (c.fits) {
            // Condensed: both ends on the strip (inches from its left edge).
            EXPECT_LT(stretch, 1.0);
            EXPECT_GE(left, -1e-6);
            EXPECT_LE(left + drawn, s.StripWidth + 1e-6);
        } else {
            EXPECT_EQ(stretch, kMinLineStretch);
            EXPECT_LT(left, 0.0); // centred: runs past both edges
        }
    }
    // Of the three rows, only the full 65-character title is over-long.
    EXPECT_EQ(stripsWithOverlongLines(s, rows, pictures), 1);
    rows << row(QStringLiteral("T"), title65 + title65); // an artist line far too long
    // A doubled title as the artist makes a second over-long strip.
    EXPECT_EQ(stripsWithOverlongLines(s, rows, pictures), 2);

    // The settings strips and the Records window's preview draw by the same rule.
    const auto sample = stripElements(fillSampleStrip(row(title65), s), s, pictures, QStringLiteral("Dm45"));
    EXPECT_EQ(find(sample, QStringLiteral("Dm45TitleA1"))->minStretch, kMinLineStretch);
    EXPECT_FALSE(stripLinesFit(sample));
    const auto preview = stripElements(recordPreviewFace(row(title65.left(45)), s, pictures), s, pictures);
    EXPECT_EQ(find(preview, QStringLiteral("RpTitleA1"))->minStretch, kMinLineStretch);
}
