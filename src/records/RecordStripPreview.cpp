/*
 * Builds the on-screen strip preview of one record as a single-page BandReport, and holds the
 * star-nudging and missing-background helpers of the Records window. A record is first copied into
 * a PreviewRecord; a 45 becomes one band built straight from it, while a 78 becomes one band per
 * side. The 78 rows go through the DEMO78 work table: it is emptied, refilled in one transaction
 * and read back in rowid order, and if writing fails the rows are built in memory. Star nudges
 * move positions by 0.01 and round them to their displayed text before they are stored.
 */
#include "records/RecordStripPreview.h"

#include "app/ProgramFolders.h"
#include "platform/DataSet.h"
#include "platform/Prompter.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

// An exact comparison with no trimming; recordTypeOf trims the PB text before it gets here.
bool is78(const QString &type)
{
    return type == QLatin1String("78");
}

// The preview shows the record's own picture: never the setting's, never a
// preprinted paper's outline.
StripSettings previewSettings(StripSettings s)
{
    // s is taken by value, so only the preview's copy changes and the caller's settings keep their
    // values.
    s.PreprintedPaper = false;
    s.DefImage = false;
    s.NoStars = false;
    return s;
}

// The 78 report names its elements after the strip's one side.
void renameFor78(QList<BandElement> &elements)
{
    // Only the three A-side names are rewritten, for example "Dm78TitleA1" becomes "Dm78Title1";
    // every other element keeps its name.
    for (BandElement &e : elements) {
        if (e.name == QLatin1String("Dm78TitleA1"))
            e.name = QStringLiteral("Dm78Title1");
        else if (e.name == QLatin1String("Dm78TitleA2"))
            e.name = QStringLiteral("Dm78Title2");
        else if (e.name == QLatin1String("Dm78InfoA"))
            e.name = QStringLiteral("Dm78Info");
    }
}

// The record keeps what "0.0##" shows of a single precision value.
double rounded3(float value)
{
    // The float is widened, formatted and parsed back in the C locale, so the decimal point never
    // depends on the user's locale. For example, 0.26f widens to about 0.2599999905, shows as
    // "0.26" and is kept as 0.26.
    return QLocale::c().toDouble(starLengthText(double(value)));
}

} // namespace

PreviewRecord PreviewRecord::fromRecord(const DataSet &ds)
{
    PreviewRecord r;
    // Each text column is read through ds.string. Only ASCRIPT and BSCRIPT are read as numbers and
    // narrowed to int.
    auto text = [&ds](const char *column) { return ds.string(QLatin1String(column)); };
    r.pb = text("PB");
    r.dispartist = text("DISPARTIST");
    r.artista = text("ARTISTA");
    r.artistb = text("ARTISTB");
    r.titlea1 = text("TITLEA1");
    r.titlea2 = text("TITLEA2");
    r.titleb1 = text("TITLEB1");
    r.titleb2 = text("TITLEB2");
    r.infoa = text("INFOA");
    r.infob = text("INFOB");
    r.ascript = int(ds.value(QStringLiteral("ASCRIPT")).toLongLong());
    r.bscript = int(ds.value(QStringLiteral("BSCRIPT")).toLongLong());
    r.ep = ds.boolean(QStringLiteral("EP"));
    r.bimage = text("BIMAGE");
    r.simage = text("SIMAGE");
    r.starprint = ds.boolean(QStringLiteral("STARPRINT"));
    r.startop = ds.number(QStringLiteral("STARTOP"));
    r.starleft = ds.number(QStringLiteral("STARLEFT"));
    r.starright = ds.number(QStringLiteral("STARRIGHT"));
    return r;
}

QString recordTypeOf(const QString &pb)
{
    // Any PB other than "78" after trimming counts as a 45, including an empty value or "33". For
    // example, " 78 " gives "78".
    return is78(pb.trimmed()) ? QStringLiteral("78") : QStringLiteral("45");
}

