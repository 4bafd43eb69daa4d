/*
 * Tests the sleeve image helpers and the commands built on them. Free functions build file names
 * for pasted pictures, pick the first unused counter in a folder, save pictures as JPEG in a
 * folder they create, and take a picture from clipboard data. SleeveSlotsTest runs SleeveSlots
 * over one record of a test database: changes go through a DataSet that must be posted before the
 * SLVIMAGE columns hold them, while ScriptedPrompter supplies answers and records the texts shown.
 * The last tests cover SleeveOrder moves, SleevePictureCache scaling and fallback to the generic
 * sleeve, and SleeveEnlargeBounds stored in an ini file.
 */
#include "platform/DataSet.h"
#include "reports/SleeveImages.h"
#include "reports/SleevePictures.h"
#include "reports/SleeveSlots.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QImage picture(const QSize &size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte makes the file exist and be non-empty while not being a picture, which the
    // broken.jpg case relies on.
    f.write("x");
}

} // namespace

TEST(SleeveFileNames, PasteBaseReplacesEveryCharacterAFileNameCannotHold)
{
    struct Case {
        const char *artist;
        const char *song;
        const char *base;
    };
    // Apostrophe, ?, /, \, :, *, ", <, > and | each become '_'; outer spaces are trimmed; artist
    // and song are joined by '_' even when one is empty; accented letters stay.
    const Case cases[] = {
        {"CONNIE FRANCIS", "Who's Sorry Now?", "CONNIE FRANCIS_Who_s Sorry Now_"},
        {"  AC/DC ", " Back\\In:Black* ", "AC_DC_Back_In_Black_"},
        {"THE \"5\" <ROYALES>", "Dedicated | To You", "THE _5_ _ROYALES__Dedicated _ To You"},
        {"", "Instrumental", "_Instrumental"},
        {"BOBBY DARIN", "", "BOBBY DARIN_"},
        {"ÉDITH PIAF", "Non, je ne regrette rien", "ÉDITH PIAF_Non, je ne regrette rien"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SleeveImages::pasteBaseName(QString::fromUtf8(c.artist), QString::fromUtf8(c.song)),
                  QString::fromUtf8(c.base))
            << c.artist << " / " << c.song;
    }
}

TEST(SleeveFileNames, LongArtistAndTitleStillFitASlotAndTheFileSystem)
{
    // DISPARTIST holds 130 characters and SONGA 125: together more than a
    // slot's 250.
    const QString base = SleeveImages::pasteBaseName(QString(130, QChar(0x00c9)), QString(125, QLatin1Char('A')));
    // " 4(1000).jpg" is the longest ending the test allows for: slot 4 and copy counter 1000.
    const QString name = base + QStringLiteral(" 4(1000).jpg");
    EXPECT_LE(name.size(), 250);
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(base.startsWith(QString(100, QChar(0x00c9))));
}

TEST(SleeveFileNames, CounterFollowsTheTakenNames)
{
    TempHome home;
    const QString folder = home.path();
    EXPECT_EQ(SleeveImages::freePasteName(folder, "ABBA_Waterloo", 2), "ABBA_Waterloo 2.jpg");
    touch(folder + "/ABBA_Waterloo 2.jpg");
    // The counter goes in brackets after the slot number, before ".jpg".
    EXPECT_EQ(SleeveImages::freePasteName(folder, "ABBA_Waterloo", 2), "ABBA_Waterloo 2(1).jpg");
    // Slot 1 is still free under its own ending.
    EXPECT_EQ(SleeveImages::freePasteName(folder, "ABBA_Waterloo", 1), "ABBA_Waterloo 1.jpg");
    touch(folder + "/ABBA_Waterloo 2(1).jpg");
    touch(folder + "/ABBA_Waterloo 2(3).jpg");
    // The lowest free counter is taken, filling the gap between (1) and (3).
    EXPECT_EQ(SleeveImages::freePasteName(folder, "ABBA_Waterloo", 2), "ABBA_Waterloo 2(2).jpg");
    // Past a thousand copies the counting goes on rather than reuse a name.
    for (int k = 2; k <= 1000; ++k)
        touch(folder + QStringLiteral("/ABBA_Waterloo 2(%1).jpg").arg(k));
    EXPECT_EQ(SleeveImages::freePasteName(folder, "ABBA_Waterloo", 2), "ABBA_Waterloo 2(1001).jpg");
}

