/*
 * Decides which sides' INFOA/INFOB lines every record needs refilled after the info line settings
 * change, asks the user, and rewrites them. infoLinesToRebuild compares old and new settings per
 * side. askInfoLineRebuild adds the sides the user wants cleared and asks for confirmation.
 * rebuildInfoLines writes all records in one transaction, and updateInfoLines runs that chain with
 * its messages.
 */
#include "records/InfoLineRebuild.h"

#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "records/RecordRules.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// One side's four settings. The defaulted == compares all four, so a change in any of them counts.
struct Side {
    int style, first, second, sep;
    bool operator==(const Side &) const = default;
};

Side sideA(const InfoSettings &i)
{
    return {i.infoAStyle, i.infoA1Index, i.infoA2Index, i.infoASep};
}

Side sideB(const InfoSettings &i)
{
    return {i.infoBStyle, i.infoB1Index, i.infoB2Index, i.infoBSep};
}

// Example: before {1, 0, 0, 0} and after {1, 2, 0, 0} differ in the first field and need a
// rebuild. A side that stays manual, or turns manual, never needs one here.
bool needsRebuild(const Side &before, const Side &after)
{
    return after.style != kInfoManual && !(before == after);
}

// Asked only when a side goes from filled to manual. Yes marks that side for rebuilding, which
// then writes an empty line.
bool askClear(const Side &before, const Side &after, const QString &side)
{
    if (after.style != kInfoManual || before.style == kInfoManual)
        return false;
    return Prompter::current().yesNo(QStringLiteral("You are changing the ") + side
                                     + QStringLiteral(" Info Line to Manual Entry\nDo you want to clear the existing ")
                                     + side + QStringLiteral(" Info data?"));
}

} // namespace

InfoLineSides infoLinesToRebuild(const InfoSettings &before, const InfoSettings &after)
{
    return {needsRebuild(sideA(before), sideA(after)), needsRebuild(sideB(before), sideB(after))};
}

InfoLineSides askInfoLineRebuild(const InfoSettings &before, const InfoSettings &after)
{
    InfoLineSides sides = infoLinesToRebuild(before, after);
    // askClear runs first, so its question is always asked. For a side turned manual,
    // infoLinesToRebuild gave false, so the answer alone decides that side.
    sides.a = askClear(sideA(before), sideA(after), QStringLiteral("A Side")) || sides.a;
    sides.b = askClear(sideB(before), sideB(after), QStringLiteral("B Side")) || sides.b;
    // With nothing to do, no confirmation is asked.
    if (!sides.any())
        return {};
    if (!Prompter::current().yesNo(QStringLiteral("Click YES to update all records\nwith the Info Lines changes.\n"
                                                  "Click NO to not update the records.")))
        return {};
    return sides;
}

bool rebuildInfoLines(const InfoSettings &info, InfoLineSides sides, const QSqlDatabase &database, QString *error)
{
    if (!sides.any())
        return true;
    // A non-const copy of the handle, needed for the transaction, commit and rollback calls.
    QSqlDatabase db = database;
    // A cursor without the record rules' hooks: it only reads each record
    // the way the save rule sees it, the writes are plain bound updates.
    DataSet recs(QStringLiteral("recs"), db);
    if (!recs.open()) {
        if (error)
            *error = recs.lastError();
        return false;
    }
    // Widths used to shorten each line to what its column holds. A width of 0 or less leaves the
    // line whole.
    const int widthA = recs.width(QStringLiteral("INFOA"));
    const int widthB = recs.width(QStringLiteral("INFOB"));
    auto lineOf = [&](int style, int first, int second, int sep, int width) {
        // A manual side only reaches this point when the user chose to clear it, so its line is
        // empty.
        if (style == kInfoManual)
            return QString();
        const QString line = RecordRules::infoLine(recs, style, first, second, sep, QString());
        return width > 0 ? DataSet::cutToWidth(line, width) : line;
    };

    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery update(db);
    QString sql;
    // The statement sets only the chosen sides. The bind positions below follow the same order
    // with RLOC last: 0 INFOA, 1 INFOB, 2 RLOC when both are set.
    if (sides.a && sides.b)
        sql = QStringLiteral("UPDATE recs SET INFOA = ?, INFOB = ? WHERE RLOC = ?");
    else
        sql = sides.a ? QStringLiteral("UPDATE recs SET INFOA = ? WHERE RLOC = ?")
                      : QStringLiteral("UPDATE recs SET INFOB = ? WHERE RLOC = ?");
    // A failed prepare leaves ok false, so the loop never runs and the error path reports the
    // prepare's message.
    bool ok = update.prepare(sql);
    {
        // The progress scope closes before the commit, ending the progress display first.
        ProgressScope progress(QStringLiteral("Updating the info lines"), recs.count());
        // The first failing update stops the loop. With no records the loop is skipped and the
        // empty transaction is committed.
        for (bool more = ok && recs.first(); ok && more; more = recs.next()) {
            int n = 0;
            if (sides.a)
                update.bindValue(n++, lineOf(info.infoAStyle, info.infoA1Index, info.infoA2Index, info.infoASep, widthA));
            if (sides.b)
                update.bindValue(n++, lineOf(info.infoBStyle, info.infoB1Index, info.infoB2Index, info.infoBSep, widthB));
            update.bindValue(n, recs.key());
            ok = update.exec();
            progress.step();
        }
    }
    if (ok && db.commit()) {
        recs.close();
        return true;
    }
    // The update's own error is reported first. Otherwise the connection's error from the
    // transaction or the commit is used.
    if (error)
        *error = update.lastError().isValid() ? update.lastError().text() : db.lastError().text();
    db.rollback();
    return false;
}

bool updateInfoLines(const InfoSettings &before, const InfoSettings &after, const QSqlDatabase &db)
{
    const InfoLineSides sides = askInfoLineRebuild(before, after);
    // False here means the user declined or nothing changed, so the caller has nothing to refresh.
    if (!sides.any())
        return false;
    QString error;
    if (!rebuildInfoLines(after, sides, db, &error)) {
        Prompter::current().error(QStringLiteral("The info lines could not be updated:\n") + error);
        return false;
    }
    Prompter::current().information(QStringLiteral("The Info Lines update is finished."));
    return true;
}
