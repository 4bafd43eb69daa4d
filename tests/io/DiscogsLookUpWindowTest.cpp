/*
 * Tests the Discogs look-up window against a local DiscogsTestServer. Each test registers canned
 * answers by request path and opens the window with client options aimed at that server. It then
 * types a query, starts the look-up and waits until the client is idle before checking the result
 * fields, the speed box, the picture choice and any caught messages. The server's request log
 * confirms which addresses were asked for and in what order.
 */
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "io/ui/TDiscogsLookUpF.h"

#include "DiscogsTestServer.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "WindowPictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Encodes a plain 300×300 picture as JPEG bytes in memory for the server to send as a cover image.
// lookedUp's picture is checked against the same size.
QByteArray jpegOf(const QColor &colour)
{
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// The client is aimed at the local server with a 5 s timeout and a 300 ms wait cap. With this cap,
// the rate-limit test expects a Retry-After of 3 to be shown as a wait of 1 second.
DiscogsClient::Options localOptions(const DiscogsTestServer &server)
{
    DiscogsClient::Options o;
    o.base = QUrl(server.base());
    o.timeoutMs = 5000;
    o.waitCapMs = 300;
    return o;
}

struct DiscogsLookUpWindow : ::testing::Test
{
    // Sets the Discogs capitals preference before each window is made; TearDown brings back
    // default settings for the next test.
    void SetUp() override { settings().prefs.discogsCaps = PreferenceValues::NoCapitals; }
    void TearDown() override { settings() = Settings(); }

    // Waits until the window's requests (and the picture's) are answered.
    static bool settled(TDiscogsLookUpF &w) { return QTest::qWaitFor([&] { return !w.client().busy(); }, 10000); }

    // Returns the eight result fields in order, followed by the speed box text, so each expected
    // list has nine entries and ends with the rpm.
    QStringList results(TDiscogsLookUpF &w)
    {
        QStringList r;
        for (int i = 0; i < 8; ++i)
            r << w.result(i)->text();
        return r << child<QComboBox>(w, "CbSpeed")->currentText();
    }

    ScriptedPrompter prompter;
};

} // namespace

TEST_F(DiscogsLookUpWindow, AReleasePageAddressFillsTheFieldsAndThePicture)
{
    DiscogsTestServer server;
    server.answerFile("/releases/1204117", "release-45.json");
    server.answer("/images/front.jpeg", DiscogsTestServer::Answer{200, jpegOf(Qt::red), {{"Content-Type", "image/jpeg"}}});

    TDiscogsLookUpF w(localOptions(server));
    w.show();
    EXPECT_FALSE(child<QPushButton>(w, "BtOK")->isEnabled());
    // The release number is taken from the pasted page address, as the first logged request,
    // /releases/1204117, shows.
    QTest::keyClicks(w.query(), "https://www.discogs.com/release/1204117-Fats-Ravizi-Blue-Monday");
    QTest::mouseClick(child<QPushButton>(w, "BtLookUp"), Qt::LeftButton);
    ASSERT_TRUE(settled(w));

    EXPECT_EQ(results(w), (QStringList{"Fats Ravizi", "Fats Ravizi", "Blue Monday",
                                       "What's The Reason I'm Not Pleasing You", "Imperial", "X5417", "1957",
                                       "Rock & Roll", "45"}));
    EXPECT_TRUE(child<QPushButton>(w, "BtOK")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(w, "CbPicture")->isChecked());
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    grabWindow(w, "DiscogsLookUpF");

    // The collector's corrections are what the record gets.
    w.result(3)->setText("What's The Reason");
    const DiscogsReplies::LookedUp found = w.lookedUp();
    EXPECT_EQ(found.fields.sideB, "What's The Reason");
    EXPECT_EQ(found.rpm, "45");
    ASSERT_FALSE(found.picture.isNull());
    EXPECT_EQ(found.picture.size(), QSize(300, 300));

    child<QCheckBox>(w, "CbPicture")->setChecked(false);
    EXPECT_TRUE(w.lookedUp().picture.isNull());

    // Two requests are logged, the release first and then the cover image it points to.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).target, "/releases/1204117");
    EXPECT_EQ(server.requests().at(1).target, "/images/front.jpeg");
}

