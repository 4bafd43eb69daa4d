/*
 * Tests the online side of the Discogs import. DiscogsReplies turns release, search and
 * collection-page JSON into record fields and reads what a collector types into a release number
 * or a catalogue number. DiscogsClient sends requests to a local DiscogsTestServer, which checks
 * headers, failure messages, rate-limit waits and cancellation. DiscogsCollection reads a user's
 * collection one page at a time into releases that DiscogsImport::stageReleases then stages. The
 * last test covers the token and address kept in the settings. Fixtures are recorded replies with
 * a {BASE} mark for addresses; localOptions shortens timeouts, waits and attempts so the retry
 * tests finish quickly, and fetch waits on the event loop for the callback of the asynchronous
 * get.
 */
#include "app/Settings.h"
#include "io/DiscogsClient.h"
#include "io/DiscogsCollection.h"
#include "io/DiscogsImport.h"
#include "io/DiscogsReplies.h"

#include "DiscogsTestServer.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every {BASE} in the recorded reply is replaced with base, so picture addresses in expected
// values can be written with that base.
QByteArray recorded(const char *name, const QByteArray &base = "https://i.discogs.test")
{
    QFile f(TempHome::fixture(QStringLiteral("io/discogs/") + QLatin1String(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll().replace("{BASE}", base);
}

// waitCapMs 300 cuts every rate-limit wait to at most 300 ms, and attempts 3 gives the three
// requests the busy case counts.
DiscogsClient::Options localOptions(const DiscogsTestServer &server, const QString &token = QString())
{
    DiscogsClient::Options o;
    o.base = QUrl(server.base());
    o.token = token;
    o.timeoutMs = 5000;
    o.waitCapMs = 300;
    o.attempts = 3;
    return o;
}

// get answers through a callback, so the event loop runs until done is set or 10 seconds pass; on
// a timeout the test fails and the default Reply is returned.
DiscogsClient::Reply fetch(DiscogsClient &client, const QString &path)
{
    DiscogsClient::Reply result;
    bool done = false;
    client.get(path, QUrlQuery(), [&](const DiscogsClient::Reply &r) {
        result = r;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << path.toStdString();
    return result;
}

// Every message Qt writes while the object lives.
struct MessageLog
{
    // Static because the handler is a lambda without captures, turned into a plain function
    // pointer, so it can only reach static data.
    static inline QStringList lines;
    QtMessageHandler previous;
    MessageLog()
    {
        lines.clear();
        // While the log lives, messages go only to lines and are not passed on; the destructor
        // puts back the handler installed before.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            lines << text;
        });
    }
    ~MessageLog() { qInstallMessageHandler(previous); }
};

using PV = PreferenceValues;

} // namespace

// Each case reads one recorded release with one capitalisation preference; the expected fields
// follow the order given in the comment on expected.
TEST(DiscogsReplies, ReleasesGiveTheFieldsOfARecord)
{
    struct Case
    {
        const char *fixture;
        int capitals;
        QStringList expected; // artist, B artist, side A, side B, label, cat no, year, style, speed, picture
    };
    const Case cases[] = {
        {"release-45.json", PV::NoCapitals,
         {"Fats Ravizi", "Fats Ravizi", "Blue Monday", "What's The Reason I'm Not Pleasing You", "Imperial", "X5417",
          "1957", "Rock & Roll", "45", "https://i.discogs.test/images/front.jpeg"}},
        {"release-45.json", PV::ArtistAndSongs,
         {"FATS RAVIZI", "FATS RAVIZI", "BLUE MONDAY", "WHAT'S THE REASON I'M NOT PLEASING YOU", "Imperial", "X5417",
          "1957", "Rock & Roll", "45", "https://i.discogs.test/images/front.jpeg"}},
        // 10" shellac, sides numbered 1 and 2, the year from "year" alone
        {"release-78.json", PV::NoCapitals,
         {"Vozoz Zarodir", "Vozoz Zarodir", "Tutti Frutti", "Lonely Road", "Okeh", "4-6911", "1952", "Swing", "78", ""}},
        {"release-78.json", PV::AllTextItems,
         {"VOZOZ ZARODIR", "VOZOZ ZARODIR", "TUTTI FRUTTI", "LONELY ROAD", "OKEH", "4-6911", "1952", "SWING", "78",
          ""}},
        // a split single: each side's artist from its track; a heading between the sides
        {"release-split.json", PV::SongTitles,
         {"Lulu Fernway", "Dor Avuduviruve", "HEY THERE", "NIGHT TRAIN", "Jukebox Favourites", "JS-12", "1961", "Ballad",
          "45", "https://i.discogs.test/images/split.jpeg"}},
        // "(2)" taken off artists and label, "AA" is the B side, a secondary picture when there is no primary one
        {"release-artist2.json", PV::NoCapitals,
         {"Bobby Lewis & The Crowns", "Bobby Lewis & The Crowns", "Tossin' And Turnin'", "Oh Yes, I Love You",
          "Beltone", "Beltone 1002", "1961", "Rhythm & Blues", "45", "https://i.discogs.test/images/label.jpeg"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " capitals " + std::to_string(c.capitals));
        // release gives no value for a reply it cannot read, so ASSERT_TRUE stops the case before
        // r is used.
        const std::optional<DiscogsReplies::Release> r = DiscogsReplies::release(recorded(c.fixture), c.capitals);
        ASSERT_TRUE(r);
        const DiscogsPaste::Release &f = r->fields;
        EXPECT_EQ((QStringList{f.artist, r->artistB, f.sideA, f.sideB, f.label, f.catNo, f.year, f.style, r->rpm,
                               r->imageUrl}),
                  c.expected);
        // Every case here has a B side found in the reply.
        EXPECT_TRUE(r->bSideFound);
    }
}

TEST(DiscogsReplies, SidesComeFromTheTitleWhenTheTrackListHasNone)
{
    // With an empty track list the sides are taken from the title, split at " / ", and the shellac
    // 78 RPM format gives 78.
    const auto both = DiscogsReplies::release(R"({"id": 7, "title": "Rain Rain / Sunny Street", "tracklist": [],
        "formats": [{"name": "Shellac", "qty": "1", "descriptions": ["10\"", "78 RPM"]}]})",
                                              PV::NoCapitals);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->fields.sideA, "Rain Rain");
    EXPECT_EQ(both->fields.sideB, "Sunny Street");
    EXPECT_EQ(both->rpm, "78");

    // A title without " / " gives only side A, bSideFound is false, and an LP gives 33.
    const auto one = DiscogsReplies::release(
        R"({"id": 8, "title": "Moonlight Serenade", "formats": [{"name": "Vinyl", "descriptions": ["LP", "Album"]}]})",
        PV::NoCapitals);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->fields.sideA, "Moonlight Serenade");
    EXPECT_TRUE(one->fields.sideB.isEmpty());
    EXPECT_FALSE(one->bSideFound);
    EXPECT_EQ(one->rpm, "33");
}

