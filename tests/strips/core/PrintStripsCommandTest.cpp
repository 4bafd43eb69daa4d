/*
 * Drives the command-line strip printing function and the built program, checking the PDF written,
 * the text printed, the exit status and the database state left behind. printStripsToPdf takes the
 * output file, record type, sides, blanks and optionally a jukebox, writes results to one stream
 * and errors to another, and returns 0 on success, 1 on a refused request and 2 when there is
 * nothing to print. Tests point the global program folders and settings at a temporary home before
 * each run, since the function reads both. Pages are counted from the PDF bytes, and band contents
 * from extracted words when the extraction tool is installed.
 */
#include "strips/PrintStripsCommand.h"

#include "HostileFiles.h"
#include "PdfWords.h"
#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"

#include "platform/BandReport.h"
#include "strips/ActivePrintSetting.h"
#include "strips/StripLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 keeps every byte as one character, so binary streams do not break the search. Page
    // objects match "/Type /Page" followed by anything but "s", which leaves out the "/Pages" tree
    // node; -1 means the file could not be opened.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

struct CommandRun
{
    // Stays -1 until a run stores the returned status.
    int status = -1;
    QString out, err;
};

CommandRun run(const QString &file, const QString &type, const QString &sides, int blanks)
{
    CommandRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = printStripsToPdf(file, type, sides, blanks, out, err);
    // Flushing pushes buffered text into the strings before the streams are destroyed and the
    // result is returned.
    out.flush();
    err.flush();
    return r;
}

CommandRun runJukebox(const QString &file, const QString &jukebox, const QString &type = QString(),
                      const QString &sides = QString(), int blanks = 0)
{
    CommandRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = printStripsToPdf(file, type, sides, blanks, jukebox, out, err);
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
    // 20 records of type 45 and 5 of type 78, all marked, one copy each.
    for (int i = 0; i < 25; ++i) {
        db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(i)}, {"ARTISTA", "A"}, {"ARTISTB", "B"},
                      {"TITLEA1", "SONG"}, {"TITLEB1", "FLIP"}, {"PB", i < 20 ? "45" : "78"},
                      {"PRINT", 1}, {"PNUM", 1}});
    }
    const QString file = db.home.file(QStringLiteral("strips.pdf"));

    CommandRun r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // With no type given the 45s print: 20 strips fit on one page.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("20 strips on 1 page written to %1.").arg(file));
    EXPECT_EQ(pdfPages(file), 1);

    r = run(file, QStringLiteral("45"), QString(), 5);
    EXPECT_EQ(r.status, 0);
    // With 5 blanks, 25 strips need two pages, so a page holds at least 20 and fewer than 25.
    EXPECT_TRUE(r.out.startsWith(QLatin1String("25 strips on 2 pages"))) << r.out.toStdString();
    EXPECT_EQ(pdfPages(file), 2);

    r = run(file, QStringLiteral("78"), QStringLiteral("both"), 0);
    EXPECT_EQ(r.status, 0);
    // Both sides of the five 78s give 10 strips; side B alone gives 5.
    EXPECT_TRUE(r.out.startsWith(QLatin1String("10 strips on 1 page"))) << r.out.toStdString();
    r = run(file, QStringLiteral("78"), QStringLiteral("B"), 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("5 strips"))) << r.out.toStdString();

    // Printing from the command line leaves all 25 marks in place.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 25);
}

