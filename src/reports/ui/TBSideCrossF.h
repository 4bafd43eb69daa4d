#pragma once

#include "reports/CrossArtists.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class CrossArtistModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;

// "Different A-Side and B-Side Artists": the records whose sides are by
// different artists, in a grid on the right, with the name format, sort,
// row and separator options and the print options on the left. "Go to
// Record" leaves the chosen record's RLOC in the session's go-to-record
// flags (openRecordsAfter, openRecordsRloc) and closes with Accepted.
class TBSideCrossF : public QDialog
{
    Q_OBJECT
public:
    TBSideCrossF(const QSqlDatabase &db, const QString &settingsFile, QWidget *parent = nullptr);

    // Shows the printed list (a preview with Print); replaceable for tests.
    std::function<void(const BandReport &report, const QString &title)> showReport;

    const QList<CrossArtists::Row> &rows() const { return m_rows; }
    CrossArtists::Options options() const;
    QTableView *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    std::optional<qint64> chosen() const { return m_chosen; }

    // The options as the collector sets them (each rebuilds the list as its
    // control does).
    void setNameFormat(int format);
    void setSortSide(int side);
    void setSeparator(int index);
    void setTwoRows(bool on);
    void setAutoHeight(bool on);
    void setPrintLayout(int layout);
    void setPaper(int paper);
    void setCurrentRow(int row);

    void print();
    void goToRecord();

protected:
    void done(int result) override;

private:
    void refresh();
    void applyView();

    QSqlDatabase m_db;
    QString m_settingsFile;
    QList<CrossArtists::Row> m_rows;
    std::optional<qint64> m_chosen;
    CrossArtistModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QButtonGroup *m_format = nullptr;
    QButtonGroup *m_sort = nullptr;
    QButtonGroup *m_layout = nullptr;
    QButtonGroup *m_paper = nullptr;
    QCheckBox *m_autoHeight = nullptr;
    QCheckBox *m_twoRows = nullptr;
    QComboBox *m_separator = nullptr;
};
