#pragma once

#include "reports/CostValue.h"

#include <QDialog>
#include <QList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// "Cost and Value Adjustments": sets the cost, or a new value by one of five
// methods, of the records whose amount is zero, of all records or of the
// rows selected in the Records grid. The window stays open after an update
// (its page reset) so that adjustments can follow one another.
//
// The Records window hands over what only it can do:
//   TCostValueF::Grid grid;
//   grid.selectedKeys = [&] { return ...RLOCs of the selected rows...; };
//   grid.refresh = [&] { ...read the grid again...; };
//   grid.currencySymbol = "$"; grid.symbolAfter = false;
class TCostValueF : public QDialog
{
    Q_OBJECT
public:
    struct Grid
    {
        std::function<QList<qint64>()> selectedKeys;
        std::function<void()> refresh;
        QString currencySymbol = QStringLiteral("$");
        bool symbolAfter = false;
    };

    explicit TCostValueF(Grid grid, QWidget *parent = nullptr);

    // The pages: 0 "Costs", 1 "Values".
    void showPage(int page);
    int page() const;

    // "OK" of each page: asks, writes, reports and resets the page.
    void applyCost();
    void applyValue();

private:
    QWidget *buildCostPage();
    QWidget *buildValuePage();
    void methodChanged();
    // How many records each choice covers, beside it.
    void showCounts();
    CostValue::Scope scopeOf(int id) const;
    QString amountText(double amount) const;

    Grid m_grid;
    bool m_hasSelection = false;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_costsButton = nullptr;
    QPushButton *m_valuesButton = nullptr;

    QDoubleSpinBox *m_cost = nullptr;
    QButtonGroup *m_costScope = nullptr;
    QPushButton *m_costOk = nullptr;

    QComboBox *m_method = nullptr;
    QLabel *m_amountLabel = nullptr;
    QDoubleSpinBox *m_amount = nullptr;
    QLabel *m_percentLabel = nullptr;
    QSpinBox *m_percent = nullptr;
    QButtonGroup *m_valueScope = nullptr;
    QPushButton *m_valueOk = nullptr;
};
