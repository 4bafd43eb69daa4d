#pragma once

#include <QLabel>

// A label that acts like a link or a picture button: it reports clicks
// (Space and Enter too), the mouse entering and leaving it and the keyboard
// focus coming and going, shows a hand cursor, and carries a
// number (tag) so one handler can serve many labels.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = QString(), QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

Q_SIGNALS:
    void clicked();
    void entered();
    void left();
    // The keyboard focus came or went (a label that takes focus).
    void focusEntered();
    void focusLeft();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_tag = 0;
    bool m_pressed = false;
};
