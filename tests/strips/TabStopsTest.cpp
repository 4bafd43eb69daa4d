/*
 * Exercises the tab-stop and uppercase flag dialog through its public accessors: loading flags and
 * custom field names, the two group switches, clicks on single boxes, keyboard handling, and the
 * static save, discard and edit entry points. The flag keys split into two groups by whether their
 * name ends in "Caps"; those keys map to capsBox and the rest to tabBox, and every test relies on
 * that split. The last two tests change the global settings() and a settings file under a
 * temporary home, so they reset or restore what they change.
 */
#include "app/TabStopItems.h"
#include "strips/ui/TTabStopsF.h"

#include "DialogScripts.h"
#include "TempHome.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the checked boxes in a list, so a whole group can be checked in one comparison instead of
// box by box.
int checkedCount(const QList<QCheckBox *> &boxes)
{
    return int(std::count_if(boxes.begin(), boxes.end(), [](QCheckBox *b) { return b->isChecked(); }));
}

} // namespace

TEST(TabStops, GroupChangesTouchOnlyTheirOwnColumn)
{
    TTabStopsF dialog;
    TabStops defaults;
    dialog.load(defaults, CustomFieldNames());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());

    dialog.setAllUppercase(true);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    TabStops after = dialog.flags();
    TabStops expected = defaults;
    // Builds the expected flags through each key's pointer to member, so only the "Caps" fields
    // differ from the defaults.
    for (const TabStops::Key &k : TabStops::keys())
        if (QByteArray(k.name).endsWith("Caps"))
            expected.*k.member = true;
    EXPECT_EQ(after, expected); // every uppercase flag on, tab stops as they were

    // The two lists hold the boxes of each group; the counts below (15 uppercase, 36 tab stop)
    // come from the key table and move if keys are added.
    QList<QCheckBox *> caps, tabs;
    for (const TabStops::Key &k : TabStops::keys()) {
        if (QByteArray(k.name).endsWith("Caps"))
            caps.append(dialog.capsBox(k.name));
        else
            tabs.append(dialog.tabBox(k.name));
    }
    EXPECT_EQ(checkedCount(caps), 15);

    // Switching every tab stop off leaves the uppercase group as it was, and the reverse holds
    // below.
    dialog.setAllTabStops(false);
    EXPECT_EQ(checkedCount(tabs), 0);
    EXPECT_EQ(checkedCount(caps), 15);
    dialog.setAllUppercase(false);
    dialog.setAllTabStops(true);
    EXPECT_EQ(checkedCount(tabs), 36);
    EXPECT_EQ(checkedCount(caps), 0);
}

TEST(TabStops, EveryFlagHasOneBoxAndFollowersShowTheirNote)
{
    TTabStopsF dialog;
    for (const TabStops::Key &k : TabStops::keys()) {
        const bool isCaps = QByteArray(k.name).endsWith("Caps");
        QCheckBox *box = isCaps ? dialog.capsBox(k.name) : dialog.tabBox(k.name);
        ASSERT_NE(box, nullptr) << k.name;
        // Box object names are "Cb" plus the key name, which lets a box be found from the key
        // table.
        EXPECT_EQ(box->objectName(), QStringLiteral("Cb") + QLatin1String(k.name));
    }
    const auto notes = dialog.findChildren<QLabel *>();
    // Collects the tooltips of every label with the given text; several labels share a caption
    // such as "A Side", so counts are checked rather than one value.
    auto hintOf = [&](const QString &text) {
        QStringList hints;
        for (QLabel *l : notes)
            if (l->text() == text)
                hints << l->toolTip();
        return hints;
    };
    EXPECT_EQ(hintOf(QStringLiteral("Line 1")), QStringList{QStringLiteral("Uses Song Line 1 setting")});
    EXPECT_EQ(hintOf(QStringLiteral("Artist")), QStringList{QStringLiteral("Uses Artist - A Side setting")});
    EXPECT_EQ(hintOf(QStringLiteral("A Side")).count(QStringLiteral("Uses Artist - A Side and A Side Song Line 1 setting")), 3);
    EXPECT_EQ(hintOf(QStringLiteral("A Side")).count(QStringLiteral("Uses Year and High Chart - A Side setting")), 2);
}

