#pragma once

#include "io/Version5Import.h"
#include "io/ui/ImportWizardParts.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;

// "Import Stylano Version 5  Data": the wizard that takes over a version 5
// installation. Pages: the installation folder, the data files (45 and 78
// records, locations), the printer and title strip settings, the picture
// folders, and the summary with the existing-data choice and the import
// (Version5Import).
class TConDataF : public QDialog
{
    Q_OBJECT
public:
    explicit TConDataF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());
    ~TConDataF() override;

    // Where the default folders are looked for (the stand-in for drive C:
    // the user's home folder). Set before the window is shown.
    QString driveRoot;
    // The folder browser (tests replace it): the chosen folder, or empty.
    std::function<QString(QWidget *parent, const QString &start)> chooseFolder;

    int currentPage() const; // 0 to 4
    QString installationFolder() const { return m_folder; }

    void findInstallation();  // on show
    void browseForFolder();   // BtBrowse
    void nextPage();          // the Next buttons
    void previousPage();      // the Back buttons
    bool importData();        // BtConvert

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *page(int index, const QString &name);
    QWidget *buildFolderPage();
    QWidget *buildFilesPage();
    QWidget *buildSettingsPage();
    QWidget *buildImagesPage();
    QWidget *buildImportPage();
    void showPage(int page);
    void setFolder(const QString &folder);
    bool checkDataFiles();
    void dataChoicesChanged();
    void prepareSettingsPage();
    void prepareImagesPage();
    void prepareImportPage();
    QPushButton *nextButton(int page) const { return m_next[page]; }

    QSqlDatabase m_db;
    QString m_folder;
    bool m_searched = false;
    bool m_running = false;
    Version5Import::Survey m_survey;

    QLabel *m_pageHint = nullptr;       // header panel
    QStackedWidget *m_pages = nullptr;  // PgConvert
    QStringList m_hints;
    QPushButton *m_next[4] = {};
    QPushButton *m_backButtons[4] = {};

    QLabel *m_location = nullptr;       // LbLocation
    QTextEdit *m_found = nullptr;       // LbFound

    QCheckBox *m_cb45 = nullptr;        // Cb45
    QCheckBox *m_cb78 = nullptr;        // Cb78
    QCheckBox *m_cbLocations = nullptr; // CbLocations
    QGroupBox *m_rgLocations = nullptr; // RgLocations
    QButtonGroup *m_locations = nullptr;

    QTextEdit *m_printerText = nullptr; // LbPrinterSettings
    QGroupBox *m_rgSettings = nullptr;  // RgSettings
    QButtonGroup *m_settings = nullptr;

    QTextEdit *m_imagesText = nullptr;  // LbImages
    QGroupBox *m_rgGrafx = nullptr;     // RgGrafx
    QButtonGroup *m_grafx = nullptr;

    QLabel *m_impLoc = nullptr;         // LbImpLoc
    QCheckBox *m_imp45 = nullptr;       // Imp45
    QCheckBox *m_imp78 = nullptr;       // Imp78
    QCheckBox *m_impLocs = nullptr;     // ImpLocs
    QCheckBox *m_impSettings = nullptr; // ImpSettings
    QCheckBox *m_impGraphics = nullptr; // ImpGraphics
    QGroupBox *m_rgKeepData = nullptr;  // RgKeepData
    QButtonGroup *m_keepData = nullptr;
    QPushButton *m_convert = nullptr;   // BtConvert
    ImportWizardParts::ProgressParts m_progress; // LbAction, ConProg
    QPushButton *m_cancel = nullptr;
};
