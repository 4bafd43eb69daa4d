#pragma once

#include "platform/ui/EnterMovesFocus.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Export Record Data": writes every record to a CSV file in the Exports
// folder (RecordExport) with the chosen separator, with or without the
// column names line.
class TRecordExportF : public QDialog
{
    Q_OBJECT
public:
    explicit TRecordExportF(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());

    // Exports as the OK button does; the window closes after a good export
    // and stays open after a refused name or a failure.
    bool exportRecords();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Enter in an editor moves to the next control.
    EnterMovesFocus *m_enterMovesOn = nullptr;
    QSqlDatabase m_db;
    QComboBox *m_separator = nullptr;   // CbSeparator
    QCheckBox *m_headers = nullptr;     // CbIncludeHeaders
    QLineEdit *m_fileName = nullptr;    // EdFileName
    QPushButton *m_export = nullptr;    // BtExport
};
