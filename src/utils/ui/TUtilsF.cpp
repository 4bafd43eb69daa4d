/*
 * Builds and runs the Utilities dialog. It merges its own fixed entries with those registered
 * through addEntry, sorts them by group and then slot, and shows each as a link label in one group
 * box per group, laid out in a two-by-two grid. Running an entry, by click or by runEntry, looks
 * its callback up by name in m_entries and calls it with the dialog as parent. afterEntry then
 * closes the dialog if the entry set the session's restart or openRecordsAfter flag. Hovering or
 * tabbing onto an entry writes its hint into the bottom hint line, and leaving clears it.
 */
#include "utils/ui/TUtilsF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "lists/ArtistOperations.h"
#include "lists/ui/TArtistModsF.h"
#include "lists/ui/TNewFileNameF.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "utils/DataFileMaintenance.h"
#include "utils/UtilityOperations.h"
#include "utils/ui/TFindReplaceF.h"
#include "utils/ui/TRenumberF.h"
#include "utils/ui/TRepairDataFilesF.h"
#include "utils/ui/TReplaceDataFilesF.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Applied to the panel widget only. The object names and the role property that its selectors
// match are set in the constructor, so renaming one of them drops its styling.
const char *kStyle = R"(
QWidget#PnUtils { background: #f6f2ea; }
QLabel#LbUtilities { color: #430b13; font-size: 20px; font-weight: bold; }
QGroupBox { background: #ffffff; border: 1px solid #d8cdbb; border-radius: 8px; margin-top: 14px;
            padding: 14px 10px 8px 10px; font-weight: bold; color: #7a1620; }
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }
LinkLabel[role="entry"] { color: #2c2420; font-size: 13px; padding: 2px 4px; }
LinkLabel[role="entry"]:hover { color: #b72b2b; text-decoration: underline; }
LinkLabel[role="entry"]:focus { color: #8a1c25; }
LinkLabel#LbCloseUtils { color: #3a2f28; font-weight: bold; background: #ffffff; border: 1px solid #d8cdbb;
                         border-radius: 10px; padding: 4px 22px; }
LinkLabel#LbCloseUtils:hover { color: #ffffff; background: #8a1c25; border-color: #8a1c25; }
QFrame#PnHint { background: #ffffff; border-top: 1px solid #d8cdbb; }
QLabel#LbHint { color: #3a2f28; }
)";

// A function-local static, made on first use and shared by every TUtilsF. Each constructor copies
// it, so an entry added after a window is built shows up only in windows built later.
QList<TUtilsF::Entry> &addedEntries()
{
    static QList<TUtilsF::Entry> entries;
    return entries;
}

// Gives the box title for a group. With its spaces removed and "Gb" in front, the title also forms
// the box's object name. A value outside the four cases yields an empty title.
QString groupTitle(TUtilsF::Group g)
{
    switch (g) {
    case TUtilsF::Group::General: return QStringLiteral("General");
    case TUtilsF::Group::DataFiles: return QStringLiteral("Data File Functions");
    case TUtilsF::Group::LookupLists: return QStringLiteral("Lookup Lists");
    case TUtilsF::Group::ImportExport: return QStringLiteral("Import and Export Data");
    }
    return QString();
}

// The window lives on the stack with the Utilities dialog as parent. exec blocks until it closes,
// and the window is destroyed on return, so nothing of it outlives the entry's call.
template <typename Window>
void openModal(QWidget *parent)
{
    Window window(parent);
    window.exec();
}

} // namespace

// Appends without checking for a repeated name; the constructor decides what a repeated name does.
void TUtilsF::addEntry(const Entry &entry)
{
    addedEntries() << entry;
}

void TUtilsF::clearAddedEntries()
{
    addedEntries().clear();
}

