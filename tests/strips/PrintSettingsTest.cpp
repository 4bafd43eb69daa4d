/*
 * Tests the print-setting files (checks on new names, listing, deletion and access to values by
 * key) and the Title Strips window TTStripsF with the dialogs it opens. The PrintSettingsWindow
 * fixture points the global program folders at a StripsDb's temporary home, writes strip pictures
 * into the 45 and 78 picture folders and resets the global settings; mark() adds records flagged
 * for printing. Window tests drive the settings pages, the adjustment panel, menu actions and a
 * ScriptedPrompter, then check labels, stripSettings(), the global settings() and the .p45 INI
 * files in the data folder. DialogScripts hands the next dialog of a given type to a callback, so
 * modal dialogs opened by actions can be answered.
 */
#include "strips/ui/TTStripsF.h"

#include "DialogScripts.h"
#include "WindowPictures.h"
#include "ScriptedPrompter.h"
#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"
#include "platform/ui/AdjustmentPanel.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PagePreview.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintSettingFiles.h"
#include "strips/ui/StripFontDialog.h"
#include "strips/ui/StripSettingsPages.h"
#include "strips/ui/PicturePicker.h"
#include "strips/ui/StripValueKinds.h"
#include "strips/ui/TNewPSetF.h"
#include "strips/ui/TPrintSettingsF.h"
#include "TempHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Creates or empties the file, then writes the bytes; an ASSERT inside this void helper leaves
// only the helper, so the calling test carries on after a failed open.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Each test gets its own StripsDb, and with it a new temporary home, so files and records never
// carry over between tests.
class PrintSettingsWindow : public ::testing::Test
{
protected:
    // Reassigning the global programFolders() makes every part of the program read and write under
    // the database's temporary home; createMissing() must run first so the picture folders exist
    // before the images are saved into them.
    void SetUp() override
    {
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        // Red 1.BMP is saved with the first fill; the image is then refilled before the other two
        // pictures are saved.
        QImage strip(90, 30, QImage::Format_RGB32);
        strip.fill(QColor(200, 40, 40));
        strip.save(programFolders().strips45 + QStringLiteral("Red 1.BMP"), "BMP");
        strip.fill(QColor(40, 40, 200));
        strip.save(programFolders().strips45 + QStringLiteral("Blue 1.BMP"), "BMP");
        strip.save(programFolders().strips78 + QStringLiteral("78Red.BMP"), "BMP");
        // The global settings are reset to defaults so no test sees another's changes, then two
        // preferences are set explicitly before any window is built.
        settings() = Settings();
        settings().prefs.show78Side = false;
        settings().prefs.noStrips = false;
    }

    // Adds count records, each flagged to print once; the display artist is zero-padded to two
    // digits, so i = 7 gives "ARTIST 07". type sets the record's PB value and defaults to "45".
    void mark(int count, const QString &type = QStringLiteral("45"))
    {
        for (int i = 0; i < count; ++i)
            db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(i, 2, 10, QLatin1Char('0'))},
                          {"ARTISTA", "SIDE A ARTIST"}, {"ARTISTB", "SIDE B ARTIST"},
                          {"TITLEA1", "A SONG"}, {"TITLEB1", "B SONG"}, {"PB", type}, {"PRINT", 1}, {"PNUM", 1}});
    }

    // The name is appended directly to the data folder path.
    QString dataFile(const QString &name) const { return programFolders().data + name; }
    // Finds the action by object name; a missing name gives null and the dereferencing test
    // crashes instead of failing.
    static QAction *action(QWidget &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    static LinkLabel *label(QWidget &w, const QString &name) { return w.findChild<LinkLabel *>(name); }
    // Reads one key from one INI section; the tests treat an empty result as a key that was never
    // written.
    static QString fileValue(const QString &path, const char *section, const char *key)
    {
        return IniFile(path).readString(QLatin1String(section), QLatin1String(key));
    }

    // Owns the temporary home that SetUp points the program folders at, and the recs table that
    // mark() fills.
    StripsDb db;
};

} // namespace

// ---- setting files ---------------------------------------------------------

TEST(PrintSettingFiles, NewNamesMustBeAPlainUnusedFileName)
{
    // Three existing setting files: two 45 settings and one 78 setting.
    TempHome home;
    const QString folder = home.path() + QLatin1Char('/');
    writeText(folder + QStringLiteral("Default 45.p45"), "");
    writeText(folder + QStringLiteral("Wide Paper.p45"), "");
    writeText(folder + QStringLiteral("Seeburg.p78"), "");
    // A blank name must give exactly this text; the other refusals are only checked for a telling
    // word.
    const QString blank = QStringLiteral("Name may not be blank.");
    // ok means the check returns an empty string; otherwise why is a word the error must contain,
    // except "blank", which is compared against the full message.
    struct Case { const char *name; const char *type; bool ok; const char *why; };
    // Names already used are matched ignoring case, and 45 and 78 settings use separate names.
    // Path separators, drive colons, wildcards and control characters are refused, as are names
    // made only of points or ending in one, while an inner point as in "a.b" is allowed.
    const Case cases[] = {
        {"My Paper", "45", true, ""},
        {"a.b", "45", true, ""},
        {"Seeburg", "45", true, ""},        // only a 78 setting has that name
        {"", "45", false, "blank"},
        {"   ", "45", false, "blank"},
        {"wide paper", "45", false, "already"}, // any case
        {"Seeburg", "78", false, "already"},
        {"../Evil", "45", false, "characters"},
        {"..\\Evil", "45", false, "characters"},
        {"C:Evil", "45", false, "characters"},
        {"a*b", "45", false, "characters"},
        {"Tab\there", "45", false, "characters"},
        {"..", "45", false, "point"},
        {"Ends.", "45", false, "point"},
    };
    for (const Case &c : cases) {
        const QString why = newPrintSettingNameError(folder, QLatin1String(c.type), QString::fromUtf8(c.name));
        // The name and the returned message go into the failure output, so a failing case can be
        // told apart from the others.
        EXPECT_EQ(why.isEmpty(), c.ok) << c.name << " " << why.toStdString();
        if (c.ok)
            continue;
        if (QLatin1String(c.why) == QLatin1String("blank"))
            EXPECT_EQ(why, blank);
        else
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.name << " " << why.toStdString();
    }
    // The file name is the name with ".p" and the record type appended: "My Paper" of type 45
    // gives "My Paper.p45".
    EXPECT_EQ(printSettingFileName(QStringLiteral("My Paper"), QStringLiteral("45")), QStringLiteral("My Paper.p45"));
    EXPECT_EQ(printSettingFileName(QStringLiteral("Rock-Ola"), QStringLiteral("78")), QStringLiteral("Rock-Ola.p78"));
}

