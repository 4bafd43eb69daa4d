/*
 * Binds the detail editors to columns of one DataSet. Each bind call records the editor under its
 * column, adds a loader that copies the row's value into the editor, and connects the editor's
 * user-change signal to setFromEditor. load() runs every loader inside whileLoading, so the
 * editors' own change signals write nothing back while they are filled. Look-up boxes also keep
 * the text the user typed in a "typedText" property, so keepTyped can undo the combo box's
 * case-insensitive respelling when the box is left, and commitLookup can store the shown text.
 */
#include "records/ui/RecordEditors.h"

#include "app/Database.h"
#include "platform/DataSet.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace {

// The earliest date stands for "no date" and shows blank.
const QDate kBlankDate(1899, 12, 31);

} // namespace

RecordEditors::RecordEditors(DataSet &recs, QObject *keys, QObject *parent)
    : QObject(parent), m_recs(recs), m_keys(keys)
{
}

void RecordEditors::watchKeys(QWidget *editor)
{
    if (m_keys)
        editor->installEventFilter(m_keys);
}

bool RecordEditors::isQuiet() const
{
    // Quiet while loading, or whenever the optional quiet callback is set and returns true.
    return m_loading || (quiet && quiet());
}

void RecordEditors::registerEditor(const QString &column, QWidget *editor)
{
    m_editorOf.insert(column, editor);
}

void RecordEditors::addLoader(std::function<void()> loader)
{
    m_loaders << std::move(loader);
}

void RecordEditors::bindLine(QLineEdit *edit, const QString &column)
{
    m_editorOf.insert(column, edit);
    // The width is only known once the table is open; a box bound earlier gets its limit from its
    // loader.
    const int width = m_recs.isOpen() ? m_recs.width(column) : 0;
    if (width > 0)
        edit->setMaxLength(width);
    edit->setProperty("column", column);
    watchKeys(edit);
    m_loaders << [this, edit, column] {
        // 32767 is QLineEdit's default maximum length, so this only applies a limit that was not
        // set at bind time.
        if (edit->maxLength() == 32767 && m_recs.width(column) > 0)
            edit->setMaxLength(m_recs.width(column));
        edit->setText(m_recs.string(column));
        // Shows the start of a long value rather than its end.
        edit->setCursorPosition(0);
    };
    connect(edit, &QLineEdit::textEdited, this, [this, edit, column] {
        // Upper case is applied before the text is stored, so the row gets the capitalised text.
        applyCaps(edit);
        setFromEditor(column, edit->text());
    });
}

void RecordEditors::bindLookup(QComboBox *combo, const QString &column, LookupList list)
{
    m_editorOf.insert(column, combo);
    m_lookups.insert(combo, list);
    watchKeys(combo->lineEdit());
    m_loaders << [this, combo, column] {
        combo->setCurrentText(m_recs.string(column));
        combo->lineEdit()->setCursorPosition(0);
        // Clears the remembered typed text, so keepTyped has nothing to restore right after a
        // load.
        combo->lineEdit()->setProperty("typedText", QVariant());
    };
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo, column] {
        applyCaps(combo->lineEdit());
        combo->lineEdit()->setProperty("typedText", combo->lineEdit()->text());
        setFromEditor(column, combo->currentText());
    });
    connect(combo, &QComboBox::activated, this, [this, combo, column] {
        // When the box is being left and the combo box only changed the case of the typed text,
        // the typed spelling is put back and nothing is written.
        if (keepTyped(combo))
            return;
        combo->lineEdit()->setProperty("typedText", combo->currentText()); // picked from the list
        setFromEditor(column, combo->currentText());
    });
    // Leaving the box stores what it shows (a completion moved past
    // included); a value new to the list joins it when the record is saved.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo] { commitLookup(combo); });
}

bool RecordEditors::keepTyped(QComboBox *combo)
{
    // The combo box matches the text of a box being left against its list
    // without regard to case and puts the list's spelling in; the typed
    // spelling stays.
    QLineEdit *edit = combo->lineEdit();
    const QVariant typed = edit->property("typedText");
    // Example: typed "the beatles" while the list holds "The Beatles": the texts differ but match
    // ignoring case, so the typed text is restored. Any other difference, or no remembered text,
    // leaves the list's spelling.
    if (!edit->property("leaving").toBool() || !typed.isValid() || typed.toString() == combo->currentText()
        || typed.toString().compare(combo->currentText(), Qt::CaseInsensitive) != 0)
        return false;
    // Setting the text inside whileLoading keeps any signal it raises from writing to the row.
    whileLoading([edit, typed] { edit->setText(typed.toString()); });
    return true;
}

void RecordEditors::addArtistBox(QComboBox *combo)
{
    // Artist boxes are only refilled by fillLookups; they are not bound to a column here.
    m_artistBoxes << combo;
}

