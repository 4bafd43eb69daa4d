/*
 * Tests the preferences dialog TPrefsF against the shared settings. Each test starts the program
 * through ShellFixture and StartUp, builds the window, and drives its controls and link labels. It
 * then checks what reached settings(), the settings file written by SaveSettings, or the records
 * table. The tests expect edits to reach settings() and preferencesChanged to fire when BtClose or
 * Escape closes the window, not before. Picture, colour and tab-stop choices come from lambdas
 * passed to setPickers, setColorChooser and setTabStopsEditor. Yes/no and text questions are
 * answered beforehand through the fixture's prompter.
 */
#include "app/ui/TPrefsF.h"

#include "app/SettingsSignals.h"
#include "app/StartUp.h"
#include "app/ui/AppWiring.h"
#include "app/ui/AreaWindows.h"
#include "platform/IniFile.h"

#include "ShellFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/LinkLabel.h"

namespace {

// Shows the widget and processes pending events before grabbing, so the image holds the laid-out,
// painted window. When the environment variable read here names a folder, the image is also saved
// there as name plus ".png". The image is returned either way.
QImage grabbed(QWidget &w, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    const QImage img = w.grab().toImage();
    const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(name + ".png"));
    return img;
}

template <typename T>
T *child(QWidget &w, const QString &name)
{
    // On a miss this records a non-fatal failure that names the control and returns null. The
    // checkbox and radio loops test the pointer, so they go on past a missing control.
    T *c = w.findChild<T *>(name);
    EXPECT_TRUE(c) << name.toStdString();
    return c;
}

void click(LinkLabel *link)
{
    // ASSERT_TRUE in a void helper returns from the helper only, not from the calling test.
    ASSERT_TRUE(link);
    // Emits the signal directly instead of sending a mouse click, so the label needs no geometry
    // and the window need not be shown.
    Q_EMIT link->clicked();
}

} // namespace

class PrefsWindowTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        // StartUp runs after the fixture's own setup, so settings, folders and the database exist
        // before any window is built. A failed start stops the test and prints its error.
        ShellFixture::SetUp();
        const StartUpResult r = StartUp(StartUpHooks());
        ASSERT_TRUE(r.completed) << r.error.toStdString();
    }
    // Records of the three speeds with their own backgrounds.
    void addRecords()
    {
        QSqlQuery q(Database::connection());
        // Clears the table so the three rows inserted below, numbered 1 to 3, are the only
        // records.
        ASSERT_TRUE(q.exec("DELETE FROM recs"));
        int n = 1;
        // The speeds are inserted in the order 45, 78, 33, so they get RECNUM 1, 2 and 3, each
        // with the background 'Own.BMP'. backgrounds() lists them in that same order.
        for (const char *speed : {"45", "78", "33"}) {
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, PB, BIMAGE, SIMAGE) VALUES (?, 'A', ?, 'Own.BMP', 'Own.GIF')");
            q.addBindValue(n++);
            q.addBindValue(QString::fromLatin1(speed));
            ASSERT_TRUE(q.exec());
        }
    }
    QStringList backgrounds()
    {
        QStringList r;
        QSqlQuery q(Database::connection());
        // Yields one "speed:background" string per record, ordered by number, for example
        // "45:Own.BMP" for the first row addRecords writes. The exec result is not checked, so a
        // failed query gives an empty list.
        q.exec("SELECT PB || ':' || BIMAGE FROM recs ORDER BY RECNUM");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

// Every control writes its own key: each one is changed from its default,
// the window closes, and the settings file written at the program's close
// holds the new value under the control's key.
TEST_F(PrefsWindowTest, EveryControlIsBoundToItsKey)
{
    TPrefsF w;
    // A snapshot of the settings, used later to prove that closing the window changed the
    // preferences at all.
    const Settings before = settings();
    using PV = PreferenceValues;
    // Each checkbox's object name is "Cb" plus the key. The pointer to member lets the same table
    // look up the default value when the file is read back.
    const std::pair<const char *, bool PV::*> checks[] = {
        {"OpenRecords", &PV::openRecords}, {"BackupWarn", &PV::backupWarn}, {"AutoSave", &PV::autoSave},
        {"NoStrips", &PV::noStrips}, {"RemoveThe", &PV::removeThe}, {"TaskCompMsg", &PV::taskCompMsg},
        {"TaskConfMsg", &PV::taskConfMsg}, {"ShowAfterPrintDialog", &PV::showAfterPrintDialog},
        {"Show78Side", &PV::show78Side}, {"ShowPaste", &PV::showPaste}, {"ShowGridPrint", &PV::showGridPrint},
        {"FilterExplain", &PV::filterExplain}, {"FilterBuilder", &PV::filterBuilder},
        {"GridPrintFrame", &PV::gridPrintFrame}, {"PrintNew", &PV::printNew}, {"AddStar", &PV::addStar},
        {"AutoStripArtist", &PV::autoStripArtist}, {"AddLoc", &PV::addLoc}, {"AddLabel", &PV::addLabel},
        {"AddStyle", &PV::addStyle}, {"AddCondition", &PV::addCondition}, {"AddCost", &PV::addCost},
        {"AutoNumber", &PV::autoNumber}, {"DupeCheck", &PV::dupeCheck}, {"OpenDiscogs", &PV::openDiscogs},
        {"FillYear", &PV::fillYear}, {"CustL1", &PV::custL1}, {"CustL2", &PV::custL2}, {"AddCustom", &PV::addCustom}};
    for (const auto &[key, member] : checks) {
        // One click toggles each box once, so every key should end up as the opposite of its
        // default.
        if (auto *box = child<QCheckBox>(w, QStringLiteral("Cb") + key))
            box->click();
    }
    // Pairs a key with an option index. The radio's object name is "Rg" plus key plus index, for
    // example "RgDefRPM1", and the index is the integer expected under the key in the file.
    const std::pair<const char *, int> radios[] = {
        {"TSPrintOrder", 3}, {"CurrencySymbol", 2}, {"GridPrintPaper", 1}, {"DefRPM", 1}, {"DiscogsCaps", 3}};
    // The fourth print order: the strips of each jukebox in slot order.
    EXPECT_EQ(child<QRadioButton>(w, "RgTSPrintOrder3")->text(), QStringLiteral("Jukebox Slot"));
    for (const auto &[key, index] : radios) {
        auto *radio = child<QRadioButton>(w, QStringLiteral("Rg%1%2").arg(key).arg(index));
        if (radio)
            radio->click();
    }
    child<QComboBox>(w, "CbIncSearchReset")->setCurrentIndex(3);
    child<QSpinBox>(w, "EdDefCopies")->setValue(4);
    child<QDoubleSpinBox>(w, "EdDefCost")->setValue(1.5);
    child<QDoubleSpinBox>(w, "EdDefValue")->setValue(12.25);
    child<QDoubleSpinBox>(w, "EdStarPad")->setValue(0.12);
    child<QDoubleSpinBox>(w, "EdCustN1")->setValue(7);
    child<QDoubleSpinBox>(w, "EdCustN2")->setValue(8.5);
    child<QDoubleSpinBox>(w, "EdCustN3")->setValue(9999);
    child<QComboBox>(w, "CbLocation")->setEditText("Basement Shelf");
    child<QComboBox>(w, "CbDefLabel")->setEditText("Sun");
    child<QComboBox>(w, "CbDefStyle")->setEditText("Rockabilly");
    child<QComboBox>(w, "CbDefCondition")->setEditText("VG+");
    child<QLineEdit>(w, "EdCustS1")->setText("Bought at a fair");
    child<QLineEdit>(w, "EdCustS2")->setText("s2");
    child<QLineEdit>(w, "EdCustS3")->setText("s3");
    child<QDateEdit>(w, "EdCustD1")->setDate(QDate(2024, 3, 7));
    // Closing through BtClose is what copies the window's values into settings(); the file is only
    // written by the explicit SaveSettings call below.
    child<QPushButton>(w, "BtClose")->click();

    EXPECT_NE(settings().prefs, before.prefs);
    ASSERT_TRUE(SaveSettings(programFolders().data));
    // Reads the written file through its own IniFile, so the check is on the keys stored on disk,
    // not on the in-memory settings.
    const IniFile ini(settingsFilePath(programFolders().data));
    const QString P = QStringLiteral("Preferences");
    // Every box was clicked once: each key now holds the opposite of its default.
    const PreferenceValues d;
    for (const auto &[key, member] : checks)
        EXPECT_EQ(ini.readBool(P, key, d.*member), !(d.*member)) << key;
    // The fallback of -1 matches none of the indices used, so a missing key fails.
    for (const auto &[key, index] : radios)
        EXPECT_EQ(ini.readInteger(P, key, -1), index) << key;
    EXPECT_EQ(ini.readInteger(P, "IncSearchReset", -1), 3);
    EXPECT_EQ(ini.readInteger(P, "DefCopies", -1), 4);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "DefCost", -1), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "DefValue", -1), 12.25);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "StarPad", -1), 0.12);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "CustN1", -1), 7);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "CustN2", -1), 8.5);
    EXPECT_DOUBLE_EQ(ini.readFloat(P, "CustN3", -1), 9999);
    EXPECT_EQ(ini.readString(P, "Location"), "Basement Shelf");
    EXPECT_EQ(ini.readString(P, "DefLabel"), "Sun");
    EXPECT_EQ(ini.readString(P, "DefStyle"), "Rockabilly");
    EXPECT_EQ(ini.readString(P, "DefCondition"), "VG+");
    EXPECT_EQ(ini.readString(P, "CustS1"), "Bought at a fair");
    EXPECT_EQ(ini.readString(P, "CustS2"), "s2");
    EXPECT_EQ(ini.readString(P, "CustS3"), "s3");
    // CustD1 is expected back as month, day and year separated by slashes. CustD2 was never set,
    // and is expected as the blank mask of the same shape.
    EXPECT_EQ(ini.readString(P, "CustD1"), "03/07/2024");
    EXPECT_EQ(ini.readString(P, "CustD2"), "  /  /    ");

    // Read back at the next start, the window shows the same values.
    Settings reread;
    // Loading into a fresh Settings checks the full round trip. A second window built afterwards
    // must show the same values through values().
    LoadSettings(programFolders().data, reread);
    EXPECT_EQ(reread.prefs, settings().prefs);
    TPrefsF again;
    EXPECT_EQ(again.values(), settings().prefs);
}

