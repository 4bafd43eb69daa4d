#pragma once

#include "records/BulkCommand.h"
#include "records/ModifySelected.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class DataSet;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

// "Modify Selected Records": one value written into one column of every
// selected row of the Records grid.
//
// The Records window checks the selection first
// (ModifySelected::checkSelection), opens this window with the selected
// rows' keys and its record table cursor, and afterwards refreshes the grid
// when commandResult().changed and clears the selection when
// commandResult().clearSelection.
class TRecordSelModF : public QDialog
{
    Q_OBJECT
public:
    TRecordSelModF(const QList<qint64> &selectedKeys, DataSet *recordTable = nullptr,
                   QSqlDatabase db = Database::connection(), QWidget *parent = nullptr);

    const BulkCommandResult &commandResult() const { return m_result; }

    // The column chosen under "Field to modify" (nullptr for none) and the
    // value its editor holds.
    const ModifiableColumn *currentColumn() const;
    QVariant editorValue() const;
    // Chooses a column by its name (e.g. "LABEL").
    bool selectColumn(const QString &column);
    void setEditorValue(const QVariant &value);

    // The Update button: asks, writes, asks to unselect; closes unless the
    // window should stay (nothing chosen).
    void updateRecords();
    // The button beside the editor: the "Select" window with the values
    // already stored in the column.
    void selectExistingValue();

private:
    void fieldChanged();

    QList<qint64> m_keys;
    DataSet *m_recordTable = nullptr;
    ModifySelected m_modify;
    QList<ModifiableColumn> m_columns;
    BulkCommandResult m_result;

    QListWidget *m_fields = nullptr;
    QLabel *m_hint = nullptr;
    QStackedWidget *m_editors = nullptr;
    QLineEdit *m_text = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_bool = nullptr;
    QDoubleSpinBox *m_number = nullptr;
    QPushButton *m_existing = nullptr;
    QPushButton *m_update = nullptr;
};