void RecordEditors::bindCheck(QCheckBox *check, const QString &column)
{
    m_editorOf.insert(column, check);
    watchKeys(check);
    m_loaders << [this, check, column] { check->setChecked(m_recs.boolean(column)); };
    connect(check, &QCheckBox::toggled, this, [this, column](bool on) { setFromEditor(column, on); });
}

void RecordEditors::bindDouble(QDoubleSpinBox *spin, const QString &column)
{
    m_editorOf.insert(column, spin);
    watchKeys(spin);
    m_loaders << [this, spin, column] { spin->setValue(m_recs.number(column)); };
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, column](double v) { setFromEditor(column, v); });
}

void RecordEditors::bindDate(QDateEdit *edit, const QString &column)
{
    m_editorOf.insert(column, edit);
    // Together with the special value text " ", the minimum date shows as a blank box.
    edit->setMinimumDate(kBlankDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    watchKeys(edit);
    m_loaders << [this, edit, column] {
        const QDate d = m_recs.date(column);
        edit->setDate(d.isValid() ? d : kBlankDate);
    };
    connect(edit, &QDateEdit::dateChanged, this, [this, column](const QDate &d) {
        // The blank date is written as a null QDate, so "no date" reaches the row as an invalid
        // date rather than 1899-12-31.
        setFromEditor(column, d == kBlankDate ? QDate() : d);
    });
}

void RecordEditors::bindScript(QButtonGroup *group, const QString &column)
{
    m_loaders << [this, group, column] {
        // The stored number is clamped to 0..2, the button ids; if the group has no button with
        // that id, no button is checked.
        const int v = qBound(0, int(m_recs.number(column)), 2);
        if (QAbstractButton *b = group->button(v))
            b->setChecked(true);
    };
    connect(group, &QButtonGroup::idClicked, this, [this, column](int id) { setFromEditor(column, id); });
}

void RecordEditors::load()
{
    whileLoading([this] {
        for (const auto &load : m_loaders)
            load();
    });
}

void RecordEditors::whileLoading(const std::function<void()> &fill)
{
    // Restoring the previous flag, rather than clearing it, keeps an outer whileLoading in force
    // when calls are nested (load() and keepTyped both use it).
    const bool was = m_loading;
    m_loading = true;
    fill();
    m_loading = was;
}

void RecordEditors::setFromEditor(const QString &column, const QVariant &value)
{
    if (isQuiet())
        return;
    // With no current row and no edit in progress there is nothing to write into.
    if (!m_recs.isEditing() && m_recs.position() < 0)
        return;
    // An unchanged value writes nothing and raises no valueChanged signal, so reloading or
    // re-picking the same value does not start an edit.
    if (m_recs.value(column) == value)
        return;
    m_recs.setValue(column, value);
    Q_EMIT valueChanged(column);
}

void RecordEditors::applyCaps(QLineEdit *edit)
{
    if (!edit->property("caps").toBool())
        return;
    const QString upper = edit->text().toUpper();
    if (upper == edit->text())
        return;
    // setText moves the cursor to the end; the saved position puts it back where the user was
    // typing.
    const int pos = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(pos);
}

void RecordEditors::fillLookups()
{
    whileLoading([this] {
        auto fill = [](QComboBox *combo, const QStringList &values) {
            // clear() empties the box's text as well, so the shown text is saved and put back
            // after the new items are added.
            const QString keep = combo->currentText();
            combo->clear();
            combo->addItems(values);
            combo->setCurrentText(keep);
            // Only a box the user is not in is scrolled back to its start.
            if (!combo->lineEdit()->hasFocus())
                combo->lineEdit()->setCursorPosition(0);
        };
        const QSqlDatabase db = Database::connection();
        // The artist list is read once and shared by every artist box; each other look-up box
        // reads its own list.
        const QStringList artists = lookupListValues(db, LookupList::Artists);
        for (QComboBox *combo : m_artistBoxes)
            fill(combo, artists);
        for (auto it = m_lookups.cbegin(); it != m_lookups.cend(); ++it)
            fill(it.key(), lookupListValues(db, it.value()));
    });
}

void RecordEditors::commitLookup(QComboBox *combo)
{
    // Only boxes bound with bindLookup are committed; artist boxes are skipped here.
    if (isQuiet() || !m_lookups.contains(combo))
        return;
    // The column is found by a reverse search of the column-to-editor map; an editor that is not
    // in the map gives an empty name and the box is skipped.
    const QString column = m_editorOf.key(combo);
    if (column.isEmpty())
        return;
    // The record keeps what fits its column; a longer text is no change.
    const QString text = DataSet::cutToWidth(combo->currentText(), m_recs.isOpen() ? m_recs.width(column) : 0);
    if (text != m_recs.string(column))
        setFromEditor(column, text);
}

void RecordEditors::commitLookups()
{
    // Commits every look-up box, for instance before the record is saved.
    for (auto it = m_lookups.cbegin(); it != m_lookups.cend(); ++it)
        commitLookup(it.key());
}
