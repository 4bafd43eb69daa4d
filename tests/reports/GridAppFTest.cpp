/*
 * Tests the colour-scheme dialog and the record grid settings. The dialog lists the given style
 * sheets and applies the highlighted one to the grid at once. Cancel puts back the scheme that was
 * in use, and Use keeps the chosen index. RecordGridSettings are read from and written to the
 * RecGridStyle section of the main settings file, and a scheme index that does not exist loads as
 * 0.
 */
#include "TempHome.h"

#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "records/RecordGridSettings.h"
#include "reports/ui/TGridAppF.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(GridAppF, OffersTheSchemesAndShowsEachOnTheGridAtOnce)
{
    DataGrid grid;
    const auto schemes = recordGridStyleSheets();
    // The grid starts on scheme 2, "Desert - Small", so the Cancel at the end can be seen to
    // restore it.
    grid.applyStyleSheet(schemes[2]);
    TGridAppF dialog(schemes, 2, &grid);
    EXPECT_EQ(dialog.windowTitle(), "Color Schemes");
    QListWidget *list = dialog.schemeList();
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(0)->text(), "Light Blue - Small");
    EXPECT_EQ(list->item(9)->text(), "White - Large");
    EXPECT_EQ(list->currentRow(), 2);

    // Only highlighting a row changes the grid, with no button pressed.
    list->setCurrentRow(7);
    EXPECT_EQ(grid.styleSheetInUse().caption, "Slate - Large");
    EXPECT_EQ(grid.styleSheetInUse().fontPixels, 13);
    dialog.reject(); // Cancel puts the scheme in use back
    EXPECT_EQ(grid.styleSheetInUse().caption, "Desert - Small");
}

TEST(GridAppF, UseKeepsTheChosenIndex)
{
    DataGrid grid;
    const auto schemes = reportGridStyleSheets();
    // The report schemes are a separate list of six from the ten record schemes.
    ASSERT_EQ(schemes.size(), 6);
    TGridAppF dialog(schemes, 1, &grid);
    EXPECT_EQ(dialog.schemeList()->item(1)->text(), "Medium Font - White");
    dialog.schemeList()->setCurrentRow(4);
    QTest::mouseClick(dialog.findChild<QPushButton *>("BtUse"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenIndex(), 4);
    EXPECT_EQ(grid.styleSheetInUse().caption, "Medium - Alternating Rows");
    // Use leaves the highlighted scheme on the grid as well as returning its index, here with the
    // alternating row colour.
    EXPECT_EQ(grid.styleSheetInUse().oddRows, QColor(0xDF, 0xDF, 0xDF));
}

TEST(RecordGridSettings, KeptInTheMainSettingsFile)
{
    TempHome home;
    IniFile ini(home.file("SLX6.ini"));
    // A settings file with nothing saved yet gives the defaults.
    const RecordGridSettings defaults = RecordGridSettings::load(ini);
    EXPECT_EQ(defaults.gridStyleIndex, 0);
    EXPECT_TRUE(defaults.showInstBar);
    EXPECT_FALSE(defaults.filterPosTop);

    RecordGridSettings s;
    s.gridStyleIndex = 6;
    s.autoHeightRow = true;
    s.filterPosTop = true;
    s.showInstBar = false;
    ASSERT_TRUE(s.save(ini));
    // The index is stored as plain text under RecGridStyle/GridStyleIndex.
    EXPECT_EQ(ini.readString("RecGridStyle", "GridStyleIndex"), "6");
    const RecordGridSettings back = RecordGridSettings::load(ini);
    EXPECT_EQ(back.gridStyleIndex, 6);
    EXPECT_TRUE(back.autoHeightRow);
    EXPECT_TRUE(back.filterPosTop);
    EXPECT_FALSE(back.showInstBar);

    ini.writeInteger("RecGridStyle", "GridStyleIndex", 12); // no such scheme
    EXPECT_EQ(RecordGridSettings::load(ini).gridStyleIndex, 0);
}
