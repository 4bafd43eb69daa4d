/*
 * Tests the import of a Version 5 installation: a folder with a Data subfolder of DBF record and
 * location files, ini files and picture folders. Each test writes an installation with
 * DbfFixtures::writeVersion5, may run survey or checkRecordFile to see what is present and valid,
 * and then calls importInstallation with Choices naming the parts to bring in. Results land in the
 * test database, in the Settings object and in files under the ProgramFolders built in SetUp. The
 * Version5Settings helpers for column gaps and custom field names are also tested directly.
 */
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/Version5Import.h"
#include "io/Version5Settings.h"
#include "platform/IniFile.h"

#include "DbfFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using DbfFixtures::Row;

namespace {

// Returns the first column of the first row as text, or "<no row>"; a failing query is reported
// with its SQL.
QString valueOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// Returns the whole file as bytes, or an empty array when the file cannot be opened, so a missing
// file never equals expected non-empty content.
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Version5Test : ::testing::Test
{
    void SetUp() override
    {
        session() = Session();
        // The program folders live under their own directory in the temporary home, and
        // createMissing makes them so the import has somewhere to copy pictures and write settings
        // files.
        folders = ProgramFolders::forHome(home.file(QStringLiteral("Stylano 6")));
        folders.createMissing();
        choices.today = QDate(2026, 12, 13);
    }
    void TearDown() override { session() = Session(); }
    // The installation is written to and read from this folder; the findFolder test expects it to
    // be chosen once its Data folder exists.
    QString installation() const { return home.file(QStringLiteral("SL5")); }

    TempHome home;
    ProgramFolders folders;
    TestDatabase db;
    Settings settings;
    Version5Import::Choices choices;
    ScriptedPrompter prompter;
};

// Builds a Version 5 45 row with upper-case column names. It holds the file form of the artist in
// ARTISTA and the display form in DISPARTA, the reverse of what recs ends up with, so the swap can
// be seen. Its dates are eight digits, and its picture fields are full Windows paths.
Row record45()
{
    return {{"RECNUM", "17"},           {"ARTISTA", "Zarodir, Vozoz"}, {"ARTISTB", "Zarodir, Vozoz"},
            {"DISPARTA", "Vozoz Zarodir"}, {"DISPARTB", "Vozoz Zarodir"}, {"DISPARTIST", "Vozoz Zarodir"},
            {"TITLEA1", "Blue Moon"},   {"TITLEB1", "Hound Dog"},      {"LABEL", "Sun"},
            {"PB", "Yes"},              {"PNUM", "0"},                 {"PBNUM", "1"},
            {"BIMAGE", "C:\\SL5\\45 Strips\\Blue.bmp"}, {"SIMAGE", "C:\\SL5\\Stars\\Gold.gif"},
            {"INDATE", "19991231"},     {"MODDATE", "20030405"},       {"RECVAL", "12.5"},
            {"EP", "T"},                {"CUSTOMS1", "Mono"}};
}

} // namespace

