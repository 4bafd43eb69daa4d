#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

// "Print Settings": chooses the print setting to use, or deletes one. It
// lists the setting files of one record type in the data folder, never the
// active one; the File menu switches between the 45 and 78 settings.
//
//   TPrintSettingsF dialog(settings().recordType, this);
//   if (dialog.exec() == QDialog::Accepted)
//       use(dialog.listedType(), dialog.selection());
//
// The active setting names come from settings() ("45PrintName",
// "78PrintName"); the dialog changes nothing there itself.
class TPrintSettingsF : public QDialog
{
    Q_OBJECT
public:
    explicit TPrintSettingsF(const QString &recordType, QWidget *parent = nullptr);

    static QString noneAvailableText() { return QStringLiteral("              <None Available>"); }

    QString listedType() const { return m_type; }  // "45" or "78"
    QString selection() const { return m_selection; } // a file name, or empty
    QListWidget *list() const { return m_list; }

    // The commands of the buttons and the File menu.
    void select(const QString &fileName);
    void useSetting();      // "Use Setting": closes with OK
    void deleteSelection(); // asks, deletes the file, lists again
    void switchType();      // "Change to 78 Printer Settings" / "Change to 45 Printer Settings"

private:
    void refresh();
    void updateCommands();
    QString activeFile() const;

    QString m_type;
    QString m_selection;
    QLabel *m_current;
    QListWidget *m_list;
    QPushButton *m_use;
    QMenuBar *m_menuBar;
    QAction *m_useAction;
    QAction *m_deleteAction;
    QAction *m_switchAction;
};
