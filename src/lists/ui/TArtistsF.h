#pragma once

#include "lists/ArtistOperations.h"
#include "platform/BandReport.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class GridModel;
class IncrementalSearch;
class LinkLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

// "Artists": the artist list with its pages for adding, modifying,
// deleting and merging artists, the records by an artist (with "Go to
// Record", which asks the main panel to open the Records window on that
// record), the case changes of all artist names, and the two printouts.
// The work itself is done by ArtistOps; this window gathers the input and
// shows the result.
class TArtistsF : public QDialog
{
    Q_OBJECT
public:
    enum class Page { List, RecordsBy, Modify, Delete, Add, Merge };

    explicit TArtistsF(QWidget *parent = nullptr);
    TArtistsF(const QSqlDatabase &db, QWidget *parent);
    ~TArtistsF() override;

    Page page() const;
    // The artist of the grid's current row (key 0 with none).
    ArtistRow currentArtist() const;
    // Makes the first artist with exactly that name current.
    bool selectArtist(const QString &name);

    // The commands of the menus and buttons.
    void showRecordsBy();
    void showModify();
    void showDelete();
    void showAdd();
    void showMerge();
    void backToList();
    void printArtistList(bool byFileName);
    void printRecordsBy();
    void goToRecord();
    void modifyCase(ArtistOps::CaseChange change);
    void rebuildArtistTable();
    void fileNameToTitleStripName();
    // Renames the menu entries for the current artist.
    void updateMenus();

    // Shows a printout; the default opens the print preview maximised.
    std::function<void(const BandReport &, const QString &title)> showReport;

    // The layout file of the grid ("Artists.ini" in the Grids folder).
    static QString layoutFile();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    void build();
    QWidget *buildListPage();
    QWidget *buildRecordsByPage();
    QWidget *buildModifyPage();
    QWidget *buildDeletePage();
    QWidget *buildAddPage();
    QWidget *buildMergePage();
    void buildMenus();
    void setPage(Page page, const QString &heading);
    void refreshGrid(qint64 selectKey = 0);
    void updateCount();
    void restoreLayout();
    void storeLayout();
    void applyUpperCase();
    void fillMergeBoxes();
    void saveNewArtist();
    void modifyArtist();
    void deleteArtist();
    void mergeArtists();
    void bottomButtonClicked();

    QSqlDatabase m_db;
    GridModel *m_model = nullptr;
    IncrementalSearch *m_search = nullptr;
    ArtistRow m_pageArtist; // the artist the open page works on
    bool m_layoutRestored = false;

    QLabel *m_heading = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_bottom = nullptr;
    QPushButton *m_goToRecord = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_actionsMenu = nullptr;
    QMenu *m_popup = nullptr;

    // list
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_hint = nullptr;
    // records by
    QTableWidget *m_records = nullptr;
    QLabel *m_recordsCount = nullptr;
    QLabel *m_otherNote = nullptr;
    // modify
    QLabel *m_modName = nullptr;
    QLabel *m_modFile = nullptr;
    QLineEdit *m_modNewName = nullptr;
    QLineEdit *m_modNewFile = nullptr;
    QWidget *m_modGroup = nullptr;
    QRadioButton *m_modNamesOnly = nullptr;
    QRadioButton *m_modUpdateRecords = nullptr;
    QPushButton *m_modify = nullptr;
    // delete
    QListWidget *m_delList = nullptr;
    QLabel *m_delCount = nullptr;
    QWidget *m_delGroup = nullptr;
    QRadioButton *m_delNameOnly = nullptr;
    QRadioButton *m_delWithRecords = nullptr;
    QPushButton *m_delete = nullptr;
    // add
    QLineEdit *m_newName = nullptr;
    QLineEdit *m_newFile = nullptr;
    LinkLabel *m_revert = nullptr;
    // merge
    QComboBox *m_keep = nullptr;
    QComboBox *m_merge = nullptr;

    // menu entries renamed for the current artist
    QList<QAction *> m_recordsByActions;
    QList<QAction *> m_modifyActions;
    QList<QAction *> m_deleteActions;
    QList<QAction *> m_fileToTitleActions;
};
