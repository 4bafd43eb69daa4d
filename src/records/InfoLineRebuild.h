#pragma once

#include "app/Settings.h"

#include <QSqlDatabase>

// Which sides' info lines are to be rebuilt in every record.
struct InfoLineSides
{
    bool a = false;
    bool b = false;
    bool any() const { return a || b; }
    bool operator==(const InfoLineSides &) const = default;
};

// Info line styles (InfoSettings::infoAStyle, infoBStyle).
inline constexpr int kInfoManual = 0;
inline constexpr int kInfoOneField = 1;
inline constexpr int kInfoTwoFields = 2;

// What changing the info line settings means for the records, per side,
// before any question: a side that is (still) filled from fields needs
// rebuilding when its style, fields or separator changed; a side that stays
// manual needs nothing. A side turned manual is not included: whether its
// lines are cleared is the user's choice (askInfoLineRebuild).
InfoLineSides infoLinesToRebuild(const InfoSettings &before, const InfoSettings &after);

// The questions after the info line window's OK:
//  - for each side turned manual, "... Do you want to clear the existing
//    A Side Info data?" (Yes clears that side);
//  - when any side is then to be rebuilt, "Click YES to update all
//    records ..."; No leaves the records alone (nothing is returned).
InfoLineSides askInfoLineRebuild(const InfoSettings &before, const InfoSettings &after);

// Fills INFOA and/or INFOB of every record from the
// settings, as saving each record would (the record save rule's info line
// builder); a manual side is emptied. One transaction: all records or none.
// Returns false (the database's message in *error) when the update failed.
bool rebuildInfoLines(const InfoSettings &info, InfoLineSides sides, const QSqlDatabase &db, QString *error = nullptr);

// The whole round after OK: questions, rebuild, then "The Info Lines update
// is finished." (or the database's message as an error). Returns true when
// records were changed: the caller refreshes its grid and preview.
bool updateInfoLines(const InfoSettings &before, const InfoSettings &after, const QSqlDatabase &db);
