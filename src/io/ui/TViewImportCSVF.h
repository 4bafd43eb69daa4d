#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QTableView;
class GridModel;

// "View Import Data": the staged rows of IMPORTDATA in a read-only grid.
class TViewImportCSVF : public QDialog
{
    Q_OBJECT
public:
    explicit TViewImportCSVF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());

    GridModel *model() const { return m_model; }

private:
    GridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};
