/*
 * Tests label settings, which are kept as one section per setting name in an INI file. Each test
 * works on its own copy of the shipped "Label Settings.ini", made by SettingsFile inside a
 * TempHome, so saving, copying, renaming and deleting never touch the shipped data. A sleeve
 * setting and an artist setting of the same name share a section and its layout keys. Each kind
 * fills keys its section lacks with its own defaults. The problem checks return an empty string
 * for a usable setting, and otherwise a message that quotes the setting's name and names the value
 * at fault.
 */
#include "labels/DetailLines.h"
#include "labels/LabelSettings.h"

#include "TempHome.h"
#include "platform/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A copy of the shipped label settings in a temporary folder.
struct SettingsFile
{
    // Gives owner read and write on the copy, whatever permissions it came with, so the saves in
    // each test can succeed.
    SettingsFile()
    {
        QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/Label Settings.ini"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Members are built in the order they are declared, so home must come before path, whose
    // initializer calls home.file.
    TempHome home;
    QString path = home.file(QStringLiteral("Label Settings.ini"));
};

} // namespace

// Changes fields of every group (layout, text offset, one line's style, details, descriptions,
// picture) and expects a save and reload to give each of them back unchanged.
TEST(LabelSettings, SleeveSettingSavesAndLoadsBackEveryValue)
{
    SettingsFile file;
    SleeveLabelSetting s = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    EXPECT_DOUBLE_EQ(s.layout.PaperLeft, 0.1875);
    EXPECT_EQ(s.SleeveFont, 4);
    s.layout.Columns = 2;
    s.TextTopS = 0.07;
    // Only the fourth line is changed, so the comparison below also shows that the other lines
    // keep their loaded values.
    s.lines[3] = {0x00FF00, 14, 3, 0.25};
    s.Det2A = 9;
    s.Det2B = 1;
    s.PrintDetail2 = true;
    s.PrintDescription2 = true; // descriptions on line 2 only
    s.PrintSleeveImage = true;
    // Ten significant digits show whether the save writes the full double or a rounded form.
    s.ImageHeight = s.ImageWidth = 0.4123456789;
    s.ImageLeft = 2.1;
    ASSERT_TRUE(saveSleeveLabelSetting(file.path, s));
    // The name is asked for in a different case, so the lookup has to ignore case to find the
    // section just saved.
    const SleeveLabelSetting back = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (usa)"));
    EXPECT_TRUE(back.PrintDescription2);
    EXPECT_FALSE(back.PrintDescription1);
    EXPECT_DOUBLE_EQ(back.ImageHeight, 0.4123456789); // full precision
    // The name is taken from the reloaded setting, so the comparison covers every other field and
    // ignores only the form of the name.
    SleeveLabelSetting expected = s;
    expected.name = back.name;
    EXPECT_EQ(back, expected);
    // The other settings' sections are untouched.
    EXPECT_EQ(IniFile(file.path).readString(QStringLiteral("8167 (USA)"), QStringLiteral("PaperLeft")),
              QStringLiteral("0.3"));
}

