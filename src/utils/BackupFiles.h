#pragma once

#include <QString>
#include <QStringList>

// The file steps of backup and restore, taken without following a link the
// program did not make: the folder of a category is opened through its own
// name only (a category folder that is a link is never entered), a file
// that is a link is neither read nor written through, and a copy is made
// beside its target and renamed over it, so a failed copy leaves the old
// file as it was.
namespace BackupFiles {

// One folder, opened for the file steps below. Closed when it goes.
class Folder
{
public:
    enum class State { Open, Missing, Link, NotFolder, Failed };

    // The folder `name` inside `parent` (the parent path itself may hold
    // links: the user chose it). With create, a missing folder is made
    // first (the parent with the folders above it as well).
    static Folder open(const QString &parent, const QString &name, bool create);

    Folder() = default;
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    ~Folder();

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    int fd() const { return m_fd; }
    const QString &path() const { return m_path; } // without a trailing '/'
    QString filePath(const QString &name) const { return m_path + u'/' + name; }
    // Why the folder could not be opened or made (Failed).
    const QString &reason() const { return m_reason; }
    // It could not be made for want of room on the disk.
    bool diskFull() const { return m_diskFull; }

private:
    int m_fd = -1;
    State m_state = State::Missing;
    QString m_path;
    QString m_reason;
    bool m_diskFull = false;
};

// What a folder holds: its ordinary files and its links, names sorted.
// The database engine's log and lock files and copies cut short never take
// part; other entries (folders, devices, pipes) are left out.
struct Listing {
    QStringList files;
    QStringList links;
};
Listing list(const Folder &folder);

// Whether a name takes part in a backup (not an engine log or lock file,
// not a copy cut short).
bool takesPart(const QString &fileName);

enum class Outcome {
    Copied,
    SourceLink,   // the file to be read is a link: skipped
    TargetLink,   // the file to be replaced is a link: skipped, left as it is
    NotPlainFile, // the file to be read is not an ordinary file
    ReadFailed,
    WriteFailed,
    DiskFull      // no room left where the copy was to go
};
struct CopyResult {
    Outcome outcome = Outcome::Copied;
    QString reason; // the system's words for a failure
    bool ok() const { return outcome == Outcome::Copied; }
    bool isLink() const { return outcome == Outcome::SourceLink || outcome == Outcome::TargetLink; }
};

// Copies from/name to to/targetName (the same name when empty), with the
// source's modification time. A durable copy is on the disk before it takes
// its name.
CopyResult copy(const Folder &from, const QString &name, const Folder &to, bool durable,
                const QString &targetName = QString());

enum class Comparison { Missing, Same, Differs, TargetLink, Failed };
// Whether to/name holds what from/name holds: the same size and
// modification time (to the nanosecond); byContent compares the bytes as
// well when those agree.
Comparison compare(const Folder &from, const QString &name, const Folder &to, bool byContent);

// Makes sure everything written in the folder's file system so far is on
// the disk.
bool flushToDisk(const QString &path);

} // namespace BackupFiles
