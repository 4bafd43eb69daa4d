#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The "Select" window: picks one of the values already stored in a column.
class ExistingValueDialog : public QDialog
{
    Q_OBJECT
public:
    // caption: the column's caption ("Select an Existing Value For" it);
    // items: the values as they are shown.
    ExistingValueDialog(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    // Index of the chosen item, -1 when none.
    int chosenIndex() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
};
