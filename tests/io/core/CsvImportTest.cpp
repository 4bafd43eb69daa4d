/*
 * Tests the CSV import and export of the record catalogue against a SQLite test database. A file
 * is staged into IMPORTDATA through an Assignment of file columns to fields. RecordImport then
 * turns the staged rows into numbered recs rows and adds missing artists, and RecordExport writes
 * recs back out. Helpers build the shared assignment for collection.csv and read query results as
 * rows of strings, so whole tables can be compared. Several tests check that the fast whole import
 * equals the append, completion and artist steps run one after another, and that a failure leaves
 * staging or catalogue as it was.
 */
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordAppender.h"
#include "io/RecordExport.h"
#include "io/RecordImport.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ImportFields;

namespace {

// Resolves a test data file under the io folder through TempHome, so each test names only the
// file.
QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

// collection.csv: RPM, Artists (combined), Side A, Side B, Label, Cat #, Year, Shelf
Assignment collectionFields()
{
    // Column numbers count from 1 in the order listed in the comment above, so Artists is column
    // 2. Speed is set through setRpmItemIndex rather than through column. Combined and split
    // artists make staging divide the one artist column into A and B artists, as the first test's
    // expected rows show.
    Assignment a;
    a.setRpmItemIndex(1 + 2);
    a.column[ArtistA] = 2;
    a.artistsCombined = true;
    a.splitArtists = true;
    a.column[TitleA1] = 3;
    a.column[TitleB1] = 4;
    a.column[Label] = 5;
    a.column[MfgId] = 6;
    a.column[ReleaseA] = 7;
    a.column[Location] = 8;
    return a;
}

// Returns every result row as a list of strings. A failed exec is only a non-fatal expectation and
// yields an empty list. A NULL value turns into empty text here, so tests that must tell NULL from
// '' select quote() and typeof() instead.
QList<QStringList> rows(const QSqlDatabase &db, const QString &sql)
{
    QList<QStringList> out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}

int count(const QSqlDatabase &db, const QString &table)
{
    // Reads the single COUNT(*) cell. If the query fails, the empty result turns into 0 through
    // value(0) and toInt. The table name is pasted into the SQL, so callers pass fixed names only.
    return rows(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).value(0).toInt();
}

// Each test gets a fresh TestDatabase, default Settings and Choices. The session flags live
// outside the fixture and are reset around every test.
struct ImportFixture : ::testing::Test
{
    void SetUp() override
    {
        // session() outlives a test. Without this reset, a test that replaced the catalogue would
        // make the next replacing import refuse with replacedAgainMessage.
        session().dataReplaced = false;
        session().importing = false;
        // A fixed "today" makes the SINDATE and SMODDATE values of imported records predictable in
        // the expected rows.
        choices.today = QDate(2026, 12, 13);
    }
    // Cleared again so that plain TEST cases, which do not use this fixture, never start with a
    // replaced catalogue.
    void TearDown() override { session().dataReplaced = false; }

    RecordImport::Result stageAndImport(const char *file, const Assignment &a)
    {
        // A failed staging is only an expectation here, so importStaged still runs on whatever
        // staging the database holds.
        const ImportStaging::Result staged = ImportStaging::stageCsvFile(db.db(), fixture(file), ',', a, false);
        EXPECT_TRUE(staged.ok) << staged.error.toStdString();
        return RecordImport::importStaged(db.db(), choices, settings);
    }

    TestDatabase db;
    Settings settings;
    RecordImport::Choices choices;
    ScriptedPrompter prompter;
};

} // namespace

// Checks only the staging step: values stored as read from the CSV, quoting and embedded line
// breaks kept, combined artists split, and file names built as "surname, first names".
TEST_F(ImportFixture, StagingReadsValuesAsCsvAndSplitsCombinedArtists)
{
    const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',',
                                                                collectionFields(), false);
    // The file has six data lines, but an empty line and a line of empty values are dropped, which
    // leaves 4.
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The empty line and the line of empty values are not staged.
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(rows(db.db(), "SELECT RPM, ARTISTA, ARTISTB, TITLEA1, TITLEB1, LABEL, MFG_ID, RELEASEA, LOCATION,"
                            " FILEA, FILEB FROM IMPORTDATA ORDER BY rowid"),
              (QList<QStringList>{
                  {"45", "Vozoz Zarodir", "Dor Avuduviruve", "Hound \"Dog\"", "Blue Moon", "Sun", "209", "1955",
                   "Box 1", "Zarodir, Vozoz", "Avuduviruve, Dor"},
                  {"78", "Peter, Paul And Mary", "Peter, Paul And Mary", "Blowin' In The Wind", "Line One\nLine Two",
                   "Warner", "5368", "1963", "Box 2", "Peter, Paul And Mary", "Peter, Paul And Mary"},
                  // a short line stages empty values for its missing columns
                  {"45", "Buddy Holly", "Buddy Holly", "Peggy Sue", "Everyday", "", "", "", "", "Holly, Buddy",
                   "Holly, Buddy"},
                  // values beyond the header are ignored
                  {"45", "The Who", "The Who", "My Generation", "Shout And Shimmy", "Brunswick", "05944", "1965",
                   "Box 1", "Who, The", "Who, The"}}));
}

// Stages collection.csv first, then tries two unreadable files. Each must fail, name the file in
// its error and leave the 4 rows staged earlier.
TEST_F(ImportFixture, AFileThatCannotBeReadLeavesThePreviousStaging)
{
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
    Assignment a;
    a.setRpmItemIndex(1);
    a.column[ArtistA] = 1;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    a.artistsCombined = true;
    // One file has an unclosed quote and the other holds binary data. The assignment differs from
    // the first staging, so the kept rows are clearly the earlier ones.
    for (const char *bad : {"unclosed-quote.csv", "binary.csv"}) {
        const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), fixture(bad), ',', a, false);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_TRUE(r.error.contains(QLatin1String(bad))) << r.error.toStdString();
        EXPECT_EQ(ImportStaging::stagedCount(db.db()), 4) << bad;
    }
}

