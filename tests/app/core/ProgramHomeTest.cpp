#include "app/FileHelpers.h"
#include "app/ProgramHome.h"
#include "platform/SingleInstance.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ProgramHome, HomeOptionBeatsEnvironmentWhichBeatsExecutableFolder)
{
    TempHome exe, opt, env;
    struct Case {
        QString option, environment, expected;
    } cases[] = {
        {opt.path(), env.path(), opt.path()},
        {QString(), env.path(), env.path()},
        {QString(), QString(), exe.path()},
    };
    for (const Case &c : cases) {
        const auto choice = ProgramHome::resolve(c.option, c.environment, exe.path());
        EXPECT_EQ(choice.path, QDir(c.expected).absolutePath());
        EXPECT_FALSE(choice.userData);
        EXPECT_TRUE(choice.error.isEmpty());
    }
}

TEST(ProgramHome, NamedFolderThatDoesNotExistIsCreated)
{
    TempHome base;
    const QString wanted = base.file("collection/jukebox");
    const auto choice = ProgramHome::resolve(wanted, QString(), base.path());
    EXPECT_EQ(choice.path, wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST(ProgramHome, ReadOnlyExecutableFolderFallsBackToUserDataFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    TempHome exe, xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    QFile::setPermissions(exe.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto choice = ProgramHome::resolve(QString(), QString(), exe.path());
    QFile::setPermissions(exe.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(choice.userData);
    EXPECT_EQ(choice.path, QDir(xdg.path()).filePath("Stylano 6"));
}

TEST(ProgramHome, NewHomeIsSeededFromInstalledFoldersWithoutReplacingAnything)
{
    TempHome install, home;
    writeFile(install.file("Default Data/SL6Data.db"), "installed db");
    writeFile(install.file("45 Strips/Red 1.BMP"), "red");
    writeFile(install.file("Stars/BlackStar.GIF"), "star");
    writeFile(install.file("Help/index.html"), "<html>");
    writeFile(install.file("Help/img/logo.png"), "logo");
    // The collector's own stars stay as they are; an empty folder counts as missing.
    writeFile(home.file("Stars/MyStar.GIF"), "mine");
    QDir().mkpath(home.file("45 Strips"));

    const QStringList seeded = ProgramHome::seedFrom(install.path(), home.path());

    EXPECT_EQ(seeded, QStringList({"Default Data", "45 Strips", "Help"}));
    EXPECT_EQ(readFile(home.file("Default Data/SL6Data.db")), "installed db");
    EXPECT_EQ(readFile(home.file("45 Strips/Red 1.BMP")), "red");
    EXPECT_EQ(readFile(home.file("Help/img/logo.png")), "logo");
    EXPECT_FALSE(QFileInfo::exists(home.file("Stars/BlackStar.GIF")));
    EXPECT_EQ(readFile(home.file("Stars/MyStar.GIF")), "mine");

    // The executable's own folder is never seeded from itself.
    EXPECT_TRUE(ProgramHome::seedFrom(install.path(), install.path()).isEmpty());
}

TEST(CopyDataFile, ReplacesTargetAndReportsFailureWithoutTouchingTarget)
{
    TempHome dir;
    writeFile(dir.file("a.ini"), "new");
    writeFile(dir.file("b.ini"), "old");
    EXPECT_TRUE(CopyDataFile(dir.file("a.ini"), dir.file("b.ini")));
    EXPECT_EQ(readFile(dir.file("b.ini")), "new");

    EXPECT_FALSE(CopyDataFile(dir.file("missing.ini"), dir.file("b.ini")));
    EXPECT_EQ(readFile(dir.file("b.ini")), "new");
    EXPECT_FALSE(CopyDataFile(dir.file("a.ini"), dir.file("no such folder/b.ini")));
}

TEST(SingleInstance, OneCopyPerProgramFolder)
{
    TempHome home, other;
    SingleInstance first(home.path());
    ASSERT_TRUE(first.acquire());

    SingleInstance second(home.path());
    EXPECT_FALSE(second.acquire());

    SingleInstance elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire());

    first.release();
    EXPECT_TRUE(second.acquire());
}
