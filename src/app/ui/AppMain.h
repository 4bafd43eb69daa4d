#pragma once

struct CommandLine;

// Runs the program with its windows: chooses the program folder, refuses
// to run beside another copy on the same folder, shows the splash and the
// main panel and runs until the panel closes. Needs a QApplication.
// Returns the exit status.
int runStylanoWindows(const CommandLine &commandLine);
