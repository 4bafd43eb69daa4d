/*
 * Imports a version 4.5 installation's records file into recs. checkFolder vets the file: it must
 * be present, have FieldCount fields and not be empty. importFolder then reads each DBF row and
 * copies the fields listed in mapping() by their Rule. It also fills blank artist file names, the
 * title scripts, the record number and fixed values, and saves the row through a RecordAppender.
 * The RLOC read before the first append marks this run's records, so the completion pass and the
 * artist additions of RecordImport touch only those; everything from the optional delete to the
 * artists runs in one transaction that is rolled back on any failure.
 */
#include "io/Version45Import.h"

#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfTable.h"
#include "io/RecordAppender.h"
#include "io/RecordImport.h"
#include "lists/ArtistNames.h"
#include "platform/BoundStatement.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <cmath>

namespace Version45Import {

const QList<Mapping> &mapping()
{
    // Each entry pairs a DBF field, looked up by name in importFolder, with the recs column it
    // fills and how its text is converted. Note that tstrip1/tstrip2 fill the artist columns and
    // artist1/artist2 the file name columns.
    static const QList<Mapping> table{
        {"tstrip", "PB", Rule::Text},
        {"tstrip1", "ARTISTA", Rule::Text},
        {"tstrip2", "ARTISTB", Rule::Text},
        {"artist1", "DISPARTA", Rule::Text},
        {"artist2", "DISPARTB", Rule::Text},
        {"title1", "TITLEA1", Rule::Text},
        {"title1a", "TITLEA2", Rule::Text},
        {"title2", "TITLEB1", Rule::Text},
        {"title2a", "TITLEB2", Rule::Text},
        {"label", "LABEL", Rule::Text},
        {"mfg_id", "MFG_ID", Rule::Text},
        {"style", "STYLE", Rule::Text},
        {"condition", "CONDITION", Rule::Text},
        {"remarks", "REMARKS", Rule::Text},
        {"release1", "RELEASEA", Rule::Text},
        {"release2", "RELEASEB", Rule::Text},
        {"chart1", "CHARTA", Rule::Text},
        {"chart2", "CHARTB", Rule::Text},
        {"value", "RECVAL", Rule::Number},
        {"cost", "RECCOST", Rule::Number},
        {"ep", "EP", Rule::Boolean},
        {"osleeve", "OSLEEVE", Rule::Boolean},
        {"custom1", "CUSTOMS1", Rule::Text},
        {"custom2", "CUSTOMS2", Rule::Text},
    };
    return table;
}

double numberOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return 0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<qint64> recordNumberOf(const QString &text)
{
    bool ok = false;
    // Unlike numberOf, signs and exponents are parsed here, so they can be range-checked and
    // refused rather than silently becoming 0.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return 0; // blank or no number, as the DBF reader reads it
    if (!std::isfinite(value) || value < 0 || value > double(MaxRecordNumber))
        return std::nullopt;
    // The cast drops the fraction: "1234.9" gives 1234.
    return qint64(value);
}

int scriptOf(bool super, bool sub)
{
    // Subscript is tested first, so a field marked both ways gets 2.
    return sub ? 2 : super ? 1 : 0;
}

QStringList defaultFolders(const QString &driveRoot)
{
    // findFolder tries these in this order and returns the first that exists.
    const QDir root(driveRoot);
    return {root.filePath(QStringLiteral("Program Files/Stylano")),
            root.filePath(QStringLiteral("Program Files (x86)/Stylano"))};
}

QString findFolder(const QString &driveRoot)
{
    for (const QString &folder : defaultFolders(driveRoot))
        if (QFileInfo(folder).isDir())
            return folder;
    return QString();
}

namespace {

QString recordFile(const QString &folder)
{
    // The file name in any letter case ("RECORDS.DBF" on a copied disk).
    const QDir dir(folder);
    // The lower-case name used as a filter finds the file whatever its case; when nothing matches,
    // the lower-case path is returned so the existence check reports it missing.
    const QStringList found = dir.entryList({QStringLiteral("records.dbf")}, QDir::Files);
    return found.isEmpty() ? dir.filePath(QStringLiteral("records.dbf")) : dir.filePath(found.first());
}

} // namespace

QString checkFolder(const QString &folder)
{
    const QString path = recordFile(folder);
    if (!QFileInfo::exists(path))
        return QStringLiteral("No 4.5 data file was found in the folder\n%1\nPlease select a different Stylano 4.5 "
                              "folder.")
            .arg(QDir::toNativeSeparators(folder));
    DbfTable table;
    if (!table.open(path))
        return table.errorString();
    // The field count is the version test: a file of any other field count is refused before
    // anything is written.
    if (table.fieldCount() != FieldCount)
        return QStringLiteral("The record file is not a valid Version 4.5 file.\nThe Import procedure can not be "
                              "performed.");
    if (table.recordCount() == 0)
        return QStringLiteral("The record file is empty.\nThe Import procedure can not be performed.");
    return QString();
}

Result importFolder(const QSqlDatabase &db, const QString &folder, const Choices &choices, Settings &settings)
{
    Result result;
    // A second replace in one session is refused before the file is even checked.
    if (choices.replaceExisting && session().dataReplaced) {
        result.error = RecordImport::replacedAgainMessage();
        return result;
    }
    result.error = checkFolder(folder);
    if (!result.error.isEmpty())
        return result;
    DbfTable table;
    if (!table.open(recordFile(folder))) {
        result.error = table.errorString();
        return result;
    }
    // Field positions are resolved once by name, so the loop reads by index and the file's field
    // order does not matter.
    auto field = [&table](const char *name) { return table.fieldIndex(QLatin1String(name)); };
    QList<std::pair<int, Mapping>> fields;
    for (const Mapping &m : mapping())
        fields.append({field(m.from), m});
    const int custom3 = field("custom3");
    const int superA = field("supera"), subA = field("suba"), superB = field("superb"), subB = field("subb");

    // The copy shares the connection, which allows transaction, commit and rollback through the
    // const db passed in.
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    const bool wasImporting = session().importing;
    session().importing = true;
    QString error;
    bool ok = !choices.replaceExisting || execBound(db, QStringLiteral("DELETE FROM recs"), {}, &error);
    // Read after the delete and before the first append, so every record of this run has an RLOC
    // above before; emptying recs does not lower the highest RLOC ever given out.
    const qint64 before = ok ? RecordImport::highestRloc(db) : 0;
    RecordAppender append(db, settings, choices.today);
    ok = ok && append.open(&error);
    const int n = table.recordCount();
    Progress::current().begin(QStringLiteral("Retrieving %1 records").arg(n), n);
    const QString today = choices.today.toString(Qt::ISODate);
    // Example: startNumber 1000 and three rows numbered anew give RECNUM 1000, 1001 and 1002.
    qint64 number = choices.startNumber;
    // A failed begin, save or record number stops the loop through ok; rows already saved are
    // undone by the rollback below.
    for (bool more = table.first(); ok && more; more = table.next()) {
        ok = append.begin(&error);
        if (!ok)
            break;
        DataSet &rec = append.row();
        for (const auto &[index, m] : std::as_const(fields)) {
            const QString column = QLatin1String(m.to);
            switch (m.rule) {
            case Rule::Text: rec.setValue(column, table.text(index)); break;
            case Rule::Number: rec.setValue(column, numberOf(table.text(index))); break;
            case Rule::Boolean: rec.setValue(column, table.boolean(index)); break;
            }
        }
        // A side whose file name is blank takes the other side's when its
        // artist comes from there, else one made from its artist, so the
        // artist list never gets a blank file name.
        for (const auto &[side, other] : {std::pair{0, 1}, std::pair{1, 0}}) {
            const QString fileColumn = side == 0 ? QStringLiteral("DISPARTA") : QStringLiteral("DISPARTB");
            const QString otherFile = side == 0 ? QStringLiteral("DISPARTB") : QStringLiteral("DISPARTA");
            if (!rec.string(fileColumn).trimmed().isEmpty())
                continue;
            const QString artist = rec.string(side == 0 ? QStringLiteral("ARTISTA") : QStringLiteral("ARTISTB")).trimmed();
            const QString otherArtist =
                rec.string(other == 0 ? QStringLiteral("ARTISTA") : QStringLiteral("ARTISTB")).trimmed();
            // Trace: both file names blank, ARTISTA "Smith", ARTISTB blank. Side 0 gets a file
            // name made from "Smith". Side 1 has no artist, but DISPARTA is now filled, so
            // DISPARTB copies it. When both artists and the other file name are blank, the side
            // stays blank.
            if (artist.isEmpty() && !rec.string(otherFile).trimmed().isEmpty())
                rec.setValue(fileColumn, rec.string(otherFile));
            else if (!artist.isEmpty() || !otherArtist.isEmpty())
                rec.setValue(fileColumn, MakeArtistFileName(artist.isEmpty() ? otherArtist : artist,
                                                            settings.prefs.removeThe));
        }
        rec.setValue(QStringLiteral("ASCRIPT"), scriptOf(table.boolean(superA), table.boolean(subA)));
        rec.setValue(QStringLiteral("BSCRIPT"), scriptOf(table.boolean(superB), table.boolean(subB)));
        // With useFileNumbers, CUSTOM3 gives RECNUM and number is not advanced; a blank CUSTOM3
        // gives 0, and an out-of-range value stops the whole import with a message quoting at most
        // 40 characters of it.
        if (choices.useFileNumbers) {
            const std::optional<qint64> fileNumber = recordNumberOf(table.text(custom3));
            if (!fileNumber) {
                error = QStringLiteral("Record %1 of the file %2 has the record number \"%3\", which is not a number "
                                       "from 0 to %4.\nChoose \"Use Entered Starting Number\" to number the records "
                                       "anew.")
                            .arg(append.saved() + 1)
                            .arg(QDir::toNativeSeparators(table.path()), table.text(custom3).trimmed().left(40))
                            .arg(MaxRecordNumber);
                ok = false;
                break;
            }
            rec.setValue(QStringLiteral("RECNUM"), *fileNumber);
        } else {
            rec.setValue(QStringLiteral("RECNUM"), number++);
        }
        rec.setValue(QStringLiteral("LOCATION"), choices.location);
        rec.setValue(QStringLiteral("RECQTY"), 1);
        // These logical columns get false whatever the file held.
        for (const char *off : {"CUSTOML1", "CUSTOML2", "STARPRINT", "PRINT", "WISH"})
            rec.setValue(QLatin1String(off), false);
        rec.setValue(QStringLiteral("INDATE"), choices.today);
        rec.setValue(QStringLiteral("MODDATE"), choices.today);
        // SINDATE and SMODDATE hold the ISO text of the same day as INDATE and MODDATE.
        rec.setValue(QStringLiteral("SINDATE"), today);
        rec.setValue(QStringLiteral("SMODDATE"), today);
        ok = append.save(&error);
        // A save refused without a message of its own gets one giving its position among the saved
        // records.
        if (!ok && error.isEmpty())
            error = QStringLiteral("Record %1 of the import was refused by the record rules.").arg(append.saved() + 1);
        Progress::current().step();
    }
    // Read before the completion pass: it is both the count reported and the size of the
    // converting progress.
    const int imported = append.saved();
    if (ok) {
        Progress::current().begin(QStringLiteral("Converting %1 records").arg(imported), imported);
        ok = RecordImport::completeImportedRecords(db, before, settings, &error);
    }
    if (ok) {
        Progress::current().setCaption(QStringLiteral("Building Artists data file"));
        ok = RecordImport::addMissingArtists(db, before, &error);
    }
    // A failed commit becomes an ordinary failure, so the rollback path below runs.
    if (ok && !conn.commit())
        error = conn.lastError().text(), ok = false;
    Progress::current().end();
    session().importing = wasImporting;
    if (!ok) {
        conn.rollback();
        result.error = error.isEmpty() ? QStringLiteral("The import could not be completed.") : error;
        return result;
    }
    // Set only after a committed replace, so a failed replace still allows another attempt.
    if (choices.replaceExisting)
        session().dataReplaced = true;
    result.ok = true;
    result.imported = imported;
    result.cutValues = append.cutValues();
    result.withoutArtist = append.withoutArtist();
    return result;
}

} // namespace Version45Import
