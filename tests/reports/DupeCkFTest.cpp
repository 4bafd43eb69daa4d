/*
 * Tests the duplicate-record check dialog: a search box whose text narrows a list of matching
 * records at every keystroke, and buttons that end the dialog with one of three outcomes. Go To
 * Record hands the chosen RLOC to the session for the records window, Add keeps the typed text and
 * Cancel does nothing. The fixture seeds five records, writing each title into both TITLEA1 and
 * SONGA, and keeps their RLOCs in insert order. The matching is case sensitive. "Cr" drops "CRAZY
 * MAN CRAZY", and a box that forces capitals finds only that record.
 */
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WindowPictures.h"

#include "app/Session.h"
#include "reports/ui/TDupeCkF.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A fixture catalogue of a few records, "Crazy" among them.
class DupeCkF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the session hand-off so a Go To Record in an earlier test cannot show up in this
        // one.
        session().openRecordsAfter = false;
        session().openRecordsRloc = 0;
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM recs")));
        // Each entry holds a title, artist, label and catalogue number, and the last record has an
        // empty catalogue number.
        const QList<QStringList> records = {{"Walkin' After Midnight", "Patsy Cline", "Decca", "9-30221"},
                                            {"Crazy", "Patsy Cline", "Decca", "31317"},
                                            {"Crazy Arms", "Ray Price", "Columbia", "4-21510"},
                                            {"CRAZY MAN CRAZY", "Bill Haley", "Essex", "321"},
                                            {"Cry", "Johnnie Ray", "Okeh", ""}};
        int n = 0;
        for (const QStringList &r : records) {
            ASSERT_TRUE(q.prepare(QStringLiteral(
                "INSERT INTO recs (RECNUM, TITLEA1, SONGA, ARTISTA, LABEL, MFG_ID) VALUES (?, ?, ?, ?, ?, ?)")));
            for (const QVariant &v : QVariantList{++n, r[0], r[0], r[1], r[2], r[3]})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
            // RLOCs are kept in insert order, so rlocs[2] belongs to "Crazy Arms".
            rlocs << q.lastInsertId().toLongLong();
        }
    }

    // Collects column 0 of every match in list order, for comparing with expected title lists.
    static QStringList titles(const TDupeCkF &w)
    {
        QStringList out;
        for (int i = 0; i < w.matchCount(); ++i)
            out << w.matchText(i, 0);
        return out;
    }

    // Buttons are found by object name, so these tests depend on the names given in the dialog.
    static QPushButton *button(const TDupeCkF &w, const char *name) { return w.findChild<QPushButton *>(name); }

    ScriptedPrompter prompter;
    TestDatabase tdb;
    QList<qint64> rlocs;
};

