#include "labels/DetailLines.h"
#include "labels/LabelSettings.h"

#include "TempHome.h"
#include "platform/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A copy of the shipped label settings in a temporary folder.
struct SettingsFile
{
    SettingsFile()
    {
        QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/Label Settings.ini"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    TempHome home;
    QString path = home.file(QStringLiteral("Label Settings.ini"));
};

} // namespace

TEST(LabelSettings, SleeveSettingSavesAndLoadsBackEveryValue)
{
    SettingsFile file;
    SleeveLabelSetting s = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    EXPECT_DOUBLE_EQ(s.layout.PaperLeft, 0.1875);
    EXPECT_EQ(s.SleeveFont, 4);
    s.layout.Columns = 2;
    s.TextTopS = 0.07;
    s.lines[3] = {0x00FF00, 14, 3, 0.25};
    s.Det2A = 9;
    s.Det2B = 1;
    s.PrintDetail2 = true;
    s.PrintDescription2 = true; // descriptions on line 2 only
    s.PrintSleeveImage = true;
    s.ImageHeight = s.ImageWidth = 0.4123456789;
    s.ImageLeft = 2.1;
    ASSERT_TRUE(saveSleeveLabelSetting(file.path, s));
    const SleeveLabelSetting back = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (usa)"));
    EXPECT_TRUE(back.PrintDescription2);
    EXPECT_FALSE(back.PrintDescription1);
    EXPECT_DOUBLE_EQ(back.ImageHeight, 0.4123456789); // full precision
    SleeveLabelSetting expected = s;
    expected.name = back.name;
    EXPECT_EQ(back, expected);
    // The other settings' sections are untouched.
    EXPECT_EQ(IniFile(file.path).readString(QStringLiteral("8167 (USA)"), QStringLiteral("PaperLeft")),
              QStringLiteral("0.3"));
}

TEST(LabelSettings, EachKindReadsItsOwnDefaultsForKeysTheSettingLacks)
{
    SettingsFile file;
    // Used for artists only so far: no sleeve keys.
    const SleeveLabelSetting sleeve = loadSleeveLabelSetting(file.path, QStringLiteral("8167 (USA)"));
    EXPECT_DOUBLE_EQ(sleeve.layout.LabelWidth, 1.75); // layout keys are shared
    EXPECT_EQ(sleeve.lines[4].size, 10);
    EXPECT_FALSE(sleeve.PrintDetail1);
    EXPECT_FALSE(sleeve.PrintSleeveImage);

    const ArtistLabelSetting artist = loadArtistLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    EXPECT_DOUBLE_EQ(artist.layout.LabelWidth, 2.625);
    EXPECT_EQ(artist.FontNameA, QStringLiteral("Arial"));
    EXPECT_EQ(artist.fontDescription(), QStringLiteral("Arial - 10"));

    // A setting missing altogether reads as the kind's defaults.
    EXPECT_EQ(loadLabelLayout(file.path, QStringLiteral("Nowhere"), LabelKind::Artist),
              LabelLayout::defaults(LabelKind::Artist));
    EXPECT_DOUBLE_EQ(LabelLayout::defaults(LabelKind::Artist).PaperLeft, 0.281);
    EXPECT_DOUBLE_EQ(LabelLayout::defaults(LabelKind::Sleeve).PaperLeft, 0.25);
}

TEST(LabelSettings, CopyRenameAndDeleteWorkOnWholeSections)
{
    SettingsFile file;
    SleeveLabelSetting usa = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    usa.lines[0].size = 16;
    usa.PrintDetail1 = true;
    ASSERT_TRUE(saveSleeveLabelSetting(file.path, usa));

    QString error;
    ASSERT_TRUE(copyLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("  Copy  "), &error));
    const SleeveLabelSetting copy = loadSleeveLabelSetting(file.path, QStringLiteral("Copy"));
    EXPECT_EQ(copy.layout, usa.layout);
    EXPECT_EQ(copy.lines[0].size, 10); // the copy gets the layout only
    EXPECT_FALSE(copy.PrintDetail1);
    EXPECT_EQ(labelSettingNames(file.path),
              (QStringList{"5160 (USA)", "8167 (USA)", "Copy", "L7160 (A4)", "L7651 (A4)"}));
    EXPECT_FALSE(copyLabelSetting(file.path, QStringLiteral("Copy"), QStringLiteral("copy"), &error));
    EXPECT_FALSE(copyLabelSetting(file.path, QStringLiteral("Copy"), QStringLiteral(""), &error));

    EXPECT_FALSE(renameLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("5160 (USA) "), &error));
    EXPECT_EQ(error, QStringLiteral("Name not changed."));
    ASSERT_TRUE(renameLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("Sleeves"), &error));
    SleeveLabelSetting renamed = loadSleeveLabelSetting(file.path, QStringLiteral("Sleeves"));
    renamed.name = usa.name;
    EXPECT_EQ(renamed, usa); // fonts, lines, details and picture kept
    EXPECT_FALSE(IniFile(file.path).sectionExists(QStringLiteral("5160 (USA)")));
    ASSERT_TRUE(renameLabelSetting(file.path, QStringLiteral("Sleeves"), QStringLiteral("SLEEVES"), &error));
    EXPECT_EQ(loadSleeveLabelSetting(file.path, QStringLiteral("SLEEVES")).lines[0].size, 16);
    EXPECT_TRUE(labelSettingNames(file.path).contains(QStringLiteral("SLEEVES")));

    ASSERT_TRUE(deleteLabelSetting(file.path, QStringLiteral("Copy"), &error));
    EXPECT_FALSE(labelSettingNames(file.path).contains(QStringLiteral("Copy")));
}

TEST(LabelSettings, DescriptionsKeepTrailingBlanksAndResetToDefaults)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("Description Labels.ini"));
    EXPECT_EQ(loadDetailDescriptions(path), defaultDetailDescriptions()); // no file: defaults
    QStringList texts = defaultDetailDescriptions();
    texts[0] = QStringLiteral("Catalogue No. ");
    ASSERT_TRUE(saveDetailDescriptions(path, texts));
    EXPECT_EQ(loadDetailDescriptions(path).at(0), QStringLiteral("Catalogue No. "));
    ASSERT_TRUE(resetDetailDescriptions(path));
    EXPECT_EQ(loadDetailDescriptions(path).at(0), QStringLiteral("Cat # "));
    EXPECT_EQ(IniFile(path).keys(QStringLiteral("Descriptions")).size(), 13);
    EXPECT_EQ(loadDetailDescriptions(TempHome::defaultDataDir() + QStringLiteral("/Description Labels.ini")),
              defaultDetailDescriptions());
}
