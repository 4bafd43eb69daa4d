#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

struct ProgramFolders;

// The default strip backgrounds and star, and the pictures built into the
// program that stand in when a picture file cannot be found.

// What the missing-picture dialog needs to know: which folder to list,
// its caption and the preview size. currentName is the name that could not
// be found; it is kept when the folder holds no picture at all.
struct MissingPictureRequest {
    QString folder;
    QString caption;
    QSize previewSize;
    QString currentName;
};

// Lets the user pick a picture from the request's folder; returns the file
// name (without folder). The windows install the dialog.
using MissingPictureChooser = std::function<QString(const MissingPictureRequest &)>;

// The preference values of the three default pictures ("Def45Image",
// "Def78Image", "DefStarImage").
struct DefaultPictureNames {
    QString strip45;
    QString strip78;
    QString star;
};

namespace DefaultPictures {

// The picture files of a folder (BMP, JPEG, GIF, PNG), in name order.
QStringList picturesIn(const QString &folder);

// For each default picture whose file is missing from its folder: tells the
// user, lets the chooser pick another and stores its answer. Without a
// chooser the names stay as they are. Returns whether a name changed.
bool check(DefaultPictureNames &names, const ProgramFolders &folders, const MissingPictureChooser &chooser);

// The built-in pictures.
QImage builtIn45Strip();
QImage builtIn78Strip();
QImage builtInStar();

} // namespace DefaultPictures
