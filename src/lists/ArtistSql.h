#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Statements of the artist operations: one transaction per operation, bound
// values only. A failed statement throws ArtistSql::Failure; the transaction
// is rolled back when an ArtistSql::Transaction goes out of scope without
// commit().
namespace ArtistSql {

struct Failure
{
    QString text;
};

// Prepares, binds in order and runs one statement; throws Failure.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// "(col = ? COLLATE NOCASE AND col = ?)": an exact comparison that can use
// the column's case-insensitive index. Bind the value twice.
QString sameAs(const QString &column);

class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// Shows the failure in an error box.
void report(const Failure &failure);

// Widths of the name columns.
constexpr int NameWidth = 60;
constexpr int DisplayArtistWidth = 130;

} // namespace ArtistSql
