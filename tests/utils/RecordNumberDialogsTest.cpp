/*
 * Checks four small dialogs that choose or change a record number or speed. Each test looks up
 * controls by object name, then checks which controls are enabled for each choice and which value
 * the dialog reports. Radio buttons are fetched from their group box and indexed in findChildren
 * order, which the text checks tie to their captions.
 */
#include "utils/ui/TChangeRPMF.h"
#include "utils/ui/TChangeRecNumF.h"
#include "utils/ui/TCopyRecNumF.h"
#include "utils/ui/TNewFileF.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    // A missing widget records a non-fatal failure naming it and returns null.
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Returns the radio buttons under the named group box in findChildren order.
QList<QRadioButton *> radios(QWidget &w, const char *group)
{
    return child<QGroupBox>(w, group)->findChildren<QRadioButton *>();
}

} // namespace

TEST(CopyRecordNumberDialog, EnablingFollowsTheOption)
{
    // 120 is the original number and 431 the next sequential one; no option is chosen at first, so
    // OK and the own-number box are disabled.
    TCopyRecNumF dialog(120, 431);
    auto *ok = child<QPushButton>(dialog, "BtOk");
    auto *own = child<QSpinBox>(dialog, "NewNumber");
    const auto options = radios(dialog, "RgCopyNumber");
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0]->text(), "Original record number");
    EXPECT_EQ(options[1]->text(), "Next sequential number");
    EXPECT_EQ(options[2]->text(), "Enter your own number");
    EXPECT_EQ(child<QLineEdit>(dialog, "OrigNumber")->text(), "120");
    EXPECT_EQ(child<QLineEdit>(dialog, "SeqNumber")->text(), "431");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(own->isEnabled());

    options[0]->click();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenNumber(), 120);

    options[2]->click();
    EXPECT_TRUE(own->isEnabled());
    // Choosing "own number" while its value is still 0 keeps OK disabled; setting 7 enables it.
    EXPECT_FALSE(ok->isEnabled()) << "own number still 0";
    own->setValue(7);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenNumber(), 7);

    options[1]->click();
    // Leaving the own-number option resets it to 0 and disables it.
    EXPECT_EQ(own->value(), 0);
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenNumber(), 431);
}

TEST(ChangeRecordNumberDialog, OkOnlyForADifferentNumber)
{
    // The dialog starts on 250, and OK is enabled only for a different value, which includes 0.
    TChangeRecNumF dialog(250);
    EXPECT_EQ(dialog.windowTitle(), "Change the Record Number");
    auto *ok = child<QPushButton>(dialog, "BtOk");
    auto *number = child<QSpinBox>(dialog, "NewNumber");
    EXPECT_EQ(number->value(), 250);
    EXPECT_EQ(number->maximum(), 100000000);
    EXPECT_FALSE(ok->isEnabled());
    number->setValue(251);
    EXPECT_TRUE(ok->isEnabled());
    number->setValue(250);
    EXPECT_FALSE(ok->isEnabled());
    number->setValue(0);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.newNumber(), 0);
}

TEST(ChangeSpeedDialog, OpensOnTheRecordsSpeed)
{
    // Each case gives the stored speed text, the index expected to be checked, and the speed
    // reported; an empty speed falls back to the first button and "45".
    const struct {
        const char *pb;
        int checked;
        const char *chosen;
    } cases[] = {{"45", 0, "45"}, {"78", 1, "78"}, {"33", 2, "33"}, {"", 0, "45"}};
    for (const auto &c : cases) {
        TChangeRPMF dialog(QString::fromLatin1(c.pb));
        const auto speeds = radios(dialog, "RgRPM");
        ASSERT_EQ(speeds.size(), 3);
        EXPECT_TRUE(speeds[c.checked]->isChecked()) << c.pb;
        EXPECT_EQ(dialog.chosenSpeed(), c.chosen);
    }
    TChangeRPMF dialog(QStringLiteral("45"));
    radios(dialog, "RgRPM")[1]->click();
    EXPECT_EQ(dialog.chosenSpeed(), "78");
    EXPECT_EQ(radios(dialog, "RgRPM")[2]->text(), "33 RPM");
}

TEST(StartingNumberDialog, EnterMovesOnAndOkAccepts)
{
    TNewFileF dialog;
    EXPECT_EQ(dialog.windowTitle(), "Starting Record File Number");
    auto *number = child<QSpinBox>(dialog, "EdNewFileNumber");
    EXPECT_EQ(number->value(), 0);
    EXPECT_EQ(number->maximum(), 1000000);
    dialog.show();
    // Selecting all first makes the typed 1500 replace the 0 rather than add to it, and Return
    // must leave the dialog open.
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "1500");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter moves the focus instead of closing";
    EXPECT_EQ(dialog.startingNumber(), 1500);
    child<QPushButton>(dialog, "BtOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
