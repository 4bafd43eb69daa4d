#include "app/FileHelpers.h"
#include "app/ProgramHome.h"
#include "platform/SingleInstance.h"

#include "TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include <sys/wait.h>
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

// Every file under folder (links included, as the text they point to), by
// relative path.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isSymLink())
            files[name] = "link to " + it.fileInfo().symLinkTarget().toUtf8();
        else if (it.fileInfo().isDir())
            files[name + "/"] = QByteArray();
        else
            files[name] = readFile(path);
    }
    return files;
}

// A shipped data folder of a few files in every shipped folder.
void writeShippedData(const QString &root)
{
    writeFile(root + "/Default Data/SL6Data.db", QByteArray(200 * 1024, 'd'));
    writeFile(root + "/Default Data/Default 45.p45", "[Strip]\nWidth=3\n");
    writeFile(root + "/45 Strips/Red 1.BMP", "red");
    writeFile(root + "/45 Strips/Blue 1.BMP", "blue");
    writeFile(root + "/78 Strips/78Red.BMP", "78 red");
    writeFile(root + "/Stars/GoldStar.GIF", "gold");
    writeFile(root + "/Help/index.html", "<html>");
    writeFile(root + "/Help/img/logo.png", "logo");
}

// XDG_DATA_HOME set for the life of the object.
struct DataHome {
    explicit DataHome(const QString &path) { qputenv("XDG_DATA_HOME", path.toUtf8()); }
    ~DataHome() { qunsetenv("XDG_DATA_HOME"); }
};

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

TEST(ProgramHome, InstalledProgramKeepsEachUsersFolderInTheDataFolderAndSeedsItFromShare)
{
    // <prefix>/bin/stylano6 with its data in <prefix>/share/stylano6, as
    // `cmake --install` and the package lay it out; the bin folder writable,
    // as for root or an unpacked package.
    TempHome prefix, xdg, opt, env, buildTree;
    QDir().mkpath(prefix.file("bin"));
    writeShippedData(prefix.file("share/stylano6"));
    writeShippedData(buildTree.path());
    const DataHome dataHome(xdg.path());
    const QString bin = prefix.file("bin");
    const QString share = QDir::cleanPath(prefix.file("share/stylano6"));
    const QString user = QDir(xdg.path()).filePath("Stylano 6");

    struct Case {
        QString option, environment, exeDir, expectedHome, expectedShipped;
        bool userData;
    } cases[] = {
        {QString(), QString(), bin, user, share, true},
        {opt.path(), QString(), bin, opt.path(), share, false},
        {QString(), env.path(), bin, env.path(), share, false},
        // The build tree (data beside the executable) stays its own program folder.
        {QString(), QString(), buildTree.path(), buildTree.path(), buildTree.path(), false},
    };
    for (const Case &c : cases) {
        const auto choice = ProgramHome::resolve(c.option, c.environment, c.exeDir);
        EXPECT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
        EXPECT_EQ(choice.path, QDir(c.expectedHome).absolutePath());
        EXPECT_EQ(choice.userData, c.userData) << c.expectedHome.toStdString();
        EXPECT_EQ(ProgramHome::shippedDataFolder(c.exeDir), QDir(c.expectedShipped).absolutePath());
    }
    EXPECT_FALSE(QFileInfo::exists(prefix.file("bin/Data")));

    // The first start fills the user's folder; the shipped copies are only read.
    const QStringList seeded = ProgramHome::seedFrom(ProgramHome::shippedDataFolder(bin), user);
    EXPECT_EQ(seeded, ProgramHome::installedFolderNames());
    for (const QString &name : ProgramHome::installedFolderNames())
        EXPECT_EQ(snapshot(QDir(user).filePath(name)), snapshot(QDir(share).filePath(name))) << name.toStdString();
    EXPECT_EQ(snapshot(share), [&] {
        TempHome again;
        writeShippedData(again.path());
        return snapshot(again.path());
    }());
}

// A first start killed at every file it copies and at every folder it
// renames into place: no shipped folder is ever half there, and the next
// start fills in exactly what is missing.
TEST(ProgramHome, FirstStartKilledAtAnyStepLeavesEachFolderWholeOrMissing)
{
    constexpr int kKilled = 77;
    TempHome install;
    writeShippedData(install.path());
    const auto shipped = [&](const QString &name) { return snapshot(install.file(name)); };
    bool finished = false;
    int killAt = 0;
    for (; !finished && killAt < 100; ++killAt) {
        TempHome home;
        // The collector's own stars are there already and stay as they are.
        writeFile(home.file("Stars/MyStar.GIF"), "mine");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ProgramHome::setSeedStepHook([=](int step) {
                if (step == killAt)
                    ::_exit(kKilled);
                return true;
            });
            ProgramHome::seedFrom(install.path(), home.path());
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) == 0;
        const std::string when = "killed at step " + std::to_string(killAt);

        for (const QString &name : {QString("Default Data"), QString("45 Strips"), QString("78 Strips"), QString("Help")}) {
            const auto now = snapshot(home.file(name));
            EXPECT_TRUE(now.isEmpty() || now == shipped(name)) << when << ": " << name.toStdString() << " half filled";
        }
        const QStringList next = ProgramHome::seedFrom(install.path(), home.path());
        EXPECT_EQ(finished, next.isEmpty()) << when;
        for (const QString &name : {QString("Default Data"), QString("45 Strips"), QString("78 Strips"), QString("Help")})
            EXPECT_EQ(snapshot(home.file(name)), shipped(name)) << when << ": " << name.toStdString();
        EXPECT_EQ(snapshot(home.file("Stars")), (QMap<QString, QByteArray>{{"MyStar.GIF", "mine"}})) << when;
        // Nothing of the cut-short start is left behind.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(".partial"),
                  QStringList()) << when;
    }
    EXPECT_TRUE(finished) << "the first start never ran to its end";
    // Every file copied (seven: the collector's "Stars" is left alone) and
    // every folder renamed (four) was a step a kill could hit.
    EXPECT_EQ(killAt, 7 + 4 + 1);
}

TEST(ProgramHome, FailedCopyLeavesThatFolderMissingAndALeftoverLinkIsNeverFollowed)
{
    TempHome install, home, precious;
    writeShippedData(install.path());
    // A link where a cut-short start keeps its work: only the link goes.
    writeFile(precious.file("keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(precious.path(), home.file(".Stars.partial")));

    // The third file (the first of "45 Strips") cannot be copied.
    ProgramHome::setSeedStepHook([](int step) { return step != 3; });
    const QStringList seeded = ProgramHome::seedFrom(install.path(), home.path());
    ProgramHome::setSeedStepHook({});
    EXPECT_EQ(seeded, QStringList({"Default Data", "78 Strips", "Stars", "Help"}));
    EXPECT_FALSE(QFileInfo::exists(home.file("45 Strips")));
    EXPECT_FALSE(QFileInfo(home.file(".Stars.partial")).isSymLink());
    EXPECT_EQ(readFile(precious.file("keep.txt")), "keep");
    EXPECT_EQ(snapshot(home.file("Stars")), snapshot(install.file("Stars")));

    EXPECT_EQ(ProgramHome::seedFrom(install.path(), home.path()), QStringList({"45 Strips"}));
    EXPECT_EQ(snapshot(home.file("45 Strips")), snapshot(install.file("45 Strips")));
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
