#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// "78 Title Strips Print Side": which sides of the marked 78 records get a
// strip, and whether to stop asking.
//   TSide78F dialog(settings().side78, parent);
//   dialog.exec();
//   settings().side78 = dialog.side();
//   settings().prefs.show78Side = !dialog.alwaysUseThisOption();
class TSide78F : public QDialog
{
    Q_OBJECT
public:
    explicit TSide78F(int side, QWidget *parent = nullptr);

    int side() const;                 // 0 A side only, 1 B side only, 2 both
    bool alwaysUseThisOption() const; // `CbHide78Side`

private:
    QButtonGroup *m_sides = nullptr;
    QCheckBox *m_hide = nullptr;
};
