/*
 * Exercises the strip preview, star nudging, the check for an absent background picture and bulk
 * assignment of pictures to selected records. PictureHome writes solid-coloured pictures into a
 * temporary program folder, so a test can tell which picture an element carries by sampling one
 * pixel. Preview tests read a BandReport's bands, elements, placements and page setup; the 78
 * preview also writes rows into DEMO78, which are counted through SQL. Prompts go through
 * ScriptedPrompter, which hands out queued answers in order and records every text shown, while
 * dialog choices come from lambdas passed to the code under test.
 */
#include "records/RecordPictures.h"
#include "records/RecordStripPreview.h"

#include "RecordsFixture.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "app/ProgramFolders.h"
#include "platform/DataSet.h"

#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A program folder with a few strip and star pictures of known colours.
struct PictureHome
{
    // Creates the program folders under the temporary home and writes one picture into each of the
    // 45, 78 and star folders before StripPictures is built over those three folders, in that
    // order.
    PictureHome()
    {
        folders = ProgramFolders::forHome(home.path());
        folders.createMissing();
        // The 45 picture is 300 by 100 and the 78 one 300 by 50; RecordBackground expects exactly
        // these as each speed's chooser preview size.
        save(folders.strips45 + "Green 1.BMP", Qt::green, QSize(300, 100));
        save(folders.strips78 + "78Blue.BMP", Qt::blue, QSize(300, 50));
        save(folders.stars + "RedStar.GIF", Qt::red, QSize(16, 16));
        pictures = StripPictures({folders.strips45, folders.strips78, folders.stars});
    }
    // ASSERT_TRUE is only allowed in a void function, and a failed save returns from save alone,
    // so the constructor carries on and the test reports the failure.
    static void save(const QString &path, const QColor &color, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        // Qt's GIF plugin reads but cannot write, so a name ending in GIF gets PNG data under that
        // name; every other name is written as BMP.
        ASSERT_TRUE(image.save(path, path.endsWith("GIF") ? "PNG" : "BMP"));
    }

    // Declared first, so it is destroyed last, after folders and pictures.
    TempHome home;
    ProgramFolders folders;
    StripPictures pictures;
};

