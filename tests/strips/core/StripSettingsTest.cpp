/*
 * Tests how StripSettings loads, saves and checks the text settings files of each record type,
 * "45" or "78". Each test makes its own TempHome and writes an ini-style file with writeText or
 * HostileFiles. It then calls StripSettings::load with a record type, and sometimes a problems
 * list, and checks fields, fonts or the reported problems. Saving is checked in two ways: by
 * reloading and comparing the whole object, and by searching the raw saved text. The defaults each
 * type must fall back to come from StripSettings::defaults.
 */
#include "strips/StripSettings.h"

#include "HostileFiles.h"
#include "TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE returns only from this helper, so a failed open is reported but the calling test
// goes on. The file is closed when f leaves scope, before any load reads it.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(StripSettings, MissingFileReadsAsTheTypesDefaults)
{
    TempHome home;
    // One row per record type, holding the defaults load must yield when the file is absent.
    struct Case { const char *type; double height; int count; const char *image; double artistTop; bool infoB; };
    const Case cases[] = {
        {"45", 1.0, 10, "Red 1.BMP", 0.415, true},
        {"78", 0.5, 20, "78Red.BMP", 0.28, false},
    };
    for (const Case &c : cases) {
        // none.p45 is never written, and the same name serves both rows, so the type argument, not
        // the file's suffix, picks the defaults.
        const auto s = StripSettings::load(home.file(QStringLiteral("none.p45")), QLatin1String(c.type));
        EXPECT_EQ(s.recordType, QLatin1String(c.type));
        EXPECT_DOUBLE_EQ(s.StripHeight, c.height);
        EXPECT_EQ(s.stripsPerColumn(), c.count);
        EXPECT_EQ(s.StripImage, QLatin1String(c.image));
        EXPECT_DOUBLE_EQ(s.ArtistTopLarge, c.artistTop);
        EXPECT_EQ(s.PrintInfoB, c.infoB);
        EXPECT_EQ(s.font(StripSettings::SFL).size, 12);
        EXPECT_TRUE(s.font(StripSettings::SFL).bold);
        EXPECT_FALSE(s.font(StripSettings::INF).bold);
        EXPECT_EQ(s.font(StripSettings::AFS).size, 9);
    }
}

// Sets fields of several kinds (index, length, flag, text, number, justify code, font flags, font
// name and colour), then checks that save and load keep them all.
TEST(StripSettings, SavedSettingLoadsBackWithEveryValue)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("My Paper.p45"));
    StripSettings s = StripSettings::defaults(QStringLiteral("45"));
    s.PaperSizeIndex = 2;
    s.PaperWidth = 5.5;
    s.OneColumn = true;
    s.StripImage = QStringLiteral("Blue 2.BMP");
    s.SmallTitleNumber = 28;
    s.InfoBJustify = 1;
    s.UB2Top = 0.815;
    s.font(StripSettings::PTF).strikeOut = true;
    s.font(StripSettings::PTF).underline = true;
    s.font(StripSettings::UBF).name = QStringLiteral("Liberation Serif");
    s.font(StripSettings::UBF).color = 0x0000FF; // red in BBGGRR
    ASSERT_TRUE(s.save(path));
    const StripSettings back = StripSettings::load(path, QStringLiteral("45"));
    // Equality covers the whole object, so any field lost on the round trip fails here.
    EXPECT_EQ(back, s);
    EXPECT_TRUE(back.font(StripSettings::PTF).strikeOut);
    EXPECT_EQ(back.font(StripSettings::UBF).toColor(), QColor(Qt::red));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // PaperHeight was never changed, yet it is written: save writes every value, including
    // defaults, using the one-decimal form of formatLength.
    EXPECT_TRUE(text.contains(QLatin1String("PaperHeight=11.0")));
    EXPECT_TRUE(text.contains(QLatin1String("UB2Top=0.815")));
    // The trailing newline makes sure the count is written as a plain integer, "10", and not as
    // "10.0" or a longer number.
    EXPECT_TRUE(text.contains(QLatin1String("StripCount=10\n")));
    EXPECT_TRUE(text.contains(QLatin1String("Strip Image=Blue 2.BMP")));
    // RecordType must be the first line after the [Title Strips] header.
    EXPECT_TRUE(text.contains(QLatin1String("[Title Strips]\nRecordType=45")));
}

