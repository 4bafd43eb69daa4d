/*
 * Runs the --import-csv and --export-csv batch commands through Batch::run, as a command line
 * would, against temporary homes. Each test checks the exit status, the printed text and the
 * contents of recs. runBatch registers the two commands only for the length of one run, then
 * resets the session, settings and program folders so that the next run starts like a fresh
 * process. column reads results from the home's data file through a connection of its own and
 * removes that connection afterwards. Each home is prepared with --init, which leaves one record
 * in recs.
 */
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvCommands.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The two commands as the shell registers them.
struct CsvCommandsRegistered
{
    CsvCommandsRegistered()
    {
        // Each command is registered with its option, a value placeholder, a word for the command
        // and its sub-options, then the handler that runs it. Flags such as --replace have an
        // empty placeholder.
        addBatchCommand({"--import-csv", "FILE", "import",
                         {{"--fields", "LIST", ""}, {"--separator", "S", ""}, {"--rpm", "45|78", ""},
                          {"--split-artists", "SEP", ""}, {"--location", "NAME", ""}, {"--replace", "", ""},
                          {"--start", "N", ""}},
                         CsvCommands::importCsv});
        addBatchCommand({"--export-csv", "NAME", "export", {{"--separator", "S", ""}, {"--no-headers", "", ""}},
                         CsvCommands::exportCsv});
    }
    ~CsvCommandsRegistered()
    {
        // Removing the two commands by option name keeps them from piling up in the global list
        // across runs.
        batchCommands().removeIf([](const BatchCommand &c) {
            return c.option == "--import-csv" || c.option == "--export-csv";
        });
    }
};

struct BatchRun
{
    int status;
    QString out, err;
};

BatchRun runBatch(const QStringList &args)
{
    CsvCommandsRegistered commands;
    QString out, err;
    QTextStream o(&out), e(&err);
    // "stylano6" stands in the program-name position of the argument list.
    const int status = Batch::run(CommandLine::parse(QStringList{"stylano6"} + args), TempHome::binDir(), o, e);
    // The streams are flushed so that everything written is in the strings before they are
    // returned.
    o.flush();
    e.flush();
    // Batch::run changes global state, so the session, settings and program folders are reset
    // after every run.
    session() = Session();
    settings() = Settings();
    programFolders() = ProgramFolders();
    return {status, out, err};
}

QStringList column(const QString &home, const QString &sql)
{
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "csv-commands-check");
        db.setDatabaseName(home + "/Data/SL6Data.db");
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next())
            values << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("csv-commands-check");
    return values;
}

QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

// --fields lists the recs field for each column of collection.csv in turn.
const QString kCollectionFields = QStringLiteral("RPM,ARTISTA,TITLEA1,TITLEB1,LABEL,MFG_ID,RELEASEA,LOCATION");

} // namespace

