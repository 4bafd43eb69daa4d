#pragma once

class IniFile;

// How the Records grid looks, as kept in "SLX6.ini": the colour scheme
// ([RecGridStyle] "GridStyleIndex") and the [Customize] switches.
struct RecordGridSettings
{
    int gridStyleIndex = 0;       // into recordGridStyleSheets()
    bool autoHeightHeader = false;
    bool autoHeightRow = false;
    bool showInstBar = true;
    bool filterPosTop = false;    // false: the filter bar at the bottom

    // An index outside the scheme list reads as 0.
    static RecordGridSettings load(const IniFile &ini);
    bool save(IniFile &ini) const;
};
