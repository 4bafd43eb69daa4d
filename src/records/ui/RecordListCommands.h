#pragma once

#include "records/BulkCommand.h"

#include <QString>

class QWidget;

// "Print Simple Grid List" of the Records window's Print menu: the grid's
// rows (keys in grid order, or its filter), whether the grid is filtered and
// its filter text. Shows the explanation and title question, then the
// printed list in the preview window (Print, Save as PDF).
void printSimpleGridList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                         const QString &gridFilterText);
