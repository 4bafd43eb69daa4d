/*
 * Shows a widget, lets pending events run and grabs it as an image. When STYLANO_GRAB_DIR names a
 * folder, the image is also saved there as a PNG.
 */
#include "WindowPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

QString grabFolder()
{
    return qEnvironmentVariable("STYLANO_GRAB_DIR");
}

QImage grabWindow(QWidget &w, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    const QImage image = w.grab().toImage();
    const QString dir = grabFolder();
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return image;
}
