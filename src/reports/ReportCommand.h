#pragma once

#include <QString>

class QTextStream;

// A grid report without windows, for the command line
//   stylano6 --home DIR --print-report OUT.pdf [--grid NAME] [--title TEXT]
//
// Prints every record as the named grid setting arranges it (the current
// one, SLX6.ini [Reports] CurrentGrid, when no name is given): its columns,
// order, widths, sort, grouping and summary footer, on the page of
// "Report_Settings_1.ini". The title defaults to "Report Title". Needs the
// program's folders, settings and database set up.
// Returns 0 after writing the file (printing the number of records and
// pages on out), 1 for a grid setting named but not found or a file that cannot be
// written (reason on err).
int printReportToPdf(const QString &pdfFile, const QString &gridName, const QString &title, QTextStream &out,
                     QTextStream &err);
