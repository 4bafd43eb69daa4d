#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

class QButtonGroup;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The small panel that edits one length or count of a layout (strip tops,
// widths, margins, strips per column, ...) beside the label that shows it.
//
//   auto *panel = new AdjustmentPanel(pageControl);
//   connect(panel, &AdjustmentPanel::valueApplied, this, [=](double v, const QString &text) {
//       label->setText(text);  // "0.###": "0.1", "3"
//       relayout(); setChanged(true);
//   });
//   panel->setup(AdjustmentPanel::Kind::Vertical, label->toolTip(), 0.415);
//   panel->showBeside(label);
//   panel->closeOnActivityIn(pageControl);            // clicks elsewhere close it
//   panel->closeOnActivityIn(preview, true);          // so does hovering the preview
//
// Every change of the value (spin edit, the two action labels) is reported
// at once through valueApplied. Enter (or "Close Adjustment Panel") keeps the
// value and closes; Escape (or "Cancel") reports the opening value again and
// closes. The host closes it with dismiss() when the user turns away (page
// switch, menu opened); the value is kept then.
class AdjustmentPanel : public QFrame
{
    Q_OBJECT
public:
    // What the value measures; decides the action labels and the range.
    enum class Kind {
        Vertical,   // tops, top margin: "Move Up" / "Move Down"
        Horizontal, // lefts, left margin: "Move Left" / "Move Right"
        Width,      // widths, gaps, paper width: "Narrower" / "Wider"
        Height,     // strip and paper height: "Shorter" / "Taller"
        Count       // strips per column, small-font lengths: whole numbers
    };
    enum class CloseReason {
        Accepted,  // Enter or "Close Adjustment Panel": the value stays
        Cancelled, // Escape or "Cancel": the opening value was put back
        Dismissed  // closed from outside (dismiss(), a click elsewhere): the value stays
    };

    explicit AdjustmentPanel(QWidget *parent = nullptr);

    // Prepares the panel for one value: heading (the value's hint), kind,
    // value and range. openingText is what the host's label showed; Cancel
    // reports it back (default: the value in the panel's own format).
    // Increments start at ".01". Nothing is reported during setup.
    void setup(Kind kind, const QString &heading, double value, double minimum, double maximum,
               const QString &openingText = QString());
    // The same with the kind's own range (0 to 14.5 inches, counts 0 to 35).
    void setup(Kind kind, const QString &heading, double value);

    // Places the panel to the right of the anchor (inside the panel's parent,
    // moved left or up where the parent is too small), shows it and puts the
    // focus into the spin edit.
    void showBeside(QWidget *anchor);

    // Closes the panel when the mouse is pressed on area or any widget inside
    // it (outside the panel itself), and, with onHover, as soon as the mouse
    // moves over area. Watches only while the panel is visible.
    void closeOnActivityIn(QWidget *area, bool onHover = false);

    Kind kind() const { return m_kind; }
    double value() const;
    QString valueText() const;   // "0.###"
    double minimum() const;
    double maximum() const;
    double increment() const;    // 0.01, 0.05 or 0.10 (1 for counts)
    QString minusText() const;   // the two action labels' captions
    QString plusText() const;
    // Other captions for the two action labels than the kind's ("Smaller" /
    // "Bigger" for a line height); the next setup() puts the kind's back.
    void setActionTexts(const QString &minus, const QString &plus);
    bool actionsEnabled() const; // false for counts

    // The panel's background; the host passes the colour it wants (the
    // program's preference) each time it opens the panel.
    void setColor(const QColor &color);
    QColor color() const;

    // "0.###" with a point: 0.1 -> "0.1", 3.0 -> "3", 0.4155 -> "0.416".
    static QString formatValue(double value);
    static double defaultMaximum(Kind kind);
    static QString minusTextOf(Kind kind);
    static QString plusTextOf(Kind kind);

public Q_SLOTS:
    void stepDown();  // the first action label: minus one increment, never below the minimum
    void stepUp();    // the second: plus one increment, never above the maximum
    void setIncrementIndex(int index); // 0 ".01", 1 ".05", 2 ".10"
    void accept();    // Enter, "Close Adjustment Panel"
    void cancel();    // Escape, "Cancel"
    void dismiss();   // the host turns away

Q_SIGNALS:
    void valueApplied(double value, const QString &text);
    void closed(AdjustmentPanel::CloseReason reason);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void finish(CloseReason reason);
    void spinChanged(double value);
    bool isInside(QObject *object, const QWidget *area) const;

    struct Watched {
        QPointer<QWidget> area;
        bool onHover = false;
    };

    Kind m_kind = Kind::Vertical;
    double m_openingValue = 0;
    QString m_openingText;
    QString m_minusText, m_plusText; // empty: the kind's captions
    bool m_settingUp = false;
    QList<Watched> m_watched;

    QLabel *m_heading;
    QDoubleSpinBox *m_spin;
    QGroupBox *m_incrementBox;
    QButtonGroup *m_increments;
    QLabel *m_minus;
    QLabel *m_plus;
    QLabel *m_cancel;
    QLabel *m_close;
};
