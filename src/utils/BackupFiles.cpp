/*
 * Carries out the file steps of backup and restore with POSIX calls relative to directory
 * descriptors, so that only the parent path the user chose is followed through links.
 * Folder::open() opens a category folder by its own name with O_NOFOLLOW and records why it could
 * not. list(), copy() and compare() then work through that Folder's descriptor. copy() writes into
 * "<target>.copying", gives it the source's times, optionally syncs it, and renames it over the
 * target, so a failure leaves the old target as it was. Descriptor closes whatever a step opened
 * on every return path.
 */
#include "utils/BackupFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BackupFiles {

namespace {

// A copy on its way to its name; left only by a run that was cut short.
constexpr const char *kPartSuffix = ".copying";

// File names go to the system in the local 8-bit encoding that QFile uses, and come back through
// decodeName() in list().
QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A full device, an exhausted quota and a file grown too large are all reported as DiskFull,
// because each means there is no room for the copy.
bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// Closes a descriptor on every way out.
struct Descriptor {
    // -1 means nothing is held, so the destructor and closeNow() leave it alone.
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    // Closes now; the close's own error (a full disk may show only here).
    int closeNow()
    {
        // fd is cleared even when close fails, because the descriptor is released either way and
        // the destructor must not close it a second time.
        const int rc = ::close(fd);
        fd = -1;
        return rc == 0 ? 0 : errno;
    }
};

// Both seconds and nanoseconds must match. copy() sets the target's times from the source's with
// futimens(), so a fresh copy compares equal on the next run.
bool sameTime(const struct stat &a, const struct stat &b)
{
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// pread() reads at explicit offsets, so neither file's position moves. An error, or a differing
// read count at the same offset, means the files are not the same. Both reaching end together
// means they are: for two 300 KiB files, the reads give 256 KiB, then 44 KiB, then 0, which
// returns true.
bool sameBytes(int a, int b)
{
    static constexpr size_t kChunk = 256 * 1024;
    QByteArray bufA(kChunk, Qt::Uninitialized), bufB(kChunk, Qt::Uninitialized);
    for (off_t at = 0;; at += off_t(kChunk)) {
        const ssize_t na = ::pread(a, bufA.data(), kChunk, at);
        const ssize_t nb = ::pread(b, bufB.data(), kChunk, at);
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(bufA.constData(), bufB.constData(), size_t(na)) != 0)
            return false;
    }
}

// Copies the bytes; 0, or the error with *inRead telling which side failed.
int copyBytes(int in, int out, bool *inRead)
{
    *inRead = false;
    // The kernel copies within the file system without passing the bytes
    // through the program; where it cannot, plain reads and writes do.
    for (;;) {
        // Chunks of up to 1 GiB are copied until the call returns 0 at end of file. With null
        // offsets, the file positions advance, so a fallback after a partial copy resumes from
        // where the kernel stopped.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0)
            return 0;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between this pair of files, so the read/write
        // loop below takes over.
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM)
            break;
        // Which side failed is not told: a write error is the usual one.
        const int error = errno;
        // Only EIO and EBADF are counted as read errors. Every other error is treated as a write
        // error, so a full disk still becomes DiskFull.
        if (error == EIO || error == EBADF) {
            *inRead = true;
        }
        return error;
    }
    static constexpr size_t kChunk = 256 * 1024;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), kChunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *inRead = true;
            return errno;
        }
        if (n == 0)
            return 0;
        // A write may take fewer bytes than given, so the loop writes until the whole chunk is
        // out, retrying after a signal.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += w;
        }
    }
}

} // namespace

// Names ending in ".copying", "-wal", "-shm" or "-journal" are left out. For example,
// "data.db-wal" never takes part, but "data.db" does.
bool takesPart(const QString &fileName)
{
    return !fileName.endsWith(QLatin1String(kPartSuffix)) && !fileName.endsWith(QLatin1String("-wal"))
           && !fileName.endsWith(QLatin1String("-shm")) && !fileName.endsWith(QLatin1String("-journal"));
}