TEST(DiscogsReplies, RepliesNotShapedLikeTheApiAreRefused)
{
    // Each body fails all three readers: empty text, HTML, a JSON array, an error object, an id
    // given as a string, JSON cut short, and a pagination object without a page count.
    const QByteArray bodies[] = {
        "",
        "<html><body>Service Unavailable</body></html>",
        "[]",
        R"({"message": "The requested resource was not found."})",
        R"({"id": "12", "title": "A / B"})",
        R"({"id": 12, "title": "A / B", "tracklist": [)",
        R"({"pagination": {"page": 1}, "releases": []})",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(DiscogsReplies::release(body, PV::NoCapitals));
        EXPECT_FALSE(DiscogsReplies::searchHits(body));
        EXPECT_FALSE(DiscogsReplies::collectionPage(body, PV::NoCapitals));
    }
}

TEST(DiscogsReplies, SearchHitsAndCollectionPages)
{
    // listText joins artist and sides, label, catalogue number, format and year with en dashes;
    // unlike the staged values, the label keeps its "(3)".
    const auto hits = DiscogsReplies::searchHits(recorded("search-catno.json"));
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->size(), 2);
    EXPECT_EQ(hits->at(0).id, 1204117);
    EXPECT_EQ(hits->at(0).listText(), QString::fromUtf8("Fats Ravizi - Blue Monday / What's The Reason \u2013 "
                                                        "Imperial (3) \u2013 X5417 \u2013 Vinyl, 7\", 45 RPM, Single "
                                                        "\u2013 1957"));

    QList<DiscogsImport::Release> all;
    for (const char *name : {"collection-page1.json", "collection-page2.json", "collection-page3.json"}) {
        // Every page reports three pages, and together they hold the seven releases of the
        // collection.
        const auto page = DiscogsReplies::collectionPage(recorded(name), PV::ArtistAndSongs);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->pages, 3);
        all += page->releases;
    }
    ASSERT_EQ(all.size(), 7);
    // Fields joined with "|" so each release is checked as one line.
    auto line = [](const DiscogsImport::Release &r) {
        return QStringList{r.artistA, r.artistB, r.titleA, r.titleB, r.label, r.catNo, r.released, r.rpm}.join('|');
    };
    EXPECT_EQ(line(all.at(0)), "FATS RAVIZI|FATS RAVIZI|BLUE MONDAY|WHAT'S THE REASON|Imperial|X5417|1957|45");
    EXPECT_EQ(line(all.at(1)), "VOZOZ ZARODIR|VOZOZ ZARODIR|TUTTI FRUTTI|LONELY ROAD|Okeh|4-6911|1952|78");
    EXPECT_EQ(line(all.at(3)), "BOBBY LEWIS|BOBBY LEWIS|TOSSIN' AND TURNIN'|OH YES, I LOVE YOU|Beltone|1002|1961|45");
    EXPECT_EQ(line(all.at(4)), "LULU FERNWAY|DOR AVUDUVIRUVE|HEY THERE|NIGHT TRAIN|Jukebox Favourites|JS-12||45");
    EXPECT_EQ(line(all.at(5)),
              "RONNY ZELDA|RONNY ZELDA|MOONLIGHT SERENADE|<Missing B Side>|Decca|DL 8123|1958|33");
    EXPECT_EQ(line(all.at(6)), "MIKO TARVEL|MIKO TARVEL|RAIN RAIN|SUNNY STREET|Columbia|DB 4100|1955|78");
}

