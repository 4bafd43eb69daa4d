#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The fields an import fills: one staging column of IMPORTDATA each, and the
// assignment of file columns to them that the field page of an import
// wizard (or the command line) makes. Shared by the CSV, DBF and Discogs
// imports.
namespace ImportFields {

// The staging fields, in the order a data line is staged.
enum Field {
    ArtistA, ArtistB, TitleA1, TitleB1, TitleA2, TitleB2, Location, Label, MfgId, Condition, Style,
    ReleaseA, ChartA, ReleaseB, ChartB, FileA, FileB, Rpm,
    FieldCount
};

struct FieldInfo
{
    Field field;
    const char *control;  // the assignment list on the field page ("CbArtistA")
    const char *caption;  // its label ("A Side Artist")
    const char *staging;  // the IMPORTDATA column ("ARTISTA")
    const char *record;   // the recs column it ends in ("ARTISTA")
};

// Every field, indexed by Field.
const std::array<FieldInfo, FieldCount> &fields();
// The field with that staging name (any letter case), nullopt when none.
std::optional<Field> fieldForStagingName(const QString &name);

// The list items of an assignment list: "<Not Imported>" and the column
// names, so that item k is column k. The RPM list has "<45 RPM>" and
// "<78 RPM>" after "<Not Imported>", so that item k above 2 is column k - 2.
QString notImported();
QStringList columnListItems(const QStringList &header);
QStringList rpmListItems(const QStringList &header);

// What the field page chose.
struct Assignment
{
    // The file column (from 1) of each field; 0 when not imported. The RPM
    // field's column is used only when fixedSpeed is empty.
    std::array<int, FieldCount> column{};
    QString fixedSpeed;          // "45" or "78" for every record; empty to read a column
    bool artistsCombined = false; // one column holds both artists (ArtistB not imported)
    bool splitArtists = false;    // the combined column is split at artistSeparator
    QString artistSeparator = QStringLiteral("/");

    bool assigned(Field f) const { return column[f] > 0; }
    // The RPM list's item index: 0 nothing, 1 "<45 RPM>", 2 "<78 RPM>",
    // column + 2 for a column.
    int rpmItemIndex() const;
    void setRpmItemIndex(int index);
};

// Whether the required fields are assigned: a speed (fixed or a column),
// the A side artist, the A and B side title line 1, and the B side artist
// unless the artists are combined; combined and split artists need a
// separator that is not blank.
bool requiredFieldsComplete(const Assignment &a);

// The speed of a record as collectors write it: "45", "45 rpm", "45RPM",
// "78", "33 1/3", or the size of the disc: 7" (45), 10" (78), 12" (33), with
// "shellac" meaning 78 and "LP" 33 ("10\" shellac", "7 inch"). Returns
// "45", "78" or "33"; empty when the text cannot be read as a speed.
QString readSpeed(const QString &text);

// The command line's field list: one staging name per file column, in
// column order, separated by commas; "-" skips a column. Names may repeat
// no field. nullopt with *error set for an unknown or repeated name.
std::optional<Assignment> parseFieldList(const QString &list, QString *error);

} // namespace ImportFields
