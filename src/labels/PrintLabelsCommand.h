#pragma once

#include <QString>

class QTextStream;

// Label sheets without windows, for the command line
//   stylano6 --home DIR --print-labels sleeve|artist OUT.pdf [--setting NAME]
//            [--records FROM-TO] [--blanks N]
//
// Sleeve labels for the records whose record numbers lie in FROM-TO (every
// record without it), in title strip artist order, or artist labels for
// every artist, laid out with the named label setting (default: the active
// setting of the kind) after N blank labels (0..80). The PDF never goes into
// the program's "Data" or "Default Data" folder and never replaces a file
// that is not a PDF; it is written to a temporary file first.
// Returns 0 after writing (the number of labels and pages on out), 1 on a
// bad option, an unknown setting, a setting whose labels cannot be laid out
// or a failure (reason on err), 2 when nothing is selected.
int printLabelsToPdf(const QString &kind, const QString &pdfFile, const QString &settingName,
                     const QString &records, const QString &blanks, QTextStream &out, QTextStream &err);
