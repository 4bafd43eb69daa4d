/*
 * Asks which number a copied record gets: the original record's number, the next sequential
 * number, or one the user types. Each radio button's id equals an Option value, so
 * m_options->checkedId() drives both updateEnabling and chosenNumber. No radio starts checked, so
 * OK stays disabled until a choice is made. The spin box is editable only under OwnNumber, and
 * that option needs a value above zero. ask replaces the title with the caller's caption and
 * returns chosenNumber only after OK.
 */
#include "utils/ui/TCopyRecNumF.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TCopyRecNumF::TCopyRecNumF(qint64 originalNumber, qint64 nextNumber, QWidget *parent)
    : QDialog(parent), m_original(originalNumber), m_next(nextNumber)
{
    setObjectName(QStringLiteral("CopyRecNumF"));
    setWindowTitle(QStringLiteral("Copied Record Number "));

    auto *heading = new QLabel(QStringLiteral("Select a Record Number Option for Copy"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RgCopyNumber"));
    m_options = new QButtonGroup(this);
    auto *groupLayout = new QVBoxLayout(group);
    const char *captions[] = {"Original record number", "Next sequential number", "Enter your own number"};
    // The loop index becomes the button id, so captions 0, 1 and 2 line up with Original,
    // Sequential and OwnNumber.
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QLatin1String(captions[i]), group);
        radio->setObjectName(QStringLiteral("RgCopyNumber%1").arg(i));
        m_options->addButton(radio, i);
        groupLayout->addWidget(radio);
    }

    m_origNumber = new QLineEdit(QString::number(originalNumber), this);
    m_origNumber->setObjectName(QStringLiteral("OrigNumber"));
    m_origNumber->setReadOnly(true);
    // Both number fields are read-only displays with no focus, so keyboard focus skips them.
    m_origNumber->setFocusPolicy(Qt::NoFocus);
    m_seqNumber = new QLineEdit(QString::number(nextNumber), this);
    m_seqNumber->setObjectName(QStringLiteral("SeqNumber"));
    m_seqNumber->setReadOnly(true);
    m_seqNumber->setFocusPolicy(Qt::NoFocus);
    m_newNumber = new QSpinBox(this);
    m_newNumber->setObjectName(QStringLiteral("NewNumber"));
    m_newNumber->setRange(0, 100000000);
    // Stays disabled until "Enter your own number" is checked.
    m_newNumber->setEnabled(false);

    auto *numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Original number"), m_origNumber);
    numbers->addRow(QStringLiteral("Next number"), m_seqNumber);
    numbers->addRow(QStringLiteral("Your number"), m_newNumber);

    auto *body = new QHBoxLayout;
    body->addWidget(group);
    body->addLayout(numbers);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BtOk"));
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body);
    layout->addWidget(buttons);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_newNumber);

    connect(m_options, &QButtonGroup::idClicked, this, [this](int id) {
        // Picking Original or Sequential resets the typed number to 0. Returning to OwnNumber
        // therefore needs a new entry above zero before OK enables.
        if (id != OwnNumber)
            m_newNumber->setValue(0);
        updateEnabling();
    });
    connect(m_newNumber, &QSpinBox::valueChanged, this, &TCopyRecNumF::updateEnabling);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyRecNumF::updateEnabling()
{
    const int option = m_options->checkedId();
    m_newNumber->setEnabled(option == OwnNumber);
    // checkedId() is -1 while nothing is checked, which fails all three tests. For example,
    // OwnNumber with 0 leaves OK off, and OwnNumber with 42 turns it on.
    m_ok->setEnabled(option == Original || option == Sequential || (option == OwnNumber && m_newNumber->value() > 0));
}

qint64 TCopyRecNumF::chosenNumber() const
{
    // The default branch covers OwnNumber, and also -1 when no option is checked.
    switch (m_options->checkedId()) {
    case Original:
        return m_original;
    case Sequential:
        return m_next;
    default:
        return m_newNumber->value();
    }
}

std::optional<qint64> TCopyRecNumF::ask(QWidget *parent, const QString &caption, qint64 originalNumber, qint64 nextNumber)
{
    TCopyRecNumF dialog(originalNumber, nextNumber, parent);
    // The caller's caption overrides the title set in the constructor.
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenNumber();
}
