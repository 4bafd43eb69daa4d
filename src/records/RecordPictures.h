#pragma once

#include "app/Database.h"
#include "records/BulkCommand.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class DataSet;

// Giving the selected records of the Records grid a background or a star
// picture.
//
// The work mark DOMODIFY carries the selection into the database: cleared
// on every row, set on each selected row (which counts as saving it: the
// modification date becomes today), one UPDATE "WHERE DOMODIFY" writes the
// picture's file name (a bound value), and the marks are cleared again, all
// in one transaction. After a star, the stars of each selected row are
// placed beside its artist line (AutoPositionStars) and the row is saved.
class RecordPictures
{
public:
    enum class Kind { Background, Star };

    // Places the stars of the cursor's row (default: AutoPositionStars with
    // the hidden print setting and the "StarPad" preference).
    using StarPlacer = std::function<void(DataSet &)>;

    explicit RecordPictures(QSqlDatabase db = Database::connection());

    // "Assign <file> to selected records?"
    static QString assignQuestion(const QString &file);
    // The completion question, with the unselect offer.
    static QString doneQuestion(Kind kind, const QString &file);
    static QString positionCaption() { return QStringLiteral("Position stars on selected records"); }

    // Writes the picture into the rows without any question: BIMAGE for a
    // background, SIMAGE for a star (with STARPRINT on when markStars).
    // All or nothing; false with the database's message in *error.
    bool assign(const QList<qint64> &keys, Kind kind, const QString &file, bool markStars,
                const QDate &today = QDate::currentDate(), QString *error = nullptr) const;

    // The whole command after the picker's OK with "Assign this image to all
    // selected records": the question, the update with the progress window
    // up, for a star the placing of the stars row by row, and the completion
    // question. A pending edit of the cursor is saved first; afterwards the
    // cursor is back on the row it was on. markStars is the preference
    // "MarkStars".
    BulkCommandResult assignToSelected(const QList<qint64> &keys, Kind kind, const QString &file, bool markStars,
                                       DataSet *recordTable = nullptr, const StarPlacer &placeStars = {},
                                       const QDate &today = QDate::currentDate()) const;

private:
    mutable QSqlDatabase m_db; // transactions are not const
};
