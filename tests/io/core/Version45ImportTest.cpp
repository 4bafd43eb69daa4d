/*
 * Tests the import of a Version 4.5 record folder into the recs table. Each test writes a DBF
 * fixture into a temporary home and may check the folder with checkFolder. It then runs
 * importFolder against a test database with fixed Choices and Settings, and reads columns back
 * through valueOf. SetUp and TearDown both reset the global session(), because importFolder sets
 * flags there that later tests would otherwise see. The helpers numberOf, scriptOf and
 * recordNumberOf are also called directly with tables of input text and expected results.
 */
#include "app/Session.h"
#include "app/Settings.h"
#include "io/RecordImport.h"
#include "io/Version45Import.h"

#include "DbfFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <optional>

using DbfFixtures::Row;

namespace {

// Runs one query and returns the first column of its first row as text. When no row matches it
// returns "<no row>", so a missing row fails a comparison with a readable value rather than an
// empty string. A failing query is reported with its SQL, but the test goes on.
QString valueOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

struct Version45Test : ::testing::Test
{
    void SetUp() override
    {
        // session() is shared global state; clearing it keeps flags such as dataReplaced and
        // importing from carrying over from an earlier test.
        session() = Session();
        // A fixed import day lets the first test compare SINDATE with a constant string.
        choices.today = QDate(2026, 12, 13);
        choices.location = QStringLiteral("Den");
        // When file numbers are not used, the first imported record is numbered from startNumber,
        // which is why the first test expects RECNUM 500.
        choices.startNumber = 500;
    }
    void TearDown() override { session() = Session(); }
    // importFolder, checkFolder and the findFolder test all work on this path under the temporary
    // home.
    QString folder() const { return home.file(QStringLiteral("Program Files/Stylano")); }

    TempHome home;
    TestDatabase db;
    Settings settings;
    Version45Import::Choices choices;
    ScriptedPrompter prompter;
};

// Builds one 4.5 row with every field filled, using the lower-case 4.5 field names; tests copy it
// and change only the fields they need. The values are picked to show each conversion: "n/a" cost
// becomes 0, "12.50" value becomes 12.5, ep "T" becomes 1, and supera and suba both "T" give
// ASCRIPT 2.
Row fullRecord()
{
    return {{"tstrip", "45"},        {"tstrip1", "Vozoz Zarodir"}, {"tstrip2", "Dor Avuduviruve"},
            {"artist1", "Zarodir, Vozoz"}, {"artist2", "Avuduviruve, Dor"}, {"title1", "Blue Moon"},
            {"title1a", "Of Kentucky"}, {"title2", "Hound Dog"},   {"title2a", "Part 2"},
            {"label", "Sun"},          {"mfg_id", "209"},         {"style", "Rockabilly"},
            {"condition", "VG+"},      {"remarks", "Juke copy"},  {"release1", "1955"},
            {"release2", "1956"},      {"chart1", "3"},           {"chart2", "12"},
            {"value", "12.50"},        {"cost", "n/a"},           {"ep", "T"},
            {"osleeve", "F"},          {"supera", "T"},           {"suba", "T"},
            {"superb", "T"},           {"subb", "F"},             {"custom1", "Mono"},
            {"custom2", "Promo"},      {"custom3", "4711"}};
}

} // namespace

