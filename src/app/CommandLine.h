#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

// A further option of a batch command ("--type 45").
struct BatchOption {
    QString option;      // "--type"
    QString valueName;   // "45|78"; empty for an option without a value
    QString description; // one line for --help
};

// What a batch command was given: its own value and its further options
// (option -> value; "1" for an option without a value).
struct BatchRequest {
    QString value;
    QStringList moreValues; // the plain values after it, for a command that takes several
    QMap<QString, QString> options;
};

// A command that runs without windows on a prepared program folder:
// start-up's data steps have run (folders, tables installed, upgraded and
// opened, settings read) when run() is called; the tables are closed after.
// run() returns the exit status; it writes results to out and problems to err.
struct BatchCommand {
    QString option;      // "--print-strips"
    QString valueName;   // "FILE" when the option takes a value, else empty; a command
                         // that takes several plain values names them all ("sleeve|artist FILE"):
                         // the first is its value, the others its moreValues
    QString description; // one line for --help
    QList<BatchOption> options; // further options it reads
    std::function<int(const BatchRequest &request, QTextStream &out, QTextStream &err)> run;
    // The command only copies the program's files and never reads the
    // catalogue: start-up leaves the data file closed (StartUpForCopy()).
    bool copiesOnly = false;
};

// The batch commands of the program (filled by wireBatchCommands() at start).
QList<BatchCommand> &batchCommands();
void addBatchCommand(BatchCommand command);

// What the command line asks for.
struct CommandLine {
    bool showVersion = false;
    bool showHelp = false;
    bool init = false;
    QString home;        // --home DIR
    QString batch;       // the batch command's option, when one was given
    BatchRequest batchRequest; // and what it was given
    QString error;       // a mistake on the command line

    // arguments[0] is the program itself. Options of the windowing system
    // (-platform NAME, -style NAME, ...) are passed over.
    static CommandLine parse(const QStringList &arguments);
    // The --help text.
    static QString usage();
    // Whether the program opens its windows.
    bool opensWindows() const { return !showVersion && !showHelp && !init && batch.isEmpty() && error.isEmpty(); }
};
