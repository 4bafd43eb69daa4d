/*
 * Reads the INI files shipped in the default data folder and checks their values. The two label
 * sheets named by default Settings must fill Letter paper exactly, a few other label sections keep
 * spot values, and the description texts keep their count and trailing blanks.
 */
#include "app/Settings.h"
#include "platform/IniFile.h"

#include "TempHome.h"

#include <gtest/gtest.h>

// The label settings shipped in "Default Data" must print on real label
// stock: the labels, gaps and margins of each sheet add up to Letter paper.
TEST(DefaultDataFiles, ShippedLabelSettingsFitLetterPaper)
{
    const IniFile ini(TempHome::defaultDataDir() + "/Label Settings.ini");
    const Settings defaults;
    for (const QString &name : {defaults.sleeveLabelName, defaults.artistLabelName}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ini.sectionExists(name));
        EXPECT_EQ(ini.readString(name, "PaperSize"), "Letter 8 1/2 x 11");
        // Missing counts read as 0 and missing margins or gaps read as -1, so an absent key cannot
        // pass the size checks below.
        const int columns = ini.readInteger(name, "Columns", 0);
        const int rows = ini.readInteger(name, "Rows", 0);
        const double width = ini.readFloat(name, "LabelWidth", 0);
        const double height = ini.readFloat(name, "LabelHeight", 0);
        const double left = ini.readFloat(name, "PaperLeft", -1);
        const double top = ini.readFloat(name, "PaperTop", -1);
        const double betweenCols = ini.readFloat(name, "BetweenCols", -1);
        const double betweenRows = ini.readFloat(name, "BetweenRows", -1);
        // Stops this sheet before the sums when a count is missing. Example: 3 columns 2.625 wide,
        // with 0.1875 margins and 0.125 gaps, give 0.375 + 7.875 + 0.25 = 8.5.
        ASSERT_GT(columns, 0);
        ASSERT_GT(rows, 0);
        // Same margin on both sides, and on top and bottom.
        EXPECT_DOUBLE_EQ(2 * left + columns * width + (columns - 1) * betweenCols, 8.5);
        EXPECT_DOUBLE_EQ(2 * top + rows * height + (rows - 1) * betweenRows, 11.0);
    }
    EXPECT_EQ(ini.readInteger("5160 (USA)", "Line1Size", 0), 10);
    EXPECT_EQ(ini.readString("8167 (USA)", "FontNameA"), "Arial");
}

TEST(DefaultDataFiles, ShippedDescriptionsKeepTheirTrailingBlanks)
{
    const IniFile ini(TempHome::defaultDataDir() + "/Description Labels.ini");
    EXPECT_EQ(ini.keys("Descriptions").size(), 13);
    // Each expected text ends in a space, so readString must return values without trimming them.
    EXPECT_EQ(ini.readString("Descriptions", "Catalog Number"), "Cat # ");
    EXPECT_EQ(ini.readString("Descriptions", "Record Number#"), "Rec # ");
    EXPECT_EQ(ini.readString("Descriptions", "Value"), "Value: ");
}
