#pragma once

#include "app/Settings.h"
#include "app/ui/AreaWindows.h"

#include <QPointer>
#include <QWidget>

class LinkLabel;
class QLabel;

// The main panel: the program's hub. At its first show it runs start-up;
// each of its labels opens one area of the program (the number of a label
// is its tag); the line at the bottom explains the label under the mouse.
// Closing it saves the settings and ends the program.
class TSLPanelF : public QWidget
{
    Q_OBJECT
public:
    // Label numbers.
    enum Tag {
        TagRecords = 1,
        TagStrips = 2,
        TagReports = 3,
        TagLabels = 4,
        TagArtists = 5,
        TagLocations = 6,
        TagPreferences = 7,
        TagUtilities = 8,
        TagHelp = 9,
        TagAbout = 10,
        TagExit = 11,
        TagBackup = 13,
        TagRestore = 14,
        TagStylano = 19,
        TagMaker = 20,
    };

    explicit TSLPanelF(QWidget *parent = nullptr);
    ~TSLPanelF() override;

    // The running program's panel, for windows that hand work back to it.
    static TSLPanelF *instance();

    // The splash window to close 2.5 seconds after start-up.
    void setSplash(QWidget *splash);

    // The hint of a label number; empty for a number without one.
    static QString hintFor(int tag);
    // What the labels do: one handler for all of them.
    void openLinkedArea(int tag);
    void labelEnter(int tag);
    void labelLeave();
    QString infoText() const;

    // Runs start-up (again, after data files were replaced). Errors are
    // shown; the panel stays open. Returns whether every step ran.
    bool runStartUp();
    bool settingsLoaded() const { return m_settingsLoaded; }

    // The window openers.
    void showRecordsWindow();
    void showTitleStripsWindow();
    void showReportsWindow();
    void showLabelsWindow();
    void showArtistsWindow();
    void showLocationsWindow();
    void showPreferencesWindow();
    void showUtilitiesWindow();
    void showBackupWindow();
    void showRestoreWindow();
    void showAboutWindow();

Q_SIGNALS:
    // The panel has closed for good: the program ends.
    void closedForGood();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildInterface();
    LinkLabel *addLabel(LinkLabel *label, const char *name, int tag);
    void firstShow();
    void askWelcome();
    int showArea(AreaWindows::Area area, const SettingsWindow *placed);

    QLabel *m_info = nullptr;
    QPointer<QWidget> m_splash;
    bool m_shownOnce = false;
    bool m_settingsLoaded = false;
};
