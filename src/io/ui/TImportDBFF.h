#pragma once

#include "io/ImportFields.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

class EnterMovesFocus;
class ImportChoicesPanel;
class ImportFieldsPanel;
class LinkLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// "Import Record Data From " + the file name: the wizard that imports a DBF
// file whose fields the user assigns to record fields. Page 1 picks the
// file, page 2 assigns its fields (the DBF data can be looked at), page 3
// takes the location, existing-data and numbering choices and runs the
// import (DbfImport, which shares the CSV import's steps).
class TImportDBFF : public QDialog
{
    Q_OBJECT
public:
    explicit TImportDBFF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());
    ~TImportDBFF() override;

    // The open-file dialog (tests replace it): the chosen path, or empty.
    std::function<QString(QWidget *parent, const QString &folder)> chooseFile;
    // Opens the DBF viewer on a file (tests replace it).
    std::function<void(QWidget *parent, const QString &path)> showDbfData;

    // Page index of PcDBF: 0 file, 1 fields, 2 import.
    int currentPage() const;
    ImportFields::Assignment assignment() const;
    QComboBox *fieldList(ImportFields::Field field) const;

    void browseForFile();   // Browse
    void nextPage();        // BtNext1, BtNext2
    void previousPage();    // BtBack2, BtBack3
    void viewDbfData();     // LbViewDBF
    bool importData();      // BtImport

protected:
    void done(int result) override;

private:
    QWidget *buildFilePage();
    QWidget *buildFieldPage();
    QWidget *buildImportPage();
    void showPage(int page);
    void checkRequiredFields();
    void prepareImportPage();
    void setRunning(bool running);

    QSqlDatabase m_db;
    QString m_file;
    bool m_running = false;
    EnterMovesFocus *m_enterMovesOn = nullptr;

    QLabel *m_pageHint = nullptr;       // Pn1
    QStackedWidget *m_pages = nullptr;  // PcDBF
    QStringList m_hints;

    QLabel *m_fileName = nullptr;       // LbFileName
    QPushButton *m_next1 = nullptr;

    ImportFieldsPanel *m_fields = nullptr;
    LinkLabel *m_viewData = nullptr;    // LbViewDBF
    QPushButton *m_back2 = nullptr;
    QPushButton *m_next2 = nullptr;

    // The location, existing-data and numbering choices, the progress and
    // the import button
    ImportChoicesPanel *m_choices = nullptr;
    QPushButton *m_cancel = nullptr;    // BtCancel
};
