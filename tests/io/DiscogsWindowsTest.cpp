/*
 * Drives the Discogs import wizard, its large review window and the paste window through their
 * widgets against a test database, and checks page titles, enabled buttons, prompts and the rows
 * that reach recs. The fixture points the program folders at a temporary home holding a copy of
 * the data file, so the safety copy taken before a replacement has a file to copy. TearDown
 * restores the folders, the session's replaced flag and the settings. Each wizard test reaches the
 * review page through openReviewPage, moves on with nextPage and finishes with importData.
 * grabWindow takes a picture of a window at each stage.
 */
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/ui/DiscogsGrid.h"
#include "io/ui/TDiscogsDataF.h"
#include "io/ui/TDiscogsF.h"
#include "io/ui/TImpDiscogsF.h"
#include "platform/ui/LinkLabel.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "WindowPictures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class T>
T *child(QWidget &w, const char *name)
{
    // The lookup goes by object name through all descendants. A missing widget records a non-fatal
    // failure that names it, and null is returned to the caller.
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString text(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// A program folder whose data file the safety copy can copy; the wizard
// works on a test database of its own.
struct DiscogsWizard : ::testing::Test
{
    void SetUp() override
    {
        // The safety copy needs a real data file under the temporary home, so the default one is
        // copied into its Data folder.
        QDir().mkpath(home.file("Data"));
        QFile::copy(TempHome::defaultDataDir() + "/SL6Data.db", home.file("Data/SL6Data.db"));
        // The current folders are kept so TearDown can put them back for the tests that follow.
        savedFolders = programFolders();
        programFolders() = ProgramFolders::forHome(home.path());
        // A replacement sets this flag and a second replacement is refused while it is set (see
        // DeleteExistingDataAfterASafetyCopy), so every test starts with it cleared.
        session().dataReplaced = false;
        // The capitalisation preference is fixed so the expected names do not depend on the stored
        // settings.
        settings().prefs.discogsCaps = PreferenceValues::NoCapitals;
    }
    void TearDown() override
    {
        programFolders() = savedFolders;
        session().dataReplaced = false;
        // Assigning a default Settings drops the preference changed in SetUp.
        settings() = Settings();
    }

    // The wizard on its review page with the collection file staged.
    void openReviewPage(TImpDiscogsF &w, const char *file = "io/discogs-collection.csv")
    {
        // The file dialog is replaced by a lambda that returns the fixture path. The captured
        // pointer refers to a string literal, so it stays valid for as long as the lambda is used.
        w.chooseFile = [file](QWidget *, const QString &) { return TempHome::fixture(QLatin1String(file)); };
        w.show();
        EXPECT_EQ(child<QLabel>(w, "Pn1")->text(), QStringLiteral("Locate the Discogs Collection File to Import"));
        // Next stays disabled until a file has been chosen.
        EXPECT_FALSE(child<QPushButton>(w, "BtNext1")->isEnabled());
        w.browseForFile();
        // An ASSERT inside a helper returns only from the helper, so the callers check currentPage
        // themselves.
        ASSERT_TRUE(child<QPushButton>(w, "BtNext1")->isEnabled());
        w.nextPage();
    }

    TempHome home;
    ProgramFolders savedFolders;
    TestDatabase db;
    // The prompter captures the messages the windows show, and the tests read the latest one with
    // lastText.
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(DiscogsWizard, ReviewImportEndToEnd)
{
    TImpDiscogsF w(nullptr, db.db());
    grabWindow(w, "discogs-file");
    openReviewPage(w);
    ASSERT_EQ(w.currentPage(), 1);
    EXPECT_EQ(child<QLabel>(w, "Pn1")->text(), QStringLiteral("Review Discogs Collection Data"));
    DiscogsGrid *grid = w.grid();
    // The collection fixture gives five review rows.
    ASSERT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A Side Artist"));
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("Peter, Paul And Mary"));
    grabWindow(w, "discogs-review");

    // Corrections: a B side typed over the missing one, a row deleted with
    // the Delete key, another in the large window.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(4, 3), QStringLiteral("Thirteen Women")));
    // Row 0 is made current so that the Delete key removes it, which takes the grid from five rows
    // to four.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->rows(), 4);
    // The large window is built on the same database and is expected to show the four rows left
    // after the Delete. Its deletion of one more row shows in the small grid once viewLargeGrid
    // returns, leaving three.
    w.showLargeGrid = [this](QWidget *parent) {
        TDiscogsDataF large(parent, db.db());
        EXPECT_EQ(large.windowTitle(), QStringLiteral("Discogs Record Collection Import"));
        EXPECT_EQ(large.grid()->rows(), 4);
        grabWindow(large, "discogs-large-grid");
        large.grid()->setCurrentIndex(large.grid()->model()->index(0, 0));
        EXPECT_TRUE(large.grid()->deleteCurrentRow()); // Peter, Paul And Mary
    };
    w.viewLargeGrid();
    EXPECT_EQ(grid->rows(), 3);

    // Page 3 and back again keeps the corrections.
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    w.previousPage();
    EXPECT_EQ(grid->rows(), 3);
    w.nextPage();
    EXPECT_EQ(child<QLabel>(w, "Pn1")->text(), QStringLiteral("Finalize and Import Discogs Collection"));

    // The catalogue holds the sample record: the existing-data choice first.
    auto *location = child<QComboBox>(w, "CbImpLoc");
    auto *import = child<QPushButton>(w, "BtImport");
    // Item 0 is a placeholder and item 1 is the blank-location choice. Real locations follow from
    // item 2, which the replacement test relies on.
    EXPECT_EQ(location->itemText(0), QStringLiteral("<Select a Location>"));
    EXPECT_EQ(location->itemText(1), QStringLiteral("Leave Blank"));
    // Import stays disabled until the existing-data choice is made.
    EXPECT_FALSE(import->isEnabled());
    auto radios = child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    radios[0]->click(); // Add Import to Existing Data
    // The sample record is renumbered directly, so the consecutive-number option has to read 1234
    // and offer 1235 when it is chosen.
    QSqlQuery(db.db()).exec("UPDATE recs SET RECNUM = 1234");
    child<QComboBox>(w, "CbNumberOption")->setCurrentIndex(2); // Use Next Consecutive Number
    EXPECT_EQ(child<QSpinBox>(w, "EdStartNumber")->value(), 1235);
    ASSERT_TRUE(import->isEnabled());
    grabWindow(w, "discogs-import");

    // Without a location the import is refused and changes nothing.
    EXPECT_FALSE(w.importData());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Select a location for the import."));
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) FROM recs"), QStringLiteral("1"));

    location->setCurrentIndex(1); // Leave Blank
    ASSERT_TRUE(w.importData());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete\n\n3 records were imported."));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The CAST prints RECNUM without a fractional part. COALESCE turns a blank location into an
    // empty pair of brackets, and only rows numbered above the sample record are joined.
    EXPECT_EQ(text(db.db(), "SELECT GROUP_CONCAT(CAST(RECNUM AS INTEGER) || ' ' || PB || ' ' || ARTISTA || ' / ' || TITLEB1"
                            " || ' [' || COALESCE(LOCATION, '') || ']', '; ') FROM recs WHERE RECNUM > 1234"),
              QStringLiteral("1235 45 Bobby Lewis / Oh Yes I Love You []; "
                             "1236 78 Vozoz Zarodir / Long Tall Sally []; "
                             "1237 78 Bill Haley And His Comets / Thirteen Women []"));
}

TEST_F(DiscogsWizard, AFileThatIsNoExportStaysOnTheFilePage)
{
    TImpDiscogsF w(nullptr, db.db());
    // The ASSERT in the helper stops it after browseForFile, because a file without the expected
    // title never enables Next.
    openReviewPage(w, "io/discogs-no-title.csv");
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(prompter.lastText().contains("not a Discogs collection export")) << prompter.lastText().toStdString();
    // Nothing from the rejected file is staged in the DISCOGS table.
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) FROM DISCOGS"), QStringLiteral("0"));
}