TEST(SleeveFileNames, SavedPasteIsAJpegInAFolderMadeForIt)
{
    TempHome home;
    const QString folder = home.file("Sleeve Images");
    const SleeveImages::SaveResult r =
        SleeveImages::savePasted(picture({64, 48}, Qt::red), folder, "BUDDY HOLLY", "Peggy Sue", 3);
    ASSERT_TRUE(r.saved) << r.error.toStdString();
    EXPECT_EQ(r.name, "BUDDY HOLLY_Peggy Sue 3.jpg");
    QImageReader reader(folder + "/" + r.name);
    // QImageReader judges the file by its content, so "jpeg" shows the bytes really are JPEG
    // whatever the ending.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(64, 48));
}

TEST(SleeveFileNames, ClipboardWithTextOnlyHoldsNoPicture)
{
    QMimeData text;
    text.setText("Hound Dog");
    EXPECT_TRUE(SleeveImages::clipboardImage(&text).isNull());
    // Null clipboard data is answered with a null image rather than failing.
    EXPECT_TRUE(SleeveImages::clipboardImage(nullptr).isNull());
    QMimeData image;
    image.setImageData(picture({8, 8}, Qt::blue));
    EXPECT_EQ(SleeveImages::clipboardImage(&image).size(), QSize(8, 8));
}

// The commands on a record of the default database, with the Sleeve Images
// folder in a temporary program folder.
class SleeveSlotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One record with slots 1 and 3 filled and 2 and 4 empty; the folder is only named here
        // and not created, which the paste test relies on.
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec("DELETE FROM recs"));
        ASSERT_TRUE(q.exec("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, TITLEA1, SLVIMAGE1, SLVIMAGE3)"
                           " VALUES (1, 'CONNIE FRANCIS', 'CONNIE FRANCIS', 'Who''s Sorry Now?', 'WHO''S SORRY NOW?',"
                           " 'front.jpg', 'label.jpg')"));
        ASSERT_TRUE(record.open());
        ASSERT_EQ(record.position(), 0);
        folder = home.file("Sleeve Images");
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // Reads the column straight from the database, so it sees only what post has stored.
    QString stored(int slot)
    {
        QSqlQuery q(tdb.db());
        q.exec(QStringLiteral("SELECT SLVIMAGE%1 FROM recs").arg(slot));
        q.next();
        return q.value(0).toString();
    }

    // Members are built in declaration order, so tdb exists before record is built from tdb.db().
    TestDatabase tdb;
    TempHome home;
    QString folder;
    DataSet record{QStringLiteral("recs"), tdb.db()};
    ScriptedPrompter prompter;
};

TEST_F(SleeveSlotsTest, TwoPastesIntoOneSlotGiveTwoFiles)
{
    SleeveSlots slots(record, folder);
    // A paste starts editing the record; the second paste into the same slot gets a counter rather
    // than overwriting the first file.
    ASSERT_TRUE(slots.paste(2, picture({40, 40}, Qt::red), false));
    EXPECT_TRUE(record.isEditing());
    EXPECT_EQ(slots.name(2), "CONNIE FRANCIS_Who_s Sorry Now_ 2.jpg");
    ASSERT_TRUE(slots.paste(2, picture({40, 40}, Qt::green), false));
    EXPECT_EQ(slots.name(2), "CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg");
    // Sorted by name, "2(1).jpg" comes before "2.jpg" because '(' sorts before '.'.
    EXPECT_EQ(files(), (QStringList{"CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg", "CONNIE FRANCIS_Who_s Sorry Now_ 2.jpg"}));
    // With the explain flag false, no text is shown.
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_TRUE(record.post());
    EXPECT_EQ(stored(2), "CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg");
    EXPECT_EQ(stored(1), "front.jpg");
}

