#pragma once

#include "app/Database.h"
#include "platform/BandReport.h"
#include "records/BulkCommand.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// "Print Simple Grid List": the display artist and both song titles of the
// grid's rows, sorted on the display artist, in three columns.
class GridList
{
public:
    enum Paper { Letter = 0, A4 = 1 };

    struct Row {
        qint64 rloc = 0;
        QString displayArtist;
        QString songA;
        QString songB;
    };

    explicit GridList(QSqlDatabase db = Database::connection());

    // The explanation shown first while the preference "ShowGridPrint" is on.
    static QString explanation();
    // "Grid List", or "Grid List " + the filter text (without its brackets).
    static QString defaultTitle(bool filtered, const QString &filterText);
    // "Number of records: " + count.
    static QString footer(int count);

    // The rows, sorted on the display artist (ignoring case).
    QList<Row> fetch(const RecordRows &rows, QString *error = nullptr) const;

    // The whole command up to the finished report: the explanation (while
    // showExplanation, the preference "ShowGridPrint"), the title question
    // ("Grid Print Title"; Cancel ends the command: nullopt), the rows and
    // the layout for the paper and frame preferences ("GridPrintPaper",
    // "GridPrintFrame"). *title receives the title.
    std::optional<BandReport> prepare(const RecordRows &rows, bool filtered, const QString &filterText,
                                      bool showExplanation, int paper, bool frame, QString *title = nullptr) const;

    static BandPageSetup pageSetup(Paper paper);
    // The printed list with the title on every page; frame and separating
    // lines only when frame is on (preference "GridPrintFrame").
    static BandReport report(const QList<Row> &rows, const QString &title, Paper paper, bool frame);

private:
    QSqlDatabase m_db;
};
