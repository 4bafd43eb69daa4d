#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>

#include <memory>

class DbfTable;
class QTableView;

// The records of a DBF file (those not marked deleted) as a read-only
// table model; rows are read when they are shown.
class DbfTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Takes an open table.
    explicit DbfTableModel(std::unique_ptr<DbfTable> table, QObject *parent = nullptr);
    ~DbfTableModel() override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::unique_ptr<DbfTable> m_table;
};

// "View DBF Import Data" (or, for version 4.5, "View Import File"): a
// read-only grid on a DBF file and Close.
class TViewImportDBFF : public QDialog
{
    Q_OBJECT
public:
    explicit TViewImportDBFF(const QString &path, QWidget *parent = nullptr,
                             const QString &caption = QStringLiteral("View DBF Import Data"));
    QTableView *grid() const { return m_grid; }

private:
    QTableView *m_grid = nullptr;
};
