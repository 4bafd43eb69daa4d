/*
 * Runs Renumber Records from the command line. It checks the --order and --start options, stops
 * when there are no records, makes a safety copy of the program folder, renumbers through
 * Renumber::apply and prints one line. Every option is checked before anything is read or written,
 * and the safety copy is made before any record changes.
 */
#include "utils/RenumberCommand.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "utils/Renumber.h"

#include <QTextStream>

int runRenumberCommand(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    const QString orderText = request.options.value(QStringLiteral("--order"), QStringLiteral("entered"));
    if (orderText != QLatin1String("entered") && orderText != QLatin1String("artist")) {
        err << "--order takes entered or artist." << Qt::endl;
        return 1;
    }
    bool ok = true;
    // With no --start the count begins at 1000; text that is not a whole number, such as "12x",
    // makes toLongLong fail and gives exit 1.
    const qint64 start = request.options.value(QStringLiteral("--start"), QStringLiteral("1000")).toLongLong(&ok);
    if (!ok || start < 0 || start > 100000000) {
        err << "--start needs a number from 0 to 100000000." << Qt::endl;
        return 1;
    }
    QSqlQuery count = Database::exec(QStringLiteral("SELECT count(*) FROM recs"));
    // A count query that yields no row is treated like an empty table, so the exit code is also 2.
    if (!count.next() || count.value(0).toInt() == 0) {
        out << "There are no records to renumber." << Qt::endl;
        return 2;
    }
    // The count query is released before Renumber::apply opens its transaction.
    count.finish();
    // Unlike Renumber::run, nothing is asked: if no copy can be made, the command stops with exit
    // 1.
    const SafetyCopy::Result copy = SafetyCopy::make(programFolders().home, QStringLiteral("Renumber Records"));
    if (!copy.ok) {
        err << "No safety copy could be made, so nothing was renumbered: " << copy.error << Qt::endl;
        return 1;
    }
    const Renumber::Order order = orderText == QLatin1String("artist") ? Renumber::Order::DisplayArtist
                                                                        : Renumber::Order::AsEntered;
    const Renumber::Outcome result = Renumber::apply(Database::connection(), order, start);
    if (!result.ok) {
        err << "The record data can not be renumbered: " << result.error << Qt::endl;
        return 1;
    }
    out << "Renumbered " << result.renumbered << " records from " << start
        << (order == Renumber::Order::DisplayArtist ? " in title strip artist order" : " in the order entered")
        << "; safety copy in " << copy.folder << Qt::endl;
    return 0;
}
