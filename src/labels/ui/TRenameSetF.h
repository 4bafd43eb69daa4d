#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Rename a Label Settting": the new name of a label setting. OK only while
// a name is typed.
class TRenameSetF : public QDialog
{
    Q_OBJECT
public:
    explicit TRenameSetF(const QString &currentName, QWidget *parent = nullptr);
    QString name() const;
    QLineEdit *nameEdit() const { return m_name; }

private:
    QLineEdit *m_name;
    QPushButton *m_ok;
};
