/*
 * Fills the TSPRINT table with the title strips to print, taken from recs, and reads strips back
 * from TSPRINT or DEMO for display and printing. buildPrintList chooses one of three paths: the
 * jukebox path when a jukebox name is given, slot order when order is 3, and otherwise a single
 * ordered SELECT. Each path writes through a PrintListWriter. The writer clears TSPRINT, adds the
 * leading blank strips and then each record's strips, all in one transaction. Any failure rolls
 * that transaction back, so TSPRINT keeps its previous rows. stripsOf turns one recs row into one
 * 45 strip, or into one or two 78 strips (A side and B side). PrintQueueResult gathers the strip
 * count, error text and notices along the way.
 */
#include "strips/PrintQueue.h"

#include "platform/Prompter.h"
#include "strips/SlotOrder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>

namespace {

QString text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

bool flag(const QSqlQuery &q, const char *column)
{
    // Any non-zero integer counts as set; a null value reads as 0 and so as false.
    return q.value(QLatin1String(column)).toInt() != 0;
}

double number(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toDouble();
}

// One strip to write; null QVariants stay empty in the table.
struct QueueRow
{
    // The fields mirror the TSPRINT insert columns. A field never assigned stays a null QVariant
    // and is bound as NULL.
    QVariant dispartist, titlea1, titlea2, titleb1, titleb2, infoa, infob;
    QVariant ascript, bscript, ep, bimage, simage, starprint, startop, starleft, starright;
};

// Fills only the fields shared by every strip of a record; stripsOf adds the title and info text.
QueueRow fromRecord(const QSqlQuery &q)
{
    QueueRow r;
    r.ep = q.value(QStringLiteral("EP"));
    r.bimage = q.value(QStringLiteral("BIMAGE"));
    r.simage = q.value(QStringLiteral("SIMAGE"));
    r.starprint = q.value(QStringLiteral("STARPRINT"));
    if (flag(q, "STARPRINT")) {
        r.startop = q.value(QStringLiteral("STARTOP"));
        r.starleft = q.value(QStringLiteral("STARLEFT"));
        r.starright = q.value(QStringLiteral("STARRIGHT"));
    } else {
        // With STARPRINT off, all three star positions are written as 0.0 rather than whatever the
        // record still holds.
        r.startop = r.starleft = r.starright = 0.0;
    }
    return r;
}

QString sqlError(const QSqlQuery &q)
{
    return q.lastError().text();
}

} // namespace

QString noMarkedRecordsMessage()
{
    return QStringLiteral("There are no records marked for printing.\n"
                          "The Title Strip Settings can still be adjusted\n"
                          "and only the Settings Strips will be displayed.\n\n"
                          "You can turn this message off in Preferences.");
}

