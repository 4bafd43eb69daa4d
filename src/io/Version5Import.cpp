/*
 * Imports a version 5 installation: its 45 and 78 record files, its locations file, its settings
 * files and its picture folders. importInstallation first checks each chosen record file's field
 * count. Then, in one transaction, it optionally empties recs, appends each file's records by
 * field position through a RecordAppender, adds the locations under record-type-suffixed names,
 * moves this run's records to those names and adds the missing artists; any failure rolls all of
 * it back. Only after the commit are the settings converted and the pictures copied, so their
 * failure leaves the records in place; BulkChange keeps the session's bulk change flag set for the
 * whole run.
 */
#include "io/Version5Import.h"

#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfTable.h"
#include "io/RecordAppender.h"
#include "io/RecordImport.h"
#include "io/Version5Settings.h"
#include "platform/BoundStatement.h"
#include "platform/IniFile.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace Version5Import {

namespace {

// A file of the data folder in any letter case.
QString dataFile(const QString &folder, const QString &name)
{
    // When no entry matches, the name as given is returned, so the later open or existence check
    // reports it missing.
    const QDir dir(dataFolder(folder));
    const QStringList found = dir.entryList({name}, QDir::Files);
    return dir.filePath(found.isEmpty() ? name : found.first());
}

bool exists(const QString &folder, const QString &name)
{
    return QFileInfo::exists(dataFile(folder, name));
}

// These folders lie in the installation folder itself, not under Data; copyPictures pairs this
// order with its targets and progress texts.
const char *const kPictureFolders[] = {"45 Strips", "78 Strips", "Stars"};

// Sets the session's bulk change flag for the time of the run.
class BulkChange
{
public:
    // The destructor restores the previous value, so every return after its construction in
    // importInstallation puts the flag back.
    BulkChange() : m_was(session().bulkChange) { session().bulkChange = true; }
    ~BulkChange() { session().bulkChange = m_was; }

private:
    bool m_was;
};

int scriptOf(bool super, bool sub)
{
    return sub ? 2 : super ? 1 : 0;
}

QString blankTo(const QString &value, const QString &fallback)
{
    return value.trimmed().isEmpty() ? fallback : value;
}

// Appends the records of one file. Fields go by position; the version 5
// meanings are then turned into this program's (the artist fields change
// places, the print mark leaves PB, picture paths lose their folders).
bool appendRecords(RecordAppender &append, const QString &path, const QString &speed, const QDate &today,
                   Result &result, QString *error)
{
    DbfTable table;
    if (!table.open(path)) {
        *error = table.errorString();
        return false;
    }
    if (table.recordCount() == 0)
        return true;
    const QList<DataSet::Column> &columns = append.columns();
    // Values go by position: DBF field i fills recs column i, up to the smallest of the three
    // counts, so a file with fewer fields leaves the remaining columns unset here.
    const int fields = qMin(RecordFieldCount, qMin(table.fieldCount(), int(columns.size())));
    // Finds a recs column by name, in any letter case, among the first fields positions; -1 when
    // it lies beyond them.
    auto field = [&](const char *name) {
        for (int i = 0; i < fields; ++i)
            if (columns.at(i).name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int dispArtist = field("DISPARTIST");
    const int artistFields[] = {field("ARTISTA"), field("ARTISTB"), field("DISPARTA"), field("DISPARTB")};
    const int n = table.recordCount();

    Progress::current().begin(QStringLiteral("Retrieving %1 %2 records").arg(n).arg(speed), n);
    for (bool more = table.first(); more; more = table.next()) {
        Progress::current().step();
        QVariantList values;
        // Each field is read with the reader call matching its recs column's kind; text for any
        // other kind.
        for (int i = 0; i < fields; ++i) {
            switch (columns.at(i).kind) {
            case DataSet::Kind::Integer:
            case DataSet::Kind::Real: values << table.number(i); break;
            case DataSet::Kind::Boolean: values << table.boolean(i); break;
            case DataSet::Kind::Date: values << table.date(i); break;
            default: values << table.text(i); break;
            }
        }
        // The artist check of the 45 file works on these values (the
        // version 5 file itself is left as it is).
        if (speed == QLatin1String("45") && dispArtist >= 0) {
            // Example: a 45 row with DISPARTIST blank gets "<NO ARTIST>" there and in each blank
            // artist field, so such a row is never counted as without an artist below; 78 rows get
            // no such fill.
            const QString name = blankTo(values[dispArtist].toString(), QStringLiteral("<NO ARTIST>"));
            values[dispArtist] = name;
            for (int f : artistFields)
                if (f >= 0)
                    values[f] = blankTo(values[f].toString(), name);
        }
        // A name outside the first fields columns yields an invalid QVariant, which reads below as
        // empty text, an invalid date, 0 or false.
        auto value = [&](const char *name) {
            const int i = field(name);
            return i >= 0 ? values.at(i) : QVariant();
        };
        // Conversion. The title strip artists of version 5 are the file
        // names here and the other way round.
        const QString fileA = value("ARTISTA").toString();
        const QString fileB = value("ARTISTB").toString();
        QString artistA = value("DISPARTA").toString();
        QString artistB = value("DISPARTB").toString();
        // Example: DISPARTA "Smith" and DISPARTB blank give artistB "Smith". When both are blank,
        // the row is counted and skipped before append.begin, so no record is started.
        if (artistA.trimmed().isEmpty())
            artistA = artistB.trimmed();
        if (artistB.trimmed().isEmpty())
            artistB = artistA.trimmed();
        if (artistA.trimmed().isEmpty()) {
            ++result.withoutArtist; // the record rules refuse a record without an artist
            continue;
        }
        if (!append.begin(error))
            return false;
        DataSet &rec = append.row();
        // All positional values go in first; the setValue calls below overwrite the columns whose
        // meaning differs.
        for (int i = 0; i < fields; ++i)
            rec.setValue(columns.at(i).name, values.at(i));
        const QDate inDate = value("INDATE").toDate();
        QDate modDate = value("MODDATE").toDate();
        // A missing modification date becomes the import day, which also feeds SMODDATE; a missing
        // INDATE stays invalid and gives an empty SINDATE.
        if (!modDate.isValid())
            modDate = today;
        rec.setValue(QStringLiteral("MODDATE"), modDate);
        // Order matters: PRINT is read from the file's PB before PB is overwritten with the speed,
        // which renameRecordLocations later matches on.
        rec.setValue(QStringLiteral("PRINT"), value("PB").toString().trimmed() == QLatin1String("Yes"));
        rec.setValue(QStringLiteral("PB"), speed);
        rec.setValue(QStringLiteral("WISH"), false);
        // Tested on the values after the 45 fill, so for a 45 file with DISPARTIST this never
        // fires; it copies the file's DISPARTA, an artist in version 5.
        if (value("DISPARTIST").toString().trimmed().isEmpty())
            rec.setValue(QStringLiteral("DISPARTIST"), value("DISPARTA"));
        rec.setValue(QStringLiteral("ARTISTA"), artistA);
        rec.setValue(QStringLiteral("ARTISTB"), artistB);
        rec.setValue(QStringLiteral("DISPARTA"), fileA);
        rec.setValue(QStringLiteral("DISPARTB"), fileB);
        // Only the text after the last slash or backslash is kept: a path ending in
        // "\Stars\gold.bmp" leaves "gold.bmp".
        rec.setValue(QStringLiteral("BIMAGE"), fileNameOnly(value("BIMAGE").toString()));
        rec.setValue(QStringLiteral("SIMAGE"), fileNameOnly(value("SIMAGE").toString()));
        // A copy count below 1, a blank one read as 0 included, becomes 1.
        if (value("PNUM").toDouble() < 1)
            rec.setValue(QStringLiteral("PNUM"), 1);
        rec.setValue(QStringLiteral("PBNUM"), 0);
        rec.setValue(QStringLiteral("SINDATE"), inDate.isValid() ? inDate.toString(Qt::ISODate) : QString());
        rec.setValue(QStringLiteral("SMODDATE"), modDate.toString(Qt::ISODate));
        // The filter copies of the custom dates (the bulk change leaves them
        // to the import) and the title scripts of the superscript/subscript
        // marks: subscript wins.
        for (const char *date : {"CUSTOMD1", "CUSTOMD2"}) {
            const QDate d = value(date).toDate();
            // Example: CUSTOMD1 fills SCUSTOMD1 with the ISO text of its date, or empty text when
            // the date is not valid.
            rec.setValue(QLatin1Char('S') + QLatin1String(date), d.isValid() ? d.toString(Qt::ISODate) : QString());
        }
        rec.setValue(QStringLiteral("ASCRIPT"), scriptOf(value("SUPERA").toBool(), value("SUBA").toBool()));
        rec.setValue(QStringLiteral("BSCRIPT"), scriptOf(value("SUPERB").toBool(), value("SUBB").toBool()));
        // The caller rolls back on false, so records appended from this file or an earlier one are
        // undone too.
        if (!append.save(error)) {
            if (error->isEmpty())
                *error = QStringLiteral("Record %1 of %2 was refused by the record rules.")
                             .arg(append.saved() + 1)
                             .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // Counts saved records only; skipped rows went to withoutArtist.
        ++result.records;
    }
    return true;
}

// A location of "stylano.dbf": its name in version 5, its record type and
// the name it was stored under.
struct LocationName
{
    QString old;
    QString recordType;
    QString stored;
};

// The records of this run (RLOC above afterRloc) follow their locations'
// new names ("Den" -> "Den - 45"). When version 5 had several locations of
// one name, a record goes with the one of its speed.
bool renameRecordLocations(const QSqlDatabase &db, qint64 afterRloc, const QList<LocationName> &names,
                           QString *error)
{
    // Grouping by version 5 name shows whether a name belongs to one location, which can then be
    // matched on the name alone.
    QHash<QString, QList<LocationName>> byName;
    for (const LocationName &n : names)
        byName[n.old].append(n);
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const bool sole = it.value().size() == 1;
        for (const LocationName &n : it.value()) {
            // A location stored under its old name, with no record type added, needs no update.
            if (n.stored == n.old)
                continue;
            // Example: locations "Den"/45 and "Den"/78 give two updates, matching trimmed PB "45"
            // and "78". A sole "Den"/45 moves every new record at Den, of any speed. Only records
            // above afterRloc change, so records already in the catalogue keep their locations.
            const QString sql = QStringLiteral("UPDATE recs SET LOCATION = ? WHERE RLOC > ? AND trim(LOCATION) = ?")
                                + (sole ? QString() : QStringLiteral(" AND trim(PB) = ?"));
            QVariantList values{n.stored, afterRloc, n.old};
            if (!sole)
                values << n.recordType;
            if (!execBound(db, sql, values, error))
                return false;
        }
    }
    return true;
}

// The locations of "stylano.dbf", by position, with their description
// lines joined into the memo fields.
bool appendLocations(const QSqlDatabase &db, const QString &path, bool replace, Result &result,
                     QList<LocationName> &renamed, QString *error)
{
    DbfTable table;
    if (!table.open(path)) {
        *error = table.errorString();
        return false;
    }
    struct Column { QString name; int width; bool blob; };
    QList<Column> columns;
    // Captures the width of a CHAR(n) or VARCHAR(n) type; any other type gets width 0, meaning no
    // cut.
    static const QRegularExpression varchar(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSqlQuery info(db);
    // SQLite's table_info lists the columns in table order: field 1 is the name, field 2 the
    // declared type. Names are upper-cased to match the keys used below.
    if (!info.exec(QStringLiteral("PRAGMA table_info(LOCATIONS)"))) {
        *error = info.lastError().text();
        return false;
    }
    while (info.next()) {
        const QString type = info.value(2).toString();
        const QRegularExpressionMatch m = varchar.match(type);
        columns << Column{info.value(1).toString().toUpper(), m.hasMatch() ? m.captured(1).toInt() : 0,
                          type.contains(QLatin1String("BLOB"), Qt::CaseInsensitive)};
    }
    // The delete runs inside the caller's transaction, so a later failure brings the old locations
    // back.
    if (replace && !execBound(db, QStringLiteral("DELETE FROM LOCATIONS"), {}, error))
        return false;
    // Version 5 fields map to LOCATIONS columns by position; BLOB columns take no file value.
    const int fields = qMin(table.fieldCount(), int(columns.size()));
    for (bool more = table.first(); more; more = table.next()) {
        QHash<QString, QString> row;
        for (int i = 0; i < fields; ++i)
            if (!columns.at(i).blob)
                row.insert(columns.at(i).name, table.text(i));
        LocationName name{row.value(QStringLiteral("JUKENAME")).trimmed(),
                          row.value(QStringLiteral("RECTYPE")).trimmed(), QString()};
        // Example: JUKENAME "Den" with RECTYPE "45" is stored as "Den - 45"; a blank record type
        // leaves the name as it was, and renameRecordLocations then skips it.
        if (!name.recordType.isEmpty())
            row[QStringLiteral("JUKENAME")] += QStringLiteral(" - ") + name.recordType;
        QStringList lines;
        for (const char *line : {"LOCATION", "LOC2", "LOC3", "LOC4"})
            lines << row.value(QLatin1String(line));
        // Only trailing blank lines are dropped: LOCATION "Hall" with three blank lines gives
        // "Hall", while blank lines between filled ones stay.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        row[QStringLiteral("MLOCATION")] = lines.join(QLatin1Char('\n'));
        row[QStringLiteral("MCOMMENTS")] = row.value(QStringLiteral("COMMENTS"));
        QStringList names;
        QStringList marks;
        QVariantList values;
        // Only columns holding a value in row enter the INSERT, so columns with no file position
        // are left to the table.
        for (const Column &c : std::as_const(columns)) {
            if (!row.contains(c.name))
                continue;
            QString v = row.value(c.name);
            // A value wider than its CHAR width is cut and counted; the stored name is taken after
            // the cut, so the rename uses the name as actually stored.
            if (c.width > 0 && v.size() > c.width) {
                v.truncate(c.width);
                ++result.cutValues;
            }
            if (c.name == QLatin1String("JUKENAME"))
                name.stored = v.trimmed();
            names << c.name;
            marks << QStringLiteral("?");
            // CAPACITY is bound as an integer; text that is not a number gives 0.
            values << (c.name == QLatin1String("CAPACITY") ? QVariant(v.trimmed().toInt()) : QVariant(v));
        }
        if (!execBound(db, QStringLiteral("INSERT INTO LOCATIONS (%1) VALUES (%2)")
                               .arg(names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                       values, error))
            return false;
        ++result.locations;
        renamed << name;
    }
    return true;
}

bool importSettings(const QString &folder, Settings &settings, const QString &dataTarget, QString *error)
{
    // Five steps: one for stylano.ini and two for each speed, taken whether or not that speed's
    // file exists.
    Progress::current().begin(QStringLiteral("Retrieving Printer and Title Strip Settings"), 5);
    IniFile main(settingsFilePath(dataTarget));
    bool ok = true;
    if (exists(folder, QStringLiteral("stylano.ini"))) {
        const QString ini = dataFile(folder, QStringLiteral("stylano.ini"));
        settings.recordType = Version5Settings::readRecordType(ini);
        Version5Settings::readCustomFieldNames(ini, settings.customFields);
        const CustomFieldNames &c = settings.customFields;
        const QString section = QStringLiteral("Custom Fields");
        // The writes are chained with &&, so the first failing write skips the rest and leaves ok
        // false.
        ok = main.writeString(QStringLiteral("Title Strips"), QStringLiteral("RecordType"), settings.recordType)
             && main.writeString(section, QStringLiteral("Text1"), c.text1)
             && main.writeString(section, QStringLiteral("Text2"), c.text2)
             && main.writeString(section, QStringLiteral("Text3"), c.text3)
             && main.writeString(section, QStringLiteral("Date1"), c.date1)
             && main.writeString(section, QStringLiteral("Date2"), c.date2)
             && main.writeString(section, QStringLiteral("Logical1"), c.logical1)
             && main.writeString(section, QStringLiteral("Logical2"), c.logical2)
             && main.writeString(section, QStringLiteral("Number1"), c.number1)
             && main.writeString(section, QStringLiteral("Number2"), c.number2)
             && main.writeString(section, QStringLiteral("Number3"), c.number3);
    }
    Progress::current().step();
    for (const QString &speed : {QStringLiteral("45"), QStringLiteral("78")}) {
        const QString source = QStringLiteral("sl%1.ini").arg(speed);
        // After a failure, later speeds are not converted, but their progress steps are still
        // taken.
        if (ok && exists(folder, source)) {
            // Only the file of this import's own name is written: the
            // collector's other print settings stay as they are.
            const QString name = Version5Settings::printSettingName(speed);
            // The converted file is written to the data target; its name then goes into settings
            // and the Printer section, so each imported speed prints with the new file.
            ok = Version5Settings::convertPrintSettings(dataFile(folder, source), QDir(dataTarget).filePath(name),
                                                        speed, error);
            if (ok) {
                (speed == QLatin1String("45") ? settings.printName45 : settings.printName78) = name;
                ok = main.writeString(QStringLiteral("Printer"), speed + QStringLiteral("PrintName"), name);
            }
        }
        Progress::current().step();
        Progress::current().step();
    }
    // A failure without its own message, a failed settings write, is reported with the settings
    // file's path and error.
    if (!ok && error->isEmpty())
        *error = QStringLiteral("The settings file %1 could not be written:\n%2")
                     .arg(QDir::toNativeSeparators(main.path()), main.errorString());
    return ok;
}

bool copyPictures(const QString &folder, const ProgramFolders &folders, bool overwrite, Result &result,
                  QString *error)
{
    // The targets, the actions and kPictureFolders share one order: 45 strips, 78 strips, stars.
    const QString targets[] = {folders.strips45, folders.strips78, folders.stars};
    const char *actions[] = {"Copying 45 Background Image Files", "Copying 78 Background Image Files",
                             "Copying Star Image Files"};
    for (int i = 0; i < 3; ++i) {
        const QDir from(QDir(folder).filePath(QLatin1String(kPictureFolders[i])));
        if (!from.exists())
            continue;
        QDir().mkpath(targets[i]);
        const QStringList files = from.entryList(QDir::Files);
        Progress::current().begin(QLatin1String(actions[i]), int(files.size()));
        for (const QString &file : files) {
            const QString target = QDir(targets[i]).filePath(file);
            // QFile::copy does not replace an existing file, so with overwrite the target is
            // removed first; without it, the existing picture is kept and counted.
            if (QFileInfo::exists(target)) {
                if (!overwrite) {
                    ++result.picturesKept;
                    Progress::current().step();
                    continue;
                }
                QFile::remove(target);
            }
            // The first picture that cannot be copied stops the copying; pictures already copied
            // stay.
            if (!QFile::copy(from.filePath(file), target)) {
                *error = QStringLiteral("The picture %1 could not be copied to %2.")
                             .arg(QDir::toNativeSeparators(from.filePath(file)), QDir::toNativeSeparators(targets[i]));
                return false;
            }
            ++result.pictures;
            Progress::current().step();
        }
    }
    return true;
}

} // namespace

QString dataFolder(const QString &folder)
{
    // "Data" in any letter case ("DATA" on a disk copied from an old system).
    const QDir dir(folder);
    const QString name = QStringLiteral("Data");
    // An exact "Data" is preferred, then a differently cased match. Failing both, the path with
    // "Data" is returned and callers' isDir checks fail.
    if (!QFileInfo(dir.filePath(name)).isDir()) {
        const QStringList found = dir.entryList({name}, QDir::Dirs | QDir::NoDotAndDotDot);
        if (!found.isEmpty())
            return dir.filePath(found.first());
    }
    return dir.filePath(name);
}

QString findFolder(const QString &driveRoot)
{
    const QDir root(driveRoot);
    // SL5 at the drive root counts only when it holds a Data folder; the program folder candidates
    // only need to exist.
    if (QFileInfo(root.filePath(QStringLiteral("SL5/Data"))).isDir())
        return root.filePath(QStringLiteral("SL5"));
    for (const char *candidate : {"Program Files/SL5", "Program Files (x86)/SL5"})
        if (QFileInfo(root.filePath(QLatin1String(candidate))).isDir())
            return root.filePath(QLatin1String(candidate));
    return QString();
}

Survey survey(const QString &folder)
{
    Survey s;
    // Without a Data folder, nothing else is looked for.
    s.dataFolder = QFileInfo(dataFolder(folder)).isDir();
    if (!s.dataFolder)
        return s;
    s.records45 = exists(folder, QStringLiteral("rec45.dbf"));
    s.records78 = exists(folder, QStringLiteral("rec78.dbf"));
    s.locations = exists(folder, QStringLiteral("stylano.dbf"));
    s.settings = exists(folder, QStringLiteral("cardset.dbf")) || exists(folder, QStringLiteral("sl45.ini"))
                 || exists(folder, QStringLiteral("sl78.ini"));
    // Picture folders are looked for beside Data, in the installation folder; any one of the three
    // is enough.
    for (const char *pictures : kPictureFolders)
        s.images = s.images || QFileInfo(QDir(folder).filePath(QLatin1String(pictures))).isDir();
    return s;
}

QString noDataFolderMessage(const QString &folder)
{
    return QStringLiteral("No Data folder was found in the folder\n%1\nThe data files must be in a folder named "
                          "Data\nunder the selected location.")
        .arg(QDir::toNativeSeparators(folder));
}

QString checkRecordFile(const QString &folder, const QString &speed)
{
    DbfTable table;
    if (!table.open(dataFile(folder, QStringLiteral("rec%1.dbf").arg(speed))))
        return table.errorString();
    // Only the field count is checked; an empty record file passes and imports nothing.
    if (table.fieldCount() != RecordFieldCount)
        return QStringLiteral("The %1 record file is not a valid Version 5 file.\nThe Import procedure can not be "
                              "performed.")
            .arg(speed);
    return QString();
}

QString fileNameOnly(const QString &path)
{
    // The last separator of either kind cuts the path: "pics\a.bmp" gives "a.bmp". With no
    // separator both indexes are -1, and the whole trimmed text is kept.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1).trimmed();
}

Result importInstallation(const QSqlDatabase &db, const QString &folder, const Choices &choices, Settings &settings,
                          const ProgramFolders &folders)
{
    Result result;
    // A second replace in one session is refused before anything is read or written.
    if (choices.replaceExisting && session().dataReplaced) {
        result.error = RecordImport::replacedAgainMessage();
        return result;
    }
    // Every chosen record file is checked before the transaction starts, so a bad 78 file stops
    // the run before the 45 file is read.
    for (const auto &[wanted, speed] : {std::pair{choices.records45, QStringLiteral("45")},
                                        std::pair{choices.records78, QStringLiteral("78")}})
        if (wanted) {
            result.error = checkRecordFile(folder, speed);
            if (!result.error.isEmpty())
                return result;
        }

    // Set before the transaction and kept until return, so it also covers the settings and picture
    // steps.
    BulkChange bulk;
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    QString error;
    bool ok = !choices.replaceExisting || execBound(db, QStringLiteral("DELETE FROM recs"), {}, &error);
    // Read after the delete, which does not lower it, and before the first append: the location
    // rename and the artist additions work on the records above it.
    const qint64 before = ok ? RecordImport::highestRloc(db) : 0;
    RecordAppender append(db, settings, choices.today);
    ok = ok && append.open(&error);
    // 45 records come before 78 ones on one appender, so its cut count covers both files.
    if (ok && choices.records45)
        ok = appendRecords(append, dataFile(folder, QStringLiteral("rec45.dbf")), QStringLiteral("45"), choices.today,
                           result, &error);
    if (ok && choices.records78)
        ok = appendRecords(append, dataFile(folder, QStringLiteral("rec78.dbf")), QStringLiteral("78"), choices.today,
                           result, &error);
    if (ok && choices.locations) {
        QList<LocationName> names;
        // The rename runs after both record files, since it works on the records above before;
        // replaceLocations is a choice apart from replaceExisting.
        ok = appendLocations(db, dataFile(folder, QStringLiteral("stylano.dbf")), choices.replaceLocations, result,
                             names, &error)
             && renameRecordLocations(db, before, names, &error);
    }
    // The artist pass is skipped when no record was appended; there is no completion pass in this
    // import.
    if (ok && result.records > 0) {
        Progress::current().begin(QStringLiteral("Building Artists data file"), 1);
        ok = RecordImport::addMissingArtists(db, before, &error);
    }
    if (ok && !conn.commit())
        error = conn.lastError().text(), ok = false;
    if (!ok) {
        conn.rollback();
        // The counts are reset since the rolled-back records and locations are no longer in the
        // database.
        result.records = result.locations = result.withoutArtist = 0;
        Progress::current().end();
        result.error = error.isEmpty() ? QStringLiteral("The import could not be completed.") : error;
        return result;
    }
    // The appender's cuts add to those appendLocations counted.
    result.cutValues += append.cutValues();
    // Set only after the commit, so a failed replace still allows another attempt.
    if (choices.replaceExisting)
        session().dataReplaced = true;

    // The files come after the records are safely in: a settings file or a
    // picture that cannot be written is reported, the records stay.
    if (choices.settings && !importSettings(folder, settings, folders.data, &error)) {
        result.error = error;
        Progress::current().end();
        return result;
    }
    if (choices.images && !copyPictures(folder, folders, choices.overwriteImages, result, &error)) {
        result.error = error;
        Progress::current().end();
        return result;
    }
    Progress::current().end();
    result.ok = true;
    return result;
}

} // namespace Version5Import
