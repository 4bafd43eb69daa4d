#pragma once

#include <QString>

struct ProgramFolders;

// The one check every command makes before it writes a file the user
// named (a PDF of title strips, labels or a report; an export): the file
// must not lie in the program's "Data" or "Default Data" folder, however
// it is reached (through "..", a folder link, a link to a file there, or a
// link to a file there that does not exist yet), and an existing file is
// written over only when it is a plain file of the same kind.
namespace OutputFile {

enum class Kind {
    Pdf,  // an existing file must be empty or start like a PDF
    Text, // an existing file must be a plain file
};

// Why `path` cannot take the file (contents: "title strips", "labels",
// "reports", "exports", for the message); empty when it can.
QString problem(const QString &path, const ProgramFolders &folders, const QString &contents, Kind kind);

// The real path a write to `path` would reach: the deepest existing folder
// above it resolved (links followed), a link at the path followed even
// when its target does not exist yet, the rest appended.
QString resolvedPath(const QString &path);

} // namespace OutputFile
