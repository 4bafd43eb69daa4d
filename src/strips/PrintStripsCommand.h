#pragma once

#include <QString>

class QTextStream;

// Title strips without windows, for the command line
//   stylano6 --home DIR --print-strips OUT.pdf [--type 45|78] [--sides a|b|both] [--blanks N]
//            [--jukebox NAME]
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
// With a jukebox (a location's name), the strips of every record of the
// type at that location instead, marked or not, in slot order with blank
// strips for its empty slots (PrintQueueOptions::jukebox); its notices
// (shared slots, slots beyond its number of selections, records left out)
// go to err, one line each, before the file is written.
// Returns 0 after writing the file (and printing the number of strips and
// pages on out), 2 when no record is marked (with "There are no records
// marked for printing." on out) or the jukebox holds no record of the type
// ("There are no 45 records at NAME."), 1 on a mistake or failure (reason
// on err; an unknown jukebox is one).

int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     QTextStream &out, QTextStream &err);
int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     const QString &jukebox, QTextStream &out, QTextStream &err);
