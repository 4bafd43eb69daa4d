/*
 * Star-picture chooser: a PicturePicker given this window's titles, the note about the Stars
 * folder and the "CbMultiStar" option. pick() runs it modally and returns the picker's choice.
 */
#include "strips/ui/TStarsF.h"

#include <QDir>

namespace {

// Builds the note shown in the picker, naming the request's folder as an absolute path with the
// platform's separators; a relative folder is resolved against the current directory.
QString starsNote(const QString &folder)
{
    return QStringLiteral("All star image files must be in the Stars\n"
                          "folder under the Stylano installation.\n"
                          "\n"
                          "Example: %1")
        .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace

TStarsF::TStarsF(const PicturePickRequest &request, QWidget *parent)
    : PicturePicker(request, QStringLiteral("Title Strip Star Images"), QStringLiteral("Select a Star File"),
                    starsNote(request.folder), QStringLiteral("CbMultiStar"), true, parent)
{
    setObjectName(QStringLiteral("StarsF"));
}

PicturePickResult TStarsF::pick(const PicturePickRequest &request, QWidget *parent)
{
    // The dialog's choice is returned whatever exec() gave back, so the caller judges acceptance
    // from the result itself.
    TStarsF dialog(request, parent);
    dialog.exec();
    return dialog.choice();
}
