#pragma once

#include "app/WindowResults.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The windows of the program's areas, as the main panel opens them.
//
// Each area's developer registers a factory that creates the area's window
// (see wireAreaWindows() in AppWiring.cpp). The main panel creates the
// window when the user asks for it, places it (for the windows whose
// position is kept in SLX6.ini), shows it modally, writes its position
// back and frees it. An area without a registered window does nothing.
//
// Windows ask for the next window through their result code:
//   Records window:     done(WindowResults::Yes) opens the Title Strips window,
//                       done(WindowResults::Artists) opens the Artists window;
//   Title Strips window: done(WindowResults::Yes) opens the Records window;
// and through the session flags (openRecordsAfter, restart, ...).
namespace AreaWindows {

enum class Area { Records, TitleStrips, Reports, Labels, Artists, Locations, Preferences, Utilities, Backup, Restore };

// The codes themselves live in app/WindowResults.h, below the windows.

using Factory = std::function<QDialog *(QWidget *parent)>;

// Registers (or, with an empty factory, removes) the window of an area.
void setFactory(Area area, Factory factory);
bool available(Area area);
// A new window of the area, owned by the caller; nullptr when none is registered.
QDialog *create(Area area, QWidget *parent);

QString areaName(Area area);

} // namespace AreaWindows
