/*
 * Sets the print copies amount, 1 to 20, on all records, on the records marked for printing, or on
 * the selected grid rows. The caller's Grid callbacks give the selected keys, refresh the grid
 * after a change and clear its selection. update asks a yes/no question, then writes through
 * SetPrintCopies for the first two scopes or through RecordMarking for the selection. It then
 * refreshes, reports and closes; a No or a failure leaves the dialog open.
 */
#include "strips/ui/TPrintCopiesF.h"

#include "app/Database.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "records/RecordMarking.h"
#include "strips/PrintQueue.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPrintCopiesF::TPrintCopiesF(Grid grid, QWidget *parent) : QDialog(parent), m_grid(std::move(grid))
{
    setObjectName(QStringLiteral("PrintCopiesF"));
    setWindowTitle(QStringLiteral("Title Strip Print Copies"));

    auto *heading = new QLabel(QStringLiteral("Update Title Strip Print Copies Amount"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *group = new QGroupBox(QStringLiteral(" Which Records to Change Print Copies Amount "), this);
    group->setObjectName(QStringLiteral("RgCopies"));
    auto *grid2 = new QGridLayout(group);
    // Button ids 0, 1 and 2 are the scopes All Records, Marked Records and Selected Records that
    // update switches on. The grid lays them out two per row.
    m_scope = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("All Records"), QStringLiteral("Records Marked for Printing"),
                               QStringLiteral("Selected Records")};
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), group);
        m_scope->addButton(button, i);
        grid2->addWidget(button, i / 2, i % 2);
    }
    // Without a selectedKeys callback the Selected Records option cannot be chosen.
    m_scope->button(2)->setEnabled(canUseSelection());

    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("EdPrintCopies"));
    m_copies->setRange(1, 20);
    m_copies->setValue(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Print Copies Amount"), m_copies);

    auto *hint = new QLabel(QStringLiteral("Select an option to enable the Update button"), this);

    auto *buttons = new QDialogButtonBox(this);
    m_update = buttons->addButton(QStringLiteral("Update"), QDialogButtonBox::AcceptRole);
    m_update->setObjectName(QStringLiteral("BtUpdate"));
    m_update->setDefault(true);
    // No scope is checked at first, so Update waits for the first click on a scope; changing the
    // spin box alone does not enable it.
    m_update->setEnabled(false);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    connect(m_scope, &QButtonGroup::idClicked, this, [this] { m_update->setEnabled(true); });
    connect(m_update, &QPushButton::clicked, this, &TPrintCopiesF::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintCopiesF::update()
{
    const int scope = m_scope->checkedId();
    // This guards against update() being called from code before any scope has been chosen.
    if (scope < 0)
        return;
    const QString n = QString::number(m_copies->value());
    Prompter &prompter = Prompter::current();
    QString error;

    if (scope == 0 || scope == 1) {
        const bool all = scope == 0;
        const QString question = all
            ? QStringLiteral("Update all records print copies to ") + n + QStringLiteral("?")
            : QStringLiteral("Update all marked for printing records print copies to ") + n + QStringLiteral("?");
        // A No returns with the dialog still open and nothing changed.
        if (!prompter.yesNo(question))
            return;
        if (!SetPrintCopies(all ? PrintCopiesScope::AllRecords : PrintCopiesScope::MarkedRecords,
                            m_copies->value(), Database::connection(), &error)) {
            prompter.error(error);
            return;
        }
        // refresh and clearSelection are optional callbacks, so each is tested before it is
        // called.
        if (m_grid.refresh)
            m_grid.refresh();
        prompter.information(all ? QStringLiteral("All records Print Copies set to ") + n + QStringLiteral(".")
                                 : QStringLiteral("All marked for printing records Print Copies set to ") + n
                                       + QStringLiteral("."));
        accept();
        return;
    }

    const QString question = QStringLiteral("Set Print Copies to ") + n + QStringLiteral(" for selected records")
        + QStringLiteral("?");
    if (!prompter.yesNo(question))
        return;
    if (!updateSelectedRows(question))
        return;
    if (m_grid.refresh)
        m_grid.refresh();
    // This last question only decides whether the selection is cleared. The update is already
    // done, and the dialog closes either way.
    if (prompter.yesNo(QStringLiteral("All selected records have Print Copies set to ") + n + QStringLiteral(".")
                       + QStringLiteral("\n") + QStringLiteral("Click \"Yes\" to unselect the records."))
        && m_grid.clearSelection)
        m_grid.clearSelection();
    accept();
}

bool TPrintCopiesF::updateSelectedRows(const QString &caption)
{
    const RecordMarking marking(Database::connection());
    QString error;
    const QList<qint64> keys = m_grid.selectedKeys();
    // The progress scope is sized by the number of selected keys and lasts until this method
    // returns.
    ProgressScope progress(caption, int(keys.size()));
    const bool ok = marking.setPrintCopies(keys, m_copies->value(), &error);
    // On failure the error text that setPrintCopies filled in is shown, and update stops before
    // refreshing or closing.
    if (!ok)
        Prompter::current().error(error);
    return ok;
}