TEST(CsvCommands, ImportAddsAfterTheHighestNumberOrReplacesAfterASafetyCopy)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);

    // The four imports are numbered after the highest existing number (the record from --init), so
    // they take 2 to 5 at the named location.
    const BatchRun added = runBatch({"--home", home.path(), "--import-csv", fixture("collection.csv"), "--fields",
                                     kCollectionFields, "--location", "Inventory"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), QStringLiteral("Imported 4 records from collection.csv."));
    EXPECT_EQ(column(home.path(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || LOCATION || ' ' || ARTISTB FROM recs"
                                      " WHERE RECNUM > 1 ORDER BY RECNUM"),
              (QStringList{"2 Inventory Vozoz Zarodir / Dor Avuduviruve", "3 Inventory Peter, Paul And Mary",
                           "4 Inventory Buddy Holly", "5 Inventory The Who"}));

    // --replace deletes the existing data and numbers from --start, so only the single line of
    // this file remains, as record 500 at 78 RPM. A safety copy folder is created first.
    const BatchRun replaced = runBatch({"--home", home.path(), "--import-csv", fixture("no-final-newline.csv"),
                                        "--fields", "ARTISTA,TITLEA1,TITLEB1,LABEL", "--rpm", "78", "--replace",
                                        "--start", "500"});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(column(home.path(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || PB || ' ' || LABEL FROM recs"),
              (QStringList{"500 78 Decca"}));
    EXPECT_EQ(QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST(CsvCommands, BadFilesAndOptionsChangeNothing)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    const QString fields = QStringLiteral("ARTISTA,TITLEA1,TITLEB1");
    // The header-only file has a header, a CRLF and an empty line, so it holds no data line.
    QFile headerOnly(home.file("header.csv"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    headerOnly.write("Artist,Title A,Title B\r\n\r\n");
    headerOnly.close();
    // A folder, a named pipe and a link to /dev/zero all end in .csv, so they can only be rejected
    // for not being plain files.
    ASSERT_TRUE(QDir().mkpath(home.file("folder.csv")));
    ASSERT_EQ(::mkfifo(home.file("pipe.csv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), home.file("zero.csv")));
    const QString speedFields = QStringLiteral("RPM,ARTISTA,TITLEA1,TITLEB1");

    struct Case
    {
        const char *name;
        QStringList args;
        int status;
        const char *message;
    };
    // Each case gives the arguments after --home, the expected exit status and text that must
    // appear in the output. Only the file without a data line exits with 2.
    const QList<Case> cases = {
        {"unclosed quote", {"--import-csv", fixture("unclosed-quote.csv"), "--fields", fields, "--rpm", "45"}, 1,
         "line 3"},
        {"binary file", {"--import-csv", fixture("binary.csv"), "--fields", fields, "--rpm", "45"}, 1, "not a text file"},
        {"missing file", {"--import-csv", home.file("none.csv"), "--fields", fields, "--rpm", "45"}, 1, "does not exist"},
        {"no speed", {"--import-csv", fixture("collection.csv"), "--fields", fields}, 1, "RPM"},
        {"unknown field", {"--import-csv", fixture("collection.csv"), "--fields", "ARTIST,TITLEA1"}, 1, "ARTIST"},
        {"bad speed", {"--import-csv", fixture("collection.csv"), "--fields", fields, "--rpm", "33"}, 1, "45 or 78"},
        {"bad separator", {"--import-csv", fixture("collection.csv"), "--fields", fields, "--separator", "space"}, 1,
         "--separator"},
        {"no data line", {"--import-csv", home.file("header.csv"), "--fields", fields, "--rpm", "45"}, 2, "no data line"},
        {"a folder", {"--import-csv", home.file("folder.csv"), "--fields", fields, "--rpm", "45"}, 1, "not a plain file"},
        {"a pipe", {"--import-csv", home.file("pipe.csv"), "--fields", fields, "--rpm", "45"}, 1, "not a plain file"},
        {"a link to /dev/zero", {"--import-csv", home.file("zero.csv"), "--fields", fields, "--rpm", "45"}, 1,
         "not a plain file"},
        {"semicolons read with the comma", {"--import-csv", fixture("semicolons.csv"), "--fields", speedFields}, 1,
         "has only 1 column"},
        {"no header line", {"--import-csv", fixture("no-header.csv"), "--fields", speedFields}, 1,
         "not the names of the columns"},
        {"a line without the required fields", {"--import-csv", fixture("misaligned.csv"), "--fields", fields, "--rpm",
                                                "45"}, 1, "Line 3"},
        {"unknown location", {"--import-csv", fixture("collection.csv"), "--fields", kCollectionFields, "--location",
                              "Nowhere"}, 1, "no location named Nowhere"},
        {"start number beyond the bound", {"--import-csv", fixture("collection.csv"), "--fields", kCollectionFields,
                                           "--start", "9223372036854775806"}, 1, "0 to 100000000"},
        {"negative start number", {"--import-csv", fixture("collection.csv"), "--fields", kCollectionFields,
                                   "--start", "-5"}, 1, "0 to 100000000"},
        {"split artists with a B side column", {"--import-csv", fixture("collection.csv"), "--fields",
                                                "RPM,ARTISTA,TITLEA1,TITLEB1,ARTISTB", "--split-artists", "/"}, 1,
         "leave ARTISTB out"},
        {"export outside the folder", {"--export-csv", "../elsewhere"}, 1, "cannot be used"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(QStringList{"--home", home.path()} + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE((r.err + r.out).contains(QLatin1String(c.message))) << c.name << ": " << (r.err + r.out).toStdString();
        // After every case, recs still holds only the record from --init.
        EXPECT_EQ(column(home.path(), "SELECT COUNT(*) FROM recs"), QStringList{"1"}) << c.name;
    }
    // The refused export leaves no file outside the Exports folder.
    EXPECT_FALSE(QFile::exists(home.path() + "/elsewhere.CSV"));
}

TEST(CsvCommands, ExportWritesTheExportsFileAndPrintsItsPath)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    // --separator tab and --no-headers give one tab-separated line for the single record.
    const BatchRun r = runBatch({"--home", home.path(), "--export-csv", "records.txt", "--separator", "tab",
                                 "--no-headers"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString path = r.out.trimmed();
    EXPECT_TRUE(path.endsWith("Exports/records.CSV")) << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("1\t")) << bytes.left(40).constData();
    // One CRLF means the file holds just that line, ending with CRLF.
    EXPECT_EQ(bytes.count("\r\n"), 1);
}

TEST(CsvCommands, SplitArtistsTabsAndTheClosingCounts)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);

    // The window's combined and split artists.
    const BatchRun split = runBatch({"--home", home.path(), "--import-csv", fixture("collection.csv"), "--fields",
                                     kCollectionFields, "--split-artists", "/", "--start", "100000000"});
    ASSERT_EQ(split.status, 0) << split.err.toStdString();
    EXPECT_EQ(column(home.path(), "SELECT ARTISTA || '|' || ARTISTB FROM recs WHERE RECNUM = 100000000"),
              QStringList{"Vozoz Zarodir|Dor Avuduviruve"});

    // Lines skipped for their speed and for want of an artist, and values cut, are counted.
    const BatchRun speeds = runBatch({"--home", home.path(), "--import-csv", fixture("speeds.csv"), "--fields",
                                      "RPM,ARTISTA,TITLEA1,TITLEB1,LABEL"});
    ASSERT_EQ(speeds.status, 0) << speeds.err.toStdString();
    EXPECT_TRUE(speeds.out.contains("Imported 8 records from speeds.csv.")) << speeds.out.toStdString();
    EXPECT_TRUE(speeds.out.contains("2 lines were skipped because their speed could not be read as 45, 78 or 33: "
                                    "lines 10, 11."))
        << speeds.out.toStdString();
    EXPECT_TRUE(speeds.out.contains("1 row without any artist name was skipped.")) << speeds.out.toStdString();

    // What the export writes with tabs, the import reads back.
    const BatchRun exported = runBatch({"--home", home.path(), "--export-csv", "tabs", "--separator", "tab"});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    TempHome other;
    ASSERT_EQ(runBatch({"--home", other.path(), "--init"}).status, 0);
    // recs columns: RECNUM, ARTISTA, TITLEA1, TITLEB1, ARTISTB, ...
    const BatchRun back = runBatch({"--home", other.path(), "--import-csv", exported.out.trimmed(), "--separator",
                                    "tab", "--fields", "-,ARTISTA,TITLEA1,TITLEB1,ARTISTB", "--rpm", "45", "--replace"});
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(column(other.path(), "SELECT ARTISTA || '|' || ARTISTB FROM recs ORDER BY RLOC"),
              column(home.path(), "SELECT ARTISTA || '|' || ARTISTB FROM recs ORDER BY RLOC"));
}
