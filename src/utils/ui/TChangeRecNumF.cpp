/*
 * Builds a modal dialog that asks for a new record number, using a spin box that starts at the
 * current number. OK stays disabled until the value differs from that number. ask creates the
 * dialog on the stack and runs exec. It returns the spin box value only when the dialog was
 * accepted.
 */
#include "utils/ui/TChangeRecNumF.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TChangeRecNumF::TChangeRecNumF(qint64 currentNumber, QWidget *parent) : QDialog(parent), m_current(currentNumber)
{
    setObjectName(QStringLiteral("ChangeRecNumF"));
    setWindowTitle(QStringLiteral("Change the Record Number"));

    auto *heading = new QLabel(QStringLiteral("Change an Existing Record Number"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("NewNumber"));
    m_number->setRange(0, 100000000);
    // The current number is clamped into the spin box range before the cast to int, so 150000000
    // shows as 100000000 and -3 shows as 0. This runs before the valueChanged connection below, so
    // it never enables OK.
    m_number->setValue(int(qBound(qint64(0), currentNumber, qint64(100000000))));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("New record number"), m_number);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BtOk"));
    // Only the valueChanged handler below turns OK on.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_number);

    // The int value is compared with the qint64 original. Editing the number back to the original
    // disables OK again.
    connect(m_number, &QSpinBox::valueChanged, this, [this](int value) { m_ok->setEnabled(value != m_current); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

qint64 TChangeRecNumF::newNumber() const
{
    // Reads the spin box whether or not the dialog was accepted, so the result is in 0..100000000.
    return m_number->value();
}

std::optional<qint64> TChangeRecNumF::ask(QWidget *parent, qint64 currentNumber)
{
    TChangeRecNumF dialog(currentNumber, parent);
    // Any result other than Accepted gives nullopt, including closing the window.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.newNumber();
}
