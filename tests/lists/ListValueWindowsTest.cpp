/*
 * Tests the look-up list windows for locations, labels, conditions and styles. All of them share
 * the TListValuesF pattern of a list page plus Records, Add, Modify and Delete pages. The fixture
 * opens the default database in a connected temporary home. It empties the records table and the
 * four list tables, then seeds a few values and six records that use them. It also turns off the
 * task messages, so the scripted prompter sees only the questions a test turns on or that the
 * window always asks. Results are read back from the database through column() and scalar(), and
 * printouts are kept through the showReport callback. One parameterised test runs the same rename
 * and delete flow on the labels, conditions and styles windows.
 */
#include "app/Database.h"
#include "app/Settings.h"
#include "app/SettingsSignals.h"
#include "app/ui/AppWiring.h"
#include "app/ui/AreaWindows.h"
#include "lists/ui/TConditionsF.h"
#include "lists/ui/TLabelsF.h"
#include "lists/ui/TLocationsF.h"
#include "lists/ui/TStylesF.h"
#include "platform/ui/LinkLabel.h"
#include "utils/ui/TUtilsF.h"

#include "ConnectedHome.h"
#include "DialogScripts.h"
#include "MenuChecks.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QKeySequence>
#include <QSet>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using homedb::exec;
using homedb::scalar;

