/*
 * Exercises the bulk cost and value changes on the recs table, their prompting command wrappers,
 * their question texts and the cost and value totals. Before each case the fixture refills recs
 * with five rows named a to e, holding zero, NULL and ordinary amounts, and keeps their keys in
 * insertion order. The tests that loop over a case table call SetUp again before each case, so
 * every case starts from these same rows. column() reads a whole column with NULL shown as -1, and
 * marked() counts the rows flagged DOMODIFY, which every change must leave at zero.
 */
#include "reports/CostValue.h"

#include "ConnectedHome.h"
#include "ScriptedPrompter.h"
#include "app/SafetyCopy.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <optional>

using namespace CostValue;
using homedb::exec;
using homedb::scalar;

namespace {

// A missing cost or value is stored as SQL NULL. Rows a to e are built from these.
struct Amounts {
    std::optional<double> cost;
    std::optional<double> value;
    double qty = 1;
};

class CostValueTest : public ::testing::Test
{
protected:
    // home opens the named database, so Database::connection() is usable by the time SetUp runs.
    CostValueTest() : home({QStringLiteral("SL6Data.db")}) {}

    void SetUp() override
    {
        // SetUp also runs again inside the tests, so keys is cleared before it is refilled.
        keys.clear();
        exec("DELETE FROM recs");
        // The fixture catalogue: zero, NULL and ordinary amounts.
        const QList<Amounts> rows = {
            {0.0, 0.0, 1},     // a: both zero
            {3.0, 20.0, 1},    // b
            {std::nullopt, std::nullopt, 1}, // c: never entered
            {1.5, 0.0, 2},     // d: value zero, two copies
            {0.0, 7.25, 0},    // e: cost zero, no copy
        };
        // RECNUM counts from 1, so row d has RECNUM 4, which the failing-update trigger relies on.
        int n = 0;
        for (const Amounts &r : rows) {
            QSqlQuery q(Database::connection());
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, RECCOST, RECVAL, RECQTY, DOMODIFY)"
                      " VALUES (?, ?, ?, ?, ?, ?, 0)");
            q.addBindValue(++n);
            q.addBindValue(QStringLiteral("Artist %1").arg(n));
            q.addBindValue(QStringLiteral("Artist %1").arg(n));
            // A null QVariant of type Double binds SQL NULL, which gives row c its missing
            // amounts.
            q.addBindValue(r.cost ? QVariant(*r.cost) : QVariant(QMetaType(QMetaType::Double)));
            q.addBindValue(r.value ? QVariant(*r.value) : QVariant(QMetaType(QMetaType::Double)));
            q.addBindValue(r.qty);
            ASSERT_TRUE(q.exec());
            // The tests later use these keys as RLOC values in their WHERE clauses.
            keys << q.lastInsertId().toLongLong();
        }
    }

    QList<double> column(const char *name)
    {
        QList<double> out;
        QSqlQuery q(Database::connection());
        // IFNULL turns NULL into -1, so expectations can tell a NULL from a zero. Ordering by RLOC
        // keeps the rows in the order a to e.
        q.exec(QStringLiteral("SELECT IFNULL(%1, -1) FROM recs ORDER BY RLOC").arg(QLatin1String(name)));
        while (q.next())
            out << q.value(0).toDouble();
        return out;
    }

    int marked() { return scalar("SELECT COUNT(*) FROM recs WHERE DOMODIFY").toInt(); }

    ConnectedHome home;
    QList<qint64> keys; // a, b, c, d, e
};

} // namespace

// IfZero treats NULL cost as zero, so rows a, c and e change. Selected changes only rows b and d,
// and c keeps its NULL.
TEST_F(CostValueTest, CostChangesExactlyTheRowsOfItsScope)
{
    const struct {
        Scope scope;
        QList<int> selected; // indexes into keys
        QList<double> costs;
    } cases[] = {
        {Scope::IfZero, {}, {9.99, 3.0, 9.99, 1.5, 9.99}},
        {Scope::All, {}, {9.99, 9.99, 9.99, 9.99, 9.99}},
        {Scope::Selected, {1, 3}, {0.0, 9.99, -1, 9.99, 0.0}},
    };
    for (const auto &c : cases) {
        // The rows are reset before each case, so one case's update cannot feed into the next.
        SetUp();
        QList<qint64> selected;
        for (int i : c.selected)
            selected << keys[i];
        QString error;
        ASSERT_TRUE(setCost(Database::connection(), 9.99, c.scope, selected, &error)) << error.toStdString();
        EXPECT_EQ(column("RECCOST"), c.costs) << int(c.scope);
        EXPECT_EQ(marked(), 0);
    }
}

