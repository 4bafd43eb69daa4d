#pragma once

#include <QHash>
#include <QObject>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

// What the Records window's commands are enabled, captioned and shown by.
struct RecordCommandState
{
    bool editing = false;      // the record table is in insert or edit
    bool inserting = false;    // a new record is being entered
    bool gridPage = true;      // the grid page is shown
    bool hasRow = false;       // a record is shown or being entered
    bool filtered = false;     // the grid has a filter
    int selected = 0;          // selected grid rows
    bool printMarked = false;  // the record's print mark
    bool buttonCaptions = false;
    bool locatePanel = false;
    bool filterBarOnTop = false;
    QString artistA;           // the record's artists, for "Filter on"
    QString artistB;
};

// The commands of the Records window: one QAction per command, shared by
// its menu entry, its tool button (QToolButton::setDefaultAction) and its
// pop-up menu entry, and enabled in one place (update()). The window
// connects each action's triggered signal to what it runs.
//
// Action names: the menu entry's (MnSave, MnAddRec, ...), or Pm... for the
// commands only the pop-up menu has. Two pop-up entries show a command of
// the menus in their own words or only on the grid page: PmClearFilter
// (Clear Filter) and PmPrint (the print mark); each triggers the command's
// action and takes its enabled state from it.
class RecordCommands : public QObject
{
    Q_OBJECT
public:
    explicit RecordCommands(QWidget *window);

    QAction *action(const char *name) const;
    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *toolsMenu() const { return m_tools; }
    QMenu *titleStripsMenu() const { return m_gridMenus.value(QStringLiteral("Title Strips")); }
    QMenu *popup() const { return m_popup; }
    // The tool bar (TbRecords) with the "n Selected" box (EdSelected).
    QWidget *toolBar() const { return m_toolBar; }
    QLineEdit *selectedBox() const { return m_selectedBox; }

    // Enables, captions and shows every command for the state.
    void update(const RecordCommandState &state);
    // Tool buttons with or without captions; the tool bar's height.
    int showButtonCaptions(bool on);

private:
    QAction *add(const char *name, const QString &text);
    QAction *addToMenu(QMenu *menu, const char *name, const QString &text);
    void buildActions();
    void buildMenuBar();
    void buildToolBar();
    void buildPopup();

    QWidget *m_window;
    QHash<QString, QAction *> m_actions;
    QMenuBar *m_menuBar = nullptr;
    QHash<QString, QMenu *> m_gridMenus; // enabled on the grid page only
    QMenu *m_tools = nullptr;
    QMenu *m_popup = nullptr;
    QWidget *m_toolBar = nullptr;
    QLineEdit *m_selectedBox = nullptr;
    QList<QToolButton *> m_toolButtons;
};
