#pragma once

#include <QDialog>
#include <QSqlDatabase>

class DiscogsGrid;

// "Discogs Record Collection Import": the staged releases in a large grid
// for correcting and deleting rows, opened from the import wizard's review
// page ("View Data on Larger Screen").
class TDiscogsDataF : public QDialog
{
    Q_OBJECT
public:
    explicit TDiscogsDataF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());

    DiscogsGrid *grid() const { return m_grid; }

private:
    DiscogsGrid *m_grid = nullptr;
};
