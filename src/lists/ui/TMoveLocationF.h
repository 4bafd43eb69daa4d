#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QPushButton;

// "Relocate Records" (the Records window's Move Records): the location to
// move records from, among the locations the records use ("<Blank>" for
// the records without one), and the location to move them to, from the
// location list.
class TMoveLocationF : public QDialog
{
    Q_OBJECT
public:
    explicit TMoveLocationF(const QSqlDatabase &db, QWidget *parent = nullptr);

    // The choices; empty while still on "<Select From Location>" or
    // "<Select To Location>".
    QString fromLocation() const;
    QString toLocation() const;

    QComboBox *fromBox() const { return m_from; }
    QComboBox *toBox() const { return m_to; }

private:
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QPushButton *m_ok = nullptr;
};
