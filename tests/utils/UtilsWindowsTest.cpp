/*
 * Exercises the Utilities window and the windows its entries open, each test on a fresh UtilsHome
 * with its own data and settings. Entries are started with runEntry. A modal dialog they open is
 * handled by a callback queued beforehand, through onModal or QTimer::singleShot, and a
 * ScriptedPrompter consumes its answers in queued order. safetyCopyCount shows which actions made
 * a safety copy. Entries added with addEntry are read when a TUtilsF is built and cleared right
 * after, so they never reach later windows or tests.
 */
#include "utils/ui/TFindReplaceF.h"
#include "utils/ui/TRenumberF.h"
#include "utils/ui/TRepairDataFilesF.h"
#include "utils/ui/TReplaceDataFilesF.h"
#include "utils/ui/TUtilsF.h"

#include "ScriptedPrompter.h"
#include "app/SafetyCopy.h"
#include "core/UtilsHome.h"
#include "platform/UrlOpener.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace utilsdb;
using Answer = Prompter::Answer;

namespace {

// With STYLANO_GRAB_DIR set to a folder, the windows are saved there as
// pictures for a look by eye.
void keepPicture(QWidget &w, const QString &name)
{
    const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (dir.isEmpty())
        return;
    // The widget is shown before grabbing, and processEvents lets its layout and paint settle.
    w.show();
    QApplication::processEvents();
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

template <typename T>
T *child(QWidget &w, const QString &name)
{
    // A missing widget records a non-fatal failure naming it; the pointer is returned either way.
    T *found = w.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

int safetyCopyCount()
{
    // Counts the subfolders of the safety-copy root, skipping "." and "..". Each safety copy adds
    // one, and the count is 0 while the root does not exist.
    return int(QDir(SafetyCopy::rootFolder(programFolders().home)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Runs `inside` on the modal window the next entry opens.
template <typename Window>
void onModal(std::function<void(Window &)> inside)
{
    // inside is captured by value because the callback fires after onModal has returned, once the
    // next entry's dialog is running its modal loop.
    QTimer::singleShot(0, [inside] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        inside(*w);
    });
}

} // namespace

TEST(UtilitiesWindow, GroupsEntriesAndAddedEntries)
{
    UtilsHome home;
    {
        // The scope destroys this window before entries are added below.
        TUtilsF window;
        EXPECT_EQ(window.windowTitle(), "Utilities");
        const struct {
            const char *group;
            QStringList captions;
        } groups[] = {
            {"GbGeneral", {"Find and Replace", "Renumber the Records", "Capitalize All Song Titles",
                           "Artist Names Modifications", "Clear Title Strip Manual Settings"}},
            {"GbDataFileFunctions", {"Repair Data Files", "Replace Data Files", "Reset Initialization File",
                                     "Reset the Label Settings", "Reset 45 Title Strip Settings",
                                     "Reset 78 Title Strip Settings"}},
            {"GbLookupLists", {"Rebuild Artists Table", "Rebuild the Artist File Names"}},
        };
        // The captions must match the listed order exactly, as findChildren returns the labels.
        for (const auto &g : groups) {
            auto *box = child<QGroupBox>(window, g.group);
            ASSERT_NE(box, nullptr);
            QStringList shown;
            for (auto *label : box->findChildren<LinkLabel *>())
                shown << label->text();
            EXPECT_EQ(shown, g.captions) << g.group;
        }
        // No entry leads to a window that is not there yet.
        EXPECT_EQ(window.findChild<QGroupBox *>("GbImportandExportData"), nullptr);
        keepPicture(window, "utilities");
    }

    // An area adds its entry with one line; it lands in its group and place.
    QStringList opened;
    // The fields are the group, an order of 40, the label's object name, the caption, an empty
    // hint and the action, which receives the window as parent.
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 40, "LbImportCSV", "Import CSV Record Data", "",
                       [&opened](QWidget *parent) { opened << parent->objectName(); }});
    TUtilsF::addEntry({TUtilsF::Group::LookupLists, 10, "LbConditions", "Record Conditions", "", [](QWidget *) {}});
    TUtilsF window;
    // The window built on the previous line keeps both added entries after the registry is
    // cleared.
    TUtilsF::clearAddedEntries();
    auto *imports = child<QGroupBox>(window, "GbImportandExportData");
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(imports->findChildren<LinkLabel *>().size(), 1);
    // Order 10 places "Record Conditions" first in its group.
    EXPECT_EQ(child<QGroupBox>(window, "GbLookupLists")->findChildren<LinkLabel *>().first()->text(), "Record Conditions");
    keepPicture(window, "utilities-with-entries");
    // Emitting clicked runs the action with the window, whose object name is "UtilsF", as parent.
    Q_EMIT window.entryLabel("LbImportCSV")->clicked();
    EXPECT_EQ(opened, QStringList({"UtilsF"}));
    EXPECT_NE(window.result(), QDialog::Accepted) << "the window stays open";
}

TEST(UtilitiesWindow, EntriesOpenTheirWindows)
{
    UtilsHome home;
    // Each case pairs an entry's object name with the class name of the dialog it must open.
    const struct {
        const char *entry;
        const char *window;
    } cases[] = {
        {"LbFindReplace", "TFindReplaceF"},     {"LbRenumberRecords", "TRenumberF"},
        {"LbArtistNames", "TArtistModsF"},      {"LbRepairData", "TRepairDataFilesF"},
        {"LbReplaceData", "TReplaceDataFilesF"}, {"LbRebuildFileNames", "TNewFileNameF"},
    };
    TUtilsF window;
    for (const auto &c : cases) {
        QString seen;
        // A new callback is queued per entry; it records the modal dialog's class and rejects it,
        // which cancels it.
        QTimer::singleShot(0, [&seen] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                seen = QString::fromLatin1(w->metaObject()->className());
                w->reject();
            }
        });
        ASSERT_TRUE(window.runEntry(c.entry)) << c.entry;
        EXPECT_EQ(seen, c.window) << c.entry;
    }
    // Because every dialog was cancelled, no restart is requested and no safety copy exists.
    EXPECT_FALSE(session().restart) << "a cancelled replacement changes nothing";
    EXPECT_EQ(safetyCopyCount(), 0);
}

