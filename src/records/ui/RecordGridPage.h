#pragma once

#include "records/RecordGridSettings.h"

#include <QWidget>

class DataGrid;
class GridModel;
class QLabel;
class QPoint;

// The grid page of the Records window (TabRecGrid): the record table as a
// grid (RecGrid over RecTable) for finding, filtering, selecting and
// marking records, its look (colour scheme, bars, heights) and the grid
// summary labels the strip panel shows.
class RecordGridPage : public QWidget
{
    Q_OBJECT
public:
    RecordGridPage(GridModel &model, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    // The focused row and the selection, by RLOC.
    qint64 currentKey() const;
    // Moves the focused row only: the selection stays as the user made it.
    bool setCurrentKey(qint64 key);

    // The look from the settings (an unknown scheme reads as the first).
    void applySettings(RecordGridSettings &settings);
    // The filter folder and the preferences the grid follows.
    void applyPreferences();

    // The summary labels (records, rows, cost and value of the grid).
    QWidget *summary() const { return m_summary; }
    void updateSummary();

Q_SIGNALS:
    void popupRequested(const QPoint &globalPos);

private:
    QWidget *buildSummary();

    GridModel &m_model;
    DataGrid *m_grid;
    QWidget *m_summary;
    QLabel *m_recCount = nullptr;
    QLabel *m_gridCount = nullptr;
    QLabel *m_gridCost = nullptr;
    QLabel *m_gridValue = nullptr;
};
