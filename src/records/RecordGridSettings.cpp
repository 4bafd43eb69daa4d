/*
 * Moves the Records grid's look between a RecordGridSettings value and the ini file. load reads
 * each field from its section and key, using the fallback given in the call, and save writes the
 * same keys back. The style index is checked against the list of grid style sheets, so a stored
 * index that has no scheme falls back to the first one.
 */
#include "records/RecordGridSettings.h"

#include "platform/GridStyleSheet.h"
#include "platform/IniFile.h"

namespace {
const QString kStyle = QStringLiteral("RecGridStyle");
const QString kCustomize = QStringLiteral("Customize");
} // namespace

RecordGridSettings RecordGridSettings::load(const IniFile &ini)
{
    RecordGridSettings s;
    s.gridStyleIndex = ini.readInteger(kStyle, QStringLiteral("GridStyleIndex"), 0);
    // A negative index, or one at or past the end, falls back to 0. For example, 7 with five style
    // sheets gives 0.
    if (s.gridStyleIndex < 0 || s.gridStyleIndex >= recordGridStyleSheets().size())
        s.gridStyleIndex = 0;
    s.autoHeightHeader = ini.readBool(kCustomize, QStringLiteral("AutoHeightHeader"), false);
    s.autoHeightRow = ini.readBool(kCustomize, QStringLiteral("AutoHeightRow"), false);
    s.showInstBar = ini.readBool(kCustomize, QStringLiteral("ShowInstBar"), true);
    s.filterPosTop = ini.readBool(kCustomize, QStringLiteral("FilterPosTop"), false);
    // qMax turns a negative stored key into 0, which means there is no record to return to.
    s.lastRecord = qMax(0, ini.readInteger(QStringLiteral("Records"), QStringLiteral("LastRLOC"), 0));
    return s;
}

bool RecordGridSettings::save(IniFile &ini) const
{
    // The && chain stops at the first failed write, so the keys after it are not written and false
    // is returned.
    return ini.writeInteger(kStyle, QStringLiteral("GridStyleIndex"), gridStyleIndex)
           && ini.writeBool(kCustomize, QStringLiteral("AutoHeightHeader"), autoHeightHeader)
           && ini.writeBool(kCustomize, QStringLiteral("AutoHeightRow"), autoHeightRow)
           && ini.writeBool(kCustomize, QStringLiteral("ShowInstBar"), showInstBar)
           && ini.writeBool(kCustomize, QStringLiteral("FilterPosTop"), filterPosTop)
           && ini.writeInteger(QStringLiteral("Records"), QStringLiteral("LastRLOC"), int(lastRecord));
}
