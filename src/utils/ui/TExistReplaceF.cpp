/*
 * Lists the values given by the caller under the column caption and lets the user pick one. The
 * first row is preselected, and OK is disabled when the list is empty. OK or a double-click
 * accepts the dialog. chosenIndex reports the current row, which the caller maps back onto its own
 * list of values in the same order.
 */
#include "utils/ui/TExistReplaceF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TExistReplaceF::TExistReplaceF(const QString &columnCaption, const QStringList &items, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExistReplaceF"));
    setWindowTitle(QStringLiteral("Select"));
    resize(320, 400);

    auto *heading = new QLabel(QStringLiteral("Select an Existing Value For"), this);
    auto *caption = new QLabel(columnCaption, this);
    caption->setObjectName(QStringLiteral("LbColumnCaption"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    m_items = new QListWidget(this);
    m_items->setObjectName(QStringLiteral("CbExItems"));
    m_items->addItems(items);
    // Preselecting row 0 lets OK return a valid index without a click. With no items, currentRow
    // stays -1.
    if (!items.isEmpty())
        m_items->setCurrentRow(0);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtOk"));
    ok->setDefault(true);
    ok->setEnabled(!items.isEmpty());
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(caption);
    layout->addWidget(m_items, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click makes that item current before accepting, so chosenIndex returns it.
    connect(m_items, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TExistReplaceF::chosenIndex() const
{
    return m_items->currentRow();
}
