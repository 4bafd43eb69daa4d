#pragma once

#include <QDialog>

class LinkLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Backup Data": copies the program's folders into a backup folder of the
// user's choice (only new or changed files).
class TBackupF : public QDialog
{
    Q_OBJECT
public:
    explicit TBackupF(QWidget *parent = nullptr);

    // The backup location as shown (the user may type one).
    QString backupFolder() const;
    void setBackupFolder(const QString &folder);

    // "Back Up Data Files": the checks, the copy and the end message. The
    // window closes when the backup ran.
    void backUpDataFiles();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changeLocation();

    bool m_shown = false;
    QLineEdit *m_folder;
    LinkLabel *m_change;
    QPushButton *m_action;
    QPushButton *m_cancel;
    QProgressBar *m_progress;
};
