#include "app/ProgramHome.h"

#include "app/FileHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QStringList ProgramHome::installedFolderNames()
{
    return {QStringLiteral("Default Data"), QStringLiteral("45 Strips"), QStringLiteral("78 Strips"),
            QStringLiteral("Stars"), QStringLiteral("Help")};
}

QString ProgramHome::userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Stylano 6"));
}

bool ProgramHome::isWritableFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".stylano-probe-XXXXXX")));
    return probe.open();
}

ProgramHome::Choice ProgramHome::resolve(const QString &homeOption, const QString &envHome, const QString &exeDir)
{
    Choice c;
    const QString named = !homeOption.isEmpty() ? homeOption : envHome;
    if (!named.isEmpty()) {
        const QString path = QDir::cleanPath(QDir(named).absolutePath());
        if (!QDir().mkpath(path)) {
            c.error = QStringLiteral("The program folder \"%1\" cannot be created.").arg(path);
            return c;
        }
        if (!isWritableFolder(path)) {
            c.error = QStringLiteral("The program folder \"%1\" cannot be written to.").arg(path);
            return c;
        }
        c.path = path;
        return c;
    }
    const QString exePath = QDir::cleanPath(QDir(exeDir).absolutePath());
    if (isWritableFolder(exePath)) {
        c.path = exePath;
        return c;
    }
    const QString user = userDataFolder();
    if (!QDir().mkpath(user) || !isWritableFolder(user)) {
        c.error = QStringLiteral("Neither the program's folder \"%1\" nor \"%2\" can be written to.")
                      .arg(exePath, user);
        return c;
    }
    c.path = user;
    c.userData = true;
    return c;
}

QStringList ProgramHome::seedFrom(const QString &installDir, const QString &home)
{
    QStringList seeded;
    if (QDir(installDir).canonicalPath() == QDir(home).canonicalPath())
        return seeded;
    for (const QString &name : installedFolderNames()) {
        const QString source = QDir(installDir).filePath(name);
        const QString target = QDir(home).filePath(name);
        if (!QFileInfo(source).isDir())
            continue;
        const bool lacking = !QFileInfo(target).isDir() || QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (lacking && copyMissingFiles(source, target) > 0)
            seeded << name;
    }
    return seeded;
}
