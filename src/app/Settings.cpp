/*
 * Loads and saves the program's settings between a Settings object and two INI files in the data
 * folder: the settings file, and a state file for the backup folder and date. Field tables list
 * each key once and are walked by a Reader on load or a Writer on save, so both directions use the
 * same keys. After loading, applyReplacements pulls out-of-range choices and empty names back to
 * the values of a fresh Settings. Window places are read per window section and fitted to the
 * available screen area. Tab stops come from the shared item table.
 */
#include "app/Settings.h"

#include "app/TabStopItems.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Section names in the settings file. kProgram is read only for LastBackUp, and only when no state
// file exists yet.
const QString kSLPanel = QStringLiteral("SLPanel");
const QString kTitleStrips = QStringLiteral("Title Strips");
const QString kPrinter = QStringLiteral("Printer");
const QString kImport = QStringLiteral("Import");
const QString kSleeves = QStringLiteral("Sleeves");
const QString kCustomFields = QStringLiteral("Custom Fields");
const QString kPreferences = QStringLiteral("Preferences");
const QString kInfoSettings = QStringLiteral("Info Settings");
const QString kUserSettings = QStringLiteral("User Settings");
const QString kBackup = QStringLiteral("Backup");
const QString kProgram = QStringLiteral("Program");

// Typed read of one key with the member's current value as default, and
// the matching write: one overload per member type.
struct Reader
{
    const IniFile &ini;
    const QString &section;
    // Each read passes m itself as the fallback, so a missing or unreadable key leaves whatever
    // value the member held before the call.
    void operator()(const char *key, bool &m) const { m = ini.readBool(section, QLatin1String(key), m); }
    void operator()(const char *key, int &m) const { m = ini.readInteger(section, QLatin1String(key), m); }
    void operator()(const char *key, double &m) const { m = ini.readFloat(section, QLatin1String(key), m); }
    void operator()(const char *key, QString &m) const { m = ini.readString(section, QLatin1String(key), m); }
};

// Every write ANDs its result into ok. One failed key makes the whole save report false, while the
// keys after it are still written.
struct Writer
{
    IniFile &ini;
    const QString &section;
    bool &ok;
    void operator()(const char *key, bool m) const { ok &= ini.writeBool(section, QLatin1String(key), m); }
    void operator()(const char *key, int m) const { ok &= ini.writeInteger(section, QLatin1String(key), m); }
    void operator()(const char *key, double m) const { ok &= ini.writeFloat(section, QLatin1String(key), m); }
    void operator()(const char *key, const QString &m) const
    {
        ok &= ini.writeString(section, QLatin1String(key), m);
    }
};