// 8167 (USA) holds only layout and artist keys, and 5160 (USA) holds no artist font, so each load
// mixes the section's layout with the other kind's defaults.
TEST(LabelSettings, EachKindReadsItsOwnDefaultsForKeysTheSettingLacks)
{
    SettingsFile file;
    // Used for artists only so far: no sleeve keys.
    const SleeveLabelSetting sleeve = loadSleeveLabelSetting(file.path, QStringLiteral("8167 (USA)"));
    EXPECT_DOUBLE_EQ(sleeve.layout.LabelWidth, 1.75); // layout keys are shared
    EXPECT_EQ(sleeve.lines[4].size, 10);
    EXPECT_FALSE(sleeve.PrintDetail1);
    EXPECT_FALSE(sleeve.PrintSleeveImage);

    // The artist font keys are absent here, so the name Arial and size 10 come from the artist
    // defaults, as fontDescription shows as "Arial - 10".
    const ArtistLabelSetting artist = loadArtistLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    EXPECT_DOUBLE_EQ(artist.layout.LabelWidth, 2.625);
    EXPECT_EQ(artist.FontNameA, QStringLiteral("Arial"));
    EXPECT_EQ(artist.fontDescription(), QStringLiteral("Arial - 10"));

    // A setting missing altogether reads as the kind's defaults.
    EXPECT_EQ(loadLabelLayout(file.path, QStringLiteral("Nowhere"), LabelKind::Artist),
              LabelLayout::defaults(LabelKind::Artist));
    // The two kinds default to different paper margins, 0.281 in and 0.25 in, so a missing setting
    // reads differently depending on the kind asked for.
    EXPECT_DOUBLE_EQ(LabelLayout::defaults(LabelKind::Artist).PaperLeft, 0.281);
    EXPECT_DOUBLE_EQ(LabelLayout::defaults(LabelKind::Sleeve).PaperLeft, 0.25);
}

// The sleeve lines and details are changed and saved first, so a copy that kept them would show
// size 16 and detail 1 switched on.
TEST(LabelSettings, CopyRenameAndDeleteWorkOnWholeSections)
{
    SettingsFile file;
    SleeveLabelSetting usa = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (USA)"));
    usa.lines[0].size = 16;
    usa.PrintDetail1 = true;
    ASSERT_TRUE(saveSleeveLabelSetting(file.path, usa));

    QString error;
    // The new name is given with blanks around it and is found afterwards as "Copy", so names are
    // trimmed before use.
    ASSERT_TRUE(copyLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("  Copy  "), &error));
    const SleeveLabelSetting copy = loadSleeveLabelSetting(file.path, QStringLiteral("Copy"));
    EXPECT_EQ(copy.layout, usa.layout);
    EXPECT_EQ(copy.lines[0].size, 10); // the copy gets the layout only
    EXPECT_FALSE(copy.PrintDetail1);
    // Names come back in this exact order, with the new one between the shipped ones rather than
    // at the end.
    EXPECT_EQ(labelSettingNames(file.path),
              (QStringList{"5160 (USA)", "8167 (USA)", "Copy", "L7160 (A4)", "L7651 (A4)"}));
    // "copy" differs from the existing "Copy" only in case and is refused, so names clash without
    // regard to case. An empty name is refused as well.
    EXPECT_FALSE(copyLabelSetting(file.path, QStringLiteral("Copy"), QStringLiteral("copy"), &error));
    EXPECT_FALSE(copyLabelSetting(file.path, QStringLiteral("Copy"), QStringLiteral(""), &error));

    // After trimming, the new name equals the old one, so the rename is refused and the message
    // says so.
    EXPECT_FALSE(renameLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("5160 (USA) "), &error));
    EXPECT_EQ(error, QStringLiteral("Name not changed."));
    // Unlike a copy, a rename moves the whole section: the saved lines, fonts, details and picture
    // all come along, and the old section is gone.
    ASSERT_TRUE(renameLabelSetting(file.path, QStringLiteral("5160 (USA)"), QStringLiteral("Sleeves"), &error));
    SleeveLabelSetting renamed = loadSleeveLabelSetting(file.path, QStringLiteral("Sleeves"));
    renamed.name = usa.name;
    EXPECT_EQ(renamed, usa); // fonts, lines, details and picture kept
    EXPECT_FALSE(IniFile(file.path).sectionExists(QStringLiteral("5160 (USA)")));
    // A rename that changes only the case is accepted, even though a copy to such a name is
    // refused above.
    ASSERT_TRUE(renameLabelSetting(file.path, QStringLiteral("Sleeves"), QStringLiteral("SLEEVES"), &error));
    EXPECT_EQ(loadSleeveLabelSetting(file.path, QStringLiteral("SLEEVES")).lines[0].size, 16);
    EXPECT_TRUE(labelSettingNames(file.path).contains(QStringLiteral("SLEEVES")));

    ASSERT_TRUE(deleteLabelSetting(file.path, QStringLiteral("Copy"), &error));
    EXPECT_FALSE(labelSettingNames(file.path).contains(QStringLiteral("Copy")));
}

