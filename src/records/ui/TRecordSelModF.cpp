/*
 * A dialog that writes one value into one column of every selected record. The field list comes
 * from ModifySelected::columns for the configured custom fields, and choosing a row makes
 * fieldChanged() switch a stacked editor by column type: line edit, date edit, True/False combo,
 * or number spin box. fieldChanged() also configures that editor's limits and loads the column's
 * initial value. "..." lists the values already in use, and a chosen one is loaded into the
 * editor. Update hands the keys, column, editor value and record table to ModifySelected::run,
 * keeps the result, and closes the dialog either way.
 */
#include "records/ui/TRecordSelModF.h"

#include "app/Settings.h"
#include "records/ui/ExistingValueDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using VT = ModifiableColumn::ValueType;

// The values match the stack indexes because the editors are inserted at these positions.
enum EditorPage { TextPage, DatePage, BoolPage, NumberPage };

// Dates use the locale's short format. Float and script values use the C locale with up to 15
// significant digits, so 2.5 shows as "2.5". Other types use plain toString().
QString shownValue(const ModifiableColumn &c, const QVariant &v)
{
    if (c.type == VT::DateTime)
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    if (c.type == VT::Float || c.type == VT::Script)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

TRecordSelModF::TRecordSelModF(const QList<qint64> &selectedKeys, DataSet *recordTable, QSqlDatabase db,
                               QWidget *parent)
    : QDialog(parent), m_keys(selectedKeys), m_recordTable(recordTable), m_modify(db),
      m_columns(ModifySelected::columns(settings().customFields))
{
    setObjectName(QStringLiteral("RecordSelModF"));
    setWindowTitle(QStringLiteral("Modify Selected Records"));
    resize(520, 380);

    auto *fieldLabel = new QLabel(QStringLiteral("Field to modify"), this);
    fieldLabel->setObjectName(QStringLiteral("LbFieldToModify"));
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("LsFields"));
    // List rows follow m_columns' order, so a list row is an index into m_columns in
    // currentColumn().
    for (const ModifiableColumn &c : std::as_const(m_columns))
        m_fields->addItem(c.caption);
    m_fields->setMinimumWidth(200);

    auto *group = new QGroupBox(QStringLiteral("Replace with"), this);
    group->setObjectName(QStringLiteral("GbReplaceWith"));
    m_editors = new QStackedWidget(group);
    m_editors->setObjectName(QStringLiteral("StEditors"));
    m_text = new QLineEdit(m_editors);
    m_text->setObjectName(QStringLiteral("EdText"));
    m_date = new QDateEdit(m_editors);
    m_date->setObjectName(QStringLiteral("EdDate"));
    m_date->setCalendarPopup(true);
    // The locale's short format is used only if it has a four-digit year; a format like M/d/yy
    // falls back to MM/dd/yyyy.
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"))
                                 ? QLocale().dateFormat(QLocale::ShortFormat)
                                 : QStringLiteral("MM/dd/yyyy"));
    m_bool = new QComboBox(m_editors);
    m_bool->setObjectName(QStringLiteral("CbTrueFalse"));
    // editorValue and setEditorValue rely on index 0 being True and index 1 being False.
    m_bool->addItems({QStringLiteral("True"), QStringLiteral("False")});
    m_number = new QDoubleSpinBox(m_editors);
    m_number->setObjectName(QStringLiteral("EdNumber"));
    m_editors->insertWidget(TextPage, m_text);
    m_editors->insertWidget(DatePage, m_date);
    m_editors->insertWidget(BoolPage, m_bool);
    m_editors->insertWidget(NumberPage, m_number);
    // Fixing the height to the line edit's keeps the group from resizing as the editor pages
    // switch.
    m_editors->setFixedHeight(m_text->sizeHint().height());

    m_existing = new QPushButton(QStringLiteral("..."), group);
    m_existing->setObjectName(QStringLiteral("BtSelectExisting"));
    m_existing->setFixedWidth(32);
    m_existing->setAutoDefault(false);
    m_hint = new QLabel(group);
    m_hint->setObjectName(QStringLiteral("LbEditHint"));

    auto *editorRow = new QHBoxLayout;
    editorRow->addWidget(m_editors, 1);
    editorRow->addWidget(m_existing);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_hint);
    groupLayout->addLayout(editorRow);
    groupLayout->addStretch();

    auto *box = new QDialogButtonBox(this);
    m_update = box->addButton(QStringLiteral("Update"), QDialogButtonBox::AcceptRole);
    m_update->setObjectName(QStringLiteral("BtUpdate"));
    // As the default button, Update is pressed by Enter in an editor.
    m_update->setDefault(true);
    auto *cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAutoDefault(false);
    // The count is fixed at construction from the keys passed in.
    auto *note = new QLabel(QStringLiteral("%1 selected record(s) will be updated.").arg(m_keys.size()), this);
    note->setObjectName(QStringLiteral("LbSelectedCount"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addWidget(box, 1);

    auto *grid = new QGridLayout;
    grid->addWidget(fieldLabel, 0, 0);
    grid->addWidget(m_fields, 1, 0);
    grid->addWidget(group, 1, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(m_fields, &QListWidget::currentRowChanged, this, &TRecordSelModF::fieldChanged);
    connect(m_existing, &QPushButton::clicked, this, &TRecordSelModF::selectExistingValue);
    connect(m_update, &QPushButton::clicked, this, &TRecordSelModF::updateRecords);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so the editors, hint, "..." and Update state match the current row, which is none
    // until a row is chosen, leaving Update disabled.
    fieldChanged();
}

const ModifiableColumn *TRecordSelModF::currentColumn() const
{
    const int row = m_fields->currentRow();
    // A current row of -1 or one past the list gives nullptr, which every caller checks.
    return row >= 0 && row < m_columns.size() ? &m_columns[row] : nullptr;
}

bool TRecordSelModF::selectColumn(const QString &column)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Names compare case-insensitively and the first match wins. setCurrentRow then runs
        // fieldChanged through the currentRowChanged connection.
        if (m_columns[i].column.compare(column, Qt::CaseInsensitive) == 0) {
            m_fields->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void TRecordSelModF::fieldChanged()
{
    const ModifiableColumn *c = currentColumn();
    m_update->setEnabled(c != nullptr);
    m_editors->setEnabled(c != nullptr);
    // The existing-values button is hidden for Boolean columns and when no field is chosen;
    // selectExistingValue checks the same condition.
    m_existing->setVisible(c && c->type != VT::Boolean);
    if (!c) {
        m_hint->setText(QStringLiteral("Choose the field to modify"));
        m_editors->setCurrentIndex(TextPage);
        return;
    }
    m_hint->setText(ModifySelected::editorHint(*c));
    m_existing->setToolTip(QStringLiteral("Select an existing value for ") + c->caption);
    switch (c->type) {
    case VT::String:
        m_editors->setCurrentIndex(TextPage);
        // The limit is never shorter than ModifySelected::BlankText, so that text still fits in a
        // narrower column.
        m_text->setMaxLength(qMax(c->width, int(qstrlen(ModifySelected::BlankText))));
        break;
    case VT::DateTime:
        m_editors->setCurrentIndex(DatePage);
        // Dates run from ModifySelected::earliestDate() up to today.
        m_date->setDateRange(ModifySelected::earliestDate(), QDate::currentDate());
        break;
    case VT::Boolean:
        m_editors->setCurrentIndex(BoolPage);
        break;
    case VT::Float:
    case VT::Script:
        m_editors->setCurrentIndex(NumberPage);
        m_number->setDecimals(c->decimals);
        // The spin box takes the column's own decimals and bounds.
        m_number->setRange(c->minimum, c->maximum);
        break;
    }
    // Each field change resets the editor to that column's initial value, discarding what was
    // entered for the previous field.
    setEditorValue(ModifySelected::initialValue(*c));
}

QVariant TRecordSelModF::editorValue() const
{
    const ModifiableColumn *c = currentColumn();
    if (!c)
        return QVariant();
    switch (c->type) {
    case VT::String:
        return m_text->text();
    case VT::DateTime:
        return m_date->date();
    case VT::Boolean:
        // Index 0 is "True", so the combo maps back to a bool.
        return m_bool->currentIndex() == 0;
    case VT::Float:
    case VT::Script:
        return m_number->value();
    }
    return QVariant();
}

void TRecordSelModF::setEditorValue(const QVariant &value)
{
    const ModifiableColumn *c = currentColumn();
    if (!c)
        return;
    switch (c->type) {
    case VT::String:
        m_text->setText(value.toString());
        // Selecting all makes typing replace the loaded value.
        m_text->selectAll();
        break;
    case VT::DateTime:
        m_date->setDate(value.toDate());
        break;
    case VT::Boolean:
        m_bool->setCurrentIndex(value.toBool() ? 0 : 1);
        break;
    case VT::Float:
    case VT::Script:
        m_number->setValue(value.toDouble());
        break;
    }
}

void TRecordSelModF::selectExistingValue()
{
    const ModifiableColumn *c = currentColumn();
    if (!c || c->type == VT::Boolean)
        return;
    // values and shown are parallel lists, so the dialog's index picks the raw value and not its
    // display text.
    const QVariantList values = m_modify.existingValues(*c);
    QStringList shown;
    for (const QVariant &v : values)
        shown << shownValue(*c, v);
    ExistingValueDialog dialog(c->caption, shown, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int i = dialog.chosenIndex();
    // An index outside the list leaves the editor unchanged.
    if (i >= 0 && i < values.size())
        setEditorValue(values[i]);
}

void TRecordSelModF::updateRecords()
{
    const ModifiableColumn *c = currentColumn();
    if (!c)
        return;
    // The result stays in m_result for the caller. A run that reports no change still closes the
    // dialog, but as rejected.
    m_result = m_modify.run(m_keys, *c, editorValue(), m_recordTable);
    // Whatever the answer, the command ends here.
    if (m_result.changed)
        accept();
    else
        reject();
}