TEST(DiscogsReplies, WhatTheCollectorTypes)
{
    struct Case
    {
        QString typed;
        qint64 id;
        QString catNo;
    };
    // A bare number, a number in brackets after "r" and a release page address, with or without
    // scheme or language part, all give the release number; a master page gives nothing, other
    // text is taken as a trimmed catalogue number, and blank text gives neither.
    const Case cases[] = {
        {"1204117", 1204117, ""},
        {" [r1204117] ", 1204117, ""},
        {"https://www.discogs.com/release/1204117-Fats-Ravizi-Blue-Monday", 1204117, ""},
        {"www.discogs.com/release/1204117", 1204117, ""},
        {"https://www.discogs.com/de/release/1204117-Fats-Ravizi/", 1204117, ""},
        {"https://www.discogs.com/master/552211-Fats-Ravizi", 0, ""},
        {"X5417", 0, "X5417"},
        {"45-IM 1093", 0, "45-IM 1093"},
        {"   ", 0, ""},
    };
    for (const Case &c : cases) {
        const DiscogsReplies::Query q = DiscogsReplies::queryOf(c.typed);
        EXPECT_EQ(q.releaseId, c.id) << c.typed.toStdString();
        EXPECT_EQ(q.catNo, c.catNo) << c.typed.toStdString();
    }
}

