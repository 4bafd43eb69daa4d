#pragma once

#include <QSqlDatabase>
#include <QTableView>

class GridModel;

// The review grid of the staged Discogs releases (DISCOGS): A Side Artist,
// B Side Artist, A Side Title, B Side Title, RPM, Label, Cat No, Year. Every
// cell can be edited in place; Delete (or the pop-up menu's "Delete
// Record") removes the current row at once. There is no inserting.
class DiscogsGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DiscogsGrid(const QSqlDatabase &db, QWidget *parent = nullptr);

    // Reads the staged rows again (after staging or after another grid
    // changed them).
    void reload();
    int rows() const;
    // Deletes the current row; false when there is none.
    bool deleteCurrentRow();

Q_SIGNALS:
    // A row was deleted or the rows were read again.
    void rowsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QSqlDatabase m_db;
    GridModel *m_model = nullptr;
};
