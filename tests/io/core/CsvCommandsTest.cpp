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

namespace {

// The two commands as the shell registers them.
struct CsvCommandsRegistered
{
    CsvCommandsRegistered()
    {
        addBatchCommand({"--import-csv", "FILE", "import",
                         {{"--fields", "LIST", ""}, {"--separator", "S", ""}, {"--rpm", "45|78", ""},
                          {"--location", "NAME", ""}, {"--replace", "", ""}, {"--start", "N", ""}},
                         CsvCommands::importCsv});
        addBatchCommand({"--export-csv", "NAME", "export", {{"--separator", "S", ""}, {"--no-headers", "", ""}},
                         CsvCommands::exportCsv});
    }
    ~CsvCommandsRegistered()
    {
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
    const int status = Batch::run(CommandLine::parse(QStringList{"stylano6"} + args), TempHome::binDir(), o, e);
    o.flush();
    e.flush();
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

const QString kCollectionFields = QStringLiteral("RPM,ARTISTA,TITLEA1,TITLEB1,LABEL,MFG_ID,RELEASEA,LOCATION");

} // namespace

TEST(CsvCommands, ImportAddsAfterTheHighestNumberOrReplacesAfterASafetyCopy)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);

    const BatchRun added = runBatch({"--home", home.path(), "--import-csv", fixture("collection.csv"), "--fields",
                                     kCollectionFields, "--location", "Den"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), QStringLiteral("Imported 4 records from collection.csv."));
    EXPECT_EQ(column(home.path(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || LOCATION || ' ' || ARTISTB FROM recs"
                                      " WHERE RECNUM > 1 ORDER BY RECNUM"),
              (QStringList{"2 Den Vozoz Zarodir / Dor Avuduviruve", "3 Den Peter, Paul And Mary",
                           "4 Den Buddy Holly", "5 Den The Who"}));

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
    QFile headerOnly(home.file("header.csv"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    headerOnly.write("Artist,Title A,Title B\r\n\r\n");
    headerOnly.close();

    struct Case
    {
        const char *name;
        QStringList args;
        int status;
        const char *message;
    };
    const QList<Case> cases = {
        {"unclosed quote", {"--import-csv", fixture("unclosed-quote.csv"), "--fields", fields, "--rpm", "45"}, 1,
         "line 3"},
        {"binary file", {"--import-csv", fixture("binary.csv"), "--fields", fields, "--rpm", "45"}, 1, "not a text file"},
        {"missing file", {"--import-csv", home.file("none.csv"), "--fields", fields, "--rpm", "45"}, 1, "does not exist"},
        {"no speed", {"--import-csv", fixture("collection.csv"), "--fields", fields}, 1, "RPM"},
        {"unknown field", {"--import-csv", fixture("collection.csv"), "--fields", "ARTIST,TITLEA1"}, 1, "ARTIST"},
        {"bad speed", {"--import-csv", fixture("collection.csv"), "--fields", fields, "--rpm", "33"}, 1, "45 or 78"},
        {"bad separator", {"--import-csv", fixture("collection.csv"), "--fields", fields, "--separator", "tab"}, 1,
         "--separator"},
        {"no data line", {"--import-csv", home.file("header.csv"), "--fields", fields, "--rpm", "45"}, 2, "no data line"},
        {"export outside the folder", {"--export-csv", "../elsewhere"}, 1, "cannot be used"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(QStringList{"--home", home.path()} + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE((r.err + r.out).contains(QLatin1String(c.message))) << c.name << ": " << (r.err + r.out).toStdString();
        EXPECT_EQ(column(home.path(), "SELECT COUNT(*) FROM recs"), QStringList{"1"}) << c.name;
    }
    EXPECT_FALSE(QFile::exists(home.path() + "/elsewhere.CSV"));
}

TEST(CsvCommands, ExportWritesTheExportsFileAndPrintsItsPath)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    const BatchRun r = runBatch({"--home", home.path(), "--export-csv", "records.txt", "--separator", "tab",
                                 "--no-headers"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString path = r.out.trimmed();
    EXPECT_TRUE(path.endsWith("Exports/records.CSV")) << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("1\t")) << bytes.left(40).constData();
    EXPECT_EQ(bytes.count("\r\n"), 1);
}
