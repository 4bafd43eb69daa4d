/*
 * Drives the sleeve-picture windows through their public accessors and checks what each one shows:
 * the file selection dialog, the reorder dialog, the small always-on-top viewer and the enlarged
 * window. Before each test the fixture writes two pictures into the program's sleeve image folder,
 * and every window reads its pictures from that folder. The reorder dialog, the viewer and the
 * enlarged window also share the one picture cache that the fixture holds. The last test builds
 * the enlarged window twice, so the bounds that the first one saves reach the second through the
 * settings file.
 */
#include "reports/SleeveImages.h"
#include "reports/SleevePictures.h"
#include "reports/ui/SleeveSlotButtons.h"
#include "reports/ui/TImgOrderF.h"
#include "reports/ui/TPicSleeveF.h"
#include "reports/ui/TSleeveF.h"
#include "reports/ui/TSlvEnlargeF.h"

#include "ConnectedHome.h"
#include "ScriptedPrompter.h"
#include "SleeveFixtures.h"
#include "WindowPictures.h"
#include "platform/IniFile.h"
#include "platform/ui/LinkLabel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SleeveWindows : public ::testing::Test
{
protected:
    // These two pictures are the starting set for every test. The empty-folder test deletes them
    // and the selection test adds more beside them.
    void SetUp() override
    {
        // File names are appended to this path directly, with no separator added here.
        folder = programFolders().sleeveImages;
        // The two pictures differ in colour and label, so the viewer test can tell slot 1 from
        // slot 2 by their pixels alone.
        ASSERT_TRUE(makeSleevePicture(folder + "RCA front.jpg", QColor(0xb0, 0x20, 0x20), "RCA VICTOR"));
        ASSERT_TRUE(makeSleevePicture(folder + "Decca back.png", QColor(0x20, 0x40, 0x90), "DECCA"));
    }

    // As a member, home is built when the fixture is constructed, so it exists before SetUp runs.
    ConnectedHome home{{QStringLiteral("SL6Data.db")}};
    // The empty-folder test reads back the message texts this prompter collected.
    ScriptedPrompter prompter;
    // One cache is passed to each window built in the tests.
    SleevePictureCache cache;
    QString folder;
};

} // namespace

TEST_F(SleeveWindows, SelectionListsThePictureKindsAndPreviewsTheChosenFile)
{
    // The listing should follow the name's ending, so a BMP picture and a GIF-named copy of it are
    // added to check which endings count.
    ASSERT_TRUE(makeSleevePicture(folder + "Capitol.bmp", Qt::darkYellow, "CAPITOL", 120));
    // Qt writes no GIF; the list goes by the name's ending.
    ASSERT_TRUE(QFile::copy(folder + "Capitol.bmp", folder + "Sun.gif"));
    ASSERT_TRUE(makeSleevePicture(folder + "Dot.jpeg", Qt::darkCyan, "DOT", 120));
    // An empty text file checks that non-picture files are left out of the list.
    QFile notes(folder + "notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    TPicSleeveF dialog(folder);
    QStringList listed;
    for (int i = 0; i < dialog.fileList()->count(); ++i)
        listed << dialog.fileList()->item(i)->text();
    // The names come back in alphabetical order, and notes.txt is absent.
    EXPECT_EQ(listed, (QStringList{"Capitol.bmp", "Decca back.png", "Dot.jpeg", "RCA front.jpg", "Sun.gif"}));
    EXPECT_EQ(dialog.windowTitle(), "Select A Sleeve Image");
    // The first row is selected on opening, so the name label and the preview already describe
    // Capitol.bmp.
    EXPECT_EQ(dialog.fileList()->currentRow(), 0);
    EXPECT_EQ(dialog.fileNameLabel()->text(), "Capitol.bmp");
    EXPECT_FALSE(dialog.previewLabel()->pixmap().isNull());
    // The dialog is never shown, so isVisibleTo is used to test the box against the dialog rather
    // than against the screen.
    EXPECT_FALSE(dialog.multiBox()->isVisibleTo(&dialog));
    ASSERT_TRUE(dialog.findChild<QLabel *>("LbImagePreview"));

    // Row 3 of the sorted list is "RCA front.jpg".
    dialog.fileList()->setCurrentRow(3);
    EXPECT_EQ(dialog.fileNameLabel()->text(), "RCA front.jpg");
    grabWindow(dialog, "sleeve-select");
    // Dot.jpeg is deleted after the list was filled, so row 2 remains but its file is gone.
    QFile::remove(folder + "Dot.jpeg");
    dialog.fileList()->setCurrentRow(2);
    EXPECT_EQ(dialog.fileNameLabel()->text(), "No image found - Select a new image");

    dialog.fileList()->setCurrentRow(1);
    // exec blocks in its own event loop, so the OK click is queued to run once that loop starts. A
    // direct click here would come before exec, and the test would hang.
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("BtOK")->click(); });
    dialog.exec();
    // choice().file holds the bare file name, not a path inside the folder.
    EXPECT_EQ(dialog.choice().file, "Decca back.png");
}