// Only files of the listed type are listed, leaving out the active one, and they are sorted
// ignoring case, so "A narrow" comes before "b wide"; the 78 listing is empty because its only
// file is the active one.
TEST(PrintSettingFiles, ListingLeavesOutTheActiveSettingAndDeletingRefusesIt)
{
    TempHome home;
    const QString folder = home.path() + QLatin1Char('/');
    for (const char *name : {"Default 45.p45", "b wide.p45", "A narrow.p45", "Default 78.p78", "notes.txt"})
        writeText(folder + QLatin1String(name), "[Printer Settings]\n");
    EXPECT_EQ(availablePrintSettings(folder, QStringLiteral("45"), QStringLiteral("Default 45.p45")),
              (QStringList{QStringLiteral("A narrow.p45"), QStringLiteral("b wide.p45")}));
    EXPECT_EQ(availablePrintSettings(folder, QStringLiteral("78"), QStringLiteral("Default 78.p78")), QStringList());

    // Each of these must fail and fill in the error: the active file in any case, a file of the
    // other type, a file that is not a setting, a path leaving the folder, and a file that does
    // not exist.
    struct Case { const char *file; const char *type; bool ok; };
    const Case refused[] = {
        {"Default 45.p45", "45", false},  // the active one
        {"default 45.p45", "45", false},
        {"Default 78.p78", "45", false},  // not of the listed type
        {"notes.txt", "45", false},
        {"../x.p45", "45", false},
        {"missing.p45", "45", false},
    };
    for (const Case &c : refused) {
        QString error;
        EXPECT_FALSE(deletePrintSetting(folder, QLatin1String(c.type), QLatin1String(c.file),
                                        QStringLiteral("Default 45.p45"), &error))
            << c.file;
        EXPECT_FALSE(error.isEmpty()) << c.file;
    }
    // After all the refusals both default files are still on disk.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Default 45.p45")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Default 78.p78")));
    // With the error argument left out, deleting a listed file succeeds and the file is gone.
    EXPECT_TRUE(deletePrintSetting(folder, QStringLiteral("45"), QStringLiteral("b wide.p45"),
                                   QStringLiteral("Default 45.p45")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("b wide.p45")));
}

// Every value the adjustment panel can edit is set through its key to a different number and read
// back by the lowercased key, so keys are looked up ignoring case and two keys sharing one field
// would show up as a mismatch.
TEST(PrintSettingFiles, EveryPanelValueIsReachableByItsKey)
{
    StripSettings s = StripSettings::defaults(QStringLiteral("45"));
    double v = 0.123;
    for (const StripValue &value : stripValues()) {
        const QString key = QLatin1String(value.key);
        // Count values take whole numbers: the first value, 0.123, becomes round(12.3) = 12 for a
        // count, and each later value is 0.011 higher.
        const double wanted = value.kind == AdjustmentPanel::Kind::Count ? std::round(v * 100) : v;
        ASSERT_TRUE(s.setNumber(key, wanted)) << value.key;
        EXPECT_DOUBLE_EQ(s.number(key.toLower()), wanted) << value.key;
        v += 0.011;
    }
    // The named field and the keyed lookup must agree.
    EXPECT_DOUBLE_EQ(s.SmallTitleNumber, s.number(QStringLiteral("SmallTitleNumber")));
    // setNumber refuses SongJustify, and number() on "Strip Image" gives NaN, so these are not
    // values reached this way.
    EXPECT_FALSE(s.setNumber(QStringLiteral("SongJustify"), 1));
    EXPECT_TRUE(std::isnan(s.number(QStringLiteral("Strip Image"))));
}

// ---- dialogs ---------------------------------------------------------------

