/*
 * After each post on the artist DataSet, rereads the ARTNAME of the row just saved. When that name
 * is blank after trimming, it reports this, deletes the row by its key, refreshes the DataSet and
 * moves it to the first row. installArtistTableRules registers this as the Post after-hook.
 */
#include "lists/ArtistTable.h"

#include "platform/DataSet.h"
#include "platform/Prompter.h"

#include <QSqlError>
#include <QSqlQuery>

void TbArtistsAfterPost(DataSet &artists)
{
    const qint64 saved = artists.lastPostedKey();
    QSqlQuery q(artists.database());
    q.prepare(QStringLiteral("SELECT ARTNAME FROM %1 WHERE %2 = ?").arg(artists.tableName(), artists.keyColumn()));
    q.addBindValue(saved);
    // A failed query, a row that is gone or a non-blank name all end here without any message.
    if (!q.exec() || !q.next() || !q.value(0).toString().trimmed().isEmpty())
        return;
    q.finish();
    Prompter::current().error(
        QStringLiteral("The artist name is blank.\nBlank artist names are prohibited.\n\nThis entry will be removed."));
    QSqlQuery del(artists.database());
    del.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(artists.tableName(), artists.keyColumn()));
    del.addBindValue(saved);
    if (!del.exec())
        Prompter::current().error(del.lastError().text());
    artists.refresh();
    artists.first();
}

void installArtistTableRules(DataSet &artists)
{
    artists.addAfterHook(DataSet::Event::Post, [](DataSet &ds) { TbArtistsAfterPost(ds); });
}
