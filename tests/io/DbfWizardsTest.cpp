/*
 * Drives the DBF, Stylano 4.5 and Stylano 5 import wizards through their pages in real windows,
 * against a temporary home folder and a test database. File and folder pickers are replaced by
 * lambdas, and a scripted prompter catches the messages. Each test builds its input with
 * DbfFixtures and steps through the wizard with nextPage. It sets the combo boxes, radio buttons
 * and spin boxes as a user would. It then checks the page reached, which buttons are enabled, the
 * last message and the rows written, read back with SQL. The fixture points programFolders() at
 * the temporary home for each test and puts the saved folders back afterwards.
 */
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/ui/AppWiring.h"
#include "app/ui/AreaWindows.h"
#include "io/ui/TConDataF.h"
#include "io/ui/TImport45F.h"
#include "io/ui/TImportCSVF.h"
#include "io/ui/TImportDBFF.h"
#include "platform/UrlOpener.h"
#include "platform/ui/LinkLabel.h"
#include "utils/ui/TUtilsF.h"
#include "io/ui/TViewImportDBFF.h"

#include "DbfFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "WindowPictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace ImportFields;
using DbfFixtures::Row;

namespace {

// Finds a named child widget. A missing one is recorded as a non-fatal failure naming it, and
// nullptr is still returned to the caller.
template <class T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Returns the first column of the first row as text. A failed query and an empty result both give
// "<no row>", so a wrong query shows up as that marker in the failing comparison.
QString valueOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

struct DbfWizardTest : ::testing::Test
{
    // The default SL6Data.db is copied into the temporary Data folder before programFolders() is
    // pointed at the home, so the wizards find a catalogue with its sample record there.
    void SetUp() override
    {
        QDir().mkpath(home.file("Data"));
        QFile::copy(TempHome::defaultDataDir() + "/SL6Data.db", home.file("Data/SL6Data.db"));
        savedFolders = programFolders();
        programFolders() = ProgramFolders::forHome(home.path());
        // A fresh Session keeps state set by an earlier test from reaching this one.
        session() = Session();
    }
    // Puts back the folders saved in SetUp so later tests see the same programFolders() they
    // started with.
    void TearDown() override
    {
        programFolders() = savedFolders;
        session() = Session();
    }

