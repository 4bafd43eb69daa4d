#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;

// "Repair Data Files": checks and repairs the tables group by group, each
// group's label turning green with " - Completed", then optimizes the data
// file (DataFiles::repairAll). Closes itself when the repair is done.
class TRepairDataFilesF : public QDialog
{
    Q_OBJECT
public:
    explicit TRepairDataFilesF(QWidget *parent = nullptr);

    // The Repair button.
    void BitBtn1Click();

private:
    QList<QLabel *> m_labels;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_repair = nullptr;
    QPushButton *m_cancel = nullptr;
};
