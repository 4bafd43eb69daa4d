#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>

QString SingleInstance::lockFileName()
{
    return QStringLiteral("Stylano 6.lock");
}

SingleInstance::SingleInstance(const QString &programFolder)
    : m_lock(std::make_unique<QLockFile>(QDir(programFolder).filePath(lockFileName())))
{
    // A lock is stale only when the copy that took it is gone; a long
    // session must never lose its lock to age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::acquire()
{
    if (!m_held)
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
