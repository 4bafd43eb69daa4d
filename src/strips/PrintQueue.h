#pragma once

#include "strips/StripRow.h"

#include <QList>
#include "app/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The title strip print queue. Records are marked for printing in `recs`
// (`print`, with `pnum` copies); buildPrintList turns the marked records of
// one record type into the print list `TSPRINT`, one row per strip in print
// order, leading blank strips first. The strip report walks that list.

// How the queue is built; the window fills it from the settings.
struct PrintQueueOptions
{
    QString recordType = QStringLiteral("45"); // "45" or "78"
    int blanks = 0;       // blank strips first, 0..40
    int side78 = 2;       // 78 strips: 0 A side only, 1 B side only, 2 both sides
    int order = 0;        // "TSPrintOrder": 0 title strip artist, 1 as entered, 2 artist and title,
                          // 3 jukebox slot (location, then slot: strips/SlotOrder.h)
    bool noStripsMessage = true; // "NoStrips": tell the user when nothing is marked
    // A jukebox (a location's name, exactly as the records hold it): instead
    // of the marked records, every record of the type at that location,
    // marked or not, one strip each (both sides of a 78 by the side
    // choice), in slot order with blank strips for its empty slots. The
    // blanks above still come first. Nothing is shown to the user: the
    // caller reports the notices and an empty jukebox.
    QString jukebox;
};

struct PrintQueueResult
{
    bool ok = false;       // false: the database refused (error says why)
    bool hasRows = false;  // at least one record of the type is marked
    int strips = 0;        // rows written to TSPRINT, blanks included
    QString error;
    // A jukebox: its records of the type, the blank positions of its empty
    // slots, and what the user should know before printing (slots shared
    // by records, slots beyond its number of selections, records of the
    // other type left out).
    int records = 0;
    int emptySlots = 0;
    QStringList notices;
};

inline constexpr int kMaxBlankStrips = 40;
// Copies of one record on the print list: a record's `pnum` below 1 (or
// empty) counts as 1, above 20 as 20.
inline constexpr int kMinPrintCopies = 1;
inline constexpr int kMaxPrintCopies = 20;

// The information shown when no record of the type is marked.
QString noMarkedRecordsMessage();
// The information shown when a jukebox holds no record of the type.
QString emptyJukeboxMessage(const QString &recordType, const QString &jukebox);

// The names of the locations, for choosing a jukebox (case ignored order).
QStringList jukeboxNames(const QSqlDatabase &db = Database::connection());

// Empties `TSPRINT` and fills it from the marked records of the record type:
// the blanks, then each record `pnum` times (kept within 1..20) in the
// chosen order. A 45 row copies both sides; a 78 record gives an A-side
// row and/or a B-side row by the side choice, each side written into the
// A-side columns. Star positions are 0 when the record prints no stars.
// With options.jukebox, the records of that location instead (see above);
// a name that no location and no record has is an error.
// One transaction: on failure TSPRINT keeps its old rows.
PrintQueueResult buildPrintList(const PrintQueueOptions &options,
                                 const QSqlDatabase &db = Database::connection());

// The rows of `TSPRINT` in the order they were written.
QList<StripRow> readPrintList(const QSqlDatabase &db = Database::connection(),
                               QString *error = nullptr);

// Empties `TSPRINT`, the print list work table, once the strips are printed.
bool clearPrintList(const QSqlDatabase &db = Database::connection(), QString *error = nullptr);

// The sample rows of `DEMO` for the settings strips.
QList<StripRow> readSampleRows(const QSqlDatabase &db = Database::connection(),
                             QString *error = nullptr);

// After printing: when ask is on (preference "ShowAfterPrintDialog"), asks
// whether to unmark every record of the type and close the window; on Yes
// clears `print` of the type's records and returns true (close the window).
// Returns false when nothing was unmarked.
bool offerToUnmarkPrinted(const QString &recordType, bool ask,
                          const QSqlDatabase &db = Database::connection());

// The print copies of many records at once.
enum class PrintCopiesScope { AllRecords, MarkedRecords, WorkMarkedRecords /* WHERE domodify */ };
bool SetPrintCopies(PrintCopiesScope scope, int copies,
                    const QSqlDatabase &db = Database::connection(), QString *error = nullptr);