// Calls completeValues directly on in-memory values, with no file. A single name is copied to the
// B artist. A name holding the separator is split at the whole " // ", not at single slashes.
TEST_F(ImportFixture, CombinedArtistsWithoutSeparatorOrSplit)
{
    Assignment a;
    a.artistsCombined = true;
    a.splitArtists = true;
    a.artistSeparator = QStringLiteral(" // ");
    ImportStaging::Values v;
    v[ArtistA] = QStringLiteral("Sam Cooke");
    ImportStaging::completeValues(v, a, true);
    // With no separator in "Sam Cooke", the B side repeats the A artist, and the file name
    // reverses it to "Cooke, Sam".
    EXPECT_EQ(v[ArtistB], QStringLiteral("Sam Cooke"));
    EXPECT_EQ(v[FileA], QStringLiteral("Cooke, Sam"));

    v = {};
    v[ArtistA] = QStringLiteral("The Ronettes // Bobby Vee");
    ImportStaging::completeValues(v, a, true);
    EXPECT_EQ(v[ArtistA], QStringLiteral("The Ronettes"));
    EXPECT_EQ(v[ArtistB], QStringLiteral("Bobby Vee")); // the whole separator is taken out
    EXPECT_EQ(v[FileA], QStringLiteral("Ronettes"));    // remove THE is on
}

// The whole import appends after the existing demo record. It numbers the new records
// consecutively, fills images, counts and dates, and adds the new artists to the artist list.
TEST_F(ImportFixture, ImportAddsNumberedCompletedRecordsAndRebuildsTheArtists)
{
    // The demo record was there before: it keeps its own copies and strip name flag.
    QSqlQuery(db.db()).exec("UPDATE recs SET PNUM = 3, PBNUM = 1, RECNUM = 1234");
    // nextConsecutiveNumber gives the highest RECNUM plus one: the demo record was just set to
    // 1234, so 1235.
    choices.startNumber = RecordImport::nextConsecutiveNumber(db.db());
    EXPECT_EQ(choices.startNumber, 1235);
    // Default images are chosen by speed: the 45 image for 45 rows and the 78 image for the 78
    // row. The star image goes on every new record.
    settings.prefs.def45Image = QStringLiteral("Red 1.BMP");
    settings.prefs.def78Image = QStringLiteral("Shellac.BMP");
    settings.prefs.defStarImage = QStringLiteral("GoldStar.GIF");

    const RecordImport::Result r = stageAndImport("collection.csv", collectionFields());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 4);
    // PNUM 1, PBNUM 0 and PRINT 0 on the new rows, against 3 and 1 on the demo record, show that
    // imported records get their own flags.
    EXPECT_EQ(rows(db.db(), "SELECT RECNUM, PB, ARTISTA, ARTISTB, DISPARTIST, DISPARTA, SONGB, LOCATION, BIMAGE,"
                            " SIMAGE, PNUM, PBNUM, SINDATE, SMODDATE, PRINT FROM recs WHERE RECNUM > 1234 ORDER BY RECNUM"),
              (QList<QStringList>{
                  {"1235", "45", "Vozoz Zarodir", "Dor Avuduviruve", "Vozoz Zarodir/Dor Avuduviruve", "Zarodir, Vozoz",
                   "Blue Moon", "Box 1", "Red 1.BMP", "GoldStar.GIF", "1", "0", "2026-12-13", "2026-12-13", "0"},
                  {"1236", "78", "Peter, Paul And Mary", "Peter, Paul And Mary", "Peter, Paul And Mary",
                   "Peter, Paul And Mary", "Line One\nLine Two", "Box 2", "Shellac.BMP", "GoldStar.GIF", "1", "0",
                   "2026-12-13", "2026-12-13", "0"},
                  {"1237", "45", "Buddy Holly", "Buddy Holly", "Buddy Holly", "Holly, Buddy", "Everyday", "",
                   "Red 1.BMP", "GoldStar.GIF", "1", "0", "2026-12-13", "2026-12-13", "0"},
                  {"1238", "45", "The Who", "The Who", "The Who", "Who, The", "Shout And Shimmy", "Box 1", "Red 1.BMP",
                   "GoldStar.GIF", "1", "0", "2026-12-13", "2026-12-13", "0"}}));
    // The demo record's PNUM and PBNUM, set before the import, are left unchanged.
    EXPECT_EQ(rows(db.db(), "SELECT PNUM, PBNUM FROM recs WHERE RECNUM = 1234"), (QList<QStringList>{{"3", "1"}}));
    // Every new record owns one copy, as a record added by hand does.
    EXPECT_EQ(rows(db.db(), "SELECT DISTINCT RECQTY FROM recs WHERE RECNUM > 1234"), (QList<QStringList>{{"1"}}));
    // The artist list gains the new records' artists, once each.
    const QList<QStringList> artists = rows(db.db(), "SELECT ARTNAME, ARTFILE FROM ARTISTS ORDER BY ARTNAME");
    EXPECT_TRUE(artists.contains(QStringList{"Dor Avuduviruve", "Avuduviruve, Dor"}));
    EXPECT_EQ(artists.count(QStringList{"Buddy Holly", "Holly, Buddy"}), 1);
    // Four records took 1235 to 1238, so the next free number is 1239.
    EXPECT_EQ(RecordImport::nextConsecutiveNumber(db.db()), 1239);
}

// A chosen location overrides every row's CSV location. Replacing deletes the old catalogue, so
// numbering from 1000 leaves exactly four records.
TEST_F(ImportFixture, LocationChoiceAndReplacingTheCatalogue)
{
    // The first location offered is the choice that keeps each row's own CSV location.
    EXPECT_EQ(RecordImport::importLocations(db.db()).first(), QStringLiteral("<Use CSV Data>"));
    choices.location = QStringLiteral("Garage");
    choices.replaceExisting = true;
    choices.startNumber = 1000;
    const RecordImport::Result r = stageAndImport("collection.csv", collectionFields());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT RECNUM, LOCATION FROM recs ORDER BY RECNUM"),
              (QList<QStringList>{{"1000", "Garage"}, {"1001", "Garage"}, {"1002", "Garage"}, {"1003", "Garage"}}));
    // The session flag recorded here is what makes the second replacing import below refuse to
    // run.
    EXPECT_TRUE(session().dataReplaced);

    // A second replacement in the same run is refused and changes nothing.
    const RecordImport::Result again = RecordImport::importStaged(db.db(), choices, settings);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, RecordImport::replacedAgainMessage());
    EXPECT_EQ(count(db.db(), "recs"), 4);
}

