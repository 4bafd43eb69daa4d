#include "platform/ui/EnterMovesFocus.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

void EnterMovesFocus::watch(QWidget *editor)
{
    editor->installEventFilter(this);
    // A spin box's own line edit gets the keys first.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        if (auto *line = spin->findChild<QLineEdit *>())
            line->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries the keypad modifier; it moves on too.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QWidget *w = qobject_cast<QWidget *>(watched);
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(w ? w->parentWidget() : nullptr))
                w = spin;
            if (w) {
                if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                    spin->interpretText();
                if (QWidget *next = w->nextInFocusChain()) {
                    // Skip the widgets that cannot take the focus, and the
                    // editor's own parts (a spin box's line edit).
                    QWidget *candidate = next;
                    while (candidate != w
                           && (w->isAncestorOf(candidate)
                               || !(candidate->isEnabled() && candidate->isVisible()
                                    && (candidate->focusPolicy() & Qt::TabFocus))))
                        candidate = candidate->nextInFocusChain();
                    candidate->setFocus(Qt::TabFocusReason);
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
