/*
 * Drives the new-folder, folder-selection, backup and restore windows through child widgets found
 * by object name, while the fixture's ScriptedPrompter records every message and supplies queued
 * answers. A click that opens a modal dialog blocks inside that dialog's event loop. The tests
 * therefore queue a QTimer callback before the click, and that callback acts on the dialog from
 * inside the loop. One test swaps in real message boxes and polls the top-level widgets to read
 * the box's text, details and size. grab optionally saves the windows as pictures.
 */
#include "utils/Backup.h"
#include "utils/ui/TBackupF.h"
#include "utils/ui/TNewFolderF.h"
#include "utils/ui/TRestoreF.h"
#include "utils/ui/TSelBackupFolderF.h"

#include "ScriptedPrompter.h"
#include "core/BackupHome.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// With STYLANO_GRAB_DIR set, the windows are saved there as pictures.
void grab(QWidget *window, const QString &name)
{
    // An unset or empty variable skips saving, so ordinary runs write no files.
    const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (dir.isEmpty())
        return;
    // Lets pending layout and paint events run first, so the picture matches what the window
    // shows.
    QApplication::processEvents();
    window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// Looks a widget up by object name and records a non-fatal failure naming it when it is missing;
// the caller still receives the pointer, null or not.
template <typename T>
T *child(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

// The fixture adds a scripted prompter; the damaged-backup test sets it back as the current
// prompter after using real boxes.
class BackupWindowsTest : public BackupHome
{
protected:
    ScriptedPrompter prompter;
};

TEST_F(BackupWindowsTest, NewFolderNamesAndTheirMessages)
{
    // Week1 must exist beforehand so the second case meets the "already exists" message.
    QDir().mkpath(backup("Week1"));
    // Each case holds the typed name, the expected start of the single message, and whether the
    // dialog should accept.
    struct Case {
        QString name;
        QString message;
        bool accepted;
    } cases[] = {
        {"   ", "Please enter a name for the new folder.", false},
        {"Week1", "This folder already exists.", false},
        {"Week:2", "The folder could not be created.\nDo not use any of the following characters\n"
                   "in your folder name:\n/ ? < > \\ : * | \"", false},
        {"../Outside", "The folder could not be created.", false},
        {" Week2 ", QDir::toNativeSeparators(backup("Week2")) + " was created and will\nbe assigned as the Backup folder.", true},
    };
    // A fresh window per case and a cleared prompter make the count of shown messages exactly one
    // per case.
    for (const Case &c : cases) {
        prompter.clear();
        TNewFolderF window;
        window.setParentDirectory(backup());
        window.show();
        auto *name = child<QLineEdit>(&window, "EdNewFolderName");
        name->setText(c.name);
        child<QPushButton>(&window, "BtCreateFolder")->click();
        ASSERT_EQ(prompter.shown().size(), 1) << c.name.toStdString();
        // Only the start is compared, so the message may carry further text after the expected
        // wording.
        EXPECT_TRUE(prompter.lastText().startsWith(c.message)) << prompter.lastText().toStdString();
        EXPECT_EQ(window.result() == QDialog::Accepted, c.accepted) << c.name.toStdString();
        if (c.accepted) {
            // The input " Week2 " yields backup("Week2"), so the surrounding spaces are trimmed
            // before the folder is made.
            EXPECT_EQ(window.createdFolder(), backup("Week2"));
        }
        // The colon case must leave no folder behind; its window is the one saved as a picture.
        if (c.name == "Week:2") {
            EXPECT_FALSE(QFileInfo::exists(backup("Week:2")));
            grab(&window, "TNewFolderF");
        }
    }
    // Checks that the "../Outside" case created nothing at elsewhere's "Outside".
    EXPECT_FALSE(QFileInfo::exists(elsewhere.file("Outside")));
}

TEST_F(BackupWindowsTest, TheFolderSelectionCreatesANewFolderOnlyForABackup)
{
    // A window built for a restore hides the new-folder link; one built for a backup shows it.
    TSelBackupFolderF forRestore(TSelBackupFolderF::Purpose::Restore);
    EXPECT_FALSE(child<LinkLabel>(&forRestore, "LbNewFolder")->isVisibleTo(&forRestore));

    QDir().mkpath(backup("Weekly"));
    TSelBackupFolderF window(TSelBackupFolderF::Purpose::Backup);
    EXPECT_TRUE(child<LinkLabel>(&window, "LbNewFolder")->isVisibleTo(&window));
    window.setDirectory(backup("Weekly"));
    EXPECT_EQ(window.directory(), backup("Weekly"));
    window.show();
    grab(&window, "TSelBackupFolderF");

    // "Create A New Folder": the new folder becomes the choice and the
    // selection window closes with OK.
    bool seen = false;
    // The zero timeout fires only once the link click below has entered the new-folder dialog's
    // modal loop. The callback then fills in the name and clicks Create, which ends that loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TNewFolderF *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_TRUE(dialog->findChild<QLineEdit *>("EdNewFolderName")->text().isEmpty());
        EXPECT_EQ(dialog->parentDirectory(), backup("Weekly"));
        dialog->findChild<QLineEdit *>("EdNewFolderName")->setText("Week1");
        dialog->findChild<QPushButton *>("BtCreateFolder")->click();
    });
    QTest::mouseClick(child<LinkLabel>(&window, "LbNewFolder"), Qt::LeftButton);
    // seen shows the callback found the dialog; without it, the checks inside the callback never
    // ran.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(QFileInfo(backup("Weekly/Week1")).isDir());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.directory(), backup("Weekly/Week1"));
}

