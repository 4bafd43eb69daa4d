#pragma once

#include "app/Database.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Find (window TRecFindF): the records whose display artist, A side title
// or B side title contains a text, ignoring letter case.
class RecordFind
{
public:
    struct Field {
        QString caption; // "Display Artist", "A Side Title", "B Side Title"
        QString column;  // DISPARTIST, SONGA, SONGB
    };
    struct Found {
        qint64 rloc = 0;
        double recnum = 0;
        QString displayArtist;
        QString songA;
        QString songB;
    };

    explicit RecordFind(QSqlDatabase db = Database::connection());

    // The fields offered, in the order the window lists them.
    static const QList<Field> &fields();

    // Checks the window's input; shows "No find field selected." or "No find
    // text entered." and returns false when something is missing.
    // fieldIndex is -1 when no field is chosen.
    static bool checkInput(int fieldIndex, const QString &text);

    // The LIKE pattern for "contains text": the text trimmed, with the LIKE
    // wildcards % and _ and the escape character itself escaped by a
    // backslash, so they match only themselves.
    static QString containsPattern(const QString &text);

    // The rows whose field contains the text (apostrophes and wildcards
    // included, matched as typed), sorted on the field.
    QList<Found> search(int fieldIndex, const QString &text, QString *error = nullptr) const;

    // "Search Results - Found " + count.
    static QString resultHeading(int count);

private:
    QSqlDatabase m_db;
};
