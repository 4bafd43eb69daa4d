/*
 * Asks for a folder name and makes that folder under a parent directory through
 * BackupFolders::createNewFolder. Any failure shows an error and keeps the dialog open. The caller
 * sets the parent with setParentDirectory before exec, and after the dialog is accepted reads the
 * full path from createdFolder. The parent defaults to the home folder.
 */
#include "utils/ui/TNewFolderF.h"

#include "platform/Prompter.h"
#include "utils/BackupFolders.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewFolderF::TNewFolderF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewFolderF"));
    setWindowTitle(QStringLiteral("Create a New Backup Folder"));

    m_under = new QLabel(this);
    m_under->setObjectName(QStringLiteral("LbCreateUnder"));
    m_under->setWordWrap(true);
    // Mouse-selectable so the full parent path can be copied even when it wraps.
    m_under->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *nameLabel = new QLabel(QStringLiteral("New Folder Name"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EdNewFolderName"));
    nameLabel->setBuddy(m_name);

    auto *create = new QPushButton(QStringLiteral("Create"), this);
    create->setObjectName(QStringLiteral("BtCreateFolder"));
    create->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_under);
    layout->addSpacing(6);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(400);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_name);
    connect(create, &QPushButton::clicked, this, &TNewFolderF::createFolder);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the dialog a usable parent and caption even if the caller never calls
    // setParentDirectory.
    setParentDirectory(QDir::homePath());
}

void TNewFolderF::setParentDirectory(const QString &directory)
{
    m_parent = directory;
    // Only the label uses native separators; m_parent keeps the path as given, and that is what
    // createFolder passes on.
    m_under->setText(QStringLiteral("Create a new folder under\n") + QDir::toNativeSeparators(directory));
}

void TNewFolderF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared on every show, so reusing the same window never offers the previous name.
    m_name->clear();
    m_name->setFocus();
}

void TNewFolderF::createFolder()
{
    // The name is passed on unchecked; an empty name, an existing folder and a creation error all
    // come back as the outcome.
    const BackupFolders::NewFolder made = BackupFolders::createNewFolder(m_parent, m_name->text());
    Prompter &prompter = Prompter::current();
    // Each error case returns without closing and leaves the name focused for another try; only
    // Created falls through to accept.
    switch (made.outcome) {
    case BackupFolders::NewFolder::EmptyName:
        prompter.error(QStringLiteral("Please enter a name for the new folder."));
        m_name->setFocus();
        return;
    case BackupFolders::NewFolder::Exists:
        prompter.error(QStringLiteral("This folder already exists."));
        m_name->setFocus();
        return;
    case BackupFolders::NewFolder::Failed:
        prompter.error(QStringLiteral("The folder could not be created.\nDo not use any of the following characters\n"
                                      "in your folder name:\n/ ? < > \\ : * | \""));
        m_name->setFocus();
        return;
    case BackupFolders::NewFolder::Created:
        break;
    }
    // Stored before accept so that createdFolder is valid by the time exec returns Accepted.
    m_created = made.path;
    prompter.information(QDir::toNativeSeparators(made.path) + QStringLiteral(" was created and will\n"
                                                                             "be assigned as the Backup folder."));
    accept();
}
