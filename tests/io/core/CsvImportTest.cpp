#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordExport.h"
#include "io/RecordImport.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ImportFields;

namespace {

QString fixture(const char *name)
{
    return TempHome::fixture(QStringLiteral("io/") + QLatin1String(name));
}

// collection.csv: RPM, Artists (combined), Side A, Side B, Label, Cat #, Year, Shelf
Assignment collectionFields()
{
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
    return rows(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).value(0).toInt();
}

struct ImportFixture : ::testing::Test
{
    void SetUp() override
    {
        session().dataReplaced = false;
        session().importing = false;
        choices.today = QDate(2026, 12, 13);
    }
    void TearDown() override { session().dataReplaced = false; }

    RecordImport::Result stageAndImport(const char *file, const Assignment &a)
    {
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

TEST_F(ImportFixture, StagingReadsValuesAsCsvAndSplitsCombinedArtists)
{
    const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',',
                                                                collectionFields(), false);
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

TEST_F(ImportFixture, AFileThatCannotBeReadLeavesThePreviousStaging)
{
    ASSERT_TRUE(ImportStaging::stageCsvFile(db.db(), fixture("collection.csv"), ',', collectionFields(), false).ok);
    Assignment a;
    a.setRpmItemIndex(1);
    a.column[ArtistA] = 1;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    a.artistsCombined = true;
    for (const char *bad : {"unclosed-quote.csv", "binary.csv"}) {
        const ImportStaging::Result r = ImportStaging::stageCsvFile(db.db(), fixture(bad), ',', a, false);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_TRUE(r.error.contains(QLatin1String(bad))) << r.error.toStdString();
        EXPECT_EQ(ImportStaging::stagedCount(db.db()), 4) << bad;
    }
}

TEST_F(ImportFixture, CombinedArtistsWithoutSeparatorOrSplit)
{
    Assignment a;
    a.artistsCombined = true;
    a.splitArtists = true;
    a.artistSeparator = QStringLiteral(" // ");
    ImportStaging::Values v;
    v[ArtistA] = QStringLiteral("Sam Cooke");
    ImportStaging::completeValues(v, a, true);
    EXPECT_EQ(v[ArtistB], QStringLiteral("Sam Cooke"));
    EXPECT_EQ(v[FileA], QStringLiteral("Cooke, Sam"));

    v = {};
    v[ArtistA] = QStringLiteral("The Ronettes // Bobby Vee");
    ImportStaging::completeValues(v, a, true);
    EXPECT_EQ(v[ArtistA], QStringLiteral("The Ronettes"));
    EXPECT_EQ(v[ArtistB], QStringLiteral("Bobby Vee")); // the whole separator is taken out
    EXPECT_EQ(v[FileA], QStringLiteral("Ronettes"));    // remove THE is on
}

TEST_F(ImportFixture, ImportAddsNumberedCompletedRecordsAndRebuildsTheArtists)
{
    // The demo record was there before: it keeps its own copies and strip name flag.
    QSqlQuery(db.db()).exec("UPDATE recs SET PNUM = 3, PBNUM = 1, RECNUM = 1234");
    choices.startNumber = RecordImport::nextConsecutiveNumber(db.db());
    EXPECT_EQ(choices.startNumber, 1235);
    settings.prefs.def45Image = QStringLiteral("Red 1.BMP");
    settings.prefs.def78Image = QStringLiteral("Shellac.BMP");
    settings.prefs.defStarImage = QStringLiteral("GoldStar.GIF");

    const RecordImport::Result r = stageAndImport("collection.csv", collectionFields());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 4);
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
    EXPECT_EQ(rows(db.db(), "SELECT PNUM, PBNUM FROM recs WHERE RECNUM = 1234"), (QList<QStringList>{{"3", "1"}}));
    // The artist list holds the artists of all records, old and new, once each.
    const QList<QStringList> artists = rows(db.db(), "SELECT ARTNAME, ARTFILE FROM ARTISTS ORDER BY ARTNAME");
    EXPECT_EQ(artists.size(), 6);
    EXPECT_TRUE(artists.contains(QStringList{"Dor Avuduviruve", "Avuduviruve, Dor"}));
    EXPECT_EQ(RecordImport::nextConsecutiveNumber(db.db()), 1239);
}

TEST_F(ImportFixture, LocationChoiceAndReplacingTheCatalogue)
{
    EXPECT_EQ(RecordImport::importLocations(db.db()).first(), QStringLiteral("<Use CSV Data>"));
    choices.location = QStringLiteral("Garage");
    choices.replaceExisting = true;
    choices.startNumber = 1000;
    const RecordImport::Result r = stageAndImport("collection.csv", collectionFields());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT RECNUM, LOCATION FROM recs ORDER BY RECNUM"),
              (QList<QStringList>{{"1000", "Garage"}, {"1001", "Garage"}, {"1002", "Garage"}, {"1003", "Garage"}}));
    EXPECT_TRUE(session().dataReplaced);

