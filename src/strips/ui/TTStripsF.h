#pragma once

#include "app/DefaultPictures.h"
#include "app/WindowResults.h"
#include "strips/StripLayout.h"
#include "strips/StripRow.h"
#include "strips/StripSettings.h"

#include <QDialog>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QToolBar;
class QToolButton;
class PagePreview;
class StripSettingsPages;

// The Title Strips window: previews the title strips of the records marked
// for printing with the active print setting, prints them (print dialog or
// PDF file) and offers to unmark the printed records. Without marked records
// it shows the settings strips (samples) instead.
//
// The main panel opens it with showTitleStripsWindow(); a result of
// TTStripsF::ResultGoToRecords asks the main panel to open the Records
// window next.
//
// It works on the program's database, settings() and programFolders(); the
// record type and the 78 side choice it changes are kept in settings().
class TTStripsF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultGoToRecords = WindowResults::Yes;

    explicit TTStripsF(QWidget *parent = nullptr);
    ~TTStripsF() override;

    // The opening sequence, run each time the window is shown: no blanks,
    // the 78 side question (when asked for), the print list, the active
    // print setting, the preview.
    void prepareStrips();

    // Print commands. printWithDialog opens the print dialog; printOn is
    // what follows it (also for any paged device); printToPdf writes a file.
    // Each then asks whether to unmark the printed records (and closes the
    // window on Yes). They return whether the strips were printed.
    void printWithDialog();
    bool printOn(QPagedPaintDevice *device);
    bool printToPdf(const QString &fileName);
    void chooseFileAndPrintToPdf();

    // Blank strips before the first title strip (0..40): the list is rebuilt.
    void askForBlanks();
    void removeBlanks();
    void setBlanks(int blanks);
    int blanks() const { return m_blanks; }

    // "Print a Jukebox...": instead of the marked records, every record of
    // the type at one location, in slot order with blank strips for its
    // empty slots (strips/PrintQueue.h). chooseJukebox asks which;
    // showJukebox builds the list, tells the notices (shared slots, slots
    // beyond the number of selections, records left out) and shows the
    // strips; false (with a message) when the jukebox has no record of the
    // type, and the window stays as it was. "Print Marked Records" goes
    // back. After printing a jukebox the marks are not offered for
    // unmarking: they did not choose what was printed.
    void chooseJukebox();
    bool showJukebox(const QString &name);
    void showMarkedRecords();
    const QString &jukebox() const { return m_jukebox; }
    static QString jukeboxNote(const QString &name, int records, int emptySlots);

    // Title strips <-> settings strips.
    void toggleSettingsStrips();
    bool showingTitleStrips() const { return m_showTitles; }
    bool queueHasRows() const { return m_hasRows; }

    // "Change to 78 Strips" / "Change to 45 Strips".
    void changeRecordType();
    void goToRecords();

    // Print settings. The page control edits the values; every edit re-lays
    // the strips out and sets the changed flag, which enables "Save Print
    // Settings" and "Restore Print Settings" and makes closing the window
    // save (preference "AutoSave") or ask.
    bool settingsChanged() const { return m_changed; }
    bool writeSettingsFile();          // writes the active setting's file
    bool savePrintSettings();          // "Save Print Settings": write, reload the hidden copy
    void saveSettingsUnderNewName();   // "Save Print Settings As...": TNewPSetF
    bool saveSettingsAs(const QString &name); // the new setting name + ".p45"/".p78" becomes active
    void restoreSavedSettings();       // "Restore Print Settings": unsaved changes are dropped
    void reloadPrintSettings();
    void openPrintSettingsList();      // "Print Settings": TPrintSettingsF
    // "Use Setting": the type's active setting becomes fileName.
    void useSetting(const QString &recordType, const QString &fileName);
    void chooseBackground();           // "Change" on the "Graphics" page
    StripSettingsPages *settingsPages() const { return m_pages; }

    // "Show Button Captions" / "Hide Button Captions" (kept in SLX6.ini,
    // [TStrips] "ShowButtons").
    void setShowButtons(bool on);
    bool showButtons() const { return m_showButtons; }

    // Picks a new background when the setting's picture is missing.
    void setMissingPictureChooser(MissingPictureChooser chooser) { m_chooser = std::move(chooser); }

    const StripSettings &stripSettings() const { return m_settings; }
    const QList<StripRow> &printList() const { return m_rows; }
    // Strips of the print list holding a line too long for the strip even
    // condensed; the window says so under the preview.
    int overlongStrips() const { return m_overlong; }
    static QString overlongNote(int strips);
    PagePreview *preview() const { return m_preview; }
    QMenuBar *menuBar() const { return m_menuBar; }

    // Closing in any way (Close, Go to Records, after printing) first saves
    // or offers to save unsaved print setting changes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void loadPrintSettings();
    void layOutStrips();
    void rebuildQueue();
    // quiet: no message about an empty list (when going back to it).
    bool readQueue(QStringList *notices = nullptr, bool quiet = false);
    void settingsEdited();
    void setChanged(bool changed);
    void updateCaption();
    void updateMenus();
    bool afterPrinting();
    void clearPrintList();

    StripSettings m_settings;
    MissingPictureChooser m_chooser;
    StripPictures m_pictures;
    QList<StripRow> m_rows;
    QList<StripRow> m_samples;
    int m_blanks = 0;
    QString m_jukebox;          // the jukebox shown; empty: the marked records
    QString m_lastJukebox;      // preset of the next "Print a Jukebox"
    int m_jukeboxRecords = 0;
    int m_emptySlots = 0;
    bool m_hasRows = false;
    int m_overlong = 0;
    bool m_showTitles = true;
    bool m_opened = false;
    bool m_changed = false;
    bool m_showButtons = false;
    QList<QToolButton *> m_toolButtons;
    QAction *m_buttons = nullptr;
    // Where the title strips were when the settings strips were shown.
    int m_savedPage = 1;
    int m_savedZoom = 1; // PagePreview::Zoom
    int m_savedPercent = 100;

    PagePreview *m_preview = nullptr;
    StripSettingsPages *m_pages = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_note78 = nullptr;
    QLabel *m_overlongNote = nullptr;
    QLabel *m_jukeboxNote = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_printMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QAction *m_changeType = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_restore = nullptr;
    QAction *m_printSettings = nullptr;
    QToolButton *m_saveButton = nullptr;
    QToolButton *m_restoreButton = nullptr;
    QAction *m_print = nullptr;
    QAction *m_printPdf = nullptr;
    QAction *m_addBlanks = nullptr;
    QAction *m_removeBlanks = nullptr;
    QAction *m_printJukebox = nullptr;
    QAction *m_printMarked = nullptr;
    QAction *m_wholePage = nullptr;
    QAction *m_pageWidth = nullptr;
    QList<QAction *> m_percents;
    QAction *m_priorPage = nullptr;
    QAction *m_nextPage = nullptr;
    QAction *m_settingsStrips = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
};

// Opens the Title Strips window modally; returns its result
// (TTStripsF::ResultGoToRecords: open the Records window next).
int showTitleStripsWindow(QWidget *parent);
