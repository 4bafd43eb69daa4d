/*
 * Tests the preferences operations on the recs table. These are bulk assignment of a default
 * picture to the records of one speed or to all records, and all-or-nothing failure when the
 * engine aborts. They also cover the confirm, safety-copy and report wrapper, the lookup lists,
 * and the custom field name and date helpers. addRecords seeds nine records and pictures reads
 * them back, so each case compares whole-table snapshots.
 */
#include "app/Preferences.h"

#include "app/Database.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using Preferences::ImageTarget;

namespace {

// Three records of each speed (45, 78, 33) with their own pictures.
void addRecords(QSqlDatabase db)
{
    // The table is emptied first so the record numbers 1 to 9 are the only rows. Speeds 45, 78 and
    // 33 take records 1-3, 4-6 and 7-9.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("DELETE FROM recs"));
    int number = 1;
    for (const char *speed : {"45", "78", "33"}) {
        for (int i = 0; i < 3; ++i) {
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, PB, BIMAGE, SIMAGE) VALUES (?, ?, ?, ?, ?)");
            q.addBindValue(number);
            q.addBindValue(QStringLiteral("Artist %1").arg(number));
            q.addBindValue(QString::fromLatin1(speed));
            q.addBindValue(QStringLiteral("Own %1.BMP").arg(number));
            q.addBindValue(QStringLiteral("Star %1.GIF").arg(number));
            // A failed insert returns from addRecords only. The lastError text is printed so the
            // engine's reason shows in the test log.
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ++number;
        }
    }
}

// "PB:BIMAGE:SIMAGE" per record, in record number order.
QStringList pictures(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery q(db);
    // Ordering by RECNUM makes two snapshots comparable line by line.
    q.exec("SELECT PB, BIMAGE, SIMAGE FROM recs ORDER BY RECNUM");
    while (q.next())
        rows << q.value(0).toString() + ':' + q.value(1).toString() + ':' + q.value(2).toString();
    return rows;
}

} // namespace

TEST(Preferences, AssignImageChangesOnlyTheTargetRecordsAndStoresTheNameAsItIs)
{
    struct Case {
        ImageTarget target;
        const char *file;
        QStringList expected; // the records 1..9 afterwards (45 x3, 78 x3, 33 x3)
    };
    // A name with quotes, a semicolon and a percent sign. The expected rows require it back byte
    // for byte in BIMAGE.
    const QString odd = QStringLiteral("O'Neil's; Red % 1.BMP");
    const Case cases[] = {
        {ImageTarget::Backgrounds45, "O'Neil's; Red % 1.BMP",
         {"45:" + odd + ":Star 1.GIF", "45:" + odd + ":Star 2.GIF", "45:" + odd + ":Star 3.GIF",
          "78:Own 4.BMP:Star 4.GIF", "78:Own 5.BMP:Star 5.GIF", "78:Own 6.BMP:Star 6.GIF",
          "33:Own 7.BMP:Star 7.GIF", "33:Own 8.BMP:Star 8.GIF", "33:Own 9.BMP:Star 9.GIF"}},
        {ImageTarget::Backgrounds78, "78Blue.BMP",
         {"45:Own 1.BMP:Star 1.GIF", "45:Own 2.BMP:Star 2.GIF", "45:Own 3.BMP:Star 3.GIF",
          "78:78Blue.BMP:Star 4.GIF", "78:78Blue.BMP:Star 5.GIF", "78:78Blue.BMP:Star 6.GIF",
          "33:Own 7.BMP:Star 7.GIF", "33:Own 8.BMP:Star 8.GIF", "33:Own 9.BMP:Star 9.GIF"}},
        {ImageTarget::Stars, "GoldStar.GIF",
         {"45:Own 1.BMP:GoldStar.GIF", "45:Own 2.BMP:GoldStar.GIF", "45:Own 3.BMP:GoldStar.GIF",
          "78:Own 4.BMP:GoldStar.GIF", "78:Own 5.BMP:GoldStar.GIF", "78:Own 6.BMP:GoldStar.GIF",
          "33:Own 7.BMP:GoldStar.GIF", "33:Own 8.BMP:GoldStar.GIF", "33:Own 9.BMP:GoldStar.GIF"}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh database, so an earlier case's update cannot show up in a later
        // one.
        TestDatabase t;
        addRecords(t.db());
        const Preferences::AssignResult r = Preferences::assignImageToAll(t.db(), c.target, QString::fromUtf8(c.file));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // rows counts updated records. It is 3 for a background, which goes only to records of its
        // speed, and 9 for a star, which goes to every record.
        EXPECT_EQ(r.rows, c.target == ImageTarget::Stars ? 9 : 3);
        EXPECT_EQ(pictures(t.db()), c.expected) << c.file;
    }
}

TEST(Preferences, AssignImageThatTheEngineRefusesChangesNothing)
{
    TestDatabase t;
    addRecords(t.db());
    const QStringList before = pictures(t.db());
    QSqlQuery q(t.db());
    // The trigger aborts any update of record 3. A 45 background assignment reaches records 1-3,
    // so it fails partway through the set it touches.
    ASSERT_TRUE(q.exec("CREATE TRIGGER guard BEFORE UPDATE ON recs WHEN NEW.RECNUM = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'record 3 is locked'); END"));
    const Preferences::AssignResult r = Preferences::assignImageToAll(t.db(), ImageTarget::Backgrounds45, "Blue 1.BMP");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("record 3 is locked")) << r.error.toStdString();
    // Records 1 and 2 are unchanged too, so the assignment either changes every target record or
    // none.
    EXPECT_EQ(pictures(t.db()), before);
    // Starting a transaction succeeds only if none is already open on the connection. The rollback
    // then ends this probe.
    EXPECT_TRUE(t.db().transaction()); // no transaction was left open
    t.db().rollback();
}

