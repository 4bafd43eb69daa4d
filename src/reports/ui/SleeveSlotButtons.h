#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

class QPushButton;

// The slot buttons " 1 " to " 4 " of the sleeve viewers; the shown slot's
// button has a red border, the others black.
class SleeveSlotButtons : public QWidget
{
    Q_OBJECT
public:
    explicit SleeveSlotButtons(QWidget *parent = nullptr);

    void setMarked(int slot);
    int marked() const { return m_marked; }
    QPushButton *button(int slot) const { return m_buttons.value(slot - 1); }

Q_SIGNALS:
    void slotClicked(int slot);

private:
    QList<QPushButton *> m_buttons;
    int m_marked = 1;
};

// A picture drawn stretched over the whole widget (the large window's).
class SleeveView : public QWidget
{
    Q_OBJECT
public:
    explicit SleeveView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};