// Makes the last step fail after the delete and the append, and checks that the whole import is
// one transaction: records, artists and both session flags end up as they were.
TEST_F(ImportFixture, AFailingStepLeavesTheCatalogueAsItWas)
{
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
    const QList<QStringList> before = rows(db.db(), "SELECT * FROM recs");
    const QList<QStringList> artistsBefore = rows(db.db(), "SELECT * FROM ARTISTS");
    // The artist list cannot be written: the import fails after the
    // records were deleted and appended, and all of it is rolled back.
    QSqlQuery(db.db()).exec("CREATE TRIGGER no_artists BEFORE INSERT ON ARTISTS BEGIN SELECT RAISE(ABORT, 'artist list locked'); END");
    choices.replaceExisting = true;
    const RecordImport::Result r = RecordImport::importStaged(db.db(), choices, settings);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("artist list locked"))) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT * FROM recs"), before);
    EXPECT_EQ(rows(db.db(), "SELECT * FROM ARTISTS"), artistsBefore);
    EXPECT_FALSE(session().dataReplaced);
    EXPECT_FALSE(session().importing);
}

// Round trip: two records with quotes, commas, CRLF inside a value, Cyrillic and accented text are
// exported, then staged and imported into an empty database. The compared columns must match
// exactly.
TEST_F(ImportFixture, ExportThenImportGivesTheSameRecords)
{
    // A catalogue with awkward values, exported and imported into an empty one.
    QSqlQuery q(db.db());
    q.exec("DELETE FROM recs");
    q.prepare("INSERT INTO recs (RECNUM, ARTISTA, ARTISTB, TITLEA1, TITLEB1, LABEL, MFG_ID, RELEASEA, RELEASEB, PB,"
              " DISPARTA, DISPARTB, INDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QList<QVariantList> records = {
        {7, "Peter, Paul And Mary", "Peter, Paul And Mary", "Puff (The \"Magic\" Dragon)", "Pretty Mary", "Warner",
         "5348", "1963-03-01", "1963", "45", "Peter, Paul And Mary", "Peter, Paul And Mary", "2020-01-31"},
        {8, "Муслим Магомаев", "Édith Piaf", "Свадьба", "La Vie\r\nEn Rose", "Мелодия", "С62-123", "1971", "", "78",
         "Магомаев, Муслим", "Piaf, Édith", "2021-02-28"},
    };
    for (const QVariantList &r : records) {
        for (const QVariant &v : r)
            q.addBindValue(v);
        // The prepared INSERT is reused: each exec consumes the bound values, so the next record
        // binds its own 13 values.
        ASSERT_TRUE(q.exec());
    }
    TempHome home;
    const RecordExport::Result exported =
        RecordExport::exportRecords(db.db(), home.file("Exports"), QStringLiteral("round"), ',', true);
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();

    // The field list that matches the export's column order.
    QStringList names;
    QSqlQuery cols(db.db());
    cols.exec("SELECT * FROM recs LIMIT 0");
    // Maps recs column names to staging field names. PB is read as the speed, and the display
    // artist columns as the file name fields.
    const QHash<QString, QString> staging{{"ARTISTA", "ARTISTA"}, {"ARTISTB", "ARTISTB"}, {"TITLEA1", "TITLEA1"},
                                          {"TITLEB1", "TITLEB1"}, {"LABEL", "LABEL"}, {"MFG_ID", "MFG_ID"},
                                          {"RELEASEA", "RELEASEA"}, {"RELEASEB", "RELEASEB"}, {"PB", "RPM"},
                                          {"DISPARTA", "FILEA"}, {"DISPARTB", "FILEB"}};
    for (int i = 0; i < cols.record().count(); ++i)
        names << staging.value(cols.record().fieldName(i).toUpper(), QStringLiteral("-"));
    QString error;
    // parseFieldList returns an empty result and fills error when the list cannot be read, so the
    // dereference below only happens after the check.
    const auto a = parseFieldList(names.join(QLatin1Char(',')), &error);
    ASSERT_TRUE(a) << error.toStdString();

    TestDatabase target;
    QSqlQuery(target.db()).exec("DELETE FROM recs");
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(target.db(), exported.path, ',', *a, false);
    ASSERT_TRUE(staged.ok) << staged.error.toStdString();
    // Starting at 7 gives the imported records the same RECNUM values as the source records 7 and
    // 8, so ORDER BY RECNUM pairs them.
    choices.startNumber = 7;
    ASSERT_TRUE(RecordImport::importStaged(target.db(), choices, settings).ok);
    const QString compare = QStringLiteral("SELECT RECNUM, ARTISTA, ARTISTB, TITLEA1, TITLEB1, LABEL, MFG_ID,"
                                           " RELEASEA, RELEASEB, PB, DISPARTA, DISPARTB FROM recs ORDER BY RECNUM");
    EXPECT_EQ(rows(target.db(), compare), rows(db.db(), compare));
}

