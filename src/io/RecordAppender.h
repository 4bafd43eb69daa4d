#pragma once

#include "platform/DataSet.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

class RecordRules;
struct Settings;

// Appends records to recs through the record rules, one prepared statement
// per row, for the imports that fill records field by field (version 4.5
// and version 5). The caller holds the transaction and sets the session
// flag the rules need (importing, bulk change).
//
//   RecordAppender append(db, settings, today);
//   if (!append.open(&error)) ...
//   append.begin(); append.row().setValue("ARTISTA", ...); append.save(&error);
class RecordAppender
{
public:
    RecordAppender(const QSqlDatabase &db, Settings &settings, const QDate &today);
    ~RecordAppender();
    RecordAppender(const RecordAppender &) = delete;
    RecordAppender &operator=(const RecordAppender &) = delete;

    bool open(QString *error);
    // Starts a new row (every field empty).
    bool begin(QString *error);
    // The row being filled.
    DataSet &row() { return m_recs; }
    // The record rules' before-save step, then the write. A row the rules
    // refuse is not written: returns false with *error empty. A row with
    // no artist on either side is not written either: it is counted in
    // withoutArtist() and save returns true. A row left without a copy count
    // owns one copy, as every new record does.
    bool save(QString *error);
    // Columns of recs (without RLOC) in table order.
    const QList<DataSet::Column> &columns() const { return m_columns; }
    // Text values that were longer than their field and were cut.
    int cutValues() const { return m_cut; }
    int saved() const { return m_saved; }
    int withoutArtist() const { return m_withoutArtist; }
    qint64 lastRloc() const;

private:
    QSqlDatabase m_db;
    DataSet m_recs;
    std::unique_ptr<RecordRules> m_rules;
    Settings &m_settings;
    QDate m_today;
    QList<DataSet::Column> m_columns;
    QSqlQuery m_insert;
    int m_cut = 0;
    int m_saved = 0;
    int m_withoutArtist = 0;
};
