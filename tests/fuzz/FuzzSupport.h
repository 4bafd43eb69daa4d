#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one offscreen application for the readers
// that need fonts or pictures, and a scratch folder for the readers that
// take a file name.
namespace Fuzz {

// The application lives until the process ends: libFuzzer leaves through
// exit(), after Qt's own globals are gone, so it is never destroyed.
inline void startApplication()
{
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

inline const QDir &scratchFolder()
{
    static QTemporaryDir folder;
    static const QDir dir(folder.path());
    return dir;
}

// Writes the bytes to a file of that name in the scratch folder (replacing
// what was there) and returns its path.
inline QString writeScratchFile(const QString &fileName, const QByteArray &bytes)
{
    const QString path = scratchFolder().filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("The fuzz scratch file %s cannot be written", qPrintable(path));
    file.write(bytes);
    return path;
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace Fuzz
