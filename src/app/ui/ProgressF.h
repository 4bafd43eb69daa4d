#pragma once

#include "platform/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The shared progress window: a caption (ProgAction) over a bar
// (ProgressBar), on top of the other windows, centred. main() installs it
// as Progress::current(); long operations drive it through that.
class TProgressF : public QDialog, public Progress
{
    Q_OBJECT
public:
    explicit TProgressF(QWidget *parent = nullptr);

    void begin(const QString &caption, int maximum) override;
    void step() override;
    void setPosition(int position) override;
    void setCaption(const QString &caption) override;
    void end() override;

    QString caption() const;
    int position() const;
    int maximum() const;

protected:
    void reject() override; // Escape does not hide a running progress

private:
    void letEventsThrough(bool force);

    QLabel *m_action;
    QProgressBar *m_bar;
    QElapsedTimer m_sinceEvents;
};
