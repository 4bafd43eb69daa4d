/*
 * Checks how the program reads its arguments and how the --init batch run behaves. Parsing is
 * tested directly through CommandLine::parse. runBatch hands a parsed line to Batch::run with
 * string streams and then resets the global session, settings and folder objects, so each run
 * starts clean. ExampleCommand registers a batch command with two sub-options for the life of one
 * test and removes it again, so the parser and the usage text can be seen handling commands that
 * areas add. The last test starts the built executable, if there is one, as a separate process.
 */
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/SingleInstance.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A batch command of the kind the areas add, to see the parser at work.
struct ExampleCommand {
    // Registers the command on construction. The handler keeps the parsed request in seen and
    // returns 0 as the run's exit status.
    ExampleCommand()
    {
        // "--loud" has an empty value name, so it takes no value. The final check of
        // OptionsAndMistakes shows such a flag stored as "1".
        addBatchCommand({"--example-out", "FILE", "writes an example", {{"--kind", "K", "which kind"},
                                                                         {"--loud", "", "say more"}},
                         [this](const BatchRequest &r, QTextStream &out, QTextStream &) {
                             seen = r;
                             out << "example done\n";
                             return 0;
                         }});
    }
    ~ExampleCommand()
    {
        // Takes the registration back out of the shared command list, so later tests parse and
        // print usage without it.
        batchCommands().removeIf([](const BatchCommand &c) { return c.option == "--example-out"; });
    }
    BatchRequest seen;
};

struct BatchRun {
    int status;
    QString out, err;
};

// The leading "stylano6" stands in the program-name slot that parse skips. QTextStream buffers its
// writes, so both streams are flushed before their strings are returned.
BatchRun runBatch(const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = Batch::run(CommandLine::parse(QStringList{"stylano6"} + args), TempHome::binDir(), o, e);
    o.flush();
    e.flush();
    // Batch::run leaves its state in the global session, settings and folders. Resetting them
    // keeps one run from starting with the home or data of the previous one.
    session() = Session();
    settings() = Settings();
    programFolders() = ProgramFolders();
    return {status, out, err};
}

} // namespace

TEST(CommandLine, OptionsAndMistakes)
{
    ExampleCommand example;
    // Each case gives the expected flags, home, chosen batch command and error. An empty error
    // means the line was accepted. "-platform offscreen" is passed over with its value.
    // "--home=/x/z" yields the same home as the two-word form. The last case shows that a refused
    // line still reports what it recognised: both init and the batch command are set beside the
    // error.
    struct Case {
        QStringList args;
        bool windows, version, help, init;
        QString home, batch, error;
    } cases[] = {
        {{}, true, false, false, false, "", "", ""},
        {{"--version"}, false, true, false, false, "", "", ""},
        {{"--help"}, false, false, true, false, "", "", ""},
        {{"--home", "/x/y", "--init"}, false, false, false, true, "/x/y", "", ""},
        {{"--home=/x/z"}, true, false, false, false, "/x/z", "", ""},
        {{"-platform", "offscreen", "--home", "/h"}, true, false, false, false, "/h", "", ""},
        {{"--example-out", "a.pdf", "--kind", "2"}, false, false, false, false, "", "--example-out", ""},
        {{"--home"}, false, false, false, false, "", "", "The option --home needs a value."},
        {{"--bogus"}, false, false, false, false, "", "", "Unknown option: --bogus"},
        {{"stray"}, false, false, false, false, "", "", "Unexpected argument: stray"},
        {{"--kind", "2"}, false, false, false, false, "", "", "The option --kind goes with --example-out."},
        {{"--init", "--example-out", "a.pdf"}, false, false, false, true, "", "--example-out",
         "--init and --example-out cannot run together."},
    };
    for (const Case &c : cases) {
        const CommandLine cl = CommandLine::parse(QStringList{"stylano6"} + c.args);
        const std::string label = c.args.join(' ').toStdString();
        // The joined arguments label each failure, so a broken case can be told apart from the
        // others in the table.
        EXPECT_EQ(cl.opensWindows(), c.windows) << label;
        EXPECT_EQ(cl.showVersion, c.version) << label;
        EXPECT_EQ(cl.showHelp, c.help) << label;
        EXPECT_EQ(cl.init, c.init) << label;
        EXPECT_EQ(cl.home.toStdString(), c.home.toStdString()) << label;
        EXPECT_EQ(cl.batch.toStdString(), c.batch.toStdString()) << label;
        EXPECT_EQ(cl.error.toStdString(), c.error.toStdString()) << label;
    }
    // A valued sub-option keeps its text under its own name. A flag given without a value is
    // recorded as "1".
    const CommandLine cl = CommandLine::parse({"stylano6", "--example-out", "a.pdf", "--kind", "2", "--loud"});
    EXPECT_EQ(cl.batchRequest.value, "a.pdf");
    EXPECT_EQ(cl.batchRequest.options.value("--kind"), "2");
    EXPECT_EQ(cl.batchRequest.options.value("--loud"), "1");
}

