#pragma once

#include <QString>

// Copies a data file, replacing the target when it exists. Returns whether
// the copy succeeded; the target is left untouched when the source cannot
// be read. The program's open database file is copied complete: its
// write-ahead log is written into it first, and the copy is refused when
// that cannot be done.
bool CopyDataFile(const QString &source, const QString &target);

// Copies every file and subfolder of sourceDir into targetDir, creating
// folders as needed and never replacing a file that is already there.
// Returns the number of files copied.
int copyMissingFiles(const QString &sourceDir, const QString &targetDir);