// baseName trims blanks and keeps the text before the first dot, so "a.b.c" gives "a". Any path
// part, drive prefix or ".." yields an empty name. The error is set exactly when the result is
// empty.
TEST(RecordExport, FileNameRules)
{
    struct Case { const char *typed; const char *base; };
    for (const Case c : {Case{"records.txt", "records"}, Case{"  My Records  ", "My Records"},
                         Case{"a.b.c", "a"}, Case{"../outside", ""}, Case{"sub/name", ""},
                         Case{"C:name", ""}, Case{"..", ""}, Case{"", ""}}) {
        QString error;
        EXPECT_EQ(RecordExport::baseName(QString::fromUtf8(c.typed), &error), QString::fromUtf8(c.base)) << c.typed;
        EXPECT_EQ(error.isEmpty(), *c.base != 0) << c.typed;
    }
    // nameAccepted refuses the placeholder text and an empty name but takes a plain name.
    EXPECT_FALSE(RecordExport::nameAccepted(QStringLiteral("<Enter File Name>")));
    EXPECT_FALSE(RecordExport::nameAccepted(QString()));
    EXPECT_TRUE(RecordExport::nameAccepted(QStringLiteral("records")));
}

// Exports with a tab separator into a nested folder. The typed extension is replaced by .CSV,
// every line ends in CRLF, there is no header line, and every column is written.
TEST(RecordExport, WritesEveryColumnWithTheChosenSeparator)
{
    TestDatabase db;
    TempHome home;
    // The title holds both the separator and quotes, so it must be written quoted with its quotes
    // doubled. RECCOST checks that a number is written as plain text between separators.
    QSqlQuery(db.db()).exec("UPDATE recs SET TITLEA1 = 'Tab\tand \"quote\"', RECCOST = 2.5");
    const RecordExport::Result r =
        RecordExport::exportRecords(db.db(), home.file("Exports/deeper"), QStringLiteral("records.txt"), '\t', false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.path.endsWith(QStringLiteral("Exports/deeper/records.CSV")));
    QFile f(r.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("RECNUM")); // no header line
    QList<QStringList> lines;
    // Parsing the output back with the same tab separator must give one line with the original
    // title as its third value.
    Csv::parseText(QString::fromUtf8(bytes), '\t', [&lines](const QStringList &v, int) {
        lines << v;
        return true;
    });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), rows(db.db(), "SELECT * FROM recs").value(0).size());
    EXPECT_EQ(lines[0].value(2), QStringLiteral("Tab\tand \"quote\""));
    EXPECT_TRUE(bytes.contains("\"Tab\tand \"\"quote\"\"\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\t2.5\t"));
}

// Imports 6000 generated rows. The recs indexes must be the same set afterwards, the database must
// pass integrity_check, and a NOCASE lookup must still find a late row.
TEST_F(ImportFixture, ALargeImportKeepsTheRecordTableIndexes)
{
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'recs'"
                                           " ORDER BY name");
    const QList<QStringList> before = rows(db.db(), indexes);
    ASSERT_FALSE(before.isEmpty());
    TempHome home;
    QFile file(home.file("large.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Artist,Title A,Title B\r\n");
    // Each line is "Artist i,Song i A,Song i B", so the last row has artist "Artist 5999", which
    // the final query looks up in lower case.
    for (int i = 0; i < 6000; ++i)
        file.write(QStringLiteral("Artist %1,Song %1 A,Song %1 B\r\n").arg(i).toUtf8());
    file.close();
    Assignment a;
    a.setRpmItemIndex(1);
    a.column[ArtistA] = 1;
    a.artistsCombined = true;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), file.fileName(), ',', a, false).ok);
    // No speed column is assigned, so a fixed speed is chosen for all rows.
    choices.fixedSpeed = QStringLiteral("45");
    const RecordImport::Result r = RecordImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 6000);
    EXPECT_EQ(rows(db.db(), indexes), before);
    EXPECT_EQ(rows(db.db(), "PRAGMA integrity_check"), (QList<QStringList>{{"ok"}}));
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA FROM recs WHERE ARTISTA = 'artist 5999' COLLATE NOCASE"),
              (QList<QStringList>{{"Artist 5999"}}));
}

