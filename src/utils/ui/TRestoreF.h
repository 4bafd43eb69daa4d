#pragma once

#include <QDialog>
#include <QList>

class LinkLabel;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Restore from Backup": copies chosen folders of a backup back into the
// program's folders and reopens the data.
class TRestoreF : public QDialog
{
    Q_OBJECT
public:
    explicit TRestoreF(QWidget *parent = nullptr);

    QString backupFolder() const;
    void setBackupFolder(const QString &folder);

    // The eleven check boxes, in the order of the categories.
    const QList<QCheckBox *> &checkBoxes() const { return m_boxes; }

    // Enables the check boxes whose backup folder holds files (a disabled
    // box is unchecked).
    void checkRestoreFolders();
    // Select All (true) / Clear All (false) on the enabled boxes.
    void selectAll(bool checked);
    // "Restore From Backup".
    void restoreFromBackup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changeLocation();
    void updateRestoreButton();

    bool m_shown = false;
    QLineEdit *m_folder;
    LinkLabel *m_change;
    QList<QCheckBox *> m_boxes;
    QPushButton *m_restore;
    QPushButton *m_cancel;
    QProgressBar *m_progress;
};