namespace {

// The strips of the record the query stands on, for one copy.
QList<QueueRow> stripsOf(const QSqlQuery &q, const QString &type, int side78)
{
    // Each strip starts as a copy of base, so EP, images and star fields repeat on every strip of
    // the record.
    QueueRow base = fromRecord(q);
    QList<QueueRow> strips;
    // A 45 record gives exactly one strip, with both sides' titles, info and script in the A and B
    // columns.
    if (type == QLatin1String("45")) {
        QueueRow r = base;
        r.dispartist = q.value(QStringLiteral("DISPARTIST"));
        r.titlea1 = q.value(QStringLiteral("TITLEA1"));
        r.titlea2 = q.value(QStringLiteral("TITLEA2"));
        r.titleb1 = q.value(QStringLiteral("TITLEB1"));
        r.titleb2 = q.value(QStringLiteral("TITLEB2"));
        r.infoa = q.value(QStringLiteral("INFOA"));
        r.infob = q.value(QStringLiteral("INFOB"));
        r.ascript = q.value(QStringLiteral("ASCRIPT"));
        r.bscript = q.value(QStringLiteral("BSCRIPT"));
        strips << r;
        return strips;
    }
    // side78 0 gives only the A strip, 1 only the B strip and 2 both; any other value gives no
    // strips. Both 78 strips put their side's text in the A columns, leaving the B columns null.
    if (side78 == 0 || side78 == 2) {
        QueueRow a = base;
        a.dispartist = q.value(QStringLiteral("ARTISTA"));
        a.titlea1 = q.value(QStringLiteral("TITLEA1"));
        a.titlea2 = q.value(QStringLiteral("TITLEA2"));
        a.infoa = q.value(QStringLiteral("INFOA"));
        a.ascript = q.value(QStringLiteral("ASCRIPT"));
        strips << a;
    }
    if (side78 == 1 || side78 == 2) {
        QueueRow b = base;
        b.dispartist = q.value(QStringLiteral("ARTISTB"));
        b.titlea1 = q.value(QStringLiteral("TITLEB1"));
        b.titlea2 = q.value(QStringLiteral("TITLEB2"));
        b.infoa = q.value(QStringLiteral("INFOB"));
        b.ascript = q.value(QStringLiteral("BSCRIPT"));
        strips << b;
    }
    return strips;
}

// Strips per record of the type and side choice (a blank slot takes as many).
int stripsPerRecord(const QString &type, int side78)
{
    // For example, a 78 with side78 2 gives 2, so an empty jukebox slot takes two blank strips,
    // matching a filled slot's A and B strips.
    return type == QLatin1String("78") && side78 == 2 ? 2 : 1;
}

// Writes the rows of TSPRINT in one transaction.
class PrintListWriter
{
public:
    PrintListWriter(const QSqlDatabase &db, PrintQueueResult &result) : m_db(db), m_result(result), m_insert(db) {}

    // Must run before blanks, strips or commit. It opens the transaction first, so clearing
    // TSPRINT and every insert are committed or rolled back together.
    bool begin()
    {
        if (!m_db.transaction()) {
            m_result.error = m_db.lastError().text();
            return false;
        }
        m_open = true;
        QSqlQuery clear(m_db);
        if (!clear.exec(QStringLiteral("DELETE FROM TSPRINT")))
            return fail(sqlError(clear));
        // The insert is prepared once and re-bound for every row written.
        m_insert.prepare(QStringLiteral(
            "INSERT INTO TSPRINT (DISPARTIST, TITLEA1, TITLEA2, TITLEB1, TITLEB2, INFOA, INFOB, "
            "ASCRIPT, BSCRIPT, EP, BIMAGE, SIMAGE, STARPRINT, STARTOP, STARLEFT, STARRIGHT) "
            "VALUES (:dispartist, :titlea1, :titlea2, :titleb1, :titleb2, :infoa, :infob, "
            ":ascript, :bscript, :ep, :bimage, :simage, :starprint, :startop, :starleft, :starright)"));
        return true;
    }

    bool blanks(int count)
    {
        // A default QueueRow binds every column as NULL, which gives one blank strip.
        for (int i = 0; i < count; ++i)
            if (!write(QueueRow()))
                return false;
        return true;
    }

    bool strips(const QList<QueueRow> &rows, int copies)
    {
        // Copies form the outer loop, so a 78 record with both sides and 2 copies writes A, B, A,
        // B.
        for (int copy = 0; copy < copies; ++copy)
            for (const QueueRow &r : rows)
                if (!write(r))
                    return false;
        return true;
    }

    bool commit()
    {
        // If the commit fails, m_open is still true, so fail() rolls back.
        if (!m_db.commit())
            return fail(m_db.lastError().text());
        m_open = false;
        return true;
    }

    // Rolls back (TSPRINT keeps its old rows) and keeps the reason.
    bool fail(const QString &error)
    {
        // m_open makes the rollback happen at most once, whether it comes from here or from the
        // destructor.
        if (m_open)
            m_db.rollback();
        m_open = false;
        m_result.error = error;
        return false;
    }

