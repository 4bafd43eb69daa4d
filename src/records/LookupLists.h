#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The look-up lists behind the Records window's boxes: the artist names,
// record labels, music styles, conditions and locations. The table and
// column of each list are fixed here; no caller names one.
enum class LookupList { Artists, Labels, Styles, Conditions, Locations };

// The list's values (blank ones left out), sorted without regard to case.
QStringList lookupListValues(const QSqlDatabase &db, LookupList list);

// What became of a value typed into a look-up box.
enum class LookupAdd { Added, AlreadyListed, Blank, Failed };

// Adds a typed value to its list unless it is blank or already there (in
// any letter case). The artist list is filled through the record rules
// (which ask for the artist's file name), so it is refused here.
LookupAdd addLookupValue(const QSqlDatabase &db, LookupList list, const QString &value, QString *error = nullptr);

class DataSet;

// A value of a record's look-up column (LABEL, STYLE, CONDITION, LOCATION)
// and the list it belongs in.
struct LookupValue {
    LookupList list;
    QString value;
};

// The non-blank look-up values of the record being saved that this edit
// changed: the ones that may be new to their lists.
QList<LookupValue> changedLookupValues(const DataSet &record);
