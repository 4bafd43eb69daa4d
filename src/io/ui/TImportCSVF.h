#pragma once

#include "io/ImportFields.h"
#include "io/ImportStaging.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ImportChoicesPanel;
class ImportFieldsPanel;
class LinkLabel;

// "Import Record Data From CSV File": a wizard of three pages. The first
// picks the file and its separator, the second assigns the file's columns
// to the record's fields, the third stages the file (which can be viewed),
// takes the location, existing-data and numbering choices and runs the
// import (ImportStaging, RecordImport).
class TImportCSVF : public QDialog
{
    Q_OBJECT
public:
    explicit TImportCSVF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());

    // The open-file dialog (tests replace it): the chosen path, or empty.
    std::function<QString(QWidget *parent, const QString &folder)> chooseFile;
    // Opens the staging viewer (tests replace it).
    std::function<void(QWidget *parent)> showStagedData;

    // Page index of PcCSV: 0 file, 1 fields, 2 import.
    int currentPage() const;
    // What the field page has assigned.
    ImportFields::Assignment assignment() const;
    // The assignment list of a field (CbArtistA, ..., CbRPM).
    QComboBox *fieldList(ImportFields::Field field) const;

    // The buttons' actions.
    void browseForFile();            // LbFindFile
    void nextPage();                 // BtNext1, BtNext2
    void previousPage();             // BtBack2, BtBack3
    void viewStagedData();           // LbViewCSV
    bool importData();               // BtImport

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // Enter in an editor moves to the next control.
    EnterMovesFocus *m_enterMovesOn = nullptr;
    QWidget *buildFilePage();
    QWidget *buildFieldPage();
    QWidget *buildImportPage();
    void showPage(int page);
    void readHeaderAndFillLists();
    void checkRequiredFields();
    bool stageData();
    void prepareImportPage();
    void setRunning(bool running);

    QSqlDatabase m_db;
    QString m_file;
    QStringList m_header;
    ImportStaging::Result m_staged; // the last staging: lines left out, values cut
    bool m_running = false;

    QLabel *m_pageHint = nullptr;       // Pn1
    QStackedWidget *m_pages = nullptr;  // PcCSV
    QStringList m_hints;

    // Page 1
    QLabel *m_fileName = nullptr;       // LbFileName
    QComboBox *m_separator = nullptr;   // CbSeparator
    QPushButton *m_next1 = nullptr;

    // Page 2
    ImportFieldsPanel *m_fields = nullptr; // the assignment lists and artist options
    QPushButton *m_next2 = nullptr;
    QPushButton *m_back2 = nullptr;

    // Page 3: the location, existing-data and numbering choices, the
    // progress and the import button
    ImportChoicesPanel *m_choices = nullptr;
    QPushButton *m_cancel = nullptr;    // BtCancel
};