// Returns the first element with that name, or null if none has it. The pointer points into the
// list, which is why the tests keep each elements() result in a local that outlives it.
const BandElement *element(const QList<BandElement> &elements, const QString &name)
{
    for (const BandElement &e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Used in assertion messages, so a failed lookup shows which elements the band did have.
QStringList names(const QList<BandElement> &elements)
{
    QStringList out;
    for (const BandElement &e : elements)
        out << e.name;
    return out;
}

// Its background name matches the picture PictureHome wrote into the 45 folder; the star fields
// are not set here.
PreviewRecord record45()
{
    PreviewRecord r;
    r.pb = "45";
    r.dispartist = "ELVIS PRESLEY";
    r.artista = r.artistb = "ELVIS PRESLEY";
    r.titlea1 = "HOUND DOG";
    r.titleb1 = "DON'T BE CRUEL";
    r.infoa = "RCA 47-6604";
    r.infob = "1956";
    r.bimage = "Green 1.BMP";
    return r;
}

// A and B artists differ and stars are on at top 0.26, left 0.5, right 2.4; the B title is taken
// per case because it decides whether a second strip is made.
PreviewRecord record78(const QString &titleB1)
{
    PreviewRecord r;
    r.pb = "78";
    r.dispartist = "BING CROSBY & ANDREWS SISTERS";
    r.artista = "BING CROSBY";
    r.artistb = "ANDREWS SISTERS";
    r.titlea1 = "WHITE CHRISTMAS";
    r.titleb1 = titleB1;
    r.infoa = "A INFO";
    r.infob = "B INFO";
    r.bimage = "78Blue.BMP";
    r.starprint = true;
    r.startop = 0.26;
    r.starleft = 0.5;
    r.starright = 2.4;
    return r;
}

// Gives -1 when the query yields no row, so a failed query differs from an empty table's 0.
int demo78Count(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec("SELECT COUNT(*) FROM DEMO78");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// ------------------------------------------------------------------ 78 preview

TEST(RecordPreview78, OneStripPerSideWithATitle)
{
    PictureHome home;
    TestDatabase tdb;
    const StripSettings s = StripSettings::defaults("78");
    // An empty or all-space B title gives one strip; any other title gives two.
    struct Case {
        const char *titleB1;
        int strips;
    } cases[] = {{"", 1}, {"   ", 1}, {"SILENT NIGHT", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titleB1);
        const BandReport report = recordStripPreview(tdb.db(), record78(c.titleB1), s, home.pictures);
        EXPECT_EQ(report.bandCount(), c.strips);
        // The same database serves all three cases, and counts of 1, 1, 2 show each preview
        // replaces DEMO78's rows; appending would give 1, 2, 4.
        EXPECT_EQ(demo78Count(tdb.db()), c.strips);
        EXPECT_EQ(report.pageCount(), 1);
        EXPECT_EQ(report.placements(0).size(), c.strips); // both strips on the one page
    }
}

TEST(RecordPreview78, EachStripShowsItsOwnSide)
{
    PictureHome home;
    TestDatabase tdb;
    const StripSettings s = StripSettings::defaults("78");
    const BandReport report = recordStripPreview(tdb.db(), record78("SILENT NIGHT"), s, home.pictures);
    ASSERT_EQ(report.bandCount(), 2);

    const QList<BandElement> a = report.elements(0);
    const QList<BandElement> b = report.elements(1);
    // The B strip uses the same element names as the A strip, filled with the B side's title and
    // artist.
    ASSERT_TRUE(element(a, "Dm78Title1") && element(b, "Dm78Title1")) << names(a).join(',').toStdString();
    EXPECT_EQ(element(a, "Dm78Title1")->text.trimmed(), "WHITE CHRISTMAS");
    EXPECT_EQ(element(b, "Dm78Title1")->text.trimmed(), "SILENT NIGHT");
    EXPECT_EQ(element(a, "Dm78Artist")->text.trimmed(), "BING CROSBY");
    EXPECT_EQ(element(b, "Dm78Artist")->text.trimmed(), "ANDREWS SISTERS");
    // A 78 strip never shows B-side lines, stars come from the record for both.
    for (const QList<BandElement> *side : {&a, &b}) {
        EXPECT_FALSE(element(*side, "Dm78TitleB1"));
        ASSERT_TRUE(element(*side, "Dm78StarLeft"));
        EXPECT_DOUBLE_EQ(element(*side, "Dm78StarLeft")->rect.left(), 0.5);
        ASSERT_TRUE(element(*side, "Dm78Image"));
        EXPECT_EQ(element(*side, "Dm78Image")->image.pixelColor(5, 5), QColor(Qt::blue));
    }
    // The page: strip width + 0.2 wide, both strips and their gap + 0.2 high.
    EXPECT_DOUBLE_EQ(report.setup().paperSize.width(), s.StripWidth + 0.2);
    // For a strip height h the page is 2h + 0.3 high: 0.1 between the strips plus 0.2 of margin.
    // EXPECT_NEAR absorbs the rounding in that sum.
    EXPECT_NEAR(report.setup().paperSize.height(), 2 * s.StripHeight + 0.1 + 0.2, 1e-9);
}

// ------------------------------------------------------------------ 45 preview

TEST(RecordPreview45, BackgroundIsTheRecordsPictureOrTheBuiltInOne)
{
    PictureHome home;
    StripSettings s = StripSettings::defaults("45");
    s.DefImage = true;        // the setting's own picture is never used
    s.PreprintedPaper = true; // nor is the preprinted outline
    struct Case {
        const char *bimage;
        bool builtIn;
    } cases[] = {{"Green 1.BMP", false}, {"Gone.BMP", true}, {"", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bimage);
        PreviewRecord r = record45();
        r.bimage = c.bimage;
        const QList<BandElement> e = previewReport45(r, s, home.pictures).elements(0);
        const BandElement *image = element(e, "Dm45Image");
        ASSERT_TRUE(image) << names(e).join(',').toStdString();
        // Whatever its source, the background covers the whole strip from its top left corner.
        EXPECT_EQ(image->rect, QRectF(0, 0, s.StripWidth, s.StripHeight));
        if (c.builtIn)
            EXPECT_EQ(image->image, home.pictures.builtInBackground("45"));
        else
            EXPECT_EQ(image->image.pixelColor(10, 10), QColor(Qt::green));
        // Neither border element appears, even with PreprintedPaper on.
        EXPECT_FALSE(element(e, "Dm45StripBorder"));
        EXPECT_FALSE(element(e, "StripBorder"));
    }
}

TEST(RecordPreview45, TextsAsStoredWithDoubleQuotesAndSideBAlwaysShown)
{
    PictureHome home;
    StripSettings s = StripSettings::defaults("45");
    // OneLineQuotes wraps each title in double quotes. PrintInfoB is off to show that InfoB still
    // appears in this preview.
    s.OneLineQuotes = true;
    s.PrintInfoB = false;
    PreviewRecord r = record45();
    r.titlea1 = "  HOUND DOG ";
    r.dispartist = "ELVIS PRESLEY ";
    const BandReport report = previewReport45(r, s, home.pictures);
    const QList<BandElement> e = report.elements(0);
    ASSERT_TRUE(element(e, "Dm45TitleA1"));
    // Text keeps its stored leading and trailing spaces, and the quotes go around the untrimmed
    // text.
    EXPECT_EQ(element(e, "Dm45TitleA1")->text, "\"  HOUND DOG \"");
    EXPECT_EQ(element(e, "Dm45Artist")->text, "ELVIS PRESLEY ");
    ASSERT_TRUE(element(e, "Dm45TitleB1"));
    EXPECT_EQ(element(e, "Dm45TitleB1")->text, "\"DON'T BE CRUEL\"");
    ASSERT_TRUE(element(e, "Dm45InfoB"));
    EXPECT_EQ(element(e, "Dm45InfoB")->text, "1956");
    // One strip on a page 0.2 in larger than the strip.
    EXPECT_EQ(report.bandCount(), 1);
    EXPECT_EQ(report.setup().paperSize, QSizeF(s.StripWidth + 0.2, s.StripHeight + 0.2));
    // The strip sits 0.1 in from the left and top, centred on a page 0.2 larger each way.
    EXPECT_EQ(report.placements(0).value(0).rect, QRectF(0.1, 0.1, s.StripWidth, s.StripHeight));
}

TEST(RecordPreview45, StarsFollowThePrintStarsBoxWhateverTheSetting)
{
    PictureHome home;
    StripSettings s = StripSettings::defaults("45");
    // NoStars is on, yet the record's starprint alone decides whether stars appear.
    s.NoStars = true;
    struct Case {
        bool starprint;
        const char *simage;
        bool shown;
        bool builtIn;
    } cases[] = {{false, "RedStar.GIF", false, false}, {true, "RedStar.GIF", true, false}, {true, "Gone.GIF", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.simage);
        PreviewRecord r = record45();
        r.starprint = c.starprint;
        r.simage = c.simage;
        r.startop = 0.42;
        r.starleft = 0.603;
        r.starright = 2.23;
        const QList<BandElement> e = previewReport45(r, s, home.pictures).elements(0);
        const BandElement *left = element(e, "Dm45StarLeft");
        const BandElement *right = element(e, "Dm45StarRight");
        ASSERT_EQ(left != nullptr, c.shown);
        ASSERT_EQ(right != nullptr, c.shown);
        if (!c.shown)
            continue;
        // Both stars share the record's top, each takes its own left edge, and both have the fixed
        // kStarWidth by kStarHeight size.
        EXPECT_EQ(left->rect, QRectF(0.603, 0.42, kStarWidth, kStarHeight));
        EXPECT_EQ(right->rect, QRectF(2.23, 0.42, kStarWidth, kStarHeight));
        if (c.builtIn)
            EXPECT_EQ(left->image, home.pictures.builtInStar());
        else
            EXPECT_EQ(left->image.pixelColor(3, 3), QColor(Qt::red));
    }
}

// ------------------------------------------------------------------ star nudges

TEST(StarNudges, EachNudgeMovesOneHundredthOfAnInch)
{
    const StarPositions start{0.42, 0.2, 2.8}; // top, left, right
    struct Case {
        StarNudge nudge;
        double top, left, right;
    } cases[] = {
        {StarNudge::LeftStarLeft, 0.42, 0.19, 2.8},  {StarNudge::LeftStarRight, 0.42, 0.21, 2.8},
        {StarNudge::RightStarLeft, 0.42, 0.2, 2.79}, {StarNudge::RightStarRight, 0.42, 0.2, 2.81},
        {StarNudge::Widen, 0.42, 0.19, 2.81},        {StarNudge::Narrow, 0.42, 0.21, 2.79},
        {StarNudge::Up, 0.41, 0.2, 2.8},             {StarNudge::Down, 0.43, 0.2, 2.8},
    };
    // Each nudge moves by 0.01. Widen takes left 0.2 to 0.19 and right 2.8 to 2.81, Narrow does
    // the reverse, Up lowers top and Down raises it.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.nudge));
        const StarPositions p = nudgeStars(start, c.nudge);
        EXPECT_DOUBLE_EQ(p.top, c.top);
        EXPECT_DOUBLE_EQ(p.left, c.left);
        EXPECT_DOUBLE_EQ(p.right, c.right);
    }
}

TEST(StarNudges, WidenTwiceOnTheRecordStoresThreeDecimals)
{
    TestDatabase tdb;
    QSqlQuery q(tdb.db());
    // With recs emptied, the one inserted row is the row the DataSet opens on, so AdjustStar acts
    // on it.
    ASSERT_TRUE(q.exec("DELETE FROM recs"));
    ASSERT_TRUE(q.exec("INSERT INTO recs (RECNUM, ARTISTA, STARTOP, STARLEFT, STARRIGHT) VALUES (1, 'X', 0.42, 0.2, 2.8)"));
    DataSet ds("recs", tdb.db());
    ASSERT_TRUE(ds.open());
    // AdjustStar changes the open DataSet's current row and returns the new positions; two Widens
    // take left from 0.2 to 0.18 and right from 2.8 to 2.82.
    AdjustStar(ds, StarNudge::Widen);
    const StarPositions p = AdjustStar(ds, StarNudge::Widen);
    EXPECT_EQ(p.leftText(), "0.18");
    EXPECT_EQ(p.rightText(), "2.82");
    // The SQL read follows post, so it sees what post wrote; top must still be 0.42.
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(q.exec("SELECT STARLEFT, STARRIGHT, STARTOP FROM recs") && q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0.18);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.82);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0.42);
    // Many nudges never gather float noise past three decimals.
    for (int i = 0; i < 30; ++i)
        AdjustStar(ds, StarNudge::Down);
    // Thirty Down nudges from 0.42 must give 0.72 within EXPECT_DOUBLE_EQ's few units in the last
    // place, so drift from repeated 0.01 steps would fail this check.
    EXPECT_DOUBLE_EQ(ds.number("STARTOP"), 0.72);
}

