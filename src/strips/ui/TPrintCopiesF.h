#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QPushButton;
class QSpinBox;

// "Title Strip Print Copies": sets the print copies of all records, of the
// records marked for printing, or of the rows selected in the Records grid.
//
// The Records window hands over what only it can do:
//   TPrintCopiesF::Grid grid;
//   grid.markSelected = [&] { ...set DOMODIFY on each selected row...; };
//   grid.refresh = [&] { model->reload(); };
//   grid.clearSelection = [&] { view->clearSelection(); };
//   TPrintCopiesF(grid, this).exec();
// Without markSelected the option "Selected Records" is disabled.
class TPrintCopiesF : public QDialog
{
    Q_OBJECT
public:
    struct Grid
    {
        // Sets the work mark (DOMODIFY) on every selected row, showing
        // progress under the given caption.
        std::function<void(const QString &caption)> markSelected;
        std::function<void()> refresh;        // the grid's data changed
        std::function<void()> clearSelection; // the user wants the rows unselected
    };

    explicit TPrintCopiesF(Grid grid = {}, QWidget *parent = nullptr);

    // The "Update" button: asks, updates, reports. Stays open on No.
    void update();

private:
    Grid m_grid;
    QButtonGroup *m_scope = nullptr;
    QSpinBox *m_copies = nullptr;
    QPushButton *m_update = nullptr;
};
