/*
 * Asks how many blank strips to add before printing, from 0 to kMaxBlankStrips, and adds a note
 * about sheets that are missing strips. The spin box starts at the caller's count, clamped into
 * that range. Add Blanks is enabled only while the count is above zero, so an accepted dialog
 * returns at least one blank.
 */
#include "strips/ui/TPBlanksF.h"

#include "strips/PrintQueue.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPBlanksF::TPBlanksF(int blanks, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PBlanksF"));
    setWindowTitle(QStringLiteral("Add Blanks to Title Strip Printing"));

    auto *heading = new QLabel(QStringLiteral("Enter Number of Blanks"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_blanks = new QSpinBox(this);
    m_blanks->setObjectName(QStringLiteral("EdBlanks"));
    m_blanks->setRange(0, kMaxBlankStrips);
    // For example, a negative count starts the box at 0, and a count above the maximum starts it
    // at kMaxBlankStrips.
    m_blanks->setValue(qBound(0, blanks, kMaxBlankStrips));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Number of Blanks"), m_blanks);

    auto *advisory = new QGroupBox(QStringLiteral("Blanks Advisory"), this);
    auto *note = new QPlainTextEdit(QStringLiteral("Perforated sheets missing\nstrips may not feed straight"), advisory);
    note->setReadOnly(true);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This leaves room for three lines plus the frame. The note has two lines and no vertical
    // scroll bar, so all of it stays visible.
    note->setMaximumHeight(note->fontMetrics().lineSpacing() * 3 + 12);
    auto *advisoryLayout = new QVBoxLayout(advisory);
    advisoryLayout->addWidget(note);

    auto *buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Add Blanks"), QDialogButtonBox::AcceptRole);
    m_add->setObjectName(QStringLiteral("BtAddBlanks"));
    m_add->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(advisory);
    layout->addWidget(buttons);

    auto update = [this] { m_add->setEnabled(m_blanks->value() > 0); };
    connect(m_blanks, &QSpinBox::valueChanged, this, update);
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so that a starting count of 0 leaves Add Blanks disabled before any change.
    update();
}

int TPBlanksF::blanks() const
{
    return m_blanks->value();
}
