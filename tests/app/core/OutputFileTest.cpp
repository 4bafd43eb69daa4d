// Every command that writes a file the user names makes the same check:
// nothing is written into the program's data folders however the path
// reaches them, and nothing is written over a file of another kind.
#include "app/Database.h"
#include "app/OutputFile.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "io/RecordExport.h"
#include "labels/PrintLabelsCommand.h"
#include "reports/ReportCommand.h"
#include "strips/PrintStripsCommand.h"

#include "HostileFiles.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives each test a seeded program home, fresh settings and session, and a completed start-up, so
// the commands run against a connected database. TearDown disconnects and resets the same globals
// so the next test starts clean.
class OutputFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramHome::seedFrom(TempHome::binDir(), home.path());
        programFolders() = ProgramFolders::forHome(home.path());
        settings() = Settings();
        session() = Session();
        const StartUpResult result = StartUp(StartUpHooks());
        ASSERT_TRUE(result.completed) << result.error.toStdString();
    }
    void TearDown() override
    {
        if (Database::isConnected())
            Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }
    // Lists file names in both the data and default data folders, hidden and system ones included.
    // Comparing two lists shows any file added or removed, though not a changed one.
    QStringList dataFiles() const
    {
        QStringList all = QDir(programFolders().data).entryList(QDir::Files | QDir::Hidden | QDir::System);
        all += QDir(programFolders().defaultData).entryList(QDir::Files | QDir::Hidden | QDir::System);
        return all;
    }

    TempHome home;
};

// One command under test: run takes the output path, writes any error text into err and returns
// the command's exit status.
struct Command {
    const char *name;
    std::function<int(const QString &path, QString *err)> run;
};

QList<Command> pdfCommands()
{
    // Adapts a command that takes output and error streams to Command::run. Normal output is
    // thrown away, and err is flushed before returning so the caller's string already holds the
    // error text.
    auto stream = [](auto f) {
        return [f](const QString &path, QString *errText) {
            QString outText;
            QTextStream out(&outText), err(errText);
            const int status = f(path, out, err);
            err.flush();
            return status;
        };
    };
    return {
        {"--print-strips", stream([](const QString &p, QTextStream &o, QTextStream &e) {
             return printStripsToPdf(p, QString(), QString(), 0, o, e);
         })},
        {"--print-labels", stream([](const QString &p, QTextStream &o, QTextStream &e) {
             return printLabelsToPdf(QStringLiteral("artist"), p, QString(), QString(), QString(), o, e);
         })},
        {"--print-report", stream([](const QString &p, QTextStream &o, QTextStream &e) {
             return printReportToPdf(p, QString(), QString(), o, e);
         })},
    };
}

} // namespace