TEST(TabStops, ClickingABoxEnablesSaveAndCustomItemsTakeTheUsersNames)
{
    TTabStopsF dialog;
    CustomFieldNames names;
    names.text2 = QStringLiteral("Jukebox");
    names.number3 = QStringLiteral("Plays");
    dialog.load(TabStops(), names);
    dialog.show();
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // A real mouse click goes through the box's own signal rather than the group setters, so this
    // checks that a single change also enables Save and reaches flags().
    QTest::mouseClick(dialog.tabBox("Text2Tab"), Qt::LeftButton);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    EXPECT_TRUE(dialog.flags().text2Tab);

    QStringList labels;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Jukebox")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Plays")));
    // The default caption is gone once the user has named that field.
    EXPECT_FALSE(labels.contains(QStringLiteral("Text 2")));
}

TEST(TabStops, EnterInACheckBoxMovesOnWithoutClosing)
{
    TTabStopsF dialog;
    dialog.show();
    dialog.activateWindow();
    // Focus only behaves as in use once the window is active, so the test stops here if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCheckBox *first = dialog.tabBox("RecNumTab");
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Return in a check box must move focus on, not trigger a default button or toggle the box:
    // the dialog stays open and the box stays unchecked.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(first->hasFocus());
    EXPECT_FALSE(first->isChecked());
}

TEST(TabStops, SaveWritesTheFlagsAndCancelRestoresTheStoredOnes)
{
    TempHome home;
    const QString data = home.path() + QLatin1Char('/');
    Settings s;
    s.tabStops.slotTab = true;
    // Seeds the stored file with slotTab set, so the save below visibly changes it.
    ASSERT_TRUE(SaveTabStops(data, s));

    // Save: memory and file take the dialog's flags.
    TabStops edited = s.tabStops;
    edited.slotTab = false;
    edited.labelCaps = true;
    // saveFlags updates the given Settings and writes the file; rereading into a fresh Settings
    // shows both agree.
    ASSERT_TRUE(TTabStopsF::saveFlags(edited, data, s));
    Settings reread;
    LoadTabStops(data, reread);
    EXPECT_EQ(reread.tabStops, edited);

    // Cancel after changes in memory: the stored flags come back.
    s.tabStops.qtyTab = true;
    s.tabStops.labelCaps = false;
    // dropChanges reloads the stored flags over edits made in memory, so qtyTab and labelCaps
    // return to what was saved.
    TTabStopsF::dropChanges(data, s);
    EXPECT_EQ(s.tabStops, edited);
}

TEST(TabStops, CancellingTheWindowLeavesTheStoredFlags)
{
    TempHome home;
    const QString data = home.path() + QLatin1Char('/');
    // Keeps the global flags to put back at the end, since settings() is shared by every test in
    // the process.
    const TabStops saved = settings().tabStops;
    settings().tabStops = TabStops();
    ASSERT_TRUE(SaveTabStops(data));

    DialogScripts dialogs;
    // The script runs on the next dialog that edit() opens, acting as the user would before the
    // modal call returns.
    dialogs.onNext<TTabStopsF>([](TTabStopsF *dialog) {
        dialog->setAllUppercase(true);
        dialog->findChild<QPushButton *>(QStringLiteral("BtCancel"))->click();
    });
    // Cancel makes edit() return false and keeps memory at the stored defaults even though every
    // uppercase box was checked.
    EXPECT_FALSE(TTabStopsF::edit(data));
    EXPECT_TRUE(dialogs.ran());
    EXPECT_EQ(settings().tabStops, TabStops());

    dialogs.onNext<TTabStopsF>([](TTabStopsF *dialog) {
        dialog->setAllUppercase(true);
        dialog->saveButton()->click();
    });
    EXPECT_TRUE(TTabStopsF::edit(data));
    EXPECT_TRUE(dialogs.ran());
    EXPECT_TRUE(settings().tabStops.conditionCaps);
    // Save writes the flag to the settings file under the "User Settings" group as well as to
    // memory.
    EXPECT_TRUE(IniFile(settingsFilePath(data)).readBool(QStringLiteral("User Settings"), QStringLiteral("ConditionCaps"), false));
    settings().tabStops = saved;
}