TEST_F(BackupWindowsTest, BackupWindowChecksTheFolderWarnsAboutTheDriveAndBacksUp)
{
    // A remembered folder that is gone: warned, and the home folder instead.
    settings().backupDirectory = elsewhere.file("Gone");
    TBackupF window;
    window.show();
    // Opening with a remembered folder that no longer exists produces exactly one warning, and the
    // home folder is offered instead.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith("The last backup location does not exist.\n"));
    // cleanPath on both sides keeps a trailing separator or a doubled one from failing the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(window.backupFolder()), QDir::cleanPath(QDir::homePath()));
    EXPECT_FALSE(child<QProgressBar>(&window, "ProgBar")->isVisible());

    auto *folder = child<QLineEdit>(&window, "LbBackupFolder");
    auto *action = child<QPushButton>(&window, "BtAction");
    // Choosing the current Data folder as the target is refused before any copy is made.
    folder->setText(folders().data);
    action->click();
    EXPECT_EQ(prompter.lastText(), "You can not backup to the current Data folder.\nSelect a different folder and try again.");

    // The temporary folders share the program's drive: Cancel stops.
    folder->setText(backup("Typed/Week 1"));
    grab(&window, "TBackupF");
    // Clearing and queuing Cancel makes the same-drive warning the only message, and the backup
    // root must not have been created.
    prompter.clear();
    prompter.answer(Prompter::Answer::Cancel);
    action->click();
    EXPECT_EQ(prompter.lastText(), Backup::sameDriveWarning());
    EXPECT_FALSE(QFileInfo::exists(backup()));
    EXPECT_TRUE(window.isVisible());

    // With Ok, the warning and then "Backup Complete" are recorded in that order, and the database
    // lands under Typed/Week 1/Data.
    prompter.clear();
    prompter.answer(Prompter::Answer::Ok);
    action->click();
    EXPECT_EQ(prompter.texts(), (QStringList{Backup::sameDriveWarning(), "Backup Complete"}));
    EXPECT_TRUE(QFileInfo::exists(backup("Typed/Week 1/Data/SL6Data.db")));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // A successful backup stores the typed folder as the remembered backup folder.
    EXPECT_EQ(settings().backupDirectory, backup("Typed/Week 1"));
}