TEST(UtilitiesWindow, CapitalizeAndClearManualNames)
{
    UtilsHome home;
    // The display artist "P. Cline" differs from ARTISTA, so clearing manual settings visibly
    // resets it.
    const qint64 r = addRecord({{"ARTISTA", "Patsy Cline"}, {"ARTISTB", "Patsy Cline"}, {"DISPARTIST", "P. Cline"},
                                {"PBNUM", 1}, {"TITLEA1", "Blue Moon"}, {"SONGA", "Blue Moon"}});
    TUtilsF window;
    ScriptedPrompter prompter;
    // One Ok is queued per entry; unansweredLeft returning 0 at the end shows both were used.
    prompter.answer(Answer::Ok).answer(Answer::Ok);
    window.runEntry("BtCapAllSongs");
    EXPECT_EQ(prompter.lastText(), "Song capitalization complete");
    EXPECT_EQ(field(r, "SONGA").toString(), "BLUE MOON");
    window.runEntry("LbRemoveManual");
    EXPECT_EQ(prompter.lastText(), "Manual settings cleared.");
    EXPECT_EQ(field(r, "DISPARTIST").toString(), "Patsy Cline");
    // Each of the two actions made one safety copy first.
    EXPECT_EQ(safetyCopyCount(), 2);
    EXPECT_EQ(prompter.unansweredLeft(), 0);
}

TEST(UtilitiesWindow, ArtistListEntries)
{
    UtilsHome home;
    // Empty tables make Zoe Vale the only artist the rebuild can add, with ARTFILE taken from
    // DISPARTA.
    exec("DELETE FROM recs");
    exec("DELETE FROM ARTISTS");
    addRecord({{"ARTISTA", "Zoe Vale"}, {"DISPARTA", "Vale, Zoe"}});
    TUtilsF window;
    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    window.runEntry("LbRebuildArtists");
    EXPECT_EQ(prompter.shown().first().text,
              "This will repopulate the artist list with\nonly artists that are in the record data.\n\nContinue?");
    EXPECT_EQ(prompter.lastText(), "The artist table has been rebuilt.");
    EXPECT_EQ(scalar("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Zoe Vale'").toString(), "Vale, Zoe");

    bool cancelShown = false;
    // The file-name rebuild dialog must show a visible Cancel; if none is found, the dialog is
    // rejected so the entry still returns.
    QTimer::singleShot(0, [&cancelShown] {
        auto *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto *cancel = w->findChild<QPushButton *>("BtCancel");
        cancelShown = cancel && cancel->isVisible();
        if (cancel)
            cancel->click();
        else
            static_cast<QDialog *>(w)->reject();
    });
    window.runEntry("LbRebuildFileNames");
    EXPECT_TRUE(cancelShown);
    // Cancelling leaves the artist's file name unchanged.
    EXPECT_EQ(scalar("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Zoe Vale'").toString(), "Vale, Zoe");
}

