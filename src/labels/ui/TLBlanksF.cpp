/*
 * Asks for a count of blank labels in a dialog whose spin box is limited to 0..kMaxBlankLabels.
 * "Add Blanks" accepts and is enabled only for a count above zero, and blanks() reads the count
 * after exec().
 */
#include "labels/ui/TLBlanksF.h"

#include "labels/LabelWork.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TLBlanksF::TLBlanksF(int blanks, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LBlanksF"));
    setWindowTitle(QStringLiteral("Add Blanks to Label Printing"));

    auto *heading = new QLabel(QStringLiteral("Enter Number of Blanks"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_blanks = new QSpinBox(this);
    m_blanks->setObjectName(QStringLiteral("EdBlanks"));
    m_blanks->setRange(0, kMaxBlankLabels);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Number of Blanks"), m_blanks);

    auto *buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Add Blanks"), QDialogButtonBox::AcceptRole);
    m_add->setObjectName(QStringLiteral("BtAddBlanks"));
    m_add->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // This also runs once by hand below. The spin box starts at 0, so setBlanks(0) emits no
    // valueChanged, and without that call the button would stay enabled.
    auto update = [this] { m_add->setEnabled(m_blanks->value() > 0); };
    connect(m_blanks, &QSpinBox::valueChanged, this, update);
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setBlanks(blanks);
    update();
}

int TLBlanksF::blanks() const
{
    return m_blanks->value();
}

void TLBlanksF::setBlanks(int blanks)
{
    // Out-of-range counts are clamped rather than refused; for example, -3 becomes 0.
    m_blanks->setValue(qBound(0, blanks, kMaxBlankLabels));
}
