#pragma once

#include "records/SongList.h"

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTableView;
class SongListModel;

// "Songs": the song list of the grid's rows, of all records or of one
// location, shown and printed.
//
// The Records window opens it with its grid's rows (keys in grid order, or
// the grid's filter) and whether the grid is filtered and its filter text.
// "Go to Record" sets the program-wide go-to request (session()
// openRecordsAfter and openRecordsRloc) and closes with Accepted; the
// Records window then shows that record (with the filter notice when its
// grid is filtered) and clears the request.
class TSongsF : public QDialog
{
    Q_OBJECT
public:
    TSongsF(const RecordRows &gridRows, bool gridFiltered, const QString &gridFilterText,
            const QString &dataFolder, QSqlDatabase db = Database::connection(), QWidget *parent = nullptr);

    // What Print Song List does with the finished report: by default the
    // preview window with its Print and PDF buttons.
    std::function<void(const BandReport &report, const QString &title)> showReport;

    const QList<SongList::Song> &songs() const { return m_songs; }
    QString listTitle() const { return m_listTitle; }
    std::optional<qint64> chosenRloc() const { return m_chosen; }

    void setLocationIndex(int index);
    void setOrder(SongList::Order order);
    void setFrame(bool on);
    void setPaper(SongList::Paper paper);
    // The song row the cursor is on.
    void setCurrentSong(int row);

    void getSongs();
    void printSongList();
    void goToRecord();

    // The report for a heading, from the fetched songs and the current frame
    // and paper choices.
    BandReport report(const QString &heading) const;

    void done(int result) override;

private:
    SongList m_list;
    RecordRows m_gridRows;
    QString m_dataFolder;
    QString m_listTitle;
    QList<SongList::Song> m_songs;
    SongList::Order m_fetchedOrder = SongList::BySongTitle;
    QString m_fetchedLocation;
    bool m_fetchedGrid = false;
    std::optional<qint64> m_chosen;

    QComboBox *m_location = nullptr;
    QButtonGroup *m_order = nullptr;
    QButtonGroup *m_paper = nullptr;
    QCheckBox *m_frame = nullptr;
    QTableView *m_grid = nullptr;
    class QLabel *m_count = nullptr;
    SongListModel *m_model = nullptr;
};
