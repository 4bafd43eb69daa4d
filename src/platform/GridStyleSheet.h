#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A grid colour scheme: the colours and font a grid paints with.
struct GridStyleSheet
{
    QString caption;
    QString fontFamily = QStringLiteral("Arial");
    int fontPixels = 13;
    QColor background;   // the area below the last row
    QColor evenRows;     // first, third, ... row
    QColor oddRows;      // second, fourth, ... row
    QColor text = Qt::black;
    QColor selection;
    QColor selectionText = Qt::white;
    QColor header;
    QColor headerText = Qt::black;
    bool headerBold = false;
    QColor footer;
    QColor searchBack;   // matched text of an incremental search;
    QColor searchText;   // invalid: the grid's default highlight
};

// The Records grid schemes, index 0 ("Light Blue - Small") first.
QList<GridStyleSheet> recordGridStyleSheets();
// The report grid schemes, index 1 ("Medium Font - White") the default.
QList<GridStyleSheet> reportGridStyleSheets();
