#pragma once

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One xBase DBF file, opened read-only: its fields, and its records walked
// in file order. Records marked deleted are skipped everywhere. Texts are
// decoded from the code page the file's header names (Windows-1252 when it
// names none). The user's file is never locked or changed.
//
// Opening checks the file first and refuses, with a message that names the
// file, one that is not a DBF file, one that is cut short, and one whose memo
// fields name a memo file (.dbt/.fpt) that cannot be read. The record count
// of the header is bounded by the file's size and by MaxRecords, and a file
// whose records are nothing but zero bytes is refused as damaged.
class DbfTable
{
public:
    // The most records a file may claim.
    static constexpr int MaxRecords = 10000000;

    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const;
    // Why open() failed.
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // Fields, counted from 0.
    int fieldCount() const;
    QString fieldName(int field) const;
    // The field's xBase type letter: C, N, F, D, L, M, ...
    char fieldType(int field) const;
    int fieldWidth(int field) const;
    // The field with that name (any letter case), -1 when none.
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;

    // Records not marked deleted.
    int recordCount() const;

    // Walking: first() moves onto the first record, next() onto the following
    // one; both return false once the end is reached (atEnd()).
    bool first();
    bool next();
    bool atEnd() const { return m_position >= int(m_live.size()); }
    // Moves onto the record at that place among the records not deleted.
    bool moveTo(int index);

    // Values of the current record.
    QString text(int field) const;
    // A number; 0 when the value is blank or no number.
    double number(int field) const;
    // A date field (YYYYMMDD); an invalid date when blank.
    QDate date(int field) const;
    // A logical field (T, Y true); text fields: "T", "Y", "Yes", "True", "1".
    bool boolean(int field) const;
    // Every field of the current record as text, in field order.
    QStringList values() const;

    // The decoder name in use ("windows-1252", "IBM850", ...).
    QString codePage() const { return m_codePage; }

private:
    struct Private;
    bool check(const QString &path);
    bool findLiveRecords(QFile &file, int headerLength, int recordLength, int records);
    QString memoText(int field) const;
    QString decode(const char *bytes) const;

    std::unique_ptr<Private> d;
    QString m_path;
    QString m_error;
    QString m_codePage;
    std::vector<int> m_live; // file record numbers not marked deleted
    int m_position = 0;
};
