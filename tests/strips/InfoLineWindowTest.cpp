/*
 * Checks that TInfoLineF enables each side's field lists by its style and that values() returns
 * the choices made: loading A as manual and B as one field at index 21 leaves only the first B
 * list enabled, showing "Record Number". Clicking the two-field option for A then enables both A
 * lists and the separator, and the picks come back with B unchanged.
 */
#include "records/InfoLineRebuild.h"
#include "strips/ui/TInfoLineF.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(InfoLines, WindowEnablesTheListsByStyleAndReturnsItsValues)
{
    TInfoLineF dialog;
    InfoSettings start;
    start.infoBStyle = kInfoOneField;
    start.infoB1Index = 21;
    dialog.load(start);
    auto *a1 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoA1"));
    auto *a2 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoA2"));
    auto *aSep = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoASep"));
    auto *b1 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoB1"));
    auto *b2 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoB2"));
    ASSERT_TRUE(a1 && a2 && aSep && b1 && b2);
    // Each field list offers 27 choices.
    EXPECT_EQ(a1->count(), 27);
    EXPECT_FALSE(a1->isEnabled());
    EXPECT_FALSE(a2->isEnabled());
    EXPECT_TRUE(b1->isEnabled());
    EXPECT_FALSE(b2->isEnabled());
    EXPECT_EQ(b1->currentText(), QStringLiteral("Record Number"));

    dialog.findChild<QRadioButton *>(QStringLiteral("RbInfoATwo"))->click();
    EXPECT_TRUE(a1->isEnabled());
    EXPECT_TRUE(a2->isEnabled());
    EXPECT_TRUE(aSep->isEnabled());
    aSep->setCurrentIndex(3);
    a2->setCurrentIndex(4);
    const InfoSettings v = dialog.values();
    EXPECT_EQ(v.infoAStyle, kInfoTwoFields);
    EXPECT_EQ(v.infoA2Index, 4);
    EXPECT_EQ(v.infoASep, 3);
    EXPECT_EQ(v.infoBStyle, kInfoOneField);
    EXPECT_EQ(v.infoB1Index, 21);
}