TEST_F(Version45Test, EveryFieldLandsInItsRecordField)
{
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder(), {fullRecord()}));
    // An empty string from checkFolder means the folder passed every check.
    ASSERT_EQ(Version45Import::checkFolder(folder()), QString());
    const Version45Import::Result r = Version45Import::importFolder(db.db(), folder(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 1);

    // Maps each recs column to the text the import should leave there. tstrip1 and tstrip2 go to
    // ARTISTA and ARTISTB, while artist1 and artist2 go to DISPARTA and DISPARTB. DISPARTIST joins
    // the two artists with "/", and SONGA joins title1 and title1a with a space. useFileNumbers is
    // not set here, so RECNUM is the start number 500.
    const struct { const char *column; const char *expected; } cases[] = {
        {"RECNUM", "500"},          {"PB", "45"},
        {"ARTISTA", "Vozoz Zarodir"}, {"ARTISTB", "Dor Avuduviruve"},
        {"DISPARTA", "Zarodir, Vozoz"}, {"DISPARTB", "Avuduviruve, Dor"},
        {"TITLEA1", "Blue Moon"},   {"TITLEA2", "Of Kentucky"},
        {"TITLEB1", "Hound Dog"},   {"TITLEB2", "Part 2"},
        {"LABEL", "Sun"},           {"MFG_ID", "209"},
        {"STYLE", "Rockabilly"},    {"CONDITION", "VG+"},
        {"REMARKS", "Juke copy"},   {"RELEASEA", "1955"},
        {"RELEASEB", "1956"},       {"CHARTA", "3"},
        {"CHARTB", "12"},           {"RECVAL", "12.5"},
        {"RECCOST", "0"},           {"EP", "1"},
        {"OSLEEVE", "0"},           {"ASCRIPT", "2"}, // superscript and subscript: 2 wins
        {"BSCRIPT", "1"},           {"CUSTOMS1", "Mono"},
        {"CUSTOMS2", "Promo"},      {"LOCATION", "Den"},
        {"RECQTY", "1"},            {"PRINT", "0"},
        {"WISH", "0"},              {"SINDATE", "2026-12-13"},
        {"DISPARTIST", "Vozoz Zarodir/Dor Avuduviruve"}, {"SONGA", "Blue Moon Of Kentucky"},
    };
    // Each column is read from the single Blue Moon row. The column name is streamed on failure so
    // the failing case is named.
    for (const auto &c : cases)
        EXPECT_EQ(valueOf(db.db(), QStringLiteral("SELECT %1 FROM recs WHERE TITLEA1 = 'Blue Moon'").arg(c.column)),
                  QLatin1String(c.expected))
            << c.column;
}

TEST_F(Version45Test, NumbersScriptsAndFileRecordNumbers)
{
    // numberOf accepts only plain decimal text and falls back to 0 for anything else. Surrounding
    // spaces are allowed (" 7 " gives 7), but a currency sign, a comma decimal, "n/a" or empty
    // text all give 0.
    const struct { const char *text; double number; } numbers[] = {
        {"12.50", 12.5}, {" 7 ", 7}, {"", 0}, {"n/a", 0}, {"$3", 0}, {"1,50", 0}};
    for (const auto &c : numbers)
        EXPECT_DOUBLE_EQ(Version45Import::numberOf(QLatin1String(c.text)), c.number) << c.text;
    // scriptOf maps two flags to 0, 1 or 2. The second flag wins when both are set, which matches
    // ASCRIPT 2 for a row with both supera and suba.
    EXPECT_EQ(Version45Import::scriptOf(false, false), 0);
    EXPECT_EQ(Version45Import::scriptOf(true, false), 1);
    EXPECT_EQ(Version45Import::scriptOf(false, true), 2);
    EXPECT_EQ(Version45Import::scriptOf(true, true), 2);

    // A second row with a blank tstrip1 and custom3 set to 12. With useFileNumbers on, the two
    // rows get RECNUM 4711 and 12 from their custom3 fields.
    Row noArtist = fullRecord();
    noArtist["tstrip1"] = QString();
    noArtist["title1"] = QStringLiteral("Lonely Street");
    noArtist["custom3"] = QStringLiteral("12");
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder(), {fullRecord(), noArtist}));
    choices.useFileNumbers = true;
    // replaceExisting clears the rows already in recs, which is why exactly 2 rows remain and
    // dataReplaced is set afterwards.
    choices.replaceExisting = true;
    const Version45Import::Result r = Version45Import::importFolder(db.db(), folder(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()); // the blank artist is not refused
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM recs"), QStringLiteral("2"));
    EXPECT_EQ(valueOf(db.db(), "SELECT RECNUM FROM recs WHERE TITLEA1 = 'Blue Moon'"), QStringLiteral("4711"));
    // the completion pass fills the A side artist from the B side
    EXPECT_EQ(valueOf(db.db(), "SELECT CAST(RECNUM AS INTEGER) || ' ' || ARTISTA FROM recs WHERE TITLEA1 = 'Lonely Street'"),
              QStringLiteral("12 Dor Avuduviruve"));
    // After the import the session shows the data as replaced and no longer marks an import as
    // running.
    EXPECT_TRUE(session().dataReplaced);
    EXPECT_FALSE(session().importing);
}

