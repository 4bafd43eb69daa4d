/*
 * Tests loading and saving the program settings. LoadSettings and SaveSettings, with their tab
 * stop and window variants, read and write SLX6.ini in a data folder, while the backup values move
 * to the separate slx6.sl6 state file. The cases cover defaults when no file exists, the exact
 * keys of each section and their order, and replacement of out-of-range values. They also cover
 * the one-time info line migration, a round trip of every value, window geometry clamping and the
 * check for missing default pictures.
 */
#include "app/Settings.h"
#include "platform/IniFile.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A data folder of its own for each test.
struct DataFolder
{
    TempHome home;
    // path() ends with a slash, and ini() and state() append the two file names straight onto it.
    QString path() const { return home.path() + QLatin1Char('/'); }
    QString ini() const { return path() + QStringLiteral("SLX6.ini"); }
    QString state() const { return path() + QStringLiteral("slx6.sl6"); }
    void writeIni(const QByteArray &text) const
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// Settings with every value away from its default, so a test sees what Load changed.
Settings scrambled()
{
    // Every field is set to a value no load would produce. A field that equals its expected value
    // after loading was therefore overwritten by the load, not left alone.
    Settings s;
    s.panelTop = -999;
    s.recordType = QStringLiteral("xx");
    s.printName45 = QStringLiteral("stale.p45");
    // Booleans are flipped rather than set, so they differ from the default whatever the default
    // is.
    s.prefs.printNew = !s.prefs.printNew;
    s.prefs.location = QStringLiteral("stale");
    s.customFields.text1 = QStringLiteral("stale");
    s.info.infoAStyle = 9;
    s.tabStops.artistATab = !s.tabStops.artistATab;
    return s;
}

QStringList words(const char *text)
{
    // SkipEmptyParts drops empty pieces, so extra or trailing spaces in the key lists never add an
    // empty key.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(Settings, NoSettingsFileGivesEveryDefaultAndSavingWritesEveryKey)
{
    DataFolder data;
    Settings s = scrambled();
    // The folder holds no SLX6.ini, so every value has to come from the load's own defaults.
    LoadSettings(data.path(), s);
    LoadTabStops(data.path(), s);

    // A default-constructed Settings is the reference for comparing the grouped values field by
    // field.
    const Settings d;
    EXPECT_EQ(s.panelTop, 100);
    EXPECT_EQ(s.panelLeft, 100);
    EXPECT_EQ(s.recordType, "45");
    EXPECT_EQ(s.side78, 2);
    EXPECT_EQ(s.printName45, "Default 45.p45");
    EXPECT_EQ(s.printDisplayName45(), "Default 45");
    EXPECT_EQ(s.printName78, "Default 78.p78");
    EXPECT_EQ(s.sleeveLabelName, "5160 (USA)");
    EXPECT_EQ(s.artistLabelName, "8167 (USA)");
    EXPECT_EQ(s.customFields, d.customFields);
    EXPECT_EQ(s.prefs, d.prefs);
    EXPECT_EQ(s.tabStops, d.tabStops);
    EXPECT_TRUE(s.tabStops.artistATab);
    EXPECT_FALSE(s.tabStops.recNumTab);
    // A first start presets the B side info line: record label + catalogue number.
    InfoSettings expectedInfo;
    expectedInfo.infoBStyle = 2;
    EXPECT_EQ(s.info, expectedInfo);
    // The backup folder defaults to the home folder with a trailing slash. The last backup time is
    // set to now, and 120 seconds of leeway allows for a slow run.
    EXPECT_EQ(s.backupDirectory, QDir::homePath() + QLatin1Char('/'));
    EXPECT_LT(qAbs(s.lastBackUp.secsTo(QDateTime::currentDateTime())), 120);

    ASSERT_TRUE(SaveSettings(data.path(), s));
    ASSERT_TRUE(SaveTabStops(data.path(), s));

    // The key set written for each section is compared below, including keys such as InfoUpdate
    // that the load itself wrote.
    const IniFile ini(data.ini());
    const struct { const char *section; QStringList keys; } expected[] = {
        {"SLPanel", words("Top Left")},
        {"Title Strips", words("RecordType 78Side")},
        {"Printer", words("45PrintName 78PrintName SleeveLabelName ArtistLabelName")},
        {"Import", words("Separator")},
        {"Sleeves", words("SleeveTop SleeveLeft")},
        {"Custom Fields", words("Text1 Text2 Text3 Date1 Date2 Logical1 Logical2 Number1 Number2 Number3")},
        {"Preferences",
         words("AddCustom AutoSave NoStrips TSPrintOrder PrintNew DefCopies BackupWarn FilterExplain "
               "AutoStripArtist RemoveThe NeedArtFile InfoUpdate GridPrintFrame GridPrintPaper IncSearchReset "
               "OpenRecords ShowAfterPrintDialog Show78Side MarkStars ShowPaste ShowGridPrint CurrencySymbol "
               "FilterBuilder AutoNumber TaskCompMsg TaskConfMsg DupeCheck OpenDiscogs FillYear DiscogsCaps "
               "OpenDiscogsLookUp DiscogsToken DiscogsAddress AdjPanelColor DefCost DefValue AddCost Location "
               "AddLoc DefLabel AddLabel DefStyle AddStyle "
               "DefCondition AddCondition DefRPM Def45Image Def78Image DefStarImage AddStar StarPad CustS1 "
               "CustS2 CustS3 CustL1 CustL2 CustN1 CustN2 CustN3 CustD1 CustD2")},
        {"Info Settings", words("InfoAStyle InfoA1Index InfoA2Index InfoASep InfoBStyle InfoB1Index InfoB2Index "
                                "InfoBSep")},
        {"User Settings",
         words("ArtistATab TitleA1Tab TitleB1Tab LabelTab MfgIDTab StyleTab ConditionTab CostTab RecNumTab QtyTab "
               "LocationTab SlotTab TitleA2Tab ScriptATab ScriptBTab ArtistBTab TitleB2Tab InfoATab InfoBTab "
               "DispArtTab EPTab OSleeveTab ReleaseATab ChartATab ReleaseBTab ChartBTab Text1Tab Text2Tab "
               "Text3Tab Date1Tab Date2Tab L1Tab L2Tab Num1Tab Num2Tab Num3Tab LocationCaps SlotCaps "
               "ArtistACaps TitleA1Caps LabelCaps MfgIDCaps InfoACaps InfoBCaps StyleCaps ConditionCaps "
               "ReleaseACaps ChartACaps Text1Caps Text2Caps Text3Caps")},
    };
    // Both lists are sorted, so only which keys exist is compared here; their order is checked in
    // SaveWritesSectionsAndKeysInTheirOrder.
    for (const auto &e : expected) {
        QStringList have = ini.keys(QLatin1String(e.section));
        QStringList want = e.keys;
        have.sort();
        want.sort();
        EXPECT_EQ(have, want) << e.section;
    }
    // These three show how a fraction, a colour number and an empty custom date are written as
    // text.
    EXPECT_EQ(ini.readString("Preferences", "StarPad"), "0.03");
    EXPECT_EQ(ini.readString("Preferences", "AdjPanelColor"), "16777105");
    EXPECT_EQ(ini.readString("Preferences", "CustD1"), "  /  /    ");

    // The backup folder and last backup time go to the state file, and the check shows LastBackUp
    // is written there.
    const IniFile state(data.state());
    EXPECT_EQ(state.readString("Backup", "BackupDirectory"), s.backupDirectory);
    EXPECT_TRUE(state.valueExists("Backup", "LastBackUp"));
}

TEST(Settings, ValuesOutsideTheirListsAreReplaced)
{
    // Each case writes one line into one section, then turns the loaded field into text with get
    // and compares it with expected.
    struct Case {
        const char *line;  // in its section
        const char *section;
        std::function<QString(const Settings &)> get;
        const char *expected;
    };
    const Case cases[] = {
        {"RecordType=33", "Title Strips", [](const Settings &s) { return s.recordType; }, "45"},
        {"RecordType=78", "Title Strips", [](const Settings &s) { return s.recordType; }, "78"},
        {"78Side=5", "Title Strips", [](const Settings &s) { return QString::number(s.side78); }, "2"},
        {"45PrintName=", "Printer", [](const Settings &s) { return s.printName45; }, "Default 45.p45"},
        {"45PrintName=Red.Jukebox.p45", "Printer", [](const Settings &s) { return s.printDisplayName45(); }, "Red"},
        {"78PrintName=  ", "Printer", [](const Settings &s) { return s.printName78; }, "Default 78.p78"},
        {"SleeveLabelName=", "Printer", [](const Settings &s) { return s.sleeveLabelName; }, "5160 (USA)"},
        {"ArtistLabelName=", "Printer", [](const Settings &s) { return s.artistLabelName; }, "8167 (USA)"},
        {"Separator=4", "Import", [](const Settings &s) { return QString::number(s.importSeparator); }, "0"},
        {"DefRPM=7", "Preferences", [](const Settings &s) { return s.prefs.defRpmText(); }, "45"},
        {"DefRPM=2", "Preferences", [](const Settings &s) { return s.prefs.defRpmText(); }, "33"},
        {"CurrencySymbol=3", "Preferences", [](const Settings &s) { return QString::number(s.prefs.currencySymbol); }, "0"},
        {"IncSearchReset=-1", "Preferences", [](const Settings &s) { return QString::number(s.prefs.incSearchReset); }, "0"},
        {"DiscogsCaps=-1", "Preferences", [](const Settings &s) { return QString::number(s.prefs.discogsCaps); }, "0"},
        {"DiscogsCaps=3", "Preferences", [](const Settings &s) { return QString::number(s.prefs.discogsCaps); }, "3"},
        {"TSPrintOrder=3", "Preferences", [](const Settings &s) { return QString::number(s.prefs.tsPrintOrder); }, "3"},
        {"TSPrintOrder=4", "Preferences", [](const Settings &s) { return QString::number(s.prefs.tsPrintOrder); }, "0"},
        {"DefCopies=50", "Preferences", [](const Settings &s) { return QString::number(s.prefs.defCopies); }, "20"},
        {"DefCopies=0", "Preferences", [](const Settings &s) { return QString::number(s.prefs.defCopies); }, "1"},
        {"StarPad=0.5", "Preferences", [](const Settings &s) { return QString::number(s.prefs.starPad); }, "0.2"},
        {"Def45Image=LbDef45Image", "Preferences", [](const Settings &s) { return s.prefs.def45Image; }, "Red 1.BMP"},
        {"Def78Image=LbDef78Image", "Preferences", [](const Settings &s) { return s.prefs.def78Image; }, "78Red.BMP"},
        {"DefStarImage=LbDefStarImage", "Preferences", [](const Settings &s) { return s.prefs.defStarImage; }, "BlackStar.GIF"},
        {"DefStarImage=", "Preferences", [](const Settings &s) { return s.prefs.defStarImage; }, "BlackStar.GIF"},
        {"Def45Image=Blue 2.BMP", "Preferences", [](const Settings &s) { return s.prefs.def45Image; }, "Blue 2.BMP"},
    };
    for (const Case &c : cases) {
        DataFolder data;
        // Each case gets a one-section file with CRLF line ends, so the reader must accept them.
        data.writeIni(QByteArray("[") + c.section + "]\r\n" + c.line + "\r\n");
        Settings s;
        LoadSettings(data.path(), s);
        EXPECT_EQ(c.get(s), QString::fromLatin1(c.expected)) << c.line;
    }
}

TEST(Settings, InfoLineMigrationRunsOnceOnly)
{
    DataFolder data;
    Settings s;
    // The first load applies the info line preset and writes InfoUpdate=false into the ini at
    // once, without any save.
    LoadSettings(data.path(), s);
    EXPECT_EQ(s.info.infoBStyle, 2);
    // readBool's fallback is true, so reading false proves the key was written with the value
    // false.
    EXPECT_FALSE(IniFile(data.ini()).readBool("Preferences", "InfoUpdate", true));

    s.info.infoBStyle = 1;
    s.info.infoB1Index = 4;
    ASSERT_TRUE(SaveSettings(data.path(), s));
    Settings again;
    // After a save and a reload the user's own info line survives, because the migration does not
    // run again.
    LoadSettings(data.path(), again);
    EXPECT_EQ(again.info.infoBStyle, 1);
    EXPECT_EQ(again.info.infoB1Index, 4);
}

TEST(Settings, InfoLineMigrationWithoutCreateInfoBOnlyClearsTheFlag)
{
    DataFolder data;
    // With CreateInfoB=0 the stored InfoBStyle 1 is kept, and only the InfoUpdate flag is written
    // as false.
    data.writeIni("[Preferences]\nCreateInfoB=0\n[Info Settings]\nInfoBStyle=1\n");
    Settings s;
    LoadSettings(data.path(), s);
    EXPECT_EQ(s.info.infoBStyle, 1);
    EXPECT_FALSE(IniFile(data.ini()).readBool("Preferences", "InfoUpdate", true));
}

TEST(Settings, BackupValuesComeFromTheSettingsFileUntilTheStateFileExists)
{
    DataFolder data;
    // The older layout kept the backup folder in [Backup] and the last backup time in [Program] of
    // the ini, with no state file yet.
    data.writeIni("[Backup]\nBackupDirectory=/media/usb/Stylano Backups/\n"
                  "[Program]\nLastBackUp=2026-01-02 03:04:05\n");
    ASSERT_FALSE(QFileInfo::exists(data.state()));

    Settings s;
    LoadSettings(data.path(), s);
    EXPECT_EQ(s.backupDirectory, "/media/usb/Stylano Backups/");
    EXPECT_EQ(s.lastBackUp, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));

    // Saving moves both values into the state file's [Backup] section.
    ASSERT_TRUE(SaveSettings(data.path(), s));
    const IniFile state(data.state());
    EXPECT_EQ(state.readString("Backup", "BackupDirectory"), "/media/usb/Stylano Backups/");
    EXPECT_EQ(state.readString("Backup", "LastBackUp"), "2026-01-02 03:04:05");

    // From now on the state file holds them; the old keys no longer count.
    IniFile(data.ini()).writeString("Program", "LastBackUp", "2020-05-05 00:00:00");
    IniFile(data.state()).writeString("Backup", "LastBackUp", "2026-02-03 04:05:06");
    Settings next;
    LoadSettings(data.path(), next);
    EXPECT_EQ(next.lastBackUp, QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(next.backupDirectory, "/media/usb/Stylano Backups/");
}

TEST(Settings, EveryValueSurvivesSaveAndLoad)
{
    // As in the program, the first load (and its info line preset) comes before any save.
    DataFolder data;
    // Loading first lets the info line preset run now. If it ran on the reload instead, it could
    // overwrite the info values set below.
    Settings s;
    LoadSettings(data.path(), s);
    s.panelTop = 12;
    s.panelLeft = 34;
    s.recordType = QStringLiteral("78");
    s.side78 = 1;
    s.printName45 = QStringLiteral("Wurlitzer.p45");
    s.printName78 = QStringLiteral("Seeburg 78.p78");
    s.sleeveLabelName = QStringLiteral("L7160 (A4)");
    s.artistLabelName = QStringLiteral("My Artist Labels");
    s.importSeparator = 3;
    s.sleeveTop = 5;
    s.sleeveLeft = 6;
    s.customFields = {"Matrix", "Pressing", "Notes", "Bought", "Sold", "Promo", "Jukebox Ready", "Weight",
                      "Plays", "Rank"};
    PreferenceValues &p = s.prefs;
    p.addCustom = true;
    p.autoSave = true;
    p.noStrips = false;
    p.tsPrintOrder = 2;
    p.printNew = false;
    p.defCopies = 3;
    p.backupWarn = false;
    p.filterExplain = false;
    p.autoStripArtist = false;
    p.removeThe = true;
    p.needArtFile = false;
    p.gridPrintFrame = false;
    p.gridPrintPaper = 1;
    p.incSearchReset = 3;
    p.openRecords = true;
    p.showAfterPrintDialog = false;
    p.show78Side = false;
    p.markStars = true;
    p.showPaste = false;
    p.showGridPrint = false;
    p.currencySymbol = 2;
    p.filterBuilder = true;
    p.autoNumber = false;
    p.taskCompMsg = false;
    p.taskConfMsg = false;
    p.dupeCheck = true;
    p.openDiscogs = true;
    p.fillYear = true;
    p.discogsCaps = 3;
    p.adjPanelColor = 0x00336699;
    p.defCost = 12.3;
    p.defValue = 999.9;
    p.addCost = true;
    // The '=' inside this value, the '&' below and the trailing space of "VG+ " must all survive
    // the write and read.
    p.location = QStringLiteral("Seeburg = Room 2");
    p.addLoc = false;
    p.defLabel = QStringLiteral("Decca");
    p.addLabel = true;
    p.defStyle = QStringLiteral("Rock & Roll");
    p.addStyle = true;
    p.defCondition = QStringLiteral("VG+ ");
    p.addCondition = true;
    p.defRPM = 2;
    p.def45Image = QStringLiteral("Blue 2.BMP");
    p.def78Image = QStringLiteral("78Blue.BMP");
    p.defStarImage = QStringLiteral("RedStar.GIF");
    p.addStar = true;
    p.starPad = 0.17;
    p.custS1 = QStringLiteral("a");
    p.custS2 = QStringLiteral("b");
    p.custS3 = QStringLiteral("c");
    p.custL1 = true;
    p.custL2 = true;
    p.custN1 = 1.5;
    p.custN2 = 2.25;
    p.custN3 = 9999;
    p.custD1 = QStringLiteral("12/31/1959");
    p.custD2 = QStringLiteral("01/02/1960");
    s.info = {1, 2, 3, 1, 2, 4, 5, 3};
    // Each tab stop is flipped through the pointer-to-member list from TabStops::keys(), so every
    // key listed there is covered.
    for (const TabStops::Key &k : TabStops::keys())
        s.tabStops.*k.member = !(s.tabStops.*k.member);
    s.backupDirectory = QStringLiteral("/srv/backups/");
    s.lastBackUp = QDateTime(QDate(2025, 12, 24), QTime(23, 59, 58));

    ASSERT_TRUE(SaveSettings(data.path(), s));
    ASSERT_TRUE(SaveTabStops(data.path(), s));

    // Starting from scrambled values means any field the load skips stays visibly wrong.
    Settings back = scrambled();
    LoadSettings(data.path(), back);
    LoadTabStops(data.path(), back);
    EXPECT_EQ(back.prefs, s.prefs);
    EXPECT_EQ(back.info, s.info);
    EXPECT_EQ(back.tabStops, s.tabStops);
    EXPECT_EQ(back.customFields, s.customFields);
    // The whole-struct check also covers the fields outside the groups compared above, such as
    // panel, printer and backup values.
    EXPECT_TRUE(back == s);
}

TEST(Settings, WindowGeometryDefaultsAndNegativePositions)
{
    DataFolder data;
    Settings s;
    // recordsWindow is preset to ones and the preview flag to false, so the checks below show the
    // load replaced them with defaults.
    s.recordsWindow = {1, 1, 1, 1};
    s.plabelsShowPreview = false;
    LoadWindowSettings(data.path(), SettingsWindow::Records, s);
    LoadWindowSettings(data.path(), SettingsWindow::TStrips, s);
    LoadWindowSettings(data.path(), SettingsWindow::PLabels, s);
    // The geometry order is top, left, height, width, as the ini lines below show: Height=500 and
    // Width=640 come back third and fourth.
    EXPECT_EQ(s.recordsWindow, (WindowGeometry{20, 20, 693, 800}));
    EXPECT_EQ(s.tstripsWindow, (WindowGeometry{20, 20, 600, 740}));
    EXPECT_TRUE(s.plabelsShowPreview);

    // (Sizes that fit the 800 x 600 screen of the tests: larger ones are
    // fitted to the screen.)
    data.writeIni("[Records]\nTop=-50\nLeft=-3\nHeight=500\nWidth=640\nShowButtons=1\n");
    LoadWindowSettings(data.path(), SettingsWindow::Records, s);
    // Negative positions are raised to 0, while the size, which fits the test screen, is kept.
    EXPECT_EQ(s.recordsWindow, (WindowGeometry{0, 0, 500, 640}));
    EXPECT_TRUE(s.recordsShowButtons);

    ASSERT_TRUE(SaveWindowSettings(data.path(), SettingsWindow::Records, s));
    const IniFile ini(data.ini());
    // Readback defaults of 99 and true prove these keys were written: the positions as 0, and
    // ShowLocatePanel as false.
    EXPECT_EQ(ini.readInteger("Records", "Top", 99), 0);
    EXPECT_EQ(ini.readInteger("Records", "Left", 99), 0);
    EXPECT_FALSE(ini.readBool("Records", "ShowLocatePanel", true));
}

TEST(Settings, MissingDefaultPicturesInCheckOrder)
{
    TempHome home;
    QDir(home.path()).mkpath("45 Strips");
    QDir(home.path()).mkpath("78 Strips");
    QDir(home.path()).mkpath("Stars");
    QFile(home.file("78 Strips/78Red.BMP")).open(QIODevice::WriteOnly);
    Settings s;
    // Only the 78 default exists on disk, so the 45 strip and the star are reported, in the order
    // 45, 78, star.
    const auto missing = missingDefaultPictures(s, home.file("45 Strips"), home.file("78 Strips"), home.file("Stars"));
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[0].kind, DefaultPicture::Strip45);
    EXPECT_EQ(missing[0].fileName, "Red 1.BMP");
    EXPECT_EQ(missing[1].kind, DefaultPicture::Star);
    // The reported folder carries a trailing slash even though the folder was passed without one.
    EXPECT_EQ(missing[1].folder, home.file("Stars") + "/");
}

TEST(Settings, BackupFolderOfAnotherSystemBecomesTheHomeFolder)
{
    // A drive-letter path, a bare relative name and an empty value all give the home folder plus a
    // slash.
    for (const char *stored : {"C:\\", "Backups", ""}) {
        DataFolder data;
        data.writeIni(QByteArray("[Backup]\nBackupDirectory=") + stored + "\n");
        Settings s;
        LoadSettings(data.path(), s);
        EXPECT_EQ(s.backupDirectory, QDir::homePath() + QLatin1Char('/')) << stored;
    }
}

TEST(Settings, SaveWritesSectionsAndKeysInTheirOrder)
{
    DataFolder data;
    // Default settings are saved to an empty folder. [Backup] and [User Settings] are absent
    // because they are written to the state file and by SaveTabStops.
    ASSERT_TRUE(SaveSettings(data.path(), Settings()));
    const IniFile ini(data.ini());
    EXPECT_EQ(ini.sections(), QStringList({"SLPanel", "Title Strips", "Printer", "Import", "Sleeves", "Custom Fields",
                                           "Preferences", "Info Settings"}));
    EXPECT_EQ(ini.keys("Title Strips"), QStringList({"RecordType", "78Side"}));
    const QStringList prefs = ini.keys("Preferences");
    ASSERT_FALSE(prefs.isEmpty());
    EXPECT_EQ(prefs.first(), "AddCustom");
    EXPECT_EQ(prefs.last(), "CustD2");
    // InfoUpdate appears in the ini only after a load has written it, and CreateInfoB is read by
    // the migration but never saved.
    EXPECT_FALSE(prefs.contains("InfoUpdate"));
    EXPECT_FALSE(prefs.contains("CreateInfoB"));
}
