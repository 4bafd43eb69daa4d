/*
 * Sends one GET at a time, either to the Discogs API or to a picture address, and hands the
 * outcome to a single Done callback. get() and getPicture() first cancel any running request,
 * which reports Cancelled to the earlier callback, then set m_url, the token flag and m_attempt
 * before send() issues the request. finished() turns the network reply into a Reply with a Failure
 * kind and, for 429 answers, retries after a wait for up to m_options.attempts sends. finish()
 * clears m_done before calling it, so each request reports at most once. The m_wait timer carries
 * both allowance pauses and retries, and the waiting signal gives the seconds left, with 0 when
 * the wait is over.
 */
#include "io/DiscogsClient.h"

#include "app/AppInfo.h"
#include "app/Settings.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// The pause after the service said the allowance of the minute is spent.
constexpr int SpentAllowancePauseMs = 60000;

// Only "localhost" or a loopback IP literal counts, and other host names are not resolved.
bool isThisMachine(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

DiscogsClient::DiscogsClient(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this)),
      m_wait(new QTimer(this))
{
    m_wait->setSingleShot(true);
    // The zero tells listeners that the wait has ended before the request goes out again.
    connect(m_wait, &QTimer::timeout, this, [this] {
        Q_EMIT waiting(0);
        send();
    });
}

DiscogsClient::~DiscogsClient()
{
    // Disconnecting first keeps the finished signal that abort() raises from reaching this object
    // while it is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QUrl DiscogsClient::defaultBase()
{
    return QUrl(QStringLiteral("https://api.discogs.com"));
}

QByteArray DiscogsClient::userAgent()
{
    return QByteArrayLiteral("Stylano6/") + AppInfo::version().toLatin1() + QByteArrayLiteral(" +Stylano 6");
}

DiscogsClient::Options DiscogsClient::optionsOfSettings()
{
    Options o;
    const PreferenceValues &prefs = settings().prefs;
    // The Preferences address replaces the base only when it is a valid http or https URL with a
    // host; otherwise o.base keeps the value Options gives it.
    const QUrl base(prefs.discogsAddress.trimmed());
    if (base.isValid() && !base.host().isEmpty()
        && (base.scheme() == QLatin1String("https") || base.scheme() == QLatin1String("http")))
        o.base = base;
    o.token = prefs.discogsToken.trimmed();
    return o;
}

void DiscogsClient::get(const QString &path, const QUrlQuery &query, Done done)
{
    cancel();
    QUrl url = m_options.base;
    // Trailing slashes are dropped so that a base path "/api/" and a path "/search" join as
    // "/api/search".
    QString basePath = url.path(QUrl::FullyEncoded);
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path, QUrl::StrictMode);
    url.setQuery(query);
    m_url = url;
    m_picture = false;
    // The token goes only over https or to this machine, so it is never sent over plain http to a
    // remote host.
    m_withToken = !m_options.token.isEmpty()
                  && (url.scheme() == QLatin1String("https") || isThisMachine(url.host()));
    m_done = std::move(done);
    m_attempt = 0;
    send();
}

void DiscogsClient::getPicture(const QUrl &url, Done done)
{
    cancel();
    m_url = url;
    m_picture = true;
    m_withToken = false;
    m_done = std::move(done);
    m_attempt = 0;
    send();
}

void DiscogsClient::cancel()
{
    // With no callback pending there is nothing to cancel, so get() does not report a cancellation
    // when no request was running.
    if (!m_done)
        return;
    const bool wasWaiting = m_wait->isActive();
    m_wait->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (wasWaiting)
        Q_EMIT waiting(0);
    Reply reply;
    reply.failure = Failure::Cancelled;
    finish(reply);
}

void DiscogsClient::waitThenSend(int ms)
{
    // The wait is rounded up to whole seconds with at least 1: 1500 ms shows 2 and 1 ms shows 1.
    Q_EMIT waiting(qMax(1, (ms + 999) / 1000));
    m_wait->start(ms);
}

void DiscogsClient::send()
{
    // A pause left by a spent allowance is taken once, before the next send, and cleared so that
    // the timer's own call to send() goes out at once.
    if (m_pauseBeforeNextMs > 0) {
        const int pause = m_pauseBeforeNextMs;
        m_pauseBeforeNextMs = 0;
        waitThenSend(pause);
        return;
    }
    // m_attempt counts the sends of the current request, retries included, and finished() compares
    // it with m_options.attempts after a 429.
    ++m_attempt;
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setTransferTimeout(m_options.timeoutMs);
    // No cookies are kept or sent: each request stands alone.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (m_picture) {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    } else {
        request.setRawHeader("Accept", "application/vnd.discogs.v2.discogs+json");
        // The token must not follow a redirect to another host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        if (m_withToken)
            request.setRawHeader("Authorization", "Discogs token=" + m_options.token.toUtf8());
    }
    // When the received or announced size passes maxBodyBytes, the progress handler aborts the
    // reply and sets m_tooLarge, so finished() reports BadReply rather than a lost connection.
    m_tooLarge = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_reply && (received > m_options.maxBodyBytes || total > m_options.maxBodyBytes)) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &DiscogsClient::finished);
}