// A program folder with the default database holding small lists and six
// records using their values.
class ListValueWindows : public ::testing::Test
{
protected:
    // Emptying the tables first means every test starts from the same rows, whatever the database
    // file held before.
    void SetUp() override
    {
        for (const char *t : {"recs", "LOCATIONS", "LABELS", "CONDITIONS", "STYLES"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Every location gets the same make, a capacity of 100 and a two-line address. The details
        // and selections tests read these values back.
        for (const char *v : {"Inventory", "Joe's Diner", "Shelf"})
            exec("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, MAKE, CAPACITY, MLOCATION) VALUES (?, '45', ?, 100, ?)",
                 {QString::fromUtf8(v), QStringLiteral("Seeburg"), QStringLiteral("12 Main St.\nSpringfield")});
        for (const char *v : {"Columbia", "Decca", "Sun"})
            exec("INSERT INTO LABELS (LABEL) VALUES (?)", {QString::fromUtf8(v)});
        for (const char *v : {"Mint", "VG"})
            exec("INSERT INTO CONDITIONS (CONDITION) VALUES (?)", {QString::fromUtf8(v)});
        for (const char *v : {"Rock", "Country"})
            exec("INSERT INTO STYLES (STYLE) VALUES (?)", {QString::fromUtf8(v)});
        // Inventory ends up with three records, Joe's Diner with two and Shelf with one; the
        // records-at and delete counts depend on this. Only the last record has a B-side artist
        // that differs from its A side.
        record("Elvis Presley", "Hound Dog", "Elvis Presley", "Joe's Diner", "Sun", "VG", "Rock");
        record("Johnny Cash", "I Walk the Line", "Johnny Cash", "Joe's Diner", "Sun", "Mint", "Country");
        record("Bill Haley", "Rock Around the Clock", "Bill Haley", "Inventory", "Decca", "VG", "Rock");
        record("Patsy Cline", "Crazy", "Patsy Cline", "Inventory", "Decca", "Mint", "Country");
        record("Marty Robbins", "El Paso", "Marty Robbins", "Shelf", "Columbia", "VG", "Country");
        record("Carl Perkins", "Blue Suede Shoes", "Elvis Presley", "Inventory", "Sun", "VG", "Rock");
        // Both task messages are off by default. The tests that expect a completion or
        // confirmation text turn the matching one back on.
        settings().prefs.taskCompMsg = false;
        settings().prefs.taskConfMsg = false;
    }

    void record(const char *artistA, const char *songA, const char *artistB, const char *location, const char *label,
                const char *condition, const char *style)
    {
        // RECNUM counts up from 1 in insertion order. Every record gets the same B song, MFG_ID
        // "45-1" and the info lines "old a" and "old b", so the label test can tell rebuilt info
        // lines from untouched ones.
        exec("INSERT INTO recs (RECNUM, ARTISTA, SONGA, ARTISTB, SONGB, LOCATION, LABEL, CONDITION, STYLE, MFG_ID,"
             " INFOA, INFOB) VALUES ((SELECT COUNT(*) + 1 FROM recs), ?, ?, ?, 'B side', ?, ?, ?, ?, '45-1', 'old a',"
             " 'old b')",
             {QString::fromUtf8(artistA), QString::fromUtf8(songA), QString::fromUtf8(artistB),
              QString::fromUtf8(location), QString::fromUtf8(label), QString::fromUtf8(condition),
              QString::fromUtf8(style)});
    }

    // One column of every record, by RLOC.
    QStringList column(const QString &name)
    {
        QStringList out;
        QSqlQuery q(Database::connection());
        // The name is placed into the SQL as a column name, so callers pass fixed column names.
        // COALESCE turns NULL into "-" so that a missing value still appears in the list.
        q.exec(QStringLiteral("SELECT COALESCE(%1, '-') FROM recs ORDER BY RLOC").arg(name));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    template <typename T> T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(QWidget &w, const char *name) { return child<QLabel>(w, name)->text(); }
    void click(QWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }

    // Printouts go here instead of the preview.
    void capturePrintouts(TListValuesF &w)
    {
        // Captures this, so the printed list belongs to the running test. Each call adds the
        // report together with its title.
        w.showReport = [this](const BandReport &report, const QString &title) {
            printed.append({report, title});
        };
    }
    // Every text of a printout's elements with the given name, page by page.
    static QStringList printedTexts(const BandReport &report, const QString &name)
    {
        QStringList out;
        // Walks the report by bandCount and elements(), keeping the element texts in band order.
        for (int band = 0; band < report.bandCount(); ++band)
            for (const BandElement &e : report.elements(band))
                if (e.name == name)
                    out << e.text;
        return out;
    }

    // The connected home uses the database file named here, which is the one the exec and scalar
    // helpers work on.
    ConnectedHome home{{QStringLiteral("SL6Data.db")}};
    ScriptedPrompter prompter;
    QList<std::pair<BandReport, QString>> printed;
};

TEST_F(ListValueWindows, LocationsListDetailsAndDefault)
{
    // The default is set before the window is built so that the window opens on it.
    settings().prefs.location = QStringLiteral("Inventory");
    TLocationsF w;
    capturePrintouts(w);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Locations");
    auto *grid = child<QTableView>(w, "GrValues");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(text(w, "LbCount"), "3 Locations");
    EXPECT_EQ(text(w, "LbDefault"), "Inventory");
    EXPECT_EQ(w.currentValue(), "Inventory");
    // The link is disabled while the current value is already the default.
    EXPECT_FALSE(child<LinkLabel>(w, "LbChangeDefault")->isEnabled()) << "the default is focused";
    EXPECT_EQ(text(w, "LbDetails"), "Inventory Details");
    EXPECT_EQ(child<QPlainTextEdit>(w, "MmLocation")->toPlainText(), "12 Main St.\nSpringfield");
    // The capacity box allows values up to 100000.
    EXPECT_EQ(child<QSpinBox>(w, "SeCapacity")->maximum(), 100000);

    // Incremental search moves to Joe's Diner; its details are edited, and
    // moving on to another location keeps them.
    grid->setFocus();
    // "jo" moves to Joe's Diner, and the details panel switches to it.
    QTest::keyClicks(grid, "jo");
    ASSERT_EQ(w.currentValue(), "Joe's Diner");
    EXPECT_EQ(text(w, "LbDetails"), "Joe's Diner Details");
    EXPECT_TRUE(child<LinkLabel>(w, "LbChangeDefault")->isEnabled());
    // Save stays disabled until one of the details is edited.
    EXPECT_FALSE(child<QPushButton>(w, "BtSaveDetails")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(w, "EdModel"), "V200");
    child<QComboBox>(w, "CbRPM")->setCurrentText("78");
    child<QPlainTextEdit>(w, "MmComments")->setPlainText("Back room, by the door");
    EXPECT_TRUE(child<QPushButton>(w, "BtSaveDetails")->isEnabled());
    // Moving to another location stores the pending edits without a click on Save, as the database
    // read that follows shows.
    ASSERT_TRUE(w.selectValue("Shelf"));
    EXPECT_EQ(scalar("SELECT MODEL || '|' || RECTYPE || '|' || MCOMMENTS FROM LOCATIONS WHERE JUKENAME = ?",
                     {QStringLiteral("Joe's Diner")})
                  .toString(),
              "V200|78|Back room, by the door");
    // Cancel puts back what is stored.
    QTest::keyClicks(child<QLineEdit>(w, "EdMake"), " X");
    // Cancel reloads the stored make, which drops the typed " X".
    click(w, "BtCancelDetails");
    EXPECT_EQ(child<QLineEdit>(w, "EdMake")->text(), "Seeburg");

    // Change Default To, then Clear.
    child<LinkLabel>(w, "LbChangeDefault")->clicked();
    EXPECT_EQ(settings().prefs.location, "Shelf");
    EXPECT_EQ(text(w, "LbDefault"), "Shelf");
    EXPECT_FALSE(child<LinkLabel>(w, "LbChangeDefault")->isEnabled());
    // Clearing leaves an empty preference, and the label shows a placeholder text.
    child<LinkLabel>(w, "LbClearDefault")->clicked();
    EXPECT_EQ(settings().prefs.location, "");
    EXPECT_EQ(text(w, "LbDefault"), "<None Selected>");
    EXPECT_TRUE(child<LinkLabel>(w, "LbChangeDefault")->isEnabled());
    grabWindow(w, "locations-list");

    // The list printout: one block per location with its details.
    child<QAction>(w, "MnPrintList")->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].second, "Locations");
    EXPECT_EQ(printedTexts(printed[0].first, "Name"), (QStringList{"Inventory", "Joe's Diner", "Shelf"}));
    // The names print in the order Inventory, Joe's Diner, Shelf. So comment index 1 is Joe's
    // Diner's saved comment, and address index 0 is Inventory's.
    EXPECT_EQ(printedTexts(printed[0].first, "Comments")[1], "Back room, by the door");
    EXPECT_EQ(printedTexts(printed[0].first, "Address")[0], "12 Main St.\nSpringfield");

    // Closing tells the other windows that the default changed.
    QSignalSpy changed(&settingsSignals(), &SettingsSignals::preferencesChanged);
    click(w, "BtClose");
    EXPECT_EQ(changed.count(), 1);
}

// A jukebox's number of selections is optional: empty until given, kept
// when given, empty again at 0.
TEST_F(ListValueWindows, LocationsKeepAnOptionalNumberOfSelections)
{
    TLocationsF w;
    w.show();
    ASSERT_TRUE(w.selectValue("Joe's Diner"));
    auto *selections = child<QSpinBox>(w, "SeSelections");
    // A value of 0 stands for no number and shows the "Not set" text.
    EXPECT_EQ(selections->value(), 0);
    EXPECT_EQ(selections->text(), "Not set");
    EXPECT_FALSE(child<QPushButton>(w, "BtSaveDetails")->isEnabled());
    selections->setValue(200);
    EXPECT_TRUE(child<QPushButton>(w, "BtSaveDetails")->isEnabled());
    grabWindow(w, "locations-selections");
    click(w, "BtSaveDetails");
    const QString stored = "SELECT ifnull(SELECTIONS, '-') || '|' || CAPACITY FROM LOCATIONS WHERE JUKENAME = ?";
    // Only the selections are written; the seeded capacity of 100 stays.
    EXPECT_EQ(scalar(stored, {QStringLiteral("Joe's Diner")}).toString(), "200|100");
    EXPECT_EQ(LocationDetailsOps::read(Database::connection(), QStringLiteral("Joe's Diner")).selections, 200);

    ASSERT_TRUE(w.selectValue("Shelf"));
    // Moving away and back reloads the value from the database for each location.
    EXPECT_EQ(selections->value(), 0);
    ASSERT_TRUE(w.selectValue("Joe's Diner"));
    EXPECT_EQ(selections->value(), 200);
    // Setting 0 and saving stores NULL, which ifnull shows as "-".
    selections->setValue(0);
    click(w, "BtSaveDetails");
    EXPECT_EQ(scalar(stored, {QStringLiteral("Joe's Diner")}).toString(), "-|100");

    // What another program left out of range reads within it.
    exec("UPDATE LOCATIONS SET SELECTIONS = 99999999 WHERE JUKENAME = 'Shelf'");
    // An out-of-range stored value is clamped to MaxSelections when read.
    EXPECT_EQ(LocationDetailsOps::read(Database::connection(), QStringLiteral("Shelf")).selections,
              LocationDetailsOps::MaxSelections);
}

TEST_F(ListValueWindows, LocationsRecordsAtAndMenus)
{
    TLocationsF w;
    capturePrintouts(w);
    w.show();
    ASSERT_TRUE(w.selectValue("Inventory"));
    w.updateMenus();
    EXPECT_EQ(child<QAction>(w, "MnRecordsAt")->text(), "Records at Inventory");
    EXPECT_EQ(child<QAction>(w, "PmModify")->text(), "Modify Inventory");
    EXPECT_EQ(child<QAction>(w, "MnDelete")->text(), "Delete Inventory");
    EXPECT_TRUE(child<QAction>(w, "MnDelete")->isEnabled());
    // Only the locations window lacks the case menu. The parameterised test finds it in the other
    // three windows.
    EXPECT_EQ(w.findChild<QMenu *>("MnModifyCase"), nullptr) << "no case changes of locations";

    child<QAction>(w, "MnRecordsAt")->trigger();
    ASSERT_EQ(w.page(), TListValuesF::Page::Records);
    EXPECT_EQ(text(w, "LbHeading"), "Records at Inventory - A Side Info Only");
    EXPECT_EQ(child<QPushButton>(w, "BtClose")->text(), "Back");
    // While a page is open, the File menu is disabled.
    EXPECT_FALSE(child<QMenu>(w, "MnFile")->menuAction()->isEnabled());
    auto *records = child<QTableWidget>(w, "GrRecords");
    ASSERT_EQ(records->rowCount(), 3);
    // Rows are ordered by A-side artist rather than by insertion, so the Carl Perkins record comes
    // second.
    EXPECT_EQ(records->item(0, 0)->text(), "Bill Haley");
    EXPECT_EQ(records->item(1, 1)->text(), "Blue Suede Shoes");
    EXPECT_EQ(text(w, "LbRecordsCount"), "3 Records");
    click(w, "BtPrintRecords");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].second, "Records at Inventory");
    EXPECT_EQ(printedTexts(printed[0].first, "Title"), QStringList{"Records at Inventory"});
    // Carl Perkins' B side is Elvis Presley's; the others' are their own.
    EXPECT_EQ(printedTexts(printed[0].first, "ArtistB"), (QStringList{"", "Elvis Presley", ""}));
    EXPECT_EQ(printedTexts(printed[0].first, "Summary"), QStringList{"3 Records"});
    click(w, "BtClose");
    EXPECT_EQ(w.page(), TListValuesF::Page::List);

    // A location without records: Print is disabled.
    w.showAdd();
    QTest::keyClicks(child<QLineEdit>(w, "EdNewName"), "Garage");
    click(w, "BtAddSave");
    ASSERT_EQ(w.currentValue(), "Garage");
    w.showRecords();
    EXPECT_EQ(records->rowCount(), 0);
    EXPECT_EQ(text(w, "LbRecordsCount"), "0 Records");
    EXPECT_FALSE(child<QPushButton>(w, "BtPrintRecords")->isEnabled());
    click(w, "BtClose");

    // The last location cannot be deleted.
    exec("DELETE FROM LOCATIONS WHERE JUKENAME <> 'Shelf'");
    TLocationsF one;
    one.show();
    one.updateMenus();
    EXPECT_FALSE(child<QAction>(one, "MnDelete")->isEnabled());
    EXPECT_FALSE(child<QAction>(one, "PmDelete")->isEnabled());
}