TEST_F(Version5Test, AnInstallationImportsRecordsLocationsSettingsAndPictures)
{
    // A 45 row with no artist at all, expected to get "<NO ARTIST>" in every artist field.
    Row noArtist{{"RECNUM", "18"}, {"TITLEA1", "Lonely Street"}, {"TITLEB1", "Rain"}};
    // record78 shares RECNUM 18 with noArtist, and both are still imported, giving three records
    // in all.
    Row record78{{"RECNUM", "18"}, {"ARTISTA", "Cline, Patsy"}, {"DISPARTA", "Patsy Cline"},
                 {"TITLEA1", "Crazy"}, {"PB", "No"}, {"PNUM", "2"}};
    DbfFixtures::Version5Installation v;
    v.records45 = QList<Row>{record45(), noArtist};
    v.records78 = QList<Row>{record78};
    // One location for "Den" of type 45 with two location lines. The import is expected to join
    // LOCATION and LOC2 with a newline and to rename the jukebox to "Den - 45".
    v.locations = QList<Row>{{{"JUKENAME", "Den"}, {"RECTYPE", "45"}, {"LOCATION", "Left of the bar"},
                              {"LOC2", "Second shelf"}, {"COMMENTS", "Seeburg"}, {"CAPACITY", "100"}}};
    v.iniFiles["stylano.ini"] = "[User Settings]\r\nRecStartRPM=78\r\n[Custom Fields]\r\nText1=Pressing\r\n";
    // The 45 columns start at 1.25 and 4.50 with a strip width of 3.0, so the gap is 4.50 - 3.0 -
    // 1.25 = 0.25, which is expected as Col2Left in the written p45 file.
    v.iniFiles["sl45.ini"] = "[Printer Settings]\r\nCol1Left=1.25\r\nCol2Left=4.50\r\nPaperIndex=3\r\n"
                             "[Text Settings]\r\nStripWidth=3.0\r\n[Graphics]\r\nStrip Image=C:\\SL5\\45 Strips\\Blue.bmp\r\n"
                             "[Fonts]\r\nSFLName=Times New Roman\r\nSFLSize=14\r\n";
    v.iniFiles["sl78.ini"] = "[Printer Settings]\r\nCol1Left=1.25\r\n";
    // "Red 1.BMP" is also placed in the collector's own strips folder below, to check that an
    // existing picture is kept when overwriting is off.
    v.pictures["45 Strips"] = QStringList{"Blue.bmp", "Red 1.BMP"};
    v.pictures["Stars"] = QStringList{"Gold.gif"};
    ASSERT_TRUE(DbfFixtures::writeVersion5(installation(), v));
    // The 45 record file is read before the import to prove afterwards that the import never
    // writes back to it.
    const QByteArray before45 = fileText(installation() + "/Data/rec45.dbf");
    // The collector's own print setting and a picture of the same name as one of version 5.
    QFile::copy(TempHome::defaultDataDir() + "/Default 45.p45", folders.data + "Default 45.p45");
    QFile mine(folders.strips45 + "Red 1.BMP");
    mine.open(QIODevice::WriteOnly);
    mine.write("the collector's own");
    mine.close();
    const QByteArray ownSetting = fileText(folders.data + "Default 45.p45");

    // survey reports each part of the installation that exists; all six are written here.
    const Version5Import::Survey s = Version5Import::survey(installation());
    EXPECT_TRUE(s.dataFolder && s.records45 && s.records78 && s.locations && s.settings && s.images);
    choices.records45 = choices.records78 = choices.locations = choices.settings = choices.images = true;
    // With overwriteImages off, the existing "Red 1.BMP" is kept and counted in picturesKept,
    // while the other two pictures are copied.
    choices.overwriteImages = false;
    choices.replaceExisting = true;
    const Version5Import::Result r =
        Version5Import::importInstallation(db.db(), installation(), choices, settings, folders);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Two 45 records plus one 78 record.
    EXPECT_EQ(r.records, 3);
    EXPECT_EQ(r.locations, 1);

    // Expected effects on the Blue Moon row: ARTISTA and DISPARTA swap, PNUM and PBNUM come out as
    // 1 and 0 from 0 and 1, picture paths are cut to file names, and eight-digit dates become
    // dashed dates. For the 78 row, PB is 78 and ARTISTB is filled from the A side.
    const struct { const char *sql; const char *expected; } cases[] = {
        // the artist fields change places
        {"SELECT ARTISTA FROM recs WHERE TITLEA1 = 'Blue Moon'", "Vozoz Zarodir"},
        {"SELECT DISPARTA FROM recs WHERE TITLEA1 = 'Blue Moon'", "Zarodir, Vozoz"},
        {"SELECT PB FROM recs WHERE TITLEA1 = 'Blue Moon'", "45"},
        {"SELECT PRINT FROM recs WHERE TITLEA1 = 'Blue Moon'", "1"},
        {"SELECT BIMAGE || '|' || SIMAGE FROM recs WHERE TITLEA1 = 'Blue Moon'", "Blue.bmp|Gold.gif"},
        {"SELECT PNUM || '|' || PBNUM FROM recs WHERE TITLEA1 = 'Blue Moon'", "1|0"},
        {"SELECT SINDATE || '|' || SMODDATE FROM recs WHERE TITLEA1 = 'Blue Moon'", "1999-12-31|2003-04-05"},
        {"SELECT CAST(RECNUM AS INTEGER) || '|' || RECVAL || '|' || EP || '|' || CUSTOMS1 FROM recs"
         " WHERE TITLEA1 = 'Blue Moon'", "17|12.5|1|Mono"},
        // a 45 record without any artist gets <NO ARTIST> everywhere
        {"SELECT ARTISTA || '|' || ARTISTB || '|' || DISPARTA || '|' || DISPARTIST FROM recs"
         " WHERE TITLEA1 = 'Lonely Street'", "<NO ARTIST>|<NO ARTIST>|<NO ARTIST>|<NO ARTIST>"},
        {"SELECT PB || '|' || PRINT || '|' || ARTISTA || '|' || ARTISTB || '|' || DISPARTA || '|' || PNUM"
         " FROM recs WHERE TITLEA1 = 'Crazy'", "78|0|Patsy Cline|Patsy Cline|Cline, Patsy|2"},
        {"SELECT JUKENAME || '|' || MLOCATION || '|' || MCOMMENTS || '|' || CAPACITY FROM LOCATIONS",
         "Den - 45|Left of the bar\nSecond shelf|Seeburg|100"},
        {"SELECT COUNT(*) FROM ARTISTS WHERE ARTNAME = 'Vozoz Zarodir' AND ARTFILE = 'Zarodir, Vozoz'", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueOf(db.db(), QLatin1String(c.sql)), QString::fromUtf8(c.expected)) << c.sql;

    // Settings: the record type, custom names and both print setting files, made active.
    EXPECT_EQ(settings.recordType, QStringLiteral("78"));
    // Text2 is absent from the ini, so it keeps its default name.
    EXPECT_EQ(settings.customFields.text1, QStringLiteral("Pressing"));
    EXPECT_EQ(settings.customFields.text2, QStringLiteral("Text 2"));
    // The active print names point at the two files written from sl45.ini and sl78.ini.
    EXPECT_EQ(settings.printName45, QStringLiteral("SL5_45_Settings.p45"));
    EXPECT_EQ(settings.printName78, QStringLiteral("SL5_78_Settings.p78"));
    // The main settings file must hold the same record type and print name, so the choice lasts
    // beyond this Settings object.
    const IniFile main(settingsFilePath(folders.data));
    EXPECT_EQ(main.readString("Title Strips", "RecordType"), QStringLiteral("78"));
    EXPECT_EQ(main.readString("Printer", "78PrintName"), QStringLiteral("SL5_78_Settings.p78"));
    const IniFile p45(folders.data + "SL5_45_Settings.p45");
    EXPECT_EQ(p45.readString("Printer Settings", "Col2Left"), QStringLiteral("0.25"));
    // sl45.ini's PaperIndex is expected under the key PaperSizeIndex.
    EXPECT_EQ(p45.readInteger("Printer Settings", "PaperSizeIndex", -1), 3);
    // The strip image path is cut to its file name, like the record picture fields.
    EXPECT_EQ(p45.readString("Graphics", "Strip Image"), QStringLiteral("Blue.bmp"));
    EXPECT_EQ(p45.readString("Fonts", "SFLName"), QStringLiteral("Times New Roman"));
    // SFSSize is not given in sl45.ini, so 10 is expected.
    EXPECT_EQ(p45.readInteger("Fonts", "SFSSize", 0), 10);
    // The p45 file keeps record type 45 although the main setting became 78.
    EXPECT_EQ(p45.readString("Title Strips", "RecordType"), QStringLiteral("45"));
    const IniFile p78(folders.data + "SL5_78_Settings.p78");
    // sl78.ini gives only Col1Left, yet Col2Left and StripHeight still get the values shown.
    EXPECT_EQ(p78.readString("Printer Settings", "Col2Left"), QStringLiteral("0.01"));
    EXPECT_EQ(p78.readString("Printer Settings", "StripHeight"), QStringLiteral("0.5"));
    // The collector's own print setting file must be byte for byte as before.
    EXPECT_EQ(fileText(folders.data + "Default 45.p45"), ownSetting);

    // Pictures: new ones copied, the collector's own kept.
    EXPECT_TRUE(QFile::exists(folders.strips45 + "Blue.bmp"));
    EXPECT_TRUE(QFile::exists(folders.stars + "Gold.gif"));
    // The collector's own picture keeps its content because overwriteImages is off.
    EXPECT_EQ(fileText(folders.strips45 + "Red 1.BMP"), QByteArray("the collector's own"));
    EXPECT_EQ(r.pictures, 2);
    EXPECT_EQ(r.picturesKept, 1);

    // The version 5 file itself is not changed by the artist check.
    EXPECT_EQ(fileText(installation() + "/Data/rec45.dbf"), before45);
    // replaceExisting marks the data as replaced, and the bulkChange flag must not be left set.
    EXPECT_TRUE(session().dataReplaced);
    EXPECT_FALSE(session().bulkChange);
}

TEST_F(Version5Test, FindingAndCheckingTheInstallation)
{
    // Without any known folder, findFolder returns an empty string.
    EXPECT_EQ(Version5Import::findFolder(home.path()), QString());
    QDir().mkpath(home.file("Program Files (x86)/SL5"));
    // Once SL5 with its Data folder exists at the root of home, it is returned instead of the
    // "(x86)" folder.
    EXPECT_EQ(Version5Import::findFolder(home.path()), home.file("Program Files (x86)/SL5"));
    QDir().mkpath(home.file("SL5/Data"));
    EXPECT_EQ(Version5Import::findFolder(home.path()), installation());

    // A folder without a Data subfolder is not reported as having one.
    EXPECT_FALSE(Version5Import::survey(home.file("Program Files (x86)/SL5")).dataFolder);
    DbfFixtures::Version5Installation only78;
    // An empty records78 list still writes the 78 record file, so survey reports that file while
    // settings and images stay absent.
    only78.records78 = QList<Row>{};
    ASSERT_TRUE(DbfFixtures::writeVersion5(installation(), only78));
    const Version5Import::Survey s = Version5Import::survey(installation());
    EXPECT_FALSE(s.records45);
    EXPECT_TRUE(s.records78);
    EXPECT_FALSE(s.settings);
    EXPECT_FALSE(s.images);

    // A record layout with its last field removed makes the 45 file invalid, while the 78 file is
    // still accepted.
    QList<DbfFixtures::Field> fields = DbfFixtures::version5RecordFields();
    fields.removeLast();
    ASSERT_TRUE(DbfFixtures::write(installation() + "/Data/rec45.dbf", {fields, {record45()}}));
    EXPECT_EQ(Version5Import::checkRecordFile(installation(), "45"),
              QStringLiteral("The 45 record file is not a valid Version 5 file.\nThe Import procedure can not be "
                             "performed."));
    EXPECT_EQ(Version5Import::checkRecordFile(installation(), "78"), QString());
    // Asking for the invalid 45 file makes the whole import fail, with recs unchanged.
    choices.records45 = true;
    const QString before = valueOf(db.db(), "SELECT COUNT(*) FROM recs");
    EXPECT_FALSE(Version5Import::importInstallation(db.db(), installation(), choices, settings, folders).ok);
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM recs"), before);
}

TEST_F(Version5Test, ColumnGapAndPicturePaths)
{
    // columnGap subtracts the strip width and the first column's left from the second column's
    // left: 4.50 - 3.0 - 1.25 = 0.25 and 5.0 - 3.0 - 1.25 = 0.75, and 4.26 gives 0.01.
    EXPECT_EQ(Version5Settings::columnGap(4.50, 3.0, 1.25), QStringLiteral("0.25"));
    EXPECT_EQ(Version5Settings::columnGap(4.26, 3.0, 1.25), QStringLiteral("0.01"));
    EXPECT_EQ(Version5Settings::columnGap(5.0, 3.0, 1.25), QStringLiteral("0.75"));
    // fileNameOnly keeps the text after the last backslash, returns a bare name as it is, and
    // gives an empty string for empty input.
    EXPECT_EQ(Version5Import::fileNameOnly("C:\\SL5\\45 Strips\\Blue.bmp"), QStringLiteral("Blue.bmp"));
    EXPECT_EQ(Version5Import::fileNameOnly("Blue.bmp"), QStringLiteral("Blue.bmp"));
    EXPECT_EQ(Version5Import::fileNameOnly(""), QString());
}

TEST_F(Version5Test, AddedRecordsGetTheirScriptsDateFiltersAndRenamedLocations)
{
    // Both scripts on the A side and only superscript on the B side, expected as ASCRIPT 2
    // (subscript wins) and BSCRIPT 1. The eight-digit custom dates are expected as dashed dates.
    Row marked = record45();
    marked["SUPERA"] = QStringLiteral("T");
    marked["SUBA"] = QStringLiteral("T");
    marked["SUPERB"] = QStringLiteral("T");
    marked["CUSTOMD1"] = QStringLiteral("19991231");
    marked["CUSTOMD2"] = QStringLiteral("20010203");
    marked["LOCATION"] = QStringLiteral("Den");
    // Without script flags or custom dates, the expected scripts are 0 and the custom dates NULL,
    // shown empty through COALESCE.
    Row plain{{"RECNUM", "18"}, {"ARTISTA", "Cline, Patsy"}, {"DISPARTA", "Patsy Cline"}, {"DISPARTIST", "Patsy Cline"},
              {"TITLEA1", "Crazy"}, {"LOCATION", "Hall"}};
    // A 78 row with only SUBB, expected as scripts 0 and 2 and the location "Den - 78".
    Row shellac{{"RECNUM", "19"}, {"ARTISTA", "Cline, Patsy"}, {"DISPARTA", "Patsy Cline"}, {"TITLEA1", "Walkin'"},
                {"SUBB", "T"}, {"LOCATION", "Den"}};
    DbfFixtures::Version5Installation v;
    v.records45 = QList<Row>{marked, plain};
    v.records78 = QList<Row>{shellac};
    // Two locations of one name: a record goes with the one of its speed.
    v.locations = QList<Row>{{{"JUKENAME", "Den"}, {"RECTYPE", "45"}},
                             {{"JUKENAME", "Den"}, {"RECTYPE", "78"}},
                             {{"JUKENAME", "Hall"}, {"RECTYPE", "45"}}};
    ASSERT_TRUE(DbfFixtures::writeVersion5(installation(), v));
    // The records already in the catalogue keep their location.
    QSqlQuery(db.db()).exec("UPDATE recs SET LOCATION = 'Den', ASCRIPT = 1");
    // Rows already in recs were set to LOCATION 'Den' and ASCRIPT 1. Their count must not be zero,
    // or the later check proves nothing. It is kept as bytes so constData fits the char-based case
    // table.
    const QByteArray kept = valueOf(db.db(), "SELECT COUNT(*) FROM recs").toUtf8();
    ASSERT_NE(kept, QByteArray("0"));

    // replaceExisting is not set, so the rows already in recs stay beside the three imported ones.
    choices.records45 = choices.records78 = choices.locations = true;
    choices.replaceLocations = false; // Add to the locations
    const Version5Import::Result r =
        Version5Import::importInstallation(db.db(), installation(), choices, settings, folders);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.records, 3);

    // Each imported location gets " - " and its type added to its name, and every record goes with
    // the location of its own speed, so "Den" splits into "Den - 45" and "Den - 78". The existing
    // rows keep plain 'Den' and ASCRIPT 1. In the SQL, the doubled quote in 'Walkin''' is the
    // escaped apostrophe.
    const struct { const char *sql; const char *expected; } cases[] = {
        {"SELECT ASCRIPT || '|' || BSCRIPT FROM recs WHERE TITLEA1 = 'Blue Moon'", "2|1"},
        {"SELECT ASCRIPT || '|' || BSCRIPT FROM recs WHERE TITLEA1 = 'Crazy'", "0|0"},
        {"SELECT ASCRIPT || '|' || BSCRIPT FROM recs WHERE TITLEA1 = 'Walkin'''", "0|2"},
        {"SELECT SCUSTOMD1 || '|' || SCUSTOMD2 FROM recs WHERE TITLEA1 = 'Blue Moon'", "1999-12-31|2001-02-03"},
        {"SELECT COALESCE(SCUSTOMD1, '') || '|' || COALESCE(SCUSTOMD2, '') FROM recs WHERE TITLEA1 = 'Crazy'", "|"},
        {"SELECT LOCATION FROM recs WHERE TITLEA1 = 'Blue Moon'", "Den - 45"},
        {"SELECT LOCATION FROM recs WHERE TITLEA1 = 'Walkin'''", "Den - 78"},
        {"SELECT LOCATION FROM recs WHERE TITLEA1 = 'Crazy'", "Hall - 45"},
        {"SELECT COUNT(*) FROM recs WHERE LOCATION = 'Den' AND ASCRIPT = 1", kept.constData()},
        {"SELECT COUNT(*) FROM recs WHERE (ASCRIPT IS NULL OR BSCRIPT IS NULL) AND RECNUM IN (17, 18, 19)", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueOf(db.db(), QLatin1String(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(Version5Test, TheDataFolderIsFoundInAnyLetterCase)
{
    DbfFixtures::Version5Installation v;
    v.records45 = QList<Row>{record45()};
    ASSERT_TRUE(DbfFixtures::writeVersion5(installation(), v));
    // With the data folder renamed to "DATA", survey, checkRecordFile and importInstallation must
    // all still find it.
    ASSERT_TRUE(QDir(installation()).rename("Data", "DATA"));
    const Version5Import::Survey s = Version5Import::survey(installation());
    EXPECT_TRUE(s.dataFolder);
    EXPECT_TRUE(s.records45);
    EXPECT_EQ(Version5Import::checkRecordFile(installation(), "45"), QString());
    choices.records45 = true;
    const Version5Import::Result r =
        Version5Import::importInstallation(db.db(), installation(), choices, settings, folders);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.records, 1);
}

TEST_F(Version5Test, CustomFieldNamesAreCleanedAndCut)
{
    // A name of 200000 characters, far beyond CustomFieldNameWidth, to check that it is cut both
    // in Settings and in the written file.
    const QByteArray longName(200000, 'N');
    DbfFixtures::Version5Installation v;
    v.records45 = QList<Row>{};
    // The explicit length 41 keeps the embedded NUL bytes. The first part holds "[Custom Fields]"
    // (15), CRLF (17), "Text1=" (23), "Pre", NUL, "ss", NUL, "ing" (33), CRLF (35) and "Text2="
    // (41). Date1 has only control bytes, and Number1 has padding spaces.
    v.iniFiles["stylano.ini"] = QByteArray("[Custom Fields]\r\nText1=Pre\0ss\0ing\r\nText2=", 41) + longName
                                + "\r\nDate1=\x01\x02\r\nNumber1=  Paid  \r\n";
    ASSERT_TRUE(DbfFixtures::writeVersion5(installation(), v));
    choices.settings = true;
    const Version5Import::Result r =
        Version5Import::importInstallation(db.db(), installation(), choices, settings, folders);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const CustomFieldNames &n = settings.customFields;
    // The NUL bytes are dropped, joining the pieces into one name.
    EXPECT_EQ(n.text1, QStringLiteral("Pressing"));
    EXPECT_EQ(n.text2, QString(Version5Settings::CustomFieldNameWidth, QLatin1Char('N')));
    EXPECT_EQ(n.date1, QStringLiteral("Date 1")); // nothing left: the default name
    // Surrounding spaces are trimmed.
    EXPECT_EQ(n.number1, QStringLiteral("Paid"));
    // The written settings file must contain no NUL byte and no run of N longer than the width.
    const QByteArray written = fileText(settingsFilePath(folders.data));
    EXPECT_FALSE(written.contains('\0'));
    EXPECT_FALSE(written.contains(QByteArray(Version5Settings::CustomFieldNameWidth + 1, 'N')));
    const IniFile main(settingsFilePath(folders.data));
    EXPECT_EQ(main.readString("Custom Fields", "Text1"), QStringLiteral("Pressing"));

    // cleanCustomFieldName drops tabs inside a name, trims the ends and cuts to 30 characters.
    // After a cut, trailing spaces are trimmed again: 29 a's plus " b" is cut to 29 a's and a
    // space, which leaves 29 a's. 29 a's followed by a non-ASCII character also come back as just
    // the 29 a's.
    const struct { QString given, clean; } names[] = {
        {QStringLiteral("  Mono\tPress  "), QStringLiteral("MonoPress")},
        {QString(40, QLatin1Char('x')) + QStringLiteral("   "), QString(30, QLatin1Char('x'))},
        {QString(29, QLatin1Char('a')) + QStringLiteral(" b"), QString(29, QLatin1Char('a'))},
        {QString(29, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x8E\xB5"), QString(29, QLatin1Char('a'))},
    };
    for (const auto &c : names)
        EXPECT_EQ(Version5Settings::cleanCustomFieldName(c.given), c.clean) << c.given.toStdString();
}