    // A second replacement in the same run is refused and changes nothing.
    const RecordImport::Result again = RecordImport::importStaged(db.db(), choices, settings);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, RecordImport::replacedAgainMessage());
    EXPECT_EQ(count(db.db(), "recs"), 4);
}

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
    const QHash<QString, QString> staging{{"ARTISTA", "ARTISTA"}, {"ARTISTB", "ARTISTB"}, {"TITLEA1", "TITLEA1"},
                                          {"TITLEB1", "TITLEB1"}, {"LABEL", "LABEL"}, {"MFG_ID", "MFG_ID"},
                                          {"RELEASEA", "RELEASEA"}, {"RELEASEB", "RELEASEB"}, {"PB", "RPM"},
                                          {"DISPARTA", "FILEA"}, {"DISPARTB", "FILEB"}};
    for (int i = 0; i < cols.record().count(); ++i)
        names << staging.value(cols.record().fieldName(i).toUpper(), QStringLiteral("-"));
    QString error;
    const auto a = parseFieldList(names.join(QLatin1Char(',')), &error);
    ASSERT_TRUE(a) << error.toStdString();

    TestDatabase target;
    QSqlQuery(target.db()).exec("DELETE FROM recs");
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(target.db(), exported.path, ',', *a, false);
    ASSERT_TRUE(staged.ok) << staged.error.toStdString();
    choices.startNumber = 7;
    ASSERT_TRUE(RecordImport::importStaged(target.db(), choices, settings).ok);
    const QString compare = QStringLiteral("SELECT RECNUM, ARTISTA, ARTISTB, TITLEA1, TITLEB1, LABEL, MFG_ID,"
                                           " RELEASEA, RELEASEB, PB, DISPARTA, DISPARTB FROM recs ORDER BY RECNUM");
    EXPECT_EQ(rows(target.db(), compare), rows(db.db(), compare));
}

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
    EXPECT_FALSE(RecordExport::nameAccepted(QStringLiteral("<Enter File Name>")));
    EXPECT_FALSE(RecordExport::nameAccepted(QString()));
    EXPECT_TRUE(RecordExport::nameAccepted(QStringLiteral("records")));
}

TEST(RecordExport, WritesEveryColumnWithTheChosenSeparator)
{
    TestDatabase db;
    TempHome home;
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
    stage(db.db());
    const RecordImport::Result whole = RecordImport::importStaged(db.db(), choices, settings);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_EQ(whole.imported, 7);

    TestDatabase steps;
    stage(steps.db());
    const qint64 before = RecordImport::highestRloc(steps.db());
    QString error;
    ASSERT_EQ(RecordImport::appendStagedRecords(steps.db(), choices, settings, &error), 7) << error.toStdString();
    ASSERT_TRUE(RecordImport::completeImportedRecords(steps.db(), before, settings, &error)) << error.toStdString();
    ASSERT_TRUE(RecordImport::rebuildArtistList(steps.db(), &error)) << error.toStdString();

    QStringList quoted;
    QSqlQuery cols(db.db());
    cols.exec("SELECT * FROM recs LIMIT 0");
    for (int i = 0; i < cols.record().count(); ++i)
        quoted << QStringLiteral("quote(%1) || ':' || typeof(%1)").arg(cols.record().fieldName(i));
    const QString all = QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(quoted.join(QLatin1String(", ")));
    const QList<QStringList> records = rows(db.db(), all);
    EXPECT_EQ(records.size(), 8);
    EXPECT_EQ(records, rows(steps.db(), all));
    EXPECT_EQ(rows(db.db(), "SELECT * FROM ARTISTS ORDER BY rowid"), rows(steps.db(), "SELECT * FROM ARTISTS ORDER BY rowid"));
    EXPECT_EQ(rows(db.db(), "SELECT ARTISTA, ARTISTB, DISPARTIST, quote(BIMAGE) FROM recs WHERE RECNUM >= 5001 AND RECNUM <= 5004"
                            " ORDER BY RECNUM"),
              (QList<QStringList>{{"Ruth Brown", " Ruth Brown ", "Ruth Brown/ Ruth Brown ", "NULL"},
                                  {"", "", "", "NULL"},
                                  {"Etta James ", "Etta James", "Etta James /Etta James", "NULL"},
                                  {"", "", "", "NULL"}}));
}
