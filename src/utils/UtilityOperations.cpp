/*
 * Carries out the Utilities window's own operations on the records and the settings files, each
 * behind an OK/Cancel question asked through Prompter::current(). The two record operations first
 * make a safety copy of `home`. They then give rewriteRows a SELECT, an UPDATE and a per-row
 * change; it reads every row first and writes the changed ones in one transaction, rolling back on
 * any failure. The settings resets copy a default file over the data folder's copy and point the
 * active print setting at it. The initialization reset deletes the settings file and keeps the
 * settings from being written back at exit.
 */
#include "utils/UtilityOperations.h"

#include "app/FileHelpers.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "lists/ArtistNames.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "strips/ActivePrintSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace UtilityOps {

namespace {

// One row read by rewriteRows: its RLOC key and the other selected columns in SELECT order, which
// must be the order of the UPDATE's placeholders before RLOC.
struct Row
{
    qint64 rloc;
    QVariantList values;
};

// Reads the rows of a query (RLOC first), then writes each changed row by
// its RLOC with `update` (the values, then RLOC), all in one transaction.
bool rewriteRows(QSqlDatabase &db, const QString &select, const QString &update, const QString &caption,
                 const std::function<bool(QVariantList &)> &change, QString *error)
{
    // Every row is read into memory, and the read query is scoped to end, before the transaction
    // starts, so no UPDATE runs while the SELECT is still stepping through the same table.
    QList<Row> rows;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(select)) {
            *error = q.lastError().text();
            return false;
        }
        // Column 0 is RLOC and columns 1 to n-1 become the values; seven selected columns give six
        // values.
        const int n = q.record().count();
        while (q.next()) {
            Row r{q.value(0).toLongLong(), {}};
            for (int i = 1; i < n; ++i)
                r.values << q.value(i);
            rows << r;
        }
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery u(db);
    // When prepare fails, ok is false, the loop body never runs and the error is taken from this
    // query below.
    bool ok = u.prepare(update);
    {
        ProgressScope progress(caption, int(rows.size()));
        for (int i = 0; ok && i < rows.size(); ++i) {
            Row &r = rows[i];
            // Rows the change leaves alone are not written. Placeholders are bound by position:
            // the values first, then RLOC last for the WHERE clause.
            if (change(r.values)) {
                int n = 0;
                for (const QVariant &v : std::as_const(r.values))
                    u.bindValue(n++, v);
                u.bindValue(n, r.rloc);
                ok = u.exec();
            }
            // The progress bar moves only every 500 rows (at 500, 1000, 1500 and so on), so a last
            // partial batch is not shown before the scope ends.
            if ((i + 1) % 500 == 0)
                Progress::current().setPosition(i + 1);
        }
    }
    if (ok && db.commit())
        return true;
    *error = u.lastError().isValid() ? u.lastError().text() : db.lastError().text();
    db.rollback();
    return false;
}

// A null column stays null rather than becoming an empty string, so the caller's comparison does
// not count it as changed.
QVariant upper(const QVariant &v)
{
    return v.isNull() ? v : QVariant(v.toString().toUpper());
}

} // namespace

bool capitalizeAllSongTitles(const QSqlDatabase &database, const QString &home)
{
    Prompter &prompter = Prompter::current();
    if (!prompter.okCancel(QStringLiteral("This will capitalize all the song title text.\nThis can not be undone.")))
        return false;
    // When makeOrAsk returns false the operation stops before any record is read.
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Capitalize All Song Titles")))
        return false;
    QSqlDatabase db = database;
    QString error;
    const bool ok = rewriteRows(
        db, QStringLiteral("SELECT RLOC, TITLEA1, TITLEA2, TITLEB1, TITLEB2, SONGA, SONGB FROM recs"),
        QStringLiteral("UPDATE recs SET TITLEA1 = ?, TITLEA2 = ?, TITLEB1 = ?, TITLEB2 = ?, SONGA = ?, SONGB = ? "
                       "WHERE RLOC = ?"),
        QStringLiteral("Capitalizing the song titles"),
        [](QVariantList &values) {
            bool changed = false;
            for (QVariant &v : values) {
                const QVariant up = upper(v);
                // Only a column whose capital form differs marks the row as changed; a title
                // already in capitals is not rewritten.
                if (up != v) {
                    v = up;
                    changed = true;
                }
            }
            return changed;
        },
        &error);
    if (!ok) {
        prompter.error(QStringLiteral("The song titles could not be capitalized; nothing was changed.\n\n") + error);
        return false;
    }
    prompter.information(QStringLiteral("Song capitalization complete"));
    return true;
}

