#pragma once

#include <QString>

class QTextStream;
struct CommandLine;

// The program's work without windows: --init and the batch commands.
namespace Batch {

// Chooses the program folder for the command line (--home, STYLANO_HOME,
// the executable's folder exeDir), takes the one-copy lock and fills it from
// the installed copies beside the executable when it lacks them. Runs the
// command and returns the exit status: 0, or 1 with a clear message on err.
// Unless a prompter is installed, every notice, warning and error the
// program gives meanwhile is a line on err, and every question takes its
// safe answer (CommandLinePrompter).
int run(const CommandLine &commandLine, const QString &exeDir, QTextStream &out, QTextStream &err);

} // namespace Batch