TEST_F(PrefsWindowTest, FourPagesLookRight)
{
    // Set before the window is built, so the test can check that construction reads them into the
    // label combo box and the first custom text label.
    settings().prefs.defLabel = "Sun";
    settings().customFields.text1 = "Bought From";
    TPrefsF w;
    w.resize(w.sizeHint());
    EXPECT_EQ(w.windowTitle(), "Preferences");
    QTabWidget *pages = w.pages();
    ASSERT_EQ(pages->count(), 4);
    // The first page is current when the window opens.
    EXPECT_EQ(pages->currentIndex(), 0);
    const char *names[] = {"PgProgPref", "PgDefaults", "PgCustom", "PgDefGrafx"};
    const char *titles[] = {"Program Settings", "New Record Defaults", "Custom Fields", "Default Graphics"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), titles[i]);
        // Each page is made current before the grab, so every saved picture shows a different
        // page.
        pages->setCurrentIndex(i);
        const QImage shot = grabbed(w, QStringLiteral("prefs-%1").arg(i + 1));
        EXPECT_FALSE(shot.isNull());
    }
    // The default pictures are shown with their names.
    EXPECT_EQ(child<QLabel>(w, "LbDef45Image")->text(), "Red 1.BMP");
    EXPECT_EQ(child<QLabel>(w, "LbDef78Image")->text(), "78Red.BMP");
    EXPECT_EQ(child<QLabel>(w, "LbDefStarImage")->text(), "BlackStar.GIF");
    for (const char *box : {"ImgDef45Image", "ImgDef78Image", "ImgDefStarImage"})
        EXPECT_FALSE(child<QLabel>(w, box)->pixmap().isNull()) << box;
    EXPECT_EQ(child<QLabel>(w, "LbCustS1")->text(), "Bought From");
    // A custom field with no name set shows its generic label.
    EXPECT_EQ(child<QLabel>(w, "LbCustN3")->text(), "Number 3");
    // The look-up lists offer the shipped values.
    EXPECT_GT(child<QComboBox>(w, "CbLocation")->count(), 0);
    EXPECT_EQ(child<QComboBox>(w, "CbDefLabel")->currentText(), "Sun");
}

