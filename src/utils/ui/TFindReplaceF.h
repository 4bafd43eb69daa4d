#pragma once

#include "utils/FindReplace.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// "Find and Replace": one value written into one field of every record, or
// of the records meeting one condition (FindReplace::run). The window
// gathers the field, the value and the condition, and shows the action
// sentence as they change.
class TFindReplaceF : public QDialog
{
    Q_OBJECT
public:
    explicit TFindReplaceF(QWidget *parent = nullptr);

    // The "Select" window: returns the index chosen among the values, -1
    // for none. Opens TExistReplaceF unless replaced (tests).
    using ExistingChooser = std::function<int(const QString &caption, const QStringList &values)>;
    void setExistingChooser(ExistingChooser chooser) { m_chooser = std::move(chooser); }

    // Chooses by column name ("STYLE"); false when not offered.
    bool selectField(const QString &column);
    bool selectConditionField(const QString &column);
    void setConditionEnabled(bool on);
    bool selectOperator(FindReplace::Operator op);
    bool selectConditionValue(const QString &text);

    // What the window would replace.
    FindReplace::Request request() const;
    QString actionText() const;

    void BtSelExistClick();
    void BtReplaceClick();

protected:
    // F1 opens the window's help topic.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CbFindFieldChanged();
    void ConditionFieldChanged();
    void ShowReplaceAction();
    QVariant editorValue() const;
    void setEditorValue(const QVariant &value);

    QSqlDatabase m_db;
    QList<FindReplace::Column> m_fields;
    QList<FindReplace::Column> m_conditionFields;
    QList<FindReplace::ConditionValue> m_conditionValues;
    ExistingChooser m_chooser;

    QComboBox *m_field = nullptr;
    QLabel *m_replaceType = nullptr;
    QStackedWidget *m_editors = nullptr;
    QLineEdit *m_string = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_boolean = nullptr;
    QDoubleSpinBox *m_float = nullptr;
    QToolButton *m_selExist = nullptr;
    QCheckBox *m_condition = nullptr;
    QComboBox *m_conditionField = nullptr;
    QComboBox *m_operator = nullptr;
    QComboBox *m_conditionValue = nullptr;
    QList<QLabel *> m_conditionLabels;
    QLabel *m_allRecords = nullptr;
    QLabel *m_action = nullptr;
};
