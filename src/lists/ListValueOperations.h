#pragma once

#include "lists/ListPrintouts.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The reference lists whose values records store as text: the locations
// (LOCATIONS, recs.LOCATION), the record labels (LABELS, recs.LABEL), the
// conditions (CONDITIONS, recs.CONDITION) and the music styles (STYLES,
// recs.STYLE). Each list's value can be the default of new records, kept
// in settings().prefs; the operations here keep that default in step with
// the list (the caller saves the settings).
//
// Every operation that writes runs in one transaction with bound values:
// all of it is written or, when a statement fails, nothing (the failure is
// shown as an error and the operation returns false). Values are compared
// exactly as stored, letter case included, as the records store them.
// Questions and messages go through Prompter::current().
enum class ListKind { Locations, Labels, Conditions, Styles };

struct ListKindInfo
{
    QString table;        // LOCATIONS, LABELS, ...
    QString valueColumn;  // JUKENAME, LABEL, ...
    QString recordColumn; // recs column holding the value
    int width = 0;        // width of the value in the list and the records
    QString plural;       // "Labels", used in the case change question
    QString singular;     // "location", "record label", ... in messages
    QString modifyDone;   // completion texts, without the preference hint
    QString deleteDone;
    QString caseDone;
};

const ListKindInfo &listKindInfo(ListKind kind);

// The default value of new records for the list (settings().prefs).
QString &listDefault(ListKind kind);

namespace ListOps {

// Refills the info lines showing the label of the records a condition
// selects (a WHERE fragment with its bound values; empty = every record),
// inside the caller's transaction; false with the message in *error when it
// fails. The record rules supply it (LabelInfoLines::rebuild with the
// current info settings); used by the record label operations only.
using InfoLineRefill =
    std::function<bool(const QSqlDatabase &db, const QString &where, const QVariantList &values, QString *error)>;

// Renames or case changes touching at least this many records take a safety
// copy first.
constexpr int SafetyCopyRecords = 100;

// The list's values in the order of its index (letter case ignored).
QStringList values(const QSqlDatabase &db, ListKind kind);

// Counts the records holding the value.
int recordCount(const QSqlDatabase &db, ListKind kind, const QString &value);

// The Delete page's lines: artista + ": " + songa of the records holding the
// value, by artist and A side; noRecordsLines() when there are none.
QStringList recordLines(const QSqlDatabase &db, ListKind kind, const QString &value);
QStringList noRecordsLines();

// The records holding the value, by A side artist and title, for the
// records page and its printout.
QList<ListPrintouts::RecordLine> recordsWith(const QSqlDatabase &db, ListKind kind, const QString &value);

// The list's entry equal to value in any letter case, other than the entry
// `except` (exactly as stored); a null string when there is none.
QString listedAs(const QSqlDatabase &db, ListKind kind, const QString &value, const QString &except = QString());

// Adds a value (trimmed, cut to the list's width). A blank value is refused,
// and so is a value the list holds already in any letter case (the message
// names the entry).
bool addValue(const QSqlDatabase &db, ListKind kind, const QString &value);

// Renames the list entry `oldValue` to `newValue` (trimmed); a name another
// entry holds in any letter case is refused like addValue's. With
// updateRecords the records holding the old value take the new one and, for
// record labels, their info lines that show the label are rebuilt. A
// renamed default stays the default under its new name. A rename that
// changes many records takes a safety copy of the data in `home` first.
// The task-complete message follows while the preference is on.
bool renameValue(const QSqlDatabase &db, ListKind kind, const QString &oldValue, const QString &newValue,
                 bool updateRecords, const QString &home, const InfoLineRefill &refill = {});

// The question Delete asks; the value is shown as the user typed it.
QString deleteQuestion(const QString &value, bool withRecords);

// Asks deleteQuestion, then deletes the list entry and, with withRecords,
// exactly the records holding the value (after a safety copy when there are
// any). A deleted default is emptied and the user is told.
bool deleteValue(const QSqlDatabase &db, ListKind kind, const QString &value, bool withRecords,
                 const QString &home);

// Modify Case: every value of the list and of the records in upper case,
// proper case (ProperCase) or lower case; for record labels the info lines
// showing the label are rebuilt. Asks first (the info-line question for
// labels; the task confirmation while that preference is on) and takes a
// safety copy. The default follows its own value into the new case.
// Proper case saves each record it changes through the record rules
// (rewrite, supplied by them: modification date, info lines); without one
// the records take the new case by a plain statement like the other two.
enum class CaseChange { Upper, Proper, Lower };
using RecordRewrite = std::function<bool(const QSqlDatabase &db, const QString &column,
                                         const std::function<QString(const QString &)> &transform, QString *error)>;
QString changedCase(const QString &value, CaseChange change);
bool changeCase(const QSqlDatabase &db, ListKind kind, CaseChange change, const QString &home,
                const InfoLineRefill &refill = {}, const RecordRewrite &rewrite = {});

} // namespace ListOps
