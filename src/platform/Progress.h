#pragma once

#include <QString>

// The shared progress window, seen from the logic. Long loops call
//   Progress::current().begin("Importing records", rowCount);
//   ... Progress::current().step();   // once per item
//   Progress::current().end();
// step() lets the user interface process pending events, so the program
// stays responsive. The windows install the real window at start; before
// that (and in --init runs) a silent progress does nothing.
class Progress
{
public:
    virtual ~Progress() = default;

    // Shows the window with a caption and a bar running from 0 to maximum.
    virtual void begin(const QString &caption, int maximum) = 0;
    // Advances the bar by one and processes pending events.
    virtual void step() = 0;
    // Sets the bar to a position and processes pending events.
    virtual void setPosition(int position) = 0;
    // Changes the caption while the window is up.
    virtual void setCaption(const QString &caption) = 0;
    // Hides the window.
    virtual void end() = 0;

    static Progress &current();
    // Installs a progress (not owned); nullptr restores the silent one.
    static void setCurrent(Progress *progress);
};

// Ends the progress when the scope is left, also on an early return.
class ProgressScope
{
public:
    ProgressScope(const QString &caption, int maximum) { Progress::current().begin(caption, maximum); }
    ~ProgressScope() { Progress::current().end(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
    void step() { Progress::current().step(); }
};
