#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QPushButton;

// "Replace Data Files": one check box per group of tables (the records,
// the look-up lists, the title strip tables, the work tables). OK is
// enabled while at least one box is checked; the caller replaces the
// chosen tables (DataFiles::replaceDataFiles).
class TReplaceDataFilesF : public QDialog
{
    Q_OBJECT
public:
    explicit TReplaceDataFilesF(QWidget *parent = nullptr);

    // The objectNames of the checked boxes ("CbRecords", ...).
    QStringList chosenCategories() const;

private:
    void CbRecordsClick();

    QList<QCheckBox *> m_boxes;
    QPushButton *m_ok = nullptr;
};
