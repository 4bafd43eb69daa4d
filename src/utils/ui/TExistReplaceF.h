#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Select": one of the values already stored in the column being replaced.
class TExistReplaceF : public QDialog
{
    Q_OBJECT
public:
    TExistReplaceF(const QString &columnCaption, const QStringList &items, QWidget *parent = nullptr);

    // Index of the chosen value, -1 when none.
    int chosenIndex() const;

private:
    QListWidget *m_items = nullptr;
};