bool clearManualTitleStripNames(const QSqlDatabase &database, const QString &home)
{
    Prompter &prompter = Prompter::current();
    if (!prompter.okCancel(QStringLiteral("This sets all Manual title strip name settings\nto Auto and rebuilds all "
                                          "the title strip names.\nThis can not be undone.")))
        return false;
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Clear Title Strip Manual Settings")))
        return false;
    QSqlDatabase db = database;
    QString error;
    // Only rows with PBNUM 1 are selected, and the change always returns true, so each of them is
    // written with its rebuilt name and PBNUM 0.
    const bool ok = rewriteRows(
        db, QStringLiteral("SELECT RLOC, ARTISTA, ARTISTB FROM recs WHERE PBNUM = 1"),
        QStringLiteral("UPDATE recs SET DISPARTIST = ?, PBNUM = 0 WHERE RLOC = ?"),
        QStringLiteral("Clearing the manual title strip names"),
        [](QVariantList &values) {
            // The two artist values are replaced by the single DISPARTIST value, which matches the
            // UPDATE's one placeholder before RLOC.
            values = {AutoDisplayArtist(values.at(0).toString(), values.at(1).toString())};
            return true;
        },
        &error);
    if (!ok) {
        prompter.error(QStringLiteral("The title strip names could not be rebuilt; nothing was changed.\n\n") + error);
        return false;
    }
    prompter.information(QStringLiteral("Manual settings cleared."));
    return true;
}

bool resetSettingsFile(SettingsFile which, const QString &dataFolder, const QString &defaultDataFolder)
{
    struct Reset {
        const char *question;
        const char *file;
        const char *message;
    };
    static const Reset resets[] = {
        {"This will delete the label print settings\nand replace them with the default print settings.\n\n"
         "This can not be undone.",
         "Label Settings.ini", "Label Print Settings Restored"},
        {"This will delete the Default 45 title strip print settings\nand replace them with the original default "
         "settings.\n\nThe active 45 title strip print setting will\nbe set to the Default 45 print settings.\n\n"
         "This can not be undone.",
         "Default 45.p45", "45 Title Strip Print Settings Reset"},
        {"This will delete the Default 78 title strip print settings\nand replace them with the original default 78 "
         "print settings.\n\nThe active 78 title strip print setting will\nbe set to the Default 78 print settings.\n\n"
         "This can not be undone.",
         "Default 78.p78", "78 Title Strip Print Settings Reset"},
    };
    // The enum's value indexes this table, so the enum's order (label, 45, 78) must stay the order
    // of the entries above.
    const Reset &r = resets[int(which)];
    Prompter &prompter = Prompter::current();
    if (!prompter.okCancel(QString::fromUtf8(r.question)))
        return false;
    const QString file = QString::fromUtf8(r.file);
    const QString source = QDir(defaultDataFolder).filePath(file);
    const QString target = QDir(dataFolder).filePath(file);
    // The copy replaces the file only once it is complete; until then the
    // old settings stay as they were.
    if (!QFileInfo::exists(source) || !CopyDataFile(source, target)) {
        // A default file that does not exist gets the same message as a copy that failed.
        prompter.error(QStringLiteral("The file\n%1\ncould not be copied to\n%2\nThe settings were left as they were.")
                           .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
        return false;
    }
    // Only the file name is stored as the active 45 or 78 print setting; the label reset changes
    // no active setting.
    if (which == SettingsFile::TitleStrips45)
        settings().printName45 = file;
    else if (which == SettingsFile::TitleStrips78)
        settings().printName78 = file;
    // The hidden strip settings are loaded again only after the two title strip resets.
    if (which != SettingsFile::LabelSettings)
        ReloadHiddenStripSettings();
    prompter.information(QString::fromUtf8(r.message));
    return true;
}

bool resetInitializationFile(const QString &dataFolder)
{
    Prompter &prompter = Prompter::current();
    if (!prompter.okCancel(QStringLiteral(
            "This will delete the Stylano initialization\nfile and close the Stylano program.\n\n"
            "This can not be undone and will remove your settings.\n\n"
            "When you restart the Stylano program the intialization\nfile will be reset with the original default "
            "values.")))
        return false;
    const QString path = settingsFilePath(dataFolder);
    // A settings file that is already missing counts as deleted, and the reset goes on.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        prompter.error(QStringLiteral("The file\n%1\ncould not be deleted. The settings were left as they were.")
                           .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // With skipSaving set, the settings still in memory are not written back when the program
    // ends, so the file stays deleted; returning true tells the caller to end the program.
    session().skipSaving = true;
    return true;
}

} // namespace UtilityOps