TEST_F(BackupWindowsTest, RestoreWindowOffersOnlyFoldersWithFilesAndRestores)
{
    // The sleeve is backed up and then changed, so after the restore its content shows which
    // version came back.
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve as backed up");
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve changed");
    settings().backupDirectory = backup();

    TRestoreF window;
    window.show();
    EXPECT_TRUE(prompter.shown().isEmpty());
    auto *restore = child<QPushButton>(&window, "BtRestore");
    // Restore stays disabled until at least one box is ticked.
    EXPECT_FALSE(restore->isEnabled());
    auto *data = child<QCheckBox>(&window, "CbData");
    auto *sleeves = child<QCheckBox>(&window, "CbSleeves");
    auto *exports = child<QCheckBox>(&window, "CbExports");
    EXPECT_TRUE(data->isEnabled());
    EXPECT_TRUE(sleeves->isEnabled());
    EXPECT_FALSE(exports->isEnabled()); // the backup's "Exports" is empty

    // Select All ticks only the enabled boxes, so the empty Exports box stays clear.
    QTest::mouseClick(child<LinkLabel>(&window, "LbSelectAll"), Qt::LeftButton);
    EXPECT_TRUE(data->isChecked());
    EXPECT_TRUE(sleeves->isChecked());
    EXPECT_FALSE(exports->isChecked());
    EXPECT_TRUE(restore->isEnabled());
    grab(&window, "TRestoreF");
    QTest::mouseClick(child<LinkLabel>(&window, "LbClearAll"), Qt::LeftButton);
    EXPECT_FALSE(data->isChecked());
    EXPECT_FALSE(restore->isEnabled());

    // Clicks 8 pixels from the left edge at half the height, rather than at the widget's centre.
    QTest::mouseClick(sleeves, Qt::LeftButton, {}, QPoint(8, sleeves->height() / 2));
    EXPECT_TRUE(sleeves->isChecked());
    EXPECT_TRUE(restore->isEnabled());

    // Another folder: the boxes follow it.
    window.setBackupFolder(elsewhere.file("Empty"));
    // Pointing the window at a folder with no backup disables and clears the boxes and disables
    // Restore.
    EXPECT_FALSE(sleeves->isEnabled());
    EXPECT_FALSE(sleeves->isChecked());
    EXPECT_FALSE(restore->isEnabled());
    // Switching back leaves Sleeves unticked, so the click that follows ticks it.
    window.setBackupFolder(backup());

    sleeves->click();
    restore->click();
    // Only the completion message appears; no other prompt is recorded.
    EXPECT_EQ(prompter.texts(), QStringList{"Restore Complete"});
    EXPECT_EQ(readFile(folders().sleeveImages + "Elvis.jpg"), "sleeve as backed up");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(BackupWindowsTest, ADamagedBackupIsToldInTwoLinesWithTheEngineLinesBehindShowDetails)
{
    // Damages the backed-up database by setting every seventh byte from offset 4096 to 0x5A,
    // leaving the first 4096 bytes as they were. For a file of 8193 bytes, that changes offsets
    // 4096, 4103 and so on up to 8191, which is 586 bytes.
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    QByteArray damaged = readFile(backup("Data/SL6Data.db"));
    // A size above 8192 guarantees the loop changes bytes.
    ASSERT_GT(damaged.size(), 8192);
    for (int i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(0x5A);
    writeFile(backup("Data/SL6Data.db"), damaged);
    settings().backupDirectory = backup();

    // Real message boxes replace the scripted prompter here, so the box's detailed text and
    // buttons can be inspected.
    MessageBoxPrompter boxes;
    Prompter::setCurrent(&boxes);
    TRestoreF window;
    window.show();
    child<QCheckBox>(&window, "CbData")->click();
    QString text, details;
    int height = 0;
    bool detailsButton = false;
    QTimer look;
    // Polls every 20 ms because the restore click blocks inside the box's modal loop. On the first
    // visible QMessageBox it stops the timer and records the text, the details, the height, and
    // whether any button reads "Show Details". done(Ok) then ends the loop.
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            look.stop();
            text = box->text();
            details = box->detailedText();
            height = box->height();
            for (const QPushButton *b : box->findChildren<QPushButton *>())
                detailsButton = detailsButton || b->text().startsWith("Show Details");
            grab(box, "RestoreDamagedBackup");
            box->done(QMessageBox::Ok);
        }
    });
    look.start(20);
    child<QPushButton>(&window, "BtRestore")->click();
    // Puts the scripted prompter back, so later code no longer shows real boxes.
    Prompter::setCurrent(&prompter);

    EXPECT_EQ(text, "The data file of the backup is damaged and cannot be restored.\nNothing has been restored.");
    EXPECT_TRUE(details.startsWith(QDir::toNativeSeparators(backup("Data/SL6Data.db")))) << details.toStdString();
    EXPECT_TRUE(detailsButton);
    // The height must have been read and stay below 400 pixels.
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 400);
    // After the failed restore the window stays open.
    EXPECT_TRUE(window.isVisible());
}