TEST_F(ListValueWindows, AddModifyAndDeleteALocation)
{
    // The completion message is turned on here, and so is the setting that forces location names
    // into capitals.
    settings().prefs.location = QStringLiteral("Joe's Diner");
    settings().prefs.taskCompMsg = true;
    settings().tabStops.locationCaps = true;
    TLocationsF w;
    w.show();

    // Add, in capitals by the upper-case setting.
    child<QAction>(w, "MnAdd")->trigger();
    ASSERT_EQ(w.page(), TListValuesF::Page::Add);
    EXPECT_EQ(text(w, "LbHeading"), "Add a New Location");
    QTest::keyClicks(child<QLineEdit>(w, "EdNewName"), "Den");
    click(w, "BtAddSave");
    EXPECT_EQ(w.page(), TListValuesF::Page::List);
    // "Den" was typed, but it is stored and selected as "DEN".
    EXPECT_EQ(w.currentValue(), "DEN");
    EXPECT_EQ(text(w, "LbCount"), "4 Locations");

    // Modify Joe's Diner, the default, with its records.
    ASSERT_TRUE(w.selectValue("Joe's Diner"));
    child<QAction>(w, "MnModify")->trigger();
    ASSERT_EQ(w.page(), TListValuesF::Page::Modify);
    EXPECT_EQ(text(w, "LbHeading"), "Modify Joe's Diner");
    auto *name = child<QLineEdit>(w, "EdModName");
    // The name box shows the existing name in capitals because of the capitals setting.
    EXPECT_EQ(name->text(), "JOE'S DINER") << "the name box forces capitals";
    EXPECT_FALSE(child<QPushButton>(w, "BtModify")->isEnabled()) << "waits for an option";
    EXPECT_TRUE(child<QGroupBox>(w, "RgModify")->isEnabled());
    child<QRadioButton>(w, "RbModUpdate")->click();
    EXPECT_TRUE(child<QPushButton>(w, "BtModify")->isEnabled());
    grabWindow(w, "locations-modify");
    name->selectAll();
    // The typed name has leading and trailing spaces. It is stored trimmed and in capitals as
    // "JOE'S BAR", and the records and the default follow it.
    QTest::keyClicks(name, "  Joe's Bar ");
    click(w, "BtModify");
    EXPECT_EQ(prompter.lastText(),
              "Location Modification Complete\n\nTurn off Task Completion message on the Preferences screen");
    EXPECT_EQ(w.page(), TListValuesF::Page::List);
    EXPECT_EQ(w.currentValue(), "JOE'S BAR");
    EXPECT_EQ(settings().prefs.location, "JOE'S BAR") << "the renamed default stays the default";
    EXPECT_EQ(text(w, "LbDefault"), "JOE'S BAR");
    // Only the first two records used Joe's Diner, and only they change.
    EXPECT_EQ(column("LOCATION"),
              (QStringList{"JOE'S BAR", "JOE'S BAR", "Inventory", "Inventory", "Shelf", "Inventory"}));

    // A location without records: only the list entry, the options fixed.
    ASSERT_TRUE(w.selectValue("DEN"));
    w.showModify();
    // With no records to update, the option is fixed to renaming only. The group is locked and
    // Modify is enabled at once.
    EXPECT_TRUE(child<QRadioButton>(w, "RbModOnly")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(w, "RgModify")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "BtModify")->isEnabled());
    click(w, "BtClose");
    EXPECT_EQ(w.page(), TListValuesF::Page::List);

    // Delete the default with its records: the question shows the name as
    // typed, exactly its records go, the default is emptied and said so.
    ASSERT_TRUE(w.selectValue("JOE'S BAR"));
    child<QAction>(w, "PmDelete")->trigger();
    ASSERT_EQ(w.page(), TListValuesF::Page::Delete);
    EXPECT_EQ(text(w, "LbDeleteListHeading"), "Records At This Location - A Side Only");
    auto *list = child<QListWidget>(w, "LbxRecords");
    // The list shows each record's A side as "artist: song", two records for this location.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Elvis Presley: Hound Dog");
    EXPECT_EQ(text(w, "LbDeleteCount"), "2 Records");
    EXPECT_FALSE(child<QPushButton>(w, "BtDelete")->isEnabled());
    child<QRadioButton>(w, "RbDelRecords")->click();
    // Earlier texts are cleared so that texts().value(0) is this delete's question.
    prompter.clear();
    prompter.answer(Prompter::Answer::Yes);
    click(w, "BtDelete");
    EXPECT_EQ(prompter.texts().value(0), "Delete JOE'S BAR and all records?\n\nThis cannot be undone.");
    EXPECT_TRUE(prompter.sawText(
        "The New Record default location was deleted.\nSelect a new one here or on the Preferences screen."));
    EXPECT_EQ(column("LOCATION"), (QStringList{"Inventory", "Inventory", "Shelf", "Inventory"}));
    EXPECT_EQ(settings().prefs.location, "");
    EXPECT_EQ(text(w, "LbDefault"), "<None Selected>");
    EXPECT_EQ(text(w, "LbCount"), "3 Locations");
    // A safety copy folder exists under the home after records are deleted.
    EXPECT_TRUE(QDir(home.path() + "/Safety Copies").exists()) << "a safety copy before the records went";

    // No records: the list says so and only the entry can go; No keeps it.
    ASSERT_TRUE(w.selectValue("DEN"));
    w.showDelete();
    // The placeholder is the fourth item, at index 3, as in the artists window. The list is
    // disabled and the count label is hidden.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), QString(40, ' ') + "No Records Found");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(child<QLabel>(w, "LbDeleteCount")->isVisible());
    EXPECT_TRUE(child<QRadioButton>(w, "RbDelOnly")->isChecked());
    // No leaves everything in place. The count of 3 is Inventory, Shelf and DEN after the earlier
    // delete.
    prompter.answer(Prompter::Answer::No);
    click(w, "BtDelete");
    EXPECT_EQ(prompter.lastText(), "Delete DEN?");
    EXPECT_EQ(w.page(), TListValuesF::Page::List);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOCATIONS").toInt(), 3);
}

