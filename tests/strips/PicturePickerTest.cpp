/*
 * Tests the two picture choosers, TGraphicF for strip backgrounds and TStarsF for stars, against a
 * temporary program folder filled with generated pictures. PictureFolder builds that folder and
 * the PicturePickRequest each dialog is given. Each test then either calls the static pick(), runs
 * exec() with an accept queued on the event loop, or drives the file list directly and reads back
 * the file-name label, the preview pixmap and choice(). A ScriptedPrompter records every message
 * the dialogs raise, so tests can check how many were shown, their kind and their exact text.
 */
#include "strips/ui/TGraphicF.h"
#include "strips/ui/TStarsF.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A program folder with a "45 Strips" folder holding the given pictures.
struct PictureFolder {
    // Declared first so the temporary home exists before the constructor body creates the picture
    // folder inside it; its path() also gives the program folder name the empty-folder message
    // quotes.
    TempHome home;
    // Full path of the picture folder with a trailing '/', so a file name can be appended
    // directly, as request() and the vanished-file test do.
    QString folder;
    // name defaults to "45 Strips"; the star test passes "Stars" to get a separate, empty folder.
    explicit PictureFolder(const QStringList &files, const QString &name = QStringLiteral("45 Strips"))
    {
        QDir(home.path()).mkdir(name);
        folder = home.file(name) + QLatin1Char('/');
        for (const QString &f : files) {
            // Every picture is the same small red image; only the fact that a loadable file of
            // that name exists matters to the pickers.
            QImage img(30, 10, QImage::Format_RGB32);
            img.fill(Qt::red);
            // A null format lets QImage choose from the suffix; names ending in .gif, in any case,
            // are forced to PNG content, so the file is still written when no GIF writer is
            // available.
            img.save(folder + f, f.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? "PNG" : nullptr);
        }
    }
    // The heading name is always "45 Strips", even for a folder made under another name; multi is
    // what the tests later see as the assign-to-selected box being enabled.
    PicturePickRequest request(const QString &current, bool multi = false) const
    {
        return {folder, QStringLiteral("45 Strips"), current, QSize(300, 100), multi, QString()};
    }
};

} // namespace

// With no pictures at all, pick() shows exactly one Error prompt and returns a result that is not
// accepted.
TEST(PicturePickers, EmptyBackgroundFolderIsReportedAndCancels)
{
    PictureFolder pictures({});
    ScriptedPrompter prompter;
    const PicturePickResult r = TGraphicF::pick(pictures.request(QStringLiteral("Red 1.BMP")));
    EXPECT_FALSE(r.accepted);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().at(0).kind, Prompter::Kind::Error);
    // The message names the folder relative to the program folder, so only the last component of
    // the temporary home's path is expected, e.g. "<home>/45 Strips folder.".
    const QString programFolder = QDir(pictures.home.path()).dirName();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("There are no images in the proper folder.\nPlease place your 45 Strips "
                                                  "images in the\n")
                                       + programFolder + QStringLiteral("/45 Strips folder."));
}

// Constructing the dialog directly gives the same check: exec() returns Rejected at once, after
// the same message.
TEST(PicturePickers, EmptyFolderShownDirectlyAlsoClosesWithCancel)
{
    PictureFolder pictures({});
    ScriptedPrompter prompter;
    TGraphicF dialog(pictures.request(QString()));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("There are no images in the proper folder.")));

    // The star picker has no such check.
    PictureFolder stars({}, QStringLiteral("Stars"));
    TStarsF starDialog({stars.folder, QStringLiteral("Stars"), QString(), QSize(73, 72), false, QString()});
    // The zero-delay timer fires only once exec() has started its event loop; without it exec()
    // would wait for a user and the test would hang.
    QTimer::singleShot(0, &starDialog, &QDialog::accept);
    EXPECT_EQ(starDialog.exec(), QDialog::Accepted);
    // Still only the one message from the background picker, so the empty star folder raised
    // nothing.
    EXPECT_EQ(prompter.shown().size(), 1);
}

// The current file given in the request is selected on opening, and its name and preview are
// shown.
TEST(PicturePickers, CurrentFileIsSelectedAndAVanishedFileSaysSo)
{
    PictureFolder pictures({QStringLiteral("Blue.bmp"), QStringLiteral("Red 1.BMP"), QStringLiteral("Gold.jpg")});
    TGraphicF dialog(pictures.request(QStringLiteral("Red 1.BMP")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Title Strip Background Images"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("LbHeading"))->text(), QStringLiteral("Select a 45 Strips File"));
    ASSERT_EQ(dialog.fileList()->count(), 3);
    EXPECT_EQ(dialog.fileList()->currentItem()->text(), QStringLiteral("Red 1.BMP"));
    EXPECT_EQ(dialog.fileNameLabel()->text(), QStringLiteral("Red 1.BMP"));
    EXPECT_FALSE(dialog.previewLabel()->pixmap().isNull());

    // Another file taken away after the listing: clicking it tells the user.
    ASSERT_TRUE(QFile::remove(pictures.folder + QStringLiteral("Gold.jpg")));
    // The three names are listed alphabetically, so row 1 is Gold.jpg; the entry stays in the list
    // because the listing was taken when the dialog was built, and selecting it finds no file.
    dialog.fileList()->setCurrentRow(1);
    EXPECT_EQ(dialog.fileNameLabel()->text(), QStringLiteral("No image found - Select a new image"));
    EXPECT_TRUE(dialog.previewLabel()->pixmap().isNull());

    // Going back to a file that still exists puts its name back in the label.
    dialog.fileList()->setCurrentRow(0);
    EXPECT_EQ(dialog.fileNameLabel()->text(), QStringLiteral("Blue.bmp"));
}

// The same flow runs with the multi flag off and then on: the box starts unchecked and is enabled
// only when allowed.
TEST(PicturePickers, AssignToSelectedOnlyWhenTheCallerAllowsIt)
{
    PictureFolder pictures({QStringLiteral("Red 1.BMP")});
    for (bool allowed : {false, true}) {
        TGraphicF dialog(pictures.request(QStringLiteral("Red 1.BMP"), allowed));
        QCheckBox *multi = dialog.findChild<QCheckBox *>(QStringLiteral("CbMultiBG"));
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->isEnabled(), allowed);
        EXPECT_FALSE(multi->isChecked());
        // setChecked works on a disabled box from code, so when it is not allowed this checks that
        // the dialog itself ignores the box in the result.
        multi->setChecked(true);
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
        const PicturePickResult r = dialog.choice();
        EXPECT_TRUE(r.accepted);
        EXPECT_EQ(r.file, QStringLiteral("Red 1.BMP"));
        EXPECT_EQ(r.assignToSelected, allowed);
    }
    // With an empty current file the star picker shows the no-image text, and it has its own
    // CbMultiStar box.
    TStarsF stars(pictures.request(QString(), true));
    EXPECT_NE(stars.findChild<QCheckBox *>(QStringLiteral("CbMultiStar")), nullptr);
    EXPECT_EQ(stars.fileNameLabel()->text(), QStringLiteral("No image found - Select a new image"));
}