TEST(PrintStripsCommand, NothingMarkedAndMistakes)
{
    StripsDb db;
    programFolders() = ProgramFolders::forHome(db.home.path());
    settings() = Settings();
    const QString file = db.home.file(QStringLiteral("strips.pdf"));
    CommandRun r = run(file, QString(), QString(), 0);
    // Nothing marked: status 2, the message on standard output and no file created.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, QStringLiteral("There are no records marked for printing.\n"));
    EXPECT_FALSE(QFile::exists(file));

    struct Case { const char *type; const char *sides; int blanks; };
    // An unknown type, an unknown sides value, and blank counts of 41 and -1 are each refused with
    // status 1 and error text.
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
        // db is constructed before this body runs, so its home path exists; the two data folders
        // are made so the refused paths below point into real folders.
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
    // Contents that must survive: the database bytes start with the SQLite header, and the ini is
    // a short settings text.
    const QByteArray database = "SQLite format 3\0 the collector's records";
    const QByteArray ini = "[Settings]\nRecordType=45\n";
    ASSERT_TRUE(HostileFiles::write(folders.data + QStringLiteral("SL6Data.db"), database));
    ASSERT_TRUE(HostileFiles::write(folders.data + QStringLiteral("SLX6.ini"), ini));
    ASSERT_TRUE(HostileFiles::write(folders.defaultData + QStringLiteral("SL6Data.db"), database));
    const QString letter = home.db.home.file(QStringLiteral("letter.txt"));
    ASSERT_TRUE(HostileFiles::write(letter, "Dear collector"));
    QDir(home.db.home.path()).mkpath(QStringLiteral("Exports"));
    // A folder link into the data folder and a link to a not yet existing PDF inside it, so the
    // data folder is also reached indirectly.
    ASSERT_TRUE(QFile::link(folders.data, home.db.home.file(QStringLiteral("Exports/link"))));
    ASSERT_TRUE(QFile::link(folders.data + QStringLiteral("later.pdf"), home.db.home.file(QStringLiteral("dangling.pdf"))));

    struct Case { QString file; QByteArray kept; };
    // Each target lies in a program data folder, is reached through "..", a link or a dangling
    // link, is not a PDF, is a folder, or is a device; each must give status 1, no output, error
    // text, and leave any file's bytes unchanged.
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
    // Neither the new file nor the dangling link's target may have been created in the data
    // folder.
    EXPECT_FALSE(QFile::exists(folders.data + QStringLiteral("new.pdf")));
    EXPECT_FALSE(QFile::exists(folders.data + QStringLiteral("later.pdf")));

    // An earlier PDF is replaced; an empty file may be written.
    const QString earlier = home.db.home.file(QStringLiteral("earlier.pdf"));
    // A file starting with the PDF header is accepted and replaced by a one-page PDF.
    ASSERT_TRUE(HostileFiles::write(earlier, "%PDF-1.4 last week's strips"));
    EXPECT_EQ(run(earlier, QString(), QString(), 0).status, 0);
    EXPECT_EQ(pdfPages(earlier), 1);
    const QString empty = home.db.home.file(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(HostileFiles::write(empty, QByteArray()));
    // An empty file is accepted as a target as well.
    EXPECT_EQ(run(empty, QString(), QString(), 0).status, 0);
    // The print list is emptied once the strips are written; the marks stay.
    EXPECT_EQ(home.db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
    EXPECT_EQ(home.db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 1);
}

TEST(PrintStripsCommand, ASettingNameOutsideTheDataFolderOrAHugeSettingFileGivesTheDefaults)
{
    MarkedHome home;
    const QString file = home.db.home.file(QStringLiteral("strips.pdf"));
    // A name leading out of the data folder is not read: the default setting prints and the
    // warning on standard error names it.
    settings().printName45 = QStringLiteral("../../../../dev/zero");
    CommandRun r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("../../../../dev/zero"))) << r.err.toStdString();
    EXPECT_EQ(pdfPages(file), 1);

    settings().printName45 = QStringLiteral("Huge.p45");
    const QString huge = programFolders().data + QStringLiteral("Huge.p45");
    // A 2 MB setting file: the run still prints and warns with the file name and the text "1 MB".
    ASSERT_TRUE(HostileFiles::writeOversizedIni(huge, 2 * 1024 * 1024, "[Printer Settings]\nStripHeight=2.0\n"));
    r = run(file, QString(), QString(), 0);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Huge.p45"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 MB"))) << r.err.toStdString();
}