TEST_F(DiscogsLookUpWindow, ACatalogNumberSearchListsTheReleasesToChooseFrom)
{
    DiscogsTestServer server;
    server.answerFile("/database/search", "search-catno.json");
    server.answerFile("/releases/3391822", "release-78.json");

    TDiscogsLookUpF w(localOptions(server));
    w.show();
    // "X 5417" is neither a number nor a release address, so it is sent as a catalogue-number
    // search. The logged target shows the space encoded as %20.
    w.query()->setText("X 5417");
    w.lookUp();
    ASSERT_TRUE(settled(w));
    ASSERT_TRUE(w.hits()->isVisible());
    ASSERT_EQ(w.hits()->count(), 2);
    EXPECT_FALSE(child<QPushButton>(w, "BtOK")->isEnabled());
    grabWindow(w, "DiscogsLookUpF-hits");

    // Choosing the second hit fetches release 3391822 and fills the fields from it.
    w.lookUpHit(1);
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(results(w), (QStringList{"Vozoz Zarodir", "Vozoz Zarodir", "Tutti Frutti", "Lonely Road", "Okeh",
                                       "4-6911", "1952", "Swing", "78"}));
    EXPECT_FALSE(child<QCheckBox>(w, "CbPicture")->isEnabled()); // the release has no picture
    EXPECT_TRUE(w.lookedUp().picture.isNull());
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).target, "/database/search?catno=X%205417&type=release&per_page=50");
}

TEST_F(DiscogsLookUpWindow, FailuresAreToldAndLeaveNothingToAdd)
{
    struct Case
    {
        QString typed;
        QByteArray path;
        DiscogsTestServer::Answer answer;
        QString message;
    };
    // Each case pairs a typed query with the answer for its path and the expected message. The
    // master-page address has no path, so no answer is registered and only the usage message is
    // expected.
    const Case cases[] = {
        {"99", "/releases/99", {404, DiscogsTestServer::notFoundBody(), {}}, "There is no release number 99 on Discogs."},
        {"r12", "/releases/12", {200, "<html>Down for maintenance</html>", {{"Content-Type", "text/html"}}},
         "Discogs sent a reply that could not be read: it is not what the Discogs API returns.\nTry again later."},
        {"X5417", "/database/search", {401, R"({"message": "You must authenticate to access this resource."})", {}},
         "Discogs asks for a personal access token for this.\nMake one in the Developers page of your Discogs "
         "settings and enter it in Preferences."},
        {"https://www.discogs.com/master/552211", "", {}, "Type a Discogs release number (12345), paste the address "
                                                          "of a release page (https://www.discogs.com/release/"
                                                          "12345-Artist-Title) or type a catalog number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new server and window for each case keep the answers and request logs of the cases
        // apart; prompter.clear() does the same for the messages.
        DiscogsTestServer server;
        if (!c.path.isEmpty())
            server.answer(c.path, c.answer);
        TDiscogsLookUpF w(localOptions(server));
        w.show();
        prompter.clear();
        w.query()->setText(c.typed);
        w.lookUp();
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_FALSE(child<QPushButton>(w, "BtOK")->isEnabled());
    }
}

TEST_F(DiscogsLookUpWindow, TheWaitForTheRateLimitIsShown)
{
    DiscogsTestServer server;
    // Two answers are registered on one path. The test expects the 429 first and then the release
    // on the retry.
    server.answer("/releases/778812", DiscogsTestServer::Answer{429, "{}", {{"Retry-After", "3"},
                                                                          {"X-Discogs-Ratelimit-Remaining", "0"}}});
    server.answerFile("/releases/778812", "release-artist2.json");
    TDiscogsLookUpF w(localOptions(server));
    w.show();
    w.query()->setText("778812");
    QStringList statuses;
    // Records the status text each time the client emits waiting. Two emissions are expected: the
    // wait notice and then the resumed look-up.
    QObject::connect(&w.client(), &DiscogsClient::waiting, [&] { statuses << w.status()->text(); });
    w.lookUp();
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(statuses, (QStringList{"Discogs asks to wait: going on in 1 second.",
                                     "Looking up release 778812 on Discogs\u2026"}));
    EXPECT_EQ(w.result(0)->text(), "Bobby Lewis & The Crowns");
    EXPECT_EQ(w.result(3)->text(), "Oh Yes, I Love You");
}
