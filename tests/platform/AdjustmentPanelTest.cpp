/*
 * Tests AdjustmentPanel, a popup that edits one number through a spin box with minus and plus
 * action labels. Host builds a window with a value label for the panel to open beside and a
 * separate widget to click outside it. It also connects valueApplied so the label shows the text
 * of each applied value. Each test calls setup with a kind, a heading, a value and sometimes a
 * range and an opening text, and usually showBeside after that. It then drives steps, keys, clicks
 * or enter events and checks the value, the label and the reason carried by the closed signal.
 */
#include "platform/ui/AdjustmentPanel.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Host {
    // The label, the outside widget and the panel are children of the window and are deleted with
    // it.
    QWidget window;
    QLabel *value;
    QWidget *elsewhere;
    AdjustmentPanel *panel;
    Host()
    {
        window.resize(600, 400);
        value = new QLabel(QStringLiteral("0.415"), &window);
        value->setGeometry(10, 10, 60, 20);
        elsewhere = new QWidget(&window);
        elsewhere->setGeometry(10, 300, 100, 50);
        panel = new AdjustmentPanel(&window);
        QObject::connect(panel, &AdjustmentPanel::valueApplied, value,
                         [this](double, const QString &text) { value->setText(text); });
        window.show();
    }
    // The spin box is found by its object name, so renaming it in the panel breaks these tests.
    QDoubleSpinBox *spin() const { return panel->findChild<QDoubleSpinBox *>(QStringLiteral("EdAdjValue")); }
};

} // namespace

