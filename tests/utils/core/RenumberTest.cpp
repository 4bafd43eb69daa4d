/*
 * Tests renumbering RECNUM starting from a given number, either in display artist order or in the
 * order records were entered (RLOC). It goes through three entry points: the direct apply, the
 * prompting run that makes safety copies, and the command-line runner with its exit codes. The
 * helper reads the numbers in entry order so whole lists can be compared.
 */
#include "utils/Renumber.h"
#include "utils/RenumberCommand.h"

#include "ScriptedPrompter.h"
#include "UtilsHome.h"
#include "app/SafetyCopy.h"
#include "records/SampleCatalogue.h"

#include <QDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace utilsdb;

namespace {

QList<qint64> numbersInEntryOrder()
{
    QList<qint64> numbers;
    QSqlQuery q(Database::connection());
    q.exec("SELECT RECNUM FROM recs ORDER BY RLOC");
    while (q.next())
        numbers << q.value(0).toLongLong();
    return numbers;
}

} // namespace

TEST(Renumber, BothOrdersFromTheStartingNumber)
{
    UtilsHome home;
    exec("DELETE FROM recs");
    // The old numbers include a duplicate and mixed letter case, so neither the old numbers nor
    // case may decide the new order.
    const qint64 zed = addRecord({{"ARTISTA", "Zed"}, {"DISPARTIST", "Zed"}, {"RECNUM", 7}});
    const qint64 ann = addRecord({{"ARTISTA", "ann"}, {"DISPARTIST", "ann"}, {"RECNUM", 3}});
    const qint64 bob = addRecord({{"ARTISTA", "Bob"}, {"DISPARTIST", "Bob"}, {"RECNUM", 3}});

    // Traced: ann, Bob, Zed get 500, 501, 502.
    auto out = Renumber::apply(Database::connection(), Renumber::Order::DisplayArtist, 500);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.renumbered, 3);
    EXPECT_EQ(field(ann, "RECNUM").toLongLong(), 500) << "letter case does not change the order";
    EXPECT_EQ(field(bob, "RECNUM").toLongLong(), 501);
    EXPECT_EQ(field(zed, "RECNUM").toLongLong(), 502);

    // Entry order is zed, ann, bob, so they get 1000, 1001, 1002.
    out = Renumber::apply(Database::connection(), Renumber::Order::AsEntered, 1000);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(numbersInEntryOrder(), QList<qint64>({1000, 1001, 1002}));
}

TEST(Renumber, AccentedInitialsSortWithTheirPlainLetter)
{
    UtilsHome home;
    exec("DELETE FROM recs");
    const QStringList entered{"Wanda Jackson", QString::fromUtf8("Édith Piaf"), "Dion", "Fats Domino",
                              QString::fromUtf8("Ørjan Nilsen"), "Edith Day", QString::fromUtf8("édith piaf"), "Omar"};
    QList<qint64> rloc;
    for (const QString &name : entered)
        rloc << addRecord({{"ARTISTA", name}, {"DISPARTIST", name}, {"RECNUM", 1}});
    const auto out = Renumber::apply(Database::connection(), Renumber::Order::DisplayArtist, 1);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    QStringList order;
    QSqlQuery q(Database::connection());
    q.exec("SELECT DISPARTIST FROM recs ORDER BY RECNUM");
    while (q.next())
        order << q.value(0).toString();
    // Ø has no plain letter of its own in Unicode: it stays after the O's.
    EXPECT_EQ(order, (QStringList{"Dion", "Edith Day", QString::fromUtf8("Édith Piaf"), QString::fromUtf8("édith piaf"),
                                  "Fats Domino", "Omar", "Wanda Jackson", QString::fromUtf8("Ørjan Nilsen")}));
}

TEST(Renumber, AStepFailingPartWayThroughAHundredThousandRecordsLeavesEveryNumber)
{
    UtilsHome home;
    Database::useWriteAheadLog(Database::connection()); // as the program runs it
    // One hundred thousand records make the failure land deep inside a large run.
    ASSERT_TRUE(SampleCatalogue::fill(Database::connection(), 100000));
    const QList<qint64> before = numbersInEntryOrder();
    ASSERT_GT(before.size(), 100000 - 1);
    // The 60,000th record cannot be written.
    const qint64 failing = scalar("SELECT RLOC FROM recs ORDER BY RLOC LIMIT 1 OFFSET 60000").toLongLong();
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF RECNUM ON recs WHEN OLD.RLOC = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END").arg(failing));

    ScriptedPrompter prompter;
    EXPECT_FALSE(Renumber::run(Database::connection(), Renumber::Order::AsEntered, 1, home.home()));
    EXPECT_TRUE(prompter.lastText().startsWith("The record data can not be renumbered.")) << prompter.lastText().toStdString();
    EXPECT_TRUE(prompter.lastText().contains("disk I/O error"));
    // Every number matches the list from before, so the rows updated before the failing one were
    // undone too.
    EXPECT_EQ(numbersInEntryOrder(), before);

    // Without the fault the same run renumbers every record and keeps a copy of the numbers before.
    exec("DROP TRIGGER refuse");
    EXPECT_TRUE(Renumber::run(Database::connection(), Renumber::Order::AsEntered, 1, home.home()));
    EXPECT_EQ(prompter.lastText(), "Renumbering Complete");
    const QList<qint64> after = numbersInEntryOrder();
    EXPECT_EQ(after.first(), 1);
    // With numbering from 1 and no gaps, the last number equals the record count.
    EXPECT_EQ(after.last(), after.size());
    const QStringList copies = QDir(SafetyCopy::rootFolder(home.home())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Two copies exist: the failed run made one before failing and the good run made another.
    EXPECT_EQ(copies.size(), 2);
}

TEST(Renumber, FromTheCommandLine)
{
    UtilsHome home;
    exec("DELETE FROM recs");
    const qint64 zed = addRecord({{"ARTISTA", "Zed"}, {"DISPARTIST", "Zed"}});
    const qint64 ann = addRecord({{"ARTISTA", "Ann"}, {"DISPARTIST", "Ann"}});
    QString outText, errText;
    QTextStream out(&outText), err(&errText);

    BatchRequest bad;
    bad.options.insert("--start", "lots");
    // A start that is not a number exits with code 1 and renumbers nothing.
    EXPECT_EQ(runRenumberCommand(bad, out, err), 1);
    EXPECT_EQ(field(zed, "RECNUM").toInt(), 0);

    BatchRequest request;
    request.options.insert("--order", "artist");
    request.options.insert("--start", "70");
    // Exit code 0, with the count and start number in the output.
    EXPECT_EQ(runRenumberCommand(request, out, err), 0);
    EXPECT_TRUE(outText.startsWith("Renumbered 2 records from 70")) << outText.toStdString();
    EXPECT_EQ(field(ann, "RECNUM").toInt(), 70);
    EXPECT_EQ(field(zed, "RECNUM").toInt(), 71);

    exec("DELETE FROM recs");
    // An empty table gives exit code 2.
    EXPECT_EQ(runRenumberCommand(request, out, err), 2);
}
