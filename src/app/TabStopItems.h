#pragma once

#include "app/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The record entry fields of the tab stops and uppercase settings, in the
// order and groups the "Tab Stops and Uppercase Settings" window shows them.
// The one table behind the [User Settings] keys (TabStops::keys), that
// window, and the Records window's editors (applyTabStopsAndCase).
//
// Each item has a tab-stop flag. A text item has its own uppercase flag, or
// follows another item's flag (the window shows a note instead of a box);
// a non-text item has none.
struct TabStopItem
{
    enum class Custom { None, Text1, Text2, Text3, Date1, Date2, Logical1, Logical2, Number1, Number2, Number3 };

    QString group;         // "General Info", ...
    QString label;         // "Record Number", ... (custom items: the user's field name, see labelFor)
    const char *tabKey;    // "RecNumTab"
    bool TabStops::*tab;
    const char *capsKey;   // "LocationCaps"; nullptr when the item has no box of its own
    bool TabStops::*caps;  // nullptr likewise
    QString note;          // shown instead of the uppercase box: "Line 1", "A Side", "Artist"; empty for non-text
    QString hint;          // the note's hint: "Uses Song Line 1 setting", ..., "Non-text item"
    Custom custom = Custom::None;
    // The Records window editors (objectName) the item governs: the Tab key
    // visits them when the tab flag is on; text editors take capital letters
    // when upperCase is on.
    QStringList editors;
    bool TabStops::*upperCase = nullptr; // caps, or the flag of the item it follows; nullptr for non-text

    bool hasCaps() const { return caps != nullptr; }
};

// The six groups, in order.
const QStringList &tabStopGroups();
// The 36 items, group by group.
const QList<TabStopItem> &tabStopItems();
// The label shown for an item: the custom field's current name for custom items.
QString tabStopLabel(const TabStopItem &item, const CustomFieldNames &names);

// "Group Changes": every tab-stop flag (36), or every uppercase flag (15).
void setAllTabStops(TabStops &t, bool on);
void setAllUppercase(TabStops &t, bool on);
