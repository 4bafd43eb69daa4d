/*
 * Explains automatic record numbering and asks for the number of the first record, from 0 to
 * 1000000. The explanatory text states that 0 means records are not numbered automatically. The
 * only button is OK. ask therefore returns the number after OK, and nullopt when the dialog is
 * closed any other way, such as with Escape or the window's close button.
 */
#include "utils/ui/TNewFileF.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TNewFileF::TNewFileF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewFileF"));
    setWindowTitle(QStringLiteral("Starting Record File Number"));

    auto *text = new QLabel(
        QStringLiteral("Stylano gives every new record a file number, one higher than the highest number "
                       "entered so far.\n\n"
                       "Automatic numbering is switched on or off with the New Record defaults on the "
                       "Preferences screen.\n\n"
                       "Enter the number of your first record below. Leave it at \"0\" if you do not want "
                       "your records numbered automatically."),
        this);
    text->setObjectName(QStringLiteral("LbExplain"));
    text->setWordWrap(true);

    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("EdNewFileNumber"));
    // The range starts at 0 and the spin box starts there, which is the value the text tells the
    // user to keep for no automatic numbering.
    m_number->setRange(0, 1000000);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Starting File Number"), m_number);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOk"));
    // No Cancel button is added, so rejecting the dialog is possible only through QDialog's own
    // Escape handling or closing the window.
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_number);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

qint64 TNewFileF::startingNumber() const
{
    // Returns the spin box value whether or not the dialog was accepted. ask reads it only after
    // OK.
    return m_number->value();
}

std::optional<qint64> TNewFileF::ask(QWidget *parent)
{
    TNewFileF dialog(parent);
    // Escape or closing the window gives nullopt, which is distinct from an accepted 0.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.startingNumber();
}
