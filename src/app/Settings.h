#pragma once

#include <QRect>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class IniFile;

// The program's settings: every preference and program-wide value kept in
// "SLX6.ini" and in the state file "slx6.sl6" (both in the data folder).
//
// One store for the whole running program: settings(). LoadSettings fills it
// at start, SaveSettings writes it back at close; between the two every
// window reads and changes the members directly (the Preferences window
// edits them, the Records window reads the new-record defaults, ...).
// Members are grouped by INI section; each member's comment names its key.
// The default member initialisers are the defaults used when a key (or the
// whole file) is missing.

// [Preferences]: the options of the Preferences window.
struct PreferenceValues
{
    // Choice lists (integer index into the list shown by the window).
    enum TsPrintOrder { TitleStripArtist = 0, AsEntered = 1, ArtistAndTitle = 2, JukeboxSlot = 3 };
    enum Paper { Letter = 0, A4 = 1 };
    enum IncSearch { Never = 0, FiveSeconds = 1, TenSeconds = 2, TwentySeconds = 3 };
    enum Currency { UsDollar = 0, Euro = 1, EnglishPound = 2 };
    enum Rpm { Rpm45 = 0, Rpm78 = 1, Rpm33 = 2 };
    enum DiscogsCapitals { ArtistAndSongs = 0, AllTextItems = 1, SongTitles = 2, NoCapitals = 3 };

    bool addCustom = false;            // "AddCustom": new records get the custom field defaults
    bool autoSave = false;             // "AutoSave": save a pending record edit without asking
    bool noStrips = true;              // "NoStrips": "No Records Marked for Printing" option
    int tsPrintOrder = TitleStripArtist; // "TSPrintOrder": 0..3
    bool printNew = true;              // "PrintNew": mark new records for printing
    int defCopies = 1;                 // "DefCopies": 1..20
    bool backupWarn = true;            // "BackupWarn": warn at close when the last backup is > 10 days old
    bool filterExplain = true;         // "FilterExplain"
    bool autoStripArtist = true;       // "AutoStripArtist"
    bool removeThe = false;            // "RemoveThe": drop a leading "THE" from artist file names
    bool needArtFile = true;           // "NeedArtFile": artist file names still to be created
    bool gridPrintFrame = true;        // "GridPrintFrame"
    int gridPrintPaper = Letter;       // "GridPrintPaper": 0 Letter, 1 A4
    int incSearchReset = Never;        // "IncSearchReset": 0..3
    bool openRecords = false;          // "OpenRecords": open the Records window at start
    bool showAfterPrintDialog = true;  // "ShowAfterPrintDialog"
    bool show78Side = true;            // "Show78Side"
    bool markStars = false;            // "MarkStars"
    bool showPaste = true;             // "ShowPaste"
    bool showGridPrint = true;         // "ShowGridPrint"
    int currencySymbol = UsDollar;     // "CurrencySymbol": 0..2
    bool filterBuilder = false;        // "FilterBuilder"
    bool autoNumber = true;            // "AutoNumber"
    bool taskCompMsg = true;           // "TaskCompMsg"
    bool taskConfMsg = true;           // "TaskConfMsg"
    bool dupeCheck = false;            // "DupeCheck"
    bool openDiscogs = false;          // "OpenDiscogs"
    bool fillYear = false;             // "FillYear"
    int discogsCaps = ArtistAndSongs;  // "DiscogsCaps": 0..3
    bool openDiscogsLookUp = false;    // "OpenDiscogsLookUp": open the look-up window at a new record
    QString discogsToken;              // "DiscogsToken": personal access token (never shown or printed)
    QString discogsAddress = QStringLiteral("https://api.discogs.com"); // "DiscogsAddress": the API's base address
    int adjPanelColor = 16777105;      // "AdjPanelColor": Windows colour 0x00BBGGRR (0xFFFF91)
    double defCost = 0;                // "DefCost": 0..1000
    double defValue = 0;               // "DefValue": 0..1000
    bool addCost = false;              // "AddCost"
    QString location = QStringLiteral("Inventory"); // "Location": default location of a new record
    bool addLoc = true;                // "AddLoc"
    QString defLabel;                  // "DefLabel"
    bool addLabel = false;             // "AddLabel"
    QString defStyle;                  // "DefStyle"
    bool addStyle = false;             // "AddStyle"
    QString defCondition;              // "DefCondition"
    bool addCondition = false;         // "AddCondition"
    int defRPM = Rpm45;                // "DefRPM": 0 "45", 1 "78", 2 "33"
    QString def45Image = QStringLiteral("Red 1.BMP");       // "Def45Image": file in "45 Strips"
    QString def78Image = QStringLiteral("78Red.BMP");       // "Def78Image": file in "78 Strips"
    QString defStarImage = QStringLiteral("BlackStar.GIF"); // "DefStarImage": file in "Stars"
    bool addStar = false;              // "AddStar"
    double starPad = 0.03;             // "StarPad": inches, 0..0.2
    QString custS1, custS2, custS3;    // "CustS1".."CustS3": custom text defaults
    bool custL1 = false, custL2 = false; // "CustL1", "CustL2"
    double custN1 = 0, custN2 = 0, custN3 = 0; // "CustN1".."CustN3" (up to 1000, 1000, 10000)
    QString custD1 = QStringLiteral("  /  /    "); // "CustD1": as entered (the empty date mask when unset)
    QString custD2 = QStringLiteral("  /  /    "); // "CustD2"

