/*
 * Lets the user pick a title strip background picture from a strips folder, using the shared
 * picture picker with this window's title, the prompt "Select a <kind> File" and a note naming the
 * folders. The static pick checks the folder first, so an empty folder is reported without the
 * window ever being built. The dialog that pick builds is marked checked, so showEvent skips its
 * own test. A dialog built directly runs that test on its first show: with an empty file list it
 * clears the preview, then shows the message and closes as a Cancel.
 */
#include "strips/ui/TGraphicF.h"

#include "app/DefaultPictures.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace {

QString graphicNote(const QString &folder)
{
    return QStringLiteral("All image files must be in the folders shown below.\n"
                          "45 Background Images - 45 Strips folder\n"
                          "78 Background Images - 78 Strips folder\n"
                          "\n"
                          "Example: %1")
        .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace

TGraphicF::TGraphicF(const PicturePickRequest &request, QWidget *parent)
    : PicturePicker(request, QStringLiteral("Title Strip Background Images"),
                    QStringLiteral("Select a ") + request.kind + QStringLiteral(" File"), graphicNote(request.folder),
                    QStringLiteral("CbMultiBG"), false, parent)
{
    setObjectName(QStringLiteral("GraphicF"));
}

QString TGraphicF::emptyFolderMessage(const QString &kind, const QString &folder)
{
    // Names the folder as the user finds it: the program folder's name, then the picture folder.
    QDir dir(folder);
    // cdUp moves to the folder's parent. For example, ".../Prog/45 Strips" gives programFolder
    // "Prog" and where "Prog\45 Strips" with the native separator. Without a parent only the kind
    // is named.
    QString programFolder = dir.cdUp() ? dir.dirName() : QString();
    const QString where = programFolder.isEmpty() ? kind : programFolder + QDir::separator() + kind;
    return QStringLiteral("There are no images in the proper folder.\nPlease place your ") + kind
        + QStringLiteral(" images in the") + QStringLiteral("\n") + where + QStringLiteral(" folder.");
}

bool TGraphicF::checkFolder(const PicturePickRequest &request)
{
    if (!DefaultPictures::picturesIn(request.folder).isEmpty())
        return true;
    Prompter::current().error(emptyFolderMessage(request.kind, request.folder));
    return false;
}

PicturePickResult TGraphicF::pick(const PicturePickRequest &request, QWidget *parent)
{
    if (!checkFolder(request))
        return {};
    TGraphicF dialog(request, parent);
    // checkFolder has just found pictures, so showEvent need not test again.
    dialog.m_checked = true;
    dialog.exec();
    return dialog.choice();
}

void TGraphicF::showEvent(QShowEvent *event)
{
    PicturePicker::showEvent(event);
    if (m_checked)
        return;
    m_checked = true;
    if (fileList()->count() == 0) {
        previewLabel()->clear();
        // Told once the window is up, then closed as a Cancel.
        QTimer::singleShot(0, this, [this] {
            checkFolder(m_request);
            reject();
        });
    }
}
