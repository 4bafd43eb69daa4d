/*
 * Supplies scaled sleeve pictures through a small recently-used cache. Entries are keyed by
 * absolute path, box and fit, and stay valid only while the file's modification time and size
 * match. find moves a hit to the end and keep appends, dropping from the front past capacity, so
 * the front holds the least recently used. Boxes no larger than BaseSide are scaled from one
 * cached base image per file. A missing or unreadable file gives a drawn generic sleeve, and
 * SleeveEnlargeBounds stores a window's position and size in the settings file.
 */
#include "reports/SleevePictures.h"

#include "platform/IniFile.h"
#include "reports/SleeveImages.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

// Example key: "/pics/a.jpg|120x90k" for a 120 by 90 box kept in aspect, with "s" for a stretched
// one.
QString cacheKey(const QString &path, const QSize &box, SleevePictureCache::Fit fit)
{
    return path + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height())
        + (fit == SleevePictureCache::Fit::Stretch ? QStringLiteral("s") : QStringLiteral("k"));
}

} // namespace

// The capacity is at least 1, so keep never empties the list completely.
SleevePictureCache::SleevePictureCache(int capacity)
    : m_capacity(std::max(1, capacity))
{
}

bool SleevePictureCache::isReadable(const QString &folder, const QString &name)
{
    if (!SleeveImages::hasFile(folder, name))
        return false;
    QImageReader reader(SleeveImages::pathOf(folder, name));
    return reader.canRead();
}

// Answers whether picture would return without reading the file: true for an empty slot or missing
// file (the generic sleeve is drawn), or when the exact size or the base image is cached with an
// unchanged stamp. It does not reorder the cache.
bool SleevePictureCache::isReady(const QString &folder, const QString &name, const QSize &box, Fit fit) const
{
    const QString path = SleeveImages::pathOf(folder, name);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return true;
    const QSize size = box.isValid() && !box.isEmpty() ? box : QSize(100, 100);
    const QString file = info.absoluteFilePath();
    const bool small = size.width() <= BaseSide && size.height() <= BaseSide;
    const QString keys[2] = {cacheKey(file, size, fit),
                             small ? cacheKey(file, QSize(BaseSide, BaseSide), Fit::KeepAspect) : QString()};
    for (const Entry &e : m_entries)
        if ((e.key == keys[0] || e.key == keys[1]) && e.modified == info.lastModified() && e.bytes == info.size())
            return true;
    return false;
}

// A stale entry is removed as soon as it is met, so the caller reads the file again and keeps the
// new image.
bool SleevePictureCache::find(const QString &key, const QDateTime &modified, qint64 bytes, QImage *image)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).key != key)
            continue;
        if (m_entries.at(i).modified == modified && m_entries.at(i).bytes == bytes) {
            m_entries.move(i, m_entries.size() - 1);
            *image = m_entries.last().image;
            return true;
        }
        m_entries.removeAt(i); // the file changed since
        return false;
    }
    return false;
}

// With capacity 3 and entries A, B, C, keeping D drops A.
void SleevePictureCache::keep(const QString &key, const QDateTime &modified, qint64 bytes, const QImage &image)
{
    m_entries.append({key, modified, bytes, image});
    while (m_entries.size() > m_capacity)
        m_entries.removeFirst();
}

// An invalid or empty box is treated as 100 by 100, here and in isReady, so both build the same
// keys.
QImage SleevePictureCache::picture(const QString &folder, const QString &name, const QSize &box, Fit fit)
{
    const QSize size = box.isValid() && !box.isEmpty() ? box : QSize(100, 100);
    const QString path = SleeveImages::pathOf(folder, name);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return SleevePictures::genericSleeve(size);

    const QString file = info.absoluteFilePath();
    const QString key = cacheKey(file, size, fit);
    const QDateTime modified = info.lastModified();
    const qint64 bytes = info.size();
    QImage image;
    if (find(key, modified, bytes, &image))
        return image;
    if (size.width() <= BaseSide && size.height() <= BaseSide) {
        // The small boxes (thumbnails, the page's picture, the viewer) are
        // all cut from one reading of the file.
        const QSize baseBox(BaseSide, BaseSide);
        const QString baseKey = cacheKey(file, baseBox, Fit::KeepAspect);
        QImage base;
        // The base is looked up and kept like any other entry, so it also moves to the end when
        // used and ages out with the rest.
        if (!find(baseKey, modified, bytes, &base)) {
            // m_reads counts each time a file is actually read.
            ++m_reads;
            base = SleevePictures::loadScaled(path, baseBox, Fit::KeepAspect);
            // A failed read caches nothing, so the next call tries the file again.
            if (base.isNull())
                return SleevePictures::genericSleeve(size);
            keep(baseKey, modified, bytes, base);
        }
        image = base.scaled(size, fit == Fit::Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                            Qt::SmoothTransformation);
    } else {
        ++m_reads;
        image = SleevePictures::loadScaled(path, size, fit);
    }
    if (image.isNull())
        return SleevePictures::genericSleeve(size);
    keep(key, modified, bytes, image);
    return image;
}

