/*
 * Assigns a background or star picture file to the selected records with one batched update. For a
 * star it then places the stars on each of those rows through a cursor. assignToSelected runs the
 * whole command in order: the confirmation, saving a pending edit, the update under a progress
 * window, refreshing the cursor, placing the stars, and the offer to clear the selection.
 */
#include "records/RecordPictures.h"

#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "strips/StarPosition.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

RecordPictures::RecordPictures(QSqlDatabase db) : m_db(std::move(db)) {}

QString RecordPictures::assignQuestion(const QString &file)
{
    return QStringLiteral("Assign ") + file + QStringLiteral(" to selected records") + QLatin1Char('?');
}

QString RecordPictures::doneQuestion(Kind kind, const QString &file)
{
    return QStringLiteral("All selected records have been assigned ") + file
        + (kind == Kind::Background ? QStringLiteral(" background image.") : QStringLiteral(" star image."))
        + QLatin1Char('\n') + QStringLiteral("Click \"Yes\" to unselect the records.");
}

bool RecordPictures::assign(const QList<qint64> &keys, Kind kind, const QString &file, bool markStars,
                            const QDate &today, QString *error) const
{
    // The SET clause is chosen only from fixed texts. The file name is passed separately as a
    // value, so the text of the name never becomes part of the statement.
    QString set;
    if (kind == Kind::Background)
        set = QStringLiteral("BIMAGE = ?");
    else if (markStars)
        set = QStringLiteral("SIMAGE = ?, STARPRINT = 1");
    else
        set = QStringLiteral("SIMAGE = ?");
    return updateSelectedRows(m_db, keys, set, {file}, today, error);
}

BulkCommandResult RecordPictures::assignToSelected(const QList<qint64> &keys, Kind kind, const QString &file,
                                                   bool markStars, DataSet *recordTable,
                                                   const StarPlacer &placeStars, const QDate &today) const
{
    BulkCommandResult result;
    Prompter &prompter = Prompter::current();
    // An empty selection or an empty file name ends the command without any message.
    if (keys.isEmpty() || file.isEmpty())
        return result;
    const QString question = assignQuestion(file);
    if (!prompter.yesNo(question))
        return result;
    if (recordTable && recordTable->isEditing() && !recordTable->post())
        return result;

    QString error;
    bool ok;
    {
        ProgressScope progress(question, int(keys.size()) - 1);
        ok = assign(keys, kind, file, markStars, today, &error);
    }
    // The refresh comes before the failure check, so the grid shows what the database holds
    // whether or not the update succeeded.
    if (recordTable && recordTable->isOpen())
        recordTable->refresh();
    if (!ok) {
        prompter.error(QStringLiteral("The selected records could not be updated.\n\n") + error);
        return result;
    }
    result.changed = true;

    if (kind == Kind::Star) {
        // Each row's stars go beside its own artist line.
        std::unique_ptr<DataSet> own;
        DataSet *cursor = recordTable;
        // When the window has no open cursor, a private cursor on recs is opened. unique_ptr
        // closes it when the function returns.
        if (!cursor || !cursor->isOpen()) {
            own = std::make_unique<DataSet>(QStringLiteral("recs"), m_db);
            own->open();
            cursor = own.get();
        }
        // The current key is remembered so the cursor can be put back on that row. A key of 0 or
        // less means there was no row to return to.
        const qint64 back = cursor->key();
        // A placer supplied by the caller takes the place of the default AutoPositionStars.
        const StarPlacer place = placeStars ? placeStars : StarPlacer([](DataSet &ds) { AutoPositionStars(ds); });
        {
            ProgressScope progress(positionCaption(), int(keys.size()) - 1);
            for (qint64 key : keys) {
                if (cursor->locate(key)) {
                    place(*cursor);
                    // A row whose new star position cannot be saved is cancelled, so its edit is
                    // not carried to the next locate. The loop goes on with the other rows.
                    if (cursor->isEditing() && !cursor->post())
                        cursor->cancel();
                }
                // The step also runs for keys that cannot be located, so the progress count
                // matches the number of keys.
                progress.step();
            }
        }
        if (back > 0)
            cursor->locate(back);
    }
    result.clearSelection = prompter.yesNo(doneQuestion(kind, file));
    return result;
}