TEST(DiscogsClient, RequestsNameTheProgramAndCarryTheTokenOnlyWhenSet)
{
    DiscogsTestServer server;
    // The reply sets a cookie so the second request can show the client does not send it back.
    server.answer("/releases/1204117", DiscogsTestServer::Answer{200, recorded("release-45.json"),
                                                                 {{"Set-Cookie", "__cf_bm=abc; path=/"}}});
    server.answer("/images/front.jpeg", DiscogsTestServer::Answer{200, "not really a picture", {{"Content-Type", "image/jpeg"}}});

    // A client without a token makes the first two requests and a client with one makes the third;
    // the picture is the fourth.
    DiscogsClient without(localOptions(server));
    EXPECT_EQ(fetch(without, "/releases/1204117").failure, DiscogsClient::Failure::None);
    EXPECT_EQ(fetch(without, "/releases/1204117").failure, DiscogsClient::Failure::None); // the cookie not sent back
    DiscogsClient with(localOptions(server, "Secret-Token-123"));
    const DiscogsClient::Reply reply = fetch(with, "/releases/1204117");
    EXPECT_EQ(reply.failure, DiscogsClient::Failure::None);
    EXPECT_TRUE(DiscogsReplies::release(reply.body, PV::NoCapitals));

    bool pictureDone = false;
    // getPicture hands over the body as received, with no JSON check.
    with.getPicture(QUrl(server.base() + "/images/front.jpeg"), [&](const DiscogsClient::Reply &r) {
        EXPECT_EQ(r.body, "not really a picture");
        pictureDone = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictureDone; }, 10000));

    ASSERT_EQ(server.requests().size(), 4);
    for (const DiscogsTestServer::Request &r : server.requests()) {
        EXPECT_EQ(r.method, "GET");
        // Every request, pictures included, carries the program's user agent and no cookie.
        EXPECT_EQ(r.headers.value("user-agent"), DiscogsClient::userAgent());
        EXPECT_FALSE(r.headers.contains("cookie"));
    }
    EXPECT_TRUE(DiscogsClient::userAgent().startsWith("Stylano6/6."));
    EXPECT_EQ(server.requests().at(0).target, "/releases/1204117");
    // The API requests ask for the Discogs v2 JSON media type.
    EXPECT_EQ(server.requests().at(0).headers.value("accept"), "application/vnd.discogs.v2.discogs+json");
    EXPECT_FALSE(server.requests().at(0).headers.contains("authorization"));
    EXPECT_FALSE(server.requests().at(1).headers.contains("authorization"));
    // Only the API request of the client with a token carries it, as "Discogs token=" and the
    // token; the same client's picture request does not.
    EXPECT_EQ(server.requests().at(2).headers.value("authorization"), "Discogs token=Secret-Token-123");
    EXPECT_FALSE(server.requests().at(3).headers.contains("authorization")); // pictures: never
}

TEST(DiscogsClient, FailuresGiveTheCollectorAClearMessage)
{
    struct Case
    {
        int status;
        QString token;
        DiscogsClient::Failure failure;
        QString message;
    };
    using F = DiscogsClient::Failure;
    // 404 gives NotFound with the caller's own text; 401 with a token and 403 without one both
    // give TokenRefused, with a message chosen by whether a token was set; 500 gives HttpError
    // with the status in the message.
    const Case cases[] = {
        {404, "", F::NotFound, "There is no release number 99 on Discogs."},
        {401, "Secret-Token-123", F::TokenRefused,
         "Discogs refused the personal access token.\nCheck the token in Preferences, or clear it to use Discogs "
         "without one."},
        {403, "", F::TokenRefused,
         "Discogs asks for a personal access token for this.\nMake one in the Developers page of your Discogs "
         "settings and enter it in Preferences."},
        {500, "", F::HttpError, "Discogs answered with the error 500.\nTry again later."},
    };
    // Installed for the whole test, so the lines checked at the end include those written during
    // the offline request.
    MessageLog log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        DiscogsTestServer server;
        // A fresh server per case, so each has only its own answer.
        server.answer("/releases/99", c.status, R"({"message": "refused"})");
        DiscogsClient client(localOptions(server, c.token));
        const DiscogsClient::Reply reply = fetch(client, "/releases/99");
        EXPECT_EQ(reply.failure, c.failure);
        // The last argument says whether the request carried a token; it picks between the two
        // TokenRefused messages.
        EXPECT_EQ(DiscogsClient::message(reply, "There is no release number 99 on Discogs.", !c.token.isEmpty()),
                  c.message);
    }

    // Nothing listening: no connection.
    quint16 closedPort = 0;
    {
        // The port is taken by listening and then freed when probe is destroyed at the end of the
        // block, so nothing listens there when the client connects.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    // Default options with a token, so the check below can show the token is kept out of the
    // message and the log.
    DiscogsClient::Options o;
    o.base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    o.token = "Secret-Token-123";
    DiscogsClient offline(o);
    const DiscogsClient::Reply reply = fetch(offline, "/releases/1");
    EXPECT_EQ(reply.failure, F::NoConnection);
    const QString message = DiscogsClient::message(reply, QString(), true);
    EXPECT_TRUE(message.startsWith("Discogs could not be reached. Check the internet connection and try again."));
    // Neither the message shown to the collector nor any line Qt logged holds the token.
    EXPECT_FALSE(message.contains("Secret-Token-123"));
    for (const QString &line : MessageLog::lines)
        EXPECT_FALSE(line.contains("Secret-Token-123")) << line.toStdString();
}

