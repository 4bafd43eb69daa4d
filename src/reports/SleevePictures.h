#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Sleeve pictures as the windows show them: read from their file already
// scaled to the box they go in (a JPEG scan of 3000 x 3000 pixels is decoded
// at a fraction of its size), and kept in a small cache so that moving back
// and forth through records reads each file once. A blank name, a missing
// file or a file that cannot be read gives the generic sleeve.
//
//   SleevePictureCache cache;
//   QImage thumb = cache.picture(folder, record.slvimage1, {110, 110});
class SleevePictureCache
{
public:
    // How the picture fills its box.
    enum class Fit { KeepAspect, Stretch };

    // Boxes up to this side are cut from one reading of the file at this size.
    static constexpr int BaseSide = 320;

    explicit SleevePictureCache(int capacity = 64);

    // The picture for the box; never null.
    QImage picture(const QString &folder, const QString &name, const QSize &box, Fit fit = Fit::KeepAspect);
    // Whether picture() would answer without reading a file (cached, or
    // the generic sleeve).
    bool isReady(const QString &folder, const QString &name, const QSize &box, Fit fit = Fit::KeepAspect) const;
    // Whether picture() would give the file's picture (not the generic one).
    static bool isReadable(const QString &folder, const QString &name);

    void clear();
    int size() const { return int(m_entries.size()); }
    // Files read so far (for tests and timings).
    int reads() const { return m_reads; }

private:
    struct Entry {
        QString key;
        QDateTime modified;
        qint64 bytes = 0;
        QImage image;
    };

    bool find(const QString &key, const QDateTime &modified, qint64 bytes, QImage *image);
    void keep(const QString &key, const QDateTime &modified, qint64 bytes, const QImage &image);

    int m_capacity;
    QList<Entry> m_entries; // most recently used last
    int m_reads = 0;
};

namespace SleevePictures {

// Reads the file scaled to the box; null when it cannot be read.
QImage loadScaled(const QString &path, const QSize &box, SleevePictureCache::Fit fit);

// The program's own picture of a plain record sleeve, drawn at that size.
QImage genericSleeve(const QSize &size);

} // namespace SleevePictures

// The bounds of the large sleeve window, [SleeveEnlarge] of "SLX6.ini":
// read before and written after each showing.
struct SleeveEnlargeBounds
{
    int top = 130;
    int left = 240;
    int height = 693;
    int width = 700;

    // A top or left below 0 becomes 0; a size below the window's minimum
    // becomes the minimum.
    static SleeveEnlargeBounds load(const QString &settingsFile);
    bool save(const QString &settingsFile) const;
};
