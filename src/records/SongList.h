#pragma once

#include "app/Database.h"
#include "platform/BandReport.h"
#include "records/BulkCommand.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The song list (window TSongsF): every side of the chosen records as one
// line "title - artist" or "artist - title", sorted, printed in two columns.
class SongList
{
public:
    enum Order { BySongTitle = 0, ByArtistName = 1 };
    enum Paper { Letter = 0, A4 = 1 };

    struct Song {
        qint64 rloc = 0;
        QString text;
    };

    // [Preferences] of "SLX6.ini": read when the window opens, written when
    // it closes.
    struct Options {
        bool frame = true;   // "SongFrame"
        int order = BySongTitle; // "SongListOrder"
        int paper = Letter;  // "SongListPaper"
        static Options load(const QString &dataFolder);
        bool save(const QString &dataFolder) const;
    };

    static constexpr const char *CurrentGridChoice = "Current Grid Records";
    static constexpr const char *AllLocationsChoice = "All Locations";
    static constexpr const char *Separator = " - ";

    explicit SongList(QSqlDatabase db = Database::connection());

    // "Current Grid Records", "All Locations", then every location name in
    // the order of the LOCATIONS table.
    QStringList locationChoices() const;

    // The songs of the chosen entry of locationChoices(): the grid's rows for
    // the first, every record for the second, the records of that location
    // for the others. A side whose title is blank is left out.
    QList<Song> fetch(int choice, const QString &choiceText, const RecordRows &gridRows, Order order,
                      QString *error = nullptr) const;
    // The songs of the given records (the lines of the list, sorted).
    QList<Song> fetch(const RecordRows &rows, Order order, QString *error = nullptr) const;

    // The list title of the current grid: "Grid Song List" without a filter,
    // otherwise the filter text (without its surrounding brackets).
    static QString gridListTitle(bool filtered, const QString &filterText);
    // "Song List for " + name + " - By Artist" / " - By Song Title".
    static QString heading(const QString &name, Order order);
    // "Number of Songs: " + count.
    static QString footer(int count);

    // The printed list: two columns on Letter or A4, with or without a frame
    // around each song.
    static BandPageSetup pageSetup(Paper paper);
    static BandReport report(const QList<Song> &songs, const QString &heading, Paper paper, bool frame);

private:
    QSqlDatabase m_db;
};
