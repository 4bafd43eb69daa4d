#pragma once

#include <QWidget>

// The splash window shown while the program starts: a borderless, framed
// 492 x 473 window in the middle of the screen with the program's name.
class TRecSpF : public QWidget
{
    Q_OBJECT
public:
    explicit TRecSpF(QWidget *parent = nullptr);

    // Shows the window centred on the screen and paints it at once.
    void showNow();

protected:
    void paintEvent(QPaintEvent *event) override;
};
