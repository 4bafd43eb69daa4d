/*
 * Builds one check box per DataFiles replace category and names each box after its category, so
 * the checked boxes' objectNames form the list the caller reads. Any toggle re-checks whether OK
 * may be enabled.
 */
#include "utils/ui/TReplaceDataFilesF.h"

#include "utils/DataFileMaintenance.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TReplaceDataFilesF::TReplaceDataFilesF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDataFilesF"));
    setWindowTitle(QStringLiteral("Replace Data Files"));

    auto *group = new QGroupBox(QStringLiteral(" Replace the Data Files Checked Below "), this);
    group->setObjectName(QStringLiteral("GbReplace"));
    auto *boxes = new QVBoxLayout(group);
    auto *enter = new EnterMovesFocus(this);
    for (const DataFiles::ReplaceCategory &c : DataFiles::replaceCategories()) {
        auto *box = new QCheckBox(c.caption, group);
        box->setObjectName(c.name);
        boxes->addWidget(box);
        enter->watch(box);
        m_boxes << box;
        // toggled also fires on changes made in code, so OK stays in step however a box gets
        // checked.
        connect(box, &QCheckBox::toggled, this, &TReplaceDataFilesF::CbRecordsClick);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BtOk"));
    m_ok->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    // Cancel is the default button, so the default action rejects and replacing needs an explicit
    // OK click.
    cancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TReplaceDataFilesF::CbRecordsClick()
{
    // OK is enabled while at least one box is checked and disabled again once all are cleared.
    m_ok->setEnabled(!chosenCategories().isEmpty());
}

QStringList TReplaceDataFilesF::chosenCategories() const
{
    QStringList names;
    // Names come back in category order, not in the order the boxes were checked.
    for (const QCheckBox *box : m_boxes)
        if (box->isChecked())
            names << box->objectName();
    return names;
}
