/*
 * Lists the saved grid settings that may be deleted and deletes them one at a time. The
 * constructor builds the list and buttons, then calls fill, which reads the names from ReportGrid
 * and leaves out the setting in use. deleteSelected asks first, then removes the setting through
 * ReportGrid and adds the name to m_deleted. It then calls fill again, so the list and the Delete
 * button follow each deletion.
 */
#include "reports/ui/TDelGridF.h"

#include "platform/Prompter.h"
#include "reports/ReportGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDelGridF::TDelGridF(const QString &gridsFolder, const QString &currentName, QWidget *parent)
    : QDialog(parent), m_folder(gridsFolder), m_current(currentName)
{
    setObjectName(QStringLiteral("DelGridF"));
    setWindowTitle(QStringLiteral("Delete a Reports Grid Setting"));
    auto *caption = new QLabel(QStringLiteral("Available Grid Settings to Delete"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("LbGrids"));
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_delete->setObjectName(QStringLiteral("BtDelete"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_delete, &QPushButton::clicked, this, &TDelGridF::deleteSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(320, 300);
    fill();
}

void TDelGridF::fill()
{
    m_list->clear();
    // The setting in use is matched without regard to case, so both "Default" and "default" are
    // kept off the list when "DEFAULT" is in use.
    for (const QString &name : ReportGrid::availableNames(m_folder))
        if (name.compare(m_current, Qt::CaseInsensitive) != 0)
            m_list->addItem(name);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // An empty list disables Delete; a direct call to deleteSelected then finds no current item
    // and returns false.
    m_delete->setEnabled(m_list->count() > 0);
}

bool TDelGridF::deleteSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return false;
    const QString name = item->text();
    if (!Prompter::current().yesNo(QStringLiteral("Delete grid setting ") + name))
        return false;
    // A failed removal is reported and returns false, leaving m_deleted and the list as they were.
    if (!ReportGrid::remove(m_folder, name)) {
        Prompter::current().error(QStringLiteral("The grid setting ") + name + QStringLiteral(" could not be deleted."));
        return false;
    }
    m_deleted << name;
    fill();
    return true;
}