TEST_F(ImportFixture, TheWholeImportGivesWhatItsStepsGiveOneAfterTheOther)
{
    // importStaged gives each record the completion pass's values while
    // appending it; the records must be exactly those of the append
    // followed by the completion pass, down to NULL against empty text and
    // the stored type of every value.
    settings.prefs.def45Image = QStringLiteral("Red 1.BMP");
    settings.prefs.def78Image = QString();
    settings.prefs.defStarImage = QStringLiteral("GoldStar.GIF");
    settings.info.infoAStyle = 2;
    settings.info.infoA1Index = 0;
    settings.info.infoA2Index = 1;
    settings.info.infoASep = 1;
    choices.startNumber = 5000;
    // Writes the rows straight into IMPORTDATA with the staging Writer inside one transaction,
    // skipping CSV reading, so padded and blank values arrive unchanged. clear empties any earlier
    // staging first.
    auto stage = [](const QSqlDatabase &target) {
        // Other imports stage values as their files hold them: padded,
        // blank or only spaces.
        const QList<QStringList> lines = {
            {"Fats Domino", "Fats Domino", "Blueberry Hill", "Honey Chile", "45"},
            {"", " Ruth Brown ", "Mama", "Teardrops", "78"},
            {"   ", "", "Side A", "Side B", "33"},
            {"Etta James ", "", "At Last", "", ""},
            {"", "", "", "", "45 "},
            {"Peter, Paul And Mary", "Muslim Magomaev", "Puff", "Свадьба", "45"},
            {"Same", "Same", "A", "B", "78"},
        };
        QSqlDatabase conn = target;
        EXPECT_TRUE(conn.transaction());
        ImportStaging::Writer writer(target);
        QString error;
        EXPECT_TRUE(writer.clear(&error));
        for (const QStringList &l : lines) {
            ImportStaging::Values v;
            v[ArtistA] = l[0];
            v[ArtistB] = l[1];
            v[TitleA1] = l[2];
            v[TitleB1] = l[3];
            v[Rpm] = l[4];
            v[Label] = QStringLiteral("Label ") + l[2];
            EXPECT_TRUE(writer.add(v, &error)) << error.toStdString();
        }
        EXPECT_TRUE(conn.commit());
    };
    // The same staging goes into two databases: one gets the whole import, the other the separate
    // steps.
    stage(db.db());
    const RecordImport::Result whole = RecordImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    // The two rows without any artist are left out and counted.
    EXPECT_EQ(whole.imported, 5);
    EXPECT_EQ(whole.withoutArtist, 2);

    TestDatabase steps;
    stage(steps.db());
    // highestRloc before the append marks where the new records start. Both later steps take it,
    // so they only touch records added by this append.
    const qint64 before = RecordImport::highestRloc(steps.db());
    QString error;
    int withoutArtist = 0;
    ASSERT_EQ(RecordImport::appendStagedRecords(steps.db(), choices, settings, &error, &withoutArtist), 5)
        << error.toStdString();
    EXPECT_EQ(withoutArtist, 2);
    ASSERT_TRUE(RecordImport::completeImportedRecords(steps.db(), before, settings, &error)) << error.toStdString();
    ASSERT_TRUE(RecordImport::addMissingArtists(steps.db(), before, &error)) << error.toStdString();

    QStringList quoted;
    QSqlQuery cols(db.db());
    cols.exec("SELECT * FROM recs LIMIT 0");
    for (int i = 0; i < cols.record().count(); ++i)
        quoted << QStringLiteral("quote(%1) || ':' || typeof(%1)").arg(cols.record().fieldName(i));
    const QString all = QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(quoted.join(QLatin1String(", ")));
    const QList<QStringList> records = rows(db.db(), all);
    // 6 rows: the demo record already in the database plus the 5 imported.
    EXPECT_EQ(records.size(), 6);
    EXPECT_EQ(records, rows(steps.db(), all));
    EXPECT_EQ(rows(db.db(), "SELECT * FROM ARTISTS ORDER BY rowid"), rows(steps.db(), "SELECT * FROM ARTISTS ORDER BY rowid"));
    // RECNUM 5000 is the first row, and the skipped spaces-only row takes no number, so 5001 and
    // 5002 are the A-less and B-less rows. A missing side is filled from the other side trimmed,
    // while a present value stays padded. DISPARTIST joins both sides as stored. BIMAGE is NULL
    // for both: the 78 image is empty, and the last row has no speed.
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA, ARTISTB, DISPARTIST, quote(BIMAGE) FROM recs WHERE RECNUM >= 5001 AND RECNUM <= 5002"
                            " ORDER BY RECNUM"),
              (QList<QStringList>{{"Ruth Brown", " Ruth Brown ", "Ruth Brown/ Ruth Brown ", "NULL"},
                                  {"Etta James ", "Etta James", "Etta James /Etta James", "NULL"}}));
}

// For each failing line, a trigger aborts the insert of that artist. Staging must then report zero
// rows, name the file line and the database message, and keep the earlier staging.
TEST_F(ImportFixture, AStagingWriteThatFailsAtAnyLineLeavesThePreviousStaging)
{
    // The file is read ahead of the writing: a write that fails early, in
    // the middle or at the last line stops the reading, names the line and
    // keeps what was staged before.
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
    const QList<QStringList> before = rows(db.db(), "SELECT * FROM IMPORTDATA ORDER BY rowid");
    TempHome home;
    QFile file(home.file("many.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Artist,Title A,Title B\r\n");
    for (int i = 1; i <= 5000; ++i)
        file.write(QStringLiteral("Artist %1,Song %1 A,Song %1 B\r\n").arg(i).toUtf8());
    file.close();
    Assignment a;
    a.setRpmItemIndex(1);
    a.column[ArtistA] = 1;
    a.artistsCombined = true;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    // The failures fall on the first data line, one in the middle and the last one, so an error is
    // tested in each part of the read-ahead.
    for (int failing : {1, 2600, 5000}) {
        SCOPED_TRACE(failing);
        QSqlQuery q(db.db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER fail_at BEFORE INSERT ON IMPORTDATA WHEN NEW.ARTISTA = "
                                          "'Artist %1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                               .arg(failing)));
        const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), file.fileName(), ',', a, false);
        EXPECT_FALSE(r.ok);
        // the file's line: the header is line 1
        EXPECT_TRUE(r.error.contains(QStringLiteral("Line %1 of the file many.csv").arg(failing + 1)))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("disk full"))) << r.error.toStdString();
        EXPECT_EQ(r.rows, 0);
        EXPECT_EQ(rows(db.db(), "SELECT * FROM IMPORTDATA ORDER BY rowid"), before);
        // The trigger is dropped in each round, so the next round can create it again, and the
        // final staging below runs with no trigger.
        ASSERT_TRUE(q.exec("DROP TRIGGER fail_at"));
    }
    const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), file.fileName(), ',', a, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rows, 5000);
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA, TITLEB1 FROM IMPORTDATA ORDER BY rowid LIMIT 1 OFFSET 4999"),
              (QList<QStringList>{{"Artist 5000", "Song 5000 B"}}));
}