// ------------------------------------------------------------------ missing background

class RecordBackground : public ::testing::Test
{
protected:
    // Every test starts from an empty recs table, so the row add inserts with RECNUM 1 is the only
    // one a DataSet opens on.
    void SetUp() override
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec("DELETE FROM recs"));
    }
    // The artist fills both ARTISTA and DISPARTIST, and the song and title are both CRAZY, which
    // is how the prompt and caption name the record. The key returned is the one stored() looks up
    // by RLOC.
    qint64 add(const QString &artist, const QString &pb, const QString &bimage)
    {
        QSqlQuery q(tdb.db());
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, TITLEA1, PB, BIMAGE) VALUES (1, ?, ?, 'CRAZY', 'CRAZY', ?, ?)");
        q.addBindValue(artist);
        q.addBindValue(artist);
        q.addBindValue(pb);
        q.addBindValue(bimage);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    QString stored(qint64 key)
    {
        QSqlQuery q(tdb.db());
        q.prepare("SELECT BIMAGE FROM recs WHERE RLOC = ?");
        q.addBindValue(key);
        return q.exec() && q.next() ? q.value(0).toString() : QString("<none>");
    }

    PictureHome home;
    TestDatabase tdb;
    ScriptedPrompter prompter;
};

TEST_F(RecordBackground, DeletedFileAsksForANewOneAndSavesIt)
{
    // Each speed must open its own strips folder and preview at the size of that speed's
    // PictureHome picture.
    struct Case {
        const char *pb;
        const char *folderEnd;
        QSize preview;
        const char *chosen;
    } cases[] = {{"45", "45 Strips/", {300, 100}, "Green 1.BMP"}, {"78", "78 Strips/", {300, 50}, "78Blue.BMP"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pb);
        prompter.clear();
        // Clearing recs between cases keeps the new row the only one and avoids a second RECNUM 1.
        QSqlQuery(tdb.db()).exec("DELETE FROM recs");
        const qint64 key = add("PATSY CLINE", c.pb, "Deleted.BMP");
        DataSet ds("recs", tdb.db());
        ASSERT_TRUE(ds.open());
        MissingPictureRequest asked;
        // The chooser records the request it got and answers with this case's file, which exists
        // in the matching folder.
        const bool changed = CheckRecordBackground(ds, home.folders, [&](const MissingPictureRequest &r) {
            asked = r;
            return QString(c.chosen);
        });
        EXPECT_TRUE(changed);
        EXPECT_EQ(prompter.texts(), QStringList{"The title strip background image can not be found.\n"
                                                "for PATSY CLINE/CRAZY.\nSelect a background image now."});
        EXPECT_TRUE(asked.folder.endsWith(c.folderEnd)) << asked.folder.toStdString();
        EXPECT_EQ(asked.caption, "PATSY CLINE/CRAZY Title Strip Image");
        EXPECT_EQ(asked.previewSize, c.preview);
        // The chosen name reaches the table while the DataSet is out of edit, so
        // CheckRecordBackground posts the change itself.
        EXPECT_EQ(stored(key), c.chosen);
        EXPECT_FALSE(ds.isEditing());
        // Shown again: the file is there now, nothing is asked.
        prompter.clear();
        // Now that the stored name points at an existing file, the check returns false and shows
        // nothing.
        EXPECT_FALSE(CheckRecordBackground(ds, home.folders, [](const MissingPictureRequest &) {
            ADD_FAILURE() << "asked again";
            return QString();
        }));
        EXPECT_TRUE(prompter.texts().isEmpty());
    }
}

