/*
 * Builds preference widgets bound to PreferenceValues members through pointers-to-member. Each
 * builder creates the widget, names it from a prefix plus the key, and watches it for Return and
 * Enter. It also appends one loader and one storer lambda. load copies values into the widgets,
 * and store copies them back, both in the order the widgets were built. The widgets come back
 * without a parent for the caller to lay out. The lambdas hold raw widget pointers, so load and
 * store must not run after those widgets are destroyed.
 */
#include "app/ui/PrefsBinder.h"

#include "app/Preferences.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

// moveOn may be empty, in which case eventFilter still swallows Return and Enter but does nothing
// else.
PrefsBinder::PrefsBinder(PreferenceValues &values, std::function<void()> moveOn, QObject *parent)
    : QObject(parent), m_values(values), m_moveOn(std::move(moveOn))
{
}

QDate PrefsBinder::blankDate()
{
    // Serves as each date edit's minimum, which shows as the special value text and stands for no
    // date in load and store.
    return QDate(1899, 12, 31);
}

void PrefsBinder::watch(QWidget *w)
{
    w->installEventFilter(this);
    // The line edit inside a spin, date or editable list box gets the keys.
    if (auto *line = w->findChild<QLineEdit *>())
        line->installEventFilter(this);
}

bool PrefsBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only a bare Return or Enter is taken. The keypad modifier is masked out so keypad Enter
    // counts, and a key with any other modifier passes through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // A typed number or date counts before the focus leaves.
    for (QObject *o = watched; o; o = o->parent()) {
        // Walks up from the watched object, which may be the line edit inside a spin box, to the
        // first spin box, stopping at the window.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(o)) {
            spin->interpretText();
            break;
        }
        if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            break;
    }
    if (m_moveOn)
        m_moveOn();
    // The key is consumed, so a dialog's default button does not also fire on the same Return.
    return true;
}

QCheckBox *PrefsBinder::check(const QString &text, const char *key, bool PreferenceValues::*member)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QStringLiteral("Cb") + QLatin1String(key));
    watch(box);
    // Capturing the widget and the member pointer lets any builder bind any field of the matching
    // type.
    m_loaders << [this, box, member] { box->setChecked(m_values.*member); };
    m_storers << [this, box, member] { m_values.*member = box->isChecked(); };
    return box;
}

QGroupBox *PrefsBinder::radios(const QString &title, const char *key, const QStringList &items,
                               int PreferenceValues::*member, int columns)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(QStringLiteral("Rg") + QLatin1String(key));
    auto *buttons = new QButtonGroup(group);
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    // Fills columns top to bottom, so 5 items in 2 columns give 3 rows: items 0 to 2 go in column
    // 0 and items 3 and 4 in column 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), group);
        radio->setObjectName(group->objectName() + QString::number(i));
        watch(radio);
        buttons->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    m_loaders << [this, buttons, member] {
        // A stored value with no matching button id falls back to the first button.
        QAbstractButton *b = buttons->button(m_values.*member);
        if (!b)
            b = buttons->button(0);
        b->setChecked(true);
    };
    // checkedId is -1 when no button is checked, which is stored as 0.
    m_storers << [this, buttons, member] { m_values.*member = qMax(0, buttons->checkedId()); };
    return group;
}

QComboBox *PrefsBinder::choices(const char *key, const QStringList &items, int PreferenceValues::*member)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Cb") + QLatin1String(key));
    combo->addItems(items);
    watch(combo);
    m_loaders << [this, combo, member] {
        const int v = m_values.*member;
        // A stored index outside the list selects item 0.
        combo->setCurrentIndex(v >= 0 && v < combo->count() ? v : 0);
    };
    // An empty list gives currentIndex -1, which is stored as 0.
    m_storers << [this, combo, member] { m_values.*member = qMax(0, combo->currentIndex()); };
    return combo;
}

QSpinBox *PrefsBinder::count(const char *key, int minimum, int maximum, int PreferenceValues::*member)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("Ed") + QLatin1String(key));
    spin->setRange(minimum, maximum);
    watch(spin);
    // setValue clamps to the range, so a stored value outside minimum to maximum loads as the
    // nearest bound.
    m_loaders << [this, spin, member] { spin->setValue(m_values.*member); };
    m_storers << [this, spin, member] {
        // Commits text typed but not yet taken in, as when store runs while the spin box still has
        // focus.
        spin->interpretText();
        m_values.*member = spin->value();
    };
    return spin;
}

QDoubleSpinBox *PrefsBinder::number(const char *key, double minimum, double maximum, double step, int decimals,
                                    double PreferenceValues::*member)
{
    auto *spin = new QDoubleSpinBox;
    spin->setObjectName(QStringLiteral("Ed") + QLatin1String(key));
    // Numbers are typed and shown with a point, whatever the user's locale.
    spin->setLocale(QLocale::c());
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setDecimals(decimals);
    watch(spin);
    m_loaders << [this, spin, member] { spin->setValue(m_values.*member); };
    m_storers << [this, spin, member] {
        spin->interpretText();
        m_values.*member = spin->value();
    };
    return spin;
}

QLineEdit *PrefsBinder::text(const char *key, int maxLength, QString PreferenceValues::*member)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Ed") + QLatin1String(key));
    edit->setMaxLength(maxLength);
    watch(edit);
    m_loaders << [this, edit, member] { edit->setText(m_values.*member); };
    m_storers << [this, edit, member] { m_values.*member = edit->text(); };
    return edit;
}

QComboBox *PrefsBinder::lookup(const char *key, const QStringList &values, int maxLength,
                               QString PreferenceValues::*member)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Cb") + QLatin1String(key));
    combo->setEditable(true);
    // Typed text is not added to the list. store saves the edit text with surrounding blanks
    // trimmed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(values);
    combo->lineEdit()->setMaxLength(maxLength);
    watch(combo);
    m_loaders << [this, combo, member] { combo->setEditText(m_values.*member); };
    m_storers << [this, combo, member] { m_values.*member = combo->currentText().trimmed(); };
    return combo;
}

QDateEdit *PrefsBinder::date(const char *key, QString PreferenceValues::*member)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(QStringLiteral("Ed") + QLatin1String(key));
    edit->setMinimumDate(blankDate());
    // A single space as the special value text makes the minimum date look empty.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    watch(edit);
    m_loaders << [this, edit, member] {
        // Stored text that gives no valid date loads as the blank minimum.
        const QDate d = enteredDate(m_values.*member);
        edit->setDate(d.isValid() ? d : blankDate());
    };
    m_storers << [this, edit, member] {
        edit->interpretText();
        const QDate d = edit->date();
        // The blank minimum is stored as customDateText of a null QDate.
        m_values.*member = Preferences::customDateText(d == blankDate() ? QDate() : d);
    };
    return edit;
}

void PrefsBinder::load()
{
    for (const auto &f : m_loaders)
        f();
}

void PrefsBinder::store()
{
    for (const auto &f : m_storers)
        f();
}