// [Preferences] in the order of the Preferences table (also the order
// SaveSettings writes). "InfoUpdate" and "CreateInfoB" are not here: they
// only drive the one-time info line migration.
template <class P, class V>
void visitPreferences(P &p, V &&v)
{
    // P is deduced as const when SaveSettings passes s.prefs, so this one list drives both the
    // Writer's by-value overloads and the Reader's reference overloads. A key added here is both
    // loaded and saved.
    v("AddCustom", p.addCustom);
    v("AutoSave", p.autoSave);
    v("NoStrips", p.noStrips);
    v("TSPrintOrder", p.tsPrintOrder);
    v("PrintNew", p.printNew);
    v("DefCopies", p.defCopies);
    v("BackupWarn", p.backupWarn);
    v("FilterExplain", p.filterExplain);
    v("AutoStripArtist", p.autoStripArtist);
    v("RemoveThe", p.removeThe);
    v("NeedArtFile", p.needArtFile);
    v("GridPrintFrame", p.gridPrintFrame);
    v("GridPrintPaper", p.gridPrintPaper);
    v("IncSearchReset", p.incSearchReset);
    v("OpenRecords", p.openRecords);
    v("ShowAfterPrintDialog", p.showAfterPrintDialog);
    v("Show78Side", p.show78Side);
    v("MarkStars", p.markStars);
    v("ShowPaste", p.showPaste);
    v("ShowGridPrint", p.showGridPrint);
    v("CurrencySymbol", p.currencySymbol);
    v("FilterBuilder", p.filterBuilder);
    v("AutoNumber", p.autoNumber);
    v("TaskCompMsg", p.taskCompMsg);
    v("TaskConfMsg", p.taskConfMsg);
    v("DupeCheck", p.dupeCheck);
    v("OpenDiscogs", p.openDiscogs);
    v("FillYear", p.fillYear);
    v("DiscogsCaps", p.discogsCaps);
    v("OpenDiscogsLookUp", p.openDiscogsLookUp);
    v("DiscogsToken", p.discogsToken);
    v("DiscogsAddress", p.discogsAddress);
    v("AdjPanelColor", p.adjPanelColor);
    v("DefCost", p.defCost);
    v("DefValue", p.defValue);
    v("AddCost", p.addCost);
    v("Location", p.location);
    v("AddLoc", p.addLoc);
    v("DefLabel", p.defLabel);
    v("AddLabel", p.addLabel);
    v("DefStyle", p.defStyle);
    v("AddStyle", p.addStyle);
    v("DefCondition", p.defCondition);
    v("AddCondition", p.addCondition);
    v("DefRPM", p.defRPM);
    v("Def45Image", p.def45Image);
    v("Def78Image", p.def78Image);
    v("DefStarImage", p.defStarImage);
    v("AddStar", p.addStar);
    v("StarPad", p.starPad);
    v("CustS1", p.custS1);
    v("CustS2", p.custS2);
    v("CustS3", p.custS3);
    v("CustL1", p.custL1);
    v("CustL2", p.custL2);
    v("CustN1", p.custN1);
    v("CustN2", p.custN2);
    v("CustN3", p.custN3);
    v("CustD1", p.custD1);
    v("CustD2", p.custD2);
}

template <class C, class V>
void visitCustomFields(C &c, V &&v)
{
    // The same visiting scheme as visitPreferences, for the [Custom Fields] section.
    v("Text1", c.text1);
    v("Text2", c.text2);
    v("Text3", c.text3);
    v("Date1", c.date1);
    v("Date2", c.date2);
    v("Logical1", c.logical1);
    v("Logical2", c.logical2);
    v("Number1", c.number1);
    v("Number2", c.number2);
    v("Number3", c.number3);
}

template <class I, class V>
void visitInfoSettings(I &i, V &&v)
{
    // migrateInfoLines may rewrite the four B keys in the file before LoadSettings reads them
    // through this list.
    v("InfoAStyle", i.infoAStyle);
    v("InfoA1Index", i.infoA1Index);
    v("InfoA2Index", i.infoA2Index);
    v("InfoASep", i.infoASep);
    v("InfoBStyle", i.infoBStyle);
    v("InfoB1Index", i.infoB1Index);
    v("InfoB2Index", i.infoB2Index);
    v("InfoBSep", i.infoBSep);
}

// A choice outside its list becomes the fallback.
void keepChoice(int &value, int count, int fallback = 0)
{
    // For example, keepChoice(p.defRPM, 3) turns 3 or -1 into 0, while keepChoice(s.side78, 3,
    // d.side78) falls back to the side78 of a fresh Settings instead.
    if (value < 0 || value >= count)
        value = fallback;
}

// An empty (or placeholder) name becomes the default.
void keepName(QString &value, const QString &fallback, const QString &placeholder = QString())
{
    // The test uses the trimmed text, so "  " or " LbDef45Image " also counts as empty or as the
    // placeholder. A value that passes is kept untrimmed.
    if (value.trimmed().isEmpty() || (!placeholder.isEmpty() && value.trimmed() == placeholder))
        value = fallback;
}