TEST_F(RecordBackground, EmptyArtistOnlyWarns)
{
    // An artist of only spaces counts as blank: the check warns, never calls the chooser, returns
    // false and leaves BIMAGE as it was.
    const qint64 key = add("  ", "45", "Deleted.BMP");
    DataSet ds("recs", tdb.db());
    ASSERT_TRUE(ds.open());
    EXPECT_FALSE(CheckRecordBackground(ds, home.folders, [](const MissingPictureRequest &) {
        ADD_FAILURE() << "a blank record asks for no picture";
        return QString("Green 1.BMP");
    }));
    EXPECT_EQ(prompter.texts(), QStringList{"You have a record with no artist name.\n"
                                            "This is probably a blank record and should be deleted."});
    EXPECT_EQ(stored(key), "Deleted.BMP");
}

// ------------------------------------------------------------------ pictures for selected records

class AssignPictures : public RecordsFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the inserts below use its database.
        RecordsFixture::SetUp();
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, TITLEA1, PB, BIMAGE, SIMAGE, STARPRINT,"
                              " DOMODIFY, MODDATE, SMODDATE) VALUES (?, ?, ?, 'SONG', '45', 'Red 1.BMP', 'BlackStar.GIF',"
                              " 0, ?, '2001-02-03', '2001-02-03')"));
        for (int i = 1; i <= 40; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString("ARTIST %1").arg(i));
            q.addBindValue(QString("ARTIST %1").arg(i));
            q.addBindValue(i == 40 ? 1 : 0); // a stale work mark outside the selection
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            keys << q.lastInsertId().toLongLong();
        }
        // 25 rows, not in one block: two of every three.
        for (int i = 0; selected.size() < 25; ++i)
            if (i % 3 != 0)
                selected << keys.at(i);
    }
    // keys holds the forty keys in insert order. selected takes the indexes that are not multiples
    // of 3: indexes 1 to 35 give 24 keys and index 37 the 25th. Indexes 38 and 39 stay outside,
    // including the last row with its stale mark.
    QList<qint64> keys;
    QList<qint64> selected;
};

