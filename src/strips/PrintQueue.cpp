#include "strips/PrintQueue.h"

#include "platform/Prompter.h"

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
    return q.value(QLatin1String(column)).toInt() != 0;
}

double number(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toDouble();
}

// One strip to write; null QVariants stay empty in the table.
struct QueueRow
{
    QVariant dispartist, titlea1, titlea2, titleb1, titleb2, infoa, infob;
    QVariant ascript, bscript, ep, bimage, simage, starprint, startop, starleft, starright;
};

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

PrintQueueResult buildPrintList(const PrintQueueOptions &options, const QSqlDatabase &dbIn)
{
    PrintQueueResult result;
    QSqlDatabase db = dbIn;
    const QString type = options.recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45");

    QString order;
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

    if (!db.transaction()) {
        result.error = db.lastError().text();
        return result;
    }
    auto fail = [&](const QString &error) {
        db.rollback();
        result.error = error;
        return result;
    };

    QSqlQuery clear(db);
    if (!clear.exec(QStringLiteral("DELETE FROM TSPRINT")))
        return fail(sqlError(clear));

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO TSPRINT (DISPARTIST, TITLEA1, TITLEA2, TITLEB1, TITLEB2, INFOA, INFOB, "
        "ASCRIPT, BSCRIPT, EP, BIMAGE, SIMAGE, STARPRINT, STARTOP, STARLEFT, STARRIGHT) "
        "VALUES (:dispartist, :titlea1, :titlea2, :titleb1, :titleb2, :infoa, :infob, "
        ":ascript, :bscript, :ep, :bimage, :simage, :starprint, :startop, :starleft, :starright)"));
    auto write = [&](const QueueRow &r) {
        insert.bindValue(QStringLiteral(":dispartist"), r.dispartist);
        insert.bindValue(QStringLiteral(":titlea1"), r.titlea1);
        insert.bindValue(QStringLiteral(":titlea2"), r.titlea2);
        insert.bindValue(QStringLiteral(":titleb1"), r.titleb1);
        insert.bindValue(QStringLiteral(":titleb2"), r.titleb2);
        insert.bindValue(QStringLiteral(":infoa"), r.infoa);
        insert.bindValue(QStringLiteral(":infob"), r.infob);
        insert.bindValue(QStringLiteral(":ascript"), r.ascript);
        insert.bindValue(QStringLiteral(":bscript"), r.bscript);
        insert.bindValue(QStringLiteral(":ep"), r.ep);
        insert.bindValue(QStringLiteral(":bimage"), r.bimage);
        insert.bindValue(QStringLiteral(":simage"), r.simage);
        insert.bindValue(QStringLiteral(":starprint"), r.starprint);
        insert.bindValue(QStringLiteral(":startop"), r.startop);
        insert.bindValue(QStringLiteral(":starleft"), r.starleft);
        insert.bindValue(QStringLiteral(":starright"), r.starright);
        if (!insert.exec())
            return false;
        ++result.strips;
        return true;
    };

    const int blanks = qBound(0, options.blanks, kMaxBlankStrips);
    for (int i = 0; i < blanks; ++i) {
        if (!write(QueueRow()))
            return fail(sqlError(insert));
    }

    while (marked.next()) {
        result.hasRows = true;
        const qint64 stored = marked.value(QStringLiteral("PNUM")).toLongLong();
        const int copies = int(std::clamp<qint64>(stored, kMinPrintCopies, kMaxPrintCopies));
        QueueRow base = fromRecord(marked);
        QList<QueueRow> strips;
        if (type == QLatin1String("45")) {
            QueueRow r = base;
            r.dispartist = marked.value(QStringLiteral("DISPARTIST"));
            r.titlea1 = marked.value(QStringLiteral("TITLEA1"));
            r.titlea2 = marked.value(QStringLiteral("TITLEA2"));
            r.titleb1 = marked.value(QStringLiteral("TITLEB1"));
            r.titleb2 = marked.value(QStringLiteral("TITLEB2"));
            r.infoa = marked.value(QStringLiteral("INFOA"));
            r.infob = marked.value(QStringLiteral("INFOB"));
            r.ascript = marked.value(QStringLiteral("ASCRIPT"));
            r.bscript = marked.value(QStringLiteral("BSCRIPT"));
            strips << r;
        } else {
            if (options.side78 == 0 || options.side78 == 2) {
                QueueRow a = base;
                a.dispartist = marked.value(QStringLiteral("ARTISTA"));
                a.titlea1 = marked.value(QStringLiteral("TITLEA1"));
                a.titlea2 = marked.value(QStringLiteral("TITLEA2"));
                a.infoa = marked.value(QStringLiteral("INFOA"));
                a.ascript = marked.value(QStringLiteral("ASCRIPT"));
                strips << a;
            }
            if (options.side78 == 1 || options.side78 == 2) {
                QueueRow b = base;
                b.dispartist = marked.value(QStringLiteral("ARTISTB"));
                b.titlea1 = marked.value(QStringLiteral("TITLEB1"));
                b.titlea2 = marked.value(QStringLiteral("TITLEB2"));
                b.infoa = marked.value(QStringLiteral("INFOB"));
                b.ascript = marked.value(QStringLiteral("BSCRIPT"));
                strips << b;
            }
        }
        for (int copy = 0; copy < copies; ++copy) {
            for (const QueueRow &r : std::as_const(strips)) {
                if (!write(r))
                    return fail(sqlError(insert));
            }
        }
    }
    if (marked.lastError().isValid())
        return fail(sqlError(marked));

    if (!db.commit())
        return fail(db.lastError().text());
    result.ok = true;
    if (!result.hasRows && options.noStripsMessage)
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
    if (!ask)
        return false;
    const bool yes = Prompter::current().yesNo(
        QStringLiteral("Unmark all ") + recordType
        + QStringLiteral(" records for printing and close the Title Strips screen?")
        + QStringLiteral("\n\n") + QStringLiteral("This message can be disabled on the Preferences screen."));
    if (!yes)
        return false;
    QSqlQuery q(db);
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