TEST(PrintSettingDialogs, FontDialogKeepsEffectsAndColourAndApplies)
{
    // A font with every effect and a colour, to check that the dialog shows them all on opening.
    StripFont font;
    font.name = QStringLiteral("Liberation Serif");
    font.size = 14;
    font.bold = false;
    font.italic = true;
    font.underline = true;
    font.strikeOut = true;
    font.color = 0x0000FF;
    StripFontDialog dialog(font, QStringLiteral("Artist - Large Font"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Artist - Large Font"));
    // The wrapped font dialog offers scalable fonts.
    EXPECT_TRUE(dialog.fontDialog()->testOption(QFontDialog::ScalableFonts));
    const StripFont shown = dialog.stripFont();
    EXPECT_EQ(shown.name, font.name);
    EXPECT_EQ(shown.size, 14);
    EXPECT_TRUE(shown.italic && shown.underline && shown.strikeOut);
    EXPECT_EQ(shown.color, 0x0000FFu);

    // Collects each font the dialog emits, so the test can count how often Apply and OK hand one
    // over.
    QList<StripFont> applied;
    QObject::connect(&dialog, &StripFontDialog::applied, [&](const StripFont &f) { applied << f; });
    dialog.show();
    // Turning strike-out off in the dialog's own box, then Apply: taken at once, the dialog stays.
    QCheckBox *strike = nullptr;
    // The font dialog's own strike-out box is found by its text with '&' removed, since the text
    // may carry a mnemonic marker.
    for (QCheckBox *box : dialog.fontDialog()->findChildren<QCheckBox *>())
        if (box->text().remove(QLatin1Char('&')).contains(QLatin1String("Strikeout"), Qt::CaseInsensitive))
            strike = box;
    ASSERT_NE(strike, nullptr);
    // The box started checked because the font had strike-out, so one click turns it off.
    strike->click();
    dialog.findChild<QPushButton *>(QStringLiteral("BtApply"))->click();
    // Apply emits once and leaves the dialog open; OK then emits a second time and accepts.
    ASSERT_EQ(applied.size(), 1);
    EXPECT_FALSE(applied[0].strikeOut);
    EXPECT_TRUE(applied[0].underline);
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    EXPECT_EQ(applied.size(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The settings' default font: its name and boldness survive a dialog
    // that was only opened and confirmed, whatever stands in for Arial here.
    const StripFont arial = StripSettings::defaultFonts()[StripSettings::SFL];
    // Opening and reading back without any edit must give the identical StripFont.
    StripFontDialog untouched(arial, QStringLiteral("One Line Title - Large Font"));
    EXPECT_EQ(untouched.stripFont(), arial);
}

TEST_F(PrintSettingsWindow, NewSettingNameDialogRefusesWhatCannotBeANewSetting)
{
    ScriptedPrompter prompter;
    writeText(dataFile(QStringLiteral("Wide.p45")), "");
    TNewPSetF dialog(QStringLiteral("45"), programFolders().data);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New 45 Print Setting"));
    // OK stays disabled while the name box is empty and becomes enabled once anything, even
    // spaces, is typed.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    struct Case { const char *typed; const char *message; };
    const Case refused[] = {{"   ", "Name may not be blank."}, {"wide", "already"}, {"a/b", "characters"}};
    for (const Case &c : refused) {
        prompter.clear();
        dialog.nameEdit()->setText(QLatin1String(c.typed));
        ASSERT_TRUE(dialog.okButton()->isEnabled()) << c.typed;
        dialog.okButton()->click();
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_TRUE(prompter.lastText().contains(QLatin1String(c.message))) << c.typed;
    }
    dialog.nameEdit()->setText(QStringLiteral("  My Paper "));
    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return); // Enter moves on to OK, it does not close
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.okButton());
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The accepted name is trimmed: "  My Paper " gives "My Paper".
    EXPECT_EQ(dialog.name(), QStringLiteral("My Paper"));
}

// With only the two default files on disk, the 45 listing has nothing but the active setting, so
// the list shows a padded placeholder in its fourth row and is disabled; clicking it selects
// nothing and leaves Use and Delete disabled.
TEST_F(PrintSettingsWindow, PrintSettingsDialogShowsNoneAvailableWithoutOtherSettings)
{
    ScriptedPrompter prompter;
    writeText(dataFile(QStringLiteral("Default 45.p45")), "");
    writeText(dataFile(QStringLiteral("Default 78.p78")), "");
    TPrintSettingsF dialog(QStringLiteral("45"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Settings"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("LbCurrentStripSetting"))->text(),
              QStringLiteral("Default 45.p45"));
    QListWidget *list = dialog.list();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("              <None Available>"));
    EXPECT_FALSE(list->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("BtUseSetting"))->isEnabled());
    EXPECT_FALSE(action(dialog, "MnUse")->isEnabled());
    EXPECT_FALSE(action(dialog, "MnDelete")->isEnabled());
    EXPECT_TRUE(dialog.selection().isEmpty());
}

// The active Seeburg.p45 is left out of the list; choosing a row names it in the Use and Delete
// menu texts, and a delete needs a Yes before the file goes.
TEST_F(PrintSettingsWindow, PrintSettingsDialogUsesDeletesAndSwitchesType)
{
    ScriptedPrompter prompter;
    settings().printName45 = QStringLiteral("Seeburg.p45");
    for (const char *name : {"Seeburg.p45", "Default 45.p45", "Ami.p45", "Default 78.p78", "Rock-Ola.p78"})
        writeText(dataFile(QLatin1String(name)), "[Printer Settings]\n");
    TPrintSettingsF dialog(QStringLiteral("45"));
    dialog.show();
    QListWidget *list = dialog.list();
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Ami.p45"), QStringLiteral("Default 45.p45")}));
    auto *use = dialog.findChild<QPushButton *>(QStringLiteral("BtUseSetting"));
    EXPECT_FALSE(use->isEnabled());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.selection(), QStringLiteral("Ami.p45"));
    EXPECT_TRUE(use->isEnabled());
    EXPECT_EQ(action(dialog, "MnUse")->text(), QStringLiteral("Use Ami.p45"));
    EXPECT_EQ(action(dialog, "MnDelete")->text(), QStringLiteral("Delete Ami.p45"));

    // No keeps the file, Yes deletes it and lists again.
    prompter.answer(Prompter::Answer::No).answer(Prompter::Answer::Yes);
    action(dialog, "MnDelete")->trigger();
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("Ami.p45"))));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Delete Ami.p45?\nThis cannot be undone."));
    action(dialog, "MnDelete")->trigger();
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Ami.p45"))));
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("Seeburg.p45"))));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Default 45.p45"));
    // After the list is read again nothing is selected, so Use is disabled again.
    EXPECT_TRUE(dialog.selection().isEmpty());
    EXPECT_FALSE(use->isEnabled());

    EXPECT_EQ(action(dialog, "MnChangeType")->text(), QStringLiteral("Change to 78 Printer Settings"));
    // A row is selected before switching type, to check that the switch clears the selection.
    list->setCurrentRow(0);
    action(dialog, "MnChangeType")->trigger();
    EXPECT_EQ(dialog.listedType(), QStringLiteral("78"));
    EXPECT_TRUE(dialog.selection().isEmpty());
    EXPECT_EQ(action(dialog, "MnChangeType")->text(), QStringLiteral("Change to 45 Printer Settings"));
    ASSERT_EQ(list->count(), 1);
    // With Default 78.p78 active, Rock-Ola.p78 is the only other 78 setting on disk.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Rock-Ola.p78"));
    dialog.select(QStringLiteral("Rock-Ola.p78"));
    use->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selection(), QStringLiteral("Rock-Ola.p78"));
    EXPECT_EQ(settings().recordType, QStringLiteral("45")); // the window applies the choice
}

// ---- the window ------------------------------------------------------------

