#include "io/ui/TViewImportDBFF.h"

#include "io/DbfTable.h"
#include "platform/Prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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
        table.reset();
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrImport"));
    m_grid->setModel(new DbfTableModel(std::move(table), this));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setDefaultSectionSize(120);
    m_grid->selectRow(0);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(900, 500);
}
