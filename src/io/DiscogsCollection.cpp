/*
 * Reads a user's collection folder from Discogs one page at a time through the shared client and
 * keeps the releases in memory. start checks the user and folder and builds the request path, then
 * askPage asks for page 1. Each reply's callback checks the page numbers, appends the page's
 * releases, emits progress and asks for the next page, so this class has only one request running
 * at a time. A failure, a cancel or the last page ends the run with a single finished signal.
 */
#include "io/DiscogsCollection.h"

#include "io/DiscogsClient.h"
#include "io/DiscogsReplies.h"

#include <QUrl>
#include <QUrlQuery>

DiscogsCollection::DiscogsCollection(DiscogsClient &client, int capitals, QObject *parent)
    : QObject(parent), m_client(client), m_capitals(capitals)
{
}

qint64 DiscogsCollection::folderOf(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 3 " gives 3, while "-2", "x" and an empty text all give
    // -1, which start then refuses.
    const qint64 folder = text.trimmed().toLongLong(&ok);
    return ok && folder >= 0 ? folder : -1;
}

bool DiscogsCollection::start(const QString &user, qint64 folder, QString *error)
{
    m_user = user.trimmed();
    if (m_user.isEmpty()) {
        *error = QStringLiteral("Enter the Discogs user name of the collection.");
        return false;
    }
    if (folder < 0) {
        *error = QStringLiteral("The collection folder must be a number, 0 or more (0: all releases).");
        return false;
    }
    // The user name is percent-encoded so it stays one path segment: user "a b" with folder 0
    // gives "/users/a%20b/collection/folders/0/releases".
    m_path = QStringLiteral("/users/") + QString::fromLatin1(QUrl::toPercentEncoding(m_user))
             + QStringLiteral("/collection/folders/") + QString::number(folder) + QStringLiteral("/releases");
    m_releases.clear();
    m_pages = 0;
    askPage(1);
    return true;
}

void DiscogsCollection::cancel()
{
    m_client.cancel();
}

void DiscogsCollection::askPage(int page)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QString::number(page));
    query.addQueryItem(QStringLiteral("per_page"), QString::number(PerPage));
    // The callback uses this, so the collection has to outlive the request it started.
    m_client.get(m_path, query, [this, page](const DiscogsClient::Reply &reply) {
        if (reply.failure == DiscogsClient::Failure::Cancelled) {
            Q_EMIT finished(false, QString());
            return;
        }
        if (reply.failure != DiscogsClient::Failure::None) {
            Q_EMIT finished(false, DiscogsClient::message(
                                       reply,
                                       QStringLiteral("Discogs has no user named %1, or no such collection folder.")
                                           .arg(m_user),
                                       !m_client.options().token.isEmpty()));
            return;
        }
        const std::optional<DiscogsReplies::CollectionPage> read =
            DiscogsReplies::collectionPage(reply.body, m_capitals);
        // Every reply must be for the page that was asked for, and after page 1 it must claim the
        // same page count as page 1, so a collection that changes while it is being read is
        // refused and not read partly.
        const bool pagesAgree = read && read->page == page && (page == 1 || read->pages == m_pages);
        if (!pagesAgree || read->pages > MaxPages) {
            DiscogsClient::Reply bad;
            bad.failure = DiscogsClient::Failure::BadReply;
            if (read && read->pages > MaxPages)
                bad.detail = QStringLiteral("The collection has more than %1 pages.").arg(MaxPages);
            Q_EMIT finished(false, DiscogsClient::message(bad, QString(), false));
            return;
        }
        m_pages = read->pages;
        m_releases += read->releases;
        // qMax keeps the total from falling below the page just read. A reply for an empty
        // collection that claims 0 pages reports 1 of 1 and then finishes with ok.
        Q_EMIT progress(page, qMax(m_pages, page));
        if (page < m_pages)
            askPage(page + 1);
        else
            Q_EMIT finished(true, QString());
    });
}
