#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps one running copy of the program per program folder. The lock is a
// file in the program folder; a copy that crashed leaves a stale lock that
// the next start takes over, and so is a lock file whose owner cannot be
// read (empty, garbage) or is no longer running.
class SingleInstance
{
public:
    // The lock file's name inside the program folder.
    static QString lockFileName();

    explicit SingleInstance(const QString &programFolder);
    // The lock file's full path (named in the message when a copy runs).
    const QString &lockFilePath() const { return m_path; }
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock; false when another running copy holds it, or when the
    // lock file cannot be written (heldByAnother() tells which).
    bool acquire();
    // After a failed acquire(): whether a running copy holds the lock.
    bool heldByAnother() const { return m_heldByAnother; }
    // After a failed acquire() that no copy caused: why the lock file could
    // not be written, ready for the user (a full disk, a folder that cannot
    // be written to).
    QString failureText() const { return m_failure; }
    bool held() const;
    void release();

private:
    bool ownerGone() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
    bool m_heldByAnother = false;
    QString m_failure;
};
