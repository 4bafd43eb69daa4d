#pragma once

#include <QDialog>

class QSpinBox;
class QPushButton;

// "Add Blanks to Label Printing": how many blank labels go before the first
// label, for a sheet whose first labels were already used (0 to 80).
//   TLBlanksF dialog(currentBlanks, parent);
//   if (dialog.exec() == QDialog::Accepted) blanks = dialog.blanks();
class TLBlanksF : public QDialog
{
    Q_OBJECT
public:
    explicit TLBlanksF(int blanks, QWidget *parent = nullptr);
    int blanks() const;
    void setBlanks(int blanks);

private:
    QSpinBox *m_blanks = nullptr;
    QPushButton *m_add = nullptr;
};
