#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files a damaged or tampered program folder may hold.
namespace HostileFiles {

// Writes text to a file (replacing it); false when it cannot be written.
inline bool write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// A settings file of `bytes` bytes: a valid first section followed by
// filler lines, so only its size is wrong.
inline bool writeOversizedIni(const QString &path, qint64 bytes, const QByteArray &firstSection)
{
    QByteArray text = firstSection;
    const QByteArray line = "; filler line of a settings file grown out of all proportion\n";
    while (text.size() < bytes)
        text += line;
    return write(path, text);
}

// The bytes of a file, for checking that it was left as it was.
inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace HostileFiles