TEST_F(AssignPictures, BackgroundReachesExactlyTheSelectedRowsAndLeavesNoWorkMark)
{
    const QString file = "Blue 'O' 2.BMP"; // a quote in a name is just a character
    // The first answer confirms the assignment and the second declines to unselect, which is why
    // clearSelection comes back false.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::No);
    // Passed with no DataSet and no per-row callback, plus a fixed date that only the chosen rows'
    // MODDATE may take.
    const BulkCommandResult result = RecordPictures(tdb.db()).assignToSelected(selected, RecordPictures::Kind::Background,
                                                                               file, true, nullptr, {}, QDate(2026, 5, 6));
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.clearSelection);
    EXPECT_EQ(prompter.texts(), (QStringList{"Assign Blue 'O' 2.BMP to selected records?",
                                             "All selected records have been assigned Blue 'O' 2.BMP background image.\n"
                                             "Click \"Yes\" to unselect the records."}));
    const QVariantList bimage = column("BIMAGE");
    const QVariantList moddate = column("MODDATE");
    const QVariantList starprint = column("STARPRINT");
    for (int i = 0; i < keys.size(); ++i) {
        const bool chosen = selected.contains(keys[i]);
        EXPECT_EQ(bimage[i].toString(), chosen ? file : QString("Red 1.BMP")) << i;
        EXPECT_EQ(moddate[i].toString(), chosen ? "2026-05-06" : "2001-02-03") << i;
        EXPECT_EQ(starprint[i].toInt(), 0) << i; // MarkStars is for stars only
    }
    // The last row's stale mark was outside the selection, yet it is 0 too, so the run clears
    // marks across the table.
    for (const QVariant &mark : column("DOMODIFY"))
        EXPECT_EQ(mark.toInt(), 0);
}

