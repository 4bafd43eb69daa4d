#pragma once

#include "labels/LabelSettings.h"
#include "labels/SleeveImagePlace.h"

#include <QFrame>
#include <QRectF>

class QButtonGroup;
class QDoubleSpinBox;

// "Sleeve Image": the panel that sizes and moves the sleeve picture on the
// label. One size for height and width (the picture stays square; the size
// is changed with the arrows only), the moves "Up", "Right", "Down", "Left"
// by the chosen increment, "Cancel Changes" (back to where the picture was
// when the panel opened) and "Close Adjustment Panel". Every change is
// reported through changed() at once.
class SleeveImagePanel : public QFrame
{
    Q_OBJECT
public:
    explicit SleeveImagePanel(QWidget *parent = nullptr);

    // Opens the panel on a picture place of a label of this layout.
    void open(const QRectF &place, const LabelLayout &layout);
    QRectF place() const { return m_place; }
    double increment() const;
    void setIncrementIndex(int index); // 0 ".01", 1 ".05", 2 ".10"

    // False (after the message) when the move is refused.
    bool moveImage(ImageMove move);
    void setSize(double side);
    void cancelChanges();

Q_SIGNALS:
    void changed(const QRectF &place);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPlace(const QRectF &place);

    LabelLayout m_layout;
    QRectF m_place;
    QRectF m_opening;
    bool m_filling = false;
    QDoubleSpinBox *m_size;
    QButtonGroup *m_increments;
};
