#include "strips/PrintStripsCommand.h"

#include "HostileFiles.h"
#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

struct CommandRun
{
    int status = -1;
    QString out, err;
};

CommandRun run(const QString &file, const QString &type, const QString &sides, int blanks)
{
    CommandRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = printStripsToPdf(file, type, sides, blanks, out, err);
    out.flush();
    err.flush();
    return r;
}

} // namespace

TEST(PrintStripsCommand, WritesOnePagePerSheetAndNeverUnmarks)
{
    StripsDb db;
    programFolders() = ProgramFolders::forHome(db.home.path());
    settings() = Settings();
    for (int i = 0; i < 25; ++i) {
        db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(i)}, {"ARTISTA", "A"}, {"ARTISTB", "B"},
                      {"TITLEA1", "SONG"}, {"TITLEB1", "FLIP"}, {"PB", i < 20 ? "45" : "78"},
                      {"PRINT", 1}, {"PNUM", 1}});
    }
    const QString file = db.home.file(QStringLiteral("strips.pdf"));

    CommandRun r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("20 strips on 1 page written to %1.").arg(file));
    EXPECT_EQ(pdfPages(file), 1);

    r = run(file, QStringLiteral("45"), QString(), 5);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("25 strips on 2 pages"))) << r.out.toStdString();
    EXPECT_EQ(pdfPages(file), 2);

    r = run(file, QStringLiteral("78"), QStringLiteral("both"), 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("10 strips on 1 page"))) << r.out.toStdString();
    r = run(file, QStringLiteral("78"), QStringLiteral("B"), 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("5 strips"))) << r.out.toStdString();

    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 25);
}

TEST(PrintStripsCommand, NothingMarkedAndMistakes)
{
    StripsDb db;
    programFolders() = ProgramFolders::forHome(db.home.path());
    settings() = Settings();
    const QString file = db.home.file(QStringLiteral("strips.pdf"));
    CommandRun r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, QStringLiteral("There are no records marked for printing.\n"));
    EXPECT_FALSE(QFile::exists(file));

    struct Case { const char *type; const char *sides; int blanks; };
    const Case mistakes[] = {{"33", "", 0}, {"78", "c", 0}, {"45", "", 41}, {"45", "", -1}};
    for (const Case &c : mistakes) {
        r = run(file, QLatin1String(c.type), QLatin1String(c.sides), c.blanks);
        EXPECT_EQ(r.status, 1) << c.type << c.sides << c.blanks;
        EXPECT_FALSE(r.err.isEmpty());
    }
}

namespace {

// A program folder with its Data and Default Data folders and one marked
// 45 record.
struct MarkedHome
{
    MarkedHome()
    {
        programFolders() = ProgramFolders::forHome(db.home.path());
        settings() = Settings();
        QDir(db.home.path()).mkpath(QStringLiteral("Data"));
        QDir(db.home.path()).mkpath(QStringLiteral("Default Data"));
        db.addRecord({{"DISPARTIST", "ARTIST"}, {"TITLEA1", "SONG"}, {"TITLEB1", "FLIP"}, {"PB", "45"},
                      {"PRINT", 1}, {"PNUM", 1}});
    }
    StripsDb db;
};

} // namespace

TEST(PrintStripsCommand, NeverWritesOverTheProgramsDataOrAFileThatIsNotAPdf)
{
    MarkedHome home;
    const ProgramFolders &folders = programFolders();
    const QByteArray database = "SQLite format 3\0 the collector's records";
    const QByteArray ini = "[Settings]\nRecordType=45\n";
    ASSERT_TRUE(HostileFiles::write(folders.data + QStringLiteral("SL6Data.db"), database));
    ASSERT_TRUE(HostileFiles::write(folders.data + QStringLiteral("SLX6.ini"), ini));
    ASSERT_TRUE(HostileFiles::write(folders.defaultData + QStringLiteral("SL6Data.db"), database));
    const QString letter = home.db.home.file(QStringLiteral("letter.txt"));
    ASSERT_TRUE(HostileFiles::write(letter, "Dear collector"));
    QDir(home.db.home.path()).mkpath(QStringLiteral("Exports"));
    ASSERT_TRUE(QFile::link(folders.data, home.db.home.file(QStringLiteral("Exports/link"))));
    ASSERT_TRUE(QFile::link(folders.data + QStringLiteral("later.pdf"), home.db.home.file(QStringLiteral("dangling.pdf"))));

    struct Case { QString file; QByteArray kept; };
    const Case refused[] = {
        {folders.data + QStringLiteral("SL6Data.db"), database},
        {folders.data + QStringLiteral("SLX6.ini"), ini},
        {folders.data + QStringLiteral("new.pdf"), QByteArray()},                      // no new file there either
        {folders.home + QStringLiteral("Exports/../Data/SLX6.ini"), ini},
        {home.db.home.file(QStringLiteral("Exports/link/SLX6.ini")), ini},             // through a link
        {home.db.home.file(QStringLiteral("dangling.pdf")), QByteArray()},             // a link to a new file there
        {folders.defaultData + QStringLiteral("SL6Data.db"), database},
        {letter, "Dear collector"},
        {folders.home + QStringLiteral("Exports"), QByteArray()},                      // a folder
        {QStringLiteral("/dev/full"), QByteArray()},
    };
    for (const Case &c : refused) {
        const CommandRun r = run(c.file, QString(), QString(), 0);
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(HostileFiles::contents(c.file), c.kept);
        }
    }
    EXPECT_FALSE(QFile::exists(folders.data + QStringLiteral("new.pdf")));
    EXPECT_FALSE(QFile::exists(folders.data + QStringLiteral("later.pdf")));

    // An earlier PDF is replaced; an empty file may be written.
    const QString earlier = home.db.home.file(QStringLiteral("earlier.pdf"));
    ASSERT_TRUE(HostileFiles::write(earlier, "%PDF-1.4 last week's strips"));
    EXPECT_EQ(run(earlier, QString(), QString(), 0).status, 0);
    EXPECT_EQ(pdfPages(earlier), 1);
    const QString empty = home.db.home.file(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(HostileFiles::write(empty, QByteArray()));
    EXPECT_EQ(run(empty, QString(), QString(), 0).status, 0);
    // The print list is emptied once the strips are written; the marks stay.
    EXPECT_EQ(home.db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
    EXPECT_EQ(home.db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 1);
}

TEST(PrintStripsCommand, ASettingNameOutsideTheDataFolderOrAHugeSettingFileGivesTheDefaults)
{
    MarkedHome home;
    const QString file = home.db.home.file(QStringLiteral("strips.pdf"));
    settings().printName45 = QStringLiteral("../../../../dev/zero");
    CommandRun r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("../../../../dev/zero"))) << r.err.toStdString();
    EXPECT_EQ(pdfPages(file), 1);

    settings().printName45 = QStringLiteral("Huge.p45");
    const QString huge = programFolders().data + QStringLiteral("Huge.p45");
    ASSERT_TRUE(HostileFiles::writeOversizedIni(huge, 2 * 1024 * 1024, "[Printer Settings]\nStripHeight=2.0\n"));
    r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Huge.p45"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 MB"))) << r.err.toStdString();
}
