#pragma once

#include "app/Settings.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// The records' info lines that show the record label, refilled after the
// label of records changed (a label rename or case change).
namespace LabelInfoLines {

// Which sides' info lines are built from the label field (one field at
// index 0, or two fields with either at index 0).
bool sideUsesLabel(int style, int index1, int index2);

// Refills INFOA and/or INFOB, where that side shows the label, of the
// records the condition selects (a WHERE fragment over allow-listed columns
// with its bound values; empty = every record), with the record rules' own
// info line computation. Runs inside the caller's transaction; returns
// false (the database's message in *error) when a statement fails.
bool rebuild(const QSqlDatabase &db, const InfoSettings &info, const QString &where, const QVariantList &values,
             QString *error = nullptr);

} // namespace LabelInfoLines