// Worked cases: 5% of 20 gives 21, and 150% gives 20 × 2.5 = 50. A NULL value counts as 0, so 10%
// of it is 0 and adding 1 to it gives 1. CostPercent 100% doubles the cost and discards the old
// value, so e becomes 0. CostPlusAmount gives b 3 + 2.5 and e 0 + 2.5.
TEST_F(CostValueTest, ValueMethodsAndScopes)
{
    // Values before: a 0, b 20, c NULL, d 0, e 7.25; costs a 0, b 3, c NULL, d 1.5, e 0.
    const struct {
        ValueMethod method;
        double amount;
        int percent;
        Scope scope;
        QList<int> selected;
        QList<double> values;
    } cases[] = {
        {ValueMethod::NewAmount, 4.0, 10, Scope::IfZero, {}, {4.0, 20.0, 4.0, 4.0, 7.25}},
        {ValueMethod::ValuePercent, 0, 5, Scope::Selected, {1}, {0.0, 21.0, -1, 0.0, 7.25}},
        {ValueMethod::ValuePercent, 0, 150, Scope::Selected, {1}, {0.0, 50.0, -1, 0.0, 7.25}},
        {ValueMethod::ValuePercent, 0, 10, Scope::All, {}, {0.0, 22.0, 0.0, 0.0, 7.975}},
        // A percentage of a zero value stays zero.
        {ValueMethod::ValuePercent, 0, 10, Scope::IfZero, {}, {0.0, 20.0, 0.0, 0.0, 7.25}},
        {ValueMethod::ValuePlusAmount, 1.0, 10, Scope::All, {}, {1.0, 21.0, 1.0, 1.0, 8.25}},
        {ValueMethod::CostPercent, 0, 100, Scope::All, {}, {0.0, 6.0, 0.0, 3.0, 0.0}},
        // Whatever the value was: cost 3.00 + 2.50.
        {ValueMethod::CostPlusAmount, 2.5, 10, Scope::Selected, {1, 4}, {0.0, 5.5, -1, 0.0, 2.5}},
    };
    for (const auto &c : cases) {
        SetUp();
        QList<qint64> selected;
        for (int i : c.selected)
            selected << keys[i];
        QString error;
        // Both amount and percent are passed to every method, and the expected values show which
        // of the two each method uses.
        ASSERT_TRUE(setValue(Database::connection(), c.method, c.amount, c.percent, c.scope, selected, &error))
            << error.toStdString();
        const QList<double> got = column("RECVAL");
        ASSERT_EQ(got.size(), c.values.size());
        for (int i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.values[i], 1e-9) << "method " << int(c.method) << " row " << i;
        EXPECT_EQ(column("RECCOST"), QList<double>({0.0, 3.0, -1, 1.5, 0.0})) << "costs are never touched";
        EXPECT_EQ(marked(), 0);
    }
}

TEST_F(CostValueTest, AFailingUpdateLeavesEveryRowAndNoMark)
{
    // The trigger aborts any value update of row d, the row with RECNUM 4.
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF RECVAL ON recs WHEN OLD.RECNUM = 4"
         " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    QString error;
    EXPECT_FALSE(setValue(Database::connection(), ValueMethod::NewAmount, 5, 10, Scope::Selected,
                          {keys[1], keys[3]}, &error));
    EXPECT_TRUE(error.contains("disk I/O error"));
    // Row b keeps its value of 20 even though it was selected before d, so none of the update
    // stays.
    EXPECT_EQ(column("RECVAL"), QList<double>({0.0, 20.0, -1, 0.0, 7.25}));
    EXPECT_EQ(marked(), 0);
}

TEST_F(CostValueTest, CommandsAskMakeASafetyCopyAndReport)
{
    ScriptedPrompter prompter;
    // With the answer No, adjustCost returns false and leaves every cost as it was.
    prompter.answer(Prompter::Answer::No);
    // The number 2 is what gets written, while "$2.00" is only the text placed in the question.
    EXPECT_FALSE(adjustCost(Database::connection(), programFolders().home, 2, "$2.00", Scope::All, {}));
    EXPECT_EQ(prompter.texts(), QStringList({"Change cost to $2.00 for all records"}));
    EXPECT_EQ(column("RECCOST"), QList<double>({0.0, 3.0, -1, 1.5, 0.0}));

    prompter.clear();
    prompter.answer(Prompter::Answer::Yes);
    // With the answer Yes, the change runs and a completion message follows the question.
    EXPECT_TRUE(adjustValue(Database::connection(), programFolders().home, ValueMethod::CostPercent, 0, "$0.00", 10,
                            Scope::IfZero, {}));
    EXPECT_EQ(prompter.texts(), QStringList({"Change value to existing cost +10% if the existing value is 0.00",
                                             "Value Updates Completed"}));
    const QStringList copies = QDir(SafetyCopy::rootFolder(programFolders().home)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Only one safety copy folder exists after both calls, so the declined cost change made none.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().endsWith(" Value Adjustments"));
}