    // A builder that returns early after a failed write has already rolled back through fail();
    // this catches any other exit that leaves the transaction open.
    ~PrintListWriter()
    {
        if (m_open)
            m_db.rollback();
    }

private:
    bool write(const QueueRow &r)
    {
        m_insert.bindValue(QStringLiteral(":dispartist"), r.dispartist);
        m_insert.bindValue(QStringLiteral(":titlea1"), r.titlea1);
        m_insert.bindValue(QStringLiteral(":titlea2"), r.titlea2);
        m_insert.bindValue(QStringLiteral(":titleb1"), r.titleb1);
        m_insert.bindValue(QStringLiteral(":titleb2"), r.titleb2);
        m_insert.bindValue(QStringLiteral(":infoa"), r.infoa);
        m_insert.bindValue(QStringLiteral(":infob"), r.infob);
        m_insert.bindValue(QStringLiteral(":ascript"), r.ascript);
        m_insert.bindValue(QStringLiteral(":bscript"), r.bscript);
        m_insert.bindValue(QStringLiteral(":ep"), r.ep);
        m_insert.bindValue(QStringLiteral(":bimage"), r.bimage);
        m_insert.bindValue(QStringLiteral(":simage"), r.simage);
        m_insert.bindValue(QStringLiteral(":starprint"), r.starprint);
        m_insert.bindValue(QStringLiteral(":startop"), r.startop);
        m_insert.bindValue(QStringLiteral(":starleft"), r.starleft);
        m_insert.bindValue(QStringLiteral(":starright"), r.starright);
        if (!m_insert.exec())
            return fail(sqlError(m_insert));
        // Counts every row actually inserted, blanks included.
        ++m_result.strips;
        return true;
    }

