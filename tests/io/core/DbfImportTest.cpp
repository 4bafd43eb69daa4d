/*
 * Tests `DbfTable`, which opens DBF files and reads their fields, records and memo texts, and
 * `DbfImport`, which maps DBF columns into the `recs` table through `RecordImport`. Fixture files
 * are built with `DbfFixtures::write`, or byte by byte with `writeZeroFilled`, inside each test's
 * `TempHome`. `DbfImportTest` adds a test database, settings and import choices, and resets the
 * shared `session()` flags around each test. The import tests compare `recs` rows by SQL before
 * and after, so failed imports can be shown to leave the database unchanged.
 */
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/DbfTable.h"
#include "io/ImportFields.h"
#include "io/RecordImport.h"

#include "DbfFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ImportFields;
using DbfFixtures::Field;
using DbfFixtures::Row;

namespace {

// Runs `sql` and turns each result row into strings. A failed query is reported with its SQL and
// yields an empty list.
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

// ARTIST, SONG_A, SONG_B, SPEED, SHELF, LABEL
DbfFixtures::Table jukeboxTable(const QList<Row> &records)
{
    return {{{"ARTIST", 'C', 60, 0},
             {"SONG_A", 'C', 60, 0},
             {"SONG_B", 'C', 60, 0},
             {"SPEED", 'C', 3, 0},
             {"SHELF", 'C', 30, 0},
             {"LABEL", 'C', 80, 0}},
            records};
}

// Column numbers count from 1, with 0 meaning not imported, matching `columnListItems`. The RPM
// index 4 + 2 skips the three fixed RPM items to reach field 3 (SPEED): 0 is not imported, 1 and 2
// are the fixed speeds, 3 is ARTIST, 6 is SPEED. Location takes SHELF (5) and Label takes LABEL
// (6).
Assignment jukeboxFields()
{
    Assignment a;
    a.setRpmItemIndex(4 + 2);
    a.column[ArtistA] = 1;
    a.artistsCombined = true;
    a.splitArtists = true;
    a.column[TitleA1] = 2;
    a.column[TitleB1] = 3;
    a.column[Location] = 5;
    a.column[Label] = 6;
    return a;
}

// Gives each test its own temporary home; `file` maps a bare name to a path inside it.
struct DbfTableTest : ::testing::Test
{
    QString file(const char *name) const { return home.file(QLatin1String(name)); }
    TempHome home;
};

struct DbfImportTest : DbfTableTest
{
    // `session()` is shared between tests, so its import flags are cleared before each one. Import
    // choices get a fixed today and a start number, which makes new records numbered from 1000.
    void SetUp() override
    {
        session().dataReplaced = false;
        session().importing = false;
        choices.today = QDate(2026, 12, 13);
        choices.startNumber = 1000;
    }
    void TearDown() override { session().dataReplaced = false; }