TEST_F(DiscogsWizard, DeleteExistingDataAfterASafetyCopy)
{
    TImpDiscogsF w(nullptr, db.db());
    openReviewPage(w);
    w.nextPage();
    auto radios = child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    radios[1]->click(); // Delete Existing Data
    // Index 2 is the first real location, after the placeholder and the blank choice.
    child<QComboBox>(w, "CbImpLoc")->setCurrentIndex(2); // the first location
    const QString location = child<QComboBox>(w, "CbImpLoc")->currentText();
    ASSERT_TRUE(w.importData());
    // With the old data deleted, all five rows are expected, numbered from 1000. MAX(LOCATION)
    // checks that the chosen location was written.
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) || ' ' || CAST(MIN(RECNUM) AS INTEGER) || ' ' || MAX(LOCATION) FROM recs"),
              QStringLiteral("5 1000 ") + location);
    // Exactly one safety copy folder is created by the replacement.
    EXPECT_EQ(QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // A second replacement before a restart is refused.
    TImpDiscogsF again(nullptr, db.db());
    openReviewPage(again);
    again.nextPage();
    child<QWidget>(again, "RgKeepData")->findChildren<QRadioButton *>()[1]->click();
    child<QComboBox>(again, "CbImpLoc")->setCurrentIndex(1);
    EXPECT_FALSE(again.importData());
    EXPECT_TRUE(prompter.lastText().startsWith("Since you have replaced existing data already"));
    EXPECT_EQ(text(db.db(), "SELECT COUNT(*) FROM recs"), QStringLiteral("5"));
}

