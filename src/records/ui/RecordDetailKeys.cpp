#include "records/ui/RecordDetailKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

QComboBox *comboOf(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo;
    return w ? qobject_cast<QComboBox *>(w->parentWidget()) : nullptr;
}

} // namespace

RecordDetailKeys::RecordDetailKeys(QObject *parent)
    : QObject(parent)
{
}

void RecordDetailKeys::acceptCompletion(QLineEdit *edit)
{
    // The typed text is what the user's last edit left; a completion adds
    // the rest of a list value after it, selected. Moving past it (Tab,
    // Enter, leaving the box) takes the completion as shown. A completion
    // that only gave the typed letters the list value's case is dropped:
    // the typed spelling stays.
    const QVariant typedValue = edit->property("typedText");
    const QString typed = typedValue.toString();
    const QString text = edit->text();
    if (!typedValue.isValid() || text == typed || !text.startsWith(typed, Qt::CaseInsensitive))
        return;
    if (text.size() == typed.size()) {
        edit->setText(typed);
        return;
    }
    // The completion is a list value: it is taken in the list's spelling.
    QString accepted = text;
    if (auto *combo = qobject_cast<QComboBox *>(edit->parentWidget())) {
        const int at = combo->findText(text, Qt::MatchFixedString);
        if (at >= 0)
            accepted = combo->itemText(at);
    }
    if (accepted != text)
        edit->setText(accepted);
    else if (edit->hasSelectedText())
        edit->setCursorPosition(int(text.size()));
    edit->setProperty("typedText", accepted);
}

bool RecordDetailKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !(active && active()))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyPressed(w, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        focusEntered(w, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (QComboBox *combo = comboOf(w); combo && combo->lineEdit()) {
            // While the box is left, the combo box's own look-up of the
            // text (in any case) must not replace the spelling typed.
            QPointer<QLineEdit> edit = combo->lineEdit();
            acceptCompletion(edit);
            edit->setProperty("leaving", true);
            QTimer::singleShot(0, this, [edit] {
                if (!edit)
                    return;
                edit->setProperty("leaving", QVariant());
                if (!edit->hasFocus())
                    edit->setCursorPosition(0);
            });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool RecordDetailKeys::keyPressed(QWidget *w, QKeyEvent *key)
{
    const int k = key->key();
    QComboBox *combo = comboOf(w);
    if (combo && m_unscrolled.contains(combo)
        && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown)
        && !(key->modifiers() & Qt::AltModifier))
        return true;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool tab = (k == Qt::Key_Tab || k == Qt::Key_Backtab)
                     && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!enter && !tab)
        return false;
    if (enter) {
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->isCheckable()) {
            button->click();
            return true;
        }
    }
    if (!enter && !combo)
        return false; // Qt moves on
    if (combo) {
        if (combo->lineEdit())
            acceptCompletion(combo->lineEdit());
        if (m_artistBoxes.contains(combo)) {
            if (commitArtists)
                commitArtists();
        } else if (commitLookup) {
            commitLookup(combo);
        }
    }
    const bool next = !(k == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    if (moveFocus)
        moveFocus(next);
    return true;
}

void RecordDetailKeys::focusEntered(QWidget *w, Qt::FocusReason reason)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason)
        return;
    // After Qt's own handling of the focus and of the click.
    QPointer<QWidget> target = w;
    QTimer::singleShot(0, this, [target] {
        if (!target || !target->hasFocus())
            return;
        auto *spin = qobject_cast<QAbstractSpinBox *>(target.data());
        if (!spin)
            spin = qobject_cast<QAbstractSpinBox *>(target->parentWidget());
        if (spin)
            spin->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(target.data()); edit && !edit->isReadOnly())
            edit->selectAll();
    });
}
