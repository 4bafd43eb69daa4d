/*
 * Lists the saved report files of one folder in a modal dialog and lets the collector load or
 * delete one. The list comes from SavedReport::savedReports. Load and the delete link are enabled
 * only by a click on an item, and are disabled again whenever the list is refilled. Loading hands
 * the full path to the opener given at construction and leaves the dialog open. Deleting removes
 * the file, refills the list and closes the dialog once nothing is left.
 */
#include "reports/ui/TSavedReportsF.h"

#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "reports/SavedReport.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSavedReportsF::TSavedReportsF(const QString &folder, Opener open, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_open(std::move(open))
{
    setObjectName(QStringLiteral("SavedReportsF"));
    setWindowTitle(QStringLiteral("Saved Record Reports"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("LbReports"));
    m_load = new QPushButton(QStringLiteral("Load"));
    m_load->setObjectName(QStringLiteral("BtLoad"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    m_delete = new LinkLabel(QStringLiteral("Delete the selected report"));
    m_delete->setObjectName(QStringLiteral("LbDelete"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_load);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Saved Reports")));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // Only a click enables the buttons; moving the current item with the keyboard leaves them as
    // they were.
    connect(m_list, &QListWidget::itemClicked, this, [this] { setChosen(true); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TSavedReportsF::loadSelected);
    connect(m_load, &QPushButton::clicked, this, &TSavedReportsF::loadSelected);
    connect(m_delete, &LinkLabel::clicked, this, &TSavedReportsF::deleteSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 320);
    fill();
}

bool TSavedReportsF::showIfAny(const QString &folder, Opener open, QWidget *parent)
{
    // Uses the same listing that fill() uses, so the dialog is never opened on an empty folder.
    if (SavedReport::savedReports(folder).isEmpty()) {
        Prompter::current().error(QStringLiteral("There are no saved reports in the proper folder.\n"
                                                 "Please place your saved report files in the\n")
                                  + QDir::toNativeSeparators(folder) + QStringLiteral("folder."));
        return false;
    }
    TSavedReportsF dialog(folder, std::move(open), parent);
    dialog.exec();
    return true;
}

void TSavedReportsF::fill()
{
    m_list->clear();
    m_list->addItems(SavedReport::savedReports(m_folder));
    // No row is left current or selected after a refill. After a delete, Load stays disabled until
    // the next click.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    setChosen(false);
}

void TSavedReportsF::setChosen(bool on)
{
    m_load->setEnabled(on);
    m_delete->setEnabled(on);
}

void TSavedReportsF::loadSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    // loadSelected is public and is also reached by a double-click. The enabled check makes it do
    // nothing unless an item was clicked since the last fill, even if a current item exists.
    if (!item || !m_load->isEnabled())
        return;
    if (m_open)
        m_open(QDir(m_folder).filePath(item->text()));
}

void TSavedReportsF::deleteSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !m_delete->isEnabled())
        return;
    Prompter &prompter = Prompter::current();
    if (!prompter.yesNo(QStringLiteral("Delete saved report\n") + item->text() + QStringLiteral("?")))
        return;
    // When the removal fails, the error is shown and the list is left unchanged.
    if (!QFile::remove(QDir(m_folder).filePath(item->text()))) {
        prompter.error(QStringLiteral("The saved report ") + item->text() + QStringLiteral(" could not be deleted."));
        return;
    }
    fill();
    // Closing through reject() when the last file is gone spares an empty list.
    if (m_list->count() == 0) {
        prompter.information(QStringLiteral("There are no saved reports remaining.\n"
                                            "The Saved Reports screen will now close."));
        reject();
    }
}
