#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// "Create a New Backup Folder": makes a new folder under the directory the
// folder selection window shows.
class TNewFolderF : public QDialog
{
    Q_OBJECT
public:
    explicit TNewFolderF(QWidget *parent = nullptr);

    // The directory the new folder goes under.
    void setParentDirectory(const QString &directory);
    QString parentDirectory() const { return m_parent; }
    // The folder made (after the window closed with OK).
    QString createdFolder() const { return m_created; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createFolder();

    QString m_parent;
    QString m_created;
    QLabel *m_under;
    QLineEdit *m_name;
};
