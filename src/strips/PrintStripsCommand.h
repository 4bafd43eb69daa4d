#pragma once

#include <QString>

class QTextStream;

// Title strips without windows, for the command line
//   stylano6 --home DIR --print-strips OUT.pdf [--type 45|78] [--sides a|b|both] [--blanks N]
//
// Builds the print list from the records marked for printing with the active
// print setting of the record type and writes one PDF page per sheet. Marks
// are never cleared. Needs the program's folders, settings and database set
// up (start-up's data steps).
//
// type: "45", "78", or empty for the current record type; sides (78 strips):
// "a", "b", "both", or empty for the saved side choice; blanks: 0..40.
// The PDF file never lies inside the program's "Data" or "Default Data"
// folder, and an existing file that is not a PDF is never written over
// (OutputFile::problem); the
// pages go to a temporary file beside it that takes its place only when it
// is complete, so a failed run leaves no partial file.
// The print list is emptied once the file is written.
// Returns 0 after writing the file (and printing the number of strips and
// pages on out), 2 when no record is marked (with "There are no records
// marked for printing." on out), 1 on a mistake or failure (reason on err).

int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     QTextStream &out, QTextStream &err);
