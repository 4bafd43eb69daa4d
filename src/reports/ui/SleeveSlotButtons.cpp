/*
 * Two small widgets for sleeve images. The first is a row of four numbered buttons that report a
 * 1-based slot when clicked and show one marked slot through style sheets. The second is a view
 * that paints one image stretched over its area and signals a left click. Clicking a button does
 * not move the mark; a listener must call setMarked.
 */
#include "reports/ui/SleeveSlotButtons.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

SleeveSlotButtons::SleeveSlotButtons(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (int slot = 1; slot <= 4; ++slot) {
        auto *b = new QPushButton(QStringLiteral(" %1 ").arg(slot));
        b->setObjectName(QStringLiteral("BtSlot%1").arg(slot));
        b->setAutoDefault(false);
        b->setFixedSize(30, 24);
        b->setToolTip(QStringLiteral("Sleeve image %1").arg(slot));
        // Each lambda captures its own slot by value, so button 3 always emits 3.
        connect(b, &QPushButton::clicked, this, [this, slot] { Q_EMIT slotClicked(slot); });
        row->addWidget(b);
        m_buttons << b;
    }
    setMarked(1);
}

void SleeveSlotButtons::setMarked(int slot)
{
    m_marked = slot;
    // A slot outside 1 to 4 leaves every button with the black border.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setStyleSheet(i + 1 == slot
                                        ? QStringLiteral("QPushButton { border: 2px solid #d01010; background: #fbf3f0;"
                                                         " font-weight: bold; }")
                                        : QStringLiteral("QPushButton { border: 1px solid black; background: #f4f1ea; }"));
}

SleeveView::SleeveView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImgSleeveView"));
    setCursor(Qt::PointingHandCursor);
}

void SleeveView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void SleeveView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_image.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is scaled to fill the whole widget, so its aspect ratio is not kept.
        p.drawImage(rect(), m_image);
    }
}

void SleeveView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the view and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