TEST_F(SleeveSlotsTest, PasteExplainsWhenAskedAndRefusesAClipboardWithoutAPicture)
{
    SleeveSlots slots(record, folder);
    // A null picture with explain set shows only the not-an-image message, starts no edit, keeps
    // the slot and creates no folder.
    EXPECT_FALSE(slots.paste(1, QImage(), true));
    EXPECT_EQ(prompter.texts(), QStringList{SleeveImages::notAnImageMessage()});
    EXPECT_TRUE(prompter.texts().first().startsWith("The information copied to the clipboard\nis not a valid image"));
    EXPECT_FALSE(record.isEditing());
    EXPECT_EQ(slots.name(1), "front.jpg");
    EXPECT_FALSE(QDir(folder).exists()); // nothing was made

    prompter.clear();
    // A valid picture with explain set shows the explanation instead.
    ASSERT_TRUE(slots.paste(1, picture({10, 10}, Qt::black), true));
    EXPECT_EQ(prompter.texts(), QStringList{SleeveImages::pasteExplanation()});
    EXPECT_EQ(slots.name(1), "CONNIE FRANCIS_Who_s Sorry Now_ 1.jpg");
}

TEST_F(SleeveSlotsTest, ClearingAsksAndKeepsTheFile)
{
    QDir().mkpath(folder);
    touch(folder + "/front.jpg");
    SleeveSlots slots(record, folder);
    // Cancel keeps the slot; Ok empties the slot but leaves the file on disk.
    prompter.answer(Prompter::Answer::Cancel);
    EXPECT_FALSE(slots.clear(1));
    EXPECT_EQ(slots.name(1), "front.jpg");
    prompter.answer(Prompter::Answer::Ok);
    EXPECT_TRUE(slots.clear(1));
    EXPECT_EQ(prompter.lastText(), SleeveImages::clearQuestion());
    ASSERT_TRUE(record.post());
    EXPECT_EQ(stored(1), "");
    EXPECT_TRUE(QFile::exists(folder + "/front.jpg"));
    // An empty slot has nothing to clear and asks nothing.
    EXPECT_FALSE(slots.clear(2));
    // Both scripted answers were used and the empty-slot clear consumed none.
    EXPECT_EQ(prompter.unansweredLeft(), 0);
}

TEST_F(SleeveSlotsTest, ReorderingLeavesEmptySlotsEmpty)
{
    SleeveSlots slots(record, folder);
    // Entries are indexed from 0, so entry 1 is slot 2 (empty, shown with the no-image text) and
    // entry 2 is slot 3.
    SleeveOrder order(slots.names());
    EXPECT_EQ(order.entryText(1), SleeveImages::noImageText());
    EXPECT_EQ(order.entryText(2), "label.jpg");
    // Slot 3 to the top, one step at a time, the moved entry followed.
    int at = order.moveUp(2);
    EXPECT_EQ(at, 1);
    at = order.moveUp(at);
    EXPECT_EQ(at, 0);
    EXPECT_FALSE(order.canMoveUp(0));
    EXPECT_TRUE(order.canMoveDown(0));
    EXPECT_FALSE(order.canMoveDown(3));
    EXPECT_EQ(order.moveDown(3), 3);
    // Slot 3's file moves to slot 1, the others shift down, and the empty slots stay empty.
    ASSERT_TRUE(slots.reorder(order.names()));
    ASSERT_TRUE(record.post());
    EXPECT_EQ(stored(1), "label.jpg");
    EXPECT_EQ(stored(2), "front.jpg");
    EXPECT_EQ(stored(3), "");
    EXPECT_EQ(stored(4), "");
}