TEST_F(PrintSettingsWindow, FontsWithEffectsAreSavedAndLoadBackTheSame)
{
    // A font with every effect is applied to PTF and one with only strike-out to AFL; after
    // saving, the change flag clears and the saved settings follow.
    ScriptedPrompter prompter;
    mark(3);
    StripFont font;
    font.name = QStringLiteral("Liberation Serif");
    font.size = 14;
    font.bold = true;
    font.italic = true;
    font.underline = true;
    font.strikeOut = true;
    font.color = 0x00FF00;
    {
        TTStripsF w;
        w.show();
        w.settingsPages()->applyFont(StripSettings::PTF, font);
        StripFont strikeOnly;
        strikeOnly.strikeOut = true;
        w.settingsPages()->applyFont(StripSettings::AFL, strikeOnly);
        EXPECT_TRUE(w.settingsChanged());
        EXPECT_EQ(w.stripSettings().font(StripSettings::PTF), font);
        ASSERT_TRUE(w.savePrintSettings());
        EXPECT_FALSE(w.settingsChanged());
        EXPECT_TRUE(hiddenStripSettings().font(StripSettings::PTF).strikeOut);
    }
    const QString path = dataFile(QStringLiteral("Default 45.p45"));
    // Effects are stored as "1" or "0" in the [Fonts] section, under keys that start with the
    // font's code.
    EXPECT_EQ(fileValue(path, "Fonts", "PTFStrikeOut"), QStringLiteral("1"));
    EXPECT_EQ(fileValue(path, "Fonts", "PTFUnderLine"), QStringLiteral("1"));
    EXPECT_EQ(fileValue(path, "Fonts", "AFLBold"), QStringLiteral("0"));

    TTStripsF again;
    again.show();
    EXPECT_EQ(again.stripSettings().font(StripSettings::PTF), font);
    EXPECT_TRUE(again.stripSettings().font(StripSettings::AFL).strikeOut);
    EXPECT_FALSE(again.stripSettings().font(StripSettings::AFL).bold);
    // The font label shows its caption drawn with the font's effects, and its tooltip gives name
    // and size; an untouched label's tooltip carries a "Font: " prefix.
    LinkLabel *shown = label(again, QStringLiteral("LbFontPTF"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->font().strikeOut());
    EXPECT_TRUE(shown->font().underline());
    EXPECT_TRUE(shown->font().italic());
    EXPECT_EQ(shown->text(), QStringLiteral("Superscript (Top) Font"));
    EXPECT_EQ(shown->toolTip(), QStringLiteral("Liberation Serif - 14"));
    EXPECT_EQ(label(again, QStringLiteral("LbFontDLF"))->toolTip(), QStringLiteral("Font: Arial - 10"));
    // A 72-point font keeps its size in the settings and tooltip, while the label's own font is
    // held at 18 points or less.
    StripFont huge;
    huge.size = 72;
    again.settingsPages()->applyFont(StripSettings::SFL, huge);
    EXPECT_EQ(label(again, QStringLiteral("LbFontSFL"))->toolTip(), QStringLiteral("Arial - 72"));
    EXPECT_LE(label(again, QStringLiteral("LbFontSFL"))->font().pointSize(), 18);
    EXPECT_EQ(again.stripSettings().font(StripSettings::SFL).size, 72);
}

// 25 marked records lay out over two preview pages, and both a length and a count change are
// written to the file.
TEST_F(PrintSettingsWindow, AdjustingAValueRelaysTheStripsAndIsSaved)
{
    ScriptedPrompter prompter;
    mark(25);
    TTStripsF w;
    w.show();
    EXPECT_EQ(w.preview()->pageCount(), 2); // 10 strips a column, two columns
    StripSettingsPages *pages = w.settingsPages();
    AdjustmentPanel *panel = pages->adjustmentPanel();

    // A length: Move Down twice by .05, Escape puts the opening text back.
    pages->setCurrentIndex(2);
    LinkLabel *artistTop = label(w, QStringLiteral("LbArtistTopLarge"));
    QTest::mouseClick(artistTop, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("LbAdjHeading"))->text(),
              QStringLiteral("Artist - Large Font Top"));
    EXPECT_EQ(panel->kind(), AdjustmentPanel::Kind::Vertical);
    // Increment index 1 steps by 0.05, so two steps move the opening 0.415 to 0.515; Escape puts
    // back the value the panel opened with.
    panel->setIncrementIndex(1);
    panel->stepUp();
    panel->stepUp();
    EXPECT_EQ(artistTop->text(), QStringLiteral("0.515"));
    EXPECT_DOUBLE_EQ(w.stripSettings().ArtistTopLarge, 0.515);
    EXPECT_TRUE(w.settingsChanged());
    QTest::keyClick(panel->findChild<QDoubleSpinBox *>(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(w.isVisible()); // Escape closed the panel, not the window
    EXPECT_EQ(artistTop->text(), QStringLiteral("0.415"));
    EXPECT_DOUBLE_EQ(w.stripSettings().ArtistTopLarge, 0.415);

    // A count: typed and kept with Enter; the preview is laid out again.
    pages->setCurrentIndex(0);
    LinkLabel *count = label(w, QStringLiteral("LbStripCount"));
    QTest::mouseClick(count, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->kind(), AdjustmentPanel::Kind::Count);
    // Strip counts top out at 35.
    EXPECT_DOUBLE_EQ(panel->maximum(), 35);
    auto *spin = panel->findChild<QDoubleSpinBox *>();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("5"));
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(count->text(), QStringLiteral("5"));
    EXPECT_EQ(w.stripSettings().stripsPerColumn(), 5);
    // At 5 strips a column, two columns give 10 strips a page, so 25 records need 3 pages.
    EXPECT_EQ(w.preview()->pageCount(), 3); // 10 strips a page now
    // A value above the maximum is held at it: 99 becomes 35.
    panel->setup(AdjustmentPanel::Kind::Count, QString(), 99);
    EXPECT_DOUBLE_EQ(panel->value(), 35);

    // Switching pages closes the panel and keeps the value.
    QTest::mouseClick(label(w, QStringLiteral("LbPaperTop")), Qt::LeftButton);
    panel->stepUp();
    pages->setCurrentIndex(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(label(w, QStringLiteral("LbPaperTop"))->text(), QStringLiteral("0.51"));

    ASSERT_TRUE(w.savePrintSettings());
    const QString path = dataFile(QStringLiteral("Default 45.p45"));
    // Each value is written under its own section: StripCount and PaperTop under [Printer
    // Settings], ArtistTopLarge under [Text Settings].
    EXPECT_EQ(fileValue(path, "Printer Settings", "StripCount"), QStringLiteral("5"));
    EXPECT_EQ(fileValue(path, "Printer Settings", "PaperTop"), QStringLiteral("0.51"));
    EXPECT_EQ(fileValue(path, "Text Settings", "ArtistTopLarge"), QStringLiteral("0.415"));
    EXPECT_EQ(hiddenStripSettings().stripsPerColumn(), 5);
}

// The panel takes its colour from the preference each time it opens, not once when the window is
// built, so a change made while the window is open shows on the next opening.
TEST_F(PrintSettingsWindow, AdjustmentPanelColourComesFromThePreference)
{
    ScriptedPrompter prompter;
    const QColor saved = settings().prefs.adjPanelQColor();
    TTStripsF w;
    w.show();
    for (const QColor &colour : {QColor(200, 220, 240), QColor(255, 255, 145)}) {
        settings().prefs.setAdjPanelQColor(colour); // changed in Preferences while the window is open
        w.settingsPages()->openAdjustment(QStringLiteral("StripWidth"));
        EXPECT_EQ(w.settingsPages()->adjustmentPanel()->color(), colour);
        w.settingsPages()->adjustmentPanel()->cancel();
    }
    // The saved colour is put back so later tests see the usual preference.
    settings().prefs.setAdjPanelQColor(saved);
}

TEST_F(PrintSettingsWindow, AnAlignmentChangeEnablesSaveAndClosingAsks)
{
    // Yes saves and No discards after one question; with autoSave on, closing saves without
    // asking.
    struct Case { Prompter::Answer answer; bool autoSave; const char *written; int questions; };
    const Case cases[] = {
        {Prompter::Answer::Yes, false, "1", 1},
        {Prompter::Answer::No, false, "0", 1},
        {Prompter::Answer::No, true, "1", 0}, // "AutoSave": saved without a question
    };
    for (const Case &c : cases) {
        // Each case starts without a setting file and with a new prompter; records are cleared at
        // the end so each mark(1) starts from one record.
        QFile::remove(dataFile(QStringLiteral("Default 45.p45")));
        ScriptedPrompter prompter;
        settings().prefs.autoSave = c.autoSave;
        mark(1);
        TTStripsF w;
        w.show();
        // Save and Restore stay disabled until a setting changes.
        for (const char *name : {"MnSavePSet", "MnRestorePSet"})
            EXPECT_FALSE(action(w, name)->isEnabled()) << name;
        EXPECT_FALSE(w.findChild<QToolButton *>(QStringLiteral("BtSave"))->isEnabled());
        EXPECT_EQ(label(w, QStringLiteral("LbSongJustify"))->text(), QStringLiteral("Center"));
        // Justify 1 shows as "Left"; the default shown is "Center".
        w.settingsPages()->setJustify(QStringLiteral("SongJustify"), 1);
        EXPECT_EQ(label(w, QStringLiteral("LbSongJustify"))->text(), QStringLiteral("Left"));
        EXPECT_EQ(w.stripSettings().SongJustify, 1);
        for (const char *name : {"MnSavePSet", "MnRestorePSet"})
            EXPECT_TRUE(action(w, name)->isEnabled()) << name;
        EXPECT_TRUE(w.findChild<QToolButton *>(QStringLiteral("BtSave"))->isEnabled());
        EXPECT_TRUE(w.findChild<QToolButton *>(QStringLiteral("BtRestore"))->isEnabled());

        prompter.clear();
        if (c.questions)
            prompter.answer(c.answer);
        action(w, "MnClose")->trigger();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(prompter.texts().count(QStringLiteral("Save changes made to the Print Settings?")), c.questions);
        const QString written = fileValue(dataFile(QStringLiteral("Default 45.p45")), "Text Settings", "SongJustify");
        // A declined save leaves no file or key, and an empty read is counted as "0".
        EXPECT_EQ(written.isEmpty() ? QStringLiteral("0") : written, QLatin1String(c.written));
        db.exec(QStringLiteral("DELETE FROM recs"));
    }
}

// Restore puts back the loaded settings and the check box, clears the change flag and disables
// Save; closing then asks nothing and writes no file.
TEST_F(PrintSettingsWindow, RestoreDropsChangesAndClosingUnchangedAsksNothing)
{
    ScriptedPrompter prompter;
    mark(2);
    TTStripsF w;
    w.show();
    w.settingsPages()->setToStripWidth(true);
    w.findChild<QCheckBox *>(QStringLiteral("CbNoStars"))->click();
    EXPECT_TRUE(w.stripSettings().NoStars);
    EXPECT_TRUE(w.settingsChanged());
    action(w, "MnRestorePSet")->trigger();
    EXPECT_FALSE(w.settingsChanged());
    EXPECT_FALSE(w.stripSettings().NoStars);
    EXPECT_FALSE(w.findChild<QCheckBox *>(QStringLiteral("CbNoStars"))->isChecked());
    EXPECT_FALSE(action(w, "MnSavePSet")->isEnabled());
    prompter.clear();
    w.reject();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Default 45.p45"))));
}

// Save As copies the whole current file, including sections the window does not edit such as
// [Collector], under the new name, and makes the copy active.
TEST_F(PrintSettingsWindow, SaveAsCreatesTheNamedCopyAndMakesItActive)
{
    ScriptedPrompter prompter;
    mark(2);
    writeText(dataFile(QStringLiteral("Default 45.p45")),
              "[Printer Settings]\nStripWidth=3.0\n[Collector]\nMachine=Seeburg 100\n");
    writeText(dataFile(QStringLiteral("Taken.p45")), "");
    TTStripsF w;
    w.show();
    w.settingsPages()->setJustify(QStringLiteral("ArtistJustify"), 2);

    // An existing name, a path leaving the folder and a blank name each give one message, return
    // false and write nothing.
    for (const char *name : {"Taken", "../Outside", ""}) {
        prompter.clear();
        EXPECT_FALSE(w.saveSettingsAs(QLatin1String(name))) << name;
        EXPECT_EQ(prompter.shown().size(), 1) << name;
    }
    EXPECT_FALSE(QFile::exists(db.home.file(QStringLiteral("Outside.p45"))));
    EXPECT_TRUE(w.settingsChanged());

    // The name is trimmed before the file is named, and the title shows it without its extension.
    ASSERT_TRUE(w.saveSettingsAs(QStringLiteral(" My Paper ")));
    const QString path = dataFile(QStringLiteral("My Paper.p45"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(settings().printName45, QStringLiteral("My Paper.p45"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: My Paper"));
    EXPECT_FALSE(w.settingsChanged());
    EXPECT_EQ(fileValue(path, "Text Settings", "ArtistJustify"), QStringLiteral("2"));
    EXPECT_EQ(fileValue(path, "Collector", "Machine"), QStringLiteral("Seeburg 100"));
    // The unsaved change goes only into the new file; the original default file is left as it was.
    EXPECT_TRUE(fileValue(dataFile(QStringLiteral("Default 45.p45")), "Text Settings", "ArtistJustify").isEmpty());
    EXPECT_EQ(hiddenStripSettings().ArtistJustify, 2);
    EXPECT_EQ(activePrintSettingPath(QStringLiteral("45")), path);
}

// useSetting loads the chosen file and drops unsaved changes; choosing a file of the other record
// type also switches the type and reloads the records.
TEST_F(PrintSettingsWindow, UsingASettingOfTheOtherTypeReloadsEverything)
{
    ScriptedPrompter prompter;
    mark(3);
    mark(2, QStringLiteral("78"));
    writeText(dataFile(QStringLiteral("Wide.p45")), "[Printer Settings]\nStripWidth=3.5\n");
    writeText(dataFile(QStringLiteral("Rock-Ola.p78")), "[Printer Settings]\nStripCount=18\n");
    TTStripsF w;
    w.show();
    EXPECT_TRUE(label(w, QStringLiteral("LbSB1TopLarge"))->isEnabled());

    w.settingsPages()->setJustify(QStringLiteral("SongJustify"), 2);
    w.useSetting(QStringLiteral("45"), QStringLiteral("Wide.p45"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: Wide"));
    EXPECT_EQ(label(w, QStringLiteral("LbStripWidth"))->text(), QStringLiteral("3.5"));
    EXPECT_FALSE(w.settingsChanged()); // the unsaved alignment was dropped
    EXPECT_EQ(w.printList().size(), 3);

    writeText(dataFile(QStringLiteral("a.b.p45")), "");
    w.useSetting(QStringLiteral("45"), QStringLiteral("a.b.p45"));
    // The title shows the file name only up to its first point: "a.b.p45" gives "a".
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: a"));

    w.useSetting(QStringLiteral("78"), QStringLiteral("Rock-Ola.p78"));
    EXPECT_EQ(settings().recordType, QStringLiteral("78"));
    EXPECT_EQ(settings().printName78, QStringLiteral("Rock-Ola.p78"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: Rock-Ola"));
    EXPECT_EQ(label(w, QStringLiteral("LbStripCount"))->text(), QStringLiteral("18"));
    // Two 78 records give four strips to print, one for each side.
    EXPECT_EQ(w.printList().size(), 4); // both sides of two 78s
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("Lb78Note"))->isVisible());
    // Side B is neither shown nor editable on 78 strips.
    for (const char *name : {"LbSB1TopLarge", "LbInfoBTop", "LbInfoBWidth", "LbDB2Top", "LbPB1Top", "LbUB2Top",
                             "LbInfoBJustify", "CapSB1TopLarge", "CbPrintInfoB"})
        EXPECT_FALSE(w.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    for (const char *name : {"LbSA1TopLarge", "LbInfoATop", "LbInfoAJustify", "CbPrintInfoA"})
        EXPECT_TRUE(w.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    QTest::mouseClick(label(w, QStringLiteral("LbSB1TopLarge")), Qt::LeftButton);
    EXPECT_FALSE(w.settingsPages()->adjustmentPanel()->isVisible());
}

// The cases run through indexes 1, 2 and 0, so the combo ends back on Letter; only index 2 lets
// the paper width be edited.
TEST_F(PrintSettingsWindow, PaperSizesStripWidthAndColumnChecks)
{
    ScriptedPrompter prompter;
    mark(2);
    TTStripsF w;
    w.show();
    auto *paper = w.findChild<QComboBox *>(QStringLiteral("CbPaperSize"));
    ASSERT_EQ(paper->count(), 3);
    EXPECT_EQ(paper->itemText(0), QStringLiteral("Letter 8 1/2 x 11 in"));
    struct Case { int index; const char *width; const char *height; bool editable; };
    const Case cases[] = {{1, "8.27", "11.69", false}, {2, "8.27", "11.69", true}, {0, "8.5", "11.0", false}};
    for (const Case &c : cases) {
        w.settingsPages()->setPaperSize(c.index);
        EXPECT_EQ(label(w, QStringLiteral("LbPaperWidth"))->text(), QLatin1String(c.width)) << c.index;
        EXPECT_EQ(label(w, QStringLiteral("LbPaperHeight"))->text(), QLatin1String(c.height)) << c.index;
        EXPECT_EQ(label(w, QStringLiteral("LbPaperWidth"))->isEnabled(), c.editable) << c.index;
        EXPECT_EQ(w.stripSettings().PaperSizeIndex, c.index);
    }

    // Preprinted strips: no own background, the border note shows.
    auto *pre = w.findChild<QCheckBox *>(QStringLiteral("CbPreprintedPaper"));
    pre->click();
    EXPECT_FALSE(w.findChild<QCheckBox *>(QStringLiteral("CbDefImage"))->isEnabled());
    EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("LbBorderNote"))->isHidden());
    pre->click();
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("CbDefImage"))->isEnabled());

    // A narrow custom paper forces one column: told once, box checked and disabled.
    w.settingsPages()->setPaperSize(2);
    w.settingsPages()->openAdjustment(QStringLiteral("PaperWidth"));
    AdjustmentPanel *panel = w.settingsPages()->adjustmentPanel();
    prompter.clear();
    // A custom width of 5.5 leaves room for one column only: one message is shown, and the
    // one-column box is checked and disabled, as is the second column's position.
    panel->findChild<QDoubleSpinBox *>()->setValue(5.5);
    panel->accept();
    EXPECT_EQ(prompter.texts().size(), 1);
    auto *one = w.findChild<QCheckBox *>(QStringLiteral("CbOneColumn"));
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(one->isEnabled());
    EXPECT_TRUE(w.stripSettings().OneColumn);
    EXPECT_FALSE(label(w, QStringLiteral("LbCol2Left"))->isEnabled());

    // "Set to Strip Width" copies the strip width.
    w.settingsPages()->openAdjustment(QStringLiteral("StripWidth"));
    panel->findChild<QDoubleSpinBox *>()->setValue(2.75);
    panel->accept();
    w.findChild<QPushButton *>(QStringLiteral("BtSongStripWidth"))->click();
    w.findChild<QPushButton *>(QStringLiteral("BtArtistStripWidth"))->click();
    EXPECT_EQ(label(w, QStringLiteral("LbSongWidth"))->text(), QStringLiteral("2.75"));
    EXPECT_DOUBLE_EQ(w.stripSettings().SongWidth, 2.75);
    EXPECT_DOUBLE_EQ(w.stripSettings().ArtistWidth, 2.75);
    EXPECT_TRUE(w.settingsChanged());
}

// With a change pending, the print-settings command asks first; Yes saves before the chooser
// opens, which the script then rejects.
TEST_F(PrintSettingsWindow, PrintSettingsCommandOffersToSaveFirst)
{
    ScriptedPrompter prompter;
    mark(1);
    TTStripsF w;
    w.show();
    w.settingsPages()->setJustify(QStringLiteral("InfoAJustify"), 0);
    prompter.answer(Prompter::Answer::Yes);
    DialogScripts dialogs;
    dialogs.onNext<TPrintSettingsF>([](TPrintSettingsF *dialog) { dialog->reject(); });
    action(w, "MnPrintSettings")->trigger();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_TRUE(prompter.sawText(QStringLiteral("Save changes to current settings?")));
    EXPECT_FALSE(w.settingsChanged());
    EXPECT_EQ(fileValue(dataFile(QStringLiteral("Default 45.p45")), "Text Settings", "InfoAJustify"),
              QStringLiteral("0"));
}

// Switching record type drops a pending change without a question or a file, and shows the 78
// values, such as Center justify and a strip height of 0.5.
TEST_F(PrintSettingsWindow, SwitchingTheRecordTypeDropsUnsavedChangesWithoutAsking)
{
    ScriptedPrompter prompter;
    mark(1);
    TTStripsF w;
    w.show();
    w.settingsPages()->setJustify(QStringLiteral("ArtistJustify"), 1);
    prompter.clear();
    action(w, "MnChangeType")->trigger();
    EXPECT_EQ(settings().recordType, QStringLiteral("78"));
    EXPECT_FALSE(w.settingsChanged());
    EXPECT_FALSE(prompter.sawText(QStringLiteral("Save changes made to the Print Settings?")));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Default 45.p45"))));
    EXPECT_EQ(label(w, QStringLiteral("LbArtistJustify"))->text(), QStringLiteral("Center"));
    EXPECT_EQ(label(w, QStringLiteral("LbStripHeight"))->text(), QStringLiteral("0.5"));
}

// With captions off the tool bar is icon-only; the command turns captions on, changes the fixed
// heights of the button and tool bar, and stores the choice in settings at once.
TEST_F(PrintSettingsWindow, ButtonCaptionsAreShownOrHiddenAndRemembered)
{
    ScriptedPrompter prompter;
    mark(1);
    settings().tstripsShowButtons = false;
    TTStripsF w;
    w.show();
    auto *save = w.findChild<QToolButton *>(QStringLiteral("BtSave"));
    auto *bar = w.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(bar->height(), 29);
    EXPECT_EQ(action(w, "MnButtons")->text(), QStringLiteral("Show Button Captions"));
    action(w, "MnButtons")->trigger();
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(save->height(), 38);
    EXPECT_EQ(bar->height(), 44);
    EXPECT_EQ(action(w, "MnButtons")->text(), QStringLiteral("Hide Button Captions"));
    EXPECT_TRUE(settings().tstripsShowButtons);
    grabWindow(w, "strips-captions");
}

TEST_F(PrintSettingsWindow, ClickingAlignmentFontAndPictureOpensTheirChoosers)
{
    ScriptedPrompter prompter;
    mark(1);
    TTStripsF w;
    w.show();
    StripSettingsPages *pages = w.settingsPages();

    // The alignment menu: current choice checked; "Cancel" changes nothing, "Right" does.
    pages->setCurrentIndex(1);
    QStringList offered;
    bool centreChecked = false;
    // The click on the label opens the popup menu and does not return until it closes, so the
    // timer queued before it inspects and drives the menu from inside that menu's event loop.
    auto pickFromMenu = [&](const QString &choice) {
        QTimer::singleShot(0, [&, choice] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // An ASSERT inside the lambda leaves only the lambda, not the test.
            ASSERT_NE(menu, nullptr);
            offered.clear();
            for (QAction *a : menu->actions()) {
                offered << a->text();
                if (a->text() == QLatin1String("Center"))
                    centreChecked = a->isChecked();
                if (a->text() == choice)
                    menu->setActiveAction(a);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(label(w, QStringLiteral("LbSongJustify")), Qt::LeftButton);
    };
    // The menu offers the three alignments and Cancel, with the current one checked; Cancel
    // changes nothing, and Right stores 2.
    pickFromMenu(QStringLiteral("Cancel"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Center"), QStringLiteral("Left"), QStringLiteral("Right"),
                                    QStringLiteral("Cancel")}));
    EXPECT_TRUE(centreChecked);
    EXPECT_FALSE(w.settingsChanged());
    pickFromMenu(QStringLiteral("Right"));
    EXPECT_EQ(label(w, QStringLiteral("LbSongJustify"))->text(), QStringLiteral("Right"));
    EXPECT_EQ(w.stripSettings().SongJustify, 2);
    EXPECT_TRUE(w.settingsChanged());

    // The font dialog, titled after the font: Apply takes the font at once,
    // Cancel afterwards does not take it back.
    pages->setCurrentIndex(2);
    QString title;
    DialogScripts dialogs;
    // Apply takes the font while the dialog is still open, and rejecting the dialog afterwards
    // does not take it back.
    dialogs.onNext<StripFontDialog>([&](StripFontDialog *dialog) {
        title = dialog->windowTitle();
        StripFont f = dialog->stripFont();
        f.size = 16;
        f.underline = true;
        dialog->setStripFont(f);
        dialog->findChild<QPushButton *>(QStringLiteral("BtApply"))->click();
        EXPECT_EQ(w.stripSettings().font(StripSettings::AFL).size, 16);
        dialog->reject();
    });
    QTest::mouseClick(label(w, QStringLiteral("LbFontAFL")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.ran());
    EXPECT_EQ(title, QStringLiteral("Artist - Large Font"));
    EXPECT_EQ(w.stripSettings().font(StripSettings::AFL).size, 16);
    EXPECT_TRUE(w.stripSettings().font(StripSettings::AFL).underline);
    EXPECT_TRUE(label(w, QStringLiteral("LbFontAFL"))->font().underline());
    EXPECT_EQ(label(w, QStringLiteral("LbFontAFL"))->toolTip(), QStringLiteral("Arial - 16"));

    // The background picker of the "45 Strips" folder.
    pages->setCurrentIndex(7);
    dialogs.onNext<PicturePicker>([&](PicturePicker *picker) {
        const QList<QListWidgetItem *> blue = picker->fileList()->findItems(QStringLiteral("Blue 1.BMP"),
                                                                            Qt::MatchExactly);
        ASSERT_EQ(blue.size(), 1);
        picker->fileList()->setCurrentItem(blue.first());
        picker->accept();
    });
    w.findChild<QPushButton *>(QStringLiteral("BtChangeImage"))->click();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("LbStripImage"))->text(), QStringLiteral("Blue 1.BMP"));
    EXPECT_EQ(w.stripSettings().StripImage, QStringLiteral("Blue 1.BMP"));
    ASSERT_TRUE(w.savePrintSettings());
    EXPECT_EQ(fileValue(dataFile(QStringLiteral("Default 45.p45")), "Graphics", "Strip Image"),
              QStringLiteral("Blue 1.BMP"));
}

// Captures the window and its dialogs as images and checks their layout: the adjustment panel sits
// inside the window, to the right of its label, and that label is marked.
TEST_F(PrintSettingsWindow, WindowsAsTheCollectorSeesThem)
{
    ScriptedPrompter prompter;
    mark(12);
    writeText(dataFile(QStringLiteral("Wide Paper.p45")), "");
    TTStripsF w;
    w.show();
    StripSettingsPages *pages = w.settingsPages();
    pages->setCurrentIndex(1);
    QTest::mouseClick(label(w, QStringLiteral("LbSA1TopLarge")), Qt::LeftButton);
    AdjustmentPanel *panel = pages->adjustmentPanel();
    ASSERT_TRUE(panel->isVisible());
    panel->stepUp();
    const QImage adjusting = grabWindow(w, "strips-adjusting");
    // The panel lies inside the window, beside its label.
    EXPECT_TRUE(w.rect().contains(panel->geometry()));
    EXPECT_GT(panel->x(), label(w, QStringLiteral("LbSA1TopLarge"))->mapTo(&w, QPoint(0, 0)).x());
    // The label being adjusted is marked.
    const QPoint mark = label(w, QStringLiteral("LbSA1TopLarge"))->mapTo(&w, QPoint(4, 4));
    // A pixel just inside the label being adjusted must not be white.
    EXPECT_NE(adjusting.pixelColor(mark), QColor(Qt::white));
    pages->closeAdjustment();

    // One image name for each settings page, in page order.
    const char *names[] = {"strips-page-paper", "strips-page-titles", "strips-page-artist", "strips-page-info",
                           "strips-page-twoline", "strips-page-super", "strips-page-sub", "strips-page-graphics"};
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        grabWindow(w, names[i]);
        // Every row of the page fits the page control.
        for (QWidget *child : pages->widget(i)->findChildren<QWidget *>()) {
            if (!child->isVisibleTo(pages->widget(i)) || child->parentWidget() != pages->widget(i))
                continue;
            EXPECT_LE(child->geometry().right(), pages->widget(i)->width()) << child->objectName().toStdString();
            EXPECT_LE(child->geometry().bottom(), pages->widget(i)->height()) << child->objectName().toStdString();
        }
    }

    // 78 strips: side B greyed out.
    action(w, "MnChangeType")->trigger();
    pages->setCurrentIndex(3);
    grabWindow(w, "strips-page-info-78");
    action(w, "MnChangeType")->trigger();

    StripFontDialog fonts(w.stripSettings().font(StripSettings::SFL),
                          StripSettingsPages::fontDialogTitle(StripSettings::SFL));
    fonts.show();
    grabWindow(fonts, "strips-font-dialog");
    TNewPSetF newName(QStringLiteral("45"), programFolders().data);
    newName.show();
    grabWindow(newName, "strips-new-setting");
    TPrintSettingsF chooser(QStringLiteral("45"));
    chooser.show();
    grabWindow(chooser, "strips-print-settings");

    // A changed setting in print: the artist moved to the left in red.
    const QString dir = grabFolder();
    // Printing to PDF runs only when a folder for the images is set; a No is queued as the answer
    // to the next question before the changed setting is printed.
    if (!dir.isEmpty()) {
        pages->setJustify(QStringLiteral("ArtistJustify"), 1);
        StripFont red = w.stripSettings().font(StripSettings::AFL);
        red.color = 0x0000FF;
        red.size = 12;
        pages->applyFont(StripSettings::AFL, red);
        prompter.answer(Prompter::Answer::No);
        EXPECT_TRUE(w.printToPdf(QDir(dir).filePath(QStringLiteral("strips-changed.pdf"))));
    }
}