    QSqlDatabase m_db;
    PrintQueueResult &m_result;
    QSqlQuery m_insert;
    bool m_open = false;
};

int copiesOf(const QSqlQuery &q)
{
    // PNUM is clamped to [kMinPrintCopies, kMaxPrintCopies]; a null or non-numeric value reads as
    // 0 and is raised to the minimum.
    const qint64 stored = q.value(QStringLiteral("PNUM")).toLongLong();
    return int(std::clamp<qint64>(stored, kMinPrintCopies, kMaxPrintCopies));
}

// The records a statement selects (RLOC, LOCATION, SLOT, DISPARTIST,
// ARTISTA, SONGA), for the slot order.
bool readSlotRecords(QSqlQuery &q, QList<SlotRecord> *out, QString *error)
{
    // Columns are read by position, so the statement must select them in the order of
    // kSlotColumns.
    if (!q.exec()) {
        *error = sqlError(q);
        return false;
    }
    while (q.next()) {
        SlotRecord r;
        r.key = q.value(0).toLongLong();
        r.location = q.value(1).toString();
        r.slot = q.value(2).toString();
        r.stripArtist = q.value(3).toString();
        const QString artist = q.value(4).toString().trimmed();
        const QString song = q.value(5).toString().trimmed();
        // The name is "artist: song" when both are present, otherwise whichever one exists. If
        // both are blank it becomes "record <key>", e.g. "record 42".
        r.name = artist.isEmpty() ? song : song.isEmpty() ? artist : artist + QStringLiteral(": ") + song;
        if (r.name.isEmpty())
            r.name = QStringLiteral("record %1").arg(r.key);
        out->append(r);
    }
    // next() returns false both at the end and on an error, so the query's error state is checked
    // afterwards.
    if (q.lastError().isValid()) {
        *error = sqlError(q);
        return false;
    }
    return true;
}

const QString kSlotColumns = QStringLiteral("SELECT RLOC, LOCATION, SLOT, DISPARTIST, ARTISTA, SONGA FROM recs ");

// The marked records in jukebox slot order, each its copies.
PrintQueueResult buildInSlotOrder(const PrintQueueOptions &options, const QString &type, const QSqlDatabase &db)
{
    PrintQueueResult result;
    QSqlQuery keys(db);
    keys.setForwardOnly(true);
    // Only the six sorting columns are fetched here; full rows are read one key at a time after
    // sorting.
    keys.prepare(kSlotColumns + QStringLiteral("WHERE PRINT <> 0 AND PB = :pb"));
    keys.bindValue(QStringLiteral(":pb"), type);
    QList<SlotRecord> records;
    if (!readSlotRecords(keys, &records, &result.error))
        return result;
    // The selecting query is released so no read statement stays open across the write
    // transaction.
    keys = QSqlQuery();
    SlotOrder::sort(records);

    PrintListWriter writer(db, result);
    if (!writer.begin() || !writer.blanks(qBound(0, options.blanks, kMaxBlankStrips)))
        return result;
    QSqlQuery record(db);
    record.prepare(QStringLiteral("SELECT * FROM recs WHERE RLOC = ?"));
    for (const SlotRecord &r : std::as_const(records)) {
        record.bindValue(0, r.key);
        // A record that vanishes between the two reads fails the whole build, and TSPRINT is
        // rolled back.
        if (!record.exec() || !record.next()) {
            writer.fail(record.lastError().isValid() ? sqlError(record)
                                                     : QStringLiteral("A marked record has gone."));
            return result;
        }
        result.hasRows = true;
        if (!writer.strips(stripsOf(record, type, options.side78), copiesOf(record)))
            return result;
    }
    record = QSqlQuery();
    if (!writer.commit())
        return result;
    result.ok = true;
    return result;
}

// Every record of the type at one jukebox, in slot order, blanks for its
// empty slots.
PrintQueueResult buildJukebox(const PrintQueueOptions &options, const QString &type, const QSqlDatabase &db)
{
    PrintQueueResult result;
    const QString jukebox = options.jukebox;

    int selections = 0;
    bool listed = false;
    {
        QSqlQuery q(db);
        // If a name appears more than once, the first LOCATIONS row by rowid wins. Its SELECTIONS
        // value is clamped to 0..kMaxJukeboxPositions, and a missing row leaves 0.
        q.prepare(QStringLiteral("SELECT SELECTIONS FROM LOCATIONS WHERE JUKENAME = ? ORDER BY rowid LIMIT 1"));
        q.addBindValue(jukebox);
        if (!q.exec()) {
            result.error = sqlError(q);
            return result;
        }
        if (q.next()) {
            listed = true;
            selections = int(std::clamp<qint64>(q.value(0).toLongLong(), 0, kMaxJukeboxPositions));
        }
    }
    int otherType = 0;
    {
        QSqlQuery q(db);
        // Counts records at the jukebox whose type differs, NULL type included, for the left-out
        // notice.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM recs WHERE LOCATION = ? AND (PB IS NULL OR PB <> ?)"));
        q.addBindValue(jukebox);
        q.addBindValue(type);
        if (!q.exec() || !q.next()) {
            result.error = sqlError(q);
            return result;
        }
        otherType = q.value(0).toInt();
    }

    QSqlQuery keys(db);
    keys.setForwardOnly(true);
    keys.prepare(kSlotColumns + QStringLiteral("WHERE LOCATION = :loc AND PB = :pb"));
    keys.bindValue(QStringLiteral(":loc"), jukebox);
    keys.bindValue(QStringLiteral(":pb"), type);
    QList<SlotRecord> records;
    if (!readSlotRecords(keys, &records, &result.error))
        return result;
    keys = QSqlQuery();
    // An unknown name is an error only when it is missing from LOCATIONS and no record of any type
    // is placed there.
    if (!listed && records.isEmpty() && otherType == 0) {
        result.error = QStringLiteral("There is no location named \"%1\".").arg(jukebox);
        return result;
    }

    const JukeboxPlan plan = planJukebox(records, selections, jukebox);
    if (!plan.error.isEmpty()) {
        result.error = plan.error;
        return result;
    }
    result.records = int(records.size());
    result.emptySlots = plan.emptySlots;
    // Notices are informational: the build still goes ahead and can succeed.
    result.notices << plan.duplicates << plan.beyond;
    if (otherType > 0)
        result.notices << (otherType == 1
                               ? QStringLiteral("1 record at %1 is not a %2 record and is left out.").arg(jukebox, type)
                               : QStringLiteral("%1 records at %2 are not %3 records and are left out.")
                                     .arg(QString::number(otherType), jukebox, type));

    PrintListWriter writer(db, result);
    if (!writer.begin() || !writer.blanks(qBound(0, options.blanks, kMaxBlankStrips)))
        return result;
    const int perSlot = stripsPerRecord(type, options.side78);
    QSqlQuery record(db);
    record.prepare(QStringLiteral("SELECT * FROM recs WHERE RLOC = ?"));
    for (const int index : plan.positions) {
        // A negative position is an empty slot and gets perSlot blank strips.
        if (index < 0) {
            if (!writer.blanks(perSlot))
                return result;
            continue;
        }
        record.bindValue(0, records.at(index).key);
        if (!record.exec() || !record.next()) {
            writer.fail(record.lastError().isValid() ? sqlError(record)
                                                     : QStringLiteral("A record of the jukebox has gone."));
            return result;
        }
        result.hasRows = true;
        // The jukebox path writes each record once and ignores its PNUM copies.
        if (!writer.strips(stripsOf(record, type, options.side78), 1))
            return result;
    }
    record = QSqlQuery();
    if (!writer.commit())
        return result;
    result.ok = true;
    return result;
}

} // namespace