TEST(CommandLine, HelpListsEveryOption)
{
    // The usage text lists registered commands, so the example has to be alive for "--example-out
    // FILE" and its sub-options to appear.
    ExampleCommand example;
    const QString usage = CommandLine::usage();
    for (const char *option : {"--home DIR", "--init", "--version", "--help", "--example-out FILE", "--kind K", "--loud"})
        EXPECT_TRUE(usage.contains(option)) << option;
}

TEST(InitCommand, EmptyFolderGetsItsFoldersAndDatabaseAndASecondRunChangesNothing)
{
    TempHome home;
    const QString target = home.file("new collection");
    const BatchRun first = runBatch({"--home", target, "--init"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // Every subfolder name ProgramFolders reports must exist as a folder, beside the data file, a
    // strip bitmap and the help page copied in by the run.
    for (const QString &name : ProgramFolders::subfolderNames())
        EXPECT_TRUE(QFileInfo(target + "/" + name).isDir()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(target + "/Data/SL6Data.db").isFile());
    EXPECT_TRUE(QFileInfo(target + "/45 Strips/Red 1.BMP").isFile());
    EXPECT_TRUE(QFileInfo(target + "/Help/index.html").isFile());
    const QStringList lines = first.out.split('\n', Qt::SkipEmptyParts);
    // One "installed table" line per table put into the new database, 13 for an empty folder.
    EXPECT_EQ(lines.filter("installed table").size(), 13) << first.out.toStdString();
    EXPECT_TRUE(first.err.isEmpty());

    // The second run on the same folder finds everything in place and writes nothing to its
    // output.
    const BatchRun second = runBatch({"--home", target, "--init"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.out.isEmpty()) << second.out.toStdString();
}

TEST(InitCommand, BrokenDatabaseOrRunningCopyGiveAClearErrorAndExitStatusOne)
{
    TempHome home;
    QDir().mkpath(home.file("Data"));
    QFile f(home.file("Data/SL6Data.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database, it is a shopping list");
    f.close();
    const BatchRun broken = runBatch({"--home", home.path(), "--init"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains("SL6Data.db")) << broken.err.toStdString();
    // The written text is 45 bytes long, so an unchanged size shows the refused file was left as
    // it was.
    EXPECT_EQ(QFileInfo(home.file("Data/SL6Data.db")).size(), 45);

    TempHome busy;
    // Holding the single-instance lock on this home makes the init run refuse it. The missing Data
    // folder shows the run stopped before creating anything.
    SingleInstance running(busy.path());
    ASSERT_TRUE(running.acquire());
    const BatchRun locked = runBatch({"--home", busy.path(), "--init"});
    EXPECT_EQ(locked.status, 1);
    EXPECT_TRUE(locked.err.contains("already running")) << locked.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(busy.file("Data")));
}

TEST(InitCommand, TheBuiltProgramAnswersOnTheCommandLine)
{
    const QString program = TempHome::binDir() + "/stylano6";
    // Skips rather than fails when no executable sits in the binary folder.
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "stylano6 not built";
    TempHome home;
    // An empty expected text is contained in any output, so the unknown-option case checks only
    // its exit status of 1.
    struct Case {
        QStringList args;
        int status;
        QString outContains;
    } cases[] = {
        {{"--version"}, 0, "Stylano 6.2.0.2\n"},
        {{"--help"}, 0, "--print-strips FILE"},
        {{"--home", home.path(), "--init"}, 0, "installed table recs"},
        {{"--no-such-option"}, 1, ""},
    };
    for (const Case &c : cases) {
        QProcess p;
        p.start(program, c.args);
        // Up to 60 seconds per process, so a hung program fails this case instead of blocking the
        // suite.
        ASSERT_TRUE(p.waitForFinished(60000)) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(c.outContains))
            << c.args.join(' ').toStdString();
    }
}
