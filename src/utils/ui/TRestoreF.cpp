/*
 * Lets the user pick a backup location and the backup folders to restore, then runs Restore::run
 * with the program folders and reports the result. The check boxes follow
 * BackupFolders::categories order, and Restore::available and Restore::run use that same index, so
 * box i means category i. Every change of location re-runs checkRestoreFolders, which disables and
 * unchecks boxes whose folder is missing or empty. updateRestoreButton then enables Restore only
 * while some box is checked. The remembered location is loaded on the first show.
 */
#include "utils/ui/TRestoreF.h"

#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "platform/ErrorDetails.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "utils/BackupFolders.h"
#include "utils/Restore.h"
#include "platform/ui/EnterMovesFocus.h"
#include "utils/ui/TSelBackupFolderF.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TRestoreF::TRestoreF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreF"));
    setWindowTitle(QStringLiteral("Restore from Backup"));
    // Gives every LinkLabel in the dialog a blue, underlined look.
    setStyleSheet(QStringLiteral("LinkLabel { color: #1f4e9c; text-decoration: underline; }"));

    auto *heading = new QLabel(QStringLiteral("Restore Stylano Data From A Backup"), this);
    heading->setObjectName(QStringLiteral("LbAction"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    auto *folderLabel = new QLabel(QStringLiteral("Backup Location"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("LbBackupFolder"));
    folderLabel->setBuddy(m_folder);
    m_change = new LinkLabel(QStringLiteral("Change Location"), this);
    m_change->setObjectName(QStringLiteral("LbSelBackupLocation"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_change);

    auto *group = new QGroupBox(QStringLiteral("Restore Files From the Folder(s) Selected  Below"), this);
    auto *grid = new QGridLayout(group);
    const auto &categories = BackupFolders::categories();
    // Boxes fill two columns, and the first column takes the odd one out. With 11 categories half
    // is 6, so boxes 0 to 5 form column 0 and box 7 sits at row 1, column 1.
    const int half = int(categories.size() + 1) / 2;
    for (int i = 0; i < categories.size(); ++i) {
        auto *box = new QCheckBox(categories.at(i).caption, group);
        box->setObjectName(categories.at(i).boxName);
        // The report filters category gets its own wording; every other tooltip quotes the name of
        // its backup folder.
        box->setToolTip(categories.at(i).boxName == QLatin1String("CbReportFilters")
                            ? QStringLiteral("Saved report filters")
                            : QStringLiteral("The \"%1\" folder").arg(categories.at(i).folder));
        grid->addWidget(box, i % half, i / half);
        m_boxes << box;
        // clicked, unlike toggled, fires only for user clicks, so code that calls setChecked
        // follows it with its own updateRestoreButton call.
        connect(box, &QCheckBox::clicked, this, &TRestoreF::updateRestoreButton);
    }

    auto *selectAllLink = new LinkLabel(QStringLiteral("Select All"), this);
    selectAllLink->setObjectName(QStringLiteral("LbSelectAll"));
    // The tag tells the shared handler which link was clicked: 1 selects all, 0 clears all.
    selectAllLink->setTag(1);
    auto *clearAllLink = new LinkLabel(QStringLiteral("Clear All"), this);
    clearAllLink->setObjectName(QStringLiteral("LbClearAll"));
    clearAllLink->setTag(0);
    auto *note = new QLabel(QStringLiteral("Grayed out folder locations are missing or empty"), this);
    note->setObjectName(QStringLiteral("LbGrayedNote"));
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(selectAllLink);
    linkRow->addSpacing(12);
    linkRow->addWidget(clearAllLink);
    linkRow->addStretch();
    linkRow->addWidget(note);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgBar"));
    m_progress->setVisible(false);

    m_restore = new QPushButton(QStringLiteral("Restore From Backup"), this);
    m_restore->setObjectName(QStringLiteral("BtRestore"));
    m_restore->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addSpacing(8);
    layout->addWidget(group);
    layout->addLayout(linkRow);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(560, 380);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_folder);
    for (QCheckBox *box : std::as_const(m_boxes))
        enter->watch(box);
    auto linkClicked = [this](LinkLabel *link) { selectAll(link->tag() == 1); };
    connect(selectAllLink, &LinkLabel::clicked, this, [=] { linkClicked(selectAllLink); });
    connect(clearAllLink, &LinkLabel::clicked, this, [=] { linkClicked(clearAllLink); });
    connect(m_change, &LinkLabel::clicked, this, &TRestoreF::changeLocation);
    // textEdited fires only when the user types, not on the setText in setBackupFolder, which runs
    // the same two checks itself.
    connect(m_folder, &QLineEdit::textEdited, this, [this] {
        checkRestoreFolders();
        updateRestoreButton();
    });
    connect(m_restore, &QPushButton::clicked, this, &TRestoreF::restoreFromBackup);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [] { openHelp(QStringLiteral("Restore")); });
}

QString TRestoreF::backupFolder() const
{
    return m_folder->text().trimmed();
}

void TRestoreF::setBackupFolder(const QString &folder)
{
    m_folder->setText(QDir::toNativeSeparators(folder));
    // Availability is checked first because it may uncheck boxes, and the Restore button must then
    // reflect that.
    checkRestoreFolders();
    updateRestoreButton();
}

void TRestoreF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the remembered folder, since rememberedFolder may warn and reset
    // the setting; later shows keep whatever location is set.
    if (m_shown)
        return;
    m_shown = true;
    setBackupFolder(TSelBackupFolderF::rememberedFolder());
}

