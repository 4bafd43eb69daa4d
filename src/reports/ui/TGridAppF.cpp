/*
 * Shows the caller's colour schemes in a list and, through preview, applies each scheme the user
 * moves to onto the grid and the optional preview handler. "Use" accepts and leaves the chosen row
 * for chosenIndex. Cancel, Escape and closing all go through reject, which first puts back the
 * scheme that was in use.
 */
#include "reports/ui/TGridAppF.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TGridAppF::TGridAppF(const QList<GridStyleSheet> &schemes, int indexInUse, DataGrid *grid, QWidget *parent)
    : QDialog(parent), m_schemes(schemes), m_inUse(indexInUse), m_grid(grid)
{
    setObjectName(QStringLiteral("GridAppF"));
    setWindowTitle(QStringLiteral("Color Schemes"));
    auto *box = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Grid Color Schemes - Click to View in Grid"), this);
    auto *inner = new QVBoxLayout(group);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("LbSchemes"));
    for (const auto &s : schemes)
        m_list->addItem(s.caption);
    // An out-of-range index leaves no row current, so chosenIndex gives -1 and reject's preview
    // does nothing.
    if (indexInUse >= 0 && indexInUse < schemes.size())
        m_list->setCurrentRow(indexInUse);
    // The height fits up to ten rows: rows of 20 pixels and 15 schemes give 20 × 10 + 8 = 208.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * qMin<int>(int(schemes.size()), 10) + 8);
    // Enter in the list moves on to the buttons instead of closing.
    (new EnterMovesFocus(this))->watch(m_list);
    inner->addWidget(m_list);
    box->addWidget(group);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *use = buttons->addButton(QStringLiteral("Use"), QDialogButtonBox::AcceptRole);
    use->setObjectName(QStringLiteral("BtUse"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGridAppF::reject);
    box->addWidget(buttons);

    // This is connected after the starting row is set, so opening the dialog does not reapply the
    // scheme already in use.
    connect(m_list, &QListWidget::currentRowChanged, this, &TGridAppF::preview);
    setMinimumWidth(300);
}

int TGridAppF::chosenIndex() const { return m_list->currentRow(); }

void TGridAppF::preview(int index)
{
    if (index < 0 || index >= m_schemes.size())
        return;
    if (m_grid)
        m_grid->applyStyleSheet(m_schemes[index]);
    if (m_previewHandler)
        m_previewHandler(m_schemes[index]);
}

void TGridAppF::reject()
{
    // preview ignores an out-of-range index, so nothing is restored when no scheme was marked in
    // use.
    preview(m_inUse);
    QDialog::reject();
}

