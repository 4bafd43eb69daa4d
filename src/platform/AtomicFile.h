#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a whole file at once: the new contents go into a temporary file
// beside it ("<name>.new~"), every write, the flush and the close are
// checked, and only then is the temporary file renamed over the old one.
// Whatever fails (a full disk, a file that may not grow, a folder that
// refuses new files), the old file is left byte for byte as it was, the
// temporary file is removed, and errorString() says what happened.
//
// The new file keeps the old one's permissions. A link at the path is
// replaced by the file, never written through.
//
// Settings files are written many times in a row, so by default the data is
// not synced to disk before the rename (the rename alone keeps old or new);
// Sync::Data syncs it first for files that must survive a power cut.
class AtomicFile
{
public:
    enum class Sync { None, Data };

    // Writes bytes as the new contents of path. False, with the reason in
    // *error (when given), when anything failed; the old file is unchanged.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                      Sync sync = Sync::None);

    // The steps of a write, for tests that make one of them fail.
    enum class Step { Create, Write, Sync, Close, Rename };
    // Called before each step; a non-zero return is taken as the system's
    // error number for that step (ENOSPC, EIO, ...), and the step fails
    // with it. Empty (the default) lets every step run. For tests only.
    using FaultHook = std::function<int(Step step, const QString &path)>;
    static void setFaultHook(FaultHook hook);
};
