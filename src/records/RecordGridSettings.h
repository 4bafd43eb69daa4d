#pragma once

#include <QtGlobal>

class IniFile;

// How the Records grid looks, as kept in "SLX6.ini": the colour scheme
// ([RecGridStyle] "GridStyleIndex"), the [Customize] switches, and the
// record it was left on.
struct RecordGridSettings
{
    int gridStyleIndex = 0;       // into recordGridStyleSheets()
    bool autoHeightHeader = false;
    bool autoHeightRow = false;
    bool showInstBar = true;
    bool filterPosTop = false;    // false: the filter bar at the bottom
    // The record the window showed when it closed ([Records] "LastRLOC"),
    // shown again when it reopens; 0 for none.
    qint64 lastRecord = 0;

    // An index outside the scheme list reads as 0.
    static RecordGridSettings load(const IniFile &ini);
    bool save(IniFile &ini) const;
};
