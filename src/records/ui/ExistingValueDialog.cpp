/*
 * Builds the Select dialog: a bold heading that names the column, a list of the given values, and
 * OK and Cancel buttons, stacked top to bottom with the list taking the extra height.
 */
#include "records/ui/ExistingValueDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ExistingValueDialog::ExistingValueDialog(const QString &caption, const QStringList &items, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectExistingF"));
    setWindowTitle(QStringLiteral("Select"));
    resize(340, 420);

    auto *heading = new QLabel(QStringLiteral("Select an Existing Value For ") + caption, this);
    heading->setObjectName(QStringLiteral("LbSelectFor"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LsExItems"));
    m_list->addItems(items);
    // The first value starts selected, so pressing OK without clicking returns index 0.
    if (!items.isEmpty())
        m_list->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtCancel"));
    // With no values, OK stays disabled, so the dialog can only be cancelled and chosenIndex stays
    // -1.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!items.isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click makes the clicked item current before accepting, so chosenIndex reports that
    // item.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int ExistingValueDialog::chosenIndex() const
{
    return m_list->currentRow();
}
