#pragma once

#include "io/DiscogsImport.h"
#include "io/DiscogsPaste.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The JSON replies of the Discogs API read into what a record needs: a
// release (GET /releases/{id}), the hits of a catalogue number search
// (GET /database/search) and one page of a user's collection
// (GET /users/{name}/collection/folders/{id}/releases). A reply that is not
// the API's shape gives nullopt.
namespace DiscogsReplies {

// A release as the Look Up on Discogs window shows it.
struct Release
{
    qint64 id = 0;
    // Artist (A side), sides, label, catalogue number, year and style, as
    // the paste gives them.
    DiscogsPaste::Release fields;
    QString artistB;  // the B side artist: the A side's unless a split single
    QString rpm;      // "45", "78" or "33" from the formats
    QString imageUrl; // the primary picture; empty when the release has none
    bool bSideFound = true; // false: no B side in the track list or title
};

// What the look-up window hands to the new record: the fields as the
// collector left them, the speed and the release's picture (null: none).
struct LookedUp
{
    DiscogsPaste::Release fields;
    QString artistB;
    QString rpm;
    QImage picture;
};

// The release of a reply; capitals is the capitalisation preference.
std::optional<Release> release(const QByteArray &json, int capitals);

struct SearchHit
{
    qint64 id = 0;
    QString title; // "Artist - Title" as the service writes it
    QString label, catNo, year, format;

    // One line for the list to choose from.
    QString listText() const;
};

std::optional<QList<SearchHit>> searchHits(const QByteArray &json);

struct CollectionPage
{
    int page = 0;
    int pages = 0;
    QList<DiscogsImport::Release> releases;
};

// A collection page; each release goes through the same rules as a line of
// the collection export (artists and titles split at "/", the speed of the
// format, the year, the capitalisation preference).
std::optional<CollectionPage> collectionPage(const QByteArray &json, int capitals);

// What the collector typed in the look-up window.
struct Query
{
    qint64 releaseId = 0; // a release number, or the number in a release page address
    QString catNo;        // otherwise a catalogue number to search for
};
// "12345", "r12345", "[r12345]" and addresses such as
// "https://www.discogs.com/release/12345-Some-Title" give the release
// number; any other text is a catalogue number. Blank text gives neither.
Query queryOf(const QString &typed);

} // namespace DiscogsReplies
