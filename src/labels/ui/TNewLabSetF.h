#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "New Label Setting": the name of a new setting that starts as a copy of
// the layout of the setting being copied. OK only while a name is typed.
class TNewLabSetF : public QDialog
{
    Q_OBJECT
public:
    explicit TNewLabSetF(const QString &copiedSetting, QWidget *parent = nullptr);
    QString name() const;
    QLineEdit *nameEdit() const { return m_name; }

private:
    QLineEdit *m_name;
    QPushButton *m_ok;
};
