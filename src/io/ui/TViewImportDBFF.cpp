/*
 * Shows a DBF file in a read-only grid. The dialog opens the file into a DbfTable; if opening
 * fails, the reason goes to the Prompter and the model gets no table, and then it reports zero
 * rows and columns. DbfTableModel owns the table and reads each cell on demand by moving the table
 * to the cell's row and taking the column's text.
 */
#include "io/ui/TViewImportDBFF.h"

#include "io/DbfTable.h"
#include "io/ui/ImportWizardParts.h"
#include "platform/Prompter.h"

#include <QHeaderView>
#include <QTableView>

DbfTableModel::DbfTableModel(std::unique_ptr<DbfTable> table, QObject *parent)
    : QAbstractTableModel(parent), m_table(std::move(table))
{
}

DbfTableModel::~DbfTableModel() = default;

int DbfTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->recordCount();
}

int DbfTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->fieldCount();
}

QVariant DbfTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_table)
        return {};
    // Every cell request repositions the one table, so reads depend on no earlier position; a row
    // that cannot be reached shows as an empty cell.
    if (!m_table->moveTo(index.row()))
        return {};
    return m_table->text(index.column());
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_table)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table->fieldName(section);
    // Row headers count from 1: section 0 shows 1.
    return section + 1;
}

TViewImportDBFF::TViewImportDBFF(const QString &path, QWidget *parent, const QString &caption)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewImportDBFF"));
    setWindowTitle(caption);
    auto table = std::make_unique<DbfTable>();
    if (!table->open(path)) {
        Prompter::current().error(table->errorString());
        // Dropping the table leaves the grid empty with no columns instead of showing a
        // half-opened file.
        table.reset();
    }
    m_grid = ImportWizardParts::viewGrid(this, new DbfTableModel(std::move(table), this));
    m_grid->horizontalHeader()->setDefaultSectionSize(120);
    ImportWizardParts::finishViewWindow(this, m_grid);
}