TEST_F(PrefsWindowTest, PicturePickersChangeTheDefaultsOnlyOnOk)
{
    // Collects every request the pickers receive, in call order, for the checks below.
    QList<PicturePickRequest> asked;
    PicturePickResult answer{true, "Blue 2.BMP", false};
    TPrefsF w;
    // The first picker answers both the 45 and 78 links from the shared answer variable; the
    // second answers the star link with a fixed file.
    w.setPickers(
        [&](const PicturePickRequest &r) {
            asked << r;
            return answer;
        },
        [&](const PicturePickRequest &r) {
            asked << r;
            return PicturePickResult{true, "GoldStar.GIF", false};
        });

    click(child<LinkLabel>(w, "LbChange45"));
    // A cancelled pick that carries a different file name must leave the earlier choice in place.
    answer = {false, "Black 1.BMP", false}; // Cancel
    click(child<LinkLabel>(w, "LbChange45"));
    answer = {true, "78Blue.BMP", false};
    click(child<LinkLabel>(w, "LbChange78"));
    click(child<LinkLabel>(w, "LbChangeStar"));

    // Four requests: the 45 link twice, then 78, then star.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].caption, "45 Default Title Strip Background");
    EXPECT_EQ(asked[0].folder, programFolders().strips45);
    EXPECT_EQ(asked[0].currentFile, "Red 1.BMP");
    // The 45 preview is 300 by 100 and the 78 preview is 300 by 50.
    EXPECT_EQ(asked[0].previewSize, QSize(300, 100));
    EXPECT_EQ(asked[1].currentFile, "Blue 2.BMP"); // the first choice is preselected next time
    EXPECT_EQ(asked[2].caption, "78 Default Title Strip Background");
    EXPECT_EQ(asked[2].folder, programFolders().strips78);
    EXPECT_EQ(asked[2].previewSize, QSize(300, 50));
    EXPECT_EQ(asked[3].caption, "Default Star Image");
    EXPECT_EQ(asked[3].folder, programFolders().stars);
    for (const PicturePickRequest &r : asked)
        EXPECT_FALSE(r.multiAllowed);

    // The labels follow each accepted choice at once, while settings() keeps the old values until
    // close.
    EXPECT_EQ(child<QLabel>(w, "LbDef45Image")->text(), "Blue 2.BMP");
    EXPECT_EQ(child<QLabel>(w, "LbDef78Image")->text(), "78Blue.BMP");
    EXPECT_EQ(child<QLabel>(w, "LbDefStarImage")->text(), "GoldStar.GIF");
    EXPECT_EQ(settings().prefs.def45Image, "Red 1.BMP"); // not before the window closes
    child<QPushButton>(w, "BtClose")->click();
    EXPECT_EQ(settings().prefs.def45Image, "Blue 2.BMP");
    EXPECT_EQ(settings().prefs.def78Image, "78Blue.BMP");
    EXPECT_EQ(settings().prefs.defStarImage, "GoldStar.GIF");
}