QString emptyJukeboxMessage(const QString &recordType, const QString &jukebox)
{
    return QStringLiteral("There are no %1 records at %2.").arg(recordType, jukebox);
}

QStringList jukeboxNames(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT DISTINCT JUKENAME FROM LOCATIONS WHERE trim(COALESCE(JUKENAME, '')) <> '' "
                              "ORDER BY JUKENAME COLLATE NOCASE")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

PrintQueueResult buildPrintList(const PrintQueueOptions &options, const QSqlDatabase &dbIn)
{
    QSqlDatabase db = dbIn;
    // Any record type other than "78" is built as 45.
    const QString type = options.recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45");
    // A jukebox name takes precedence over the chosen order, and that path returns before the
    // no-records message below.
    if (!options.jukebox.isEmpty())
        return buildJukebox(options, type, db);

    PrintQueueResult result;
    if (options.order == 3) {
        result = buildInSlotOrder(options, type, db);
    } else {
        QString order;
        // Order 1 sorts by entry, 2 by artist then title A1, and any other value by artist. RLOC
        // ends each ordering so ties keep a fixed order.
        switch (options.order) {
        case 1: order = QStringLiteral("ORDER BY RLOC"); break; // as entered
        case 2: order = QStringLiteral("ORDER BY DISPARTIST COLLATE NOCASE, TITLEA1 COLLATE NOCASE, RLOC"); break;
        default: order = QStringLiteral("ORDER BY DISPARTIST COLLATE NOCASE, RLOC"); break;
        }
        QSqlQuery marked(db);
        marked.setForwardOnly(true);
        marked.prepare(QStringLiteral("SELECT * FROM recs WHERE PRINT <> 0 AND PB = :pb ") + order);
        marked.bindValue(QStringLiteral(":pb"), type);
        if (!marked.exec()) {
            result.error = sqlError(marked);
            return result;
        }
        PrintListWriter writer(db, result);
        if (!writer.begin() || !writer.blanks(qBound(0, options.blanks, kMaxBlankStrips)))
            return result;
        while (marked.next()) {
            result.hasRows = true;
            if (!writer.strips(stripsOf(marked, type, options.side78), copiesOf(marked)))
                return result;
        }
        // Checked after the loop so a failed fetch rolls back rather than committing a partial
        // list.
        if (marked.lastError().isValid()) {
            writer.fail(sqlError(marked));
            return result;
        }
        marked = QSqlQuery();
        if (!writer.commit())
            return result;
        result.ok = true;
    }
    // The message appears only after a successful build that found no marked records, and only if
    // the caller asked for it.
    if (result.ok && !result.hasRows && options.noStripsMessage)
        Prompter::current().information(noMarkedRecordsMessage());
    return result;
}

