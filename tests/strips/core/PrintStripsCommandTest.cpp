#include "strips/PrintStripsCommand.h"

#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"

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
