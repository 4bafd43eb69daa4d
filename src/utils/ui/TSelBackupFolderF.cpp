/*
 * Shows a drive list over a tree of folders only, rooted at the chosen drive, and keeps the chosen
 * folder in m_selected. The drive list holds the home folder first, then the mounted volumes that
 * pass offeredVolume. Choosing a drive resets the selection to its top folder; clicking or
 * double-clicking a tree row replaces it. choose seeds the window with setDirectory, runs it
 * modally and returns the folder with native separators. In Backup mode a link creates a new
 * folder through TNewFolderF and accepts at once with that folder.
 */
#include "utils/ui/TSelBackupFolderF.h"

#include "app/Settings.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "utils/BackupFolders.h"
#include "utils/ui/TNewFolderF.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The volumes a collector could back up to: no system pseudo-filesystems.
bool offeredVolume(const QStorageInfo &volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QString root = volume.rootPath();
    // A root that equals one of these or lies below one is dropped. "/proc" and "/snap/core" are
    // rejected, "/" and "/var" are kept, and anything under "/run/media/" is kept despite the
    // "/run" rule.
    for (const char *hidden : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/tmp"}) {
        const QString h = QString::fromLatin1(hidden);
        if ((root == h || root.startsWith(h + u'/')) && !root.startsWith(QLatin1String("/run/media/")))
            return false;
    }
    return true;
}

} // namespace

TSelBackupFolderF::TSelBackupFolderF(Purpose purpose, QWidget *parent) : QDialog(parent), m_purpose(purpose)
{
    setObjectName(QStringLiteral("SelBackupFolderF"));
    setWindowTitle(QStringLiteral("Select Backup Folder"));
    setStyleSheet(QStringLiteral("LinkLabel { color: #1f4e9c; text-decoration: underline; }"));

    auto *driveLabel = new QLabel(QStringLiteral("Select Backup Drive"), this);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("BackupDrive"));
    driveLabel->setBuddy(m_drives);
    const QString home = QDir::homePath();
    // The item data holds the plain path; the visible text is only a caption.
    m_drives->addItem(QStringLiteral("Home folder (%1)").arg(QDir::toNativeSeparators(home)), home);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!offeredVolume(volume))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName();
        // A volume without a distinct display name is shown by its root alone.
        m_drives->addItem(name.isEmpty() || name == root ? QDir::toNativeSeparators(root)
                                                         : QStringLiteral("%1 (%2)").arg(name, QDir::toNativeSeparators(root)),
                          root);
    }

    auto *treeLabel = new QLabel(QStringLiteral("Double-click to Select a Folder"), this);
    m_model = new QFileSystemModel(this);
    // The model lists directories only, without "." and "..", and is read-only so the tree cannot
    // rename or delete anything.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    // Rooting the model at "/" lets any drive's folders be found by path; the tree narrows the
    // view with setRootIndex.
    m_model->setRootPath(QStringLiteral("/"));
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("BackupFolder"));
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    treeLabel->setBuddy(m_tree);

    m_newFolder = new LinkLabel(QStringLiteral("Create A New Folder"), this);
    m_newFolder->setObjectName(QStringLiteral("LbNewFolder"));
    m_newFolder->setVisible(purpose == Purpose::Backup);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_newFolder);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(driveLabel);
    layout->addWidget(m_drives);
    layout->addSpacing(4);
    layout->addWidget(treeLabel);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(420, 460);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_selected = m_model->filePath(current);
            });
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        m_selected = m_model->filePath(index);
    });
    // activated fires only when the user chooses, so setDirectory calls showDrive itself after
    // setCurrentIndex.
    connect(m_drives, &QComboBox::activated, this, &TSelBackupFolderF::showDrive);
    connect(m_newFolder, &LinkLabel::clicked, this, &TSelBackupFolderF::createNewFolder);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showDrive(0);
}

void TSelBackupFolderF::showDrive(int index)
{
    const QString root = m_drives->itemData(index).toString();
    m_tree->setRootIndex(m_model->index(root));
    // With no current row, the drive's top folder stays the selection until a row is picked.
    m_tree->setCurrentIndex(QModelIndex());
    m_selected = root;
}

QString TSelBackupFolderF::directory() const
{
    return m_selected;
}

void TSelBackupFolderF::setDirectory(const QString &path)
{
    QString folder = BackupFolders::normalised(path);
    // Walks up to the nearest existing folder. For example, "/mnt/usb/Backups/old", where only
    // "/mnt/usb/Backups" exists, stops at "/mnt/usb/Backups". The test for a parent equal to
    // itself stops the walk at the filesystem root.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    // The drive whose top folder holds the path most closely.
    int best = 0;
    qsizetype bestLength = -1;
    // The longest matching root wins: for "/mnt/usb/Backups", the root "/mnt/usb" beats "/". If
    // nothing matches, the home entry at index 0 is kept.
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemData(i).toString();
        if (BackupFolders::isSameOrInside(folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    m_drives->setCurrentIndex(best);
    showDrive(best);
    const QModelIndex index = m_model->index(folder);
    // The drive's top folder needs no expanding, since it is already the tree root.
    if (index.isValid() && folder != m_drives->itemData(best).toString()) {
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            m_tree->expand(up);
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    // This is set last because showDrive reset it to the drive root, and the index may be invalid
    // when the model cannot resolve the path.
    m_selected = folder;
}

QString TSelBackupFolderF::rememberedFolder()
{
    const QString remembered = settings().backupDirectory;
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return QDir::toNativeSeparators(remembered);
    const QString fallback = Settings::defaultBackupDirectory();
    Prompter::current().warning(QStringLiteral("The last backup location does not exist.\n"
                                               "The backup location will be set to %1\n\n"
                                               "Please select a new backup location before backing up.")
                                    .arg(QDir::toNativeSeparators(fallback)));
    // The fallback replaces the remembered setting, so a later call finds it instead, as long as
    // that folder exists.
    settings().backupDirectory = fallback;
    return QDir::toNativeSeparators(fallback);
}

QString TSelBackupFolderF::choose(Purpose purpose, const QString &current, QWidget *parent)
{
    TSelBackupFolderF window(purpose, parent);
    const QString start = BackupFolders::normalised(current);
    // A current value that is not an existing folder falls back to the remembered setting, which
    // setDirectory walks up if needed.
    window.setDirectory(QFileInfo(start).isDir() ? start : settings().backupDirectory);
    if (window.exec() != QDialog::Accepted)
        return QString();
    // A cancel has already returned empty, so a chosen folder always comes back with native
    // separators.
    return QDir::toNativeSeparators(window.directory());
}

void TSelBackupFolderF::createNewFolder()
{
    TNewFolderF window(this);
    // The new folder goes under the folder selected now, or under the drive's top folder if none
    // is selected.
    window.setParentDirectory(directory());
    if (window.exec() != QDialog::Accepted)
        return;
    setDirectory(window.createdFolder());
    // Accepting here closes the selection window with the new folder chosen, so no second OK is
    // needed.
    accept();
}
