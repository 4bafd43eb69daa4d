// The Records window's cost and value commands: "Cost and Value
// Adjustments" and "More Cost and Value Info" (the windows are in reports/ui).
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "app/Settings.h"
#include "platform/GridModel.h"
#include "records/RecordRules.h"
#include "reports/ui/TCostValueF.h"
#include "reports/ui/TCostValueInfoF.h"

void TRecordsF::costValueAdjustments()
{
    // The pending edit is saved first; a refused save ends the command.
    if (m_recs->isEditing() && !saveRecord())
        return;
    const int pref = settings().prefs.currencySymbol;
    TCostValueF::Grid grid;
    // The symbol and its side follow the same rule as applyCurrencyFormat: euro after the amount,
    // pound or "$" before it.
    grid.currencySymbol = pref == PreferenceValues::Euro           ? QStringLiteral("\u20ac")
                          : pref == PreferenceValues::EnglishPound ? QStringLiteral("\u00a3")
                                                                   : QStringLiteral("$");
    grid.symbolAfter = pref == PreferenceValues::Euro;
    grid.selectedKeys = [this] { return gridSelectedKeys(); };
    grid.refresh = [this] {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        loadEditors();
    };
    TCostValueF dialog(grid, this);
    dialog.exec();
}

void TRecordsF::costValueInfo()
{
    // Columns are found by name; the footer carries the row count and the cost and value sums, and
    // the quantity sum travels separately.
    const int qty = m_model->columnIndex(QStringLiteral("RECQTY"));
    const int cost = m_model->columnIndex(QStringLiteral("RECCOST"));
    const int value = m_model->columnIndex(QStringLiteral("RECVAL"));
    TCostValueInfoF::Grid grid;
    grid.footer = {double(m_model->rowCount()), m_model->sum(cost), m_model->sum(value)};
    grid.quantitySum = m_model->sum(qty);
    // Counts as filtered only when the filter text is not blank and the model is filtered.
    grid.filtered = !m_model->filterText().trimmed().isEmpty() && m_model->isFiltered();
    // The dialog's rows are given by the grid's WHERE clause and bound values, so it reads the
    // records the grid shows.
    const SqlFragment where = m_model->whereSql();
    grid.rows = RecordRows::ofFilter(where.sql, where.values);
    grid.formatCurrency = [this](double d) { return m_model->formatCurrency(d); };
    TCostValueInfoF dialog(Database::connection(), grid, this);
    dialog.exec();
}