void TRestoreF::changeLocation()
{
    const QString chosen = TSelBackupFolderF::choose(TSelBackupFolderF::Purpose::Restore, backupFolder(), this);
    // An empty result means the chooser was cancelled, and the current location is left as it is.
    if (!chosen.isEmpty())
        setBackupFolder(chosen);
}

void TRestoreF::checkRestoreFolders()
{
    const QList<bool> present = Restore::available(backupFolder());
    for (int i = 0; i < m_boxes.size(); ++i) {
        // present is indexed by category, the same order as the boxes.
        m_boxes.at(i)->setEnabled(present.at(i));
        if (!present.at(i))
            m_boxes.at(i)->setChecked(false);
    }
}

void TRestoreF::selectAll(bool checked)
{
    for (QCheckBox *box : std::as_const(m_boxes))
        if (box->isEnabled())
            box->setChecked(checked);
    updateRestoreButton();
}

void TRestoreF::updateRestoreButton()
{
    bool any = false;
    for (const QCheckBox *box : std::as_const(m_boxes))
        any = any || box->isChecked();
    m_restore->setEnabled(any);
}

void TRestoreF::restoreFromBackup()
{
    QList<int> chosen;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes.at(i)->isChecked() && m_boxes.at(i)->isEnabled())
            chosen << i;
    if (chosen.isEmpty())
        return;

    m_restore->setEnabled(false);
    m_cancel->setEnabled(false);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    const Restore::Report report = Restore::run(programFolders(), backupFolder(), chosen, [this](int done, int total) {
        // The maximum is at least 1 because a 0..0 range turns QProgressBar into a busy indicator.
        // processEvents lets the bar repaint during the blocking run.
        m_progress->setMaximum(qMax(total, 1));
        m_progress->setValue(done);
        QApplication::processEvents();
    });
    m_progress->setVisible(false);
    m_cancel->setEnabled(true);
    updateRestoreButton();

    Prompter &prompter = Prompter::current();
    if (!report.error.isEmpty()) {
        showErrorWithDetails(report.error, report.details);
        // After an error the dialog stays open and re-reads folder availability, so the user can
        // change the selection and retry.
        checkRestoreFolders();
        updateRestoreButton();
        return;
    }
    // A clean run gets an information box and any failed files or links make it a warning, but the
    // dialog closes either way.
    if (report.failed.isEmpty() && report.links.isEmpty())
        prompter.information(Restore::completionText(report));
    else
        prompter.warning(Restore::completionText(report));
    accept();
}
