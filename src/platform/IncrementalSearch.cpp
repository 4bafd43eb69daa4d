/*
 * Keeps the state of a prefix search typed into one grid column. type() extends the text,
 * backspace() shortens it, findNext() moves on, and end() clears it. Each search asks the model's
 * findPrefix for a row, starting from a given row. A single-shot timer, started by a key press
 * only when it is not already running, calls end() once the reset interval passes; an interval of
 * 0 turns the timer off. changed() reports a new match, and ended() is emitted only when a
 * non-empty search is cleared.
 */
#include "platform/IncrementalSearch.h"

#include "platform/GridModel.h"

IncrementalSearch::IncrementalSearch(const GridModel *model, QObject *parent)
    : QObject(parent), m_model(model)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IncrementalSearch::end);
}

int IncrementalSearch::resetIntervalMs(int preference)
{
    switch (preference) {
    case 1: return 5000;
    case 2: return 10000;
    case 3: return 20000;
    default: return 0;
    }
}

void IncrementalSearch::setResetIntervalMs(int ms)
{
    // Negative intervals count as 0. Stopping the timer keeps a countdown under the old interval
    // from ending the search.
    m_intervalMs = qMax(0, ms);
    m_timer.stop();
    if (m_intervalMs > 0)
        m_timer.setInterval(m_intervalMs);
}

void IncrementalSearch::keyPressed()
{
    // A running timer is not restarted, so the interval counts from the first key of a burst, not
    // the last.
    if (m_intervalMs > 0 && !m_timer.isActive())
        m_timer.start();
}

int IncrementalSearch::type(int column, const QString &typed)
{
    keyPressed();
    // Typing in another column starts a fresh search.
    if (column != m_column) {
        m_text.clear();
        m_row = -1;
    }
    const QString text = m_text + typed;
    // Searching from the current match keeps that row when it still matches: with "ab" found at
    // row 5, typing "c" looks for "abc" from row 5 onward.
    const int row = m_model->findPrefix(column, text, m_text.isEmpty() ? 0 : qMax(0, m_row));
    // A key that finds nothing leaves the text, column and row untouched.
    if (row < 0)
        return -1;
    m_column = column;
    m_text = text;
    m_row = row;
    Q_EMIT changed();
    return row;
}

int IncrementalSearch::backspace()
{
    keyPressed();
    if (m_text.isEmpty())
        return -1;
    m_text.chop(1);
    if (m_text.isEmpty()) {
        end();
        return -1;
    }
    // A shorter prefix may match an earlier row, so the search starts over from row 0.
    m_row = m_model->findPrefix(m_column, m_text, 0);
    Q_EMIT changed();
    return m_row;
}

int IncrementalSearch::findNext()
{
    if (m_text.isEmpty())
        return -1;
    keyPressed();
    const int row = m_model->findPrefix(m_column, m_text, m_row + 1);
    if (row >= 0) {
        m_row = row;
        Q_EMIT changed();
    }
    return row;
}

void IncrementalSearch::end()
{
    m_timer.stop();
    // The state is checked before clearing, so ended() fires only for a search that held text.
    const bool was = isActive();
    m_text.clear();
    m_row = -1;
    m_column = -1;
    if (was)
        Q_EMIT ended();
}