TEST(Preferences, AssignCommandAsksKeepsASafetyCopyAndReports)
{
    TempHome home;
    QDir().mkpath(home.file("Data"));
    // The shipped database is copied into the temporary home. The copy is made owner-writable so
    // the updates below can be written to it.
    ASSERT_TRUE(QFile::copy(TempHome::defaultDataDir() + "/SL6Data.db", home.file("Data/SL6Data.db")));
    QFile::setPermissions(home.file("Data/SL6Data.db"), QFile::ReadOwner | QFile::WriteOwner);
    // AssignDefaultImage works on the global connection, so it is opened here and closed at the
    // end of the test.
    Database::connect(home.file("Data"));
    addRecords(Database::connection());
    const QStringList before = pictures(Database::connection());

    ScriptedPrompter prompter;
    // Cancel: nothing changes and no copy is made.
    prompter.answer(Prompter::Answer::Cancel);
    // After Cancel, the command returns false, leaves the records as they were, and does not even
    // create the safety-copy root folder.
    EXPECT_FALSE(Preferences::AssignDefaultImage(ImageTarget::Stars, "RedStar.GIF", home.path()));
    EXPECT_EQ(prompter.texts(), QStringList{"Assign the default star image to all records."});
    EXPECT_EQ(prompter.shown().first().buttons, Prompter::Buttons::OkCancel);
    EXPECT_EQ(pictures(Database::connection()), before);
    EXPECT_FALSE(QDir(SafetyCopy::rootFolder(home.path())).exists());

    // OK: the stars change, the copy holds the records as they were.
    prompter.clear();
    prompter.answer(Prompter::Answer::Ok);
    // After OK, two prompts appear: the confirmation, then the completion message.
    EXPECT_TRUE(Preferences::AssignDefaultImage(ImageTarget::Stars, "RedStar.GIF", home.path()));
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Assign the default star image to all records.", "Image assignment completed"}));
    EXPECT_TRUE(pictures(Database::connection()).first().endsWith(":RedStar.GIF"));
    const QStringList copies = QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    // The copy's folder name ends with the operation's name, after whatever prefix SafetyCopy puts
    // in front of it.
    EXPECT_TRUE(copies.first().endsWith("Assign Default Star"));
    {
        // A second, separately named connection opens the copy while the main one stays open. The
        // block ends the handle's life before removeDatabase, which Qt expects once no handle uses
        // the connection.
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "safety-copy");
        copy.setDatabaseName(SafetyCopy::rootFolder(home.path()) + '/' + copies.first() + "/Data/SL6Data.db");
        ASSERT_TRUE(copy.open());
        EXPECT_EQ(pictures(copy), before);
        copy.close();
    }
    QSqlDatabase::removeDatabase("safety-copy");
    Database::disconnect();
}

TEST(Preferences, LookupListsAreDistinctSortedAndWithoutBlanks)
{
    TestDatabase t;
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec("DELETE FROM LABELS"));
    // The inputs include a duplicate that differs only in case, an empty label and a
    // whitespace-only label.
    for (const char *label : {"Sun", "capitol", "", "  ", "Chess", "SUN", "Atlantic"}) {
        q.prepare("INSERT INTO LABELS (LABEL) VALUES (?)");
        q.addBindValue(QString::fromLatin1(label));
        ASSERT_TRUE(q.exec());
    }
    // Blanks are dropped, and "SUN" folds into the earlier "Sun". The rest are sorted without
    // regard to case, so "capitol" sits between "Atlantic" and "Chess".
    EXPECT_EQ(Preferences::lookupValues(t.db(), Preferences::LookupList::Labels),
              (QStringList{"Atlantic", "capitol", "Chess", "Sun"}));
    // The shipped lists are offered as they are.
    EXPECT_FALSE(Preferences::lookupValues(t.db(), Preferences::LookupList::Locations).isEmpty());
    EXPECT_FALSE(Preferences::lookupValues(t.db(), Preferences::LookupList::Conditions).isEmpty());
}

TEST(Preferences, CustomFieldNameAndDateDefaults)
{
    struct NameCase {
        // An empty answer stands for a cancelled dialog. An empty expected value means the name is
        // left unchanged.
        std::optional<QString> answer;
        std::optional<QString> expected;
    };
    const NameCase names[] = {
        {std::nullopt, std::nullopt},                      // Cancel
        {QString("Text 1"), std::nullopt},                 // unchanged
        {QString("   "), std::nullopt},                    // blank keeps the name
        {QString("  Purchased From "), QString("Purchased From")},
    };
    // A new name is returned only if the answer exists, is not blank and differs from the current
    // name. It comes back trimmed, so "  Purchased From " becomes "Purchased From".
    for (const NameCase &c : names)
        EXPECT_EQ(Preferences::changedCustomFieldName("Text 1", c.answer), c.expected);

    // A date default is kept as typed in the month/day/year box and read
    // back by the new-record rules; no date is the empty mask.
    EXPECT_EQ(Preferences::customDateText(QDate(2024, 3, 7)), "03/07/2024");
    EXPECT_EQ(enteredDate(Preferences::customDateText(QDate(2024, 3, 7))), QDate(2024, 3, 7));
    // An invalid date gives the mask with only slashes and spaces, and enteredDate reads it back
    // as an invalid date.
    EXPECT_EQ(Preferences::customDateText(QDate()), "  /  /    ");
    EXPECT_FALSE(enteredDate(Preferences::customDateText(QDate())).isValid());
}
