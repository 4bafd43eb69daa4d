/*
 * Tests how label layouts become printed pages, and how one record becomes the named elements of a
 * sleeve label or an artist label. labelPageSetup turns a layout into a page setup, and
 * layoutBands gives each label its page, column, row and rectangle in inches: labels fill down
 * each column, then across, then onto the next page. sleeveLabelElements and artistLabelElements
 * build text, picture and outline elements from a LabelRow; the element helper finds them by name.
 * The fitting helpers condense a line down to 70 % and then cut it after a whole word.
 * labelLayoutProblem and the detail-line composer are checked case by case against expected text.
 */
#include "labels/LabelSheet.h"

#include "TempHome.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Reads straight from the shipped settings file, since these tests only load. The kind decides
// which defaults fill any missing keys.
LabelLayout shipped(const QString &name, LabelKind kind = LabelKind::Sleeve)
{
    return loadLabelLayout(TempHome::defaultDataDir() + QStringLiteral("/Label Settings.ini"), name, kind);
}

LabelRow recordRow(const QVariantMap &values)
{
    LabelRow row;
    row.values = values;
    return row;
}

// Returns the first element with the name, or nullptr. The pointer points into the list and is
// only valid while the list lives.
const BandElement *element(const QList<BandElement> &elements, const QString &name)
{
    for (const BandElement &e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace

// Where labels land on the shipped stocks, in inches.
TEST(LabelSheet, ShippedStocksPlaceLabelsDownEachColumnThenAcrossThenOnTheNextPage)
{
    // 5160 (USA) is 3 columns of 10 one-inch rows starting 0.5 in from the top, so a page holds
    // 30. Label 10 (index 9) is in row 9, at 0.5 + 9 × 1.0 = 9.5 in.
    const LabelLayout usa = shipped(QStringLiteral("5160 (USA)"));
    const BandPageSetup page = labelPageSetup(usa);
    EXPECT_EQ(page.paperSize, QSizeF(8.5, 11.0));
    EXPECT_EQ(page.bandsPerPage(), 30);
    const QList<BandPlacement> placed = layoutBands(page, 31);
    ASSERT_EQ(placed.size(), 31);
    // The 10th label ends the first column, the 11th starts the second at the top.
    EXPECT_EQ(placed[9].column, 0);
    EXPECT_EQ(placed[9].row, 9);
    EXPECT_DOUBLE_EQ(placed[9].rect.top(), 9.5);
    EXPECT_EQ(placed[10].page, 0);
    EXPECT_EQ(placed[10].column, 1);
    EXPECT_EQ(placed[10].row, 0);
    EXPECT_DOUBLE_EQ(placed[10].rect.top(), 0.5);
    // 0.1875 + 2.625 + 0.125 = 2.9375, but column edges are rounded to 2.938 (see the next test).
    // The tolerance of 0.0006 covers that difference of 0.0005.
    EXPECT_NEAR(placed[10].rect.left(), 0.1875 + 2.625 + 0.125, 0.0006);
    EXPECT_DOUBLE_EQ(placed[10].rect.width(), 2.625);
    EXPECT_DOUBLE_EQ(placed[10].rect.height(), 1.0);
    // The 31st starts page 2 where the 1st started page 1.
    EXPECT_EQ(placed[30].page, 1);
    EXPECT_EQ(placed[30].column, 0);
    EXPECT_EQ(placed[30].row, 0);
    EXPECT_EQ(placed[30].rect, placed[0].rect);

    // L7160 is 3 columns of 7 rows, 21 a page. Index 20 is the last: column 2, row 6, top 0.6 + 6
    // × 1.5 = 9.6. Index 21 opens page 2, so 22 labels take 2 pages.
    const LabelLayout a4 = shipped(QStringLiteral("L7160 (A4)"));
    const BandPageSetup a4Page = labelPageSetup(a4);
    EXPECT_EQ(a4Page.paperSize, QSizeF(8.268, 11.69));
    EXPECT_EQ(a4Page.bandsPerPage(), 21);
    const QList<BandPlacement> a4Placed = layoutBands(a4Page, 22);
    EXPECT_EQ(a4Placed[20].page, 0);
    EXPECT_EQ(a4Placed[20].column, 2);
    EXPECT_DOUBLE_EQ(a4Placed[20].rect.top(), 0.6 + 6 * 1.5);
    EXPECT_EQ(a4Placed[21].page, 1);
    EXPECT_EQ(bandPageCount(a4Page, 22), 2);
    EXPECT_EQ(labelColumnLefts(a4), (QList<double>{0.28, 2.88, 5.48}));

    // L7651 holds 5 × 13 = 65 a page, with columns 1.6 in apart.
    const LabelLayout small = shipped(QStringLiteral("L7651 (A4)"));
    EXPECT_EQ(labelPageSetup(small).bandsPerPage(), 65);
    EXPECT_EQ(labelColumnLefts(small), (QList<double>{0.185, 1.785, 3.385, 4.985, 6.585}));
    for (const QString &name : {QStringLiteral("L7160 (A4)"), QStringLiteral("L7651 (A4)")})
        EXPECT_TRUE(labelLayoutProblem(name, shipped(name)).isEmpty()) << name.toStdString();
}

// With several columns each left edge is rounded to three decimals. For example, 0.1875 becomes
// 0.188 and 0.1875 + 2.625 + 0.125 = 2.9375 becomes 2.938. A lone column keeps 0.1875 as it is.
TEST(LabelSheet, ColumnEdgesAreKeptToThreeDecimals)
{
    LabelLayout l;
    l.PaperLeft = 0.25;
    l.LabelWidth = 2.625;
    l.BetweenCols = 0.125;
    l.Columns = 3;
    EXPECT_EQ(labelColumnLefts(l), (QList<double>{0.25, 3.0, 5.75}));
    l.Columns = 1;
    l.PaperLeft = 0.1875;
    EXPECT_EQ(labelColumnLefts(l), (QList<double>{0.1875}));
    l.Columns = 2;
    EXPECT_EQ(labelColumnLefts(l), (QList<double>{0.188, 2.938}));
}

// A setting that cannot give whole labels on its paper is refused by name and value.
TEST(LabelSheet, LayoutsThatCannotPrintAreRefusedNamingSettingAndValue)
{
    struct Case {
        const char *what;
        std::function<void(LabelLayout &)> change;
        const char *says;
    };
    // On 8.5 × 11 in paper, 4 columns need 0.1875 + 4 × 2.625 + 3 × 0.125 = 11.0625 in, and 11
    // rows need 0.5 + 11 = 11.5 in. Even the 3 columns (8.3125 in) are too wide for the 8.268 in
    // A4 sheet.
    const QList<Case> cases = {
        {"no columns", [](LabelLayout &l) { l.Columns = 0; }, "it has 0 columns"},
        {"no rows", [](LabelLayout &l) { l.Rows = 0; }, "it has 0 rows"},
        {"no width", [](LabelLayout &l) { l.LabelWidth = 0; }, "its label width is 0"},
        {"too wide", [](LabelLayout &l) { l.Columns = 4; }, "4 columns of 2.625 in"},
        {"too long", [](LabelLayout &l) { l.Rows = 11; }, "11 rows of 1 in"},
        {"letter stock on A4", [](LabelLayout &l) { l.PaperSize = a4PaperName(); }, "the paper is 8.268 in wide"},
    };
    // Every case starts from the valid 5160 layout, so the only problem reported is the one the
    // change brings in.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LabelLayout l = shipped(QStringLiteral("5160 (USA)"));
        EXPECT_TRUE(labelLayoutProblem(QStringLiteral("My Stock"), l).isEmpty());
        c.change(l);
        const QString problem = labelLayoutProblem(QStringLiteral("My Stock"), l);
        EXPECT_TRUE(problem.contains(QStringLiteral("\"My Stock\""))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }
}

TEST(LabelSheet, DetailLinesJoinTheirItemsWithDescriptionsAndCurrency)
{
    // Item numbers pick fields: 1 the catalogue number, 2 the condition, 3 the cost, 8 the record
    // number, 9 the label, 13 the value. Item 0 picks nothing. Two parts are joined with " - ",
    // and descriptions put their text in front.
    const QVariantMap values = {{"mfg_id", "45-123"}, {"condition", "VG+"}, {"reccost", 1234.5},
                                {"recval", 3.0},      {"recnum", 1017.0},   {"label", "Sun"}};
    const QStringList d = defaultDetailDescriptions();
    const LabelCurrency dollar;
    const LabelCurrency euro{QStringLiteral("€"), true};
    struct Case {
        int first, second;
        bool descriptions;
        LabelCurrency currency;
        QString expected;
    };
    // Money gets grouping and two decimals (1234.5 becomes 1,234.50), with the symbol before or
    // after as the currency says. The record number 1017.0 prints as 1017.
    const QList<Case> cases = {
        {1, 2, true, dollar, QStringLiteral("Cat # 45-123 - Cond: VG+")},
        {1, 2, false, dollar, QStringLiteral("45-123 - VG+")},
        {1, 0, true, dollar, QStringLiteral("Cat # 45-123")},
        {0, 9, false, dollar, QStringLiteral("Sun")},
        {8, 3, false, dollar, QStringLiteral("1017 - $1,234.50")},
        {13, 3, true, euro, QStringLiteral("Value: 3.00€ - Cost: 1,234.50€")},
        {12, 9, false, dollar, QStringLiteral("Sun")}, // no style: nothing to join
        {0, 0, true, dollar, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(composeDetailLine(c.first, c.second, values, c.descriptions, d, c.currency), c.expected)
            << c.first << "/" << c.second;
}

TEST(LabelSheet, SleeveLabelLinesStackInTheirBoxesAndOnlyTheOutlineIsPreviewOnly)
{
    SleeveLabelSetting s;
    s.layout = shipped(QStringLiteral("5160 (USA)"));
    s.TextTopS = 0.08; // the fifth line still ends on the label
    s.TextLeftS = 0.2;
    s.lines[0].height = 0.25;
    s.lines[1].style = 3;
    s.lines[2].color = 0x0000FF; // red
    s.PrintDetail2 = true;
    s.Det2A = 1;
    s.PrintSleeveImage = true;
    SleeveLabelContent content;
    content.fontFamily = QStringLiteral("Arial");
    const LabelRow row = recordRow({{"dispartist", "ELVIS PRESLEY/SCOTTY MOORE"},
                                    {"songa", "That's All Right"},
                                    {"songb", "Blue Moon Of Kentucky " + QString(60, QLatin1Char('x'))},
                                    {"mfg_id", "209"},
                                    {"slvimage", "missing.jpg"}});
    const QList<BandElement> elements = sleeveLabelElements(s, row, content);

    // Only the outline is marked preview-only. Every text element must print.
    const BandElement *outline = element(elements, QStringLiteral("LBorderS"));
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->previewOnly);
    EXPECT_EQ(outline->rect, QRectF(0, 0, 2.625, 1.0));
    for (const BandElement &e : elements) {
        if (e.name != QLatin1String("LBorderS")) {
            EXPECT_FALSE(e.previewOnly) << e.name.toStdString();
        }
    }

    const BandElement *l1 = element(elements, QStringLiteral("LabLine1"));
    const BandElement *l2 = element(elements, QStringLiteral("LabLine2"));
    const BandElement *l3 = element(elements, QStringLiteral("LabLine3"));
    const BandElement *l5 = element(elements, QStringLiteral("LabLine5"));
    ASSERT_TRUE(l1 && l2 && l3 && l5);
    EXPECT_EQ(element(elements, QStringLiteral("LabLine4")), nullptr); // detail line 1 not printed
    EXPECT_DOUBLE_EQ(l1->rect.left(), 0.2);
    // The right margin equals the left one.
    EXPECT_DOUBLE_EQ(l1->rect.width(), 2.625 - 2 * 0.2);
    EXPECT_DOUBLE_EQ(l1->rect.top(), 0.08);
    EXPECT_DOUBLE_EQ(l2->rect.top(), 0.33);
    EXPECT_DOUBLE_EQ(l3->rect.top(), 0.33 + 0.1667);
    EXPECT_DOUBLE_EQ(l5->rect.top(), 0.33 + 3 * 0.1667);
    EXPECT_EQ(l1->text, QStringLiteral("ELVIS PRESLEY/SCOTTY MOORE"));
    EXPECT_EQ(l5->text, QStringLiteral("209"));
    // Style 3 gives bold and italic together.
    EXPECT_TRUE(l2->font.bold() && l2->font.italic());
    EXPECT_EQ(l3->color, QColor(Qt::red));
    // The box does not grow: a title too long for it, even condensed to
    // 70 %, is cut after its last whole word that fits.
    EXPECT_EQ(l3->text, QStringLiteral("Blue Moon Of Kentucky"));
    // The room ends at the label width minus the left offset, 2.625 − 0.2 = 2.425, and the line
    // may be condensed down to 70 % before it is cut.
    EXPECT_DOUBLE_EQ(l3->minStretch, 0.7);
    EXPECT_DOUBLE_EQ(l3->fitRight, 2.625 - 0.2);
    EXPECT_TRUE(textLineFits(*l3, BandReport::textWidth(l3->text, l3->font)));
    // A picture file that is gone leaves the text alone.
    EXPECT_EQ(element(elements, QStringLiteral("SImage")), nullptr);

    // A blank row gives only the outline, even with descriptions switched on, so a description
    // never prints on an empty label.
    LabelRow blank;
    blank.blank = true;
    s.PrintDescription2 = true;
    EXPECT_EQ(sleeveLabelElements(s, blank, content).size(), 1); // the outline only
}

TEST(LabelSheet, SleevePictureTakesItsDefaultPlaceAndIsDrawnFromTheFolder)
{
    TempHome home;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(home.file(QStringLiteral("sleeve.png"))));

    // By default the picture is a 0.9 in square, 0.03 in from the top and right of a 2.625 in
    // label, so its left edge is at 1.695.
    SleeveLabelSetting s;
    s.PrintSleeveImage = true;
    EXPECT_NEAR(s.imageRect().height(), 0.9, 1e-6);
    EXPECT_NEAR(s.imageRect().left(), 2.625 - 0.03 - 0.9, 1e-6);
    EXPECT_DOUBLE_EQ(s.imageRect().top(), 0.03);
    SleeveLabelContent content;
    // The trailing slash is added here, so the picture folder is given as a prefix ending in a
    // separator.
    content.pictures = SleevePictures(home.path() + QLatin1Char('/'));
    const QList<BandElement> elements =
        sleeveLabelElements(s, recordRow({{"dispartist", "A"}, {"slvimage", "sleeve.png"}}), content);
    const BandElement *picture = element(elements, QStringLiteral("SImage"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind, BandElement::Kind::Picture);
    EXPECT_EQ(picture->rect, s.imageRect());
    // The 800 × 600 source comes back at most 240 px wide.
    EXPECT_LE(picture->image.width(), 240); // kept at a size fit for a label
    s.PrintSleeveImage = false;
    EXPECT_EQ(element(sleeveLabelElements(s, recordRow({{"slvimage", "sleeve.png"}}), content),
                      QStringLiteral("SImage")),
              nullptr);
    // Only plain file names of the folder are read.
    EXPECT_TRUE(content.pictures.picture(QStringLiteral("../sleeve.png")).isNull());
}

TEST(LabelSheet, ArtistLabelWrapsInsideItsBox)
{
    ArtistLabelSetting s;
    s.TextTopA = 0.08;
    s.TextLeftA = 0.1;
    s.FontBoldA = true;
    const QList<BandElement> elements = artistLabelElements(s, recordRow({{"labelartist", "Bill Haley & His Comets"}}));
    const BandElement *text = element(elements, QStringLiteral("RpArtistName"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, BandElement::Kind::WrappedText);
    EXPECT_EQ(text->rect, QRectF(0.1, 0.08, 1.75 - 0.1 - 0.05, 0.5 - 0.08 - 0.05));
    EXPECT_TRUE(text->font.bold());
    EXPECT_TRUE(element(elements, QStringLiteral("LBorderA"))->previewOnly);
}

TEST(LabelSheet, SleeveLinesMakeRoomForThePictureCondenseThenBreakAtAWord)
{
    TempHome home;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(home.file(QStringLiteral("s.png"))));
    SleeveLabelContent content;
    content.fontFamily = QStringLiteral("Arial");
    content.pictures = SleevePictures(home.path() + QLatin1Char('/'));
    SleeveLabelSetting s;
    s.layout = shipped(QStringLiteral("5160 (USA)"));
    s.PrintSleeveImage = true;
    // placeImage gives the default 0.9 in picture, and each case then moves only its left edge.
    s.placeImage();
    const QString longTitle = QStringLiteral("There Goes My Baby And With Her Went One Man in Town");
    const LabelRow row = recordRow({{"dispartist", "THE DRIFTERS"}, {"songa", longTitle}, {"songb", "Oh My Love"},
                                    {"slvimage", "s.png"}});

    struct Case {
        const char *what;
        double imageLeft; // the picture's left edge; its size stays 0.9 in
        double roomLeft, roomRight;
    };
    // Text keeps 0.05 in from the picture and the label edge. Picture on the right: 0.05 to 1.695
    // − 0.05 = 1.645. Picture on the left: 0.98 to 2.575.
    const Case cases[] = {
        {"picture at the right", 2.625 - 0.03 - 0.9, 0.05, 2.625 - 0.03 - 0.9 - 0.05},
        {"picture at the left", 0.03, 0.03 + 0.9 + 0.05, 2.625 - 0.05},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        s.ImageLeft = c.imageLeft;
        const QList<BandElement> elements = sleeveLabelElements(s, row, content);
        ASSERT_TRUE(element(elements, QStringLiteral("SImage")));
        int lines = 0;
        for (const BandElement &e : elements) {
            if (!e.name.startsWith(QLatin1String("LabLine")))
                continue;
            ++lines;
            // (the default picture size is kept in single precision)
            EXPECT_NEAR(e.rect.left(), c.roomLeft, 1e-6) << e.name.toStdString();
            EXPECT_NEAR(e.fitRight, c.roomRight, 1e-6) << e.name.toStdString();
            EXPECT_TRUE(textLineFits(e, BandReport::textWidth(e.text, e.font))) << e.text.toStdString();
            // Whole words only.
            EXPECT_TRUE((longTitle + QStringLiteral(" THE DRIFTERS Oh My Love") + QLatin1Char(' '))
                            .contains(e.text + QLatin1Char(' ')))
                << e.text.toStdString();
        }
        // The details are off, so only the artist and the two titles print.
        EXPECT_EQ(lines, 3);
        const BandElement *title = element(elements, QStringLiteral("LabLine2"));
        ASSERT_TRUE(title);
        EXPECT_LT(title->text.size(), longTitle.size());
    }

    // A line a little too long is condensed, not cut.
    const QFont font = s.lineFont(1, QStringLiteral("Arial"));
    const QString nearly = QStringLiteral("Save The Last Dance For Me Tonight");
    const double width = BandReport::textWidth(nearly, font);
    // At 80 % of its width the line fits by condensing, since 80 % is above the 70 % floor. At 50
    // % it is cut at the width that condensing can reach, 0.5 / 0.7 ≈ 0.714 of the full width,
    // with no trailing blank.
    EXPECT_EQ(textFittedToRoom(nearly, font, width * 0.8), nearly);
    EXPECT_EQ(textFittedToRoom(nearly, font, width * 0.5), textCutAtWord(nearly, font, width * 0.5 / 0.7));
    EXPECT_FALSE(textFittedToRoom(nearly, font, width * 0.5).endsWith(QLatin1Char(' ')));
    // A single word wider than the room cannot break at a word, so it is cut by width like any
    // text.
    EXPECT_EQ(textCutAtWord(QStringLiteral("Supercalifragilistic"), font, 0.3),
              textCutToWidth(QStringLiteral("Supercalifragilistic"), font, 0.3));

    // On the 0.835 in L7651 stock the fifth line would end below the label.
    SleeveLabelSetting small;
    small.layout = shipped(QStringLiteral("L7651 (A4)"));
    small.PrintDetail1 = small.PrintDetail2 = true;
    small.Det1A = 1;
    small.Det2A = 2;
    const QList<BandElement> elements =
        sleeveLabelElements(small, recordRow({{"dispartist", "A"}, {"songa", "B"}, {"songb", "C"},
                                              {"mfg_id", "45-1"}, {"condition", "VG"}}), content);
    ASSERT_TRUE(element(elements, QStringLiteral("LabLine4")));
    EXPECT_EQ(element(elements, QStringLiteral("LabLine5")), nullptr);
}

TEST(LabelSheet, ArtistNamesKeepTheWholeLinesThatFitTheLabelHeight)
{
    // The long name wraps, and only whole lines that fit the 0.5 in height are kept. Here that is
    // 2 lines, each within the box width, in order from the start of the name.
    ArtistLabelSetting s; // the 8167 defaults: 1.75 x 0.5 in
    const QString name = QStringLiteral("The Legendary Rhythm And Blues Orchestra Of Greater Memphis Tennessee");
    const QList<BandElement> elements = artistLabelElements(s, recordRow({{"labelartist", name}}));
    const BandElement *text = element(elements, QStringLiteral("RpArtistName"));
    ASSERT_TRUE(text);
    const QStringList lines = text->text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines) {
        EXPECT_LE(BandReport::textWidth(line, text->font), text->rect.width());
        EXPECT_TRUE(name.contains(line));
    }
    EXPECT_TRUE(name.startsWith(lines[0] + QLatin1Char(' ') + lines[1]));
    // Three lines fit a taller label.
    s.layout.LabelHeight = 0.75;
    const BandElement *taller = element(artistLabelElements(s, recordRow({{"labelartist", name}})),
                                        QStringLiteral("RpArtistName"));
    ASSERT_TRUE(taller);
    EXPECT_GE(taller->text.count(QLatin1Char('\n')), 2);
    // When not even one line fits, the result is empty rather than a clipped line.
    EXPECT_TRUE(wrappedLinesFitting(name, text->font, 1.0, 0.01).isEmpty());
}
