/*
 * Checks how the active strip print setting for a record type is found and loaded. The setting's
 * file name comes from the global settings and must name a file directly in the data folder; a
 * missing background picture is asked for and written back at once; and a hidden copy follows the
 * current record type. Each test builds a fresh program folder under a temporary home through the
 * Home fixture, which also resets the global settings.
 */
#include "strips/ActivePrintSetting.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Home
{
    // The TempHome member is constructed before this body runs, so its path is ready here. The
    // green picture saved into the 45 strips folder is the only background the tests can choose.
    Home()
    {
        programFolders() = ProgramFolders::forHome(temp.path());
        programFolders().createMissing();
        settings() = Settings();
        QImage strip(30, 10, QImage::Format_RGB32);
        strip.fill(Qt::green);
        strip.save(programFolders().strips45 + QStringLiteral("Green 1.BMP"), "BMP");
    }
    TempHome temp;
};

} // namespace

TEST(ActivePrintSetting, MissingBackgroundIsChosenAgainAndWrittenAtOnce)
{
    Home home;
    ScriptedPrompter prompter;
    const QString path = activePrintSettingPath(QStringLiteral("45"));
    EXPECT_EQ(path, programFolders().data + QStringLiteral("Default 45.p45"));
    // The default setting names a background that was never written, so loading it must ask for
    // another.
    ASSERT_TRUE(StripSettings::defaults(QStringLiteral("45")).save(path)); // names "Red 1.BMP": missing

    MissingPictureRequest asked;
    bool changed = false;
    // The callback stands in for the picture chooser: it records the request and answers with the
    // picture the fixture wrote, while changed reports that the setting was altered.
    const StripSettings s = loadPrintSetting(path, QStringLiteral("45"), [&](const MissingPictureRequest &r) {
        asked = r;
        return QStringLiteral("Green 1.BMP");
    }, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(s.StripImage, QStringLiteral("Green 1.BMP"));
    EXPECT_EQ(prompter.texts(), QStringList{missingSettingBackgroundMessage(QStringLiteral("45"))});
    EXPECT_EQ(asked.caption, QStringLiteral("45 Title Strip Default Background"));
    EXPECT_EQ(asked.previewSize, QSize(300, 100));
    EXPECT_EQ(asked.folder, programFolders().strips45);
    // Reading the file again shows the chosen picture was saved during the load, not only
    // returned.
    EXPECT_EQ(StripSettings::load(path, QStringLiteral("45")).StripImage, QStringLiteral("Green 1.BMP"));

    // Present now: no question.
    prompter.clear();
    // With the picture present the chooser must not be called, so this callback fails the test if
    // it is.
    loadPrintSetting(path, QStringLiteral("45"), [](const MissingPictureRequest &) {
        ADD_FAILURE() << "asked again";
        return QString();
    }, &changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST(ActivePrintSetting, HiddenCopyFollowsTheCurrentRecordType)
{
    Home home;
    settings().recordType = QStringLiteral("78");
    settings().printName78 = QStringLiteral("Narrow.p78");
    StripSettings narrow = StripSettings::defaults(QStringLiteral("78"));
    narrow.StripWidth = 2.75;
    ASSERT_TRUE(narrow.save(programFolders().data + QStringLiteral("Narrow.p78")));
    // The hidden copy is read from the file named for the current type; the 2.75 width tells it
    // apart from the defaults.
    ReloadHiddenStripSettings();
    EXPECT_TRUE(hiddenStripSettings().is78());
    EXPECT_DOUBLE_EQ(hiddenStripSettings().StripWidth, 2.75);
    EXPECT_EQ(missingSettingBackgroundMessage(QStringLiteral("78")),
              QStringLiteral("Your 78 title strip background image can not be found.\n"
                             "Please select a new background image."));
}

TEST(ActivePrintSetting, ASettingNameIsAFileOfTheDataFolderOnly)
{
    Home home;
    const QString data = programFolders().data;
    struct Case { QString name; bool usable; };
    const Case cases[] = {
        {QStringLiteral("Default 45.p45"), true},
        {QStringLiteral("My Jukebox.p45"), true},
        {QStringLiteral("../../../../dev/zero"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("sub\\..\\x.p45"), false},
        {QString(), false},
    };
    // A usable name gives the data folder plus the name, any other an empty path. Loading gives
    // the defaults in every case, here because no such file exists, and each rejected non-empty
    // name is reported in the problems.
    for (const Case &c : cases) {
        settings().printName45 = c.name;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(activePrintSettingPath(QStringLiteral("45")), c.usable ? data + c.name : QString());
        QStringList problems;
        const StripSettings s = loadActivePrintSetting(QStringLiteral("45"), {}, nullptr, &problems);
        EXPECT_EQ(s, StripSettings::defaults(QStringLiteral("45")));
        EXPECT_EQ(problems.isEmpty(), c.usable);
        if (!c.usable && !c.name.isEmpty()) {
            EXPECT_TRUE(problems.first().contains(c.name));
        }
    }
}
