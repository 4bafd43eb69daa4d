#include "records/ui/RecordDetailKeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

RecordDetailKeys::RecordDetailKeys(QObject *parent)
    : QObject(parent)
{
}

bool RecordDetailKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !(active && active()))
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int k = key->key();
    auto *w = qobject_cast<QWidget *>(watched);
    QComboBox *combo = qobject_cast<QComboBox *>(w);
    if (!combo && w)
        combo = qobject_cast<QComboBox *>(w->parentWidget());
    if (combo && m_unscrolled.contains(combo)
        && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown)
        && !(key->modifiers() & Qt::AltModifier))
        return true;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (combo) {
            if (m_artistBoxes.contains(combo)) {
                if (commitArtists)
                    commitArtists();
            } else if (commitLookup) {
                commitLookup(combo);
            }
        }
        if (moveFocus)
            moveFocus(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