// Compares the quick append of importStaged column by column with the reference append followed by
// the completion pass. It does this for ten varied rows plus one row of odd stored types, under
// three sets of choices and info line settings.
TEST_F(ImportFixture, TheQuickAppendWritesWhatTheRecordRulesWrite)
{
    // importStaged binds plain staged texts as they are and lets the record
    // rules see only the values they read; the reference is the append
    // through the record rules row by row, then the completion pass. Every
    // column of every record must agree, NULL against empty text and the
    // stored type included, for rows that take each way through the quick
    // append and for several choices and info line settings.
    const QString longTitle = QStringLiteral("Ein Schiff wird kommen und das bringt mir den einen Einzigen Xy");
    // staged as: A artist, B artist, A title 1, A title 2, B title 1, label, catalog, location, year, speed
    const QList<QStringList> lines = {
        {"Fats Domino", "Fats Domino", "Blueberry Hill", "", "Honey Chile", "Imperial", "5407", "Box 1", "1956", "45"},
        {"Édith Piaf", "Édith Piaf", "La Vie En Rose", "(Version Française)", "Hymne À L'Amour", "Columbia", "BF 214",
         "Wohnzimmer Ü", "1950", "78"},
        {"The Platters", "The Platters", "Only You", "(And You Alone)", "Bark, Battle And Ball", "Mercury", "70633",
         "", "1955", "45"},
        // over-long values: cut where a character ends, the blank the cut
        // leaves taken off, counted
        {"Lale Andersen", "", longTitle, "   ", longTitle,
         "Deutsche Grammophon Gesellschaft a Hamburg", "DG 12345 678901 2345 67 8", "Schrank im Flur links oben, Fach 3",
         "Juni 1961 erschienen als", "45 "},
        {"Ørjan Nilsen", "Motörhead", "Ace Of Spades", "", "Dirty Love", "Bronze Records Ltd. of London Engl😀 Inc",
         "BRO 106", "", "1980", "33"},
        // blank sides, spaces only, padded
        {"", " Ruth Brown ", "Mama", "", "Teardrops", "Atlantic", "", "", "", "78"},
        {"   ", "", "Side A", "", "Side B", "", "", "", "", "45"},
        {"Etta James ", "", "At Last", "", "", "", "", "Box 2", "", ""},
        {"", "", "", "", "", "", "", "", "", "45"},
        {"Same", "Same", "A", "Two", "B", "", "", "", "", "7\""},
    };
    // Values go through completeValues before Writer.add, as staging from a file would do, but
    // with a hand-built assignment in place of a file's columns.
    auto stage = [&](const QSqlDatabase &target) {
        QSqlDatabase conn = target;
        EXPECT_TRUE(conn.transaction());
        ImportStaging::Writer writer(target);
        QString error;
        EXPECT_TRUE(writer.clear(&error));
        Assignment a;
        a.column[FileA] = 0;
        a.column[FileB] = 0;
        for (const QStringList &l : lines) {
            ImportStaging::Values v;
            v[ArtistA] = l[0];
            v[ArtistB] = l[1];
            v[TitleA1] = l[2];
            v[TitleA2] = l[3];
            v[TitleB1] = l[4];
            v[Label] = l[5];
            v[MfgId] = l[6];
            v[Location] = l[7];
            v[ReleaseA] = l[8];
            v[Rpm] = l[9];
            ImportStaging::completeValues(v, a, false);
            EXPECT_TRUE(writer.add(v, &error)) << error.toStdString();
        }
        // Values no staging of this program writes, but a staging table
        // may hold: a number, bytes, text that is not valid UTF-8.
        QSqlQuery q(target);
        // Inserted with raw SQL: a blob, a number and text cast from bytes, values the Writer path
        // does not produce but the import must still handle.
        EXPECT_TRUE(q.exec("INSERT INTO IMPORTDATA (ARTISTA, ARTISTB, TITLEA1, TITLEB1, MFG_ID, RPM, LABEL)"
                           " VALUES ('Odd Values', CAST(X'4DC3BC6C6C6572FF' AS TEXT), 'Song', X'5369646520', 45,"
                           " '78', 1234.5)"));
        EXPECT_TRUE(conn.commit());
    };
    struct Case
    {
        const char *name;
        QString fixedSpeed;
        QString location;
        InfoSettings info;
        QString image45, image78, starImage;
    };
    InfoSettings twoFields;
    twoFields.infoAStyle = 2;
    twoFields.infoA1Index = 0; // label
    twoFields.infoA2Index = 1; // catalog number
    twoFields.infoASep = 1;
    twoFields.infoBStyle = 1;
    twoFields.infoB1Index = 21; // record number
    InfoSettings datesAndFlags;
    datesAndFlags.infoAStyle = 2;
    datesAndFlags.infoA1Index = 4;  // location
    datesAndFlags.infoA2Index = 13; // date modified
    datesAndFlags.infoASep = 3;
    datesAndFlags.infoBStyle = 2;
    datesAndFlags.infoB1Index = 6;  // A side release
    datesAndFlags.infoB2Index = 17; // extended play
    const QList<Case> cases = {
        {"as staged", QString(), QString(), InfoSettings(), QStringLiteral("Red 1.BMP"), QString(),
         QStringLiteral("GoldStar.GIF")},
        {"chosen speed and location", QStringLiteral("78"), QStringLiteral("Den"), twoFields, QString(),
         QStringLiteral("Brown 78.BMP"), QString()},
        {"accented location, dates in the info line", QStringLiteral("45"),
         QStringLiteral("Keller unter der Treppe, Regal Größe 2 links"), datesAndFlags,
         QStringLiteral("Blau ä.BMP"), QStringLiteral(""), QStringLiteral("Stern.GIF")},
    };
    // Each case runs on two fresh databases so the quick import and the reference never share
    // state. choices and settings are overwritten completely per case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.info = c.info;
        settings.prefs.def45Image = c.image45;
        settings.prefs.def78Image = c.image78;
        settings.prefs.defStarImage = c.starImage;
        choices.fixedSpeed = c.fixedSpeed;
        choices.location = c.location;
        choices.startNumber = 7000;

        TestDatabase quick;
        stage(quick.db());
        const RecordImport::Result whole = RecordImport::importStaged(quick.db(), choices, settings);
        ASSERT_TRUE(whole.ok) << whole.error.toStdString();
        // Ten lines plus the odd row make 11 staged rows. The spaces-only row and the all-empty
        // row have no artist, which leaves 9.
        EXPECT_EQ(whole.imported, 9);
        EXPECT_EQ(whole.withoutArtist, 2);
        // At least three values are over-long in the long-value row, so the count of cut values
        // must reach 3.
        EXPECT_GE(whole.cutValues, 3);

        TestDatabase steps;
        stage(steps.db());
        const qint64 before = RecordImport::highestRloc(steps.db());
        QString error;
        int withoutArtist = 0;
        ASSERT_EQ(RecordImport::appendStagedRecords(steps.db(), choices, settings, &error, &withoutArtist), 9)
            << error.toStdString();
        ASSERT_TRUE(RecordImport::completeImportedRecords(steps.db(), before, settings, &error)) << error.toStdString();
        ASSERT_TRUE(RecordImport::addMissingArtists(steps.db(), before, &error)) << error.toStdString();

        QStringList quoted;
        QSqlQuery cols(quick.db());
        cols.exec("SELECT * FROM recs LIMIT 0");
        for (int i = 0; i < cols.record().count(); ++i)
            quoted << QStringLiteral("quote(%1) || ':' || typeof(%1)").arg(cols.record().fieldName(i));
        const QString all = QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(quoted.join(QLatin1String(", ")));
        const QList<QStringList> records = rows(quick.db(), all);
        // The sizes are asserted first so the per-cell loop below can index the reference rows
        // without going out of range.
        ASSERT_EQ(records.size(), rows(steps.db(), all).size());
        const QList<QStringList> reference = rows(steps.db(), all);
        // Compared cell by cell so a failure names the record and column that differ, not just two
        // unequal tables.
        for (int r = 0; r < records.size(); ++r)
            for (int k = 0; k < records[r].size(); ++k)
                EXPECT_EQ(records[r][k], reference[r][k]) << "record " << r << ", " << cols.record().fieldName(k).toStdString();
        EXPECT_EQ(rows(quick.db(), "SELECT * FROM ARTISTS ORDER BY rowid"),
                  rows(steps.db(), "SELECT * FROM ARTISTS ORDER BY rowid"));
    }
}