// This test does not use the fixture, so it sets the preference itself and resets the settings at
// its end.
TEST(DiscogsPasteWindow, PasteClearAndMessages)
{
    ScriptedPrompter prompter;
    settings().prefs.discogsCaps = PreferenceValues::NoCapitals;
    TDiscogsF w;
    QString clipboard;
    // The clipboard is read through a lambda that captures the local string by reference, so each
    // assignment below changes what the next paste sees.
    w.clipboardText = [&clipboard] { return clipboard; };
    w.show();
    auto *ok = child<QPushButton>(w, "BtOK");
    // OK stays disabled until a paste has filled in a release.
    EXPECT_FALSE(ok->isEnabled());

    clipboard = QString();
    w.pasteCopiedText();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("There is no text found in the clipboard."));

    // The artist and side A are split at an en dash, the Label line carries the catalogue number
    // after another en dash, and fields are separated by tabs. The B side title is taken from the
    // line beginning with B, and the window then asks for it to be checked.
    clipboard = QString::fromUtf8("Fats Ravizi \u2013 Blue Monday\nLabel:\tImperial \u2013 X5417\nYear:\t1956\n"
                                  "Style:\tRhythm & Blues\nB\tWhat's The Reason\t2:41\n");
    w.pasteCopiedText();
    EXPECT_TRUE(prompter.lastText().startsWith("Check the B Side title entry."));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "DSideB")->text(), QStringLiteral("What's The Reason"));
    EXPECT_EQ(child<QLineEdit>(w, "DCatNum")->text(), QStringLiteral("X5417"));
    grabWindow(w, "discogs-paste");

    // The Clear links empty label, catalogue number, year and style by their tags.
    for (int tag = 0; tag < 4; ++tag) {
        auto *link = child<LinkLabel>(w, QStringLiteral("LbClear%1").arg(tag).toLatin1().constData());
        EXPECT_EQ(link->tag(), tag);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    const DiscogsPaste::Release r = w.release();
    EXPECT_EQ((QStringList{r.artist, r.sideA, r.sideB, r.label, r.catNo, r.year, r.style}),
              (QStringList{"Fats Ravizi", "Blue Monday", "What's The Reason", "", "", "", ""}));

    // A plain hyphen and no B line leave the B side empty, and the window prompts that it could
    // not be located.
    clipboard = QStringLiteral("Fats Ravizi - Blue Monday");
    w.pasteCopiedText();
    EXPECT_TRUE(prompter.lastText().startsWith("The B Side title could not be located."));
    EXPECT_TRUE(child<QLineEdit>(w, "DSideB")->text().isEmpty());
    settings() = Settings();
}
