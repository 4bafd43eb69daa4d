/*
 * Shows the IMPORTDATA staging table in a read-only grid, one column for each import field, with
 * the field's staging column name as both the column name and its caption and a width of 120. The
 * GridModel reads the table ordered by rowid through the given connection or, when that is
 * invalid, the application's. It is filled once at construction, and ImportWizardParts builds the
 * view and finishes the window.
 */
#include "io/ui/TViewImportCSVF.h"

#include "app/Database.h"
#include "io/ImportFields.h"
#include "io/ui/ImportWizardParts.h"
#include "platform/GridModel.h"

#include <QTableView>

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
    // Filled once here; rows staged later appear only in a newly opened window.
    m_model->refresh();
    m_grid = ImportWizardParts::viewGrid(this, m_model);
    for (int c = 0; c < columns.size(); ++c)
        m_grid->setColumnWidth(c, columns[c].width);
    ImportWizardParts::finishViewWindow(this, m_grid);
}