TEST_F(PrefsWindowTest, AssignThisImageTo45RecordsLeaves78And33Alone)
{
    // The records carry their own backgrounds. The new 45 default chosen next is held only by the
    // window, which is never closed in this test.
    addRecords();
    TPrefsF w;
    w.setPickers([](const PicturePickRequest &) { return PicturePickResult{true, "Green 1.BMP", false}; }, {});
    click(child<LinkLabel>(w, "LbChange45"));

    // Cancelling the confirmation must leave every record unchanged.
    prompter.answer(Prompter::Answer::Cancel);
    click(child<LinkLabel>(w, "LbAssign45"));
    EXPECT_EQ(backgrounds(), (QStringList{"45:Own.BMP", "78:Own.BMP", "33:Own.BMP"}));

    prompter.answer(Prompter::Answer::Ok);
    click(child<LinkLabel>(w, "LbAssign45"));
    // Only the 45 row takes the window's new default; the 78 and 33 rows keep their own.
    EXPECT_EQ(backgrounds(), (QStringList{"45:Green 1.BMP", "78:Own.BMP", "33:Own.BMP"}));
    prompter.answer(Prompter::Answer::Ok);
    click(child<LinkLabel>(w, "LbAssign78"));
    // The 78 row gets the current 78 default, since no new 78 picture was chosen, and the 33 row
    // is still never touched.
    EXPECT_EQ(backgrounds(), (QStringList{"45:Green 1.BMP", "78:78Red.BMP", "33:Own.BMP"}));
    // Each click asks the same confirmation. The completion notice appears only after Ok, so the
    // cancelled attempt adds one text and each accepted one adds two.
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Assign the default background image to all 45 records.",
                           "Assign the default background image to all 45 records.", "Image assignment completed",
                           "Assign the default background image to all 78 records.", "Image assignment completed"}));
}

TEST_F(PrefsWindowTest, CustomFieldNamesAreAskedForAndKept)
{
    TPrefsF w;
    auto *label = child<LinkLabel>(w, "LbCustD2");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->toolTip(), "Custom Date #2");

    // Cancelling the name question keeps the label's old text.
    prompter.inputAnswer(std::nullopt); // Cancel
    click(label);
    EXPECT_EQ(label->text(), "Date 2");
    prompter.inputAnswer(QString("Last Played"));
    click(label);
    EXPECT_EQ(label->text(), "Last Played");

    // The spy is created just before closing, so it counts only what the close emits: exactly one
    // preferencesChanged.
    QSignalSpy changed(&settingsSignals(), &SettingsSignals::preferencesChanged);
    child<QPushButton>(w, "BtClose")->click();
    EXPECT_EQ(settings().customFields.date2, "Last Played");
    // A custom name that was never asked for keeps its default.
    EXPECT_EQ(settings().customFields.date1, "Date 1");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PrefsWindowTest, CurrencyClearedLabelAndColourReachTheProgramWhenTheWindowCloses)
{
    settings().prefs.defLabel = "Sun";
    TPrefsF w;
    w.setColorChooser([](const QColor &current) {
        EXPECT_EQ(current, QColor(0x91, 0xFF, 0xFF)); // the default 0xFFFF91 (blue, green, red)
        return QColor(0x20, 0x40, 0x80);
    });
    child<QRadioButton>(w, "RgCurrencySymbol1")->click(); // Euro
    // The cost box shows the euro sign as soon as the radio is clicked, before the window closes.
    EXPECT_TRUE(child<QDoubleSpinBox>(w, "EdDefCost")->text().contains(QStringLiteral("\u20ac")));
    click(child<LinkLabel>(w, "LbClearLabel"));
    EXPECT_EQ(child<QComboBox>(w, "CbDefLabel")->currentText(), "");
    click(child<LinkLabel>(w, "LbAdjPanelColor"));
    // The link's style sheet carries the chosen colour in hex form.
    EXPECT_TRUE(child<LinkLabel>(w, "LbAdjPanelColor")->styleSheet().contains("#204080"));

    // Open windows hear of the change when the window closes, and read the new values.
    int currencySeen = -1;
    // The lambda reads settings() at the moment of the signal. It therefore proves the new values
    // are stored before preferencesChanged is emitted.
    const QMetaObject::Connection c = QObject::connect(&settingsSignals(), &SettingsSignals::preferencesChanged,
                                                       [&] { currencySeen = settings().prefs.currencySymbol; });
    // Escape closes the window and applies the changes, just as BtClose does.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Disconnected so the lambda, which captures a local by reference, cannot run after this test.
    QObject::disconnect(c);
    EXPECT_EQ(currencySeen, int(PreferenceValues::Euro));
    EXPECT_EQ(settings().prefs.adjPanelQColor(), QColor(0x20, 0x40, 0x80));

    ASSERT_TRUE(SaveSettings(programFolders().data));
    const IniFile ini(settingsFilePath(programFolders().data));
    EXPECT_EQ(ini.readString("Preferences", "DefLabel", "unset"), "");
    // The colour is stored with blue in the high byte and red in the low byte: red 0x20, green
    // 0x40 and blue 0x80 give 0x804020.
    EXPECT_EQ(ini.readInteger("Preferences", "AdjPanelColor", 0), 0x804020);
}

