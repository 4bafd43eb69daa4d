#pragma once

#include "app/Settings.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QPushButton;

// "Tab Stops and Uppercase Settings": which record entry fields the Tab and
// Enter keys visit and which ones force capital letters.
//
// The Preferences window opens it with
//   if (TTabStopsF::edit(programFolders().data, this))
//       ... re-apply settings().tabStops to the Records window
// OK ("Save") stores the boxes into settings().tabStops and "SLX6.ini"
// (SaveTabStops); Cancel reloads the flags from "SLX6.ini" (LoadTabStops).
//
// Check boxes are named "Cb" + key ("CbRecNumTab", "CbLocationCaps").
class TTabStopsF : public QDialog
{
    Q_OBJECT
public:
    explicit TTabStopsF(QWidget *parent = nullptr);

    // Shows the flags of t, labelling the custom items with names.
    // "Save" starts disabled.
    void load(const TabStops &t, const CustomFieldNames &names);
    // The flags as the boxes show them.
    TabStops flags() const;

    QCheckBox *tabBox(const char *key) const;
    QCheckBox *capsBox(const char *key) const;
    QPushButton *saveButton() const { return m_save; }

    // The whole round: shows the dialog over settings(), then saves or
    // reloads. Returns true when the user saved.
    static bool edit(const QString &dataFolder, QWidget *parent = nullptr);
    // What the two answers do to the program's settings.
    static bool saveFlags(const TabStops &flags, const QString &dataFolder, Settings &s = settings());
    static void dropChanges(const QString &dataFolder, Settings &s = settings());

public Q_SLOTS:
    void setAllTabStops(bool on);  // "Tab Stop at All Items" / "Clear All Tab Stops"
    void setAllUppercase(bool on); // "Uppercase  on All Items" / "Clear Uppercase on All Items"

protected:

private:
    void changed();

    QHash<QString, QCheckBox *> m_tabs;  // by key
    QHash<QString, QCheckBox *> m_caps;  // by key
    QList<QLabel *> m_customLabels;      // in the order of the custom items
    QPushButton *m_save;
};
