#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsCommands.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct BatchRun
{
    int status;
    QString out, err;
};

BatchRun runBatch(const QStringList &args)
{
    addBatchCommand({"--import-discogs", "FILE", "import",
                     {{"--location", "NAME", ""}, {"--replace", "", ""}, {"--start", "N", ""}},
                     DiscogsCommands::importDiscogs});
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = Batch::run(CommandLine::parse(QStringList{"stylano6"} + args), TempHome::binDir(), o, e);
    o.flush();
    e.flush();
    batchCommands().removeIf([](const BatchCommand &c) { return c.option == "--import-discogs"; });
    session() = Session();
    settings() = Settings();
    programFolders() = ProgramFolders();
    return {status, out, err};
}

QStringList column(const QString &home, const QString &sql)
{
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "discogs-commands-check");
        db.setDatabaseName(home + "/Data/SL6Data.db");
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next())
            values << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("discogs-commands-check");
    return values;
}

QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

} // namespace

TEST(DiscogsCommands, ImportAddsTheReleasesOrReplacesAfterASafetyCopy)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    const QString location = column(home.path(), "SELECT JUKENAME FROM LOCATIONS ORDER BY rowid").value(0);
    ASSERT_FALSE(location.isEmpty());

    const BatchRun added = runBatch({"--home", home.path(), "--import-discogs", fixture("discogs-collection.csv"),
                                     "--location", location});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), QStringLiteral("Imported 5 releases from discogs-collection.csv."));
    EXPECT_EQ(column(home.path(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || PB || ' ' || ARTISTA || ' / ' || TITLEA1"
                                  " FROM recs WHERE RECNUM > 1 ORDER BY RECNUM"),
              (QStringList{"2 45 FATS DOMINO / BLUE MONDAY", "3 45 PETER, PAUL AND MARY / LEAVING ON A JET PLANE",
                           "4 45 BOBBY LEWIS / TOSSIN' AND TURNIN'", "5 78 VOZOZ ZARODIR / TUTTI FRUTTI",
                           "6 78 BILL HALEY AND HIS COMETS / ROCK AROUND THE CLOCK"}));
    EXPECT_EQ(column(home.path(), "SELECT DISTINCT LOCATION FROM recs WHERE RECNUM > 1"), QStringList{location});

    const BatchRun replaced = runBatch({"--home", home.path(), "--import-discogs", fixture("discogs-collection.csv"),
                                        "--replace", "--start", "500"});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(column(home.path(), "SELECT CAST(MIN(RECNUM) AS INTEGER) || '-' || CAST(MAX(RECNUM) AS INTEGER) || ' ' || COUNT(*) FROM recs"),
              QStringList{"500-504 5"});
    EXPECT_EQ(QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST(DiscogsCommands, BadFilesAndOptionsChangeNothing)
{
    TempHome home;
    ASSERT_EQ(runBatch({"--home", home.path(), "--init"}).status, 0);
    QFile headerOnly(home.file("header.csv"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    headerOnly.write("Catalog#,Artist,Title,Label,Format,Rating,Released,release_id\r\n");
    headerOnly.close();

    struct Case
    {
        const char *name;
        QStringList args;
        int status;
        const char *message;
    };
    const QList<Case> cases = {
        {"not an export", {"--import-discogs", fixture("discogs-no-title.csv")}, 1, "not a Discogs collection export"},
        {"missing file", {"--import-discogs", home.file("none.csv")}, 1, "does not exist"},
        {"unknown location", {"--import-discogs", fixture("discogs-collection.csv"), "--location", "Nowhere"}, 1,
         "Nowhere"},
        {"bad start", {"--import-discogs", fixture("discogs-collection.csv"), "--start", "x"}, 1, "--start"},
        {"no release", {"--import-discogs", home.file("header.csv"), "--replace"}, 2, "holds no release"},
    };
    for (const Case &c : cases) {
        const BatchRun r = runBatch(QStringList{"--home", home.path()} + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE((r.err + r.out).contains(QLatin1String(c.message))) << c.name << ": " << (r.err + r.out).toStdString();
        EXPECT_EQ(column(home.path(), "SELECT COUNT(*) FROM recs"), QStringList{"1"}) << c.name;
    }
    EXPECT_FALSE(QDir(SafetyCopy::rootFolder(home.path())).exists());
}