// Built per dialog rather than once, because some callbacks capture this. The db and home helpers
// are called inside the callbacks, so the connection and home folder are looked up at click time,
// not when the list is made. reset turns a settings file kind into a callback that passes that
// kind, with the data and default data folders, to resetSettingsFile.
QList<TUtilsF::Entry> TUtilsF::ownEntries()
{
    using G = Group;
    auto db = [] { return Database::connection(); };
    auto home = [] { return programFolders().home; };
    auto reset = [](UtilityOps::SettingsFile which) {
        return [which](QWidget *) {
            UtilityOps::resetSettingsFile(which, programFolders().data, programFolders().defaultData);
        };
    };
    // Slots only order entries within their group. LookupLists starts at 40 here, so an added
    // entry in that group with a smaller slot is listed before these two.
    return {
        {G::General, 10, QStringLiteral("LbFindReplace"), QStringLiteral("Find and Replace"),
         QStringLiteral("Replace the value of a field in all records or in the records meeting a condition"),
         openModal<TFindReplaceF>},
        {G::General, 20, QStringLiteral("LbRenumberRecords"), QStringLiteral("Renumber the Records"),
         QStringLiteral("Give all records new consecutive record numbers"), openModal<TRenumberF>},
        {G::General, 30, QStringLiteral("BtCapAllSongs"), QStringLiteral("Capitalize All Song Titles"),
         QStringLiteral("Change the song titles of all records to capital letters"),
         [db, home](QWidget *) { UtilityOps::capitalizeAllSongTitles(db(), home()); }},
        {G::General, 40, QStringLiteral("LbArtistNames"), QStringLiteral("Artist Names Modifications"),
         QStringLiteral("Move THE out of or back into the artist names"), openModal<TArtistModsF>},
        {G::General, 50, QStringLiteral("LbRemoveManual"), QStringLiteral("Clear Title Strip Manual Settings"),
         QStringLiteral("Set every manual title strip artist name back to automatic"),
         [db, home](QWidget *) { UtilityOps::clearManualTitleStripNames(db(), home()); }},
        {G::DataFiles, 10, QStringLiteral("LbRepairData"), QStringLiteral("Repair Data Files"),
         QStringLiteral("Check, repair and optimize the data files"), openModal<TRepairDataFilesF>},
        {G::DataFiles, 20, QStringLiteral("LbReplaceData"), QStringLiteral("Replace Data Files"),
         QStringLiteral("Replace data files with their initial versions"),
         [this](QWidget *) { replaceDataFiles(); }},
        {G::DataFiles, 30, QStringLiteral("LbResetIni"), QStringLiteral("Reset Initialization File"),
         QStringLiteral("Delete the settings file and close the program"),
         [this](QWidget *) { resetInitializationFile(); }},
        {G::DataFiles, 40, QStringLiteral("LbRestoreLabel"), QStringLiteral("Reset the Label Settings"),
         QStringLiteral("Replace the label print settings with the default settings"),
         reset(UtilityOps::SettingsFile::LabelSettings)},
        {G::DataFiles, 50, QStringLiteral("LbReset45TStrips"), QStringLiteral("Reset 45 Title Strip Settings"),
         QStringLiteral("Replace the Default 45 print settings with the original settings"),
         reset(UtilityOps::SettingsFile::TitleStrips45)},
        {G::DataFiles, 60, QStringLiteral("LbReset78TStrips"), QStringLiteral("Reset 78 Title Strip Settings"),
         QStringLiteral("Replace the Default 78 print settings with the original settings"),
         reset(UtilityOps::SettingsFile::TitleStrips78)},
        {G::LookupLists, 40, QStringLiteral("LbRebuildArtists"), QStringLiteral("Rebuild Artists Table"),
         QStringLiteral("Fill the artist list with the artists found in the records"),
         [db](QWidget *) {
             // The confirmation appears only when the rebuild reports success; on failure this
             // entry shows nothing itself.
             if (ArtistOps::RebuildArtistsTable(db()))
                 Prompter::current().information(QStringLiteral("The artist table has been rebuilt."));
         }},
        {G::LookupLists, 50, QStringLiteral("LbRebuildFileNames"), QStringLiteral("Rebuild the Artist File Names"),
         QStringLiteral("Create the file name of every artist again"),
         [](QWidget *parent) {
             // Made on the stack as openModal does, but with its cancel control switched on before
             // exec, which openModal has no way to do.
             TNewFileNameF window(parent);
             window.setCancelVisible(true);
             window.exec();
         }},
    };
}