TEST(DiscogsClient, RateLimitRepliesAreWaitedForNeverRepeatedAtOnce)
{
    DiscogsTestServer server;
    // A 429 with Retry-After 1 and the allowance all used, reused below by the server that always
    // refuses.
    DiscogsTestServer::Answer tooMany{429, R"({"message": "You are making requests too quickly."})",
                                      {{"Retry-After", "1"},
                                       {"X-Discogs-Ratelimit", "25"},
                                       {"X-Discogs-Ratelimit-Used", "25"},
                                       {"X-Discogs-Ratelimit-Remaining", "0"}}};
    // Answers for one path are given in order: first the refusal, then the release.
    server.answer("/releases/1204117", tooMany);
    server.answerFile("/releases/1204117", "release-45.json");

    DiscogsClient client(localOptions(server));
    QList<int> waits;
    QObject::connect(&client, &DiscogsClient::waiting, [&](int seconds) { waits << seconds; });
    QElapsedTimer timer;
    timer.start();
    const DiscogsClient::Reply reply = fetch(client, "/releases/1204117");
    EXPECT_EQ(reply.failure, DiscogsClient::Failure::None);
    EXPECT_TRUE(DiscogsReplies::release(reply.body, PV::NoCapitals));
    EXPECT_EQ(waits, (QList<int>{1, 0})); // Retry-After 1, cut to the 300 ms cap
    // Allows 50 ms of timer slack under the 300 ms cap.
    EXPECT_GE(timer.elapsed(), 250);
    // One refused and one good request: the retry waits, and only one request is sent after the
    // refusal.
    EXPECT_EQ(server.requests().size(), 2);

    // The allowance spent ("Remaining: 0" on a good reply): the next request waits first.
    DiscogsTestServer spent;
    // A good reply whose Remaining header is 0 makes the client wait before sending the next
    // request.
    spent.answer("/releases/1", DiscogsTestServer::Answer{200, recorded("release-78.json"),
                                                          {{"X-Discogs-Ratelimit-Remaining", "0"}}});
    DiscogsClient second(localOptions(spent));
    QList<qsizetype> sentWhenWaiting;
    // Records how many requests the server had when a wait of more than 0 seconds began; {1} shows
    // the wait falls between the first and second request.
    QObject::connect(&second, &DiscogsClient::waiting, [&](int seconds) {
        if (seconds > 0)
            sentWhenWaiting << spent.requests().size();
    });
    EXPECT_EQ(fetch(second, "/releases/1").failure, DiscogsClient::Failure::None);
    EXPECT_EQ(fetch(second, "/releases/1").failure, DiscogsClient::Failure::None);
    EXPECT_EQ(sentWhenWaiting, (QList<qsizetype>{1}));

    // Refused every time: a few spaced tries, then Busy.
    DiscogsTestServer busy;
    // Every request is refused, so the client stops after attempts, three, and reports Busy.
    busy.answer("/releases/1", tooMany);
    DiscogsClient third(localOptions(busy));
    timer.restart();
    const DiscogsClient::Reply refused = fetch(third, "/releases/1");
    EXPECT_EQ(refused.failure, DiscogsClient::Failure::Busy);
    EXPECT_EQ(busy.requests().size(), 3);
    // Three attempts have two waits of about 300 ms between them, less timer slack.
    EXPECT_GE(timer.elapsed(), 2 * 250);
    EXPECT_EQ(DiscogsClient::message(refused, QString(), false),
              "Discogs is busy and refused the requests.\nWait a minute and try again.");
}