// Only `parent` is opened with links followed. `name` is opened relative to it with O_NOFOLLOW, so
// a category folder that is a link is never entered. The parent's descriptor closes when this
// function returns.
Folder Folder::open(const QString &parent, const QString &name, bool create)
{
    Folder f;
    f.m_path = QDir::cleanPath(parent + u'/' + name);
    if (create && !QDir().mkpath(parent)) {
        f.m_state = State::Failed;
        f.m_reason = QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(parent));
        return f;
    }
    const Descriptor up(::open(encoded(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (up.fd < 0) {
        // A parent that does not exist makes the folder Missing rather than Failed, so a backup
        // without that category reads as absent, not broken.
        f.m_state = errno == ENOENT ? State::Missing : State::Failed;
        f.m_reason = systemText(errno);
        return f;
    }
    const QByteArray leaf = encoded(name);
    // EEXIST is accepted here because whatever already holds the name is opened and classified
    // below.
    if (create && ::mkdirat(up.fd, leaf.constData(), 0777) != 0 && errno != EEXIST) {
        f.m_state = State::Failed;
        f.m_diskFull = isDiskFull(errno);
        f.m_reason = systemText(errno);
        return f;
    }
    // A leaf that is a link fails here because of O_NOFOLLOW; the fstatat() below then tells what
    // it is.
    f.m_fd = ::openat(up.fd, leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (f.m_fd >= 0) {
        f.m_state = State::Open;
        return f;
    }
    const int error = errno;
    struct stat st {};
    // The entry is classified without following links. A link gives Link, and a folder that exists
    // but would not open, for example for lack of permission, gives Failed. Any other kind of
    // entry gives NotFolder, and one that has vanished gives Missing. The reason stays the
    // openat() error.
    if (::fstatat(up.fd, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        f.m_state = S_ISLNK(st.st_mode) ? State::Link : S_ISDIR(st.st_mode) ? State::Failed : State::NotFolder;
    } else {
        f.m_state = errno == ENOENT ? State::Missing : State::Failed;
    }
    f.m_reason = systemText(error);
    return f;
}

// The moved-from Folder is left not open with no descriptor, so its destructor closes nothing and
// its isOpen() is false.
Folder::Folder(Folder &&other) noexcept
    : m_fd(other.m_fd), m_state(other.m_state), m_path(std::move(other.m_path)), m_reason(std::move(other.m_reason)),
      m_diskFull(other.m_diskFull)
{
    other.m_fd = -1;
    other.m_state = State::Missing;
}

// The current descriptor is closed before the other's is taken over. Moving a Folder onto itself
// changes nothing.
Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_state = other.m_state;
        m_path = std::move(other.m_path);
        m_reason = std::move(other.m_reason);
        m_diskFull = other.m_diskFull;
        other.m_fd = -1;
        other.m_state = State::Missing;
    }
    return *this;
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Listing list(const Folder &folder)
{
    Listing listing;
    if (!folder.isOpen())
        return listing;
    // closedir() closes the descriptor handed to fdopendir(), so a duplicate is used and the
    // Folder keeps its own descriptor.
    const int fd = ::dup(folder.fd());
    if (fd < 0)
        return listing;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return listing;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String("..") || !takesPart(name))
            continue;
        struct stat st {};
        // Entries are examined without following links, so a link is listed as a link. An entry
        // that vanished meanwhile is skipped.
        if (::fstatat(folder.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            listing.links << name;
        else if (S_ISREG(st.st_mode))
            listing.files << name;
    }
    ::closedir(dir);
    // readdir() gives entries in no set order; sorting makes the order of the run and its reports
    // repeatable.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.links.begin(), listing.links.end());
    return listing;
}

CopyResult copy(const Folder &from, const QString &name, const Folder &to, bool durable, const QString &targetName)
{
    CopyResult result;
    auto fail = [&result](Outcome outcome, int error) {
        result.outcome = outcome;
        result.reason = error ? systemText(error) : QString();
        return result;
    };
    if (!from.isOpen())
        return fail(Outcome::ReadFailed, ENOENT);
    if (!to.isOpen())
        return fail(Outcome::WriteFailed, ENOENT);
    const QByteArray source = encoded(name);
    const QByteArray target = encoded(targetName.isEmpty() ? name : targetName);
    const QByteArray part = target + kPartSuffix;

    // O_NONBLOCK: a pipe put in the folder's way does not hold the run up.
    Descriptor in(::openat(from.fd(), source.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0)
        return fail(errno == ELOOP ? Outcome::SourceLink : Outcome::ReadFailed, errno == ELOOP ? 0 : errno);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        return fail(Outcome::ReadFailed, errno);
    if (!S_ISREG(st.st_mode))
        return fail(Outcome::NotPlainFile, 0);
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    struct stat existing {};
    // The check uses the final target name and does not follow links; a target that is a link is
    // left untouched and reported.
    if (::fstatat(to.fd(), target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(existing.st_mode))
        return fail(Outcome::TargetLink, 0);

    // A copy cut short earlier (or anything else under that name) goes.
    ::unlinkat(to.fd(), part.constData(), 0);
    // O_EXCL together with O_NOFOLLOW means the copy is only ever written into a file this call
    // created, never into an existing file or through a link.
    Descriptor out(::openat(to.fd(), part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.fd < 0)
        return fail(isDiskFull(errno) ? Outcome::DiskFull : Outcome::WriteFailed, errno);
    // Removing the partial copy on each failure leaves the target as it was, with no ".copying"
    // file behind.
    auto dropPart = [&] {
        if (out.fd >= 0)
            out.closeNow();
        ::unlinkat(to.fd(), part.constData(), 0);
    };
    bool inRead = false;
    if (const int error = copyBytes(in.fd, out.fd, &inRead)) {
        dropPart();
        return fail(inRead ? Outcome::ReadFailed : isDiskFull(error) ? Outcome::DiskFull : Outcome::WriteFailed, error);
    }
    // The source's access and modification times go onto the copy; the result of futimens() is not
    // checked.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.fd, times);
    // With durable set, the bytes reach the disk before the copy takes the target's name.
    if (durable && ::fsync(out.fd) != 0) {
        const int error = errno;
        dropPart();
        return fail(isDiskFull(error) ? Outcome::DiskFull : Outcome::WriteFailed, error);
    }
    // The close result is checked because a full disk may only be reported when the file is
    // closed.
    if (const int error = out.closeNow()) {
        dropPart();
        return fail(isDiskFull(error) ? Outcome::DiskFull : Outcome::WriteFailed, error);
    }
    // The link check above and the rename are apart: a link put there
    // meanwhile is replaced by the copy, never written through.
    if (::renameat(to.fd(), part.constData(), to.fd(), target.constData()) != 0) {
        const int error = errno;
        dropPart();
        return fail(Outcome::WriteFailed, error);
    }
    // Syncing the folder puts the rename itself on disk; its result is not checked.
    if (durable)
        ::fsync(to.fd());
    // The result still holds its default of Copied, with an empty reason.
    return result;
}

// Both sides are looked up under the same name. A missing target gives Missing, and a target that
// is a link gives TargetLink. A target that is present but not an ordinary file gives Differs, so
// the caller goes on to copy() and gets a precise outcome. A source that cannot be examined gives
// Failed.
Comparison compare(const Folder &from, const QString &name, const Folder &to, bool byContent)
{
    const QByteArray n = encoded(name);
    struct stat target {}, source {};
    if (::fstatat(to.fd(), n.constData(), &target, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Comparison::Missing : Comparison::Failed;
    if (S_ISLNK(target.st_mode))
        return Comparison::TargetLink;
    if (!S_ISREG(target.st_mode))
        return Comparison::Differs;
    if (::fstatat(from.fd(), n.constData(), &source, AT_SYMLINK_NOFOLLOW) != 0)
        return Comparison::Failed;
    // A mismatch in size or time gives Differs without reading any bytes. Only when both agree,
    // for example both 1000 bytes with identical times, does byContent go on to read the bytes.
    if (source.st_size != target.st_size || !sameTime(source, target))
        return Comparison::Differs;
    if (!byContent)
        return Comparison::Same;
    const Descriptor a(::openat(from.fd(), n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor b(::openat(to.fd(), n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // When either file cannot be opened, the result is Differs, so the caller copies and copy()
    // reports the real problem.
    if (a.fd < 0 || b.fd < 0)
        return Comparison::Differs;
    return sameBytes(a.fd, b.fd) ? Comparison::Same : Comparison::Differs;
}

// syncfs() flushes the whole file system that holds path, not just the folder. The result is false
// when the folder cannot be opened or the flush fails.
bool flushToDisk(const QString &path)
{
    const Descriptor d(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return d.fd >= 0 && ::syncfs(d.fd) == 0;
}

} // namespace BackupFiles