TEST_F(AssignPictures, NoAnswerChangesNothing)
{
    // A single No to the confirmation stops the run before any row changes.
    prompter.answer(Prompter::Answer::No);
    const BulkCommandResult result =
        RecordPictures(tdb.db()).assignToSelected(selected, RecordPictures::Kind::Star, "RedStar.GIF", true);
    EXPECT_FALSE(result.changed);
    for (const QVariant &v : column("SIMAGE"))
        EXPECT_EQ(v.toString(), "BlackStar.GIF");
}

TEST_F(AssignPictures, StarWithMarkStarsPrintsAndPlacesTheStarsOfEachSelectedRow)
{
    for (bool markStars : {true, false}) {
        SCOPED_TRACE(markStars);
        prompter.clear();
        // Each pass resets the star fields so it does not see the previous pass's results. Setting
        // STARLEFT to NULL tells placed rows from untouched ones.
        QSqlQuery(tdb.db()).exec("UPDATE recs SET STARPRINT = 0, SIMAGE = 'BlackStar.GIF', STARLEFT = NULL");
        DataSet ds("recs", tdb.db());
        ASSERT_TRUE(ds.open());
        // The DataSet is parked on the second key to check that it returns there after walking the
        // selected rows.
        ASSERT_TRUE(ds.locate(keys[1]));
        QList<qint64> placed;
        prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes);
        const BulkCommandResult result = RecordPictures(tdb.db()).assignToSelected(
            selected, RecordPictures::Kind::Star, "RedStar.GIF", markStars, &ds, [&](DataSet &row) {
                placed << row.key();
                StripSettings s = StripSettings::defaults("45");
                // The measuring function answers 1.4 for any text and font, so the positions
                // expected below, 0.603 and 2.23, do not depend on font metrics.
                AutoPositionStars(row, s, 0.03, [](const QString &, const QFont &) { return 1.4; });
            });
        EXPECT_TRUE(result.clearSelection);
        // The callback sees each selected row once, in selection order.
        EXPECT_EQ(placed, selected);
        EXPECT_EQ(ds.key(), keys[1]); // back on the row it was on
        EXPECT_EQ(prompter.texts().value(1), "All selected records have been assigned RedStar.GIF star image.\n"
                                             "Click \"Yes\" to unselect the records.");
        const QVariantList simage = column("SIMAGE");
        const QVariantList starprint = column("STARPRINT");
        const QVariantList left = column("STARLEFT");
        const QVariantList right = column("STARRIGHT");
        for (int i = 0; i < keys.size(); ++i) {
            const bool chosen = selected.contains(keys[i]);
            EXPECT_EQ(simage[i].toString(), chosen ? "RedStar.GIF" : "BlackStar.GIF") << i;
            EXPECT_EQ(starprint[i].toInt(), chosen && markStars ? 1 : 0) << i;
            if (chosen) {
                EXPECT_DOUBLE_EQ(left[i].toDouble(), 0.603) << i;
                EXPECT_DOUBLE_EQ(right[i].toDouble(), 2.23) << i;
            } else {
                EXPECT_TRUE(left[i].isNull()) << i;
            }
        }
        for (const QVariant &mark : column("DOMODIFY"))
            EXPECT_EQ(mark.toInt(), 0);
    }
}