TEST_F(SleeveWindows, SelectionRefusesAnEmptyFolder)
{
    QFile::remove(folder + "RCA front.jpg");
    QFile::remove(folder + "Decca back.png");
    // With no pictures in the folder, pick returns no choice and shows the message below instead
    // of opening the dialog.
    EXPECT_EQ(TPicSleeveF::pick(folder), std::nullopt);
    EXPECT_EQ(prompter.texts(), QStringList{"There are no images in the Sleeve Images folder.\nPlease place your sleeve "
                                            "images in the\nSL6\\Sleeve Images folder."});
}

TEST_F(SleeveWindows, ReorderMovesTheSelectedEntryAndKeepsEmptySlotsEmpty)
{
    // Slots 2 and 4 are empty strings, which the list shows as "No Image".
    TImgOrderF dialog(cache, folder, {"RCA front.jpg", "", "Decca back.png", ""});
    QStringList texts;
    for (int i = 0; i < dialog.list()->count(); ++i)
        texts << dialog.list()->item(i)->text();
    EXPECT_EQ(texts, (QStringList{"RCA front.jpg", "No Image", "Decca back.png", "No Image"}));
    EXPECT_EQ(dialog.list()->currentRow(), 0);
    // At the top row only moving down is possible.
    EXPECT_FALSE(dialog.upButton()->isEnabled());
    EXPECT_TRUE(dialog.downButton()->isEnabled());

    dialog.list()->setCurrentRow(2);
    EXPECT_TRUE(dialog.upButton()->isEnabled());
    // The first click swaps rows 2 and 1, and the second swaps rows 1 and 0. The selection follows
    // the entry, so Decca ends at row 0 with RCA below it.
    dialog.upButton()->click();
    dialog.upButton()->click();
    EXPECT_EQ(dialog.list()->currentRow(), 0);
    EXPECT_EQ(dialog.list()->item(0)->text(), "Decca back.png");
    EXPECT_FALSE(dialog.upButton()->isEnabled());
    dialog.list()->setCurrentRow(3);
    // At the last row the down button is disabled.
    EXPECT_FALSE(dialog.downButton()->isEnabled());
    // names() returns empty strings for empty slots, never the "No Image" text.
    EXPECT_EQ(dialog.names(), (QStringList{"Decca back.png", "RCA front.jpg", "", ""}));
    // An empty slot previews as the generic sleeve.
    EXPECT_EQ(dialog.preview()->pixmap().toImage(), SleevePictures::genericSleeve({200, 200}).convertToFormat(
                                                        dialog.preview()->pixmap().toImage().format()));
    // The selection goes back to the first entry before the screenshot.
    dialog.list()->setCurrentRow(0);
    grabWindow(dialog, "sleeve-reorder");
}

