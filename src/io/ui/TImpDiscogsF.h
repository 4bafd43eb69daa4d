#pragma once

#include "io/DiscogsClient.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class DiscogsGrid;
class ImportChoicesPanel;
class LinkLabel;
class DiscogsCollection;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// "Import Discogs Collection": a wizard of three pages. The first picks the
// collection file exported from the Discogs website, the second stages it
// (DiscogsImport) and shows the releases for correcting and deleting, the
// third takes the location, existing-data and numbering choices and
// imports the releases as records.
//
// "Import Discogs Collection Online" is the same wizard whose first page
// reads a user's collection from Discogs instead, page by page with a
// progress bar and a button to stop.
class TImpDiscogsF : public QDialog
{
    Q_OBJECT
public:
    enum class Source { File, Online };

    explicit TImpDiscogsF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase(),
                          Source source = Source::File);
    ~TImpDiscogsF() override;

    // Where the online wizard reads from (DiscogsClient::optionsOfSettings()
    // unless a test sets another).
    DiscogsClient::Options clientOptions;
    // The online wizard reads the collection (Next on the first page) and
    // stops reading (BtStopReading).
    void readCollection();
    void stopReading();
    bool reading() const { return m_collection != nullptr; }

    // The open-file dialog (tests replace it): the chosen path, or empty.
    std::function<QString(QWidget *parent, const QString &folder)> chooseFile;
    // Opens TDiscogsDataF (tests replace it).
    std::function<void(QWidget *parent)> showLargeGrid;

    // Page index of PcDiscogs: 0 file, 1 review, 2 import.
    int currentPage() const;
    DiscogsGrid *grid() const { return m_grid; }

    // The buttons' actions.
    void browseForFile();  // LbFindFile
    void nextPage();       // BtNext1, BtNext2
    void previousPage();   // BtBack2, BtBack3
    void viewLargeGrid();  // LbViewData
    bool importData();     // BtImport

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildFilePage();
    QWidget *buildUserPage();
    void collectionRead(bool ok, const QString &error);
    QWidget *buildReviewPage();
    QWidget *buildImportPage();
    void showPage(int page); // PcDiscogsChange
    bool stageData();
    void prepareImportPage();
    void setRunning(bool running);

    QSqlDatabase m_db;
    Source m_source = Source::File;
    DiscogsClient *m_client = nullptr;
    DiscogsCollection *m_collection = nullptr;
    QLineEdit *m_user = nullptr;        // EdUser
    QSpinBox *m_folder = nullptr;       // EdFolder
    QProgressBar *m_pagesRead = nullptr; // PbPages
    QLabel *m_readingText = nullptr;    // LbReading
    QPushButton *m_stopReading = nullptr; // BtStopReading
    QString m_file;
    bool m_running = false;
    EnterMovesFocus *m_enterMovesOn = nullptr;

    QLabel *m_pageHint = nullptr;      // Pn1
    QStackedWidget *m_pages = nullptr; // PcDiscogs
    QStringList m_hints;

    // Page 1
    QLabel *m_fileName = nullptr;      // LbFileName
    QPushButton *m_next1 = nullptr;

    // Page 2
    DiscogsGrid *m_grid = nullptr;     // DiscogsGrid
    QLabel *m_rowCount = nullptr;
    QPushButton *m_back2 = nullptr;
    QPushButton *m_next2 = nullptr;

    // Page 3: the location, existing-data and numbering choices, the
    // progress and the import button
    ImportChoicesPanel *m_choices = nullptr;
    QPushButton *m_cancel = nullptr;   // BtCancel
};