    TempHome home;
    ProgramFolders savedFolders;
    // Each wizard gets db.db(), and the assertions query the same connection.
    TestDatabase db;
    // Catches the wizards' messages; the tests compare prompter.lastText() with the expected text.
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(DbfWizardTest, DbfWizardImportsItsFileEndToEnd)
{
    const QString file = home.file("jukebox.dbf");
    ASSERT_TRUE(DbfFixtures::write(file, {{{"ARTIST", 'C', 60, 0}, {"SONG_A", 'C', 60, 0}, {"SONG_B", 'C', 60, 0},
                                           {"SHELF", 'C', 30, 0}},
                                          {{{"ARTIST", "Vozoz Zarodir"}, {"SONG_A", "Blue Moon"},
                                            {"SONG_B", "Hound Dog"}, {"SHELF", "Box 7"}},
                                           // no artist: skipped, and the closing message says so
                                           {{"ARTIST", " "}, {"SONG_A", "Walk Don't Run"}, {"SONG_B", "Home"}}}}));
    // chooseFile stands in for the file dialog, so browseForFile loads the fixture file directly.
    TImportDBFF w(nullptr, db.db());
    w.chooseFile = [&](QWidget *, const QString &) { return file; };
    QString viewed;
    // showDbfData is replaced so viewDbfData only records the path it would show; the path is
    // checked after the call.
    w.showDbfData = [&](QWidget *, const QString &path) { viewed = path; };
    w.show();
    // Next stays disabled until a file has been chosen.
    EXPECT_FALSE(child<QPushButton>(w, "BtNext1")->isEnabled());
    w.browseForFile();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Import Record Data From jukebox.dbf"));
    grabWindow(w, "TImportDBFF-1");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);
    EXPECT_EQ(w.fieldList(Rpm)->count(), 7);
    // Each field list starts with "<Not Imported>" and then lists the DBF fields in file order, as
    // the keyboard test shows. So index 1 is ARTIST, 2 SONG_A, 3 SONG_B and 4 SHELF. The Rpm list
    // is the exception: its index 1 is <45 RPM>.
    w.fieldList(Rpm)->setCurrentIndex(1); // <45 RPM>
    w.fieldList(ArtistA)->setCurrentIndex(1);
    w.fieldList(ArtistB)->setCurrentIndex(1);
    w.fieldList(TitleA1)->setCurrentIndex(2);
    w.fieldList(TitleB1)->setCurrentIndex(3);
    w.fieldList(Location)->setCurrentIndex(4);
    ASSERT_TRUE(child<QPushButton>(w, "BtNext2")->isEnabled());
    w.viewDbfData();
    EXPECT_EQ(viewed, file);
    grabWindow(w, "TImportDBFF-2");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    // With Location taken from SHELF, the location choice shows <Use DBF Data> and is disabled.
    auto *location = child<QComboBox>(w, "CbImpLoc");
    EXPECT_EQ(location->itemText(0), QStringLiteral("<Use DBF Data>"));
    EXPECT_FALSE(location->isEnabled());
    // The catalogue holds the sample record: the existing-data choice first.
    EXPECT_FALSE(child<QPushButton>(w, "BtImport")->isEnabled());
    w.findChildren<QRadioButton *>().at(0)->click(); // Add Import to Existing Data
    // Numbering option 1 with start number 7000 is why the imported record is looked up by RECNUM
    // = 7000 below.
    child<QComboBox>(w, "CbNumberOption")->setCurrentIndex(1);
    child<QSpinBox>(w, "EdStartNumber")->setValue(7000);
    ASSERT_TRUE(child<QPushButton>(w, "BtImport")->isEnabled());
    grabWindow(w, "TImportDBFF-3");
    ASSERT_TRUE(w.importData());
    // One row is imported and the blank-artist row is counted as skipped; the message reports
    // both.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete\n\n1 record was imported.\n\n"
                                                  "1 row without any artist name was skipped."));
    // The columns are joined with '|'. PB 45 comes from the <45 RPM> choice and LOCATION from
    // SHELF, and DISPARTB holds the artist name with the last name first.
    EXPECT_EQ(valueOf(db.db(), "SELECT PB || '|' || ARTISTA || '|' || DISPARTB || '|' || TITLEB1 || '|' || LOCATION"
                               " FROM recs WHERE RECNUM = 7000"),
              QStringLiteral("45|Vozoz Zarodir|Zarodir, Vozoz|Hound Dog|Box 7"));
}

TEST_F(DbfWizardTest, DamagedDbfFileKeepsTheWizardOnItsFirstPage)
{
    const QString file = home.file("short.dbf");
    ASSERT_TRUE(DbfFixtures::write(file, {{{"ARTIST", 'C', 60, 0}}, {{{"ARTIST", "A"}}, {{"ARTIST", "B"}}}}));
    // cutShort damages the fixture, so the wizard must refuse to leave page 0 and name the file in
    // its message.
    ASSERT_TRUE(DbfFixtures::cutShort(file));
    TImportDBFF w(nullptr, db.db());
    w.chooseFile = [&](QWidget *, const QString &) { return file; };
    w.show();
    w.browseForFile();
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("short.dbf"))) << prompter.lastText().toStdString();
}