// Seeds three hand-entered artists, then imports collection.csv either adding to or replacing the
// catalogue. The hand-entered rows must stay first and unchanged, and only pairs not already
// listed may be added.
TEST_F(ImportFixture, ImportsKeepTheArtistListAndAddOnlyMissingArtists)
{
    // Artists entered by hand: one on no record, one whose start word was
    // edited, one an imported record also names (with the same file name).
    auto seed = [](const QSqlDatabase &target) {
        QSqlQuery q(target);
        q.exec("DELETE FROM ARTISTS");
        q.exec("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD) VALUES"
               " ('Lonely Hearts', 'Hearts, Lonely', '', ''),"
               " ('The Who', 'Who, The', 'THE ', ''),"
               " ('Buddy Holly', 'Holly, Buddy', '', 'JR')");
    };
    struct Case
    {
        const char *name;
        bool replace;
    };
    // Each case gets its own TestDatabase, and the session flag is reset per case, because the
    // replacing case sets it.
    for (const Case c : {Case{"adding to the catalogue", false}, Case{"replacing the catalogue", true}}) {
        TestDatabase target;
        seed(target.db());
        const QList<QStringList> handEntered = rows(target.db(), "SELECT * FROM ARTISTS ORDER BY rowid");
        session().dataReplaced = false;
        ASSERT_TRUE(ImportStaging::stageCsvFile(target.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
        choices.replaceExisting = c.replace;
        const RecordImport::Result r = RecordImport::importStaged(target.db(), choices, settings);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        const QList<QStringList> after = rows(target.db(), "SELECT * FROM ARTISTS ORDER BY rowid");
        // The hand-entered rows come first, unchanged; then the new pairs.
        EXPECT_EQ(after.mid(0, 3), handEntered) << c.name;
        // The file's records name five artist pairs, but the two already seeded with the same file
        // names are not added again, which leaves three new rows.
        EXPECT_EQ(rows(target.db(), "SELECT ARTNAME, ARTFILE FROM ARTISTS WHERE rowid > 3 ORDER BY ARTNAME"),
                  (QList<QStringList>{{"Dor Avuduviruve", "Avuduviruve, Dor"},
                                      {"Peter, Paul And Mary", "Peter, Paul And Mary"},
                                      {"Vozoz Zarodir", "Zarodir, Vozoz"}}))
            << c.name;
    }
    // Cleared here as well, since the replacing case set the flag inside this test.
    session().dataReplaced = false;
}

// readSpeed turns free text into "45", "78", "33" or empty. Unit words, inch sizes and media words
// decide, and size alone is not enough: "10\"" reads as 78 but "10\" LP" as 33. "12\"" reads as 33
// but "12\" shellac" as 78. "45r", "450" and a bare "RPM" give no speed.
TEST(ImportSpeeds, WhatCollectorsWriteIsReadAs45_78Or33)
{
    struct Case
    {
        const char *text;
        const char *speed;
    };
    const QList<Case> cases = {
        {"45", "45"},         {"45 rpm", "45"},     {"45RPM", "45"},       {" 45 R.P.M. ", "45"},
        {"7\"", "45"},        {"7 inch", "45"},     {"7''", "45"},         {"7-inch single", "45"},
        {"78", "78"},         {"78rpm", "78"},      {"78 RPM", "78"},      {"10\" shellac", "78"},
        {"10\"", "78"},       {"12\" shellac", "78"}, {"33", "33"},        {"33 1/3", "33"},
        {"33⅓ rpm", "33"},    {"33.3", "33"},       {"12\"", "33"},        {"10\" LP", "33"},
        {"", ""},             {"45r", ""},          {"78r", ""},           {"fast", ""},
        {"16", ""},           {"450", ""},          {"RPM", ""},           {"Shellac", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readSpeed(QString::fromUtf8(c.text)), QString::fromLatin1(c.speed)) << c.text;
}

// Stages speeds.csv with a speed column. Rows whose speed cannot be read are left out and listed
// by file line, and the notes text names those lines.
TEST_F(ImportFixture, SpeedsAreReadAndLinesWithoutOneAreSkippedAndNamed)
{
    Assignment a;
    a.setRpmItemIndex(1 + 2);
    a.column[ArtistA] = 2;
    a.artistsCombined = true;
    a.column[TitleA1] = 3;
    a.column[TitleB1] = 4;
    a.column[Label] = 5;
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(db.db(), fixture("speeds.csv"), ',', a, false);
    ASSERT_TRUE(staged.ok) << staged.error.toStdString();
    EXPECT_EQ(staged.rows, 9);
    EXPECT_EQ(staged.unreadableSpeed, (QList<int>{10, 11}));
    EXPECT_TRUE(ImportStaging::stagingNotes(staged).contains(QStringLiteral("lines 10, 11"))) << ImportStaging::stagingNotes(staged).toStdString();
    choices.startNumber = 1;
    // Emptying recs before importing from number 1 makes the expected list hold only the imported
    // rows, in file order.
    QSqlQuery(db.db()).exec("DELETE FROM recs");
    const RecordImport::Result r = RecordImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 8);
    EXPECT_EQ(r.withoutArtist, 1); // the row with a title and no artist
    EXPECT_TRUE(RecordImport::importNotes(r).contains(QStringLiteral("1 row without any artist name was skipped")));
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA, PB FROM recs ORDER BY RECNUM"),
              (QList<QStringList>{{"A One", "45"}, {"A Two", "45"}, {"A Three", "45"}, {"A Four", "45"},
                                  {"A Five", "78"}, {"A Six", "78"}, {"A Seven", "78"}, {"A Eight", "33"}}));
}

// Writes a file whose label and title exceed their field widths, to check where cutting stops and
// that the cut count is 2.
TEST_F(ImportFixture, LongValuesAreCutWhereACharacterEndsAndCounted)
{
    TempHome home;
    QFile file(home.file("long.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The label field holds 35 characters: the 35th here is a blank.
    const QString label = QStringLiteral("Columbia Graphophone Company, Ltd. Of London");
    // The title field holds 60: the emoji takes the 60th and 61st places.
    const QString title = QString(59, QLatin1Char('a')) + QStringLiteral("😀 tail");
    file.write(QStringLiteral("Artist,Title A,Title B,Label\r\nAl Bowlly,%1,Short,\"%2\"\r\nAl Bowlly,A,B,Decca\r\n")
                   .arg(title, label)
                   .toUtf8());
    file.close();
    Assignment a;
    a.setRpmItemIndex(2);
    a.column[ArtistA] = 1;
    a.artistsCombined = true;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    a.column[Label] = 4;
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(db.db(), file.fileName(), ',', a, false);
    ASSERT_TRUE(staged.ok) << staged.error.toStdString();
    EXPECT_EQ(staged.cutValues, 2);
    choices.fixedSpeed = QStringLiteral("78");
    const RecordImport::Result r = RecordImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT LABEL, TITLEA1 FROM recs WHERE ARTISTA = 'Al Bowlly' ORDER BY RLOC").value(0),
              (QStringList{QStringLiteral("Columbia Graphophone Company, Ltd."), QString(59, QLatin1Char('a'))}));
    // cutClean trims the blanks a cut leaves at the end, and returns a value shorter than the
    // limit unchanged.
    EXPECT_EQ(ImportStaging::cutClean(QStringLiteral("Sam Cooke  "), 10), QStringLiteral("Sam Cooke"));
    EXPECT_EQ(ImportStaging::cutClean(QStringLiteral("Sam Cooke"), 20), QStringLiteral("Sam Cooke"));
}

// Three files that do not match the assignment must be refused with a message that points at the
// cause, and must keep the earlier staging of 4 rows.
TEST_F(ImportFixture, FilesThatDoNotFitTheChoicesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
    Assignment withSpeed;
    withSpeed.setRpmItemIndex(1 + 2);
    withSpeed.column[ArtistA] = 2;
    withSpeed.artistsCombined = true;
    withSpeed.column[TitleA1] = 3;
    withSpeed.column[TitleB1] = 4;
    Assignment fixed;
    fixed.setRpmItemIndex(1);
    fixed.column[ArtistA] = 1;
    fixed.artistsCombined = true;
    fixed.column[TitleA1] = 2;
    fixed.column[TitleB1] = 3;
    fixed.column[Label] = 4;
    struct Case
    {
        const char *name;
        const char *file;
        Assignment fields;
        const char *message;
    };
    const QList<Case> cases = {
        {"semicolons read with the comma", "semicolons.csv", withSpeed, "has only 1 column"},
        {"no header line", "no-header.csv", withSpeed, "not the names of the columns"},
        {"a line with none of the required fields", "misaligned.csv", fixed, "Line 3"},
    };
    for (const Case &c : cases) {
        const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), fixture(c.file), ',', c.fields, false);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(ImportStaging::stagedCount(db.db()), 4) << c.name; // the earlier staging stays
    }
}