void applyReplacements(Settings &s)
{
    // A default-constructed Settings supplies every fallback below.
    const Settings d;
    // After trimming, any text other than "78" becomes "45", including empty text; " 78" is stored
    // as "78".
    if (s.recordType.trimmed() == QLatin1String("78"))
        s.recordType = QStringLiteral("78");
    else
        s.recordType = QStringLiteral("45");
    keepChoice(s.side78, 3, d.side78);
    keepName(s.printName45, d.printName45);
    keepName(s.printName78, d.printName78);
    keepName(s.sleeveLabelName, d.sleeveLabelName);
    keepName(s.artistLabelName, d.artistLabelName);
    // Unlike side78, the separator falls back to 0, not to the value of a fresh Settings.
    keepChoice(s.importSeparator, 4);

    PreferenceValues &p = s.prefs;
    keepName(p.def45Image, d.prefs.def45Image, QStringLiteral("LbDef45Image"));
    keepName(p.def78Image, d.prefs.def78Image, QStringLiteral("LbDef78Image"));
    keepName(p.defStarImage, d.prefs.defStarImage, QStringLiteral("LbDefStarImage"));
    keepChoice(p.defRPM, 3);
    keepChoice(p.currencySymbol, 3);
    keepChoice(p.incSearchReset, 4);
    keepChoice(p.discogsCaps, 4);
    keepChoice(p.tsPrintOrder, 4);
    keepChoice(p.gridPrintPaper, 2);
    // The Preferences editors hold these within their ranges.
    p.defCopies = std::clamp(p.defCopies, 1, 20);
    p.defCost = std::clamp(p.defCost, 0.0, 1000.0);
    p.defValue = std::clamp(p.defValue, 0.0, 1000.0);
    // For example, a saved DefCost of -5 loads as 0.0 and one of 2500 as 1000.0. DefCopies is held
    // to 1..20 and StarPad to 0.0..0.2.
    p.starPad = std::clamp(p.starPad, 0.0, 0.2);
}

// Sets the B side info line to record label + catalogue number once, the
// first time a settings file is read by this version.
void migrateInfoLines(IniFile &ini)
{
    // InfoUpdate reads as true while the key is absent. The false written at the end stops any
    // later run.
    if (!ini.readBool(kPreferences, QStringLiteral("InfoUpdate"), true))
        return;
    // A file without CreateInfoB gets the new B line. With CreateInfoB false, the user's B line
    // stays, yet InfoUpdate is still set to false, so the migration counts as done.
    if (ini.readBool(kPreferences, QStringLiteral("CreateInfoB"), true)) {
        ini.writeInteger(kInfoSettings, QStringLiteral("InfoBStyle"), 2);
        ini.writeInteger(kInfoSettings, QStringLiteral("InfoB1Index"), 0);
        ini.writeInteger(kInfoSettings, QStringLiteral("InfoB2Index"), 1);
        ini.writeInteger(kInfoSettings, QStringLiteral("InfoBSep"), 0);
    }
    ini.writeBool(kPreferences, QStringLiteral("InfoUpdate"), false);
}

// Empty text stays empty, so settingsFilePath("") yields the bare file name.
QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// Ties a window kind to its INI section, to the Settings member that holds its geometry, and to
// the geometry used when the file has none.
struct WindowSection
{
    QString section;
    WindowGeometry Settings::*geometry;
    WindowGeometry defaults;
};

WindowSection windowSection(SettingsWindow w)
{
    // Reports is returned after the switch, so a value outside the listed cases also gets the
    // Reports section and every path returns.
    switch (w) {
    case SettingsWindow::Records:
        return {QStringLiteral("Records"), &Settings::recordsWindow, {20, 20, 693, 800}};
    case SettingsWindow::TStrips:
        return {QStringLiteral("TStrips"), &Settings::tstripsWindow, {20, 20, 600, 740}};
    case SettingsWindow::PLabels:
        return {QStringLiteral("PLabels"), &Settings::plabelsWindow, {20, 20, 693, 800}};
    case SettingsWindow::Reports:
        break;
    }
    return {QStringLiteral("Reports"), &Settings::reportsWindow, {20, 20, 693, 800}};
}

} // namespace

// ---------------------------------------------------------------------------

QString PreferenceValues::defRpmText() const
{
    // Any value other than Rpm78 or Rpm33 gives "45", so an out-of-range defRPM still has text.
    switch (defRPM) {
    case Rpm78:
        return QStringLiteral("78");
    case Rpm33:
        return QStringLiteral("33");
    default:
        return QStringLiteral("45");
    }
}