    // "45", "78" or "33" for defRPM.
    QString defRpmText() const;
    // The adjustment panel colour as a QColor.
    QColor adjPanelQColor() const;
    void setAdjPanelQColor(const QColor &c);

    bool operator==(const PreferenceValues &) const = default;
};

// [Custom Fields]: the user's names for the ten custom fields of a record.
struct CustomFieldNames
{
    QString text1 = QStringLiteral("Text 1");     // "Text1"
    QString text2 = QStringLiteral("Text 2");     // "Text2"
    QString text3 = QStringLiteral("Text 3");     // "Text3"
    QString date1 = QStringLiteral("Date 1");     // "Date1"
    QString date2 = QStringLiteral("Date 2");     // "Date2"
    QString logical1 = QStringLiteral("Logical 1"); // "Logical1"
    QString logical2 = QStringLiteral("Logical 2"); // "Logical2"
    QString number1 = QStringLiteral("Number 1"); // "Number1"
    QString number2 = QStringLiteral("Number 2"); // "Number2"
    QString number3 = QStringLiteral("Number 3"); // "Number3"

    bool operator==(const CustomFieldNames &) const = default;
};

// [Info Settings]: how a record's info lines are filled when it is saved.
// Style: 0 manual, 1 one field, 2 two fields. Index: into the info field
// list. Sep: 0 blank, 1 " - ", 2 ", ", 3 "/".
struct InfoSettings
{
    int infoAStyle = 0;  // "InfoAStyle"
    int infoA1Index = 0; // "InfoA1Index"
    int infoA2Index = 1; // "InfoA2Index"
    int infoASep = 0;    // "InfoASep"
    int infoBStyle = 0;  // "InfoBStyle"
    int infoB1Index = 0; // "InfoB1Index"
    int infoB2Index = 1; // "InfoB2Index"
    int infoBSep = 0;    // "InfoBSep"

    bool operator==(const InfoSettings &) const = default;
};

// [User Settings]: which record editors the Tab key visits (…Tab) and
// which force capital letters (…Caps). Member = key with a small first letter.
struct TabStops
{
    // Tab stops on by default.
    bool artistATab = true, titleA1Tab = true, titleB1Tab = true, labelTab = true;
    bool mfgIDTab = true, styleTab = true, conditionTab = true, costTab = true;
    // Tab stops off by default.
    bool recNumTab = false, qtyTab = false, locationTab = false, slotTab = false;
    bool titleA2Tab = false, scriptATab = false, scriptBTab = false, artistBTab = false;
    bool titleB2Tab = false, infoATab = false, infoBTab = false, dispArtTab = false;
    bool ePTab = false, oSleeveTab = false, releaseATab = false, chartATab = false;
    bool releaseBTab = false, chartBTab = false;
    bool text1Tab = false, text2Tab = false, text3Tab = false;
    bool date1Tab = false, date2Tab = false, l1Tab = false, l2Tab = false;
    bool num1Tab = false, num2Tab = false, num3Tab = false;
    // Capital letters (all off by default).
    bool locationCaps = false, slotCaps = false, artistACaps = false, titleA1Caps = false;
    bool labelCaps = false, mfgIDCaps = false, infoACaps = false, infoBCaps = false;
    bool styleCaps = false, conditionCaps = false, releaseACaps = false, chartACaps = false;
    bool text1Caps = false, text2Caps = false, text3Caps = false;