// Drives RecordAppender directly. Each saved record gets a RECQTY of 1. A row whose only artist is
// blank is counted as without artist, while a row with only a B artist is saved.
TEST(RecordAppender, NewRecordsOwnACopyAndRowsWithoutArtistAreCounted)
{
    TestDatabase db;
    Settings settings;
    session().importing = true; // as the imports that use the appender set it
    // The appender takes the import date when it is built, and open must succeed before any begin,
    // row and save cycle.
    RecordAppender append(db.db(), settings, QDate(2026, 12, 13));
    QString error;
    ASSERT_TRUE(append.open(&error)) << error.toStdString();
    struct Row
    {
        const char *artistA;
        const char *artistB;
    };
    // Three rows: a normal artist, spaces only, and an empty A with a B artist. Only the
    // spaces-only row is refused, so 2 are saved and 1 is counted.
    for (const Row r : {Row{"Sam Cooke", ""}, Row{"  ", ""}, Row{"", "Etta James"}}) {
        ASSERT_TRUE(append.begin(&error));
        append.row().setValue(QStringLiteral("ARTISTA"), QString::fromLatin1(r.artistA));
        append.row().setValue(QStringLiteral("ARTISTB"), QString::fromLatin1(r.artistB));
        append.row().setValue(QStringLiteral("RECNUM"), 77);
        EXPECT_TRUE(append.save(&error)) << error.toStdString();
    }
    // Reset right after the appends, so the importing flag does not stay set for later tests.
    session().importing = false;
    EXPECT_EQ(append.saved(), 2);
    EXPECT_EQ(append.withoutArtist(), 1);
    EXPECT_EQ(rows(db.db(), "SELECT COUNT(*), MIN(RECQTY), MAX(RECQTY) FROM recs WHERE RECNUM = 77"),
              (QList<QStringList>{{"2", "1", "1"}}));
}
