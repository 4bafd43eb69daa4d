/*
 * Builds the custom-fields page from one static table. For each of ten custom columns it adds a
 * clickable label and an editor of the column's kind, bound through RecordEditors. Two read-only
 * boxes below are filled by a loader from the record's DISPARTA and DISPARTB columns. The table's
 * member pointers into CustomFieldNames tie each label to its stored name, both when showNames
 * sets the label texts and when a click caught by the event filter leads askForName to store a new
 * name in settings and emit namesChanged. The labels stay empty until showNames is called.
 */
#include "records/ui/RecordCustomPage.h"

#include "app/Settings.h"
#include "platform/DataSet.h"
#include "platform/Prompter.h"
#include "records/ui/RecordEditors.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// label is the label's objectName and its key in m_labels; hint is its tool tip and the rename
// prompt's title; editor is the editor's objectName; column is the bound record column; name picks
// this field's entry in CustomFieldNames.
struct CustomField {
    const char *label;
    const char *hint;
    const char *editor;
    const char *column;
    // Any character other than t, n or d reaches the switch's default case and gets a check box.
    char kind; // t text, l check, n number, d date
    QString CustomFieldNames::*name;
};

const QList<CustomField> &customFields()
{
    // A function-local static, built once on first use and shared by the constructor, showNames
    // and askForName.
    static const QList<CustomField> fields = {
        {"DtCustS1", "Custom Text #1", "EdCustS1", "CUSTOMS1", 't', &CustomFieldNames::text1},
        {"DtCustS2", "Custom Text #2", "EdCustS2", "CUSTOMS2", 't', &CustomFieldNames::text2},
        {"DtCustS3", "Custom Text #3", "EdCustS3", "CUSTOMS3", 't', &CustomFieldNames::text3},
        {"DtCustN1", "Custom Number #1", "EdCustN1", "CUSTOMN1", 'n', &CustomFieldNames::number1},
        {"DtCustN2", "Custom Number #2", "EdCustN2", "CUSTOMN2", 'n', &CustomFieldNames::number2},
        {"DtCustN3", "Custom Number #3", "EdCustN3", "CUSTOMN3", 'n', &CustomFieldNames::number3},
        {"DtCustD1", "Custom Date #1", "EdCustD1", "CUSTOMD1", 'd', &CustomFieldNames::date1},
        {"DtCustD2", "Custom Date #2", "EdCustD2", "CUSTOMD2", 'd', &CustomFieldNames::date2},
        {"DtCustL1", "Custom True/False #1", "EdCustL1", "CUSTOML1", 'l', &CustomFieldNames::logical1},
        {"DtCustL2", "Custom True/False #2", "EdCustL2", "CUSTOML2", 'l', &CustomFieldNames::logical2},
    };
    return fields;
}

} // namespace

RecordCustomPage::RecordCustomPage(RecordEditors &editors, QWidget *parent)
    : QWidget(parent), m_editors(editors)
{
    setObjectName(QStringLiteral("PgCustom"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Click a Custom Field Name label to change the name.")));
    auto *g = new QGridLayout;
    outer->addLayout(g);
    int row = 0;
    for (const CustomField &c : customFields()) {
        auto *label = new QLabel;
        label->setObjectName(QLatin1String(c.label));
        label->setToolTip(QLatin1String(c.hint));
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: #0000a0; text-decoration: underline;"));
        // The page filters the label's events, so releasing a mouse button on the label opens the
        // rename prompt.
        label->installEventFilter(this);
        m_labels.insert(QLatin1String(c.label), label);
        QWidget *editor = nullptr;
        const QString column = QLatin1String(c.column);
        switch (c.kind) {
        case 't': {
            auto *e = new QLineEdit;
            m_editors.bindLine(e, column);
            editor = e;
            break;
        }
        case 'n': {
            auto *s = new QDoubleSpinBox;
            // QDoubleSpinBox clamps to this range, so a value outside ±10000 cannot be entered.
            s->setRange(-10000, 10000);
            s->setDecimals(2);
            m_editors.bindDouble(s, column);
            editor = s;
            break;
        }
        case 'd': {
            auto *d = new QDateEdit;
            m_editors.bindDate(d, column);
            editor = d;
            break;
        }
        // The 'l' fields, and any unknown kind, get a check box.
        default: {
            auto *b = new QCheckBox;
            m_editors.bindCheck(b, column);
            editor = b;
            break;
        }
        }
        editor->setObjectName(QLatin1String(c.editor));
        g->addWidget(label, row, 0);
        g->addWidget(editor, row, 1);
        ++row;
    }
    g->setColumnStretch(1, 1);

    auto *files = new QGroupBox(QStringLiteral("Artist File Names"));
    files->setObjectName(QStringLiteral("GbFileNames"));
    auto *fl = new QGridLayout(files);
    auto fileBox = [this](const char *name, const QString &column) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // Each time RecordEditors runs its loaders, the box shows the current record's column. The
        // lambda captures the box and a copy of the column name.
        m_editors.addLoader([this, e, column] { e->setText(m_editors.record().string(column)); });
        return e;
    };
    fl->addWidget(new QLabel(QStringLiteral("A Side  File Name")), 0, 0);
    fl->addWidget(fileBox("EdFileA", QStringLiteral("DISPARTA")), 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("B Side  File Name")), 1, 0);
    fl->addWidget(fileBox("EdFileB", QStringLiteral("DISPARTB")), 1, 1);
    outer->addWidget(files);
    outer->addStretch(1);
}

void RecordCustomPage::showNames(const CustomFieldNames &names)
{
    for (const CustomField &c : customFields())
        if (QLabel *l = m_labels.value(QLatin1String(c.label)))
            l->setText(names.*(c.name));
}

void RecordCustomPage::askForName(QLabel *label)
{
    const QString hint = label->toolTip();
    const std::optional<QString> name =
        Prompter::current().input(hint, QStringLiteral("Enter new name for ") + hint, label->text());
    // Cancelling, entering a blank name or leaving the name unchanged stores nothing and emits
    // nothing. A name that is kept is stored untrimmed, so " Year " keeps its spaces.
    if (!name || name->trimmed().isEmpty() || *name == label->text())
        return;
    // Finds the table row whose label name matches the clicked label's objectName.
    for (const CustomField &c : customFields())
        if (label->objectName() == QLatin1String(c.label)) {
            settings().customFields.*(c.name) = *name;
            // The label's text is not changed here; it changes only when showNames runs again.
            Q_EMIT namesChanged();
            return;
        }
}

bool RecordCustomPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only the page's own labels are handled, and the release is then swallowed; every other
        // event passes on unchanged.
        if (auto *label = qobject_cast<QLabel *>(watched); label && m_labels.values().contains(label)) {
            askForName(label);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
