/*
 * Replaces a file's contents without ever leaving a half-written file. On Unix, the bytes go into
 * "<path>.new~", created fresh with the old file's mode. Each write, the optional sync and the
 * close are checked, and then the temporary file is renamed over the target. Any failure removes
 * the temporary file and reports an error text. Other systems do the same through QSaveFile. A
 * single process-wide hook can make any step fail with a chosen error number.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace {

// A function-local static, shared by every write on every thread.
AtomicFile::FaultHook &faultHook()
{
    static AtomicFile::FaultHook hook;
    return hook;
}

// The error number a test wants this step to fail with, or 0.
int injectedFault(AtomicFile::Step step, const QString &path)
{
    const AtomicFile::FaultHook &hook = faultHook();
    return hook ? hook(step, path) : 0;
}

QString failureText(const QString &path, const QString &why)
{
    return QStringLiteral("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

void AtomicFile::setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

#ifdef Q_OS_UNIX

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *error, Sync sync)
{
    // Turns an error number into the caller's message. The return value is always false.
    auto fail = [&](int code) {
        if (error)
            *error = failureText(path, qt_error_string(code));
        return false;
    };
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new~"));

    mode_t mode = 0666; // narrowed by the umask for a new file
    bool keepMode = false;
    struct stat st;
    // lstat does not follow a link, so a link is not a regular file. keepMode then stays false,
    // and the rename replaces the link itself.
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (S_ISREG(st.st_mode)) {
            // A read-only target is reported before any temporary file is made.
            if (::access(target.constData(), W_OK) != 0) {
                if (error)
                    *error = failureText(path, QStringLiteral("the file is read-only"));
                return false;
            }
            // Keeps all permission bits, including setuid, setgid and sticky.
            mode = st.st_mode & 07777;
            keepMode = true;
        }
    }

    // A temporary file left by an earlier run that was cut short goes first;
    // the new one is made afresh, never opened through a link.
    ::unlink(temporary.constData());
    int code = injectedFault(Step::Create, path);
    // Because of O_EXCL and the unlink above, open fails if a file or link appears at the
    // temporary path in between. The open mode is narrowed by the umask, which is why fchmod
    // restores the exact old bits.
    const int fd = code ? -1 : ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return fail(code ? code : errno);

    // Closes the descriptor only while it is still open, then always removes the temporary file.
    auto abandon = [&](int why, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        return fail(why);
    };
    if (keepMode && ::fchmod(fd, mode) != 0)
        return abandon(errno, true);

    if ((code = injectedFault(Step::Write, path)) != 0)
        return abandon(code, true);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    // Handles short writes. For example, 10000 bytes with a first write of 4096 leave 5904 for the
    // next pass. EINTR retries, and a zero-byte write is reported as ENOSPC.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(n < 0 ? errno : ENOSPC, true);
        data += n;
        left -= n;
    }

    if ((code = injectedFault(Step::Sync, path)) != 0)
        return abandon(code, true);
    // EINVAL means this descriptor does not support syncing, so it is not treated as a failure.
    if (sync == Sync::Data && ::fdatasync(fd) != 0 && errno != EINVAL)
        return abandon(errno, true);

    // Some file systems report a full disk only when the file is closed.
    if ((code = injectedFault(Step::Close, path)) != 0)
        return abandon(code, true);
    // After a failed close, the descriptor must not be closed again.
    if (::close(fd) != 0)
        return abandon(errno, false);

    if ((code = injectedFault(Step::Rename, path)) != 0)
        return abandon(code, false);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(errno, false);
    return true;
}

#else

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *error, Sync)
{
    QSaveFile file(path);
    // Each step runs only if the ones before it succeeded. cancelWriting discards the temporary
    // file, and the Sync argument is not used here.
    const bool ok = !injectedFault(Step::Create, path) && file.open(QIODevice::WriteOnly)
                    && !injectedFault(Step::Write, path) && file.write(bytes) == bytes.size()
                    && !injectedFault(Step::Rename, path) && file.commit();
    if (!ok) {
        file.cancelWriting();
        if (error)
            *error = failureText(path, file.errorString());
    }
    return ok;
}

#endif
