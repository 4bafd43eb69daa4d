#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The keyboard of the record detail view, watching the keys and focus of
// its editors:
// - Tab, Shift+Tab and Enter leave an artist or look-up box with what it
//   shows (an inline completion shown after the typed letters is taken, a
//   completion that only changed their case is not), and the box takes its
//   value before the focus moves on, so a question it asks (the Artist File
//   Name dialog) comes before the next editor gets the keys;
// - Enter moves on to the next editor as Tab does, and is swallowed; on a
//   button (the detail page's Save) it presses that button;
// - the artist, label, style and condition boxes ignore Up, Down, Page Up
//   and Page Down (a value is never changed by scrolling its list);
// - an editor entered by Tab, Shift+Tab or a click has its whole text
//   selected, so what is typed replaces it; a look-up box that is left
//   shows its text from the start.
class RecordDetailKeys : public QObject
{
    Q_OBJECT
public:
    explicit RecordDetailKeys(QObject *parent = nullptr);

    std::function<bool()> active;                     // the detail page is shown
    std::function<void()> commitArtists;              // an artist box is left
    std::function<void(QComboBox *)> commitLookup;    // a look-up box is left: its text into the record
    std::function<void(bool next)> moveFocus;         // Tab / Shift+Tab

    void setArtistBoxes(const QList<QComboBox *> &boxes) { m_artistBoxes = boxes; }
    void setUnscrolledBoxes(const QList<QComboBox *> &boxes) { m_unscrolled = boxes; }

    // Takes the inline completion the box shows after what was typed as
    // the box's text (the typed spelling when only the case differs).
    static void acceptCompletion(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(QWidget *w, QKeyEvent *key);
    void focusEntered(QWidget *w, Qt::FocusReason reason);

    QList<QComboBox *> m_artistBoxes;
    QList<QComboBox *> m_unscrolled;
};
