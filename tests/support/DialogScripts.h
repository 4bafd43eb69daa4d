#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal dialogs a test opens. A modal dialog runs its own event
// loop, so the test cannot act on it after exec() returns; a script queued
// here runs on the next modal dialog of its type as soon as that shows:
//
//   DialogScripts dialogs;
//   dialogs.onNext<TPrintCopiesF>([](TPrintCopiesF *d) { ...; d->accept(); });
//   action(w, "MnPrintCopies")->trigger();
//
// Scripts still waiting when the object goes are dropped; ran() tells
// whether each queued script has run.
class DialogScripts
{
public:
    template <typename D> void onNext(std::function<void(D *)> script)
    {
        ++m_queued;
        auto *timer = new QTimer(&m_owner);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, script] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            ++m_ran;
            script(dialog);
        });
        timer->start();
    }

    bool ran() const { return m_ran == m_queued; }

private:
    QObject m_owner;
    int m_queued = 0;
    int m_ran = 0;
};