TEST_F(Version45Test, MissingWrongOrEmptyFilesAreRefused)
{
    // Nothing has been written yet, so checkFolder reports that no data file exists. Only the
    // start of the message is compared.
    const QString missing = Version45Import::checkFolder(folder());
    EXPECT_TRUE(missing.startsWith(QStringLiteral("No 4.5 data file was found in the folder\n"))) << missing.toStdString();

    // Removing the last field of the 4.5 layout gives a file whose structure checkFolder refuses
    // as not a valid Version 4.5 file.
    QList<DbfFixtures::Field> fields = DbfFixtures::version45Fields();
    fields.removeLast();
    // The folder does not exist yet, as the first check showed, so it is created before the file
    // is written into it.
    QDir().mkpath(folder());
    ASSERT_TRUE(DbfFixtures::write(QDir(folder()).filePath("records.dbf"), {fields, {fullRecord()}}));
    EXPECT_EQ(Version45Import::checkFolder(folder()),
              QStringLiteral("The record file is not a valid Version 4.5 file.\nThe Import procedure can not be "
                             "performed."));

    // With the extra {0} argument, checkFolder reports the written file as empty.
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder(), {fullRecord()}, {0}));
    EXPECT_EQ(Version45Import::checkFolder(folder()),
              QStringLiteral("The record file is empty.\nThe Import procedure can not be performed."));
    // An import of the refused folder must fail and leave recs untouched; the row counts before
    // and after are compared.
    const QString before = valueOf(db.db(), "SELECT COUNT(*) FROM recs");
    EXPECT_FALSE(Version45Import::importFolder(db.db(), folder(), choices, settings).ok);
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM recs"), before);
}

TEST_F(Version45Test, TheDefaultFoldersAreLookedForUnderTheDriveStandIn)
{
    // With neither known folder present, findFolder returns an empty string. Once both exist,
    // "Program Files/Stylano" is returned instead of the "(x86)" folder.
    EXPECT_EQ(Version45Import::findFolder(home.path()), QString());
    QDir().mkpath(home.file(QStringLiteral("Program Files (x86)/Stylano")));
    EXPECT_EQ(Version45Import::findFolder(home.path()), home.file(QStringLiteral("Program Files (x86)/Stylano")));
    QDir().mkpath(folder());
    EXPECT_EQ(Version45Import::findFolder(home.path()), folder());
}