namespace {

StripRow stripFrom(const QSqlQuery &q)
{
    StripRow r;
    r.dispartist = text(q, "DISPARTIST");
    r.titlea1 = text(q, "TITLEA1");
    r.titlea2 = text(q, "TITLEA2");
    r.titleb1 = text(q, "TITLEB1");
    r.titleb2 = text(q, "TITLEB2");
    r.infoa = text(q, "INFOA");
    r.infob = text(q, "INFOB");
    r.ascript = q.value(QStringLiteral("ASCRIPT")).toInt();
    r.bscript = q.value(QStringLiteral("BSCRIPT")).toInt();
    r.ep = flag(q, "EP");
    r.starprint = flag(q, "STARPRINT");
    r.startop = number(q, "STARTOP");
    r.starleft = number(q, "STARLEFT");
    r.starright = number(q, "STARRIGHT");
    // The image names are read only when the result has a BIMAGE column; otherwise both stay
    // empty.
    if (q.record().indexOf(QStringLiteral("BIMAGE")) >= 0) {
        r.bimage = text(q, "BIMAGE");
        r.simage = text(q, "SIMAGE");
    }
    return r;
}

QList<StripRow> readRows(const QSqlDatabase &db, const QString &sql, QString *error)
{
    QList<StripRow> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed query returns an empty list, just as an empty table does, so callers tell the two
    // apart by the error text.
    if (!q.exec(sql)) {
        if (error)
            *error = sqlError(q);
        return rows;
    }
    while (q.next())
        rows.append(stripFrom(q));
    return rows;
}

} // namespace

QList<StripRow> readPrintList(const QSqlDatabase &db, QString *error)
{
    return readRows(db, QStringLiteral("SELECT * FROM TSPRINT ORDER BY RLOC"), error);
}

bool clearPrintList(const QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM TSPRINT"))) {
        if (error)
            *error = sqlError(q);
        return false;
    }
    return true;
}

QList<StripRow> readSampleRows(const QSqlDatabase &db, QString *error)
{
    return readRows(db, QStringLiteral("SELECT * FROM DEMO ORDER BY rowid"), error);
}

bool offerToUnmarkPrinted(const QString &recordType, bool ask, const QSqlDatabase &db)
{
    // With ask off, the user is not prompted, nothing changes and the result is false.
    if (!ask)
        return false;
    const bool yes = Prompter::current().yesNo(
        QStringLiteral("Unmark all ") + recordType
        + QStringLiteral(" records for printing and close the Title Strips screen?")
        + QStringLiteral("\n\n") + QStringLiteral("This message can be disabled on the Preferences screen."));
    if (!yes)
        return false;
    QSqlQuery q(db);
    // Unmarks every record of the type in recs, not only those now in TSPRINT. The result is true
    // only once the update succeeds.
    q.prepare(QStringLiteral("UPDATE recs SET PRINT = 0 WHERE PB = :pb"));
    q.bindValue(QStringLiteral(":pb"), recordType);
    if (!q.exec()) {
        Prompter::current().error(sqlError(q));
        return false;
    }
    return true;
}

bool SetPrintCopies(PrintCopiesScope scope, int copies, const QSqlDatabase &db, QString *error)
{
    // MarkedRecords limits the update to records with PRINT set, WorkMarkedRecords to those with
    // DOMODIFY set, and any other scope updates every record. The count is stored as given;
    // copiesOf clamps it later when strips are built.
    QString sql = QStringLiteral("UPDATE recs SET PNUM = :n");
    if (scope == PrintCopiesScope::MarkedRecords)
        sql += QStringLiteral(" WHERE PRINT <> 0");
    else if (scope == PrintCopiesScope::WorkMarkedRecords)
        sql += QStringLiteral(" WHERE DOMODIFY <> 0");
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":n"), copies);
    if (!q.exec()) {
        if (error)
            *error = sqlError(q);
        return false;
    }
    return true;
}
