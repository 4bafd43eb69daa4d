/*
 * Builds the Backup Data dialog from three parts: a location field filled on first show from the
 * remembered backup folder, a link that opens the folder chooser, and a progress bar hidden until
 * a backup runs. The action button checks the location with Backup::refusalFor and asks for
 * confirmation when the location is on the program's drive. It then runs Backup::run inside the
 * click with both buttons disabled. Last, it reports the outcome through Prompter::current() and
 * closes the window once the backup ran.
 */
#include "utils/ui/TBackupF.h"

#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "utils/Backup.h"
#include "platform/ui/EnterMovesFocus.h"
#include "utils/ui/TSelBackupFolderF.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TBackupF::TBackupF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupF"));
    setWindowTitle(QStringLiteral("Backup Data"));
    setStyleSheet(QStringLiteral("LinkLabel { color: #1f4e9c; text-decoration: underline; }"));

    auto *heading = new QLabel(QStringLiteral("Back Up Stylano Data"), this);
    heading->setObjectName(QStringLiteral("LbAction"));
    QFont big = heading->font();
    // The heading is drawn at 1.4 times the window font's size; 9 points become 12.6.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    auto *advice = new QLabel(
        QStringLiteral("Please choose a backup location on a drive other than the one Stylano is installed on: "
                       "a backup is there to protect your collection against a drive failure.\n\n"
                       "When you back up to a CD or another removable disc, it must be formatted and the drive "
                       "must be ready before you start."),
        this);
    advice->setObjectName(QStringLiteral("LbAdvice"));
    advice->setWordWrap(true);

    auto *folderLabel = new QLabel(QStringLiteral("Backup Location"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("LbBackupFolder"));
    folderLabel->setBuddy(m_folder);
    m_change = new LinkLabel(QStringLiteral("Change Location"), this);
    m_change->setObjectName(QStringLiteral("LbSelBackupLocation"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_change);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgBar"));
    m_progress->setVisible(false);

    m_action = new QPushButton(QStringLiteral("Back Up Data Files"), this);
    m_action->setObjectName(QStringLiteral("BtAction"));
    m_action->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_action);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(4);
    layout->addWidget(advice);
    layout->addSpacing(8);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addSpacing(8);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(480, 300);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_folder);
    connect(m_change, &LinkLabel::clicked, this, &TBackupF::changeLocation);
    connect(m_action, &QPushButton::clicked, this, &TBackupF::backUpDataFiles);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [] { openHelp(QStringLiteral("Backup")); });
}

QString TBackupF::backupFolder() const
{
    // Spaces the user typed around the location are dropped before it is checked or passed on.
    return m_folder->text().trimmed();
}

void TBackupF::setBackupFolder(const QString &folder)
{
    m_folder->setText(QDir::toNativeSeparators(folder));
}

void TBackupF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show fills the field, so a location typed or chosen before the window is
    // hidden and shown again is kept.
    if (m_shown)
        return;
    m_shown = true;
    setBackupFolder(TSelBackupFolderF::rememberedFolder());
}

void TBackupF::changeLocation()
{
    const QString chosen = TSelBackupFolderF::choose(TSelBackupFolderF::Purpose::Backup, backupFolder(), this);
    // An empty result from the chooser leaves the field as it was.
    if (!chosen.isEmpty())
        setBackupFolder(chosen);
}

void TBackupF::backUpDataFiles()
{
    const ProgramFolders &folders = programFolders();
    const QString target = backupFolder();
    Prompter &prompter = Prompter::current();
    const Backup::Refusal refusal = Backup::refusalFor(folders, target);
    if (refusal != Backup::Refusal::Fine) {
        prompter.error(Backup::refusalText(refusal));
        return;
    }
    // A location on the program's drive is allowed, but only once the user confirms the warning.
    if (Backup::onProgramDrive(folders, target) && !prompter.okCancel(Backup::sameDriveWarning(), Prompter::Kind::Warning))
        return;

    // Both buttons stay disabled while the backup runs inside this call, so neither can be pressed
    // while the progress callback processes events.
    m_action->setEnabled(false);
    m_cancel->setEnabled(false);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    const Backup::Report report = Backup::run(folders, target, [this](int done, int total) {
        // The maximum is kept at 1 or more, since a range of 0 to 0 turns a QProgressBar into a
        // busy indicator; processEvents repaints the bar during the copy.
        m_progress->setMaximum(qMax(total, 1));
        m_progress->setValue(done);
        QApplication::processEvents();
    });
    m_progress->setVisible(false);
    m_action->setEnabled(true);
    m_cancel->setEnabled(true);

    // The backup counts as run when any file was copied, found up to date or failed, or when there
    // was no error. Only an error with all three counts at 0 ends here, leaving the window open.
    const bool ran = report.copied + report.upToDate + report.failed.size() > 0 || report.error.isEmpty();
    if (!ran) {
        prompter.error(report.error);
        return;
    }
    // An error after some files were handled is shown first, then the end message, as a warning
    // when files failed or links were skipped.
    if (!report.error.isEmpty())
        prompter.error(report.error);
    if (report.failed.isEmpty() && report.links.isEmpty())
        prompter.information(Backup::completionText(report));
    else
        prompter.warning(Backup::completionText(report));
    accept();
}
