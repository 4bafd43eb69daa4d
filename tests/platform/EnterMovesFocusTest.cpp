/*
 * Builds a dialog whose layout order is name, count, a disabled check box, choice and the OK
 * button box. Only the three editors are watched. Return and keypad Enter are sent with QTest to
 * check where focus lands each time and that the dialog is never accepted.
 */
#include "platform/ui/EnterMovesFocus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Enter (the main key or the keypad's) in a watched editor moves on like
// Tab and never presses the default button; a disabled control is passed
// over.
TEST(EnterMovesFocus, EnterInAnEditorMovesOnInsteadOfClosing)
{
    QDialog dialog;
    auto *name = new QLineEdit(&dialog);
    auto *count = new QSpinBox(&dialog);
    auto *off = new QCheckBox(&dialog);
    // The box is disabled, so the move from the spin box has to skip it and land on the combo box.
    off->setEnabled(false);
    auto *choice = new QComboBox(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(count), static_cast<QWidget *>(off),
                       static_cast<QWidget *>(choice), static_cast<QWidget *>(buttons)})
        layout->addWidget(w);
    auto *enter = new EnterMovesFocus(&dialog);
    for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(count), static_cast<QWidget *>(choice)})
        enter->watch(w);
    dialog.show();
    // hasFocus reports true only for a widget in the active window, so the dialog is made active
    // by hand.
    QApplication::setActiveWindow(&dialog);
    name->setFocus();

    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(count->hasFocus());
    auto *countText = count->findChild<QLineEdit *>();
    countText->setText(QStringLiteral("7"));
    QTest::keyClick(countText, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(count->value(), 7); // the typed number is taken
    EXPECT_TRUE(choice->hasFocus());
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 is QDialog::Rejected, the value a dialog holds until accept runs, so OK was
    // never pressed.
    EXPECT_EQ(dialog.result(), 0);
}
