#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Jukebox slots: the order of the strips of one jukebox and the blank
// strips that keep a sheet in line with the selection panel.
//
// A record's `SLOT` (up to 10 characters) is its position in the jukebox
// named by its `LOCATION`. Slots compare in natural order: numbers as
// numbers ("2" before "10"), letter-and-number slots by letter, then
// number ("A1", "A2", "A10", "B1"), case ignored; a slot left blank comes
// after every other.

// One record as the slot order sees it.
struct SlotRecord
{
    qint64 key = 0;      // RLOC: the order of records that compare equal
    QString location;    // LOCATION
    QString slot;        // SLOT
    QString stripArtist; // DISPARTIST: the order of records without a slot
    QString name;        // how a message names the record ("ARTIST: SONG")
};

namespace SlotOrder {

// <0, 0 or >0: a before, with or after b; blank slots after the others.
// Slots that compare 0 ("A1", "a01") are the same position.
int compare(const QString &a, const QString &b);

// Where a slot lies in its series: the text before its closing number
// (letters folded, blanks dropped) and that number. "A10" is number 10 of
// series "a", "7" number 7 of the plain numbers (empty series). A slot
// that does not end in a number (or is blank) has number -1.
struct Position
{
    QString series;
    qint64 number = -1;
    bool numbered() const { return number >= 0; }
};
Position position(const QString &slot);

// The records in jukebox slot order: by location (case ignored; records
// without a location after the others), then by slot; records without a
// slot come after the others of their location in title strip artist order
// (case ignored); records that still compare equal keep their key order.
void sort(QList<SlotRecord> &records);

} // namespace SlotOrder

// A sheet of one jukebox. The records (all of one location) are put in
// slot order; every slot number missing between two slots of one series
// ("4" between "3" and "5", "A3" between "A2" and "A4") gets a blank
// position, so the strips line up with the panel. With a number of
// selections (above 0), the plain numbers run on to that number, blanks
// filling the end, and a plain-numbered slot above it is named in beyond
// (it prints after the others, with no blanks before it). Records that
// share a slot are named in duplicates and take positions one after the
// other.
struct JukeboxPlan
{
    QList<int> positions; // index into the records, or -1 for an empty slot
    int emptySlots = 0;
    QStringList duplicates;
    QStringList beyond;
    QString error; // the slots lie too far apart; positions is empty
};

// Empty slots on one sheet plan are bounded: a jukebox panel has far
// fewer selections.
inline constexpr int kMaxJukeboxPositions = 10000;

JukeboxPlan planJukebox(const QList<SlotRecord> &records, int selections, const QString &jukebox);
