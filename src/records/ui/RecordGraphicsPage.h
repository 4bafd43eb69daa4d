#pragma once

#include "records/RecordStripPreview.h"

#include <QImage>
#include <QWidget>

class LinkLabel;
class QCheckBox;
class QLabel;

// The "Graphics" page of the record detail: the record's background and
// star pictures with their file names and "Change" links, "Print Stars",
// and the star nudges with "Auto Position".
//
// The page only shows and reports: the caller fills it with showGraphics()
// and reacts to the signals.
class RecordGraphicsPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordGraphicsPage(QWidget *parent = nullptr);

    // The pictures (null: none could be read) and names; the background is
    // shown 100 pixels high for a 45 record, 50 for a 78.
    void showGraphics(const QString &recordType, const QImage &background, const QString &backgroundName,
                      const QImage &star, const QString &starName);
    void clearGraphics();
    // STARPRINT (no signal is sent).
    void setPrintStars(bool on);
    void setControlsEnabled(bool on);

    QLabel *backgroundPicture() const { return m_background; }
    QLabel *starPicture() const { return m_star; }
    QLabel *backgroundName() const { return m_backgroundName; }
    QLabel *starName() const { return m_starName; }
    QCheckBox *printStarsBox() const { return m_printStars; }

Q_SIGNALS:
    void changeBackgroundClicked();
    void changeStarClicked();
    void printStarsToggled(bool on);
    void nudgeClicked(StarNudge nudge);
    void autoPositionClicked();

private:
    QLabel *m_background;
    QLabel *m_star;
    QLabel *m_backgroundName;
    QLabel *m_starName;
    QCheckBox *m_printStars;
    QList<QWidget *> m_controls;
};