TUtilsF::TUtilsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UtilsF"));
    setWindowTitle(QStringLiteral("Utilities"));
    // The look is set on the window's panel only, so the windows opened
    // from here keep their own.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnUtils"));
    // A plain QWidget paints no style sheet background without this attribute, so the panel colour
    // would not show.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QString::fromLatin1(kStyle));

    // Own entries come first and added ones after. Because the sort is stable, that order holds
    // among entries with the same group and slot: an own and an added General entry, both with
    // slot 20, end up own first, added second.
    QList<Entry> entries = ownEntries();
    entries << addedEntries();
    // Groups compare by their enum order (General, DataFiles, LookupLists, ImportExport); within a
    // group the smaller slot comes first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.group != b.group ? int(a.group) < int(b.group) : a.slot < b.slot;
    });

    auto *heading = new QLabel(QStringLiteral("Utilities"), panel);
    heading->setObjectName(QStringLiteral("LbUtilities"));

    QMap<Group, QGroupBox *> boxes;
    for (const Entry &e : std::as_const(entries)) {
        // operator[] inserts a null pointer for a group not yet seen, and the reference lets the
        // new box be stored straight into the map.
        QGroupBox *&box = boxes[e.group];
        if (!box) {
            box = new QGroupBox(groupTitle(e.group), panel);
            // Example: DataFiles gives the title "Data File Functions" and the object name
            // "GbDataFileFunctions".
            box->setObjectName(QStringLiteral("Gb") + groupTitle(e.group).remove(QLatin1Char(' ')));
            // The later casts of the box's layout to QVBoxLayout hold because this is the only
            // place a box gets its layout.
            auto *l = new QVBoxLayout(box);
            l->setSpacing(2);
        }
        auto *label = new LinkLabel(e.caption, box);
        label->setObjectName(e.name);
        // The LinkLabel[role="entry"] rules in the style sheet match on this property.
        label->setProperty("role", QStringLiteral("entry"));
        // TabFocus lets the keyboard reach each entry without a mouse click taking focus.
        label->setFocusPolicy(Qt::TabFocus);
        label->setToolTip(e.hint);
        static_cast<QVBoxLayout *>(box->layout())->addWidget(label);
        // Both maps are keyed by name. A later entry with the same name replaces the earlier one
        // in them, so runEntry and entryLabel reach only the later entry, although both labels are
        // shown.
        m_entries.insert(e.name, e);
        m_labels.insert(e.name, label);
        // Name and hint are copied so each lambda owns its value instead of referring to the loop
        // variable. An empty hint falls back to the caption for the hint line, while the tooltip
        // keeps the empty hint. An added entry with hint "" and caption "Import CSV Record Data"
        // shows that caption in the hint line and has no tooltip.
        const QString name = e.name;
        const QString hint = e.hint.isEmpty() ? e.caption : e.hint;
        connect(label, &LinkLabel::clicked, this, [this, name] { runEntry(name); });
        connect(label, &LinkLabel::entered, this, [this, hint] { m_hint->setText(hint); });
        connect(label, &LinkLabel::left, this, [this] { m_hint->clear(); });
        // Tabbing onto an entry shows its hint as the mouse does.
        connect(label, &LinkLabel::focusEntered, this, [this, hint] { m_hint->setText(hint); });
        connect(label, &LinkLabel::focusLeft, this, [this] { m_hint->clear(); });
    }
    // The stretch goes in after every label, so each box's entries stay packed at its top when the
    // boxes in one row differ in height.
    for (QGroupBox *box : std::as_const(boxes))
        static_cast<QVBoxLayout *>(box->layout())->addStretch();

    // General and the look-up lists on the left, data files and the
    // imports and export on the right.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // boxes.value gives nullptr for a group that has no entries, so that cell of the grid stays
    // empty.
    const struct {
        Group group;
        int row, column;
    } places[] = {{Group::General, 0, 0}, {Group::DataFiles, 0, 1}, {Group::LookupLists, 1, 0}, {Group::ImportExport, 1, 1}};
    for (const auto &p : places)
        if (QGroupBox *box = boxes.value(p.group))
            grid->addWidget(box, p.row, p.column);
    // Equal stretch keeps the two columns the same width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *close = new LinkLabel(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("LbCloseUtils"));
    close->setFocusPolicy(Qt::TabFocus);
    // Close accepts the dialog, the same result that afterEntry and the data file actions use.
    connect(close, &LinkLabel::clicked, this, &QDialog::accept);

    auto *hintPanel = new QFrame(panel);
    hintPanel->setObjectName(QStringLiteral("PnHint"));
    m_hint = new QLabel(hintPanel);
    m_hint->setObjectName(QStringLiteral("LbHint"));
    // Reserving one line of height keeps the hint panel from collapsing while the hint is empty,
    // so the window does not change size as the mouse moves.
    m_hint->setMinimumHeight(m_hint->fontMetrics().height() + 4);
    auto *hintLayout = new QHBoxLayout(hintPanel);
    hintLayout->setContentsMargins(12, 4, 12, 4);
    hintLayout->addWidget(m_hint, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(16, 12, 16, 10);
    content->addWidget(heading);
    content->addLayout(grid, 1);
    content->addLayout(bottom);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addLayout(content, 1);
    panelLayout->addWidget(hintPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    setMinimumWidth(560);
}

LinkLabel *TUtilsF::entryLabel(const QString &name) const
{
    // Returns nullptr for an unknown name, as QMap::value does for a missing key.
    return m_labels.value(name);
}

bool TUtilsF::runEntry(const QString &name)
{
    // An unknown name, or an entry with no callback, returns false without calling afterEntry.
    const auto it = m_entries.constFind(name);
    if (it == m_entries.cend() || !it->open)
        return false;
    // The callback is copied out of the map first, so the call no longer depends on the iterator
    // while its modal window runs.
    const auto open = it->open;
    open(this);
    // Runs after every entry, including the ones that already accepted the dialog themselves.
    afterEntry();
    return true;
}

void TUtilsF::afterEntry()
{
    // The main panel takes over: a new start-up, or the Records window.
    if (session().restart || session().openRecordsAfter)
        accept();
}

void TUtilsF::replaceDataFiles()
{
    // Cancelling the choice or a failed replacement returns with the Utilities window still open.
    // Only success shows the message and closes the window.
    TReplaceDataFilesF dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!DataFiles::replaceDataFiles(Database::connection(), dialog.chosenCategories(), programFolders().home,
                                     programFolders().defaultData))
        return;
    Prompter::current().information(QStringLiteral("Data file replacement complete.\nThe Utilities window will be "
                                                   "closed and\nthe program reintialized for new data files."));
    accept();
}

void TUtilsF::resetInitializationFile()
{
    // If the reset reports failure, the window stays open and the program is not ended.
    if (!UtilityOps::resetInitializationFile(programFolders().data))
        return;
    // The dialog is accepted before the end callback runs, so the window has closed by the time
    // the program is ended. With no callback set, only the window closes.
    accept();
    if (m_endProgram)
        m_endProgram();
}

void TUtilsF::keyPressEvent(QKeyEvent *event)
{
    // F1 is handled here and not passed on. Every other key goes to QDialog, which keeps its
    // Escape and default-button handling.
    if (event->key() == Qt::Key_F1) {
        Help::openTopic(QStringLiteral("1000"));
        return;
    }
    QDialog::keyPressEvent(event);
}
