#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ProgramFolders;
struct Settings;

// The import of a version 5 installation (folder L, its data in L/Data):
// the 45 and 78 record files "rec45.dbf"/"rec78.dbf" (53 fields each, taken
// over by position), the locations "stylano.dbf", the main and the printer
// and title strip settings, and the picture folders.
namespace Version5Import {

constexpr int RecordFieldCount = 53;

// The default installation folders under the stand-in for drive C: "SL5"
// (when it holds a Data folder), "Program Files/SL5", "Program Files (x86)/SL5".
QString findFolder(const QString &driveRoot);

// What an installation folder holds.
struct Survey
{
    bool dataFolder = false;
    bool records45 = false;
    bool records78 = false;
    bool locations = false;
    bool settings = false;  // any of "cardset.dbf", "sl45.ini", "sl78.ini"
    bool images = false;    // any of "45 Strips", "78 Strips", "Stars"
};
Survey survey(const QString &folder);
QString dataFolder(const QString &folder);

// The message when the Data folder is missing.
QString noDataFolderMessage(const QString &folder);
// Empty when the record file of the speed ("45"/"78") can be imported;
// otherwise the message to show.
QString checkRecordFile(const QString &folder, const QString &speed);

// The file name part of a version 5 picture path ("C:\SL5\45 Strips\Blue.bmp").
QString fileNameOnly(const QString &path);

struct Choices
{
    bool records45 = false;
    bool records78 = false;
    bool locations = false;
    bool replaceLocations = true;  // else add to them
    bool settings = false;
    bool images = false;
    bool overwriteImages = true;   // else pictures of the same name are kept
    bool replaceExisting = false;  // delete the records first
    QDate today = QDate::currentDate();
};

struct Result
{
    bool ok = false;
    int records = 0;         // records imported (both speeds)
    int locations = 0;
    int withoutArtist = 0;   // 78 records with no artist at all: not imported
    int cutValues = 0;
    int pictures = 0;        // picture files copied
    int picturesKept = 0;    // existing pictures not overwritten
    QString error;
};

// The whole import. The records and locations change in one transaction
// (nothing changes when a step fails); then the settings files are written
// and the pictures copied. The record rules run in bulk-change mode. The
// user's version 5 files are only read. The safety copy is the caller's
// step.
Result importInstallation(const QSqlDatabase &db, const QString &folder, const Choices &choices, Settings &settings,
                          const ProgramFolders &folders);

} // namespace Version5Import