TEST_F(SleeveSlotsTest, ChosenFileGoesIntoTheSlotOfARecordBeingAdded)
{
    // A record being added can take a file name; assign keeps it in Insert state with the other
    // three slots empty.
    ASSERT_TRUE(record.insert());
    SleeveSlots slots(record, folder);
    EXPECT_TRUE(slots.hasRecord());
    ASSERT_TRUE(slots.assign(4, "back.png"));
    EXPECT_EQ(record.state(), DataSet::State::Insert);
    EXPECT_EQ(slots.names(), (QStringList{"", "", "", "back.png"}));
}

TEST(SleevePictureCacheTest, LargeScanIsReadScaledOnceAndMissingFilesShowTheGenericSleeve)
{
    TempHome home;
    const QString folder = home.path();
    ASSERT_TRUE(picture({1200, 900}, Qt::darkGreen).save(folder + "/scan.jpg", "JPG"));
    SleevePictureCache cache(8);
    // The name is trimmed of spaces; 1200 x 900 fitted into 100 x 100 keeps 4:3, giving 100 x 75.
    const QImage thumb = cache.picture(folder, " scan.jpg ", {100, 100});
    EXPECT_EQ(thumb.size(), QSize(100, 75));
    EXPECT_EQ(cache.picture(folder, "scan.jpg", {100, 100}).size(), QSize(100, 75));
    EXPECT_EQ(cache.reads(), 1);
    // Every small box comes from that one reading; a large one reads again.
    EXPECT_EQ(cache.picture(folder, "scan.jpg", {170, 154}, SleevePictureCache::Fit::Stretch).size(), QSize(170, 154));
    EXPECT_EQ(cache.picture(folder, "scan.jpg", {300, 300}).size(), QSize(300, 225));
    EXPECT_EQ(cache.reads(), 1);
    // A 1000-pixel box costs a second read of the file.
    EXPECT_EQ(cache.picture(folder, "scan.jpg", {1000, 1000}).size(), QSize(1000, 750));
    EXPECT_EQ(cache.reads(), 2);

    const QImage generic = SleevePictures::genericSleeve({100, 100});
    // A missing file and a blank name both give the generic sleeve at the requested size.
    EXPECT_EQ(cache.picture(folder, "gone.jpg", {100, 100}), generic);
    EXPECT_EQ(cache.picture(folder, "   ", {100, 100}), generic);
    // A file that is not a picture is shown as the generic sleeve too.
    touch(folder + "/broken.jpg");
    EXPECT_EQ(cache.picture(folder, "broken.jpg", {100, 100}), generic);
    // A file replaced under the same name is read again.
    QFile::remove(folder + "/scan.jpg");
    ASSERT_TRUE(picture({300, 600}, Qt::blue).save(folder + "/scan.jpg", "JPG"));
    // After replacement, 300 x 600 fitted into 100 x 100 gives 50 x 100, so the cache did not
    // return the old picture.
    EXPECT_EQ(cache.picture(folder, "scan.jpg", {100, 100}).size(), QSize(50, 100));
}

TEST(SleeveEnlargeBoundsTest, DefaultsAndStoredBounds)
{
    TempHome home;
    const QString ini = home.file("SLX6.ini");
    // With no ini file yet, load gives the defaults.
    const SleeveEnlargeBounds d = SleeveEnlargeBounds::load(ini);
    EXPECT_EQ(d.top, 130);
    EXPECT_EQ(d.left, 240);
    EXPECT_EQ(d.height, 693);
    EXPECT_EQ(d.width, 700);
    SleeveEnlargeBounds b{-20, 15, 900, 1000};
    ASSERT_TRUE(b.save(ini));
    const SleeveEnlargeBounds back = SleeveEnlargeBounds::load(ini);
    // The negative top of -20 comes back as 0; the other three values come back as saved.
    EXPECT_EQ(back.top, 0);
    EXPECT_EQ(back.left, 15);
    EXPECT_EQ(back.height, 900);
    EXPECT_EQ(back.width, 1000);
}