TEST_F(DupeCkF, TheListFollowsEachKeystroke)
{
    TDupeCkF w(tdb.db(), false);
    EXPECT_EQ(w.windowTitle(), "Duplicate Record Check");
    // With an empty box there is nothing to search for and nothing chosen, so both buttons start
    // disabled.
    EXPECT_FALSE(button(w, "BtStartSearch")->isEnabled());
    EXPECT_FALSE(button(w, "BtGoTo")->isEnabled());

    QTest::keyClicks(w.searchBox(), "C");
    // "CRAZY MAN CRAZY" matches "C" only through its capital C; the next keystroke, lower-case
    // "r", drops it because the matching is case sensitive.
    EXPECT_EQ(titles(w), (QStringList{"Crazy", "Crazy Arms", "CRAZY MAN CRAZY", "Cry"}));
    QTest::keyClicks(w.searchBox(), "r");
    EXPECT_EQ(titles(w), (QStringList{"Crazy", "Crazy Arms", "Cry"}));
    QTest::keyClicks(w.searchBox(), "a");
    EXPECT_EQ(titles(w), (QStringList{"Crazy", "Crazy Arms"}));
    // The search button stays enabled while the box holds text.
    EXPECT_TRUE(button(w, "BtStartSearch")->isEnabled());
    // The other columns: artist, label and catalogue number.
    const QAbstractItemModel *rows = w.matchList()->model();
    EXPECT_EQ(rows->rowCount(), 2);
    // Row 0 is "Crazy", whose artist, label and catalogue number come from the second seeded
    // record.
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Patsy Cline");
    EXPECT_EQ(rows->index(0, 2).data().toString(), "Decca");
    EXPECT_EQ(rows->index(0, 3).data().toString(), "31317");

    // The box now reads "Crazy Love", which no record matches, so the list empties.
    QTest::keyClicks(w.searchBox(), "zy Love");
    EXPECT_TRUE(titles(w).isEmpty());
    // An emptied box leaves the list empty and does not list every record.
    w.searchBox()->clear();
    EXPECT_TRUE(titles(w).isEmpty());
    EXPECT_FALSE(button(w, "BtStartSearch")->isEnabled());
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(DupeCkF, GoToSelectedRecordLeavesItForTheRecordsWindow)
{
    TDupeCkF w(tdb.db(), false);
    w.show();
    QTest::keyClicks(w.searchBox(), "Cra");
    // Return with text in the box moves focus to the match list and raises no prompt.
    QTest::keyClick(w.searchBox(), Qt::Key_Return); // Enter moves on to the list
    EXPECT_EQ(w.focusWidget(), w.matchList());
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Row 1 of the two "Cra" matches is "Crazy Arms", the third record inserted.
    w.matchList()->setCurrentIndex(w.matchList()->model()->index(1, 0));
    ASSERT_TRUE(button(w, "BtGoTo")->isEnabled());
    QTest::mouseClick(button(w, "BtGoTo"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.outcome(), TDupeCkF::Outcome::GoToRecord);
    EXPECT_EQ(w.chosenTitle(), "Crazy Arms");
    EXPECT_EQ(w.chosenRloc(), rlocs[2]);
    EXPECT_TRUE(session().openRecordsAfter);
    EXPECT_EQ(session().openRecordsRloc, rlocs[2]);
    // Cleared again here so the flag this test set is not left behind.
    session().openRecordsAfter = false;
}

TEST_F(DupeCkF, AddKeepsTheTextAndCancelDoesNothing)
{
    {
        TDupeCkF w(tdb.db(), false);
        // A title that is not in the catalogue; Add ends the dialog with that text kept for the
        // new record.
        QTest::keyClicks(w.searchBox(), "Crazy Dreams");
        QTest::mouseClick(button(w, "BtAdd"), Qt::LeftButton);
        EXPECT_EQ(w.outcome(), TDupeCkF::Outcome::AddRecord);
        EXPECT_EQ(w.searchText(), "Crazy Dreams");
    }
    {
        TDupeCkF w(tdb.db(), false);
        QTest::keyClicks(w.searchBox(), "Cra");
        QTest::mouseClick(button(w, "BtCancel"), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(w.outcome(), TDupeCkF::Outcome::Cancel);
    }
    // Neither Add nor Cancel touches the session hand-off.
    EXPECT_FALSE(session().openRecordsAfter);
}

TEST_F(DupeCkF, EnterWithOnlySpacesSaysNoTextEntered)
{
    TDupeCkF w(tdb.db(), false);
    // Spaces alone count as no text, so Return gives the prompt and leaves the outcome at Cancel.
    QTest::keyClicks(w.searchBox(), "  ");
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
    EXPECT_EQ(prompter.texts(), QStringList{"No text entered."});
    EXPECT_EQ(w.outcome(), TDupeCkF::Outcome::Cancel);
}

// With a title box that forces capitals the search text is capitals too,
// and so finds only titles stored in capitals.
TEST_F(DupeCkF, UpperCaseTitleBoxGivesUpperCaseSearch)
{
    // The second argument asks for the title box that forces capitals, so typed "cra" becomes
    // "CRA".
    TDupeCkF w(tdb.db(), true);
    QTest::keyClicks(w.searchBox(), "cra");
    EXPECT_EQ(w.searchText(), "CRA");
    EXPECT_EQ(titles(w), QStringList{"CRAZY MAN CRAZY"});
}

TEST_F(DupeCkF, Picture)
{
    TDupeCkF w(tdb.db(), false);
    QTest::keyClicks(w.searchBox(), "Cra");
    // Selects the first match so the picture shows a highlighted row.
    w.matchList()->setCurrentIndex(w.matchList()->model()->index(0, 0));
    const QImage image = grabWindow(w, QStringLiteral("TDupeCkF"));
    EXPECT_FALSE(image.isNull());
}

} // namespace
