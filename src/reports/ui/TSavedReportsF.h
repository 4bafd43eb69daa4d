#pragma once

#include <QDialog>
#include <functional>

class LinkLabel;
class QListWidget;
class QPushButton;

// "Saved Record Reports": the ".rps" files of the Saved Reports folder.
// A click on a file enables "Load" and "Delete the selected report";
// "Load" hands the file to the opener (the Reports window shows it in its
// preview). Open it through showIfAny(), which tells the collector when
// there is nothing to show.
class TSavedReportsF : public QDialog
{
    Q_OBJECT
public:
    using Opener = std::function<void(const QString &fileName)>;

    TSavedReportsF(const QString &folder, Opener open, QWidget *parent = nullptr);

    // The error and false when the folder holds no saved report; otherwise
    // the dialog runs modally.
    static bool showIfAny(const QString &folder, Opener open, QWidget *parent);

    QListWidget *list() const { return m_list; }
    void loadSelected();
    // Asks and deletes the selected file; closes the dialog when none is left.
    void deleteSelected();

private:
    void fill();
    void setChosen(bool on);

    QString m_folder;
    Opener m_open;
    QListWidget *m_list = nullptr;
    QPushButton *m_load = nullptr;
    LinkLabel *m_delete = nullptr;
};
