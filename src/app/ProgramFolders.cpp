/*
 * Builds every program-folder path from one home path and creates the twelve writable subfolders.
 * programFolders() holds a single process-wide instance that start-up fills; until then its paths
 * are empty.
 */
#include "app/ProgramFolders.h"

#include <QDir>

QStringList ProgramFolders::subfolderNames()
{
    return {QStringLiteral("Data"),           QStringLiteral("Default Data"),  QStringLiteral("45 Strips"),
            QStringLiteral("78 Strips"),      QStringLiteral("Stars"),         QStringLiteral("Record Filters"),
            QStringLiteral("Exports"),        QStringLiteral("Grids"),         QStringLiteral("Reports"),
            QStringLiteral("Report Filters"), QStringLiteral("Saved Reports"), QStringLiteral("Sleeve Images")};
}

ProgramFolders ProgramFolders::forHome(const QString &homePath)
{
    ProgramFolders f;
    // The home path is made absolute, cleaned and given a trailing '/', so each subfolder is plain
    // concatenation: "/opt/st" gives data "/opt/st/Data/".
    QString h = QDir::cleanPath(QDir(homePath).absolutePath());
    if (!h.endsWith(QLatin1Char('/')))
        h += QLatin1Char('/');
    f.home = h;
    auto sub = [&h](const char *name) { return h + QLatin1String(name) + QLatin1Char('/'); };
    f.data = sub("Data");
    f.defaultData = sub("Default Data");
    f.strips45 = sub("45 Strips");
    f.strips78 = sub("78 Strips");
    f.stars = sub("Stars");
    f.recordFilters = sub("Record Filters");
    f.exports = sub("Exports");
    f.grids = sub("Grids");
    f.reports = sub("Reports");
    f.reportFilters = sub("Report Filters");
    f.savedReports = sub("Saved Reports");
    f.sleeveImages = sub("Sleeve Images");
    // help is filled here, but subfolderNames does not list "Help", so createMissing never creates
    // it.
    f.help = sub("Help");
    return f;
}

bool ProgramFolders::createMissing(QString *failed) const
{
    for (const QString &name : subfolderNames()) {
        const QString path = home + name;
        // mkpath also succeeds for folders that already exist. The loop stops at the first
        // failure, and folders created before it stay in place.
        if (!QDir().mkpath(path)) {
            if (failed)
                *failed = path;
            return false;
        }
    }
    return true;
}

ProgramFolders &programFolders()
{
    static ProgramFolders folders;
    return folders;
}
