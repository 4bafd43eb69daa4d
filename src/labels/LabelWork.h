#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The work tables the label sheets print from: SLEEVELABS (one row per
// sleeve label) and ARTLABEL (one row per artist label). Each build empties
// the table, inserts the blank labels first (rows with every field empty)
// and then one row per chosen record or artist, in the order given; rows
// print in insertion order. Each build runs in one transaction.

constexpr int kMaxBlankLabels = 80;

// Sleeve labels of the records with these RLOCs. The artist text is ARTISTA,
// followed by "/" and ARTISTB when ARTISTB differs (exactly); with
// useFileName the same from DISPARTA and DISPARTB.
bool buildSleeveLabels(QSqlDatabase db, int blanks, const QList<qint64> &recordKeys, bool useFileName,
                       QString *error = nullptr);
// Artist labels of the ARTISTS rows with these rowids: ARTFILE with
// useFileName, else ARTNAME.
bool buildArtistLabels(QSqlDatabase db, int blanks, const QList<qint64> &artistKeys, bool useFileName,
                       QString *error = nullptr);

// The artist text of a sleeve label.
QString sleeveLabelArtist(const QString &first, const QString &second);

// One row of a work table: values by lower-case column name; blank rows
// have blank set (and no values).
struct LabelRow
{
    QVariantMap values;
    bool blank = false;
    QString text(const QString &column) const { return values.value(column).toString(); }
};

QList<LabelRow> readSleeveLabels(QSqlDatabase db, QString *error = nullptr);
QList<LabelRow> readArtistLabels(QSqlDatabase db, QString *error = nullptr);

// Record RLOCs in title strip artist order (display artist, then as
// entered): every record, or those whose record number lies in
// [fromNumber, toNumber].
QList<qint64> recordKeysInArtistOrder(QSqlDatabase db, bool limited, double fromNumber, double toNumber,
                                      QString *error = nullptr);
// Every artist (rowid) in name order.
QList<qint64> artistKeysInNameOrder(QSqlDatabase db, QString *error = nullptr);