// The three look-up list windows: one pattern, their own texts and fields.
struct ListWindowCase
{
    // Used as the test-name suffix by the last argument of INSTANTIATE_TEST_SUITE_P.
    const char *name;
    // Each call returns a new window, which the test takes ownership of through unique_ptr.
    std::function<TListValuesF *()> make;
    const char *caption, *recordField, *value, *renamed;
    const char *recordsHeading, *recordsReport, *modifyUpdate, *deleteRecords, *deleteHeading, *caseMenu;
    // Values listed by RLOC, as column() returns them.
    QStringList afterRename;  // the record field after the rename with records
    QStringList afterDelete;  // ARTISTA of the records left after deleting with records
};

class ListWindowPattern : public ListValueWindows, public ::testing::WithParamInterface<ListWindowCase>
{
};

TEST_P(ListWindowPattern, RenamesAndDeletesWithTheRecords)
{
    const ListWindowCase &c = GetParam();
    std::unique_ptr<TListValuesF> w(c.make());
    capturePrintouts(*w);
    w->show();
    EXPECT_EQ(w->windowTitle(), c.caption);
    ASSERT_TRUE(w->selectValue(c.value));
    w->updateMenus();
    EXPECT_EQ(child<QMenu>(*w, "MnModifyCase")->title(), c.caseMenu);
    // A snapshot of two fields the rename must not touch, compared after the modify.
    const QStringList untouched = column("ARTISTB") + column("LOCATION");

    // Records page and its printout.
    w->showRecords();
    EXPECT_EQ(text(*w, "LbHeading"), c.recordsHeading);
    child<QPushButton>(*w, "BtPrintRecords")->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].second, c.recordsReport);
    // Returns to the list directly, without going through the Close button.
    w->backToList();

    // Rename with the records.
    w->showModify();
    EXPECT_EQ(child<QRadioButton>(*w, "RbModUpdate")->text(), c.modifyUpdate);
    child<QRadioButton>(*w, "RbModUpdate")->click();
    auto *name = child<QLineEdit>(*w, "EdModName");
    // Selecting all first makes the typed name replace the old one.
    name->selectAll();
    QTest::keyClicks(name, c.renamed);
    child<QPushButton>(*w, "BtModify")->click();
    EXPECT_EQ(column(c.recordField), c.afterRename);
    EXPECT_EQ(column("ARTISTB") + column("LOCATION"), untouched) << "no other field changes";
    EXPECT_EQ(w->currentValue(), c.renamed);

    // Delete with the records: exactly those go.
    w->showDelete();
    EXPECT_EQ(text(*w, "LbDeleteListHeading"), c.deleteHeading);
    EXPECT_EQ(child<QRadioButton>(*w, "RbDelRecords")->text(), c.deleteRecords);
    child<QRadioButton>(*w, "RbDelRecords")->click();
    prompter.answer(Prompter::Answer::Yes);
    child<QPushButton>(*w, "BtDelete")->click();
    // Only the records that used the renamed value are gone; the rest stay in RLOC order.
    EXPECT_EQ(column("ARTISTA"), c.afterDelete);
    // The deleted value can no longer be selected.
    EXPECT_FALSE(w->selectValue(c.renamed));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListWindowPattern,
    ::testing::Values(
        ListWindowCase{"Labels", [] { return new TLabelsF; }, "Record Labels", "LABEL", "Decca", "Decca Records",
                       "Records with Decca Label - A Side Info Only", "Records with Decca Label",
                       "Change the Label Name and Update All Records ",
                       "Delete the Label and All Records With This Label",
                       "Records With This Record Label - A Side Only", "Modify Case - Labels and Records",
                       {"Sun", "Sun", "Decca Records", "Decca Records", "Columbia", "Sun"},
                       {"Elvis Presley", "Johnny Cash", "Marty Robbins", "Carl Perkins"}},
        ListWindowCase{"Conditions", [] { return new TConditionsF; }, "Conditions", "CONDITION", "Mint", "Near Mint",
                       "Records in Mint Condition - A Side Info Only", "Records in Mint Condition",
                       "Change the Condition and Update All Records ",
                       "Delete the Condition and All Records In This Condition",
                       "Records In This Condition - A Side Only", "Modify Case - Conditions and Records",
                       {"VG", "Near Mint", "VG", "Near Mint", "VG", "VG"},
                       {"Elvis Presley", "Bill Haley", "Marty Robbins", "Carl Perkins"}},
        ListWindowCase{"Styles", [] { return new TStylesF; }, "Music Styles", "STYLE", "Rock", "Rockabilly",
                       "Records with Rock Style - A Side Info Only", "Records in Rock Music Style",
                       "Change the Music Style and Update All Records ",
                       "Delete the Music Style and All Records With This Style",
                       "Records With This Music Style - A Side Only", "Modify Case - Styles and Records",
                       {"Rockabilly", "Country", "Rockabilly", "Country", "Country", "Rockabilly"},
                       {"Johnny Cash", "Patsy Cline", "Marty Robbins"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListValueWindows, LabelWindowRenameRebuildsTwoFieldInfoLinesAndCaseChange)
{
    // A side info line: label and catalogue number.
    settings().info.infoAStyle = 2;
    // With these info-line settings, the rebuilt A-side line compares equal to the label, then " -
    // ", then the MFG_ID "45-1" seeded for every record.
    settings().info.infoA1Index = 0;
    settings().info.infoA2Index = 1;
    settings().info.infoASep = 1;
    // The default label is the one being renamed, so the default label text must follow the
    // rename.
    settings().prefs.defLabel = QStringLiteral("Sun");
    TLabelsF w;
    w.show();
    ASSERT_TRUE(w.selectValue("Sun"));
    w.showModify();
    EXPECT_EQ(text(w, "LbModifyNote"), "Updating the records will update any Info Lines using this label");
    child<QRadioButton>(w, "RbModUpdate")->click();
    child<QLineEdit>(w, "EdModName")->setText("Sun Records");
    child<QPushButton>(w, "BtModify")->click();
    const QStringList infoA = column("INFOA");
    EXPECT_EQ(infoA[0], column("LABEL")[0] + " - 45-1");
    // The third record has another label, so it keeps the seeded line.
    EXPECT_EQ(infoA[2], "old a") << "records of other labels keep their lines";
    EXPECT_EQ(text(w, "LbDefault"), "Sun Records");

    // Capitalize: the info-line question is asked even with the task
    // confirmation off; the default follows into capitals.
    prompter.answer(Prompter::Answer::Yes);
    child<QAction>(w, "MnCapitalize")->trigger();
    EXPECT_EQ(prompter.texts().value(0),
              "Changing the case will update the\ninfo lines if the label field is used.\n\nContinue?");
    EXPECT_EQ(column("LABEL"), (QStringList{"SUN RECORDS", "SUN RECORDS", "DECCA", "DECCA", "COLUMBIA", "SUN RECORDS"}));
    // Unlike the rename, the case change rebuilt the info line of a record with another label as
    // well.
    EXPECT_EQ(column("INFOA")[2], "DECCA - 45-1");
    EXPECT_EQ(text(w, "LbDefault"), "SUN RECORDS");
    EXPECT_EQ(w.currentValue(), "SUN RECORDS");
    // Changing case renames the values but keeps three labels.
    EXPECT_EQ(text(w, "LbCount"), "3 Labels");
}

TEST_F(ListValueWindows, ConditionCaseChangeAsksNothingWithoutTaskConfirmation)
{
    TConditionsF w;
    w.show();
    // With task confirmation off, the case change runs without any question.
    child<QAction>(w, "MnLowerCase")->trigger();
    EXPECT_EQ(prompter.shown().size(), 0);
    EXPECT_EQ(column("CONDITION"), (QStringList{"vg", "mint", "vg", "mint", "vg", "vg"}));

    settings().prefs.taskConfMsg = true;
    // With confirmation on, the question comes first, and No leaves the values as they were.
    prompter.answer(Prompter::Answer::No);
    child<QAction>(w, "MnProper")->trigger();
    EXPECT_EQ(prompter.lastText(), "Properize Conditions in Lookup List and update all records.\n\n"
                                   "Turn off Task Confirmation message on the Preferences screen");
    EXPECT_EQ(column("CONDITION")[1], "mint") << "No changes nothing";
}

TEST_F(ListValueWindows, StylesListPrintoutAndGrab)
{
    TStylesF w;
    capturePrintouts(w);
    w.show();
    child<QAction>(w, "MnPrintList")->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].second, "Music Styles");
    EXPECT_EQ(printedTexts(printed[0].first, "Title"), QStringList{"Music Styles"});
    // The heading prints twice in this report while each name prints once; the names are in
    // alphabetical order.
    EXPECT_EQ(printedTexts(printed[0].first, "Heading"), (QStringList{"Style", "Style"}));
    EXPECT_EQ(printedTexts(printed[0].first, "Name"), (QStringList{"Country", "Rock"}));
    grabWindow(w, "styles-list");
    ASSERT_TRUE(w.selectValue("Rock"));
    w.showDelete();
    grabWindow(w, "styles-delete");
}

