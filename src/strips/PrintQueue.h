#pragma once

#include "strips/StripRow.h"

#include <QList>
#include "app/Database.h"

#include <QSqlDatabase>
#include <QString>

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
    int order = 0;        // "TSPrintOrder": 0 title strip artist, 1 as entered, 2 artist and title
    bool noStripsMessage = true; // "NoStrips": tell the user when nothing is marked
};

struct PrintQueueResult
{
    bool ok = false;       // false: the database refused (error says why)
    bool hasRows = false;  // at least one record of the type is marked
    int strips = 0;        // rows written to TSPRINT, blanks included
    QString error;
};

inline constexpr int kMaxBlankStrips = 40;
// Copies of one record on the print list: a record's `pnum` below 1 (or
// empty) counts as 1, above 20 as 20.
inline constexpr int kMinPrintCopies = 1;
inline constexpr int kMaxPrintCopies = 20;

// The information shown when no record of the type is marked.
QString noMarkedRecordsMessage();

// Empties `TSPRINT` and fills it from the marked records of the record type:
// the blanks, then each record `pnum` times (kept within 1..20) in the
// chosen order. A 45 row copies both sides; a 78 record gives an A-side
// row and/or a B-side row by the side choice, each side written into the
// A-side columns. Star positions are 0 when the record prints no stars.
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