    // Every key of [User Settings] with its member, in file order.
    struct Key {
        const char *name;
        bool TabStops::*member;
    };
    static const QList<Key> &keys();

    bool operator==(const TabStops &) const = default;
};

// A window's position and size ("Top", "Left", "Height", "Width").
struct WindowGeometry
{
    int top = 20;
    int left = 20;
    int height = 693;
    int width = 800;

    bool operator==(const WindowGeometry &) const = default;
};

// The windows whose geometry lives in "SLX6.ini" under their own section.
enum class SettingsWindow { Records, TStrips, PLabels, Reports };

struct Settings
{
    // [SLPanel]: the main panel's position.
    int panelTop = 100;  // "Top"
    int panelLeft = 100; // "Left"

    // [Title Strips]
    QString recordType = QStringLiteral("45"); // "RecordType": "45" or "78", the active strip type
    int side78 = 2;      // "78Side": 0 A side only, 1 B side only, 2 both sides

    // [Printer]: the active print settings (files in the data folder) and label sets.
    QString printName45 = QStringLiteral("Default 45.p45");  // "45PrintName"
    QString printName78 = QStringLiteral("Default 78.p78");  // "78PrintName"
    QString sleeveLabelName = QStringLiteral("5160 (USA)");  // "SleeveLabelName"
    QString artistLabelName = QStringLiteral("8167 (USA)");  // "ArtistLabelName"

    // [Import]
    int importSeparator = 0; // "Separator": 0 comma, 1 semicolon, 2 tilde, 3 pipe

    // [Sleeves]: position of the record sleeve viewer.
    int sleeveTop = 80;  // "SleeveTop"
    int sleeveLeft = 80; // "SleeveLeft"

    CustomFieldNames customFields; // [Custom Fields]
    PreferenceValues prefs;        // [Preferences]
    InfoSettings info;             // [Info Settings]
    TabStops tabStops;             // [User Settings] (LoadTabStops / SaveTabStops)

    // Window geometry and the windows' own flags, read when the window opens
    // (LoadWindowSettings) and written when it closes (SaveWindowSettings).
    WindowGeometry recordsWindow{20, 20, 693, 800}; // [Records]
    bool recordsShowButtons = false;                // [Records] "ShowButtons"
    bool recordsShowLocatePanel = false;            // [Records] "ShowLocatePanel"
    WindowGeometry tstripsWindow{20, 20, 600, 740}; // [TStrips]
    bool tstripsShowButtons = false;                // [TStrips] "ShowButtons"
    WindowGeometry plabelsWindow{20, 20, 693, 800}; // [PLabels]
    bool plabelsShowPreview = true;                 // [PLabels] "ShowPreview"
    bool plabelsShowButtons = false;                // [PLabels] "ShowButtons"
    WindowGeometry reportsWindow{20, 20, 693, 800}; // [Reports]

    // State file "slx6.sl6", section [Backup].
    QString backupDirectory = defaultBackupDirectory(); // "BackupDirectory": folder of the last backup
    QDateTime lastBackUp = QDateTime::currentDateTime(); // "LastBackUp": when the last backup was made

    // The print setting names without extension (up to the first '.'),
    // as shown to the user.
    QString printDisplayName45() const { return displayNameOf(printName45); }
    QString printDisplayName78() const { return displayNameOf(printName78); }
    // The active print setting file name for the active record type.
    QString activePrintName() const { return recordType == QLatin1String("78") ? printName78 : printName45; }

    static QString displayNameOf(const QString &fileName);
    static QString defaultBackupDirectory(); // the user's home folder, ending with '/'

    bool operator==(const Settings &) const = default;
};

// The settings of the running program.
Settings &settings();