TEST_F(DbfWizardTest, ViewerShowsTheRecordsThatAreNotDeleted)
{
    const QString file = home.file("view.dbf");
    // The trailing {1} marks the second row ("gone") as deleted. The viewer must therefore show
    // two rows, with Patsy Cline at row 1.
    ASSERT_TRUE(DbfFixtures::write(file, {{{"ARTIST", 'C', 30, 0}, {"SONG", 'C', 30, 0}},
                                          {{{"ARTIST", "Sam Cooke"}, {"SONG", "Cupid"}},
                                           {{"ARTIST", "gone"}},
                                           {{"ARTIST", "Patsy Cline"}, {"SONG", "Crazy"}}},
                                          {1}}));
    TViewImportDBFF viewer(file);
    QAbstractItemModel *model = viewer.grid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("SONG"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Patsy Cline"));
    grabWindow(viewer, "TViewImportDBFF");
}

TEST_F(DbfWizardTest, Version45WizardFindsTheInstallationAndImportsIt)
{
    const QString folder = home.file("Program Files/Stylano");
    // tstrip gives the speed (PB 78). custom3 holds the record number, which becomes RECNUM 31
    // once "Use Import File Record Numbers" is chosen.
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder, {{{"tstrip", "78"}, {"tstrip1", "Patsy Cline"},
                                                      {"artist1", "Cline, Patsy"}, {"title1", "Crazy"},
                                                      {"title2", "Who Can I Count On"}, {"custom3", "31"}}}));
    {
        // This wizard lives in its own scope, so it is destroyed before the second one opens. Its
        // driveRoot points where no installation exists, so Next stays disabled and the found text
        // reports none.
        TImport45F none(nullptr, db.db());
        none.driveRoot = home.file("nowhere");
        none.show();
        EXPECT_FALSE(child<QPushButton>(none, "BtNext1")->isEnabled());
        EXPECT_TRUE(child<QTextEdit>(none, "LbFound")->toPlainText().startsWith("No Stylano 4.5 installation"));
        grabWindow(none, "TImport45F-none");
    }
    TImport45F w(nullptr, db.db());
    // driveRoot is the temporary home, under which "Program Files/Stylano" was written, so the
    // wizard finds the installation when shown.
    w.driveRoot = home.path();
    w.show();
    EXPECT_EQ(w.installationFolder(), folder);
    EXPECT_TRUE(child<QTextEdit>(w, "LbFound")->toPlainText().startsWith("A Stylano 4.5 installation has been located."));
    grabWindow(w, "TImport45F-1");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);
    auto *numbering = child<QComboBox>(w, "CbNumberOption");
    EXPECT_FALSE(numbering->isEnabled()); // the existing-data choice comes first
    // Four numbering options, disabled until an existing-data choice is made.
    EXPECT_EQ(numbering->count(), 4);
    // The second radio button is Delete Existing Data; choosing it enables the numbering options.
    w.findChildren<QRadioButton *>().at(1)->click(); // Delete Existing Data
    EXPECT_TRUE(numbering->isEnabled());
    numbering->setCurrentIndex(1); // Use Import File Record Numbers
    // With the file's own record numbers in use, the start number has no meaning and is disabled.
    EXPECT_FALSE(child<QSpinBox>(w, "EdStartNumber")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(w, "BtImport")->isEnabled());
    grabWindow(w, "TImport45F-2");
    ASSERT_TRUE(w.importData());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete\n\n1 record was imported."));
    // Only one row remains, because deleting the existing data removed the sample record.
    EXPECT_EQ(valueOf(db.db(), "SELECT COUNT(*) FROM recs"), QStringLiteral("1"));
    EXPECT_EQ(valueOf(db.db(), "SELECT CAST(RECNUM AS INTEGER) || '|' || PB || '|' || ARTISTA || '|' || ARTISTB || '|' || TITLEB1"
                               " FROM recs"),
              QStringLiteral("31|78|Patsy Cline|Patsy Cline|Who Can I Count On"));
    // The data file was copied before the records were deleted.
    EXPECT_TRUE(QDir(home.file("Safety Copies")).exists());
}

TEST_F(DbfWizardTest, Version45WizardRefusesAFolderWithoutItsFile)
{
    TImport45F w(nullptr, db.db());
    w.driveRoot = home.path();
    // The chosen folder holds SL6Data.db but no 4.5 data file. Next is enabled after browsing, yet
    // nextPage must stay on page 0 with a message.
    w.chooseFolder = [&](QWidget *, const QString &) { return home.file("Data"); };
    w.show();
    w.browseForFolder();
    ASSERT_TRUE(child<QPushButton>(w, "BtNext1")->isEnabled());
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(prompter.lastText().startsWith("No 4.5 data file was found in the folder")) << prompter.lastText().toStdString();
}

