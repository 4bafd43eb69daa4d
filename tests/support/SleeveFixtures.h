#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

// A picture that looks like a scanned company sleeve: a coloured square
// with a round centre hole and the company's name, saved under path.
inline bool makeSleevePicture(const QString &path, const QColor &colour, const QString &text, int side = 600,
                              const char *format = nullptr)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.3, side * 0.3);
    p.setBrush(colour.lighter(150));
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.13, side * 0.13);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(side / 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, side / 40, side, side / 6), Qt::AlignCenter, text);
    p.end();
    return image.save(path, format);
}
