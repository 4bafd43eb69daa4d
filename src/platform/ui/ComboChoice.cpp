/*
 * Attaches a watcher, owned by the combo box, that calls moveOn only when activated follows a
 * choice made in the open popup list. The popup view's Show event marks the list open. Its Hide
 * event clears the mark on the next event-loop turn, late enough for the activated signal that
 * comes right after the hide to still see it.
 */
#include "platform/ui/ComboChoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace {

class ChoiceWatcher : public QObject
{
public:
    ChoiceWatcher(QComboBox *combo, std::function<void()> moveOn)
        : QObject(combo), m_combo(combo), m_moveOn(std::move(moveOn))
    {
        combo->view()->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this] {
            // Cleared before moveOn runs, so one choice moves on only once.
            if (m_listOpen) {
                m_listOpen = false;
                m_moveOn();
            }
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_combo->view()) {
            if (event->type() == QEvent::Show)
                m_listOpen = true;
            else if (event->type() == QEvent::Hide) // the choice, if any, comes right after
                QTimer::singleShot(0, this, [this] { m_listOpen = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_combo;
    std::function<void()> m_moveOn;
    bool m_listOpen = false;
};

} // namespace

namespace ComboChoice {

void onChosen(QComboBox *combo, std::function<void()> moveOn)
{
    new ChoiceWatcher(combo, std::move(moveOn));
}

} // namespace ComboChoice
