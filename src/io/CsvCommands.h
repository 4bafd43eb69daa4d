#pragma once

#include <QString>

class QTextStream;
struct BatchRequest;

// The CSV import and the record export without windows, for the command line:
//   stylano6 --home DIR --import-csv FILE --fields LIST [--separator comma|semicolon|tilde|pipe|tab]
//            [--rpm 45|78] [--split-artists SEP] [--location NAME] [--replace] [--start N]
//   stylano6 --home DIR --export-csv NAME [--separator comma|semicolon|tilde|pipe|tab] [--no-headers]
// They run the same staging, import and export steps as the windows, on the
// program's connection and settings (start-up's data steps have run).
namespace CsvCommands {

// Exit status: 0 after importing (on out: the number imported, then the
// lines skipped and the values cut), 1 for a bad file or bad options (the
// reason on err, nothing changed), 2 when the file has no data line.
int importCsv(const BatchRequest &request, QTextStream &out, QTextStream &err);
// Exit status: 0 after writing the file (its path on out), 1 on failure.
int exportCsv(const BatchRequest &request, QTextStream &out, QTextStream &err);

} // namespace CsvCommands
