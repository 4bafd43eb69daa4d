/*
 * Tests the online Discogs collection import against a local test server. The typed user name
 * starts a page-by-page read of a collection folder, the rows fill a review grid on the second
 * page, and the third page imports them into the test database. A second test stops a read while
 * it waits on a rate limit and checks the message for an unknown user. Each test runs in a
 * temporary home, with programFolders() swapped in for the test and restored after it.
 */
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsImport.h"
#include "io/ui/DiscogsGrid.h"
#include "io/ui/TImpDiscogsF.h"

#include "DiscogsTestServer.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "WindowPictures.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString text(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// The release list of collection folder 0 for the user typed in the tests. Reads append
// ?page=N&per_page=100.
const QByteArray kCollection = "/users/lulu_fernway/collection/folders/0/releases";

struct DiscogsOnlineWizard : ::testing::Test
{
    void SetUp() override
    {
        QDir().mkpath(home.file("Data"));
        QFile::copy(TempHome::defaultDataDir() + "/SL6Data.db", home.file("Data/SL6Data.db"));
        savedFolders = programFolders();
        programFolders() = ProgramFolders::forHome(home.path());
        session().dataReplaced = false;
        settings().prefs.discogsCaps = PreferenceValues::NoCapitals;
    }
    void TearDown() override
    {
        programFolders() = savedFolders;
        session().dataReplaced = false;
        settings() = Settings();
    }

    // Aims the wizard's client at the fixture's server before the window is shown. The stop test
    // passes a 60000 ms cap, so a 60-second Retry-After is shown in full and the read stays
    // waiting long enough to be stopped.
    void openOnline(TImpDiscogsF &w, int waitCapMs = 300)
    {
        w.clientOptions.base = QUrl(server.base());
        w.clientOptions.timeoutMs = 5000;
        w.clientOptions.waitCapMs = waitCapMs;
        w.show();
    }

    TempHome home;
    ProgramFolders savedFolders;
    TestDatabase db;
    ScriptedPrompter prompter;
    DiscogsTestServer server;
};

} // namespace

TEST_F(DiscogsOnlineWizard, ACollectionIsReadPageByPageReviewedAndImported)
{
    server.answerFile(kCollection + "?page=1&per_page=100", "collection-page1.json");
    server.answerFile(kCollection + "?page=2&per_page=100", "collection-page2.json");
    server.answerFile(kCollection + "?page=3&per_page=100", "collection-page3.json");

    TImpDiscogsF w(nullptr, db.db(), TImpDiscogsF::Source::Online);
    openOnline(w);
    EXPECT_EQ(w.windowTitle(), "Import Discogs Collection Online");
    EXPECT_EQ(child<QLabel>(w, "Pn1")->text(), "Read the Discogs Collection Online");
    auto *next = child<QPushButton>(w, "BtNext1");
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClicks(child<QLineEdit>(w, "EdUser"), "lulu_fernway");
    ASSERT_TRUE(next->isEnabled());
    grabWindow(w, "discogs-online-user");

    QList<int> pagesShown;
    auto *bar = child<QProgressBar>(w, "PbPages");
    // Each value the progress bar takes is recorded; one step per collection page gives 1, 2, 3.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { pagesShown << value; });
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(w.reading());
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.currentPage() == 1; }, 10000));
    EXPECT_EQ(pagesShown, (QList<int>{1, 2, 3}));
    // The seven rows are spread over the three collection pages.
    EXPECT_EQ(w.grid()->rows(), 7);
    EXPECT_EQ(w.grid()->model()->index(4, 1).data().toString(), "Dor Avuduviruve");
    grabWindow(w, "discogs-online-review");

    // Back to the first page and Next again reads the collection afresh.
    w.previousPage();
    w.nextPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.currentPage() == 1; }, 10000));
    // Going back and pressing Next reads all three pages again: 3 + 3 = 6 requests.
    EXPECT_EQ(server.requests().size(), 6);
    EXPECT_EQ(w.grid()->rows(), 7);

    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>().at(0)->click(); // add to the existing data
    child<QComboBox>(w, "CbImpLoc")->setCurrentIndex(1);                          // Leave Blank
    ASSERT_TRUE(w.importData());
    EXPECT_EQ(prompter.lastText(), "Import Complete\n\n7 records were imported.");
    // The sample record plus the seven imported rows make 8.
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) FROM recs"), "8");
    // Skips the first row in RLOC order (LIMIT -1 means no limit in SQLite) and lists the speeds
    // of the remaining seven.
    EXPECT_EQ(text(db.db(), "SELECT GROUP_CONCAT(PB, ',') FROM (SELECT PB FROM recs ORDER BY RLOC LIMIT -1 OFFSET 1)"),
              "45,78,45,45,45,33,78");
}

TEST_F(DiscogsOnlineWizard, StopReadingDuringAWaitAndFailuresKeepTheFirstPage)
{
    server.answer(kCollection, DiscogsTestServer::Answer{429, "{}", {{"Retry-After", "60"}}});
    TImpDiscogsF w(nullptr, db.db(), TImpDiscogsF::Source::Online);
    openOnline(w, 60000);
    child<QLineEdit>(w, "EdUser")->setText("lulu_fernway");
    w.nextPage();
    auto *reading = child<QLabel>(w, "LbReading");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading->text().startsWith("Discogs asks to wait"); }, 10000));
    // The 60000 ms cap leaves the full 60-second Retry-After in the message.
    EXPECT_EQ(reading->text(), "Discogs asks to wait: going on in 60 seconds.");
    EXPECT_TRUE(child<QPushButton>(w, "BtStopReading")->isVisible());
    grabWindow(w, "discogs-online-waiting");
    QTest::mouseClick(child<QPushButton>(w, "BtStopReading"), Qt::LeftButton);
    EXPECT_FALSE(w.reading());
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(reading->text(), "Reading was stopped.");
    EXPECT_TRUE(child<QPushButton>(w, "BtNext1")->isEnabled());
    // Stopping leaves nothing staged and shows no message; the first page stays usable.
    EXPECT_EQ(DiscogsImport::stagedCount(db.db()), 0);
    EXPECT_TRUE(prompter.texts().isEmpty());

    // An unknown user: the message, and the first page stays.
    child<QLineEdit>(w, "EdUser")->setText("nobody");
    w.nextPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.reading(); }, 10000));
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(prompter.lastText(), "Discogs has no user named nobody, or no such collection folder.");
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) FROM recs"), "1");
}
