/*
 * Gathers a FindReplace::Request with three parts: one replaceable field, a replacement value, and
 * an optional condition. The value comes from one of four stacked editors, picked by the field's
 * value type. The condition is a field, an operator and a value loaded from the database. Each
 * combo box row maps by position into m_fields, m_conditionFields or m_conditionValues, and
 * request() reads those lists through the current indices. Editor changes rerun ShowReplaceAction,
 * which rebuilds the request and renders the action sentence. Field changes first reset the
 * editors or reload the operators and values. Replace hands the request to FindReplace::run and
 * closes the dialog only when run succeeds.
 */
#include "utils/ui/TFindReplaceF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/ui/EnterMovesFocus.h"
#include "utils/ui/TExistReplaceF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using FindReplace::Column;
using FindReplace::ValueType;

namespace {

// The page numbers must match the insertWidget order below. CbFindFieldChanged, editorValue and
// setEditorValue all switch on the stack's current index.
enum EditorPage { StringPage, DatePage, BooleanPage, FloatPage };

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// The two column lists are filled from the custom field settings before any combo box is built
// from them.
TFindReplaceF::TFindReplaceF(QWidget *parent)
    : QDialog(parent), m_db(Database::connection()),
      m_fields(FindReplace::replaceableColumns(settings().customFields)),
      m_conditionFields(FindReplace::conditionColumns(settings().customFields))
{
    setObjectName(QStringLiteral("FindReplaceF"));
    setWindowTitle(QStringLiteral("Find and Replace"));

    auto *heading = boldLabel(QStringLiteral("Record Data Find and Replace"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont big = heading->font();
    // Scales the heading by 1.3, so a 9 point font becomes 11.7 points.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);

    // Field and value.
    auto *replaceBox = new QGroupBox(this);
    m_field = new QComboBox(replaceBox);
    m_field->setObjectName(QStringLiteral("CbFindField"));
    // Rows are added in m_fields order, so combo index i is m_fields[i]; selectField and request
    // depend on this.
    for (const Column &c : std::as_const(m_fields))
        m_field->addItem(c.caption);
    m_field->setMaxVisibleItems(20);

    m_editors = new QStackedWidget(replaceBox);
    m_string = new QLineEdit(m_editors);
    m_string->setObjectName(QStringLiteral("EdString"));
    m_date = new QDateEdit(m_editors);
    m_date->setObjectName(QStringLiteral("EdDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(FindReplace::dateFormat());
    // Dates run from 1 January 1900 up to the date the dialog was built.
    m_date->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    m_boolean = new QComboBox(m_editors);
    m_boolean->setObjectName(QStringLiteral("EdBoolean"));
    m_boolean->addItems({QStringLiteral("True"), QStringLiteral("False")});
    m_float = new QDoubleSpinBox(m_editors);
    m_float->setObjectName(QStringLiteral("EdFloat"));
    m_float->setRange(0, 100000000);
    m_float->setDecimals(2);
    m_editors->insertWidget(StringPage, m_string);
    m_editors->insertWidget(DatePage, m_date);
    m_editors->insertWidget(BooleanPage, m_boolean);
    m_editors->insertWidget(FloatPage, m_float);
    // Holds the stack at the line edit's height, whichever editor page is showing.
    m_editors->setFixedHeight(m_string->sizeHint().height());

    m_selExist = new QToolButton(replaceBox);
    m_selExist->setObjectName(QStringLiteral("BtSelExist"));
    m_selExist->setText(QStringLiteral("..."));
    m_replaceType = new QLabel(replaceBox);
    m_replaceType->setObjectName(QStringLiteral("LbReplaceType"));

    auto *replaceGrid = new QGridLayout(replaceBox);
    replaceGrid->addWidget(new QLabel(QStringLiteral("Field to replace"), replaceBox), 0, 0);
    replaceGrid->addWidget(m_field, 0, 1, 1, 2);
    replaceGrid->addWidget(new QLabel(QStringLiteral("Replace with"), replaceBox), 1, 0);
    replaceGrid->addWidget(m_editors, 1, 1);
    replaceGrid->addWidget(m_selExist, 1, 2);
    replaceGrid->addWidget(m_replaceType, 2, 1, 1, 2);
    replaceGrid->setColumnStretch(1, 1);

    // Condition.
    auto *conditionBox = new QGroupBox(QStringLiteral("Condition for Replacement"), this);
    m_condition = new QCheckBox(QStringLiteral("Set replacement condition"), conditionBox);
    m_condition->setObjectName(QStringLiteral("CbCondition"));
    m_conditionField = new QComboBox(conditionBox);
    m_conditionField->setObjectName(QStringLiteral("ConditionField"));
    for (const Column &c : std::as_const(m_conditionFields))
        m_conditionField->addItem(c.caption);
    m_conditionField->setMaxVisibleItems(20);
    m_operator = new QComboBox(conditionBox);
    m_operator->setObjectName(QStringLiteral("CbOperator"));
    m_conditionValue = new QComboBox(conditionBox);
    m_conditionValue->setObjectName(QStringLiteral("CbConValue"));
    m_conditionValue->setMaxVisibleItems(20);
    m_conditionValue->setMinimumContentsLength(16);
    // Sizes the combo for 16 characters instead of its longest value, which comes from the
    // database and can be long.
    m_conditionValue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_allRecords = new QLabel(QStringLiteral("Applies to All Records"), conditionBox);
    m_allRecords->setObjectName(QStringLiteral("LbAllRecords"));
    m_allRecords->setStyleSheet(QStringLiteral("color: #8a1c25; font-weight: bold;"));
    auto *conditionGrid = new QGridLayout(conditionBox);
    conditionGrid->addWidget(m_condition, 0, 0, 1, 2);
    conditionGrid->addWidget(m_allRecords, 0, 2, Qt::AlignRight);
    // The three condition rows keep their labels in m_conditionLabels, so setConditionEnabled can
    // grey them together with their editors.
    const struct {
        const char *text;
        QWidget *editor;
    } rows[] = {{"Only replace if", m_conditionField}, {"Operator", m_operator}, {"Condition", m_conditionValue}};
    int row = 1;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromLatin1(r.text), conditionBox);
        m_conditionLabels << label;
        conditionGrid->addWidget(label, row, 0);
        conditionGrid->addWidget(r.editor, row, 1, 1, 2);
        ++row;
    }
    conditionGrid->setColumnStretch(1, 1);

    // Action.
    auto *actionBox = new QGroupBox(QStringLiteral("Action"), this);
    m_action = new QLabel(actionBox);
    m_action->setObjectName(QStringLiteral("LbAction"));
    m_action->setWordWrap(true);
    // Reserves room for two lines plus 4 pixels, so the wrapped action sentence does not resize
    // the layout.
    m_action->setMinimumHeight(2 * m_action->fontMetrics().lineSpacing() + 4);
    QFont actionFont = m_action->font();
    actionFont.setBold(true);
    m_action->setFont(actionFont);
    auto *actionLayout = new QVBoxLayout(actionBox);
    actionLayout->addWidget(m_action);

    auto *replace = new QPushButton(QStringLiteral("Replace"), this);
    replace->setObjectName(QStringLiteral("BtReplace"));
    // Neither button is autoDefault and none is set as default, so a focused button is not pressed
    // by Enter as the dialog default.
    replace->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(replace);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(replaceBox);
    layout->addWidget(conditionBox);
    layout->addWidget(actionBox);
    layout->addLayout(buttons);
    setMinimumWidth(500);

    auto *enter = new EnterMovesFocus(this);
    for (QWidget *w : {static_cast<QWidget *>(m_field), static_cast<QWidget *>(m_string), static_cast<QWidget *>(m_date),
                       static_cast<QWidget *>(m_boolean), static_cast<QWidget *>(m_float),
                       static_cast<QWidget *>(m_condition), static_cast<QWidget *>(m_conditionField),
                       static_cast<QWidget *>(m_operator), static_cast<QWidget *>(m_conditionValue)})
        enter->watch(w);

    // Both field combos go through their own handlers, which reset or reload dependent widgets
    // before redrawing the action. Every other editor redraws the action directly.
    connect(m_field, &QComboBox::currentIndexChanged, this, &TFindReplaceF::CbFindFieldChanged);
    connect(m_conditionField, &QComboBox::currentIndexChanged, this, &TFindReplaceF::ConditionFieldChanged);
    connect(m_condition, &QCheckBox::toggled, this, &TFindReplaceF::setConditionEnabled);
    connect(m_string, &QLineEdit::textChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_date, &QDateEdit::dateChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_boolean, &QComboBox::currentIndexChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_float, &QDoubleSpinBox::valueChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_operator, &QComboBox::currentIndexChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_conditionValue, &QComboBox::currentIndexChanged, this, &TFindReplaceF::ShowReplaceAction);
    connect(m_selExist, &QToolButton::clicked, this, &TFindReplaceF::BtSelExistClick);
    connect(replace, &QPushButton::clicked, this, &TFindReplaceF::BtReplaceClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // By default, opens TExistReplaceF offset from this dialog's position, and returns its chosen
    // row or -1 on cancel. setExistingChooser can replace it.
    m_chooser = [this](const QString &caption, const QStringList &values) {
        TExistReplaceF select(caption, values, this);
        select.move(x() + 136, y() + 64);
        return select.exec() == QDialog::Accepted ? select.chosenIndex() : -1;
    };

    // These calls set up the first field's editor page and the first condition field's operators
    // and values. setConditionEnabled(false) then greys the condition widgets and shows "Applies
    // to All Records". The checkbox is already unchecked, so no toggled signal fires.
    CbFindFieldChanged();
    ConditionFieldChanged();
    setConditionEnabled(false);
}

bool TFindReplaceF::selectField(const QString &column)
{
    // Matching ignores case, so "style" finds "STYLE". If that row is already current, no
    // currentIndexChanged is emitted and the editors are not reset.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].column.compare(column, Qt::CaseInsensitive) == 0) {
            m_field->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool TFindReplaceF::selectConditionField(const QString &column)
{
    for (int i = 0; i < m_conditionFields.size(); ++i)
        if (m_conditionFields[i].column.compare(column, Qt::CaseInsensitive) == 0) {
            m_conditionField->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool TFindReplaceF::selectOperator(FindReplace::Operator op)
{
    // Operators are stored as item data int(op), and the list is rebuilt for each condition field
    // type. Select the condition field first, or an operator it does not offer returns false.
    const int i = m_operator->findData(int(op));
    if (i < 0)
        return false;
    m_operator->setCurrentIndex(i);
    return true;
}

bool TFindReplaceF::selectConditionValue(const QString &text)
{
    // Matches the displayed text of a loaded condition value exactly, so dates and numbers must be
    // given as they appear in the combo.
    const int i = m_conditionValue->findText(text, Qt::MatchExactly);
    if (i < 0)
        return false;
    m_conditionValue->setCurrentIndex(i);
    return true;
}

void TFindReplaceF::setConditionEnabled(bool on)
{
    if (m_condition->isChecked() != on)
        m_condition->setChecked(on); // comes back here through toggled
    // When setChecked above fired toggled, the nested call has already done these steps, and this
    // outer call repeats them with the same value.
    for (QWidget *w : {static_cast<QWidget *>(m_conditionField), static_cast<QWidget *>(m_operator),
                       static_cast<QWidget *>(m_conditionValue)})
        w->setEnabled(on);
    for (QLabel *label : std::as_const(m_conditionLabels))
        label->setEnabled(on);
    // The warning shows only while the replacement is unconditional.
    m_allRecords->setVisible(!on);
    ShowReplaceAction();
}

void TFindReplaceF::CbFindFieldChanged()
{
    const int i = m_field->currentIndex();
    if (i < 0 || i >= m_fields.size())
        return;
    const Column &c = m_fields[i];
    // Any type other than String, DateTime or Boolean, Float included, uses the numeric editor.
    const EditorPage page = c.type == ValueType::String     ? StringPage
                          : c.type == ValueType::DateTime ? DatePage
                          : c.type == ValueType::Boolean  ? BooleanPage
                                                          : FloatPage;
    m_editors->setCurrentIndex(page);
    // The length limit is the column width, or 32767 when the width is zero or less. It is never
    // shorter than BlankText, so the placeholder set below always fits; with a width of 5 and a
    // longer BlankText, BlankText's length wins.
    m_string->setMaxLength(qMax(c.width > 0 ? c.width : 32767, int(qstrlen(FindReplace::BlankText))));
    // Every editor starts again from its first value.
    const QSignalBlocker b1(m_string), b2(m_date), b3(m_boolean), b4(m_float);
    // The blockers stop these four resets from each redrawing the action; the one call at the end
    // does it once.
    m_string->setText(QString::fromLatin1(FindReplace::BlankText));
    m_date->setDate(QDate::currentDate());
    m_boolean->setCurrentIndex(0);
    m_float->setValue(0);
    m_replaceType->setText(FindReplace::editorHint(c.type));
    m_selExist->setToolTip(QStringLiteral("Select an existing value for ") + c.caption);
    // Boolean fields hide the "..." button, and BtSelExistClick also returns early for them.
    m_selExist->setVisible(c.type != ValueType::Boolean);
    ShowReplaceAction();
}

void TFindReplaceF::ConditionFieldChanged()
{
    const int i = m_conditionField->currentIndex();
    if (i < 0 || i >= m_conditionFields.size())
        return;
    const Column &c = m_conditionFields[i];
    // Blocking stops clear and addItem from redrawing the action while the lists are half built.
    const QSignalBlocker b1(m_operator), b2(m_conditionValue);
    m_operator->clear();
    for (FindReplace::Operator op : FindReplace::operatorsFor(c.type))
        m_operator->addItem(FindReplace::operatorText(op), int(op));
    m_operator->setCurrentIndex(0);
    // Values are queried again on every condition field change. m_conditionValues stays parallel
    // to the combo rows, and request() indexes it by row.
    m_conditionValues = FindReplace::conditionValues(m_db, c);
    m_conditionValue->clear();
    for (const FindReplace::ConditionValue &v : std::as_const(m_conditionValues))
        m_conditionValue->addItem(v.text);
    // With no values the combo has no current row. request() then drops the condition, and
    // BtReplaceClick refuses to run.
    m_conditionValue->setCurrentIndex(m_conditionValues.isEmpty() ? -1 : 0);
    ShowReplaceAction();
}

QVariant TFindReplaceF::editorValue() const
{
    switch (m_editors->currentIndex()) {
    case StringPage: return m_string->text();
    case DatePage: return m_date->date();
    // Row 0 is "True", so row 0 gives true and row 1 gives false.
    case BooleanPage: return m_boolean->currentIndex() == 0;
    case FloatPage: return m_float->value();
    }
    return QVariant();
}

void TFindReplaceF::setEditorValue(const QVariant &value)
{
    // The Boolean page has no existing-value picker, so it is left untouched. Focus moves to the
    // edited editor.
    switch (m_editors->currentIndex()) {
    case StringPage: m_string->setText(value.toString()); m_string->setFocus(); break;
    case DatePage: m_date->setDate(value.toDate()); m_date->setFocus(); break;
    case FloatPage: m_float->setValue(value.toDouble()); m_float->setFocus(); break;
    default: break;
    }
}

// Reads every widget by its current index. An out-of-range index leaves that part of the Request
// default-constructed, and hasCondition is cleared when no condition value is selected.
FindReplace::Request TFindReplaceF::request() const
{
    FindReplace::Request r;
    const int f = m_field->currentIndex();
    if (f >= 0 && f < m_fields.size())
        r.field = m_fields[f];
    r.value = editorValue();
    r.hasCondition = m_condition->isChecked();
    const int c = m_conditionField->currentIndex();
    if (c >= 0 && c < m_conditionFields.size())
        r.conditionField = m_conditionFields[c];
    // An empty operator combo gives an invalid QVariant, which converts to 0.
    r.op = FindReplace::Operator(m_operator->currentData().toInt());
    const int v = m_conditionValue->currentIndex();
    if (v >= 0 && v < m_conditionValues.size())
        r.conditionValue = m_conditionValues[v];
    else
        r.hasCondition = false;
    return r;
}

QString TFindReplaceF::actionText() const
{
    return m_action->text();
}

void TFindReplaceF::ShowReplaceAction()
{
    if (!m_action)
        return;
    FindReplace::Request r = request();
    // request() may have cleared hasCondition for lack of a value, so the checkbox state is
    // restored here. The sentence then still describes a condition, with empty condition text.
    r.hasCondition = m_condition->isChecked();
    if (r.hasCondition && m_conditionValue->currentIndex() < 0)
        r.conditionValue.text.clear();
    m_action->setText(FindReplace::actionText(r));
}

void TFindReplaceF::BtSelExistClick()
{
    const FindReplace::Request r = request();
    if (r.field.type == ValueType::Boolean)
        return;
    // The display strings are built in the same order as values, so the chooser's index maps
    // straight back to the stored value.
    const QVariantList values = FindReplace::existingValues(m_db, r.field);
    QStringList shown;
    for (const QVariant &v : values)
        shown << (r.field.type == ValueType::DateTime ? FindReplace::dateText(v.toDate())
                  : r.field.type == ValueType::Float  ? QLocale::c().toString(v.toDouble(), 'g', 15)
                                                      : v.toString());
    // A missing chooser or a cancelled one gives -1, and the range check then leaves the editor
    // unchanged.
    const int i = m_chooser ? m_chooser(r.field.caption, shown) : -1;
    if (i >= 0 && i < values.size())
        setEditorValue(values[i]);
}

void TFindReplaceF::BtReplaceClick()
{
    FindReplace::Request r = request();
    // Without this check the condition would be dropped by request(), and the value would go to
    // every record even though the box is ticked.
    if (m_condition->isChecked() && m_conditionValue->currentIndex() < 0)
        return; // a condition without any value to compare with
    // When run returns false, the dialog stays open with its inputs intact.
    if (FindReplace::run(m_db, r, programFolders().home))
        accept();
}

void TFindReplaceF::keyPressEvent(QKeyEvent *event)
{
    // Only a plain F1 opens help; F1 with any modifier and all other keys go to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Help::openTopic(QStringLiteral("1010"));
        return;
    }
    QDialog::keyPressEvent(event);
}
