#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QComboBox;

// The keyboard of the record detail view, watching the keys of its
// editors:
// - Enter moves on to the next editor as Tab does (and is swallowed); an
//   artist or look-up box takes its typed value first;
// - the artist, label, style and condition boxes ignore Up, Down, Page Up
//   and Page Down (a value is never changed by scrolling its list).
class RecordDetailKeys : public QObject
{
    Q_OBJECT
public:
    explicit RecordDetailKeys(QObject *parent = nullptr);

    std::function<bool()> active;                     // the detail page is shown
    std::function<void()> commitArtists;              // an artist box is left
    std::function<void(QComboBox *)> commitLookup;    // a look-up box is left
    std::function<void(bool next)> moveFocus;         // Tab / Shift+Tab

    void setArtistBoxes(const QList<QComboBox *> &boxes) { m_artistBoxes = boxes; }
    void setUnscrolledBoxes(const QList<QComboBox *> &boxes) { m_unscrolled = boxes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QComboBox *> m_artistBoxes;
    QList<QComboBox *> m_unscrolled;
};