TEST_F(DbfWizardTest, Version5WizardWalksItsPagesAndImportsTheInstallation)
{
    DbfFixtures::Version5Installation v;
    // The version 5 record sets ARTISTA to "Cline, Patsy" and DISPARTA to "Patsy Cline". The
    // expected row below has these two exchanged, and PB 78 because the record comes from the 78
    // file.
    v.records78 = QList<Row>{{{"ARTISTA", "Cline, Patsy"}, {"DISPARTA", "Patsy Cline"}, {"TITLEA1", "Crazy"},
                              {"PB", "Yes"}}};
    // The location with RECTYPE 78 is expected back as JUKENAME "Den - 78".
    v.locations = QList<Row>{{{"JUKENAME", "Den"}, {"RECTYPE", "78"}, {"LOCATION", "Basement"}}};
    // This settings file is expected to become SL5_78_Settings.p78 in the data folder. The picture
    // listed under "78 Strips" is expected in the strips78 folder.
    v.iniFiles["sl78.ini"] = "[Printer Settings]\r\nCol1Left=1.25\r\n";
    v.pictures["78 Strips"] = QStringList{"Shellac.bmp"};
    const QString folder = home.file("Program Files/SL5");
    ASSERT_TRUE(DbfFixtures::writeVersion5(folder, v));

    TConDataF w(nullptr, db.db());
    w.driveRoot = home.path();
    w.show();
    EXPECT_EQ(w.installationFolder(), folder);
    EXPECT_TRUE(child<QTextEdit>(w, "LbFound")->toPlainText().startsWith("A Stylano 5 installation has been located."));
    grabWindow(w, "TConDataF-1");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);
    // Only the 78 data file exists, so the 45 box is unchecked and disabled.
    EXPECT_FALSE(child<QCheckBox>(w, "Cb45")->isEnabled()); // only the 78 file is there
    EXPECT_FALSE(child<QCheckBox>(w, "Cb45")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "Cb78")->isChecked());
    EXPECT_TRUE(child<QPushButton>(w, "BtNext2")->isEnabled());
    // Unchecking the only checked file disables Next; the second click checks it again so the walk
    // can go on.
    child<QCheckBox>(w, "Cb78")->click();
    EXPECT_FALSE(child<QPushButton>(w, "BtNext2")->isEnabled());
    child<QCheckBox>(w, "Cb78")->click();
    grabWindow(w, "TConDataF-2");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 2);
    EXPECT_FALSE(child<QPushButton>(w, "BtNext3")->isEnabled());
    // Next on this page stays disabled until one of the settings choices is made.
    child<QGroupBox>(w, "RgSettings")->findChildren<QRadioButton *>().at(0)->click();
    EXPECT_TRUE(child<QPushButton>(w, "BtNext3")->isEnabled());
    grabWindow(w, "TConDataF-3");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 3);
    child<QGroupBox>(w, "RgGrafx")->findChildren<QRadioButton *>().at(0)->click();
    grabWindow(w, "TConDataF-4");
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 4);
    // The catalogue already holds a record, so Convert waits for a keep-data choice. The second
    // radio button of RgKeepData enables it.
    EXPECT_FALSE(child<QPushButton>(w, "BtConvert")->isEnabled()); // the catalogue holds the sample record
    EXPECT_TRUE(child<QCheckBox>(w, "ImpSettings")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "Imp45")->isChecked());
    child<QGroupBox>(w, "RgKeepData")->findChildren<QRadioButton *>().at(1)->click();
    ASSERT_TRUE(child<QPushButton>(w, "BtConvert")->isEnabled());
    grabWindow(w, "TConDataF-5");
    ASSERT_TRUE(w.importData());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Import Complete"));
    EXPECT_EQ(valueOf(db.db(), "SELECT PB || '|' || PRINT || '|' || ARTISTA || '|' || DISPARTA FROM recs"),
              QStringLiteral("78|1|Patsy Cline|Cline, Patsy"));
    EXPECT_EQ(valueOf(db.db(), "SELECT JUKENAME FROM LOCATIONS"), QStringLiteral("Den - 78"));
    EXPECT_TRUE(QFile::exists(programFolders().data + "SL5_78_Settings.p78"));
    EXPECT_TRUE(QFile::exists(programFolders().strips78 + "Shellac.bmp"));
}

