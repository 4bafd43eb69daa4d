#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QButtonGroup;
class QPushButton;
class QSpinBox;

// "Title Strip Print Copies": sets the print copies of all records, of the
// records marked for printing, or of the rows selected in the Records grid.
//
// The Records window hands over what only it can do:
//   TPrintCopiesF::Grid grid;
//   grid.selectedKeys = [&] { return ...keys of the selected rows...; };
//   grid.refresh = [&] { model->reload(); };
//   grid.clearSelection = [&] { view->clearSelection(); };
//   TPrintCopiesF(grid, this).exec();
// Without selectedKeys the option "Selected Records" is
// disabled. The selected rows change all together or not at all.
class TPrintCopiesF : public QDialog
{
    Q_OBJECT
public:
    struct Grid
    {
        // The keys (RLOC) of the grid's selected rows.
        std::function<QList<qint64>()> selectedKeys;
        std::function<void()> refresh;        // the grid's data changed
        std::function<void()> clearSelection; // the user wants the rows unselected
    };

    explicit TPrintCopiesF(Grid grid = {}, QWidget *parent = nullptr);

    // The "Update" button: asks, updates, reports. Stays open on No.
    void update();

private:
    bool canUseSelection() const { return bool(m_grid.selectedKeys); }
    // Sets the print copies of the selected rows; false (and says why) when
    // the database refused, nothing changed then.
    bool updateSelectedRows(const QString &caption);

    Grid m_grid;
    QButtonGroup *m_scope = nullptr;
    QSpinBox *m_copies = nullptr;
    QPushButton *m_update = nullptr;
};