TEST(StripSettings, KeysAreMatchedWithoutCaseAndMissingKeysDefault)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("x.p45"));
    // Section and key names are written in mixed case, and only three keys are given.
    writeText(path, "[printer settings]\nstripheight=0.875\n[FONTS]\nsflstrikeout=1\nSFLSIZE=14\n");
    const auto s = StripSettings::load(path, QStringLiteral("45"));
    EXPECT_DOUBLE_EQ(s.StripHeight, 0.875);
    EXPECT_TRUE(s.font(StripSettings::SFL).strikeOut);
    EXPECT_EQ(s.font(StripSettings::SFL).size, 14);
    // Keys absent from the file keep the type's defaults, here 3.0 and 30 for "45".
    EXPECT_DOUBLE_EQ(s.StripWidth, 3.0);
    EXPECT_EQ(s.SmallArtistNumber, 30);
}

TEST(StripSettings, A78SettingNeverPrintsTheBSideInfoLine)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("x.p78"));
    // The file asks for the B-side info line and also sets its position.
    writeText(path, "[Text Settings]\nPrintInfoB=1\nInfoBTop=0.3\n");
    StripSettings s = StripSettings::load(path, QStringLiteral("78"));
    // For "78", load forces PrintInfoB off even though the file says 1, while InfoBTop is still
    // read.
    EXPECT_FALSE(s.PrintInfoB);
    EXPECT_DOUBLE_EQ(s.InfoBTop, 0.3);
    s.PrintInfoB = true;
    ASSERT_TRUE(s.save(path));
    // Even after saving with the flag set, a reload of a "78" file still gives false.
    EXPECT_FALSE(StripSettings::load(path, QStringLiteral("78")).PrintInfoB);
}

TEST(StripSettings, ShippedDefaultFilesHoldTheDefaults)
{
    for (const char *type : {"45", "78"}) {
        // %1 appears twice, so type "45" gives "Default 45.p45".
        const QString path = TempHome::defaultDataDir() + QStringLiteral("/Default %1.p%1").arg(QLatin1String(type));
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(StripSettings::load(path, QLatin1String(type)), StripSettings::defaults(QLatin1String(type)));
    }
}

TEST(StripSettings, NamesAndFormats)
{
    // displayName keeps only the text before the first dot, so "a.b.p45" gives "a", not "a.b".
    EXPECT_EQ(StripSettings::displayName(QStringLiteral("a.b.p45")), QStringLiteral("a"));
    EXPECT_EQ(StripSettings::displayName(QStringLiteral("Default 78.p78")), QStringLiteral("Default 78"));
    // formatLength drops trailing zeros but keeps at least one decimal: 11.0 gives "11.0" and
    // 0.415 gives "0.415".
    EXPECT_EQ(formatLength(11.0), QStringLiteral("11.0"));
    EXPECT_EQ(formatLength(0.2), QStringLiteral("0.2"));
    EXPECT_EQ(formatLength(0.415), QStringLiteral("0.415"));
    // Justify codes map as 0 to centre, 1 to left and 2 to right.
    EXPECT_EQ(justifyAlignment(0), Qt::AlignHCenter);
    EXPECT_EQ(justifyAlignment(1), Qt::AlignLeft);
    EXPECT_EQ(justifyAlignment(2), Qt::AlignRight);
}

TEST(StripSettings, SavingKeepsWhatTheProgramDoesNotKnow)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("x.p45"));
    // PrinterName and the whole [Notes] section are not fields of StripSettings.
    writeText(path, "[Printer Settings]\nStripHeight=0.9\nPrinterName=Office\n[Notes]\nWho=Me\n");
    StripSettings s = StripSettings::load(path, QStringLiteral("45"));
    s.StripHeight = 1.1;
    ASSERT_TRUE(s.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The changed value replaces the old line rather than being added beside it, while unknown
    // keys and sections survive the save.
    EXPECT_TRUE(text.contains(QLatin1String("StripHeight=1.1\n")));
    EXPECT_FALSE(text.contains(QLatin1String("StripHeight=0.9")));
    EXPECT_TRUE(text.contains(QLatin1String("PrinterName=Office")));
    EXPECT_TRUE(text.contains(QLatin1String("[Notes]\nWho=Me")));
}