TEST(AdjustmentPanel, ValuesShowWithoutTrailingZeros)
{
    // Values are rounded to three decimals and shown without trailing zeros: 0.4156 shows as
    // "0.416", and 3.0 as "3".
    const std::pair<double, const char *> cases[] = {
        {0.1, "0.1"}, {3.0, "3"}, {0.415, "0.415"}, {14.5, "14.5"}, {0.0, "0"}, {0.4156, "0.416"}, {35, "35"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(AdjustmentPanel::formatValue(value), QLatin1String(text)) << value;
}

TEST(AdjustmentPanel, EachKindHasItsActionsAndRange)
{
    struct Case {
        AdjustmentPanel::Kind kind;
        const char *minus, *plus;
        double maximum;
        bool actions;
    };
    // The four measuring kinds share the range 0 to 14.5 with three decimals. Count goes from 0 to
    // 35 in whole numbers, and its action labels are disabled.
    const Case cases[] = {
        {AdjustmentPanel::Kind::Vertical, "Move Up", "Move Down", 14.5, true},
        {AdjustmentPanel::Kind::Horizontal, "Move Left", "Move Right", 14.5, true},
        {AdjustmentPanel::Kind::Width, "Narrower", "Wider", 14.5, true},
        {AdjustmentPanel::Kind::Height, "Shorter", "Taller", 14.5, true},
        {AdjustmentPanel::Kind::Count, "Less", "More", 35, false},
    };
    Host h;
    for (const Case &c : cases) {
        // Calling setup again on the same panel replaces its captions, range and decimals.
        h.panel->setup(c.kind, QStringLiteral("Heading"), 1);
        EXPECT_EQ(h.panel->minusText(), QLatin1String(c.minus));
        EXPECT_EQ(h.panel->plusText(), QLatin1String(c.plus));
        EXPECT_EQ(h.panel->minimum(), 0);
        EXPECT_EQ(h.panel->maximum(), c.maximum);
        EXPECT_EQ(h.panel->actionsEnabled(), c.actions);
        EXPECT_EQ(h.spin()->decimals(), c.actions ? 3 : 0);
    }
}

TEST(AdjustmentPanel, ActionsStopAtZeroAndAtTheMaximum)
{
    Host h;
    QSignalSpy applied(h.panel, &AdjustmentPanel::valueApplied);

    h.panel->setup(AdjustmentPanel::Kind::Vertical, QStringLiteral("Side A - Large Font Top"), 0.03);
    h.panel->setIncrementIndex(1); // .05
    // 0.03 less the .05 step would be -0.02, so the value stops at 0, and a second step leaves it
    // there.
    h.panel->stepDown();
    EXPECT_EQ(h.panel->value(), 0);
    h.panel->stepDown();
    EXPECT_EQ(h.panel->value(), 0);

    h.panel->setup(AdjustmentPanel::Kind::Width, QStringLiteral("Paper Width"), 14.48);
    EXPECT_EQ(h.panel->increment(), 0.01); // every opening starts at .01
    h.panel->setIncrementIndex(2);         // .10
    // 14.48 plus 0.10 would be 14.58, so the value stops at the 14.5 maximum.
    h.panel->stepUp();
    EXPECT_EQ(h.panel->value(), 14.5);
    h.panel->stepDown();
    // 14.5 less 0.10 is not exact in binary, so the check allows floating point rounding.
    EXPECT_DOUBLE_EQ(h.panel->value(), 14.4);
    EXPECT_EQ(h.value->text(), QStringLiteral("14.4"));

    // A value handed in outside the range is brought into it.
    h.panel->setup(AdjustmentPanel::Kind::Count, QStringLiteral("Strips per Column"), 40);
    // A value of 40 comes in above the Count maximum and is clamped to 35.
    EXPECT_EQ(h.panel->value(), 35);
    h.panel->setup(AdjustmentPanel::Kind::Horizontal, QStringLiteral("Left Margin"), -1);
    EXPECT_EQ(h.panel->value(), 0);
}

TEST(AdjustmentPanel, CountsMoveByWholeNumbersUpTo35)
{
    Host h;
    h.panel->setup(AdjustmentPanel::Kind::Count, QStringLiteral("Strips per Column"), 34);
    h.panel->showBeside(h.value);
    h.panel->stepUp(); // the action labels do nothing for counts
    EXPECT_EQ(h.panel->value(), 34);

    QDoubleSpinBox *spin = h.spin();
    // The spin box steps by one from 34 to 35, and the second step stays at the maximum.
    spin->stepBy(1);
    spin->stepBy(1);
    EXPECT_EQ(spin->value(), 35);
    // Changes made in the spin box are applied too, so the label follows them.
    EXPECT_EQ(h.value->text(), QStringLiteral("35"));

    spin->selectAll();
    // Typed text cannot push the value past 35; only the bounds are checked, not the exact value.
    QTest::keyClicks(spin, QStringLiteral("99"));
    EXPECT_LE(spin->value(), 35);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("-5"));
    EXPECT_GE(spin->value(), 0);
}

TEST(AdjustmentPanel, EnterKeepsTheValueAndEscapePutsBackTheOpeningText)
{
    Host h;
    QSignalSpy closed(h.panel, &AdjustmentPanel::closed);

    // The last two arguments are the range maximum and the label's current text, which Escape
    // restores.
    h.panel->setup(AdjustmentPanel::Kind::Vertical, QStringLiteral("Artist - Large Font Top"), 0.415, 0, 14.5,
                   h.value->text());
    h.panel->showBeside(h.value);
    // 0.415 less the .01 step gives 0.405.
    h.panel->stepDown();
    EXPECT_EQ(h.value->text(), QStringLiteral("0.405"));
    // Return accepts the value: the panel hides, reports Accepted, and the label keeps the new
    // value.
    QTest::keyClick(h.spin(), Qt::Key_Return);
    EXPECT_FALSE(h.panel->isVisible());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<AdjustmentPanel::CloseReason>(), AdjustmentPanel::CloseReason::Accepted);
    EXPECT_EQ(h.value->text(), QStringLiteral("0.405"));

    // A label showing "3.0" gets "3.0" back, not the panel's "3".
    h.value->setText(QStringLiteral("3.0"));
    h.panel->setup(AdjustmentPanel::Kind::Width, QStringLiteral("Title Strip Width"), 3.0, 0, 14.5,
                   h.value->text());
    h.panel->showBeside(h.value);
    h.panel->stepUp();
    EXPECT_EQ(h.value->text(), QStringLiteral("3.01"));
    // Escape restores the exact opening text and the opening value, and the panel reports
    // Cancelled.
    QTest::keyClick(h.spin(), Qt::Key_Escape);
    EXPECT_FALSE(h.panel->isVisible());
    EXPECT_EQ(h.value->text(), QStringLiteral("3.0"));
    EXPECT_EQ(h.panel->value(), 3.0);
    ASSERT_EQ(closed.size(), 2);
    EXPECT_EQ(closed.at(1).at(0).value<AdjustmentPanel::CloseReason>(), AdjustmentPanel::CloseReason::Cancelled);
}

