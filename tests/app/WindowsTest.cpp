/*
 * Tests the shell's small windows, each built over ShellFixture and saved as a picture through
 * grabWindow. The missing-picture chooser TMissingGraphicF is built from a MissingPictureRequest,
 * and the tests check its file list, preview, chosen file and handling of an empty folder. The
 * progress window is made current through Progress::setCurrent and driven by a ProgressScope,
 * which shows it, steps it and hides it on leaving scope. The about box's links are collected in
 * the fixture's opened list instead of being opened. The splash and the panel are checked for size
 * and drawing.
 */
#include "app/ui/AboutF.h"
#include "app/ui/MissingGraphicF.h"
#include "app/ui/ProgressF.h"
#include "app/ui/RecSpF.h"
#include "app/ui/SLPanelF.h"
#include "platform/Progress.h"

#include "ShellFixture.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

MissingPictureRequest requestFor(const QString &folder)
{
    // The tests read these values back: the caption as the window title, the size as the preview
    // size, and the file name as the answer when the folder is empty.
    return {folder, QStringLiteral("Default 45 Title Strip Image"), QSize(300, 100), QStringLiteral("Red 1.BMP")};
}

} // namespace

using WindowsTest = ShellFixture;

TEST_F(WindowsTest, MissingPictureDialogPreselectsAndPreviewsTheFirstPicture)
{
    TMissingGraphicF dialog(requestFor(programFolders().strips45));
    EXPECT_EQ(dialog.windowTitle(), "Default 45 Title Strip Image");
    // Without a close button, the dialog can only be left by choosing.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    auto *list = dialog.findChild<QListWidget *>("FileList");
    auto *preview = dialog.findChild<QLabel *>("ImgPreview");
    ASSERT_TRUE(list && preview);
    EXPECT_EQ(preview->size(), QSize(300, 100));
    // The first file is selected and previewed as soon as the dialog opens.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.selectedFile(), list->item(0)->text());
    EXPECT_FALSE(preview->pixmap().isNull());
    EXPECT_TRUE(dialog.findChild<QPushButton *>("BtAdd")->isHidden()); // only for an empty folder

    const QImage shot = grabWindow(dialog, "missing-picture");
    EXPECT_FALSE(shot.isNull());

    // Another choice is previewed and becomes the answer; Escape keeps it.
    list->setCurrentRow(2);
    EXPECT_EQ(dialog.selectedFile(), list->item(2)->text());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFile(), list->item(2)->text());
}

TEST_F(WindowsTest, MissingPictureDialogOnAnEmptyFolderLetsTheUserGoOn)
{
    // A fresh empty folder, so the dialog has no files to list.
    TempHome empty;
    TMissingGraphicF dialog(requestFor(empty.path()));
    grabWindow(dialog, "missing-picture-empty");
    auto *ok = dialog.findChild<QPushButton *>("BtOK");
    ASSERT_TRUE(ok);
    // OK stays enabled with nothing to pick, and the answer falls back to the file named in the
    // request.
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel *>("ImgPreview")->text().contains("no pictures"));
    EXPECT_EQ(dialog.selectedFile(), "Red 1.BMP");

    // A picture added from elsewhere lands in the folder and is chosen.
    auto *add = dialog.findChild<QPushButton *>("BtAdd");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isHidden());
    // A file that is not a picture is refused; a picture is copied into the folder and becomes the
    // choice.
    EXPECT_FALSE(dialog.addPictureFrom(TempHome::binDir() + "/Help/index.html")); // not a picture
    ASSERT_TRUE(dialog.addPictureFrom(TempHome::binDir() + "/45 Strips/Blue 1.BMP"));
    EXPECT_EQ(dialog.selectedFile(), "Blue 1.BMP");
    EXPECT_TRUE(QFileInfo::exists(empty.file("Blue 1.BMP")));
    EXPECT_FALSE(dialog.findChild<QLabel *>("ImgPreview")->pixmap().isNull());
}

TEST_F(WindowsTest, MissingPictureDialogSaysWhenAListedPictureHasGone)
{
    TMissingGraphicF dialog(requestFor(programFolders().strips45));
    auto *list = dialog.findChild<QListWidget *>("FileList");
    // Deletes the file behind row 1 after the list is built, so selecting that row finds no file
    // to preview.
    ASSERT_TRUE(QFile::remove(programFolders().strips45 + list->item(1)->text()));
    list->setCurrentRow(1);
    EXPECT_EQ(dialog.findChild<QLabel *>("ImgPreview")->text(), "No image found - Select a new image");
}

TEST_F(WindowsTest, ProgressWindowFollowsTheLoop)
{
    TProgressF progress;
    Progress::setCurrent(&progress);
    {
        // Opening the scope shows the window with this action text and a maximum of 3.
        ProgressScope scope("Importing records", 3);
        EXPECT_TRUE(progress.isVisible());
        EXPECT_EQ(progress.windowTitle(), "Progress");
        EXPECT_EQ(progress.findChild<QLabel *>("ProgAction")->text(), "Importing records");
        scope.step();
        scope.step();
        EXPECT_EQ(progress.findChild<QProgressBar *>("ProgressBar")->value(), 2);
        EXPECT_EQ(progress.maximum(), 3);
        grabWindow(progress, "progress");
        scope.step();
        scope.step(); // one too many stays at the end
        EXPECT_EQ(progress.position(), 3);
    }
    // Leaving the scope hides the window.
    EXPECT_FALSE(progress.isVisible());
    // The window is a local of this test, so clearing the current pointer keeps Progress from
    // referring to it afterwards.
    Progress::setCurrent(nullptr);
}

TEST_F(WindowsTest, AboutWindowShowsProgramVersionMakerAndLinks)
{
    TAboutF about;
    EXPECT_EQ(about.findChild<QLabel *>("LbProgram")->text(), "Stylano 6");
    EXPECT_EQ(about.findChild<QLabel *>("LbVersion")->text(), "6.2.0.2");
    EXPECT_EQ(about.findChild<QLabel *>("LbMaker")->text(), "Quillmere Software");
    grabWindow(about, "about");
    QTest::mouseClick(about.findChild<QWidget *>("LbWebsite"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QWidget *>("LbOnlineHelp"), Qt::LeftButton);
    // Both clicks are recorded by the fixture; the second is the help link.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].toString().endsWith("Help/Stylano+6/HTML/index.html"));
    QTest::mouseClick(about.findChild<QWidget *>("LbClose"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(WindowsTest, SplashAndPanelLookTheirPart)
{
    TRecSpF splash;
    const QImage s = grabWindow(splash, "splash");
    // The grab is measured in device pixels, so the expected 492 by 473 size is scaled by the
    // window's pixel ratio.
    EXPECT_EQ(s.size(), QSize(492, 473) * splash.devicePixelRatioF());

    TSLPanelF panel;
    panel.show();
    session().firstRun = false;
    const QImage p = grabWindow(panel, "panel");
    EXPECT_FALSE(p.isNull());
    session().skipSaving = true;
    panel.close();
}
