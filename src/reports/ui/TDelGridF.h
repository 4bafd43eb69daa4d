#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Delete a Reports Grid Setting": the grid settings of the Grids folder
// except the one in use, the first selected. "Delete" asks and removes the
// setting's ".ini" and ".sch" files; the list is filled again.
class TDelGridF : public QDialog
{
    Q_OBJECT
public:
    TDelGridF(const QString &gridsFolder, const QString &currentName, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // Deletes the selected setting after asking; true when deleted.
    bool deleteSelected();
    // The settings deleted while the dialog was open.
    const QStringList &deleted() const { return m_deleted; }

private:
    void fill();

    QString m_folder;
    QString m_current;
    QListWidget *m_list = nullptr;
    QPushButton *m_delete = nullptr;
    QStringList m_deleted;
};