TEST(UtilitiesWindow, ReplacingDataFilesClosesTheWindowForANewStartUp)
{
    UtilsHome home;
    addRecord({{"ARTISTA", "Ivo Marsh"}});
    const int records = scalar("SELECT count(*) FROM recs").toInt();
    // A staged IMPORTDATA row shows whether replacing only the temporary files clears it.
    exec("INSERT INTO IMPORTDATA (ARTISTA) VALUES ('staged')");
    TUtilsF window;
    ScriptedPrompter prompter;
    onModal<TReplaceDataFilesF>([](TReplaceDataFilesF &dialog) {
        auto *ok = dialog.findChild<QPushButton *>("BtOk");
        // OK is disabled until a category is ticked; here only the temporary files are chosen.
        EXPECT_FALSE(ok->isEnabled());
        dialog.findChild<QCheckBox *>("CbTempFiles")->click();
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    window.runEntry("LbReplaceData");
    EXPECT_EQ(prompter.lastText(), "Data file replacement complete.\nThe Utilities window will be closed and\n"
                                   "the program reintialized for new data files.");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // A replacement accepts the window and requests a restart, while the records keep their count.
    EXPECT_TRUE(session().restart);
    EXPECT_EQ(scalar("SELECT count(*) FROM recs").toInt(), records);
    EXPECT_EQ(scalar("SELECT count(*) FROM IMPORTDATA WHERE ARTISTA = 'staged'").toInt(), 0);
    EXPECT_EQ(safetyCopyCount(), 1);
}

TEST(UtilitiesWindow, RepairTurnsEachGroupGreen)
{
    UtilsHome home;
    TUtilsF window;
    ScriptedPrompter prompter;
    QStringList labels;
    // Repair runs within the click, so the status labels, all except the heading, are collected
    // right after it.
    onModal<TRepairDataFilesF>([&labels](TRepairDataFilesF &dialog) {
        keepPicture(dialog, "repair-before");
        dialog.findChild<QPushButton *>("BtRepair")->click();
        for (auto *label : dialog.findChildren<QLabel *>())
            if (label->objectName() != "LbHeading")
                labels << label->text();
        // The finished Records label is styled with the green #008000.
        EXPECT_TRUE(dialog.findChild<QLabel *>("LbRecords")->styleSheet().contains("#008000"));
        keepPicture(dialog, "repair-after");
    });
    window.runEntry("LbRepairData");
    EXPECT_EQ(labels.first(), "Records - Completed");
    EXPECT_EQ(labels.last(), "Temporary Files - Completed");
    // Nine status labels appear, running from Records to Temporary Files.
    EXPECT_EQ(labels.size(), 9);
    EXPECT_EQ(prompter.lastText(), "Repair/Optimization Completed");
    EXPECT_NE(window.result(), QDialog::Accepted) << "the Utilities window stays open";
}

TEST(UtilitiesWindow, ResetsOfTheSettingsFiles)
{
    UtilsHome home;
    // A saved settings file must exist so the initialization reset has a file to delete.
    ASSERT_TRUE(SaveSettings(home.data()));
    settings().printName78 = "Mine.p78";
    TUtilsF window;
    bool ended = false;
    // The end-of-program action is replaced so the test can see it being called.
    window.setEndProgram([&ended] { ended = true; });
    ScriptedPrompter prompter;
    // The answers are used in order: Ok for the 78 reset, Cancel for the first initialization
    // reset and Ok for the second.
    prompter.answer(Answer::Ok).answer(Answer::Cancel).answer(Answer::Ok);
    window.runEntry("LbReset78TStrips");
    EXPECT_EQ(prompter.lastText(), "78 Title Strip Print Settings Reset");
    EXPECT_EQ(settings().printName78, "Default 78.p78");

    // The cancelled reset keeps the program running and the settings file in place.
    window.runEntry("LbResetIni");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(QFileInfo::exists(settingsFilePath(home.data())));
    // The confirmed reset ends the program, sets skipSaving and deletes the settings file.
    window.runEntry("LbResetIni");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(session().skipSaving);
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath(home.data())));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(FindReplaceWindow, ReplacesALiteralValueWhereTheConditionHolds)
{
    UtilsHome home;
    const qint64 sun = addRecord({{"ARTISTA", "Ivo Marsh"}, {"LABEL", "Sun"}, {"STYLE", "Rock"}});
    const qint64 chess = addRecord({{"ARTISTA", "Ada Quill"}, {"LABEL", "Chess"}, {"STYLE", "Rock"}});
    TFindReplaceF window;
    EXPECT_EQ(child<QLineEdit>(window, "EdString")->text(), "<Blank>");
    EXPECT_TRUE(child<QLabel>(window, "LbAllRecords")->isVisibleTo(&window));

    ASSERT_TRUE(window.selectField("STYLE"));
    EXPECT_EQ(child<QLabel>(window, "LbReplaceType")->text(), "Enter replacement text");
    EXPECT_EQ(child<QToolButton>(window, "BtSelExist")->toolTip(), "Select an existing value for Style");
    // A quote, a semicolon and a percent sign check that the value is stored literally.
    const QString value = QStringLiteral("Rock 'n' Roll; 100%");
    child<QLineEdit>(window, "EdString")->setText(value);
    EXPECT_EQ(window.actionText(), "Replace Style with Rock 'n' Roll; 100%");

    child<QCheckBox>(window, "CbCondition")->click();
    EXPECT_FALSE(child<QLabel>(window, "LbAllRecords")->isVisibleTo(&window));
    ASSERT_TRUE(window.selectConditionField("LABEL"));
    // A text condition field like LABEL offers 2 operators; the numeric RECCOST offers 6.
    EXPECT_EQ(child<QComboBox>(window, "CbOperator")->count(), 2);
    ASSERT_TRUE(window.selectConditionValue("Sun"));
    EXPECT_EQ(window.actionText(), "Replace Style with Rock 'n' Roll; 100% if Label Equals Sun");
    keepPicture(window, "find-replace");

    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    child<QPushButton>(window, "BtReplace")->click();
    // The confirmation shows the action text followed by "?".
    EXPECT_EQ(prompter.shown().first().text, "Replace Style with Rock 'n' Roll; 100% if Label Equals Sun?");
    EXPECT_EQ(prompter.lastText(), "Replacement complete.");
    EXPECT_EQ(field(sun, "STYLE").toString(), value);
    // The Chess record fails the condition and keeps "Rock".
    EXPECT_EQ(field(chess, "STYLE").toString(), "Rock");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(safetyCopyCount(), 1);
}

TEST(FindReplaceWindow, F1OpensItsHelpTopic)
{
    UtilsHome home;
    // Creates help pages so that F1 can resolve the window's topic, 1010.html, to a local file.
    QDir().mkpath(programFolders().help);
    for (const char *page : {"index.html", "1010.html"}) {
        QFile f(QDir(programFolders().help).filePath(QLatin1String(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QStringList opened;
    // The handler records the file name of each opened URL and reports success; the previous
    // handler is restored after the key press.
    const UrlOpener::Handler old = UrlOpener::setHandler([&](const QUrl &url) {
        opened << QFileInfo(url.toLocalFile()).fileName();
        return true;
    });
    TFindReplaceF window;
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    UrlOpener::setHandler(old);
    EXPECT_EQ(opened, QStringList{QStringLiteral("1010.html")});
}

TEST(FindReplaceWindow, EditorsFollowTheKindOfField)
{
    UtilsHome home;
    addRecord({{"ARTISTA", "Ivo Marsh"}, {"LABEL", "Sun"}, {"RECCOST", 4.5}});
    TFindReplaceF window;
    QStringList offered;
    // The chooser replaces the pick list: it returns the index of "Sun" among the offered values,
    // and that value fills the text box.
    window.setExistingChooser([&offered](const QString &caption, const QStringList &values) {
        offered = values;
        EXPECT_EQ(caption, "Label");
        return int(values.indexOf("Sun"));
    });
    ASSERT_TRUE(window.selectField("LABEL"));
    child<QToolButton>(window, "BtSelExist")->click();
    EXPECT_TRUE(offered.contains("Sun"));
    EXPECT_EQ(child<QLineEdit>(window, "EdString")->text(), "Sun");

    // The boolean EP field hides the existing-value button and defaults to True.
    ASSERT_TRUE(window.selectField("EP"));
    EXPECT_EQ(child<QLabel>(window, "LbReplaceType")->text(), "Select True or False");
    EXPECT_FALSE(child<QToolButton>(window, "BtSelExist")->isVisibleTo(&window));
    EXPECT_EQ(window.actionText(), "Replace EP with True");

    window.setConditionEnabled(true);
    ASSERT_TRUE(window.selectConditionField("RECCOST"));
    EXPECT_EQ(child<QComboBox>(window, "CbOperator")->count(), 6);
    ASSERT_TRUE(window.selectOperator(FindReplace::Operator::Greater));
    EXPECT_TRUE(window.actionText().startsWith("Replace EP with True if Cost Greater Than "));

    // No answers: a "No" leaves the window open and the records alone.
    ScriptedPrompter prompter;
    // Answering No leaves the window open and makes no safety copy.
    prompter.answer(Answer::No);
    child<QPushButton>(window, "BtReplace")->click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(safetyCopyCount(), 0);
}

TEST(RenumberWindow, NumbersInTheChosenOrder)
{
    UtilsHome home;
    // Emptying recs leaves only the three records numbered below.
    exec("DELETE FROM recs");
    const qint64 zed = addRecord({{"ARTISTA", "Zed"}, {"DISPARTIST", "Zed"}});
    const qint64 ann = addRecord({{"ARTISTA", "Ann"}, {"DISPARTIST", "Ann"}});
    const qint64 bob = addRecord({{"ARTISTA", "Bob"}, {"DISPARTIST", "Bob"}});
    TRenumberF window;
    auto *renumber = child<QPushButton>(window, "BtRenumber");
    EXPECT_FALSE(renumber->isEnabled());
    EXPECT_EQ(child<QSpinBox>(window, "SpStartNumber")->value(), 1000);
    // Choosing an order enables Renumber.
    child<QRadioButton>(window, "RbDisplayArtist")->click();
    EXPECT_TRUE(renumber->isEnabled());
    child<QSpinBox>(window, "SpStartNumber")->setValue(500);
    keepPicture(window, "renumber");

    ScriptedPrompter prompter;
    renumber->click();
    EXPECT_EQ(prompter.lastText(), "Renumbering Complete");
    // Sorted by display artist, Ann gets 500, Bob 501 and Zed 502, though Zed was added first.
    EXPECT_EQ(field(ann, "RECNUM").toInt(), 500);
    EXPECT_EQ(field(bob, "RECNUM").toInt(), 501);
    EXPECT_EQ(field(zed, "RECNUM").toInt(), 502);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(safetyCopyCount(), 1);
}

TEST(ReplaceDataFilesWindow, LooksRight)
{
    UtilsHome home;
    TReplaceDataFilesF window;
    EXPECT_EQ(window.findChildren<QCheckBox *>().size(), 9);
    child<QCheckBox>(window, "CbRecords")->click();
    child<QCheckBox>(window, "CbStyles")->click();
    // Lists the object names of the ticked boxes.
    EXPECT_EQ(window.chosenCategories(), QStringList({"CbRecords", "CbStyles"}));
    keepPicture(window, "replace-data-files");
}

// Tabbing onto an entry shows its hint below, as pointing at it does, and
// Space runs it.
TEST(UtilitiesWindow, TabbingOntoAnEntryShowsItsHint)
{
    UtilsHome home;
    QStringList opened;
    TUtilsF::addEntry({TUtilsF::Group::LookupLists, 10, "LbConditions", "Record Conditions",
                       "Add, rename and delete the record conditions",
                       [&opened](QWidget *) { opened << QStringLiteral("conditions"); }});
    TUtilsF window;
    TUtilsF::clearAddedEntries();
    window.show();
    // The window must be active before key presses can move focus between its entries.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *hint = child<QLabel>(window, "LbHint");
    ASSERT_NE(hint, nullptr);
    LinkLabel *entry = window.entryLabel("LbConditions");
    ASSERT_NE(entry, nullptr);
    QString shown;
    // Presses Tab at most 30 times, sending it to the focused widget or else to the window, until
    // the entry has focus.
    for (int i = 0; i < 30 && QApplication::focusWidget() != entry; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), entry);
    EXPECT_EQ(hint->text(), "Add, rename and delete the record conditions");
    QTest::keyClick(entry, Qt::Key_Space);
    EXPECT_EQ(opened, QStringList{"conditions"});
    // Tabbing away replaces the hint with the next entry's hint or clears it.
    QTest::keyClick(entry, Qt::Key_Tab);
    EXPECT_NE(hint->text(), "Add, rename and delete the record conditions") << "the next entry's hint, or none";
}
