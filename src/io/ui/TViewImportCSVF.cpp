#include "io/ui/TViewImportCSVF.h"

#include "app/Database.h"
#include "io/ImportFields.h"
#include "platform/GridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

TViewImportCSVF::TViewImportCSVF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewImportCSVF"));
    setWindowTitle(QStringLiteral("View Import Data"));
    GridColumns columns;
    for (const ImportFields::FieldInfo &f : ImportFields::fields()) {
        GridColumn c;
        c.name = QLatin1String(f.staging);
        c.caption = QLatin1String(f.staging);
        c.width = 120;
        columns << c;
    }
    m_model = new GridModel(db.isValid() ? db : Database::connection(), QStringLiteral("IMPORTDATA"),
                            QStringLiteral("rowid"), columns, this);
    m_model->refresh();
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrImport"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    for (int c = 0; c < columns.size(); ++c)
        m_grid->setColumnWidth(c, columns[c].width);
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
