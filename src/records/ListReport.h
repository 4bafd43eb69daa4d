#pragma once

#include "platform/BandReport.h"

#include <QFont>
#include <QList>
#include <QString>

// What every printed record list carries on each page besides its lines:
// a heading at the top, optional column headings above the first line, and
// a footer line at the bottom. Inches from the paper's top left corner.
struct ListPageDecoration
{
    QString heading;
    double headingTop = 0.45;
    QList<BandElement> columnHeadings; // placed relative to the paper
    QString footer;
    double footerTop = 0.0;            // 0: 0.55 inch above the paper's bottom edge
};

// Builds the banded report of a list: rows come from rowFiller (band i,
// relative to the band as usual) and the decoration is drawn on every page
// - also on the one page of an empty list.
BandReport makeListReport(const BandPageSetup &setup, int rowCount, BandReport::Filler rowFiller,
                          const ListPageDecoration &decoration);

// Fonts of the printed lists (Arial, or its metric twin Liberation Sans).
QFont listFont(double pointSize, bool bold = false);

// The text cut at its end with an ellipsis so that it fits the width (inches)
// when printed.
QString elideToWidth(const QString &text, const QFont &font, double width);
