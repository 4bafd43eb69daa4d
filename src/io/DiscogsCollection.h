#pragma once

#include "io/DiscogsImport.h"

#include <QList>
#include <QObject>
#include <QString>

class DiscogsClient;

// A user's collection read from Discogs page by page (100 releases a page,
// the next page asked for only when the last one has been read), for the
// same review and import as the collection export.
class DiscogsCollection : public QObject
{
    Q_OBJECT
public:
    // The most pages read (100,000 releases): a reply claiming more is refused.
    static constexpr int MaxPages = 1000;
    static constexpr int PerPage = 100;

    // capitals: the capitalisation preference.
    DiscogsCollection(DiscogsClient &client, int capitals, QObject *parent = nullptr);

    // Starts reading the collection folder of the user (0: all releases).
    // False, with the reason in *error, for a blank user name or a folder
    // below 0; nothing is asked then.
    bool start(const QString &user, qint64 folder, QString *error);
    // Stops; finished() follows with ok false and an empty error.
    void cancel();

    const QList<DiscogsImport::Release> &releases() const { return m_releases; }

    // "--folder" values: a folder number, 0 or more; -1 when it is not one.
    static qint64 folderOf(const QString &text);

Q_SIGNALS:
    // After each page: pages read so far, and the pages of the collection.
    void progress(int page, int pages);
    // ok: every page was read. Otherwise error says why (empty: cancelled).
    void finished(bool ok, const QString &error);

private:
    void askPage(int page);

    DiscogsClient &m_client;
    int m_capitals;
    QString m_user;
    QString m_path;
    int m_pages = 0;
    QList<DiscogsImport::Release> m_releases;
};