TEST(AdjustmentPanel, CancelGivesBackAValueBeyondTheRangeAndSelectionFollowsSteps)
{
    Host h;
    QSignalSpy applied(h.panel, &AdjustmentPanel::valueApplied);

    // A hand-edited file may hold more strips per column than the panel allows:
    // the panel shows its limit, and Cancel hands back the file's own value.
    h.value->setText(QStringLiteral("100"));
    // 100 is above the maximum of 35, so the panel shows 35 while keeping the value it was given.
    h.panel->setup(AdjustmentPanel::Kind::Count, QStringLiteral("Strips per Column"), 100, 0, 35, h.value->text());
    h.panel->showBeside(h.value);
    EXPECT_EQ(h.panel->value(), 35.0);
    h.panel->cancel();
    ASSERT_FALSE(applied.isEmpty());
    // Cancel applies the value the panel was opened with, 100, not the clamped 35.
    EXPECT_EQ(applied.last().at(0).toDouble(), 100.0);
    EXPECT_EQ(h.value->text(), QStringLiteral("100"));

    // After a step the whole new number is selected, ready to be typed over.
    h.panel->setup(AdjustmentPanel::Kind::Vertical, QStringLiteral("Artist - Large Font Top"), 0.1, 0, 14.5);
    h.panel->showBeside(h.value);
    h.panel->stepUp();
    const QLineEdit *edit = h.spin()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // The whole text is selected after a step, so typing replaces the number.
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Cancel closes the panel at the end of the test.
    h.panel->cancel();
}

TEST(AdjustmentPanel, ClickElsewhereClosesButClicksInsideDoNot)
{
    Host h;
    // Mouse activity in the watched window outside the panel dismisses it.
    h.panel->closeOnActivityIn(&h.window);
    QSignalSpy closed(h.panel, &AdjustmentPanel::closed);
    h.panel->setup(AdjustmentPanel::Kind::Horizontal, QStringLiteral("Left Margin"), 1.25);
    h.panel->showBeside(h.value);

    // A click in the panel's own spin box does not close it.
    QTest::mouseClick(h.spin(), Qt::LeftButton);
    EXPECT_TRUE(h.panel->isVisible());
    QTest::mouseClick(h.elsewhere, Qt::LeftButton);
    EXPECT_FALSE(h.panel->isVisible());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<AdjustmentPanel::CloseReason>(), AdjustmentPanel::CloseReason::Dismissed);
}

TEST(AdjustmentPanel, HoveringAWatchedPreviewClosesIt)
{
    Host h;
    QWidget *preview = new QWidget(&h.window);
    preview->setGeometry(300, 10, 200, 200);
    QWidget *page = new QWidget(preview); // a widget inside the preview counts as the preview
    // The second argument makes hovering the preview close the panel; an enter event in a child
    // widget counts as well.
    h.panel->closeOnActivityIn(preview, true);
    h.panel->setup(AdjustmentPanel::Kind::Width, QStringLiteral("Artist Width"), 3.0);
    h.panel->showBeside(h.value);

    QEvent elsewhere(QEvent::Enter);
    // An enter event outside the watched preview leaves the panel open.
    QApplication::sendEvent(h.elsewhere, &elsewhere);
    EXPECT_TRUE(h.panel->isVisible());
    // The enter event carries local, scene and global positions; the event is sent to the child
    // widget.
    QEnterEvent enter(QPointF(5, 5), QPointF(305, 15), QPointF(305, 15));
    QApplication::sendEvent(page, &enter);
    EXPECT_FALSE(h.panel->isVisible());
}

TEST(AdjustmentPanel, EveryCaptionFitsInsideThePanel)
{
    Host host;
    host.panel->setup(AdjustmentPanel::Kind::Width, QStringLiteral("Side A - Song Title Width"), 3.0);
    host.panel->showBeside(host.value);
    auto fits = [&] {
        // Pending events are processed first so the labels have their final sizes.
        QApplication::processEvents();
        const QRect inside = host.panel->contentsRect();
        for (const char *name : {"LbAdjClose", "LbAdjCancel", "LbAdjMinus", "LbAdjPlus"}) {
            auto *label = host.panel->findChild<QLabel *>(QLatin1String(name));
            // Markup tags are stripped so only the visible caption is measured.
            const QString caption = label->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            // A caption fails if it is wider than its label or if the label sticks out of the
            // panel's contents.
            if (label->width() < label->fontMetrics().horizontalAdvance(caption)
                || !inside.contains(label->geometry()))
                return testing::AssertionFailure() << name << " is cut off";
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(fits());
    // A larger font while the panel is open: the panel grows with it.
    QFont larger = host.window.font();
    // The font grows by 1.6 times while the panel is open; the panel must resize so every caption
    // still fits.
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    host.window.setFont(larger);
    EXPECT_TRUE(fits());
    // Other captions for another kind of value.
    host.panel->setup(AdjustmentPanel::Kind::Vertical, QStringLiteral("Top"), 0.5);
    EXPECT_TRUE(fits());
}