TEST(DiscogsClient, CancelEndsARequestOrAWait)
{
    DiscogsTestServer server;
    // A refusal asking for a 60-second wait, so the client is still waiting when cancel is called.
    server.answer("/releases/1", DiscogsTestServer::Answer{429, "{}", {{"Retry-After", "60"}}});
    DiscogsClient::Options o = localOptions(server);
    // The cap is raised so the 60 seconds are not cut to the 300 ms of localOptions.
    o.waitCapMs = 60000;
    DiscogsClient client(o);
    QList<int> waits;
    QObject::connect(&client, &DiscogsClient::waiting, [&](int seconds) { waits << seconds; });
    std::optional<DiscogsClient::Failure> failure;
    client.get("/releases/1", QUrlQuery(), [&](const DiscogsClient::Reply &r) { failure = r.failure; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waits.isEmpty(); }, 10000));
    EXPECT_EQ(waits, QList<int>{60});
    // cancel ends the wait at once: the callback gets Cancelled before the event loop runs again,
    // waiting emits 0, and the client is no longer busy.
    client.cancel();
    EXPECT_EQ(failure, DiscogsClient::Failure::Cancelled);
    EXPECT_EQ(waits, (QList<int>{60, 0}));
    EXPECT_FALSE(client.busy());
}

TEST(DiscogsCollection, PagesAreReadOneByOneAndStaged)
{
    DiscogsTestServer server;
    const QByteArray path = "/users/lulu_fernway/collection/folders/0/releases";
    server.answerFile(path, "collection-page1.json");
    server.answerFile(path, "collection-page2.json");
    server.answerFile(path, "collection-page3.json");

    DiscogsClient client(localOptions(server));
    DiscogsCollection collection(client, PV::ArtistAndSongs);
    QList<std::pair<int, int>> progress;
    std::optional<std::pair<bool, QString>> end;
    // progress(page, pages) comes after each page, when the server has seen exactly page requests,
    // so the next page is asked for only after this one is read.
    QObject::connect(&collection, &DiscogsCollection::progress, [&](int page, int pages) {
        progress << std::pair(page, pages);
        EXPECT_EQ(server.requests().size(), page); // the next page only after this one
    });
    QObject::connect(&collection, &DiscogsCollection::finished,
                     [&](bool ok, const QString &error) { end = std::pair(ok, error); });
    QString error;
    // Folder 0 is put into the path; every request asks for one page by number with 100 releases a
    // page.
    ASSERT_TRUE(collection.start("lulu_fernway", 0, &error));
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.has_value(); }, 10000));
    EXPECT_EQ(*end, std::pair(true, QString()));
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(server.requests().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.requests().at(i).target, path + "?page=" + QByteArray::number(i + 1) + "&per_page=100");
    ASSERT_EQ(collection.releases().size(), 7);

    TestDatabase db;
    // Releases read online are staged into the same DISCOGS table as a file export.
    const DiscogsImport::StageResult staged = DiscogsImport::stageReleases(db.db(), collection.releases());
    EXPECT_TRUE(staged.ok) << staged.error.toStdString();
    EXPECT_EQ(staged.rows, 7);
    EXPECT_EQ(DiscogsImport::stagedCount(db.db()), 7);
}

