#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class GridModel;

// Typing in a grid looks for the first row whose value in the column starts
// with the text typed so far (ignoring case). A key that would leave no
// match is refused. A reset timer, started by a key press when it is not
// already running, ends the search when it fires.
class IncrementalSearch : public QObject
{
    Q_OBJECT
public:
    explicit IncrementalSearch(const GridModel *model, QObject *parent = nullptr);

    // The "IncSearchReset" preference: 0 never, 1 five, 2 ten, 3 twenty
    // seconds. Other values count as 0.
    static int resetIntervalMs(int preference);
    void setResetPreference(int preference) { setResetIntervalMs(resetIntervalMs(preference)); }
    void setResetIntervalMs(int ms);
    int resetIntervalMsInUse() const { return m_intervalMs; }
    bool isTimerRunning() const { return m_timer.isActive(); }

    // Adds typed text; returns the matching row or -1 (text unchanged).
    int type(int column, const QString &typed);
    // Removes the last character; returns the row now matched or -1.
    int backspace();
    // The next row after the current match that matches the text, or -1.
    int findNext();
    void end();

    bool isActive() const { return !m_text.isEmpty(); }
    const QString &text() const { return m_text; }
    int column() const { return m_column; }
    int row() const { return m_row; }

Q_SIGNALS:
    void changed();
    void ended();

private:
    void keyPressed();

    const GridModel *m_model;
    QString m_text;
    int m_column = -1;
    int m_row = -1;
    int m_intervalMs = 0;
    QTimer m_timer;
};
