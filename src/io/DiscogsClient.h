#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The program's connection to the Discogs API: asynchronous GET requests
// to the service's base address (a setting, so that tests can use a local
// server), one at a time.
//
// Every request names the program in its User-Agent. The personal access
// token, when there is one, goes only into the Authorization header of
// requests to the base address, and only over https or to this machine;
// it is never part of an address, a message or a log.
//
// The service's rate limit is kept: when X-Discogs-Ratelimit-Remaining
// says the allowance is spent the next request waits, and a 429 reply is
// asked again after its Retry-After. Each wait is announced by waiting()
// (waiting(0) when it is over); a request refused too often fails as Busy.
class DiscogsClient : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        NoConnection, // no network, the host unknown or not answering, a timeout
        NotFound,     // 404
        TokenRefused, // 401 or 403
        BadReply,     // not the API's JSON, a picture that is not one, too large
        Busy,         // 429 after every retry
        Cancelled,    // cancel()
        HttpError,    // any other status
    };

    struct Reply
    {
        Failure failure = Failure::None;
        int status = 0;      // the HTTP status (0 when none came)
        QByteArray body;
        QString detail;      // the network layer's words for a failure
    };
    using Done = std::function<void(const Reply &reply)>;

    struct Options
    {
        QUrl base = defaultBase();
        QString token;             // personal access token; empty: none
        int timeoutMs = 30000;     // a transfer that stalls this long fails
        int waitCapMs = 60000;     // the longest wait for the rate limit
        int attempts = 5;          // tries of a request refused with 429
        qint64 maxBodyBytes = 16 * 1024 * 1024;
    };

    explicit DiscogsClient(Options options, QObject *parent = nullptr);
    ~DiscogsClient() override;

    static QUrl defaultBase();
    // "Stylano6/<version> +Stylano 6"
    static QByteArray userAgent();
    // The client for the program's settings (address and token).
    static Options optionsOfSettings();

    const Options &options() const { return m_options; }

    // GET base + path (path starts with "/", its parts already escaped).
    void get(const QString &path, const QUrlQuery &query, Done done);
    // GET of a picture address the API gave (no token is sent with it).
    void getPicture(const QUrl &url, Done done);
    // Ends the running request or wait; its Done gets Cancelled.
    void cancel();
    bool busy() const { return bool(m_done); }

    // The collector's message for a failed reply: notFound is the text for
    // a 404 ("There is no release number 12345 on Discogs.").
    static QString message(const Reply &reply, const QString &notFound, bool tokenSet);

Q_SIGNALS:
    // The request waits for the rate limit this many seconds; 0: the wait is over.
    void waiting(int seconds);

private:
    void send();
    void finished();
    void waitThenSend(int ms);
    void finish(Reply reply);

    Options m_options;
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_wait = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    bool m_withToken = false;
    bool m_picture = false;
    bool m_tooLarge = false;
    int m_attempt = 0;
    int m_pauseBeforeNextMs = 0;
    Done m_done;
};