// With driveRoot pointing nowhere, no installation is found when the wizard is shown, so only the
// browsed folder is offered.
TEST_F(DbfWizardTest, Version5WizardStaysOnItsFirstPageWithoutADataFolder)
{
    TConDataF w(nullptr, db.db());
    w.driveRoot = home.file("nowhere");
    w.chooseFolder = [&](QWidget *, const QString &) { return home.file("Program Files"); };
    w.show();
    EXPECT_FALSE(child<QPushButton>(w, "BtNext1")->isEnabled());
    // The folder is created so the browse returns an existing folder that has no Data subfolder,
    // which page 0 must reject.
    QDir().mkpath(home.file("Program Files"));
    w.browseForFolder();
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(prompter.lastText().startsWith("No Data folder was found in the folder\n")) << prompter.lastText().toStdString();
}

TEST_F(DbfWizardTest, FieldListsAreSetByKeyboardAndMoveOnOnlyWithEnterOrAClosingList)
{
    const QString file = home.file("keys.dbf");
    ASSERT_TRUE(DbfFixtures::write(file, {{{"ARTIST", 'C', 60, 0}, {"SONG_A", 'C', 60, 0}, {"SONG_B", 'C', 60, 0}},
                                          {{{"ARTIST", "Vozoz Zarodir"}, {"SONG_A", "A"}, {"SONG_B", "B"}}}}));
    TImportDBFF w(nullptr, db.db());
    w.chooseFile = [&](QWidget *, const QString &) { return file; };
    w.show();
    // The window must be active so that key clicks reach the focused list and focusWidget() shows
    // where the focus really is.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.browseForFile();
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);

    // A closed list: Down and a letter change the value, the focus stays.
    QComboBox *artistA = w.fieldList(ArtistA);
    artistA->setFocus();
    QTest::keyClick(artistA, Qt::Key_Down);
    EXPECT_EQ(artistA->currentText(), QStringLiteral("ARTIST"));
    EXPECT_EQ(QApplication::focusWidget(), artistA);
    QTest::keyClick(artistA, Qt::Key_S);
    EXPECT_EQ(artistA->currentText(), QStringLiteral("SONG_A"));
    EXPECT_EQ(QApplication::focusWidget(), artistA);
    // Two Ups from SONG_A (index 2) reach index 0, the "<Not Imported>" entry.
    QTest::keyClick(artistA, Qt::Key_Up);
    QTest::keyClick(artistA, Qt::Key_Up);
    EXPECT_EQ(artistA->currentText(), QStringLiteral("<Not Imported>"));
    EXPECT_EQ(QApplication::focusWidget(), artistA);
    // Down brings the list back to ARTIST before Enter, which is what artistA holds when the focus
    // moves on.
    QTest::keyClick(artistA, Qt::Key_Down);
    // Enter moves on.
    QTest::keyClick(artistA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.fieldList(ArtistB));

    // So every list can be set by keyboard, one after the other.
    QComboBox *artistB = w.fieldList(ArtistB);
    QTest::keyClick(artistB, Qt::Key_Down);
    QTest::keyClick(artistB, Qt::Key_Return);
    QComboBox *titleA = w.fieldList(TitleA1);
    EXPECT_EQ(QApplication::focusWidget(), titleA);
    // S picks the first entry starting with S, SONG_A, and Enter then moves on to TitleB1.
    QTest::keyClick(titleA, Qt::Key_S);
    QTest::keyClick(titleA, Qt::Key_Return);
    EXPECT_EQ(artistB->currentText(), QStringLiteral("ARTIST"));
    EXPECT_EQ(titleA->currentText(), QStringLiteral("SONG_A"));

    // An open list that closes on a choice moves on.
    QComboBox *titleB = w.fieldList(TitleB1);
    EXPECT_EQ(QApplication::focusWidget(), titleB);
    // The popup is opened directly. End picks its last entry, SONG_B, and Return closes it. Focus
    // moves to the next list only after the popup closes, hence QTRY_COMPARE, which retries until
    // the comparison holds or times out.
    titleB->showPopup();
    ASSERT_TRUE(titleB->view()->isVisible());
    QTest::keyClick(titleB->view(), Qt::Key_End);
    QTest::keyClick(titleB->view(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), w.fieldList(TitleA2));
    EXPECT_EQ(titleB->currentText(), QStringLiteral("SONG_B"));
    EXPECT_TRUE(child<QPushButton>(w, "BtNext2")->isEnabled());
}