TEST_F(Version45Test, FileRecordNumbersMustBeFiniteAndInRange)
{
    // recordNumberOf refuses a number it cannot use as a RECNUM: infinities, nan, 1e300 and
    // anything outside 0 to 100000000 give no value. "12.0" is accepted as 12. Empty or
    // non-numeric text gives 0 rather than no value, so only numeric text out of range is refused.
    const struct { const char *text; std::optional<qint64> number; } numbers[] = {
        {"4711", 4711}, {" 12 ", 12}, {"12.0", 12}, {"0", 0}, {"100000000", 100000000},
        {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt}, {"1e300", std::nullopt},
        {"100000001", std::nullopt}, {"-3", std::nullopt}, {"", 0}, {"n/a", 0},
    };
    for (const auto &c : numbers)
        EXPECT_EQ(Version45Import::recordNumberOf(QLatin1String(c.text)), c.number) << c.text;

    choices.useFileNumbers = true;
    // For each bad custom3 in the second row, the whole import must fail with an error that names
    // the record's position, the file name and the bad text.
    for (const char *bad : {"inf", "1e300"}) {
        Row broken = fullRecord();
        broken["custom3"] = QLatin1String(bad);
        ASSERT_TRUE(DbfFixtures::writeVersion45(folder(), {fullRecord(), broken}));
        // Count, lowest and highest RECNUM joined into one string serve as a snapshot; an
        // unchanged snapshot shows that the first, valid row was not kept either.
        const QString before = valueOf(db.db(), "SELECT COUNT(*) || '|' || MIN(RECNUM) || '|' || MAX(RECNUM) FROM recs");
        const Version45Import::Result r = Version45Import::importFolder(db.db(), folder(), choices, settings);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_TRUE(r.error.contains(QStringLiteral("Record 2 of the file"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("records.dbf"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(bad))) << r.error.toStdString();
        EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) || '|' || MIN(RECNUM) || '|' || MAX(RECNUM) FROM recs"), before);
    }
    // The same file numbered from the entered number imports.
    choices.useFileNumbers = false;
    // With file numbers off, custom3 is not used for numbering, so the same file imports. The next
    // query checks that no RECNUM lies outside 0 to 100000000.
    EXPECT_TRUE(Version45Import::importFolder(db.db(), folder(), choices, settings).ok);
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM recs WHERE RECNUM < 0 OR RECNUM > 100000000"), QStringLiteral("0"));
}

TEST_F(Version45Test, ASideArtistFromTheBSideGetsAFileName)
{
    // bOnly has no A-side artist in either field, so both A-side fields must be filled from the B
    // side.
    Row bOnly = fullRecord();
    bOnly["tstrip1"] = QString();
    bOnly["artist1"] = QString();
    bOnly["title1"] = QStringLiteral("Lonely Street");
    // noFileNames keeps its A-side name in tstrip1 but has no file names in artist1 or artist2, so
    // the import must build DISPARTA and DISPARTB itself. With removeThe on, "The Platters" is
    // expected to get "Platters" as its file name.
    Row noFileNames = fullRecord();
    noFileNames["artist1"] = QString();
    noFileNames["artist2"] = QString();
    noFileNames["tstrip2"] = QStringLiteral("The Platters");
    noFileNames["title1"] = QStringLiteral("Only You");
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder(), {bOnly, noFileNames}));
    settings.prefs.removeThe = true;
    choices.replaceExisting = true;
    const Version45Import::Result r = Version45Import::importFolder(db.db(), folder(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Expected ARTISTA|DISPARTA|ARTISTB|DISPARTB for each title. For Only You, DISPARTA "Zarodir,
    // Vozoz" is expected to be built from the display name in ARTISTA.
    const struct { const char *title; const char *expected; } cases[] = {
        {"Lonely Street", "Dor Avuduviruve|Avuduviruve, Dor|Dor Avuduviruve|Avuduviruve, Dor"},
        {"Only You", "Vozoz Zarodir|Zarodir, Vozoz|The Platters|Platters"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueOf(db.db(), QStringLiteral("SELECT ARTISTA || '|' || DISPARTA || '|' || ARTISTB || '|' || DISPARTB"
                                                  " FROM recs WHERE TITLEA1 = '%1'").arg(QLatin1String(c.title))),
                  QLatin1String(c.expected))
            << c.title;
    // Every artist that the import touched must end up in ARTISTS with a non-blank ARTFILE.
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM ARTISTS WHERE trim(COALESCE(ARTFILE, '')) = ''"
                               " AND ARTNAME IN ('Dor Avuduviruve', 'Vozoz Zarodir', 'The Platters')"), QStringLiteral("0"));
    EXPECT_EQ(valueOf(db.db(), "SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Dor Avuduviruve'"),
              QStringLiteral("Avuduviruve, Dor"));
}
