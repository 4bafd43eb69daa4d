/*
 * Builds the song list: it reads the list's options from the Preferences section of the settings
 * file, collects the songs of a set of records, and lays them out as a two-column banded report.
 * The fetch that takes a choice index turns the location choices into a set of record rows and
 * passes them to the row-based fetch. That fetch makes one line per non-blank side, ordered by
 * title or artist, and sorts the lines case-insensitively. pageSetup and report take their sizes
 * from the same per-paper geometry, so the columns, frames and text stay aligned.
 */
#include "records/SongList.h"

#include "app/Settings.h"
#include "platform/IniFile.h"
#include "records/ListReport.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const QString kPreferences = QStringLiteral("Preferences");

// Song text sizes by paper: column pitch, text width, frame width (inches).
struct SongGeometry {
    double paperWidth;
    double paperHeight;
    double columnPitch;
    double textWidth;
    double frameWidth;
};

// Any paper value other than A4 uses the Letter sizes.
SongGeometry geometry(SongList::Paper paper)
{
    // The gap between framed columns is the pitch minus the frame width: A4 gives 3.7 - 3.6667 ≈
    // 0.033 in, and Letter gives 3.8 - 3.7708 ≈ 0.029 in.
    if (paper == SongList::A4)
        return {8.27, 11.69, 3.7, 3.5625, 3.6667};
    return {8.5, 11.0, 3.8, 3.6667, 3.7708};
}

// Each song takes one band 0.25 in high, with 0.03 in between bands.
constexpr double kBandHeight = 0.25;
constexpr double kBandGap = 0.03;
constexpr double kSongPointSize = 10;

} // namespace

SongList::Options SongList::Options::load(const QString &dataFolder)
{
    const IniFile ini(settingsFilePath(dataFolder));
    Options o;
    o.frame = ini.readBool(kPreferences, QStringLiteral("SongFrame"), true);
    o.order = ini.readInteger(kPreferences, QStringLiteral("SongListOrder"), BySongTitle);
    o.paper = ini.readInteger(kPreferences, QStringLiteral("SongListPaper"), Letter);
    // Out-of-range values in the file fall back to title order and Letter paper, so a stored 5
    // becomes BySongTitle.
    if (o.order != BySongTitle && o.order != ByArtistName)
        o.order = BySongTitle;
    if (o.paper != Letter && o.paper != A4)
        o.paper = Letter;
    return o;
}

bool SongList::Options::save(const QString &dataFolder) const
{
    IniFile ini(settingsFilePath(dataFolder));
    // Using &= means all three writes are attempted even after one fails, and the result is false
    // if any of them failed.
    bool ok = ini.writeBool(kPreferences, QStringLiteral("SongFrame"), frame);
    ok &= ini.writeInteger(kPreferences, QStringLiteral("SongListOrder"), order);
    ok &= ini.writeInteger(kPreferences, QStringLiteral("SongListPaper"), paper);
    return ok;
}

SongList::SongList(QSqlDatabase db) : m_db(std::move(db)) {}

QStringList SongList::locationChoices() const
{
    // The two fixed entries come first, so fetch's choice 0 and 1 mean them and location names
    // start at index 2. Blank names are skipped, and a failed query leaves just the two fixed
    // entries.
    QStringList out = {QString::fromLatin1(CurrentGridChoice), QString::fromLatin1(AllLocationsChoice)};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT JUKENAME FROM LOCATIONS ORDER BY rowid"))) {
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (!name.trimmed().isEmpty())
                out << name;
        }
    }
    return out;
}

QList<SongList::Song> SongList::fetch(int choice, const QString &choiceText, const RecordRows &gridRows,
                                      Order order, QString *error) const
{
    // A negative index is treated like the current grid. Any index above 1 filters on choiceText
    // rather than the index, matched case-insensitively.
    if (choice <= 0)
        return fetch(gridRows, order, error);
    if (choice == 1)
        return fetch(RecordRows::all(), order, error);
    return fetch(RecordRows::ofFilter(QStringLiteral("LOCATION = ? COLLATE NOCASE"), {choiceText}), order, error);
}