TEST_F(ListValueWindows, OpenedFromTheMainPanelAndTheUtilitiesWindow)
{
    // Registers the area window factories that create() uses. They are reset at the end of the
    // test.
    wireAreaWindows();
    std::unique_ptr<QDialog> locations(AreaWindows::create(AreaWindows::Area::Locations, nullptr));
    EXPECT_TRUE(qobject_cast<TLocationsF *>(locations.get()));

    TUtilsF utils;
    utils.show();
    const struct
    {
        const char *entry, *caption, *window;
    } entries[] = {{"LbConditions", "Record Conditions", "ConditionsF"},
                   {"LbStyles", "Music Styles", "StylesF"},
                   {"LbRecordLabels", "Record Labels", "LabelsF"}};
    for (const auto &e : entries) {
        LinkLabel *label = utils.entryLabel(QLatin1String(e.entry));
        ASSERT_NE(label, nullptr) << e.entry;
        EXPECT_EQ(label->text(), e.caption);
        QString opened;
        DialogScripts dialogs;
        // The script handles the next list window that opens. It records the window's object name
        // and accepts it, so runEntry returns instead of waiting.
        dialogs.onNext<TListValuesF>([&opened](TListValuesF *d) {
            opened = d->objectName();
            d->accept();
        });
        EXPECT_TRUE(utils.runEntry(QLatin1String(e.entry)));
        EXPECT_EQ(opened, e.window);
    }
    // Utility entries added during the test and every area factory are reset, so later tests start
    // without them.
    TUtilsF::clearAddedEntries();
    for (AreaWindows::Area area : {AreaWindows::Area::Records, AreaWindows::Area::TitleStrips,
                                   AreaWindows::Area::Preferences, AreaWindows::Area::Artists,
                                   AreaWindows::Area::Backup, AreaWindows::Area::Restore,
                                   AreaWindows::Area::Utilities, AreaWindows::Area::Locations})
        AreaWindows::setFactory(area, {});
}

} // namespace


