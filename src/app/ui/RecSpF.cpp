/*
 * Paints the start-up splash window entirely in paintEvent. It draws, in order, a vertical
 * gradient background, a fan of faint rays, a record picture, the program name in four stacked
 * passes for a shadowed, raised look, two lines of small text and a two-line frame. showNow()
 * centres the window, shows it and paints it at once, so it appears before start-up work keeps the
 * event loop busy.
 */
#include "app/ui/RecSpF.h"

#include "app/AppInfo.h"
#include "app/ui/PanelIcons.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TRecSpF::TRecSpF(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("RecSpF"));
    // The widget deletes itself when closed, so any plain pointer kept to it is left dangling
    // after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The painting uses fixed coordinates that fit this size: the last text line ends at y 450,
    // inside the 473-pixel height.
    setFixedSize(492, 473);
}

void TRecSpF::showNow()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // repaint() paints right away instead of queueing an update, and processEvents() lets the
    // window system map the window before the caller goes on.
    repaint();
    QCoreApplication::processEvents();
}

void TRecSpF::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all = rect();

    // Deep jukebox red fading to night blue.
    QLinearGradient bg(all.topLeft(), all.bottomLeft());
    bg.setColorAt(0.0, QColor(0x5a, 0x0f, 0x14));
    bg.setColorAt(0.55, QColor(0x2a, 0x0b, 0x16));
    bg.setColorAt(1.0, QColor(0x10, 0x12, 0x24));
    p.fillRect(all, bg);

    // Light rays behind the record, as from a jukebox's dome.
    p.save();
    // The rays turn around a point at the horizontal centre and 190 pixels down, near the record's
    // centre (top 62 plus half of 250 is 187).
    p.translate(all.width() / 2, 190);
    // 18 rays turned 20 degrees apart make exactly one full turn of 360 degrees, and odd and even
    // rays use two alphas, 10 and 18.
    for (int i = 0; i < 18; ++i) {
        QPainterPath ray;
        ray.moveTo(0, 0);
        // Each ray is 400 pixels long. That reaches past every corner: the farthest corner,
        // bottom-left, is about 375 pixels from the centre point.
        ray.lineTo(-18, -400);
        ray.lineTo(18, -400);
        ray.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 90, i % 2 ? 10 : 18));
        p.drawPath(ray);
        p.rotate(20);
    }
    p.restore();

    // A 250-pixel square centred horizontally, with its top 62 pixels down.
    PanelIcons::paintRecord(p, QRectF(all.width() / 2 - 125, 62, 250, 250), QColor(0xc6, 0x28, 0x28),
                            QColor(0x3d, 0x0d, 0x15));

    // The name in large raised letters with a shadow 5 pixels right and down.
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(78);
    title.setBold(true);
    p.setFont(title);
    const QRectF titleRect(0, 318, all.width(), 92);
    const QString name = AppInfo::programName();
    // Later passes paint over earlier ones: first the black shadow, then a dark copy 1.5 pixels
    // down-right, then a light copy 1 pixel up-left, and finally the gold face on the unshifted
    // rectangle.
    p.setPen(QColor(0, 0, 0, 170));
    p.drawText(titleRect.translated(5, 5), Qt::AlignCenter, name);
    p.setPen(QColor(0x8a, 0x6a, 0x22));
    p.drawText(titleRect.translated(1.5, 1.5), Qt::AlignCenter, name);
    p.setPen(QColor(0xff, 0xf4, 0xd0));
    p.drawText(titleRect.translated(-1, -1), Qt::AlignCenter, name);
    QLinearGradient gold(titleRect.topLeft(), titleRect.bottomLeft());
    gold.setColorAt(0.2, QColor(0xff, 0xe0, 0x8a));
    gold.setColorAt(0.8, QColor(0xe0, 0xa8, 0x30));
    // A pen with a gradient brush shades the letters from top to bottom.
    p.setPen(QPen(QBrush(gold), 1));
    p.drawText(titleRect, Qt::AlignCenter, name);

    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(QColor(0xf0, 0xe6, 0xd2));
    p.drawText(QRectF(0, 404, all.width(), 20), Qt::AlignCenter,
               QStringLiteral("Jukebox record collection and title strips"));
    // The same font object is reused at 12 pixels for the last line.
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(0xc8, 0xb8, 0xa0));
    p.drawText(QRectF(0, 432, all.width(), 18), Qt::AlignCenter,
               QStringLiteral("Version %1  \u00b7  %2").arg(AppInfo::version(), AppInfo::makerName()));

    // The frame: a chrome edge with a fine inner line.
    p.setBrush(Qt::NoBrush);
    QLinearGradient chrome(all.topLeft(), all.bottomRight());
    chrome.setColorAt(0.0, QColor(0xf2, 0xf2, 0xf2));
    chrome.setColorAt(0.5, QColor(0x8c, 0x8c, 0x8c));
    chrome.setColorAt(1.0, QColor(0xe0, 0xe0, 0xe0));
    // A 6-pixel pen is centred on its path, so a rectangle inset by 3 puts the chrome stroke
    // exactly along the outer 6 pixels.
    p.setPen(QPen(QBrush(chrome), 6));
    p.drawRect(all.adjusted(3, 3, -3, -3));
    p.setPen(QPen(QColor(0xe0, 0xa8, 0x30, 160), 1));
    // The half-pixel inset puts the 1-pixel line on pixel centres, so it stays sharp under
    // antialiasing.
    p.drawRect(all.adjusted(10.5, 10.5, -10.5, -10.5));
}