// File names in the data folder.
inline constexpr const char *kSettingsFileName = "SLX6.ini";
inline constexpr const char *kStateFileName = "slx6.sl6";
QString settingsFilePath(const QString &dataFolder); // dataFolder + "SLX6.ini"
QString stateFilePath(const QString &dataFolder);    // dataFolder + "slx6.sl6"

// Reads [SLPanel] .. [Info Settings] of "SLX6.ini" and the backup folder
// and date (state file, or the settings file while there is none) into s;
// missing keys take their defaults. Runs the one-time info line preset
// ("InfoUpdate"/"CreateInfoB", written to the file at once) and then
// replaces what the program cannot use: a record type other than "45"/"78"
// by "45"; empty print and label names by the defaults; an empty default
// picture name, or its label's placeholder ("LbDef45Image", ...), by the
// default picture; a choice outside its list by its default (DefRPM,
// CurrencySymbol, IncSearchReset, DiscogsCaps, TSPrintOrder,
// GridPrintPaper, Separator: 0; 78Side: 2); DefCopies, DefCost, DefValue
// and StarPad clamped to the ranges of their editors; a backup folder that
// is empty or not an absolute path by the home folder.
//
// Start-up: LoadSettings(programFolders().data), then, for each entry of
// missingDefaultPictures() in order, the missing-picture dialog, storing
// the chosen name into settings().prefs (def45Image, def78Image,
// defStarImage).
void LoadSettings(const QString &dataFolder, Settings &s = settings());
// Writes the same keys, in the order: [SLPanel], [Title Strips]
// "RecordType", [Printer], [Import], [Title Strips] "78Side", [Sleeves],
// [Custom Fields], [Preferences] (not "InfoUpdate"/"CreateInfoB"),
// [Info Settings]; then the state file. False when a file could not be
// written (the remaining keys are still tried).
bool SaveSettings(const QString &dataFolder, const Settings &s = settings());
// [User Settings]
void LoadTabStops(const QString &dataFolder, Settings &s = settings());
bool SaveTabStops(const QString &dataFolder, const Settings &s = settings());

// One window's section: geometry (a negative Top or Left reads as 0, a
// size of 0 or less as the default) and the window's flags: [Records]
// "ShowButtons", "ShowLocatePanel"; [TStrips] "ShowButtons"; [PLabels]
// "ShowPreview", "ShowButtons". The opener loads before showing the window
// and saves after it closes; the window itself changes the members.
void LoadWindowSettings(const QString &dataFolder, SettingsWindow w, Settings &s = settings());
bool SaveWindowSettings(const QString &dataFolder, SettingsWindow w, const Settings &s = settings());

// Geometry of any section of any INI file ("Top", "Left", "Height",
// "Width"); a negative Top or Left reads as 0.
// Reads a window's place and size and fits them to the available screen
// (fitToScreen with availableScreenArea()).
WindowGeometry readWindowGeometry(const IniFile &ini, const QString &section, const WindowGeometry &defaults);
// A window's place and size fitted to the screen area: never larger than
// the area (nor cut below the designed size defaults), and a window placed
// beyond the area's right or bottom edge brought back to end at that edge.
WindowGeometry fitToScreen(const WindowGeometry &g, const WindowGeometry &defaults, const QRect &area);
// The desktop of every screen (a large area when there is no screen).
QRect availableScreenArea();
bool writeWindowGeometry(IniFile &ini, const QString &section, const WindowGeometry &g);

// The default pictures the start-up checks, in the order it checks them.
struct DefaultPicture
{
    enum Kind { Strip45, Strip78, Star } kind;
    QString fileName; // the current default (a name in its folder)
    QString folder;   // "45 Strips", "78 Strips" or "Stars" folder path (ends with '/')
};
// The default pictures whose file is missing from its folder, in check order
// (45 background, 78 background, star). The shell asks the user for each
// (missing-picture dialog) and stores the choice back into s.prefs.
QList<DefaultPicture> missingDefaultPictures(const Settings &s, const QString &strips45Folder,
                                             const QString &strips78Folder, const QString &starsFolder);

// A custom date default as entered ("MM/dd/yyyy", ISO "yyyy-MM-dd"); the
// empty date mask or anything unreadable gives an invalid date.
QDate enteredDate(const QString &text);
