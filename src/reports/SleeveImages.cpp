/*
 * Saves and names the picture files behind a record's sleeve slots. pasteBaseName makes a
 * file-name base from artist and song, cutBase keeps it short enough for a slot and a file system,
 * freePasteName finds the first unused name, and savePasted converts the picture to JPEG, then
 * creates the file with a free name. The remaining functions map a slot to its field, resolve
 * stored names to paths and return the texts the sleeve commands show.
 */
#include "reports/SleeveImages.h"

#include "app/DefaultPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>

namespace {

// Room left in a slot's 250 characters for " 4(1000).jpg" and more.
constexpr int kMaxBaseChars = 230;
// File systems allow 255 bytes per name; the ending takes up to about 15.
constexpr int kMaxBaseBytes = 236;

// Example: a base of 200 three-byte characters passes the character limit but takes 600 bytes, so
// it is chopped to 78 characters (234 bytes).
QString cutBase(QString base)
{
    if (base.size() > kMaxBaseChars)
        base.truncate(kMaxBaseChars);
    while (base.toUtf8().size() > kMaxBaseBytes)
        base.chop(1);
    // A cut through a surrogate pair leaves half a character.
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    return base;
}

// Returns an empty array on failure with the writer's reason in error; error must not be null.
QByteArray jpegBytes(const QImage &picture, QString *error)
{
    // JPEG has no transparency: transparent parts become white.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    if (!writer.write(flat)) {
        *error = writer.errorString();
        return {};
    }
    return bytes;
}

} // namespace

QString SleeveImages::fieldOf(int slot)
{
    return QStringLiteral("SLVIMAGE") + QString::number(slot);
}

// A blank name gives an empty path rather than the folder itself, which hasFile and the picture
// cache use to tell an empty slot.
QString SleeveImages::pathOf(const QString &folder, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    return QDir(folder).filePath(n);
}

bool SleeveImages::hasFile(const QString &folder, const QString &name)
{
    const QString path = pathOf(folder, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList SleeveImages::selectableFiles(const QString &folder)
{
    return DefaultPictures::picturesIn(folder);
}

// For example "AC/DC" and " T.N.T. " give "AC_DC_T.N.T.".
QString SleeveImages::pasteBaseName(const QString &displayArtist, const QString &songA)
{
    QString base = displayArtist.trimmed() + QLatin1Char('_') + songA.trimmed();
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|'");
    for (QChar &c : base)
        if (unsafe.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return cutBase(base);
}

// For base "X" and slot 2 the names tried are "X 2.jpg", then "X 2(1).jpg", "X 2(2).jpg" and so
// on.
QString SleeveImages::freePasteName(const QString &folder, const QString &base, int slot)
{
    const QDir dir(folder);
    const QString stem = base + QLatin1Char(' ') + QString::number(slot);
    QString name = stem + QStringLiteral(".jpg");
    // Past 1000 the counting goes on: a paste never replaces a file.
    for (int k = 1; QFileInfo::exists(dir.filePath(name)); ++k)
        name = stem + QLatin1Char('(') + QString::number(k) + QStringLiteral(").jpg");
    return name;
}

QImage SleeveImages::clipboardImage(const QMimeData *data)
{
    if (!data || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

SleeveImages::SaveResult SleeveImages::savePasted(const QImage &picture, const QString &folder,
                                                  const QString &displayArtist, const QString &songA, int slot)
{
    SaveResult r;
    if (picture.isNull()) {
        r.error = QStringLiteral("There is no picture to save.");
        return r;
    }
    // Converting first means a picture that cannot become JPEG leaves no folder or file behind.
    const QByteArray bytes = jpegBytes(picture, &r.error);
    if (bytes.isEmpty()) {
        if (r.error.isEmpty())
            r.error = QStringLiteral("The picture could not be converted to JPEG.");
        return r;
    }
    if (!QDir().mkpath(folder)) {
        r.error = QStringLiteral("The folder ") + QDir::toNativeSeparators(folder)
            + QStringLiteral(" could not be created.");
        return r;
    }
    const QString base = pasteBaseName(displayArtist, songA);
    // NewOnly refuses a file that exists, even one made since the name was
    // found free; then the next name is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = freePasteName(folder, base, slot);
        QFile file(QDir(folder).filePath(name));
        // Failing while the file exists means another file took the name; any other failure is
        // reported as it is.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            r.error = file.errorString();
            return r;
        }
        // A short or failed write removes the partial file so no broken picture keeps the name.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            r.error = file.errorString();
            file.close();
            file.remove();
            return r;
        }
        file.close();
        r.saved = true;
        r.name = name;
        return r;
    }
    r.error = QStringLiteral("No free file name was found in the Sleeve Images folder.");
    return r;
}

// The texts below are fixed and are shown by the sleeve commands as they stand.
QString SleeveImages::emptyFolderMessage()
{
    return QStringLiteral("There are no images in the Sleeve Images folder.\nPlease place your sleeve images in the\n"
                          "SL6\\Sleeve Images folder.");
}

QString SleeveImages::notAnImageMessage()
{
    return QStringLiteral("The information copied to the clipboard\nis not a valid image type.\n\n"
                          "The paste function needs an image\ncopied from a website.");
}

QString SleeveImages::pasteExplanation()
{
    return QStringLiteral("The image copied to the Windows clipboard\nwill be saved to your images folder\n"
                          "and assigned to this record.\n\nThe image will be saved with a file name\n"
                          "created using the Artist and A Side Title.\n\nYou can turn off this message on the\n"
                          "Preferences screen.");
}

QString SleeveImages::clearQuestion()
{
    return QStringLiteral("Clearing the sleeve image from this record\ndoes not delete the image from the Sleeve Images "
                          "folder.\n\nClick OK to clear the sleeve image from this record.");
}

QString SleeveImages::noImageText()
{
    return QStringLiteral("No Image");
}