TEST(CostValueQuestions, NameTheMethodAndTheScope)
{
    EXPECT_EQ(costQuestion("$1.50", Scope::IfZero), "Change cost to $1.50 if the existing cost is 0.00");
    // The amount text is copied into the question as given, including a trailing currency sign.
    EXPECT_EQ(costQuestion("1.50\u20ac", Scope::Selected), "Change cost to 1.50\u20ac for selected records");
    // Methods that use an amount ignore the percentage.
    EXPECT_EQ(valueQuestion(ValueMethod::NewAmount, "$3.00", 10, Scope::All), "Change value to $3.00 for all records");
    EXPECT_EQ(valueQuestion(ValueMethod::ValuePercent, "$3.00", 25, Scope::IfZero),
              "Change value to existing value +25% if the existing value is 0.00");
    EXPECT_EQ(valueQuestion(ValueMethod::ValuePlusAmount, "$3.00", 25, Scope::All),
              "Change value to existing value +$3.00 for all records");
    EXPECT_EQ(valueQuestion(ValueMethod::CostPlusAmount, "$3.00", 25, Scope::Selected),
              "Change value to existing cost +$3.00 for selected records");
}

TEST_F(CostValueTest, TotalsMatchTheSumsOfTheTable)
{
    // NULL amounts are skipped: costs 0 + 3 + 1.5 + 0 = 4.5 and values 0 + 20 + 0 + 7.25 = 27.25.
    // The copy count is 1 + 1 + 1 + 2 + 0 = 5.
    const Totals all = allRecordTotals(Database::connection());
    EXPECT_EQ(all.records, (Figures{5, 4.5, 27.25}));
    EXPECT_DOUBLE_EQ(all.withCopies.count, 5.0);
    EXPECT_DOUBLE_EQ(all.withCopies.cost, scalar("SELECT SUM(RECQTY*RECCOST) FROM recs").toDouble());
    EXPECT_DOUBLE_EQ(all.withCopies.value, scalar("SELECT SUM(RECQTY*RECVAL) FROM recs").toDouble());

    // The grid shows b, d and e: with b's two copies the quantities 2 + 2 +
    // 0 differ from 3 rows, so the rows are read: b twice 3.00/20.00, d
    // twice 1.50/0.00, e none.
    exec("UPDATE recs SET RECQTY = 2 WHERE RLOC = ?", {keys[1]});
    const Figures footer{3, 4.5, 27.25};
    // The footer figures and the quantity total of 4 are passed in, and the records figures come
    // back equal to the footer.
    const Totals grid = gridTotals(Database::connection(), RecordRows::ofKeys({keys[1], keys[3], keys[4]}), footer, 4);
    EXPECT_EQ(grid.records, footer);
    EXPECT_EQ(grid.withCopies, (Figures{4, 9.0, 40.0}));

    // Quantities adding up to the row count: the first row repeats.
    exec("UPDATE recs SET RECQTY = 5 WHERE RLOC = ?", {keys[0]});
    // The quantity total of 2 equals the two rows, so the figures with copies repeat the footer
    // unchanged.
    const Totals same = gridTotals(Database::connection(), RecordRows::ofKeys({keys[1], keys[2]}), Figures{2, 3, 20}, 2);
    EXPECT_EQ(same.withCopies, (Figures{2, 3, 20}));
}

TEST_F(CostValueTest, CopiesAreAddedInFixedPoint)
{
    exec("DELETE FROM recs");
    // 3000 records of 3 copies at 0.10: 900.00 exactly, where adding
    // doubles one by one drifts.
    QSqlDatabase db = Database::connection();
    db.transaction();
    QSqlQuery q(db);
    // The statement is prepared once and run 3000 times inside one transaction.
    q.prepare("INSERT INTO recs (ARTISTA, RECCOST, RECVAL, RECQTY) VALUES ('x', 0.1, 0.7, 3)");
    for (int i = 0; i < 3000; ++i)
        q.exec();
    db.commit();
    // The quantity total is 3000 × 3 = 9000.
    const Totals t = gridTotals(db, RecordRows::all(), Figures{3000, 300, 2100}, 9000);
    // Exact equality is checked, not a tolerance: 9000 × 0.1 = 900 and 9000 × 0.7 = 6300.
    EXPECT_EQ(t.withCopies.cost, 900.0);
    EXPECT_EQ(t.withCopies.value, 6300.0);
}
