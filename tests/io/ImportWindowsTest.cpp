/*
 * Tests the CSV import wizard, its staging viewer and the record export window against a test
 * database in a temporary home. The wizard goes from the file page (index 0) to field assignment
 * (1) and then to the finish page (2). On the finish page the existing-data choice, the numbering
 * option, the start number and the location decide whether Import is enabled and what importData
 * writes. Field assignment uses one combo box per import field from fieldList, where index 0
 * leaves the field unassigned. For the speed list, items 1 and 2 are fixed 45 and 78 speeds and
 * the file's columns follow. The file dialog, the staged-data viewer and the shared progress
 * window are replaced by test doubles, and keepPicture saves windows only when asked to.
 */
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/RecordImport.h"
#include "io/ui/TImportCSVF.h"
#include "io/ui/TRecordExportF.h"
#include "io/ui/TViewImportCSVF.h"
#include "platform/GridModel.h"
#include "platform/Progress.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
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

using namespace ImportFields;

namespace {

// With STYLANO_GRAB_DIR set to a folder, the windows are saved there as
// pictures for a look by eye.
void keepPicture(QWidget &w, const QString &name)
{
    // Without the variable set, no picture is taken and the test runs unchanged.
    const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (dir.isEmpty())
        return;
    // Pending events are processed first so that the window is laid out and painted before it is
    // grabbed.
    QCoreApplication::processEvents();
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

template <class T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

int scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // -1 marks a failed query or an empty result, which no COUNT or MIN of record numbers returns
    // here.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// A program folder whose data file the safety copy can copy.
struct WizardFixture : ::testing::Test
{
    void SetUp() override
    {
        // The safety copy needs a real data file in the temporary home's Data folder.
        QDir().mkpath(home.file("Data"));
        QFile::copy(TempHome::defaultDataDir() + "/SL6Data.db", home.file("Data/SL6Data.db"));
        savedFolders = programFolders();
        programFolders() = ProgramFolders::forHome(home.path());
        // A replacement sets this flag and blocks a second one, so each test starts and ends with
        // it cleared.
        session().dataReplaced = false;
    }
    void TearDown() override
    {
        programFolders() = savedFolders;
        session().dataReplaced = false;
    }

    // The wizard on the field page with collection.csv read.
    void openFieldPage(TImportCSVF &w)
    {
        // The file dialog is replaced by a lambda that returns the collection fixture.
        w.chooseFile = [](QWidget *, const QString &) { return TempHome::fixture("io/collection.csv"); };
        w.show();
        EXPECT_FALSE(child<QPushButton>(w, "BtNext1")->isEnabled());
        w.browseForFile();
        // The file page shows the chosen file's name once it has been read.
        EXPECT_TRUE(child<QLabel>(w, "LbFileName")->text().endsWith("collection.csv"));
        ASSERT_TRUE(child<QPushButton>(w, "BtNext1")->isEnabled());
        w.nextPage();
        ASSERT_EQ(w.currentPage(), 1);
        EXPECT_EQ(child<QLabel>(w, "Pn1")->text(), QStringLiteral("Assign imported fields "));
    }

    TempHome home;
    ProgramFolders savedFolders;
    TestDatabase db;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(WizardFixture, FieldPageEnablesNextOnlyWithTheRequiredFields)
{
    TImportCSVF w(nullptr, db.db());
    openFieldPage(w);
    // Item 1 is the fixed 45 speed and item 3 is the file's own RPM column.
    QComboBox *rpm = w.fieldList(Rpm);
    EXPECT_EQ(rpm->itemText(1), QStringLiteral("<45 RPM>"));
    EXPECT_EQ(rpm->itemText(3), QStringLiteral("RPM"));
    EXPECT_EQ(w.fieldList(ArtistA)->itemText(2), QStringLiteral("Artists"));
    auto *next = child<QPushButton>(w, "BtNext2");
    auto *combined = child<QCheckBox>(w, "CbABCombined");
    auto *split = child<QCheckBox>(w, "CbSepArtists");
    auto *sepChar = child<QLineEdit>(w, "EdSepChar");

    // RPM comes from its column, artist A from column item 2 and the two titles from items 3 and
    // 4. Without a B side artist or the combined option, Next stays disabled.
    rpm->setCurrentIndex(3);
    w.fieldList(ArtistA)->setCurrentIndex(2);
    w.fieldList(TitleA1)->setCurrentIndex(3);
    w.fieldList(TitleB1)->setCurrentIndex(4);
    EXPECT_FALSE(next->isEnabled()); // B side artist missing
    w.fieldList(ArtistB)->setCurrentIndex(2);
    EXPECT_TRUE(next->isEnabled());
    // The combined-artists box is only enabled while no B side artist column is assigned.
    EXPECT_FALSE(combined->isEnabled()); // a B side column is assigned
    w.fieldList(ArtistB)->setCurrentIndex(0);
    EXPECT_TRUE(combined->isEnabled());

    combined->setChecked(true);
    // Checking the combined box disables the B side artist list and enables splitting. The
    // separator field opens only once splitting is on.
    EXPECT_FALSE(w.fieldList(ArtistB)->isEnabled());
    EXPECT_TRUE(split->isEnabled());
    EXPECT_FALSE(sepChar->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    split->setChecked(true);
    EXPECT_TRUE(sepChar->isEnabled());
    sepChar->setText(" ");
    // A blank separator is not accepted, and a real character such as "/" enables Next again.
    EXPECT_FALSE(next->isEnabled());
    sepChar->setText("/");
    EXPECT_TRUE(next->isEnabled());
    keepPicture(w, "import-fields");

    // Back to the file page and on again: the header is read again and the
    // assignments start over.
    w.previousPage();
    w.nextPage();
    EXPECT_EQ(w.fieldList(ArtistA)->currentIndex(), 0);
    EXPECT_FALSE(combined->isChecked());
}

TEST_F(WizardFixture, ImportAddsToTheCatalogueEndToEnd)
{
    TImportCSVF w(nullptr, db.db());
    keepPicture(w, "import-file");
    openFieldPage(w);
    w.fieldList(Rpm)->setCurrentIndex(3);
    w.fieldList(ArtistA)->setCurrentIndex(2);
    child<QCheckBox>(w, "CbABCombined")->setChecked(true);
    child<QCheckBox>(w, "CbSepArtists")->setChecked(true);
    w.fieldList(TitleA1)->setCurrentIndex(3);
    w.fieldList(TitleB1)->setCurrentIndex(4);
    // Item 8 assigns a location column, so each row takes its location from the file.
    w.fieldList(Location)->setCurrentIndex(8);
    int viewed = -1;
    // The viewer is replaced by a lambda that counts the staged rows at the moment of viewing.
    // Four lines of the file are expected in IMPORTDATA.
    w.showStagedData = [&](QWidget *) { viewed = scalar(db.db(), "SELECT COUNT(*) FROM IMPORTDATA"); };
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    keepPicture(w, "import-finish");

    // The catalogue holds the sample record: the existing-data choice is asked first.
    auto *import = child<QPushButton>(w, "BtImport");
    auto *numbers = child<QComboBox>(w, "CbNumberOption");
    EXPECT_FALSE(import->isEnabled());
    // An assigned location column takes the place of the location choice.
    EXPECT_FALSE(child<QComboBox>(w, "CbImpLoc")->isEnabled()); // a location column is assigned
    w.viewStagedData();
    EXPECT_EQ(viewed, 4);
    auto radios = child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    radios[0]->click(); // Add Import to Existing Data
    // Adding to existing data offers three numbering options, and Import stays disabled until one
    // is chosen.
    EXPECT_EQ(numbers->count(), 3);
    EXPECT_FALSE(import->isEnabled());
    // Renumbering the sample record makes the consecutive option start at 1235.
    QSqlQuery(db.db()).exec("UPDATE recs SET RECNUM = 1234");
    numbers->setCurrentIndex(2); // Use Next Consecutive Number
    EXPECT_EQ(child<QSpinBox>(w, "EdStartNumber")->value(), 1235);
    ASSERT_TRUE(import->isEnabled());

    ASSERT_TRUE(w.importData());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete\n\n4 records were imported."));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The four imports take the numbers 1235 to 1238.
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs WHERE RECNUM BETWEEN 1235 AND 1238"), 4);
    // the locations come from the file (one line has none)
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs WHERE LOCATION LIKE 'Box%'"), 3);
    // The total is the sample record plus the four imports.
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs"), 5);
}

TEST_F(WizardFixture, DeleteExistingDataTakesASafetyCopyOnceARun)
{
    TImportCSVF w(nullptr, db.db());
    openFieldPage(w);
    // Item 1 is the fixed 45 speed, so every imported row is expected with PB '45'.
    w.fieldList(Rpm)->setCurrentIndex(1);
    w.fieldList(ArtistA)->setCurrentIndex(2);
    child<QCheckBox>(w, "CbABCombined")->setChecked(true);
    w.fieldList(TitleA1)->setCurrentIndex(3);
    w.fieldList(TitleB1)->setCurrentIndex(4);
    w.nextPage();
    auto radios = child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    radios[1]->click(); // Delete Existing Data
    auto *numbers = child<QComboBox>(w, "CbNumberOption");
    // Deleting existing data leaves a single numbering choice, which is disabled, with the start
    // number at 1000.
    EXPECT_EQ(numbers->count(), 1);
    EXPECT_FALSE(numbers->isEnabled());
    EXPECT_EQ(child<QSpinBox>(w, "EdStartNumber")->value(), 1000);
    ASSERT_TRUE(child<QPushButton>(w, "BtImport")->isEnabled());

    // With the flag forced on, the import is refused with the shared message. recs is untouched
    // and no safety copy folder is created, so the check comes before the copy.
    session().dataReplaced = true;
    EXPECT_FALSE(w.importData());
    EXPECT_EQ(prompter.lastText(), RecordImport::replacedAgainMessage());
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs"), 1);
    EXPECT_FALSE(QDir(SafetyCopy::rootFolder(home.path())).exists());

    session().dataReplaced = false;
    // Once the flag is cleared, the sample record is replaced by the four imports numbered from
    // 1000, and exactly one safety copy is taken.
    ASSERT_TRUE(w.importData());
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs"), 4);
    EXPECT_EQ(scalar(db.db(), "SELECT MIN(RECNUM) FROM recs"), 1000);
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs WHERE PB = '45'"), 4);
    EXPECT_EQ(QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(WizardFixture, StagingViewerShowsTheStagedRows)
{
    // A row is staged by hand so that the viewer has something to show.
    QSqlQuery(db.db()).exec("INSERT INTO IMPORTDATA (ARTISTA, TITLEA1) VALUES ('Etta Rowan', 'Golden Train')");
    TViewImportCSVF viewer(nullptr, db.db());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Import Data"));
    // The model is filled when the viewer is constructed, before it is shown.
    ASSERT_EQ(viewer.model()->rowCount(), 1);
    EXPECT_EQ(viewer.model()->data(viewer.model()->index(0, 0)).toString(), QStringLiteral("Etta Rowan"));
    viewer.show();
    keepPicture(viewer, "import-view");
}

TEST_F(WizardFixture, ExportWindowWritesTheFileOrKeepsTheWindowOpen)
{
    TRecordExportF w(nullptr, db.db());
    w.show();
    auto *name = child<QLineEdit>(w, "EdFileName");
    auto *ok = child<QPushButton>(w, "BtExport");
    EXPECT_EQ(name->text(), QStringLiteral("<Enter File Name>"));
    EXPECT_FALSE(ok->isEnabled());
    keepPicture(w, "export");

    // A name that leaves the Exports folder enables the button, but the export is refused and the
    // window stays open for another try.
    name->setText("../outside");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(w.exportRecords());
    EXPECT_TRUE(prompter.lastText().contains("cannot be used"));
    EXPECT_TRUE(w.isVisible());

    name->setText("records.txt");
    // Separator item 1 is expected to write semicolons, as the header line checked below shows.
    child<QComboBox>(w, "CbSeparator")->setCurrentIndex(1);
    ASSERT_TRUE(w.exportRecords());
    // The typed extension is replaced with .CSV, and the file is placed in the Exports folder of
    // the temporary home.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Record data export complete.\nrecords.CSV is in the Exports folder"));
    QFile f(home.file("Exports/records.CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("RECNUM;ARTISTA;"));
}

TEST_F(WizardFixture, ExportSeparatorIsChosenByKeyboardAndMovesOnOnlyWithEnter)
{
    TRecordExportF w(nullptr, db.db());
    w.show();
    // The window is made active and the test waits for it, so that key clicks go to the focused
    // widget.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *separator = child<QComboBox>(w, "CbSeparator");
    separator->setFocus();
    // Down and Down again on the closed list: the third separator, and the
    // focus is still on the list.
    QTest::keyClick(separator, Qt::Key_Down);
    QTest::keyClick(separator, Qt::Key_Down);
    EXPECT_EQ(separator->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), separator);
    // Return moves the focus on to the headers box and keeps the chosen separator.
    QTest::keyClick(separator, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QCheckBox>(w, "CbIncludeHeaders"));
    EXPECT_EQ(separator->currentIndex(), 2);
}

TEST_F(WizardFixture, EmptyCatalogueAsksOnlyForTheStartingNumber)
{
    // With recs emptied there is no existing data to keep or delete.
    QSqlQuery(db.db()).exec("DELETE FROM recs");
    TImportCSVF w(nullptr, db.db());
    openFieldPage(w);
    w.fieldList(Rpm)->setCurrentIndex(2); // <78 RPM>
    w.fieldList(ArtistA)->setCurrentIndex(2);
    child<QCheckBox>(w, "CbABCombined")->setChecked(true);
    w.fieldList(TitleA1)->setCurrentIndex(3);
    w.fieldList(TitleB1)->setCurrentIndex(4);
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    // The keep-data group is disabled and numbering falls back to a start number that the user
    // enters, 1000 by default.
    EXPECT_FALSE(child<QWidget>(w, "RgKeepData")->isEnabled());
    auto *numbers = child<QComboBox>(w, "CbNumberOption");
    EXPECT_EQ(numbers->currentText(), QStringLiteral("Enter the Starting Number"));
    EXPECT_FALSE(numbers->isEnabled());
    auto *start = child<QSpinBox>(w, "EdStartNumber");
    EXPECT_EQ(start->value(), 1000);
    start->setValue(45);
    auto *location = child<QComboBox>(w, "CbImpLoc");
    // With no location column assigned, a location must be chosen from the list, which has entries
    // beyond the placeholder.
    ASSERT_TRUE(location->isEnabled());
    ASSERT_GT(location->count(), 1);
    location->setCurrentIndex(1);
    const QString chosen = location->currentText();
    ASSERT_TRUE(child<QPushButton>(w, "BtImport")->isEnabled());

    // Back to the field page and on again: the assignments are kept and the file is staged again.
    w.previousPage();
    // Going back to the field page keeps the assignments, unlike going back to the file page, and
    // Next is still enabled.
    EXPECT_EQ(w.fieldList(TitleB1)->currentIndex(), 4);
    EXPECT_TRUE(child<QPushButton>(w, "BtNext2")->isEnabled());
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    // After the file is staged again on re-entering the page, location and start number are set
    // again before importing.
    location->setCurrentIndex(1);
    start->setValue(45);
    ASSERT_TRUE(w.importData());
    // Item 2 is the fixed 78 speed, and the four imports take the numbers 45 to 48.
    EXPECT_EQ(scalar(db.db(), "SELECT COUNT(*) FROM recs WHERE PB = '78' AND RECNUM BETWEEN 45 AND 48"), 4);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete\n\n4 records were imported."));
    QSqlQuery q(db.db());
    q.prepare("SELECT COUNT(*) FROM recs WHERE LOCATION = ?");
    q.addBindValue(chosen);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
}

namespace {

// Remembers what the shared progress window was asked to show.
struct RecordingProgress : Progress
{
    // Captions are collected from both begin and setCaption. highest keeps the largest position
    // reported, and step and end are ignored.
    QStringList captions;
    int highest = 0;
    void begin(const QString &caption, int) override { captions << caption; }
    void step() override {}
    void setPosition(int position) override { highest = qMax(highest, position); }
    void setCaption(const QString &caption) override { captions << caption; }
    void end() override {}
};

} // namespace

TEST_F(WizardFixture, StagingShowsProgressAndTheCloseSaysWhatWasLeftOut)
{
    TImportCSVF w(nullptr, db.db());
    // speeds.csv holds lines whose speed cannot be read and a row without an artist, so the
    // closing message has counts to report.
    w.chooseFile = [](QWidget *, const QString &) { return TempHome::fixture("io/speeds.csv"); };
    w.show();
    // Tab is offered too, for files the export wrote with tabs.
    EXPECT_EQ(child<QComboBox>(w, "CbSeparator")->itemText(4), QStringLiteral("Tab"));
    w.browseForFile();
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);
    w.fieldList(Rpm)->setCurrentIndex(3);
    w.fieldList(ArtistA)->setCurrentIndex(2);
    child<QCheckBox>(w, "CbABCombined")->setChecked(true);
    w.fieldList(TitleA1)->setCurrentIndex(3);
    w.fieldList(TitleB1)->setCurrentIndex(4);
    RecordingProgress progress;
    // The recorder is installed only around the nextPage that stages the file, and it is cleared
    // before the local recorder goes out of scope.
    Progress::setCurrent(&progress);
    w.nextPage();
    Progress::setCurrent(nullptr);
    ASSERT_EQ(w.currentPage(), 2);
    EXPECT_TRUE(progress.captions.contains(QStringLiteral("Reading speeds.csv"))) << progress.captions.join(", ").toStdString();
    // Staging reports a caption naming the file being read and reaches position 100.
    EXPECT_EQ(progress.highest, 100);

    child<QWidget>(w, "RgKeepData")->findChildren<QRadioButton *>().value(1)->click(); // Delete Existing Data
    ASSERT_TRUE(w.importData());
    // The message counts eight imports and lists the two lines skipped for their speed by number.
    // The row without an artist is counted separately.
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("Import Complete\n\n8 records were imported.\n\n2 lines were skipped because their speed "
                             "could not be read as 45, 78 or 33: lines 10, 11.\n\n1 row without any artist name was "
                             "skipped."));
}