TEST_F(PrefsWindowTest, TabStopLinkOpensTheTabStopWindowWithTheNamesShown)
{
    TPrefsF w;
    int opened = 0;
    w.setTabStopsEditor([&](QWidget *parent) {
        ++opened;
        EXPECT_EQ(parent, &w);
        // The editor sees the new name in settings() while the preferences window is still open.
        // So naming a custom field stores the name before the tab-stop window opens.
        EXPECT_EQ(settings().customFields.text2, "Pressing");
        return true;
    });
    // Answered in advance, so clicking LbCustS2 renames the second custom text field to this
    // value.
    prompter.inputAnswer(QString("Pressing"));
    click(child<LinkLabel>(w, "LbCustS2"));
    click(child<LinkLabel>(w, "LbTabStops"));
    EXPECT_EQ(opened, 1);
}

TEST_F(PrefsWindowTest, EnterMovesOnAndNeverClosesTheWindow)
{
    TPrefsF w;
    w.show();
    // Makes the window active so that focus and the simulated keys reach its widgets.
    QApplication::setActiveWindow(&w);
    auto *first = child<QCheckBox>(w, "CbOpenRecords");
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Return on a checkbox moves focus on; it must neither accept nor close the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(w.isVisible());

    w.pages()->setCurrentIndex(1);
    auto *copies = child<QSpinBox>(w, "EdDefCopies");
    copies->setFocus();
    // Selects the spin box text so that the typed "7" replaces the old value rather than being
    // added to it.
    copies->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "7");
    // The keypad Enter key is checked as well as Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_FALSE(copies->hasFocus());
    EXPECT_EQ(copies->value(), 7);

    auto *location = child<QComboBox>(w, "CbLocation");
    location->setFocus();
    location->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Attic");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(location->hasFocus());
    EXPECT_EQ(location->currentText(), "Attic");

    // Choosing from a drop-down list moves on as well.
    w.pages()->setCurrentIndex(0);
    auto *reset = child<QComboBox>(w, "CbIncSearchReset");
    reset->setFocus();
    reset->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as a choice
    // from the list.
    Q_EMIT reset->activated(2);
    EXPECT_FALSE(reset->hasFocus());
    EXPECT_TRUE(w.isVisible());
    // The result is still 0, because nothing has accepted the dialog.
    EXPECT_EQ(w.result(), 0);
}

TEST_F(PrefsWindowTest, MainPanelOpensTheWindow)
{
    // Registers the area factories, so create builds the real preferences window.
    wireAreaWindows();
    std::unique_ptr<QDialog> dialog(AreaWindows::create(AreaWindows::Area::Preferences, nullptr));
    EXPECT_TRUE(qobject_cast<TPrefsF *>(dialog.get()));
    // Clears the factory again so that later tests do not build windows through this wiring.
    AreaWindows::setFactory(AreaWindows::Area::Preferences, {});
}