// Plants the ways a path can lead somewhere it must not: a settings file with known bytes, a
// letter, a symlinked folder into the data folder, a dangling link whose target would be created
// in the data folder, a second link to that link, and a named pipe.
TEST_F(OutputFileTest, NoCommandWritesIntoTheDataFoldersOrOverAnotherKindOfFile)
{
    const ProgramFolders &folders = programFolders();
    const QString settingsFile = folders.data + QStringLiteral("SLX6.ini");
    ASSERT_TRUE(HostileFiles::write(settingsFile, "[Title Strips]\nRecordType=45\n"));
    const QByteArray settingsBytes = HostileFiles::contents(settingsFile);
    const QString letter = home.file(QStringLiteral("letter.txt"));
    ASSERT_TRUE(HostileFiles::write(letter, "Dear collector"));
    ASSERT_TRUE(QFile::link(folders.data, home.file(QStringLiteral("Exports/link"))));
    ASSERT_TRUE(QFile::link(folders.data + QStringLiteral("from-dangling.pdf"), home.file(QStringLiteral("dangling.pdf"))));
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("dangling.pdf")), home.file(QStringLiteral("twice.pdf"))));
    const QString fifo = home.file(QStringLiteral("fifo.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList before = dataFiles();

    // Each path either resolves into the data or default data folders, or names an existing entry
    // that is not a PDF file: a text file, a folder or a pipe.
    const QString refused[] = {
        folders.data + QStringLiteral("from-data.pdf"),
        settingsFile,
        folders.home + QStringLiteral("Exports/../Data/from-dotdot.pdf"),
        home.file(QStringLiteral("Exports/link/from-link.pdf")),
        home.file(QStringLiteral("dangling.pdf")), // a link to a file there that does not exist yet
        home.file(QStringLiteral("twice.pdf")),    // the same, through two links
        folders.defaultData + QStringLiteral("from-default.pdf"),
        letter,
        folders.home + QStringLiteral("Exports"), // a folder
        fifo,
    };
    for (const Command &c : pdfCommands()) {
        for (const QString &path : refused) {
            SCOPED_TRACE(std::string(c.name) + " " + path.toStdString());
            QString err;
            // Refusal means exit status 1 with a message.
            EXPECT_EQ(c.run(path, &err), 1);
            EXPECT_FALSE(err.isEmpty());
        }
        // Checked after each command, so a file created through any link is caught, along with any
        // change to the bytes of the two planted files.
        EXPECT_EQ(dataFiles(), before) << c.name;
        EXPECT_EQ(HostileFiles::contents(settingsFile), settingsBytes);
        EXPECT_EQ(HostileFiles::contents(letter), "Dear collector");
    }
}

// Exports go through the same check. The planted entries in the exports folder carry the names
// passed below with a .CSV ending: one links to the database, one dangles into the data folder,
// and one is a folder.
TEST_F(OutputFileTest, ExportFollowsTheSameCheck)
{
    const ProgramFolders &folders = programFolders();
    ASSERT_TRUE(QDir().mkpath(folders.exports));
    ASSERT_TRUE(QFile::link(folders.data + QStringLiteral("SL6Data.db"), folders.exports + QStringLiteral("DATA.CSV")));
    ASSERT_TRUE(QFile::link(folders.data + QStringLiteral("from-export.csv"), folders.exports + QStringLiteral("NEW.CSV")));
    ASSERT_TRUE(QDir().mkpath(folders.exports + QStringLiteral("FOLDER.CSV")));
    const QByteArray database = HostileFiles::contents(folders.data + QStringLiteral("SL6Data.db"));
    const QStringList before = dataFiles();

    for (const char *name : {"DATA", "NEW", "FOLDER"}) {
        SCOPED_TRACE(name);
        const RecordExport::Result r =
            RecordExport::exportRecords(Database::connection(), folders.exports, QLatin1String(name), ',', true);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_EQ(dataFiles(), before);
    EXPECT_EQ(HostileFiles::contents(folders.data + QStringLiteral("SL6Data.db")), database);

    // A fresh name in the same folder still exports, so the refusals above come from the planted
    // entries and not from the folder.
    const RecordExport::Result fine =
        RecordExport::exportRecords(Database::connection(), folders.exports, QStringLiteral("Records"), ',', true);
    EXPECT_TRUE(fine.ok) << fine.error.toStdString();
}

// Calls the check directly. A non-empty result is the message shown, naming the path in native
// separators and the cause, while an empty result means the path may be written.
TEST(OutputFile, ProblemNamesTheFileAndTheCause)
{
    TempHome home;
    ProgramFolders folders = ProgramFolders::forHome(home.path());
    ASSERT_TRUE(folders.createMissing());
    const QString inData = folders.data + QStringLiteral("x.pdf");
    EXPECT_EQ(OutputFile::problem(inData, folders, QStringLiteral("labels"), OutputFile::Kind::Pdf),
              QDir::toNativeSeparators(inData) + QStringLiteral(" lies in the program's data folders; labels are not "
                                                                "written there."));
    const QString text = home.file(QStringLiteral("notes.txt"));
    ASSERT_TRUE(HostileFiles::write(text, "notes"));
    EXPECT_EQ(OutputFile::problem(text, folders, QStringLiteral("reports"), OutputFile::Kind::Pdf),
              QDir::toNativeSeparators(text) + QStringLiteral(" is not a PDF file and is left as it is."));
    // The same text file passes when the command writes text, so the kind decides which existing
    // files may be replaced.
    EXPECT_TRUE(OutputFile::problem(text, folders, QStringLiteral("exports"), OutputFile::Kind::Text).isEmpty());
    EXPECT_TRUE(OutputFile::problem(home.file(QStringLiteral("new.pdf")), folders, QStringLiteral("labels"),
                                    OutputFile::Kind::Pdf)
                    .isEmpty());
    // An empty path is refused too.
    EXPECT_FALSE(OutputFile::problem(QString(), folders, QStringLiteral("labels"), OutputFile::Kind::Pdf).isEmpty());
}