TEST_F(DbfWizardTest, TheImportChoicesMoveOnOnlyWithEnterOrAClosingList)
{
    const QString folder = home.file("Program Files/Stylano");
    ASSERT_TRUE(DbfFixtures::writeVersion45(folder, {{{"tstrip1", "Patsy Cline"}, {"title1", "Crazy"}}}));
    TImport45F w(nullptr, db.db());
    w.driveRoot = home.path();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.nextPage();
    ASSERT_EQ(w.currentPage(), 1);
    auto *location = child<QComboBox>(w, "CbImpLoc");
    // An extra entry starting with Z lets a single key pick it without opening the list.
    location->addItem(QStringLiteral("Zebra Room"));
    location->setFocus();
    QTest::keyClick(location, Qt::Key_Z);
    EXPECT_EQ(location->currentText(), QStringLiteral("Zebra Room"));
    EXPECT_EQ(QApplication::focusWidget(), location);
    QTest::keyClick(location, Qt::Key_Home);
    EXPECT_EQ(location->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), location);
    // In the popup, Down from index 0 picks index 1, and Return closes the popup and takes the
    // focus off the list.
    location->showPopup();
    QTest::keyClick(location->view(), Qt::Key_Down);
    QTest::keyClick(location->view(), Qt::Key_Return);
    QTRY_VERIFY(QApplication::focusWidget() != location);
    EXPECT_EQ(location->currentIndex(), 1);
}

TEST_F(DbfWizardTest, F1OpensTheHelpTopicOfEachWizardAndTheUtilitiesTellWhatTheImportsDo)
{
    // A page exists for each help file, so F1 opens a real file. The handler put in its place
    // records only the file name.
    QDir().mkpath(programFolders().help);
    for (const char *page : {"index.html", "1030.html", "1035.html", "1040.html", "1045.html"}) {
        QFile f(QDir(programFolders().help).filePath(QLatin1String(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QStringList opened;
    // The replaced handler returns true so each open counts as done. The handler returned here is
    // put back after the loop.
    const UrlOpener::Handler old = UrlOpener::setHandler([&](const QUrl &url) {
        opened << QFileInfo(url.toLocalFile()).fileName();
        return true;
    });
    TConDataF version5(nullptr, db.db());
    TImport45F version45(nullptr, db.db());
    TImportDBFF dbf(nullptr, db.db());
    TImportCSVF csv(nullptr, db.db());
    const std::pair<QDialog *, const char *> wizards[] = {
        {&version5, "1030.html"}, {&version45, "1035.html"}, {&dbf, "1040.html"}, {&csv, "1045.html"}};
    for (const auto &[wizard, page] : wizards) {
        opened.clear();
        wizard->show();
        // From the button that has the focus as from the window itself.
        QTest::keyClick(wizard->findChild<QPushButton *>(QStringLiteral("BtCancel")), Qt::Key_F1);
        EXPECT_EQ(opened, QStringList{QLatin1String(page)}) << wizard->windowTitle().toStdString();
        wizard->hide();
    }
    UrlOpener::setHandler(old);

    // The area windows are wired so TUtilsF lists the import entries whose tooltips are checked
    // below.
    wireAreaWindows();
    {
        TUtilsF utils;
        const std::pair<const char *, const char *> hints[] = {
            {"LbConvert5", "Import data and settings from Stylano 5"},
            {"LbImport45", "Import record data from Stylano 4.5"},
            {"LbImportDBF", "Import record data from a DBF file"},
        };
        for (const auto &[entry, hint] : hints) {
            LinkLabel *label = utils.entryLabel(QLatin1String(entry));
            ASSERT_NE(label, nullptr) << entry;
            EXPECT_EQ(label->toolTip(), QLatin1String(hint)) << entry;
        }
    }
    // Clears the added utility entries and sets every area's factory to an empty one, so later
    // tests start without this test's wiring.
    TUtilsF::clearAddedEntries();
    for (AreaWindows::Area area : {AreaWindows::Area::Records, AreaWindows::Area::TitleStrips,
                                   AreaWindows::Area::Preferences, AreaWindows::Area::Artists,
                                   AreaWindows::Area::Backup, AreaWindows::Area::Restore,
                                   AreaWindows::Area::Utilities, AreaWindows::Area::Locations})
        AreaWindows::setFactory(area, {});
}