TEST(DiscogsCollection, UnknownUsersBadPagesAndBadInput)
{
    struct Case
    {
        QList<QByteArray> pages; // the replies of the collection path, in order
        QString error;
    };
    const QString unreadable = "Discogs sent a reply that could not be read: it is not what the Discogs API "
                               "returns.\nTry again later.";
    // No answer gives the unknown-user message; HTML, a first page served again as the second, or
    // a page count over 1000 each give the unreadable-reply message, the last with a line about
    // the limit.
    const Case cases[] = {
        {{}, "Discogs has no user named nobody here, or no such collection folder."},
        {{"<html>Maintenance</html>"}, unreadable},
        // page 2 answered as page 1 again: never read a page twice
        {{recorded("collection-page1.json"), recorded("collection-page1.json")}, unreadable},
        {{R"({"pagination": {"page": 1, "pages": 5000}, "releases": []})"},
         unreadable + "\n\nThe collection has more than 1000 pages."},
    };
    for (const Case &c : cases) {
        DiscogsTestServer server;
        for (const QByteArray &page : c.pages)
            server.answer("/users/nobody%20here/collection/folders/3/releases", 200, page);
        DiscogsClient client(localOptions(server));
        DiscogsCollection collection(client, PV::NoCapitals);
        std::optional<std::pair<bool, QString>> end;
        QObject::connect(&collection, &DiscogsCollection::finished,
                         [&](bool ok, const QString &error) { end = std::pair(ok, error); });
        QString error;
        // start returns true whenever the input is accepted; how reading went is only reported
        // later through finished.
        ASSERT_TRUE(collection.start("nobody here", 3, &error));
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.has_value(); }, 10000));
        EXPECT_EQ(*end, std::pair(false, c.error));
    }

    DiscogsTestServer server;
    DiscogsClient client(localOptions(server));
    DiscogsCollection collection(client, PV::NoCapitals);
    QString error;
    // A blank user name and a negative folder are refused by start itself with an error, before
    // any request.
    EXPECT_FALSE(collection.start("  ", 0, &error));
    EXPECT_EQ(error, "Enter the Discogs user name of the collection.");
    EXPECT_FALSE(collection.start("lulu", -1, &error));
    // folderOf gives the number for a non-negative integer and -1 for anything else, which start
    // then refuses.
    EXPECT_EQ(DiscogsCollection::folderOf("12"), 12);
    EXPECT_EQ(DiscogsCollection::folderOf("x"), -1);
    EXPECT_EQ(DiscogsCollection::folderOf("-2"), -1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(DiscogsSettings, TheTokenIsKeptInTheSettingsFileReadableByItsOwnerOnly)
{
    TempHome home;
    Settings saved;
    saved.prefs.openDiscogsLookUp = true;
    saved.prefs.discogsAddress = "http://127.0.0.1:8099";
    // The first save, without a token, creates the file, so the permission check below covers
    // saving the token into a file that already exists.
    ASSERT_TRUE(SaveSettings(home.path(), saved));
    const QString path = settingsFilePath(home.path());

    saved.prefs.discogsToken = "Secret-Token-123";
    ASSERT_TRUE(SaveSettings(home.path(), saved));
    // With a token saved, the file grants no read or write to group or others.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    Settings loaded;
    LoadSettings(home.path(), loaded);
    EXPECT_EQ(loaded.prefs.discogsToken, "Secret-Token-123");
    EXPECT_TRUE(loaded.prefs.openDiscogsLookUp);
    // Default options point at the public Discogs API.
    EXPECT_EQ(DiscogsClient::Options().base, QUrl("https://api.discogs.com"));

    // The program's client takes the address and token of the settings; a
    // blank or unusable address keeps the service's own.
    const Settings before = settings();
    settings().prefs = loaded.prefs;
    EXPECT_EQ(DiscogsClient::optionsOfSettings().base, QUrl("http://127.0.0.1:8099"));
    EXPECT_EQ(DiscogsClient::optionsOfSettings().token, "Secret-Token-123");
    // A blank address, one with another scheme, and text that is no address all fall back to the
    // public API address.
    for (const char *address : {"", "ftp://api.discogs.com", "not an address"}) {
        settings().prefs.discogsAddress = address;
        EXPECT_EQ(DiscogsClient::optionsOfSettings().base, QUrl("https://api.discogs.com")) << address;
    }
    settings() = before;
}
