#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test, removed afterwards.
// defaultDataDir() is the "Default Data" folder the build made.
class TempHome
{
public:
    TempHome() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }
    // The build's program folder and the test fixtures folder, from
    // TempHome.cpp alone: the one file that knows where this checkout is.
    static QString binDir();
    static QString defaultDataDir() { return binDir() + QStringLiteral("/Default Data"); }
    static QString fixture(const QString &relative) { return fixturesDir() + QLatin1Char('/') + relative; }
    static QString fixturesDir();

private:
    QTemporaryDir m_dir;
};