QColor PreferenceValues::adjPanelQColor() const
{
    // Negative values are Windows system colours: no meaning here.
    const int c = adjPanelColor < 0 ? PreferenceValues().adjPanelColor : adjPanelColor;
    // Red is in the low byte, then green, then blue: 0x0000FF gives (255, 0, 0).
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void PreferenceValues::setAdjPanelQColor(const QColor &c)
{
    // This is the inverse of adjPanelQColor: QColor(0, 128, 255) stores 0xFF8000. The alpha
    // channel is dropped.
    adjPanelColor = c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Built once on first use. Its order is the order SaveTabStops writes: all tab keys first, then a
// caps key for each item whose hasCaps() is true.
const QList<TabStops::Key> &TabStops::keys()
{
    // Every tab-stop key, then every uppercase key, from the one item table.
    static const QList<Key> keys = [] {
        QList<Key> list;
        for (const TabStopItem &item : tabStopItems())
            list.append({item.tabKey, item.tab});
        for (const TabStopItem &item : tabStopItems())
            if (item.hasCaps())
                list.append({item.capsKey, item.caps});
        return list;
    }();
    return keys;
}

QString Settings::displayNameOf(const QString &fileName)
{
    // Cuts at the first dot, not the last, so "Sleeve.A.lbl" gives "Sleeve". A name without a dot
    // comes back whole.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString Settings::defaultBackupDirectory()
{
    // Ends in a slash, so a file name can be appended directly.
    return withSlash(QDir::homePath());
}

Settings &settings()
{
    // A function-local static: created on the first call and shared by every caller afterwards.
    static Settings s;
    return s;
}

QString settingsFilePath(const QString &dataFolder)
{
    // "/x/Data" and "/x/Data/" both lead to "/x/Data/" followed by the settings file name.
    return withSlash(dataFolder) + QLatin1String(kSettingsFileName);
}

QString stateFilePath(const QString &dataFolder)
{
    return withSlash(dataFolder) + QLatin1String(kStateFileName);
}

// ---------------------------------------------------------------------------

void LoadSettings(const QString &dataFolder, Settings &s)
{
    // Every key falls back to the value of a fresh Settings, so a missing file or section loads
    // the defaults. The range checks run at the end.
    IniFile ini(settingsFilePath(dataFolder));
    const Settings d; // the defaults

    s.panelTop = ini.readInteger(kSLPanel, QStringLiteral("Top"), d.panelTop);
    s.panelLeft = ini.readInteger(kSLPanel, QStringLiteral("Left"), d.panelLeft);
    {
        // The panel's place only: its size is its own.
        const WindowGeometry panel =
            fitToScreen({s.panelTop, s.panelLeft, 1, 1}, {d.panelTop, d.panelLeft, 1, 1}, availableScreenArea());
        // A 1 by 1 size lets fitToScreen move only the place. For example, on an area at x 0 that
        // is 1920 wide, a saved Left of 5000 is past 1820 and becomes 1919.
        s.panelTop = panel.top;
        s.panelLeft = panel.left;
    }
    s.recordType = ini.readString(kTitleStrips, QStringLiteral("RecordType"), d.recordType);
    s.side78 = ini.readInteger(kTitleStrips, QStringLiteral("78Side"), d.side78);
    s.printName45 = ini.readString(kPrinter, QStringLiteral("45PrintName"), d.printName45);
    s.printName78 = ini.readString(kPrinter, QStringLiteral("78PrintName"), d.printName78);
    s.sleeveLabelName = ini.readString(kPrinter, QStringLiteral("SleeveLabelName"), d.sleeveLabelName);
    s.artistLabelName = ini.readString(kPrinter, QStringLiteral("ArtistLabelName"), d.artistLabelName);
    s.importSeparator = ini.readInteger(kImport, QStringLiteral("Separator"), d.importSeparator);
    s.sleeveTop = ini.readInteger(kSleeves, QStringLiteral("SleeveTop"), d.sleeveTop);
    s.sleeveLeft = ini.readInteger(kSleeves, QStringLiteral("SleeveLeft"), d.sleeveLeft);

    // Each group is read into a fresh struct and then assigned as a whole. Members the visitor
    // does not list therefore get the struct's own defaults, not earlier values of s.
    CustomFieldNames names;
    visitCustomFields(names, Reader{ini, kCustomFields});
    s.customFields = names;

    PreferenceValues prefs;
    visitPreferences(prefs, Reader{ini, kPreferences});
    s.prefs = prefs;

    // Must run before the info settings are read, so that the first load by this version already
    // sees the new B line.
    migrateInfoLines(ini);
    InfoSettings info;
    visitInfoSettings(info, Reader{ini, kInfoSettings});
    s.info = info;

    // Backup folder and date: the state file, or (before it exists) the
    // settings file.
    const QString statePath = stateFilePath(dataFolder);
    // If no date is saved, the last backup counts as made at load time.
    const QDateTime now = QDateTime::currentDateTime();
    // SaveSettings writes the state file on every call, so the settings-file keys in the else
    // branch are read only until the first save.
    if (QFileInfo::exists(statePath)) {
        const IniFile state(statePath);
        s.backupDirectory = state.readString(kBackup, QStringLiteral("BackupDirectory"), d.backupDirectory);
        s.lastBackUp = state.readDateTime(kBackup, QStringLiteral("LastBackUp"), now);
    } else {
        s.backupDirectory = ini.readString(kBackup, QStringLiteral("BackupDirectory"), d.backupDirectory);
        s.lastBackUp = ini.readDateTime(kProgram, QStringLiteral("LastBackUp"), now);
    }
    // An empty folder, or one from another system (C:\ of a Windows
    // installation) that would be taken as relative to the working folder,
    // becomes the home folder.
    if (s.backupDirectory.trimmed().isEmpty() || !QDir::isAbsolutePath(s.backupDirectory))
        s.backupDirectory = d.backupDirectory;

    // Runs last, so the checks cover values from either file.
    applyReplacements(s);
}

bool SaveSettings(const QString &dataFolder, const Settings &s)
{
    IniFile ini(settingsFilePath(dataFolder));
    // ok collects every write. A failure does not stop the later keys; only the overall result is
    // reported.
    bool ok = true;
    ok &= ini.writeInteger(kSLPanel, QStringLiteral("Top"), s.panelTop);
    ok &= ini.writeInteger(kSLPanel, QStringLiteral("Left"), s.panelLeft);
    ok &= ini.writeString(kTitleStrips, QStringLiteral("RecordType"), s.recordType);
    ok &= ini.writeString(kPrinter, QStringLiteral("45PrintName"), s.printName45);
    ok &= ini.writeString(kPrinter, QStringLiteral("78PrintName"), s.printName78);
    ok &= ini.writeString(kPrinter, QStringLiteral("SleeveLabelName"), s.sleeveLabelName);
    ok &= ini.writeString(kPrinter, QStringLiteral("ArtistLabelName"), s.artistLabelName);
    ok &= ini.writeInteger(kImport, QStringLiteral("Separator"), s.importSeparator);
    ok &= ini.writeInteger(kTitleStrips, QStringLiteral("78Side"), s.side78);
    ok &= ini.writeInteger(kSleeves, QStringLiteral("SleeveTop"), s.sleeveTop);
    ok &= ini.writeInteger(kSleeves, QStringLiteral("SleeveLeft"), s.sleeveLeft);
    visitCustomFields(s.customFields, Writer{ini, kCustomFields, ok});
    // A Discogs token makes the file a secret: only its owner may read it
    // (each later write keeps the file's permissions).
    if (!s.prefs.discogsToken.isEmpty())
        QFile::setPermissions(ini.path(), QFile::ReadOwner | QFile::WriteOwner);
    // Written after the permissions above are narrowed, in the order of visitPreferences.
    visitPreferences(s.prefs, Writer{ini, kPreferences, ok});
    visitInfoSettings(s.info, Writer{ini, kInfoSettings, ok});

    // The backup folder and date go only to the state file, which LoadSettings prefers whenever it
    // exists.
    IniFile state(stateFilePath(dataFolder));
    ok &= state.writeString(kBackup, QStringLiteral("BackupDirectory"), s.backupDirectory);
    ok &= state.writeDateTime(kBackup, QStringLiteral("LastBackUp"), s.lastBackUp);
    return ok;
}

void LoadTabStops(const QString &dataFolder, Settings &s)
{
    const IniFile ini(settingsFilePath(dataFolder));
    TabStops t;
    for (const TabStops::Key &k : TabStops::keys())
        t.*k.member = ini.readBool(kUserSettings, QLatin1String(k.name), t.*k.member);
    s.tabStops = t;
}

bool SaveTabStops(const QString &dataFolder, const Settings &s)
{
    IniFile ini(settingsFilePath(dataFolder));
    bool ok = true;
    // Writes every key from TabStops::keys(), in that list's order.
    for (const TabStops::Key &k : TabStops::keys())
        ok &= ini.writeBool(kUserSettings, QLatin1String(k.name), s.tabStops.*k.member);
    return ok;
}

// ---------------------------------------------------------------------------

QRect availableScreenArea()
{
    // The desktop of every screen; without screens (a batch run) a large
    // one, so that only absurd values are cut.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Uses the primary screen's available virtual geometry, which spans the whole virtual
        // desktop. Without a GUI application, or without a valid area, the fixed fallback below is
        // used.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableVirtualGeometry();
            if (area.isValid())
                return area;
        }
    }
    return QRect(0, 0, 8192, 8192);
}

WindowGeometry fitToScreen(const WindowGeometry &g, const WindowGeometry &defaults, const QRect &area)
{
    // A part of the window this wide and high stays on the screen.
    constexpr int kVisible = 100;
    WindowGeometry out = g;
    // Never larger than the screen, though never cut below the size the
    // window was designed with.
    out.width = std::min(out.width, std::max(area.width(), defaults.width));
    out.height = std::min(out.height, std::max(area.height(), defaults.height));
    // A window placed beyond the screen's right or bottom edge comes back
    // so that it ends at that edge.
    if (qint64(out.left) > qint64(area.x()) + area.width() - kVisible)
        out.left = std::max(area.x() + area.width() - out.width, area.x());
    if (qint64(out.top) > qint64(area.y()) + area.height() - kVisible)
        out.top = std::max(area.y() + area.height() - out.height, area.y());
    // Applied last, so even on an area with a negative left or top, no window starts above or left
    // of 0.
    out.left = std::max(0, out.left);
    out.top = std::max(0, out.top);
    return out;
}

WindowGeometry readWindowGeometry(const IniFile &ini, const QString &section, const WindowGeometry &defaults)
{
    WindowGeometry g;
    // Negative places are cut to 0 here, and writeWindowGeometry applies the same floor on write.
    g.top = std::max(0, ini.readInteger(section, QStringLiteral("Top"), defaults.top));
    g.left = std::max(0, ini.readInteger(section, QStringLiteral("Left"), defaults.left));
    g.height = ini.readInteger(section, QStringLiteral("Height"), defaults.height);
    g.width = ini.readInteger(section, QStringLiteral("Width"), defaults.width);
    // A window of no size could never be seen again.
    if (g.height <= 0)
        g.height = defaults.height;
    if (g.width <= 0)
        g.width = defaults.width;
    // The result is also fitted to the current screen area, so a place saved on a larger or
    // removed screen comes back into view.
    return fitToScreen(g, defaults, availableScreenArea());
}

bool writeWindowGeometry(IniFile &ini, const QString &section, const WindowGeometry &g)
{
    bool ok = true;
    // Places are written with a floor of 0. Sizes are written as given and checked on the next
    // read.
    ok &= ini.writeInteger(section, QStringLiteral("Top"), std::max(0, g.top));
    ok &= ini.writeInteger(section, QStringLiteral("Left"), std::max(0, g.left));
    ok &= ini.writeInteger(section, QStringLiteral("Height"), g.height);
    ok &= ini.writeInteger(section, QStringLiteral("Width"), g.width);
    return ok;
}

void LoadWindowSettings(const QString &dataFolder, SettingsWindow w, Settings &s)
{
    const IniFile ini(settingsFilePath(dataFolder));
    const WindowSection ws = windowSection(w);
    // The geometry member is reached through the pointer in WindowSection, so one line serves all
    // four windows. Only the extra flags differ per window, and Reports has none.
    s.*ws.geometry = readWindowGeometry(ini, ws.section, ws.defaults);
    const Settings d;
    const QString showButtons = QStringLiteral("ShowButtons");
    switch (w) {
    case SettingsWindow::Records:
        s.recordsShowButtons = ini.readBool(ws.section, showButtons, d.recordsShowButtons);
        s.recordsShowLocatePanel =
            ini.readBool(ws.section, QStringLiteral("ShowLocatePanel"), d.recordsShowLocatePanel);
        break;
    case SettingsWindow::TStrips:
        s.tstripsShowButtons = ini.readBool(ws.section, showButtons, d.tstripsShowButtons);
        break;
    case SettingsWindow::PLabels:
        s.plabelsShowPreview = ini.readBool(ws.section, QStringLiteral("ShowPreview"), d.plabelsShowPreview);
        s.plabelsShowButtons = ini.readBool(ws.section, showButtons, d.plabelsShowButtons);
        break;
    case SettingsWindow::Reports:
        break;
    }
}

bool SaveWindowSettings(const QString &dataFolder, SettingsWindow w, const Settings &s)
{
    IniFile ini(settingsFilePath(dataFolder));
    const WindowSection ws = windowSection(w);
    // Mirrors LoadWindowSettings key for key. The geometry result starts ok, and each flag write
    // ANDs into it.
    bool ok = writeWindowGeometry(ini, ws.section, s.*ws.geometry);
    const QString showButtons = QStringLiteral("ShowButtons");
    switch (w) {
    case SettingsWindow::Records:
        ok &= ini.writeBool(ws.section, showButtons, s.recordsShowButtons);
        ok &= ini.writeBool(ws.section, QStringLiteral("ShowLocatePanel"), s.recordsShowLocatePanel);
        break;
    case SettingsWindow::TStrips:
        ok &= ini.writeBool(ws.section, showButtons, s.tstripsShowButtons);
        break;
    case SettingsWindow::PLabels:
        ok &= ini.writeBool(ws.section, QStringLiteral("ShowPreview"), s.plabelsShowPreview);
        ok &= ini.writeBool(ws.section, showButtons, s.plabelsShowButtons);
        break;
    case SettingsWindow::Reports:
        break;
    }
    return ok;
}

// ---------------------------------------------------------------------------

QList<DefaultPicture> missingDefaultPictures(const Settings &s, const QString &strips45Folder,
                                             const QString &strips78Folder, const QString &starsFolder)
{
    // Each default picture is paired with its own folder, given a trailing slash so the file name
    // can be appended.
    const QList<DefaultPicture> all = {
        {DefaultPicture::Strip45, s.prefs.def45Image, withSlash(strips45Folder)},
        {DefaultPicture::Strip78, s.prefs.def78Image, withSlash(strips78Folder)},
        {DefaultPicture::Star, s.prefs.defStarImage, withSlash(starsFolder)},
    };
    QList<DefaultPicture> missing;
    // An empty name counts as missing, as does a path that does not exist or is a folder.
    for (const DefaultPicture &p : all)
        if (p.fileName.isEmpty() || !QFileInfo(p.folder + p.fileName).isFile())
            missing.append(p);
    return missing;
}

QDate enteredDate(const QString &text)
{
    const QString t = text.trimmed();
    // Tries month/day/year first, then the ISO form, so a date with slashes is read month first.
    // The text is trimmed before both tries.
    for (const char *form : {"M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    // Text in neither form gives an invalid QDate, which callers can test with isValid().
    return {};
}