TEST_F(SleeveWindows, ViewerShowsSlotOneOfEachRecordAndMarksTheChosenSlot)
{
    TSleeveF viewer(cache);
    // The slots hold two real pictures, an empty slot and a name with no file behind it.
    viewer.showRecord(folder, {"RCA front.jpg", "Decca back.png", "", "gone.jpg"});
    EXPECT_EQ(viewer.heading()->text(), "Sleeve Image 1");
    EXPECT_TRUE(viewer.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The picture label has a fixed size of 170 by 154, and the generic sleeve below is drawn at
    // that same size for comparison.
    EXPECT_EQ(viewer.picture()->size(), QSize(170, 154));
    const QImage first = viewer.picture()->pixmap().toImage();

    // The spy must be attached before the picture is clicked, or the signal would not be counted.
    QSignalSpy enlarge(&viewer, &TSleeveF::enlargeRequested);
    viewer.slotButtons()->button(2)->click();
    EXPECT_EQ(viewer.heading()->text(), "Sleeve Image 2");
    EXPECT_EQ(viewer.slotButtons()->marked(), 2);
    // The marked slot is shown by a red colour in its style sheet, and only that button carries
    // it.
    EXPECT_TRUE(viewer.slotButtons()->button(2)->styleSheet().contains("#d01010"));
    EXPECT_FALSE(viewer.slotButtons()->button(1)->styleSheet().contains("#d01010"));
    // Slot 2 holds the blue Decca picture, so its pixels differ from those of the red RCA picture
    // in slot 1.
    EXPECT_NE(viewer.picture()->pixmap().toImage(), first);
    grabWindow(viewer, "sleeve-viewer");
    QTest::mouseClick(viewer.picture(), Qt::LeftButton);
    ASSERT_EQ(enlarge.count(), 1);
    // The signal carries the slot currently shown, which is 2 here.
    EXPECT_EQ(enlarge.at(0).at(0).toInt(), 2);

    // A missing file shows the generic sleeve.
    viewer.slotButtons()->button(4)->click();
    EXPECT_EQ(viewer.picture()->pixmap().toImage(),
              SleevePictures::genericSleeve({170, 154}).convertToFormat(viewer.picture()->pixmap().toImage().format()));

    // Another record starts again at slot 1.
    viewer.showRecord(folder, {"Decca back.png", "", "", ""});
    // Loading a record puts the viewer back on slot 1, and the mark moves with it.
    EXPECT_EQ(viewer.heading()->text(), "Sleeve Image 1");
    EXPECT_EQ(viewer.slotButtons()->marked(), 1);

    QSignalSpy hide(&viewer, &TSleeveF::hideRequested);
    // Escape and the Hide button each emit hideRequested once.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_EQ(hide.count(), 1);
    viewer.findChild<QPushButton *>("BtHide")->click();
    EXPECT_EQ(hide.count(), 2);
}

TEST_F(SleeveWindows, LargeWindowKeepsItsBoundsAndOffersTheDefaultSizeWhenLarger)
{
    const QStringList names{"RCA front.jpg", "Decca back.png", "", ""};
    {
        // The window opens on slot 2 of the record.
        TSlvEnlargeF w(cache, folder, names, 2);
        // Without saved bounds, the window takes the default size of 700 by 693.
        w.loadBounds();
        EXPECT_EQ(w.size(), QSize(700, 693));
        // The saved place (240, 130), moved back where the window would run
        // off the screen's right or bottom edge (a laptop screen cut the
        // bottom off), with room for the title bar and frame.
        const QRect area = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        // The saved place is kept unless it runs off the screen. On a 1920 by 768 area starting at
        // 0, x stays min(240, 1920 - 708) = 240, while y becomes min(130, 768 - 725) = 43.
        EXPECT_EQ(w.pos(), QPoint(std::min(240, area.right() + 1 - 700 - 8), std::min(130, area.bottom() + 1 - 693 - 32)));
        EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + QSize(8, 32))));
        EXPECT_EQ(w.heading()->text(), "Sleeve Image Number 2");
        EXPECT_EQ(w.slotButtons()->marked(), 2);
        // The default-size button is enabled only while the window is larger than the default
        // size.
        EXPECT_FALSE(w.defaultSizeButton()->isEnabled());
        grabWindow(w, "sleeve-large");
        // After the resize, the queued events must be processed before the button's state changes.
        w.resize(900, 800);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.defaultSizeButton()->isEnabled());
        w.slotButtons()->button(1)->click();
        EXPECT_EQ(w.heading()->text(), "Sleeve Image Number 1");
        w.move(50, 60);
        // The size saved here is 900 by 800 and the place is 50, 60. The checks below read the
        // settings file directly.
        w.saveBounds();
    }
    const IniFile ini(settingsFilePath(programFolders().data));
    EXPECT_EQ(ini.readInteger("SleeveEnlarge", "Width", 0), 900);
    EXPECT_EQ(ini.readInteger("SleeveEnlarge", "Height", 0), 800);
    {
        TSlvEnlargeF w(cache, folder, names, 1);
        w.loadBounds();
        // No larger than the screen.
        const QRect area = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        // The saved size is cut to the screen area, less 8 for the frame and 32 for the title bar.
        EXPECT_EQ(w.size(), QSize(std::min(900, area.width() - 8), std::min(800, area.height() - 32)));
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.defaultSizeButton()->isEnabled());
        // Clicking the button restores 700 by 693, after which the button disables itself.
        w.defaultSizeButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), QSize(700, 693));
        EXPECT_FALSE(w.defaultSizeButton()->isEnabled());
    }
}
