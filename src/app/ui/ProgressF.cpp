/*
 * Runs the shared progress window. begin() sets the caption and range, centres and shows the
 * dialog the first time, then forces one pass of event processing. step() and setPosition() move
 * the bar within its range and let pending events through at most every 30 ms. end() only hides
 * the window, and reject() is empty, so Escape cannot close it.
 */
#include "app/ui/ProgressF.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TProgressF::TProgressF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressF"));
    setWindowTitle(QStringLiteral("Progress"));
    setModal(false);
    m_action = new QLabel(this);
    m_action->setObjectName(QStringLiteral("ProgAction"));
    m_action->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setTextVisible(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(m_action);
    layout->addWidget(m_bar);
    setFixedSize(380, 104);
}

void TProgressF::begin(const QString &caption, int maximum)
{
    m_action->setText(caption);
    // A negative maximum becomes 0; a 0..0 range makes QProgressBar show its busy indicator
    // instead of a percentage.
    m_bar->setRange(0, qMax(0, maximum));
    m_bar->setValue(0);
    // Centred only when first shown, so a later begin() does not move the window back.
    if (!isVisible()) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    letEventsThrough(true);
}

void TProgressF::step()
{
    // Extra steps stop at the maximum: with maximum 3, a fourth step leaves the bar at 3.
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
    letEventsThrough(false);
}

void TProgressF::setPosition(int position)
{
    // Out-of-range positions are clamped: with range 0..100, 150 shows as 100 and -5 as 0.
    m_bar->setValue(qBound(m_bar->minimum(), position, m_bar->maximum()));
    letEventsThrough(false);
}

void TProgressF::setCaption(const QString &caption)
{
    m_action->setText(caption);
    // A new caption is forced through so it is painted at once, not after up to 30 ms.
    letEventsThrough(true);
}

void TProgressF::end()
{
    hide();
}

QString TProgressF::caption() const
{
    return m_action->text();
}

int TProgressF::position() const
{
    return m_bar->value();
}

int TProgressF::maximum() const
{
    return m_bar->maximum();
}

void TProgressF::reject() {}

void TProgressF::letEventsThrough(bool force)
{
    // Painting and input are handled a few dozen times a second, not once
    // per item: a loop over many thousand records stays fast.
    if (force || !m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= 30) {
        QCoreApplication::processEvents();
        // Restarting here makes the next 30 ms count from this pass of event processing.
        m_sinceEvents.start();
    }
}
