/*
 * Asks which sides of the 78 records to print, A only, B only or both, and whether to stop showing
 * this question. The constructor checks the radio button for the side it is given, and the caller
 * reads side() and alwaysUseThisOption() once exec() returns. Only an OK button is offered.
 */
#include "strips/ui/TSide78F.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSide78F::TSide78F(int side, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Side78F"));
    setWindowTitle(QStringLiteral("78 Title Strips Print Side"));

    auto *heading = new QLabel(QStringLiteral("Select Side(s) for 78 Title Strip Printing"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Rb78Side"));
    auto *grid = new QGridLayout(group);
    m_sides = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("A Side Only"), QStringLiteral("B Side Only"),
                               QStringLiteral("Both A and B Sides")};
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), group);
        m_sides->addButton(button, i);
        // The three choices fill a two-column grid: index 0 goes to (0,0), 1 to (0,1) and 2 to row
        // 1, column 0.
        grid->addWidget(button, i / 2, i % 2); // two columns
    }
    // Out-of-range sides are clamped, so one button always starts checked: 5 checks "Both A and B
    // Sides" (2), and -1 checks "A Side Only" (0).
    if (QAbstractButton *current = m_sides->button(qBound(0, side, 2)))
        current->setChecked(true);

    m_hide = new QCheckBox(QStringLiteral("Always use this option when printing 78 strips"), this);
    m_hide->setObjectName(QStringLiteral("CbHide78Side"));
    auto *note = new QLabel(QStringLiteral("If checked this dialog will no longer be displayed when printing "
                                           "78 record title strips\nThis can be changed on the Preferences screen"),
                            this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group);
    layout->addWidget(m_hide);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

int TSide78F::side() const
{
    const int id = m_sides->checkedId();
    // checkedId() is -1 while no button is checked; that case reads as 2, both sides.
    return id < 0 ? 2 : id;
}

bool TSide78F::alwaysUseThisOption() const
{
    return m_hide->isChecked();
}
