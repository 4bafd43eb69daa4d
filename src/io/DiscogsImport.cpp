/*
 * Turns Discogs releases, from a CSV collection export or from the API, into rows of the DISCOGS
 * staging table and later into the record import. stageFile and stageReleases empty DISCOGS and
 * insert each release inside one transaction, rolling everything back on a failure. releaseOfLine
 * maps a CSV line to a Release, deriving speed, year and sides from the text. Staged rows can be
 * edited or deleted by rowid, and importStaged copies them in rowid order into the general import
 * staging before running the record import. KnownArtists keeps artist spellings in line with the
 * ARTISTS list through all these steps.
 */
#include "io/DiscogsImport.h"

#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "lists/ArtistNames.h"
#include "platform/DataSet.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace DiscogsImport {

namespace {

// Width of the DISCOGS columns.
constexpr int Width = 60;

QString headerKey(const QString &name)
{
    // Header names match without regard to case or spaces: "Catalog #" becomes "catalog#".
    QString key = name.toLower();
    key.remove(QLatin1Char(' '));
    return key;
}

QString valueAt(const QStringList &values, int column)
{
    // A short line gives empty fields rather than failing: a column past the end, or -1, reads as
    // an empty text.
    return column >= 0 && column < values.size() ? values.at(column) : QString();
}

// The text before and after the first "/", trimmed; after is null when
// there is no "/".
std::pair<QString, QString> splitAtSlash(const QString &text)
{
    // Only the first slash splits: "A / B" gives "A" and "B", and "A" gives "A" and a null after,
    // which callers use to tell that no second side was named.
    const qsizetype at = text.indexOf(QLatin1Char('/'));
    if (at < 0)
        return {text.trimmed(), QString()};
    return {text.left(at).trimmed(), text.mid(at + 1).trimmed()};
}

bool upperArtistsAndSongs(int capitals)
{
    return capitals == PreferenceValues::ArtistAndSongs || capitals == PreferenceValues::AllTextItems;
}

bool upperSongs(int capitals)
{
    return upperArtistsAndSongs(capitals) || capitals == PreferenceValues::SongTitles;
}

// Empties DISCOGS and prepares the insert of a staged release.
bool emptyAndPrepare(const QSqlDatabase &db, QSqlQuery &insert)
{
    // DISCOGS is emptied before the new rows go in, so each staging replaces the last one. Both
    // callers run this inside a transaction, so a rollback brings back the earlier rows.
    return QSqlQuery(db).exec(QStringLiteral("DELETE FROM DISCOGS"))
           && insert.prepare(QStringLiteral("INSERT INTO DISCOGS (ARTISTA, ARTISTB, TITLEA, TITLEB, LABEL, CATNO,"
                                            " RELEASED, RPM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
}

// One staged row; an artist the list knows keeps its spelling.
bool insertStaged(QSqlQuery &insert, Release r, KnownArtists &known)
{
    // The Release is taken by value, so the corrected spellings change only this copy. An unknown
    // name is added to known, so a later row with the same name in other capitals gets the first
    // spelling.
    r.artistA = known.spelling(r.artistA);
    r.artistB = known.spelling(r.artistB);
    // The order of the values matches the column list of the prepared INSERT. Each value is cut to
    // the 60-character width of the DISCOGS columns.
    const QString staged[] = {r.artistA, r.artistB, r.titleA, r.titleB, r.label, r.catNo, r.released, r.rpm};
    for (int i = 0; i < 8; ++i)
        insert.bindValue(i, DataSet::cutToWidth(staged[i], Width));
    return insert.exec();
}

} // namespace

KnownArtists::KnownArtists(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // When the query fails the list stays empty, and every name is then taken as written.
    if (!q.exec(QStringLiteral("SELECT ARTNAME, ARTFILE FROM ARTISTS ORDER BY rowid")))
        return;
    while (q.next()) {
        const QString name = q.value(0).toString().trimmed();
        // Names compare case-folded, and rows are read in rowid order, so for two ARTISTS rows
        // that differ only in case the first one's spelling and file name win.
        if (!name.isEmpty() && !m_byKey.contains(key(name)))
            m_byKey.insert(key(name), {name, q.value(1).toString().trimmed()});
    }
}

QString KnownArtists::key(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

QString KnownArtists::spelling(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const auto it = m_byKey.constFind(key(trimmed));
    if (it != m_byKey.cend())
        return it->first;
    // The new name is stored with no file name, so fileName still reports it as unknown and
    // importStaged makes a file name for it.
    m_byKey.insert(key(trimmed), {trimmed, QString()});
    return trimmed;
}

QString KnownArtists::fileName(const QString &name) const
{
    // An unknown name gives an empty text.
    return m_byKey.value(key(name)).second;
}

std::optional<Columns> columnsOfHeader(const QStringList &header, const QString &fileName, QString *error)
{
    auto find = [&header](const char *name) {
        for (int i = 0; i < header.size(); ++i)
            if (headerKey(header.at(i)) == QLatin1String(name))
                return i;
        return -1;
    };
    Columns c;
    const int artist = find("artist");
    const int title = find("title");
    // Only Artist and Title are required. When both are missing, the message names Artist.
    if (artist < 0 || title < 0) {
        *error = QStringLiteral("The file %1 is not a Discogs collection export:\n"
                                "its first line names no %2 column.\n\n"
                                "Export the collection from the Discogs website as a CSV file and import that file.")
                     .arg(fileName, artist < 0 ? QStringLiteral("Artist") : QStringLiteral("Title"));
        return std::nullopt;
    }
    c.artist = artist;
    c.title = title;
    // A column the header does not name keeps the position already set in Columns.
    auto named = [&find](const char *name, int fallback) {
        const int at = find(name);
        return at >= 0 ? at : fallback;
    };
    c.catNo = named("catalog#", c.catNo);
    c.label = named("label", c.label);
    c.format = named("format", c.format);
    c.released = named("released", c.released);
    return c;
}

QString missingBSide()
{
    return QStringLiteral("<Missing B Side>");
}

QString speedOfFormat(const QString &format)
{
    using RE = QRegularExpression;
    // The leading "(^|[^0-9])" in these patterns makes the number start on its own, so "145 RPM"
    // is not taken as 45 and "17\"" is not taken as 7 inch.
    static const RE rpm78(QStringLiteral("(^|[^0-9])78\\s*RPM"), RE::CaseInsensitiveOption);
    static const RE rpm33(QStringLiteral("(^|[^0-9])33(\\s*(1/3|\u2153))?\\s*RPM"), RE::CaseInsensitiveOption);
    static const RE rpm45(QStringLiteral("(^|[^0-9])45\\s*RPM"), RE::CaseInsensitiveOption);
    static const RE sevenInch(QStringLiteral("(^|[^0-9])7(\"| ?inch)"), RE::CaseInsensitiveOption);
    static const RE longPlay(QStringLiteral("\\bLP\\b|(^|[^0-9])12(\"| ?inch)"), RE::CaseInsensitiveOption);
    // 78s first (a "78" holds a 7), then the jukebox single (a 7" at 33 1/3
    // is still filed with the singles), then long players, then any vinyl.
    if (rpm78.match(format).hasMatch() || format.contains(QLatin1String("shellac"), Qt::CaseInsensitive))
        return QStringLiteral("78");
    if (sevenInch.match(format).hasMatch() || rpm45.match(format).hasMatch())
        return QStringLiteral("45");
    // Some examples: "Vinyl, LP, 33 RPM" and "Vinyl, 12\"" give 33, "Shellac, 10\"" gives 78,
    // "Vinyl, 10\"" gives 45 through the vinyl fallback, and "CD" gives 78.
    if (longPlay.match(format).hasMatch() || rpm33.match(format).hasMatch())
        return QStringLiteral("33");
    if (format.contains(QLatin1String("vinyl"), Qt::CaseInsensitive))
        return QStringLiteral("45");
    return QStringLiteral("78");
}

QString yearOfReleased(const QString &released)
{
    // The lookarounds want exactly four digits: "1965-03-00" gives "1965", while "12345" gives no
    // year. "0000", which stands for an unknown year, also gives an empty year.
    static const QRegularExpression year(QStringLiteral("(?<![0-9])([0-9]{4})(?![0-9])"));
    const QRegularExpressionMatch m = year.match(released);
    if (!m.hasMatch() || m.captured(1) == QLatin1String("0000"))
        return QString();
    return m.captured(1);
}

QString withoutServiceNumber(const QString &artist)
{
    // Only a bracketed number followed by the end, a space, a comma, "/", "&" or "*" is removed:
    // "Prince (2)" gives "Prince", and "Ray (2), Band" gives "Ray, Band".
    static const QRegularExpression number(QStringLiteral("\\s*\\([0-9]+\\)(?=$|[\\s,/&*])"));
    QString name = artist;
    name.remove(number);
    return name.trimmed();
}

Release releaseOfLine(const QStringList &values, const Columns &columns, int capitals)
{
    Release r;
    const auto [artistA, artistB] = splitAtSlash(valueAt(values, columns.artist));
    r.artistA = withoutServiceNumber(artistA);
    // With no second artist, the B side gets the A side's artist.
    r.artistB = artistB.isNull() ? r.artistA : withoutServiceNumber(artistB);
    const auto [titleA, titleB] = splitAtSlash(valueAt(values, columns.title));
    r.titleA = titleA;
    r.titleB = titleB;
    r.label = withoutServiceNumber(valueAt(values, columns.label));
    r.catNo = valueAt(values, columns.catNo).trimmed();
    r.rpm = speedOfFormat(valueAt(values, columns.format));
    r.released = yearOfReleased(valueAt(values, columns.released));

    if (upperArtistsAndSongs(capitals)) {
        r.artistA = r.artistA.toUpper();
        r.artistB = r.artistB.toUpper();
    }
    if (upperSongs(capitals)) {
        r.titleA = r.titleA.toUpper();
        r.titleB = r.titleB.toUpper();
    }
    // Label and catalogue number are uppercased only at the strictest preference. The year and
    // speed are digits and stay unchanged.
    if (capitals == PreferenceValues::AllTextItems) {
        r.label = r.label.toUpper();
        r.catNo = r.catNo.toUpper();
    }
    // The check uses the unsplit null, and the marker is set after the uppercasing, so a title
    // with no "/" always gets "<Missing B Side>" in its own capitals.
    if (titleB.isNull())
        r.titleB = missingBSide();
    return r;
}

StageResult stageFile(const QSqlDatabase &db, const QString &path, int capitals)
{
    StageResult result;
    const QString fileName = QFileInfo(path).fileName();
    QString problem;
    // The header is read on its own first so that the columns are known before any row is staged.
    // A missing or unreadable file gives an empty header, with the reader's reason when it gave
    // one.
    const QStringList header = Csv::readHeader(path, ',', &problem);
    if (header.isEmpty()) {
        result.error = problem.isEmpty() ? QStringLiteral("The file %1 is empty.").arg(fileName) : problem;
        return result;
    }
    const std::optional<Columns> columns = columnsOfHeader(header, fileName, &problem);
    if (!columns) {
        result.error = problem;
        return result;
    }

    // The copy is a handle on the same connection. It is needed because transaction, commit and
    // rollback cannot be called on the const reference.
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    QSqlQuery insert(db);
    bool ok = emptyAndPrepare(db, insert);
    if (!ok)
        problem = insert.lastError().text().isEmpty() ? conn.lastError().text() : insert.lastError().text();
    int failedLine = 0;
    if (ok) {
        bool first = true;
        KnownArtists known(db);
        const Csv::ReadResult read = Csv::readFile(path, ',', [&](const QStringList &values, int line) {
            // The full read starts again at the header line, which is skipped here.
            if (first) {
                first = false;
                return true;
            }
            if (ImportStaging::isBlankLine(values))
                return true;
            // Returning false stops the reading at the first row that cannot be inserted.
            // failedLine records that line for the message below.
            if (!insertStaged(insert, releaseOfLine(values, *columns, capitals), known)) {
                problem = insert.lastError().text();
                failedLine = line;
                return false;
            }
            ++result.rows;
            return true;
        });
        if (!read.ok) {
            ok = false;
            // When a row failed, the message names its line and the database's reason. Otherwise
            // the reading itself failed, and its own error is used.
            problem = failedLine > 0 ? QStringLiteral("Line %1 of the file %2 could not be staged:\n%3")
                                           .arg(failedLine)
                                           .arg(fileName, problem)
                                     : read.error;
        }
    }
    if (!ok || !conn.commit()) {
        result.error = problem.isEmpty() ? conn.lastError().text() : problem;
        conn.rollback();
        // After any failure the rows are rolled back, and the count is set back to 0 so that it
        // matches the table.
        result.rows = 0;
        return result;
    }
    result.ok = true;
    return result;
}

StageResult stageReleases(const QSqlDatabase &db, const QList<Release> &releases)
{
    StageResult result;
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    QSqlQuery insert(db);
    bool ok = emptyAndPrepare(db, insert);
    KnownArtists known(db);
    // The loop stops at the first insert that fails. The later releases are not tried, and
    // everything is rolled back below.
    for (qsizetype i = 0; ok && i < releases.size(); ++i) {
        ok = insertStaged(insert, releases.at(i), known);
        result.rows += ok ? 1 : 0;
    }
    if (!ok || !conn.commit()) {
        result.error = insert.lastError().text().isEmpty() ? conn.lastError().text() : insert.lastError().text();
        conn.rollback();
        result.rows = 0;
        return result;
    }
    result.ok = true;
    return result;
}

int stagedCount(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // A failed count reads as 0 staged rows.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM DISCOGS")) && q.next())
        return q.value(0).toInt();
    return 0;
}

QStringList stagedColumns()
{
    // These are the only columns updateStaged may change. Only a name from this list reaches the
    // statement text, while the value itself is bound.
    return {QStringLiteral("ARTISTA"), QStringLiteral("ARTISTB"), QStringLiteral("TITLEA"), QStringLiteral("TITLEB"),
            QStringLiteral("RPM"),     QStringLiteral("LABEL"),   QStringLiteral("CATNO"),  QStringLiteral("RELEASED")};
}

bool updateStaged(const QSqlDatabase &db, qint64 rowid, const QString &column, const QString &value, QString *error)
{
    const QStringList allowed = stagedColumns();
    // The column name matches without regard to case: "titlea" changes TITLEA.
    const qsizetype at = allowed.indexOf(column.toUpper());
    if (at < 0) {
        *error = QStringLiteral("The column %1 cannot be changed.").arg(column);
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE DISCOGS SET %1 = ? WHERE rowid = ?").arg(allowed.at(at)));
    // An edited value is trimmed and cut to the same 60-character width as a staged one.
    q.addBindValue(DataSet::cutToWidth(value.trimmed(), Width));
    q.addBindValue(rowid);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool deleteStaged(const QSqlDatabase &db, qint64 rowid, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM DISCOGS WHERE rowid = ?"));
    q.addBindValue(rowid);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

QString selectLocation()
{
    return QStringLiteral("<Select a Location>");
}

QString leaveBlank()
{
    return QStringLiteral("Leave Blank");
}

QStringList importLocations(const QSqlDatabase &db)
{
    QStringList list = RecordImport::importLocations(db);
    list.removeFirst(); // the CSV import's "use the file's locations"
    // The two markers come first, then the locations that RecordImport lists.
    return QStringList{selectLocation(), leaveBlank()} + list;
}

RecordImport::Result importStaged(const QSqlDatabase &db, RecordImport::Choices choices, Settings &settings)
{
    using namespace ImportFields;
    RecordImport::Result result;
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    // The copy into the general staging runs in its own transaction, so a failed row leaves that
    // staging as it was. The record import itself runs only after the commit.
    ImportStaging::Writer writer(db);
    QString error;
    bool ok = writer.clear(&error);
    QSqlQuery staged(db);
    staged.setForwardOnly(true);
    if (ok && !staged.exec(QStringLiteral("SELECT ARTISTA, ARTISTB, TITLEA, TITLEB, LABEL, CATNO, RELEASED, RPM"
                                          " FROM DISCOGS ORDER BY rowid"))) {
        error = staged.lastError().text();
        ok = false;
    }
    const bool removeThe = settings.prefs.removeThe;
    KnownArtists known(db);
    auto fileNameOf = [&known, removeThe](const QString &artist) {
        const QString file = known.fileName(artist);
        return file.isEmpty() ? MakeArtistFileName(artist, removeThe) : file;
    };
    while (ok && staged.next()) {
        ImportStaging::Values v;
        // Names are matched against ARTISTS again, since rows edited after staging may spell a
        // known artist differently.
        v[ArtistA] = known.spelling(staged.value(0).toString());
        v[ArtistB] = known.spelling(staged.value(1).toString());
        v[TitleA1] = staged.value(2).toString().trimmed();
        v[TitleB1] = staged.value(3).toString().trimmed();
        v[Label] = staged.value(4).toString().trimmed();
        v[MfgId] = staged.value(5).toString().trimmed();
        v[ReleaseA] = staged.value(6).toString().trimmed();
        v[Rpm] = staged.value(7).toString().trimmed();
        // A known artist keeps its stored file name. Any other artist gets one made from the name,
        // following the remove-"The" preference.
        v[FileA] = fileNameOf(v[ArtistA]);
        v[FileB] = fileNameOf(v[ArtistB]);
        ok = writer.add(v, &error);
    }
    if (!ok || !conn.commit()) {
        conn.rollback();
        result.error = error.isEmpty() ? conn.lastError().text() : error;
        return result;
    }
    // Each row already carries its own Rpm value, and fixedSpeed is emptied whatever the caller
    // passed.
    choices.fixedSpeed.clear();
    return RecordImport::importStaged(db, choices, settings);
}

} // namespace DiscogsImport
