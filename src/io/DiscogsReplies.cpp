/*
 * Reads the API's JSON with QJsonDocument, checking the shape each reply needs before filling
 * anything. objectOf is the common gate, and idOf turns any id that is not a number into 0, which
 * callers reject. release assembles a record from the artists list, the track list, the title, the
 * first label, the formats and the images, preferring track data over the title. collectionPage
 * builds a line shaped like the collection export for each release and hands it to
 * DiscogsImport::releaseOfLine, so both import paths share one set of rules. queryOf decides from
 * typed text whether a release is fetched by number or searched by catalogue number.
 */
#include "io/DiscogsReplies.h"

#include "app/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace DiscogsReplies {

namespace {

std::optional<QJsonObject> objectOf(const QByteArray &json)
{
    // A parse error, or a top level that is an array or a scalar, gives nullopt.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

qint64 idOf(const QJsonValue &value)
{
    // An id given as a string, or missing, reads as 0; every caller rejects it with its id <= 0
    // test.
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

// The artists of a list joined as the service shows them: "A & B",
// "A, B", "A Feat. B", "A / B".
QString joinedArtists(const QJsonArray &artists)
{
    // The join of the last artist is ignored. An empty or "," join gives ", ", and any other join
    // is set between blanks, so [{"Bobby Lewis (2)", "&"}, {"X"}] becomes "Bobby Lewis & X".
    QString text;
    for (qsizetype i = 0; i < artists.size(); ++i) {
        const QJsonObject a = artists.at(i).toObject();
        text += DiscogsImport::withoutServiceNumber(a.value(QLatin1String("name")).toString());
        if (i + 1 == artists.size())
            break;
        const QString join = a.value(QLatin1String("join")).toString().trimmed();
        text += join.isEmpty() || join == QLatin1String(",") ? QStringLiteral(", ")
                                                              : QLatin1Char(' ') + join + QLatin1Char(' ');
    }
    return text.trimmed();
}

// A split single names its two artists joined by "/": the A side's and the
// B side's. Any other list is the artist of both sides.
std::pair<QString, QString> sideArtists(const QJsonArray &artists)
{
    // The first "/" join splits the list: the artists up to and including it make the A side, and
    // the rest make the B side. For example, [Ann "/", Bob] gives ("Ann", "Bob"); the "/"
    // disappears because it is the join of the A list's last artist.
    for (qsizetype i = 0; i + 1 < artists.size(); ++i) {
        if (artists.at(i).toObject().value(QLatin1String("join")).toString().trimmed() == QLatin1String("/")) {
            QJsonArray a, b;
            for (qsizetype k = 0; k < artists.size(); ++k)
                (k <= i ? a : b).append(artists.at(k));
            return {joinedArtists(a), joinedArtists(b)};
        }
    }
    const QString all = joinedArtists(artists);
    return {all, all};
}

// "Vinyl, 7\", 45 RPM, Single": every format's name, descriptions and text.
QString formatText(const QJsonArray &formats)
{
    QStringList parts;
    for (const QJsonValue &f : formats) {
        const QJsonObject o = f.toObject();
        parts << o.value(QLatin1String("name")).toString();
        for (const QJsonValue &d : o.value(QLatin1String("descriptions")).toArray())
            parts << d.toString();
        parts << o.value(QLatin1String("text")).toString();
    }
    // Empty names, descriptions and texts are removed before joining; speedOfFormat reads the
    // result.
    parts.removeAll(QString());
    return parts.join(QLatin1String(", "));
}

QString yearOf(const QJsonObject &o)
{
    // A Released value holding a year wins; otherwise "year", as a number or a string, is used. A
    // 0 or missing year gives empty text, so released "0" with year 1958 gives "1958".
    const QString fromReleased = DiscogsImport::yearOfReleased(o.value(QLatin1String("released")).toString());
    if (!fromReleased.isEmpty())
        return fromReleased;
    const QJsonValue year = o.value(QLatin1String("year"));
    const int y = year.isDouble() ? year.toInt() : year.toString().toInt();
    return y > 0 ? QString::number(y) : QString();
}

enum class Side { None, A, B };

Side sideOfPosition(const QString &position)
{
    // "A", "A1", "A2b" and "1" are the A side.
    static const QRegularExpression a(QStringLiteral("^(A[0-9]*[a-z]?|1)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression b(QStringLiteral("^(AA[0-9]*|B[0-9]*[a-z]?|2)$"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QString p = position.trimmed();
    // The B pattern is tried first because the case-insensitive A pattern would also match "AA".
    // "B", "B2a" and "2" match too, in either letter case; anything else, such as "C1", is neither
    // side.
    if (b.match(p).hasMatch())
        return Side::B;
    if (a.match(p).hasMatch())
        return Side::A;
    return Side::None;
}

struct Track
{
    QString title, artist;
    // Set only when the track's title is not empty.
    bool found = false;
};

// The first A side and the first B side track of the list.
std::pair<Track, Track> sideTracks(const QJsonArray &tracklist)
{
    Track a, b;
    for (const QJsonValue &value : tracklist) {
        const QJsonObject t = value.toObject();
        // A track without "type_" counts as a track; entries of any other type are skipped.
        const QString type = t.value(QLatin1String("type_")).toString(QStringLiteral("track"));
        if (type != QLatin1String("track"))
            continue;
        Track *side = nullptr;
        switch (sideOfPosition(t.value(QLatin1String("position")).toString())) {
        case Side::A: side = &a; break;
        case Side::B: side = &b; break;
        case Side::None: break;
        }
        // The first titled track of each side wins. A match with an empty title leaves found
        // false, so a later track of that side can still fill it.
        if (!side || side->found)
            continue;
        side->title = t.value(QLatin1String("title")).toString().trimmed();
        side->artist = joinedArtists(t.value(QLatin1String("artists")).toArray());
        side->found = !side->title.isEmpty();
    }
    return {a, b};
}

QString imageOf(const QJsonArray &images)
{
    QString first;
    for (const QJsonValue &value : images) {
        const QJsonObject i = value.toObject();
        const QString uri = i.value(QLatin1String("uri")).toString();
        const QUrl url(uri);
        // Only http and https addresses are kept. The first "primary" one is returned at once;
        // otherwise the first usable one is returned, or empty text when there is none.
        if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
            continue;
        if (i.value(QLatin1String("type")).toString() == QLatin1String("primary"))
            return uri;
        if (first.isEmpty())
            first = uri;
    }
    return first;
}

std::pair<QString, QString> titlesOf(const QString &title)
{
    // Splits at the first "/" only; a title without one has an empty B side.
    const qsizetype at = title.indexOf(QLatin1Char('/'));
    if (at < 0)
        return {title.trimmed(), QString()};
    return {title.left(at).trimmed(), title.mid(at + 1).trimmed()};
}

} // namespace

std::optional<Release> release(const QByteArray &json, int capitals)
{
    const std::optional<QJsonObject> doc = objectOf(json);
    if (!doc)
        return std::nullopt;
    const QJsonObject &o = *doc;
    Release r;
    r.id = idOf(o.value(QLatin1String("id")));
    // A reply without a positive numeric id or a string title is not a release.
    if (r.id <= 0 || !o.value(QLatin1String("title")).isString())
        return std::nullopt;

    DiscogsPaste::Release &f = r.fields;
    std::tie(f.artist, r.artistB) = sideArtists(o.value(QLatin1String("artists")).toArray());
    const auto [trackA, trackB] = sideTracks(o.value(QLatin1String("tracklist")).toArray());
    const auto [titleA, titleB] = titlesOf(o.value(QLatin1String("title")).toString());
    // Track titles take precedence over the halves of the release title, for each side separately.
    f.sideA = trackA.found ? trackA.title : titleA;
    f.sideB = trackB.found ? trackB.title : titleB;
    // bSideFound is false only when neither the track list nor the title gave a B side.
    r.bSideFound = !f.sideB.isEmpty();
    // A split single may name each side's artist on its track only.
    if (!trackA.artist.isEmpty())
        f.artist = trackA.artist;
    // The B side artist is the B track's own artists. Failing that, it is the A track's artists
    // when the release list gave no artist at all. Otherwise the release list's value is kept.
    if (!trackB.artist.isEmpty())
        r.artistB = trackB.artist;
    else if (!trackA.artist.isEmpty() && r.artistB.isEmpty())
        r.artistB = trackA.artist;

    const QJsonObject label = o.value(QLatin1String("labels")).toArray().first().toObject();
    f.label = DiscogsImport::withoutServiceNumber(label.value(QLatin1String("name")).toString());
    f.catNo = label.value(QLatin1String("catno")).toString().trimmed();
    // A catalogue number of "none", in any letter case, is cleared.
    if (f.catNo.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        f.catNo.clear();
    f.year = yearOf(o);
    // The first style only: the styles list holds one style per entry.
    f.style = o.value(QLatin1String("styles")).toArray().first().toString().trimmed();
    r.rpm = DiscogsImport::speedOfFormat(formatText(o.value(QLatin1String("formats")).toArray()));
    r.imageUrl = imageOf(o.value(QLatin1String("images")).toArray());

    DiscogsPaste::applyCapitals(f, capitals);
    // artistB lies outside DiscogsPaste::Release, so applyCapitals does not reach it; it is
    // upper-cased here at the same preference levels as the A side artist.
    if (capitals == PreferenceValues::ArtistAndSongs || capitals == PreferenceValues::AllTextItems)
        r.artistB = r.artistB.toUpper();
    return r;
}

QString SearchHit::listText() const
{
    QStringList parts{title};
    for (const QString &s : {label, catNo, format, year})
        if (!s.isEmpty())
            parts << s;
    // Empty parts are left out, but the title never is: title "X - Y", label "Sun", catNo "209"
    // and year "1956" give "X - Y – Sun – 209 – 1956".
    return parts.join(QStringLiteral(" \u2013 "));
}

std::optional<QList<SearchHit>> searchHits(const QByteArray &json)
{
    const std::optional<QJsonObject> doc = objectOf(json);
    if (!doc || !doc->value(QLatin1String("results")).isArray())
        return std::nullopt;
    // A string is used as it stands. An array keeps its strings, drops duplicates, then gives
    // either its first entry or all of them joined with ", ".
    auto firstOrJoined = [](const QJsonValue &v, bool firstOnly) {
        if (v.isString())
            return v.toString();
        QStringList parts;
        for (const QJsonValue &s : v.toArray())
            if (s.isString())
                parts << s.toString();
        parts.removeDuplicates();
        return firstOnly ? parts.value(0) : parts.join(QLatin1String(", "));
    };
    QList<SearchHit> hits;
    for (const QJsonValue &value : doc->value(QLatin1String("results")).toArray()) {
        const QJsonObject o = value.toObject();
        // A hit with no "type" counts as a release; hits of any other type, and hits without a
        // positive id, are skipped.
        const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("release"));
        SearchHit hit;
        hit.id = idOf(o.value(QLatin1String("id")));
        if (type != QLatin1String("release") || hit.id <= 0)
            continue;
        hit.title = o.value(QLatin1String("title")).toString();
        hit.label = firstOrJoined(o.value(QLatin1String("label")), true);
        hit.catNo = o.value(QLatin1String("catno")).toString();
        hit.format = firstOrJoined(o.value(QLatin1String("format")), false);
        const QJsonValue year = o.value(QLatin1String("year"));
        // The year may come as a number or as text; text is kept as it is.
        hit.year = year.isDouble() ? QString::number(year.toInt()) : year.toString();
        hits << hit;
    }
    return hits;
}

std::optional<CollectionPage> collectionPage(const QByteArray &json, int capitals)
{
    const std::optional<QJsonObject> doc = objectOf(json);
    if (!doc)
        return std::nullopt;
    const QJsonObject pagination = doc->value(QLatin1String("pagination")).toObject();
    const QJsonValue releases = doc->value(QLatin1String("releases"));
    if (!pagination.value(QLatin1String("page")).isDouble() || !pagination.value(QLatin1String("pages")).isDouble()
        || !releases.isArray())
        return std::nullopt;
    CollectionPage page;
    page.page = pagination.value(QLatin1String("page")).toInt();
    page.pages = pagination.value(QLatin1String("pages")).toInt();
    // Page numbers start at 1; a negative page count is refused.
    if (page.page < 1 || page.pages < 0)
        return std::nullopt;

    // The values a line of the collection export holds, in its columns.
    DiscogsImport::Columns columns;
    // These columns match the order of the line built below, replacing the export's defaults
    // (Released is column 8 there and 5 here).
    columns.catNo = 0;
    columns.artist = 1;
    columns.title = 2;
    columns.label = 3;
    columns.format = 4;
    columns.released = 5;
    for (const QJsonValue &value : releases.toArray()) {
        const QJsonObject info = value.toObject().value(QLatin1String("basic_information")).toObject();
        // A single release without a string title rejects the whole page.
        if (!info.value(QLatin1String("title")).isString())
            return std::nullopt;
        const QJsonObject label = info.value(QLatin1String("labels")).toArray().first().toObject();
        // Catalogue number and label come from the first label only.
        const QStringList line{label.value(QLatin1String("catno")).toString(),
                               joinedArtists(info.value(QLatin1String("artists")).toArray()),
                               info.value(QLatin1String("title")).toString(),
                               label.value(QLatin1String("name")).toString(),
                               formatText(info.value(QLatin1String("formats")).toArray()),
                               yearOf(info)};
        page.releases << DiscogsImport::releaseOfLine(line, columns, capitals);
    }
    return page;
}

Query queryOf(const QString &typed)
{
    Query q;
    const QString text = typed.trimmed();
    // Blank text leaves releaseId at 0 and catNo empty.
    if (text.isEmpty())
        return q;
    // Up to 12 digits, optionally after "r" or "R" and inside square brackets: "[r12345]" gives
    // 12345.
    static const QRegularExpression number(QStringLiteral("^\\[?r?([0-9]{1,12})\\]?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = number.match(text);
    if (m.hasMatch()) {
        q.releaseId = m.captured(1).toLongLong();
        return q;
    }
    const QUrl url = QUrl::fromUserInput(text);
    static const QRegularExpression page(QStringLiteral("(^|/)release/([0-9]{1,12})(-[^/]*)?/?$"));
    // QUrl::fromUserInput adds a scheme to an address typed without one. The path must end in
    // release/<number>, with an optional "-slug" and slash, for its number to be used.
    if (text.contains(QLatin1String("discogs.com/"), Qt::CaseInsensitive) && url.isValid()) {
        m = page.match(url.path());
        if (m.hasMatch())
            q.releaseId = m.captured(2).toLongLong();
        return q; // another page of the site: neither
    }
    // Any other text is searched as a catalogue number, trimmed but otherwise as typed.
    q.catNo = text;
    return q;
}

} // namespace DiscogsReplies