BandPageSetup previewPageSetup(const StripSettings &s, int strips)
{
    // Asks for at least one strip. The width adds 0.1 on each side of the single column at 0.1.
    // The height adds a 0.1 gap between strips plus 0.2. For example, 2 strips of height 1.0 give
    // 2 + 0.1 + 0.2 = 2.3.
    const int n = qMax(1, strips);
    BandPageSetup page;
    page.paperSize = QSizeF(s.StripWidth + 0.2, n * s.StripHeight + (n - 1) * 0.1 + 0.2);
    page.topMargin = 0.1;
    page.bottomMargin = 0.0;
    page.columnLefts = {0.1};
    page.columnWidth = s.StripWidth;
    page.bandHeight = s.StripHeight;
    page.bandGap = 0.1;
    page.bandsPerColumn = n;
    page.maxPages = 1;
    return page;
}

StripRow previewRow45(const PreviewRecord &r)
{
    StripRow row;
    row.dispartist = r.dispartist;
    row.titlea1 = r.titlea1;
    row.titlea2 = r.titlea2;
    row.titleb1 = r.titleb1;
    row.titleb2 = r.titleb2;
    row.infoa = r.infoa;
    row.infob = r.infob;
    row.ascript = r.ascript;
    row.bscript = r.bscript;
    row.ep = r.ep;
    row.bimage = r.bimage;
    row.simage = r.simage;
    row.starprint = r.starprint;
    row.startop = r.startop;
    row.starleft = r.starleft;
    row.starright = r.starright;
    return row;
}

BandReport previewReport45(const PreviewRecord &record, const StripSettings &settings, const StripPictures &pictures)
{
    const StripSettings s = previewSettings(settings);
    const StripRow row = previewRow45(record);
    // The lambda holds its own copies of the settings, row and pictures. The band index is ignored
    // because the report has exactly one band.
    return BandReport(previewPageSetup(s, 1), 1, [s, row, pictures](int, QList<BandElement> &out) {
        out = stripElements(recordPreviewFace(row, s, pictures), s, pictures, QStringLiteral("Dm45"));
    });
}

// Each side of a 78 is its own strip. The B strip starts as a copy of the A strip and then
// replaces the artist, titles, info and script, so both strips share the A side's pictures, EP
// flag and star positions.
QList<StripRow> demo78Rows(const PreviewRecord &r)
{
    StripRow a;
    a.dispartist = r.artista;
    a.titlea1 = r.titlea1;
    a.titlea2 = r.titlea2;
    a.infoa = r.infoa;
    a.ascript = r.ascript;
    a.ep = r.ep;
    a.bimage = r.bimage;
    a.simage = r.simage;
    a.starprint = r.starprint;
    a.startop = r.startop;
    a.starleft = r.starleft;
    a.starright = r.starright;
    QList<StripRow> rows{a};
    // A B side whose first title is blank after trimming gets no strip.
    if (!r.titleb1.trimmed().isEmpty()) {
        StripRow b = a;
        b.dispartist = r.artistb;
        b.titlea1 = r.titleb1;
        b.titlea2 = r.titleb2;
        b.infoa = r.infob;
        b.ascript = r.bscript;
        rows << b;
    }
    return rows;
}

