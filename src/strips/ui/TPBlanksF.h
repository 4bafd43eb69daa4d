#pragma once

#include <QDialog>

class QSpinBox;
class QPushButton;

// "Add Blanks to Title Strip Printing": how many blank strips to put before
// the first title strip, for a sheet whose first strips were already used.
//   TPBlanksF dialog(currentBlanks, parent);
//   if (dialog.exec() == QDialog::Accepted) blanks = dialog.blanks();
class TPBlanksF : public QDialog
{
    Q_OBJECT
public:
    explicit TPBlanksF(int blanks, QWidget *parent = nullptr);
    int blanks() const;

private:
    QSpinBox *m_blanks = nullptr;
    QPushButton *m_add = nullptr;
};
