/*
 * Shows one label per DataFiles repair group and runs DataFiles::repairAll when Repair is clicked,
 * turning each label green as its group finishes. The progress bar's range is the group count. The
 * callback's index i addresses both m_labels and repairGroups, so the labels must be built in
 * repairGroups order. Success closes the dialog; failure leaves it open with Repair enabled again.
 */
#include "utils/ui/TRepairDataFilesF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "utils/DataFileMaintenance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TRepairDataFilesF::TRepairDataFilesF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RepairDataFilesF"));
    setWindowTitle(QStringLiteral("Repair Data Files"));

    auto *heading = new QLabel(QStringLiteral("Repair and Optomize All Data Files - No Data Will Be Lost"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(6);
    for (const DataFiles::RepairGroup &g : DataFiles::repairGroups()) {
        auto *label = new QLabel(g.label, this);
        // Each object name is "Lb" plus the group label with spaces dropped; for example, "Record
        // Files" gives "LbRecordFiles".
        label->setObjectName(QStringLiteral("Lb") + QString(g.label).remove(QLatin1Char(' ')));
        label->setIndent(12);
        layout->addWidget(label);
        m_labels << label;
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PbRepair"));
    m_progress->setRange(0, int(m_labels.size()));
    m_progress->setValue(0);
    m_progress->setVisible(false);
    layout->addSpacing(6);
    layout->addWidget(m_progress);

    m_repair = new QPushButton(QStringLiteral("Repair"), this);
    m_repair->setObjectName(QStringLiteral("BtRepair"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_repair);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    connect(m_repair, &QPushButton::clicked, this, &TRepairDataFilesF::BitBtn1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRepairDataFilesF::BitBtn1Click()
{
    // Both buttons are off while the blocking repair runs; Cancel comes back afterwards either
    // way.
    m_repair->setEnabled(false);
    m_cancel->setEnabled(false);
    m_progress->setVisible(true);
    const QList<DataFiles::RepairGroup> &groups = DataFiles::repairGroups();
    const bool ok = DataFiles::repairAll(Database::connection(), programFolders().home, [this, &groups](int i) {
        QLabel *label = m_labels.at(i);
        label->setText(groups.at(i).label + QStringLiteral(" - Completed"));
        label->setStyleSheet(QStringLiteral("color: #008000;"));
        // i is zero-based, so with four groups, finishing group 2 sets the bar to 3 of 4.
        m_progress->setValue(i + 1);
        // The repair blocks the event loop, so repaint draws the green text now instead of after
        // repairAll returns.
        label->repaint();
    });
    m_cancel->setEnabled(true);
    if (ok)
        accept();
    else
        m_repair->setEnabled(true);
}
