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
    static QString binDir() { return QStringLiteral(STYLANO_BIN_DIR); }
    static QString defaultDataDir() { return binDir() + QStringLiteral("/Default Data"); }
    static QString fixture(const QString &relative)
    {
        return QStringLiteral(STYLANO_TEST_FIXTURES) + QLatin1Char('/') + relative;
    }

private:
    QTemporaryDir m_dir;
};
