#include "labels/LabelSheet.h"
#include "labels/PrintLabelsCommand.h"

#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct CommandResult
{
    int status = -1;
    QString out, err;
};

CommandResult printLabels(const QStringList &args)
{
    CommandResult r;
    QTextStream out(&r.out), err(&r.err);
    r.status = printLabelsToPdf(args.value(0), args.value(1), args.value(2), args.value(3), args.value(4), out, err);
    out.flush();
    err.flush();
    return r;
}

// A program folder with the shipped label files and a few records.
struct LabelsHome
{
    LabelsHome()
    {
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        settings() = Settings();
        for (const char *name : {"Label Settings.ini", "Description Labels.ini"}) {
            const QString target = programFolders().data + QLatin1String(name);
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + QLatin1String(name), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    ~LabelsHome()
    {
        programFolders() = ProgramFolders();
        settings() = Settings();
    }
    StripsDb db;
};

struct Word
{
    QRectF box; // points
    QString text;
    int page = 0;
};

// The words of a PDF with their boxes, as pdftotext -bbox reports them.
QList<Word> pdfWords(const QString &pdf, bool *available)
{
    QList<Word> words;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    *available = !tool.isEmpty();
    if (tool.isEmpty())
        return words;
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                           "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (auto it = pageTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5), page});
    }
    return words;
}

} // namespace

TEST(PrintLabelsCommand, SleeveLabelTextLiesInsideEachLabelOfTheSheet)
{
    LabelsHome home;
    for (int i = 0; i < 35; ++i)
        home.db.addRecord({{"RECNUM", 1000 + i}, {"ARTISTA", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"ARTISTB", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"DISPARTIST", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"SONGA", "A Very Long Song Title That Keeps Going Past The Edge Of The Label"},
                           {"SONGB", "Flip"}});
    SleeveLabelSetting s = loadSleeveLabelSetting(labelSettingsFile(), QStringLiteral("5160 (USA)"));
    s.PrintDetail1 = true;
    s.Det1A = 8; // record number
    s.PrintDescription1 = true;
    ASSERT_TRUE(saveSleeveLabelSetting(labelSettingsFile(), s));
    const QString pdf = home.db.home.file(QStringLiteral("sleeves.pdf"));

    const CommandResult r = printLabels({"sleeve", pdf, "", "1000-1033", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("34 sleeve labels after 2 blanks on 2 pages (5160 (USA)) written to %1.")
                                   .arg(QDir::toNativeSeparators(pdf)));

    bool available = false;
    const QList<Word> words = pdfWords(pdf, &available);
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    const BandPageSetup page = labelPageSetup(s.layout);
    const QList<BandPlacement> placed = layoutBands(page, 36);
    int artists = 0;
    for (const Word &w : words) {
        bool inside = false;
        for (const BandPlacement &p : placed) {
            const QRectF label(p.rect.left() * 72, p.rect.top() * 72, p.rect.width() * 72, p.rect.height() * 72);
            if (p.page == w.page && label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box)) {
                inside = true;
                // The label that holds it is the one of its record: blanks first.
                if (w.text == QLatin1String("Artist"))
                    ++artists;
                if (w.text.startsWith(QLatin1String("10")) && w.text.size() == 4) {
                    EXPECT_EQ(w.text.toInt() - 1000 + 2, p.band) << w.text.toStdString();
                }
            }
        }
        EXPECT_TRUE(inside) << w.text.toStdString() << " at " << w.box.x() << "," << w.box.y() << " page " << w.page;
    }
    EXPECT_EQ(artists, 34);
}

TEST(PrintLabelsCommand, ArtistLabelsOptionsAndExitCodes)
{
    LabelsHome home;
    home.db.exec(QStringLiteral("DELETE FROM ARTISTS"));
    const QString pdf = home.db.home.file(QStringLiteral("labels.pdf"));

    CommandResult r = printLabels({"artist", pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("No artists are selected."));
    r = printLabels({"sleeve", pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("No records are selected."));

    home.db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Patsy Cline', 'CLINE, PATSY')"));
    r = printLabels({"artist", pdf, "L7651 (a4)"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("1 artist label on 1 page (L7651 (A4)) written to %1.")
                                   .arg(QDir::toNativeSeparators(pdf)));
    bool available = false;
    const QList<Word> words = pdfWords(pdf, &available);
    if (available) {
        ASSERT_EQ(words.size(), 2);
        EXPECT_EQ(words[0].text, QStringLiteral("Patsy"));
        const QRectF first(0.185 * 72, 0.43 * 72, 1.5 * 72, 0.835 * 72);
        EXPECT_TRUE(first.contains(words[0].box) && first.contains(words[1].box));
    }

    struct Bad {
        QStringList args;
        const char *says;
    };
    const QList<Bad> bad = {
        {{"labels", pdf}, "sleeve or artist"},
        {{"artist", pdf, "No Such Stock"}, "No Such Stock"},
        {{"sleeve", pdf, "", "1000"}, "range of record numbers"},
        {{"sleeve", pdf, "", "20-10"}, "starts after it ends"},
        {{"artist", pdf, "", "1-2"}, "sleeve labels only"},
        {{"artist", pdf, "", "", "81"}, "0 to 80"},
        {{"artist", programFolders().data + "labels.pdf"}, "data folders"},
        {{"artist", programFolders().data + "Label Settings.ini"}, "data folders"},
    };
    for (const Bad &b : bad) {
        r = printLabels(b.args);
        EXPECT_EQ(r.status, 1) << b.says;
        EXPECT_TRUE(r.err.contains(QLatin1String(b.says))) << r.err.toStdString();
    }

    // A setting whose labels do not fit is refused by name.
    IniFile ini(labelSettingsFile());
    ASSERT_TRUE(ini.writeString(QStringLiteral("Broken"), QStringLiteral("Columns"), QStringLiteral("0")));
    r = printLabels({"artist", pdf, "Broken"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"Broken\" cannot be used: it has 0 columns"))) << r.err.toStdString();
}
