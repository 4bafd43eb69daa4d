#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class EnterMovesFocus;
class ImportChoicesPanel;
class LinkLabel;

// "Import Stylano 4.5 Data": finds a version 4.5 installation (page 1),
// takes the location, existing-data and numbering choices and imports its
// record file (page 2, Version45Import).
class TImport45F : public QDialog
{
    Q_OBJECT
public:
    explicit TImport45F(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());
    ~TImport45F() override;

    // Where the default folders are looked for (the stand-in for drive C:
    // the user's home folder). Set before the window is shown.
    QString driveRoot;
    // The folder browser (tests replace it): the chosen folder, or empty.
    std::function<QString(QWidget *parent, const QString &start)> chooseFolder;
    // Opens the viewer on the record file (tests replace it).
    std::function<void(QWidget *parent, const QString &path)> showImportFile;

    int currentPage() const;          // 0 installation, 1 import
    QString installationFolder() const { return m_folder; }

    void findInstallation();          // on show
    void browseForFolder();           // Browse
    void nextPage();                  // Next
    void previousPage();              // Back
    void viewImportFile();            // LbViewImpData
    bool importData();                // BtImport

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildFolderPage();
    QWidget *buildImportPage();
    void showPage(int page);
    void setFolder(const QString &folder, bool found);
    void prepareImportPage();
    void keepDataChosen();
    void numberOptionChosen();

    QSqlDatabase m_db;
    QString m_folder;
    bool m_searched = false;
    bool m_running = false;
    EnterMovesFocus *m_enterMovesOn = nullptr;

    QLabel *m_pageHint = nullptr;        // Pn1
    QStackedWidget *m_pages = nullptr;   // PCImport45
    QStringList m_hints;

    QLabel *m_location = nullptr;        // LbLocation
    QTextEdit *m_found = nullptr;        // LbFound
    QPushButton *m_next1 = nullptr;

    // The location, existing-data and numbering choices, the progress and
    // the import button
    ImportChoicesPanel *m_choices = nullptr;
    QPushButton *m_cancel = nullptr;     // BtCancel
};
