#pragma once

#include "app/Settings.h"

class QWidget;

// Applies the tab stops and capital letters of the settings to the record
// editors found under form by objectName, as the tab-stop item table
// (app/TabStopItems) lists them: an editor the Tab key visits takes focus
// from Tab and click, another from a click only; a text editor whose flag is
// on gets the "caps" property the editors read to force capital letters.
// Editors that are not there are passed over.
void applyTabStopsAndCase(QWidget *form, const TabStops &tabStops);