bool fillDemo78(const QSqlDatabase &constDb, const PreviewRecord &record, QString *error)
{
    // The handle is copied so that transaction, rollback and commit can be called on it; the copy
    // refers to the same connection.
    QSqlDatabase db = constDb;
    QSqlQuery q(db);
    // On any failure after the transaction has started, the work is rolled back so DEMO78 keeps
    // its earlier rows. A failed transaction start returns without a rollback.
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        db.rollback();
        return false;
    };
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // The whole table is emptied, so afterwards it holds only the strips of this record.
    if (!q.exec(QStringLiteral("DELETE FROM DEMO78")))
        return fail(q.lastError().text());
    if (!q.prepare(QStringLiteral("INSERT INTO DEMO78 (Artist, Title1, Title2, Info78, BImage78, SImage78, EP78,"
                                  " StarPrint78, StarTop78, StarLeft78, StarRight78, AScript78)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail(q.lastError().text());
    for (const StripRow &row : demo78Rows(record)) {
        // The order must match the INSERT column list and the SELECT in readDemo78. The booleans
        // are stored as 1 or 0.
        const QVariantList values = {row.dispartist, row.titlea1,  row.titlea2,        row.infoa,
                                     row.bimage,     row.simage,   row.ep ? 1 : 0,     row.starprint ? 1 : 0,
                                     row.startop,    row.starleft, row.starright,      row.ascript};
        // Values are bound by position, indexes 0 to 11.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            return fail(q.lastError().text());
    }
    if (!db.commit())
        return fail(db.lastError().text());
    return true;
}

QList<StripRow> readDemo78(const QSqlDatabase &db)
{
    QList<StripRow> rows;
    QSqlQuery q(db);
    // If the query fails, an empty list is returned. Sorting by rowid keeps the A strip before the
    // B strip, in the order they were inserted.
    if (!q.exec(QStringLiteral("SELECT Artist, Title1, Title2, Info78, BImage78, SImage78, EP78, StarPrint78,"
                               " StarTop78, StarLeft78, StarRight78, AScript78 FROM DEMO78 ORDER BY rowid")))
        return rows;
    while (q.next()) {
        StripRow r;
        r.dispartist = q.value(0).toString();
        r.titlea1 = q.value(1).toString();
        r.titlea2 = q.value(2).toString();
        r.infoa = q.value(3).toString();
        r.bimage = q.value(4).toString();
        r.simage = q.value(5).toString();
        r.ep = q.value(6).toBool();
        r.starprint = q.value(7).toBool();
        r.startop = q.value(8).toDouble();
        r.starleft = q.value(9).toDouble();
        r.starright = q.value(10).toDouble();
        r.ascript = q.value(11).toInt();
        rows << r;
    }
    return rows;
}

BandReport previewReport78(const QList<StripRow> &rows, const StripSettings &settings, const StripPictures &pictures)
{
    StripSettings s = previewSettings(settings);
    s.recordType = QStringLiteral("78");
    // The rows are kept behind a shared pointer to a const list, so every copy of the band
    // callback refers to the same list.
    auto shared = std::make_shared<const QList<StripRow>>(rows);
    return BandReport(previewPageSetup(s, int(rows.size())), int(rows.size()),
                      [s, shared, pictures](int i, QList<BandElement> &out) {
                          // Band i draws row i. The 78 names are then adjusted for the report's
                          // one-sided elements.
                          out = stripElements(recordPreviewFace(shared->at(i), s, pictures), s, pictures,
                                              QStringLiteral("Dm78"));
                          renameFor78(out);
                      });
}

BandReport recordStripPreview(const QSqlDatabase &db, const PreviewRecord &record, const StripSettings &s,
                              const StripPictures &pictures)
{
    // A 45 needs no work table and draws straight from the record.
    if (!s.is78())
        return previewReport45(record, s, pictures);
    // The work table keeps the strips of the record shown last; when it
    // cannot be written the rows are drawn straight from the record.
    QList<StripRow> rows = fillDemo78(db, record) ? readDemo78(db) : demo78Rows(record);
    return previewReport78(rows, s, pictures);
}

// ---------------------------------------------------------------- stars

StarPositions nudgeStars(const StarPositions &p, StarNudge nudge)
{
    // The arithmetic is done in float with a step of 0.01. For example, Widen on left 0.50 and
    // right 1.20 gives 0.49 and 1.21; Narrow moves both inward.
    float l = float(p.left);
    float r = float(p.right);
    float t = float(p.top);
    const float step = 0.01f;
    switch (nudge) {
    case StarNudge::LeftStarLeft: l -= step; break;
    case StarNudge::LeftStarRight: l += step; break;
    case StarNudge::RightStarLeft: r -= step; break;
    case StarNudge::RightStarRight: r += step; break;
    case StarNudge::Widen: l -= step; r += step; break;
    case StarNudge::Narrow: l += step; r -= step; break;
    case StarNudge::Up: t -= step; break;
    case StarNudge::Down: t += step; break;
    }
    StarPositions out;
    // Each position is rounded to its displayed text, so repeated nudges do not build up float
    // error.
    out.left = rounded3(l);
    out.right = rounded3(r);
    out.top = rounded3(t);
    return out;
}

StarPositions AdjustStar(DataSet &record, StarNudge nudge)
{
    StarPositions p;
    // The current stored values are read, nudged and written back with setValue. Nothing here
    // posts the record.
    p.left = record.number(QStringLiteral("STARLEFT"));
    p.right = record.number(QStringLiteral("STARRIGHT"));
    p.top = record.number(QStringLiteral("STARTOP"));
    p = nudgeStars(p, nudge);
    // Stored as the texts show them, so a reread gives the same numbers.
    record.setValue(QStringLiteral("STARLEFT"), QLocale::c().toDouble(p.leftText()));
    record.setValue(QStringLiteral("STARRIGHT"), QLocale::c().toDouble(p.rightText()));
    record.setValue(QStringLiteral("STARTOP"), QLocale::c().toDouble(p.topText()));
    return p;
}

// ---------------------------------------------------------------- background

QString backgroundFolderOf(const ProgramFolders &folders, const QString &pb)
{
    // The PB text picks the folder through recordTypeOf, so surrounding spaces do not matter.
    return is78(recordTypeOf(pb)) ? folders.strips78 : folders.strips45;
}

QString blankRecordWarning()
{
    return QStringLiteral("You have a record with no artist name.\n"
                          "This is probably a blank record and should be deleted.");
}

QString missingRecordBackgroundMessage(const QString &dispArtist, const QString &songA)
{
    return QStringLiteral("The title strip background image can not be found.\nfor ") + dispArtist
        + QLatin1Char('/') + songA + QLatin1Char('.') + QLatin1Char('\n') + QStringLiteral("Select a background image now.");
}

MissingPictureRequest missingRecordBackgroundRequest(const ProgramFolders &folders, const QString &pb,
                                                     const QString &dispArtist, const QString &songA,
                                                     const QString &currentName)
{
    MissingPictureRequest request;
    request.folder = backgroundFolderOf(folders, pb);
    request.caption = dispArtist + QLatin1Char('/') + songA + QStringLiteral(" Title Strip Image");
    // A 78 strip is previewed at 300x50, half the height of a 45's 300x100.
    request.previewSize = is78(recordTypeOf(pb)) ? QSize(300, 50) : QSize(300, 100);
    request.currentName = currentName;
    return request;
}

bool CheckRecordBackground(DataSet &record, const ProgramFolders &folders, const MissingPictureChooser &chooser)
{
    // Nothing is checked when the data set is closed, or when there is no current row and no row
    // is being inserted.
    if (!record.isOpen() || (record.position() < 0 && record.state() != DataSet::State::Insert))
        return false;
    const QString pb = record.string(QStringLiteral("PB"));
    const QString current = record.string(QStringLiteral("BIMAGE"));
    // The folder and the file name are joined as plain text. A stored name that exists as a file
    // means there is nothing to ask.
    if (!current.trimmed().isEmpty() && QFileInfo(backgroundFolderOf(folders, pb) + current).isFile())
        return false;
    if (!chooser)
        return false; // no dialog to ask with: the built-in picture stands in
    Prompter &prompter = Prompter::current();
    // A record with a blank A artist only gets the warning, and no picture is asked for.
    if (record.string(QStringLiteral("ARTISTA")).trimmed().isEmpty()) {
        prompter.warning(blankRecordWarning());
        return false;
    }
    const QString artist = record.string(QStringLiteral("DISPARTIST"));
    const QString song = record.string(QStringLiteral("SONGA"));
    prompter.error(missingRecordBackgroundMessage(artist, song));
    const QString chosen = chooser(missingRecordBackgroundRequest(folders, pb, artist, song, current));
    // An empty answer or the same name leaves the record untouched and returns false.
    if (chosen.isEmpty() || chosen == current)
        return false;
    record.setValue(QStringLiteral("BIMAGE"), chosen);
    // The result is true only when a new picture name was set and the post succeeded.
    return record.post();
}