void SleevePictureCache::clear()
{
    m_entries.clear();
}

// Example: a 1000 by 500 source in a 200 by 200 box kept in aspect gives 200 by 100; when the
// source size is unknown, the target stays the whole box.
QImage SleevePictures::loadScaled(const QString &path, const QSize &box, SleevePictureCache::Fit fit)
{
    QImageReader reader(path);
    const QSize source = reader.size();
    QSize target = box;
    if (fit == SleevePictureCache::Fit::KeepAspect && source.isValid())
        target = source.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // A picture smaller than its box is read as it is and scaled up after.
    const bool readScaled = source.isValid() && (source.width() > target.width() || source.height() > target.height());
    if (readScaled)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// All sizes are taken from the shorter side, so a wide box gets a square sleeve centred in it.
QImage SleevePictures::genericSleeve(const QSize &size)
{
    const QSize s = size.isValid() && !size.isEmpty() ? size : QSize(100, 100);
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.width();
    const double h = s.height();
    const double side = std::min(w, h);
    // The paper sleeve: a square in the middle with a folded edge.
    const QRectF sleeve((w - side * 0.92) / 2, (h - side * 0.92) / 2, side * 0.92, side * 0.92);
    p.setPen(QPen(QColor(0x8a, 0x7b, 0x62), std::max(1.0, side / 150)));
    p.setBrush(QColor(0xd9, 0xc7, 0xa3));
    p.drawRect(sleeve);
    const QPointF centre = sleeve.center();
    // The record seen through the round centre hole.
    const double hole = sleeve.width() * 0.36;
    QRadialGradient vinyl(centre, hole);
    vinyl.setColorAt(0.0, QColor(0x30, 0x30, 0x30));
    vinyl.setColorAt(1.0, QColor(0x08, 0x08, 0x08));
    p.setBrush(vinyl);
    p.setPen(QPen(QColor(0x6b, 0x5c, 0x45), std::max(1.0, side / 200)));
    p.drawEllipse(centre, hole, hole);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(0.5, side / 400)));
    p.setBrush(Qt::NoBrush);
    for (double r = hole * 0.62; r < hole * 0.98; r += hole * 0.09)
        p.drawEllipse(centre, r, r);
    // The label and the large 45 centre hole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0x2a, 0x22));
    p.drawEllipse(centre, hole * 0.55, hole * 0.55);
    p.setBrush(QColor(0xf4, 0xf1, 0xea));
    p.drawEllipse(centre, hole * 0.2, hole * 0.2);
    // "No picture" is said quietly at the bottom when there is room.
    if (side >= 90) {
        QFont font = p.font();
        // For a 100-pixel side, 100 / 16 gives 6, so the floor of 9 pixels is used.
        font.setPixelSize(std::max(9, int(side / 16)));
        p.setFont(font);
        p.setPen(QColor(0x6b, 0x5c, 0x45));
        const QRectF band(sleeve.left(), sleeve.bottom() - side * 0.16, sleeve.width(), side * 0.14);
        p.drawText(band, Qt::AlignCenter, QStringLiteral("No sleeve image"));
    }
    return image;
}

// Missing keys keep the defaults; top and left never go below 0, and height and width never below
// the defaults.
SleeveEnlargeBounds SleeveEnlargeBounds::load(const QString &settingsFile)
{
    const IniFile ini(settingsFile);
    const QString section = QStringLiteral("SleeveEnlarge");
    SleeveEnlargeBounds b;
    const SleeveEnlargeBounds d;
    b.top = std::max(0, ini.readInteger(section, QStringLiteral("Top"), d.top));
    b.left = std::max(0, ini.readInteger(section, QStringLiteral("Left"), d.left));
    b.height = std::max(d.height, ini.readInteger(section, QStringLiteral("Height"), d.height));
    b.width = std::max(d.width, ini.readInteger(section, QStringLiteral("Width"), d.width));
    return b;
}

bool SleeveEnlargeBounds::save(const QString &settingsFile) const
{
    IniFile ini(settingsFile);
    const QString section = QStringLiteral("SleeveEnlarge");
    // The &= runs every write even after one fails, and the result is true only when all four
    // succeeded.
    bool ok = ini.writeInteger(section, QStringLiteral("Top"), top);
    ok &= ini.writeInteger(section, QStringLiteral("Left"), left);
    ok &= ini.writeInteger(section, QStringLiteral("Height"), height);
    ok &= ini.writeInteger(section, QStringLiteral("Width"), width);
    return ok;
}