// Without a file, the defaults are loaded. A saved text keeps its trailing blank, and a reset
// writes back all 13 default texts. The shipped description file matches the built-in defaults.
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

// The font list differs from system to system: a setting without a font
// name prints in the shipped default font, whatever its index says.
TEST(LabelSettings, SleeveFontFallsBackToTheDefaultFontByNameAndCopiesKeepTheFonts)
{
    // Every shipped setting resolves to Arial. With the font name cleared, any index, including
    // 100000 (far beyond any font list), falls back to the default family.
    SettingsFile file;
    for (const QString &name : labelSettingNames(file.path)) {
        SleeveLabelSetting s = loadSleeveLabelSetting(file.path, name);
        EXPECT_EQ(s.fontFamily(), QStringLiteral("Arial")) << name.toStdString();
        for (int index : {0, 4, 7, 100000}) {
            s.SleeveFont = index;
            s.SleeveFontName.clear();
            EXPECT_EQ(s.fontFamily(), defaultLabelFontFamily()) << index;
            EXPECT_EQ(s.lineFont(0, s.fontFamily()).family(), QStringLiteral("Arial"));
        }
    }

    // A chosen font goes with a copy made by New Setting, for both kinds.
    IniFile ini(file.path);
    // These keys are written straight into the section to stand for fonts chosen for both kinds.
    // The copy below must carry each of them: family, index, name, size and bold.
    ASSERT_TRUE(ini.writeString(QStringLiteral("8167 (USA)"), QStringLiteral("SleeveFontName"), QStringLiteral("DejaVu Serif")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("8167 (USA)"), QStringLiteral("SleeveFont"), QStringLiteral("2")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("8167 (USA)"), QStringLiteral("FontNameA"), QStringLiteral("Liberation Serif")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("8167 (USA)"), QStringLiteral("FontSizeA"), QStringLiteral("14")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("8167 (USA)"), QStringLiteral("FontBoldA"), QStringLiteral("1")));
    QString error;
    ASSERT_TRUE(copyLabelSetting(file.path, QStringLiteral("8167 (USA)"), QStringLiteral("Dividers"), &error));
    const SleeveLabelSetting sleeve = loadSleeveLabelSetting(file.path, QStringLiteral("Dividers"));
    EXPECT_EQ(sleeve.fontFamily(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(sleeve.SleeveFont, 2);
    const ArtistLabelSetting artist = loadArtistLabelSetting(file.path, QStringLiteral("Dividers"));
    EXPECT_EQ(artist.FontNameA, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(artist.FontSizeA, 14);
    EXPECT_TRUE(artist.FontBoldA);
    // A copy of a setting without font keys gets none (and so the default).
    ASSERT_TRUE(copyLabelSetting(file.path, QStringLiteral("L7160 (A4)"), QStringLiteral("A4 Copy"), &error));
    EXPECT_FALSE(IniFile(file.path).valueExists(QStringLiteral("A4 Copy"), QStringLiteral("SleeveFont")));
    EXPECT_EQ(loadSleeveLabelSetting(file.path, QStringLiteral("A4 Copy")).fontFamily(), QStringLiteral("Arial"));
}

// Text that would start outside its label, a font that cannot fit one line
// on it, and sheets beyond the panels' limits are refused by setting and key.
TEST(LabelSettings, TextPositionsFontSizesAndSheetSizesOutOfBoundsAreRefusedByKey)
{
    // Each case starts from a shipped setting that passes and makes a single change. The message
    // must then quote the setting's name and contain the case's fragment, which shows the
    // offending key and value.
    SettingsFile file;
    // NaN compares false with every bound, so the cases that use it show that it is still refused
    // rather than passing a range check.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SleeveCase {
        const char *what;
        std::function<void(SleeveLabelSetting &)> change;
        const char *says;
    };
    // 5160 (USA) labels are 2.625 in wide and 1 in high. This gives the bounds that the messages
    // quote.
    const QList<SleeveCase> sleeves = {
        {"text above", [](SleeveLabelSetting &s) { s.TextTopS = -5; }, "TextTopS is -5, the label is 1 in high"},
        {"text right of it", [](SleeveLabelSetting &s) { s.TextLeftS = 50; }, "TextLeftS is 50, the label is 2.625 in wide"},
        {"text below", [](SleeveLabelSetting &s) { s.TextTopS = 1.0; }, "TextTopS is 1,"},
        {"text nowhere", [nan](SleeveLabelSetting &s) { s.TextLeftS = nan; }, "TextLeftS is nan"},
        {"columns", [](SleeveLabelSetting &s) { s.layout.Columns = 2000000000; }, "it has 2000000000 columns; a sheet has 1 to 35"},
        {"rows", [](SleeveLabelSetting &s) { s.layout.Rows = 36; }, "it has 36 rows; a sheet has 1 to 35"},
        {"sliver", [](SleeveLabelSetting &s) { s.layout.LabelWidth = 0.000000001; }, "its label width is 1e-09"},
        {"no height", [nan](SleeveLabelSetting &s) { s.layout.LabelHeight = nan; }, "its LabelHeight is nan"},
        {"margin", [nan](SleeveLabelSetting &s) { s.layout.PaperTop = nan; }, "its PaperTop is nan"},
    };
    for (const SleeveCase &c : sleeves) {
        SCOPED_TRACE(c.what);
        SleeveLabelSetting s = loadSleeveLabelSetting(file.path, QStringLiteral("5160 (USA)"));
        EXPECT_TRUE(sleeveLabelProblem(s).isEmpty()) << sleeveLabelProblem(s).toStdString();
        c.change(s);
        const QString problem = sleeveLabelProblem(s);
        EXPECT_TRUE(problem.contains(QStringLiteral("\"5160 (USA)\""))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }
    struct ArtistCase {
        const char *what;
        std::function<void(ArtistLabelSetting &)> change;
        const char *says;
    };
    const QList<ArtistCase> artists = {
        {"text above", [](ArtistLabelSetting &s) { s.TextTopA = -3; }, "TextTopA is -3"},
        {"text left of it", [](ArtistLabelSetting &s) { s.TextLeftA = -2; }, "TextLeftA is -2"},
        {"huge font", [](ArtistLabelSetting &s) { s.FontSizeA = 100000; }, "FontSizeA is 100000"},
        {"font taller than the label", [](ArtistLabelSetting &s) { s.FontSizeA = 40; }, "FontSizeA 40 needs"},
    };
    for (const ArtistCase &c : artists) {
        SCOPED_TRACE(c.what);
        ArtistLabelSetting s = loadArtistLabelSetting(file.path, QStringLiteral("8167 (USA)"));
        EXPECT_TRUE(artistLabelProblem(s).isEmpty()) << artistLabelProblem(s).toStdString();
        c.change(s);
        const QString problem = artistLabelProblem(s);
        EXPECT_TRUE(problem.contains(QStringLiteral("\"8167 (USA)\""))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }
    // Every shipped setting passes for both kinds.
    for (const QString &name : labelSettingNames(file.path)) {
        EXPECT_TRUE(sleeveLabelProblem(loadSleeveLabelSetting(file.path, name)).isEmpty()) << name.toStdString();
        EXPECT_TRUE(artistLabelProblem(loadArtistLabelSetting(file.path, name)).isEmpty()) << name.toStdString();
    }
    // A size read from the file is kept as it is, so the check can name it.
    ASSERT_TRUE(IniFile(file.path).writeString(QStringLiteral("8167 (USA)"), QStringLiteral("FontSizeA"), QStringLiteral("100000")));
    EXPECT_TRUE(artistLabelProblem(loadArtistLabelSetting(file.path, QStringLiteral("8167 (USA)"))).contains("100000"));
}
