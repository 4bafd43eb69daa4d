/*
 * Checks the pictures shipped beside the executable and the default-picture logic. Every listed
 * strip and star picture must load, and strips must have fixed width-to-height ratios. Stars must
 * have a transparent ground. A missing default must be reported once and then replaced through the
 * chooser callback. Folder listings must come back sorted by name and hold only picture files.
 */
#include "app/DefaultPictures.h"
#include "app/ProgramFolders.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(ShippedPictures, StripsHaveClassicProportionsAndEveryPictureLoads)
{
    // One shipped folder to check: its name under the binary folder, one picture it must contain,
    // and the width/height ratio every picture in it must have.
    struct Folder {
        QString name;
        QString mustHave;
        double ratio; // width / height, 0 = any
    } folders[] = {
        {"45 Strips", "Red 1.BMP", 3.0},
        {"78 Strips", "78Red.BMP", 6.0},
        {"Stars", "BlackStar.GIF", 0.0},
    };
    for (const Folder &f : folders) {
        const QString dir = TempHome::binDir() + "/" + f.name;
        // picturesIn lists only picture files, so the test needs at least three real pictures in
        // each shipped folder, not just any three files.
        const QStringList pictures = DefaultPictures::picturesIn(dir);
        EXPECT_TRUE(pictures.contains(f.mustHave)) << f.name.toStdString();
        EXPECT_GE(pictures.size(), 3) << f.name.toStdString();
        for (const QString &p : pictures) {
            const QImage img(dir + "/" + p);
            // ASSERT rather than EXPECT, so a picture that fails to decode stops the test before a
            // ratio is taken from a null image's zero height.
            ASSERT_FALSE(img.isNull()) << p.toStdString();
            if (f.ratio > 0) {
                // EXPECT_DOUBLE_EQ allows only a few units of rounding, so the ratio must be
                // exact: a 300 x 100 strip gives 3.0 and passes, while 301 x 100 gives 3.01 and
                // fails.
                EXPECT_DOUBLE_EQ(double(img.width()) / img.height(), f.ratio) << p.toStdString();
            }
        }
    }
    // The built-in strips are held to the same ratios as the files, so a strip from either source
    // has the same shape.
    EXPECT_DOUBLE_EQ(double(DefaultPictures::builtIn45Strip().width()) / DefaultPictures::builtIn45Strip().height(), 3.0);
    EXPECT_DOUBLE_EQ(double(DefaultPictures::builtIn78Strip().width()) / DefaultPictures::builtIn78Strip().height(), 6.0);
    EXPECT_FALSE(DefaultPictures::builtInStar().isNull());
}

TEST(ShippedPictures, StarsHaveATransparentGround)
{
    const QImage star(TempHome::binDir() + "/Stars/BlackStar.GIF");
    ASSERT_TRUE(star.hasAlphaChannel());
    // The corner pixel must be fully transparent (alpha 0), while the centre must be nearly opaque
    // (alpha above 200 of 255).
    EXPECT_EQ(qAlpha(star.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(star.pixel(star.width() / 2, star.height() / 2)), 200);
}

namespace {
// Creates an empty file. Because the ASSERT sits in a void helper, a failed open returns from the
// helper only, and the calling test goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

// The 45 folder holds its default name, the 78 folder stays empty, and the star folder holds only
// Blue.gif. So two of the three defaults are missing.
TEST(DefaultPictures, EachMissingDefaultIsReportedAndReplacedByTheChoice)
{
    TempHome home;
    const ProgramFolders folders = ProgramFolders::forHome(home.path());
    ASSERT_TRUE(folders.createMissing());
    touch(folders.strips45 + "Red 1.BMP");
    touch(folders.stars + "Blue.gif");

    ScriptedPrompter prompter;
    QList<MissingPictureRequest> requests;
    DefaultPictureNames names{"Red 1.BMP", "78Red.BMP", "BlackStar.GIF"};
    // The chooser records each request. It answers with the first picture in the request's folder.
    const bool changed = DefaultPictures::check(names, folders, [&](const MissingPictureRequest &r) {
        requests << r;
        // value(0, currentName) falls back to the current name when the folder is empty. The empty
        // 78 folder therefore keeps "78Red.BMP", and the star folder yields "Blue.gif".
        return DefaultPictures::picturesIn(r.folder).value(0, r.currentName);
    });

    // The star name is the only one that differs afterwards, and check reports that as a change.
    EXPECT_TRUE(changed);
    // One prompt per missing default, in check order (45, 78, star). The 45 strip is found, so it
    // is not reported.
    EXPECT_EQ(prompter.texts(), QStringList({
                                    "The default 78 title strip background image\ncan not be found. Select one now.",
                                    "The default title strip star image\ncan not be found. Select one now.",
                                }));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].caption, "Default 78 Title Strip Image");
    // The preview size depends on the kind of picture: 300 x 50 for a strip and 73 x 72 for a
    // star.
    EXPECT_EQ(requests[0].previewSize, QSize(300, 50));
    EXPECT_EQ(requests[0].folder, folders.strips78);
    EXPECT_EQ(requests[1].caption, "Default Star Image");
    EXPECT_EQ(requests[1].previewSize, QSize(73, 72));
    // The 78 folder is empty: the name stays; the star takes the folder's picture.
    EXPECT_EQ(names.strip45, "Red 1.BMP");
    EXPECT_EQ(names.strip78, "78Red.BMP");
    EXPECT_EQ(names.star, "Blue.gif");
}

TEST(DefaultPictures, WithoutAChooserNothingIsAsked)
{
    TempHome home;
    const ProgramFolders folders = ProgramFolders::forHome(home.path());
    ScriptedPrompter prompter;
    DefaultPictureNames names{"Red 1.BMP", "78Red.BMP", "BlackStar.GIF"};
    // An empty chooser makes check return false without any prompt, even though none of the
    // pictures exist in this empty home.
    EXPECT_FALSE(DefaultPictures::check(names, folders, {}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(names.strip45, "Red 1.BMP");
}

TEST(DefaultPictures, PicturesAreListedInNameOrderAndOtherFilesLeftOut)
{
    TempHome dir;
    for (const char *n : {"b.GIF", "A 2.bmp", "a 1.BMP", "notes.txt", "c.jpeg", "d.PNG"})
        touch(dir.file(n));
    // The order ignores case ("a 1.BMP" comes before "A 2.bmp"). The .txt file is dropped, while
    // .jpeg and .PNG are kept.
    EXPECT_EQ(DefaultPictures::picturesIn(dir.path()).join('|'), "a 1.BMP|A 2.bmp|b.GIF|c.jpeg|d.PNG");
}