void DiscogsClient::finished()
{
    QNetworkReply *network = m_reply;
    if (!network)
        return;
    // m_reply is cleared first so that a later cancel() or progress signal finds no reply to act
    // on.
    m_reply = nullptr;
    network->deleteLater();

    Reply reply;
    reply.status = network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool spentOk = false;
    // A remaining allowance of 0 or less delays the next request by a minute, capped by waitCapMs,
    // and a missing header changes nothing.
    const int remaining = network->rawHeader("X-Discogs-Ratelimit-Remaining").trimmed().toInt(&spentOk);
    if (spentOk && remaining <= 0)
        m_pauseBeforeNextMs = qMin(SpentAllowancePauseMs, m_options.waitCapMs);

    if (m_tooLarge) {
        reply.failure = Failure::BadReply;
        reply.detail = QStringLiteral("The reply was larger than %1 MB.").arg(m_options.maxBodyBytes >> 20);
    } else if (reply.status == 429) {
        if (m_attempt < m_options.attempts) {
            bool ok = false;
            const int seconds = network->rawHeader("Retry-After").trimmed().toInt(&ok);
            // Example: "Retry-After: 5" waits 5000 ms, and a missing or unreadable value waits
            // 60000 ms; either is held between 1 ms and waitCapMs. The pending pause is cleared
            // because this wait already covers it.
            const qint64 ms = ok && seconds >= 0 ? qint64(seconds) * 1000 : SpentAllowancePauseMs;
            m_pauseBeforeNextMs = 0;
            waitThenSend(int(qMin<qint64>(qMax<qint64>(ms, 1), m_options.waitCapMs)));
            return;
        }
        reply.failure = Failure::Busy;
    } else if (reply.status == 404) {
        reply.failure = Failure::NotFound;
    } else if (reply.status == 401 || reply.status == 403) {
        reply.failure = Failure::TokenRefused;
    } else if (reply.status >= 200 && reply.status < 300 && network->error() == QNetworkReply::NoError) {
        reply.body = network->readAll();
    } else if (reply.status > 0) {
        reply.failure = Failure::HttpError;
    } else {
        reply.failure = Failure::NoConnection;
        // A status of 0 means no HTTP answer arrived, and a transfer that timed out ends as
        // OperationCanceledError, which is reported as no answer in time.
        reply.detail = network->error() == QNetworkReply::OperationCanceledError
                           ? QStringLiteral("Discogs did not answer in time.")
                           : network->errorString();
    }
    finish(reply);
}

void DiscogsClient::finish(Reply reply)
{
    // m_done is emptied before the call, so a callback that starts a new request through get()
    // neither triggers a cancellation nor has its own callback overwritten.
    Done done = std::exchange(m_done, Done());
    if (done)
        done(reply);
}

// The caller supplies notFound because what was missing depends on the request, and None and
// Cancelled give an empty message.
QString DiscogsClient::message(const Reply &reply, const QString &notFound, bool tokenSet)
{
    switch (reply.failure) {
    case Failure::None:
    case Failure::Cancelled: return QString();
    case Failure::NoConnection:
        return QStringLiteral("Discogs could not be reached. Check the internet connection and try again.")
               + (reply.detail.isEmpty() ? QString() : QStringLiteral("\n\n") + reply.detail);
    case Failure::NotFound: return notFound;
    case Failure::TokenRefused:
        return tokenSet ? QStringLiteral("Discogs refused the personal access token.\n"
                                         "Check the token in Preferences, or clear it to use Discogs without one.")
                        : QStringLiteral("Discogs asks for a personal access token for this.\n"
                                         "Make one in the Developers page of your Discogs settings and enter it in "
                                         "Preferences.");
    case Failure::BadReply:
        return QStringLiteral("Discogs sent a reply that could not be read: it is not what the Discogs API "
                              "returns.\nTry again later.")
               + (reply.detail.isEmpty() ? QString() : QStringLiteral("\n\n") + reply.detail);
    case Failure::Busy:
        return QStringLiteral("Discogs is busy and refused the requests.\nWait a minute and try again.");
    case Failure::HttpError:
        return QStringLiteral("Discogs answered with the error %1.\nTry again later.").arg(reply.status);
    }
    return QString();
}
