#include "platform/SingleInstance.h"

#include <QDir>
#include <QSysInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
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
    m_held = m_lock->tryLock(0);
    // A lock whose owner cannot be read or is not running is taken over.
    // A copy that still holds the file locks it natively, so removing it
    // fails for as long as that copy runs.
    if (!m_held && m_lock->error() == QLockFile::LockFailedError && ownerGone() && m_lock->removeStaleLockFile())
        m_held = m_lock->tryLock(0);
    return m_held;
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