QList<SongList::Song> SongList::fetch(const RecordRows &rows, Order order, QString *error) const
{
    QList<QVariantList> read;
    QList<Song> songs;
    // Each row read here is used as r[0] = record location, then SONGA, ARTISTA, SONGB and ARTISTB
    // in the order requested.
    if (!readRecordRows(m_db, rows,
                        {QStringLiteral("SONGA"), QStringLiteral("ARTISTA"), QStringLiteral("SONGB"),
                         QStringLiteral("ARTISTB")},
                        &read, error))
        return songs;
    const QString sep = QString::fromLatin1(Separator);
    // A blank artist leaves the song alone with no separator. With ByArtistName, song "Moon" and
    // artist "The Comets" give "The Comets - Moon".
    auto line = [&](const QString &song, const QString &artist) {
        if (artist.trimmed().isEmpty())
            return song;
        return order == ByArtistName ? artist + sep + song : song + sep + artist;
    };
    songs.reserve(read.size() * 2);
    for (const QVariantList &r : std::as_const(read)) {
        const qint64 rloc = r[0].toLongLong();
        // Side 0 reads r[1] and r[2] (side A), and side 1 reads r[3] and r[4] (side B).
        for (int side = 0; side < 2; ++side) {
            const QString song = r[1 + 2 * side].toString();
            if (song.trimmed().isEmpty())
                continue; // no song on this side
            songs << Song{rloc, line(song, r[2 + 2 * side].toString())};
        }
    }
    // stable_sort keeps the read order for lines that differ only in case or are identical.
    std::stable_sort(songs.begin(), songs.end(), [](const Song &a, const Song &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return songs;
}

QString SongList::gridListTitle(bool filtered, const QString &filterText)
{
    const QString text = filterTitleText(filterText);
    // An unfiltered grid, or a filter whose text comes out empty, gets the generic title.
    if (!filtered || text.isEmpty())
        return QStringLiteral("Grid Song List");
    return text;
}

QString SongList::heading(const QString &name, Order order)
{
    return QStringLiteral("Song List for ") + name
         + (order == ByArtistName ? QStringLiteral(" - By Artist") : QStringLiteral(" - By Song Title"));
}

QString SongList::footer(int count)
{
    return QStringLiteral("Number of Songs: ") + QString::number(count);
}

BandPageSetup SongList::pageSetup(Paper paper)
{
    const SongGeometry g = geometry(paper);
    BandPageSetup s;
    s.paperSize = {g.paperWidth, g.paperHeight};
    // The column pair is centred on the paper: Letter gives (8.5 - 7.6) / 2 = 0.45 in, so the
    // columns start at 0.45 in and 4.25 in.
    const double left = (g.paperWidth - 2 * g.columnPitch) / 2;
    s.columnLefts = {left, left + g.columnPitch};
    s.columnWidth = g.frameWidth;
    s.topMargin = 0.95;
    s.bottomMargin = 0.8;
    s.bandHeight = kBandHeight;
    s.bandGap = kBandGap;
    // The left column fills to the bottom of the page before the right one starts.
    s.order = BandPageSetup::Order::DownThenAcross;
    return s;
}

BandReport SongList::report(const QList<Song> &songs, const QString &heading, Paper paper, bool frame)
{
    const SongGeometry g = geometry(paper);
    const BandPageSetup setup = pageSetup(paper);
    const QFont font = listFont(kSongPointSize);
    // The inset centres the text in the frame: Letter gives (3.7708 - 3.6667) / 2 ≈ 0.052 in.
    const double inset = (g.frameWidth - g.textWidth) / 2;
    // Capturing by value copies songs and the geometry into the lambda, so the report can build
    // rows after this call returns.
    auto rows = [=](int i, QList<BandElement> &out) {
        if (frame)
            out << BandElement::rectangle(QRectF(0, 0, g.frameWidth, kBandHeight)).named(QStringLiteral("frame"));
        // The text sits 0.05 in below the band top and is elided to the text width so that it
        // stays inside its column.
        out << BandElement::textLine(inset, 0.05, g.textWidth, elideToWidth(songs[i].text, font, g.textWidth), font)
                   .named(QStringLiteral("song"));
    };
    ListPageDecoration decoration;
    decoration.heading = heading;
    // The count is of sides, not records, since a record can give two lines.
    decoration.footer = footer(int(songs.size()));
    return makeListReport(setup, int(songs.size()), rows, decoration);
}
