#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Whether a process of that id runs on this computer.
bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return true; // assume the owner runs: the lock stays
#endif
}

// Why a small file cannot be written in the folder: the system's error
// number (0 when it can be, or when that cannot be told).
int writeProblem(const QString &folder)
{
#ifdef Q_OS_UNIX
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".Stylano 6.lock-probe")));
    ::unlink(probe.constData());
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const char bytes[64] = {};
    int problem = ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) ? 0 : (errno ? errno : ENOSPC);
    if (::close(fd) != 0 && problem == 0)
        problem = errno;
    ::unlink(probe.constData());
    return problem;
#else
    Q_UNUSED(folder);
    return 0;
#endif
}

} // namespace

QString SingleInstance::lockFileName()
{
    return QStringLiteral("Stylano 6.lock");
}

SingleInstance::SingleInstance(const QString &programFolder)
    : m_path(QDir(programFolder).filePath(lockFileName())), m_lock(std::make_unique<QLockFile>(m_path))
{
    // A lock is stale only when the copy that took it is gone; a long
    // session must never lose its lock to age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::ownerGone() const
{
    qint64 pid = 0;
    QString host;
    QString app;
    // Empty or garbage: no copy of the program wrote it.
    if (!m_lock->getLockInfo(&pid, &host, &app))
        return true;
    const QString here = QSysInfo::machineHostName();
    return (host.isEmpty() || host == here) && !processRunning(pid);
}

bool SingleInstance::acquire()
{
    if (m_held)
        return true;
    m_heldByAnother = false;
    m_failure.clear();
    m_held = m_lock->tryLock(0);
    // A lock whose owner cannot be read or is not running is taken over.
    // A copy that still holds the file locks it natively, so removing it
    // fails for as long as that copy runs.
    if (!m_held && m_lock->error() == QLockFile::LockFailedError && ownerGone() && m_lock->removeStaleLockFile())
        m_held = m_lock->tryLock(0);
    if (m_held)
        return true;
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_heldByAnother = true;
        return false;
    }
    // No copy holds it: the lock file itself could not be written.
    const QString folder = QFileInfo(m_path).absolutePath();
    const int problem = writeProblem(folder);
#ifdef Q_OS_UNIX
    if (problem == ENOSPC || problem == EDQUOT || problem == EFBIG) {
        m_failure = QStringLiteral("The disk holding the program folder\n%1\nis full (%2): Stylano 6 cannot "
                                   "write its lock file there.\nFree some space on it and start again.")
                        .arg(QDir::toNativeSeparators(folder), qt_error_string(problem));
        return false;
    }
#endif
    const QString why = problem ? qt_error_string(problem)
                                : m_lock->error() == QLockFile::PermissionError
                                      ? QStringLiteral("the folder cannot be written to")
                                      : QStringLiteral("unknown error");
    m_failure = QStringLiteral("Stylano 6 cannot write its lock file\n%1\n(%2).")
                    .arg(QDir::toNativeSeparators(m_path), why);
    return false;
}

bool SingleInstance::held() const
{
    return m_held;
}

void SingleInstance::release()
{
    if (m_held) {
        m_lock->unlock();
        m_held = false;
    }
}
