#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The upgrade of the data database, run at every start after the
// installation of missing tables (Database::upgradeDatabase()).
//
// Each step looks at the table as it is and changes only what an older
// layout lacks, so a second run changes nothing. A step that needs more
// than one statement runs in one transaction. run() returns one line per
// step that changed something, each starting with "upgrade: ".
// Failures throw DatabaseError (the step in hand is rolled back).
class DatabaseUpgrade
{
public:
    struct Column {
        const char *name;
        const char *type;
    };

    explicit DatabaseUpgrade(QSqlDatabase db);

    QStringList run();

    // The current layouts of the two tables that are rebuilt when their
    // RLOC column is missing, in column order.
    static QList<Column> recsLayout();
    static QList<Column> tsprintLayout();

private:
    struct ColumnInfo {
        QString name;
        QString type;
    };

    QList<ColumnInfo> columns(const QString &table) const;
    bool hasColumn(const QString &table, const QString &column) const;
    QString tableName(const QString &table) const; // as stored; empty when missing

    void addColumns(const QString &table, const QList<Column> &wanted);
    void dropColumn(const QString &table, const QString &column);
    void createIndex(const QString &index, const QString &table, const QString &column);
    void rebuild(const QString &table, const QList<Column> &layout, const QString &why);
    void upgradeRecsLayout();
    void upgradeTsprintLayout();
    void convertScripts(const QString &table);
    void setOneWhereEmpty(const QString &table, const QString &column);
    void markLayout();

    template <typename F>
    void inTransaction(F &&work);

    QSqlDatabase m_db;
    QStringList m_done;
};