    TestDatabase db;
    Settings settings;
    RecordImport::Choices choices;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(DbfTableTest, ReadsFieldsTypesAndValuesAndSkipsDeletedRecords)
{
    // The third part lists deleted record indexes: record 1 ("gone") is marked deleted, so
    // `recordCount` is 2. Fields a record leaves out read as 0, an invalid date or false.
    DbfFixtures::Table t{{{"NAME", 'C', 20, 0}, {"PRICE", 'N', 8, 2}, {"BOUGHT", 'D', 8, 0}, {"SLEEVE", 'L', 1, 0}},
                         {{{"name", "Sun 209"}, {"price", "12.5"}, {"bought", "19550718"}, {"sleeve", "T"}},
                          {{"name", "gone"}, {"price", "1"}},
                          {{"name", "Decca 29204"}, {"sleeve", "F"}}},
                         {1}};
    ASSERT_TRUE(DbfFixtures::write(file("t.dbf"), t));
    DbfTable table;
    ASSERT_TRUE(table.open(file("t.dbf"))) << table.errorString().toStdString();
    EXPECT_EQ(table.fieldNames(), (QStringList{"NAME", "PRICE", "BOUGHT", "SLEEVE"}));
    EXPECT_EQ(table.fieldType(1), 'N');
    // Field lookup ignores letter case, and an unknown name gives -1.
    EXPECT_EQ(table.fieldIndex(QStringLiteral("bought")), 2);
    EXPECT_EQ(table.fieldIndex(QStringLiteral("none")), -1);
    EXPECT_EQ(table.recordCount(), 2);

    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.text(0), QStringLiteral("Sun 209"));
    EXPECT_DOUBLE_EQ(table.number(1), 12.5);
    EXPECT_EQ(table.date(2), QDate(1955, 7, 18));
    EXPECT_TRUE(table.boolean(3));
    ASSERT_TRUE(table.next()); // the deleted record is passed over
    EXPECT_EQ(table.text(0), QStringLiteral("Decca 29204"));
    EXPECT_DOUBLE_EQ(table.number(1), 0.0);
    EXPECT_FALSE(table.date(2).isValid());
    EXPECT_FALSE(table.boolean(3));
    EXPECT_FALSE(table.next());
    EXPECT_TRUE(table.atEnd());
}

TEST_F(DbfTableTest, DecodesTextsFromTheCodePageOfTheHeader)
{
    // "Édith Piaf – La Vie en rose": é in Latin-1, the dash only in Windows-1252.
    DbfFixtures::Table t{{{"ARTIST", 'C', 40, 0}}, {}};
    QByteArray raw("\xC9" "dith Piaf \x96 Caf\xE9");
    // Each of the three driver values must map to windows-1252.
    for (unsigned char driver : {0x00, 0x03, 0x57}) {
        t.languageDriver = driver;
        ASSERT_TRUE(DbfFixtures::write(file("cp.dbf"), t));
        // Written byte for byte, as an old program would have left it.
        DBFHandle h = DBFOpen(QFile::encodeName(file("cp.dbf")).constData(), "r+b");
        DBFWriteStringAttribute(h, 0, 0, raw.constData());
        DBFClose(h);
        QFile f(file("cp.dbf"));
        f.open(QIODevice::ReadWrite);
        // Puts the driver value under test into byte 29 of the header, the byte the code page is
        // taken from, after the raw text has been written.
        f.seek(29);
        f.write(reinterpret_cast<const char *>(&driver), 1);
        f.close();
        DbfTable table;
        ASSERT_TRUE(table.open(file("cp.dbf"))) << table.errorString().toStdString();
        EXPECT_EQ(table.codePage(), QStringLiteral("windows-1252"));
        table.first();
        EXPECT_EQ(table.text(0), QString::fromUtf8("Édith Piaf – Café")) << int(driver);
    }
}

TEST_F(DbfTableTest, DamagedOrForeignFilesAreRefusedWithTheirName)
{
    ASSERT_TRUE(DbfFixtures::write(file("short.dbf"), jukeboxTable({{{"ARTIST", "A"}}, {{"ARTIST", "B"}}})));
    ASSERT_TRUE(DbfFixtures::cutShort(file("short.dbf")));
    QFile text(file("notes.dbf"));
    text.open(QIODevice::WriteOnly);
    text.write("Artist,Title\nVozoz Zarodir,Blue Moon\n");
    text.close();
    ASSERT_TRUE(DbfFixtures::write(file("memo.dbf"), {{{"NAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}, {}}));

    // Each refusal must name the file and its reason. memo.dbf has an 'M' field but no memo file
    // beside it, unlike loc.dbf further down.
    const struct { const char *name; const char *says; } cases[] = {
        {"short.dbf", "is cut short"},
        {"notes.dbf", "is not a DBF file"},
        {"memo.dbf", "memo file"},
        {"missing.dbf", "cannot be opened"},
    };
    for (const auto &c : cases) {
        DbfTable table;
        EXPECT_FALSE(table.open(file(c.name))) << c.name;
        EXPECT_FALSE(table.isOpen());
        EXPECT_TRUE(table.errorString().contains(QLatin1String(c.name))) << table.errorString().toStdString();
        EXPECT_TRUE(table.errorString().contains(QLatin1String(c.says))) << table.errorString().toStdString();
    }
}

namespace {

// A DBF header (version 3, no memo) with the given record count and the
// descriptors of the fields; the file is then sized to hold every record,
// all of them zero bytes (sparse where the file system allows).
bool writeZeroFilled(const QString &path, quint32 records, const QList<DbfFixtures::Field> &fields)
{
    // DBF header: byte 0 is the version, bytes 4–7 the record count, 8–9 the header length and
    // 10–11 the record length, all little-endian.
    QByteArray header(32, '\0');
    header[0] = 0x03;
    // 32 header bytes, 32 per field and one end byte. For the six jukebox fields that is 32 + 192
    // + 1 = 225.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    // Each record starts with one deletion-flag byte, so the six jukebox fields give 1 + 60 + 60 +
    // 60 + 3 + 30 + 80 = 294.
    int recordLength = 1;
    for (const DbfFixtures::Field &f : fields)
        recordLength += f.width;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((records >> (8 * i)) & 0xFF);
    header[8] = char(headerLength & 0xFF);
    header[9] = char(headerLength >> 8);
    header[10] = char(recordLength & 0xFF);
    header[11] = char(recordLength >> 8);
    for (const DbfFixtures::Field &f : fields) {
        QByteArray d(32, '\0');
        // Each descriptor has the name at offset 0, the type at 11 and the width at 16; the
        // remaining bytes stay zero.
        d.replace(0, f.name.size(), f.name);
        d[11] = f.type;
        d[16] = char(f.width);
        header += d;
    }
    // 0x0D ends the descriptor list and is the "+ 1" counted in `headerLength`.
    header += '\x0D';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    // Growing the file with `resize` fills every record with zeros; for example, 20000 jukebox
    // records give 225 + 20000 × 294 = 5,880,225 bytes.
    return file.resize(qint64(headerLength) + qint64(records) * recordLength);
}

} // namespace

TEST_F(DbfTableTest, AbsurdRecordCountsAndZeroFilledFilesAreRefused)
{
    const QList<DbfFixtures::Field> jukebox = jukeboxTable({}).fields;
    const struct {
        const char *name;
        quint32 records;
        bool withFields;
        const char *says;
    } cases[] = {
        // 2,147,483,647 one-byte records on a 2 GB sparse file
        {"claims.dbf", 2147483647u, false, "claims to hold 2147483647 records"},
        {"sparse.dbf", 5000000u, false, "record 1 holds nothing but zero bytes"},
        {"zeros.dbf", 20000u, true, "record 1 holds nothing but zero bytes"},
    };
    for (const auto &c : cases) {
        // Without fields each record is just its flag byte, so "sparse.dbf" is 33 + 5,000,000
        // bytes of zeros.
        ASSERT_TRUE(writeZeroFilled(file(c.name), c.records, c.withFields ? jukebox : QList<DbfFixtures::Field>{})) << c.name;
        DbfTable table;
        EXPECT_FALSE(table.open(file(c.name))) << c.name;
        // A refused file also reports no records.
        EXPECT_EQ(table.recordCount(), 0) << c.name;
        EXPECT_TRUE(table.errorString().contains(QLatin1String(c.name))) << table.errorString().toStdString();
        EXPECT_TRUE(table.errorString().contains(QLatin1String(c.says))) << table.errorString().toStdString();
        // Each case file is removed right away so the large sparse files do not pile up in the
        // temporary home.
        QFile::remove(file(c.name));
    }

    // Zero bytes after good records: the damage is named by its record.
    ASSERT_TRUE(DbfFixtures::write(file("tail.dbf"), jukeboxTable({{{"ARTIST", "Sam Cooke"}}, {{"ARTIST", "x"}}})));
    {
        QFile f(file("tail.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        qint64 recordLength = 1;
        for (const DbfFixtures::Field &field : jukebox)
            recordLength += field.width;
        // Offset 225 + 294 = 519 is the start of the second record, so the second record is
        // overwritten with zeros while the first stays good.
        ASSERT_TRUE(f.seek(32 + 32 * jukebox.size() + 1 + recordLength));
        f.write(QByteArray(int(recordLength), '\0'));
    }
    DbfTable tail;
    EXPECT_FALSE(tail.open(file("tail.dbf")));
    EXPECT_TRUE(tail.errorString().contains(QStringLiteral("record 2 holds nothing but zero bytes")))
        << tail.errorString().toStdString();
}

TEST_F(DbfTableTest, MemoTextsAreReadFromTheMemoFile)
{
    // The first record's NOTES value "1" points at memo block 1; the second record has no memo.
    ASSERT_TRUE(DbfFixtures::write(file("loc.dbf"), {{{"NAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}},
                                                     {{{"NAME", "Den"}, {"NOTES", "1"}}, {{"NAME", "Hall"}}}}));
    // A dBase III memo file: header block, then the text ended by 0x1A.
    QByteArray memo(512, '\0');
    // Block 1 starts after the 512-byte header block, so "1" finds this text.
    memo += QByteArray("Left of the bar\x1A\x1A");
    QFile m(file("loc.dbt"));
    m.open(QIODevice::WriteOnly);
    m.write(memo);
    m.close();
    DbfTable table;
    ASSERT_TRUE(table.open(file("loc.dbf"))) << table.errorString().toStdString();
    table.first();
    EXPECT_EQ(table.values(), (QStringList{"Den", "Left of the bar"}));
    table.next();
    EXPECT_EQ(table.values(), (QStringList{"Hall", ""}));
}

TEST_F(DbfImportTest, FieldListsComeFromTheDbfFieldsAndTheRpmFieldReadsItsColumn)
{
    ASSERT_TRUE(DbfFixtures::write(file("three.dbf"), {{{"ARTIST", 'C', 30, 0}, {"SONG_A", 'C', 30, 0},
                                                        {"SONG_B", 'C', 30, 0}},
                                                       {{{"ARTIST", "Sam Cooke"}, {"SONG_A", "78"}, {"SONG_B", "x"}}}}));
    DbfTable table;
    ASSERT_TRUE(table.open(file("three.dbf")));
    EXPECT_EQ(columnListItems(table.fieldNames()), (QStringList{"<Not Imported>", "ARTIST", "SONG_A", "SONG_B"}));
    EXPECT_EQ(rpmListItems(table.fieldNames()),
              (QStringList{"<Not Imported>", "<45 RPM>", "<78 RPM>", "ARTIST", "SONG_A", "SONG_B"}));
    Assignment a;
    // Index 4 in the RPM list is SONG_A (after the three fixed items and ARTIST), so the RPM value
    // is read from the "78" in that column.
    a.setRpmItemIndex(4);
    a.column[ArtistA] = 1;
    a.artistsCombined = true;
    table.first();
    EXPECT_EQ(DbfImport::valuesOfRecord(table, a, false)[Rpm], QStringLiteral("78"));
}

TEST_F(DbfImportTest, ImportsTheFileThroughTheSharedSteps)
{
    settings.prefs.def45Image = QStringLiteral("Red 1.BMP");
    settings.prefs.def78Image = QStringLiteral("Shellac.BMP");
    const QList<Row> records{
        {{"ARTIST", "Vozoz Zarodir / Dor Avuduviruve"}, {"SONG_A", "Blue Moon"}, {"SONG_B", "Hound Dog"},
         {"SPEED", "45"}, {"SHELF", "Box 1"}, {"LABEL", "Sun"}},
        {{"ARTIST", "deleted"}, {"SONG_A", "x"}, {"SONG_B", "y"}, {"SPEED", "45"}},
        {{"ARTIST", QString::fromUtf8("Édith Piaf")}, {"SONG_A", "La Vie en rose"}, {"SONG_B", "Hymne"},
         {"SPEED", "78"}, {"SHELF", "Box 2"}, {"LABEL", QString(40, QLatin1Char('L'))}}};
    DbfFixtures::Table t = jukeboxTable(records);
    t.deleted = {1};
    ASSERT_TRUE(DbfFixtures::write(file("jukebox.dbf"), t));

    // The deleted record is skipped, so two are imported. Record numbers start at
    // `choices.startNumber`, and the image defaults are picked by each record's speed.
    const DbfImport::Result r = DbfImport::importFile(db.db(), file("jukebox.dbf"), jukeboxFields(), choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.cutValues, 1); // the 40-letter label in a 35-letter field
    EXPECT_EQ(rows(db.db(), "SELECT RECNUM, PB, ARTISTA, ARTISTB, DISPARTA, DISPARTB, DISPARTIST, TITLEA1, TITLEB1,"
                            " LOCATION, LABEL, BIMAGE, PNUM FROM recs WHERE RECNUM >= 1000 ORDER BY RECNUM"),
              (QList<QStringList>{
                  // the split artists lose the blanks around the separator
                  {"1000", "45", "Vozoz Zarodir", "Dor Avuduviruve", "Zarodir, Vozoz", "Avuduviruve, Dor",
                   "Vozoz Zarodir/Dor Avuduviruve", "Blue Moon", "Hound Dog", "Box 1", "Sun", "Red 1.BMP", "1"},
                  {"1001", "78", QString::fromUtf8("Édith Piaf"), QString::fromUtf8("Édith Piaf"),
                   QString::fromUtf8("Piaf, Édith"), QString::fromUtf8("Piaf, Édith"), QString::fromUtf8("Édith Piaf"),
                   "La Vie en rose", "Hymne", "Box 2", QString(35, QLatin1Char('L')), "Shellac.BMP", "1"}}));
    // The split second artist is also stored as an artist name, and no stored name keeps leading
    // or trailing blanks.
    EXPECT_FALSE(rows(db.db(), "SELECT 1 FROM ARTISTS WHERE ARTNAME = 'Dor Avuduviruve'").isEmpty());
    EXPECT_TRUE(rows(db.db(), "SELECT ARTNAME FROM ARTISTS WHERE ARTNAME <> trim(ARTNAME)").isEmpty());
}

TEST_F(DbfImportTest, FixedLocationAndLocationList)
{
    ASSERT_TRUE(DbfFixtures::write(file("jukebox.dbf"),
                                   jukeboxTable({{{"ARTIST", "Sam Cooke"}, {"SONG_A", "A"}, {"SONG_B", "B"}}})));
    // The list with the DBF field is the plain list with "<Use DBF Data>" put in front, and it
    // never offers the CSV item.
    const QStringList withField = DbfImport::importLocations(db.db(), true);
    const QStringList without = DbfImport::importLocations(db.db(), false);
    EXPECT_EQ(withField.first(), QStringLiteral("<Use DBF Data>"));
    EXPECT_EQ(withField.mid(1), without);
    EXPECT_FALSE(without.contains(QStringLiteral("<Use CSV Data>")));

    Assignment a = jukeboxFields();
    // Location 0 means no column is read, so `choices.location` supplies "Garage", and the speed
    // comes from `fixedSpeed`. A single artist fills both ARTISTA and ARTISTB.
    a.column[Location] = 0;
    a.fixedSpeed = QStringLiteral("78");
    choices.location = QStringLiteral("Garage");
    const DbfImport::Result r = DbfImport::importFile(db.db(), file("jukebox.dbf"), a, choices, settings);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT PB, LOCATION, ARTISTA, ARTISTB FROM recs WHERE RECNUM = 1000"),
              (QList<QStringList>{{"78", "Garage", "Sam Cooke", "Sam Cooke"}}));
}

TEST_F(DbfImportTest, AZeroFilledFileImportsNoBlankRecords)
{
    ASSERT_TRUE(writeZeroFilled(file("zeros.dbf"), 50000, jukeboxTable({}).fields));
    // Snapshot of every record's RLOC and RECNUM, compared after the failed import to prove
    // nothing was added or renumbered.
    const QList<QStringList> before = rows(db.db(), "SELECT RLOC, RECNUM FROM recs ORDER BY RLOC");
    const DbfImport::Result r = DbfImport::importFile(db.db(), file("zeros.dbf"), jukeboxFields(), choices, settings);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.imported, 0);
    EXPECT_TRUE(r.error.contains(QStringLiteral("zeros.dbf"))) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT RLOC, RECNUM FROM recs ORDER BY RLOC"), before);
}

TEST_F(DbfImportTest, AFileThatCannotBeReadChangesNothing)
{
    ASSERT_TRUE(DbfFixtures::write(file("short.dbf"), jukeboxTable({{{"ARTIST", "A"}}, {{"ARTIST", "B"}}})));
    ASSERT_TRUE(DbfFixtures::cutShort(file("short.dbf")));
    const QList<QStringList> before = rows(db.db(), "SELECT RLOC, RECNUM FROM recs ORDER BY RLOC");
    // Even with replacing asked for, the read failure must come before any existing record is
    // touched, so both the rows and `dataReplaced` stay unchanged.
    choices.replaceExisting = true;
    const DbfImport::Result r = DbfImport::importFile(db.db(), file("short.dbf"), jukeboxFields(), choices, settings);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("short.dbf"))) << r.error.toStdString();
    EXPECT_EQ(rows(db.db(), "SELECT RLOC, RECNUM FROM recs ORDER BY RLOC"), before);
    EXPECT_FALSE(session().dataReplaced);
}
