#pragma once

#include <QDialog>

class LinkLabel;
class QComboBox;
class QFileSystemModel;
class QTreeView;

// "Select Backup Folder": a list of drives (the home folder and the mounted
// volumes) above a tree of the chosen drive's folders. Serves the Backup
// window (with "Create A New Folder") and the Restore window (without).
class TSelBackupFolderF : public QDialog
{
    Q_OBJECT
public:
    enum class Purpose { Backup, Restore };

    explicit TSelBackupFolderF(Purpose purpose, QWidget *parent = nullptr);

    Purpose purpose() const { return m_purpose; }
    // The folder selected in the tree (the drive's top folder when none is).
    QString directory() const;
    // Shows the folder (its drive chosen, the tree opened down to it).
    void setDirectory(const QString &path);

    // The remembered backup folder when it exists; otherwise the user is
    // warned and the remembered folder becomes the default (home) folder.
    // The Backup and Restore windows start from it.
    static QString rememberedFolder();
    // Opens the window on `current` (or the remembered folder when current
    // does not exist); the folder chosen, or empty when cancelled.
    static QString choose(Purpose purpose, const QString &current, QWidget *parent);

    QComboBox *driveList() const { return m_drives; }
    QTreeView *folderTree() const { return m_tree; }

private:
    void showDrive(int index);
    void createNewFolder();

    Purpose m_purpose;
    QString m_selected;
    QComboBox *m_drives;
    QTreeView *m_tree;
    QFileSystemModel *m_model;
    LinkLabel *m_newFolder;
};
