#pragma once

#include <QList>
#include <QString>

// The record columns an info line can be filled from, in the order the info
// line settings index them (0 "Record Label" label, 1 "Cat #" mfg_id, ...).
struct InfoField
{
    int index;
    QString label;  // shown to the user
    QString column; // column of recs
};

const QList<InfoField> &infoFields();
// The column for an index; empty when the index is outside the list.
QString infoFieldColumn(int index);
// The separator of a two-field info line: 0 a blank, 1 " - ", 2 ", ",
// 3 "/"; anything else a blank.
QString infoLineSeparator(int sep);