// The list windows from the keyboard: Tab leaves the grid for the details,
// typing searches past a space, Escape on a page goes back to the list, and
// the menus open and run by their letters.
TEST_F(ListValueWindows, KeyboardReachesEveryPartOfTheListWindows)
{
    // These two join the seeded "Shelf", so reaching "Shelf B" proves the search keeps going after
    // the space.
    exec("INSERT INTO LOCATIONS (JUKENAME) VALUES ('Shelf A'), ('Shelf B')");
    TLocationsF w;
    w.show();
    // The window is activated and waited for so that focus and keyboard events reach it on the
    // test platform.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *grid = child<QTableView>(w, "GrValues");
    ASSERT_EQ(QApplication::focusWidget(), grid);

    QTest::keyClicks(grid, "Shelf B");
    EXPECT_EQ(w.currentValue(), "Shelf B") << "the search goes on after the space";

    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid) << "Tab leaves the grid";
    bool reachedMake = false;
    // Tab order between the grid and Make is not fixed here, so the loop tabs up to 12 times until
    // Make has focus.
    for (int i = 0; i < 12 && !reachedMake; ++i) {
        reachedMake = QApplication::focusWidget() == child<QLineEdit>(w, "EdMake");
        if (!reachedMake)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_TRUE(reachedMake) << "Make is reached by Tab";

    // Alt+A opens Actions; its Add entry by its letter; Escape goes back.
    expectMnemonics(w.findChild<QMenuBar *>("MainMenu"));
    grid->setFocus();
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    QMenu *actions = w.findChild<QMenu *>("MnActions");
    ASSERT_TRUE(actions->isVisible());
    // The Add letter comes from the action's own text, so the test follows any change to that
    // text.
    const QKeySequence add = QKeySequence::mnemonic(child<QAction>(w, "MnAdd")->text());
    ASSERT_FALSE(add.isEmpty());
    QTest::keyClick(actions, Qt::Key(add[0].key()));
    QTest::qWait(20);
    QApplication::setActiveWindow(&w); // the offscreen platform leaves no window active after a menu
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, "EdNewName")) << "the name box takes the keys";
    ASSERT_EQ(w.page(), TListValuesF::Page::Add);
    QTest::keyClicks(QApplication::focusWidget(), "Garage");
    // Escape on the Add page returns to the list without saving, so no "Garage" row is written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Escape on a page keeps the window";
    EXPECT_EQ(w.page(), TListValuesF::Page::List);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOCATIONS WHERE JUKENAME = 'Garage'").toInt(), 0);
    // A second Escape, now on the list, closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible()) << "Escape on the list closes";
}

// A value that differs from a listed one only in letter case is refused,
// with a message naming the listed one.
TEST_F(ListValueWindows, AddingAValueInAnotherCaseIsRefused)
{
    TLocationsF w;
    w.show();
    w.showAdd();
    // The typed value differs from the seeded "Shelf" only in letter case.
    QTest::keyClicks(child<QLineEdit>(w, "EdNewName"), "shelf");
    click(w, "BtAddSave");
    // The message names the stored value, "Shelf", not the typed one. The window stays on the Add
    // page and the count stays at 3.
    EXPECT_EQ(prompter.lastText(), "The location \"Shelf\" is already in the list.");
    EXPECT_EQ(w.page(), TListValuesF::Page::Add);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOCATIONS").toInt(), 3);
}
