#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the Locations window shows and edits of a location besides its
// name: the machine, its address and comments.
struct LocationDetails
{
    QString name;      // JUKENAME
    QString make;      // MAKE
    QString model;     // MODEL
    QString serialNo;  // SERIALNO
    QString recType;   // RECTYPE: "45", "78" or what the user typed
    int capacity = 0;  // CAPACITY, 0 to 100000
    QString address;   // MLOCATION, several lines
    QString comments;  // MCOMMENTS, several lines
    int selections = 0; // SELECTIONS: a jukebox's number of selections, 0 when not given

    bool operator==(const LocationDetails &) const = default;
};

namespace LocationDetailsOps {

constexpr int MaxCapacity = 100000;
constexpr int MaxSelections = 10000;

// The details of the first location with exactly that name (a name that
// is not in the list gives empty details with the name).
LocationDetails read(const QSqlDatabase &db, const QString &name);

// Every location's details, in name order (letter case ignored).
QList<LocationDetails> readAll(const QSqlDatabase &db);

// Writes the details of the location named details.name, each text cut to
// its column's width, the capacity kept within 0 to MaxCapacity and the
// number of selections within 0 to MaxSelections (0 is stored as empty). A
// failed statement is shown as an error and gives false.
bool save(const QSqlDatabase &db, const LocationDetails &details);

} // namespace LocationDetailsOps
