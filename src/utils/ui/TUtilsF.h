#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class LinkLabel;
class QGroupBox;
class QLabel;

// "Utilities": the hub of the bulk record tools, the data file maintenance,
// the look-up lists and the imports and export, as link labels in four
// groups. Each entry opens its window modally or runs its operation; the
// window stays open afterwards, unless an entry asked the main panel for a
// new start-up (session().restart) or to open the Records window.
//
// Entries of other areas are added with one line at start (AppWiring.cpp),
// in the group and at the place given by their slot:
//   TUtilsF::addEntry({TUtilsF::Group::ImportExport, 40, "LbImportCSV",
//                      "Import CSV Record Data", "",
//                      [](QWidget *parent) { TImportCSVF w(parent); w.exec(); }});
// Slots of the entries, in the order the window lists them:
//   General:            10 Find and Replace, 20 Renumber the Records,
//                       30 Capitalize All Song Titles, 40 Artist Names
//                       Modifications, 50 Clear Title Strip Manual Settings
//   DataFiles:          10 Repair, 20 Replace, 30 Reset Initialization File,
//                       40 Reset the Label Settings, 50/60 Reset 45/78
//   LookupLists:        10 Record Conditions (LbConditions), 20 Music Styles
//                       (LbStyles), 30 Record Labels (LbRecordLabels),
//                       40 Rebuild Artists Table, 50 Rebuild the Artist File Names
//   ImportExport:       10 Import Version 5 Data (LbConvert5), 20 Import
//                       Version 4.5 Data (LbImport45), 30 Import DBF Record
//                       Data (LbImportDBF), 40 Import CSV Record Data
//                       (LbImportCSV), 50 Import Discogs Collection
//                       (LbImportDiscogs), 60 Export Record Data to CSV
//                       (LbExportCSV)
// A group without entries is not shown.
class TUtilsF : public QDialog
{
    Q_OBJECT
public:
    enum class Group { General, DataFiles, LookupLists, ImportExport };

    struct Entry
    {
        Group group = Group::General;
        int slot = 0;
        QString name;    // objectName of the link label
        QString caption;
        QString hint;    // shown while the mouse is over the entry
        std::function<void(QWidget *parent)> open;
    };

    // Adds an entry to every Utilities window made from now on.
    static void addEntry(const Entry &entry);
    // Removes the entries added by addEntry (tests).
    static void clearAddedEntries();

    explicit TUtilsF(QWidget *parent = nullptr);

    // What "Reset Initialization File" does to end the program once this
    // window has closed (the shell closes the main panel).
    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

    // The entry's link label, or nullptr.
    LinkLabel *entryLabel(const QString &name) const;
    // Runs an entry as a click on it does.
    bool runEntry(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<Entry> ownEntries();
    void replaceDataFiles();
    void resetInitializationFile();
    void afterEntry();

    QMap<QString, Entry> m_entries;
    QMap<QString, LinkLabel *> m_labels;
    QLabel *m_hint = nullptr;
    std::function<void()> m_endProgram;
};