// A 12-selection jukebox with two empty slots (5, and 12 at the end): the
// strips come out in slot order, marked or not, with a blank strip where
// each empty slot's strip goes.
TEST(PrintStripsCommand, AJukeboxPrintsInSlotOrderWithBlankStripsForItsEmptySlots)
{
    StripsDb db;
    programFolders() = ProgramFolders::forHome(db.home.path());
    settings() = Settings();
    QSqlQuery q(db.db);
    // 12 selections; the records below fill every slot but 5 and 12.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, SELECTIONS) "
                                      "VALUES ('Rock-Ola 1422', '45', 12)")));
    // Entered out of order, some marked.
    for (const int slot : {7, 1, 11, 3, 9, 2, 10, 4, 8, 6}) {
        // Two-digit tags such as "SLOT07" keep each word unique and easy to match back to its
        // slot.
        const QString tag = QStringLiteral("SLOT%1").arg(slot, 2, 10, QLatin1Char('0'));
        db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(slot)}, {"ARTISTA", "A"}, {"SONGA", tag},
                      {"TITLEA1", tag}, {"TITLEB1", "FLIP"}, {"PB", "45"}, {"PRINT", slot % 3 == 0 ? 1 : 0},
                      {"PNUM", 2}, {"LOCATION", "Rock-Ola 1422"}, {"SLOT", QString::number(slot)}});
    }
    // A marked record at another location, also at slot 5, must not fill the empty slot.
    db.addRecord({{"DISPARTIST", "ELSEWHERE"}, {"TITLEA1", "ELSEWHERE"}, {"PB", "45"}, {"PRINT", 1}, {"PNUM", 1},
                  {"LOCATION", "Inventory"}, {"SLOT", "5"}});
    const QString file = db.home.file(QStringLiteral("jukebox.pdf"));

    const CommandRun r = runJukebox(file, QStringLiteral("Rock-Ola 1422"));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // 10 records plus 2 blanks for slots 5 and 12 give 12 strips.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("12 strips of Rock-Ola 1422 (2 empty slots) on 1 page written to %1.")
                                   .arg(file));
    EXPECT_EQ(pdfPages(file), 1);
    // When the environment variable names a folder, the PDF is copied there for inspection by
    // hand.
    if (!qEnvironmentVariableIsEmpty("STYLANO_GRAB_DIR"))
        QFile::copy(file, qEnvironmentVariable("STYLANO_GRAB_DIR") + QStringLiteral("/strips-jukebox.pdf"));

    bool available = false;
    const QList<PdfWord> words = pdfWords(file, &available);
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    StripSettings strip = loadActivePrintSetting(QStringLiteral("45"));
    // Rebuilds the 12-band layout from the same active 45 setting, to map each word back to the
    // band it was printed in.
    const QList<BandPlacement> placed = layoutBands(stripPageSetup(strip, false), 12);
    // Strip i (0-based) holds slot i + 1; strips 4 and 11 (slots 5 and 12)
    // hold nothing.
    QList<int> slotsFound;
    QSet<int> bandsWithText;
    for (const PdfWord &w : words) {
        for (const BandPlacement &p : placed) {
            // Band rectangles are in inches; times 72 gives PDF points, and half a point of slack
            // takes in rounding at the edges.
            const QRectF rect(p.rect.left() * 72, p.rect.top() * 72, p.rect.width() * 72, p.rect.height() * 72);
            if (p.page != w.page || !rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box.center()))
                continue;
            bandsWithText << p.band;
            if (w.text.startsWith(QLatin1String("SLOT"))) {
                // A word "SLOTn" must sit in band n − 1, which is slot order on the page.
                EXPECT_EQ(w.text.mid(4).toInt(), p.band + 1) << w.text.toStdString();
                slotsFound << w.text.mid(4).toInt();
            }
        }
    }
    std::sort(slotsFound.begin(), slotsFound.end());
    EXPECT_EQ(slotsFound, QList<int>({1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(bandsWithText.contains(4));
    EXPECT_FALSE(bandsWithText.contains(11));
    EXPECT_FALSE(r.out.contains(QStringLiteral("ELSEWHERE")));

    // Nothing was unmarked or left on the print list.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 4);
    // The command leaves nothing on the print list.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
}

TEST(PrintStripsCommand, JukeboxNoticesEmptyJukeboxesAndUnknownNames)
{
    StripsDb db;
    programFolders() = ProgramFolders::forHome(db.home.path());
    settings() = Settings();
    QSqlQuery q(db.db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, SELECTIONS) VALUES ('AMI', '45', 4)")));
    // Two records share slot 1 and one sits at slot 6, beyond the 4 selections; none is marked.
    for (const char *slot : {"1", "1", "6"})
        db.addRecord({{"DISPARTIST", "ARTIST"}, {"ARTISTA", "ARTIST"}, {"SONGA", QStringLiteral("SONG %1").arg(slot)},
                      {"TITLEA1", "SONG"}, {"PB", "45"}, {"LOCATION", "AMI"}, {"SLOT", slot}});
    const QString file = db.home.file(QStringLiteral("ami.pdf"));

    // Shared and out-of-range slots are told on stderr; the strips print.
    CommandRun r = runJukebox(file, QStringLiteral("AMI"), QStringLiteral("45"), QString(), 2);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Each problem is one line on standard error, and the strips still print.
    EXPECT_EQ(r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({"Slot 1 of AMI holds more than one record: ARTIST: SONG 1; ARTIST: SONG 1. "
                           "Their strips print one after the other.",
                           "Slot 6 of AMI is beyond its 4 selections: ARTIST: SONG 6."}));
    // 2 blanks, 1, 1, 2-4 empty, 6.
    EXPECT_TRUE(r.out.startsWith(QLatin1String("8 strips of AMI (3 empty slots) on 1 page"))) << r.out.toStdString();

    // No 78 records there: status 2 with the message on standard output.
    r = runJukebox(file, QStringLiteral("AMI"), QStringLiteral("78"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, QStringLiteral("There are no 78 records at AMI.\n"));

    // The file is removed first, so the check below shows an unknown name creates none.
    QFile::remove(file);
    r = runJukebox(file, QStringLiteral("Wurlitzer"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("There is no location named \"Wurlitzer\".\n"));
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

// The program itself: --print-strips with --jukebox on a program folder.
TEST(PrintStripsCommand, TheProgramPrintsAJukeboxFromTheCommandLine)
{
    const QString program = TempHome::binDir() + QStringLiteral("/stylano6");
    // Skipped when the program binary has not been built next to the tests.
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "stylano6 not built";
    TempHome home;
    // Runs the program on the temporary home and returns its exit code, waiting up to 60 seconds.
    auto run = [&](const QStringList &args, QString *out = nullptr, QString *err = nullptr) {
        QProcess p;
        p.start(program, QStringList{QStringLiteral("--home"), home.path()} + args);
        EXPECT_TRUE(p.waitForFinished(60000)) << args.join(QLatin1Char(' ')).toStdString();
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    // --init sets up the home and its database before rows are added to it.
    ASSERT_EQ(run({QStringLiteral("--init")}), 0);
    {
        // A separately named connection writes the rows into the program's database file without
        // touching the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cli-jukebox"));
        db.setDatabaseName(home.file(QStringLiteral("Data/SL6Data.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, SELECTIONS) "
                                          "VALUES ('Wurlitzer 1015', '78', 6)")));
        for (const char *slot : {"3", "1"}) {
            q.prepare(QStringLiteral("INSERT INTO recs (ARTISTA, ARTISTB, TITLEA1, TITLEB1, PB, PNUM, LOCATION, SLOT) "
                                     "VALUES ('A', 'B', 'UP', 'DOWN', '78', 1, 'Wurlitzer 1015', ?)"));
            q.addBindValue(QString::fromLatin1(slot));
            ASSERT_TRUE(q.exec());
        }
        db.close();
    }
    // Removed only after the block has destroyed the QSqlDatabase handle, so no connection stays
    // open when the program opens the file.
    QSqlDatabase::removeDatabase(QStringLiteral("cli-jukebox"));

    const QString pdf = home.file(QStringLiteral("wurlitzer.pdf"));
    QString out, err;
    // Both sides of each 78: slots 1 to 6, four of them empty.
    EXPECT_EQ(run({QStringLiteral("--print-strips"), pdf, QStringLiteral("--type"), QStringLiteral("78"),
                   QStringLiteral("--sides"), QStringLiteral("both"), QStringLiteral("--jukebox"),
                   QStringLiteral("Wurlitzer 1015")},
                  &out, &err),
              0)
        << err.toStdString();
    // Two 78s with both sides give 4 strips, and four empty slots (2, 4, 5, 6) at two blanks each
    // give 8 more: 12.
    EXPECT_TRUE(out.startsWith(QLatin1String("12 strips of Wurlitzer 1015 (4 empty slots) on "))) << out.toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
    // Asking for 45s at a location holding only 78s gives status 2 and the message.
    EXPECT_EQ(run({QStringLiteral("--print-strips"), pdf, QStringLiteral("--type"), QStringLiteral("45"),
                   QStringLiteral("--jukebox"), QStringLiteral("Wurlitzer 1015")},
                  &out),
              2);
    EXPECT_EQ(out, QStringLiteral("There are no 45 records at Wurlitzer 1015.\n"));
    // An empty jukebox name is refused with status 1 and an error naming the option.
    EXPECT_EQ(run({QStringLiteral("--print-strips"), pdf, QStringLiteral("--jukebox"), QString()}, nullptr, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("--jukebox"))) << err.toStdString();
    run({QStringLiteral("--help")}, &out);
    // The help text must list the option with its argument.
    EXPECT_TRUE(out.contains(QStringLiteral("--jukebox NAME"))) << out.toStdString();
}