TEST(StripSettings, UnprintableValuesAreRefusedByKeyAndTheDefaultApplies)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("Hostile.p45"));
    const StripSettings d = StripSettings::defaults(QStringLiteral("45"));
    struct Case { const char *section; const char *key; const char *text; double expected; };
    const Case cases[] = {
        {"Printer Settings", "StripHeight", "0", d.StripHeight},
        {"Printer Settings", "StripWidth", "-3", d.StripWidth},
        {"Printer Settings", "PaperWidth", "NaN", d.PaperWidth},
        {"Printer Settings", "PaperHeight", "1e300", d.PaperHeight},
        {"Printer Settings", "StripCount", "1e300", d.StripCount},
        {"Text Settings", "SongWidth", "-0.5", d.SongWidth},
        {"Text Settings", "SA1TopLarge", "inf", d.SA1TopLarge},
        {"Text Settings", "SmallTitleNumber", "1e300", double(d.SmallTitleNumber)},
        // Healthy values, 0 among them where 0 makes sense, are kept.
        {"Printer Settings", "BetweenStrips", "0", 0.0},
        {"Text Settings", "SongLeft", "0.0", 0.0},
        {"Printer Settings", "StripHeight", "1.25", 1.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Each case rewrites the file with just one key, so every other value stays at its
        // default.
        ASSERT_TRUE(HostileFiles::write(path, QByteArray("[") + c.section + "]\n" + c.key + "=" + c.text + "\n"));
        QStringList problems;
        const StripSettings s = StripSettings::load(path, QStringLiteral("45"), &problems);
        // number looks a value up by its key name as a double, so integer fields are compared as
        // doubles too.
        EXPECT_DOUBLE_EQ(s.number(QLatin1String(c.key)), c.expected);
        // A case counts as refused when the expected value differs from the parsed text. For
        // StripHeight, "0" parses to 0 but the default is expected, so it is refused. For
        // BetweenStrips, "0" is expected as 0.0, so it is kept.
        const bool refused = c.expected != QString::fromLatin1(c.text).toDouble();
        // A refused key adds exactly one problem, and a kept key adds none.
        ASSERT_EQ(problems.size(), refused ? 1 : 0);
        if (refused) {
            // The message must name both the key and the file it came from.
            EXPECT_TRUE(problems.first().contains(QLatin1String(c.key))) << problems.first().toStdString();
            EXPECT_TRUE(problems.first().contains(QStringLiteral("Hostile.p45")));
        }
    }
    // Font sizes: 0 and absurd sizes are refused too.
    ASSERT_TRUE(HostileFiles::write(path, "[Fonts]\nSFLSize=0\nSFSSize=99999999999\nAFLSize=14\n"));
    QStringList problems;
    // Of the three sizes, 0 and the huge one fall back to their defaults and 14 is kept, giving
    // two problems.
    const StripSettings s = StripSettings::load(path, QStringLiteral("45"), &problems);
    EXPECT_EQ(s.font(StripSettings::SFL).size, d.font(StripSettings::SFL).size);
    EXPECT_EQ(s.font(StripSettings::SFS).size, d.font(StripSettings::SFS).size);
    EXPECT_EQ(s.font(StripSettings::AFL).size, 14);
    EXPECT_EQ(problems.size(), 2);
}

TEST(StripSettings, AFileOverOneMegabyteOrNotAPlainFileIsNotRead)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("Grown.p45"));
    ASSERT_TRUE(HostileFiles::writeOversizedIni(path, StripSettings::kMaxFileSize + 1,
                                                "[Printer Settings]\nStripHeight=2.0\n"));
    QStringList problems;
    StripSettings s = StripSettings::load(path, QStringLiteral("45"), &problems);
    // An oversized file is not read at all, so even its valid StripHeight is ignored, and one
    // problem names the file.
    EXPECT_EQ(s, StripSettings::defaults(QStringLiteral("45")));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("Grown.p45")));

    // Just under the limit it is read.
    ASSERT_TRUE(HostileFiles::writeOversizedIni(path, StripSettings::kMaxFileSize - 100,
                                                "[Printer Settings]\nStripHeight=2.0\n"));
    problems.clear();
    // At 100 bytes under kMaxFileSize the same content is read normally and raises no problem.
    EXPECT_EQ(StripSettings::load(path, QStringLiteral("45"), &problems).StripHeight, 2.0);
    EXPECT_TRUE(problems.isEmpty());

    // A device that never ends, and a folder.
    for (const QString &other : {QStringLiteral("/dev/zero"), home.path()}) {
        // /dev/zero never reaches an end and the home folder is a directory. Neither is read, so
        // each gives the "78" defaults and one problem.
        problems.clear();
        EXPECT_EQ(StripSettings::load(other, QStringLiteral("78"), &problems), StripSettings::defaults(QStringLiteral("78")));
        EXPECT_EQ(problems.size(), 1) << other.toStdString();
    }
}
